// The design area of the frameset designer: the panels and splitter bars on
// the screen, kept in step with the design.

#include "dialogs/structure/Frame.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

using namespace frames;

// ----- TFramePanel ------------------------------------------------------------------------------

TFramePanel::TFramePanel(TFrameFrm *Form, int Node, QWidget *Parent) : QFrame(Parent), m_form(Form), m_node(Node)
{
    setObjectName(Node == TFrameDesign::RootPanel ? QStringLiteral("pnlFrameSet")
                                                   : QStringLiteral("FramePanel%1").arg(Node));
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle in both of its branches; otherwise old pixels would stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFramePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    // The children and the splitter bar lie on top of a split panel, so it needs neither border
    // nor caption.
    if (!m_form->Design.IsLeaf(m_node)) {
        p.fillRect(rect(), pal.color(QPalette::Window));
        return;
    }
    // A leaf: a single sunken border around the window colour, or the
    // highlight while it is the current one, and its caption in the middle.
    p.fillRect(rect(), pal.color(Highlighted ? QPalette::Highlight : QPalette::Base));
    qDrawWinPanel(&p, rect(), pal, true, nullptr);
    p.setPen(pal.color(Highlighted ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_form->Design.Caption(m_node));
}

// Gaining the focus by any route, keyboard or mouse, makes this panel the current one through the
// form.
void TFramePanel::focusInEvent(QFocusEvent *Event)
{
    QFrame::focusInEvent(Event);
    m_form->pnlFrameSetEnter(this);
}

void TFramePanel::focusOutEvent(QFocusEvent *Event)
{
    QFrame::focusOutEvent(Event);
    m_form->pnlFrameSetExit(this);
}

void TFramePanel::mousePressEvent(QMouseEvent *Event)
{
    QFrame::mousePressEvent(Event);
    m_form->pnlFrameSetMouseDown(this);
}

void TFramePanel::contextMenuEvent(QContextMenuEvent *Event)
{
    // The menu acts on the current leaf; shown without waiting, so that its
    // commands may remove this panel.
    m_form->popFrame->popup(Event->globalPos());
    // An accepted event does not travel on to the parent panel, whose own handler would open the
    // menu again.
    Event->accept();
}

void TFramePanel::resizeEvent(QResizeEvent *Event)
{
    QFrame::resizeEvent(Event);
    // Only the root's size comes from the window. The other panels are sized by SyncPanels, and
    // reporting those changes would call it again from within itself.
    if (m_node == TFrameDesign::RootPanel)
        m_form->DesignAreaResized();
}

// ----- TFrameSplitter -----------------------------------------------------------------------------

TFrameSplitter::TFrameSplitter(TFrameFrm *Form, int Node, QWidget *Parent) : QWidget(Parent), m_form(Form), m_node(Node)
{
    setObjectName(QStringLiteral("FrameSplitter%1").arg(Node));
    // The cursor is chosen once, from the split the node has now. SyncPanels drops the bar when
    // the node becomes a leaf.
    setCursor(Form->Design.Node(Node).Split == sdRows ? Qt::SplitVCursor : Qt::SplitHCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFrameSplitter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
}

void TFrameSplitter::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton) {
        const QPoint at = Event->position().toPoint();
        m_form->FrameSplitterMouseDown(this, at.x(), at.y());
    }
    // Accepted for every button, so that a press on the bar does not reach the panel under it.
    Event->accept();
}

void TFrameSplitter::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    m_form->FrameSplitterMouseMove(this, Event->buttons(), at.x(), at.y());
}

// ----- Keeping the screen in step -----------------------------------------------------------------

TFramePanel *TFrameFrm::Panel(int Node) const
{
    // The root's widget is not in m_panels, so the clean-up in SyncPanels can't delete it.
    if (Node == TFrameDesign::RootPanel)
        return pnlFrameSet;
    return m_panels.value(Node);
}

TFrameSplitter *TFrameFrm::Splitter(int Node) const
{
    return m_splitters.value(Node);
}

