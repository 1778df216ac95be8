/*
 * Edits a table cell, or a whole row after UseRowPage, in one dialog. The caller passes values in
 * with SetCellValues and SetLines or with SetRowColors, shows the dialog, and reads them back with
 * GetCellValues and Lines or with GetRowColors. Radio choices wait in a "Tag" property until the
 * first show, when FormShow applies them. The cell's text sits in Memo1, and menus, shortcuts and
 * the font, image, link and map dialogs all insert their tags through WrapSelection. Most
 * shortcuts act when the key is released, while the memo handles its own keys on the press.
 */
#include "dialogs/structure/Cellule.h"
#include "dialogs/structure/SizeEdits.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"
#include "dialogs/page/map.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/TextBoxKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TCelluleFrm *CelluleFrm = nullptr;

namespace {

// One entry of the formatting menu. name becomes the action's object name, by which FormKeyUp
// finds it, so a renamed entry must be renamed in CellKeys too. keys is merely shown beside the
// caption and does not trigger the action. An empty end suits tags that are inserted alone.
struct CellFormat
{
    const char *name;
    const char *caption;
    const char *keys;
    const char *begin;
    const char *end;
};

const CellFormat CellFormats[] = {
    {"Gras1", "Bold", "Ctrl+G", "<B>", "</B>"},
    {"Italique1", "Italic", "Ctrl+I", "<I>", "</I>"},
    {"Souligner1", "Underline", "Ctrl+U", "<U>", "</U>"},
    {"AligneGauche1", "Align Left", "Ctrl+Shift+L", "<DIV ALIGN=\"LEFT\">", "</DIV>"},
    {"Centre1", "Center", "Ctrl+E", "<CENTER>", "</CENTER>"},
    {"AligneDroite1", "Aligner Right", "Ctrl+Shift+R", "<DIV ALIGN=\"RIGHT\">", "</DIV>"},
    {"PopJustifier", "Justify", "Ctrl+J", "<DIV STYLE=\"text-align:justify;\">", "</DIV>"},
    {"Reference1", "Block Quotation", "", "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
    {"Preformate1", "Preformatted", "", "<PRE>", "</PRE>"},
    {"Retour1", "Line Break", "Ctrl+B", "<BR>", ""},
    {"NOBR1", "&Turn Off Line Breaking (NOBR)", "", "&nbsp;", ""},
    {"Paragraphe1", "Paragraph", "Ctrl+P", "<P>", ""},
    {"Commentaires1", "Comment", "Ctrl+Shift+M", "<!-- ", " --->"},
};

// The form's keys with Ctrl (FormKeyUp): the key, whether Shift is held,
// and the menu item it runs ("" for the font and link dialogs' keys).
struct CellKey
{
    int key;
    bool shift;
    const char *item;
};

// The names H11 to H61 match those the constructor puts together: H, the level, then 1. The keys D
// and K have no item name, since FormKeyUp opens their dialogs directly.
const CellKey CellKeys[] = {
    {Qt::Key_L, true, "AligneGauche1"}, {Qt::Key_R, true, "AligneDroite1"}, {Qt::Key_M, true, "Commentaires1"},
    {Qt::Key_1, true, "H11"},           {Qt::Key_2, true, "H21"},           {Qt::Key_3, true, "H31"},
    {Qt::Key_4, true, "H41"},           {Qt::Key_5, true, "H51"},           {Qt::Key_6, true, "H61"},
    {Qt::Key_B, false, "Retour1"},      {Qt::Key_D, false, ""},             {Qt::Key_E, false, "Centre1"},
    {Qt::Key_G, false, "Gras1"},        {Qt::Key_J, false, "PopJustifier"}, {Qt::Key_K, false, ""},
    {Qt::Key_P, false, "Paragraphe1"},  {Qt::Key_U, false, "Souligner1"},
};

// Ctrl is required and the Shift state must match exactly: Ctrl+G finds the bold item, while
// Ctrl+Shift+G finds nothing. The result points into the static table, so nobody has to free it.
const CellKey *FindCellKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (!(Modifiers & Qt::ControlModifier))
        return nullptr;
    const bool shift = Modifiers & Qt::ShiftModifier;
    for (const CellKey &k : CellKeys)
        if (k.key == Key && k.shift == shift)
            return &k;
    return nullptr;
}

} // namespace

