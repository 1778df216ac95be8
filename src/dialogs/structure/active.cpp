/*
 * Lets the user fill in an HTML OBJECT element over two tabs, one for attributes and one for PARAM
 * lines, and writes it into the page being edited. On showing, an element found in the main
 * window's SelectedText is parsed into a TObjectFields, which SetFields() spreads over the
 * controls. Fields() gathers the same structure again, together with the parts that have no
 * control and are carried through in members. OK checks the input, builds the tag and its body
 * from that structure and hands the text to the main window. Event handlers live in a separate
 * events form owned by the dialog and are picked up from there.
 */
#include "dialogs/structure/active.h"

#include "app/main.h"
#include "dialogs/structure/ParamPage.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

// The dialog in use, or null. The destructor resets it.
TActiveFrm *ActiveFrm = nullptr;

namespace {

// Adds a caption at Column and its edit at Column + 1, so the page's two halves start at columns 0
// and 2. Caption is a string table number, and the buddy link lets the label's access key reach
// the edit.
QLineEdit *ObjectLine(QWidget *Page, QGridLayout *Grid, int Row, int Column, const char *Name, int Caption)
{
    auto *label = new QLabel(LoadStr(Caption), Page);
    auto *edit = MakeControl<QLineEdit>(Page, Name);
    label->setBuddy(edit);
    Grid->addWidget(label, Row, Column);
    Grid->addWidget(edit, Row, Column + 1);
    return edit;
}

} // namespace

// Builds all the controls, then connects them, then sets the defaults. Control names are handed
// over as strings that match the members, so a renamed member needs its string changed too.
TActiveFrm::TActiveFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("ActiveFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ActiveX (Explorer)"));

    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    TabSheet1 = PageControl1->AddPage("TabSheet1", LoadStr(242));
    TabSheet2 = PageControl1->AddPage("TabSheet2", LoadStr(423));

    Label1 = MakeControl<QLabel>(TabSheet1, "Label1");
    Label1->setText(LoadStr(911));
    Label1->setWordWrap(true);
    Exp1 = MakeControl<QLabel>(TabSheet1, "Exp1");
    Exp1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    auto *grid = new QGridLayout;
    Edit4 = ObjectLine(TabSheet1, grid, 0, 0, "Edit4", 909);
    Edit3 = ObjectLine(TabSheet1, grid, 1, 0, "Edit3", 419);
    Edit2 = ObjectLine(TabSheet1, grid, 2, 0, "Edit2", 908);
    Edit1 = ObjectLine(TabSheet1, grid, 3, 0, "Edit1", 910);
    Edit8 = ObjectLine(TabSheet1, grid, 4, 0, "Edit8", 7713);
    Edit10 = ObjectLine(TabSheet1, grid, 5, 0, "Edit10", 913);
    Edit11 = ObjectLine(TabSheet1, grid, 6, 0, "Edit11", 914);

    auto *alignLabel = new QLabel(LoadStr(7742), TabSheet1);
    ComboBox2 = MakeControl<QComboBox>(TabSheet1, "ComboBox2");
    // Nine choices from consecutive strings. Their order matters, since SetFields() and Fields()
    // pass the alignment as the index in this list: string 407 is index 0 and string 415 is index
    // 8.
    for (int s = 407; s <= 415; ++s)
        ComboBox2->addItem(LoadStr(s));
    alignLabel->setBuddy(ComboBox2);
    grid->addWidget(alignLabel, 0, 2);
    grid->addWidget(ComboBox2, 0, 3);
    // Adds a number field to the right half of the grid. Four characters are just enough for the
    // upper limit of 9999.
    auto addUpDown = [&](int Row, const char *Name, int Caption, int Default) {
        auto *label = new QLabel(LoadStr(Caption), TabSheet1);
        auto *edit = MakeControl<TUpDownEdit>(TabSheet1, Name);
        edit->SetRange(0, 9999);
        edit->SetMaxLength(4);
        edit->SetPosition(Default);
        label->setBuddy(edit);
        grid->addWidget(label, Row, 2);
        grid->addWidget(edit, Row, 3);
        return edit;
    };
    // A new object starts at 320 by 240; an element read from the page replaces both values in
    // SetFields().
    EditWidth = addUpDown(1, "EditWidth", 238, 320);
    EditHeight = addUpDown(2, "EditHeight", 239, 240);
    VspaceEdit = ObjectLine(TabSheet1, grid, 3, 2, "VspaceEdit", 240);
    HSpaceEdit = ObjectLine(TabSheet1, grid, 4, 2, "HSpaceEdit", 241);
    Edit7 = addUpDown(5, "Edit7", 303, 0);
    Edit9 = ObjectLine(TabSheet1, grid, 6, 2, "Edit9", 915);
    CheckBox1 = MakeControl<QCheckBox>(TabSheet1, "CheckBox1");
    CheckBox1->setText(LoadStr(916));
    CheckBox2 = MakeControl<QCheckBox>(TabSheet1, "CheckBox2");
    CheckBox2->setText(LoadStr(917));
    grid->addWidget(CheckBox1, 7, 3);
    grid->addWidget(CheckBox2, 8, 3);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnMinimumWidth(3, 90);
    auto *top = new QHBoxLayout;
    top->addWidget(Exp1);
    top->addWidget(Label1, 1);
    auto *v1 = new QVBoxLayout(TabSheet1);
    v1->addLayout(top);
    v1->addLayout(grid);
    v1->addStretch(1);

    // The page has a layout of its own for the parameter lines; the dialog exchanges them as a
    // whole through SetLines() and Lines().
    Params = new TParamPage(TabSheet2, false);
    auto *v2 = new QVBoxLayout(TabSheet2);
    v2->addWidget(Params);

    BitBtnScript = MakeButton(this, "BitBtnScript", &TActiveFrm::BitBtnScriptClick);
    BitBtnScript->setText(LoadStr(2000));
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    Button1 = MakeButton(this, "Button1", &TActiveFrm::Button1Click);
    Button1->setText(LoadStr(2001));
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TActiveFrm::Button2Click);
    Button2->setText(LoadStr(2002));
    // The help button: its handler is Button3Click, not one named after the control.
    BitBtn1 = MakeButton(this, "BitBtn1", &TActiveFrm::Button3Click);
    BitBtn1->setText(LoadStr(2003));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));

    Bind(CheckBox1, &QCheckBox::toggled, this, &TActiveFrm::CheckBox1Click);
    // Both spacing fields share one handler, which tells them apart by its Sender.
    Bind(VspaceEdit, &QLineEdit::textChanged, this, &TActiveFrm::VspaceEditChange);
    Bind(HSpaceEdit, &QLineEdit::textChanged, this, &TActiveFrm::VspaceEditChange);

    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    // Put in front of the row that ButtonRow() made, so the script button comes ahead of OK,
    // Cancel and help.
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    v->addLayout(buttons);

    ComboBox2->setCurrentIndex(DefaultAlignItem);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}

