// The library dialog's form: its pages and controls, the showing of one
// page, OK, Cancel and Help. The pages' own behaviour is in
// javascr_pages.cpp.

#include "scripting/javascr.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FontFamilies.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

// The constructor does not set this pointer; the destructor clears it if it still points to the
// form being destroyed.
TJavaScriptsFrm *JavaScriptsFrm = nullptr;

namespace {

QLabel *JsLabel(QWidget *Parent, const QString &Text)
{
    auto *l = new QLabel(Text, Parent);
    return l;
}

// The explanation at the top of a page.
QLabel *JsExplanation(QWidget *Page, int Id)
{
    auto *l = new QLabel(LoadStr(Id), Page);
    l->setWordWrap(true);
    return l;
}

// Default is given as text and should lie within Min and Max, as the banner's "40" does within 0
// to 999.
TUpDownEdit *JsNumberEdit(QWidget *Parent, const char *Name, int Min, int Max, const char *Default)
{
    auto *e = MakeControl<TUpDownEdit>(Parent, Name);
    e->SetRange(Min, Max);
    e->SetText(QLatin1String(Default));
    return e;
}

// Only makes the button with its picture; the page builder that asks for it binds the click to a
// handler.
QToolButton *JsBrowseButton(QWidget *Parent, const char *Name)
{
    auto *b = MakeControl<QToolButton>(Parent, Name);
    b->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    return b;
}

// The installed font families, as pages name them, sorted.
QStringList JsFontFamilies() { return platform::InstalledFontFamilies(); }

// Preselects Times New Roman where that family is installed. Otherwise the first family added
// stays current, and with no families at all the current text is empty.
QComboBox *JsFontCombo(QWidget *Parent, const char *Name)
{
    auto *c = MakeControl<QComboBox>(Parent, Name);
    c->addItems(JsFontFamilies());
    const int times = c->findText(QStringLiteral("Times New Roman"));
    if (times >= 0)
        c->setCurrentIndex(times);
    return c;
}

QComboBox *JsSizeCombo(QWidget *Parent, const char *Name)
{
    auto *c = MakeControl<QComboBox>(Parent, Name);
    for (int i = 1; i <= 7; ++i)
        c->addItem(QString::number(i));
    // Index 2 is the item "3", as the list starts at 1. Inputs passes on the text, not the index.
    c->setCurrentIndex(2);
    return c;
}

// With NoInsert, pressing Enter on typed text does not add it to the list. The text still counts,
// because readers use currentText().
QComboBox *JsEditCombo(QWidget *Parent, const char *Name)
{
    auto *c = MakeControl<QComboBox>(Parent, Name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(200);
    return c;
}

} // namespace

// Builds the buttons, the shared helpers and then the controls of all eleven pages, although
// FormShow later leaves one page in view. Whoever opens the form has to activate the wanted page
// before showing it, because the other tabs are removed at that point.
TJavaScriptsFrm::TJavaScriptsFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("JavaScriptsFrm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ScriptPgCtrl = MakeControl<TPageControl>(this, "ScriptPgCtrl");
    // names, titles and TabSheets run in parallel, and index i is page i + 1. A new page also
    // needs a builder call, the loop bounds here and in PageNumber, a case in FormShow and an
    // entry in the help contexts of BitBtn1Click.
    static const char *const names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",  "TabSheet5", "TabSheet6",
                                        "TabSheet7", "TabSheet8", "TabSheet9", "TabSheet10", "TabSheet11"};
    static const int titles[] = {750, 761, 785, 826, 829, 7715, 7737, 7758, 7764, 865, 8008};
    for (int i = 0; i < 11; ++i)
        TabSheets[i] = ScriptPgCtrl->AddPage(names[i], LoadStr(titles[i]));

    Button1 = MakeButton(this, "Button1", &TJavaScriptsFrm::Button1Click);
    Button2 = MakeButton(this, "Button2", &TJavaScriptsFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TJavaScriptsFrm::BitBtn1Click);
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    // Makes Enter press OK.
    Button1->setDefault(true);

    // Created stopped. FormShow starts it for the banner page, and OK and Cancel stop it.
    Timer1 = MakeControl<QTimer>(this, "Timer1");
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    GIFImage1 = MakeControl<TGifAnimation>(this, "GIFImage1");
    GIFImage1->hide();
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    LienExterne1 = PopupMenu1->addAction(LoadStr(432));
    LienExterne1->setObjectName(QStringLiteral("LienExterne1"));
    LienInterne1 = PopupMenu1->addAction(LoadStr(433));
    LienInterne1->setObjectName(QStringLiteral("LienInterne1"));
    connect(LienExterne1, &QAction::triggered, this, [this] { LienExterne1Click(LienExterne1); });
    // Both menu entries share one handler; the action passed as Sender is what tells them apart.
    connect(LienInterne1, &QAction::triggered, this, [this] { LienExterne1Click(LienInterne1); });

    // Every builder has to run whichever page is wanted, because Inputs reads controls from all
    // the pages and would otherwise follow null pointers.
    BuildBanner(TabSheets[0]);
    BuildTimeDate(TabSheets[1]);
    BuildUrlMenu(TabSheets[2]);
    BuildGradation(TabSheets[3]);
    BuildImageList(TabSheets[4]);
    BuildRollover(TabSheets[5]);
    BuildNoteWindow(TabSheets[6]);
    BuildNewsBox(TabSheets[7]);
    BuildRotatingImages(TabSheets[8]);
    BuildScreenFlash(TabSheets[9]);
    BuildPassword(TabSheets[10]);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ScriptPgCtrl, 1);
    layout->addLayout(ButtonRow({Button1, Button2, BitBtn1}));
}