// Builds all three pages, the menus and the connections, then takes the row page out again, so a
// new dialog is a cell dialog until UseRowPage is called. The key filter near the end goes to the
// child widgets that exist at that moment; a control created after that loop would not pass its
// key releases to FormKeyUp.
TCelluleFrm::TCelluleFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("CelluleFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    TabSheet1 = PageControl1->AddPage("TabSheet1", LoadStr(227));
    TabSheet2 = PageControl1->AddPage("TabSheet2", LoadStr(622));
    TabSheet3 = PageControl1->AddPage("TabSheet3", LoadStr(227));

    // The cell page.
    Label1 = MakeControl<QLabel>(TabSheet1, "Label1");
    Label1->setWordWrap(true);
    RadioGroup3 = MakeControl<TRadioGroup>(TabSheet1, "RadioGroup3");
    RadioGroup3->SetColumns(2);
    CheckBox1 = MakeControl<QCheckBox>(TabSheet1, "CheckBox1");
    Memo1 = MakeControl<QPlainTextEdit>(TabSheet1, "Memo1");
    // The memo's standard context menu is replaced by PopupMenu3, whose Paste and Undo items go
    // through this dialog's own code.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(300, 160);
    GroupBox1 = MakeControl<QGroupBox>(TabSheet1, "GroupBox1");
    auto *colours = new QGridLayout(GroupBox1);
    Label4 = MakeControl<QLabel>(GroupBox1, "Label4");
    ColorButton1 = MakeControl<TColorPickButton>(GroupBox1, "ColorButton1");
    Label3 = MakeControl<QLabel>(GroupBox1, "Label3");
    ColorButton2 = MakeControl<TColorPickButton>(GroupBox1, "ColorButton2");
    colours->addWidget(Label4, 0, 0);
    colours->addWidget(ColorButton1, 0, 1);
    colours->addWidget(Label3, 1, 0);
    colours->addWidget(ColorButton2, 1, 1);
    // The button starts as a child of the dialog and moves to TabSheet1 when the layouts below
    // take it in, so it disappears along with that page.
    CommunBtn = MakeButton(this, "CommunBtn", &TCelluleFrm::CommunBtnClick);
    SpecialiseBtn = MakeButton(this, "SpecialiseBtn", &TCelluleFrm::SpecialiseBtnClick);
    {
        auto *v = new QVBoxLayout(TabSheet1);
        v->addWidget(Label1);
        auto *top = new QHBoxLayout;
        top->addWidget(RadioGroup3, 1);
        top->addWidget(CheckBox1);
        v->addLayout(top);
        auto *mid = new QHBoxLayout;
        mid->addWidget(Memo1, 1);
        auto *side = new QVBoxLayout;
        side->addWidget(GroupBox1);
        side->addWidget(CommunBtn);
        side->addWidget(SpecialiseBtn);
        side->addStretch(1);
        mid->addLayout(side);
        v->addLayout(mid, 1);
    }

    // Other properties.
    Label5 = MakeControl<QLabel>(TabSheet2, "Label5");
    Label6 = MakeControl<QLabel>(TabSheet2, "Label6");
    Edit2 = MakeControl<TUpDownEdit>(TabSheet2, "Edit2");
    Edit2->SetRange(0, 9999);
    Edit2->SetMaxLength(4);
    // The text is emptied after the range is set, because no size is shown as an empty edit and
    // not as 0.
    Edit2->SetText(QString());
    HauteurCheck = MakeControl<QCheckBox>(TabSheet2, "HauteurCheck");
    Label7 = MakeControl<QLabel>(TabSheet2, "Label7");
    Edit1 = MakeControl<TUpDownEdit>(TabSheet2, "Edit1");
    Edit1->SetRange(0, 9999);
    Edit1->SetMaxLength(4);
    Edit1->SetText(QString());
    LargeurCheck = MakeControl<QCheckBox>(TabSheet2, "LargeurCheck");
    RadioGroup1 = MakeControl<TRadioGroup>(TabSheet2, "RadioGroup1");
    RadioGroup2 = MakeControl<TRadioGroup>(TabSheet2, "RadioGroup2");
    Label9 = MakeControl<QLabel>(TabSheet2, "Label9");
    ComboBox3 = MakeControl<QComboBox>(TabSheet2, "ComboBox3");
    ComboBox3->setEditable(true);
    ComboBox3->lineEdit()->setMaxLength(512);
    ComboBox3->setMinimumWidth(260);
    SpeedButton3 = MakeControl<QToolButton>(TabSheet2, "SpeedButton3");
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { BitBtn1Click(SpeedButton3); });
    {
        auto *v = new QVBoxLayout(TabSheet2);
        v->addWidget(Label5);
        auto *sizes = new QGridLayout;
        sizes->addWidget(Label6, 0, 0);
        sizes->addWidget(Edit2, 0, 1);
        sizes->addWidget(HauteurCheck, 0, 2);
        sizes->addWidget(Label7, 1, 0);
        sizes->addWidget(Edit1, 1, 1);
        sizes->addWidget(LargeurCheck, 1, 2);
        sizes->setColumnStretch(3, 1);
        v->addLayout(sizes);
        auto *aligns = new QHBoxLayout;
        aligns->addWidget(RadioGroup1);
        aligns->addWidget(RadioGroup2);
        v->addLayout(aligns);
        auto *wall = new QHBoxLayout;
        wall->addWidget(Label9);
        wall->addWidget(ComboBox3, 1);
        wall->addWidget(SpeedButton3);
        v->addLayout(wall);
        v->addStretch(1);
    }

    // The row page.
    Label2 = MakeControl<QLabel>(TabSheet3, "Label2");
    RadioGroup4 = MakeControl<TRadioGroup>(TabSheet3, "RadioGroup4");
    RadioGroup5 = MakeControl<TRadioGroup>(TabSheet3, "RadioGroup5");
    GroupBox2 = MakeControl<QGroupBox>(TabSheet3, "GroupBox2");
    auto *rowColours = new QGridLayout(GroupBox2);
    Label10 = MakeControl<QLabel>(GroupBox2, "Label10");
    ColorButton3 = MakeControl<TColorPickButton>(GroupBox2, "ColorButton3");
    Label11 = MakeControl<QLabel>(GroupBox2, "Label11");
    ColorButton4 = MakeControl<TColorPickButton>(GroupBox2, "ColorButton4");
    rowColours->addWidget(Label10, 0, 0);
    rowColours->addWidget(ColorButton3, 0, 1);
    rowColours->addWidget(Label11, 1, 0);
    rowColours->addWidget(ColorButton4, 1, 1);
    rowColours->setColumnStretch(2, 1);
    {
        auto *v = new QVBoxLayout(TabSheet3);
        v->addWidget(Label2);
        auto *h = new QHBoxLayout;
        h->addWidget(RadioGroup4);
        h->addWidget(RadioGroup5);
        v->addLayout(h);
        v->addWidget(GroupBox2);
        v->addStretch(1);
    }
    // All four buttons start with no colour, so one the user never touches reports clNone, unless
    // the caller sets it.
    for (TColorPickButton *b : {ColorButton1, ColorButton2, ColorButton3, ColorButton4}) {
        b->setFixedSize(46, 24);
        b->SetColor(clNone);
        b->SetButtonCaption(LoadStr(922));
        b->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
    }

    Button1 = MakeButton(this, "Button1", &TCelluleFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TCelluleFrm::Button2Click);
    BitBtn2 = MakeButton(this, "BitBtn2", &TCelluleFrm::BitBtn2Click);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn2}));

    // The menus.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    LettrageGlobale1 = PopupMenu1->addAction(QStringLiteral("Font"));
    LettrageGlobale1->setObjectName(QStringLiteral("LettrageGlobale1"));
    LettrageGlobale1->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(LettrageGlobale1, &QAction::triggered, this, [this] { LettrageGlobale1Click(LettrageGlobale1); });
    QMenu *headings = PopupMenu1->addMenu(QStringLiteral("Heading Styles"));
    headings->setObjectName(QStringLiteral("EnTete1"));
    // Level 2 gives the name H21, the text Heading Style 2 and the keys Ctrl+Shift+2. The joined
    // name is a temporary that lives until FormatItem returns, which is enough because
    // setObjectName keeps its own copy.
    for (int i = 1; i <= 6; ++i)
        FormatItem(QByteArray("H" + QByteArray::number(i) + "1").constData(), QStringLiteral("Heading Style %1").arg(i),
                   QStringLiteral("Ctrl+Shift+%1").arg(i), QStringLiteral("<H%1>").arg(i), QStringLiteral("</H%1>").arg(i),
                   headings);
    for (const CellFormat &f : CellFormats)
        FormatItem(f.name, QLatin1String(f.caption), QLatin1String(f.keys), QLatin1String(f.begin), QLatin1String(f.end));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const auto insertItem = [this](const char *Name, const char *Caption) {
        QAction *a = PopupMenu2->addAction(QLatin1String(Caption));
        a->setObjectName(QLatin1String(Name));
        return a;
    };
    Image1 = insertItem("Image1", "Image");
    connect(Image1, &QAction::triggered, this, [this] { ImgBtnClick(Image1); });
    Lienexterne1 = insertItem("Lienexterne1", "External Link");
    Lienexterne1->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    connect(Lienexterne1, &QAction::triggered, this, [this] { SpeedButton7Click(Lienexterne1); });
    Lieninterne1 = insertItem("Lieninterne1", "Internal Link");
    connect(Lieninterne1, &QAction::triggered, this, [this] { SpeedButton9Click(Lieninterne1); });
    Imageencoordonnes1 = insertItem("Imageencoordonnes1", "Image Map");
    connect(Imageencoordonnes1, &QAction::triggered, this, [this] { SpeedButton4Click(Imageencoordonnes1); });
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    AnnulerRefaire1 = PopupMenu3->addAction(QStringLiteral("&Undo/Redo"));
    Couper1 = PopupMenu3->addAction(QStringLiteral("Cu&t"));
    Copier1 = PopupMenu3->addAction(QStringLiteral("&Copy"));
    Coller1 = PopupMenu3->addAction(QStringLiteral("&Paste"));
    // Undo and redo share one menu item and Ctrl+Z, both served by this object.
    m_undo = new TUndoToggle(Memo1);
    connect(AnnulerRefaire1, &QAction::triggered, m_undo, &TUndoToggle::Undo);
    connect(Couper1, &QAction::triggered, Memo1, &QPlainTextEdit::cut);
    connect(Copier1, &QAction::triggered, Memo1, &QPlainTextEdit::copy);
    connect(Coller1, &QAction::triggered, this, [this] { Paste(); });
    connect(PopupMenu3, &QMenu::aboutToShow, this, [this] { PopupMenu3Popup(PopupMenu3); });
    connect(Memo1, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint &P) { PopupMenu3->popup(Memo1->mapToGlobal(P)); });

    // The edits are bound after their first texts were written, so setting them up does not run
    // the rules.
    Bind(Edit1, &TUpDownEdit::Change, this, &TCelluleFrm::Edit1Change);
    Bind(Edit2, &TUpDownEdit::Change, this, &TCelluleFrm::Edit2Change);
    // clicked reports user clicks and not setChecked, unlike toggled. Code that sets one of these
    // boxes must therefore call the matching rule itself, as SetCellValues does.
    Bind(HauteurCheck, &QCheckBox::clicked, this, &TCelluleFrm::HauteurCheckClick);
    Bind(LargeurCheck, &QCheckBox::clicked, this, &TCelluleFrm::LargeurCheckClick);
    Bind(CheckBox1, &QCheckBox::clicked, this, &TCelluleFrm::CheckBox1Click);
    Bind(RadioGroup1, &TRadioGroup::Click, this, &TCelluleFrm::RadioGroup1Click);

    // Captions and items.
    Label1->setText(QStringLiteral("Table cell properties have priority over general table properties."));
    RadioGroup3->setTitle(QStringLiteral("Type of cell"));
    RadioGroup3->SetItems({QStringLiteral("Header cell"), QStringLiteral("Data cell")});
    CheckBox1->setText(QStringLiteral("No wrap"));
    GroupBox1->setTitle(LoadStr(244));
    GroupBox2->setTitle(LoadStr(244));
    Label4->setText(LoadStr(360));
    Label3->setText(QStringLiteral("Border:"));
    Label10->setText(LoadStr(360));
    Label11->setText(QStringLiteral("Border:"));
    CommunBtn->setText(QStringLiteral("&Common"));
    SpecialiseBtn->setText(QStringLiteral("&Specialized"));
    Label5->setText(QStringLiteral("Other cell measurement, alignment and wallpaper properties."));
    Label6->setText(QStringLiteral("Height:"));
    Label7->setText(QStringLiteral("Width:"));
    HauteurCheck->setText(QStringLiteral("%"));
    LargeurCheck->setText(QStringLiteral("%"));
    RadioGroup1->setTitle(LoadStr(671));
    RadioGroup1->SetItems({QStringLiteral("To the left"), QStringLiteral("To the left (forced)"),
                           QStringLiteral("In the middle"), QStringLiteral("To the right")});
    RadioGroup2->setTitle(QStringLiteral("Vertical alignment"));
    const QStringList vertical = {QStringLiteral("In the middle (default)"), QStringLiteral("At the top"),
                                  QStringLiteral("At the bottom"), QStringLiteral("Based on line")};
    RadioGroup2->SetItems(vertical);
    Label9->setText(QStringLiteral("Wallpaper:"));
    Label2->setText(QStringLiteral("Defines the selected row's properties."));
    RadioGroup4->setTitle(LoadStr(671));
    RadioGroup4->SetItems({QStringLiteral("To the left (default)"), QStringLiteral("In the middle"), QStringLiteral("To the right")});
    RadioGroup5->setTitle(QStringLiteral("Vertical alignment"));
    RadioGroup5->SetItems(vertical);
    SpeedButton3->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn2->setText(LoadStr(2003));
    setWindowTitle(QStringLiteral("Cell properties"));
    PageControl1->SetActivePage(TabSheet1);
    // The row page is for rows only.
    PageControl1->removeTab(PageControl1->indexOf(TabSheet3));
    TabSheet3->hide();

    // The form sees the keys of its controls (FormKeyUp, on their release);
    // the text boxes leave the form's keys, and the memo its own, to the
    // form.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->window() == this)
            w->installEventFilter(this);
    // Of the keys pressed in the memo, the first function picks those meant for the dialog, and
    // the second acts on them.
    new TCommandKeys(
        Memo1,
        [](int Key, Qt::KeyboardModifiers Modifiers) {
            // Ctrl must be held without Shift for the memo's own keys, which keeps Ctrl+Shift+M
            // free for the comment item.
            const bool ctrl = (Modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) == Qt::ControlModifier;
            const bool memoKey = Key == Qt::Key_I || Key == Qt::Key_J || Key == Qt::Key_M || Key == Qt::Key_Z
                                 || Key == Qt::Key_X || Key == Qt::Key_C || Key == Qt::Key_V;
            return IsFormKey(Key, Modifiers) || (ctrl && memoKey);
        },
        [this](QKeyEvent *Event) { return Memo1KeyDown(Event); });
    // These boxes give up the form's keys but keep Ctrl+X, Ctrl+C and Ctrl+V for their own
    // editing.
    for (QWidget *box : std::initializer_list<QWidget *>{Edit1, Edit2, ComboBox3})
        new TCommandKeys(box, &TCelluleFrm::IsFormKey);
}

