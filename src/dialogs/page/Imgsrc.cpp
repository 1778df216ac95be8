/*
 * Runs the image dialog: it builds the controls, fills them from the tag selected in the page or
 * with defaults, and on OK turns them back into a tag. The first show picks the filling, and
 * Button1Click checks the files, builds the tag and either inserts it in the active document or
 * leaves it in TagText for the caller. Fields() is the snapshot of the controls used both for the
 * tag as first shown and for the tag written on OK, so the two can be compared. The video settings
 * have no controls here and live in members that the media dialog edits, while event codes live in
 * m_events. m_placing is raised while code, not the user, writes into the fields.
 */
#include "dialogs/page/Imgsrc.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/CaptionButton.h"
#include "controls/FlatButton.h"
#include "controls/GifAnimation.h"
#include "controls/ImageList.h"
#include "controls/PictureBox.h"
#include "dialogs/page/embed.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "dialogs/structure/Forme.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace platform;

TImgSrcFrm *ImgSrcFrm = nullptr;

namespace {

// Object names of the alignment menu items. The position is the alignment value itself, so this
// order, that of kImgAlignCaptions and that of the ia constants must change together.
const char *const kImgAlignItems[ImgAlignCount] = {"Aubas1",       "Aumilieu1",    "Auhaut1",
                                                "Agauche1",     "Adroite1",     "Texteauhaut1",
                                                "Absaumilieu1", "Absaubas1",    "Bassurligne1"};
// String table numbers of the same items, by the same index: entry 3, "Agauche1", takes its
// caption from string 410.
const int kImgAlignCaptions[ImgAlignCount] = {407, 408, 409, 410, 411, 412, 413, 414, 415};

// An editable list of earlier files. The length limit holds for text set by code as well as for
// typing.
QComboBox *ImgHistoryCombo(QWidget *Parent, const char *Name)
{
    auto *c = MakeControl<QComboBox>(Parent, Name);
    c->setEditable(true);
    // Enter in the edit adds nothing to the list; Browse adds entries itself through
    // AddToComboHistory.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(256);
    c->setMinimumContentsLength(24);
    // The width follows the 24 characters set above and not the longest entry, so a long path in
    // the history cannot widen the dialog.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QToolButton *ImgBrowseButton(QWidget *Parent, const char *Name)
{
    auto *b = MakeControl<QToolButton>(Parent, Name);
    b->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    // Without focus of its own, the button leaves the caret in the field the user was typing in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The controls get their starting values first and the change handlers are bound near the end.
// Bound earlier, the handlers would run on a half-built dialog and meet controls that are still
// null.
TImgSrcFrm::TImgSrcFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("ImgSrcFrm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setMinimumSize(544, 354);

    // ----- The upper panel: the files, texts and sizes ------------------------------------
    Panel1 = MakeControl<QFrame>(this, "Panel1");
    auto *files = new QGridLayout;
    Label1 = MakeControl<QLabel>(Panel1, "Label1");
    ComboBox1 = ImgHistoryCombo(Panel1, "ComboBox1");
    Label1->setBuddy(ComboBox1);
    SpeedButton3 = ImgBrowseButton(Panel1, "SpeedButton3");
    Label3 = MakeControl<QLabel>(Panel1, "Label3");
    ComboBox2 = ImgHistoryCombo(Panel1, "ComboBox2");
    Label3->setBuddy(ComboBox2);
    SpeedButton4 = ImgBrowseButton(Panel1, "SpeedButton4");
    Net1 = MakeControl<QLabel>(Panel1, "Net1");
    Net1->setFixedSize(16, 16);
    Net1->setScaledContents(true);
    Label4 = MakeControl<QLabel>(Panel1, "Label4");
    Edit2 = MakeControl<QLineEdit>(Panel1, "Edit2");
    Edit2->setMaxLength(256);
    Label4->setBuddy(Edit2);
    Label5 = MakeControl<QLabel>(Panel1, "Label5");
    Edit1 = MakeControl<QLineEdit>(Panel1, "Edit1");
    Edit1->setMaxLength(256);
    Label5->setBuddy(Edit1);
    files->addWidget(Label1, 0, 0);
    files->addWidget(ComboBox1, 0, 1);
    files->addWidget(SpeedButton3, 0, 2);
    files->addWidget(Label3, 1, 0);
    files->addWidget(ComboBox2, 1, 1);
    files->addWidget(SpeedButton4, 1, 2);
    files->addWidget(Net1, 1, 3);
    files->addWidget(Label4, 2, 0);
    files->addWidget(Edit2, 2, 1, 1, 2);
    files->addWidget(Label5, 3, 0);
    files->addWidget(Edit1, 3, 1, 1, 2);
    files->setColumnStretch(1, 1);

    GroupBox1 = MakeControl<QGroupBox>(Panel1, "GroupBox1");
    auto *sizes = new QGridLayout(GroupBox1);
    // Digits must be wide enough for Max: 3 for 999, 4 for 9999. Each field starts as "0".
    auto upDown = [this](const char *Name, int Digits, int Max) {
        auto *e = MakeControl<TUpDownEdit>(GroupBox1, Name);
        e->SetRange(0, Max);
        e->SetMaxLength(Digits);
        e->SetText(QStringLiteral("0"));
        return e;
    };
    Label6 = MakeControl<QLabel>(GroupBox1, "Label6");
    EditBorder = upDown("EditBorder", 3, 999);
    Label7 = MakeControl<QLabel>(GroupBox1, "Label7");
    EditWidth = upDown("EditWidth", 4, 9999);
    Label8 = MakeControl<QLabel>(GroupBox1, "Label8");
    EditHeight = upDown("EditHeight", 4, 9999);
    Label9 = MakeControl<QLabel>(GroupBox1, "Label9");
    VspaceEdit = MakeControl<QLineEdit>(GroupBox1, "VspaceEdit");
    VspaceEdit->setMaxLength(4);
    // The two space fields are plain edits, given the width of the up-down fields to line up with
    // them. EditWidth must therefore exist before this line.
    VspaceEdit->setFixedWidth(EditWidth->sizeHint().width());
    Label10 = MakeControl<QLabel>(GroupBox1, "Label10");
    HSpaceEdit = MakeControl<QLineEdit>(GroupBox1, "HSpaceEdit");
    HSpaceEdit->setMaxLength(4);
    HSpaceEdit->setFixedWidth(EditWidth->sizeHint().width());
    Label6->setBuddy(EditBorder);
    Label7->setBuddy(EditWidth);
    Label8->setBuddy(EditHeight);
    Label9->setBuddy(VspaceEdit);
    Label10->setBuddy(HSpaceEdit);
    sizes->addWidget(Label6, 0, 0);
    sizes->addWidget(EditBorder, 0, 1);
    sizes->addWidget(Label7, 1, 0);
    sizes->addWidget(EditWidth, 1, 1);
    sizes->addWidget(Label8, 2, 0);
    sizes->addWidget(EditHeight, 2, 1);
    // Column 2 holds no control and is only the gap between the two groups of fields; column 5,
    // also empty, takes up the spare width.
    sizes->setColumnMinimumWidth(2, 16);
    sizes->addWidget(Label9, 0, 3);
    sizes->addWidget(VspaceEdit, 0, 4);
    sizes->addWidget(Label10, 1, 3);
    sizes->addWidget(HSpaceEdit, 1, 4);
    sizes->setColumnStretch(5, 1);

    // The flat buttons of the alignment, the video page and "Erase All".
    iltemp = new TImageList(21, 21, this);
    iltemp->setObjectName(QStringLiteral("iltemp"));
    for (const char *name : {"indent", "embed", "effacertout"})
        iltemp->AddResource(QLatin1String(name), QColor(128, 128, 0));
    // Image is an index into iltemp and follows the order of the resource names in the loop above:
    // 0 "indent", 1 "embed", 2 "effacertout". Reordering those names changes the pictures on the
    // buttons.
    auto flat = [this](const char *Name, int Image) {
        auto *b = MakeControl<TFlatButton>(Panel1, Name);
        b->setFixedSize(30, 30);
        b->SetOptions(TFlatButton::boShowBevel | TFlatButton::boIconOnly);
        b->SetImages(iltemp);
        b->SetHotImages(iltemp);
        b->SetImageIndex(Image);
        return b;
    };
    SpeedButton1 = flat("SpeedButton1", 0);
    SpeedButton5 = flat("SpeedButton5", 1);
    ParDefautBtn = flat("ParDefautBtn", 2);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // An action group is exclusive by default: checking one item unchecks the previous one.
    // Alignment and SetAlignment rely on this and never uncheck anything themselves.
    auto *aligns = new QActionGroup(this);
    for (int i = 0; i < ImgAlignCount; ++i) {
        if (i == iaLeft)
            PopupMenu1->addSeparator();
        QAction *a = PopupMenu1->addAction(LoadStr(kImgAlignCaptions[i]));
        a->setObjectName(QLatin1String(kImgAlignItems[i]));
        a->setCheckable(true);
        aligns->addAction(a);
        // Stored by alignment value, not by place in the menu, where the separator also counts as
        // an entry.
        AlignItems[i] = a;
    }
    AlignItems[iaBottom]->setChecked(true);
    SpeedButton1->SetDropDownMenu(PopupMenu1);
    SpeedButton1->SetOptions(TFlatButton::boShowBevel | TFlatButton::boIconOnly | TFlatButton::boPopupMark);
    // Replaces the 30 by 30 size that flat gave the button, as this one also carries the popup
    // mark.
    SpeedButton1->setFixedSize(40, 30);
    SpeedButton5->OnClick = [this](TFlatButton *B) { SpeedButton5Click(B); };
    ParDefautBtn->OnClick = [this](TFlatButton *B) { ParDefautBtnClick(B); };

    RadioButton1 = MakeControl<QRadioButton>(Panel1, "RadioButton1");
    RadioButton1->setChecked(true);
    RadioButton2 = MakeControl<QRadioButton>(Panel1, "RadioButton2");
    RadioButton2->setEnabled(false);
    CheckBox1 = MakeControl<QCheckBox>(Panel1, "CheckBox1");

    Label2 = MakeControl<QLabel>(Panel1, "Label2");
    Label2->setWordWrap(true);

    auto *tools = new QHBoxLayout;
    tools->addWidget(SpeedButton1);
    tools->addWidget(SpeedButton5);
    tools->addWidget(ParDefautBtn);
    tools->addStretch(1);
    auto *choices = new QVBoxLayout;
    choices->addLayout(tools);
    choices->addWidget(RadioButton1);
    choices->addWidget(RadioButton2);
    choices->addWidget(CheckBox1);
    choices->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(GroupBox1, 1);
    middle->addLayout(choices);
    auto *upper = new QVBoxLayout(Panel1);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addLayout(files);
    upper->addLayout(middle);
    upper->addWidget(Label2);

    // ----- The preview -----------------------------------------------------------------
    Panel4 = MakeControl<QFrame>(this, "Panel4");
    Panel4->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *header = new QHBoxLayout(Panel4);
    header->setContentsMargins(2, 2, 4, 2);
    SpeedButton6 = MakeControl<QToolButton>(Panel4, "SpeedButton6");
    SpeedButton6->setAutoRaise(true);
    SpeedButton6->setIcon(LoadBitmapResource(QStringLiteral("BMP_MAXIMIZE")));
    SpeedButton6->setFocusPolicy(Qt::NoFocus);
    Label11 = MakeControl<QLabel>(Panel4, "Label11");
    header->addWidget(SpeedButton6);
    header->addWidget(Label11);
    header->addStretch(1);

    ScrollBox1 = MakeControl<QScrollArea>(this, "ScrollBox1");
    ScrollBox1->setMinimumHeight(90);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    // The sample shape and the picture are its children, so they scroll with it.
    PreviewArea = new QWidget;
    PreviewArea->setObjectName(QStringLiteral("PreviewArea"));
    ScrollBox1->setWidget(PreviewArea);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    Shape1 = MakeControl<QFrame>(PreviewArea, "Shape1");
    Shape1->setStyleSheet(QStringLiteral("background-color: #000080; border: none;"));
    Shape1->hide();
    MultiImage1 = MakeControl<TPictureBox>(PreviewArea, "MultiImage1");
    MultiImage1->hide();
    // Unlike MultiImage1, this is a child of the dialog itself and belongs to no layout. It starts
    // hidden and still.
    GIFImage1 = MakeControl<TGifAnimation>(this, "GIFImage1");
    GIFImage1->SetAnimate(false);
    GIFImage1->SetVisible(false);
    GIFImage1->hide();

    // ----- The button column -----------------------------------------------------------
    Button1 = MakeButton(this, "Button1", &TImgSrcFrm::Button1Click);
    // Enter in the dialog presses OK.
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TImgSrcFrm::Button2Click);
    BitBtn3 = MakeButton(this, "BitBtn3", &TImgSrcFrm::BitBtn3Click);
    ScriptBtn = MakeButton(this, "ScriptBtn", &TImgSrcFrm::ScriptBtnClick);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(BitBtn3);
    buttons->addSpacing(8);
    buttons->addWidget(ScriptBtn);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addWidget(Panel1);
    left->addWidget(Panel4);
    left->addWidget(ScrollBox1, 1);
    auto *all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(buttons);
    // The help button, in place of the one of the title bar.
    CaptionBtnHelp = TCaptionButton::HelpButton(this);
    CaptionBtnHelp->MakeRoom();

    // ----- Handlers ------------------------------------------------------------------------
    Bind(ComboBox1, &QComboBox::editTextChanged, this, &TImgSrcFrm::ComboBox1Change);
    // editTextChanged reports typing, a choice from the list and setEditText alike, so a path set
    // by Browse takes the same way as one typed by hand.
    Bind(ComboBox2, &QComboBox::editTextChanged, this, &TImgSrcFrm::ComboBox2Change);
    // clicked is sent for the user's clicks only. Code that calls setChecked on these buttons does
    // not run the handlers and must refresh the picture itself, as ParDefautBtnClick does.
    Bind(RadioButton1, &QRadioButton::clicked, this, &TImgSrcFrm::RadioButton1Click);
    Bind(RadioButton2, &QRadioButton::clicked, this, &TImgSrcFrm::RadioButton2Click);
    Bind(EditBorder, &TUpDownEdit::Change, this, &TImgSrcFrm::EditBorderChange);
    Bind(EditWidth, &TUpDownEdit::Change, this, &TImgSrcFrm::EditWidthChange);
    Bind(EditHeight, &TUpDownEdit::Change, this, &TImgSrcFrm::EditHeightChange);
    // Both space fields share one handler.
    Bind(VspaceEdit, &QLineEdit::textChanged, this, &TImgSrcFrm::SpaceChange);
    Bind(HSpaceEdit, &QLineEdit::textChanged, this, &TImgSrcFrm::SpaceChange);
    Bind(SpeedButton3, &QToolButton::clicked, this, &TImgSrcFrm::Sb3Click);
    Bind(SpeedButton4, &QToolButton::clicked, this, &TImgSrcFrm::SpeedButton4Click);
    Bind(SpeedButton6, &QToolButton::clicked, this, &TImgSrcFrm::SpeedButton6Click);

    // FormCreate: pictures and captions.
    Net1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_NETSCAPE")));
    BitBtn3->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    ScriptBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    Label1->setText(QStringLiteral("Source:"));
    Label3->setText(QStringLiteral("Low source:"));
    Label4->setText(LoadStr(421));
    Label5->setText(QStringLiteral("Name:"));
    GroupBox1->setTitle(QStringLiteral(" Image properties"));
    Label6->setText(LoadStr(303));
    Label7->setText(LoadStr(238));
    Label8->setText(LoadStr(239));
    Label9->setText(LoadStr(240));
    Label10->setText(LoadStr(241));
    Label2->setText(QStringLiteral("An image is used as a link or to improve the visual appearance of the Web page."));
    SpeedButton1->SetHint(QStringLiteral("Alignment"));
    SpeedButton5->SetHint(QStringLiteral("Video extensions and VRML"));
    ParDefautBtn->SetHint(QStringLiteral("Erase All"));
    RadioButton1->setText(QStringLiteral("Main image"));
    RadioButton2->setText(QStringLiteral("Low image"));
    CheckBox1->setText(QStringLiteral("Image map (ISMAP)"));
    Label11->setText(LoadStr(232));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn3->setText(LoadStr(2003));
    ScriptBtn->setText(LoadStr(2000));
    PictureLoading = 0;
}

TImgSrcFrm::~TImgSrcFrm()
{
    // The global is cleared only if it still names this dialog, so destroying one instance cannot
    // drop the pointer to another.
    if (ImgSrcFrm == this)
        ImgSrcFrm = nullptr;
}

// Qt sends a show event each time the window appears, but the fields may be filled only once: a
// second filling would overwrite what the user has entered. m_shown is set before FormShow, so a
// show event arriving during the filling does not start it again.
void TImgSrcFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TImgSrcFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Set before the fields are filled, because ParDefautBtnClick may replace it with the title
    // for a form image.
    setWindowTitle(QStringLiteral("Image"));
    // An existing tag is read only if the caller asked for it and the main form holds a selection;
    // in every other case the dialog starts from the defaults.
    if (EditExisting == 1 && MainForm && !MainForm->SelectedText.isEmpty())
        ReadExistingTag();
    else
        ParDefautBtnClick(ParDefautBtn);
}

// ----- Reading and the fields ----------------------------------------------------------------

void TImgSrcFrm::ReadExistingTag()
{
    // The reader starts from the kind of image and the alignment the dialog has now, and returns
    // the complete set of fields.
    TImgFields start;
    start.FormImage = FormImage == 1;
    start.Align = Alignment();
    const TImgFields f = ReadImgTag(MainForm->SelectedText, start);
    // The handlers are already bound, so the writes below set them off one by one while the fields
    // are still a mix of old and new. The flag marks these changes as the dialog's own.
    m_placing = true;
    EditBorder->SetText(f.Border);
    SetFieldText(VspaceEdit, f.VSpace);
    SetFieldText(HSpaceEdit, f.HSpace);
    SetFieldText(ComboBox1, f.Source);
    SetFieldText(ComboBox2, f.LowSource);
    VideoSource = f.Video.Source;
    VideoLoop = f.Video.Loop;
    // Kept as 1 or 0, because Fields and the media dialog test these members against 1.
    VideoControls = f.Video.Controls ? 1 : 0;
    VideoStartOnMouseOver = f.Video.StartOnMouseOver ? 1 : 0;
    // The sizes as written: per cent kept, pixels not taken from the picture.
    EditWidth->SetText(f.Width);
    EditHeight->SetText(f.Height);
    SetFieldText(Edit1, f.Name);
    SetFieldText(Edit2, f.Alt);
    SetAlignment(f.Align);
    CheckBox1->setChecked(f.IsMap);
    // The codes go into the event dialog, from which both Fields and GetEventAttributes take them
    // later.
    m_events->EventCode = f.Events;
    m_placing = false;
    // The pictures, without their sizes overwriting the tag's.
    const QString width = f.Width;
    // Both sizes are held aside before the change handlers below load the pictures.
    const QString height = f.Height;
    // Called by hand with m_placing down, once the fields are complete. The main source follows
    // only while the main image is the one chosen for the preview.
    ComboBox2Change(ComboBox2);
    if (RadioButton1->isChecked())
        ComboBox1Change(ComboBox1);
    // The tag's sizes go back after loading. With WIDTH=100 on a picture 200 pixels wide, the
    // field ends at 100 whatever the loading put there.
    m_placing = true;
    EditWidth->SetText(width);
    EditHeight->SetText(height);
    m_placing = false;
    UpdatePreview();
    // What the user leaves alone goes back as the page had it.
    m_tagOriginal = ImgOriginalTag(MainForm->SelectedText);
    // Built last, from the settled controls and by the same calls as in Button1Click. Taken any
    // earlier, it could differ from the tag OK builds even when the user changed nothing, and
    // those differences would pass for edits.
    m_tagAsShown = BuildImgTag(Fields(), m_events->GetEventAttributes());
}

// Reads the controls as they stand and changes nothing, so it can be called at any time after
// construction. Sizes and spaces stay text, and an empty field stays empty.
TImgFields TImgSrcFrm::Fields() const
{
    TImgFields f;
    f.FormImage = FormImage == 1;
    f.Source = ComboBox1->currentText();
    f.LowSource = ComboBox2->currentText();
    f.Alt = Edit2->text();
    f.Name = Edit1->text();
    f.Border = EditBorder->Text();
    f.Width = EditWidth->Text();
    f.Height = EditHeight->Text();
    f.VSpace = VspaceEdit->text();
    f.HSpace = HSpaceEdit->text();
    f.Align = Alignment();
    f.IsMap = CheckBox1->isChecked();
    f.Video.Source = VideoSource;
    f.Video.Loop = VideoLoop;
    f.Video.Controls = VideoControls == 1;
    f.Video.StartOnMouseOver = VideoStartOnMouseOver == 1;
    f.Events = m_events->EventCode;
    return f;
}

// The index of the checked item is the alignment value. iaBottom, the item checked at
// construction, is also the answer if none is checked.
int TImgSrcFrm::Alignment() const
{
    for (int i = 0; i < ImgAlignCount; ++i)
        if (AlignItems[i]->isChecked())
            return i;
    return iaBottom;
}

// A value outside 0 to ImgAlignCount - 1 is ignored and the present alignment stays.
void TImgSrcFrm::SetAlignment(int Align)
{
    if (Align >= 0 && Align < ImgAlignCount)
        AlignItems[Align]->setChecked(true);
}

// ----- Buttons -----------------------------------------------------------------------------------

void TImgSrcFrm::Browse(QComboBox *Combo, bool Low)
{
    TMainForm *m = MainForm;
    if (!m)
        return;
    QString name;
    // A cancelled file dialog or an empty name leaves the fields as they were.
    if (!m->ExecuteFileDialog(5, QString(), name) || name.isEmpty())
        return;
    const QString full = QFileInfo(name).absoluteFilePath();
    // Both ways start from the absolute path: the file is either copied to the document's folder
    // or named relative to the page. An empty result ends the browsing with nothing changed.
    const QString path = m->NoRelativePaths ? m->CopyFileToDocumentFolder(full) : m->MakeRelativePath(full);
    if (path.isEmpty())
        return;
    raise();
    activateWindow();
    // The sizes of the previous picture are emptied before the new main picture comes in. This has
    // to precede setEditText, which sets off the loading. If a low source is present, or the low
    // source is the one being chosen, the sizes are left alone.
    if (!Low && ComboBox2->currentText().isEmpty()) {
        m_placing = true;
        EditWidth->SetText(QString());
        EditHeight->SetText(QString());
        m_placing = false;
    }
    Combo->setEditText(path); // loads the picture
    // Comes after setEditText, so that the combo already shows the new path when it is added to
    // the history.
    m->AddToComboHistory(Combo);
}

void TImgSrcFrm::Sb3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    Browse(ComboBox1, false);
}

