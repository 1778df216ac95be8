// The launchers' side of editing an element: the selection narrowed to the
// element (or kept, or shrunk), SelectedText holding it, the dialog's OK
// replacing exactly it in one undo step; lines made into a list; the editor
// pop-up's edit command and its update lock.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"

#include <QAction>
#include <QToolButton>

using namespace platform;
using namespace testsupport;
using app::ElementKind;

// Checks what reaches an element dialog and what comes back, with the main window f driven
// directly and DialogScript answering for the user. Document() opens a text whose bars give the
// caret or selection; TakeElement, or PopupMenu1Popup followed by Commande1Click, then sets the
// selection and SelectedText for the dialog. SelectedText and ContextTagName belong to the window,
// not the document, so they carry over between commands. Answers are queued before the command
// runs, because a modal dialog holds it up until closed. The declaration below lets ElementKind be
// stored in the test tables' columns.
Q_DECLARE_METATYPE(app::ElementKind)

class TestLaunchers : public MainWindowTest
{
    Q_OBJECT

    bool Drawing(TMDIChild *C) { return C->Memo1->viewport()->updatesEnabled(); }

private Q_SLOTS:
    void takeElement_data()
    {
        // Taken: SelectedText holds the new selection; else it is empty.
        QTest::addColumn<ElementKind>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("taken");

        QTest::newRow("rule between words") << ElementKind::Rule << "x |word <hr size=2> other| y"
                                            << "x word |<hr size=2>| other y" << true;
        // With no rule found the selection collapses to its start, so a new rule inserted there
        // overwrites none of the selected words.
        QTest::newRow("no rule shrinks to the start") << ElementKind::Rule << "a |b c| d" << "a |b c d" << false;
        QTest::newRow("rule without > shrinks to it") << ElementKind::Rule << "a |b <HR SIZE| d" << "a b |<HR SIZE d"
                                                      << false;
        QTest::newRow("link taken") << ElementKind::Link << "|see <a href=\"x\">here</a> now|"
                                    << "see |<a href=\"x\">here</a>| now" << true;
        // A link can be put around existing words, so the selection is kept. SelectedText still
        // ends up empty, because there is no link to edit.
        QTest::newRow("words to wrap in a link stay") << ElementKind::Link << "a |plain words| b"
                                                      << "a |plain words| b" << false;
        // The opening tag is selected but its end tag is not, so the link is not taken and the
        // selection stays as it was.
        QTest::newRow("link end outside the selection") << ElementKind::Link << "|x <A HREF=y>z| w</A>"
                                                        << "|x <A HREF=y>z| w</A>" << false;
        QTest::newRow("font over lines") << ElementKind::Font << "|a <font size=2>\r\nb</font>|"
                                         << "a |<font size=2>\r\nb</font>|" << true;
        QTest::newRow("font end outside stays") << ElementKind::Font << "|<FONT SIZE=2>ab|</FONT>"
                                                << "|<FONT SIZE=2>ab|</FONT>" << false;
        QTest::newRow("image") << ElementKind::Image << "|a <IMG SRC=\"a b.gif\" ALT=\"x\"> b|"
                               << "a |<IMG SRC=\"a b.gif\" ALT=\"x\">| b" << true;
        QTest::newRow("no image") << ElementKind::Image << "a |no image| b" << "a |no image b" << false;
        QTest::newRow("form image") << ElementKind::FormImage << "|x <input type=\"image\" src=a.gif> y|"
                                    << "x |<input type=\"image\" src=a.gif>| y" << true;
        // A list cut off by the selection's end leaves the caret before it, where a link or a font
        // in the same case keeps the selection.
        QTest::newRow("list end outside shrinks to it") << ElementKind::List << "|x <UL><LI>a|</UL>"
                                                        << "x |<UL><LI>a</UL>" << false;
        QTest::newRow("list over lines") << ElementKind::List << "|<MENU>\r\n<LI>a\r\n</MENU>\r\n|x"
                                         << "|<MENU>\r\n<LI>a\r\n</MENU>|\r\nx" << true;
        QTest::newRow("applet") << ElementKind::Applet << "|<APPLET CODE=a>\r\n<PARAM NAME=b>\r\n</APPLET>|"
                                << "|<APPLET CODE=a>\r\n<PARAM NAME=b>\r\n</APPLET>|" << true;
        QTest::newRow("object cut off") << ElementKind::Object << "a |<OBJECT DATA=x>|</OBJECT>"
                                        << "a |<OBJECT DATA=x></OBJECT>" << false;
        // The taken range runs past the end of the map to the image that names it in USEMAP, and
        // leaves out the text after that image.
        QTest::newRow("map and its image") << ElementKind::Map
                                           << "|<MAP NAME=m>\r\n<AREA HREF=a>\r\n</MAP>\r\n<IMG SRC=a.gif USEMAP=#m> x|"
                                           << "|<MAP NAME=m>\r\n<AREA HREF=a>\r\n</MAP>\r\n<IMG SRC=a.gif USEMAP=#m>| x"
                                           << true;
        QTest::newRow("table") << ElementKind::Table << "a |<TABLE><TR><TD>x</TD></TR></TABLE>| b"
                               << "a |<TABLE><TR><TD>x</TD></TR></TABLE>| b" << true;
        // A table can make the selection grow: it ended after the TR tag, and the end tag is
        // looked for further on in the page.
        QTest::newRow("table closed later in the page") << ElementKind::Table
                                                        << "a |<TABLE><TR>|<TD>x</TD>\r\n</TR></TABLE> b"
                                                        << "a |<TABLE><TR><TD>x</TD>\r\n</TR></TABLE>| b" << true;
        // Beyond the selection a second table opens before the first is closed, so nothing is
        // taken. No message appears, unlike for a nested table inside the selection.
        QTest::newRow("table with a nested one after the selection")
            << ElementKind::Table << "a |<TABLE><TR>|<TD><TABLE></TABLE></TD></TR></TABLE>"
            << "a |<TABLE><TR><TD><TABLE></TABLE></TD></TR></TABLE>" << false;
        QTest::newRow("table never closed") << ElementKind::Table << "a |<TABLE><TR>|<TD>" << "a |<TABLE><TR><TD>"
                                            << false;
        QTest::newRow("3-D table") << ElementKind::Table3d << "|<TABLE></TABLE>|" << "|<TABLE></TABLE>|" << true;
        QTest::newRow("3-D table with another") << ElementKind::Table3d << "x |<TABLE></TABLE><TABLE></TABLE>|"
                                                << "x |<TABLE></TABLE><TABLE></TABLE>" << false;
        // The caret stands right before a rule, yet nothing is taken: without a selection there is
        // no range to search.
        QTest::newRow("no selection, no search") << ElementKind::Rule << "a|<HR>" << "a|<HR>" << false;
        // The emoji takes two UTF-16 units, so the tag starts at offset 3 + 1 + 2 + 1 = 7 in the
        // QString. Counting characters would give 6 and select one place too early.
        QTest::newRow("after characters outside ASCII") << ElementKind::Rule
                                                        << QString::fromUtf16(u"|\u00E9t\u00E9 \U0001F600 <hr>|")
                                                        << QString::fromUtf16(u"\u00E9t\u00E9 \U0001F600 |<hr>|")
                                                        << true;
    }