void TFrameFrm::SyncPanels()
{
    // Panels and splitters whose nodes went: hidden now, freed later (a
    // command of the pop-up may come from one of them).
    for (auto it = m_panels.begin(); it != m_panels.end();) {
        if (!Design.IsAlive(it.key())) {
            if (it.value()) {
                it.value()->hide();
                it.value()->deleteLater();
            }
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            // Once out of the map, a widget waiting for deletion is no longer found by Panel.
            it = m_panels.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_splitters.begin(); it != m_splitters.end();) {
        // A living node that became a leaf loses its bar here but keeps its panel, which is why
        // this test differs from the one above.
        if (Design.IsLeaf(it.key()) || !Design.IsAlive(it.key())) {
            if (it.value()) {
                it.value()->hide();
                it.value()->deleteLater();
            }
            it = m_splitters.erase(it);
        } else {
            ++it;
        }
    }
    // Every node of the design, parents before their children.
    for (int n = 0; n < Design.NodeCount(); ++n) {
        if (!Design.IsAlive(n))
            continue;
        TFramePanel *panel = Panel(n);
        if (!panel) {
            // The parent's widget must exist by now; with a null parent the new panel would become
            // a window of its own.
            panel = new TFramePanel(this, n, Panel(Design.Node(n).Parent));
            m_panels.insert(n, panel);
            // Qt keeps a child hidden when it is added to a parent that is already visible, so it
            // has to be shown explicitly.
            panel->show();
        }
        // For the root the size flows the other way: the window resizes it, and DesignAreaResized
        // passes that size to the design.
        if (n != TFrameDesign::RootPanel)
            panel->setGeometry(Design.Node(n).Bounds);
        const bool leaf = Design.IsLeaf(n);
        // Only leaves take the focus; a split panel is only a frame.
        panel->setFocusPolicy(leaf ? Qt::StrongFocus : Qt::NoFocus);
        if (!leaf) {
            TFrameSplitter *bar = Splitter(n);
            if (!bar) {
                bar = new TFrameSplitter(this, n, panel);
                m_splitters.insert(n, bar);
                bar->show();
            }
            bar->setGeometry(Design.SplitterBounds(n));
            // A panel that has just been split may still be marked from its time as the current
            // leaf.
            if (panel->Highlighted)
                Highlight(panel, false);
        }
        panel->update();
    }
}

void TFrameFrm::Highlight(TFramePanel *Panel, bool On)
{
    // Null is accepted, and an unchanged state causes no repaint.
    if (!Panel || Panel->Highlighted == On)
        return;
    Panel->Highlighted = On;
    Panel->update();
}

void TFrameFrm::DesignAreaResized()
{
    // The design must take the new size first, because SyncPanels then copies the node bounds to
    // the widgets.
    Design.SetRootSize(pnlFrameSet->width(), pnlFrameSet->height());
    SyncPanels();
    RefreshDesigner();
}

// ----- Selection ------------------------------------------------------------------------------

void TFrameFrm::pnlFrameSetEnter(QObject *Sender)
{
    auto *panel = qobject_cast<TFramePanel *>(Sender);
    if (!panel || !Design.IsLeaf(panel->Node()))
        return;
    // The old panel is fetched and unmarked before Design.CurrentPanel is overwritten below. It
    // can still be marked when the choice came by a click without a focus change.
    if (TFramePanel *old = CurrentPanel(); old && old != panel)
        Highlight(old, false);
    Design.CurrentPanel = panel->Node();
    Highlight(panel, true);
    UpdateButtons();
}

void TFrameFrm::pnlFrameSetExit(QObject *Sender)
{
    auto *panel = qobject_cast<TFramePanel *>(Sender);
    // Only the highlight goes. Design.CurrentPanel stays, so the chosen leaf remains known while
    // the focus is elsewhere.
    if (panel && panel == CurrentPanel())
        Highlight(panel, false);
}

void TFrameFrm::pnlFrameSetMouseDown(QObject *Sender)
{
    auto *panel = qobject_cast<TFramePanel *>(Sender);
    if (!panel || !Design.IsLeaf(panel->Node()))
        return;
    // Setting the focus normally runs pnlFrameSetEnter through focusInEvent at once; the test
    // below then finds nothing left to do, so the work isn't done twice.
    panel->setFocus(Qt::MouseFocusReason);
    // Without the window's focus no focus event comes: the click still
    // chooses the panel.
    if (Design.CurrentPanel != panel->Node() || !panel->Highlighted)
        pnlFrameSetEnter(panel);
}

// ----- Splitter drags -----------------------------------------------------------------------------

void TFrameFrm::FrameSplitterMouseDown(QObject *Sender, int X, int Y)
{
    auto *bar = qobject_cast<TFrameSplitter *>(Sender);
    if (!bar || !Design.IsAlive(bar->Node()))
        return;
    // The grip point is kept in the bar's own coordinates, along the axis in which the bar moves.
    DragOrigin = Design.Node(bar->Node()).Split == sdRows ? Y : X;
}

void TFrameFrm::FrameSplitterMouseMove(QObject *Sender, Qt::MouseButtons Buttons, int X, int Y)
{
    auto *bar = qobject_cast<TFrameSplitter *>(Sender);
    if (!bar || !(Buttons & Qt::LeftButton) || !Design.IsAlive(bar->Node()) || Design.IsLeaf(bar->Node()))
        return;
    const int node = bar->Node();
    // The bar follows the pointer, so DragOrigin stays fixed during a drag. Pressed at 2 and moved
    // to 7, the delta is 5; once the bar has moved by 5, the pointer reads 2 again and the next
    // delta is 0. Updating DragOrigin on each move would break this.
    const int delta = (Design.Node(node).Split == sdRows ? Y : X) - DragOrigin;
    // A result of 0 leaves the widgets where they are.
    if (Design.DragSplitter(node, delta) != 0)
        SyncPanels();
    RefreshDesigner();
}
