/*
 * Edits a bulleted, numbered or definition list and writes it into the active document. On
 * showing, a selected text is read into TListFields; SetFields and Fields carry that state to and
 * from the controls, and Button2Click builds the markup and inserts it. The chosen style has no
 * variable of its own: it is the sample whose frame is navy. The grid's rows and the counter
 * EditRepete are kept equal, except for one row that Enter adds ahead and m_enterRow remembers
 * until it is counted.
 */
#include "dialogs/page/liste.h"

#include "app/main.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <limits>

using namespace platform;

TListeFrm *ListeFrm = nullptr;

namespace {

// Frame colour and selection mark in one: TListShape::Chosen compares the pen with it, so a sample
// must not be given this colour for any other reason.
const QColor kNavy(0x00, 0x00, 0x80);

// The grid's cell editor: a line that takes an item of any length (a line
// edit's own limit would cut a long item read from the page), telling
// Typed what the user types into the cell of its row.
class TItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by the form after the delegate is made; createEditor tests it before each call, as it
    // may be empty.
    std::function<void(int, const QString &)> Typed;

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(Parent, Option, Index);
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // A QLineEdit stops at 32767 characters by default.
            line->setMaxLength(std::numeric_limits<int>::max());
            // The row is fixed when the editor opens, since the editor belongs to that one cell.
            const int row = Index.row();
            // textEdited reports typing but not setText, so filling the editor with the cell's
            // text does not count as input. It fires at the first character, before the editor
            // commits anything to the grid. The editor as context ends the connection when it is
            // deleted.
            connect(line, &QLineEdit::textEdited, line, [this, row](const QString &Text) {
                if (Typed)
                    Typed(row, Text);
            });
        }
        return w;
    }
};

QString Roman(int N, bool Upper)
{
    static const char *const lower[] = {"i", "ii", "iii"};
    // The samples ask for 1 to 3. A higher number starts over, 4 giving "i" again, and N must be
    // at least 1 to stay inside the table.
    const QString r = QLatin1String(lower[(N - 1) % 3]);
    return Upper ? r.toUpper() : r;
}

} // namespace

// ----- Samples ---------------------------------------------------------------------------------

TListShape::TListShape(Kind Style, QWidget *Parent) : QFrame(Parent), m_kind(Style)
{
    // The definition sample shows a term with its text and needs more width than the others.
    setFixedSize(Style == Terms ? 150 : 70, 62);
    setCursor(Qt::PointingHandCursor);
    // Without this the white window colour of the palette would not be painted. An unchosen sample
    // gets a white frame, which vanishes against this background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Choosing and releasing a sample both go through here; an unchanged colour costs no repaint.
void TListShape::SetPenColor(const QColor &Color)
{
    if (Color == m_pen)
        return;
    m_pen = Color;
    update();
}

bool TListShape::Chosen() const { return m_pen == kNavy; }

// Only reports the click. The sample does not colour itself, because the form has to release the
// others of its group at the same time.
void TListShape::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton)
        Q_EMIT MouseDown();
    QFrame::mousePressEvent(Event);
}

