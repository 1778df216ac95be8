/*
 * Runs the table window: number boxes on one side, a clickable preview of the cells on the other.
 * Grid holds the cells and the selection, Fields the table's attributes as read or reset, and the
 * TCellShape widgets only mirror Grid. Commands change Grid and then call SyncShapes, which
 * creates, removes and colours the shapes and has LayoutCells place them. Row and column commands
 * go through the count boxes, whose change handlers alter Grid. OK writes Grid and PanelFields to
 * the page before done, because done releases the grid.
 */
#include "dialogs/structure/Table.h"

#include "app/main.h"
#include "controls/CaptionButton.h"
#include "controls/FlatButton.h"
#include "controls/ImageList.h"
#include "dialogs/structure/Cellule.h"
#include "dialogs/structure/tie.h"
#include "dialogs/structure/SizeEdits.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/HelpMode.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/TextBoxKeys.h"
#include "platform/UpdateLock.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;
using namespace tablegrid;

TTableFrm *TableFrm = nullptr;

namespace {

struct TableTool
{
    const char *name;
    const char *bitmap;
    const char *hint;
    int help;
};

// The order matters: an entry's position is also its picture's index in ImageList1 and its place
// in the constructor's array of button pointers.
const TableTool TableTools[] = {
    {"SpeedButton7", "effacertout", "Erase all", 842},
    {"SpeedButton1", "fusion", "Merge selected cells", 845},
    {"SpeedButton2", "proprietes", "Cell or row properties", 846},
    {"SpeedButton5", "title", "Table title properties", 847},
    {"SpeedButton6", "proprietes2", "Additional table properties", 848},
};

// The help contexts of the panel's controls (pop-ups of the dialogs' help).
const std::pair<const char *, int> TableHelp[] = {
    {"Edit2", 843}, {"Edit1", 844}, {"Edit3", 79}, {"Edit4", 79}, {"Edit6", 79}, {"Edit5", 84}, {"Edit7", 84},
};

} // namespace

// ----- Cell shapes ------------------------------------------------------------------------------

TCellShape::TCellShape(TTableFrm *Form, QWidget *Parent, int Col, int Row)
    : QFrame(Parent), m_form(Form), m_col(Col), m_row(Row)
{
    // Column 2, row 5 gives 12 * 100 + 15, so "Cell1215". Adding 10 keeps both parts at two digits
    // while the indexes stay below 90.
    setObjectName(QStringLiteral("Cell%1").arg((Col + 10) * 100 + (Row + 10)));
}

void TCellShape::SetColors(const QColor &Outline, const QColor &Fill)
{
    // SyncShapes sets the colours of each shape after any change to the grid, so shapes whose
    // colours stay the same skip the repaint.
    if (Outline == m_outline && Fill == m_fill)
        return;
    m_outline = Outline;
    m_fill = Fill;
    update();
}

