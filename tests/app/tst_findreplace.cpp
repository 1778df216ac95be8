// The text side of find and replace: where the next search looks, and
// replacing every occurrence of a text.

#include "TestSupport.h"

#include "app/FindReplace.h"

using namespace app;

namespace {

// The first occurrence of Needle lying wholly inside [Start, End) of Hay.
TRangeFinder FinderIn(const QString &Hay, const QString &Needle)
{
    // The lambda holds copies of both strings, so the finder may outlive the arguments. Testing
    // the first hit is enough: a later one ends later still, so it cannot fit when the first does
    // not. With "cat" at 10, the range [3, 13) gives 10 and [3, 12) gives -1.
    return [Hay, Needle](int Start, int End) {
        const qsizetype p = Hay.indexOf(Needle, Start);
        return p >= 0 && p + Needle.size() <= End ? int(p) : -1;
    };
}

} // namespace

// Qt Test runs a slot once for each row that its _data namesake adds. Q_OBJECT in a .cpp file
// needs the .moc include at the end, or the class does not link.
class TestFindReplace : public QObject
{
    Q_OBJECT

private slots:
    // The start point is where a global search began, and wrapPending stays true until that search
    // has passed the end of the text. The other rows mostly give -1 as the start point.
    void findFrom_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("globally");
        QTest::addColumn<int>("searchStart");
        QTest::addColumn<bool>("wrapPending");
        QTest::addColumn<int>("found");
        QTest::addColumn<bool>("wrapped");
        // "cat" stands at 0, 10 and 20 of the text below.
        QTest::newRow("forward from the caret") << 5 << false << -1 << false << 10 << false;
        QTest::newRow("forward stops at the end") << 21 << false << -1 << false << -1 << false;
        // The start point and the pending wrap must be ignored when the search is not global: from
        // 21 no whole "cat" is left.
        QTest::newRow("forward does not wrap") << 21 << false << 15 << true << -1 << false;
        QTest::newRow("globally before the wrap") << 11 << true << 11 << true << 20 << false;
        // From 23 to the end at 25 nothing fits, so the same call goes on at 0 and looks up to 11,
        // where the "cat" ending at 3 fits.
        QTest::newRow("globally wraps to the start") << 23 << true << 11 << true << 0 << true;
        // The occurrence at 10 ends at 13, exactly on the start point; the end of the range is
        // exclusive, so it still counts.
        QTest::newRow("after the wrap up to the start point") << 3 << true << 13 << false << 10 << false;
        QTest::newRow("an occurrence across the start point is not found") << 3 << true << 12 << false << -1 << false;
        // The "cat" at 20 lies ahead of the caret but also beyond the start point, in the part
        // already searched before the wrap.
        QTest::newRow("after the wrap the search ends at the start point") << 13 << true << 11 << false << -1 << false;
        // With the start point at 0 the range after the wrap is empty. Wrapped is still set, so it
        // must not be read as a sign of a hit.
        QTest::newRow("wrap from the very start finds nothing more") << 23 << true << 0 << true << -1 << true;
    }

    void findFrom()
    {
        QFETCH(int, caret);
        QFETCH(bool, globally);
        QFETCH(int, searchStart);
        QFETCH(bool, wrapPending);
        const QString text = QStringLiteral("cat . . . cat . . . cat .");
        // FindFrom gets the length of the text and a finder, not the text: it chooses the ranges,
        // and the finder looks inside them.
        const TFindStep step = FindFrom(caret, int(text.size()), globally, searchStart, wrapPending,
                                        FinderIn(text, QStringLiteral("cat")));
        QTEST(step.Found, "found");
        QTEST(step.Wrapped, "wrapped");
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("every case without case sensitivity")
            << "Cat, CAT and cat." << "cat" << "dog" << false << false << "dog, dog and dog." << 3;
        QTest::newRow("only the exact case with it") << "Cat, CAT and cat." << "cat" << "dog" << false << true
                                                     << "Cat, CAT and dog." << 1;
        QTest::newRow("whole words: the last word with one more letter stays")
            << "cat scat cat cats" << "cat" << "dog" << true << false << "dog scat dog cats" << 2;
        // A search that ignores case must still copy what it passes over from the original text,
        // so CATS stays in capitals.
        QTest::newRow("skipped occurrences keep their case")
            << "CATS Cat caT" << "cat" << "dog" << true << false << "CATS dog dog" << 2;
        // The underscore counts as a sign here, so "cat_" holds a whole word and becomes "x_".
        QTest::newRow("digits join a word, signs do not")
            << "cat1 1cat (cat) cat_" << "cat" << "x" << true << false << "cat1 1cat (x) x_" << 2;
        QTest::newRow("accented letters join a word")
            << QString::fromUtf8("écat caté cat") << "cat" << "x" << true << false << QString::fromUtf8("écat caté x")
            << 1;
        QTest::newRow("two words glued together are neither whole")
            << "catcat" << "cat" << "x" << true << false << "catcat" << 0;
        // The search resumes behind the match, so the hits are at 0 and 2, and the overlapping one
        // at 1 is not counted.
        QTest::newRow("the search goes on after each occurrence") << "aaaa" << "aa" << "b" << false << false << "bb"
                                                                  << 2;
        QTest::newRow("a replacement holding the text is not searched again")
            << "cat cat" << "cat" << "cats" << false << false << "cats cats" << 2;
        QTest::newRow("an empty replacement deletes") << "a-b-c" << "-" << "" << false << false << "abc" << 2;
        QTest::newRow("across a line break") << "a\r\nb\r\n" << "\r\n" << "<BR>\r\n" << false << false
                                             << "a<BR>\r\nb<BR>\r\n" << 2;
        QTest::newRow("nothing found") << "abc" << "x" << "y" << false << false << "abc" << 0;
        // An empty text would match at every position. The row wants the text back unchanged, and
        // replaceAll still expects the run to count as completed.
        QTest::newRow("an empty text to find replaces nothing") << "abc" << "" << "y" << false << false << "abc" << 0;
        QTest::newRow("longer than the text") << "ab" << "abc" << "y" << false << false << "ab" << 0;
    }

    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, wholeWord);
        QFETCH(bool, caseSensitive);
        const TTextRewrite r = ReplaceAllInText(text, find, replacement, wholeWord, caseSensitive);
        QTEST(r.Text, "result");
        QTEST(r.Count, "count");
        QVERIFY(r.Completed);
    }

    void replaceAllReportsProgressAndStops()
    {
        QString text;
        // Each piece is 12 characters long and holds "word" once, which gives 12000 characters and
        // 1000 replacements.
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("word filler ");
        QList<int> seen;
        const TTextRewrite done = ReplaceAllInText(text, QStringLiteral("word"), QStringLiteral("w"), false, false,
                                                   [&seen](int Percent) {
                                                       seen << Percent;
                                                       return true;
                                                   });
        QCOMPARE(done.Count, 1000);
        // 101 calls are one for each percent from 0 to 100. The lower limit leaves room for
        // coarser steps but rejects a run that hardly reports.
        QVERIFY(seen.size() >= 50 && seen.size() <= 101);
        QCOMPARE(seen.first(), 0);
        QCOMPARE(seen.last(), 100);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));

        // Stopped half-way: the text comes back whole, nothing counted.
        const TTextRewrite stopped = ReplaceAllInText(text, QStringLiteral("word"), QStringLiteral("w"), false, false,
                                                      [](int Percent) { return Percent < 50; });
        // The progress function returns false from 50 percent on, when many words have already
        // been passed. The partly rewritten text must be dropped, not handed back.
        QVERIFY(!stopped.Completed);
        QCOMPARE(stopped.Count, 0);
        QCOMPARE(stopped.Text, text);
    }

    void selectionMatches_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "Cat" << true << true;
        QTest::newRow("other case, ignored") << "CAT" << false << true;
        QTest::newRow("other case, counted") << "CAT" << true << false;
        QTest::newRow("longer") << "Cats" << false << false;
        // An empty selection is no match, so a replace command cannot take a bare caret for a
        // found text.
        QTest::newRow("nothing selected") << "" << false << false;
    }

    void selectionMatches()
    {
        QFETCH(QString, selected);
        QFETCH(bool, caseSensitive);
        QTEST(SelectionMatches(selected, QStringLiteral("Cat"), caseSensitive), "matches");
    }
};

TAVRION_TEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