void TListShape::paintEvent(QPaintEvent *Event)
{
    QFrame::paintEvent(Event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int lineLeft = 26;
    for (int i = 1; i <= 3; ++i) {
        const int y = 8 + (i - 1) * 17;
        const int mid = y + 6;
        // Set anew for each line, because the bar at the end of the previous line leaves a thick
        // gray pen and the filled circle a black brush.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        QString label;
        switch (m_kind) {
        case EmptyCircles:
            p.drawEllipse(QPointF(14, mid), 3.5, 3.5);
            break;
        case Circles:
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(14, mid), 3.5, 3.5);
            break;
        case Squares:
            // Seven pixels from x = 11, so the square has its centre at 14 like the circles.
            p.fillRect(QRect(11, mid - 3, 7, 7), Qt::black);
            break;
        case Menu:
            break;
        case Digits:
            label = QString::number(i) + u'.';
            break;
        case LowerLetters:
            label = QString(QChar(u'a' + i - 1)) + u'.';
            break;
        case UpperLetters:
            label = QString(QChar(u'A' + i - 1)) + u'.';
            break;
        case LowerRoman:
            label = Roman(i, false) + u'.';
            break;
        case UpperRoman:
            label = Roman(i, true) + u'.';
            break;
        case Terms:
            break;
        }
        if (!label.isEmpty()) {
            QFont f = font();
            f.setPixelSize(10);
            p.setFont(f);
            // Right-aligned up to x = 24, so the full stops line up just before the bar, which
            // begins at 26.
            p.drawText(QRect(2, y, lineLeft - 4, 13), Qt::AlignRight | Qt::AlignVCenter, label);
        }
        p.setPen(QPen(Qt::gray, 3));
        if (m_kind == Terms) {
            // A term, and its definition indented below it.
            const int ty = 8 + (i - 1) * 17;
            p.drawLine(8, ty + 3, 60, ty + 3);
            p.drawLine(24, ty + 10, width() - 10, ty + 10);
        } else {
            // A menu item has no mark, so its bar starts further left.
            p.drawLine(m_kind == Menu ? 10 : lineLeft, mid, width() - 8, mid);
        }
    }
    // The frame: navy while the sample is chosen.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(m_pen, 2));
    p.setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide; drawn one pixel inside, the frame is not cut off at the widget's
    // edge.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

// ----- The form -------------------------------------------------------------------------------

TListeFrm::TListeFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("ListeFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ListePageCtl = MakeControl<TPageControl>(this, "ListePageCtl");
    TabSheet1 = ListePageCtl->AddPage("TabSheet1", LoadStr(285));
    TabSheet2 = ListePageCtl->AddPage("TabSheet2", LoadStr(284));
    TabSheet3 = ListePageCtl->AddPage("TabSheet3", LoadStr(275));

    auto shape = [](QWidget *Page, const char *Name, TListShape::Kind Kind) {
        auto *s = new TListShape(Kind, Page);
        s->setObjectName(QLatin1String(Name));
        return s;
    };
    CercleVideShape = shape(TabSheet1, "CercleVideShape", TListShape::EmptyCircles);
    CercleShape = shape(TabSheet1, "CercleShape", TListShape::Circles);
    CarreShape = shape(TabSheet1, "CarreShape", TListShape::Squares);
    MenuShape = shape(TabSheet1, "MenuShape", TListShape::Menu);
    NumeroShape = shape(TabSheet2, "NumeroShape", TListShape::Digits);
    LettreMinShape = shape(TabSheet2, "LettreMinShape", TListShape::LowerLetters);
    LettreMajShape = shape(TabSheet2, "LettreMajShape", TListShape::UpperLetters);
    iShape = shape(TabSheet2, "iShape", TListShape::LowerRoman);
    IIShape = shape(TabSheet2, "IIShape", TListShape::UpperRoman);
    Panel11 = shape(TabSheet3, "Panel11", TListShape::Terms);
    // The definition page has a single sample, which is in neither group and bound to no handler,
    // so it does not show the hand cursor of a clickable one.
    Panel11->setCursor(Qt::ArrowCursor);
    auto row = [](QWidget *Page, std::initializer_list<QWidget *> Shapes) {
        auto *h = new QHBoxLayout(Page);
        for (QWidget *w : Shapes)
            h->addWidget(w);
        h->addStretch(1);
    };
    row(TabSheet1, {CercleVideShape, CercleShape, CarreShape, MenuShape});
    row(TabSheet2, {NumeroShape, LettreMinShape, LettreMajShape, iShape, IIShape});
    row(TabSheet3, {Panel11});
    // One sample of each group is chosen from the start, so Fields finds an index for both groups
    // whichever page is open.
    CercleShape->SetPenColor(kNavy);
    NumeroShape->SetPenColor(kNavy);
    for (TListShape *s : BulletShapes())
        Bind(s, &TListShape::MouseDown, this, &TListeFrm::CercleVideShapeMouseDown);
    for (TListShape *s : NumberShapes())
        Bind(s, &TListShape::MouseDown, this, &TListeFrm::NumeroShapeMouseDown);

    Label2 = MakeControl<QLabel>(this, "Label2");
    Label2->setWordWrap(true);
    Label3 = MakeControl<QLabel>(this, "Label3");
    StringGrid1 = MakeControl<QTableWidget>(this, "StringGrid1");
    StringGrid1->setColumnCount(1);
    StringGrid1->setRowCount(1);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The columns share the grid's width.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setMinimumSize(380, 130);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves from cell to cell and not out of the grid.
    StringGrid1->setTabKeyNavigation(true);
    auto *delegate = new TItemDelegate(StringGrid1);
    delegate->Typed = [this](int Row, const QString &Text) { ItemTyped(Row, Text); };
    // The closeEditor connection further down is made to the grid's current delegate, so this has
    // to come first.
    StringGrid1->setItemDelegate(delegate);
    // Catches text that reaches a cell without being typed in its editor. The same text may be
    // reported twice, which does no harm, as CountEnterRow forgets the row the first time.
    connect(StringGrid1, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *Item) { ItemTyped(Item->row(), Item->text()); });
    // The editor of the current cell is always open: the grid shown opens
    // it itself when the cell becomes current (a second opening would fail
    // and say so on the terminal); a grid not shown yet is asked to.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int Row, int Column) {
        // CommitGrid sets the current cell to -1, -1 for a moment, which is no cell to prepare.
        if (Row < 0 || Column < 0)
            return;
        // Rows added by a new row count have no items yet, and editItem needs one. The new item is
        // empty, so ItemTyped does not take it for input.
        if (!StringGrid1->item(Row, Column))
            StringGrid1->setItem(Row, Column, new QTableWidgetItem);
        if (!StringGrid1->isVisible())
            StringGrid1->editItem(StringGrid1->item(Row, Column));
    });
    // Enter ends an item and goes on to the next one; in the last one it
    // adds an item, so that lines typed each ended by Enter make as many
    // items.
    connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint Hint) {
                // Qt's delegate gives this hint when Enter closes the editor, after the text was
                // committed. Tab, Escape and a loss of focus come with other hints and do not move
                // on to a new item.
                if (Hint == QAbstractItemDelegate::SubmitModelCache)
                    GridEnter();
            });

    Label4 = MakeControl<QLabel>(this, "Label4");
    EditRepete = MakeControl<TUpDownEdit>(this, "EditRepete");
    EditRepete->SetMaxLength(4);
    EditRepete->SetRange(1, 999);
    EditRepete->SetPosition(1);
    Label4->setBuddy(EditRepete);
    Label1 = MakeControl<QLabel>(this, "Label1");
    Edit1 = MakeControl<TUpDownEdit>(this, "Edit1");
    // Five characters hold the lowest value, -9999.
    Edit1->SetMaxLength(5);
    Edit1->SetRange(-9999, 9999);
    Edit1->SetPosition(1);
    Label1->setBuddy(Edit1);
    CheckBox1 = MakeControl<QCheckBox>(this, "CheckBox1");

    BitBtnScript = MakeButton(this, "BitBtnScript", &TListeFrm::BitBtnScriptClick);
    Button2 = MakeButton(this, "Button2", &TListeFrm::Button2Click);
    Button2->setDefault(true);
    Button3 = MakeButton(this, "Button3", &TListeFrm::Button3Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TListeFrm::Button1Click);

    // Bound after the starting positions were set, so no handler runs while the form is half
    // built.
    Bind(ListePageCtl, &QTabWidget::currentChanged, this, &TListeFrm::ListePageCtlChange);
    Bind(EditRepete, &TUpDownEdit::Change, this, &TListeFrm::EditRepeteChange);
    Bind(Edit1, &TUpDownEdit::Change, this, &TListeFrm::Edit1Change);

    // FormCreate: pictures and captions.
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Label3->setText(LoadStr(286));
    Label4->setText(LoadStr(281));
    Label1->setText(LoadStr(282));
    CheckBox1->setText(LoadStr(283));
    BitBtnScript->setText(LoadStr(2000));
    Button2->setText(LoadStr(2001));
    Button3->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));

    auto *counts = new QGridLayout;
    counts->addWidget(Label4, 0, 0);
    counts->addWidget(EditRepete, 0, 1);
    counts->addWidget(Label1, 1, 0);
    counts->addWidget(Edit1, 1, 1);
    counts->addWidget(CheckBox1, 2, 0, 1, 2);
    counts->setRowStretch(3, 1);
    auto *content = new QHBoxLayout;
    content->addWidget(StringGrid1, 1);
    content->addLayout(counts);
    auto *buttons = ButtonRow({Button2, Button3, BitBtn1});
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addWidget(ListePageCtl);
    v->addWidget(Label2);
    v->addWidget(Label3);
    v->addLayout(content);
    v->addSpacing(4);
    v->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // No page change has been reported since the binding, so the title, the columns and the
    // enabled state of the first page are set by a direct call.
    ListePageCtlChange(ListePageCtl);
}

