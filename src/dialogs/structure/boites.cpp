/*
 * Runs a dialog of nine pages, one for each kind of form element, and inserts the element
 * described there into the active document. The opener chooses the active page, and SubKind where
 * it applies, before showing; FormShow then drops the other pages and resets the fields of the one
 * left. ActiveKind turns that page into the kind on which the reset, the collected fields, the
 * help topic and the offered events depend. OK commits edits in place, checks what Fields
 * collects, and lets InsertElement write the lines and, outside a form, open the FORM dialog
 * around them.
 */
#include "dialogs/structure/boites.h"

#include "app/main.h"
#include "dialogs/structure/Forme.h"
#include "dialogs/structure/ValueLists.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"
#include "scripting/events.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace platform;
using structure::FormElementKind;
using structure::TElementBox;
using structure::TValueListBox;

TBoitesFrm *BoitesFrm = nullptr;

namespace {

// The hourglass for the length of a scope.
struct BoitesWaitCursor
{
    // Qt keeps override cursors on a stack, so each one set needs one restore. The destructor
    // gives it however the scope is left.
    BoitesWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BoitesWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore twice for one cursor set and so take away one set by an outer scope.
    BoitesWaitCursor(const BoitesWaitCursor &) = delete;
    BoitesWaitCursor &operator=(const BoitesWaitCursor &) = delete;
};

} // namespace

