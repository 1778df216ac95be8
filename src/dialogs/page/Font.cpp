/*
 * Lets the user put together a font tag from a size, a list of faces, a colour, styles and script
 * events, with a live sample. Each control's handler updates the sample through UpdateSample or
 * SetSampleColor, and Fields gathers the controls' state when it is needed. On showing, defaults
 * are set first, and an existing span in the selection may then overwrite them. OK builds
 * BeginText and EndText; with CallerMode 1 it also writes to the active document, otherwise the
 * two texts are left for the opener to use.
 */
#include "dialogs/page/Font.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Reprise.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FontFamilies.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TFontFrm *FontFrm = nullptr;

namespace {

// The face the sample starts with, and the one it returns to when a click leaves no face selected
// in the list.
const QString SampleFace = QStringLiteral("Times New Roman");

QLabel *FontMark(QWidget *Parent, const char *Name)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setFixedSize(16, 16);
    l->setScaledContents(true);
    return l;
}

// The face the sample can show: one not installed here falls back to the
// generic face of its kind.
QString ShownFamily(const TFontSampleLook &Look)
{
    if (platform::IsInstalledFontFamily(Look.Family))
        return Look.Family;
    // A missing face that is not monospaced keeps its name, and Qt picks a substitute guided by
    // the style hint that UpdateSample sets.
    return Look.Monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family() : Look.Family;
}

} // namespace

