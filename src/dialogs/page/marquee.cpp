/*
 * Lets the user compose a scrolling text banner, previews it live and writes its opening and
 * closing text around the selection in the active page. The constructor creates the controls,
 * connects them and sets the defaults; the change handlers then correct what is typed and recolour
 * the preview. While the dialog is open, a timer reads the scroll settings straight from the
 * controls, advances m_preview and moves the sample label to its offset. OK collects the settings
 * through Fields() and combines them with the script attributes held by m_events. The timer starts
 * on show and is stopped by closing, OK, Cancel and destruction.
 */
#include "dialogs/page/marquee.h"

#include "app/main.h"
#include "controls/CaptionButton.h"
#include "controls/ColorButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace platform;

TMarqueeFrm *MarqueeFrm = nullptr;

TMarqueeFrm::TMarqueeFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("MarqueeFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = MakeControl<QLabel>(this, "Label1");
    Exp1 = MakeControl<QLabel>(this, "Exp1");
    Exp1->setFixedSize(16, 16);
    Exp1->setScaledContents(true);

    // ----- Properties ------------------------------------------------------------------------------
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
    // Sets both the numeric range and the digit count, which have to agree: 100 needs three digits
    // and 9999 needs four.
    auto upDown = [](QWidget *Parent, const char *Name, int Min, int Max, int Digits) {
        auto *e = MakeControl<TUpDownEdit>(Parent, Name);
        e->SetRange(Min, Max);
        e->SetMaxLength(Digits);
        return e;
    };
    Label5 = MakeControl<QLabel>(GroupBox1, "Label5");
    // Width and height start with the percent limits because both percent boxes are ticked by
    // default. PercentClick replaces these limits when a box is clicked.
    EditWidth = upDown(GroupBox1, "EditWidth", 0, 100, 3);
    LargeurCheck = MakeControl<QCheckBox>(GroupBox1, "LargeurCheck");
    Label6 = MakeControl<QLabel>(GroupBox1, "Label6");
    EditHeight = upDown(GroupBox1, "EditHeight", 0, 100, 3);
    HauteurCheck = MakeControl<QCheckBox>(GroupBox1, "HauteurCheck");
    Label7 = MakeControl<QLabel>(GroupBox1, "Label7");
    EditVspace = upDown(GroupBox1, "EditVspace", 0, 9999, 4);
    Label8 = MakeControl<QLabel>(GroupBox1, "Label8");
    EditHspace = upDown(GroupBox1, "EditHspace", 0, 9999, 4);
    Label3 = MakeControl<QLabel>(GroupBox1, "Label3");
    // The lower bound of -1 admits the value that the label beside the box gives as infinite.
    Edit1 = upDown(GroupBox1, "Edit1", -1, 9999, 4);
    Label11 = MakeControl<QLabel>(GroupBox1, "Label11");
    Label2 = MakeControl<QLabel>(GroupBox1, "Label2");
    ComboBox1 = MakeControl<QComboBox>(GroupBox1, "ComboBox1");
    // The buddy links let a mnemonic in a label's text move the focus to its field.
    Label5->setBuddy(EditWidth);
    Label6->setBuddy(EditHeight);
    Label7->setBuddy(EditVspace);
    Label8->setBuddy(EditHspace);
    Label3->setBuddy(Edit1);
    Label2->setBuddy(ComboBox1);
    {
        auto *g = new QGridLayout(GroupBox1);
        g->addWidget(Label5, 0, 0);
        g->addWidget(EditWidth, 0, 1);
        g->addWidget(LargeurCheck, 0, 2);
        g->addWidget(Label6, 1, 0);
        g->addWidget(EditHeight, 1, 1);
        g->addWidget(HauteurCheck, 1, 2);
        g->addWidget(Label7, 2, 0);
        g->addWidget(EditVspace, 2, 1);
        g->addWidget(Label8, 3, 0);
        g->addWidget(EditHspace, 3, 1);
        g->addWidget(Label3, 4, 0);
        g->addWidget(Edit1, 4, 1);
        g->addWidget(Label11, 4, 2);
        g->addWidget(Label2, 5, 0);
        g->addWidget(ComboBox1, 5, 1, 1, 2);
        // Column 3 and row 6 hold no widget; they take up the spare space so that the fields stay
        // together at the top left.
        g->setColumnStretch(3, 1);
        g->setRowStretch(6, 1);
    }

    RadioGroup1 = MakeControl<TRadioGroup>(this, "RadioGroup1");
    RadioGroup3 = MakeControl<TRadioGroup>(this, "RadioGroup3");
    RadioGroup3->SetColumns(2);

    GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2");
    Label9 = MakeControl<QLabel>(GroupBox2, "Label9");
    EditTotal = upDown(GroupBox2, "EditTotal", 0, 9999, 4);
    Label10 = MakeControl<QLabel>(GroupBox2, "Label10");
    EditDelai = upDown(GroupBox2, "EditDelai", 0, 9999, 4);
    Label9->setBuddy(EditTotal);
    Label10->setBuddy(EditDelai);
    {
        auto *g = new QGridLayout(GroupBox2);
        g->addWidget(Label9, 0, 0);
        g->addWidget(EditTotal, 0, 1);
        g->addWidget(Label10, 1, 0);
        g->addWidget(EditDelai, 1, 1);
        g->setColumnStretch(2, 1);
    }

    GroupBox3 = MakeControl<QGroupBox>(this, "GroupBox3");
    Label13 = MakeControl<QLabel>(GroupBox3, "Label13");
    ColorButton1 = MakeControl<TColorPickButton>(GroupBox3, "ColorButton1");
    ColorButton1->setFixedSize(46, 24);
    Label4 = MakeControl<QLabel>(GroupBox3, "Label4");
    ColorButton2 = MakeControl<TColorPickButton>(GroupBox3, "ColorButton2");
    ColorButton2->setFixedSize(46, 24);
    Label13->setBuddy(ColorButton1);
    Label4->setBuddy(ColorButton2);
    {
        auto *g = new QGridLayout(GroupBox3);
        g->addWidget(Label13, 0, 0);
        g->addWidget(ColorButton1, 0, 1);
        g->addWidget(Label4, 1, 0);
        g->addWidget(ColorButton2, 1, 1);
        g->setColumnStretch(2, 1);
    }

    GroupBox4 = MakeControl<QGroupBox>(this, "GroupBox4");
    ScrollBox1 = MakeControl<QWidget>(GroupBox4, "ScrollBox1");
    ScrollBox1->setFixedHeight(36);
    // A plain child widget does not paint its own background by default. Without this, the colour
    // set by ColorButton2ColorChange would not show.
    ScrollBox1->setAutoFillBackground(true);
    ScrollBox1->installEventFilter(this);
    // The label is a child of the box but belongs to no layout, so the timer can move it freely
    // and the box clips it at its edges.
    Label12 = MakeControl<QLabel>(ScrollBox1, "Label12");
    {
        auto *v = new QVBoxLayout(GroupBox4);
        v->addWidget(ScrollBox1);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Applies until the first tick, when Timer1Timer takes the interval from the delay field.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    BitBtnScript = MakeButton(this, "BitBtnScript", &TMarqueeFrm::BitBtnScriptClick);
    Button1 = MakeButton(this, "Button1", &TMarqueeFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TMarqueeFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TMarqueeFrm::BitBtn1Click);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(Exp1, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->addWidget(RadioGroup1);
    right->addWidget(RadioGroup3);
    right->addWidget(GroupBox2);
    right->addWidget(GroupBox3);
    right->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(GroupBox1, 1);
    middle->addLayout(right, 1);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(middle);
    v->addWidget(GroupBox4);
    v->addLayout(buttons);
    // The help button, in place of the one of the title bar.
    TCaptionButton::HelpButton(this)->MakeRoom();
    // Ties the dialog to the size its layout asks for. The captions are set further down, and the
    // dialog follows their lengths without a size being given here.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Both size fields share one handler, and the four spacing and scroll fields share another;
    // the handlers tell them apart by the sender.
    Bind(EditWidth, &TUpDownEdit::Change, this, &TMarqueeFrm::EditSizeChange);
    Bind(EditHeight, &TUpDownEdit::Change, this, &TMarqueeFrm::EditSizeChange);
    Bind(EditVspace, &TUpDownEdit::Change, this, &TMarqueeFrm::SpaceChange);
    Bind(EditHspace, &TUpDownEdit::Change, this, &TMarqueeFrm::SpaceChange);
    Bind(EditTotal, &TUpDownEdit::Change, this, &TMarqueeFrm::SpaceChange);
    Bind(EditDelai, &TUpDownEdit::Change, this, &TMarqueeFrm::SpaceChange);
    Bind(LargeurCheck, &QCheckBox::clicked, this, &TMarqueeFrm::PercentClick);
    Bind(HauteurCheck, &QCheckBox::clicked, this, &TMarqueeFrm::PercentClick);
    // The loop field is checked when focus enters or leaves it, not at every change, so a lone
    // minus sign on the way to -1 is left alone during typing.
    Edit1->installEventFilter(this);
    ColorButton1->OnColorChange = [this](QObject *S) { ColorButton1ColorChange(S); };
    ColorButton2->OnColorChange = [this](QObject *S) { ColorButton2ColorChange(S); };
    ColorButton1->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
    ColorButton2->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };

    // FormCreate: help file, pictures, captions and list items.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    m_preview.Offset = MarqueeRange;
    Exp1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    setWindowTitle(QStringLiteral("Banner"));
    Label1->setText(QStringLiteral("This command allows creating a scrolling text banner."));
    GroupBox1->setTitle(LoadStr(242));
    Label5->setText(LoadStr(238));
    LargeurCheck->setText(QStringLiteral("%"));
    Label6->setText(LoadStr(239));
    HauteurCheck->setText(QStringLiteral("%"));
    Label7->setText(LoadStr(240));
    Label8->setText(LoadStr(241));
    Label3->setText(QStringLiteral("Loop:"));
    Label11->setText(QStringLiteral("(-1 = INFINITE)"));
    Label2->setText(QStringLiteral("Alignment:"));
    // The position in this list is what Fields() passes on as Align. Reordering the entries would
    // change the meaning of the number, so the code that turns it into text must change with them.
    // The two radio groups below follow the same rule for Behavior and Direction.
    ComboBox1->addItems({LoadStr(410), LoadStr(411), LoadStr(409), LoadStr(407), QStringLiteral("To the center")});
    ComboBox1->setCurrentIndex(0);
    RadioGroup1->setTitle(LoadStr(245));
    RadioGroup1->SetItems({LoadStr(250), QStringLiteral("Slide"), QStringLiteral("Alternate")});
    RadioGroup3->setTitle(LoadStr(309));
    RadioGroup3->SetItems({QStringLiteral("Left"), QStringLiteral("Right")});
    GroupBox2->setTitle(LoadStr(378));
    Label9->setText(QStringLiteral("Scroll amount:"));
    Label10->setText(QStringLiteral("Scroll delay:"));
    GroupBox3->setTitle(LoadStr(244));
    Label13->setText(LoadStr(248));
    Label4->setText(QStringLiteral("Background color:"));
    ColorButton1->SetButtonCaption(LoadStr(922));
    ColorButton2->SetButtonCaption(LoadStr(922));
    GroupBox4->setTitle(LoadStr(232));
    Label12->setText(QStringLiteral("This message is a preview of your result."));
    // With no layout to size it, the label must be fitted to its text here; MarqueeStep receives
    // this width on every tick.
    Label12->adjustSize();
    BitBtnScript->setText(LoadStr(2000));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));

    // The defaults.
    for (TUpDownEdit *e : {EditWidth, EditHeight, EditVspace, EditHspace, Edit1})
        e->SetText(QString());
    // setChecked does not emit clicked, so PercentClick does not run here. The limits given when
    // the fields were created must therefore already suit a ticked box.
    LargeurCheck->setChecked(true);
    HauteurCheck->setChecked(true);
    RadioGroup1->SetItemIndex(0);
    RadioGroup3->SetItemIndex(0);
    EditTotal->SetText(QStringLiteral("6"));
    EditDelai->SetText(QStringLiteral("16"));
    ColorButton1->SetColor(QColor(0, 0, 0));
    ColorButton2->SetColor(QColor(0xC0, 0xC0, 0xC0));
    // Called directly so that the preview takes the starting colours without relying on SetColor
    // to report a change.
    ColorButton1ColorChange(ColorButton1);
    ColorButton2ColorChange(ColorButton2);
}

