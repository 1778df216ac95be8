/*
 * Builds a small dialog with three exclusive choices, a check box and two buttons that close it
 * with a result. The constructor only creates and lays out the controls; FormShow, run from the
 * show event, gives them their texts. The opener reads the choice and the check box after the
 * dialog closes.
 */
#include "app/Import.h"

#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::ButtonRow;
using platform::MakeButton;
using platform::MakeControl;
using platform::LoadStr;

TImportFrm *ImportFrm = nullptr;

TImportFrm::TImportFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("ImportFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = MakeControl<QLabel>(this, "Label1");
    Label1->setWordWrap(true);
    RadioGroup1 = MakeControl<QGroupBox>(this, "RadioGroup1");
    // Makes the buttons exclusive. Each id is the button's index in RadioItems, which lets
    // ItemIndex return the checked id directly.
    m_items = new QButtonGroup(this);
    auto *items = new QVBoxLayout(RadioGroup1);
    for (int i = 0; i < 3; ++i) {
        RadioItems[i] = new QRadioButton(RadioGroup1);
        m_items->addButton(RadioItems[i], i);
        items->addWidget(RadioItems[i]);
    }
    CheckBox1 = MakeControl<QCheckBox>(this, "CheckBox1");
    Button1 = MakeButton(this, "Button1", &TImportFrm::Button1Click);
    // Enter then works as a click on this button.
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TImportFrm::Button2Click);

    auto *buttons = ButtonRow({Button1, Button2});
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(RadioGroup1);
    v->addWidget(CheckBox1);
    v->addLayout(buttons);
    Label1->setMinimumWidth(320);
    // The dialog keeps to the size its contents need, so it adapts when FormShow puts in texts of
    // another length, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Gives -1 while nothing is checked, as before the first show.
int TImportFrm::ItemIndex() const { return m_items->checkedId(); }

void TImportFrm::SetItemIndex(int Index)
{
    // An index out of range is ignored and the present choice stays.
    if (Index >= 0 && Index < 3)
        RadioItems[Index]->setChecked(true);
}

void TImportFrm::showEvent(QShowEvent *Event)
{
    // Each show event leads to FormShow, so a choice made before the dialog is shown is lost;
    // SetItemIndex has to be called after that.
    QDialog::showEvent(Event);
    FormShow(this);
}

void TImportFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    platform::Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Label1->setText(LoadStr(625));
    RadioGroup1->setTitle(LoadStr(626));
    // The three items use the consecutive strings 627, 628 and 629, so their order in the string
    // table is the order on the form.
    for (int i = 0; i < 3; ++i)
        RadioItems[i]->setText(LoadStr(627 + i));
    // The first item is chosen again at each show, while the check box keeps its state.
    SetItemIndex(0);
    CheckBox1->setText(LoadStr(7748));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    setWindowTitle(LoadStr(630));
}

void TImportFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(platform::mrOk);
}

void TImportFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(platform::mrCancel);
}