TFontFrm::TFontFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("FontFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    TitreLbl = MakeControl<QLabel>(this, "TitreLbl");

    // Size.
    Label1 = MakeControl<QLabel>(this, "Label1");
    Edit1 = MakeControl<QLineEdit>(this, "Edit1");
    // One character is enough for the sizes 1 to 7; ReadExistingTag raises the limit when a page
    // holds a longer value.
    Edit1->setMaxLength(1);
    Edit1->setText(QStringLiteral("3"));
    Edit1->setFixedWidth(40);
    Label1->setBuddy(Edit1);
    ListBox1 = MakeControl<QListWidget>(this, "ListBox1");
    for (int i = 1; i <= 7; ++i)
        ListBox1->addItem(QString::number(i));
    ListBox1->setFixedWidth(40);
    // The height fits exactly seven rows plus the frame. The items must be in the list already,
    // because sizeHintForRow returns -1 for an empty one.
    ListBox1->setFixedHeight(ListBox1->sizeHintForRow(0) * 7 + 2 * ListBox1->frameWidth());
    Bind(Edit1, &QLineEdit::textChanged, this, &TFontFrm::Edit1Change);
    Bind(ListBox1, &QListWidget::itemClicked, this, &TFontFrm::ListBox1Click);

    // Preview.
    GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2");
    auto *preview = new QVBoxLayout(GroupBox2);
    Panel2 = MakeControl<QFrame>(GroupBox2, "Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    Panel2->setFixedSize(230, 80);
    preview->addWidget(Panel2);
    // The sample sits in Panel2 without a layout, since UpdateSample moves it by hand.
    Label3 = MakeControl<QLabel>(Panel2, "Label3");
    Label3->setText(QStringLiteral("AaBbYyZz"));

    AttributPgCtrl = MakeControl<TPageControl>(this, "AttributPgCtrl");
    TabSheet1 = AttributPgCtrl->AddPage("TabSheet1");
    TabSheet2 = AttributPgCtrl->AddPage("TabSheet2");

    // General page: the faces and the colour.
    GroupBox3 = MakeControl<QGroupBox>(TabSheet1, "GroupBox3");
    auto *faces = new QGridLayout(GroupBox3);
    Exp1 = FontMark(GroupBox3, "Exp1");
    Exp1->hide();
    Label5 = MakeControl<QLabel>(GroupBox3, "Label5");
    FontName = MakeControl<QComboBox>(GroupBox3, "FontName");
    FontName->setEditable(true);
    FontName->setInsertPolicy(QComboBox::NoInsert);
    FontName->setMinimumWidth(190);
    Label5->setBuddy(FontName);
    // Made as a child of the dialog; adding it to the faces layout later moves it into GroupBox3.
    AjouterBtn = MakeButton(this, "AjouterBtn", &TFontFrm::AjouterBtnClick);
    AjouterBtn->setEnabled(false);
    Label2 = MakeControl<QLabel>(GroupBox3, "Label2");
    FontList = MakeControl<QListWidget>(GroupBox3, "FontList");
    FontList->setFixedHeight(84);
    // Two filters are needed: key presses reach the list itself, mouse releases its viewport.
    FontList->installEventFilter(this);
    FontList->viewport()->installEventFilter(this);
    Label2->setBuddy(FontList);
    HautBtn = MakeControl<QToolButton>(GroupBox3, "HautBtn");
    HautBtn->setEnabled(false);
    BasBtn = MakeControl<QToolButton>(GroupBox3, "BasBtn");
    BasBtn->setEnabled(false);
    EffacerBtn = MakeButton(this, "EffacerBtn", &TFontFrm::EffacerBtnClick);
    EffacerBtn->setEnabled(false);
    Bind(HautBtn, &QToolButton::clicked, this, &TFontFrm::HautBtnClick);
    Bind(BasBtn, &QToolButton::clicked, this, &TFontFrm::BasBtnClick);
    Bind(FontName, &QComboBox::editTextChanged, this, &TFontFrm::FontNameChange);
    Bind(FontList, &QListWidget::itemClicked, this, &TFontFrm::FontListClick);
    auto *available = new QHBoxLayout;
    available->addWidget(Exp1);
    available->addWidget(Label5);
    available->addStretch(1);
    faces->addLayout(available, 0, 0, 1, 2);
    faces->addWidget(FontName, 1, 0);
    faces->addWidget(AjouterBtn, 1, 1);
    faces->addWidget(Label2, 2, 0, 1, 2);
    faces->addWidget(FontList, 3, 0, 3, 1);
    faces->addWidget(HautBtn, 3, 1, Qt::AlignLeft);
    faces->addWidget(BasBtn, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    faces->addWidget(EffacerBtn, 5, 1, Qt::AlignBottom);

    GroupBox1 = MakeControl<QGroupBox>(TabSheet1, "GroupBox1");
    auto *colour = new QHBoxLayout(GroupBox1);
    Exp2 = FontMark(GroupBox1, "Exp2");
    Exp2->hide();
    Label4 = MakeControl<QLabel>(GroupBox1, "Label4");
    ColorButton1 = MakeControl<TColorPickButton>(GroupBox1, "ColorButton1");
    ColorButton1->setFixedSize(46, 24);
    ColorButton1->SetColor(TColor());
    Label4->setBuddy(ColorButton1);
    ColorButton1->OnColorChange = [this](QObject *S) { ColorButton1ColorChange(S); };
    ColorButton1->OnDblClick = [this](QObject *S) { ColorButton1DblClick(S); };
    colour->addWidget(Exp2);
    colour->addWidget(Label4);
    colour->addWidget(ColorButton1);
    colour->addStretch(1);
    auto *general = new QVBoxLayout(TabSheet1);
    general->addWidget(GroupBox3);
    general->addWidget(GroupBox1);
    general->addStretch(1);

    // Attributes page: the 24 styles.
    auto *attributes = new QVBoxLayout(TabSheet2);
    auto *heading = new QHBoxLayout;
    Label6 = MakeControl<QLabel>(TabSheet2, "Label6");
    Net1 = FontMark(TabSheet2, "Net1");
    Exp3 = FontMark(TabSheet2, "Exp3");
    heading->addWidget(Label6);
    heading->addStretch(1);
    heading->addWidget(Net1);
    heading->addWidget(Exp3);
    attributes->addLayout(heading);
    auto *styles = new QGridLayout;
    styles->setVerticalSpacing(1);
    for (int i = 0; i < FontStyleCount; ++i) {
        // Names count from 1 while the array counts from 0, so CheckBoxes[5] is CheckBox6.
        const QByteArray name = "CheckBox" + QByteArray::number(i + 1);
        auto *box = MakeControl<QCheckBox>(TabSheet2, name.constData());
        box->setText(QLatin1String(FontStyleInfo(i).Caption));
        Bind(box, &QCheckBox::toggled, this, &TFontFrm::CheckBoxClick);
        CheckBoxes[size_t(i)] = box;
        // Two columns of twelve, filled downwards: i = 13 goes to row 1, column 1.
        styles->addWidget(box, i % 12, i / 12);
    }
    attributes->addLayout(styles);
    attributes->addStretch(1);

    ChkBaseFont = MakeControl<QCheckBox>(this, "ChkBaseFont");
    // clicked, not toggled: an opener that ticks the box from code does not run the handler, and
    // FormShow reads the state instead.
    Bind(ChkBaseFont, &QCheckBox::clicked, this, &TFontFrm::ChkBaseFontClick);

    BitBtnScript = MakeButton(this, "BitBtnScript", &TFontFrm::BitBtnScriptClick);
    Button1 = MakeButton(this, "Button1", &TFontFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TFontFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TFontFrm::Button3Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick flips the sample between visible and hidden, so a full blink takes one second.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    // FormCreate: the installed families, pictures and captions.
    FontName->addItems(platform::InstalledFontFamilies());
    FontName->setCurrentIndex(-1);
    HautBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEHAUT")));
    BasBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEBAS")));
    Exp1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    Exp2->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Label1->setText(LoadStr(319));
    GroupBox2->setTitle(LoadStr(232));
    AttributPgCtrl->SetPageCaption(TabSheet1, LoadStr(227));
    GroupBox1->setTitle(LoadStr(244));
    Label4->setText(LoadStr(248));
    ColorButton1->SetButtonCaption(LoadStr(922));
    GroupBox3->setTitle(LoadStr(323));
    Label5->setText(LoadStr(321));
    AjouterBtn->setText(LoadStr(2017));
    Label2->setText(LoadStr(325));
    EffacerBtn->setText(LoadStr(2011));
    ChkBaseFont->setText(LoadStr(352));
    BitBtnScript->setText(LoadStr(2000));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));

    auto *size = new QVBoxLayout;
    size->addWidget(Label1);
    size->addWidget(Edit1);
    size->addWidget(ListBox1);
    size->addStretch(1);
    auto *side = new QVBoxLayout;
    auto *sizeAndPreview = new QHBoxLayout;
    sizeAndPreview->addLayout(size);
    sizeAndPreview->addWidget(GroupBox2);
    side->addLayout(sizeAndPreview);
    side->addWidget(ChkBaseFont);
    side->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(AttributPgCtrl, 1);
    middle->addLayout(side);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    // Index 0 puts the script button in front of the row that ButtonRow has built.
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addWidget(TitreLbl);
    v->addLayout(middle);
    v->addSpacing(4);
    v->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TFontFrm::~TFontFrm()
{
    Timer1->stop();
    if (FontFrm == this)
        FontFrm = nullptr;
}

void TFontFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

// OK and Cancel as well as Escape and the close box end up here, so the blink timer stops
// whichever way the dialog closes.
void TFontFrm::done(int Result)
{
    FormClose(this);
    QDialog::done(Result);
}

void TFontFrm::FormClose(QObject *Sender)
{
    Q_UNUSED(Sender);
    Timer1->stop();
}

// Resets size, sample colour and face on each show. ReadExistingTag has to come last, or these
// defaults would overwrite what it read from the selection.
void TFontFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ChkBaseFont->isChecked()) {
        TitreLbl->setText(LoadStr(351));
        setWindowTitle(LoadStr(352));
        Exp3->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
        Net1->setPixmap(LoadBitmapResource(QStringLiteral("BMP_NETSCAPE")));
    } else {
        TitreLbl->setText(LoadStr(318));
        setWindowTitle(QStringLiteral("Font"));
    }
    AttributPgCtrl->SetPageCaption(TabSheet2, QStringLiteral("Possibles Attributes"));
    Label6->setText(LoadStr(324));
    // Row 2 is size 3, as the rows count from 0.
    ListBox1->setCurrentRow(2);
    Edit1->setText(QStringLiteral("3"));
    // Called directly because setText emits no signal when the field already holds "3", as it does
    // after construction; the sample would then not be refreshed.
    Edit1Change(Edit1);
    BlinkColor = QColor(0, 0, 0);
    SetSampleColor(BlinkColor);
    m_sampleFace = SampleFace;
    FontName->setEditText(SampleFace);
    // Called directly for the same reason: an unchanged edit text emits nothing.
    FontNameChange(FontName);
    // The cell dialog's own selection is not a font span to read.
    if (CallerMode == 1 && MainForm && !MainForm->SelectedText.isEmpty())
        ReadExistingTag();
}