void TImgSrcFrm::SpeedButton4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    Browse(ComboBox2, true);
}

// Borrows the video page of the media dialog: the four video members are copied into its controls
// and copied back only on OK, so Cancel leaves them as they were.
void TImgSrcFrm::SpeedButton5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The media dialog holds an event dialog of its own while it is open:
    // this dialog's codes are untouched by it.
    std::unique_ptr<TEmbedFrm> form(new TEmbedFrm(this));
    EmbedFrm = form.get();
    // Resets the global however the function is left. It is declared after form and so destroyed
    // before it: EmbedFrm is already null when the dialog is deleted.
    struct FormVariable
    {
        ~FormVariable() { EmbedFrm = nullptr; }
    } formVariable;
    form->SoundPgCtrl->SetActivePage(form->TabSheet3);
    form->ComboBox3->setEditText(VideoSource);
    form->Edit2->SetText(QString::number(VideoLoop));
    form->CheckBox3->setChecked(VideoControls == 1);
    // The member serves directly as the item index, 0 or 1.
    form->RadioGroup3->SetItemIndex(VideoStartOnMouseOver);
    if (ShowModal(form.get()) == mrOk) {
        VideoSource = form->ComboBox3->currentText();
        // An empty or unreadable loop count becomes 1, the same value the defaults use.
        VideoLoop = StrToIntDef(form->Edit2->Text(), 1);
        VideoControls = form->CheckBox3->isChecked() ? 1 : 0;
        // Any index other than 1, including no selection, counts as 0.
        VideoStartOnMouseOver = form->RadioGroup3->ItemIndex() == 1 ? 1 : 0;
    }
}

