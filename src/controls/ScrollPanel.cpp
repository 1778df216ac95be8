/*
 * Scrolls a row or column of child controls by moving the children themselves, with an arrow
 * button at each end of the panel. A release or a repeat timer calls Step on the button, which
 * asks OnScrolling, moves the children through ScrollBy and reports to OnScrolled. childEvent puts
 * an event filter on each added widget, so that a control that moves, resizes, shows or hides
 * leads to UpdateButtons, which decides which arrows are visible. The arrows are children of the
 * panel too, so each loop over the children has to skip them.
 */
#include "controls/ScrollPanel.h"

#include "controls/FlatEdge.h"

#include <QChildEvent>
#include <QEnterEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

constexpr int ScrollFirstRepeat = 360; // ms before the first repeat of a held arrow
constexpr int ScrollNextRepeat = 100;  // ms between the next ones
// Extent of an arrow along the scroll direction; across it the arrow takes the panel's full
// thickness.
constexpr int ScrollArrowSize = 16;

// Watches the scrolled controls: a control shown, hidden, moved or resized
// may change what there is to scroll to.
class ScrollChildWatch : public QObject
{
public:
    explicit ScrollChildWatch(TCustomScrollPanel *Panel) : QObject(Panel), m_panel(Panel) {}

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // childEvent installs the filter on the arrows as well. UpdateButtons shows and hides them
        // itself, so their events must not lead back into it.
        if (Watched == m_panel->FirstButton() || Watched == m_panel->SecondButton())
            return false;
        switch (Event->type()) {
        // The ToParent events report a control's own show or hide even while the panel is not on
        // screen, which matches the isHidden test in UpdateButtons.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            m_panel->UpdateButtons();
            break;
        default:
            break;
        }
        // The control still handles the event itself.
        return false;
    }

private:
    TCustomScrollPanel *m_panel;
};

} // namespace

// ----- Arrow buttons -------------------------------------------------------------------------

TScrollButton::TScrollButton(QWidget *Parent) : QWidget(Parent)
{
    resize(ScrollArrowSize, ScrollArrowSize);
    // A click on an arrow leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

TScrollButton::~TScrollButton() = default;

void TScrollButton::SetKind(TScrollKind Value)
{
    if (m_kind != Value) {
        m_kind = Value;
        update();
    }
}

void TScrollButton::SetFlat(bool Value)
{
    if (m_flat != Value) {
        m_flat = Value;
        update();
    }
}

// The children move against the arrow: the left arrow pushes them right to uncover what lies on
// the left. The full increment is applied each time, so with 30 a control at x -40 goes to -10 and
// then to 20.
void TScrollButton::Step()
{
    TCustomScrollPanel *panel = m_panel;
    if (!panel || !panel->isVisible())
        return;
    bool allow = true;
    if (panel->OnScrolling)
        panel->OnScrolling(panel, allow, m_kind);
    if (!allow)
        return;
    switch (m_kind) {
    case sbUp: panel->ScrollBy(0, m_increment); break;
    case sbDown: panel->ScrollBy(0, -m_increment); break;
    case sbLeft: panel->ScrollBy(m_increment, 0); break;
    case sbRight: panel->ScrollBy(-m_increment, 0); break;
    }
    if (panel->OnScrolled)
        panel->OnScrolled(panel, m_kind);
    panel->UpdateButtons();
}

// A button without a panel keeps its own AutoRepeat setting. Starting the timer with the first
// delay also replaces the shorter interval that TimerFired sets.
void TScrollButton::mousePressEvent(QMouseEvent *Event)
{
    m_pressed = true;
    QWidget::mousePressEvent(Event);
    if (m_panel)
        m_autoRepeat = m_panel->AutoRepeat();
    if (m_autoRepeat) {
        if (!m_timer) {
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &TScrollButton::TimerFired);
        }
        m_timer->start(ScrollFirstRepeat);
    }
    update();
}

// The first tick switches to the shorter interval. A cleared m_pressed silences the ticks without
// stopping the timer, which runs on until the release.
void TScrollButton::TimerFired()
{
    m_timer->setInterval(ScrollNextRepeat);
    // While held: the button keeps the mouse from its press to its release.
    if (m_pressed) {
        Step();
        if (parentWidget())
            parentWidget()->update();
    }
}

