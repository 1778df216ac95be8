// Colouring: a whole load, and the local rules as the user types, deletes
// and drags, compared with what a fresh load of the same text colours.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/StatusBar.h"

#include <QRandomGenerator>

using namespace platform;
using namespace testsupport;

namespace {

// Each piece draws k from 0 to 9: 0 to 3 gives markup, 4 to 8 text, and 9 a whole comment, or text
// again when Comments is false. Pieces are joined as they fall, so tags may be unbalanced and a
// bare '>' can stand in the text. A line break is one piece but two characters.
QString RandomPage(QRandomGenerator &Rng, int Pieces, bool Comments)
{
    static const QStringList markup = {"<b>", "</b>", "<a href=\"x.html\">", "</a>", "<p>", "<br>", "<img src=a>"};
    static const QStringList text = {"word ", "x", " ", "\r\n", "a>b ", "é", "-", "!"};
    QString s;
    for (int i = 0; i < Pieces; ++i) {
        const int k = Rng.bounded(10);
        if (k < 4)
            s += markup.at(Rng.bounded(markup.size()));
        else if (k < 9 || !Comments)
            s += text.at(Rng.bounded(text.size()));
        else
            s += QStringLiteral("<!-- note <b> -->");
    }
    return s;
}

} // namespace

// The tests share one oracle: after an edit, the state of each character must equal what
// FreshStates gives for the same text. Where a test checks the text as well, it does so first, so
// that a colour mismatch can't be a text mismatch in disguise. The digits are 0 for text, 1 for a
// tag and 2 for a comment.
class TestColouring : public MainWindowTest
{
    Q_OBJECT

private slots:
    void loadColoursEachState()
    {
        // Read against the text: "t" is 0, "<b>" 111, "x" 0, "</b>" 1111, the eleven characters of
        // the comment 2, "e" 0, then R and N for the line break. The "<d>" inside the comment must
        // stay 2.
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("a.html"), QStringLiteral("t<b>x</b><!--c<d>-->e\r\n"));
        QCOMPARE(States(f, c), QStringLiteral("011101111222222222220RN"));
        // Colouring changes formats in the editor, yet a load must not leave the document looking
        // edited.
        QVERIFY(!c->Memo1->Modified());
        // The formats are the settings' own.
        QVERIFY(c->Memo1->AttributesAt(1).Matches(f->MarkupColor, f->MarkupStyle));
        // Position 9 is the '<' that opens the comment: 1 + 3 + 1 + 4 characters come before it.
        QVERIFY(c->Memo1->AttributesAt(9).Matches(f->CommentColor, f->CommentStyle));
        QVERIFY(c->Memo1->AttributesAt(0).Matches(f->TextColor, 0));
        QCOMPARE(c->Memo1->AttributesAt(0).FontName, f->EditorFontName);
        // The editor holds sizes in half points, so a setting of 10 has to read back as 20.
        QCOMPARE(c->Memo1->AttributesAt(0).SizeHalfPoints, 2 * f->EditorFontSize);
    }

    void typingAWholePageColoursItAsALoad()
    {
        // A fixed seed gives the same pages on each run, so a failure can be repeated. Adding or
        // removing a draw changes the pages that follow it.
        QRandomGenerator rng(1111);
        for (int i = 0; i < 12; ++i) {
            const QString page = RandomPage(rng, 30, true);
            // The document starts empty, so the page's colours come from the rules for typing and
            // not from a load.
            TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString());
            // Enter arrives as a lone \r, while the editor's text holds \r\n. Typing the pair as
            // it stands would send a second key for each break; the comparison below is therefore
            // with the page before the replacement.
            Type(c, QString(page).replace(QLatin1String("\r\n"), QLatin1String("\r")));
            QCOMPARE(c->Memo1->Text(), page);
            QCOMPARE(States(f, c), FreshStates(f, page));
            CloseDocuments(f);
        }
    }

    void editsInsideTagsColourAsALoad()
    {
        // Typing, Backspace, Delete and Enter anywhere, in insert and in
        // overwrite mode, over selections too.
        QRandomGenerator rng(2222);
        // Besides the printable characters, \r is Enter, \b Backspace and \x7f Delete.
        const QString keys = QStringLiteral("<>ab \r\b\x7f");
        int checked = 0;
        for (int doc = 0; doc < 40; ++doc) {
            // One document in four, on average, is edited in overwrite mode. The mode is set
            // before the document opens and holds for all its edits.
            f->InsertMode = rng.bounded(4) != 0;
            TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), RandomPage(rng, 12, false));
            // The edits pile up in one document, so each starts from colours left by the edit
            // before it and not from a clean load.
            for (int k = 0; k < 8; ++k) {
                // bounded() excludes its limit; the + 1 lets the caret stand at the very end, and
                // keeps the limit above zero when the text has been emptied.
                int pos = rng.bounded(c->Memo1->TextLength() + 1);
                // About one edit in five asks for a selection of 0 to 5 characters; the rest have
                // only a caret.
                c->Memo1->SetSel(pos, rng.bounded(5) == 0 ? rng.bounded(6) : 0);
                const QString before = c->Memo1->Text();
                const QChar key = keys.at(rng.bounded(keys.size()));
                Type(c, QString(key));
                // Checking after each key pins a mismatch to a single edit, and the message gives
                // the text before it, the key's code and the caret, enough to rebuild most cases
                // as a row of commentRules_data.
                QVERIFY2(States(f, c) == FreshStates(f, c->Memo1->Text()),
                         qPrintable(QStringLiteral("%1 key %2 at %3").arg(before).arg(key.unicode()).arg(pos)));
                ++checked;
            }
            CloseDocuments(f);
        }
        QVERIFY(checked > 0);
    }

    void editsAroundCommentsColourAsALoad()
    {
        // The same around comments, with the characters that make and break
        // their openers and closers, a few edits to a page.
        QRandomGenerator rng(3333);
        // With '!' and '-' among the keys, single edits can complete or break "<!--" and "-->",
        // which changes the state of text far from the caret.
        const QString keys = QStringLiteral("<>!-a\r\b\x7f");
        for (int doc = 0; doc < 150; ++doc) {
            f->InsertMode = rng.bounded(4) != 0;
            TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), RandomPage(rng, 10, true));
            for (int k = 0; k < 3; ++k) {
                const int pos = rng.bounded(c->Memo1->TextLength() + 1);
                c->Memo1->SetSel(pos, rng.bounded(4) == 0 ? rng.bounded(6) : 0);
                const QString before = c->Memo1->Text();
                const QChar key = keys.at(rng.bounded(keys.size()));
                Type(c, QString(key));
                QVERIFY2(States(f, c) == FreshStates(f, c->Memo1->Text()),
                         qPrintable(QStringLiteral("%1 key %2 at %3").arg(before).arg(key.unicode()).arg(pos)));
            }
            CloseDocuments(f);
        }
    }

    void commentRules_data()
    {
        // Text with | at the caret (or |...| around a selection), the keys
        // typed, and the text after them; the colours must be those of a
        // fresh load.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");

        QTest::newRow("< in plain text") << "ab |cd <i>x</i>" << "<" << "ab <cd <i>x</i>";
        // The typed '<' finds a '>' before the next tag, so only "<cd>" turns into a tag and " ef
        // " stays text.
        QTest::newRow("< with a > before the next <") << "ab |cd> ef <i>" << "<" << "ab <cd> ef <i>";
        QTest::newRow("< with no < after it") << "ab |cd> ef" << "<" << "ab <cd> ef";
        QTest::newRow("> ends the tag") << "<b| x <i>" << ">" << "<b> x <i>";
        QTest::newRow("! between < and --") << "a <|-- b --> c" << "!" << "a <!-- b --> c";
        QTest::newRow("last - of <!--") << "a <!-| b --> c" << "-" << "a <!-- b --> c";
        // Before the key nothing closes the comment and "<i>" belongs to it. The dash completes
        // "-->", so " b " must become text and "<i>" a tag. The rows that break a closer run the
        // same change backwards.
        QTest::newRow("- before -> closes") << "<!-- a |-> b <i>" << "-" << "<!-- a --> b <i>";
        QTest::newRow("- before > after -") << "<!-- a -|> b" << "-" << "<!-- a --> b";
        QTest::newRow("a character inside --> reopens") << "<!-- a -|-> b <i>" << "x" << "<!-- a -x-> b <i>";
        QTest::newRow("a character between -- and >") << "<!-- a --|> b" << "x" << "<!-- a --x> b";
        QTest::newRow("a character inside <!-- breaks it") << "a <|!-- b --> c" << "x" << "a <x!-- b --> c";
        QTest::newRow("inside <! --") << "a <!|-- b --> c" << "x" << "a <!x-- b --> c";
        QTest::newRow("Backspace removes < of <!--") << "a <|!-- b --> c" << "\b" << "a !-- b --> c";
        QTest::newRow("Backspace joins < and !--") << "a <x|!-- b --> c" << "\b" << "a <!-- b --> c";
        QTest::newRow("Backspace removes - of -->") << "<!-- a --|> b <i>" << "\b" << "<!-- a -> b <i>";
        QTest::newRow("Backspace removes > of -->") << "<!-- a -->| b <i>" << "\b" << "<!-- a -- b <i>";
        QTest::newRow("Backspace joins - and ->") << "<!-- a -x|-> b" << "\b" << "<!-- a --> b";
        // With its opener gone the comment is plain text, and the "-->" left behind has nothing to
        // close.
        QTest::newRow("Delete removes a whole <!--") << "a |<!--| b --> c" << "\x7f" << "a  b --> c";
        QTest::newRow("Delete removes part of -->") << "<!-- a |-|-> b" << "\x7f" << "<!-- a -> b";
        QTest::newRow("Delete removes the middle of -->") << "<!-- a -|-|> b" << "\x7f" << "<!-- a -> b";
        QTest::newRow("Backspace on a selection") << "a |<!--| b --> c" << "\b" << "a  b --> c";
        QTest::newRow("Delete joins an opener") << "a <!|x|-- b --> c" << "\x7f" << "a <!-- b --> c";
        QTest::newRow("Enter inside a tag") << "<a |href=x> b" << "\r" << "<a \r\nhref=x> b";
        QTest::newRow("Enter after -->") << "<!-- a -->| b" << "\r" << "<!-- a -->\r\n b";
        QTest::newRow("Enter inside a comment") << "<!-- a | b --> c" << "\r" << "<!-- a \r\n b --> c";
        QTest::newRow("Enter replacing an opener's end") << "a <|!--| b --> c" << "\r" << "a <\r\n b --> c";
        QTest::newRow("typing over a selection that held -->") << "<!-- a |-->| b <i>" << "x" << "<!-- a x b <i>";
        QTest::newRow("unterminated comment at the end") << "a <!-- b|" << "c" << "a <!-- bc";
        QTest::newRow("typing at the end after a tag") << "<b>|" << "x" << "<b>x";
        QTest::newRow("Backspace breaks an opener at the start") << "<|!-- a <b> --> c" << "\b" << "!-- a <b> --> c";
        // Replacing the '<' leaves "!--" as text, so the "<b>" that was part of the comment
        // becomes a tag in its own right.
        QTest::newRow("typed over the start of an opener") << "|<|!-- a <b> --> c" << ">" << ">!-- a <b> --> c";
        // In "<!--->" the characters "-->" can be found only by using the opener's last dash a
        // second time. They must not end the comment; the later "-->" does.
        QTest::newRow("- after an opener makes no closer") << "<!--| n <b|> -->x" << "-" << "<!---> -->x";
        // Removing the selection brings "!--" and ">" together for a moment, before the '!' goes
        // in between. That passing "-->" lies outside a comment and must not disturb the colours
        // around it.
        QTest::newRow("--> outside a comment is no closer") << "!--|<b><p|></a>x" << "!" << "!--!></a>x";
        QTest::newRow("Enter breaks an opener") << "a <!|-- b <i> --> c" << "\r" << "a <!\r\n-- b <i> --> c";
    }

    void commentRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        // Nothing is removed before the first bar, so its index is also the caret's place in the
        // plain text.
        const int a = int(text.indexOf(u'|'));
        int b = int(text.indexOf(u'|', a + 1));
        QString plain = text;
        plain.remove(u'|');
        // The second index still counts the first bar, hence the - 1: in "a |<!--| b" the bars are
        // at 2 and 7, which gives 4. Without a second bar b is -1 and the selection is empty.
        const int selLength = b < 0 ? 0 : b - a - 1;
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), plain);
        c->Memo1->SetSel(a, selLength);
        Type(c, keys);
        QCOMPARE(c->Memo1->Text(), result);
        QCOMPARE(States(f, c), FreshStates(f, result));
    }

    void overwriteReplacesOneCharacterEach()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<b>abcd</b>"));
        // The caret stands between "b" and "c", so the three keys fall on "c", "d" and the '<' of
        // "</b>".
        c->Memo1->SetSelStart(5);
        c->Memo1->TypeKey(VK_INSERT, 0);
        QVERIFY(!f->InsertMode);
        QCOMPARE(f->StatusBar1->PanelText(2), QStringLiteral("Overwrite"));
        Type(c, QStringLiteral("XY<"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<b>abXY</b>"));
        // All three keys share one undo record: Text holds what was typed and Text2 what it
        // replaced. The '<' typed over an equal '<' is recorded too, although the text shows no
        // change there.
        QCOMPARE(c->UndoCurrent->Kind, quint8(1));
        QCOMPARE(c->UndoCurrent->Text, QStringLiteral("XY<"));
        QCOMPARE(c->UndoCurrent->Text2, QStringLiteral("cd<"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        c->Memo1->TypeKey(VK_INSERT, 0);
        QVERIFY(f->InsertMode);
        QCOMPARE(f->StatusBar1->PanelText(2), QStringLiteral("Insert"));
        // At a line's end overwrite typing inserts.
        c->Memo1->SetSelStart(c->Memo1->TextLength());
        c->Memo1->TypeKey(VK_INSERT, 0);
        Type(c, QStringLiteral("z"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<b>abXY</b>z"));
    }

    void alikeTagAndCommentFormatsCountAsComment()
    {
        // The state is read back from a character's format, so with equal formats a tag and a
        // comment can't be told apart, and comment has to win. The settings change before the
        // document opens, so its load already uses them.
        f->CommentColor = f->MarkupColor;
        f->CommentStyle = f->MarkupStyle;
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<!-- a b --> c"));
        QCOMPARE(f->StateOfAttributes(c->Memo1->AttributesAt(5)), quint8(2));
        // '<' typed where the caret looks like comment goes in as it is.
        c->Memo1->SetSelStart(6);
        Type(c, QStringLiteral("<"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<!-- a< b --> c"));
        QVERIFY(c->Memo1->AttributesAt(6).Matches(f->CommentColor, f->CommentStyle));
    }

    void unterminatedCommentCarriesItsState()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("a <!-- never closed"));
        // The load ends inside the comment, and the state it ended in stays in ColourState as 2.
        QCOMPARE(int(f->ColourState), 2);
        c->Memo1->SetSelStart(c->Memo1->TextLength());
        Type(c, QStringLiteral(" x"));
        QCOMPARE(f->StateOfAttributes(c->Memo1->AttributesAt(c->Memo1->TextLength() - 1)), quint8(2));
    }

    void recolorTagsKeepsTheModifiedFlag()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<b>x</b> y <!-- z -->"));
        f->MarkupColor = QColor(0, 0x80, 0);
        f->MarkupStyle = 2;
        // A selection from 4 to 6, in the middle of "</b>", shows whether recolouring puts back
        // what the user had selected.
        c->Memo1->SetSel(4, 2);
        f->BitBtn1Click(nullptr);
        QVERIFY(!c->Memo1->Modified());
        QVERIFY(c->Memo1->AttributesAt(0).Matches(QColor(0, 0x80, 0), 2));
        QCOMPARE(c->Memo1->SelStart(), 4);
        QCOMPARE(c->Memo1->SelLength(), 2);
        // Change tracking has to be on again after the recolouring, so that the typing below
        // counts as an edit.
        QVERIFY(c->TrackChanges);
        Type(c, QStringLiteral("q"));
        QVERIFY(c->Memo1->Modified());
        // The flag must survive both ways: recolouring neither sets it on an untouched document
        // nor clears it on an edited one.
        f->BitBtn1Click(nullptr);
        QVERIFY(c->Memo1->Modified());
    }

    void draggedTextIsRecolouredAtBothEnds()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("abc <b>x</b> def <i>y</i>"));
        // Drag "<b>x" after "def".
        c->Memo1->SetSel(4, 4);
        // No mouse is pressed here, so the test sets the start of the drag that a press would have
        // recorded.
        c->MouseDownPos = c->Memo1->SelStart();
        // The target counts in the text before the move: 16 is just after "def". Taking out the
        // four characters at 4 puts the dropped text at 12, where it stays selected.
        QVERIFY(c->Memo1->MoveSelectionTo(16, false));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("abc </b> def<b>x <i>y</i>"));
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("<b>x"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(9));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // Dragging an opener away reopens nothing and closes what it opened.
        TMDIChild *d = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("a <!-- b --> c <i>"));
        d->Memo1->SetSel(2, 4);
        d->MouseDownPos = 2;
        // This drag copies, so the opener at 2 stays and a second one lands before the last '>',
        // at 17. Undo tells the two apart: kind 9 for a move, 10 for a copy.
        QVERIFY(d->Memo1->MoveSelectionTo(17, true));
        QCOMPARE(d->UndoCurrent->Kind, quint8(10));
        QCOMPARE(d->Memo1->Text(), QStringLiteral("a <!-- b --> c <i<!-->"));
    }

    void dropsColourAsALoad_data()
    {
        // Text with |...| around the dragged text, where it is dropped, and
        // whether it is copied.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("result");
        // Position 12 lies between "<!" and "--". The copy splits the opener, so "<b>" comes out
        // of the comment and colours as a tag.
        QTest::newRow("a drop into an opener breaks it") << "<p>x|</p>|\r\n<!-- a <b> -->\r\nz <i>" << 12 << true
                                                         << "<p>x</p>\r\n<!</p>-- a <b> -->\r\nz <i>";
        // The 20 counts the "x" still in its old place; once it has left, the drop is at 19,
        // inside "<i>". One move thus makes a comment and changes a tag behind it.
        QTest::newRow("taking text out of an opener makes it") << "<!|x|-- a <b> --> z <i>" << 20 << false
                                                               << "<!-- a <b> --> z <ix>";
        // Moving the "x" to the front joins "-" and "->", so the comment now ends there and " z
        // <i>" leaves it.
        QTest::newRow("taking text out of a closer breaks it") << "<!-- a -|x|-> z <i>" << 0 << false
                                                               << "x<!-- a --> z <i>";
        // The tag lands between the two dashes of the closer, so the comment runs on to the end of
        // the text and takes in both the dropped "<b>" and "<i>".
        QTest::newRow("a drop into a closer reopens the comment") << "|<b>|<!-- a --> z <i>" << 11 << false
                                                                  << "<!-- a -<b>-> z <i>";
    }

    void dropsColourAsALoad()
    {
        QFETCH(QString, text);
        QFETCH(int, to);
        QFETCH(bool, copy);
        const int a = int(text.indexOf(u'|'));
        const int b = int(text.indexOf(u'|', a + 1));
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString(text).remove(u'|'));
        c->Memo1->SetSel(a, b - a - 1);
        c->MouseDownPos = a;
        QVERIFY(c->Memo1->MoveSelectionTo(to, copy));
        QTEST(c->Memo1->Text(), "result");
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
    }
};

TAVRION_TEST_MAIN(TestColouring)
#include "tst_colouring.moc"
