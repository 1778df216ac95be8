/*
 * Shows a dialog that edits a horizontal rule tag and draws a scaled sample of it. The controls
 * hold the whole state: Fields gathers them for BuildHrTag, and PlaceSample redraws the sample
 * from them after a change. When text is selected in the main window, showing the dialog first
 * loads the controls from that text and keeps the tag they yield. OK builds the tag again,
 * compares it with the kept one to leave untouched attributes as the page wrote them, and inserts
 * the result.
 */
#include "dialogs/page/Hr.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

THrFrm *HrFrm = nullptr;

THrFrm::THrFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("HrFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label2 = MakeControl<QLabel>(this, "Label2");

    EsquisseBox = MakeControl<QGroupBox>(this, "EsquisseBox");
    auto *sample = new QVBoxLayout(EsquisseBox);
    Panel2 = MakeControl<QFrame>(EsquisseBox, "Panel2");
    Panel2->setFixedHeight(40);
    Panel2->setMinimumWidth(300);
    Panel2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Panel3 sits in no layout, so Panel2's size changes have to be watched here for PlaceSample
    // to position it by hand.
    Panel2->installEventFilter(this);
    sample->addWidget(Panel2);
    Panel3 = MakeControl<QFrame>(Panel2, "Panel3");
    // Without this the palette colour that PlaceSample sets would not be painted as the line's
    // colour.
    Panel3->setAutoFillBackground(true);

    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
    auto *line = new QGridLayout(GroupBox1);
    Label7 = MakeControl<QLabel>(GroupBox1, "Label7");
    Edit1 = MakeControl<TUpDownEdit>(GroupBox1, "Edit1");
    Edit1->SetMaxLength(3);
    Edit1->SetRange(0, 100);
    Edit1->SetPosition(100);
    Label7->setBuddy(Edit1);
    LargeurCheck = MakeControl<QCheckBox>(GroupBox1, "LargeurCheck");
    LargeurCheck->setText(QStringLiteral("%"));
    LargeurCheck->setChecked(true);
    Label4 = MakeControl<QLabel>(GroupBox1, "Label4");
    Edit2 = MakeControl<TUpDownEdit>(GroupBox1, "Edit2");
    Edit2->SetMaxLength(2);
    Edit2->SetRange(1, 10);
    Edit2->SetPosition(2);
    Label4->setBuddy(Edit2);
    Label6 = MakeControl<QLabel>(GroupBox1, "Label6");
    Label3 = MakeControl<QLabel>(GroupBox1, "Label3");
    ColorButton1 = MakeControl<TColorPickButton>(GroupBox1, "ColorButton1");
    ColorButton1->setFixedSize(46, 24);
    ColorButton1->SetColor(QColor(0, 0, 0));
    Label3->setBuddy(ColorButton1);
    Exp1 = MakeControl<QLabel>(GroupBox1, "Exp1");
    Exp1->setFixedSize(16, 16);
    Exp1->setScaledContents(true);
    line->addWidget(Label7, 0, 0);
    line->addWidget(Edit1, 0, 1);
    line->addWidget(LargeurCheck, 0, 2);
    line->addWidget(Label4, 1, 0);
    line->addWidget(Edit2, 1, 1);
    line->addWidget(Label6, 1, 2);
    line->addWidget(Label3, 2, 0);
    line->addWidget(ColorButton1, 2, 1);
    line->addWidget(Exp1, 2, 2);
    line->setColumnStretch(3, 1);

    RadioGroup1 = MakeControl<TRadioGroup>(this, "RadioGroup1");
    RadioGroup1->SetColumns(3);
    CheckBox2 = MakeControl<QCheckBox>(this, "CheckBox2");
    CheckBox2->setChecked(true);

    BitBtnScript = MakeButton(this, "BitBtnScript", &THrFrm::BitBtnScriptClick);
    Button1 = MakeButton(this, "Button1", &THrFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &THrFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &THrFrm::Button3Click);

    // Connected after the starting values are set, so a change handler cannot reach PlaceSample
    // while some of the controls it reads do not exist yet.
    Bind(Edit1, &TUpDownEdit::Change, this, &THrFrm::Edit1Change);
    Bind(Edit2, &TUpDownEdit::Change, this, &THrFrm::Edit2Change);
    Bind(LargeurCheck, &QCheckBox::clicked, this, &THrFrm::LargeurCheckClick);
    Bind(RadioGroup1, &TRadioGroup::Click, this, &THrFrm::RadioGroup1Click);
    Bind(CheckBox2, &QCheckBox::clicked, this, &THrFrm::CheckBox2Click);
    ColorButton1->OnColorChange = [this](QObject *S) { ColorButton1ColorChange(S); };
    ColorButton1->OnDblClick = [this](QObject *S) { ColorButton1DblClick(S); };

    // FormCreate: pictures, captions and the alignments.
    Exp1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    setWindowTitle(LoadStr(270));
    Label2->setText(LoadStr(259));
    EsquisseBox->setTitle(LoadStr(232));
    GroupBox1->setTitle(LoadStr(261));
    Label7->setText(LoadStr(262));
    Label4->setText(LoadStr(263));
    Label6->setText(LoadStr(264));
    Label3->setText(LoadStr(266));
    ColorButton1->SetButtonCaption(LoadStr(922));
    RadioGroup1->setTitle(LoadStr(671));
    RadioGroup1->SetItems({LoadStr(269), LoadStr(267), LoadStr(268)});
    // The item order is also the meaning of the index in PlaceSample: 0 left, 1 centred, 2 right.
    // Reordering the captions means changing that switch too.
    RadioGroup1->SetItemIndex(1);
    CheckBox2->setText(LoadStr(260));
    BitBtnScript->setText(LoadStr(2000));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));

    auto *middle = new QHBoxLayout;
    middle->addWidget(GroupBox1, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(RadioGroup1);
    right->addWidget(CheckBox2);
    right->addStretch(1);
    middle->addLayout(right);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label2);
    v->addWidget(EsquisseBox);
    v->addLayout(middle);
    v->addSpacing(4);
    v->addLayout(buttons);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

