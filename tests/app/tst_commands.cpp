// Command states, the editor's pop-up menu, and the document window's own
// keys and mouse.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/RichEdit.h"
#include "platform/StatusBar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>

using namespace platform;
using namespace testsupport;

// The tests read command states by item name, after actions on the document or after calling the
// main window's handlers directly. Some changes must reach the commands by themselves, as when a
// document opens, the selection moves or a key is typed; where a test sets a flag by hand, it
// calls UpdateCommandStates before it looks.
class TestCommands : public MainWindowTest
{
    Q_OBJECT

    bool Enabled(const char *Name) { return f->Item(QLatin1String(Name))->isEnabled(); }
    // For an action this is its own visible flag, so a menu need not be open to test it.
    bool Visible(const char *Name) { return f->Item(QLatin1String(Name))->isVisible(); }

private slots:
    void documentCommandsFollowTheDocuments()
    {
        // With text on the clipboard, a disabled paste command can only come from there being no
        // document.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        f->UpdateCommandStates();
        for (const char *name : {"Undo1", "Refaire1", "Rpterdernirecommande1", "Couper1", "CopierMenu", "Coller1",
                                 "Effacer1", "Selectionnertout1", "MnuRecolore", "CutBtn", "CopyBtn", "AnnulerBtn",
                                 "RefaireBtn", "PasteBtn", "SaveBtn"})
            QVERIFY2(!Enabled(name), name);
        for (const char *name : {"Commun1", "Specialise1", "Tableaux1", "Formulaires1", "Entete1", "MsExplorer1",
                                 "JavaScript1", "Personalise2"})
            QVERIFY2(!Visible(name), name);

        // UpdateCommandStates is not called after this: opening a document has to switch the
        // commands on by itself.
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<b>x</b>"));
        for (const char *name : {"Couper1", "CopierMenu", "Coller1", "Effacer1", "Selectionnertout1", "MnuRecolore",
                                 "PasteBtn", "Coller1", "CollerPopup"})
            QVERIFY2(Enabled(name), name);
        for (const char *name : {"Commun1", "JavaScript1", "Personalise2"})
            QVERIFY2(Visible(name), name);
        // Nothing to undo, redo or repeat yet, nothing selected, unmodified.
        for (const char *name : {"Undo1", "AnnulerBtn", "Refaire1", "RefaireBtn", "Rpterdernirecommande1", "CutBtn",
                                 "CopyBtn", "SaveBtn"})
            QVERIFY2(!Enabled(name), name);
        // The search and whole-text commands come with the first document.
        for (const char *name : {"RechercherMenu", "remplacermenu", "RpterEncore1", "SpeedButton22",
                                 "Conversioncaractres1", "Retourverscaractres1", "Compact1", "MnuSupprimerBalise"})
            QVERIFY2(Enabled(name), name);

        // A selection alone must enable the cut and copy buttons, again without a call to update
        // them.
        c->Memo1->SetSel(0, 3);
        QVERIFY(Enabled("CutBtn"));
        QVERIFY(Enabled("CopyBtn"));
        // The key replaces the selection, so cut goes off at the same moment as undo comes on.
        Type(c, QStringLiteral("q"));
        QVERIFY(!Enabled("CutBtn"));
        QVERIFY(Enabled("Undo1"));
        QVERIFY(Enabled("AnnulerBtn"));
        QVERIFY(!Enabled("Refaire1"));
        // Saving comes with the file commands; until then its button stays
        // disabled.
        QCOMPARE(Enabled("SaveBtn"), f->HasHandler(QStringLiteral("FileSaveItemClick")));
        QCOMPARE(f->StatusBar1->PanelText(1), QStringLiteral("Modified"));
        // The typing was the only step, so one undo empties the undo side and leaves something to
        // redo.
        f->AnnulerBtnClick(nullptr);
        QVERIFY(!Enabled("Undo1"));
        QVERIFY(Enabled("RefaireBtn"));

        // The modified marker of the document's tab.
        QCOMPARE(c->Tag, 0);
        f->UpdateCommandStates();
        // Undoing did not clear the modified flag: the tab still carries image 0. Only the
        // SetModified(false) below takes the mark away, and then the image is -1 and the icon
        // null.
        QCOMPARE(f->TabSet2->GetTabImage(0), 0);
        QVERIFY(!f->TabSet2->tabIcon(0).isNull());
        c->Memo1->SetModified(false);
        f->UpdateCommandStates();
        QCOMPARE(f->TabSet2->GetTabImage(0), -1);
        QVERIFY(f->TabSet2->tabIcon(0).isNull());
        QCOMPARE(f->StatusBar1->PanelText(1), QString());
        QVERIFY(!Enabled("SaveBtn"));

        // Closing the last document turns the group off again.
        CloseDocuments(f);
        // The states are brought up to date by hand here, as the check is on what no open document
        // means, not on when the update runs.
        f->UpdateCommandStates();
        QVERIFY(!Enabled("Couper1"));
        QVERIFY(!Visible("Commun1"));
        QVERIFY(!Enabled("Undo1"));
        for (const char *name : {"RechercherMenu", "remplacermenu", "RpterEncore1", "SpeedButton22",
                                 "Conversioncaractres1", "Retourverscaractres1", "Compact1", "MnuSupprimerBalise"})
            QVERIFY2(!Enabled(name), name);
    }

