/*
 * Runs a tabbed dialog over one frame record, Frame, in one of three modes. The constructor builds
 * all pages; the first show then runs FormShow, which fixes the mode, drops the pages that mode
 * does not use, sets the captions and copies Frame into the controls. While the user edits, change
 * handlers replace or empty number texts that break their rules. OK writes the fields of the mode
 * back into Frame, and Cancel leaves Frame alone. Frame, Floating and the active page must be set
 * before the dialog is shown, because FormShow reads them once.
 */
#include "dialogs/structure/Cadre.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TCadreFrm *CadreFrm = nullptr;

namespace {

// The leading number of an edit's text; false when it holds none.
bool CadreNumber(const QString &Text, int &Value)
{
    // The whole trimmed text has to be an integer: " 12 " gives 12, while "12px", an empty text or
    // a number too big for an int fail. toInt returns 0 on failure, so Value is then 0 and loses
    // what it held.
    bool ok = false;
    Value = Text.trimmed().toInt(&ok);
    return ok;
}

int CadreNumberOr(const QString &Text, int Default)
{
    // Default stands in for text that is no number, not for a number out of range. With Default 2,
    // "-" gives 2 but "-5" gives -5.
    int n = 0;
    return CadreNumber(Text, n) ? n : Default;
}

QLabel *BrowserMark(QWidget *Parent, const char *Name, const char *Bitmap)
{
    // The label keeps 16 by 16 pixels whatever the size of the pixmap, so the rows it stands in do
    // not shift.
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setPixmap(LoadBitmapResource(QLatin1String(Bitmap)));
    l->setFixedSize(16, 16);
    return l;
}

TUpDownEdit *UpDownEdit(QWidget *Parent, const char *Name, int Max, int Digits)
{
    // Max bounds the value and Digits the typed length, and callers must keep the two in step: 5
    // characters for 32767, 4 for 9999. With fewer characters the largest value could not be
    // typed.
    auto *e = MakeControl<TUpDownEdit>(Parent, Name);
    e->SetRange(0, Max);
    e->SetMaxLength(Digits);
    return e;
}

} // namespace