// Serves both the "Erase All" button and the first filling of a new image, so it must work on a
// dialog just built as well as on one already edited.
void TImgSrcFrm::ParDefautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    if (FormImage == 1) {
        // A form image offers neither video nor an image map, so both controls are hidden and the
        // title and explanation are replaced.
        SpeedButton5->hide();
        setWindowTitle(QStringLiteral("Form image"));
        Label2->setText(QStringLiteral("The form image is used much like the submit button."));
        CheckBox1->hide();
    }
    // 2.
    VideoSource.clear();
    VideoLoop = 1;
    VideoControls = 0;
    VideoStartOnMouseOver = 0;
    // 3.
    m_placing = true;
    EditBorder->SetText(QStringLiteral("0"));
    SetAlignment(iaBottom);
    EditWidth->SetText(QStringLiteral("0"));
    EditHeight->SetText(QStringLiteral("0"));
    m_placing = false;
    Shape1->hide();
    MultiImage1->hide();
    // setChecked does not send clicked, so RadioButton1Click does not run here. The call to
    // ComboBox2Change below brings the preview up to date instead.
    RadioButton1->setChecked(true);
    ComboBox2Change(ComboBox2);
}

void TImgSrcFrm::ScriptBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The second list is the first without evError, evAbort, evLoad and the three key events. A
    // new event belongs in the first list and, where it applies, in the second as well.
    m_events->EnableEvents({evError, evAbort, evLoad, evKeyDown, evKeyPress, evKeyup, evAfterUpdate, evBeforeUpdate,
                            evBlur, evClick, evDblClick, evFocus, evHelp, evMouseDown, evMouseOver, evMouseUp,
                            evMouseOut, evMouseMove, evReadyStateChange},
                           {evAfterUpdate, evBeforeUpdate, evBlur, evClick, evDblClick, evFocus, evHelp, evMouseDown,
                            evMouseMove, evMouseOut, evMouseOver, evMouseUp, evReadyStateChange});
    // The result is not needed: m_events outlives the showing, and its codes are read from it when
    // the tag is built.
    ShowModal(m_events.get());
}