    void projectCommands()
    {
        // The project's flags are set directly and no document is open, so the button can depend
        // only on them. An open project without changes must leave it disabled.
        f->ProjectOpen = true;
        f->ProjectModified = false;
        f->UpdateCommandStates();
        QVERIFY(!Enabled("SpeedButton61"));
        f->ProjectModified = true;
        f->UpdateCommandStates();
        // The project commands' own handlers come with the projects; their
        // states are only written where a handler exists.
        QCOMPARE(Enabled("SpeedButton61"), f->HasHandler(QStringLiteral("SauvegarderProjet1Click")));
    }

    void popupOffersToEditKnownTags_data()
    {
        // The caret counts from 0 in the text below, where "<FONT" starts at 0, "<P>" at 22 and
        // "<table>" at 27. The name found and the offer made are separate columns because a tag
        // can be recognised without being offered.
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("offer");
        // "<FONT size=2>x</font> <P>y <table>"
        QTest::newRow("on FONT") << 3 << "FONT" << "&Edit FONT";
        // At 24 the caret is between "P" and '>'. The name is still found, but no edit command is
        // offered for it.
        QTest::newRow("on a P tag") << 24 << "P" << "";
        QTest::newRow("on text") << 25 << "" << "";
        // Right after '<' counts as on the name, and a name written in lower case is given in
        // capitals.
        QTest::newRow("after <") << 28 << "TABLE" << "&Edit TABLE";
        QTest::newRow("on an attribute") << 8 << "" << "";
    }

    void popupOffersToEditKnownTags()
    {
        QFETCH(int, caret);
        QFETCH(QString, offer);
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<FONT size=2>x</font> <P>y <table>"));
        c->Memo1->SetSelStart(caret);
        // The handler is called directly, so the menu is prepared without being shown.
        f->PopupMenu1Popup(f->PopupMenu1);
        QAction *command = f->Item(QStringLiteral("Commande1"));
        QCOMPARE(command->isVisible(), !offer.isEmpty());
        // The item N36 has to come and go together with the edit command.
        QCOMPARE(f->Item(QStringLiteral("N36"))->isVisible(), !offer.isEmpty());
        // A hidden command may keep any caption, so its text counts only when it is offered.
        if (!offer.isEmpty())
            QCOMPARE(command->text(), offer);
        QTEST(f->ContextTagName, "name");
    }

