// The rich-edit control: positions with CR LF line breaks, selection,
// display lines, search, character formats, rich text and keys.

#include "TestSupport.h"

#include "platform/RichEdit.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>

using namespace platform;

namespace {

const QByteArray kHeader = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                           "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\\pard";

TCharAttributes Colour(QRgb C, bool Bold = false)
{
    TCharAttributes a;
    a.Color = C | 0xFF000000u;
    a.Bold = Bold;
    return a;
}

} // namespace

class TestRichEdit : public QObject
{
    Q_OBJECT

private slots:
    void positionsCountLineBreaksTwice()
    {
        TRichEdit e;
        e.ReplaceSel(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        QCOMPARE(e.Text(), QStringLiteral("ab\r\ncd\r\n\r\nef"));
        QCOMPARE(e.TextLength(), 12);
        QString chars;
        for (int p = -1; p <= 12; ++p)
            chars += e.CharAt(p).isNull() ? QChar(u'0') : e.CharAt(p);
        QCOMPARE(chars, QStringLiteral("0ab\r\ncd\r\n\r\nef0"));
        // Ranges may start or end between the two halves of a break.
        QCOMPARE(e.TextRange(3, 5), QStringLiteral("\nc"));
        QCOMPARE(e.TextRange(1, 3), QStringLiteral("b\r"));
        QCOMPARE(e.TextRange(7, 10), QStringLiteral("\n\r\n"));
        // Every position maps to Qt's document and back, the second half of
        // a break to the break's start.
        for (int p = 0; p <= 12; ++p) {
            const int back = e.FromDocumentPosition(e.ToDocumentPosition(p));
            QCOMPARE(back, e.CharAt(p) == u'\n' ? p - 1 : p);
        }
    }

    void selectionSnapsToWholeBreaks_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("selText");
        QTest::newRow("plain") << 0 << 2 << 0 << 2 << "ab";
        QTest::newRow("one position of a break selects nothing") << 2 << 1 << 2 << 0 << "";
        QTest::newRow("both positions select the break") << 2 << 2 << 2 << 2 << "\r\n";
        QTest::newRow("caret inside a break goes to its start") << 3 << 0 << 2 << 0 << "";
        QTest::newRow("across lines") << 1 << 4 << 1 << 4 << "b\r\nc";
        QTest::newRow("backwards") << 5 << -3 << 2 << 3 << "\r\nc";
        QTest::newRow("beyond the end") << 5 << 100 << 5 << 1 << "d";
    }