// The comparison keeps a form that is going away from clearing the pointer when it already refers
// to another one.
TJavaScriptsFrm::~TJavaScriptsFrm()
{
    if (JavaScriptsFrm == this)
        JavaScriptsFrm = nullptr;
}

// ----- The pages ----------------------------------------------------------------------------

void TJavaScriptsFrm::BuildBanner(QWidget *Page)
{
    Edit2 = MakeControl<QLineEdit>(Page, "Edit2");
    RadioGroup1 = MakeControl<TRadioGroup>(Page, "RadioGroup1");
    RadioGroup1->setTitle(LoadStr(752));
    // The order of the items matters: Inputs hands the generator their index, not their text. The
    // same goes for RadioGroup3 below.
    RadioGroup1->SetItems({LoadStr(753), LoadStr(754)});
    RadioGroup3 = MakeControl<TRadioGroup>(Page, "RadioGroup3");
    RadioGroup3->setTitle(LoadStr(245));
    RadioGroup3->SetItems({LoadStr(250), LoadStr(860), LoadStr(862)});
    auto *props = new QGroupBox(LoadStr(242), Page);
    EditWidth = JsNumberEdit(props, "EditWidth", 0, 999, "40");
    EditDelai = JsNumberEdit(props, "EditDelai", 1, 2000, "100");
    auto *pg = new QGridLayout(props);
    pg->addWidget(JsLabel(props, QStringLiteral("Width:")), 0, 0);
    pg->addWidget(EditWidth, 0, 1);
    pg->addWidget(JsLabel(props, QStringLiteral("Delay (ms):")), 1, 0);
    pg->addWidget(EditDelai, 1, 1);
    PreviewBox = new QGroupBox(LoadStr(232), Page);
    ScrollBox1 = MakeControl<QScrollArea>(PreviewBox, "ScrollBox1");
    // With both bars off the scroll area is a plain clipping window over Label4, 28 pixels high.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setFixedHeight(28);
    // Made without a parent because setWidget below takes ownership of it.
    Label4 = MakeControl<QLabel>(nullptr, "Label4");
    // The preview counts 8 pixels a character: a fixed font of that pitch.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Takes the smallest size whose "M" is at least 8 pixels wide. If the font gives 7 pixels at
    // size 12 and 8 at size 13, the loop stops at 13; if no size gets there, 18 remains.
    for (int px = 10; px <= 18; ++px) {
        fixed.setPixelSize(px);
        if (QFontMetrics(fixed).horizontalAdvance(u'M') >= 8)
            break;
    }
    Label4->setFont(fixed);
    ScrollBox1->setWidget(Label4);
    // The label keeps its own size instead of being fitted to the view, so a long text can extend
    // beyond the visible part.
    ScrollBox1->setWidgetResizable(false);
    auto *prev = new QHBoxLayout(PreviewBox);
    prev->addStretch(1);
    prev->addWidget(ScrollBox1);
    prev->addStretch(1);

    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 748), 0, 0, 1, 3);
    g->addWidget(Edit2, 1, 0, 1, 3);
    g->addWidget(RadioGroup1, 2, 0);
    g->addWidget(RadioGroup3, 2, 1);
    g->addWidget(props, 2, 2);
    g->addWidget(PreviewBox, 3, 0, 1, 3);
    g->setRowStretch(4, 1);

    // Bound after the default values are in place, so filling the controls does not run the
    // handlers on a half-built page. FormShow calls the ones that have to run at the start. The
    // other builders keep the same order.
    Bind(Edit2, &QLineEdit::textChanged, this, &TJavaScriptsFrm::Edit2Change);
    Bind(RadioGroup3, &TRadioGroup::Click, this, &TJavaScriptsFrm::RadioGroup3Click);
    Bind(EditWidth, &TUpDownEdit::Change, this, &TJavaScriptsFrm::EditWidthChange);
    Bind(EditDelai, &TUpDownEdit::Change, this, &TJavaScriptsFrm::EditDelaiChange);
}

void TJavaScriptsFrm::BuildTimeDate(QWidget *Page)
{
    RadioButton1 = MakeControl<QRadioButton>(Page, "RadioButton1");
    RadioButton1->setText(LoadStr(759));
    RadioButton2 = MakeControl<QRadioButton>(Page, "RadioButton2");
    RadioButton2->setText(LoadStr(760));
    // Checked before the binding below, so RadioButton1Click does not run here; FormShow runs it
    // when this page is shown.
    RadioButton1->setChecked(true);
    auto *box = new QGroupBox(LoadStr(762), Page);
    ComboBox1 = MakeControl<QComboBox>(box, "ComboBox1");
    Edit1 = MakeControl<QLineEdit>(box, "Edit1");
    Edit1->setReadOnly(true);
    auto *bg = new QGridLayout(box);
    // Adding the radio buttons to this layout makes them children of the group box. They share a
    // parent and so exclude each other.
    bg->addWidget(RadioButton1, 0, 0);
    bg->addWidget(RadioButton2, 0, 1);
    bg->addWidget(ComboBox1, 1, 0, 1, 2);
    bg->addWidget(Edit1, 2, 0, 1, 2);
    auto *g = new QVBoxLayout(Page);
    g->addWidget(JsExplanation(Page, 758));
    g->addWidget(box);
    g->addStretch(1);
    // toggled fires when the button goes off as well as on, so this one binding also covers a
    // click on RadioButton2.
    Bind(RadioButton1, &QRadioButton::toggled, this, &TJavaScriptsFrm::RadioButton1Click);
    Bind(ComboBox1, &QComboBox::currentTextChanged, this, &TJavaScriptsFrm::ComboBox1Change);
}

