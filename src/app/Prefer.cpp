/*
 * Runs the preferences dialog with its pages for external browsers, environment and editor
 * appearance. The constructor builds the controls without captions; each show then fills them from
 * MainForm, and OK copies them back into MainForm and updates the menu ticks. While the dialog is
 * open, the appearance handlers keep the sample in step and refuse equal text colours. The flag
 * m_filling silences that colour check while code sets the buttons. The browser search runs inside
 * its button's click handler and processes events as it goes, so StopSearch is how the other
 * handlers end it.
 */
#include "app/Prefer.h"

#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "platform/shell/ShellNamespace.h"

#include "app/ExternalBrowser.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace platform;

// Holds the current dialog, if there is one; the destructor clears it so that it does not outlive
// the form.
TPreferenceFrm *PreferenceFrm = nullptr;

namespace {

// The constructor passes an empty title here, because FormShow sets the real one along with the
// other captions.
QGroupBox *Group(QWidget *Parent, const char *Name, const char *Title)
{
    auto *g = MakeControl<QGroupBox>(Parent, Name);
    g->setTitle(QLatin1String(Title));
    return g;
}

// A text of the preferences: a font size typed or chosen, 1 to 99 points;
// 0 when the text is none.
int FontSizeOf(const QString &Text)
{
    // Callers test the result as a condition, so 0 means "leave the size alone". " 12 " gives 12,
    // while "0", "1x" and an empty text give 0.
    bool ok = false;
    const int size = Text.trimmed().toInt(&ok);
    return ok && size >= 1 && size <= 99 ? size : 0;
}

// Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for the
// moment of the change. Without this the group could not return to having no choice.
void ClearRadio(QRadioButton *Button)
{
    Button->setAutoExclusive(false);
    Button->setChecked(false);
    Button->setAutoExclusive(true);
}

// An action shows a tick only when it is checkable, so that is set first. A name the main form
// does not know is skipped.
void SetTick(TMainForm *F, const char *Item, bool On)
{
    if (QAction *a = F->Item(QLatin1String(Item))) {
        a->setCheckable(true);
        a->setChecked(On);
    }
}

void SetTextColour(QLabel *Label, const QColor &Colour)
{
    QPalette p = Label->palette();
    p.setColor(QPalette::WindowText, Colour);
    Label->setPalette(p);
}

} // namespace