void TCellShape::paintEvent(QPaintEvent *Event)
{
    Q_UNUSED(Event);
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    p.setPen(m_outline);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
    // without the adjustment they would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TCellShape::mousePressEvent(QMouseEvent *Event)
{
    // Only the left button selects. Other buttons get the default handling, so a right click does
    // not alter the selection the menu is about to work on.
    if (Event->button() == Qt::LeftButton)
        m_form->SelectionCellule(m_col, m_row);
    else
        QFrame::mousePressEvent(Event);
}

void TCellShape::mouseMoveEvent(QMouseEvent *Event)
{
    // The pressed cell follows the mouse: the cell under it (none in the
    // gaps between cells) ends the rectangle being selected.
    if (!(Event->buttons() & Qt::LeftButton) || !parentWidget()) {
        QFrame::mouseMoveEvent(Event);
        return;
    }
    // The position is relative to the pressed cell and can lie outside it, while childAt expects
    // the parent's coordinates.
    const QPoint p = mapTo(parentWidget(), Event->position().toPoint());
    if (auto *over = qobject_cast<TCellShape *>(parentWidget()->childAt(p)))
        m_form->DragSelection(m_col, m_row, over->Col(), over->Row());
}

// ----- The window -------------------------------------------------------------------------------

TTableFrm::TTableFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("TableFrm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(586, 371);

    Panel6 = MakeControl<QFrame>(this, "Panel6");
    Label2 = MakeControl<QLabel>(Panel6, "Label2");
    Label2->setWordWrap(true);

    // Edit2 holds the rows and Edit1 the columns. TakeTypedCount, eventFilter and the two change
    // handlers depend on this pairing.
    GroupBox1 = MakeControl<QGroupBox>(Panel6, "GroupBox1");
    auto *counts = new QGridLayout(GroupBox1);
    Label3 = MakeControl<QLabel>(GroupBox1, "Label3");
    // The counts take typed numbers as well as the arrows.
    Edit2 = MakeControl<TUpDownEdit>(GroupBox1, "Edit2");
    Edit2->SetMaxLength(2);
    Label4 = MakeControl<QLabel>(GroupBox1, "Label4");
    Edit1 = MakeControl<TUpDownEdit>(GroupBox1, "Edit1");
    Edit1->SetMaxLength(2);
    counts->addWidget(Label3, 0, 0);
    counts->addWidget(Edit2, 0, 1);
    counts->addWidget(Label4, 0, 2);
    counts->addWidget(Edit1, 0, 3);
    counts->setColumnStretch(4, 1);

    GroupBox2 = MakeControl<QGroupBox>(Panel6, "GroupBox2");
    auto *general = new QGridLayout(GroupBox2);
    Label5 = MakeControl<QLabel>(GroupBox2, "Label5");
    Edit3 = MakeControl<TUpDownEdit>(GroupBox2, "Edit3");
    LargeurCheck = MakeControl<QCheckBox>(GroupBox2, "LargeurCheck");
    Label6 = MakeControl<QLabel>(GroupBox2, "Label6");
    Edit4 = MakeControl<TUpDownEdit>(GroupBox2, "Edit4");
    LargeurCheck2 = MakeControl<QCheckBox>(GroupBox2, "LargeurCheck2");
    Label7 = MakeControl<QLabel>(GroupBox2, "Label7");
    Edit6 = MakeControl<TUpDownEdit>(GroupBox2, "Edit6");
    Edit6->SetRange(0, 100);
    Edit6->SetMaxLength(3);
    Label8 = MakeControl<QLabel>(GroupBox2, "Label8");
    Edit5 = MakeControl<TUpDownEdit>(GroupBox2, "Edit5");
    Edit5->SetRange(0, 999);
    Edit5->SetMaxLength(3);
    Label9 = MakeControl<QLabel>(GroupBox2, "Label9");
    Edit7 = MakeControl<TUpDownEdit>(GroupBox2, "Edit7");
    Edit7->SetRange(0, 999);
    Edit7->SetMaxLength(3);
    general->addWidget(Label5, 0, 0);
    general->addWidget(Edit3, 0, 1);
    general->addWidget(LargeurCheck, 0, 2);
    general->addWidget(Label6, 1, 0);
    general->addWidget(Edit4, 1, 1);
    general->addWidget(LargeurCheck2, 1, 2);
    general->addWidget(Label7, 2, 0);
    general->addWidget(Edit6, 2, 1);
    general->addWidget(Label8, 3, 0);
    general->addWidget(Edit5, 3, 1);
    general->addWidget(Label9, 4, 0);
    general->addWidget(Edit7, 4, 1);
    general->setColumnStretch(3, 1);
    for (QLabel *l : {Label3, Label4, Label5, Label6, Label7, Label8, Label9})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setBuddy(Edit2);
    Label4->setBuddy(Edit1);
    Label5->setBuddy(Edit3);
    Label6->setBuddy(Edit4);
    Label7->setBuddy(Edit6);
    Label8->setBuddy(Edit5);
    Label9->setBuddy(Edit7);

    RadioGroup1 = MakeControl<TRadioGroup>(Panel6, "RadioGroup1");
    Button1 = MakeButton(this, "Button1", &TTableFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TTableFrm::Button2Click);
    BitBtn2 = MakeButton(this, "BitBtn2", &TTableFrm::Button5Click);

    auto *left = new QVBoxLayout(Panel6);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(Label2);
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addWidget(RadioGroup1);
    left->addStretch(1);

    // The preview: its title, the tool bar and the grid.
    Panel4 = MakeControl<QLabel>(this, "Panel4");
    // A label does not paint its background by itself; the palette's Window colour set below shows
    // only with this on.
    Panel4->setAutoFillBackground(true);
    {
        QPalette p = Panel4->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 0x80));
        p.setColor(QPalette::WindowText, Qt::white);
        Panel4->setPalette(p);
    }
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setMinimumHeight(22);
    SpeedButton3 = MakeControl<QToolButton>(Panel4, "SpeedButton3");
    SpeedButton3->setAutoRaise(true);
    SpeedButton3->setGeometry(0, 2, 18, 18);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { Image4Click(SpeedButton3); });

    Panel3 = MakeControl<QFrame>(this, "Panel3");
    auto *tools = new QVBoxLayout(Panel3);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    ImageList1 = new TImageList(21, 21, this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    // Entry i receives the button made from TableTools[i], so the two lists must keep the same
    // order and length; the loops below count to 5 for both.
    TFlatButton **places[] = {&SpeedButton7, &SpeedButton1, &SpeedButton2, &SpeedButton5, &SpeedButton6};
    for (int i = 0; i < 5; ++i) {
        auto *b = MakeControl<TFlatButton>(Panel3, TableTools[i].name);
        b->setFixedSize(30, 30);
        b->SetOptions(TFlatButton::boShowBevel | TFlatButton::boIconOnly);
        b->SetImages(ImageList1);
        b->SetHotImages(ImageList1);
        b->SetImageIndex(i);
        b->SetHelpContext(TableTools[i].help);
        tools->addWidget(b);
        *places[i] = b;
    }
    tools->addStretch(1);
    SpeedButton7->OnClick = [this](TFlatButton *B) { Button4Click(B); };
    SpeedButton1->OnClick = [this](TFlatButton *B) { FusionBtnClick(B); };
    SpeedButton2->OnClick = [this](TFlatButton *B) { SpeedButton2Click(B); };
    SpeedButton5->OnClick = [this](TFlatButton *B) { Button3Click(B); };
    SpeedButton6->OnClick = [this](TFlatButton *B) { BitBtn1Click(B); };

    Panel5 = MakeControl<QFrame>(this, "Panel5");
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel5->setLineWidth(1);
    auto *frame = new QVBoxLayout(Panel5);
    frame->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = MakeControl<QWidget>(Panel5, "ScrollBox1");
    ScrollBox1->setAutoFillBackground(true);
    {
        QPalette p = ScrollBox1->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        ScrollBox1->setPalette(p);
    }
    ScrollBox1->setMinimumSize(240, 200);
    // With this policy a right click arrives as customContextMenuRequested, connected below to
    // open PopupMenu1 at the mouse. The point comes in the widget's coordinates and has to be
    // mapped to the screen.
    ScrollBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBox1->installEventFilter(this);
    frame->addWidget(ScrollBox1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Makes one menu entry, stores it in the given member and passes the entry to the handler as
    // its Sender. Keys may be null for an entry without a shortcut.
    const auto item = [this](QAction *&Action, const char *Name, const char *Keys, void (TTableFrm::*Handler)(QObject *)) {
        Action = PopupMenu1->addAction(QString());
        Action->setObjectName(QLatin1String(Name));
        if (Keys)
            Action->setShortcut(QKeySequence(QLatin1String(Keys)));
        Action->setShortcutVisibleInContextMenu(true);
        Action->setShortcutContext(Qt::WidgetShortcut); // the keys themselves go through FormKeyUp
        connect(Action, &QAction::triggered, this, [this, Action, Handler] { (this->*Handler)(Action); });
    };
    item(Fusion1, "Fusion1", "Ctrl+F", &TTableFrm::FusionBtnClick);
    item(Proprietes1, "Proprietes1", "Ctrl+P", &TTableFrm::SpeedButton2Click);
    item(Proprietes2, "Proprietes2", nullptr, &TTableFrm::SpeedButton2Click);
    PopupMenu1->addSeparator();
    item(AjouterRangee1, "AjouterRangee1", "Ctrl+R", &TTableFrm::AjouterRangee1Click);
    item(AjouterColonne1, "AjouterColonne1", "Ctrl+C", &TTableFrm::AjouterColonne1Click);
    PopupMenu1->addSeparator();
    item(SupprimerRangee1, "SupprimerRangee1", "Ctrl+A", &TTableFrm::SupprimerRangee1Click);
    item(SupprimerColonne1, "SupprimerColonne1", "Ctrl+O", &TTableFrm::SupprimerColonne1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(PopupMenu1); });
    connect(ScrollBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &P) { PopupMenu1->popup(ScrollBox1->mapToGlobal(P)); });

    CaptionBtnHelp = TCaptionButton::HelpButton(this);
    CaptionBtnHelp->OnClick = [this](QObject *S) { CaptionBtnHelpClick(S); };
    // The names must match controls that already exist under this form, since the result of
    // findChild is used directly.
    for (const auto &[name, help] : TableHelp)
        findChild<QWidget *>(QLatin1String(name))->setProperty("helpContext", help);

    auto *preview = new QVBoxLayout;
    // Room above the preview for the title-bar help button.
    preview->addSpacing(TCaptionButton::StandardHeight() + 2);
    auto *title = new QHBoxLayout;
    title->addWidget(Panel4, 1);
    preview->addLayout(title);
    auto *grid = new QHBoxLayout;
    grid->addWidget(Panel3);
    grid->addWidget(Panel5, 1);
    preview->addLayout(grid, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(Panel6);
    body->addLayout(preview, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(body, 1);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn2}));

    // The end of editing comes with Enter or when the box loses the focus. TakeTypedCount then
    // returns at once unless something was typed.
    connect(Edit2, &QAbstractSpinBox::editingFinished, this, [this] { TakeTypedCount(Edit2); });
    connect(Edit1, &QAbstractSpinBox::editingFinished, this, [this] { TakeTypedCount(Edit1); });
    Bind(Edit1, &TUpDownEdit::Change, this, &TTableFrm::Edit1Change);
    Bind(Edit2, &TUpDownEdit::Change, this, &TTableFrm::Edit2Change);
    Bind(Edit3, &TUpDownEdit::Change, this, &TTableFrm::Edit3Change);
    Bind(Edit4, &TUpDownEdit::Change, this, &TTableFrm::Edit4Change);
    Bind(Edit5, &TUpDownEdit::Change, this, &TTableFrm::Edit5Change);
    Bind(Edit6, &TUpDownEdit::Change, this, &TTableFrm::Edit6Change);
    Bind(Edit7, &TUpDownEdit::Change, this, &TTableFrm::Edit7Change);
    Bind(LargeurCheck, &QCheckBox::clicked, this, &TTableFrm::LargeurCheckClick);
    Bind(LargeurCheck2, &QCheckBox::clicked, this, &TTableFrm::LargeurCheck2Click);

    // FormCreate: pictures, captions and hints.
    for (const TableTool &t : TableTools)
        ImageList1->AddResource(QLatin1String(t.bitmap), QColor(0x80, 0x80, 0x00));
    for (int i = 0; i < 5; ++i)
        (*places[i])->SetHint(QLatin1String(TableTools[i].hint));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    SpeedButton3->setIcon(LoadBitmapResource(QStringLiteral("BMP_MAXIMIZE")));
    setWindowTitle(QStringLiteral("Insert a Table"));
    Label2->setText(QStringLiteral("Tables can be used to compare data or align columns."));
    GroupBox1->setTitle(QStringLiteral(" Table properties"));
    Label3->setText(LoadStr(460));
    Label4->setText(LoadStr(459));
    GroupBox2->setTitle(QStringLiteral("General table properties"));
    Label5->setText(QStringLiteral("Width:"));
    Label6->setText(QStringLiteral("Height:"));
    LargeurCheck->setText(QStringLiteral("%"));
    LargeurCheck2->setText(QStringLiteral("%"));
    Label7->setText(QStringLiteral("Border:"));
    Label8->setText(QStringLiteral("Space in cell:"));
    Label9->setText(QStringLiteral("Space between cells:"));
    RadioGroup1->setTitle(LoadStr(671));
    RadioGroup1->SetItems({QStringLiteral("To the left (by default)"), QStringLiteral("To the right")});
    RadioGroup1->SetItemIndex(0);
    Panel4->setText(LoadStr(232));
    Fusion1->setText(QStringLiteral("&Merge cells"));
    Proprietes1->setText(QStringLiteral("&Cell properties"));
    Proprietes2->setText(QStringLiteral("C&olumn properties"));
    AjouterRangee1->setText(QStringLiteral("Add &row"));
    AjouterColonne1->setText(QStringLiteral("Add &column"));
    SupprimerRangee1->setText(QStringLiteral("Delete r&ow"));
    SupprimerColonne1->setText(QStringLiteral("Delete c&olumn"));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn2->setText(LoadStr(2003));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
    resize(640, 420);
    // The form sees the keys of its controls first (its grid commands); the
    // boxes leave those keys to it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Otherwise a box would use keys such as Ctrl+A and Ctrl+C for its own text, while here they
    // delete a row and add a column.
    for (TUpDownEdit *box : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        new TCommandKeys(box, [](int Key, Qt::KeyboardModifiers Modifiers) { return IsGridKey(Key, Modifiers); });
}