TCelluleFrm::~TCelluleFrm()
{
    // The global is cleared just when it points to this dialog, so destroying one instance does
    // not drop a pointer to another.
    if (CelluleFrm == this)
        CelluleFrm = nullptr;
}

QAction *TCelluleFrm::FormatItem(const char *Name, const QString &Caption, const QString &Keys, const QString &Begin,
                                 const QString &End, QMenu *Menu)
{
    // Without a menu the item goes to PopupMenu1, so that menu must exist before the first call.
    QAction *a = (Menu ? Menu : PopupMenu1)->addAction(Caption);
    a->setObjectName(QLatin1String(Name));
    if (!Keys.isEmpty())
        a->setShortcut(QKeySequence(Keys));
    // With the default context the shortcut could also fire on the press, and the tag would be
    // inserted a second time on the release.
    a->setShortcutContext(Qt::WidgetShortcut); // the keys go through FormKeyUp
    // Begin and End are captured by value, since the caller's strings are gone by the time the
    // item is chosen.
    connect(a, &QAction::triggered, this, [this, Begin, End] { WrapSelection(Begin, End); });
    return a;
}

void TCelluleFrm::UseRowPage()
{
    // Call this before the first show, because FormShow decides by this flag which radio groups to
    // set. The flag also turns off the formatting keys and the wallpaper check and selects the
    // help topic.
    m_rowPage = true;
    PageControl1->removeTab(PageControl1->indexOf(TabSheet1));
    PageControl1->removeTab(PageControl1->indexOf(TabSheet2));
    TabSheet1->hide();
    TabSheet2->hide();
    // Removing the tab lost its caption, so the caption is given again.
    PageControl1->addTab(TabSheet3, LoadStr(227));
    PageControl1->SetActivePage(TabSheet3);
    setWindowTitle(QStringLiteral("Row properties"));
}

void TCelluleFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // The values are applied on the first show alone; a later show keeps what the user has chosen.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TCelluleFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    if (m_rowPage) {
        // The caller leaves the row's choice in the "Tag" property. If it was never set, toInt
        // gives 0 and the first item is selected.
        RadioGroup4->SetItemIndex(RadioGroup4->property("Tag").toInt());
        RadioGroup5->SetItemIndex(RadioGroup5->property("Tag").toInt());
        return;
    }
    // The type first (its bold), then the alignments (the memo's alignment).
    RadioGroup3->SetItemIndex(RadioGroup3->property("Tag").toInt());
    QFont font = Memo1->font();
    // The memo imitates the cell: index 0 is a header cell and shows bold text.
    font.setBold(RadioGroup3->ItemIndex() == 0);
    Memo1->setFont(font);
    RadioGroup1->SetItemIndex(RadioGroup1->property("Tag").toInt());
    // Called directly so that the memo's alignment follows the index, whether or not setting the
    // index raises a click.
    RadioGroup1Click(RadioGroup1);
    RadioGroup2->SetItemIndex(RadioGroup2->property("Tag").toInt());
    // Bound last on purpose. RadioGroup3Click overwrites the alignment, so if it ran for the
    // initial type, a header cell stored as aligned to the right would open as centred.
    Bind(RadioGroup3, &TRadioGroup::Click, this, &TCelluleFrm::RadioGroup3Click);
}

