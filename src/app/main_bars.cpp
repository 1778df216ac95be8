// The strip above the editors: the margin ruler with its two draggable
// markers, the special-character bar whose double click inserts a
// character's entity, and the commands that show or hide them.

#include "app/main.h"

#include "app/CharacterBar.h"
#include "app/Childwin.h"
#include "app/RulerMarkers.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The width is odd so that the marker has a middle column: the tip is drawn at x = 3, and 7 / 2 is
// 3 as well. RightIndMouseUp adds that half to the marker's left edge to get the margin, so the
// width, the drawn shape and that sum must change together.
constexpr int kRulerMarkerWidth = 7;
constexpr int kRulerMarkerHeight = 8;
constexpr int kCharacterRowHeight = 17;
constexpr int kScrollRight = 3; // the right arrow of a scrolling panel

// A margin marker of the ruler: a small pentagon pointing down at the
// margin it stands for. Its mouse goes to the main window's drag handlers.
class TIndentMarker : public QWidget
{
public:
    // Parent is the ruler, so the marker's position is in ruler coordinates and the drag handlers
    // can compare the two markers directly. The form is kept apart from the parent because the
    // mouse handlers live there.
    TIndentMarker(TMainForm *Form, QWidget *Parent, const char *Name) : QWidget(Parent), m_form(Form)
    {
        setObjectName(QLatin1String(Name));
        setFixedSize(kRulerMarkerWidth, kRulerMarkerHeight);
        setCursor(Qt::SizeHorCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The points fill the fixed 7 by 8 size exactly: x runs from 0 to 6 and y from 0 to 7,
        // with the tip at (3, 7) on the ruler's lower edge.
        const QPoint shape[] = {{0, 0}, {6, 0}, {6, 4}, {3, 7}, {0, 4}};
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(QColor(0xD4, 0xD0, 0xC8));
        p.drawPolygon(shape, int(std::size(shape)));
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        const QPoint at = Event->position().toPoint();
        // The position handed on is relative to the marker, not to the ruler. RulerItemMouseMove
        // relies on this when it works out how far the marker has to follow.
        m_form->RulerItemMouseDown(this, Event->button(), at.x(), at.y());
    }
    void mouseMoveEvent(QMouseEvent *Event) override
    {
        const QPoint at = Event->position().toPoint();
        m_form->RulerItemMouseMove(this, at.x(), at.y());
    }
    void mouseReleaseEvent(QMouseEvent *Event) override
    {
        const QPoint at = Event->position().toPoint();
        m_form->RightIndMouseUp(this, Event->button(), at.x(), at.y());
    }

private:
    TMainForm *m_form;
};

// The ruler's scale in pixels from the left of the text: a tick every 10
// pixels, a longer one every 50 and a numbered one every 100; the strips
// outside the margins are shaded.
QPixmap RulerScale(int Width, int Height, int LeftMargin, int RightMargin, bool Margins)
{
    // A ruler that has no size yet would give a null pixmap, on which a painter cannot start, so
    // each side is at least one pixel.
    QPixmap pm(std::max(Width, 1), std::max(Height, 1));
    pm.fill(Qt::white);
    QPainter p(&pm);
    if (Margins) {
        const QColor shade(0xE4, 0xE4, 0xE4);
        p.fillRect(QRect(0, 0, std::max(LeftMargin, 0), Height), shade);
        // A right margin at or beyond the ruler's end leaves no strip to shade.
        if (RightMargin < Width)
            p.fillRect(QRect(RightMargin, 0, Width - RightMargin, Height), shade);
    }
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(QColor(0x50, 0x50, 0x50));
    for (int x = 10; x < Width; x += 10) {
        // Multiples of 100 are multiples of 50 too, so they are tested first: x = 100 gives a tick
        // of 7 pixels, 150 one of 4 and 110 one of 2.
        const int tick = x % 100 == 0 ? 7 : x % 50 == 0 ? 4 : 2;
        p.drawLine(x, Height - tick, x, Height - 1);
        if (x % 100 == 0)
            p.drawText(QRect(x + 2, 1, 40, Height - 8), Qt::AlignLeft | Qt::AlignTop, QString::number(x));
    }
    p.drawLine(0, Height - 1, Width, Height - 1);
    return pm;
}

// The main window behind Self while it is one: once its destruction has
// begun, its parts are no longer there to be told anything.
TMainForm *LiveForm(QObject *Self) { return qobject_cast<TMainForm *>(Self); }

// Mouse and size events of the ruler's parts, handed to the main window.
class TBarEvents : public QObject
{
public:
    // The form is the parent as well as the target: it owns the filter, and eventFilter finds it
    // again through parent().
    explicit TBarEvents(QObject *Form) : QObject(Form) {}