    void takeElement()
    {
        QFETCH(ElementKind, kind);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, taken);
        TMDIChild *c = Document(before);
        // Stale text has to go even when nothing is taken; otherwise a dialog opened next would be
        // handed an element that is not in the selection.
        f->SelectedText = QStringLiteral("left over from the last dialog");
        // No answer is queued, so a message box or dialog opened by TakeElement shows up in
        // unexpected().
        DialogScript script;
        const app::ElementMatch m = f->TakeElement(kind);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(m.outcome == app::ElementMatch::Taken, taken);
        QCOMPARE(Marked(c), after);
        QCOMPARE(f->SelectedText, taken ? c->Memo1->SelText() : QString());
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    // A table inside the selected table gets its own outcome and a message box, and the selection
    // collapses to a caret before the outer table.
    void nestedTableInTheSelection()
    {
        TMDIChild *c = Document(QStringLiteral("x |<TABLE><TR><TD><TABLE></TABLE></TD></TR></TABLE>|"));
        DialogScript script;
        script.answer(IDOK);
        const app::ElementMatch m = f->TakeElement(ElementKind::Table);
        QCOMPARE(m.outcome, app::ElementMatch::Nested);
        QCOMPARE(script.messages(), QStringList{LoadStr(18)});
        QCOMPARE(script.asked().at(0).caption, LoadStr(5000));
        QCOMPARE(Marked(c), QStringLiteral("x |<TABLE><TR><TD><TABLE></TABLE></TD></TR></TABLE>"));
        QCOMPARE(f->SelectedText, QString());
    }