TMarqueeFrm::~TMarqueeFrm()
{
    Timer1->stop();
    // The global is cleared only when it points to this dialog, so destroying one instance leaves
    // a pointer to another intact.
    if (MarqueeFrm == this)
        MarqueeFrm = nullptr;
}

// Runs at each show, so a dialog that is opened again gets its preview moving after OK or Cancel
// stopped it.
void TMarqueeFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

// The close button of the title bar arrives here without passing through Button2Click, so the
// timer has to be stopped here as well.
void TMarqueeFrm::closeEvent(QCloseEvent *Event)
{
    Timer1->stop();
    QDialog::closeEvent(Event);
}

// Both filters only observe: the event goes on to the base class, so the field still handles its
// focus change and the box its resize.
bool TMarqueeFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Edit1 && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut))
        Edit1Exit(Edit1);
    // Centres the label again at once for the new height, keeping its current horizontal offset,
    // instead of waiting for the next tick.
    if (Watched == ScrollBox1 && Event->type() == QEvent::Resize)
        Label12->move(m_preview.Offset, (ScrollBox1->height() - Label12->height()) / 2);
    return QDialog::eventFilter(Watched, Event);
}

void TMarqueeFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Puts back the short first interval, since the previous run left the one taken from the delay
    // field.
    Timer1->setInterval(100);
    Timer1->start();
}