// The order matters: controls first, then the handlers, then FormCreate, whose filling already
// sets off some of these handlers.
TPreferenceFrm::TPreferenceFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("PreferenceFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PageControl1 = MakeControl<QTabWidget>(this, "PageControl1");
    TabSheet1 = MakeControl<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = MakeControl<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = MakeControl<QWidget>(PageControl1, "TabSheet3");
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    PageControl1->addTab(TabSheet3, QString());

    // ----- General: the outside browsers.
    auto *general = new QVBoxLayout(TabSheet1);
    Label3 = MakeControl<QLabel>(TabSheet1, "Label3");
    general->addWidget(Label3);
    GroupBox4 = Group(TabSheet1, "GroupBox4", "");
    auto *browsers = new QGridLayout(GroupBox4);
    RadioButton1 = MakeControl<QRadioButton>(GroupBox4, "RadioButton1");
    Net1 = MakeControl<QLabel>(GroupBox4, "Net1");
    Edit2 = MakeControl<QLineEdit>(GroupBox4, "Edit2");
    Edit2->setMaxLength(256);
    RadioButton2 = MakeControl<QRadioButton>(GroupBox4, "RadioButton2");
    Exp1 = MakeControl<QLabel>(GroupBox4, "Exp1");
    Edit4 = MakeControl<QLineEdit>(GroupBox4, "Edit4");
    Edit4->setMaxLength(256);
    Edit2->setMinimumWidth(260);
    browsers->addWidget(Net1, 0, 0);
    browsers->addWidget(RadioButton1, 0, 1);
    browsers->addWidget(Edit2, 0, 2, 1, 3);
    browsers->addWidget(Exp1, 1, 0);
    browsers->addWidget(RadioButton2, 1, 1);
    browsers->addWidget(Edit4, 1, 2, 1, 3);
    Label5 = MakeControl<QLabel>(GroupBox4, "Label5");
    ComboDrive = MakeControl<TShellCombo>(GroupBox4, "ComboDrive");
    browsers->addWidget(Label5, 2, 0, 1, 2);
    browsers->addWidget(ComboDrive, 2, 2, 1, 3);
    SpeedButton1 = MakeControl<QPushButton>(GroupBox4, "SpeedButton1");
    Button3 = MakeControl<QPushButton>(GroupBox4, "Button3");
    BitBtn2 = MakeControl<QPushButton>(GroupBox4, "BitBtn2");
    LoupeArea = MakeControl<QWidget>(GroupBox4, "LoupeArea");
    // The area is 4 pixels wider and higher than the 23-pixel picture, which is the room
    // ShowMagnifier needs to move it without clipping.
    LoupeArea->setFixedSize(27, 27);
    Loupe = MakeControl<QLabel>(LoupeArea, "Loupe");
    Loupe->setGeometry(0, 0, 23, 23);
    auto *searchButtons = new QHBoxLayout;
    searchButtons->addWidget(SpeedButton1);
    searchButtons->addWidget(LoupeArea);
    searchButtons->addWidget(Button3);
    searchButtons->addStretch(1);
    searchButtons->addWidget(BitBtn2);
    browsers->addLayout(searchButtons, 3, 0, 1, 5);
    ListBox1 = MakeControl<QListWidget>(GroupBox4, "ListBox1");
    ListBox1->setMinimumHeight(80);
    browsers->addWidget(ListBox1, 4, 0, 1, 5);
    Label6 = MakeControl<QLabel>(GroupBox4, "Label6");
    browsers->addWidget(Label6, 5, 0, 1, 5);
    browsers->setColumnStretch(3, 1);
    general->addWidget(GroupBox4);
    general->addStretch(1);

    // ----- Environment: bars, editor, files and preview.
    auto *environment = new QGridLayout(TabSheet2);
    GroupBox1 = Group(TabSheet2, "GroupBox1", "");
    auto *bars = new QVBoxLayout(GroupBox1);
    BarreIconesCB = MakeControl<QCheckBox>(GroupBox1, "BarreIconesCB");
    BarreStatutCB = MakeControl<QCheckBox>(GroupBox1, "BarreStatutCB");
    MargeCB = MakeControl<QCheckBox>(GroupBox1, "MargeCB");
    CheckBox5 = MakeControl<QCheckBox>(GroupBox1, "CheckBox5");
    ChkCarSpeciaux = MakeControl<QCheckBox>(GroupBox1, "ChkCarSpeciaux");
    // The casts give the braced list one element type; pointers to different classes could not be
    // deduced in this loop.
    for (QWidget *w : {static_cast<QWidget *>(BarreIconesCB), static_cast<QWidget *>(BarreStatutCB),
                       static_cast<QWidget *>(MargeCB), static_cast<QWidget *>(CheckBox5),
                       static_cast<QWidget *>(ChkCarSpeciaux)})
        bars->addWidget(w);
    GroupBox2 = Group(TabSheet2, "GroupBox2", "");
    auto *editor = new QVBoxLayout(GroupBox2);
    AProposCB = MakeControl<QCheckBox>(GroupBox2, "AProposCB");
    AstuceCB = MakeControl<QCheckBox>(GroupBox2, "AstuceCB");
    CBProlog = MakeControl<QCheckBox>(GroupBox2, "CBProlog");
    CBComment = MakeControl<QCheckBox>(GroupBox2, "CBComment");
    for (QWidget *w : {static_cast<QWidget *>(AProposCB), static_cast<QWidget *>(AstuceCB),
                       static_cast<QWidget *>(CBProlog), static_cast<QWidget *>(CBComment)})
        editor->addWidget(w);
    GroupBox3 = Group(TabSheet2, "GroupBox3", "");
    auto *files = new QVBoxLayout(GroupBox3);
    BackupCB = MakeControl<QCheckBox>(GroupBox3, "BackupCB");
    VerificationCB = MakeControl<QCheckBox>(GroupBox3, "VerificationCB");
    NonRelatifCB = MakeControl<QCheckBox>(GroupBox3, "NonRelatifCB");
    for (QWidget *w : {static_cast<QWidget *>(BackupCB), static_cast<QWidget *>(VerificationCB),
                       static_cast<QWidget *>(NonRelatifCB)})
        files->addWidget(w);
    GroupBox5 = Group(TabSheet2, "GroupBox5", "");
    auto *outside = new QVBoxLayout(GroupBox5);
    Exp30CB = MakeControl<QCheckBox>(GroupBox5, "Exp30CB");
    CheckBox6 = MakeControl<QCheckBox>(GroupBox5, "CheckBox6");
    outside->addWidget(Exp30CB);
    outside->addWidget(CheckBox6);
    GroupBox9 = Group(TabSheet2, "GroupBox9", "");
    auto *inside = new QVBoxLayout(GroupBox9);
    RadioExplorer = MakeControl<QRadioButton>(GroupBox9, "RadioExplorer");
    RadioOrvanel = MakeControl<QRadioButton>(GroupBox9, "RadioOrvanel");
    ImagesCB = MakeControl<QCheckBox>(GroupBox9, "ImagesCB");
    inside->addWidget(RadioExplorer);
    inside->addWidget(RadioOrvanel);
    inside->addWidget(ImagesCB);
    environment->addWidget(GroupBox1, 0, 0);
    environment->addWidget(GroupBox2, 0, 1);
    environment->addWidget(GroupBox3, 1, 0, 1, 2);
    environment->addWidget(GroupBox5, 2, 0);
    environment->addWidget(GroupBox9, 2, 1);
    environment->setRowStretch(3, 1);

    // ----- Appearance: the editor's font and colours, with a sample.
    auto *appearance = new QGridLayout(TabSheet3);
    GroupBox6 = Group(TabSheet3, "GroupBox6", "");
    auto *font = new QGridLayout(GroupBox6);
    Label1 = MakeControl<QLabel>(GroupBox6, "Label1");
    FontName = MakeControl<QComboBox>(GroupBox6, "FontName");
    FontName->setMinimumWidth(180);
    Label2 = MakeControl<QLabel>(GroupBox6, "Label2");
    ComboBox8 = MakeControl<QComboBox>(GroupBox6, "ComboBox8");
    ComboBox8->setEditable(true);
    // A typed size is used from the edit text and is not added to the list.
    ComboBox8->setInsertPolicy(QComboBox::NoInsert);
    // Two characters are enough for the largest size FontSizeOf accepts, 99.
    ComboBox8->lineEdit()->setMaxLength(2);
    for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 20})
        ComboBox8->addItem(QString::number(size));
    font->addWidget(Label1, 0, 0);
    font->addWidget(FontName, 1, 0);
    font->addWidget(Label2, 0, 1);
    font->addWidget(ComboBox8, 1, 1);
    Label1->setBuddy(FontName);
    Label2->setBuddy(ComboBox8);

    GroupBox7 = Group(TabSheet3, "GroupBox7", "");
    auto *colours = new QGridLayout(GroupBox7);
    const auto colourButton = [this](const char *Name) {
        auto *b = MakeControl<TColorPickButton>(GroupBox7, Name);
        b->setFixedSize(46, 24);
        b->SetButtonCaption(LoadStr(922));
        return b;
    };
    Label8 = MakeControl<QLabel>(GroupBox7, "Label8");
    ColorButton2 = colourButton("ColorButton2");
    Label9 = MakeControl<QLabel>(GroupBox7, "Label9");
    ColorButton1 = colourButton("ColorButton1");
    Label10 = MakeControl<QLabel>(GroupBox7, "Label10");
    ColorButton3 = colourButton("ColorButton3");
    CheckBox3 = MakeControl<QCheckBox>(GroupBox7, "CheckBox3");
    CheckBox4 = MakeControl<QCheckBox>(GroupBox7, "CheckBox4");
    Label11 = MakeControl<QLabel>(GroupBox7, "Label11");
    ColorButton4 = colourButton("ColorButton4");
    CheckBox1 = MakeControl<QCheckBox>(GroupBox7, "CheckBox1");
    CheckBox2 = MakeControl<QCheckBox>(GroupBox7, "CheckBox2");
    colours->addWidget(Label8, 0, 0);
    colours->addWidget(ColorButton2, 0, 1);
    colours->addWidget(Label9, 1, 0);
    colours->addWidget(ColorButton1, 1, 1);
    colours->addWidget(Label10, 2, 0);
    colours->addWidget(ColorButton3, 2, 1);
    colours->addWidget(CheckBox3, 2, 2);
    colours->addWidget(CheckBox4, 2, 3);
    colours->addWidget(Label11, 3, 0);
    colours->addWidget(ColorButton4, 3, 1);
    colours->addWidget(CheckBox1, 3, 2);
    colours->addWidget(CheckBox2, 3, 3);
    colours->setColumnStretch(4, 1);

    GroupBox8 = Group(TabSheet3, "GroupBox8", "");
    auto *sample = new QVBoxLayout(GroupBox8);
    Panel2 = MakeControl<QWidget>(GroupBox8, "Panel2");
    Panel2->setAutoFillBackground(true);
    Panel2->setMinimumHeight(56);
    sample->addWidget(Panel2);
    Label7 = MakeControl<QLabel>(Panel2, "Label7");
    Label12 = MakeControl<QLabel>(Panel2, "Label12");
    Label13 = MakeControl<QLabel>(Panel2, "Label13");
    Label7->setText(QStringLiteral("<H1>"));
    Label12->setText(QStringLiteral("Text"));
    Label13->setText(QStringLiteral("</H1>"));
    // QLabel guesses the format of its text by default and could take "<H1>" as rich text, hiding
    // the tag the sample is meant to show.
    for (QLabel *l : {Label7, Label12, Label13})
        l->setTextFormat(Qt::PlainText);
    // The three labels are placed by hand and have no layout, so the form watches the panel's
    // resize events to centre them again.
    Panel2->installEventFilter(this);
    appearance->addWidget(GroupBox6, 0, 0);
    appearance->addWidget(GroupBox7, 1, 0);
    appearance->addWidget(GroupBox8, 2, 0);
    appearance->setRowStretch(3, 1);

    // ----- Buttons.
    Button2 = MakeButton(this, "Button2", &TPreferenceFrm::Button2Click);
    Button2->setDefault(true);
    CancelBtn = MakeButton(this, "CancelBtn", &TPreferenceFrm::CancelBtnClick);
    // The help button is BitBtn1, but its handler is Button4Click.
    BitBtn1 = MakeButton(this, "BitBtn1", &TPreferenceFrm::Button4Click);
    auto *buttons = ButtonRow({Button2, CancelBtn, BitBtn1});
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    v->addLayout(buttons);

    // ----- Handlers.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(BitBtn2); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(ListBox1); });
    // These two connections exist before FontName gets its items, so the first family added
    // already fires FontNameChange. The sample labels must therefore have been created by this
    // point.
    connect(FontName, &QComboBox::currentTextChanged, this, [this] { FontNameChange(FontName); });
    connect(ComboBox8, &QComboBox::currentTextChanged, this, [this] { FontSizeChange(ComboBox8); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(CheckBox3); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(CheckBox4); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(CheckBox1); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(CheckBox2); });
    // Both radio buttons call the same handler. It reads RadioOrvanel's state instead of the
    // sender's, so the last call of a change leaves the right result whichever button was clicked.
    connect(RadioExplorer, &QRadioButton::toggled, this, [this] { RadioOrvanelClick(RadioExplorer); });
    connect(RadioOrvanel, &QRadioButton::toggled, this, [this] { RadioOrvanelClick(RadioOrvanel); });
    // The colour buttons report through assigned callbacks, not signals; assigning another
    // function replaces the handler.
    ColorButton1->OnColorChange = [this](QObject *S) { ColorButton1ColorChange(S); };
    ColorButton2->OnColorChange = [this](QObject *S) { ColorButton2ColorChange(S); };
    ColorButton3->OnColorChange = [this](QObject *S) { ColorButton3ColorChange(S); };
    ColorButton4->OnColorChange = [this](QObject *S) { ColorButton4ColorChange(S); };
    ColorButton1->OnDblClick = [this](QObject *S) { ColorButton1DblClick(S); };
    ColorButton2->OnDblClick = [this](QObject *S) { ColorButton2DblClick(S); };
    ColorButton3->OnDblClick = [this](QObject *S) { ColorButton3DblClick(S); };
    ColorButton4->OnDblClick = [this](QObject *S) { ColorButton4DblClick(S); };
    // ColorButton1, the background, is left out because its colour is not compared with the others
    // and so never has to be put back.
    for (TColorPickButton *b : {ColorButton2, ColorButton3, ColorButton4})
        b->OnClick = [this](QObject *S) { ColorButton4Click(S); };

    // Comes last, since it fills controls and pictures created above.
    FormCreate(this);
}