// ----- Values in and out --------------------------------------------------------------------------

void TCelluleFrm::SetCellValues(const TableCell &Cell)
{
    // For both sizes the order is box, rule, text, so the number is written once its limit is in
    // place. A size of 0 is shown as an empty edit.
    HauteurCheck->setChecked(Cell.HeightPercent);
    PercentRule(Edit2, HauteurCheck);
    Edit2->SetText(Cell.Height ? QString::number(Cell.Height) : QString());
    LargeurCheck->setChecked(Cell.WidthPercent);
    PercentRule(Edit1, LargeurCheck);
    Edit1->SetText(Cell.Width ? QString::number(Cell.Width) : QString());
    // The alignments and the type wait as tags for FormShow, so this method has to run before the
    // first show. Values above 3 are held to 3, the last item of each group.
    RadioGroup1->setProperty("Tag", int(std::min<quint8>(Cell.Align, 3)));
    RadioGroup2->setProperty("Tag", int(std::min<quint8>(Cell.VAlign, 3)));
    ColorButton1->SetColor(Cell.BgColor);
    ColorButton2->SetColor(Cell.BorderColor);
    SetFieldText(ComboBox3, Cell.Background);
    // Kind 1 is the header cell, item 0; other kinds open as a data cell, item 1. GetCellValues
    // writes back 1 or 2.
    RadioGroup3->setProperty("Tag", Cell.Kind == 1 ? 0 : 1);
    CheckBox1->setChecked(Cell.NoWrap);
    // setChecked does not raise clicked, so the wrapping of the memo is set by hand.
    CheckBox1Click(CheckBox1);
}

void TCelluleFrm::GetCellValues(TableCell &Cell) const
{
    // An empty edit writes nothing, so Cell keeps the number it came in with, while the percent
    // flag is written in either case. Callers who want empty to mean 0 must clear the field before
    // the call.
    if (!Edit2->Text().isEmpty())
        Cell.Height = std::max(0, Edit2->Text().toInt());
    Cell.HeightPercent = HauteurCheck->isChecked() ? 1 : 0;
    if (!Edit1->Text().isEmpty())
        Cell.Width = std::max(0, Edit1->Text().toInt());
    Cell.WidthPercent = LargeurCheck->isChecked() ? 1 : 0;
    // An index of -1, no selection, is stored as 0 instead of wrapping to 255. The indexes come
    // from FormShow, so the result is meaningful once the dialog has been shown.
    Cell.Align = quint8(std::max(0, RadioGroup1->ItemIndex()));
    Cell.VAlign = quint8(std::max(0, RadioGroup2->ItemIndex()));
    Cell.BgColor = ColorButton1->Color();
    Cell.BorderColor = ColorButton2->Color();
    Cell.Background = ComboBox3->currentText();
    Cell.Kind = RadioGroup3->ItemIndex() == 0 ? 1 : 2;
    Cell.NoWrap = CheckBox1->isChecked() ? 1 : 0;
}