// Lays out the link menu page. The entries live in the preview widgets themselves: Inputs reads
// them back from ComboBox2 or ListBox1, depending on the form chosen with the two radio buttons.
void TJavaScriptsFrm::BuildUrlMenu(QWidget *Page)
{
    ComboBox3 = JsEditCombo(Page, "ComboBox3");
    SpeedButton1 = JsBrowseButton(Page, "SpeedButton1");
    ComboBox4 = JsEditCombo(Page, "ComboBox4");
    Edit5 = MakeControl<QLineEdit>(Page, "Edit5");
    Edit12 = MakeControl<QLineEdit>(Page, "Edit12");
    RadioButton3 = MakeControl<QRadioButton>(Page, "RadioButton3");
    RadioButton3->setText(LoadStr(810));
    RadioButton4 = MakeControl<QRadioButton>(Page, "RadioButton4");
    RadioButton4->setText(LoadStr(811));
    RadioButton3->setChecked(true);
    LinesLabel = JsLabel(Page, LoadStr(809));
    // The number of visible lines, from 2 to 8; Inputs passes it on as MenuLines.
    Edit3 = JsNumberEdit(Page, "Edit3", 2, 8, "3");
    TitleLabel = JsLabel(Page, LoadStr(793));
    MenuPreviewBox = new QGroupBox(LoadStr(232), Page);
    ComboBox2 = MakeControl<QComboBox>(MenuPreviewBox, "ComboBox2");
    ListBox1 = MakeControl<QListWidget>(MenuPreviewBox, "ListBox1");
    auto *pv = new QVBoxLayout(MenuPreviewBox);
    pv->addWidget(ComboBox2);
    pv->addWidget(ListBox1);
    pv->addStretch(1);
    // The four buttons start as children of the form, whose class has the handlers, and are given
    // to the page further down.
    CopierBtn = MakeButton(this, "CopierBtn", &TJavaScriptsFrm::CopierBtnClick);
    AjouterBtn = MakeButton(this, "AjouterBtn", &TJavaScriptsFrm::AjouterBtnClick);
    ModifierBtn = MakeButton(this, "ModifierBtn", &TJavaScriptsFrm::ModifierBtnClick);
    EffacerBtn = MakeButton(this, "EffacerBtn", &TJavaScriptsFrm::EffacerBtnClick);
    CopierBtn->setText(LoadStr(2019));
    AjouterBtn->setText(LoadStr(2017));
    ModifierBtn->setText(LoadStr(2020));
    EffacerBtn->setText(LoadStr(2011));

    auto *g = new QGridLayout(Page);
    g->addWidget(JsLabel(Page, LoadStr(791)), 0, 0);
    g->addWidget(ComboBox3, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(JsLabel(Page, LoadStr(792)), 1, 0);
    g->addWidget(ComboBox4, 1, 1, 1, 2);
    g->addWidget(JsLabel(Page, LoadStr(220)), 2, 0);
    g->addWidget(Edit12, 2, 1, 1, 2);
    auto *form = new QHBoxLayout;
    form->addWidget(RadioButton3);
    form->addWidget(RadioButton4);
    form->addStretch(1);
    g->addLayout(form, 3, 0, 1, 3);
    auto *sub = new QHBoxLayout;
    sub->addWidget(TitleLabel);
    sub->addWidget(Edit5, 1);
    sub->addWidget(LinesLabel);
    sub->addWidget(Edit3);
    g->addLayout(sub, 4, 0, 1, 3);
    g->addWidget(MenuPreviewBox, 5, 0, 1, 3);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {AjouterBtn, ModifierBtn, CopierBtn, EffacerBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // The button column spans grid rows 0 to 5, so it stands beside the fields and the preview
    // together.
    g->addLayout(buttons, 0, 3, 6, 1);
    g->setRowStretch(5, 1);

    // The buttons must belong to the page. As children of the form they would stay in view after
    // FormShow removes this tab.
    for (QPushButton *b : {CopierBtn, AjouterBtn, ModifierBtn, EffacerBtn})
        b->setParent(Page);
    Bind(SpeedButton1, &QToolButton::clicked, this, &TJavaScriptsFrm::SpeedButton1Click);
    // Choosing RadioButton4 unchecks RadioButton3, as both have the page as parent, so this
    // binding sees both choices.
    Bind(RadioButton3, &QRadioButton::toggled, this, &TJavaScriptsFrm::RadioButton3Click);
    Bind(Edit3, &TUpDownEdit::Change, this, &TJavaScriptsFrm::Edit3Change);
}

// This page has no preview and binds no handlers; its values are first read when OK calls Inputs.
void TJavaScriptsFrm::BuildGradation(QWidget *Page)
{
    Edit4 = MakeControl<QLineEdit>(Page, "Edit4");
    auto *box = new QGroupBox(LoadStr(814), Page);
    FontName = JsFontCombo(box, "FontName");
    ComboBox9 = JsSizeCombo(box, "ComboBox9");
    auto *bg = new QHBoxLayout(box);
    bg->addWidget(FontName, 1);
    bg->addWidget(ComboBox9);
    RadioGroup2 = MakeControl<TRadioGroup>(Page, "RadioGroup2");
    RadioGroup2->setTitle(LoadStr(825));
    RadioGroup2->SetItems({LoadStr(822), LoadStr(823), LoadStr(824)});
    RadioGroup2->SetColumns(3);
    // One colour is preselected, so an index exists even if the user leaves the group alone.
    RadioGroup2->SetItemIndex(0);
    auto *g = new QVBoxLayout(Page);
    g->addWidget(JsExplanation(Page, 827));
    g->addWidget(Edit4);
    g->addWidget(box);
    g->addWidget(RadioGroup2);
    g->addStretch(1);
}

// Lays out the image list page. The items can be shown in a drop-down box or a list, with
// CheckBox6 choosing the list form, and the picture beside them shows the size that the script
// will use.
void TJavaScriptsFrm::BuildImageList(QWidget *Page)
{
    Edit16 = MakeControl<QLineEdit>(Page, "Edit16");
    Button7 = MakeButton(this, "Button7", &TJavaScriptsFrm::Button7Click);
    Button8 = MakeButton(this, "Button8", &TJavaScriptsFrm::Button8Click);
    Button9 = MakeButton(this, "Button9", &TJavaScriptsFrm::Button9Click);
    Button7->setText(LoadStr(2017));
    Button8->setText(LoadStr(2018));
    Button9->setText(LoadStr(2011));
    HautBtn = MakeControl<QToolButton>(Page, "HautBtn");
    BasBtn = MakeControl<QToolButton>(Page, "BasBtn");
    HautBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEHAUT")));
    BasBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEBAS")));
    CheckBox6 = MakeControl<QCheckBox>(Page, "CheckBox6");
    CheckBox6->setText(LoadStr(482));
    ComboBox5 = MakeControl<QComboBox>(Page, "ComboBox5");
    ListBox2 = MakeControl<QListWidget>(Page, "ListBox2");
    // The edit lies over the list as a child of its viewport, so item rectangles can place it
    // without conversion and the list clips it. It starts hidden, and its events pass through the
    // form's event filter.
    EditEdit4 = MakeControl<QLineEdit>(ListBox2->viewport(), "EditEdit4");
    EditEdit4->hide();
    EditEdit4->installEventFilter(this);
    auto *preview = new QGroupBox(LoadStr(232), Page);
    auto *imageScroll = MakeControl<QScrollArea>(preview, "ImageScroll");
    imageScroll->setFixedSize(244, 184);
    imageScroll->setAlignment(Qt::AlignCenter);
    ImageSel = MakeControl<TPictureBox>(nullptr, "ImageSel");
    ImageSel->SetStretch(true);
    // The same 320 by 240 as the defaults of Edit7 and Edit8. The two must agree, because Inputs
    // takes the image size from this widget and not from the edits.
    ImageSel->setFixedSize(320, 240);
    // The scroll area takes ownership and leaves the picture its own size, so at 320 by 240 it is
    // scrolled inside the 244 by 184 view.
    imageScroll->setWidget(ImageSel);
    Edit7 = JsNumberEdit(preview, "Edit7", 0, 9999, "320");
    Edit8 = JsNumberEdit(preview, "Edit8", 0, 9999, "240");
    auto *pg = new QGridLayout(preview);
    pg->addWidget(imageScroll, 0, 0, 1, 4, Qt::AlignCenter);
    pg->addWidget(JsLabel(preview, QStringLiteral("W:")), 1, 0);
    pg->addWidget(Edit7, 1, 1);
    pg->addWidget(JsLabel(preview, QStringLiteral("H:")), 1, 2);
    pg->addWidget(Edit8, 1, 3);

    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 828), 0, 0, 1, 3);
    g->addWidget(Edit16, 1, 0);
    g->addWidget(Button7, 1, 1);
    g->addWidget(CheckBox6, 2, 0);
    g->addWidget(ComboBox5, 3, 0);
    g->addWidget(ListBox2, 4, 0);
    auto *side = new QVBoxLayout;
    side->addWidget(Button8);
    side->addWidget(Button9);
    side->addWidget(HautBtn);
    side->addWidget(BasBtn);
    side->addStretch(1);
    g->addLayout(side, 2, 1, 3, 1);
    g->addWidget(preview, 1, 2, 4, 1);
    g->setRowStretch(4, 1);
    // Moved from the form to the page for the same reason as on the link menu page.
    for (QPushButton *b : {Button7, Button8, Button9})
        b->setParent(Page);

    Bind(Edit16, &QLineEdit::textChanged, this, &TJavaScriptsFrm::Edit16Change);
    Bind(HautBtn, &QToolButton::clicked, this, &TJavaScriptsFrm::HautBtnClick);
    Bind(BasBtn, &QToolButton::clicked, this, &TJavaScriptsFrm::BasBtnClick);
    Bind(CheckBox6, &QCheckBox::toggled, this, &TJavaScriptsFrm::CheckBox6Click);
    // Both item widgets report to one handler, so a selection is treated alike in either form.
    Bind(ComboBox5, &QComboBox::currentIndexChanged, this, &TJavaScriptsFrm::ImageListSelect);
    Bind(ListBox2, &QListWidget::currentRowChanged, this, &TJavaScriptsFrm::ImageListSelect);
    // Width and height share a handler, so a change to either one goes through the same code.
    Bind(Edit7, &TUpDownEdit::Change, this, &TJavaScriptsFrm::Edit7Change);
    Bind(Edit8, &TUpDownEdit::Change, this, &TJavaScriptsFrm::Edit7Change);
    // Mouse events of a list widget go to its viewport; a filter on ListBox2 itself would not see
    // them.
    ListBox2->viewport()->installEventFilter(this);
}