TPreferenceFrm::~TPreferenceFrm()
{
    // Asks a search still on the call stack to end. The walk also watches the form through a
    // QPointer, because this member is gone once destruction is complete.
    StopSearch = true;
    // The pointer is cleared only when it refers to this form, so destroying one dialog does not
    // wipe out the entry of another.
    if (PreferenceFrm == this)
        PreferenceFrm = nullptr;
}

bool TPreferenceFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The event is only observed; the base class's answer is returned so that the panel still
    // handles its own resize.
    if (Watched == Panel2 && Event->type() == QEvent::Resize)
        CentreSample();
    return QDialog::eventFilter(Watched, Event);
}

void TPreferenceFrm::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The installed font families, sorted.
    QStringList families = QFontDatabase::families();
    // The order ignores case, as does the loop in FormShow that looks for the place of a missing
    // family. The two must agree, or that family would land at the wrong position.
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    // Filling the empty box selects its first family and sets AppearanceChanged through the
    // handler; FormShow resets the flag later.
    FontName->addItems(families);
    // The pictures.
    Net1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_NETSCAPE")));
    Exp1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    BitBtn1->setIcon(QIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE"))));
    Loupe->setPixmap(LoadBitmapResource(QStringLiteral("find")));
    // The search starts at the root of the volume of the last folder.
    QString start = QDir::rootPath();
    if (MainForm && !MainForm->LastFolder.isEmpty() && QFileInfo(MainForm->LastFolder).isDir()) {
        // VolumeOf takes an encoded file name and its mount point is a byte string, hence the
        // conversion on the way in and out. An empty mount point leaves the file system's root as
        // the start.
        const QByteArray root =
            platform::shell::VolumeOf(platform::shell::EncodeFileName(QFileInfo(MainForm->LastFolder).absoluteFilePath()))
                .MountPoint;
        if (!root.isEmpty())
            start = platform::shell::DecodeFileName(root);
    }
    ComboDrive->Folder()->SetPath(start);
    ComboDrive->FillCombo();
}

