/*
 * Checks the file dialogs in two ways: the functions that split a filter string and complete a
 * save name are called directly, and AskFileNames is run first on scripted answers and then with a
 * real QFileDialog. The real dialog keeps the test waiting inside AskFileNames, so the user's part
 * is armed on a timer before the call and runs in the dialog's own event loop. Such a callback
 * looks for the window on show, acts on it, and arms itself again while more is to come.
 */
#include "TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

using namespace platform;

class TestFileDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filterSplitting();
    void saveNames_data();
    void saveNames();
    void scriptedAnswers();
    void realDialogOpensAndSaves();
};

void TestFileDialogs::filterSplitting()
{
    QStringList d, m;
    // The string is read as pairs of description and pattern parted by bars. "Lone" has no pattern
    // after it, so it is dropped and both lists keep the same length; a semicolon stays inside its
    // pattern.
    SplitFilter(QStringLiteral("A (*.a)|*.a|B|*.b;*.c|Lone"), d, m);
    QCOMPARE(d, (QStringList{"A (*.a)", "B"}));
    QCOMPARE(m, (QStringList{"*.a", "*.b;*.c"}));
    SplitFilter(ModeFilter(12), d, m);
    QCOMPARE(d.size(), 13); // seven document types, six picture types
    QCOMPARE(d.last(), QStringLiteral("All files(*.*)"));
    SplitFilter(ModeFilter(0), d, m);
    QCOMPARE(m.first(), QStringLiteral("*.html;*.htm;*.shtml"));
    // Mode 16 yields no filters. The lists still hold the entries of mode 0 at this point, so an
    // empty result also shows that SplitFilter clears what it is given.
    SplitFilter(ModeFilter(16), d, m);
    QVERIFY(d.isEmpty());
    QVERIFY(FileMode(0).multi && !FileMode(1).multi && FileMode(3).save && FileMode(15).save);
    QCOMPARE(FileMode(5).remembers, FileModeInfo::Resources);
    QCOMPARE(FileMode(2).remembers, FileModeInfo::None);
}

void TestFileDialogs::saveNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("result");
    // The type selects the extension to add: in mode 3, type 0 gives .html, 2 gives .htm and 4
    // gives .css, while 7 stands for all files and adds nothing.
    QTest::newRow("css type") << 3 << "page" << 4 << "/site/page.css";
    QTest::newRow("all files") << 3 << "page" << 7 << "/site/page";
    QTest::newRow("first type") << 3 << "page" << 0 << "/site/page.html";
    QTest::newRow("htm type") << 3 << "page" << 2 << "/site/page.htm";
    QTest::newRow("own extension kept") << 3 << "page.asp" << 0 << "/site/page.asp";
    // An empty result means the name is refused: nothing stands before the extension. The
    // full-path rows below hold the last part of a path to the same rule.
    QTest::newRow("bare extension") << 3 << ".html" << 0 << "";
    QTest::newRow("empty") << 3 << "" << 0 << "";
    QTest::newRow("a folder of the dialog's folder") << 3 << "sub/page.htm" << 0 << "/site/sub/page.htm";
    QTest::newRow("a full path, whole") << 3 << "/other/place/page" << 0 << "/other/place/page.html";
    QTest::newRow("a full path to nothing but an extension") << 3 << "/other/.html" << 0 << "";
    QTest::newRow("a folder and no name") << 3 << "/other/" << 0 << "";
    // The extension for type 0 depends on the mode: .css in mode 15 and .proj in mode 4, against
    // .html in mode 3.
    QTest::newRow("style sheet") << 15 << "style" << 0 << "/site/style.css";
    QTest::newRow("project") << 4 << "site" << 0 << "/site/site.proj";
}

void TestFileDialogs::saveNames()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, result);
    QCOMPARE(CompleteSaveName(mode, name, QStringLiteral("/site"), type), result);
}

void TestFileDialogs::scriptedAnswers()
{
    DialogScript s;
    // The answers are used up in order, one for each AskFileNames call below: two pages, two
    // pictures, then a cancel.
    s.files({QStringLiteral("/a/x.html"), QStringLiteral("/a/y.htm")}).files({QStringLiteral("/b/1.gif"), QStringLiteral("/b/2.gif")}).cancel();
    FileRequest r;
    r.mode = 0;
    FileAnswer a = AskFileNames(r);
    QVERIFY(a.ok);
    QCOMPARE(a.files.size(), 2);
    QCOMPARE(a.folder, QStringLiteral("/a"));
    r.mode = 5;
    r.proposedName = QStringLiteral("pic");
    a = AskFileNames(r);
    QCOMPARE(a.files, QStringList{QStringLiteral("/b/1.gif")}); // one file in single-file modes
    // The script also records what was asked. Index 1 is the second call, with the mode as text
    // and the proposed name as caption.
    QCOMPARE(s.asked().at(1).text, QStringLiteral("5"));
    QCOMPARE(s.asked().at(1).caption, QStringLiteral("pic"));
    QVERIFY(!AskFileNames(r).ok);
}