TListeFrm::~TListeFrm()
{
    // Only the pointer to this instance is cleared, not one to a later form.
    if (ListeFrm == this)
        ListeFrm = nullptr;
}

// The position in this list is the value of TListFields::Bullet, 0 for CercleVideShape up to 3 for
// MenuShape. Reordering it changes the meaning of the fields in both Fields and SetFields.
QList<TListShape *> TListeFrm::BulletShapes() const { return {CercleVideShape, CercleShape, CarreShape, MenuShape}; }

// In the same way the position here is TListFields::Numbering, from 0 for digits to 4 for upper
// case Roman.
QList<TListShape *> TListeFrm::NumberShapes() const
{
    return {NumeroShape, LettreMinShape, LettreMajShape, iShape, IIShape};
}

void TListeFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

void TListeFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1. to 3.
    EditRepete->SetPosition(1);
    // Without a selection the form keeps its present state and m_originalTag is not set here.
    if (MainForm && !MainForm->SelectedText.isEmpty()) {
        SetFields(ReadList(MainForm->SelectedText, Fields()));
        // What the user leaves alone goes back as the page had it.
        m_originalTag = ListStartTag(MainForm->SelectedText);
        // This is the start tag the form would write for the list just read, before the user
        // changes anything. It has to be built after SetFields; Button2Click compares the final
        // tag with it to tell which attributes were changed.
        m_shownBegin = BuildList(Fields(), m_events->GetEventAttributes()).Begin;
    }
    // 4.
    ListePageCtlChange(ListePageCtl);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    if (StringGrid1->rowCount() > 0) {
        StringGrid1->setFocus();
        // Makes the first cell current, which opens its editor, so the user can type at once.
        StringGrid1->setCurrentCell(0, 0);
    }
}