TCadreFrm::TCadreFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("CadreFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // All three pages are built whatever the mode, because the opener can still choose the active
    // page after construction and Mode reads that choice.
    CadrePgCtrl = MakeControl<TPageControl>(this, "CadrePgCtrl");
    TabSheet1 = CadrePgCtrl->AddPage("TabSheet1");
    TabSheet2 = CadrePgCtrl->AddPage("TabSheet2");
    TabSheet3 = CadrePgCtrl->AddPage("TabSheet3");
    BuildGeneralPage();
    BuildOtherPage();
    BuildFrameSetPage();

    Button1 = MakeButton(this, "Button1", &TCadreFrm::Button1Click);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = MakeButton(this, "Button2", &TCadreFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TCadreFrm::BitBtn1Click);
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));

    auto *v = new QVBoxLayout(this);
    v->addWidget(CadrePgCtrl);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn1}));
    // The window takes the size its layout asks for and cannot be dragged to another, so it
    // follows the layout when FormShow removes pages and hides controls.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TCadreFrm::BuildGeneralPage()
{
    // The rows run against the numbering: Edit2, the margin height, stands above Edit1, the margin
    // width. The captions wait for FormShow, since some of them depend on the mode.
    QWidget *p = TabSheet1;
    Label1 = MakeControl<QLabel>(p, "Label1");
    Label1->setWordWrap(true);
    Label4 = MakeControl<QLabel>(p, "Label4");
    ComboBox1 = MakeControl<QComboBox>(p, "ComboBox1");
    ComboBox1->setEditable(true);
    // Pressing Enter must not add the typed text to the list; SpeedButton1Click hands the box to
    // AddToComboHistory for that.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setMaxLength(512);
    ComboBox1->setMinimumWidth(280);
    SpeedButton1 = MakeControl<QToolButton>(p, "SpeedButton1");
    SpeedButton1->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    // A speed button: clicked, never in the tab order.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Bind(SpeedButton1, &QToolButton::clicked, this, &TCadreFrm::SpeedButton1Click);
    Label5 = MakeControl<QLabel>(p, "Label5");
    Edit4 = MakeControl<QLineEdit>(p, "Edit4");
    Edit4->setMaxLength(256);
    Label4->setBuddy(ComboBox1);
    Label5->setBuddy(Edit4);

    GroupBox1 = MakeControl<QGroupBox>(p, "GroupBox1");
    Label3 = MakeControl<QLabel>(GroupBox1, "Label3");
    Edit2 = UpDownEdit(GroupBox1, "Edit2", 32767, 5);
    Label2 = MakeControl<QLabel>(GroupBox1, "Label2");
    Edit1 = UpDownEdit(GroupBox1, "Edit1", 32767, 5);
    Bind(Edit1, &TUpDownEdit::Change, this, &TCadreFrm::Edit1Change);
    Bind(Edit2, &TUpDownEdit::Change, this, &TCadreFrm::Edit2Change);
    auto *margins = new QGridLayout(GroupBox1);
    margins->addWidget(Label3, 0, 0);
    margins->addWidget(Edit2, 0, 1);
    margins->addWidget(Label2, 1, 0);
    margins->addWidget(Edit1, 1, 1);
    margins->setColumnStretch(2, 1);

    RadioGroup1 = MakeControl<TRadioGroup>(p, "RadioGroup1");
    Bevel1 = MakeControl<QFrame>(p, "Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    CheckBox1 = MakeControl<QCheckBox>(Bevel1, "CheckBox1");
    auto *bevel = new QHBoxLayout(Bevel1);
    bevel->addWidget(CheckBox1);

    auto *fields = new QGridLayout;
    fields->addWidget(Label4, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(SpeedButton1, 0, 2);
    fields->addWidget(Label5, 1, 0);
    fields->addWidget(Edit4, 1, 1);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(GroupBox1, 1);
    boxes->addWidget(RadioGroup1, 1);
    auto *v = new QVBoxLayout(p);
    v->addWidget(Label1);
    v->addLayout(fields);
    v->addLayout(boxes);
    v->addWidget(Bevel1);
    v->addStretch(1);
}

void TCadreFrm::BuildOtherPage()
{
    // Both frame modes share this page, so it holds more than either shows. FormShow hides the
    // colour group for a floating frame, and the percent boxes, the spacing edits and the
    // alignment for a frame of a frameset.
    QWidget *p = TabSheet2;
    Label6 = MakeControl<QLabel>(p, "Label6");
    Label6->setWordWrap(true);
    CheckBox2 = MakeControl<QCheckBox>(p, "CheckBox2");

    GroupBox3 = MakeControl<QGroupBox>(p, "GroupBox3");
    Label11 = MakeControl<QLabel>(GroupBox3, "Label11");
    ColorButton1 = MakeControl<TColorPickButton>(GroupBox3, "ColorButton1");
    ColorButton1->setFixedSize(46, 24);
    ColorButton1->OnDblClick = [this](QObject *Sender) { ColorButtonDblClick(Sender); };
    Exp2 = BrowserMark(GroupBox3, "Exp2", "BMP_EXPLORER");
    Net1 = BrowserMark(GroupBox3, "Net1", "BMP_NETSCAPE");
    auto *colour = new QHBoxLayout(GroupBox3);
    colour->addWidget(Label11);
    colour->addWidget(ColorButton1);
    colour->addWidget(Exp2);
    colour->addWidget(Net1);
    colour->addStretch(1);

    GroupBox2 = MakeControl<QGroupBox>(p, "GroupBox2");
    Label8 = MakeControl<QLabel>(GroupBox2, "Label8");
    EditWidth = UpDownEdit(GroupBox2, "EditWidth", 9999, 4);
    LargeurCheck = MakeControl<QCheckBox>(GroupBox2, "LargeurCheck");
    Label7 = MakeControl<QLabel>(GroupBox2, "Label7");
    EditHeight = UpDownEdit(GroupBox2, "EditHeight", 9999, 4);
    HauteurCheck = MakeControl<QCheckBox>(GroupBox2, "HauteurCheck");
    Label9 = MakeControl<QLabel>(GroupBox2, "Label9");
    VspaceEdit = MakeControl<QLineEdit>(GroupBox2, "VspaceEdit");
    VspaceEdit->setMaxLength(4);
    VspaceEdit->setFixedWidth(60);
    Label10 = MakeControl<QLabel>(GroupBox2, "Label10");
    HSpaceEdit = MakeControl<QLineEdit>(GroupBox2, "HSpaceEdit");
    HSpaceEdit->setMaxLength(4);
    HSpaceEdit->setFixedWidth(60);
    LargeurCheck->setText(QStringLiteral("%"));
    HauteurCheck->setText(QStringLiteral("%"));
    Bind(EditWidth, &TUpDownEdit::Change, this, &TCadreFrm::EditWidthChange);
    Bind(EditHeight, &TUpDownEdit::Change, this, &TCadreFrm::EditHeightChange);
    // One handler serves both spacing edits and tells them apart by its Sender.
    Bind(VspaceEdit, &QLineEdit::textChanged, this, &TCadreFrm::SpaceEditChange);
    Bind(HSpaceEdit, &QLineEdit::textChanged, this, &TCadreFrm::SpaceEditChange);
    // toggled also fires when code changes the state, so the setChecked calls in FillFrame adjust
    // the edit's maximum too. With clicked, a stored percentage would come up with the maximum
    // still at 9999.
    Bind(LargeurCheck, &QCheckBox::toggled, this, &TCadreFrm::LargeurCheckClick);
    Bind(HauteurCheck, &QCheckBox::toggled, this, &TCadreFrm::HauteurCheckClick);
    auto *sizes = new QGridLayout(GroupBox2);
    sizes->addWidget(Label8, 0, 0);
    sizes->addWidget(EditWidth, 0, 1);
    sizes->addWidget(LargeurCheck, 0, 2);
    sizes->addWidget(Label9, 0, 4);
    sizes->addWidget(VspaceEdit, 0, 5);
    sizes->addWidget(Label7, 1, 0);
    sizes->addWidget(EditHeight, 1, 1);
    sizes->addWidget(HauteurCheck, 1, 2);
    sizes->addWidget(Label10, 1, 4);
    sizes->addWidget(HSpaceEdit, 1, 5);
    sizes->setColumnMinimumWidth(3, 16);
    sizes->setColumnStretch(6, 1);

    RadioGroup3 = MakeControl<TRadioGroup>(p, "RadioGroup3");

    auto *v = new QVBoxLayout(p);
    v->addWidget(Label6);
    v->addWidget(CheckBox2);
    v->addWidget(GroupBox3);
    v->addSpacing(16);
    v->addWidget(GroupBox2);
    v->addWidget(RadioGroup3);
    v->addStretch(1);
}

void TCadreFrm::BuildFrameSetPage()
{
    // The check box and colour button here are separate controls from those of the frame pages but
    // stand for the same two fields, FrameBorder and BorderColor. Filling and storing must
    // therefore use the pair that belongs to the mode.
    QWidget *p = TabSheet3;
    Label15 = MakeControl<QLabel>(p, "Label15");
    Label13 = MakeControl<QLabel>(p, "Label13");
    Edit6 = UpDownEdit(p, "Edit6", 32767, 5);
    Exp1 = BrowserMark(p, "Exp1", "BMP_EXPLORER");
    Label14 = MakeControl<QLabel>(p, "Label14");
    Edit3 = UpDownEdit(p, "Edit3", 32767, 5);
    Net2 = BrowserMark(p, "Net2", "BMP_NETSCAPE");
    CheckBox3 = MakeControl<QCheckBox>(p, "CheckBox3");
    Bind(Edit6, &TUpDownEdit::Change, this, &TCadreFrm::Edit6Change);
    Bind(Edit3, &TUpDownEdit::Change, this, &TCadreFrm::Edit3Change);
    Label13->setBuddy(Edit6);
    Label14->setBuddy(Edit3);

    GroupBox4 = MakeControl<QGroupBox>(p, "GroupBox4");
    Label12 = MakeControl<QLabel>(GroupBox4, "Label12");
    ColorButton2 = MakeControl<TColorPickButton>(GroupBox4, "ColorButton2");
    ColorButton2->setFixedSize(46, 24);
    ColorButton2->OnDblClick = [this](QObject *Sender) { ColorButtonDblClick(Sender); };
    Net3 = BrowserMark(GroupBox4, "Net3", "BMP_NETSCAPE");
    auto *colour = new QHBoxLayout(GroupBox4);
    colour->addWidget(Label12);
    colour->addWidget(ColorButton2);
    colour->addWidget(Net3);
    colour->addStretch(1);

    auto *fields = new QGridLayout;
    fields->addWidget(Label13, 0, 0);
    fields->addWidget(Edit6, 0, 1);
    fields->addWidget(Exp1, 0, 2);
    fields->addWidget(Label14, 1, 0);
    fields->addWidget(Edit3, 1, 1);
    fields->addWidget(Net2, 1, 2);
    fields->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(p);
    v->addWidget(Label15);
    v->addLayout(fields);
    v->addWidget(CheckBox3);
    v->addWidget(GroupBox4);
    v->addStretch(1);
}

TCadreFrm::TMode TCadreFrm::Mode() const
{
    // Until FormShow fixes it, the mode is worked out from the active page: a page other than
    // TabSheet1 means the frameset, and on TabSheet1 a Floating of exactly 1 means a floating
    // frame. Afterwards the stored value answers, because the active page changes as the user
    // moves between tabs.
    if (m_modeFixed)
        return m_mode;
    if (CadrePgCtrl->ActivePage() != TabSheet1)
        return FrameSet;
    return Floating == 1 ? FloatingFrame : FrameOfFrameSet;
}

void TCadreFrm::showEvent(QShowEvent *Event)
{
    // Showing the dialog again after hiding it must not refill the controls from Frame, which
    // would discard the user's edits. Filling comes before the base class call, so the controls
    // are ready when it runs.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
    QDialog::showEvent(Event);
}

// ----- Show ---------------------------------------------------------------------------------------

void TCadreFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // The mode is fixed before a tab is removed. Otherwise a user who presses OK with TabSheet2 in
    // front would be taken for one editing the frameset, and the wrong fields would be stored.
    m_mode = Mode();
    m_modeFixed = true;
    for (QWidget *c : {ColorButton1, ColorButton2})
        static_cast<TColorPickButton *>(c)->SetButtonCaption(LoadStr(922));
    if (m_mode == FrameSet) {
        for (QWidget *page : {TabSheet1, TabSheet2}) {
            // Taking a tab out does not delete its page, so the page is hidden as well and its
            // controls remain valid objects.
            CadrePgCtrl->removeTab(CadrePgCtrl->indexOf(page));
            page->hide();
        }
        CadrePgCtrl->SetPageCaption(TabSheet3, LoadStr(227));
        setWindowTitle(LoadStr(603));
        Label15->setText(LoadStr(603));
        Label13->setText(LoadStr(601));
        Label14->setText(LoadStr(303));
        GroupBox4->setTitle(LoadStr(244));
        Label12->setText(LoadStr(803));
        CheckBox3->setText(LoadStr(602));
        FillFrameSet();
        Edit6->setFocus();
        return;
    }
    CadrePgCtrl->removeTab(CadrePgCtrl->indexOf(TabSheet3));
    TabSheet3->hide();
    Label4->setText(LoadStr(376));
    Label5->setText(LoadStr(377));
    RadioGroup1->setTitle(LoadStr(378));
    // The items have to exist before an index is set, so the captions and items come first and
    // FillFrame runs at the end.
    RadioGroup1->SetItems({LoadStr(380), LoadStr(381), LoadStr(382)});
    RadioGroup1->SetItemIndex(0);
    GroupBox1->setTitle(LoadStr(379));
    Label3->setText(LoadStr(858));
    Label2->setText(LoadStr(859));
    CheckBox1->setText(LoadStr(385));
    CadrePgCtrl->SetPageCaption(TabSheet1, LoadStr(386));
    CadrePgCtrl->SetPageCaption(TabSheet2, LoadStr(622));
    CheckBox2->setText(LoadStr(387));
    GroupBox2->setTitle(LoadStr(388));
    RadioGroup3->setTitle(LoadStr(389));
    RadioGroup3->SetItems({LoadStr(390), LoadStr(391), LoadStr(392), LoadStr(393), LoadStr(394)});
    Label8->setText(LoadStr(384));
    Label7->setText(LoadStr(383));
    Label9->setText(LoadStr(240));
    Label10->setText(LoadStr(241));
    GroupBox3->setTitle(LoadStr(244));
    Label11->setText(LoadStr(803));
    if (m_mode == FloatingFrame) {
        RadioGroup3->show();
        CheckBox1->hide();
        Bevel1->hide();
        Label1->setText(LoadStr(372));
        Label6->setText(LoadStr(373));
        setWindowTitle(LoadStr(374));
        GroupBox3->hide();
    } else {
        GroupBox2->setTitle(LoadStr(938));
        // The boxes are cleared before they are hidden, since the user could not untick them later
        // and a ticked one would hold the size to 100.
        LargeurCheck->setChecked(false);
        HauteurCheck->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{LargeurCheck, HauteurCheck, VspaceEdit, HSpaceEdit,
                                                           Label9, Label10, RadioGroup3})
            w->hide();
        Label1->setText(LoadStr(369));
        Label6->setText(LoadStr(804));
        setWindowTitle(LoadStr(371));
    }
    FillFrame();
    ComboBox1->setFocus();
}