    // The filter only listens. It returns false on each path, so the ruler and the grid still
    // handle their events themselves.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        TMainForm *f = LiveForm(parent());
        if (!f)
            return false;
        if (Watched == f->Ruler) {
            if (Event->type() == QEvent::Resize) {
                const QSize size = f->Ruler->size();
                // The ruler has no layout for these two children, so they are stretched by hand
                // here. The scale picture is then drawn again for the new size by UpdateRuler.
                f->ScrollingWindow2->setGeometry(0, 0, size.width(), kCharacterRowHeight);
                f->Image1->setGeometry(0, 0, size.width(), size.height());
                f->UpdateRuler();
            }
            return false;
        }
        if (Watched == f->StringGrid1) {
            // The filter sees the resize before the grid has handled it, so the viewport may still
            // have its old width. The queued call counts the columns afterwards. It also keeps an
            // arrow that appears or vanishes, and so resizes the grid again, from calling back
            // into this one. With f as context the call is dropped if the window goes first.
            if (Event->type() == QEvent::Resize)
                QMetaObject::invokeMethod(f, [f] { f->ShowCharacterArrows(); }, Qt::QueuedConnection);
            return false;
        }
        // A table receives its mouse events on the viewport, whose coordinates are the ones
        // columnAt expects.
        if (Watched != f->StringGrid1->viewport())
            return false;
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *m = static_cast<QMouseEvent *>(Event);
            const QPoint at = m->position().toPoint();
            f->StringGrid1MouseDown(f->StringGrid1, m->button(), at.x(), at.y());
            break;
        }
        case QEvent::MouseButtonDblClick: {
            // The double click, then the press that comes with it.
            const auto *m = static_cast<QMouseEvent *>(Event);
            const QPoint at = m->position().toPoint();
            if (m->button() == Qt::LeftButton) {
                // StringGrid1DblClick takes no position and reads the current column, so the cell
                // under the pointer is made current first.
                const int column = f->StringGrid1->columnAt(at.x());
                if (column >= 0)
                    f->StringGrid1->setCurrentCell(0, column);
                f->StringGrid1DblClick(f->StringGrid1);
            }
            // Qt sends the double click in place of the second press, so the press is passed on by
            // hand. It must come after StringGrid1DblClick, which sets the grid's Tag that this
            // call clears again.
            f->StringGrid1MouseDown(f->StringGrid1, m->button(), at.x(), at.y());
            break;
        }
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent *>(Event)->position().toPoint();
            f->StringGrid1MouseMove(f->StringGrid1, at.x(), at.y());
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *m = static_cast<QMouseEvent *>(Event);
            const QPoint at = m->position().toPoint();
            f->StringGrid1MouseUp(f->StringGrid1, m->button(), at.x(), at.y());
            break;
        }
        default:
            break;
        }
        return false;
    }
};