void TImgSrcFrm::BitBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(FormImage == 1 ? 52 : 84);
}

void TImgSrcFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Leaves TagText and the page's text alone; only Button1Click writes them.
    done(mrCancel);
}

// The checks come first, and each refusal returns before done, so the dialog stays open with its
// fields intact. After them the tag is built, merged with the original one and delivered.
void TImgSrcFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1. and 2.
    const QString source = ComboBox1->currentText();
    if (source.isEmpty()) {
        MessageBox(LoadStr(40), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The main source is checked first, then the low one, which may be empty. Each file not found
    // on disk asks its own question, so two missing files ask twice, and any answer but yes goes
    // back to the dialog.
    for (const QString &file : {source, ComboBox2->currentText()}) {
        if (file.isEmpty() || QFileInfo(PictureFile(file)).isFile())
            continue;
        if (MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // 3.
    TagText = BuildImgTag(Fields(), m_events->GetEventAttributes());
    // m_tagOriginal is filled only when an existing tag was read; a new image is written exactly
    // as built.
    if (!m_tagOriginal.isEmpty())
        TagText = KeepUntouched(TagText, m_tagAsShown, m_tagOriginal, ImgAttributeNames(FormImage == 1));
    TMainForm *m = MainForm;
    // Without a page to write to, or for a caller that places the tag itself, the result stays in
    // TagText and the dialog only closes.
    if (CallerMode != 1 || !m || !m->ActiveMDIChild()) {
        done(mrOk);
        return;
    }
    if (FormImage == 1) {
        // 4. A new input on a line of its own, in one undo step with the
        // removal of the selection; one edited stays where it stood.
        const bool edited = !m->SelectedText.isEmpty();
        // Empty texts insert nothing, so this call only removes the selection. The test for edited
        // stands before it because afterwards the selection could no longer tell a new input from
        // an edited one.
        m->InsertTagAroundSelection(QString(), QString(), 1, true, true);
        // The caret is noted before and after the insertion, so the length comes from the editor
        // itself and not from the string. With 120 before and 160 after, 40 characters from 120
        // are selected later.
        const int s0 = m->GetEditorSelStart();
        m->InsertTagAroundSelection(edited ? TagText : TagText + QLatin1String("\r\n"), QString(), 1, true, false);
        const int s1 = m->GetEditorSelStart();
        // done hides this dialog but does not leave the function: the FORM dialog below opens
        // after this one has closed, with the main form as its parent.
        done(mrOk);
        // An input re-edited stays as it stood, in a form or not: nothing
        // is written around it.
        if (edited || !CaretOutsideEveryForm())
            return;
        // 5. Outside every form: the FORM dialog wraps the new input.
        m->SetEditorSelStart(s0);
        // Selects exactly the input just inserted, which is what the FORM dialog is to wrap.
        m->SetEditorSelLength(s1 - s0);
        std::unique_ptr<TFormeFrm> form(new TFormeFrm(m));
        FormeFrm = form.get();
        ShowModal(form.get());
        // Cleared before form goes out of scope, so the global never points to a deleted dialog.
        FormeFrm = nullptr;
        return;
    }
    // 5.
    m->InsertTagAroundSelection(TagText, QString(), m->SelectedText.isEmpty() ? 1 : 12, true, true);
    // Here closing comes last, after the page is written, since no further dialog follows.
    done(mrOk);
}