THrFrm::~THrFrm()
{
    // Only the instance the global points at clears it, so destroying another one leaves the
    // pointer intact.
    if (HrFrm == this)
        HrFrm = nullptr;
}

bool THrFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The sample keeps its scale when its area takes its size.
    if (Watched == Panel2 && Event->type() == QEvent::Resize)
        PlaceSample();
    // The resize is only observed; the event still goes on to Panel2.
    return QDialog::eventFilter(Watched, Event);
}

void THrFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

// Draws the sample from the defaults first, then lets a selection replace them. Any non-empty
// selection is handed to ReadHrTag; its content is not checked here.
void THrFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    PlaceSample();
    if (MainForm && !MainForm->SelectedText.isEmpty())
        ReadExistingTag();
}

// Fills the controls from the selected tag. The kept tag is built from the controls rather than
// from the fields read, so a value the edits corrected on loading does not later look like a
// change by the user.
void THrFrm::ReadExistingTag()
{
    const THrFields f = ReadHrTag(MainForm->SelectedText);
    LargeurCheck->setChecked(f.Percent);
    // setChecked does not emit clicked, so the handler is called by hand. It must run before the
    // width is set: a width of 600 pixels needs the limit of 9999 in place, not the 100 of percent
    // mode.
    LargeurCheckClick(LargeurCheck);
    Edit1->SetText(f.Width);
    Edit2->SetText(f.Size);
    RadioGroup1->SetItemIndex(f.Align);
    ColorButton1->SetColor(f.Color);
    CheckBox2->setChecked(f.Shade);
    m_events->EventCode = f.Events;
    PlaceSample();
    // What the user leaves alone goes back as the page had it.
    m_tagAsShown = BuildHrTag(Fields(), m_events->GetEventAttributes());
}

// Width and size are taken as text, so an emptied edit reaches BuildHrTag as empty rather than as
// a number.
THrFields THrFrm::Fields() const
{
    THrFields f;
    f.Percent = LargeurCheck->isChecked();
    f.Width = Edit1->Text();
    f.Size = Edit2->Text();
    f.Align = RadioGroup1->ItemIndex();
    f.Shade = CheckBox2->isChecked();
    f.Color = ColorButton1->Color();
    f.Events = m_events->EventCode;
    return f;
}

