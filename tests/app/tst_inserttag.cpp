// The insert-tag routine, the repeat command and the clipboard commands.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"

#include <QClipboard>

using namespace platform;
using namespace testsupport;

// Drives the main window f through tag insertions, the repeat command and the clipboard buttons,
// then reads the results back from the document's Memo1. Test texts carry bars: one marks the
// caret, two enclose the selection. Unmarked strips them for loading, Place sets the selection
// from them, and Marked gives text and selection back in the same form. The window keeps the
// remembered texts in LastBeginTags and LastEndTags, which the repeat command replays and a paste
// also fills. Colours are checked by comparing States of the edited document with FreshStates of
// the same text.
class TestInsertTag : public MainWindowTest
{
    Q_OBJECT

private slots:
    void inserts_data()
    {
        // Pieces: begin, end, kind, remember, new step; separated by "#".
        QTest::addColumn<QString>("before");
        // inserts() splits this at # into pieces and each piece at semicolons, so the texts can
        // hold neither character. The fields go to InsertTagAroundSelection in that order; a piece
        // ending in 2;1;0 means kind 2, remembered, no new step.
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("after");
        // Each remembered pair is written as begin,end and the pairs are joined with bars. Cleared
        // lists give an empty string, while one pair of empty texts would give a lone comma, so
        // the two cases stay apart.
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("fresh"); // colours as a fresh load gives them

        QTest::newRow("both texts at the caret") << "ab|cd" << "<B>;</B>;1;1;1" << "ab<B>|</B>cd" << "<B>,</B>" << true;
        QTest::newRow("wrap a word") << "a |word| b" << "<B>;</B>;2;1;1" << "a <B>|word|</B> b" << "<B>,</B>" << true;
        QTest::newRow("edited tag replaced") << "x |<HR>| y" << "<HR WIDTH=50%>;;12;1;1" << "x <HR WIDTH=50%>| y"
                                             << "<HR WIDTH=50%>," << true;
        QTest::newRow("kind 1 replaces a selection") << "a |old| b" << "<BR>;;1;1;1" << "a <BR>| b" << "<BR>," << true;
        QTest::newRow("comment around a closing comment") << "a |b --> c| d" << "<!--;-->;2;1;1"
                                                          << "a <!--|b --> c|--> d" << "<!--,-->" << true;
        QTest::newRow("comment around plain text") << "a |b c| d" << "<!--;-->;2;1;1" << "a <!--|b c|--> d"
                                                   << "<!--,-->" << true;
        // The second piece inserts nothing but is remembered, so it wipes the pair left by the
        // first. Both pieces ask for a new step, so undo is called twice.
        QTest::newRow("both texts empty clear the repeat lists") << "ab|" << "<I>;;1;1;1#;;1;1;1" << "ab<I>|" << ""
                                                                  << true;
        QTest::newRow("three pieces") << "a|" << "<UL>\r\n;;1;1;1#  <LI>x\r\n;;1;1;0#</UL>\r\n;;1;1;0"
                                      << "a<UL>\r\n  <LI>x\r\n</UL>\r\n|"
                                      << "<UL>\r\n,|  <LI>x\r\n,|</UL>\r\n," << true;
        QTest::newRow("a continuation wraps the selection") << "a |sel| b" << "<B>;</B>;2;1;0" << "a <B>|sel|</B> b"
                                                            << "<B>,</B>" << true;
        QTest::newRow("not remembered") << "a|" << "<B>;;1;1;1#<I>;</I>;2;0;1" << "a<B><I>|</I>" << "<B>," << true;
        // The document gets a full line break for each lone carriage return or line feed, but the
        // lists keep the texts as they were passed.
        QTest::newRow("lone line feeds become breaks") << "a|" << "x\ny;z\rw;1;1;1" << "ax\r\ny|z\r\nw"
                                                       << "x\ny,z\rw" << true;
        QTest::newRow("markup inside a comment") << "<!-- a | b -->" << "<B>;</B>;1;1;1" << "<!-- a <B>|</B> b -->"
                                                 << "<B>,</B>" << true;
        // The new tag lands between the opener's angle bracket and the rest of it, so the i tag
        // further on is no longer inside a comment. Colouring only the inserted text would leave
        // that tag with its old state.
        QTest::newRow("an insertion into an opener breaks it") << "a <|!-- b <i> --> c" << "<HR>;;1;1;1"
                                                               << "a <<HR>|!-- b <i> --> c" << "<HR>," << true;
        QTest::newRow("replacing an opener's start") << "p>\r\n|<|!-- b <i>\r\n</i>" << "<HR>;;12;1;1"
                                                     << "p>\r\n<HR>|!-- b <i>\r\n</i>" << "<HR>," << true;
        // The wrapped text keeps its colour, even where a load would differ.
        QTest::newRow("wrap inside a tag") << "<a |href| x>" << "<B>;</B>;2;1;1" << "<a <B>|href|</B> x>"
                                           << "<B>,</B>" << false;
    }