// Loads the selected font span into the controls and then records their state, so that OK can tell
// what the user changed.
void TFontFrm::ReadExistingTag()
{
    const TFontFields f = ReadFontSpan(MainForm->SelectedText);
    FontList->clear();
    FontList->addItems(f.Faces);
    // Without a larger limit a size such as "+1" would be cut to its first character.
    if (f.Size.size() > Edit1->maxLength())
        Edit1->setMaxLength(int(f.Size.size()));
    Edit1->setText(f.Size);
    if (f.Color.isValid()) {
        ColorButton1->SetColor(f.Color);
        SetSampleColor(ColorButton1->Color());
    }
    // Each change of a box runs CheckBoxClick, so a BLINK found in the span also starts the timer.
    for (int i : FontStyleReadOrder())
        CheckBoxes[size_t(i)]->setChecked(f.Styles[size_t(i)]);
    m_events->EventCode = f.Events;
    UpdateSample();
    // What the user leaves alone goes back as the page had it.
    m_shown = Fields();
    m_shownEvents = m_events->GetEventAttributes();
    m_edited = true;
}

// Takes the faces in list order, which is the order the user arranges with the up and down
// buttons.
TFontFields TFontFrm::Fields() const
{
    TFontFields f;
    for (int i = 0; i < FontList->count(); ++i)
        f.Faces << FontList->item(i)->text();
    f.Size = Edit1->text();
    f.Color = ColorButton1->Color();
    f.BaseFont = ChkBaseFont->isChecked();
    for (int i = 0; i < FontStyleCount; ++i)
        f.Styles[size_t(i)] = CheckBoxes[size_t(i)]->isChecked();
    f.Events = m_events->EventCode;
    return f;
}