TBoitesFrm::TBoitesFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("BoitesFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    BoitesPgCtrl = MakeControl<TPageControl>(this, "BoitesPgCtrl");
    TabSheet1 = BoitesPgCtrl->AddPage("TabSheet1", LoadStr(443));
    TabSheet2 = BoitesPgCtrl->AddPage("TabSheet2", LoadStr(445));
    TabSheet3 = BoitesPgCtrl->AddPage("TabSheet3", LoadStr(449));
    TabSheet4 = BoitesPgCtrl->AddPage("TabSheet4", LoadStr(451));
    TabSheet5 = BoitesPgCtrl->AddPage("TabSheet5", LoadStr(458));
    TabSheet6 = BoitesPgCtrl->AddPage("TabSheet6", LoadStr(462));
    TabSheet7 = BoitesPgCtrl->AddPage("TabSheet7", LoadStr(477));
    TabSheet8 = BoitesPgCtrl->AddPage("TabSheet8", LoadStr(480));
    TabSheet9 = BoitesPgCtrl->AddPage("TabSheet9", LoadStr(8003));
    // Wide enough that the pages with few fields do not crowd their texts.
    BoitesPgCtrl->setMinimumWidth(420);
    // The order must follow the values of FormElementKind, because ActiveKind casts the position
    // in this list: TabSheet1 is 0 and TabSheet9 is 8. The list also keeps the pages at hand once
    // FormShow has taken their tabs away.
    m_pages = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheet6, TabSheet7, TabSheet8, TabSheet9};
    BuildValuePages();
    BuildOtherPages();

    Button1 = MakeButton(this, "Button1", &TBoitesFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TBoitesFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TBoitesFrm::BitBtn1Click);
    BitBtn1->setIcon(QIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE"))));
    BitBtn2 = MakeButton(this, "BitBtn2", &TBoitesFrm::BitBtn2Click);
    BitBtn2->setIcon(QIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT"))));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
    // from OK when focused.
    for (QPushButton *b : {Button2, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    buttons->insertWidget(0, BitBtn2);

    auto *v = new QVBoxLayout(this);
    v->addWidget(BoitesPgCtrl);
    v->addLayout(buttons);
    // The dialog follows the size its layout asks for, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    UpdateElementButtons();
    UpdateListButtons();
}

TBoitesFrm::~TBoitesFrm() = default;

int TBoitesFrm::ListEditIndex() const { return ListBox1->EditIndex; }

int TBoitesFrm::ComboEditIndex() const { return ListBox2->EditIndex; }

FormElementKind TBoitesFrm::ActiveKind() const
{
    // A page not in the list gives -1, which is raised to 0, so the result is the first kind
    // rather than a value outside the enumeration.
    return FormElementKind(std::max<qsizetype>(0, m_pages.indexOf(BoitesPgCtrl->ActivePage())));
}

// ----- Showing ---------------------------------------------------------------------------------

void TBoitesFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Every show comes through here, so a dialog shown again starts with fresh texts and fields.
    FormShow(this);
}

void TBoitesFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    setWindowTitle(LoadStr(481));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    BitBtn2->setText(LoadStr(2000));
    // The page of the opener's command alone.
    QWidget *active = BoitesPgCtrl->ActivePage();
    // Removing a tab does not delete its page, so the controls on the other pages stay valid for
    // code that touches them all, such as Button1Click. On a later show the tabs are already gone,
    // and the indexOf test passes over them.
    for (QWidget *p : m_pages)
        if (p != active && BoitesPgCtrl->indexOf(p) >= 0)
            BoitesPgCtrl->removeTab(BoitesPgCtrl->indexOf(p));
    ResetActivePage();
    if (active == TabSheet8)
        BitBtn2->hide();
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}

void TBoitesFrm::GuardNumber(TUpDownEdit *Edit, int Minimum, int Replacement)
{
    const QString guarded = structure::GuardedNumberText(Edit->Text(), Minimum, Replacement);
    // Writing only a text that differs lets a call from the field's own change handler come to
    // rest, since the second pass finds nothing to correct.
    if (guarded != Edit->Text())
        Edit->SetText(guarded);
}

void TBoitesFrm::ResetActivePage()
{
    // Values set here may equal the ones already present, in which case a control need not signal
    // a change. The handlers are therefore called directly after the values, to bring whatever
    // depends on them into line.
    switch (ActiveKind()) {
    case FormElementKind::CheckBox:
        Edit1->clear();
        ScrollBox1->Clear();
        Edit15->clear();
        Edit1->setFocus();
        break;
    case FormElementKind::Radio:
        Edit2->clear();
        ScrollBox2->Clear();
        Edit17->clear();
        Edit2->setFocus();
        break;
    case FormElementKind::ListBox:
        Edit3->clear();
        ListBox1->SetValues({});
        Edit18->clear();
        Edit4->SetText(QStringLiteral("3"));
        Edit4Change(Edit4);
        Edit3->setFocus();
        break;
    case FormElementKind::ComboBox:
        Edit5->clear();
        ComboBox1->clear();
        ListBox2->SetValues({});
        Edit16->clear();
        CheckBox6->setChecked(false);
        // setChecked does not emit clicked, and emits toggled only when the state changes, so the
        // handler is run by hand.
        CheckBox6Click(CheckBox6);
        Edit5->setFocus();
        break;
    case FormElementKind::TextArea:
        Edit8->clear();
        Edit6->SetText(QStringLiteral("40"));
        Edit7->SetText(QStringLiteral("2"));
        Edit6Change(Edit6);
        Edit7Change(Edit7);
        RadioGroup1->SetItemIndex(0);
        RadioGroup1Click(RadioGroup1);
        Memo1->clear();
        Edit8->setFocus();
        break;
    case FormElementKind::TextBox:
        Edit12->clear();
        Edit10->SetText(QStringLiteral("40"));
        Edit10Change(Edit10);
        {
            // No limit until one is given.
            const QSignalBlocker quiet(Edit11);
            // The blocker keeps this 0 from reaching the field's change handler; it ends with the
            // block, so later edits signal again. The length limit of Edit13 is set directly
            // instead, to the largest QLineEdit has by default.
            Edit11->SetText(QStringLiteral("0"));
            Edit13->setMaxLength(32767);
        }
        Edit13->clear();
        // SubKind comes from the opener and picks the entry here and on the button page.
        TexteType->SetItemIndex(SubKind);
        TexteTypeClick(TexteType);
        Edit12->setFocus();
        break;
    case FormElementKind::Button:
        EditButton->clear();
        EditButtonChange(EditButton);
        ButtonType->SetItemIndex(SubKind);
        ButtonTypeClick(ButtonType);
        EditButton->setFocus();
        break;
    case FormElementKind::Hidden:
        Edit9->clear();
        Edit14->clear();
        Edit9->setFocus();
        break;
    case FormElementKind::File:
        Edit19->clear();
        Edit20->clear();
        Edit19->setFocus();
        break;
    }
}

// ----- OK, help and events ---------------------------------------------------------------------

structure::TFormElementFields TBoitesFrm::Fields() const
{
    structure::TFormElementFields f;
    f.Kind = ActiveKind();
    if (EventsFrm)
        f.Events = EventsFrm->GetEventAttributes();
    // These lists hold plain strings, so each value gets false as its second member; ScrollBox1
    // and ScrollBox2 deliver theirs complete.
    auto strings = [](const QStringList &Values) {
        QList<structure::TFormValue> r;
        for (const QString &v : Values)
            r << structure::TFormValue{v, false};
        return r;
    };
    // Only the members that belong to the kind are filled; the others keep their defaults. Numbers
    // are passed on as the text typed.
    switch (f.Kind) {
    case FormElementKind::CheckBox:
        f.Name = Edit1->text();
        f.Values = ScrollBox1->Values();
        f.LineBreaks = CheckBoxBR->isChecked();
        break;
    case FormElementKind::Radio:
        f.Name = Edit2->text();
        f.Values = ScrollBox2->Values();
        f.LineBreaks = CheckBox1->isChecked();
        break;
    case FormElementKind::ListBox:
        f.Name = Edit3->text();
        f.Values = strings(ListBox1->Values());
        f.LinesDisplayed = Edit4->Text();
        f.Multiple = CheckBox2->isChecked();
        break;
    case FormElementKind::ComboBox: {
        f.Name = Edit5->text();
        // The values as the user sees them: in the list while it shows.
        QStringList values;
        if (CheckBox6->isChecked()) {
            values = ListBox2->Values();
        } else {
            for (int i = 0; i < ComboBox1->count(); ++i)
                values << ComboBox1->itemText(i);
        }
        f.Values = strings(values);
        break;
    }
    case FormElementKind::TextArea:
        f.Name = Edit8->text();
        f.Columns = Edit6->Text();
        f.Rows = Edit7->Text();
        f.Wrap = RadioGroup1->ItemIndex();
        f.InitialText = Memo1->toPlainText();
        break;
    case FormElementKind::TextBox:
        f.Name = Edit12->text();
        f.SubKind = TexteType->ItemIndex();
        f.DisplayedLength = Edit10->Text();
        f.MaximumLength = Edit11->Text();
        f.Value = Edit13->text();
        break;
    case FormElementKind::Button:
        f.SubKind = ButtonType->ItemIndex();
        f.ButtonText = EditButton->text();
        break;
    case FormElementKind::Hidden:
        f.Name = Edit9->text();
        f.Value = Edit14->text();
        break;
    case FormElementKind::File:
        f.Name = Edit19->text();
        f.AcceptedTypes = Edit20->text();
        break;
    }
    return f;
}

void TBoitesFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A value still being edited in place counts as typed.
    ScrollBox1->CommitEdit();
    // All four lists are committed whichever page shows, and before Fields is called, which would
    // otherwise miss the text still in the editor.
    ScrollBox2->CommitEdit();
    ListBox1->CommitEdit();
    ListBox2->CommitEdit();
    // 1.
    if (const int message = structure::FormElementCheck(Fields())) {
        // The check returns the number of the message to show, or 0 when nothing is wrong. After a
        // message the dialog stays open with its fields as they are.
        MessageBox(LoadStr(message), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Inserting comes before closing because the FORM dialog it may open has this dialog as its
    // parent.
    InsertElement();
    // 6.
    done(mrOk);
}

void TBoitesFrm::InsertElement()
{
    if (!MainForm || !MainForm->ActiveMDIChild())
        return;
    TMainForm *m = MainForm;
    // Declared outside the block because the selection below needs it after the hourglass and the
    // update lock have ended. Both must end before the FORM dialog opens, or it would run under
    // them.
    int start = 0;
    {
        // 2.
        BoitesWaitCursor wait;
        WindowUpdateLock lock(m);
        m->InsertTagAroundSelection(QString(), QString(), 1, true, true);
        // Read after the first call, which deals with the selection and can move the caret, so
        // that it marks where the first new line begins.
        start = m->GetEditorSelStart();
        // 3. One piece at a time, all in the step just opened.
        for (const QString &line : structure::FormElementLines(Fields()))
            m->InsertTagAroundSelection(line, QString(), 1, true, false);
    }
    // 5. Outside every form, the new controls are offered a FORM of their
    // own: the FORM dialog wraps them when it ends with OK.
    const int end = m->GetEditorSelStart();
    // Asked with the caret behind the new controls; if a form already surrounds them, the work
    // ends here.
    if (!CaretOutsideEveryForm())
        return;
    // Selects exactly what was inserted, for the FORM dialog to wrap: a start of 120 and an end of
    // 165 select 45 characters.
    m->SetEditorSelStart(start);
    m->SetEditorSelLength(end - start);
    std::unique_ptr<TFormeFrm> form(new TFormeFrm(this));
    FormeFrm = form.get();
    ShowModal(form.get());
    // Cleared before form is destroyed at the end of the method, so the global pointer never
    // outlives the dialog.
    FormeFrm = nullptr;
}

void TBoitesFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TBoitesFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    int topic = 30;
    switch (ActiveKind()) {
    case FormElementKind::CheckBox: topic = 30; break;
    case FormElementKind::Radio: topic = 32; break;
    case FormElementKind::ListBox: topic = 34; break;
    case FormElementKind::ComboBox: topic = 36; break;
    case FormElementKind::TextArea: topic = 50; break;
    // Two kinds have a topic for each sort of control: a text box gives 40 for entry 1 and 38
    // otherwise, a button 44 for entry 1, 46 for entry 2 and 42 otherwise.
    case FormElementKind::TextBox: topic = TexteType->ItemIndex() == 1 ? 40 : 38; break;
    case FormElementKind::Button: topic = ButtonType->ItemIndex() == 1 ? 44 : ButtonType->ItemIndex() == 2 ? 46 : 42; break;
    case FormElementKind::Hidden: topic = 48; break;
    case FormElementKind::File: topic = 384; break;
    }
    ShowMoravelTopic(topic);
}

void TBoitesFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!EventsFrm)
        return;
    // The events of Explorer's form controls are marked as such; the others
    // are known to both browser families.
    const FormElementKind kind = ActiveKind();
    // The first list holds the events offered, the second those among them to be marked. Text
    // fields get the selection and key events, the other kinds click and double click.
    if (kind == FormElementKind::TextArea || kind == FormElementKind::TextBox)
        EventsFrm->EnableEvents({evFocus, evBlur, evChange, evSelect, evHelp, evKeyDown, evKeyPress, evKeyup, evMouseDown,
                                 evMouseUp, evMouseMove, evMouseOver, evMouseOut, evAfterUpdate, evBeforeUpdate},
                                {evHelp, evMouseDown, evMouseUp, evMouseMove, evMouseOver, evMouseOut, evAfterUpdate,
                                 evBeforeUpdate});
    else
        EventsFrm->EnableEvents({evClick, evDblClick, evFocus, evBlur, evChange, evHelp, evMouseDown, evMouseUp,
                                 evMouseMove, evMouseOver, evMouseOut, evAfterUpdate, evBeforeUpdate},
                                {evDblClick, evHelp, evMouseDown, evMouseUp, evMouseMove, evMouseOver, evMouseOut,
                                 evAfterUpdate, evBeforeUpdate});
    // What is entered stays in EventsFrm, where Fields picks it up when OK is pressed.
    ShowModal(EventsFrm);
}

bool TBoitesFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Enter in a new-value field adds its value.
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Pairs each new-value field with the button that adds its value.
            const std::pair<QLineEdit *, QPushButton *> adds[] = {
                {Edit15, Button4}, {Edit17, Button3}, {Edit18, Button7}, {Edit16, Button9}};
            for (const auto &[field, add] : adds)
                if (Watched == field && !field->text().isEmpty()) {
                    if (add->isEnabled())
                        add->click();
                    // The key is used up here even when the button is disabled; passed on, it
                    // would reach the default button, OK, and end the dialog. With an empty field
                    // the key does go on, so Enter then means OK.
                    return true;
                }
        }
    }
    // The handler of the button text runs again whenever the group gets a new size, and the event
    // still goes on to the group.
    if (Watched == ButtonGroup && Event->type() == QEvent::Resize)
        EditButtonChange(EditButton);
    return QDialog::eventFilter(Watched, Event);
}