// The text in an open editor is not in the grid yet. Leaving the current cell makes the grid
// commit it, and going back restores the user's place.
void TListeFrm::CommitGrid()
{
    const int row = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    StringGrid1->setCurrentCell(-1, -1);
    // The row is tested again, because committing can run ItemTyped and through it the counter,
    // which sets the number of rows.
    if (row >= 0 && column >= 0 && row < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(row, column);
}

// Not const, as it first commits the open editor; without that the item being typed would be
// missing.
TListFields TListeFrm::Fields()
{
    CommitGrid();
    TListFields f;
    QWidget *page = ListePageCtl->ActivePage();
    f.Page = page == TabSheet2 ? TListFields::NumberPage : page == TabSheet3 ? TListFields::DefinitionPage
                                                                          : TListFields::BulletPage;
    const QList<TListShape *> bullets = BulletShapes();
    // The style is read from the colours of both groups, whatever page is active.
    for (int i = 0; i < bullets.size(); ++i)
        if (bullets.at(i)->Chosen())
            f.Bullet = i;
    const QList<TListShape *> numbers = NumberShapes();
    for (int i = 0; i < numbers.size(); ++i)
        if (numbers.at(i)->Chosen())
            f.Numbering = i;
    f.Compact = CheckBox1->isChecked();
    f.Start = Edit1->Text();
    f.Count = EditRepete->Position();
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        // A cell never filled has no item and gives an empty string, so the index in Items remains
        // the row. A row that Enter added and nobody typed in is included, which makes Items one
        // longer than Count.
        const QTableWidgetItem *a = StringGrid1->item(r, 0);
        f.Items.append(a ? a->text() : QString());
        if (f.Page == TListFields::DefinitionPage) {
            const QTableWidgetItem *b = StringGrid1->item(r, 1);
            f.Definitions.append(b ? b->text() : QString());
        }
    }
    f.Events = m_events->EventCode;
    // These values have no control on the form. They come from the last SetFields and are passed
    // on unchanged.
    f.Read = m_read.Read;
    f.ReadDefinitions = m_read.ReadDefinitions;
    f.Rows = m_read.Rows;
    f.Lead = m_read.Lead;
    return f;
}