// Lays out the rollover page, where two pictures lie on top of each other so that the effect can
// be tried in the dialog. Inputs takes the image size from Image1.
void TJavaScriptsFrm::BuildRollover(QWidget *Page)
{
    // Both picture buttons use Image1BtnClick, which has to tell them apart by its Sender.
    Image1Btn = MakeButton(this, "Image1Btn", &TJavaScriptsFrm::Image1BtnClick);
    Image2Btn = MakeButton(this, "Image2Btn", &TJavaScriptsFrm::Image1BtnClick);
    LienBtn = MakeButton(this, "LienBtn", &TJavaScriptsFrm::LienBtnClick);
    Image1Btn->setText(LoadStr(7717));
    Image2Btn->setText(LoadStr(7718));
    LienBtn->setText(LoadStr(7719));
    ScrollBox2 = MakeControl<QScrollArea>(Page, "ScrollBox2");
    // Has no parent until ScrollBox2 takes it over through setWidget.
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("RolloverArea"));
    Image1 = MakeControl<TPictureBox>(area, "Image1");
    Image2 = MakeControl<TPictureBox>(area, "Image2");
    // Image1 takes the size of its picture, while Image2 stretches its picture to whatever size
    // the widget is given. Both sit at the origin, so the hidden one covers the other when it is
    // shown.
    Image1->SetAutoSize(true);
    Image2->SetStretch(true);
    Image1->move(0, 0);
    Image2->move(0, 0);
    Image2->hide();
    area->resize(400, 200);
    ScrollBox2->setWidget(area);
    ScrollBox2->setMinimumHeight(160);
    // Without tracking, move events arrive only while a mouse button is held down. The area is
    // watched along with Image1 because moves beside the picture go to the area.
    area->setMouseTracking(true);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    area->installEventFilter(this);
    ComboBox10 = JsEditCombo(Page, "ComboBox10");
    ComboBox10->addItems({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"), QStringLiteral("_top")});
    // Adding items to an empty box selects the first one. Without this line "_blank" would become
    // the link's target even though nobody had chosen it.
    ComboBox10->setCurrentIndex(-1);
    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 7714), 0, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Image1Btn, Image2Btn, LienBtn}) {
        b->setParent(Page);
        buttons->addWidget(b);
    }
    buttons->addWidget(JsLabel(Page, LoadStr(220)));
    buttons->addWidget(ComboBox10);
    buttons->addStretch(1);
    g->addLayout(buttons, 1, 0);
    g->addWidget(ScrollBox2, 1, 1);
    g->setColumnStretch(1, 1);
}