TTableFrm::~TTableFrm()
{
    // A count box that still has the focus reports the end of its typing
    // while the boxes are destroyed, after this form's own fields are gone.
    Edit1->disconnect(this);
    Edit2->disconnect(this);
    // The global may point to another window by now, so it is cleared only if it is still this
    // one.
    if (TableFrm == this)
        TableFrm = nullptr;
}

void TTableFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // FormShow empties the grid and fills it again, so it must run for the first showing only;
    // hiding and showing the window again would otherwise lose the user's work.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TTableFrm::done(int Result)
{
    // OK, Cancel and the refusal of a table all end here, so the grid and its shapes are released
    // on each of these ways out. Anything that still needs the grid has to run before done.
    FormClose(this);
    QDialog::done(Result);
}

bool TTableFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The shapes have no layout of their own, so they are placed again whenever the preview
    // changes size.
    if (Watched == ScrollBox1 && Event->type() == QEvent::Resize)
        LayoutCells();
    if (Event->type() == QEvent::KeyPress) {
        // Keys typed into the row and column boxes: Enter takes the number
        // (and does not press OK); the arrows step at once; any other key
        // types.
        auto *w = qobject_cast<QWidget *>(Watched);
        // The key may reach the filter from the box itself or from the editor inside it, hence the
        // test for an ancestor.
        TUpDownEdit *count = nullptr;
        for (TUpDownEdit *e : {Edit2, Edit1})
            if (w && (w == e || e->isAncestorOf(w)))
                count = e;
        if (count) {
            const auto *k = static_cast<QKeyEvent *>(Event);
            const int key = k->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TakeTypedCount(count);
                return true;
            }
            static const int steps[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                        Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape};
            const bool step = std::find(std::begin(steps), std::end(steps), key) != std::end(steps);
            // Keys with Ctrl are commands and do not count as typing, except V and X, which paste
            // and cut and so change the text.
            const bool control = (k->modifiers() & Qt::ControlModifier) && key != Qt::Key_V && key != Qt::Key_X;
            if (!step && !control)
                (count == Edit2 ? m_typingRows : m_typingCols) = true;
        }
    }
    // Returning true keeps a key that ran a grid command from going on to the control that has the
    // focus.
    if (Event->type() == QEvent::KeyRelease && FormKeyUp(static_cast<QKeyEvent *>(Event)))
        return true;
    return QDialog::eventFilter(Watched, Event);
}