// The order matters: the page decides the number of columns, and the number of columns decides
// whether definitions are filled in.
void TListeFrm::SetFields(const TListFields &Fields)
{
    m_read = Fields;
    m_enterRow = -1;
    ListePageCtl->SetActivePage(Fields.Page == TListFields::NumberPage       ? TabSheet2
                                : Fields.Page == TListFields::DefinitionPage ? TabSheet3
                                                                          : TabSheet1);
    const QList<TListShape *> bullets = BulletShapes();
    for (int i = 0; i < bullets.size(); ++i)
        bullets.at(i)->SetPenColor(i == Fields.Bullet ? kNavy : QColor(Qt::white));
    const QList<TListShape *> numbers = NumberShapes();
    for (int i = 0; i < numbers.size(); ++i)
        numbers.at(i)->SetPenColor(i == Fields.Numbering ? kNavy : QColor(Qt::white));
    CheckBox1->setChecked(Fields.Compact);
    Edit1->SetText(Fields.Start);
    // Called directly because the control reports no change when the wanted page was already
    // active.
    ListePageCtlChange(ListePageCtl);
    // A list longer than the counter's range widens it.
    EditRepete->SetMax(std::max(999, Fields.Count));
    // 12000 items, for example, need a maximum of 12000 and five digits, or the count below could
    // not be shown whole.
    EditRepete->SetMaxLength(std::max(4, int(QString::number(Fields.Count).size())));
    // Runs EditRepeteChange, so the limits above must be widened before.
    EditRepete->SetText(QString::number(Fields.Count));
    StringGrid1->setRowCount(Fields.Count);
    for (int r = 0; r < Fields.Count; ++r) {
        // The grid owns the new item and deletes the one it replaces. value(r) gives an empty
        // string where the list is shorter than Count.
        StringGrid1->setItem(r, 0, new QTableWidgetItem(Fields.Items.value(r)));
        if (StringGrid1->columnCount() > 1)
            StringGrid1->setItem(r, 1, new QTableWidgetItem(Fields.Definitions.value(r)));
    }
    m_events->EventCode = Fields.Events;
}

// With 3 rows and a counter of 3, Enter in the last row adds a fourth and remembers it as
// m_enterRow 3, while the counter stays at 3. A second Enter there, with nothing typed, counts it
// as 4 and adds a fifth. In any other row Enter just moves down.
void TListeFrm::GridEnter()
{
    const int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    if (row == StringGrid1->rowCount() - 1) {
        // Enter in the line it added, left empty: an empty item.
        if (row == m_enterRow)
            CountEnterRow();
        // A line for the next item, counted once the user types in it.
        if (EditRepete->Position() != row + 1 || row + 1 >= EditRepete->Max())
            return;
        // The grid is enlarged without touching the counter. EditRepeteChange would otherwise
        // count the line at once.
        StringGrid1->setRowCount(row + 2);
        m_enterRow = row + 1;
    }
    StringGrid1->setCurrentCell(row + 1, 0);
}

// Empty text does not count, so clearing a cell or giving it an empty item leaves the added line
// uncounted.
void TListeFrm::ItemTyped(int Row, const QString &Text)
{
    if (Row == m_enterRow && !Text.isEmpty())
        CountEnterRow();
}

void TListeFrm::CountEnterRow()
{
    const int row = m_enterRow;
    // Cleared before SetText, which runs EditRepeteChange; a report of the same text that follows
    // then finds no row to count.
    m_enterRow = -1;
    if (row >= 0 && row < StringGrid1->rowCount())
        EditRepete->SetText(QString::number(row + 1)); // the grid has the row already
}