void TPreferenceFrm::showEvent(QShowEvent *Event)
{
    // Filling is tied to the show event, not to construction, so each show starts from MainForm's
    // current values and drops edits that were not confirmed.
    QDialog::showEvent(Event);
    FormShow(this);
}

void TPreferenceFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    if (!m)
        return;
    // The colour buttons are set one after another, and in between a new colour may equal the old
    // one of a button not yet set. The flag keeps TextColourChange from treating that as a clash
    // and undoing it.
    m_filling = true;
    // Captions.
    setWindowTitle(QStringLiteral("General preferences"));
    PageControl1->setTabText(0, QStringLiteral("General"));
    PageControl1->setTabText(1, QStringLiteral("Environment"));
    PageControl1->setTabText(2, QStringLiteral("Appearance"));
    Label3->setText(QStringLiteral("Specify access paths to the external browsers."));
    GroupBox4->setTitle(QStringLiteral("Automatic browser search"));
    RadioButton1->setText(QStringLiteral("Netscape"));
    RadioButton2->setText(QStringLiteral("Microsoft Explorer"));
    Label5->setText(QStringLiteral("Search on disk:"));
    SpeedButton1->setText(QStringLiteral("&Search"));
    SpeedButton1->setToolTip(QStringLiteral("Start search"));
    Button3->setText(QStringLiteral("&Stop"));
    Button3->setToolTip(QStringLiteral("Stop search"));
    ListBox1->setToolTip(QStringLiteral("Double Click to insert"));
    BitBtn2->setText(QStringLiteral("&Browse..."));
    GroupBox1->setTitle(QStringLiteral("Bar options"));
    BarreIconesCB->setText(QStringLiteral("Display tool bar"));
    BarreStatutCB->setText(QStringLiteral("Display status bar"));
    MargeCB->setText(QStringLiteral("Display Margins bar"));
    CheckBox5->setText(QStringLiteral("Display internal browser"));
    ChkCarSpeciaux->setText(QStringLiteral("Display special characters bar"));
    GroupBox2->setTitle(QStringLiteral("Editor options"));
    AProposCB->setText(QStringLiteral("Display the about box at startup"));
    AstuceCB->setText(QStringLiteral("Display the tip of the day at startup"));
    CBProlog->setText(QStringLiteral("Display the prolog identifier"));
    CBComment->setText(QStringLiteral("Display the Tavrion header comments"));
    GroupBox3->setTitle(QStringLiteral("File options"));
    BackupCB->setText(QStringLiteral("Create an HTML backup copy (.bak)"));
    VerificationCB->setText(QStringLiteral("You must save the HTML file to see the changes in the browser"));
    NonRelatifCB->setText(QStringLiteral("Automatic copy of referred files directly in the current directory"));
    GroupBox5->setTitle(QStringLiteral("External browser options"));
    Exp30CB->setText(QStringLiteral("Use Internet Explorer 2.0"));
    CheckBox6->setText(QStringLiteral("Maximize browser at startup"));
    GroupBox9->setTitle(QStringLiteral("Internal browser options"));
    RadioExplorer->setText(QStringLiteral("Web engine viewer"));
    RadioOrvanel->setText(QStringLiteral("Tavrion viewer"));
    ImagesCB->setText(QStringLiteral("Display graphic images"));
    GroupBox6->setTitle(QStringLiteral("Character font"));
    Label1->setText(QStringLiteral("Font type:"));
    Label2->setText(QStringLiteral("Font size:"));
    GroupBox7->setTitle(QStringLiteral("Color options"));
    Label8->setText(QStringLiteral("Text:"));
    Label9->setText(QStringLiteral("Background:"));
    Label10->setText(QStringLiteral("Tags:"));
    Label11->setText(QStringLiteral("Comments:"));
    for (QCheckBox *b : {CheckBox3, CheckBox1})
        b->setText(QStringLiteral("Bold"));
    for (QCheckBox *b : {CheckBox4, CheckBox2})
        b->setText(QStringLiteral("Italic"));
    GroupBox8->setTitle(QStringLiteral("Preview"));
    Button2->setText(LoadStr(2001));
    CancelBtn->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    // This is the file in force while the dialog is used; Button4Click leaves it for one topic and
    // then sets it again.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));

    // The General page, with no search under way.
    PageControl1->setCurrentIndex(0);
    ListBox1->clear();
    ListBox1->hide();
    Label6->hide();
    Button3->setEnabled(false);
    // Both buttons start off, so a BrowserNumber other than 1 or 2 leaves no browser chosen.
    // Search and Browse then ask for a choice before doing anything.
    ClearRadio(RadioButton1);
    ClearRadio(RadioButton2);
    if (!m->BrowserPath.isEmpty())
        Edit2->setText(m->BrowserPath);
    if (!m->BrowserPath2.isEmpty())
        Edit4->setText(m->BrowserPath2);

    // The check boxes.
    BarreIconesCB->setChecked(m->ShowIconBar);
    BarreStatutCB->setChecked(m->ShowStatusBar);
    MargeCB->setChecked(m->MarginOn);
    CheckBox5->setChecked(m->ShowPreview);
    ChkCarSpeciaux->setChecked(m->SpecialCharBar);
    AProposCB->setChecked(m->ShowAbout);
    AstuceCB->setChecked(m->ShowTips);
    CBProlog->setChecked(m->AddProlog);
    CBComment->setChecked(m->AddHeaderComment);
    BackupCB->setChecked(m->MakeBackup);
    VerificationCB->setChecked(m->CheckFiles);
    NonRelatifCB->setChecked(m->NoRelativePaths);
    CheckBox6->setChecked(m->MaximizeViewer);
    CheckBox3->setChecked(m->MarkupBold);
    CheckBox4->setChecked(m->MarkupItalic);
    CheckBox1->setChecked(m->CommentBold);
    CheckBox2->setChecked(m->CommentItalic);

    // The font: a stored family this system lacks stays the choice, so that
    // OK does not lose it.
    int font = FontName->findText(m->EditorFontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With "Arial", "Courier" and "Times" listed, a stored "Geneva" passes the first two, stops at
    // "Times" and is inserted at index 2. An empty stored name is not inserted; the index stays -1
    // and no family is selected.
    if (font < 0 && !m->EditorFontName.isEmpty()) {
        int at = 0;
        while (at < FontName->count() && FontName->itemText(at).compare(m->EditorFontName, Qt::CaseInsensitive) < 0)
            ++at;
        FontName->insertItem(at, m->EditorFontName);
        font = at;
    }
    FontName->setCurrentIndex(font);
    ComboBox8->setCurrentText(QString::number(m->EditorFontSize));

    // The colours and the sample.
    ColorButton2->SetColor(TMainForm::HtmlToColor(m->TextColorText));
    ColorButton1->SetColor(TMainForm::HtmlToColor(m->BackColorText));
    ColorButton3->SetColor(TMainForm::HtmlToColor(m->MarkupColorText));
    ColorButton4->SetColor(TMainForm::HtmlToColor(m->CommentColorText));
    // The sample is coloured directly here, because TextColourChange returns at once while
    // m_filling is set.
    QPalette back = Panel2->palette();
    back.setColor(QPalette::Window, ColorButton1->Color());
    Panel2->setPalette(back);
    SetTextColour(Label12, ColorButton2->Color());
    SetTextColour(Label7, ColorButton3->Color());
    SetTextColour(Label13, ColorButton3->Color());
    ApplySampleFont();

    // The outside and inside browsers: without a browser control the
    // built-in viewer is the one.
    Exp30CB->setChecked(m->ExplorerOption);
    // Each viewer can be chosen only if the main form has the control behind it.
    RadioExplorer->setEnabled(m->WebBrowser != nullptr);
    RadioOrvanel->setEnabled(m->HTML1 != nullptr);
    // The stored choice wins if its viewer exists. With UseBuiltInViewer set but HTML1 null and
    // WebBrowser present, the last branch shows the web engine and leaves the stored flag
    // untouched.
    if (m->UseBuiltInViewer && RadioOrvanel->isEnabled()) {
        RadioOrvanel->setChecked(true);
    } else if (!RadioExplorer->isEnabled()) {
        RadioOrvanel->setChecked(true);
        // Written to the main form straight away, so it holds even if the dialog is then
        // cancelled.
        m->UseBuiltInViewer = true;
    } else {
        RadioExplorer->setChecked(true);
    }
    ImagesCB->setChecked(m->ViewImages);
    // Called directly because toggled is not emitted when a button keeps its state, and ImagesCB
    // would then keep an outdated enabled state.
    RadioOrvanelClick(RadioOrvanel);
    if (m->BrowserNumber == 1)
        RadioButton1->setChecked(true);
    else if (m->BrowserNumber == 2)
        RadioButton2->setChecked(true);

    m_filling = false;
    // The filling above runs the font and style handlers, which set this flag, so it can be
    // cleared only at the end. From here on it reflects changes made in the open dialog.
    AppearanceChanged = false;
}

void TPreferenceFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    // OK can be clicked during a search, as the walk processes events. The flag makes the walk
    // stop at its next callback, after this handler has returned.
    StopSearch = true;
    if (!m) {
        done(mrOk);
        return;
    }
    m->BrowserPath = Edit2->text();
    m->BrowserPath2 = Edit4->text();
    // The check boxes, and the menu ticks that follow them.
    m->ShowIconBar = BarreIconesCB->isChecked();
    m->ShowStatusBar = BarreStatutCB->isChecked();
    m->MarginOn = MargeCB->isChecked();
    m->ShowPreview = CheckBox5->isChecked();
    m->SpecialCharBar = ChkCarSpeciaux->isChecked();
    m->ShowAbout = AProposCB->isChecked();
    m->ShowTips = AstuceCB->isChecked();
    m->AddProlog = CBProlog->isChecked();
    m->AddHeaderComment = CBComment->isChecked();
    m->MakeBackup = BackupCB->isChecked();
    m->CheckFiles = VerificationCB->isChecked();
    m->NoRelativePaths = NonRelatifCB->isChecked();
    m->MaximizeViewer = CheckBox6->isChecked();
    // The ticks are read from the fields assigned just above, so they must follow them.
    SetTick(m, "mnuCarSpeciaux", m->SpecialCharBar);
    SetTick(m, "Barredesmarges1", m->MarginOn);
    SetTick(m, "Barredicone1", m->ShowIconBar);
    SetTick(m, "Barredestatus1", m->ShowStatusBar);
    SetTick(m, "Voirnavigateur1", m->ShowPreview);
    // The font; a size that is no number of points keeps the old one.
    m->EditorFontName = FontName->currentText();
    // A size from FontSizeOf is at most 99, so it fits the quint8.
    if (const int size = FontSizeOf(ComboBox8->currentText()))
        m->EditorFontSize = quint8(size);
    // The colours and styles.
    m->TextColorText = TMainForm::ColorToHtml(ColorButton2->Color());
    m->BackColorText = TMainForm::ColorToHtml(ColorButton1->Color());
    m->MarkupColorText = TMainForm::ColorToHtml(ColorButton3->Color());
    m->MarkupBold = CheckBox3->isChecked();
    m->MarkupItalic = CheckBox4->isChecked();
    m->CommentColorText = TMainForm::ColorToHtml(ColorButton4->Color());
    m->CommentBold = CheckBox1->isChecked();
    m->CommentItalic = CheckBox2->isChecked();
    // Bold counts 1 and italic 2, so both together give 3 and neither gives 0. CommentStyle is
    // built the same way.
    m->MarkupStyle = quint8((m->MarkupBold ? 1 : 0) + (m->MarkupItalic ? 2 : 0));
    m->CommentStyle = quint8((m->CommentBold ? 1 : 0) + (m->CommentItalic ? 2 : 0));
    // The colour values are derived from the texts just stored, not from the buttons, so both
    // forms of a colour agree.
    m->MarkupColor = TMainForm::HtmlToColor(m->MarkupColorText);
    m->CommentColor = TMainForm::HtmlToColor(m->CommentColorText);
    m->TextColor = TMainForm::HtmlToColor(m->TextColorText);
    // The browsers.
    m->ExplorerOption = Exp30CB->isChecked();
    // When the built-in viewer is unavailable its button says nothing about the user's wish, so
    // the stored choice is kept.
    if (RadioOrvanel->isEnabled())
        m->UseBuiltInViewer = RadioOrvanel->isChecked();
    m->ViewImages = ImagesCB->isChecked();
    // 0 records that neither browser was chosen; FormShow then leaves both buttons off the next
    // time.
    m->BrowserNumber = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 0;
    done(mrOk);
}

