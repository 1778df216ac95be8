// The page viewer: the drawing panel, keys, the mouse over links and
// selecting, the automatic scroll, following links and their file names.

#include "renderer/PageViewer.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace renderer {

// Turns paint, key, wheel and mouse events into scrolling, text selection and link following. The
// panel keeps only a pointer to its viewer and hands its events over. A left press sets SelAnchor,
// moves stretch the selection from there, and the release either ends a selection or follows the
// link under the mouse through FollowLink. LeftDown, m_lastMouse and MouseScrolling are shared
// with AutoScrollTick, which goes on scrolling and selecting while the mouse is held above or
// below the panel. Mouse positions are relative to the panel, so m_doc.ScrollTop is added before
// the page is asked what lies there.
TPaintPanel::TPaintPanel(TPageViewer *Viewer) : QWidget(Viewer), m_viewer(Viewer)
{
    // Without tracking, Qt reports moves only while a button is held, and the cursor and the link
    // under the mouse would not follow a free mouse.
    setMouseTracking(true);
    // Qt no longer clears the background first, so PaintPanelArea has to fill the whole area it is
    // asked to paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintPanel::paintEvent(QPaintEvent *Event) { m_viewer->PaintPanelArea(Event); }

void TPaintPanel::mousePressEvent(QMouseEvent *Event) { m_viewer->PanelMouseDown(Event); }

void TPaintPanel::mouseMoveEvent(QMouseEvent *Event) { m_viewer->PanelMouseMove(Event); }

void TPaintPanel::mouseReleaseEvent(QMouseEvent *Event) { m_viewer->PanelMouseUp(Event); }

void TPaintPanel::wheelEvent(QWheelEvent *Event) { m_viewer->wheelEvent(Event); }

// ---------------------------------------------------------------------------
// Keys

void TPageViewer::keyPressEvent(QKeyEvent *Event)
{
    const int v = VScrollBar->value();
    switch (Event->key()) {
    case Qt::Key_PageUp: ScrollTo(v - VScrollBar->pageStep()); break;
    case Qt::Key_PageDown: ScrollTo(v + VScrollBar->pageStep()); break;
    case Qt::Key_End: ScrollTo(DocHeight); break;
    case Qt::Key_Home: ScrollTo(0); break;
    case Qt::Key_Up: ScrollTo(v - VScrollBar->singleStep()); break;
    case Qt::Key_Down: ScrollTo(v + VScrollBar->singleStep()); break;
    case Qt::Key_Left: ScrollAcross(-HScrollBar->singleStep()); break;
    case Qt::Key_Right: ScrollAcross(HScrollBar->singleStep()); break;
    default:
        // Other keys take the default handling and return early, so that they do not forget the
        // wanted place.
        QWidget::keyPressEvent(Event);
        return;
    }
    // The user has moved: a place asked for before is forgotten.
    m_hasWanted = false;
    Event->accept();
}

// ---------------------------------------------------------------------------
// Wheel

void TPageViewer::wheelEvent(QWheelEvent *Event)
{
    // The page under the mouse takes the wheel, also at its ends: nothing
    // around it scrolls instead.
    Event->accept();
    QPoint pixels = Event->pixelDelta();
    QPoint angle = Event->angleDelta();
    // Shift makes an upright turn go sideways. A turn that already has a sideways part is left
    // alone, as swapping would make it upright again.
    if ((Event->modifiers() & Qt::ShiftModifier) && angle.x() == 0 && pixels.x() == 0) {
        pixels = pixels.transposed();
        angle = angle.transposed();
    }
    // A fine wheel gives pixels; a wheel gives eighths of a degree, 120 to
    // a step (fewer for the part of a step of a fine one), and a step is
    // the desktop's number of lines of the arrow keys' step. What is less
    // than a pixel is kept for the next turn.
    if (pixels.isNull()) {
        const int lines = QApplication::wheelScrollLines();
        // With 3 lines and a step of 16, a full turn of 120 gives 48 pixels; a turn of 8 gives
        // 3.2, of which 3 are scrolled and 0.2 kept.
        m_wheelRest += QPointF(angle.x() * lines * HScrollBar->singleStep() / 120.0,
                               angle.y() * lines * VScrollBar->singleStep() / 120.0);
    } else {
        m_wheelRest = QPointF();
    }
    // Truncating towards zero treats both directions alike: -3.2 scrolls -3 and keeps -0.2.
    const QPoint whole(int(std::trunc(m_wheelRest.x())), int(std::trunc(m_wheelRest.y())));
    m_wheelRest -= whole;
    const QPoint turn = pixels + whole;
    // A turn away from the user goes towards the top of the page. A way
    // the viewer has no bar for does not move; at an end, nothing is
    // scrolled nor painted, and nothing is kept.
    const bool down = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    const bool across = m_scrollBars == ssHorizontal || m_scrollBars == ssBoth;
    bool moved = false;
    // A turn of no whole pixel skips this block and keeps its rest, so small turns add up.
    if (turn.y() != 0) {
        if (const int y = ClampedTop(VScrollBar->value() - turn.y()); down && y != VScrollBar->value()) {
            ScrollTo(y);
            moved = true;
        } else {
            m_wheelRest.setY(0);
        }
    }
    if (turn.x() != 0) {
        if (across && ScrollAcross(-turn.x()))
            moved = true;
        else
            m_wheelRest.setX(0);
    }
    // The user has moved: a place asked for before is forgotten.
    if (moved)
        m_hasWanted = false;
}

// ---------------------------------------------------------------------------
// Mouse

void TPageViewer::PanelMouseDown(QMouseEvent *Event)
{
    // Read before setFocus, which would change the answer: a press that only brings the focus
    // starts no selection, though its release can still follow a link.
    LeftDown = hasFocus();
    setFocus(Qt::MouseFocusReason);
    m_lastMouse = Event->position().toPoint();
    if (Event->button() != Qt::LeftButton || !LeftDown)
        return;
    int caretX = 0, lineTop = 0, lineHeight = 0;
    const QPoint p = Event->position().toPoint();
    SelAnchor = m_doc.CharIndexAt(p.x(), p.y() + m_doc.ScrollTop, caretX, lineTop, lineHeight);
    if (SelAnchor != -1) {
        if (!m_noSelect) {
            // An empty range at the anchor removes the earlier selection, and lets PanelMouseUp
            // tell a plain click from a drag.
            m_doc.SelFrom = m_doc.SelTo = SelAnchor;
            PaintPanel->update();
        }
        CaretIndex = SelAnchor;
    }
}

void TPageViewer::PanelMouseMove(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    m_lastMouse = p;
    TUrlTarget hit;
    const bool over = m_doc.HotSpotAt(p.x(), p.y() + m_doc.ScrollTop, hit);
    PaintPanel->setCursor(over ? Qt::PointingHandCursor : Qt::IBeamCursor);
    const QString link = over ? hit.Url : QString();
    // The handler hears only of changes; leaving a link reports an empty string.
    if (link != LinkUnderMouse) {
        LinkUnderMouse = link;
        TargetUnderMouse = over ? hit.Target : QString();
        if (OnHotSpotCovered)
            OnHotSpotCovered(this, LinkUnderMouse);
    }
    if (!(Event->buttons() & Qt::LeftButton))
        return;
    // The same limits as in AutoScrollTick, or the first tick would stop the timer again.
    // MouseScrolling keeps further moves from restarting it.
    if ((p.y() < 1 || p.y() > PanelHeight()) && !MouseScrolling) {
        MouseScrolling = true;
        ScrollTimer->start();
    }
    if (!m_noSelect)
        ExtendSelection(p.x(), p.y());
}

void TPageViewer::PanelMouseUp(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint p = Event->position().toPoint();
    // Must come before LeftDown is cleared, since ExtendSelection does nothing without it.
    ExtendSelection(p.x(), p.y());
    LeftDown = false;
    MouseScrolling = false;
    ScrollTimer->stop();
    if (m_doc.SelTo > m_doc.SelFrom)
        return;
    TUrlTarget hit;
    if (!m_doc.HotSpotAt(p.x(), p.y() + m_doc.ScrollTop, hit))
        return;
    // Taken afresh at the release point, because FollowLink reads the member and the last move may
    // have been elsewhere.
    LinkUnderMouse = hit.Url;
    TargetUnderMouse = hit.Target;
    // Qt does not support exceptions leaving an event handler, so failures to load end here as a
    // message.
    try {
        FollowLink();
    } catch (const EInOutError &e) {
        ShowError(e.Message());
    } catch (const EParseError &e) {
        ShowError(e.Message());
    } catch (const EProcessError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TPageViewer::ShowError(const QString &Message)
{
    platform::MessageBox(Message, platform::LoadStr(5000), platform::MB_OK | platform::MB_ICONSTOP);
}

void TPageViewer::ExtendSelection(int X, int Y)
{
    if (!LeftDown || SelAnchor < 0)
        return;
    // Outside the panel, the selection reaches to the nearest edge of what is shown.
    Y = std::clamp(Y, 0, PanelHeight());
    int caretX = 0, lineTop = 0, lineHeight = 0;
    const int index = m_doc.CharIndexAt(X, Y + m_doc.ScrollTop, caretX, lineTop, lineHeight);
    if (index < 0 || index == CaretIndex || m_noSelect)
        return;
    // The anchor stays fixed while the other end may cross it: with anchor 40, index 25 selects 25
    // to 40 and index 60 selects 40 to 60.
    m_doc.SelFrom = std::min(index, SelAnchor);
    m_doc.SelTo = std::max(index, SelAnchor);
    PaintPanel->update();
    CaretIndex = index;
}

void TPageViewer::AutoScrollTick()
{
    // A mouse held still sends no moves, so its last known position is used.
    const int y = m_lastMouse.y();
    const int h = PanelHeight();
    if (!MouseScrolling || (y >= 1 && y <= h)) {
        MouseScrolling = false;
        ScrollTimer->stop();
        return;
    }
    const int step = VScrollBar->singleStep();
    int delta;
    // With a step of 16, y = -10 scrolls up by 16 and y = -20 by 128.
    if (y < -15)
        delta = -8 * step;
    else if (y < 1)
        delta = -step;
    else if (y > h + 15)
        delta = 8 * step;
    else
        delta = step;
    ScrollBy(delta);
    // After the scroll, the same mouse position lies over other text, so the selection grows
    // without a move.
    ExtendSelection(m_lastMouse.x(), y);
    PaintPanel->update();
}

// ---------------------------------------------------------------------------
// Links

void TPageViewer::FollowLink()
{
    if (OnHotSpotClick) {
        bool handled = false;
        OnHotSpotClick(this, LinkUnderMouse, handled);
        if (handled)
            return;
    }
    const QString s = LinkUnderMouse;
    // Taken before any scrolling, so that the history gets the place being left.
    const TPagePosition kept = Position();
    if (s.startsWith(u'#')) {
        if (ScrollToName(s))
            AddToHistory(LoadedFile, PageTitle, 0, kept);
        return;
    }
    QString name = s, destination;
    if (const qsizetype hash = s.indexOf(u'#'); hash >= 0) {
        // The destination keeps its hash: "a.htm#part" gives "a.htm" and "#part".
        destination = s.mid(hash);
        name = s.left(hash);
    }
    const QString file = ExpandSourceName(name);
    // Cut to five characters with the dot; a name without a suffix gives "." and matches nothing
    // below, so the link does nothing.
    const QString ext = QFileInfo(file).suffix().toUpper().prepend(u'.').left(5);
    if (ext == u".HTM" || ext == u".HTML") {
        if (QFileInfo(file).absoluteFilePath() != LoadedFile) {
            LoadFromFile(file + destination);
        } else if (ScrollToName(destination)) {
            AddToHistory(LoadedFile, PageTitle, 0, kept);
        }
    } else if (ext == u".BMP" || ext == u".GIF" || ext == u".JPG" || ext == u".JPEG" || ext == u".PNG") {
        LoadImageFile(file);
    }
}

// Relative names are joined to the folder of PageBase, else of LoadedFile, else of BaseName; with
// none of them, the converted name is returned as it is.
QString TPageViewer::ExpandSourceName(const QString &Name) const
{
    QString n = UrlToDosPath(TrimBlanks(Name));
    n.replace(u'\\', u'/');
    if (n.isEmpty())
        return n;
    if (n.startsWith(u'/'))
        return QDir::cleanPath(QFileInfo(n).absoluteFilePath());
    // A name with a drive, such as "C:/a.htm", is already complete.
    if (n.size() >= 2 && n.at(1) == u':')
        return n;
    if (PageBase.compare(u"DosPath", Qt::CaseInsensitive) == 0)
        return n;
    QString folder;
    if (!PageBase.isEmpty()) {
        QString base = UrlToDosPath(PageBase);
        base.replace(u'\\', u'/');
        // A base ending in a slash is itself the folder; otherwise its last part is dropped,
        // "C:/docs/index.htm" giving "C:/docs".
        folder = base.endsWith(u'/') ? base : QFileInfo(base).path();
    } else if (!LoadedFile.isEmpty()) {
        folder = QFileInfo(LoadedFile).absolutePath();
    } else if (!BaseName.isEmpty()) {
        folder = QFileInfo(BaseName).absolutePath();
    }
    if (folder.isEmpty())
        return n;
    // cleanPath removes a doubled slash and resolves "..": "C:/docs/" with "../a.gif" becomes
    // "C:/a.gif".
    return QDir::cleanPath(folder + u'/' + n);
}

} // namespace renderer