    void popupShowsWhereverTheEditorIsClicked_data()
    {
        QTest::addColumn<bool>("margins");
        QTest::addColumn<QString>("where");
        QTest::newRow("on the text") << true << "text";
        QTest::newRow("below the last line") << true << "below";
        QTest::newRow("in the left margin, below the last line") << true << "margin";
        QTest::newRow("in the left margin, beside a line") << true << "beside";
        // Without margins the text area starts at the editor's left edge, so the "margin" point
        // has x = 0 and falls on the text area after all.
        QTest::newRow("without margins, below the last line") << false << "margin";
    }
    void popupShowsWhereverTheEditorIsClicked()
    {
        QFETCH(bool, margins);
        QFETCH(QString, where);
        // The handler toggles the margins, so it is called only when the current state differs
        // from the wanted one.
        if (f->MarginOn != margins)
            f->Barredesmarges1Click(f->Item(QStringLiteral("Barredesmarges1")));
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>one</P>\r\n<P>two</P>"));
        // The positions below are taken from the laid-out window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        TRichEdit *memo = c->Memo1;
        const QRect text = memo->viewport()->geometry();
        QCOMPARE(text.left() > 0, margins);
        const int lineHeight = memo->fontMetrics().height();
        // The document has two lines, so four line heights down is below the last one. The two
        // margin points lie halfway between the editor's edge and the text area.
        const QPoint at = where == QLatin1String("text")    ? text.topLeft() + QPoint(5, lineHeight / 2)
                          : where == QLatin1String("below") ? text.topLeft() + QPoint(5, 4 * lineHeight)
                          : where == QLatin1String("beside") ? QPoint(text.left() / 2, text.top() + lineHeight / 2)
                                                             : QPoint(std::max(0, text.left() / 2), text.top() + 4 * lineHeight);
        // The right button's menu event goes to the widget under the mouse:
        // the text's area, or the editor itself around it.
        QWidget *under = memo->childAt(at);
        QCOMPARE(under == memo->viewport(), margins ? (where == QLatin1String("text") || where == QLatin1String("below")) : true);
        // childAt() gives null where no child widget covers the point, which here means the
        // margin; the event then goes to the editor.
        if (!under)
            under = memo;
        // The event needs its position in the receiver's own coordinates, and the same point on
        // the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, under->mapFrom(memo, at), memo->mapToGlobal(at));
        QApplication::sendEvent(under, &event);
        // The menu may appear only after further events, so the check waits for it. It is hidden
        // afterwards so that it does not stay open into the next test.
        QTRY_VERIFY(f->PopupMenu1->isVisible());
        f->PopupMenu1->hide();
    }

