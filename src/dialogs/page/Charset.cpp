/*
 * Builds a floating grid of characters and inserts the entity of the current one into the active
 * document. eventFilter takes the mouse events of the grid's viewport and of the magnifier and
 * hands them on in grid coordinates. A press or drag picks a cell, and ShowCell writes its entity
 * into Edit1; the insertion later reads Edit1, so what was shown last is what goes in.
 * m_magnifying lasts while the left button is held, and m_skipMouseDown swallows one press after
 * an insertion.
 */
#include "dialogs/page/Charset.h"

#include "app/CharacterBar.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/CaptionButton.h"
#include "platform/Bitmaps.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The constructor does not set this pointer, but the destructor resets it, so test it for null
// before use.
TcharsetFrm *charsetFrm = nullptr;

namespace {
// 6 columns by 16 rows give 96 places. The product must not fall below app::CharacterBarCells, or
// the last signs would have no cell.
constexpr int kColumns = 6;
constexpr int kRows = 16;
} // namespace

TcharsetFrm::TcharsetFrm(QWidget *Parent) : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("charsetFrm"));
    // The object has to be created with new because of this, and any other pointer kept to it
    // dangles after a close.
    setAttribute(Qt::WA_DeleteOnClose); // FormClose: the window goes when closed
    setWindowTitle(QStringLiteral("Special Characters"));

    StringGrid1 = new QTableWidget(kRows, kColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // The minimum drops first because the style's own minimum section size may exceed 21 x 17;
    // wider cells would no longer match the magnifier's arithmetic.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(CellWidth);
    StringGrid1->verticalHeader()->setDefaultSectionSize(CellHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setFrameStyle(QFrame::NoFrame);
    // "tm" is two letters in a narrow cell: shown whole, never elided.
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setItemDelegate(new app::TCharacterCellDelegate(StringGrid1));
    StringGrid1->setWordWrap(false);
    QFont small = StringGrid1->font();
    small.setPointSize(8);
    StringGrid1->setFont(small);
    // 6 * 21 makes the grid 126 pixels wide. Its height runs from 2 rows, 34 pixels, to all 16,
    // 272 pixels.
    StringGrid1->setFixedWidth(kColumns * CellWidth);
    StringGrid1->setMinimumHeight(2 * CellHeight);
    StringGrid1->setMaximumHeight(kRows * CellHeight);
    QPalette white = StringGrid1->palette();
    white.setColor(QPalette::Base, Qt::white);
    StringGrid1->setPalette(white);
    for (int i = 0; i < app::CharacterBarCells; ++i) {
        auto *cell = new QTableWidgetItem(app::CharacterBarText(i));
        cell->setTextAlignment(Qt::AlignCenter);
        // The signs fill row by row: i = 8 goes to row 8 / 6 = 1, column 8 % 6 = 2. The table
        // takes ownership of the item.
        StringGrid1->setItem(i / kColumns, i % kColumns, cell);
    }
    StringGrid1->setCurrentCell(0, 0);
    // An item view receives its mouse events on the viewport, so a filter on StringGrid1 itself
    // would not see them.
    StringGrid1->viewport()->installEventFilter(this);

    Panel7 = new QLabel(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFixedSize(32, 35);
    Panel7->setAlignment(Qt::AlignCenter);
    Panel7->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel7->setAutoFillBackground(true);
    Panel7->setTextFormat(Qt::PlainText);
    QFont big = Panel7->font();
    big.setPixelSize(22); // the sign whole inside the 32 x 35 panel

    Panel7->setFont(big);
    Panel7->installEventFilter(this);
    Panel7->hide();
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(32, 35);
    Panel1->setAutoFillBackground(true);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    Panel1->hide();

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // Without focus here and on InsBtn, a click on either leaves the keyboard focus where it was.
    Edit1->setFocusPolicy(Qt::NoFocus);
    QPalette grey = Edit1->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    Edit1->setPalette(grey);
    InsBtn = new QToolButton(Panel2);
    InsBtn->setObjectName(QStringLiteral("InsBtn"));
    InsBtn->setIcon(platform::LoadBitmapResource(QStringLiteral("BMP_COCHE")));
    InsBtn->setToolTip(platform::LoadStr(7500));
    InsBtn->setFocusPolicy(Qt::NoFocus);
    // The button shares the double click's handler, which needs no pointer position because the
    // entity comes from Edit1.
    connect(InsBtn, &QToolButton::clicked, this, [this] { StringGrid1DblClick(InsBtn); });
    auto *bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(Edit1, 1);
    bottom->addWidget(InsBtn);

    // The caption button: back into the main window's bar.
    CaptionButton1 = new TCaptionButton(this);
    CaptionButton1->setObjectName(QStringLiteral("CaptionButton1"));
    CaptionButton1->SetStandard(TCaptionButton::tsbRestore);
    CaptionButton1->SetButtonWidth(TCaptionButton::StandardWidth());
    CaptionButton1->SetButtonHeight(TCaptionButton::StandardHeight() - 4);
    CaptionButton1->SetButtonTop(2);
    CaptionButton1->SetButtonLeft(TCaptionButton::StandardWidth() + 2);
    CaptionButton1->OnClick = [this](QObject *Sender) { CaptionButton1Click(Sender); };

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, TCaptionButton::StandardHeight() + 2, 6, 6);
    v->setSpacing(4);
    v->addWidget(StringGrid1, 1, Qt::AlignHCenter);
    v->addWidget(Panel2);
    // The width stays 150; the height runs from 120 to 341.
    setMinimumSize(150, 120);
    setMaximumSize(150, 341);
    resize(150, 341);
    // Beside the document, at the main window's right edge.
    if (Parent) {
        const QRect frame = Parent->frameGeometry();
        // With the frame's right edge at 1000 the window starts at 830 and, being 150 wide, ends
        // about 20 pixels short of that edge.
        move(frame.right() - 170, frame.top() + 150);
    }
}

TcharsetFrm::~TcharsetFrm()
{
    // Another instance may be registered by now, so only this window's own entry is cleared.
    if (charsetFrm == this)
        charsetFrm = nullptr;
}

void TcharsetFrm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    FormShow(this);
}

void TcharsetFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_magnifying = false;
    m_skipMouseDown = false;
    ShowCell(0, 0);
}

// The text comes from the current item, not from X and Y, so callers set the current cell first;
// the coordinates only place the magnifier. Without a current item the text is empty.
void TcharsetFrm::ShowCell(int X, int Y)
{
    const QTableWidgetItem *cell = StringGrid1->currentItem();
    const QString text = cell ? cell->text() : QString();
    Panel7->setText(text);
    Edit1->setText(app::CharacterEntity(app::CharacterBarCode(text)));
    const QPoint grid = StringGrid1->viewport()->mapTo(this, QPoint(0, 0));
    // Integer division snaps the point to its cell: X = 50, Y = 40 gives 42 and 34. Taking off 6
    // and 8 roughly centres the 32 x 35 panel over the 21 x 17 cell.
    Panel7->move((X / CellWidth) * CellWidth + grid.x() - 6, (Y / CellHeight) * CellHeight + grid.y() - 8);
    Panel1->move(Panel7->x() + 2, Panel7->y() + 2);
}

void TcharsetFrm::HideMagnifier()
{
    Panel7->hide();
    Panel1->hide();
}

// Hands activation back after a mouse action so that typing goes on in the document. With no
// document open the focus stays here.
void TcharsetFrm::FocusMainWindow()
{
    if (MainForm && MainForm->ActiveMDIChild()) {
        MainForm->activateWindow();
        MainForm->ReactivateActiveChild();
    }
}