// Lays out the note window page. Changes of font, size and colour all lead to NotePreview, which
// FormShow also calls once for the starting values.
void TJavaScriptsFrm::BuildNoteWindow(QWidget *Page)
{
    Memo1 = MakeControl<QPlainTextEdit>(Page, "Memo1");
    auto *box = new QGroupBox(LoadStr(814), Page);
    FontName2 = JsFontCombo(box, "FontName2");
    ComboBox8 = JsSizeCombo(box, "ComboBox8");
    auto *bg = new QHBoxLayout(box);
    bg->addWidget(FontName2, 1);
    bg->addWidget(ComboBox8);
    auto *colours = new QGroupBox(LoadStr(244), Page);
    ColorButton1 = MakeControl<TColorPickButton>(colours, "ColorButton1");
    ColorButton2 = MakeControl<TColorPickButton>(colours, "ColorButton2");
    ColorButton1->setFixedSize(46, 24);
    ColorButton2->setFixedSize(46, 24);
    // Black text on a white background. ColorButton1 is the text colour and ColorButton2 the
    // background, an order that Inputs depends on.
    ColorButton1->SetColor(QColor(0, 0, 0));
    ColorButton2->SetColor(QColor(255, 255, 255));
    ColorButton1->SetButtonCaption(LoadStr(922));
    ColorButton2->SetButtonCaption(LoadStr(922));
    ComboBox6 = JsEditCombo(colours, "ComboBox6");
    SpeedButton2 = JsBrowseButton(colours, "SpeedButton2");
    auto *cg = new QGridLayout(colours);
    cg->addWidget(JsLabel(colours, QStringLiteral("Text:")), 0, 0);
    cg->addWidget(ColorButton1, 0, 1);
    cg->addWidget(JsLabel(colours, QStringLiteral("Background:")), 0, 2);
    cg->addWidget(ColorButton2, 0, 3);
    cg->addWidget(JsLabel(colours, QStringLiteral("Image:")), 1, 0);
    cg->addWidget(ComboBox6, 1, 1, 1, 3);
    cg->addWidget(SpeedButton2, 1, 4);
    auto *g = new QVBoxLayout(Page);
    g->addWidget(JsExplanation(Page, 7735));
    g->addWidget(JsLabel(Page, LoadStr(7736)));
    g->addWidget(Memo1, 1);
    g->addWidget(box);
    g->addWidget(colours);
    // These buttons report through function members instead of signals, so Bind is not used. The
    // functions are assigned after SetColor, so the starting colours do not set off a preview.
    for (TColorPickButton *b : {ColorButton1, ColorButton2}) {
        b->OnColorChange = [this](QObject *S) { NotePreview(S); };
        b->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
    }
    Bind(FontName2, &QComboBox::currentIndexChanged, this, &TJavaScriptsFrm::NotePreview);
    Bind(ComboBox8, &QComboBox::currentIndexChanged, this, &TJavaScriptsFrm::NotePreview);
    Bind(SpeedButton2, &QToolButton::clicked, this, &TJavaScriptsFrm::SpeedButton2Click);
}