    void popupEnablesEditItems()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("abc"));
        QApplication::clipboard()->clear();
        c->Memo1->SetSelStart(1);
        // Opening a document enabled Couper1 and Effacer1 even with nothing selected. The pop-up's
        // handler looks again at the selection and the clipboard, and turns the menu items off as
        // well as its own.
        f->PopupMenu1Popup(f->PopupMenu1);
        for (const char *name : {"Couper1", "CopierMenu", "CouperPopup", "CopierPopup", "Effacer1", "Coller1", "CollerPopup"})
            QVERIFY2(!Enabled(name), name);
        c->Memo1->SetSel(0, 2);
        QApplication::clipboard()->setText(QStringLiteral("t"));
        f->PopupMenu1Popup(f->PopupMenu1);
        for (const char *name : {"Couper1", "CopierMenu", "CouperPopup", "CopierPopup", "Effacer1", "Coller1", "CollerPopup"})
            QVERIFY2(Enabled(name), name);
    }

    void caretPosition()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("ab\r\ncdef"));
        c->Memo1->SetSelStart(0);
        f->ShowCaretPosition();
        QCOMPARE(f->StatusBar1->PanelText(0), QStringLiteral("  Line      1    Col      1"));
        c->Memo1->SetSelStart(7);
        f->ShowCaretPosition();
        QCOMPARE(f->StatusBar1->PanelText(0), QStringLiteral("  Line      2    Col      4"));
        QCOMPARE(f->GetEditorTextLength(), 8);
    }

    void clipboardKeys()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("one two"));
        c->Memo1->setFocus();
        c->Memo1->SetSel(0, 3);
        // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes. Insert without a modifier
        // toggles overwrite, so the shift state has to be looked at first.
        c->Memo1->TypeKey(VK_INSERT, ssCtrl);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one"));
        c->Memo1->TypeKey(VK_DELETE, ssShift);
        QCOMPARE(c->Memo1->Text(), QStringLiteral(" two"));
        c->Memo1->SetSelStart(4);
        c->Memo1->TypeKey(VK_INSERT, ssShift);
        QCOMPARE(c->Memo1->Text(), QStringLiteral(" twoone"));
        QVERIFY(f->InsertMode); // none of these toggles overwrite
    }

    void backspaceOnASelectionIsOneDeletion()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("abcdef"));
        c->Memo1->SetSel(1, 3);
        Type(c, QStringLiteral("\b"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("aef"));
        // The three characters go as one undo step of kind 8, with the deleted text in Text2, and
        // undoing it also selects them again.
        QCOMPARE(int(c->UndoCount), 1);
        QCOMPARE(c->UndoCurrent->Kind, quint8(8));
        QCOMPARE(c->UndoCurrent->Text2, QStringLiteral("bcd"));
        // The flag must not outlast the key, or it could affect the next Backspace.
        QVERIFY(!c->BackspaceAsDelete);
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("abcdef"));
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("bcd"));
    }

    void shiftF3TogglesCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toggled");
        QTest::newRow("lower") << "abc" << "ABC";
        QTest::newRow("upper") << "ABC" << "abc";
        // Mixed case goes to capitals; only text that is all capitals goes to lower case.
        QTest::newRow("mixed") << "Abc" << "ABC";
        // The full capital form of "ß" is "SS", two characters. It stays as it is, so the
        // selection keeps its length and still covers the same text.
        QTest::newRow("accents keep their length") << QString::fromUtf8("éß") << QString::fromUtf8("Éß");
    }

    void shiftF3TogglesCase()
    {
        QFETCH(QString, text);
        // The angle brackets show that characters next to the selection are left alone.
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<") + text + u'>');
        c->Memo1->SetSel(1, int(text.size()));
        c->Memo1->TypeKey(VK_F3, ssShift);
        QFETCH(QString, toggled);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<") + toggled + u'>');
        QCOMPARE(c->Memo1->SelStart(), 1);
        QCOMPARE(c->Memo1->SelLength(), int(text.size()));
        QCOMPARE(c->UndoCurrent->Kind, quint8(12));
    }

    void marginPressSelectsTheLine()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("first line\r\nsecond\r\n"));
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->MarginOn);
        // Blocks count from 0, so this is the second line. The rectangle is relative to the text
        // area, and the area's own top is added to get a position in the editor.
        const QRect second = c->Memo1->cursorRect(QTextCursor(c->Memo1->document()->findBlockByNumber(1)));
        const int y = second.center().y() + c->Memo1->viewport()->y();
        // The press lies 10 pixels inside the margin. It selects the line's text without its
        // break.
        c->Memo1MouseDown(Qt::LeftButton, 0, f->LeftMargin - 10, y);
        QCOMPARE(c->Memo1->SelText(), QStringLiteral("second"));
        // A press in the text marks where a drag would start.
        c->Memo1->SetSelStart(3);
        // Calling the handler directly does not move the caret, so the recorded start is the 3 set
        // above, whatever x is. The Ctrl state is kept with it.
        c->Memo1MouseDown(Qt::LeftButton, ssCtrl, f->LeftMargin + 40, y);
        QCOMPARE(c->MouseDownPos, 3);
        QCOMPARE(c->LastShift, TShiftState(ssCtrl));
    }
};

TAVRION_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