void TPreferenceFrm::CancelBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Closing must also end a running search, whose loop is still waiting further up the call
    // stack. No control is copied to the main form on this path.
    StopSearch = true;
    done(mrCancel);
}

// QDialog sends Escape and the window's close button here, so they too stop a search.
// CancelBtnClick ends with done, not reject, so there is no recursion.
void TPreferenceFrm::reject() { CancelBtnClick(this); }

// ----- The sample ---------------------------------------------------------------------------

void TPreferenceFrm::ApplySampleFont()
{
    // Without a valid size, as while the box is empty during typing, the font keeps its default
    // size until the text is a number from 1 to 99.
    QFont text(FontName->currentText());
    if (const int size = FontSizeOf(ComboBox8->currentText()))
        text.setPointSize(size);
    // The tags share the family and size of the text and differ only in bold and italic.
    QFont tag = text;
    tag.setBold(CheckBox3->isChecked());
    tag.setItalic(CheckBox4->isChecked());
    Label12->setFont(text);
    Label7->setFont(tag);
    Label13->setFont(tag);
    // A new font changes the labels' sizes, so their positions must be worked out again.
    CentreSample();
}

void TPreferenceFrm::CentreSample()
{
    // No layout sizes these labels, so each must be fitted to its text before its width is used
    // below.
    for (QLabel *l : {Label7, Label12, Label13})
        l->adjustSize();
    // Side by side: the text 2 pixels after the opening tag, the closing tag
    // 4 pixels after the text, the group centred in the panel.
    const int width = Label7->width() + 2 + Label12->width() + 4 + Label13->width();
    const int height = std::max({Label7->height(), Label12->height(), Label13->height()});
    // With label widths 40, 30 and 50 the group is 126 wide. In a panel of 326 it starts at 100,
    // the text at 142 and the closing tag at 176, which leaves 100 on the right as well.
    const int left = (Panel2->width() - width) / 2;
    // The tallest label decides the height, and the three share one top edge. A panel smaller than
    // the group gives a negative offset, cutting off both sides.
    const int top = (Panel2->height() - height) / 2;
    Label7->move(left, top);
    Label12->move(Label7->x() + Label7->width() + 2, top);
    Label13->move(Label12->x() + Label12->width() + 4, top);
}