// Scales the line to the panel. With a panel 303 wide, the area is 300; a position of 50 gives a
// width of 150, and centring puts its left edge at (303 - 150) / 2 = 76.
void THrFrm::PlaceSample()
{
    const int area = Panel2->width() - 3;
    const int position = Edit1->Position();
    // An empty width or a position above 100, such as 600 pixels, is drawn across the full area.
    const int w = (position <= 100 && !Edit1->Text().isEmpty()) ? position : 100;
    // A width of 0 still leaves one pixel to see.
    const int width = std::max(1, area * w / 100);
    // Text that is no number counts as 1, so the sample has a height while the edit is empty.
    const int size = std::clamp(StrToIntDef(Edit2->Text(), 1), 1, 10);
    const bool shaded = CheckBox2->isChecked();
    // The sunken frame takes one pixel above and one below, so a shaded size of 2 is drawn 4 high
    // and keeps 2 inside.
    const int height = size + (shaded ? 2 : 0);
    Panel3->setFrameStyle(shaded ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    Panel3->setLineWidth(1);
    QPalette p = Panel3->palette();
    p.setColor(QPalette::Window, ColorButton1->Color());
    Panel3->setPalette(p);
    int left = 1;
    switch (RadioGroup1->ItemIndex()) {
    case 1:
        left = (Panel2->width() - width) / 2;
        break;
    case 2:
        left = Panel2->width() - width;
        break;
    default:
        break;
    }
    Panel3->setGeometry(left, (Panel2->height() - height) / 2, width, height);
}

// Replaces text that HrWidthText does not accept. The nested call made by SetText places the
// sample, hence the return. HrWidthText must give its own results back unchanged, or the calls
// would never end.
void THrFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = HrWidthText(Edit1->Text(), LargeurCheck->isChecked());
    if (kept != Edit1->Text()) {
        Edit1->SetText(kept); // runs this again
        return;
    }
    PlaceSample();
}

// Follows the same pattern as Edit1Change, with the same demand on HrSizeText.
void THrFrm::Edit2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = HrSizeText(Edit2->Text());
    if (kept != Edit2->Text()) {
        Edit2->SetText(kept);
        return;
    }
    PlaceSample();
}

void THrFrm::LargeurCheckClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (LargeurCheck->isChecked()) {
        // The text comes down to 100 before the maximum does. Going the other way the number
        // stays, so 80 percent becomes 80 pixels.
        if (Edit1->Position() > 100)
            Edit1->SetText(QStringLiteral("100"));
        Edit1->SetMax(100);
        Edit1->SetMaxLength(3);
    } else {
        Edit1->SetMax(9999);
        Edit1->SetMaxLength(4);
    }
    PlaceSample();
}

void THrFrm::RadioGroup1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    PlaceSample();
}

void THrFrm::CheckBox2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    PlaceSample();
}

void THrFrm::ColorButton1ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    PlaceSample();
}

void THrFrm::ColorButton1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ChooseButtonColour(ColorButton1, ColorButton1->Color());
}

void THrFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_events->EnableEvents({evClick, evDblClick, evHelp, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp},
                           {evClick, evDblClick, evHelp, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp});
    // The result is not looked at: Fields and OK read the handlers from m_events itself.
    ShowModal(m_events.get());
}

void THrFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(78);
}

// Nothing has to be undone, since the page is written only by OK.
void THrFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// Without a main form or an open child window there is nowhere to insert, so the dialog stays open
// with its values.
void THrFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    if (!f || !f->ActiveMDIChild())
        return;
    // Built from the same two sources as the kept tag, so the texts differ only where the user
    // changed something.
    QString tag = BuildHrTag(Fields(), m_events->GetEventAttributes());
    if (!f->SelectedText.isEmpty() && !m_tagAsShown.isEmpty())
        tag = KeepUntouched(tag, m_tagAsShown, f->SelectedText, HrAttributeNames());
    // The closing text is empty because a rule has no end tag.
    f->InsertTagAroundSelection(tag, QString(), f->SelectedText.isEmpty() ? 1 : 12, true, true);
    done(mrOk);
}