bool TcharsetFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type type = Event->type();
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                            || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    // Panel7 lies over the grid while shown, so its events count as well.
    if (mouseEvent && (Watched == StringGrid1->viewport() || Watched == Panel7)) {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        auto at = [&] {
            // Positions arrive relative to the watched widget; mapping them to the viewport lets
            // the handlers treat both sources alike.
            return StringGrid1->viewport()->mapFrom(static_cast<QWidget *>(Watched), mouse->position().toPoint());
        };
        switch (type) {
        case QEvent::MouseButtonPress:
            if (Watched == Panel7)
                break;
            StringGrid1MouseDown(StringGrid1, mouse->button(), at().x(), at().y());
            // Returning true keeps the event from the table, whose own selection handling would
            // otherwise run too.
            return true;
        case QEvent::MouseMove:
            StringGrid1MouseMove(StringGrid1, at().x(), at().y());
            return true;
        case QEvent::MouseButtonRelease:
            StringGrid1MouseUp(StringGrid1, mouse->button(), at().x(), at().y());
            return true;
        case QEvent::MouseButtonDblClick:
            if (Watched == Panel7 || mouse->button() != Qt::LeftButton)
                break;
            // The second press of a double click: the insertion, and a press
            // that shows nothing.
            StringGrid1DblClick(StringGrid1);
            StringGrid1MouseDown(StringGrid1, mouse->button(), at().x(), at().y());
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// A left press starts magnifying and shows its cell at once through the move handler. After an
// insertion the first press merely clears m_skipMouseDown, so the second press of a double click
// does not bring the magnifier back.
void TcharsetFrm::StringGrid1MouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y)
{
    if (Button == Qt::LeftButton && !m_skipMouseDown) {
        m_magnifying = true;
        StringGrid1MouseMove(Sender, X, Y);
    } else {
        m_skipMouseDown = false;
    }
}

void TcharsetFrm::StringGrid1MouseMove(QObject *Sender, int X, int Y)
{
    Q_UNUSED(Sender);
    const QWidget *grid = StringGrid1->viewport();
    // Leaving the grid hides the magnifier but keeps m_magnifying set, so dragging back in with
    // the button still down shows it again.
    if (m_magnifying && X >= 0 && X <= grid->width() && Y >= 0 && Y <= grid->height()) {
        // The cell under the held button becomes the current one.
        const int row = StringGrid1->rowAt(Y);
        const int column = StringGrid1->columnAt(X);
        // rowAt and columnAt return -1 where there is no cell; the current cell then stays as it
        // was.
        if (row >= 0 && column >= 0)
            StringGrid1->setCurrentCell(row, column);
        ShowCell(X, Y);
        Panel1->show();
        Panel1->raise();
        Panel7->show();
        // Raised after Panel1, so that the sign covers its shadow and leaves just the 2 pixel
        // offset visible.
        Panel7->raise();
    } else {
        HideMagnifier();
    }
}

void TcharsetFrm::StringGrid1MouseUp(QObject *Sender, Qt::MouseButton Button, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Releasing another button during a left drag must not end the magnifying.
    if (Button != Qt::LeftButton)
        return;
    HideMagnifier();
    m_magnifying = false;
    FocusMainWindow();
}

void TcharsetFrm::StringGrid1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString entity = Edit1->text();
    TMainForm *f = MainForm;
    if (!entity.isEmpty() && f && f->ActiveMDIChild()) {
        // The entity goes in before the selection, which stays selected.
        platform::TRichEdit *memo = f->ActiveMDIChild()->Memo1;
        const int length = memo->SelLength();
        const int start = memo->SelStart();
        // Collapsing the selection first keeps the inserted entity from replacing or enclosing the
        // selected text.
        memo->SetSelLength(0);
        f->InsertTagAroundSelection(entity, QString(), 1, true, true);
        // The old selection moves by the entity's length: start 10, length 4 and a 6 character
        // entity give start 16, length 4.
        memo->SetSel(start + int(entity.size()), length);
    }
    HideMagnifier();
    m_magnifying = false;
    m_skipMouseDown = true;
    FocusMainWindow();
}

void TcharsetFrm::CaptionButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The menu handler runs only while the bar is hidden; if the bar is already showing, the
    // window just closes.
    if (MainForm && MainForm->ScrollingWindow2->isHidden())
        MainForm->mnuCarSpeciauxClick(MainForm->Item(QStringLiteral("mnuCarSpeciaux")));
    close();
}