void TTableFrm::ShowMessage(int Number, unsigned Icon)
{
    MessageBox(LoadStr(Number), LoadStr(5000), MB_OK | Icon);
}

// ----- Showing ----------------------------------------------------------------------------------

void TTableFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    Grid.Clear();
    // While this is set, Edit1Change and Edit2Change return at once, so a change of text caused by
    // the new ranges does not touch the grid just cleared.
    m_settingCounts = true;
    Edit2->SetRange(0, MaxRows);
    Edit1->SetRange(0, MaxCols);
    m_settingCounts = false;
    // 2. and 3.
    if (CallerMode == 0 || !MainForm || MainForm->SelectedText.isEmpty())
        NewTable();
    else
        ReadExisting();
}

void TTableFrm::NewTable()
{
    // Fields, gap and grid are reset before ShowFields copies them to the boxes. The gap comes
    // before it because filling Edit7 can set another one through Edit7Change.
    Fields = TTableFields();
    CellGap = 2;
    PreviousCellGap = 2;
    Grid.NewTable();
    ShowFields();
    SyncShapes();
}

void TTableFrm::ReadExisting()
{
    const TTableReadResult r = ReadTable(MainForm->SelectedText, Grid, Fields);
    // The text is read: the table is kept in the page until OK replaces it.
    if (!r.Ok) {
        ShowMessage(r.Message, r.Message == 90 ? MB_ICONSTOP : MB_ICONINFORMATION);
        // A table the grid cannot hold is refused: the page keeps it as it
        // is, with the caret at its start, and the editor closes without
        // writing anything.
        Refused = true;
        // Emptied so that nothing later takes the refused table for text to replace.
        MainForm->SelectedText.clear();
        if (MainForm->ActiveMDIChild())
            MainForm->SetEditorSelLength(0);
        // Leaves a valid grid behind, as the window still goes through its showing before it
        // closes.
        NewTable();
        // The window is about to close again, so this keeps it from flashing up.
        setAttribute(Qt::WA_DontShowOnScreen, true);
        // This runs inside showEvent, so closing waits for the event loop, when the showing is
        // over.
        QTimer::singleShot(0, this, [this] { done(mrCancel); });
        return;
    }
    if (r.Corrected)
        ShowMessage(108, MB_ICONINFORMATION);
    CellGap = 2;
    PreviousCellGap = 2;
    ShowFields();
    SyncShapes();
}