void TPreferenceFrm::FontNameChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The sample is redrawn from the controls' current state, so the font and tag style handlers
    // need not pass on what changed.
    ApplySampleFont();
    AppearanceChanged = true;
}

void TPreferenceFrm::FontSizeChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    ApplySampleFont();
    AppearanceChanged = true;
}

void TPreferenceFrm::CheckBox3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ApplySampleFont();
    AppearanceChanged = true;
}

void TPreferenceFrm::CheckBox4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ApplySampleFont();
    AppearanceChanged = true;
}

void TPreferenceFrm::CheckBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The sample contains no comment, so the comment styles only mark the change; the same goes
    // for CheckBox2.
    AppearanceChanged = true;
}

void TPreferenceFrm::CheckBox2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    AppearanceChanged = true;
}

// ----- Colours ------------------------------------------------------------------------------

void TPreferenceFrm::ColorButton4Click(QObject *Sender)
{
    // Shared by the text, tag and comment buttons. It has to run before the colour changes,
    // because TextColourChange restores this value when it refuses the new colour.
    if (auto *b = qobject_cast<TColorPickButton *>(Sender))
        ColourBeforeChange = b->Color();
}

void TPreferenceFrm::ColorButton1ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The background goes straight to the panel, with no comparison against the three text
    // colours.
    QPalette p = Panel2->palette();
    p.setColor(QPalette::Window, ColorButton1->Color());
    Panel2->setPalette(p);
}

void TPreferenceFrm::ColorButton2ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    TextColourChange(ColorButton2);
}

void TPreferenceFrm::ColorButton3ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    TextColourChange(ColorButton3);
}

void TPreferenceFrm::ColorButton4ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    TextColourChange(ColorButton4);
}

void TPreferenceFrm::TextColourChange(TColorPickButton *Button)
{
    // Covers both FormShow's filling and the restoring call below, neither of which is a choice by
    // the user.
    if (m_filling)
        return;
    // Comparing rgb() values ignores alpha and the way a QColor was specified, so colours that
    // look the same count as the same.
    const QRgb colour = Button->Color().rgb();
    int same = 0;
    for (TColorPickButton *other : {ColorButton2, ColorButton3, ColorButton4})
        if (other != Button && other->Color().rgb() == colour)
            ++same;
    // If the tags are blue and blue is picked for the comments, the count is 1 and the pick is
    // undone.
    if (same > 0) {
        // Taken back: the text, tags and comments must be told apart.
        m_filling = true;
        // SetColor may report a change of its own; with m_filling set around it, the restored
        // colour is not checked again and no second message appears.
        Button->SetColor(ColourBeforeChange);
        m_filling = false;
        MessageBox(LoadStr(104), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The labels are recoloured from the buttons whichever one changed. A new comment colour has
    // no effect here, since the sample shows none.
    SetTextColour(Label12, ColorButton2->Color());
    SetTextColour(Label7, ColorButton3->Color());
    SetTextColour(Label13, ColorButton3->Color());
    AppearanceChanged = true;
}

void TPreferenceFrm::ChooseButtonColour(TColorPickButton *Button)
{
    QColor colour = Button->Color();
    // The colour is passed in as the starting value and changed in place; when the chooser returns
    // false the button keeps what it had.
    if (ChooseColor(colour))
        Button->SetColor(colour);
}

void TPreferenceFrm::ColorButton1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ChooseButtonColour(ColorButton1);
}

void TPreferenceFrm::ColorButton2DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ChooseButtonColour(ColorButton2);
}

void TPreferenceFrm::ColorButton3DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ChooseButtonColour(ColorButton3);
}

void TPreferenceFrm::ColorButton4DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ChooseButtonColour(ColorButton4);
}

void TPreferenceFrm::RadioOrvanelClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The images option goes with the built-in viewer only and is greyed out for the web engine.
    ImagesCB->setEnabled(RadioOrvanel->isChecked());
}

// ----- The browser search -------------------------------------------------------------------