// Takes one snapshot of the controls. Numbers stay as the text in their boxes, so an empty field
// remains distinct from a zero.
TMarqueeFields TMarqueeFrm::Fields() const
{
    TMarqueeFields f;
    f.Width = EditWidth->Text();
    f.WidthPercent = LargeurCheck->isChecked();
    f.Height = EditHeight->Text();
    f.HeightPercent = HauteurCheck->isChecked();
    f.VSpace = EditVspace->Text();
    f.HSpace = EditHspace->Text();
    f.Loop = Edit1->Text();
    // Qt reports -1 when nothing is selected; the maximum turns that into 0, the first entry. The
    // two radio groups get the same lower bound.
    f.Align = std::max(0, ComboBox1->currentIndex());
    f.Behavior = std::max(0, RadioGroup1->ItemIndex());
    f.Direction = std::max(0, RadioGroup3->ItemIndex());
    f.Amount = EditTotal->Text();
    f.Delay = EditDelai->Text();
    f.TextColor = ColorButton1->Color();
    f.BackColor = ColorButton2->Color();
    return f;
}

void TMarqueeFrm::Timer1Timer(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Read again at every tick, so a new delay takes effect from the next step without restarting
    // the preview by hand.
    Timer1->setInterval(MarqueeInterval(EditDelai->Text()));
    // MarqueeStep updates m_preview, and the label is then placed at the resulting offset. Both
    // widths are passed afresh because they decide where the text leaves the box. Vertically the
    // label is centred: in a box 36 high, a label 16 high sits at 10.
    MarqueeStep(m_preview, RadioGroup1->ItemIndex(), RadioGroup3->ItemIndex(), EditTotal->Text(), Label12->width(),
                ScrollBox1->width());
    Label12->move(m_preview.Offset, (ScrollBox1->height() - Label12->height()) / 2);
}