void TTableFrm::ShowFields()
{
    // The boxes are being set from the grid here; without the flag their change handlers would try
    // to alter the grid in turn. SyncShapes is left to the caller.
    m_settingCounts = true;
    Edit2->SetText(QString::number(Grid.RowCount));
    Edit1->SetText(QString::number(Grid.ColCount));
    m_settingCounts = false;
    // setChecked does not emit clicked, so LargeurCheckClick does not run and PercentRule is
    // called by hand. It comes before the text, so that a width is judged by the limits of its own
    // unit: 500 is accepted in pixels but not in percent.
    LargeurCheck->setChecked(Fields.WidthPercent);
    PercentRule(Edit3, LargeurCheck);
    Edit3->SetText(Fields.Width);
    LargeurCheck2->setChecked(Fields.HeightPercent);
    PercentRule(Edit4, LargeurCheck2);
    Edit4->SetText(Fields.Height);
    Edit5->SetText(Fields.CellPadding);
    Edit6->SetText(Fields.Border);
    Edit7->SetText(Fields.CellSpacing);
    RadioGroup1->SetItemIndex(Fields.AlignRight ? 1 : 0);
}

TTableFields TTableFrm::PanelFields() const
{
    // Starting from a copy keeps the attributes that have no control on the panel, which would
    // otherwise be lost when the table is written.
    TTableFields f = Fields;
    f.Width = Edit3->Text();
    f.WidthPercent = LargeurCheck->isChecked();
    f.Height = Edit4->Text();
    f.HeightPercent = LargeurCheck2->isChecked();
    // An emptied border box counts as 0, so the result has a border in any case; the other boxes
    // hand over their empty text.
    f.Border = Edit6->Text().isEmpty() ? QStringLiteral("0") : Edit6->Text();
    f.CellPadding = Edit5->Text();
    f.CellSpacing = Edit7->Text();
    f.AlignRight = RadioGroup1->ItemIndex() == 1;
    return f;
}

// ----- The grid on the screen -------------------------------------------------------------------

void TTableFrm::AddColonne(int N)
{
    // The wait cursor lasts as long as this object, through the redrawing as well.
    platform::WaitCursor wait;
    Grid.AddColonne(N);
    SyncShapes();
}

void TTableFrm::AddRangee(int N)
{
    platform::WaitCursor wait;
    Grid.AddRangee(N);
    SyncShapes();
}

void TTableFrm::RefreshCells()
{
    Grid.RefreshCells();
    SyncShapes();
}

void TTableFrm::SyncShapes()
{
    // Colours are worked out from what the panel shows now, not from Fields, so a border just
    // typed already counts.
    const TTableFields f = PanelFields();
    const bool noBorder = f.Border.toInt() == 0;
    // Goes over the largest possible grid, not the present one, so that shapes of rows and columns
    // just removed are found and deleted.
    for (int c = 0; c < MaxCols; ++c) {
        for (int r = 0; r < MaxRows; ++r) {
            // A reference to the slot, so that deleting or creating a shape below also updates the
            // array.
            TCellShape *&shape = m_shapes[size_t(c)][size_t(r)];
            const TableCell &cell = Grid.Cell(c, r);
            if (!cell.Shape) {
                delete shape;
                shape = nullptr;
                continue;
            }
            if (!shape) {
                shape = new TCellShape(this, ScrollBox1, c, r);
                // A child created after its parent is on the screen stays hidden until it is
                // shown.
                shape->show();
            }
            shape->setToolTip(Grid.CellHint(c, r));
            shape->SetColors(Grid.OutlineColor(c, r, f, noBorder), Grid.FillColor(c, r, f));
        }
    }
    LayoutCells();
}