void TCelluleFrm::SetRowColors(const TColor &Background, const TColor &Border)
{
    // Only the two colours pass through here; FormShow takes the row's alignments from the tags of
    // RadioGroup4 and RadioGroup5.
    ColorButton3->SetColor(Background);
    ColorButton4->SetColor(Border);
}

void TCelluleFrm::GetRowColors(TColor &Background, TColor &Border) const
{
    Background = ColorButton3->Color();
    Border = ColorButton4->Color();
}

QStringList TCelluleFrm::Lines() const
{
    QStringList lines;
    // A block is one line as typed, so lines that the memo merely wraps on screen stay whole.
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    // An empty document still has one block. It is reported as no lines at all, not as one empty
    // line.
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

void TCelluleFrm::SetLines(const QStringList &Lines)
{
    Memo1->setPlainText(Lines.join(u'\n'));
    TrimBlankLines();
}

void TCelluleFrm::TrimBlankLines()
{
    // CellLines decides which lines remain. The memo is rewritten just when the result differs,
    // because setPlainText moves the cursor to the start and clears the undo history.
    const QStringList lines = CellLines(Lines().join(u'\n'));
    if (lines != Lines())
        Memo1->setPlainText(lines.join(u'\n'));
}

// ----- The memo -------------------------------------------------------------------------------------

void TCelluleFrm::WrapSelection(const QString &Begin, const QString &End)
{
    // Inserts Begin and End around the selection, or at the cursor when nothing is selected. With
    // an empty End it serves as a plain insert, which Paste and the image and map items use.
    QTextCursor c = Memo1->textCursor();
    if (!c.hasSelection()) {
        c.insertText(Begin + End);
        // insertText leaves the cursor behind End, so it steps back by the length of End to stand
        // between the tags. With a 3-character Begin at position 0 and a 4-character End it goes
        // from 7 back to 3.
        c.setPosition(c.position() - int(End.size()));
        Memo1->setTextCursor(c);
        return;
    }
    const int start = c.selectionStart();
    QString text = c.selectedText();
    // Qt separates the lines of a selection with a special paragraph character; it is turned back
    // into a line feed before the text goes in again.
    text.replace(QChar::ParagraphSeparator, u'\n');
    c.insertText(Begin + text + End);
    // The original text is selected again without the tags, so a second format nests inside the
    // first. A 3-character text at position 5 with a 3-character Begin ends up selected from 8 to
    // 11.
    c.setPosition(start + int(Begin.size()));
    c.setPosition(start + int(Begin.size() + text.size()), QTextCursor::KeepAnchor);
    Memo1->setTextCursor(c);
}

void TCelluleFrm::Paste()
{
    const QString text = QApplication::clipboard()->text();
    QTextCursor c = Memo1->textCursor();
    // The selection is removed first and the cursor handed back, so WrapSelection finds nothing
    // selected. Otherwise it would put the pasted text in front of the old text instead of
    // replacing it.
    c.removeSelectedText();
    Memo1->setTextCursor(c);
    if (!text.isEmpty())
        WrapSelection(text, QString());
}

bool TCelluleFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // A release that ran a command stops here. If it went on, it could climb from the control to
    // the dialog, and keyReleaseEvent would run the command again.
    if (Event->type() == QEvent::KeyRelease && FormKeyUp(static_cast<QKeyEvent *>(Event)))
        return true;
    return QDialog::eventFilter(Watched, Event);
}

bool TCelluleFrm::Memo1KeyDown(QKeyEvent *Event)
{
    const int key = KeyOf(Event);
    // Other modifier bits, such as the keypad's, are masked out so that the comparisons below can
    // test for an exact combination.
    const Qt::KeyboardModifiers m = Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // This covers Ctrl+V as well, which is why the switch below has no case for it.
    if ((key == Qt::Key_Insert && m == Qt::ShiftModifier) || Event->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    if (key == Qt::Key_Insert && m == Qt::ControlModifier) {
        Memo1->copy();
        return true;
    }
    if (m == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_I:
            WrapSelection(QStringLiteral("<I>"), QStringLiteral("</I>"));
            return true;
        case Qt::Key_J:
        case Qt::Key_M:
            // Nothing of the key reaches the text (no line break); Ctrl+J
            // justifies on its release.
            return true;
        // The memo menu's keys.
        case Qt::Key_Z:
            m_undo->Undo();
            return true;
        case Qt::Key_X:
            Memo1->cut();
            return true;
        case Qt::Key_C:
            Memo1->copy();
            return true;
        default:
            break;
        }
    }
    // Tab becomes 16 spaces, replacing a selection, instead of moving the focus. With Ctrl held it
    // is left to the default handling.
    if (Event->key() == Qt::Key_Tab && !(m & Qt::ControlModifier)) {
        Memo1->textCursor().insertText(QString(16, u' '));
        return true;
    }
    return false;
}

void TCelluleFrm::keyReleaseEvent(QKeyEvent *Event)
{
    // Serves releases that reach the dialog itself, since the event filter sits on its children
    // and not on it.
    if (!FormKeyUp(Event))
        QDialog::keyReleaseEvent(Event);
}

bool TCelluleFrm::IsFormKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    // Being static, it can be handed to TCommandKeys as a plain function. It reads the same table
    // as FormKeyUp, so a key withheld from the text boxes has a command on its release.
    return FindCellKey(Key, Modifiers) != nullptr;
}