// The number of columns of Grid shown whole, from its first visible one.
int WholeColumns(const QTableWidget *Grid)
{
    // columnAt gives -1 when no column lies at the left edge, and then nothing is counted.
    const int first = Grid->columnAt(0);
    if (first < 0)
        return 0;
    const int width = Grid->viewport()->width();
    int n = 0;
    for (int c = first; c < Grid->columnCount(); ++c) {
        // A column that ends exactly at the edge still counts as whole. With columns of 19 pixels
        // in a viewport of 100, the fifth ends at 95 and counts, while the sixth would end at 114
        // and stops the loop, giving 5.
        if (Grid->columnViewportPosition(c) + Grid->columnWidth(c) > width)
            break;
        ++n;
    }
    return n;
}

} // namespace

// Panel3, TabSet2, MDIClient, Ruler and the two PnlChar panels must exist before this runs, since
// they are used without a check. The parts made here lie over one another in the order of their
// creation: the scale picture lowest, then the character bar, then the markers.
void TMainForm::BuildDocumentBars()
{
    // Document tabs: their own pop-up, hints and the user's choice.
    auto *docs = static_cast<QVBoxLayout *>(Panel3->layout());
    // The stretch takes the panel's spare height, so the item before it keeps to the top and
    // whatever follows is pushed down.
    docs->insertStretch(1, 1);
    connect(TabSet2, &TImageTabControl::Change, this, [this] { TabSet2Change(TabSet2); });
    connect(TabSet2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &Pos) { PopupMenu1->popup(TabSet2->mapToGlobal(Pos)); });
    // The selected tab follows the document in front, however it got there.
    QObject *self = this;
    // The window area is a child of the form and can still signal while the form is being taken
    // down. For that reason the handler holds a plain QObject and asks LiveForm each time. A
    // document whose Tag is no index of a tab leaves the tabs alone.
    connect(MDIClient, &QMdiArea::subWindowActivated, this, [self](QMdiSubWindow *W) {
        TMainForm *f = LiveForm(self);
        auto *child = f && W ? qobject_cast<TMDIChild *>(W->widget()) : nullptr;
        if (child && child->Tag >= 0 && child->Tag < f->TabSet2->count() && f->TabSet2->currentIndex() != child->Tag)
            f->TabSet2->setCurrentIndex(child->Tag);
        if (f)
            f->ShowActiveCaption();
    });

    BuildDocumentWindowKeys();

    // The ruler: its scale, the character bar over its upper part, and the
    // two markers along its lower edge.
    auto *events = new TBarEvents(this);
    Image1 = new QLabel(Ruler);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ScrollingWindow2 = new QWidget(Ruler);
    ScrollingWindow2->setObjectName(QStringLiteral("ScrollingWindow2"));
    ScrollingWindow2->setAutoFillBackground(true);
    ScrollingWindow2->setBackgroundRole(QPalette::Button);
    auto *row = new QHBoxLayout(ScrollingWindow2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Makes one scroll arrow. The object name matters, since ShowCharacterArrows finds the buttons
    // by it, and Kind tells ScrollingWindow2Scrolling the direction: kScrollRight goes right and
    // any other value left.
    auto arrow = [this](const char *Name, Qt::ArrowType Type, int Kind) {
        auto *b = new QToolButton(ScrollingWindow2);
        b->setObjectName(QLatin1String(Name));
        b->setArrowType(Type);
        b->setAutoRaise(true);
        b->setFixedSize(16, kCharacterRowHeight);
        // Neither the arrows nor the grid take the keyboard focus, so a click on the bar does not
        // by itself pull it out of the editor.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, Kind] {
            bool allow = true;
            ScrollingWindow2Scrolling(ScrollingWindow2, allow, Kind);
            ShowCharacterArrows();
        });
        return b;
    };
    QToolButton *left = arrow("ScrollLeft2", Qt::LeftArrow, 2);
    StringGrid1 = new QTableWidget(1, app::CharacterBarCells, ScrollingWindow2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setMinimumSectionSize(10);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(19);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kCharacterRowHeight);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No cell is ever selected. The handlers work with the current cell alone, which still moves
    // when selection is off.
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by whole columns keeps the first visible column flush with the left edge, which
    // WholeColumns and the arrows count on.
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    StringGrid1->setFixedHeight(kCharacterRowHeight);
    StringGrid1->setMouseTracking(true);
    StringGrid1->viewport()->installEventFilter(events);
    StringGrid1->installEventFilter(events);
    // Making a cell current can scroll the grid without an arrow being clicked, so the arrows
    // follow the scroll bar itself.
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [self] {
        if (TMainForm *f = LiveForm(self))
            f->ShowCharacterArrows();
    });
    QToolButton *right = arrow("ScrollRight2", Qt::RightArrow, kScrollRight);
    row->addWidget(left);
    row->addWidget(StringGrid1, 1);
    row->addWidget(right);
    // Shown by the settings or its command; the ruler with the first
    // document.
    ScrollingWindow2->hide();
    // Both are hidden explicitly. mnuCarSpeciauxClick later reads this state of the bar to decide
    // whether it shows or hides it.
    Ruler->hide();

    FirstInd = new TIndentMarker(this, Ruler, "FirstInd");
    RightInd = new TIndentMarker(this, Ruler, "RightInd");
    // The left edge is only a starting place; UpdateRuler moves both markers to their margins.
    FirstInd->move(0, Ruler->height() - kRulerMarkerHeight);
    RightInd->move(0, Ruler->height() - kRulerMarkerHeight);
    // The ruler's filter comes last because its resize branch uses the scale picture, the
    // character bar and, through UpdateRuler, both markers.
    Ruler->installEventFilter(events);

    // The enlarged character and its shadow.
    QFont big = PnlChar1->font();
    big.setPixelSize(20);
    big.setBold(true);
    PnlChar1->setFont(big);
    PnlChar1->setAlignment(Qt::AlignCenter);
    PnlChar1->setFrameStyle(QFrame::Box | QFrame::Plain);
    PnlChar1->setAutoFillBackground(true);
    QPalette pp = PnlChar1->palette();
    pp.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    pp.setColor(QPalette::WindowText, Qt::black);
    PnlChar1->setPalette(pp);
    // The panel appears right under the pointer. Letting the mouse through keeps it from taking
    // events meant for the grid; the shadow is treated alike.
    PnlChar1->setAttribute(Qt::WA_TransparentForMouseEvents);
    PnlChar2->setAutoFillBackground(true);
    QPalette sp = PnlChar2->palette();
    sp.setColor(QPalette::Window, QColor(0x60, 0x60, 0x60));
    PnlChar2->setPalette(sp);
    PnlChar2->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TMainForm::ShowCharacterArrows()
{
    auto *left = ScrollingWindow2->findChild<QToolButton *>(QStringLiteral("ScrollLeft2"));
    auto *right = ScrollingWindow2->findChild<QToolButton *>(QStringLiteral("ScrollRight2"));
    // The scroll bar is connected before the right arrow is made, so a call may find one of them
    // missing.
    if (!left || !right)
        return;
    const int first = StringGrid1->columnAt(0);
    const int shown = WholeColumns(StringGrid1);
    left->setVisible(first > 0);
    // Nothing remains to the right once the first column plus the whole ones reach the column
    // count: with 40 columns, first 10 and 30 shown, the arrow goes. A column cut off at the edge
    // is not counted and keeps it visible.
    right->setVisible(first < 0 || first + shown < StringGrid1->columnCount());
}