void TTableFrm::LayoutCells()
{
    // An empty grid has nothing to place and would lead to a division by zero below.
    if (Grid.ColCount == 0 || Grid.RowCount == 0)
        return;
    const int w = ScrollBox1->width();
    const int h = ScrollBox1->height();
    // Whole pixels only: a width of 400 with 3 columns gives 133 each, and the pixel left over
    // stays blank at the right edge.
    const int cw = w / Grid.ColCount;
    const int rh = h / Grid.RowCount;
    for (int c = 0; c < Grid.ColCount; ++c) {
        for (int r = 0; r < Grid.RowCount; ++r) {
            TCellShape *shape = m_shapes[size_t(c)][size_t(r)];
            if (!shape)
                continue;
            const TableCell &cell = Grid.Cell(c, r);
            const int left = cw * c + CellGap;
            const int top = rh * r + CellGap;
            // A merged cell covers its spans less a gap on both sides: 133 pixels, span 2 and gap
            // 2 give 262. The lower limit of 0 guards against cells narrower than their gaps.
            const int width = std::max(0, cw * cell.ColSpan - 2 * CellGap);
            int height = std::max(0, rh * cell.RowSpan - 2 * CellGap);
            // Cells reaching the bottom are shortened to leave room there. With height 200, 4 rows
            // and gap 2, the last row has top 152 and height 46; 198 is past 196, so the height
            // becomes 44.
            if (top + height > h - 2 * CellGap)
                height = std::max(0, h - top - 2 * CellGap);
            shape->setGeometry(left, top, width, height);
        }
    }
    PreviousCellGap = CellGap;
}

void TTableFrm::SelectionCellule(int Col, int Row)
{
    // The selection lives in Grid; the shapes show it only through the colours SyncShapes asks
    // for.
    Grid.ClickCell(Col, Row);
    SyncShapes();
}

void TTableFrm::DragSelection(int FromCol, int FromRow, int ToCol, int ToRow)
{
    // The range runs from the cell first pressed to the one now under the mouse, and is given
    // afresh with each move.
    Grid.SelectRange(FromCol, FromRow, ToCol, ToRow);
    SyncShapes();
}

// ----- Panel rules --------------------------------------------------------------------------------

void TTableFrm::TakeTypedCount(TUpDownEdit *Edit)
{
    const bool rows = Edit == Edit2;
    bool &typing = rows ? m_typingRows : m_typingCols;
    // Leaving a box without having typed, or a second notice for the same Enter, ends here.
    if (!typing)
        return;
    // Cleared before the text is set, because Edit2Change and Edit1Change ignore changes while it
    // is on.
    typing = false;
    const int current = rows ? Grid.RowCount : Grid.ColCount;
    bool ok = false;
    int v = Edit->Text().trimmed().toInt(&ok);
    // With 4 rows, an empty or unreadable text gives 4 again, "0" gives 1, and a number above
    // MaxRows gives MaxRows.
    v = std::clamp(ok ? v : current, 1, rows ? MaxRows : MaxCols);
    // A typed "12" is already the text for 12, so setting it again would bring no change; the
    // handler is then called directly.
    if (Edit->Text() != QString::number(v))
        Edit->SetText(QString::number(v)); // its change handler sets the count
    else if (rows)
        Edit2Change(Edit);
    else
        Edit1Change(Edit);
}

void TTableFrm::Edit2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Typing waits for its end (Enter, or the box left): "12" is not 1 row
    // and then 12.
    if (m_settingCounts || m_typingRows)
        return;
    const int v = Edit2->Text().toInt();
    // The grid keeps at least one row. Setting the text runs this handler again with 1, and that
    // call does the work.
    if (v <= 0) {
        Edit2->SetText(QStringLiteral("1"));
        return;
    }
    // A number above MaxRows leaves the grid as it is.
    if (v != Grid.RowCount && v <= MaxRows) {
        // One row at a time, as the arrows step.
        while (Grid.RowCount < v)
            AddRangee(Grid.RowCount);
        // The argument two below the count removes the last row, while the count itself appends
        // one. From 5 rows to 3 the calls are AddRangee(3) and AddRangee(2).
        while (Grid.RowCount > v)
            AddRangee(Grid.RowCount - 2);
    }
}

void TTableFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The same rules as for the rows in Edit2Change, with the columns' own typing flag.
    if (m_settingCounts || m_typingCols)
        return;
    const int v = Edit1->Text().toInt();
    if (v <= 0) {
        Edit1->SetText(QStringLiteral("1"));
        return;
    }
    if (v != Grid.ColCount && v <= MaxCols) {
        while (Grid.ColCount < v)
            AddColonne(Grid.ColCount);
        while (Grid.ColCount > v)
            AddColonne(Grid.ColCount - 2);
    }
}

void TTableFrm::SizeRule(TUpDownEdit *Edit, QCheckBox *Percent)
{
    const QString t = Edit->Text();
    // An empty size is allowed and means that none is given. This also ends the nested call when
    // the text is emptied below.
    if (t.isEmpty())
        return;
    bool ok = false;
    const int v = t.toInt(&ok);
    // The same upper limits as in PercentRule. In percent, 80 stays while 0, 250 or letters empty
    // the box; in pixels 250 stays as well.
    const int max = Percent->isChecked() ? 100 : 9999;
    if (!ok || v == 0 || v < 0 || v > max) {
        Edit->SetText(QString());
        Edit->SetPosition(0);
        Edit->SetText(QString());
    }
}

void TTableFrm::Edit3Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    SizeRule(Edit3, LargeurCheck);
}

void TTableFrm::Edit4Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    SizeRule(Edit4, LargeurCheck2);
}

void TTableFrm::LargeurCheckClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Runs on the user's click, when a width such as 640 may have to come down to 100.
    PercentRule(Edit3, LargeurCheck);
}

void TTableFrm::LargeurCheck2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    PercentRule(Edit4, LargeurCheck2);
}

void TTableFrm::Edit5Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    bool ok = false;
    const int v = Edit5->Text().toInt(&ok);
    // An emptied box is not a number either, so it goes to 1; the nested change then passes the
    // test.
    if (!ok || v < 0)
        Edit5->SetText(QStringLiteral("1"));
}