// Adapts the title, the hint, the columns and the enabled controls to the active page. It can be
// called at any time, as it derives everything from that page.
void TListeFrm::ListePageCtlChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    QWidget *page = ListePageCtl->ActivePage();
    if (page == TabSheet3) {
        setWindowTitle(LoadStr(278));
        Label2->setText(LoadStr(273));
        // The second column holds the definitions that Fields reads on this page.
        StringGrid1->setColumnCount(2);
        StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        Edit1->setEnabled(false);
        Label1->setEnabled(false);
        CheckBox1->setEnabled(true);
    } else {
        const bool numbers = page == TabSheet2;
        setWindowTitle(LoadStr(numbers ? 276 : 277).trimmed());
        Label2->setText(LoadStr(numbers ? 271 : 272));
        // Dropping the second column deletes its items, so definitions already typed are gone when
        // the user returns to the definition page.
        StringGrid1->setColumnCount(1);
        StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The start value is for numbered lists only, the compact box for the other two kinds. A
        // disabled control keeps its value, and Fields still reads it.
        Edit1->setEnabled(numbers);
        Label1->setEnabled(numbers);
        CheckBox1->setEnabled(!numbers);
    }
}

// Colours the clicked sample navy and the rest of the group white, which keeps exactly one of them
// chosen. The number samples are not touched and keep their own choice.
void TListeFrm::CercleVideShapeMouseDown(QObject *Sender)
{
    for (TListShape *s : BulletShapes())
        s->SetPenColor(s == Sender ? kNavy : QColor(Qt::white));
}

void TListeFrm::NumeroShapeMouseDown(QObject *Sender)
{
    for (TListShape *s : NumberShapes())
        s->SetPenColor(s == Sender ? kNavy : QColor(Qt::white));
}

void TListeFrm::EditRepeteChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (StrToIntDef(EditRepete->Text(), 0) < 1) {
        EditRepete->SetText(QStringLiteral("1")); // runs this again
        return;
    }
    // The counter decides: a line Enter added and not yet counted goes.
    m_enterRow = -1;
    const int rows = EditRepete->Position();
    // Fewer rows drop the items at the end; further rows come without items. When CountEnterRow
    // raised the counter, the grid already has the row and nothing is done.
    if (StringGrid1->rowCount() != rows)
        StringGrid1->setRowCount(rows);
}

void TListeFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString t = Edit1->Text();
    // A lone "-" is let through, or "-3" could not be typed. Zero, an empty field and text that is
    // no number become "1", which passes this test on the run that SetText sets off.
    if (t != QLatin1String("-") && StrToIntDef(t, 0) == 0)
        Edit1->SetText(QStringLiteral("1"));
}

void TListeFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_events->EnableEvents({evClick, evDblClick, evHelp, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp},
                           {evClick, evDblClick, evHelp, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp});
    // What is entered stays in m_events, from where Fields takes the event code and Button2Click
    // the attributes.
    ShowModal(m_events.get());
}

// The menu sample sits on the bullet page but has a help topic of its own, so that page also looks
// at the chosen sample.
void TListeFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QWidget *page = ListePageCtl->ActivePage();
    if (page == TabSheet2)
        ShowMoravelTopic(95);
    else if (page == TabSheet3)
        ShowMoravelTopic(99);
    else
        ShowMoravelTopic(MenuShape->Chosen() ? 101 : 97);
}

void TListeFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TListeFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    // Without a document to write to, the dialog stays open and the entries are kept.
    if (!f || !f->ActiveMDIChild())
        return;
    // 1. to 6. Three insertions, seen as one and undone as one.
    const TListFields fields = Fields();
    TListMarkup m = BuildList(fields, m_events->GetEventAttributes());
    // Only a list read from a selection has an original tag; a new list goes in as built.
    if (!m_originalTag.isEmpty())
        m.Begin = KeepUntouched(m.Begin, m_shownBegin, m_originalTag, ListAttributeNames());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The lock lives in this block, so it is released before the cursor is restored and the
        // dialog closes.
        WindowUpdateLock lock(f);
        // The selection matters to the first insertion only, which passes 12 instead of 1 when
        // there is one. Items and end tag follow with 1 in either case, and must come in this
        // order to stand behind the start tag.
        f->InsertTagAroundSelection(m.Begin, QString(), f->SelectedText.isEmpty() ? 1 : 12, true, true);
        f->InsertTagAroundSelection(m.Items, QString(), 1, true, false);
        f->InsertTagAroundSelection(m.End, QString(), 1, true, false);
    }
    QApplication::restoreOverrideCursor();
    done(mrOk);
}