QString TFontFrm::BuildFaceAttribute() const { return FontFaceAttribute(Fields().Faces); }

// ----- The sample -------------------------------------------------------------------------------

void TFontFrm::UpdateSample()
{
    std::array<bool, FontStyleCount> styles{};
    for (int i = 0; i < FontStyleCount; ++i)
        styles[size_t(i)] = CheckBoxes[size_t(i)]->isChecked();
    const TFontSampleLook look = FontSampleLook(m_sampleFace, Edit1->text(), styles);
    QFont font(ShownFamily(look));
    font.setStyleHint(look.Monospace ? QFont::TypeWriter : QFont::Serif);
    font.setPointSize(look.PointSize);
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    font.setUnderline(look.Underline);
    font.setStrikeOut(look.StrikeOut);
    Label3->setFont(font);
    // The label must take its new size before the position is worked out from its width and
    // height.
    Label3->adjustSize();
    const int margin = 4;
    const int x = look.RightAligned ? Panel2->width() - Label3->width() - margin
                                    : (Panel2->width() - Label3->width()) / 2;
    // In the 230 x 80 panel a 100 x 30 label with no offset gets y = 80 - 30 - 4 - 8 = 38. Its x
    // is 65 when centred and 126 when right-aligned. A positive offset moves it down.
    const int y = Panel2->height() - Label3->height() - margin - 8 + look.Offset;
    // A sample larger than the panel is held at 0, so its beginning stays visible and the far end
    // is clipped.
    Label3->move(std::max(0, x), std::max(0, y));
}

void TFontFrm::SetSampleColor(const QColor &Color)
{
    QPalette p = Label3->palette();
    // An invalid colour means that none was chosen, and the sample then shows black.
    p.setColor(QPalette::WindowText, Color.isValid() ? Color : QColor(0, 0, 0));
    Label3->setPalette(p);
}

void TFontFrm::Timer1Timer(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_blinkOn = !m_blinkOn;
    // Hiding means painting the text in the panel's own background colour, so the label keeps its
    // size and place.
    SetSampleColor(m_blinkOn ? Panel2->palette().color(QPalette::Window) : BlinkColor);
}