void TTableFrm::Edit6Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    bool ok = false;
    const int v = Edit6->Text().toInt(&ok);
    // Empty, negative or too large a border becomes 0, and the call caused by the new text updates
    // the preview.
    if (!ok || v < 0 || v > Edit6->Max()) {
        Edit6->SetText(QStringLiteral("0"));
        return;
    }
    // The frame around the preview stands for the border and is always one pixel thicker, so
    // border 0 still shows a line and border 4 gives a width of 5.
    if (v + 1 != Panel5->lineWidth()) {
        Panel5->setLineWidth(std::min(v + 1, 101));
        LayoutCells();
    }
    // Needed even if the frame keeps its width, since the cells' outline colour depends on whether
    // there is a border.
    SyncShapes();
}

void TTableFrm::Edit7Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    bool ok = false;
    const int v = Edit7->Text().toInt(&ok);
    if (!ok || v < 0) {
        Edit7->SetText(QStringLiteral("2"));
        return;
    }
    // The preview follows the spacing only up to 2 pixels: 0, 1 and 2 are shown as they are, 10 is
    // shown as 2. The value written to the page is still the one in the box.
    const int gap = v < 3 ? v : 2;
    if (gap != CellGap) {
        PreviousCellGap = CellGap;
        CellGap = gap;
        LayoutCells();
    }
}

void TTableFrm::Image4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Hiding the panel gives its room to the preview. The picture is chosen afterwards, from the
    // new state.
    Panel6->setVisible(!Panel6->isVisible());
    SpeedButton3->setIcon(LoadBitmapResource(Panel6->isVisible() ? QStringLiteral("BMP_MAXIMIZE")
                                                                   : QStringLiteral("BMP_RESTORE")));
}

// ----- Grid commands ------------------------------------------------------------------------------

void TTableFrm::AjouterRangee1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Only the box is changed; Edit2Change then adds the row, so box and grid stay in step. The
    // other three row and column commands work the same way.
    if (Grid.RowCount < MaxRows)
        Edit2->SetText(QString::number(Grid.RowCount + 1));
}

void TTableFrm::AjouterColonne1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (Grid.ColCount < MaxCols)
        Edit1->SetText(QString::number(Grid.ColCount + 1));
}

void TTableFrm::SupprimerRangee1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The last row cannot be deleted, and the same holds for the last column below.
    if (Grid.RowCount > 1)
        Edit2->SetText(QString::number(Grid.RowCount - 1));
}

void TTableFrm::SupprimerColonne1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (Grid.ColCount > 1)
        Edit1->SetText(QString::number(Grid.ColCount - 1));
}

void TTableFrm::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // NewTable resets Fields too, so this clears the sizes, border and spacing on the panel along
    // with the cells.
    Grid.Release();
    CallerMode = 0;
    NewTable();
}

void TTableFrm::FusionBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Any result but 0 means that the cells were not merged, and the preview is left as it is.
    if (Grid.Merge() != 0) {
        ShowMessage(60, MB_ICONINFORMATION);
        return;
    }
    SyncShapes();
}

void TTableFrm::PopupMenu1Popup(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Merging needs two cells or more, cell properties exactly one, and the whole-row entry a
    // selection that fills its row. With nothing selected all three are off.
    const int n = Grid.SelectedCount();
    if (n >= 2) {
        Fusion1->setEnabled(true);
        Proprietes1->setEnabled(false);
        Proprietes2->setEnabled(Grid.IsWholeRow(Grid.GetSelectionRect()));
    } else {
        Fusion1->setEnabled(false);
        Proprietes2->setEnabled(false);
        Proprietes1->setEnabled(n == 1);
    }
    SupprimerRangee1->setEnabled(Grid.RowCount > 1);
    AjouterRangee1->setEnabled(Grid.RowCount < MaxRows);
    SupprimerColonne1->setEnabled(Grid.ColCount > 1);
    AjouterColonne1->setEnabled(Grid.ColCount < MaxCols);
}

void TTableFrm::keyReleaseEvent(QKeyEvent *Event)
{
    // Serves keys that reach the form itself; those of its controls come through eventFilter.
    if (!FormKeyUp(Event))
        QDialog::keyReleaseEvent(Event);
}

bool TTableFrm::IsGridKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    // The grid commands with Ctrl.
    static const int keys[] = {Qt::Key_A, Qt::Key_C, Qt::Key_F, Qt::Key_O, Qt::Key_P, Qt::Key_R};
    return (Modifiers & Qt::ControlModifier) && std::find(std::begin(keys), std::end(keys), Key) != std::end(keys);
}

bool TTableFrm::FormKeyUp(QKeyEvent *Event)
{
    // Commands run when the key is released. A key held down also sends repeated releases, which
    // are skipped, so holding Ctrl+R adds one row and not many.
    if (!IsGridKey(Event->key(), Event->modifiers()) || Event->isAutoRepeat())
        return false;
    switch (Event->key()) {
    case Qt::Key_A:
        SupprimerRangee1Click(this);
        return true;
    case Qt::Key_C:
        AjouterColonne1Click(this);
        return true;
    case Qt::Key_F:
        FusionBtnClick(this);
        return true;
    case Qt::Key_O:
        SupprimerColonne1Click(this);
        return true;
    case Qt::Key_P:
        SpeedButton2Click(this);
        return true;
    case Qt::Key_R:
        AjouterRangee1Click(this);
        return true;
    default:
        return false;
    }
}