void TJavaScriptsFrm::BuildNewsBox(QWidget *Page)
{
    Memo2 = MakeControl<QPlainTextEdit>(Page, "Memo2");
    // Long lines are not folded, so a line on screen is a line as typed.
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Edit10 = JsNumberEdit(Page, "Edit10", 0, 200, "40");
    Edit11 = JsNumberEdit(Page, "Edit11", 0, 100, "8");
    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 7759), 0, 0, 1, 4);
    // An aligned widget is not stretched to fill its cell, so the memo can show a size of its own
    // while row 1 takes the spare height.
    g->addWidget(Memo2, 1, 0, 1, 4, Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(JsLabel(Page, QStringLiteral("Columns:")), 2, 0);
    g->addWidget(Edit10, 2, 1);
    g->addWidget(JsLabel(Page, QStringLiteral("Rows:")), 2, 2);
    g->addWidget(Edit11, 2, 3);
    g->setRowStretch(1, 1);
    // Columns and rows share one handler, which FormShow also calls for the first display.
    Bind(Edit10, &TUpDownEdit::Change, this, &TJavaScriptsFrm::NewsPreview);
    Bind(Edit11, &TUpDownEdit::Change, this, &TJavaScriptsFrm::NewsPreview);
}

// Lays out the rotating images page. The entries are kept in ComboBox13, and Inputs copies their
// texts in the order of the box.
void TJavaScriptsFrm::BuildRotatingImages(QWidget *Page)
{
    ComboBox13 = MakeControl<QComboBox>(Page, "ComboBox13");
    ImageSel2 = MakeControl<TPictureBox>(Page, "ImageSel2");
    ImageSel2->SetStretch(true);
    // The preview has a fixed size. Unlike on the image list page, the size for the script comes
    // from Edit13 and Edit14, so this widget says nothing about it.
    ImageSel2->setFixedSize(160, 120);
    ComboBox11 = JsEditCombo(Page, "ComboBox11");
    SpeedButton4 = JsBrowseButton(Page, "SpeedButton4");
    ComboBox12 = JsEditCombo(Page, "ComboBox12");
    SpeedButton5 = JsBrowseButton(Page, "SpeedButton5");
    BitBtn2 = MakeButton(this, "BitBtn2", &TJavaScriptsFrm::BitBtn2Click);
    BitBtn3 = MakeButton(this, "BitBtn3", &TJavaScriptsFrm::BitBtn3Click);
    BitBtn4 = MakeButton(this, "BitBtn4", &TJavaScriptsFrm::BitBtn4Click);
    BitBtn5 = MakeButton(this, "BitBtn5", &TJavaScriptsFrm::BitBtn5Click);
    BitBtn2->setText(LoadStr(2017));
    BitBtn3->setText(LoadStr(2020));
    BitBtn4->setText(LoadStr(2019));
    BitBtn5->setText(LoadStr(2011));
    Edit13 = JsNumberEdit(Page, "Edit13", 1, 9999, "320");
    Edit14 = JsNumberEdit(Page, "Edit14", 1, 9999, "240");
    // The time between images in seconds, from 1 to 3600; Inputs passes it on as RotateSeconds.
    Edit6 = JsNumberEdit(Page, "Edit6", 1, 3600, "10");
    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 7763), 0, 0, 1, 5);
    g->addWidget(JsLabel(Page, LoadStr(7773)), 1, 0);
    g->addWidget(ComboBox11, 1, 1);
    g->addWidget(SpeedButton4, 1, 2);
    g->addWidget(JsLabel(Page, LoadStr(791)), 2, 0);
    g->addWidget(ComboBox12, 2, 1);
    g->addWidget(SpeedButton5, 2, 2);
    g->addWidget(JsLabel(Page, LoadStr(7765)), 3, 0);
    g->addWidget(ComboBox13, 3, 1, 1, 2);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4, BitBtn5}) {
        b->setParent(Page);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    g->addLayout(buttons, 1, 3, 4, 1);
    g->addWidget(ImageSel2, 1, 4, 4, 1, Qt::AlignTop);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(JsLabel(Page, QStringLiteral("W:")));
    sizes->addWidget(Edit13);
    sizes->addWidget(JsLabel(Page, QStringLiteral("H:")));
    sizes->addWidget(Edit14);
    sizes->addWidget(JsLabel(Page, LoadStr(235)));
    sizes->addWidget(Edit6);
    sizes->addStretch(1);
    g->addLayout(sizes, 4, 0, 1, 3);
    g->setRowStretch(5, 1);
    Bind(SpeedButton4, &QToolButton::clicked, this, &TJavaScriptsFrm::SpeedButton4Click);
    // Uses the handler of the link menu page's browse button, as both pick a link; Sender tells
    // the pages apart.
    Bind(SpeedButton5, &QToolButton::clicked, this, &TJavaScriptsFrm::SpeedButton1Click);
    Bind(ComboBox13, &QComboBox::currentIndexChanged, this, &TJavaScriptsFrm::ComboBox13Change);
}