void TCadreFrm::FillFrame()
{
    const TFrameProperties &r = Frame;
    ComboBox1->setEditText(r.Src);
    Edit4->setText(r.Name);
    // The margins cross over here and in OK: Edit1 is the width and Edit2 the height.
    Edit1->SetText(QString::number(r.MarginWidth));
    Edit2->SetText(QString::number(r.MarginHeight));
    // The group has three items, 0 to 2; a larger stored value such as 3 selects the first.
    RadioGroup1->SetItemIndex(r.Scrolling <= 2 ? r.Scrolling : 0);
    CheckBox2->setChecked(r.FrameBorder == 1);
    // Hidden for a floating frame, the two still hold the record's values,
    // which OK stores back.
    CheckBox1->setChecked(r.NoResize);
    ColorButton1->SetColor(r.BorderColor);
    if (m_mode == FloatingFrame) {
        // The percent boxes come before the sizes, so that each number arrives under its own
        // maximum, 100 or 9999. The other way round, ticking the box would cut a width of 640 to
        // 100.
        LargeurCheck->setChecked(r.WidthPercent);
        HauteurCheck->setChecked(r.HeightPercent);
        // For the sizes and the spacing 0 means not set and shows as an empty edit; OK reads an
        // empty edit back as 0, so the value survives the round trip.
        EditWidth->SetText(r.Width != 0 ? QString::number(r.Width) : QString());
        EditHeight->SetText(r.Height != 0 ? QString::number(r.Height) : QString());
        VspaceEdit->setText(r.VSpace != 0 ? QString::number(r.VSpace) : QString());
        HSpaceEdit->setText(r.HSpace != 0 ? QString::number(r.HSpace) : QString());
        // An alignment outside 0 to 4 selects no item, and OK then stores -1.
        RadioGroup3->SetItemIndex(r.Align >= 0 && r.Align <= 4 ? r.Align : -1);
    } else {
        // The sizes' rules apply to what the positions write (a position
        // the edit already shows writes nothing).
        EditWidth->SetPosition(r.FixedWidth);
        EditHeight->SetPosition(r.FixedHeight);
        // The direct calls cover a position that writes no text and so raises no change. A
        // FixedWidth of 0 ends as an empty edit this way.
        SizeChange(EditWidth);
        SizeChange(EditHeight);
    }
}