void TMarqueeFrm::EditSizeChange(QObject *Sender)
{
    auto *e = qobject_cast<TUpDownEdit *>(Sender);
    if (!e)
        return;
    // The width field pairs with LargeurCheck; any other sender is treated as the height field and
    // uses HauteurCheck. The same text can thus be kept or changed depending on the tick beside
    // it.
    const bool percent = (e == EditWidth ? LargeurCheck : HauteurCheck)->isChecked();
    const QString kept = MarqueeSizeText(e->Text(), percent);
    // The text is written back only when it differs, so a value already in its kept form causes no
    // further write if setting the text raises Change again.
    if (kept != e->Text()) {
        e->SetPosition(0);
        e->SetText(kept);
    }
}

// Despite its name, it also runs when the field gains focus, because the event filter calls it for
// both directions.
void TMarqueeFrm::Edit1Exit(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = MarqueeLoopText(Edit1->Text());
    if (kept != Edit1->Text())
        Edit1->SetText(kept);
}

// Serves the vertical and horizontal spacing as well as the scroll amount and delay, which all
// follow the rule in MarqueeSpaceText. A sender of another type is ignored.
void TMarqueeFrm::SpaceChange(QObject *Sender)
{
    auto *e = qobject_cast<TUpDownEdit *>(Sender);
    if (!e)
        return;
    const QString kept = MarqueeSpaceText(e->Text());
    if (kept != e->Text())
        e->SetText(kept);
}