TActiveFrm::~TActiveFrm()
{
    // Only the instance the global points to may clear it; another one being destroyed leaves it
    // alone.
    if (ActiveFrm == this)
        ActiveFrm = nullptr;
}

void TActiveFrm::showEvent(QShowEvent *Event)
{
    // The base class goes first, then the fields are filled, so a dialog shown again takes up the
    // current SelectedText.
    QDialog::showEvent(Event);
    FormShow(this);
}

void TActiveFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    PageControl1->SetActivePage(TabSheet1);
    // With nothing selected the controls are left as they are, which on the first showing means
    // the constructor's defaults.
    if (MainForm && !MainForm->SelectedText.isEmpty())
        SetFields(ReadObjectElement(MainForm->SelectedText));
    // Needed even without a selection, to bring the tab index field in line with the check box.
    CheckBox1Click(CheckBox1);
}

// The counterpart of Fields(): a member added to one has to be added to the other, or it is lost
// between reading an element and writing it back.
void TActiveFrm::SetFields(const TObjectFields &F)
{
    SetFieldText(Edit4, F.ClassId);
    SetFieldText(Edit3, F.CodeBase);
    SetFieldText(Edit2, F.Type);
    SetFieldText(Edit1, F.Standby);
    SetFieldText(Edit8, F.Name);
    SetFieldText(Edit10, F.CodeType);
    SetFieldText(Edit11, F.Data);
    ComboBox2->setCurrentIndex(F.Align);
    // Set as text and not as a position, so that a missing width stays an empty field instead of
    // turning into a number.
    EditWidth->SetText(F.Width);
    EditHeight->SetText(F.Height);
    SetFieldText(VspaceEdit, F.VSpace);
    SetFieldText(HSpaceEdit, F.HSpace);
    Edit7->SetText(F.Border);
    SetFieldText(Edit9, F.TabIndex);
    CheckBox1->setChecked(F.NoTab);
    CheckBox2->setChecked(F.Declare);
    // The handlers go to the events form, which keeps them until Fields() asks for them.
    m_events->EventCode = F.Events;
    // These three have no control of their own. They are held untouched and returned by Fields(),
    // so that parts of the element the user can't see here are passed on to the builder.
    m_kept = F.Kept;
    m_rest = F.Body.Rest;
    m_read = F.Read;
    Params->SetLines(F.Body.Params);
    // toggled is not emitted when setChecked() changes nothing, so the dependent field is updated
    // by hand.
    CheckBox1Click(CheckBox1);
}