    // Qt Test calls this once per row of inserts_data(). The text and colours after the insertions
    // are checked first, since the undo loop further down takes them away again.
    void inserts()
    {
        QFETCH(QString, before);
        QFETCH(QString, pieces);
        QFETCH(QString, after);
        QFETCH(QString, repeat);
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), Unmarked(before));
        Place(c, before);
        for (const QString &piece : pieces.split(u'#')) {
            const QStringList p = piece.split(u';');
            f->InsertTagAroundSelection(p.at(0), p.at(1), quint8(p.at(2).toInt()), p.at(3) == QLatin1String("1"),
                                        p.at(4) == QLatin1String("1"));
        }
        QCOMPARE(Marked(c), after);
        QStringList pairs;
        for (int i = 0; i < f->LastBeginTags.size(); ++i)
            pairs << f->LastBeginTags.at(i) + u',' + f->LastEndTags.at(i);
        QCOMPARE(pairs.join(u'|'), repeat);
        QFETCH(bool, fresh);
        if (fresh)
            QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        QVERIFY(c->TrackChanges);
        QVERIFY(c->NotifyChanges);
        // One undo takes each new step back whole.
        for (const QString &piece : pieces.split(u'#'))
            if (piece.endsWith(QLatin1String(";1")))
                f->AnnulerBtnClick(nullptr);
        // The row whose only piece ends this way had no undo above, so its text still holds the
        // tags and the comparison below would fail. The three-piece row ends in 1;1;0 and goes on.
        if (pieces.endsWith(QLatin1String("2;1;0"))) // a continuation with no step of its own
            return;
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
    }

    void repeatReplaysTheLastCommand()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("one two three"));
        QVERIFY(!f->Item(QStringLiteral("Rpterdernirecommande1"))->isEnabled());
        c->Memo1->SetSel(4, 3);
        f->InsertTagAroundSelection(QStringLiteral("<B>"), QStringLiteral("</B>"), 2, true, true);
        QVERIFY(f->Item(QStringLiteral("Rpterdernirecommande1"))->isEnabled());
        // A new selection is wrapped the same way.
        c->Memo1->SetSel(c->Memo1->Text().indexOf(QLatin1String("three")), 5);
        f->Rpterdernirecommande1Click(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("one <B>two</B> <B>three</B>"));
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("three"));
        // Several pieces come back at the caret as one undo step, and the
        // lists stay as they were.
        f->InsertTagAroundSelection(QStringLiteral("<UL>"), QString(), 1, true, true);
        f->InsertTagAroundSelection(QStringLiteral("<LI>"), QString(), 1, true, false);
        f->InsertTagAroundSelection(QStringLiteral("</UL>"), QString(), 1, true, false);
        // Read back rather than spelled out: the word three was still selected, so the UL piece of
        // kind 1 has replaced it.
        const QString withList = c->Memo1->Text();
        c->Memo1->SetSelStart(0);
        f->Rpterdernirecommande1Click(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<UL><LI></UL>") + withList);
        // Three, not six: a replay does not add its own insertions to the lists. Nor is it four,
        // as the UL piece had already dropped the earlier B pair.
        QCOMPARE(f->LastBeginTags.size(), 3);
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), withList);
    }

    void clipboardCommands()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("a <b>bold</b>\r\nz"));
        c->Memo1->setFocus();
        c->Memo1->SetSel(2, 11);
        f->CopyBtnClick(nullptr);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("<b>bold</b>"));
        f->CutBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a \r\nz"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(8));
        // Paste at the caret, coloured as markup, and repeatable.
        c->Memo1->SetSelStart(c->Memo1->TextLength());
        f->PasteBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a \r\nz<b>bold</b>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        QCOMPARE(f->LastBeginTags, QStringList{QStringLiteral("<b>bold</b>")});
        // Paste over a selection replaces it; one undo brings it back.
        QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
        c->Memo1->SetSel(0, 1);
        f->PasteBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("one\r\ntwo \r\nz<b>bold</b>"));
        QCOMPARE(c->UndoCurrent->Kind, quint8(12));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a \r\nz<b>bold</b>"));
        // The undo has to restore the selection along with the text, not just put the caret there.
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("a"));
        // Clear deletes the selection as one step; without one it does
        // nothing.
        const int steps = c->UndoCount;
        c->Memo1->SetSelStart(1);
        f->EffacerClick(nullptr);
        QCOMPARE(int(c->UndoCount), steps);
        c->Memo1->SetSel(0, 4);
        f->EffacerClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("z<b>bold</b>"));
        f->Selectionnertout1Click(nullptr);
        QCOMPARE(c->Memo1->SelLength(), c->Memo1->TextLength());
    }
};

// The moc output included below holds the meta-object code of the Q_OBJECT class defined in this
// source file; without it the program would not link.
TAVRION_TEST_MAIN(TestInsertTag)
#include "tst_inserttag.moc"