// Lays out the screen flash page with a start colour, an end colour and a number of steps, by
// default from white to black in 64. There is no preview, so no colour change handler is set.
void TJavaScriptsFrm::BuildScreenFlash(QWidget *Page)
{
    CouleurDebut = MakeControl<TColorPickButton>(Page, "CouleurDebut");
    CouleurFin = MakeControl<TColorPickButton>(Page, "CouleurFin");
    CouleurDebut->SetColor(QColor(255, 255, 255));
    CouleurFin->SetColor(QColor(0, 0, 0));
    for (TColorPickButton *b : {CouleurDebut, CouleurFin}) {
        b->setFixedSize(46, 24);
        b->SetButtonCaption(LoadStr(922));
        b->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
    }
    // The range starts at 1, which keeps a step count of 0 out of the script.
    Edit9 = JsNumberEdit(Page, "Edit9", 1, 1000, "64");
    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 866), 0, 0, 1, 2);
    g->addWidget(JsLabel(Page, LoadStr(863)), 1, 0);
    g->addWidget(CouleurDebut, 1, 1, Qt::AlignLeft);
    g->addWidget(JsLabel(Page, LoadStr(864)), 2, 0);
    g->addWidget(CouleurFin, 2, 1, Qt::AlignLeft);
    g->addWidget(JsLabel(Page, LoadStr(867)), 3, 0);
    g->addWidget(Edit9, 3, 1, Qt::AlignLeft);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
}

// Lays out the password page. Inputs reads the tool tip of ComboBox7 and not its text, so the code
// that fills this box has to maintain the tool tip as well.
void TJavaScriptsFrm::BuildPassword(QWidget *Page)
{
    ComboBox7 = JsEditCombo(Page, "ComboBox7");
    SpeedButton3 = JsBrowseButton(Page, "SpeedButton3");
    auto *g = new QGridLayout(Page);
    g->addWidget(JsExplanation(Page, 8010), 0, 0, 1, 2);
    g->addWidget(JsLabel(Page, LoadStr(8009)), 1, 0, 1, 2);
    g->addWidget(ComboBox7, 2, 0);
    g->addWidget(SpeedButton3, 2, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(0, 1);
    Bind(SpeedButton3, &QToolButton::clicked, this, &TJavaScriptsFrm::SpeedButton3Click);
}

// ----- Showing, OK, Cancel and Help ---------------------------------------------------------

int TJavaScriptsFrm::PageNumber() const
{
    // Compares page widgets instead of using the tab index, because the index changes once
    // FormShow has removed the other tabs. With TabSheets[8] as the last tab left, its index is 0
    // but the result is still 9.
    for (int i = 0; i < 11; ++i)
        if (ScriptPgCtrl->ActivePage() == TabSheets[i])
            return i + 1;
    // The fallback keeps the result within 1 to 11, so callers may index their arrays with it
    // minus 1.
    return 1;
}

void TJavaScriptsFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // FormShow runs for the first showing only. A second run would put the starting texts back
    // over what the user has entered.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TJavaScriptsFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help::Instance().SetHelpFile(MainForm ? MainForm->ProgramFolder + QStringLiteral("help/help95.hlp") : QString());
    const int page = PageNumber();
    // Found before any tab goes, since the loop uses it to decide what to keep. The loop runs from
    // the last tab down so that a removal does not shift the ones still to be visited. Removing a
    // tab does not delete its page, so Inputs can still read those controls.
    QWidget *active = TabSheets[page - 1];
    // Only the page of the script chosen shows.
    for (int i = ScriptPgCtrl->count() - 1; i >= 0; --i)
        if (ScriptPgCtrl->widget(i) != active)
            ScriptPgCtrl->removeTab(i);
    // The page kept is now tab 0, and its caption becomes the window title. This has to precede
    // the new caption for page 3, whose window title stays text 785 while its tab shows text 786.
    setWindowTitle(ScriptPgCtrl->tabText(0));
    if (page == 3)
        ScriptPgCtrl->SetPageCaption(active, LoadStr(786));
    // Gives the page its starting values and runs its handlers directly, because a control that
    // already holds its default may not report a change.
    switch (page) {
    case 1:
        Edit2->setText(LoadStr(751));
        RadioGroup1->SetItemIndex(0);
        RadioGroup3->SetItemIndex(0);
        EditWidth->SetText(QStringLiteral("40"));
        EditDelai->SetText(QStringLiteral("100"));
        // Called outright so that the label is built from the text and choices just set, even if
        // setting them sent no signal.
        RebuildBannerLabel();
        EditWidthChange(EditWidth);
        // Started last, when the label and the width of the preview are ready.
        Timer1->start();
        Edit2->setFocus();
        break;
    case 2:
        // RadioButton1 has been checked since the page was built, so toggled will not fire for it
        // and the handler has to be called.
        RadioButton1Click(RadioButton1);
        RadioButton1->setFocus();
        break;
    case 3:
        Edit5->setText(LoadStr(794));
        RadioButton3Click(RadioButton3);
        ComboBox3->setFocus();
        break;
    case 4: Edit4->setText(LoadStr(751)); Edit4->setFocus(); break;
    case 5:
        // The edits and the box still have their initial values, so these calls apply them to the
        // picture and the list for the first time.
        Edit7Change(Edit7);
        CheckBox6Click(CheckBox6);
        Edit16Change(Edit16);
        Edit16->setFocus();
        break;
    case 6: Image1Btn->setFocus(); break;
    case 7: NotePreview(this); Memo1->setFocus(); break;
    case 8: NewsPreview(this); Memo2->setFocus(); break;
    case 9: ComboBox11->setFocus(); break;
    case 10: Edit9->setFocus(); break;
    case 11: ComboBox7->setFocus(); break;
    default: break;
    }
    // Comes after the other tabs are gone, so the window is fitted to the page that stays.
    adjustSize();
}