QString TPreferenceFrm::SearchFolder() const
{
    QString folder;
    ComboDrive->Folder()->GetPath(folder);
    // The result is never empty and ends in a slash: an empty path becomes the root, "/media/x"
    // becomes "/media/x/", and "/" stays as it is.
    if (folder.isEmpty())
        folder = QDir::rootPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void TPreferenceFrm::ShowMagnifier(int Folders)
{
    // The magnifier goes round a small square as the walk enters folders.
    static const QPoint places[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The picture moves on after every ten folders and is back at the start after forty: 9 gives
    // place 0, 10 gives 1, 25 gives 2, 39 gives 3 and 40 gives 0. The remainder keeps the index
    // within the four places.
    const int place = Folders >= 1 ? (Folders % 40) / 10 : 0;
    Loupe->move(places[place]);
}

void TPreferenceFrm::SpeedButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    ListBox1->clear();
    Label6->hide();
    // An earlier Stop leaves this flag set, and the new walk would end at its first callback if it
    // were not cleared.
    StopSearch = false;
    // Clicks are handled during the walk, so these buttons are disabled first; another click on
    // Search would start a second walk inside this one.
    BitBtn2->setEnabled(false);
    SpeedButton1->setEnabled(false);
    // 2.
    if (RadioButton1->isChecked()) {
        // The number given here is the one stored as BrowserNumber: 1 for the first radio button,
        // 2 for the second.
        SearchTarget = app::BrowserProgramNames(1);
    } else if (RadioButton2->isChecked()) {
        SearchTarget = app::BrowserProgramNames(2);
    } else {
        // Nothing has been searched yet, so the buttons return to their idle state before leaving.
        MessageBox(LoadStr(57), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        SpeedButton1->setEnabled(true);
        BitBtn2->setEnabled(true);
        Button3->setEnabled(false);
        return;
    }
    ListBox1->show();
    Button3->setEnabled(true);
    // 3. The walk lets the form breathe after each entry, so that Stop (or
    // OK, Cancel) can end it.
    m_searching = true;
    // Events handled during the walk may destroy the form. The QPointer then turns null, which a
    // plain this pointer could not show.
    QPointer<TPreferenceFrm> self(this);
    app::WalkForPrograms(
        SearchFolder(), SearchTarget,
        [this](const QString &Path) { ListBox1->addItem(QDir::toNativeSeparators(Path)); },
        [this, self](int Folders) {
            ShowMagnifier(Folders);
            QApplication::processEvents();
            // The pointer is tested before StopSearch, so the member is not read from a destroyed
            // form. Returning false ends the walk.
            return self && !StopSearch;
        });
    // If the form is gone, no member may be touched any more, so the method leaves before the
    // clean-up.
    if (!self)
        return;
    m_searching = false;
    // 4.
    SpeedButton1->setEnabled(true);
    // A stopped walk passes through here just like a complete one, so the buttons recover in both
    // cases.
    BitBtn2->setEnabled(true);
    Button3->setEnabled(false);
    Loupe->move(0, 0);
    // Each program found is one list row, so the row count is the number of hits, including those
    // found before a stop.
    const int hits = ListBox1->count();
    Label6->setText(hits > 0 ? LoadStr(551) + u' ' + QString::number(hits) + u' ' + LoadStr(552) : LoadStr(550));
    Label6->show();
}

void TPreferenceFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Only sets the flag; the walk itself is further up the call stack and ends when its callback
    // next returns.
    StopSearch = true;
    SpeedButton1->setEnabled(true);
    BitBtn2->setEnabled(true);
    Loupe->move(0, 0);
    // Lets the changed buttons and the magnifier be repainted before control goes back to the
    // walk.
    QApplication::processEvents();
}

void TPreferenceFrm::ListBox1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    // The path goes as found (file names are told apart by their case here).
    const QString path = item->text();
    // The program's family picks the box, even against the radio buttons. For any other family the
    // chosen radio button decides, and with none chosen the path goes to Edit4.
    switch (app::BrowserFamily(path)) {
    case 2: Edit4->setText(path); break;
    case 1: Edit2->setText(path); break;
    default: (RadioButton1->isChecked() ? Edit2 : Edit4)->setText(path); break;
    }
}

void TPreferenceFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The choice decides which edit box receives the file, so there must be one before the dialog
    // opens.
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        MessageBox(LoadStr(57), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool first = RadioButton1->isChecked();
    QLineEdit *edit = first ? Edit2 : Edit4;
    const int type = first ? 0 : 1;
    const QString current = edit->text().trimmed();
    // Browsing starts beside the current program: "/usr/bin/viewer" gives "/usr/bin". If the box
    // is empty or that folder does not exist, the search folder is used.
    QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = SearchFolder();
    if (!MainForm)
        return;
    QString name;
    TMainForm::FileDialogHooks hooks;
    // The hook holds folder and type by reference, so it may only be called while this method
    // runs, as part of the ExecuteFileDialog call below.
    hooks.Prepare = [&](TFileManFrm &Form) { Form.StartIn(folder, type); };
    // The box changes only when the dialog reports success; otherwise the earlier path stays.
    if (MainForm->ExecuteFileDialog(2, QString(), name, hooks))
        edit->setText(QDir::toNativeSeparators(name));
}

void TPreferenceFrm::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help &help = Help::Instance();
    // Context opens its topic in the current help file, so the file is switched before the call.
    // The last line restores the one FormShow had set, so later help requests use that again.
    help.SetHelpFile(ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
    help.Context(129);
    help.SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}