// ----- Ruler ----------------------------------------------------------------------------

void TMainForm::UpdateRuler()
{
    // The markers are limited by the width of the central widget, or by that of the window as long
    // as there is no central widget.
    const int client = centralWidget() ? centralWidget()->width() : width();
    // A window too narrow for the markers leaves the margins as they are.
    if (app::MarkerLimit(client, FirstInd->width()) < 0)
        return;
    const int top = Ruler->height() - kRulerMarkerHeight;
    // A margin the window is too narrow for stands at the ruler's end for
    // now; the one set is kept for a wider window (the window may not yet
    // have the size it is given at start).
    const auto place = [client, top](QWidget *Marker, int &Set, int &Shown) {
        // Set is the margin the user chose and Shown the one in force at this width. Shown is
        // updated each time, Set only when the place was not limited, so narrowing the window and
        // widening it again brings the chosen margin back.
        const app::MarginPlace p = app::PlaceMargin(Set, client, Marker->width());
        Marker->move(p.MarkerLeft, top);
        Shown = p.Margin;
        if (!p.Limited)
            Set = p.Margin;
    };
    place(FirstInd, LeftMargin, ShownLeftMargin);
    place(RightInd, RightMargin, ShownRightMargin);
    // Without margins the scale is still drawn, unshaded and without markers, because the ruler
    // also carries the character bar.
    FirstInd->setVisible(MarginOn);
    RightInd->setVisible(MarginOn);
    Image1->setPixmap(RulerScale(Ruler->width(), Ruler->height(), ShownLeftMargin, ShownRightMargin, MarginOn));
}

