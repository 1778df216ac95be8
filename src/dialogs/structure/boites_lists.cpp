// The value pages of the form-element dialog: check boxes, radio buttons,
// the list box and the combo box, and the commands that build their values.

#include "dialogs/structure/boites.h"

#include "dialogs/structure/ValueLists.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using platform::LoadStr;
using structure::TElementBox;
using structure::TValueListBox;

// Joins the buttons of the four value pages to the editors that hold the values, and enables each
// button from what its editor reports. A click is passed to a TElementBox or a TValueListBox,
// whose changed signal is connected to one of the two update methods; typing in a new-value field
// reaches both through Edit15Change. The combo page keeps its values in ComboBox1 and ListBox2,
// and CheckBox6 decides which one shows and which one is copied into the other.
void TBoitesFrm::UpdateElementButtons()
{
    const struct
    {
        TElementBox *Box;
        QLineEdit *Field;
        QPushButton *Add, *Edit, *Erase, *Up, *Down;
    } pages[] = {{ScrollBox1, Edit15, Button4, Button11, Button5, HautBtn, BasBtn},
                 {ScrollBox2, Edit17, Button3, Button14, Button6, HautBtn2, BasBtn2}};
    for (const auto &p : pages) {
        // Add waits until an in-place edit is over. The text is not trimmed, so a single space is
        // enough to enable it.
        p.Add->setEnabled(!p.Field->text().isEmpty() && !p.Box->Editing());
        p.Edit->setEnabled(p.Box->CanEdit());
        p.Erase->setEnabled(p.Box->CanErase());
        p.Up->setEnabled(p.Box->CanMoveUp());
        p.Down->setEnabled(p.Box->CanMoveDown());
    }
}

void TBoitesFrm::UpdateListButtons()
{
    Button7->setEnabled(!Edit18->text().isEmpty() && !ListBox1->Editing());
    Button15->setEnabled(ListBox1->CanEdit());
    Button8->setEnabled(ListBox1->CanErase());
    HautBtn3->setEnabled(ListBox1->CanMoveUp());
    BasBtn3->setEnabled(ListBox1->CanMoveDown());
    // The combo's values are edited in its list, while the list shows.
    const bool list = CheckBox6->isChecked();
    // Unlike the commands below, Add does not depend on the list showing, because Button9Click
    // adds to both controls.
    Button9->setEnabled(!Edit16->text().isEmpty() && !ListBox2->Editing());
    Button12->setEnabled(list && ListBox2->CanEdit());
    Button10->setEnabled(list && ListBox2->CanErase());
    HautBtn4->setEnabled(list && ListBox2->CanMoveUp());
    BasBtn4->setEnabled(list && ListBox2->CanMoveDown());
}

// Serves the new-value fields of all four pages. Sender is not looked at, so both groups of
// buttons are refreshed whichever field changed.
void TBoitesFrm::Edit15Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    UpdateElementButtons();
    UpdateListButtons();
}

// ----- Check boxes and radio buttons -------------------------------------------------------

void TBoitesFrm::AddElement(TElementBox *Box, QLineEdit *Field, QCheckBox *Checked)
{
    // When the box refuses the element, the message shows and the field keeps its text, so the
    // user can correct it instead of typing it again.
    if (!Box->AddElement(Field->text(), Checked->isChecked())) {
        platform::MessageBox(LoadStr(27), LoadStr(5000), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // Clearing the field runs Edit15Change, which disables Add until something is typed again.
    Field->clear();
    Box->setFocus();
}

void TBoitesFrm::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    AddElement(ScrollBox1, Edit15, CheckBox3);
}

void TBoitesFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    AddElement(ScrollBox2, Edit17, CheckBox4);
}

void TBoitesFrm::Button11Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox1->EditElement();
}

void TBoitesFrm::Button14Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox2->EditElement();
}

void TBoitesFrm::Button5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox1->EraseElement();
}

void TBoitesFrm::Button6Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox2->EraseElement();
}

void TBoitesFrm::HautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox1->MoveUp();
}

void TBoitesFrm::BasBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox1->MoveDown();
}

void TBoitesFrm::HautBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox2->MoveUp();
}

void TBoitesFrm::BasBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ScrollBox2->MoveDown();
}

// ----- List box and combo box ----------------------------------------------------------------

void TBoitesFrm::ButtonClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox1->AddValue(Edit18->text());
    Edit18->clear();
    ListBox1->setFocus();
}

// Adds the value to both controls, whichever one shows, so it is there after a switch. The text is
// read first because the field is cleared before the focus moves.
void TBoitesFrm::Button9Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString value = Edit16->text();
    ComboBox1->addItem(value);
    ListBox2->AddValue(value);
    Edit16->clear();
    if (CheckBox6->isChecked())
        ListBox2->setFocus();
    else
        ComboBox1->setFocus();
}

void TBoitesFrm::Button15Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox1->EditValue();
}

void TBoitesFrm::Button12Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox2->EditValue();
}

// BuildValuePages binds this to Button8 alone; the combo page erases through Button10Click.
void TBoitesFrm::Button89Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox1->EraseValue();
}

void TBoitesFrm::Button10Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox2->EraseValue();
}

void TBoitesFrm::HautBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox1->MoveUp();
}

void TBoitesFrm::BasBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox1->MoveDown();
}

void TBoitesFrm::HautBtn4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox2->MoveUp();
}

void TBoitesFrm::BasBtn4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ListBox2->MoveDown();
}

void TBoitesFrm::CheckBox6Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The handler runs on clicked, when the box already has its new state: checked means that the
    // list is about to show.
    if (CheckBox6->isChecked()) {
        QStringList values;
        for (int i = 0; i < ComboBox1->count(); ++i)
            values << ComboBox1->itemText(i);
        // The list is filled from the combo box, in the same order, before it becomes visible.
        ListBox2->SetValues(values);
        ComboBox1->hide();
        ListBox2->show();
        HautBtn4->show();
        BasBtn4->show();
    } else {
        // An edit still open is committed before the values are read, so that they are taken with
        // the edit closed.
        ListBox2->CommitEdit();
        const QStringList values = ListBox2->Values();
        // addItems appends, so the old items must go first: with a and b in both controls, the
        // combo box would otherwise end up with a, b, a, b.
        ComboBox1->clear();
        ComboBox1->addItems(values);
        ListBox2->hide();
        HautBtn4->hide();
        BasBtn4->hide();
        ComboBox1->show();
    }
    // The edit, erase and arrow buttons also depend on CheckBox6, so they are refreshed once the
    // switch is complete.
    UpdateListButtons();
}