void TCadreFrm::FillFrameSet()
{
    const TFrameProperties &r = Frame;
    Edit6->SetText(QString::number(r.FrameSpacing));
    Edit3->SetText(QString::number(r.Border));
    CheckBox3->setChecked(r.FrameBorder == 1);
    ColorButton2->SetColor(r.BorderColor);
}

// ----- OK, Cancel, Help ---------------------------------------------------------------------------

void TCadreFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TFrameProperties &r = Frame;
    // The frameset has no required fields, so it is stored at once. Text that is no number falls
    // back to the defaults 2 and 8; a lone "-" left in Edit6 is stored as 2.
    if (Mode() == FrameSet) {
        r.FrameSpacing = CadreNumberOr(Edit6->Text(), 2);
        r.Border = CadreNumberOr(Edit3->Text(), 8);
        r.FrameBorder = CheckBox3->isChecked() ? 1 : 0;
        r.BorderColor = ColorButton2->Color();
        done(mrOk);
        return;
    }
    // 1.
    const QString source = ComboBox1->currentText();
    // Source and name are both required. The dialog stays open after the message so that the user
    // can complete them.
    if (source.isEmpty() || Edit4->text().isEmpty()) {
        MessageBox(LoadStr(38), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // 2. The source as typed, from the document's folder (the current
    // folder of an untitled one).
    QString folder = QDir::currentPath();
    if (MainForm && MainForm->ActiveMDIChild()) {
        const QFileInfo document(MainForm->GetDocumentFileName());
        // The name of an untitled document is not an absolute path, so the current folder chosen
        // above stays in force for it.
        if (document.isAbsolute())
            folder = document.absolutePath();
    }
    // An absolute source ignores the folder, and a directory does not count as a file. The
    // question appears just when no such file is found, and No returns to the dialog; a source
    // that is a web address can thus still be accepted.
    if (!QFileInfo(QDir(folder), source).isFile()
        && MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    // 3.
    r.Src = source;
    r.Name = TMainForm::MakePlainName(Edit4->text());
    r.MarginHeight = CadreNumberOr(Edit2->Text(), 16);
    r.MarginWidth = CadreNumberOr(Edit1->Text(), 10);
    // With no item selected the index is -1, which would turn into 255 in a quint8; max makes it
    // 0.
    r.Scrolling = quint8(std::max(0, RadioGroup1->ItemIndex()));
    r.NoResize = CheckBox1->isChecked();
    r.FrameBorder = CheckBox2->isChecked() ? 1 : 0;
    r.BorderColor = ColorButton1->Color();
    // Each frame mode writes its own size fields and leaves those of the other mode in the record
    // unchanged.
    if (Mode() == FloatingFrame) {
        r.Width = CadreNumberOr(EditWidth->Text(), 0);
        r.WidthPercent = LargeurCheck->isChecked();
        r.Height = CadreNumberOr(EditHeight->Text(), 0);
        r.HeightPercent = HauteurCheck->isChecked();
        r.VSpace = CadreNumberOr(VspaceEdit->text(), 0);
        r.HSpace = CadreNumberOr(HSpaceEdit->text(), 0);
        r.Align = qint8(RadioGroup3->ItemIndex());
    } else {
        r.FixedWidth = CadreNumberOr(EditWidth->Text(), 0);
        r.FixedHeight = CadreNumberOr(EditHeight->Text(), 0);
    }
    done(mrOk);
}

void TCadreFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TCadreFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Each mode has its own help topic.
    const TMode mode = Mode();
    ShowMoravelTopic(mode == FloatingFrame ? 20 : mode == FrameOfFrameSet ? 23 : 24);
}

void TCadreFrm::SpeedButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm)
        return;
    QString file;
    if (!MainForm->ExecuteFileDialog(1, QString(), file) || file.isEmpty())
        return;
    // Depending on the program's setting, the chosen file is either copied into the document's
    // folder or named by a path relative to it.
    const QString path = MainForm->NoRelativePaths ? MainForm->CopyFileToDocumentFolder(file)
                                                   : MainForm->MakeRelativePath(file);
    ComboBox1->setEditText(path);
    // The file dialog may leave another window in front, so this one is brought back.
    raise();
    activateWindow();
    MainForm->AddToComboHistory(ComboBox1);
}

void TCadreFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *button = qobject_cast<TColorPickButton *>(Sender);
    if (!button)
        return;
    // An unset colour is invalid and cannot start the colour dialog, so black does. The button
    // itself changes only when a colour is accepted, so cancelling keeps it unset.
    QColor colour = button->Color().isValid() ? button->Color() : QColor(Qt::black);
    if (ChooseColor(colour))
        button->SetColor(colour);
}

// ----- The edits' rules ---------------------------------------------------------------------------

void TCadreFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // An empty edit is no number either, so clearing it puts 10 there at once. The replacement
    // passes the test, which ends the chain of changes. 10 is also the fallback OK uses for this
    // field.
    int n = 0;
    if (!CadreNumber(Edit1->Text(), n) || n < 0)
        Edit1->SetText(QStringLiteral("10"));
}

void TCadreFrm::Edit2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Works as in Edit1Change, with 16, which OK also uses when Edit2 holds no number.
    int n = 0;
    if (!CadreNumber(Edit2->Text(), n) || n < 0)
        Edit2->SetText(QStringLiteral("16"));
}

void TCadreFrm::Edit3Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    int n = 0;
    if (!CadreNumber(Edit3->Text(), n) || n < 0)
        Edit3->SetText(QStringLiteral("8"));
}

void TCadreFrm::Edit6Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString text = Edit6->Text();
    // A lone minus sign has to stand for a moment, or a negative number could never be typed.
    if (text == QLatin1String("-"))
        return;
    // The text is rewritten in plain decimal form: "007" becomes "7", and an empty text becomes
    // "2". A text already in that form is left alone, so rewriting does not repeat itself.
    const QString decimal = QString::number(CadreNumberOr(text, 2));
    if (decimal != text)
        Edit6->SetText(decimal);
}