// Brings each open document into line with MarginOn and the shown margins. UpdateRuler has to run
// first when the width or the set margins have changed, since the Shown values come from there.
void TMainForm::ApplyMargins()
{
    for (QMdiSubWindow *w : MDIClient->subWindowList()) {
        auto *child = qobject_cast<TMDIChild *>(w->widget());
        if (!child)
            continue;
        // Tracking is off while the layout changes and then gets its former value back, not simply
        // true: BitBtn1Click calls this with tracking already off and needs it to stay so.
        const bool saved = child->TrackChanges;
        child->TrackChanges = false;
        TRichEdit *memo = child->Memo1;
        if (MarginOn) {
            memo->SetWordWrap(true);
            // The rectangle takes a width, not a right edge: margins at 50 and 650 give a text
            // width of 600.
            memo->SetFormatRect(QRect(ShownLeftMargin, 0, ShownRightMargin - ShownLeftMargin, memo->height()));
        } else {
            memo->SetWordWrap(false);
            memo->SetFormatRect(QRect());
        }
        child->TrackChanges = saved;
    }
}

void TMainForm::RulerItemMouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Button);
    Q_UNUSED(Y);
    // The grip point inside the marker is kept, so that the marker moves with the pointer and does
    // not jump to it.
    RulerDragStartX = X;
    RulerDragging = true;
}

void TMainForm::RulerItemMouseMove(QObject *Sender, int X, int Y)
{
    Q_UNUSED(Y);
    if (!RulerDragging)
        return;
    // The marker moves along under the pointer, so the step is added to its present place, not to
    // where the drag began. Gripped at 3 with the pointer now at 8, it has to move by 5, after
    // which the pointer is at 3 again. The helpers also receive the other marker's position.
    const int delta = X - RulerDragStartX;
    if (Sender == FirstInd)
        FirstInd->move(app::DragLeftMarker(FirstInd->x(), delta, RightInd->x()), FirstInd->y());
    else if (Sender == RightInd)
        RightInd->move(app::DragRightMarker(RightInd->x(), delta, FirstInd->x()), RightInd->y());
}

void TMainForm::RightIndMouseUp(QObject *Sender, Qt::MouseButton Button, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The drag ends before the sender is looked at, so no early return can leave it running.
    RulerDragging = false;
    auto *marker = qobject_cast<QWidget *>(Sender);
    if (marker != FirstInd && marker != RightInd)
        return;
    const int client = centralWidget() ? centralWidget()->width() : width();
    // The marker is brought into the window's range first, as both the set and the shown margin
    // are then read from its final position.
    marker->move(app::ClampMarker(marker->x(), client, marker->width()), marker->y());
    int &set = marker == RightInd ? RightMargin : LeftMargin;
    // The old margin is passed along with the position. The shown margin is the marker's middle: a
    // left edge at 97 gives 97 + 3 = 100.
    set = app::MarginFromMarker(marker->x(), set, client, marker->width());
    (marker == RightInd ? ShownRightMargin : ShownLeftMargin) = marker->x() + marker->width() / 2;
    ApplyMargins();
    Image1->setPixmap(RulerScale(Ruler->width(), Ruler->height(), ShownLeftMargin, ShownRightMargin, MarginOn));
}