    void reeditReplacesTheElement_data()
    {
        QTest::addColumn<ElementKind>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("newElement");
        QTest::addColumn<QString>("after");

        QTest::newRow("rule") << ElementKind::Rule << "x |a <HR SIZE=2> b| y" << "<HR SIZE=4 NOSHADE>"
                              << "x a <HR SIZE=4 NOSHADE>| b y";
        QTest::newRow("table over lines") << ElementKind::Table
                                          << "<P>|<TABLE>\r\n<TR><TD>x</TD></TR>\r\n</TABLE>|\r\n<!-- end -->"
                                          << "<TABLE BORDER=1>\r\n<TR><TD>y</TD></TR>\r\n</TABLE>"
                                          << "<P><TABLE BORDER=1>\r\n<TR><TD>y</TD></TR>\r\n</TABLE>|\r\n<!-- end -->";
        QTest::newRow("link keeps its neighbours") << ElementKind::Link << "<B>|a <A HREF=x>y</A>|</B>"
                                                   << "<A HREF=z>y</A>" << "<B>a <A HREF=z>y</A>|</B>";
    }

    void reeditReplacesTheElement()
    {
        QFETCH(ElementKind, kind);
        QFETCH(QString, before);
        QFETCH(QString, newElement);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        // This has to come first: kind 12 replaces the whole selection, and a row may select more
        // than the element. In the rule row the words a and b would otherwise be lost along with
        // the old rule.
        QCOMPARE(f->TakeElement(kind).outcome, app::ElementMatch::Taken);
        QVERIFY(!f->SelectedText.isEmpty());
        // What the dialog's OK does while it edits an element.
        f->InsertTagAroundSelection(newElement, QString(), 12, true, true);
        QCOMPARE(Marked(c), after);
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
        // After one undo nothing is left to undo, which shows that the replacement was a single
        // step and that narrowing the selection recorded none.
        QVERIFY(!f->CanUndo());
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
    }

