// The editor's piece table against a plain string: edits, reading back,
// search across pieces, and the loaded text kept without a copy.

#include "TestSupport.h"

#include "platform/TextStore.h"

#include <QRandomGenerator>

using platform::TTextStore;

// The tests compare the store with a QString given the same edits, or with positions counted by
// hand, so what they rely on is the text and not how it is cut into pieces.
class TestTextStore : public QObject
{
    Q_OBJECT

private slots:
    // Applies 6000 random insertions and removals to store and model alike. Lengths are compared
    // after each step, parts of the text every 50 steps and the whole every 1000, since reading
    // the whole joins the pieces and would hide faults that need many of them.
    void randomEditsMatchAPlainString()
    {
        // The fixed seed makes a failing run repeat itself exactly; an extra draw anywhere in the
        // loop changes all the edits after it.
        QRandomGenerator rng(1022);
        TTextStore store;
        QString model = QStringLiteral("<p>The loaded text</p>\r\n<!-- a comment -->\r\n");
        store.Assign(model);
        const QString letters = QStringLiteral("ab<>-! \r\nXY");
        for (int step = 0; step < 6000; ++step) {
            const int length = int(model.size());
            // bounded leaves out its upper limit, so length + 1 lets the edit fall at the very
            // end.
            const int pos = rng.bounded(length + 1);
            if (rng.bounded(3) == 0) {
                // Between 0 and 30 characters, and no more than are left after pos; at the end of
                // the text the count can only be 0.
                const int count = rng.bounded(std::min(30, length - pos) + 1);
                store.Remove(pos, count);
                model.remove(pos, count);
            } else {
                QString piece;
                // k starts between 0 and 5 and 0 is included, so a piece has one to six
                // characters.
                for (int k = rng.bounded(6); k >= 0; --k)
                    piece += letters.at(rng.bounded(letters.size()));
                // Typing: often just where the last insertion ended.
                store.Insert(pos, piece);
                model.insert(pos, piece);
            }
            QCOMPARE(store.Length(), int(model.size()));
            if (step % 50 == 0) {
                for (int k = 0; k < 20; ++k) {
                    const int a = rng.bounded(int(model.size()) + 1);
                    const int b = a + rng.bounded(int(model.size()) - a + 1);
                    // Mid takes an end position where QString::mid takes a length, hence b - a.
                    QCOMPARE(store.Mid(a, b), model.mid(a, b - a));
                    QCOMPARE(store.At(a), a < model.size() ? model.at(a) : QChar());
                }
                QCOMPARE(store.At(-1), QChar());
            }
            if (step % 1000 == 999) {
                // Read whole, the pieces become one again.
                QCOMPARE(store.Text(), model);
                // An empty text has no piece at all, not one empty piece.
                QCOMPARE(store.PieceCount(), model.isEmpty() ? 0 : 1);
            }
        }
        QCOMPARE(store.Text(), model);
    }

    // Typing goes on at one place (the piece it makes grows) while the text
    // after it is read: what is read is where it now stands.
    void typingGrowsAPieceAndTheTextAfterItMoves()
    {
        QRandomGenerator rng(77);
        TTextStore store;
        QString model = QStringLiteral("0123456789abcdefghij0123456789");
        store.Assign(model);
        for (int run = 0; run < 200; ++run) {
            int at = rng.bounded(int(model.size()) + 1);
            // The limit is drawn anew on each pass, so a run types between one and eight
            // characters and is more often short than long.
            for (int k = 0; k < 1 + rng.bounded(8); ++k) {
                // A read behind the caret, which the store remembers.
                const int behind = rng.bounded(int(model.size()) + 1);
                QCOMPARE(store.At(behind), behind < model.size() ? model.at(behind) : QChar());
                const QChar c(u'A' + rng.bounded(26));
                store.Insert(at, QString(c));
                model.insert(at, c);
                ++at;
                for (int p = 0; p < model.size(); p += 7)
                    QCOMPARE(store.At(p), model.at(p));
            }
            if (run % 10 == 0) {
                // The model cannot be empty here: it starts with 30 characters, each run adds at
                // least one, and every tenth run removes at most five.
                const int from = rng.bounded(int(model.size()));
                const int count = rng.bounded(std::min(5, int(model.size()) - from) + 1);
                store.Remove(from, count);
                model.remove(from, count);
            }
        }
        QCOMPARE(store.Mid(0, store.Length()), model);
    }

    // The text is 11 + 10 + 8 = 29 characters, so the pieces start at 0, 11 and 21. A range ending
    // at 100 reaches past the end and covers the rest of the text.
    void searchFindsTheFirstOccurrenceWithinTheRange_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        // Held in pieces: "<b>bold</b>" | "<!-- c -->" | "tail <B>"
        QTest::newRow("first") << "<b>" << 0 << 100 << false << 0;
        QTest::newRow("across two pieces") << "b><!--" << 0 << 100 << true << 9;
        QTest::newRow("across three pieces") << "b><!-- c -->ta" << 0 << 100 << true << 9;
        QTest::newRow("case kept") << "<B>" << 0 << 100 << true << 26;
        QTest::newRow("case ignored") << "<B>" << 1 << 100 << false << 26;
        // The match takes 18 to 20, so its end is 21; a range ending at 20 cuts off the last
        // character and finds nothing.
        QTest::newRow("must lie whole within") << "-->" << 0 << 20 << false << -1;
        QTest::newRow("ends at the end") << "-->" << 0 << 21 << false << 18;
        QTest::newRow("from a start") << "b" << 2 << 100 << true << 3;
        QTest::newRow("absent") << "<i>" << 0 << 100 << false << -1;
    }

    void searchFindsTheFirstOccurrenceWithinTheRange()
    {
        TTextStore store;
        store.Assign(QStringLiteral("<!-- c -->"));
        store.Insert(0, QStringLiteral("<b>bold</b>"));
        store.Insert(store.Length(), QStringLiteral("tail <B>"));
        // Reading the whole text joins the pieces of this store, so the same search is also tried
        // on a text in one piece.
        QCOMPARE(store.Text().size(), 29);
        TTextStore pieces; // the same, still in three pieces
        pieces.Assign(QStringLiteral("<!-- c -->"));
        pieces.Insert(0, QStringLiteral("<b>bold</b>"));
        pieces.Insert(pieces.Length(), QStringLiteral("tail <B>"));
        // Calling Text() on this store before the search would leave nothing to search across.
        QVERIFY(pieces.PieceCount() > 1);
        QFETCH(QString, needle);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, matchCase);
        const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        QTEST(pieces.IndexOf(needle, from, to, cs), "found");
        QTEST(store.IndexOf(needle, from, to, cs), "found");
    }

    void theLoadedTextIsSharedNotCopied()
    {
        const QString page = QString(100000, u'x') + QStringLiteral("\r\n");
        TTextStore store;
        store.Assign(page);
        // isSharedWith compares the string data itself, so an equal copy would fail here.
        QVERIFY(store.Text().isSharedWith(page));
        QVERIFY(store.Mid(0, store.Length()).isSharedWith(page));
        store.Insert(5, QStringLiteral("y"));
        store.Remove(5, 1);
        // After an edit only the text has to be equal; sharing is no longer asked for.
        QCOMPARE(store.Text(), page);
    }
};

TAVRION_TEST_MAIN(TestTextStore)
#include "tst_textstore.moc"
