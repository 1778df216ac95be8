// The engine's temporary pages written in the background: in the order asked
// for, a later write making the earlier ones stale (skipped when not yet
// started, their result dropped when finished), nothing reported after a
// cancel, and the waiting that a close relies on.

#include "TestSupport.h"

#include "app/PreviewPageWriter.h"

#include <QSemaphore>

#include <atomic>

class TestPreviewPageWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void laterWriteReplacesEarlierOnes();
    void cancelDropsWhatIsUnderWay();
    void removalKeepsItsPlaceInTheOrder();
};

namespace {

// Lets the results posted to Context arrive.
void Deliver(QObject *Context) { QCoreApplication::sendPostedEvents(Context, QEvent::MetaCall); }

} // namespace

void TestPreviewPageWriter::laterWriteReplacesEarlierOnes()
{
    app::TPreviewPageWriter writer;
    QObject context;
    QSemaphore started, held;
    QStringList written, reported;
    // The first write holds the thread, so that the next two wait behind it.
    writer.Write(
        QStringLiteral("first"),
        [&](const QString &Path) {
            started.release();
            held.acquire();
            written << Path;
            return true;
        },
        &context, [&](bool) { reported << QStringLiteral("first"); });
    started.acquire();
    const auto write = [&](const QString &Name, bool Result) {
        writer.Write(
            Name,
            [&written, Result](const QString &Path) {
                written << Path;
                return Result;
            },
            &context, [&reported, Name, Result](bool Written) {
                QCOMPARE(Written, Result);
                reported << Name;
            });
    };
    write(QStringLiteral("second"), true);
    write(QStringLiteral("third"), false);
    // Nothing is reported in the caller's thread until its events run.
    held.release();
    writer.Wait();
    QCOMPARE(written, (QStringList{"first", "third"}));
    QVERIFY(reported.isEmpty());
    Deliver(&context);
    QCOMPARE(reported, QStringList{"third"});

    // A write that finds nothing before it is written and reported.
    write(QStringLiteral("fourth"), true);
    writer.Wait();
    Deliver(&context);
    QCOMPARE(reported, (QStringList{"third", "fourth"}));
}

void TestPreviewPageWriter::cancelDropsWhatIsUnderWay()
{
    QObject context;
    QSemaphore started, held;
    std::atomic<bool> reported = false;
    {
        app::TPreviewPageWriter writer;
        // A write that holds the thread until let go.
        const auto heldWrite = [&] {
            writer.Write(
                QStringLiteral("page"),
                [&](const QString &) {
                    started.release();
                    held.acquire();
                    return true;
                },
                &context, [&](bool) { reported = true; });
            started.acquire();
        };
        heldWrite();
        // Stale while it runs: it finishes, but says nothing.
        writer.Cancel();
        held.release();
        writer.Wait();
        Deliver(&context);
        QVERIFY(!reported);

        // The writer going waits for the write under way; its result goes
        // with the context, not to a gone window.
        heldWrite();
        held.release();
    }
    Deliver(&context);
    QVERIFY(!reported);
}

void TestPreviewPageWriter::removalKeepsItsPlaceInTheOrder()
{
    const QString path = testsupport::WriteFile(QStringLiteral("writer/page.htm"), "old");
    app::TPreviewPageWriter writer;
    QObject context;
    QSemaphore held;
    const auto writeText = [&](const QByteArray &Text, bool Hold) {
        writer.Write(
            path,
            [&held, Text, Hold](const QString &Path) {
                if (Hold)
                    held.acquire();
                QFile f(Path);
                return f.open(QIODevice::WriteOnly) && f.write(Text) == Text.size();
            },
            &context, [](bool) {});
    };
    // Written, removed, written again: the file holds the last text, even
    // though the first write was still running when the rest were asked.
    writeText("one", true);
    writer.Remove(path);
    QVERIFY(QFile::exists(path));
    writeText("two", false);
    held.release();
    writer.Wait();
    QCOMPARE(testsupport::ReadFile(path), QByteArray("two"));
    // A removal after a write leaves nothing.
    writeText("three", false);
    writer.Remove(path);
    writer.Wait();
    QVERIFY(!QFile::exists(path));
}

TAVRION_TEST_MAIN(TestPreviewPageWriter)
#include "tst_previewpagewriter.moc"