// The step is taken here whether or not the timer has fired, so a held arrow scrolls once more on
// release. Deleting the timer ends the repeat and lets the next press create a new one.
void TScrollButton::mouseReleaseEvent(QMouseEvent *Event)
{
    Step();
    QWidget::mouseReleaseEvent(Event);
    delete m_timer;
    m_timer = nullptr;
    m_pressed = false;
    update();
}

void TScrollButton::enterEvent(QEnterEvent *Event)
{
    QWidget::enterEvent(Event);
    m_mouseInside = true;
    if (m_flat)
        update();
}

void TScrollButton::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    m_mouseInside = false;
    m_pressed = false;
    if (m_flat)
        update();
}

void TScrollButton::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        // Disabling a held button ends its repeat steps, since TimerFired checks m_pressed.
        if (!isEnabled())
            m_pressed = false;
        update();
    }
}

void TScrollButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    QRect r = rect();
    p.fillRect(r, pal.color(QPalette::Button));
    const bool flat = m_flat && !m_mouseInside;
    // Swapping the light and dark colours makes a pressed button look sunken.
    if (!flat)
        FlatEdge(p, r, pal.color(m_pressed ? QPalette::Dark : QPalette::Light),
                 pal.color(m_pressed ? QPalette::Light : QPalette::Dark));
    QRect arrow = r.adjusted(3, 3, -3, -3);
    // Under the mouse the arrow shifts by one pixel, to the right or downwards.
    if (m_mouseInside)
        arrow.translate(m_kind == sbLeft || m_kind == sbRight ? QPoint(1, 0) : QPoint(0, 1));
    QStyleOption opt;
    // initFrom sets the rectangle to the whole widget, so the arrow's own must be assigned after
    // it.
    opt.initFrom(this);
    opt.rect = arrow;
    if (!isEnabled())
        opt.state &= ~QStyle::State_Enabled;
    const QStyle::PrimitiveElement element = m_kind == sbUp     ? QStyle::PE_IndicatorArrowUp
                                             : m_kind == sbDown ? QStyle::PE_IndicatorArrowDown
                                             : m_kind == sbLeft ? QStyle::PE_IndicatorArrowLeft
                                                                : QStyle::PE_IndicatorArrowRight;
    style()->drawPrimitive(element, &opt, &p, this);
}

// ----- The panel ------------------------------------------------------------------------------

TCustomScrollPanel::TCustomScrollPanel(QWidget *Parent) : QWidget(Parent)
{
    resize(100, 35);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // Made before the arrows, because creating a child widget already runs childEvent, which needs
    // the watch.
    m_watch = new ScrollChildWatch(this);
    m_first = new TScrollButton(this);
    m_first->setObjectName(QStringLiteral("FirstArrow"));
    m_second = new TScrollButton(this);
    m_second->setObjectName(QStringLiteral("SecondArrow"));
    for (TScrollButton *b : {m_first, m_second}) {
        b->SetPanel(this);
        b->SetFlat(m_flatButtons);
    }
    SetButtonKinds();
    UpdateButtons();
}

// QWidget's destructor deletes the remaining children, the arrows among them, so those pointers
// are only cleared here. Deleting the watch first also removes it as an event filter from the
// controls.
TCustomScrollPanel::~TCustomScrollPanel()
{
    // The children go after the panel: they no longer tell it anything.
    delete m_watch;
    m_watch = nullptr;
    m_first = nullptr;
    m_second = nullptr;
}

void TCustomScrollPanel::SetButtonKinds()
{
    if (m_direction == sdHorizontal) {
        m_first->SetKind(sbLeft);
        m_second->SetKind(sbRight);
    } else {
        m_first->SetKind(sbUp);
        m_second->SetKind(sbDown);
    }
    m_first->SetFlat(m_flatButtons);
    m_second->SetFlat(m_flatButtons);
    PlaceButtons();
}