// ----- Size -------------------------------------------------------------------------------------

void TFontFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = FontSizeText(Edit1->text());
    // The text is replaced only when it differs. The nested call then finds nothing to change and
    // does the remaining work, so this one can return.
    if (kept != Edit1->text()) {
        Edit1->setText(kept); // runs this again
        return;
    }
    const QSignalBlocker quiet(ListBox1);
    // Size 3 selects row 2. The blocker keeps the list silent while it follows the field.
    ListBox1->setCurrentRow(FontSampleSize(kept) - 1);
    UpdateSample();
}

void TFontFrm::ListBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Writing to the edit field is enough, because its change signal leads to Edit1Change and from
    // there to the sample.
    if (ListBox1->currentRow() >= 0)
        Edit1->setText(QString::number(ListBox1->currentRow() + 1));
}

// ----- Faces ------------------------------------------------------------------------------------

void TFontFrm::FontNameChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    AjouterBtn->setEnabled(!FontName->currentText().isEmpty());
    m_sampleFace = FontName->currentText();
    UpdateSample();
}

void TFontFrm::AjouterBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString name = FontName->currentText();
    if (name.isEmpty())
        return;
    // A face missing on this machine may still exist on a reader's, so it is accepted once the
    // user confirms.
    if (!platform::IsInstalledFontFamily(name)
        && MessageBox(LoadStr(120) + name + LoadStr(121), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // An exact duplicate is not added again, but names that differ in case count as different
    // faces.
    if (FontList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        FontList->addItem(name);
    FontName->setEditText(QString());
    AjouterBtn->setEnabled(false);
    // One more entry can enable the down button: a selected face that was last in the list no
    // longer is.
    FontListMouseDown(FontList);
    FontName->setFocus();
}

void TFontFrm::EffacerBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A row can stay current after its selection is cleared, so both are checked. Otherwise the
    // Delete key could remove a face that is not highlighted. takeItem hands over ownership, hence
    // the delete.
    if (FontList->currentRow() >= 0 && FontList->currentItem() && FontList->currentItem()->isSelected())
        delete FontList->takeItem(FontList->currentRow());
    FontList->clearSelection();
    HautBtn->setEnabled(false);
    BasBtn->setEnabled(false);
    AjouterBtn->setEnabled(false);
    EffacerBtn->setEnabled(false);
}

void TFontFrm::HautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = FontList->currentRow();
    if (i < 1)
        return;
    // With A, B, C and i = 2, C is taken out and put back at 1, giving A, C, B.
    FontList->insertItem(i - 1, FontList->takeItem(i));
    // The reinserted item is not selected by itself; this keeps it selected so that the button can
    // be pressed repeatedly.
    FontList->setCurrentRow(i - 1);
    FontListMouseDown(FontList);
}

void TFontFrm::BasBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = FontList->currentRow();
    if (i < 0 || i >= FontList->count() - 1)
        return;
    // The index counts after the removal: with A, B, C and i = 0, B moves to 0 and A goes in at 1,
    // giving B, A, C.
    FontList->insertItem(i + 1, FontList->takeItem(i));
    FontList->setCurrentRow(i + 1);
    FontListMouseDown(FontList);
}

void TFontFrm::FontListMouseDown(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A current row that is not selected counts as none and disables all three buttons. Otherwise
    // the first row cannot go up and the last cannot go down.
    const int i = FontList->currentItem() && FontList->currentItem()->isSelected() ? FontList->currentRow() : -1;
    EffacerBtn->setEnabled(i >= 0);
    HautBtn->setEnabled(i >= 1);
    BasBtn->setEnabled(i >= 0 && i < FontList->count() - 1);
}

void TFontFrm::FontListClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QList<QListWidgetItem *> selected = FontList->selectedItems();
    m_sampleFace = selected.isEmpty() ? SampleFace : selected.first()->text();
    FontListMouseDown(FontList);
    UpdateSample();
}