// ----- Bar switches -------------------------------------------------------------------------

void TMainForm::Barredesmarges1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QAction *tick = Item(QStringLiteral("Barredesmarges1"));
    const bool documents = MDIChildCount() > 0;
    // MarginOn decides, not the menu's tick, which may already have changed by itself when the
    // item was chosen.
    if (!MarginOn) {
        tick->setChecked(true);
        if (documents)
            Ruler->show();
        SetPanel3Height(true);
        MarginOn = true;
    } else {
        tick->setChecked(false);
        // The ruler is shared with the character bar. It is hidden, and the panel made lower, only
        // when that bar is off too.
        if (!SpecialCharBar) {
            if (documents)
                Ruler->hide();
            SetPanel3Height(false);
        }
        MarginOn = false;
    }
    // MarginOn has its new value by now, as both calls read it. UpdateRuler goes first because
    // ApplyMargins uses the shown margins it works out.
    UpdateRuler();
    ApplyMargins();
    // The strip's height may have changed, so the preview in use is fitted to the room that is
    // left.
    if (!BuiltInViewerPreviews())
        SizeBrowserControl();
    else
        SizeBuiltInViewer();
}

// Switches the character bar. The test asks isHidden rather than isVisible because the bar sits in
// the ruler, which is hidden while no document is open: a bar that is switched on would then count
// as not visible, and the command could not switch it off.
void TMainForm::mnuCarSpeciauxClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    QAction *tick = Item(QStringLiteral("mnuCarSpeciaux"));
    const bool documents = MDIChildCount() > 0;
    // The bar as the user sees it decides: a menu item ticks itself when
    // chosen.
    if (ScrollingWindow2->isHidden()) {
        tick->setChecked(true);
        ScrollingWindow2->show();
        SpecialCharBar = true;
        if (documents)
            Ruler->show();
        SetPanel3Height(true);
        // The arrows depend on how many columns fit, so they are worked out again for the bar now
        // shown.
        ShowCharacterArrows();
    } else {
        tick->setChecked(false);
        ScrollingWindow2->hide();
        SpecialCharBar = false;
        // The ruler stays as long as the margins need it, the counterpart of the test in
        // Barredesmarges1Click.
        if (!MarginOn) {
            if (documents)
                Ruler->hide();
            SetPanel3Height(false);
        }
    }
    if (!BuiltInViewerPreviews())
        SizeBrowserControl();
    else
        SizeBuiltInViewer();
}

void TMainForm::SpeedButton5Click(QObject *Sender) { Q_UNUSED(Sender); }

// ----- Character bar --------------------------------------------------------------------------

void TMainForm::StringGrid1MouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y)
{
    if (Button != Qt::LeftButton)
        return;
    // Two Tag properties carry the state: 1 on the grid means a double click was just handled, 1
    // on PnlChar1 means the button is held. A property not yet set reads as 0.
    if (StringGrid1->property("Tag").toInt() == 0) {
        PnlChar1->setProperty("Tag", 1);
        // The move handler does the showing, so the character appears at once and not only after
        // the first movement.
        StringGrid1MouseMove(Sender, X, Y);
    } else {
        // The press that belongs to a double click shows nothing.
        StringGrid1->setProperty("Tag", 0);
    }
}