// At the initial 100 by 35 the second arrow of a horizontal panel starts at x = 84. Raising keeps
// both arrows above the controls that scroll beneath them.
void TCustomScrollPanel::PlaceButtons()
{
    if (!m_first || !m_second)
        return;
    if (m_direction == sdHorizontal) {
        m_first->setGeometry(0, 0, ScrollArrowSize, height());
        m_second->setGeometry(width() - ScrollArrowSize, 0, ScrollArrowSize, height());
    } else {
        m_first->setGeometry(0, 0, width(), ScrollArrowSize);
        m_second->setGeometry(0, height() - ScrollArrowSize, width(), ScrollArrowSize);
    }
    m_first->raise();
    m_second->raise();
}

void TCustomScrollPanel::SetScrollDirection(TScrollDirection Value)
{
    if (m_direction == Value)
        return;
    // Set before the children move, since their move events may call UpdateButtons, which reads
    // the direction.
    m_direction = Value;
    if (m_autoArrange) {
        for (QObject *o : children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w == m_first || w == m_second)
                continue;
            // Swaps the coordinates and leaves the size alone: a control at 40, 5 goes to 5, 40.
            w->move(w->y(), w->x());
        }
        // A panel placed by its parent's layout leaves its geometry to that layout. Otherwise it
        // swaps width and height, 300 by 35 becoming 35 by 300, and goes to the parent's top left
        // corner.
        const bool aligned = parentWidget() && parentWidget()->layout()
                             && parentWidget()->layout()->indexOf(this) >= 0;
        if (!aligned)
            setGeometry(0, 0, height(), width());
    }
    SetButtonKinds();
    UpdateButtons();
}

void TCustomScrollPanel::SetAutoHide(bool Value)
{
    if (m_autoHide != Value) {
        m_autoHide = Value;
        UpdateButtons();
        update();
    }
}

void TCustomScrollPanel::SetFlatButtons(bool Value)
{
    if (m_flatButtons != Value) {
        m_flatButtons = Value;
        update();
    }
    m_first->SetFlat(Value);
    m_second->SetFlat(Value);
}

// Move events may call UpdateButtons while only some of the children have moved; the call at the
// end settles the arrows on the final places.
void TCustomScrollPanel::ScrollBy(int DX, int DY)
{
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w != m_first && w != m_second)
            w->move(w->pos() + QPoint(DX, DY));
    }
    UpdateButtons();
}

void TCustomScrollPanel::UpdateButtons()
{
    // The arrows are null until the constructor has made them and again after the destructor has
    // cleared them.
    if (!m_first || !m_second)
        return;
    if (!m_autoHide) {
        m_first->show();
        m_second->show();
        return;
    }
    // What lies beyond the panel's ends: only the controls that show count.
    const bool horizontal = m_direction == sdHorizontal;
    int low = 0;
    int high = std::max(width(), height());
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // isHidden tells whether the control itself was hidden, so controls count even before the
        // panel is first shown.
        if (!w || w == m_first || w == m_second || w->isHidden())
            continue;
        low = std::min(low, horizontal ? w->x() : w->y());
        high = std::max(high, horizontal ? w->x() + w->width() : w->y() + w->height());
    }
    // In a horizontal panel 100 wide, a control from x -20 to 130 gives low -20 and high 130, so
    // both arrows show.
    m_first->setVisible(low < 0);
    m_second->setVisible(high > (horizontal ? width() : height()));
    m_first->raise();
    m_second->raise();
}

void TCustomScrollPanel::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    PlaceButtons();
    UpdateButtons();
}

void TCustomScrollPanel::childEvent(QChildEvent *Event)
{
    QWidget::childEvent(Event);
    // The child may still be under construction here, so it is used only as a QObject. The watch
    // is no widget and is passed over.
    if (Event->type() == QEvent::ChildAdded && Event->child()->isWidgetType()) {
        QObject *child = Event->child();
        if (!m_watch)
            m_watch = new ScrollChildWatch(this);
        child->installEventFilter(m_watch);
    }
}

// The background is already filled through autoFillBackground, so only the edge is drawn.
void TCustomScrollPanel::paintEvent(QPaintEvent *)
{
    // A raised inner edge.
    QPainter p(this);
    FlatEdge(p, rect(), palette().color(QPalette::Light), palette().color(QPalette::Dark));
}