    void selectionSnapsToWholeBreaks()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        TRichEdit e;
        e.ReplaceSel(QStringLiteral("ab\r\ncd"));
        e.SetSel(start, length);
        QTEST(e.SelStart(), "selStart");
        QTEST(e.SelLength(), "selLength");
        QTEST(e.SelText(), "selText");
    }

    void displayLinesFollowWordWrap()
    {
        TRichEdit e;
        e.resize(200, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        const QString para = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do");
        e.ReplaceSel(para + QStringLiteral("\r\nshort\r\n\r\n") + para);
        e.SetWordWrap(false);
        QCOMPARE(e.LineCount(), 4);
        QCOMPARE(e.LineIndex(1), int(para.size()) + 2);
        QCOMPARE(e.Line(1), QStringLiteral("short"));
        QCOMPARE(e.LineFromChar(e.TextLength()), 3);

        e.SetWordWrap(true);
        const int lines = e.LineCount();
        QVERIFY2(lines > 4, qPrintable(QString::number(lines)));
        // The display lines tile the text: each starts where the previous
        // one ends, or after the break that ends it.
        QString joined;
        int expected = 0;
        for (int i = 0; i < lines; ++i) {
            const int index = e.LineIndex(i);
            if (e.CharAt(index - 1) == u'\n')
                expected += 2;
            QCOMPARE(index, expected);
            QCOMPARE(e.LineFromChar(index), i);
            const QString text = e.Line(i);
            QCOMPARE(e.LineLength(index), int(text.size()));
            joined += text;
            expected += int(text.size());
        }
        QCOMPARE(joined, QString(e.Text()).remove(QStringLiteral("\r\n")));
        QCOMPARE(e.LineIndex(lines), -1);
    }

    void aClickBeyondAWrappedLineStaysOnIt()
    {
        TRichEdit e;
        e.resize(200, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        const QString para = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do");
        e.ReplaceSel(para + QStringLiteral("\r\nshort"));
        QVERIFY(e.WordWrap());
        const int wrapped = e.LineFromChar(int(para.size()));
        QVERIFY(wrapped > 0);
        const auto clickRightOf = [&e](int Line) {
            e.SetSelStart(e.LineIndex(Line));
            const int y = e.cursorRect().center().y() + e.viewport()->y();
            e.SetSelStart(0);
            e.ClickAt(QPoint(e.viewport()->geometry().right() - 1, y));
        };
        // A line that wraps: its last place, before the blank it wraps
        // after, not the next line's start.
        clickRightOf(0);
        QCOMPARE(e.LineFromChar(e.SelStart()), 0);
        QCOMPARE(e.SelStart(), e.LineIndex(1) - 1);
        // The paragraph's last line: its end, before the line break.
        clickRightOf(wrapped);
        QCOMPARE(e.SelStart(), int(para.size()));
        clickRightOf(wrapped + 1);
        QCOMPARE(e.SelStart(), e.TextLength());
    }

    void findText_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<uint>("options");
        QTest::addColumn<int>("found");
        // Text: "<B>word</B>\r\nWords <b>\r\n-->"
        QTest::newRow("first") << "<b>" << 0 << -1 << 0u << 0;
        QTest::newRow("from a start") << "<b>" << 1 << -1 << 0u << 19;
        QTest::newRow("match case") << "<b>" << 0 << -1 << uint(stMatchCase) << 19;
        QTest::newRow("whole word") << "word" << 0 << -1 << uint(stWholeWord) << 3;
        QTest::newRow("whole word skips a longer word") << "word" << 4 << -1 << uint(stWholeWord) << -1;
        QTest::newRow("not whole word") << "word" << 4 << -1 << 0u << 13;
        QTest::newRow("must end by the end") << "</B>" << 0 << 10 << 0u << -1;
        QTest::newRow("ends at the end") << "</B>" << 0 << 11 << 0u << 7;
        QTest::newRow("across a break") << ">\r\nWo" << 0 << -1 << 0u << 10;
        QTest::newRow("last line") << "-->" << 0 << -1 << 0u << 24;
        QTest::newRow("absent") << "<i>" << 0 << -1 << 0u << -1;
        QTest::newRow("start on the second half of a break") << "W" << 12 << -1 << uint(stMatchCase) << 13;
    }

    void findText()
    {
        QFETCH(QString, find);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(uint, options);
        TRichEdit e;
        e.ReplaceSel(QStringLiteral("<B>word</B>\r\nWords <b>\r\n-->"));
        QTEST(e.FindText(find, start, end, options), "found");
    }

    void typingFormatIsTheCharacterBeforeUnlessSet()
    {
        TRichEdit e;
        e.SetSelAttributes(Colour(0xFF0000));
        e.ReplaceSel(QStringLiteral("red"));
        e.SetSelAttributes(Colour(0x0000FF, true));
        e.ReplaceSel(QStringLiteral("blue"));
        QCOMPARE(e.AttributesAt(0), Colour(0xFF0000));
        QCOMPARE(e.AttributesAt(3), Colour(0x0000FF, true));
        // Inserted text takes the format of the character before the caret.
        e.SetSelStart(2);
        e.ReplaceSel(QStringLiteral("x"));
        QCOMPARE(e.AttributesAt(2), Colour(0xFF0000));
        // A typing format set without a selection is forgotten when the caret
        // moves.
        e.SetSelColorStyle(QColor(0, 0x80, 0), 2);
        QCOMPARE(e.SelAttributes().Style(), quint8(2));
        e.SetSelStart(5);
        QCOMPARE(e.SelAttributes(), Colour(0x0000FF, true));
        // With a selection: the first character's format; setting it
        // formats the selection.
        e.SetSel(1, 4);
        QCOMPARE(e.SelAttributes(), Colour(0xFF0000));
        e.SetSelColorStyle(QColor(0, 0x80, 0), 0);
        for (int p = 1; p < 5; ++p)
            QVERIFY(e.AttributesAt(p).Matches(QColor(0, 0x80, 0), 0));
        QVERIFY(e.AttributesAt(5).Matches(QColor(0, 0, 0xFF), 1));
    }

    void formatsOfRangesAndTheChangesWatched()
    {
        TRichEdit e;
        e.SetSelAttributes(Colour(0xFF0000));
        e.ReplaceSel(QStringLiteral("ab\r\n"));
        e.SetSelAttributes(Colour(0x0000FF));
        e.ReplaceSel(QStringLiteral("cd"));
        QStringList runs;
        const auto collect = [&runs](int S, int L, const TCharAttributes &A) {
            runs << QStringLiteral("%1+%2:%3").arg(S).arg(L).arg(A.Color & 0xFFFFFF, 0, 16);
        };
        e.ForEachFormat(0, e.TextLength(), collect);
        QCOMPARE(runs, (QStringList{"0+4:ff0000", "4+2:ff"}));
        runs.clear();
        e.ForEachFormat(3, 5, collect); // from the second half of the break
        QCOMPARE(runs, (QStringList{"3+1:ff0000", "4+1:ff"}));

        // A range's colour changes without the caret, the selection or the
        // typing format moving; a range ending inside a break takes it whole.
        e.SetSel(5, 1);
        e.StartChangeWatch();
        int from = -1;
        int to = -1;
        QVERIFY(!e.ChangedSpan(from, to));
        e.SetRangeColorStyle(1, 2, QColor(0, 0x80, 0), 1);
        QCOMPARE(e.SelStart(), 5);
        QCOMPARE(e.SelLength(), 1);
        QVERIFY(e.AttributesAt(1).Matches(QColor(0, 0x80, 0), 1));
        QVERIFY(e.AttributesAt(3).Matches(QColor(0, 0x80, 0), 1));
        QVERIFY(e.AttributesAt(0).Matches(QColor(0xFF, 0, 0), 0));
        QVERIFY(e.ChangedSpan(from, to));
        QCOMPARE(from, 1);
        QCOMPARE(to, 4);
        // The watch follows the text that moves, and takes in what is
        // inserted and the place of what is taken away.
        e.SetSelStart(0);
        e.ReplaceSel(QStringLiteral("xy"));
        QVERIFY(e.ChangedSpan(from, to));
        QCOMPARE(from, 0);
        QCOMPARE(to, 6);
        e.StartChangeWatch();
        e.SetSel(7, 1);
        e.ClearSel();
        QVERIFY(e.ChangedSpan(from, to));
        QCOMPARE(from, 7);
        QCOMPARE(to, 7);
        // A text loaded whole is no change of a stretch.
        QVERIFY(e.LoadRtf(kHeader + "\\plain x}"));
        QVERIFY(!e.ChangedSpan(from, to));
        // Each typed key starts its own watch, and is reported when handled,
        // characters included.
        int handled = 0;
        e.OnKeyHandled = [&] {
            ++handled;
            QVERIFY(e.ChangedSpan(from, to));
        };
        e.SetSelStart(1);
        e.TypeKey(0xE000, 0, u'z');
        QCOMPARE(handled, 1);
        QCOMPARE(from, 1);
        QCOMPARE(to, 2);
    }

    void richTextLoadsAndStreamsOverTheSelection()
    {
        TRichEdit e;
        QVERIFY(e.LoadRtf(kHeader + "\\plain\\cf1 ab\\par \\cf2\\b cd}"));
        QCOMPARE(e.Text(), QStringLiteral("ab\r\ncd"));
        QVERIFY(e.AttributesAt(0).Matches(QColor(0xFF, 0, 0), 0));
        QCOMPARE(e.AttributesAt(0).FontName, QStringLiteral("Arial"));
        QVERIFY(e.AttributesAt(4).Matches(QColor(0, 0, 0x80), 1));
        QVERIFY(e.Modified());
        e.SetSel(1, 4); // "b\r\nc"
        QVERIFY(e.StreamInSelection(kHeader + "\\plain\\cf0 X\\u1046?\\par Y}"));
        QCOMPARE(e.Text(), QString::fromUtf8("aXЖ\r\nYd"));
        QCOMPARE(e.SelStart(), 6);
        QCOMPARE(e.SelLength(), 0);
        QVERIFY(e.AttributesAt(1).Matches(QColor(0, 0, 0), 0));
        QVERIFY(e.AttributesAt(6).Matches(QColor(0, 0, 0x80), 1));
        QVERIFY(!e.StreamInSelection("not rich text"));
        QVERIFY(e.LoadRtf(kHeader));
        QCOMPARE(e.Text(), QString());
    }

    void keysReachTheProgramFirst()
    {
        TRichEdit e;
        e.ReplaceSel(QStringLiteral("abc"));
        QStringList seen;
        int stopKey = 0;
        e.OnKeyDown = [&](int &Key, TShiftState Shift) {
            seen << QStringLiteral("down %1").arg(Key);
            if (Key == stopKey)
                Key = 0;
            if (Key == 'J' && Shift == (ssCtrl | ssShift))
                Key = VK_RETURN;
        };
        e.OnKeyPress = [&](QChar &Key) {
            seen << QStringLiteral("press %1").arg(Key.unicode());
            if (Key == u'z')
                Key = QChar();
        };
        e.TypeKey(0xE000, 0, u'x');
        e.TypeKey(0xE000, 0, u'z'); // stopped at the character
        QCOMPARE(e.Text(), QStringLiteral("abcx"));
        stopKey = VK_DELETE;
        e.SetSelStart(0);
        e.TypeKey(VK_DELETE, 0);
        QCOMPARE(e.Text(), QStringLiteral("abcx")); // stopped at the key
        stopKey = 0;
        // Backspace deletes on the key, before its character arrives.
        e.SetSelStart(2);
        e.OnKeyPress = [&](QChar &Key) { seen << QStringLiteral("press %1 on %2").arg(Key.unicode()).arg(e.Text()); };
        e.TypeKey(VK_BACK, 0, u'\b');
        QCOMPARE(e.Text(), QStringLiteral("acx"));
        QCOMPARE(seen.last(), QStringLiteral("press 8 on acx"));
        // A key turned into Enter types a line break.
        e.OnKeyPress = nullptr;
        e.TypeKey('J', ssCtrl | ssShift);
        QCOMPARE(e.Text(), QStringLiteral("a\r\ncx"));
        // Delete takes a line break whole.
        e.SetSelStart(1);
        e.TypeKey(VK_DELETE, 0);
        QCOMPARE(e.Text(), QStringLiteral("acx"));
        // Ctrl+Left as sent by the program moves by words.
        e.ClearAll();
        e.ReplaceSel(QStringLiteral("one two words"));
        e.PerformKeyDown(VK_LEFT, ssCtrl);
        QCOMPARE(e.SelStart(), 8);
    }

    void menuShortcutsAreLeftToTheMenus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << false;
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << true;
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << true;
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+J") << int(Qt::Key_J) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("a") << int(Qt::Key_A) << 0 << true;
    }

    void menuShortcutsAreLeftToTheMenus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TRichEdit e;
        QKeyEvent ev(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        ev.setAccepted(false);
        QApplication::sendEvent(&e, &ev);
        QTEST(ev.isAccepted(), "wanted");
    }

    void droppingTheSelectionMovesOrCopiesIt()
    {
        TRichEdit e;
        e.ReplaceSel(QStringLiteral("AAAxxBBB"));
        e.SetSel(3, 2);
        e.SetSelColorStyle(QColor(0xFF, 0, 0), 1);
        int changes = 0;
        e.OnChange = [&] {
            ++changes;
            QVERIFY(e.IsDropping());
            QCOMPARE(e.SelText(), QStringLiteral("xx"));
        };
        QVERIFY(!e.MoveSelectionTo(4, false)); // onto itself
        QVERIFY(e.MoveSelectionTo(8, false));
        QCOMPARE(e.Text(), QStringLiteral("AAABBBxx"));
        QCOMPARE(e.SelStart(), 6);
        QVERIFY(e.AttributesAt(6).Bold); // the text keeps its format
        QVERIFY(!e.LastDropWasCopy());
        QVERIFY(e.MoveSelectionTo(0, true));
        QCOMPARE(e.Text(), QStringLiteral("xxAAABBBxx"));
        QCOMPARE(e.SelStart(), 0);
        QVERIFY(e.LastDropWasCopy());
        QCOMPARE(changes, 2);
        QVERIFY(!e.IsDropping());
    }

    // A key typed while the display lines of a large page are still being
    // counted anew (after a change of width) is handled at once: the key
    // comes through the event loop before the counting has gone through the
    // page, which then goes on between events; the lines are exact at the
    // end as at every moment.
    void aKeyIsHandledWhileALargePageIsStillLaidOut()
    {
        TRichEdit e;
        e.resize(700, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QString page;
        for (int i = 0; page.size() < 2000000; ++i)
            page += QStringLiteral("<P CLASS=\"c%1\">Some running text with <B>bold</B> words and a link to "
                                   "read, long enough to wrap at the width of the view.</P>\r\n")
                        .arg(i);
        TFormattedText formatted;
        formatted.Text = page;
        formatted.Formats = {TCharAttributes()};
        formatted.Runs.Append(int(page.size()), 0);
        e.LoadFormatted(formatted);
        QVERIFY(e.LaidOut()); // counted with the load
        const int wide = e.LineCount();
        e.resize(300, 300); // narrower: every paragraph is to be counted again
        QVERIFY(!e.LaidOut());

        bool laidOutWhenHandled = true;
        int handled = 0;
        e.OnKeyHandled = [&] {
            ++handled;
            laidOutWhenHandled = e.LaidOut();
        };
        QCoreApplication::postEvent(&e, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QCoreApplication::postEvent(&e, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QTRY_COMPARE(handled, 1);
        QVERIFY(!laidOutWhenHandled);
        QCOMPARE(e.TextRange(0, 2), QStringLiteral("x<"));
        QCOMPARE(e.LineFromChar(0), 0);
        // The counting goes on between events to the end of the page.
        QTRY_VERIFY(e.LaidOut());
        const int narrow = e.LineCount();
        QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
        // The same text laid out whole at that width has the same lines.
        TRichEdit fresh;
        fresh.resize(300, 300);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        formatted.Text = e.Text();
        formatted.Runs.Clear();
        formatted.Runs.Append(int(formatted.Text.size()), 0);
        fresh.LoadFormatted(formatted);
        QCOMPARE(fresh.LineCount(), narrow);
        for (const int line : {1, narrow / 3, narrow - 1})
            QCOMPARE(e.LineIndex(line), fresh.LineIndex(line));
    }

    // A long paragraph keeps its display lines from edit to edit and
    // measures again only those about an edit: after random typing,
    // deletions and changes of format (bold text is wider) its lines are
    // those of the same text laid out afresh.
    void theLinesOfALongParagraphFollowItsEdits()
    {
        TRichEdit e;
        e.resize(360, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QString line;
        for (int i = 0; line.size() < 30000; ++i)
            line += QStringLiteral("<A HREF=\"page%1.html\">a link</A> and text\t%2 ").arg(i).arg(QString(i % 7, u'w'));
        e.ReplaceSel(QStringLiteral("before\r\n") + line + QStringLiteral("\r\nafter"));
        e.EnsureLaidOut(-1);
        QRandomGenerator rng(30000);
        const auto sameAsFresh = [&e](int Step) {
            TFormattedText copy;
            copy.Text = e.Text();
            e.ForEachFormat(0, e.TextLength(), [&copy](int, int L, const TCharAttributes &A) {
                copy.Formats.push_back(A);
                copy.Runs.Append(L, quint32(copy.Formats.size() - 1));
            });
            TRichEdit fresh;
            fresh.resize(360, 300);
            fresh.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fresh));
            fresh.LoadFormatted(copy);
            QCOMPARE(e.LineCount(), fresh.LineCount());
            for (int l = 0; l < fresh.LineCount(); ++l)
                QVERIFY2(e.LineIndex(l) == fresh.LineIndex(l), qPrintable(QStringLiteral("step %1, line %2").arg(Step).arg(l)));
        };
        for (int step = 0; step < 300; ++step) {
            const int length = e.TextLength() - 7; // within the long paragraph
            const int at = 8 + rng.bounded(length - 8);
            switch (rng.bounded(4)) {
            case 0:
                e.SetSel(at, 0);
                e.ReplaceSel(QString(1 + rng.bounded(12), QChar(u'a' + rng.bounded(26))));
                break;
            case 1:
                e.SetSel(at, rng.bounded(std::min(30, e.TextLength() - 7 - at)));
                e.ClearSel();
                break;
            case 2:
                e.SetSel(at, 0);
                e.ReplaceSel(rng.bounded(2) ? QStringLiteral(" ") : QStringLiteral("\t"));
                break;
            default:
                e.SetRangeColorStyle(at, 1 + rng.bounded(60), QColor(0, 0, 0x80), quint8(rng.bounded(2)));
                break;
            }
            // The lines asked for between edits, as the program asks.
            QCOMPARE(e.LineIndex(e.LineFromChar(at)) <= at, true);
            if (step % 60 == 59)
                sameAsFresh(step);
        }
    }

    // Unwrapped, a page of one long line is shown, and its places found,
    // about the view only: the caret far in the line is brought into view,
    // a click at its place puts it there again, and Home and End go to the
    // two ends of the line.
    void aLongLineUnwrappedShowsAboutTheView()
    {
        TRichEdit e;
        e.resize(400, 200);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.SetWordWrap(false);
        QString line;
        for (int i = 0; line.size() < 300000; ++i)
            line += QStringLiteral("<B>word%1</B>\tand more ").arg(i);
        e.ReplaceSel(QStringLiteral("first\r\n") + line + QStringLiteral("\r\nlast"));
        for (const int at : {7 + 150000, 7 + 299000, 7 + 5}) {
            e.SetSelStart(at);
            e.ensureCursorVisible();
            const QRect caret = e.cursorRect();
            QVERIFY2(e.viewport()->rect().contains(caret.center()), qPrintable(QString::number(caret.x())));
            e.SetSelStart(0);
            e.ClickAt(caret.center() + e.viewport()->pos());
            QCOMPARE(e.SelStart(), at);
        }
        e.PerformKeyDown(VK_END, 0);
        QCOMPARE(e.SelStart(), 7 + int(line.size()));
        e.PerformKeyDown(VK_HOME, 0);
        QCOMPARE(e.SelStart(), 7);
        e.PerformKeyDown(VK_DOWN, 0);
        QCOMPARE(e.LineFromChar(e.SelStart()), 2);
        e.repaint(); // drawn without laying the line out whole
    }

    // A key redraws only the lines it changes; what is then on the screen
    // must be what drawing the whole view gives.
    void whatAnEditRedrawsMatchesTheWholeView_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys"); // typed; '<' Backspace, '>' Enter, '_' Down, '~' Shift+Right, '!' recolour
        for (const bool wrap : {false, true}) {
            const char *mode = wrap ? "wrapped" : "unwrapped";
            QTest::addRow("%s: typing", mode) << wrap << 40 << "abc";
            QTest::addRow("%s: typing pushes a word on", mode) << wrap << 30 << "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
            QTest::addRow("%s: Backspace joins two lines", mode) << wrap << 70 << "<<";
            QTest::addRow("%s: Enter splits a line", mode) << wrap << 40 << "q>w";
            QTest::addRow("%s: the caret moves down", mode) << wrap << 40 << "__a_";
            QTest::addRow("%s: a selection typed over", mode) << wrap << 40 << "~~~z";
            QTest::addRow("%s: a line recoloured", mode) << wrap << 40 << "a!b";
            QTest::addRow("%s: in the last line", mode) << wrap << 1000000 << "end>more";
        }
    }

    void whatAnEditRedrawsMatchesTheWholeView()
    {
        QFETCH(bool, wrap);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        const int flash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0); // the caret shown steadily
        const auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
        TRichEdit e;
        e.resize(300, 200);
        e.SetWordWrap(wrap);
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("<P CLASS=\"c%1\">Some running text, then <A HREF=\"page%1.html\">a link</A>.\r\n").arg(i);
        e.ReplaceSel(text);
        e.show();
        e.activateWindow();
        e.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.SetSelStart(std::min(caret, e.TextLength()));
        const auto shown = [&e] {
            // (a scroll to the caret, made while drawing, draws the scroll
            // bar at the next turn)
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return e.screen()->grabWindow(e.winId()).toImage();
        };
        shown();
        for (const QChar k : keys) {
            switch (k.unicode()) {
            case '<': QTest::keyClick(&e, Qt::Key_Backspace); break;
            case '>': QTest::keyClick(&e, Qt::Key_Return); break;
            case '_': QTest::keyClick(&e, Qt::Key_Down); break;
            case '~': QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier); break;
            case '!': {
                const int line = e.LineFromChar(e.SelStart());
                e.SetRangeColorStyle(e.LineIndex(line), e.LineIndex(line) + 10, QColor(0xFF, 0, 0), 1);
                break;
            }
            default: QTest::keyClicks(&e, QString(k)); break;
            }
            const QImage after = shown();
            e.viewport()->repaint();
            const QImage whole = shown();
            QVERIFY(!after.isNull());
            QVERIFY2(after == whole, qPrintable(QStringLiteral("after '%1'").arg(k)));
        }
    }
};

TAVRION_TEST_MAIN(TestRichEdit)
#include "tst_richedit.moc"