void TMainForm::StringGrid1MouseMove(QObject *Sender, int X, int Y)
{
    Q_UNUSED(Sender);
    const int column = StringGrid1->columnAt(X);
    // While the button is held, moves still arrive from outside the grid. The character is hidden
    // there and returns when the pointer does.
    const bool inside = StringGrid1->viewport()->rect().contains(X, Y) && column >= 0;
    if (PnlChar1->property("Tag").toInt() != 1 || !inside) {
        PnlChar1->hide();
        PnlChar2->hide();
        return;
    }
    // The cell under the held button is the current one.
    if (StringGrid1->currentColumn() != column)
        StringGrid1->setCurrentCell(0, column);
    const QTableWidgetItem *cell = StringGrid1->item(0, column);
    PnlChar1->setText(cell ? cell->text() : QString());
    QWidget *client = PnlChar1->parentWidget();
    // Taken after setCurrentCell, which may have scrolled a half-visible column into view and so
    // moved the cell.
    const QPoint cellAt = StringGrid1->viewport()->mapTo(client, QPoint(StringGrid1->columnViewportPosition(column), 0));
    const int top = Panel3->mapTo(client, QPoint(0, 0)).y() + Ruler->y() - 6;
    const int left = cellAt.x() - 6;
    PnlChar1->move(left, top);
    PnlChar2->move(left + 2, top + 2);
    // The shadow is raised first and the character after it, so the character ends on top.
    PnlChar2->show();
    PnlChar2->raise();
    PnlChar1->show();
    PnlChar1->raise();
}

void TMainForm::StringGrid1MouseUp(QObject *Sender, Qt::MouseButton Button, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != Qt::LeftButton)
        return;
    PnlChar1->hide();
    PnlChar2->hide();
    // With the hold over, moves without a button, which mouse tracking still delivers, show
    // nothing.
    PnlChar1->setProperty("Tag", 0);
    TMDIChild *child = ActiveMDIChild();
    if (child && !child->Memo1->hasFocus())
        ReactivateActiveChild();
}

void TMainForm::StringGrid1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int column = StringGrid1->currentColumn();
    const QTableWidgetItem *cell = column >= 0 ? StringGrid1->item(0, column) : nullptr;
    const QString text = cell ? app::CharacterEntity(app::CharacterBarCode(cell->text())) : QString();
    TMDIChild *child = ActiveMDIChild();
    if (!text.isEmpty() && child) {
        // The entity goes in before the selection, which stays selected.
        TRichEdit *memo = child->Memo1;
        const int start = memo->SelStart();
        const int length = memo->SelLength();
        // The selection is collapsed so that the entity goes in at its start instead of acting on
        // the selected text. Afterwards it is set again, further on by the entity's length: start
        // 10, length 4 and an entity of 8 characters give start 18, length 4.
        memo->SetSelLength(0);
        InsertTagAroundSelection(text, QString(), 1, true, true);
        memo->SetSel(start + int(text.size()), length);
    }
    PnlChar1->hide();
    PnlChar2->hide();
    PnlChar1->setProperty("Tag", 0);
    // Tells the StringGrid1MouseDown call that follows straight after to show nothing; that call
    // sets it back to 0.
    StringGrid1->setProperty("Tag", 1);
}

// Kind gives the direction. AllowChange turns false when there is nowhere to go; otherwise the
// grid is scrolled by making a cell outside the whole columns current.
void TMainForm::ScrollingWindow2Scrolling(QObject *Sender, bool &AllowChange, int Kind)
{
    Q_UNUSED(Sender);
    const int first = StringGrid1->columnAt(0);
    if (first < 0) {
        AllowChange = false;
        return;
    }
    const int shown = WholeColumns(StringGrid1);
    if (Kind == kScrollRight) {
        if (first + shown >= StringGrid1->columnCount()) {
            AllowChange = false;
            return;
        }
        // The first column not shown whole becomes current, and the table scrolls just far enough
        // to show it.
        StringGrid1->setCurrentCell(0, first + shown);
    } else {
        if (first == 0) {
            AllowChange = false;
            return;
        }
        StringGrid1->setCurrentCell(0, first - 1);
    }
}