void TCadreFrm::SizeChange(TUpDownEdit *Edit)
{
    if (m_sizing)
        return;
    // Accepted are 1 up to the edit's current maximum, and an empty text, which means no size.
    // With the percent box ticked the maximum is 100, so "150" is emptied while "80" stays.
    int n = 0;
    if (CadreNumber(Edit->Text(), n) && n > 0 && n >= Edit->Min() && n <= Edit->Max())
        return;
    if (Edit->Text().isEmpty())
        return;
    // The two writes below change the edit and can call this method again; the flag makes such
    // calls return at once.
    m_sizing = true;
    // The position goes first because setting it writes a text, which the next line then clears.
    // The result is an empty edit whose arrows start from 100.
    Edit->SetPosition(100);
    Edit->SetText(QString());
    m_sizing = false;
}

void TCadreFrm::EditWidthChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    SizeChange(EditWidth);
}

void TCadreFrm::EditHeightChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    SizeChange(EditHeight);
}

void TCadreFrm::SpaceEditChange(QObject *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    // Clearing the edit below raises another change, and that call ends here on the empty text.
    if (!edit || edit->text().isEmpty())
        return;
    int n = 0;
    if (!CadreNumber(edit->text(), n) || n < 1)
        edit->clear();
}

void TCadreFrm::PercentClick(QCheckBox *Check, TUpDownEdit *Edit)
{
    if (Check->isChecked()) {
        int n = 0;
        // The text is cut before the maximum drops, so it already fits the new range: 640 becomes
        // 100. Unticking the box later raises the maximum to 9999 but does not bring 640 back.
        if (CadreNumber(Edit->Text(), n) && n > 100)
            Edit->SetText(QStringLiteral("100"));
        Edit->SetMax(100);
    } else {
        Edit->SetMax(9999);
    }
}

void TCadreFrm::LargeurCheckClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PercentClick(LargeurCheck, EditWidth);
}

void TCadreFrm::HauteurCheckClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PercentClick(HauteurCheck, EditHeight);
}