TObjectFields TActiveFrm::Fields() const
{
    TObjectFields f;
    f.ClassId = Edit4->text();
    f.CodeBase = Edit3->text();
    f.Type = Edit2->text();
    f.Standby = Edit1->text();
    f.Name = Edit8->text();
    f.CodeType = Edit10->text();
    f.Data = Edit11->text();
    f.Align = ComboBox2->currentIndex();
    // An empty field gives an empty string, which is not the same as a width of 0. Otherwise the
    // number comes from the control's position, not from the text typed.
    f.Width = EditWidth->Text().isEmpty() ? QString() : QString::number(EditWidth->Position());
    f.Height = EditHeight->Text().isEmpty() ? QString() : QString::number(EditHeight->Position());
    f.VSpace = VspaceEdit->text();
    f.HSpace = HSpaceEdit->text();
    f.Border = QString::number(Edit7->Position());
    f.TabIndex = Edit9->text();
    f.NoTab = CheckBox1->isChecked();
    f.Declare = CheckBox2->isChecked();
    f.Events = m_events->EventCode;
    f.Kept = m_kept;
    f.Body.Params = Params->Lines();
    f.Body.Rest = m_rest;
    f.Read = m_read;
    return f;
}

void TActiveFrm::CheckBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // An object left out of the tab order has no use for a tab index. The field is only disabled:
    // its text stays and Fields() still returns it.
    Edit9->setEnabled(!CheckBox1->isChecked());
}

void TActiveFrm::VspaceEditChange(QObject *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    // SizeFieldText() serves as the test: text it would return changed is not a valid size. The
    // whole field is then emptied rather than corrected, and this happens on the keystroke that
    // made it invalid.
    if (edit && SizeFieldText(edit->text()) != edit->text())
        edit->clear();
}

void TActiveFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The two lists hold the same 17 events and have to be kept alike when one is added. The
    // result of the form is not looked at here; what was entered is read later from m_events.
    m_events->EnableEvents({evAfterUpdate, evBeforeUpdate, evBlur, evClick, evDblClick, evFocus, evHelp, evKeyDown,
                            evKeyPress, evKeyup, evLoad, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp,
                            evReadyStateChange},
                           {evAfterUpdate, evBeforeUpdate, evBlur, evClick, evDblClick, evFocus, evHelp, evKeyDown,
                            evKeyPress, evKeyup, evLoad, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp,
                            evReadyStateChange});
    ShowModal(m_events.get());
}

void TActiveFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(372);
}

void TActiveFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// Each failed check returns without done(), which leaves the dialog open with its input intact.
// Nothing is written to the page before all checks have passed.
void TActiveFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    // An object needs a class or its data: one that names its data file
    // (an SVG picture, a page) has no class id.
    if (Edit4->text().isEmpty() && Edit11->text().isEmpty()) {
        MessageBox(LoadStr(114), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Without an open page there is nowhere to insert, and OK does nothing.
    if (!f || !f->ActiveMDIChild())
        return;
    // Taken once, so that the tag and the body are built from the same state of the controls.
    const TObjectFields fields = Fields();
    const QString tag = BuildObjectTag(fields, m_events->GetEventAttributes());
    // An element written back in its place keeps the line break after it
    // as the page had it: pressed again, OK adds none.
    const bool replacing = f->GetEditorSelLength() > 0;
    // True for a new element, and for a replaced one with no line break behind it. False only when
    // the selection being replaced is already followed by one.
    const bool lineEnd = !replacing || !f->LineBreakAfterSelection();
    f->InsertTagAroundSelection(BuildObjectElement(tag, fields.Body, QStringLiteral("</OBJECT>"), lineEnd), QString(),
                                replacing ? 12 : 1, true, true);
    done(mrOk);
}