bool TCelluleFrm::FormKeyUp(QKeyEvent *Event)
{
    // The formatting shortcuts, with Ctrl held. A digit is its key, also
    // with Shift (which makes it type another character).
    if (m_rowPage || Event->isAutoRepeat())
        return false;
    // The modifiers are those at the moment of release, so Ctrl must still be down when the letter
    // comes up; letting go of Ctrl first runs nothing. Repeats of a held key were refused above,
    // so holding it runs the command once.
    const CellKey *k = FindCellKey(KeyOf(Event), Event->modifiers());
    if (!k)
        return false;
    // D and K are tested before the lookup by name because their item names are empty. The rest
    // trigger the menu's own action, so key and menu insert the same text.
    if (k->key == Qt::Key_D)
        LettrageGlobale1Click(this);
    else if (k->key == Qt::Key_K)
        SpeedButton7Click(this);
    else if (QAction *a = findChild<QAction *>(QLatin1String(k->item)))
        a->trigger();
    return true;
}

void TCelluleFrm::PopupMenu3Popup(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool selection = Memo1->textCursor().hasSelection();
    // The states are worked out each time the menu opens, as the selection, the clipboard and the
    // undo state change between openings.
    Couper1->setEnabled(selection);
    Copier1->setEnabled(selection);
    Coller1->setEnabled(!QApplication::clipboard()->text().isEmpty());
    AnnulerRefaire1->setEnabled(m_undo->CanUndo());
}

void TCelluleFrm::CommunBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PopupMenu1->popup(CommunBtn->mapToGlobal(QPoint(7, CommunBtn->height())));
    // popup returns at once, without waiting for a choice. The focus goes back to the memo, so the
    // chosen item works on its text and selection.
    Memo1->setFocus();
}

void TCelluleFrm::SpecialiseBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PopupMenu2->popup(SpecialiseBtn->mapToGlobal(QPoint(7, SpecialiseBtn->height())));
    Memo1->setFocus();
}

void TCelluleFrm::LettrageGlobale1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TFontFrm> form(new TFontFrm(this));
    FontFrm = form.get();
    struct FormVariable
    {
        // The guard is declared after the dialog's pointer and therefore destroyed before it, so
        // the global is null by the time the dialog is deleted, on every way out of the method.
        // The other dialog openers below use the same pattern.
        ~FormVariable() { FontFrm = nullptr; }
    } formVariable;
    form->CallerMode = 0;
    // The font dialog reads no tag of the page from here.
    QString saved;
    // The main form's selected text is swapped with an empty string while the dialog is open, and
    // the second swap puts it back.
    if (MainForm)
        std::swap(saved, MainForm->SelectedText);
    ShowModal(form.get());
    if (MainForm)
        std::swap(saved, MainForm->SelectedText);
    // The dialog's result is not looked at: an empty BeginText means there is nothing to insert.
    if (!form->BeginText.isEmpty())
        WrapSelection(form->BeginText, form->EndText);
}

void TCelluleFrm::ImgBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TImgSrcFrm> form(new TImgSrcFrm(this));
    ImgSrcFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { ImgSrcFrm = nullptr; }
    } formVariable;
    form->CallerMode = 0;
    form->FormImage = 0;
    form->EditExisting = 0;
    ShowModal(form.get());
    // The tag it built, whatever the dialog's result.
    if (!form->TagText.isEmpty())
        WrapSelection(form->TagText, QString());
}

void TCelluleFrm::SpeedButton7Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TlienFrm> form(new TlienFrm(this));
    lienFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { lienFrm = nullptr; }
    } formVariable;
    form->CallerMode = 1;
    ShowModal(form.get());
    // LinkText is the opening tag alone, so the selected text becomes the link's text and the
    // closing tag is added here. An empty LinkText leaves the memo unchanged.
    if (!form->LinkText.isEmpty())
        WrapSelection(form->LinkText, QStringLiteral("</A>"));
}

void TCelluleFrm::SpeedButton9Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TLienIntFrm> form(new TLienIntFrm(this));
    LienIntFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { LienIntFrm = nullptr; }
    } formVariable;
    // From here on this runs as in SpeedButton7Click, with the internal link dialog.
    form->CallerMode = 1;
    ShowModal(form.get());
    if (!form->LinkText.isEmpty())
        WrapSelection(form->LinkText, QStringLiteral("</A>"));
}

void TCelluleFrm::SpeedButton4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TMapFrm> form(new TMapFrm(this));
    MapFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { MapFrm = nullptr; }
    } formVariable;
    form->CallerMode = 0;
    ShowModal(form.get());
    // The map's name decides whether anything is inserted, not the dialog's result. It is copied
    // out while the dialog still exists.
    const QString name = form->Edit5->text();
    if (name.isEmpty())
        return;
    // The map, one area a line, then the picture that uses it.
    QString map = QStringLiteral("<MAP NAME=\"") + name + QStringLiteral("\">");
    for (int i = 0; i < form->ListBox1->count(); ++i)
        map += QStringLiteral("\n  ") + form->ListBox1->item(i)->text();
    map += QStringLiteral("\n</MAP>\n");
    if (!form->ImageTag.isEmpty()) {
        // The image tag is cut at its first closing bracket so that the USEMAP attribute fits
        // inside it, with the bracket added again behind. For a map called plan the attribute
        // reads USEMAP="#plan". A tag without a bracket is taken whole.
        const qsizetype close = form->ImageTag.indexOf(u'>');
        map += (close < 0 ? form->ImageTag : form->ImageTag.left(close)) + QStringLiteral(" USEMAP=\"#") + name
               + QStringLiteral("\">");
    }
    WrapSelection(map, QString());
}