    // TakeBodyTag() finds the tag although it lies outside the selection, and leaves the selection
    // alone, so the tag shows up in SelectedText only.
    void bodyTag()
    {
        TMDIChild *c = Document(QStringLiteral("<HTML>\r\n<body bgcolor=white text=black>\r\n|x|\r\n</BODY>"));
        QVERIFY(f->TakeBodyTag());
        QCOMPARE(f->SelectedText, QStringLiteral("<body bgcolor=white text=black>"));
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("x"));
        TMDIChild *plain = Document(QStringLiteral("<BODY>\r\n|x"));
        // A body tag without attributes counts as nothing to edit. SelectedText still held the
        // first document's tag before this call, so the call has to clear it.
        QVERIFY(!f->TakeBodyTag());
        QCOMPARE(f->SelectedText, QString());
        QCOMPARE(Marked(plain), QStringLiteral("<BODY>\r\n|x"));
    }

    void linesBecomeAList_data()
    {
        QTest::addColumn<QString>("sender"); // item name, "hint:" and a button's hint, or empty
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("unordered") << "Listenonordonne1" << "|a\r\nb|" << "<UL>\r\n  <LI>a\r\n  <LI>b\r\n</UL>|";
        // The selection ends with a line break, which closes the line b and does not start a third
        // item. The list uses that break up, so y follows the end tag directly.
        QTest::newRow("ordered") << "Listeordonne1" << "x\r\n|a\r\nb\r\n|y"
                                 << "x\r\n<OL>\r\n  <LI>a\r\n  <LI>b\r\n</OL>|y";
        QTest::newRow("definition") << "Dfinitiondeliste1" << "|t|" << "<DL>\r\n  <DD><DT>t\r\n</DL>|";
        QTest::newRow("menu") << "Listemenu1" << "|a|" << "<MENU>\r\n  <LI>a\r\n</MENU>|";
        QTest::newRow("ordered button") << "hint:Ordered List" << "|a|" << "<OL>\r\n  <LI>a\r\n</OL>|";
        QTest::newRow("menu button") << "hint:Menu List" << "|a|" << "<MENU>\r\n  <LI>a\r\n</MENU>|";
        QTest::newRow("definition button") << "hint:Definition List" << "|a|" << "<DL>\r\n  <DD><DT>a\r\n</DL>|";
        QTest::newRow("pop-up list item") << "Liste1" << "|a|" << "<UL>\r\n  <LI>a\r\n</UL>|";
        QTest::newRow("no sender") << "" << "|a|" << "<UL>\r\n  <LI>a\r\n</UL>|";
    }

    // The list routine is reached in three ways: with a button as sender, with a null sender, and
    // through a menu item's action, which also checks that the item is connected.
    void linesBecomeAList()
    {
        QFETCH(QString, sender);
        QFETCH(QString, before);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        QToolButton button;
        if (sender.startsWith(QLatin1String("hint:"))) {
            button.setToolTip(sender.mid(5));
            f->OLsClick(&button);
        } else if (sender.isEmpty()) {
            f->OLsClick(nullptr);
        } else {
            QAction *item = f->Item(sender);
            // Both parts matter: Item() must have found the action, and trigger() does nothing on
            // a disabled one.
            QVERIFY(item && item->isEnabled());
            item->trigger();
        }
        QCOMPARE(Marked(c), after);
        QCOMPARE(f->SelectedText, QString());
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    // The command that turns lines into a list acts differently when the selection already holds
    // one: it opens the dialog on that list. The kinds need not match, as the unordered item here
    // takes an ordered list.
    void listInTheSelectionIsTaken()
    {
        TMDIChild *c = Document(QStringLiteral("|x <ol><li>a</ol> y|"));
        // The list dialog opens on the list, narrowed to it.
        QString seen;
        DialogScript script;
        script.modal([&](QDialog *) {
            seen = f->SelectedText + u'/' + Marked(c);
            return int(mrCancel);
        });
        f->Item(QStringLiteral("Listenonordonne1"))->trigger();
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.asked().at(0).text, QStringLiteral("TListeFrm"));
        QCOMPARE(seen, QStringLiteral("<ol><li>a</ol>/x |<ol><li>a</ol>| y"));
        QVERIFY(!f->CanUndo());
        // Without a selection nothing is searched: the dialog opens for a
        // new list.
        c->Memo1->SetSelStart(0);
        script.cancel();
        f->OLsClick(nullptr);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(Marked(c), QStringLiteral("|x <ol><li>a</ol> y"));
        QCOMPARE(f->SelectedText, QString());
        QVERIFY(!f->CanUndo());
    }

    void popupEditsTheTagAtTheCaret_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        // The end tag the page lacks: the command says so and opens no
        // dialog.
        QTest::addColumn<QString>("missing");

        // The first line and its break take 3 + 1 + 4 + 2 = 10 characters, so the MENU tag starts
        // at offset 10.
        const QString list = QStringLiteral("<P>x</P>\r\n<MENU>\r\n<LI>a\r\n</MENU>\r\ny");
        const QString taken = QStringLiteral("<P>x</P>\r\n|<MENU>\r\n<LI>a\r\n</MENU>|\r\ny");
        for (int i = 1; i <= 5; ++i) {
            QString before = list;
            // Puts the caret at offsets 11 to 15, from just after the opening bracket to just
            // after the U.
            before.insert(10 + i, u'|');
            QTest::newRow(qPrintable(QStringLiteral("caret %1 into MENU").arg(i))) << before << "MENU" << taken << QString();
        }
        QTest::newRow("near the start") << "<U|L><LI>a</UL> b" << "UL" << "|<UL><LI>a</UL>| b" << QString();
        // The list cannot be taken without its end tag, so the caret goes before the opening tag,
        // and the last column names the tag that the message reports.
        QTest::newRow("a list left open") << "x <O|L><LI>a" << "OL" << "x |<OL><LI>a" << "</OL>";
        QTest::newRow("caret at the end") << "x <UL|" << "UL" << "x |<UL" << "</UL>";
        // No dialog edits this tag. Its name is still reported, but the command is hidden and
        // calling it changes nothing.
        QTest::newRow("tag not edited") << "a <|B>x</B>" << "B" << "a <|B>x</B>" << QString();
    }

    void popupEditsTheTagAtTheCaret()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, after);
        QFETCH(QString, missing);
        TMDIChild *c = Document(before);
        // Has to run before Commande1Click: it puts the name of the tag at the caret into
        // ContextTagName and sets whether the edit command is shown and enabled.
        f->PopupMenu1Popup(nullptr);
        QCOMPARE(f->ContextTagName, name);
        QAction *command = f->Item(QStringLiteral("Commande1"));
        QCOMPARE(command->isVisible(), name != QLatin1String("B"));
        QCOMPARE(command->isEnabled(), name != QLatin1String("B"));
        c->TrackChanges = true;
        // The list dialog sees the list narrowed, drawn.
        QString seen;
        DialogScript script;
        // Each row queues just what it expects: a message box answer for a missing end tag, a
        // dialog for an edited tag, nothing for B.
        if (!missing.isEmpty())
            script.answer(IDOK);
        else if (name != QLatin1String("B"))
            script.modal([&](QDialog *) {
                seen = Marked(c);
                // The page has to be drawn while the dialog is open. If it is still locked,
                // clearing seen makes the comparison below fail.
                if (!Drawing(c))
                    seen.clear();
                return int(mrCancel);
            });
        f->Commande1Click(nullptr);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.unexpected(), 0);
        if (!missing.isEmpty())
            QCOMPARE(script.messages(), QStringList{LoadStr(156) + missing + LoadStr(157)});
        else if (name != QLatin1String("B"))
            QCOMPARE(seen, after);
        QCOMPARE(Marked(c), after);
        // The command must leave drawing on whichever way it went: through the dialog, through the
        // message, or with nothing to edit.
        QVERIFY(Drawing(c));
        QVERIFY(c->TrackChanges);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
        if (after.count(u'|') == 2)
            QCOMPARE(f->SelectedText, c->Memo1->SelText());
    }

    void popupIgnoresWordWrap()
    {
        // Whatever the window's width, and so wherever word wrap breaks the
        // line (between "<" and the name, too), the tag at the caret is
        // found in the text.
        const QString page = QString(60, u'x') + QStringLiteral("<A HREF=\"a.html\">link</A> ") + QString(60, u'y');
        TMDIChild *c = Document(page);
        c->Memo1->SetWordWrap(true);
        const int tag = int(page.indexOf(u'<'));
        // Steps through 67 widths, from 40 to 634 pixels, so that the wrap falls at many different
        // places in the line.
        for (int width = 40; width <= 640; width += 9) {
            c->Memo1->resize(width, 200);
            QCoreApplication::processEvents();
            for (int caret : {tag + 1, tag + 2}) {
                c->Memo1->SetSel(caret, 0);
                f->PopupMenu1Popup(nullptr);
                QCOMPARE(f->ContextTagName, QStringLiteral("A"));
                QVERIFY(f->Item(QStringLiteral("Commande1"))->isVisible());
            }
        }
    }

    void popupTakesNoTextOutsideTheTag()
    {
        // A tag the launcher does not take (a link never closed): the
        // command says so, opens no dialog and leaves nothing selected, so
        // that nothing can wrap or replace the rest of the page.
        TMDIChild *d = Document(QStringLiteral("x <|A NAME=\"x\"/> and the rest of the page"));
        f->PopupMenu1Popup(nullptr);
        QCOMPARE(f->ContextTagName, QStringLiteral("A"));
        DialogScript script;
        script.answer(IDOK);
        f->Commande1Click(nullptr);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.unexpected(), 0);
        // The slash before the closing bracket does not count as an end tag, so the message still
        // names the missing one.
        QCOMPARE(script.messages(), QStringList{LoadStr(156) + QStringLiteral("</A>") + LoadStr(157)});
        QCOMPARE(Marked(d), QStringLiteral("x |<A NAME=\"x\"/> and the rest of the page"));
        QCOMPARE(f->SelectedText, QString());
    }

    void reeditThroughThePopupCommand()
    {
        // The pop-up edit command takes the list under the caret; the
        // dialog's OK then replaces exactly that list, undone in one step.
        const QString page = QStringLiteral("<P>x</P>\r\n<me|nu compact>\r\n<LI>a\r\n</MENU>\r\n<MENU></MENU>");
        TMDIChild *c = Document(page);
        f->PopupMenu1Popup(nullptr);
        DialogScript script;
        // QCOMPARE and QVERIFY leave the function with a plain return, so they cannot be used in a
        // lambda that returns int. A mismatch returns mrNone without inserting instead, and the
        // text check below then fails.
        script.modal([&](QDialog *) {
            if (f->SelectedText != QStringLiteral("<menu compact>\r\n<LI>a\r\n</MENU>") || !Drawing(c))
                return int(mrNone);
            f->InsertTagAroundSelection(QStringLiteral("<UL>\r\n  <LI>b\r\n</UL>"), QString(), 12, true, true);
            return int(mrOk);
        });
        f->Commande1Click(nullptr);
        QCOMPARE(script.pending(), 0);
        // The second, empty MENU stays: the list ends at the first end tag, whose capitals match
        // the lower-case opening tag.
        QCOMPARE(Marked(c), QStringLiteral("<P>x</P>\r\n<UL>\r\n  <LI>b\r\n</UL>|\r\n<MENU></MENU>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
    }

    // The title is edited in the headers' dialog rather than taken as an element, so the caret
    // stays inside the tag and nothing gets selected.
    void popupTitleOpensTheHeaders()
    {
        TMDIChild *c = Document(QStringLiteral("<HEAD><TIT|LE>T</TITLE></HEAD>"));
        f->PopupMenu1Popup(nullptr);
        QCOMPARE(f->ContextTagName, QStringLiteral("TITLE"));
        QVERIFY(f->Item(QStringLiteral("Commande1"))->isEnabled());
        DialogScript script;
        script.cancel();
        f->Commande1Click(nullptr);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.asked().at(0).text, QStringLiteral("TEtiquetteFrm"));
        QCOMPARE(Marked(c), QStringLiteral("<HEAD><TIT|LE>T</TITLE></HEAD>"));
        QVERIFY(c->TrackChanges);
    }

    // Stops at the first item that is disabled. The name goes along as the failure message, since
    // the position in the source would not tell which item it was.
    void launcherCommandsAreLive()
    {
        // With a document open, every element dialog's command is live.
        for (const char *name : {"Titredudocument1", "Listenonordonne1", "Listeordonne1", "Dfinitiondeliste1",
                                 "Listemenu1", "Liste1", "ImageRapide1", "Lienexternerapide1", "Couleurenhexadcimal1",
                                 "Lignehorizontale1", "Lettrage1", "Police1", "Dfinitionducorps1", "Script1", "Image3",
                                 "Imagedeformulaire1", "ModuleEnch1", "Sonetmusique1", "Banderole1", "Base1", "Meta1",
                                 "Lienderfrences1", "Index1", "Spacer1", "Caractresspciaux1", "CommandesHTMLMenu",
                                 "Tableaux2", "Table3d", "Lienexterne1", "Lieninterne1", "Destination1",
                                 "Imageencoordones1", "AppletdeJava1", "Active1"})
            QVERIFY2(f->Item(QLatin1String(name))->isEnabled(), name);
    }

    void popupEditsBodyFontAndRule_data()
    {
        // The pop-up's "&Edit " command opens the dialog of the tag at the
        // caret with that tag taken (the body's from anywhere in the page).
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("after");
        QTest::newRow("rule") << "a <H|R SIZE=2> b" << "HR" << "THrFrm" << "<HR SIZE=2>" << "a |<HR SIZE=2>| b";
        // The first closing bracket belongs to the quoted handler and does not end the tag; the
        // taken text runs to the second one.
        QTest::newRow("rule with a > in a handler") << "<h|r onclick=\"if (a > b) x()\"> b" << "HR" << "THrFrm"
                                                    << "<hr onclick=\"if (a > b) x()\">"
                                                    << "|<hr onclick=\"if (a > b) x()\">| b";
        QTest::newRow("font") << "x <FO|NT SIZE=2>y</FONT> z" << "FONT" << "TFontFrm" << "<FONT SIZE=2>y</FONT>"
                              << "x |<FONT SIZE=2>y</FONT>| z";
        // The body tag goes into SelectedText with its line break turned into a space, while the
        // page keeps the break and the caret stays where it was.
        QTest::newRow("body") << "<HTML>\r\n<BO|DY BGCOLOR=\"#FFFFFF\"\r\nTEXT=\"#000000\">\r\nx" << "BODY" << "TBodyFrm"
                              << "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">"
                              << "<HTML>\r\n<BO|DY BGCOLOR=\"#FFFFFF\"\r\nTEXT=\"#000000\">\r\nx";
        QTest::newRow("link") << "x <|A HREF=\"a.htm\">y</A> z" << "A" << "TlienFrm" << "<A HREF=\"a.htm\">y</A>"
                              << "x |<A HREF=\"a.htm\">y</A>| z";
        const QString map = QStringLiteral("<MAP NAME=\"m\"><AREA SHAPE=RECT COORDS=\"1,2,3,4\"></MAP><IMG SRC=\"p.gif\" USEMAP=\"#m\">");
        QTest::newRow("map") << "x <M|AP NAME=\"m\"><AREA SHAPE=RECT COORDS=\"1,2,3,4\"></MAP><IMG SRC=\"p.gif\" USEMAP=\"#m\"> z"
                             << "MAP" << "TMapFrm" << map << "x |" + map + "| z";
    }

    void popupEditsBodyFontAndRule()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        QFETCH(QString, taken);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        f->PopupMenu1Popup(nullptr);
        QCOMPARE(f->ContextTagName, name);
        QAction *command = f->Item(QStringLiteral("Commande1"));
        QVERIFY(command->isVisible() && command->isEnabled());
        DialogScript script;
        QString seen;
        script.modal([&](QDialog *D) {
            seen = f->SelectedText;
            return int(D->metaObject()->className() == dialog ? mrCancel : mrNone);
        });
        command->trigger();
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.asked().at(0).text, dialog);
        QCOMPARE(seen, taken);
        QCOMPARE(Marked(c), after);
        QVERIFY(Drawing(c));
        QVERIFY(!f->CanUndo());
    }

    // Only the lock that switched updates off may switch them on again; a nested one must leave
    // them off when it ends.
    void updateLocks()
    {
        TMDIChild *c = Document(QStringLiteral("a|"));
        {
            WindowUpdateLock outer(f);
            QVERIFY(!f->updatesEnabled());
            {
                WindowUpdateLock inner(f);
                QVERIFY(!inner.Held());
            }
            QVERIFY(!f->updatesEnabled());
            outer.Release();
            QVERIFY(f->updatesEnabled());
            // A second release changes nothing, and neither does the destructor that runs at the
            // end of the block.
            outer.Release();
            QVERIFY(f->updatesEnabled());
        }
        QVERIFY(f->updatesEnabled());
        {
            // This lock acts on the memo's viewport, which is what Drawing() looks at, and not on
            // the main window.
            EditorUpdateLock lock(c->Memo1);
            QVERIFY(!Drawing(c));
            {
                EditorUpdateLock nested(c->Memo1);
            }
            QVERIFY(!Drawing(c));
        }
        QVERIFY(Drawing(c));
        // Ending the pop-up command's update without one held does nothing.
        f->EndCommandUpdate();
        QVERIFY(Drawing(c));
    }
};

TAVRION_TEST_MAIN(TestLaunchers)
#include "tst_launchers.moc"