namespace {
// Returns the first visible top-level window of type T, or null when there is none, which the
// callbacks take as "not open yet". Hidden windows are passed over because Qt lists them too.
template <class T> T *Showing()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Types a name into the dialog's file-name box and presses its OK button.
void Type(QFileDialog *Dialog, const QString &Name)
{
    auto *edit = Dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(Name);
    // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
    // call is virtual, so the file dialog's own checks still run.
    static_cast<QDialog *>(Dialog)->accept();
}
} // namespace

void TestFileDialogs::realDialogOpensAndSaves()
{
    const QString dir = testsupport::NewFolder(QStringLiteral("real"));
    testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(dir + QStringLiteral("/one.html")), "x");
    QString title;
    // A std::function, unlike an auto lambda, can name itself and so be armed again. It holds the
    // locals by reference and must outlive its last timer.
    std::function<void()> pick = [&] {
        auto *d = Showing<QFileDialog>();
        if (!d) {
            QTimer::singleShot(50, pick);
            return;
        }
        title = d->windowTitle();
        Type(d, QStringLiteral("one.html"));
    };
    QTimer::singleShot(100, pick);
    FileRequest open;
    open.mode = 1;
    open.startFolder = dir;
    FileAnswer a = AskFileNames(open);
    QVERIFY(a.ok);
    QCOMPARE(title, QStringLiteral("Open File(s)"));
    QCOMPARE(a.files, QStringList{dir + QStringLiteral("/one.html")});

    // A pipe is no file: the dialog says so and stays.
    QCOMPARE(::mkfifo(QFile::encodeName(dir + QStringLiteral("/pipe.html")).constData(), 0600), 0);
    QStringList said;
    // The box is looked for first, since the dialog may still be visible behind it. The turns go:
    // type pipe.html, note the box's text and press Ok, then type one.html now that said is
    // filled.
    std::function<void()> pipe = [&] {
        if (auto *box = Showing<QMessageBox>()) {
            said << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto *d = Showing<QFileDialog>()) {
            Type(d, said.isEmpty() ? QStringLiteral("pipe.html") : QStringLiteral("one.html"));
            // After the last answer the callback must not be armed again, or a left-over timer
            // would type into the next dialog the test opens.
            if (!said.isEmpty())
                return;
        }
        QTimer::singleShot(50, pipe);
    };
    QTimer::singleShot(100, pipe);
    a = AskFileNames(open);
    QVERIFY(a.ok);
    QCOMPARE(a.files, QStringList{dir + QStringLiteral("/one.html")});
    QCOMPARE(said, QStringList{u'[' + dir + QStringLiteral("/pipe.html] is not a file but a device, a pipe or a socket: "
                                                           "it cannot be opened.")});

    // Save: a bare extension is refused with the program's message, then a
    // name without extension gets the chosen type's.
    QStringList seen;
    std::function<void()> step = [&] {
        if (auto *box = Showing<QMessageBox>()) {
            seen << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto *d = Showing<QFileDialog>()) {
            Type(d, seen.isEmpty() ? QStringLiteral(".html") : QStringLiteral("saved"));
            if (!seen.isEmpty())
                return;
        }
        QTimer::singleShot(50, step);
    };
    QTimer::singleShot(100, step);
    FileRequest save;
    save.mode = 3;
    save.startFolder = dir;
    save.proposedName = QStringLiteral("NoName.html");
    a = AskFileNames(save);
    QVERIFY(a.ok);
    QCOMPARE(a.files, QStringList{dir + QStringLiteral("/saved.html")});
    QCOMPARE(seen, QStringList{QStringLiteral("Choose a valid filename to save.")});

    // A name typed with its folders is taken whole: a full path, or a path
    // from the dialog's folder.
    const QString other = testsupport::NewFolder(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/sub")));
    for (const QString &typed : {other + QStringLiteral("/full.htm"), QStringLiteral("sub/part")}) {
        std::function<void()> type = [&] {
            if (auto *d = Showing<QFileDialog>())
                Type(d, typed);
            else
                QTimer::singleShot(50, type);
        };
        // Once it has found the dialog, this callback does not arm itself again, so no timer is
        // left holding references to this pass's variables.
        QTimer::singleShot(100, type);
        a = AskFileNames(save);
        QVERIFY(a.ok);
        // The full path already ends in .htm and comes back unchanged; "sub/part" is joined to the
        // dialog's folder and gets .html.
        QCOMPARE(a.files, QStringList{typed.startsWith(u'/') ? typed : dir + QStringLiteral("/sub/part.html")});
    }
}

TAVRION_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