void TMarqueeFrm::PercentClick(QObject *Sender)
{
    auto *box = qobject_cast<QCheckBox *>(Sender);
    if (!box)
        return;
    TUpDownEdit *e = box == LargeurCheck ? EditWidth : EditHeight;
    // Ticking brings the value down before narrowing the limits, so they meet a number that fits:
    // 450 becomes 100, while 80 stays. An empty box counts as 0 and stays empty. Unticking just
    // widens the limits and leaves the text alone.
    if (box->isChecked()) {
        if (StrToIntDef(e->Text(), 0) > 100)
            e->SetText(QStringLiteral("100"));
        e->SetMax(100);
        e->SetMaxLength(3);
    } else {
        e->SetMax(9999);
        e->SetMaxLength(4);
    }
}

void TMarqueeFrm::ColorButton1ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The palette is copied, changed in one role and set again, so the label's other colours
    // survive. WindowText is the role a label draws its text with.
    QPalette p = Label12->palette();
    p.setColor(QPalette::WindowText, ColorButton1->Color());
    Label12->setPalette(p);
}

void TMarqueeFrm::ColorButton2ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Window is the role used for the automatic background fill that the constructor switched on
    // for this box.
    QPalette p = ScrollBox1->palette();
    p.setColor(QPalette::Window, ColorButton2->Color());
    ScrollBox1->setPalette(p);
}

// Serves both colour buttons; the sender decides which one is changed, and its present colour is
// handed to the chooser.
void TMarqueeFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *button = qobject_cast<TColorPickButton *>(Sender);
    if (!button)
        return;
    ChooseButtonColour(button, button->Color());
}

void TMarqueeFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const auto events = {evAfterUpdate, evBeforeUpdate, evClick,     evDblClick, evHelp,
                         evKeyDown,     evKeyPress,     evKeyup,     evMouseDown, evMouseMove,
                         evMouseOut,    evMouseOver,    evMouseUp};
    // m_events belongs to the dialog and outlives this call, so what is entered in the script
    // window is still there when OK asks for the attributes, and when the window is opened again.
    m_events->EnableEvents(events, events);
    ShowModal(m_events.get());
}

void TMarqueeFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Both ends of the banner are built from this one snapshot, so they cannot disagree about a
    // setting.
    const TMarqueeFields f = Fields();
    TMainForm *m = MainForm;
    // With no main window or no active page nothing is inserted, yet the dialog still closes with
    // mrOk. A caller cannot take that result as proof that the page changed.
    if (m && m->ActiveMDIChild())
        m->InsertTagAroundSelection(BuildMarqueeBegin(f, m_events->GetEventAttributes()), MarqueeEndText(f), 2, true,
                                    true);
    Timer1->stop();
    done(mrOk);
}

void TMarqueeFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Stopped before done(), so the preview does not keep ticking in a hidden dialog that may be
    // shown again later.
    Timer1->stop();
    done(mrCancel);
}

void TMarqueeFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(18);
}
