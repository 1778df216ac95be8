// The form-element dialog through its commands: each command opens its page
// alone with its sub-kind; OK inserts the control at the caret in one undo
// step, refuses an empty name or list, and outside every form offers the
// FORM tag dialog on the new control; the value pages' limits, the combo
// box shown as a list, the previews of the other pages and the help topics.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/structure/Forme.h"
#include "dialogs/structure/ValueLists.h"
#include "dialogs/structure/boites.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "scripting/events.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

using Filler = std::function<void(TBoitesFrm *)>;
// QVariant has to know the type before a data table can carry it: the tests below store a Filler
// per row with addColumn and take it back with QFETCH.
Q_DECLARE_METATYPE(Filler)

namespace {

// Opens the dialog by the command Sender (a menu item name, or "hint:" and
// an icon-bar button's hint), lets Fill fill the shown dialog and presses
// OK; the FORM dialog, when it opens, is cancelled. Returns whether the FORM
// dialog opened.
bool RunCommand(TMainForm *F, const QString &Sender, const Filler &Fill, DialogScript &Script)
{
    // The handlers are queued in the order the dialogs open, the form-element dialog first and the
    // FORM dialog second. Each one casts its dialog without a check, so swapping them would treat
    // one class as the other.
    Script.modal([&Fill](QDialog *D) {
        auto *b = static_cast<TBoitesFrm *>(D);
        Fill(b);
        b->Button1Click(b->Button1);
        return b->result();
    });
    // Captured by reference, so the FORM handler may run only while this function does. When no
    // FORM dialog opens, the handler stays queued; that is why the tests built on RunCommand check
    // unexpected() but not pending().
    bool formOpened = false;
    Script.modal([&formOpened](QDialog *D) {
        formOpened = true;
        auto *form = static_cast<TFormeFrm *>(D);
        form->Button2Click(form->Button2);
        return form->result();
    });
    // The icon-bar route needs no real toolbar button: ElementsClick gets a local one whose
    // tooltip is the hint. mid(5) cuts off the five characters of "hint:", so "hint:RadioButton"
    // becomes "RadioButton".
    QToolButton button;
    if (Sender.startsWith(QLatin1String("hint:"))) {
        button.setToolTip(Sender.mid(5));
        F->ElementsClick(&button);
    } else {
        QAction *item = F->Item(Sender);
        // QVERIFY cannot be used here, as it leaves with a plain return and this function returns
        // a bool. A missing or disabled command therefore stops the whole run instead of failing
        // one row.
        if (!item || !item->isEnabled())
            qFatal("no such command");
        item->trigger();
    }
    return formOpened;
}

// Runs Check on the shown dialog, then cancels it.
std::function<int(QDialog *)> CheckThenCancel(const Filler &Check)
{
    // Check is copied into the handler because the handler runs later, when the command opens the
    // dialog and the caller's temporary is gone. What the caller's lambda itself captured by
    // reference must still live then.
    return [Check](QDialog *D) {
        auto *b = static_cast<TBoitesFrm *>(D);
        // A failed QVERIFY or QCOMPARE inside Check returns from Check alone, so the cancel below
        // still runs and the dialog does not stay open after a failure.
        Check(b);
        b->Button2Click(b->Button2);
        return b->result();
    };
}

// Enters one value the way a user does, through the field and its add button. Being a void
// function of its own, it returns only to the calling filler when the check fails, and the filler
// goes on with its next line.
void Add(QLineEdit *Field, QPushButton *AddButton, const QString &Value)
{
    Field->setText(Value);
    // Filling the field has to enable the button. This is checked first because click() on a
    // disabled button does nothing, and the failure would otherwise show up only later, as a value
    // missing from the inserted text.
    QVERIFY(AddButton->isEnabled());
    AddButton->click();
}

// Whether a control's caption shows Written as it stands: no letter of it
// taken as an access key, and as wide as the text itself.
bool ShowsAsWritten(const QAbstractButton *Control, const QString &Written)
{
    // Both tests are needed. A caption "R&&D" passed on unchanged has no access key, yet Qt draws
    // it as "R&D"; only the width, measured once with mnemonic rules and once without, tells the
    // two apart.
    const QFontMetrics fm(Control->font());
    return QKeySequence::mnemonic(Control->text()).isEmpty()
           && fm.size(Qt::TextShowMnemonic, Control->text()) == fm.size(0, Written);
}

} // namespace