// Collects what the generator needs into one value without changing the form. Most fields are read
// whichever page is shown; the switch fills those that several pages share, namely the form, the
// item texts and the image size.
scripting::TScriptInputs TJavaScriptsFrm::Inputs() const
{
    scripting::TScriptInputs in;
    in.Page = PageNumber();
    in.BannerText = Edit2->text();
    in.BannerDisplay = RadioGroup1->ItemIndex();
    in.BannerBehaviour = RadioGroup3->ItemIndex();
    in.BannerWidth = EditWidth->Position();
    in.BannerDelay = EditDelai->Position();
    in.DateStyle = RadioButton2->isChecked();
    // An empty box has the index -1, which becomes 0 here.
    in.StyleIndex = std::max(0, ComboBox1->currentIndex());
    in.StyleText = ComboBox1->currentText();
    in.ItemValues = ItemValues;
    switch (in.Page) {
    case 3:
        in.ListForm = RadioButton4->isChecked();
        // Reads the widget for the form chosen: with RadioButton4 checked and three rows in
        // ListBox1, ItemTexts receives those three texts in row order.
        for (int i = 0; i < (in.ListForm ? ListBox1->count() : ComboBox2->count()); ++i)
            in.ItemTexts << (in.ListForm ? ListBox1->item(i)->text() : ComboBox2->itemText(i));
        break;
    case 5:
        in.ListForm = CheckBox6->isChecked();
        in.ItemTexts = ImageListItems();
        // The size of the picture on screen is the value used, so whatever resizes ImageSel also
        // changes the script.
        in.ImageWidth = ImageSel->width();
        in.ImageHeight = ImageSel->height();
        break;
    case 6:
        in.ImageWidth = Image1->width();
        in.ImageHeight = Image1->height();
        break;
    case 9:
        for (int i = 0; i < ComboBox13->count(); ++i)
            in.ItemTexts << ComboBox13->itemText(i);
        in.ImageWidth = Edit13->Position();
        in.ImageHeight = Edit14->Position();
        break;
    default: break;
    }
    in.MenuTitle = Edit5->text();
    in.MenuTarget = Edit12->text();
    in.MenuLines = Edit3->Position();
    in.GradationText = Edit4->text();
    in.GradationFont = FontName->currentText();
    in.GradationSize = ComboBox9->currentText();
    // Turns the -1 of a group without a choice into the first colour.
    in.GradationColour = std::max(0, RadioGroup2->ItemIndex());
    in.OutImageFile = OutImageFile;
    in.OverImageFile = OverImageFile;
    in.RolloverLink = RolloverLink;
    in.RolloverTarget = ComboBox10->currentText();
    in.NoteText = Memo1->toPlainText();
    // The background comes from the second button and the text colour from the first, so the
    // numbers run opposite to the fields.
    in.NoteBackColour = ColorButton2->Color();
    in.NoteImage = ComboBox6->currentText();
    in.NoteTextColour = ColorButton1->Color();
    in.NoteFont = FontName2->currentText();
    in.NoteSize = ComboBox8->currentText();
    in.NewsText = Memo2->toPlainText();
    in.NewsColumns = Edit10->Position();
    in.NewsRows = Edit11->Position();
    in.RotateSeconds = Edit6->Position();
    in.FlashStart = CouleurDebut->Color();
    in.FlashEnd = CouleurFin->Color();
    in.FlashSteps = Edit9->Position();
    // Takes the tool tip, not the visible text; typing into the box does not by itself change this
    // value.
    in.PasswordExtension = ComboBox7->toolTip();
    return in;
}

// Generates the script and closes the form only if the generator reports Done. On any other result
// the form stays open with the user's entries, so they can be corrected and OK pressed again.
void TJavaScriptsFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Stops the moving preview while the script is written; it starts again below if the form
    // stays open on the banner page.
    Timer1->stop();
    if (!MainForm || !MainForm->ActiveMDIChild())
        return;
    // Kept non-const because Run may rewrite the texts in it, and the banner and gradation texts
    // are copied back into their edits afterwards.
    scripting::TScriptInputs in = Inputs();
    scripting::TScriptGenerator generator(MainForm);
    const scripting::TScriptResult result = generator.Run(in);
    // The escaped texts, as they went into the page.
    if (in.Page == scripting::spBanner)
        Edit2->setText(in.BannerText);
    else if (in.Page == scripting::spGradation)
        Edit4->setText(in.GradationText);
    if (result == scripting::TScriptResult::Done)
        done(mrOk);
    else if (in.Page == scripting::spBanner)
        Timer1->start();
}

void TJavaScriptsFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The timer must not go on driving the preview once the form is closed.
    Timer1->stop();
    done(mrCancel);
}

void TJavaScriptsFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // One help topic per page, in page order: page 5 gives contexts[4], which is 178, and page 6
    // gives 177.
    static const int contexts[] = {8, 9, 10, 176, 178, 177, 200, 201, 202, 345, 386};
    ShowMoravelTopic(contexts[PageNumber() - 1]);
}