// ----- Control rules ------------------------------------------------------------------------------

void TCelluleFrm::SizeRule(TUpDownEdit *Edit, QCheckBox *Percent)
{
    // Empties a size that is no number, is below 1 or exceeds the limit: 100 with the percent box
    // ticked, otherwise 9999. "150" thus stays as pixels but is cleared as a percentage. Clearing
    // raises a further change, which ends at the test for empty text.
    const QString t = Edit->Text();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v <= 0 || v > (Percent->isChecked() ? 100 : 9999))
        Edit->SetText(QString());
}

void TCelluleFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    SizeRule(Edit1, LargeurCheck);
}

void TCelluleFrm::Edit2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    SizeRule(Edit2, HauteurCheck);
}

void TCelluleFrm::HauteurCheckClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The same call SetCellValues makes for a loaded cell, here for a click by the user.
    PercentRule(Edit2, HauteurCheck);
}

void TCelluleFrm::LargeurCheckClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PercentRule(Edit1, LargeurCheck);
}

void TCelluleFrm::CheckBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The memo shows the effect of the cell's setting. Without wrapping, long lines need a
    // horizontal bar; with wrapping, lines fit the width and that bar is turned off.
    if (CheckBox1->isChecked()) {
        Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

void TCelluleFrm::RadioGroup1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Items 0 and 1 are both to the left and look the same in the memo, as does no selection; they
    // differ just in the index GetCellValues stores.
    Qt::Alignment a = Qt::AlignLeft;
    if (RadioGroup1->ItemIndex() == 2)
        a = Qt::AlignHCenter;
    else if (RadioGroup1->ItemIndex() == 3)
        a = Qt::AlignRight;
    // defaultTextOption returns a copy, so the changed option has to be set again. This affects
    // the display and adds nothing to the cell's text.
    QTextOption option = Memo1->document()->defaultTextOption();
    option.setAlignment(a);
    Memo1->document()->setDefaultTextOption(option);
}

void TCelluleFrm::RadioGroup3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool header = RadioGroup3->ItemIndex() == 0;
    // Changing the type resets the alignment to the usual one for it, the middle for a header cell
    // and the left for a data cell, even if the user had picked another.
    RadioGroup1->SetItemIndex(header ? 2 : 0);
    RadioGroup1Click(RadioGroup1);
    QFont font = Memo1->font();
    font.setBold(header);
    Memo1->setFont(font);
    Memo1->setFocus();
}

void TCelluleFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *b = qobject_cast<TColorPickButton *>(Sender);
    if (!b)
        return;
    // An unset colour is invalid, so the colour dialog starts from white. Cancelling leaves the
    // button's colour unset.
    QColor color = b->Color().isValid() ? b->Color() : QColor(Qt::white);
    if (ChooseColor(color))
        b->SetColor(color);
}

void TCelluleFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm)
        return;
    QString name;
    if (!MainForm->ExecuteFileDialog(5, QString(), name) || name.isEmpty())
        return;
    // The name is made absolute first, so that copying and the relative path start from a full
    // path.
    const QString full = QFileInfo(name).absoluteFilePath();
    const QString path =
        MainForm->NoRelativePaths ? MainForm->CopyFileToDocumentFolder(full) : MainForm->MakeRelativePath(full);
    ComboBox3->setEditText(path);
    // Brings this dialog back to the front after the file dialog.
    raise();
    activateWindow();
    MainForm->AddToComboHistory(ComboBox3);
}

namespace tablefiles {

// Whether a wallpaper named in a dialog exists: as it stands, or beside
// the active document.
bool WallpaperExists(const QString &Name)
{
    // A relative name is tried against the current folder first.
    if (QFileInfo::exists(Name))
        return true;
    if (!MainForm || !MainForm->ActiveMDIChild())
        return false;
    QString document;
    document = MainForm->GetDocumentFileName();
    const QString folder = QFileInfo(document).absolutePath();
    // An absolute name passes through filePath unchanged, so this second attempt can only help a
    // relative one: with a document in a folder docs, "a.gif" is looked for as docs/a.gif.
    return !QFileInfo(document).path().isEmpty() && QFileInfo::exists(QDir(folder).filePath(Name));
}

} // namespace tablefiles

void TCelluleFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString wallpaper = ComboBox3->currentText();
    // The question is asked just for a cell with a wallpaper that is not found; the row page has
    // no such field. An answer other than Yes keeps the dialog open. The values stay in the
    // controls, where the caller fetches them after OK.
    if (!m_rowPage && !wallpaper.isEmpty() && !tablefiles::WallpaperExists(wallpaper)
        && MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    done(mrOk);
}

void TCelluleFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TCelluleFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The row page and the cell pages have separate help topics.
    ShowMoravelTopic(m_rowPage ? 108 : 107);
}