// Qt Test calls each slot ending in _data to fill a table, then runs the slot of the same name
// once per row. In the document texts a single bar marks the caret and a pair of bars marks a
// selection.
class TestBoites : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void eachCommandInsertsItsControl_data()
    {
        // A row holds the command, what to enter in the dialog, and the exact text expected at the
        // caret, including its CRLF line ends.
        QTest::addColumn<QString>("command");
        QTest::addColumn<Filler>("fill");
        QTest::addColumn<QString>("inserted");

        QTest::newRow("check boxes") << "Botecoche1" << Filler([](TBoitesFrm *b) {
            QVERIFY(b->BoitesPgCtrl->ActivePage() == b->TabSheet1);
            b->Edit1->setText(QStringLiteral("opt"));
            // The tick counts at the moment a value is added: "a" goes in while it is set and gets
            // CHECKED, "b" goes in after it is cleared and does not.
            b->CheckBox3->setChecked(true);
            Add(b->Edit15, b->Button4, QStringLiteral("a"));
            b->CheckBox3->setChecked(false);
            Add(b->Edit15, b->Button4, QStringLiteral("b"));
            // Set after both values were added, yet both lines end in <BR>: this option is read
            // when OK is pressed and applies to the whole group, unlike the tick above.
            b->CheckBoxBR->setChecked(true);
        }) << "<INPUT TYPE=\"checkbox\" NAME=\"opt\" VALUE=\"a\" CHECKED> a<BR>\r\n"
              "<INPUT TYPE=\"checkbox\" NAME=\"opt\" VALUE=\"b\"> b<BR>\r\n";
        QTest::newRow("radio buttons by their button")
            << "hint:RadioButton" << Filler([](TBoitesFrm *b) {
                   QVERIFY(b->BoitesPgCtrl->ActivePage() == b->TabSheet2);
                   // Names are reduced to plain letters: the accent is dropped and the space
                   // removed, giving "reponseune". Values keep their spelling, with quotes turned
                   // into &quot; inside the attribute but left as they are in the visible label.
                   b->Edit2->setText(QString::fromUtf8("r\u00e9ponse une"));
                   Add(b->Edit17, b->Button3, QStringLiteral("x"));
                   // Ticked between the two values, so "x" is written without CHECKED and the
                   // second value with it.
                   b->CheckBox4->setChecked(true);
                   Add(b->Edit17, b->Button3, QStringLiteral("y \"z\""));
               })
            << "<INPUT TYPE=\"radio\" NAME=\"reponseune\" VALUE=\"x\"> x\r\n"
               "<INPUT TYPE=\"radio\" NAME=\"reponseune\" VALUE=\"y &quot;z&quot;\" CHECKED> y \"z\"\r\n";
        QTest::newRow("list box") << "Boteliste1" << Filler([](TBoitesFrm *b) {
            // The size field starts at 3 and is left alone here, which is where SIZE=3 in the
            // expected text comes from. The combo box row below writes the same SELECT without a
            // SIZE.
            QCOMPARE(b->Edit4->Text(), QStringLiteral("3"));
            b->Edit3->setText(QStringLiteral("l"));
            Add(b->Edit18, b->Button7, QStringLiteral("one"));
            Add(b->Edit18, b->Button7, QStringLiteral("two"));
            b->CheckBox2->setChecked(true);
        }) << "<SELECT NAME=\"l\" SIZE=3 MULTIPLE>\r\n  <OPTION VALUE=\"one\"> one\r\n  <OPTION VALUE=\"two\"> two\r\n"
              "</SELECT>\r\n";
        QTest::newRow("combo box") << "Botelistemenudroulant1" << Filler([](TBoitesFrm *b) {
            b->Edit5->setText(QStringLiteral("c"));
            Add(b->Edit16, b->Button9, QStringLiteral("S"));
            Add(b->Edit16, b->Button9, QStringLiteral("M"));
        }) << "<SELECT NAME=\"c\">\r\n  <OPTION VALUE=\"S\"> S\r\n  <OPTION VALUE=\"M\"> M\r\n</SELECT>\r\n";
        QTest::newRow("text area") << "Botedetextemultiligne1" << Filler([](TBoitesFrm *b) {
            // The starting values are checked before anything is changed. COLS=40 in the result is
            // the untouched default, while ROWS=5 and the wrap mode come from the lines below.
            QCOMPARE(b->Edit6->Text(), QStringLiteral("40"));
            QCOMPARE(b->Edit7->Text(), QStringLiteral("2"));
            QCOMPARE(b->RadioGroup1->ItemIndex(), 0);
            b->Edit8->setText(QStringLiteral("t"));
            b->Edit7->SetText(QStringLiteral("5"));
            b->RadioGroup1->SetItemIndex(2);
            b->Memo1->setPlainText(QStringLiteral("hello"));
        }) << "<TEXTAREA NAME=\"t\" COLS=40 ROWS=5 WRAP=physical>\r\nhello\r\n\r\n</TEXTAREA>\r\n";
        QTest::newRow("text box") << "BoiteTexte" << Filler([](TBoitesFrm *b) {
            // The text and password boxes share one page and differ by this index, 0 for text and
            // 1 for password. MAXLENGTH is missing from the result because the limit was left at
            // its starting value of 0.
            QCOMPARE(b->TexteType->ItemIndex(), 0);
            QCOMPARE(b->Edit10->Text(), QStringLiteral("40"));
            b->Edit12->setText(QStringLiteral("who"));
            b->Edit13->setText(QStringLiteral("me"));
        }) << "<INPUT TYPE=\"text\" NAME=\"who\" SIZE=40 VALUE=\"me\">\r\n";
        QTest::newRow("password box") << "BoitePasse" << Filler([](TBoitesFrm *b) {
            QVERIFY(b->BoitesPgCtrl->ActivePage() == b->TabSheet6);
            QCOMPARE(b->TexteType->ItemIndex(), 1);
            b->Edit12->setText(QStringLiteral("pw"));
            // A limit above 0 is written as MAXLENGTH. The value field stays empty here, and so no
            // VALUE attribute appears.
            b->Edit11->SetText(QStringLiteral("8"));
        }) << "<INPUT TYPE=\"password\" NAME=\"pw\" SIZE=40 MAXLENGTH=8>\r\n";
        QTest::newRow("submit button by its button") << "hint:Submit Button" << Filler([](TBoitesFrm *b) {
            // The three button kinds share a page too: index 0 is a plain button, 1 reset and 2
            // submit. No name is entered, and the tag goes out without a NAME instead of being
            // refused.
            QCOMPARE(b->ButtonType->ItemIndex(), 2);
            b->EditButton->setText(QStringLiteral("Send"));
        }) << "<INPUT TYPE=\"submit\" VALUE=\"Send\">\r\n";
        QTest::newRow("reset button") << "BoutonReco" << Filler([](TBoitesFrm *b) {
            b->EditButton->setText(QStringLiteral("Clear"));
        }) << "<INPUT TYPE=\"reset\" VALUE=\"Clear\">\r\n";
        QTest::newRow("hidden entry") << "Entrecache1" << Filler([](TBoitesFrm *b) {
            // isHidden() asks whether the button itself was hidden, whatever the state of its
            // parents. A hidden entry offers no script events, so its Script button must be gone.
            QVERIFY(b->BitBtn2->isHidden());
            b->Edit14->setText(QStringLiteral("42"));
        }) << "<INPUT TYPE=\"hidden\" VALUE=\"42\">\r\n";
        QTest::newRow("file field") << "FileForm1" << Filler([](TBoitesFrm *b) {
            // The space is taken out of the name, as for the radio buttons: "up load" is written
            // as "upload".
            b->Edit19->setText(QStringLiteral("up load"));
            b->Edit20->setText(QStringLiteral("image/png"));
        }) << "<INPUT TYPE=\"file\" NAME=\"upload\" ACCEPT=\"image/png\">\r\n";
    }

    void eachCommandInsertsItsControl()
    {
        QFETCH(QString, command);
        QFETCH(Filler, fill);
        QFETCH(QString, inserted);
        // The surrounding FORM keeps the FORM dialog from opening, which RunCommand's false result
        // confirms. The "b" between the bars is selected, to show what happens to a selection.
        const QString before = QStringLiteral("<FORM ACTION=x>\r\n<P>a|b|c</P>\r\n</FORM>");
        TMDIChild *c = Document(before);
        DialogScript script;
        QVERIFY(!RunCommand(f, command, fill, script));
        QCOMPARE(script.unexpected(), 0);
        // The selection gave way to the caret; the control goes in there.
        QCOMPARE(Marked(c), QStringLiteral("<FORM ACTION=x>\r\n<P>a") + inserted + QStringLiteral("|bc</P>\r\n</FORM>"));
        // The global pointer to the dialog must be cleared once the command is over, so that no
        // later code reaches a closed dialog through it.
        QCOMPARE(BoitesFrm, nullptr);
        // One step takes it all away.
        f->AnnulerBtnClick(nullptr);
        // Undo must bring back the whole document, and CanUndo() being false afterwards proves
        // that the insertion was a single step, even for controls written over several lines.
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
        QVERIFY(!f->CanUndo());
    }

    void formDialogOutsideEveryForm_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("opens");

        // The answer depends on where the caret stands, not on whether the document has a form
        // somewhere. It counts as inside only between an opening tag and its closing tag, so a
        // form never closed counts as outside.
        QTest::newRow("no form") << "<P>|</P>" << true;
        QTest::newRow("after a closed form") << "<FORM>\r\n</FORM>\r\n|" << true;
        QTest::newRow("after a closed form, same line") << "<FORM></FORM>|" << true;
        QTest::newRow("before a form") << "|\r\n<FORM>\r\n</FORM>" << true;
        QTest::newRow("form never closed") << "<FORM>\r\n|" << true;
        QTest::newRow("inside a form") << "<FORM>\r\n|\r\n</FORM>" << false;
        // Covers two things at once: a tag in lower case is recognised, and the position within
        // the line matters, since the opening and closing tags stand on the caret's own line.
        QTest::newRow("inside, same line") << "<form action=a>|</form>" << false;
        QTest::newRow("inside the second form") << "<FORM>\r\n</FORM>\r\n<FORM>\r\n|\r\n</FORM>" << false;
    }

    void formDialogOutsideEveryForm()
    {
        QFETCH(QString, document);
        QFETCH(bool, opens);
        TMDIChild *c = Document(document);
        DialogScript script;
        // A hidden entry is used because it needs only a value and writes a single short line.
        const Filler hidden = [](TBoitesFrm *b) { b->Edit14->setText(QStringLiteral("v")); };
        QCOMPARE(RunCommand(f, QStringLiteral("Entrecache1"), hidden, script), opens);
        QCOMPARE(script.unexpected(), 0);
        // Cancel there leaves the control without a FORM.
        QCOMPARE(Marked(c), QString(document).replace(QLatin1String("|"),
                                                      opens ? QStringLiteral("|<INPUT TYPE=\"hidden\" VALUE=\"v\">\r\n|")
                                                            : QStringLiteral("<INPUT TYPE=\"hidden\" VALUE=\"v\">\r\n|")));
    }

    void formDialogWrapsTheNewControl()
    {
        TMDIChild *c = Document(QStringLiteral("<P>|</P>"));
        DialogScript script;
        // This dialog runs first. Pressing OK inserts the button, and as the caret is outside
        // every form the FORM dialog follows, answered by the second handler.
        script.modal([](QDialog *D) {
            auto *b = static_cast<TBoitesFrm *>(D);
            b->EditButton->setText(QStringLiteral("Go"));
            b->Button1Click(b->Button1);
            return b->result();
        });
        script.modal([](QDialog *D) {
            auto *form = static_cast<TFormeFrm *>(D);
            form->ComboBox1->setEditText(QStringLiteral("/cgi-bin/go"));
            form->Button1Click(form->Button1);
            return form->result();
        });
        f->Item(QStringLiteral("Bouton1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // The FORM tags go around the selection, and the control stays selected inside them. The
        // control ends in its own line break and another precedes </FORM>, which gives the empty
        // line.
        QCOMPARE(Marked(c), QStringLiteral("<P><FORM ACTION=\"/cgi-bin/go\" METHOD=POST>\r\n|<INPUT TYPE=\"button\" "
                                           "VALUE=\"Go\">\r\n|\r\n</FORM></P>"));
        // The FORM is a step of its own, the control another.
        f->AnnulerBtnClick(nullptr);
        // Undo goes back in reverse order: the first step takes away only the FORM tags and leaves
        // the control, the second takes away the control.
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<P><INPUT TYPE=\"button\" VALUE=\"Go\">\r\n</P>"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<P></P>"));
    }

    void refusedPagesInsertNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Filler>("fill");
        QTest::addColumn<int>("message");

        // Message 25 answers a missing name on most pages. Message 76 answers missing values,
        // button text or a hidden entry's value, and also a missing name on the file page.
        QTest::newRow("check boxes without a name") << "Botecoche1" << Filler([](TBoitesFrm *b) {
            Add(b->Edit15, b->Button4, QStringLiteral("a"));
        }) << 25;
        QTest::newRow("radio buttons without values") << "Botedeslection1" << Filler([](TBoitesFrm *b) {
            b->Edit2->setText(QStringLiteral("r"));
        }) << 76;
        QTest::newRow("list box without values") << "Boteliste1" << Filler([](TBoitesFrm *b) {
            b->Edit3->setText(QStringLiteral("l"));
        }) << 76;
        // Nothing is filled in, so both the name and the list are empty. Message 25 rather than 76
        // shows that the name is checked first.
        QTest::newRow("combo box without a name") << "Botelistemenudroulant1" << Filler([](TBoitesFrm *) {}) << 25;
        QTest::newRow("text area without a name") << "Botedetextemultiligne1" << Filler([](TBoitesFrm *) {}) << 25;
        QTest::newRow("text box without a name") << "BoiteTexte" << Filler([](TBoitesFrm *b) {
            b->Edit13->setText(QStringLiteral("v"));
        }) << 25;
        QTest::newRow("button without text") << "BoutonSoum" << Filler([](TBoitesFrm *) {}) << 76;
        // A name alone is not enough for a hidden entry. The value is what it needs, as the
        // earlier row that inserted one without a name shows from the other side.
        QTest::newRow("hidden entry without a value") << "Entrecache1" << Filler([](TBoitesFrm *b) {
            b->Edit9->setText(QStringLiteral("n"));
        }) << 76;
        QTest::newRow("file field without a name") << "FileForm1" << Filler([](TBoitesFrm *) {}) << 76;
    }

    void refusedPagesInsertNothing()
    {
        QFETCH(QString, command);
        QFETCH(Filler, fill);
        QFETCH(int, message);
        TMDIChild *c = Document(QStringLiteral("a|b"));
        DialogScript script;
        bool stayedOpen = false;
        script.modal(CheckThenCancel([&](TBoitesFrm *b) {
            fill(b);
            b->Button1Click(b->Button1);
            // Recorded inside the handler, right after the refused OK, because CheckThenCancel
            // closes the dialog next. A result still at 0 means that OK did not end the dialog.
            stayedOpen = b->isVisible() && b->result() == 0;
        }));
        // Answers the message box that the refused OK raises while the dialog's own handler is
        // still running, so it is queued behind that handler.
        script.answer(IDOK);
        f->Item(command)->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(message)});
        // Entry 1 is the message box, after the dialog that raised it; its title and its buttons
        // and icon are checked as well as its text.
        QCOMPARE(script.asked().at(1).caption, LoadStr(5000));
        QCOMPARE(script.asked().at(1).flags, unsigned(MB_OK | MB_ICONINFORMATION));
        QVERIFY(stayedOpen);
        QCOMPARE(Marked(c), QStringLiteral("a|b"));
        // A refused page must leave no trace at all, not even an undo step that changes nothing.
        QVERIFY(!f->CanUndo());
    }

    void fortyFirstElementIsRefused()
    {
        Document(QStringLiteral("|"));
        DialogScript script;
        script.modal(CheckThenCancel([&script](TBoitesFrm *b) {
            // Forty values are accepted without a message. The next one raises message 27, and the
            // count stays at 40.
            for (int i = 1; i <= 40; ++i)
                Add(b->Edit15, b->Button4, QString::number(i));
            Add(b->Edit15, b->Button4, QStringLiteral("41"));
            QCOMPARE(script.messages(), QStringList{LoadStr(27)});
            QCOMPARE(b->ScrollBox1->Count(), 40);
            // Elements counts from 1, so index 40 is the last element accepted and carries the
            // text "40".
            QCOMPARE(b->ScrollBox1->Elements[40]->text(), QStringLiteral("40"));
            // The value stays in its field.
            QCOMPARE(b->Edit15->text(), QStringLiteral("41"));
        }));
        script.answer(IDOK);
        f->Item(QStringLiteral("Botecoche1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // An answer still queued would mean that the message box never came up.
        QCOMPARE(script.pending(), 0);
    }

    void comboShownAsAListKeepsTheOrder()
    {
        TMDIChild *c = Document(QStringLiteral("<FORM>|</FORM>"));
        DialogScript script;
        // The result is not needed: the caret stands inside a FORM on the same line, so the FORM
        // dialog has no reason to open.
        RunCommand(f, QStringLiteral("Botelistemenudroulant1"), [](TBoitesFrm *b) {
            b->Edit5->setText(QStringLiteral("c"));
            for (const char *v : {"a", "b", "c"})
                Add(b->Edit16, b->Button9, QLatin1String(v));
            // Button12 edits a value and Button10 erases one. Both work on the entry selected in
            // the list, so they are disabled as long as the combo box is shown, even though it
            // holds values.
            QVERIFY(!b->Button12->isEnabled() && !b->Button10->isEnabled());
            QVERIFY(b->HautBtn4->isHidden());
            b->CheckBox6->click();
            QVERIFY(b->ListBox2->isVisible() && b->ComboBox1->isHidden() && b->HautBtn4->isVisible());
            QCOMPARE(b->ListBox2->Values(), (QStringList{"a", "b", "c"}));
            b->ListBox2->item(2)->setSelected(true);
            QVERIFY(b->Button12->isEnabled() && b->Button10->isEnabled() && b->HautBtn4->isEnabled());
            // Each click moves the selected entry up by one, and the selection has to travel with
            // it for the second click to work: a b c becomes a c b, then c a b.
            b->HautBtn4->click();
            b->HautBtn4->click();
            QCOMPARE(b->ListBox2->Values(), (QStringList{"c", "a", "b"}));
            b->CheckBox6->click();
            // Switching views carries the values over in their new order, and the buttons that
            // depend on a list selection are disabled again.
            QCOMPARE(b->ComboBox1->count(), 3);
            QCOMPARE(b->ComboBox1->itemText(0), QStringLiteral("c"));
            QCOMPARE(b->ComboBox1->itemText(2), QStringLiteral("b"));
            QVERIFY(!b->Button12->isEnabled() && !b->Button10->isEnabled());
            // Back to the list, a value erased and one being edited: OK
            // writes what the list shows.
            b->CheckBox6->click();
            // The list is c, a, b at this point. Erasing index 1 removes "a" and leaves c, b;
            // editing index 0 then turns "c" into "z".
            b->ListBox2->item(1)->setSelected(true);
            b->Button10->click();
            b->ListBox2->item(0)->setSelected(true);
            b->Button12->click();
            QCOMPARE(b->ComboEditIndex(), 0);
            // The edit is not confirmed with Return. OK has to take over the open field's text by
            // itself, or "c" would be written instead of "z".
            b->EditEdit4->setText(QStringLiteral("z"));
        }, script);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(Marked(c), QStringLiteral("<FORM><SELECT NAME=\"c\">\r\n  <OPTION VALUE=\"z\"> z\r\n"
                                           "  <OPTION VALUE=\"b\"> b\r\n</SELECT>\r\n|</FORM>"));
    }

    void listEditedInPlaceAndSized()
    {
        TMDIChild *c = Document(QStringLiteral("<FORM>|</FORM>"));
        DialogScript script;
        RunCommand(f, QStringLiteral("Boteliste1"), [](TBoitesFrm *b) {
            b->Edit3->setText(QStringLiteral("l"));
            Add(b->Edit18, b->Button7, QStringLiteral("one"));
            Add(b->Edit18, b->Button7, QStringLiteral("two"));
            const int item = b->ListBox1->ItemHeight();
            // The preview list is as high as the number of lines asked for, plus 6 pixels. It
            // starts at 3 lines, and a size of 20 is shown as 8, the cap.
            QCOMPARE(b->ListBox1->height(), item * 3 + 6);
            b->Edit4->SetText(QStringLiteral("20"));
            QCOMPARE(b->ListBox1->height(), item * 8 + 6);
            // No number: one line.
            b->Edit4->SetText(QStringLiteral("x"));
            QCOMPARE(b->Edit4->Text(), QStringLiteral("1"));
            QCOMPARE(b->ListBox1->height(), item + 6);
            b->ListBox1->item(0)->setSelected(true);
            b->Button15->click();
            QCOMPARE(b->ListEditIndex(), 0);
            // While a value is being edited, the edit and move buttons are disabled, so the entry
            // under the field cannot shift or be opened twice.
            QVERIFY(!b->Button15->isEnabled() && !b->HautBtn3->isEnabled() && !b->BasBtn3->isEnabled());
            b->EditEdit3->setText(QStringLiteral("uno"));
            // Escape must end only the edit and drop its text. It must not reach the dialog, where
            // the key would normally cancel everything; the visibility check below covers that.
            QTest::keyClick(b->EditEdit3, Qt::Key_Escape);
            QVERIFY(b->isVisible());
            QCOMPARE(b->ListBox1->Values(), (QStringList{"one", "two"}));
            // The first entry is still selected after the edit is dropped, so it can be edited
            // again or moved down but not up.
            QVERIFY(b->Button15->isEnabled() && b->BasBtn3->isEnabled() && !b->HautBtn3->isEnabled());
            b->Button15->click();
            b->EditEdit3->setText(QStringLiteral("uno"));
            // Return confirms the edit and must likewise stay in the field, since in a dialog it
            // would normally press the default button.
            QTest::keyClick(b->EditEdit3, Qt::Key_Return);
            QVERIFY(b->isVisible());
            QCOMPARE(b->ListBox1->Values(), (QStringList{"uno", "two"}));
            // A valid size at the end, so that SIZE=2 in the result comes from this line and not
            // from the corrected entries above.
            b->Edit4->SetText(QStringLiteral("2"));
        }, script);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(Marked(c), QStringLiteral("<FORM><SELECT NAME=\"l\" SIZE=2>\r\n  <OPTION VALUE=\"uno\"> uno\r\n"
                                           "  <OPTION VALUE=\"two\"> two\r\n</SELECT>\r\n|</FORM>"));
    }

    void previewsFollowTheFields()
    {
        Document(QStringLiteral("|"));
        DialogScript script;
        script.modal(CheckThenCancel([](TBoitesFrm *b) {
            // The preview gives a row the font's height plus 3 pixels, and the whole area 6 more.
            // A column takes 8 pixels plus 7 overall, so 40 columns make 327.
            const int line = b->Memo1->fontMetrics().height() + 3;
            QCOMPARE(b->Memo1->width(), 40 * 8 + 7);
            QCOMPARE(b->Memo1->height(), line * 2 + 6);
            b->Edit6->SetText(QStringLiteral("80"));
            // Eighty columns would need 647 pixels, but the preview stops at 60 columns: 60 * 8 +
            // 7 = 487. The rows are capped in the same way, at 9 when 30 are asked for.
            QCOMPARE(b->Memo1->width(), 487);
            b->Edit6->SetText(QStringLiteral("0"));
            // Zero is raised to 1 in the field itself, and the preview follows: 8 + 7 = 15 pixels.
            QCOMPARE(b->Edit6->Text(), QStringLiteral("1"));
            QCOMPARE(b->Memo1->width(), 15);
            b->Edit7->SetText(QStringLiteral("30"));
            QCOMPARE(b->Memo1->height(), line * 9 + 6);
            b->RadioGroup1->SetItemIndex(1);
            QCOMPARE(b->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            b->RadioGroup1->SetItemIndex(0);
            QCOMPARE(b->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        }));
        f->Item(QStringLiteral("Botedetextemultiligne1"))->trigger();

        script.modal(CheckThenCancel([](TBoitesFrm *b) {
            QCOMPARE(b->Edit13->width(), 40 * 8 + 6);
            b->Edit10->SetText(QStringLiteral("75"));
            // Capped at 60 characters as well, here with 6 pixels added: 60 * 8 + 6 = 486.
            QCOMPARE(b->Edit13->width(), 486);
            // No limit at first; a limit below 1 becomes 10.
            QCOMPARE(b->Edit11->Text(), QStringLiteral("0"));
            // 32767 is the length QLineEdit allows by default, so a limit of 0 leaves the preview
            // field unrestricted.
            QCOMPARE(b->Edit13->maxLength(), 32767);
            b->Edit11->SetText(QStringLiteral("-"));
            QCOMPARE(b->Edit11->Text(), QStringLiteral("10"));
            QCOMPARE(b->Edit13->maxLength(), 10);
            b->Edit11->SetText(QStringLiteral("3"));
            b->Edit13->setText(QStringLiteral("abcdef"));
            // The preview field obeys the limit set just above and cuts the text to its first
            // three characters.
            QCOMPARE(b->Edit13->text(), QStringLiteral("abc"));
            QCOMPARE(b->TexteLbl->text(), LoadStr(464));
            QVERIFY(!b->BitBtn2->isHidden());
            // Changing the type on the open page must update both the label and the Script button,
            // which a password box does not offer.
            b->TexteType->SetItemIndex(1);
            QCOMPARE(b->TexteLbl->text(), LoadStr(465));
            QVERIFY(b->BitBtn2->isHidden());
        }));
        f->Item(QStringLiteral("BoiteTexte"))->trigger();

        script.modal(CheckThenCancel([](TBoitesFrm *b) {
            QCOMPARE(b->ButtonLbl->text(), LoadStr(473));
            b->EditButton->setText(QStringLiteral("OK"));
            QCOMPARE(b->ButtonPreview->text(), QStringLiteral("OK"));
            QCOMPARE(b->ButtonPreview->width(), 44);
            // The preview is centred in the group with a margin of 16 pixels on each side: half of
            // what the margins and its own width leave over, moved right by one margin.
            QCOMPARE(b->ButtonPreview->x(), (b->ButtonGroup->width() - 32 - 44) / 2 + 16);
            b->EditButton->setText(QString(80, u'w'));
            // Eighty letters do not widen the button without end: it stops at 50 * 9 + 8 = 458
            // pixels, which must still fit inside the group.
            QCOMPARE(b->ButtonPreview->width(), 50 * 9 + 8);
            QVERIFY(b->ButtonPreview->geometry().right() < b->ButtonGroup->width());
            b->ButtonType->SetItemIndex(1);
            QCOMPARE(b->ButtonLbl->text(), LoadStr(474));
        }));
        f->Item(QStringLiteral("Bouton1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // All three dialogs were cancelled, so previewing must have left the document untouched.
        QVERIFY(!f->CanUndo());
    }

    void previewCaptionsShowAsWritten_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("inserted");
        // The ampersand goes into the HTML as typed, in the value and in the label. Only the
        // preview's caption needs special handling, because Qt reads an ampersand in a button's
        // text as an access key mark.
        QTest::newRow("check box, &") << "Botecoche1" << "Books & more"
                                      << "<INPUT TYPE=\"checkbox\" NAME=\"n\" VALUE=\"Books & more\"> Books & more\r\n";
        QTest::newRow("check box, &&") << "Botecoche1" << "R&&D"
                                       << "<INPUT TYPE=\"checkbox\" NAME=\"n\" VALUE=\"R&&D\"> R&&D\r\n";
        QTest::newRow("radio button, &") << "Botedeslection1" << "Books & more"
                                         << "<INPUT TYPE=\"radio\" NAME=\"n\" VALUE=\"Books & more\"> Books & more\r\n";
        QTest::newRow("button, &") << "BoutonReco" << "Save & quit" << "<INPUT TYPE=\"reset\" VALUE=\"Save & quit\">\r\n";
        QTest::newRow("button, &&") << "BoutonReco" << "&&" << "<INPUT TYPE=\"reset\" VALUE=\"&&\">\r\n";
    }

    void previewCaptionsShowAsWritten()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, inserted);
        TMDIChild *c = Document(QStringLiteral("<FORM>\r\n|</FORM>"));
        DialogScript script;
        // Taken while the dialog is open, because the preview widget belongs to it and cannot be
        // asked afterwards. The caption is kept too, so that a failure can print it.
        bool shown = false;
        QString text;
        RunCommand(f, command, [&](TBoitesFrm *b) {
            const QAbstractButton *preview = nullptr;
            if (b->BoitesPgCtrl->ActivePage() == b->TabSheet1) {
                b->Edit1->setText(QStringLiteral("n"));
                Add(b->Edit15, b->Button4, caption);
                // The first element added has index 1.
                preview = b->ScrollBox1->Elements[1];
            } else if (b->BoitesPgCtrl->ActivePage() == b->TabSheet2) {
                b->Edit2->setText(QStringLiteral("n"));
                Add(b->Edit17, b->Button3, caption);
                preview = b->ScrollBox2->Elements[1];
            } else {
                b->EditButton->setText(caption);
                preview = b->ButtonPreview;
            }
            text = preview->text();
            shown = ShowsAsWritten(preview, caption);
        }, script);
        QVERIFY2(shown, qPrintable(text));
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(Marked(c), QStringLiteral("<FORM>\r\n") + inserted + QStringLiteral("|</FORM>"));
    }

    void scriptEventsGoIntoTheControlsAndTheForm()
    {
        TMDIChild *c = Document(QStringLiteral("<P>|</P>"));
        DialogScript script;
        TEventsFrm *controlEvents = nullptr;
        bool kept = false;
        // Four dialogs follow each other, and the handlers are queued in that order: the control's
        // dialog, its event dialog, the FORM dialog and the FORM's event dialog. The event dialogs
        // open from within the dialog that owns them.
        script.modal([&controlEvents, &kept](QDialog *D) {
            auto *b = static_cast<TBoitesFrm *>(D);
            b->Edit1->setText(QStringLiteral("c"));
            Add(b->Edit15, b->Button4, QStringLiteral("a"));
            Add(b->Edit15, b->Button4, QStringLiteral("b"));
            b->BitBtn2->click();
            b->Button1Click(b->Button1);
            // The FORM dialog's own event dialog went with it; this one stays.
            kept = EventsFrm && EventsFrm == controlEvents
                   && EventsFrm->EventCode[evClick] == QStringLiteral("go(\"x\")");
            return b->result();
        });
        script.modal([&controlEvents](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            controlEvents = e;
            // Clicking an event's button selects that event, and the text then entered in Edit1
            // becomes its code.
            e->EventButtons[evClick]->click();
            e->Edit1->setText(QStringLiteral("go(\"x\")"));
            e->Button1Click(e->Button1);
            return e->result();
        });
        script.modal([](QDialog *D) {
            auto *form = static_cast<TFormeFrm *>(D);
            form->BitBtn2->click();
            form->Button1Click(form->Button1);
            return form->result();
        });
        bool fresh = false;
        script.modal([&controlEvents, &fresh](QDialog *D) {
            // The FORM has an event dialog of its own.
            auto *e = static_cast<TEventsFrm *>(D);
            // A new dialog starts without the control's click code and offers other events: submit
            // is enabled, click is not. The picture that marks an event is there for mouse-out and
            // absent for submit.
            fresh = e != controlEvents && e->EventCode[evClick].isEmpty() && e->EventButtons[evSubmit]->isEnabled()
                    && !e->EventButtons[evClick]->isEnabled() && e->EventButtons[evMouseOut]->isEnabled()
                    && !e->EventImages[evMouseOut]->pixmap().isNull() && e->EventImages[evSubmit]->pixmap().isNull();
            e->EventButtons[evSubmit]->click();
            e->Edit1->setText(QStringLiteral("return check()"));
            e->Button1Click(e->Button1);
            return e->result();
        });
        f->Item(QStringLiteral("Botecoche1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        QVERIFY(fresh);
        QVERIFY(kept);
        QCOMPARE(EventsFrm, nullptr);
        // The click code goes into both check boxes, its quotes written as &quot; so that they do
        // not end the attribute. The submit code goes into the FORM tag alone, whose ACTION is the
        // dialog's untouched starting text.
        QCOMPARE(c->Memo1->Text(),
                 QStringLiteral("<P><FORM ACTION=\"http://www.example.com/\" METHOD=POST onSubmit=\"return check()\">\r\n"
                                "<INPUT TYPE=\"checkbox\" NAME=\"c\" VALUE=\"a\" onClick=\"go(&quot;x&quot;)\"> a\r\n"
                                "<INPUT TYPE=\"checkbox\" NAME=\"c\" VALUE=\"b\" onClick=\"go(&quot;x&quot;)\"> b\r\n"
                                "\r\n</FORM></P>"));
    }

    void onePageShown_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("subKind");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("events"); // "click", "keys", or none (no Script button)

        // The rows mix menu items and icon-bar hints, so both routes are checked to reach the
        // right page, sub-kind and help topic.
        QTest::newRow("check box") << "Botecoche1" << "TabSheet1" << 0 << 30 << "click";
        QTest::newRow("radio") << "Botedeslection1" << "TabSheet2" << 0 << 32 << "click";
        QTest::newRow("list box") << "hint:ListBox" << "TabSheet3" << 0 << 34 << "click";
        QTest::newRow("combo box") << "Botelistemenudroulant1" << "TabSheet4" << 0 << 36 << "click";
        QTest::newRow("text area") << "hint:TextArea" << "TabSheet5" << 0 << 50 << "keys";
        QTest::newRow("text") << "hint:Text" << "TabSheet6" << 0 << 38 << "keys";
        QTest::newRow("password") << "hint:Password" << "TabSheet6" << 1 << 40 << "";
        QTest::newRow("button") << "hint:Button" << "TabSheet7" << 0 << 42 << "click";
        QTest::newRow("reset") << "hint:Reset Button" << "TabSheet7" << 1 << 44 << "click";
        QTest::newRow("submit") << "BoutonSoum" << "TabSheet7" << 2 << 46 << "click";
        QTest::newRow("hidden") << "hint:Hidden Entry" << "TabSheet8" << 0 << 48 << "";
        QTest::newRow("file") << "hint:File Attach" << "TabSheet9" << 0 << 384 << "click";
    }

    void onePageShown()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        QFETCH(int, subKind);
        QFETCH(int, topic);
        QFETCH(QString, events);
        Document(QStringLiteral("|"));
        DialogScript script;
        script.modal(CheckThenCancel([&](TBoitesFrm *b) {
            // Only the password box and the hidden entry have no Script button; for them the
            // events column is empty.
            QCOMPARE(b->BitBtn2->isHidden(), events.isEmpty());
            if (!events.isEmpty())
                b->BitBtn2->click();
            QCOMPARE(b->windowTitle(), LoadStr(481));
            // The page control holds a single page, so the user cannot switch to another kind of
            // control from here.
            QCOMPARE(b->BoitesPgCtrl->count(), 1);
            QCOMPARE(b->BoitesPgCtrl->ActivePage()->objectName(), page);
            QCOMPARE(int(b->SubKind), subKind);
            b->BitBtn1Click(b->BitBtn1);
            // The page shown must be the one for this topic in Moravel.hlp, and it must exist on
            // disk. The help file in force is nevertheless help95.hlp.
            QCOMPARE(Help::Instance().LastShown(), Help::TopicPage(platform::ProgramFolder() + "help/Moravel.hlp", topic));
            QVERIFY(QFile::exists(Help::Instance().LastShown()));
            QVERIFY(Help::Instance().HelpFile().endsWith(QLatin1String("help/help95.hlp")));
        }));
        // The events the kind offers, Explorer's marked.
        bool offered = events.isEmpty();
        // Queued only when the Script button will be pressed. For a kind without events this
        // handler would stay queued and fail the pending() check at the end.
        if (!events.isEmpty())
            script.modal([&events, &offered](QDialog *D) {
                auto *e = static_cast<TEventsFrm *>(D);
                const bool keys = events == QLatin1String("keys");
                auto on = [e](TEventId Id) { return e->EventButtons[Id]->isEnabled(); };
                // Starts as false for kinds with events and becomes true only here, so a test in
                // which the event dialog never opens fails as well.
                offered = true;
                for (TEventId id : {evFocus, evBlur, evChange, evHelp, evMouseDown, evMouseUp, evMouseMove, evMouseOver,
                                    evMouseOut, evAfterUpdate, evBeforeUpdate})
                    offered = offered && on(id);
                // The comparison works both ways: select and the key events must be enabled for
                // the text kinds and disabled for the others. Click and double click below are the
                // exact opposite.
                for (TEventId id : {evSelect, evKeyDown, evKeyPress, evKeyup})
                    offered = offered && on(id) == keys;
                for (TEventId id : {evClick, evDblClick})
                    offered = offered && on(id) != keys;
                for (TEventId id : {evLoad, evSubmit, evReset, evAbort, evUnload, evScroll})
                    offered = offered && !on(id);
                offered = offered && !e->EventImages[evMouseOver]->pixmap().isNull()
                          && e->EventImages[evFocus]->pixmap().isNull();
                return int(mrCancel);
            });
        // RunCommand is not used here because it ends with OK, while this test only looks at the
        // dialog and cancels it.
        QToolButton button;
        if (command.startsWith(QLatin1String("hint:"))) {
            button.setToolTip(command.mid(5));
            f->ElementsClick(&button);
        } else {
            f->Item(command)->trigger();
        }
        // Closed before the checks below, since a failing one returns at once and would leave the
        // help open for the next row.
        Help::Instance().Quit();
        QVERIFY(offered);
        QCOMPARE(EventsFrm, nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
    }
};

TAVRION_TEST_MAIN(TestBoites)
#include "tst_boites.moc"