void TTableFrm::TransferCellContent(int Col, int Row, bool ToDialog)
{
    // Works through the global CelluleFrm, which is set only while SpeedButton2Click runs; at
    // other times nothing is copied.
    if (!CelluleFrm)
        return;
    TableCell &cell = Grid.Cell(Col, Row);
    if (ToDialog)
        CelluleFrm->SetLines(cell.Content);
    else
        cell.Content = CelluleFrm->Lines();
}

void TTableFrm::SpeedButton2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const TSelectionRect s = Grid.GetSelectionRect();
    const int n = Grid.SelectedCount();
    // 1.
    if (s.IsEmpty() || n == 0) {
        ShowMessage(61, MB_ICONINFORMATION);
        return;
    }
    std::unique_ptr<TCelluleFrm> form(new TCelluleFrm(this));
    CelluleFrm = form.get();
    // Resets the global on each way out of the method. Being declared after form, it is destroyed
    // first, so CelluleFrm never points to a deleted dialog.
    struct FormVariable
    {
        ~FormVariable() { CelluleFrm = nullptr; }
    } formVariable;
    if (n > 1) {
        // 2. A whole row.
        if (!Grid.IsWholeRow(s)) {
            ShowMessage(63, MB_ICONINFORMATION);
            return;
        }
        TableRow &row = Grid.Row(s.MinRow);
        form->UseRowPage();
        // The row's present alignments are handed to the dialog as a property of each radio group;
        // after OK they are read back from the chosen items.
        form->RadioGroup4->setProperty("Tag", int(row.Align));
        form->RadioGroup5->setProperty("Tag", int(row.VAlign));
        form->SetRowColors(row.BgColor, row.BorderColor);
        if (ShowModal(form.get()) == mrOk) {
            // ItemIndex may be -1 when nothing is chosen, which would turn into 255 in a quint8;
            // it is taken as 0.
            row.Align = quint8(std::max(0, form->RadioGroup4->ItemIndex()));
            row.VAlign = quint8(std::max(0, form->RadioGroup5->ItemIndex()));
            form->GetRowColors(row.BgColor, row.BorderColor);
        }
        RefreshCells();
        return;
    }
    // 3. One cell.
    const int c = s.MinCol;
    const int r = s.MinRow;
    TableCell &cell = Grid.Cell(c, r);
    {
        platform::WaitCursor wait;
        // The text goes over by way of CelluleFrm and the cell's other values directly, so the
        // global must already be set here.
        TransferCellContent(c, r, true);
        form->SetCellValues(cell);
    }
    // On Cancel the cell has not been touched, since the dialog worked on its own values.
    if (ShowModal(form.get()) != mrOk)
        return;
    // 4.
    form->TrimBlankLines();
    // Comes after the trimming, so that the cell stores its text without the blank lines taken
    // off.
    TransferCellContent(c, r, false);
    form->GetCellValues(cell);
    SyncShapes();
}

void TTableFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TTieFrm> form(new TTieFrm(this));
    TieFrm = form.get();
    // Clears TieFrm before the dialog is deleted, by the same order of destruction as in
    // SpeedButton2Click.
    struct FormVariable
    {
        ~FormVariable() { TieFrm = nullptr; }
    } formVariable;
    form->UseTitlePage();
    ShowModal(form.get());
}

void TTableFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TTieFrm> form(new TTieFrm(this));
    TieFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { TieFrm = nullptr; }
    } formVariable;
    // The preview is worked out again only when the dialog was accepted.
    if (ShowModal(form.get()) == mrOk)
        RefreshCells();
}

// ----- OK, Cancel and help ----------------------------------------------------------------------

void TTableFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A refused table must stay in the page as it is, so OK acts as Cancel until the delayed
    // closing comes.
    if (Refused) {
        done(mrCancel);
        return;
    }
    if (MainForm && MainForm->ActiveMDIChild()) {
        platform::WaitCursor wait;
        // The wait cursor and the lock end with this block, before done closes the window.
        WindowUpdateLock lock(MainForm);
        QStringList pieces = WriteTable(Grid, PanelFields());
        const quint8 kind = MainForm->SelectedText.isEmpty() ? 1 : 12;
        // A table written back in its place keeps the line break after it
        // as the page had it: pressed again, OK adds none.
        if (kind == 12 && MainForm->LineBreakAfterSelection() && pieces.last().endsWith(QLatin1String("\r\n")))
            pieces.last().chop(2);
        // Only the first piece is inserted with kind and with the last argument true; the pieces
        // after it use 1 and false, so they do not act on the old selection again.
        for (qsizetype i = 0; i < pieces.size(); ++i)
            MainForm->InsertTagAroundSelection(pieces.at(i), QString(), i == 0 ? kind : 1, true, i == 0);
    }
    done(mrOk);
}

void TTableFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TTableFrm::FormClose(QObject *Sender)
{
    Q_UNUSED(Sender);
    Grid.Release();
    // The slots are set to null as well as deleted, so a later SyncShapes creates new shapes
    // instead of using deleted ones, and a second call here finds nothing to delete.
    for (auto &column : m_shapes)
        for (TCellShape *&s : column) {
            delete s;
            s = nullptr;
        }
}

void TTableFrm::Button5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(105);
}

void TTableFrm::CaptionBtnHelpClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    HelpMode::Enter();
}