bool TFontFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FontList && Event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Delete) {
        EffacerBtnClick(FontList);
        return true;
    }
    // A release on empty space emits no itemClicked, so the buttons are brought up to date here
    // too. The event still goes on to the list.
    if (Watched == FontList->viewport() && Event->type() == QEvent::MouseButtonRelease)
        FontListMouseDown(FontList);
    return QDialog::eventFilter(Watched, Event);
}

// ----- Colour, styles, base font ----------------------------------------------------------------

void TFontFrm::ColorButton1ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // BlinkColor is what the timer returns to after each hidden phase, so it has to follow the
    // chosen colour.
    BlinkColor = ColorButton1->Color().isValid() ? ColorButton1->Color() : QColor(0, 0, 0);
    SetSampleColor(BlinkColor);
}

void TFontFrm::ColorButton1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ChooseButtonColour(ColorButton1, ColorButton1->Color().isValid() ? ColorButton1->Color() : QColor(0, 0, 0));
}

void TFontFrm::CheckBoxClick(QObject *Sender)
{
    // Only this box drives the timer. Unticking it also restores the colour, since the timer may
    // have stopped during a hidden phase.
    if (Sender == CheckBoxes[5]) { // BLINK
        if (CheckBoxes[5]->isChecked()) {
            Timer1->start();
        } else {
            Timer1->stop();
            m_blinkOn = false;
            SetSampleColor(BlinkColor);
        }
    }
    UpdateSample();
}

// Disabling stores the ticks and clears them; enabling puts them back. The calls have to
// alternate, because a second disable in a row would store the cleared boxes and lose the user's
// choice.
void TFontFrm::EnableStyles(bool Enable)
{
    for (int i = 0; i < FontStyleCount; ++i) {
        QCheckBox *box = CheckBoxes[size_t(i)];
        if (Enable) {
            box->setEnabled(true);
            box->setChecked(m_keptStyles[size_t(i)]);
        } else {
            m_keptStyles[size_t(i)] = box->isChecked();
            // Cleared after being stored; the toggled signal runs CheckBoxClick, which stops a
            // blinking sample.
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
}

void TFontFrm::ChkBaseFontClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool base = ChkBaseFont->isChecked();
    // A base font takes neither styles nor script events, so both are switched off while the box
    // is ticked.
    EnableStyles(!base);
    BitBtnScript->setEnabled(!base);
    Exp1->setVisible(base);
    Exp2->setVisible(base);
    TitreLbl->setText(LoadStr(base ? 351 : 318));
    setWindowTitle(base ? LoadStr(352) : QStringLiteral("Font"));
}

void TFontFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_events->EnableEvents({evClick, evDblClick, evHelp, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp},
                           {evClick, evDblClick, evHelp, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp});
    // The dialog waits here, and the chosen events stay in m_events until Button1Click asks for
    // their attributes.
    ShowModal(m_events.get());
}

// ----- OK, Cancel, Help -------------------------------------------------------------------------

void TFontFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const TFontFields fields = Fields();
    // Filled before CallerMode is looked at, so openers in other modes find both texts ready after
    // mrOk.
    BuildFontText(fields, m_events->GetEventAttributes(), BeginText, EndText);
    if (CallerMode == 1) {
        TMainForm *f = MainForm;
        // With no document to write to, the method leaves before done and the dialog stays open.
        if (!f || !f->ActiveMDIChild())
            return;
        // There are three cases: a span that was read on showing is re-edited against m_shown,
        // another selection is rebuilt with the new tags, and with no selection the opening and
        // closing texts go in as a pair. The first two pass the whole replacement as one text with
        // an empty closing part.
        if (!f->SelectedText.isEmpty() && m_edited)
            f->InsertTagAroundSelection(
                ReeditFontSpan(f->SelectedText, m_shown, fields, m_events->GetEventAttributes(), m_shownEvents), QString(),
                12, true, true);
        else if (!f->SelectedText.isEmpty())
            f->InsertTagAroundSelection(RebuildFontSpan(f->SelectedText, BeginText, EndText), QString(), 12, true,
                                        true);
        else
            f->InsertTagAroundSelection(BeginText, EndText, 2, true, true);
    }
    done(mrOk);
}

void TFontFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TFontFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The base font has a help topic of its own.
    ShowMoravelTopic(ChkBaseFont->isChecked() ? 93 : 79);
}
