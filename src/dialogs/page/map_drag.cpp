// The image map editor's mouse: figures drawn on the picture and the zone
// frame moved or resized by its edges and corners.

#include "dialogs/page/map.h"

#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

// Width in pixels of the strip along each side of the zone frame that pulls that side; the rest of
// the frame moves it.
constexpr int FrameBand = 4;

// A resize arrow follows the axis of the part it pulls, so opposite sides and opposite corners
// share a shape. fdMove takes the default, the pointing hand.
Qt::CursorShape DragCursor(TFrameDrag Mode)
{
    switch (Mode) {
    case fdLeft:
    case fdRight:
        return Qt::SizeHorCursor;
    case fdTop:
    case fdBottom:
        return Qt::SizeVerCursor;
    case fdTopLeft:
    case fdBottomRight:
        return Qt::SizeFDiagCursor;
    case fdTopRight:
    case fdBottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::PointingHandCursor;
    }
}

} // namespace

// Left wins over right and top over bottom, so a frame too small for two bands still gives one
// answer. QRect::right() is the last pixel inside: a frame at x 10, 100 wide, has right() 109, a
// left band of 10 to 13 and a right band of 106 to 109. Corners are tested before sides because a
// corner point lies in both bands.
TFrameDrag FrameDragMode(const QRect &Frame, QPoint At)
{
    const bool left = At.x() < Frame.left() + FrameBand;
    const bool right = !left && At.x() > Frame.right() - FrameBand;
    const bool top = At.y() < Frame.top() + FrameBand;
    const bool bottom = !top && At.y() > Frame.bottom() - FrameBand;
    if (top && left)
        return fdTopLeft;
    if (bottom && right)
        return fdBottomRight;
    if (top && right)
        return fdTopRight;
    if (bottom && left)
        return fdBottomLeft;
    if (left)
        return fdLeft;
    if (top)
        return fdTop;
    if (right)
        return fdRight;
    if (bottom)
        return fdBottom;
    return fdMove;
}

QRect DraggedFrame(const QRect &Frame, TFrameDrag Mode, QPoint Delta, bool Circle)
{
    if (Mode == fdMove)
        return Frame.translated(Delta);
    // r and b lie one past the last pixel, so r - l is the width itself. The limits below stop a
    // pulled side one pixel before the opposite one, which keeps the frame from turning inside
    // out.
    int l = Frame.left(), t = Frame.top(), r = Frame.left() + Frame.width(), b = Frame.top() + Frame.height();
    const int dx = Delta.x(), dy = Delta.y();
    switch (Mode) {
    case fdLeft:
        l = std::min(l + dx, r - 1);
        break;
    case fdTop:
        t = std::min(t + dy, b - 1);
        break;
    case fdRight:
        r = std::max(r + dx, l + 1);
        break;
    case fdBottom:
        b = std::max(b + dy, t + 1);
        break;
    case fdTopLeft:
        l = std::min(l + dx, r - 1);
        t = std::min(t + dy, b - 1);
        break;
    case fdBottomRight:
        r = std::max(r + dx, l + 1);
        b = std::max(b + dy, t + 1);
        break;
    case fdTopRight:
        r = std::max(r + dx, l + 1);
        t = std::min(t + dy, b - 1);
        break;
    default: // fdBottomLeft
        l = std::min(l + dx, r - 1);
        b = std::max(b + dy, t + 1);
        break;
    }
    if (!Circle)
        return QRect(l, t, r - l, b - t);
    // A circle keeps its bounding square: the side that was pulled sets
    // the diameter.
    const bool vertical = Mode == fdTop || Mode == fdBottom;
    // Corners take their diameter from the width; the top and bottom sides take it from the
    // height. The side opposite the pulled one stays put: a 40 by 40 frame at (10, 10) whose top
    // is pulled up by 10 has b 50 and d 50, and becomes 50 by 50 at (10, 0).
    const int d = std::max(2, vertical ? b - t : r - l);
    const int x = (Mode == fdLeft || Mode == fdTopLeft || Mode == fdBottomLeft) ? r - d : l;
    const int y = (Mode == fdTop || Mode == fdTopLeft || Mode == fdTopRight) ? b - d : t;
    return QRect(x, y, d, d);
}

// The size is limited before the position, because the furthest allowed x and y depend on it. In a
// 200 by 100 picture, a 50 by 40 frame at (180, -5) lands at (150, 0). The inner max calls keep
// the clamp bounds in order when the picture is empty.
QRect FrameInside(const QRect &Frame, QSize Size)
{
    const int w = std::clamp(Frame.width(), 1, std::max(1, Size.width()));
    const int h = std::clamp(Frame.height(), 1, std::max(1, Size.height()));
    const int x = std::clamp(Frame.x(), 0, std::max(0, Size.width() - w));
    const int y = std::clamp(Frame.y(), 0, std::max(0, Size.height() - h));
    return QRect(x, y, w, h);
}

bool TMapFrm::OnFrame(QPoint At) const
{
    return m_frameShown && m_shape != zsPolygon && !Drawing && m_frame.contains(At);
}

bool TMapFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Image1) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(Event);
            const QPoint at = e->position().toPoint();
            // While MenuJustShown is set, even a press on the frame goes to Image1MouseDown, which
            // clears the flag.
            if (e->button() == Qt::LeftButton && !MenuJustShown && OnFrame(at))
                Shape1MouseDown(e->button(), at);
            else
                Image1MouseDown(e->button(), at);
            return true;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(Event);
            const QPoint at = e->position().toPoint();
            // Dragging is tested first so that a fast pull which leaves the frame still reaches
            // it. Without a drag, a point on the frame just updates the cursor.
            if (Dragging || OnFrame(at))
                Shape1MouseMove(e->buttons(), at);
            else {
                Image1->unsetCursor();
                if (Drawing)
                    Image1MouseMove(at);
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(Event);
            if (Dragging)
                Shape1MouseUp(e->button(), e->position().toPoint());
            else
                Image1MouseUp(e->button(), e->position().toPoint());
            return true;
        }
        default:
            break;
        }
    }
    // Enter in a coordinate box applies its value, as leaving it does; it
    // does not close the dialog.
    if (Event->type() == QEvent::KeyPress &&
        (Watched == Edit1 || Watched == Edit2 || Watched == Edit3 || Watched == Edit4)) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditChange(Watched);
            return true;
        }
    }
    if (Watched == ListBox1 && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Delete) {
        Button5Click(ListBox1);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TMapFrm::Shape1MouseDown(Qt::MouseButton Button, QPoint At)
{
    if (Button != Qt::LeftButton || !m_frameShown)
        return;
    // The part is chosen once, at the press, and stays held for the whole drag even when the
    // pointer crosses into another band.
    DragMode = FrameDragMode(m_frame, At);
    Dragging = 1;
    DragAnchor = At;
    Image1->setCursor(DragCursor(TFrameDrag(DragMode)));
    RepaintOverlay();
}

void TMapFrm::Shape1MouseMove(Qt::MouseButtons Buttons, QPoint At)
{
    Q_UNUSED(Buttons);
    if (!Dragging) {
        DragMode = FrameDragMode(m_frame, At);
        Image1->setCursor(DragCursor(TFrameDrag(DragMode)));
        return;
    }
    // Each step applies the distance since the previous one to the already moved frame, which is
    // why DragAnchor must advance to At every time.
    QRect r = DraggedFrame(m_frame, TFrameDrag(DragMode), At - DragAnchor, m_shape == zsCircle);
    DragAnchor = At;
    // A pulled left or top edge stops at the picture's edge.
    if (DragMode != fdMove) {
        // setLeft and setTop keep the opposite edge, so the frame shrinks instead of sliding. A
        // circle is then squared again: 50 by 50 at (-6, 10) becomes 44 by 50 and finally 44 by 44
        // at (0, 10).
        if (r.left() < 0)
            r.setLeft(0);
        if (r.top() < 0)
            r.setTop(0);
        if (m_shape == zsCircle)
            r.setSize(QSize(std::min(r.width(), r.height()), std::min(r.width(), r.height())));
    }
    m_frame = r;
    FillEdits();
    RepaintOverlay();
}

void TMapFrm::Shape1MouseUp(Qt::MouseButton Button, QPoint At)
{
    Q_UNUSED(Button);
    if (!Dragging)
        return;
    // The release point finishes the move.
    Shape1MouseMove(Qt::NoButton, At);
    Dragging = 0;
    Image1->unsetCursor();
    QRect r = m_frame;
    if (m_shape == zsCircle) {
        // The circle stays round, its square fits the picture first, and its
        // diameter is twice the radius shown.
        const int d = std::max(2, std::min({r.width(), r.height(), m_picture.width(), m_picture.height()}) / 2 * 2);
        r.setSize(QSize(d, d));
    }
    m_frame = FrameInside(r, m_picture.size());
    FillEdits();
    RepaintOverlay();
}

void TMapFrm::Image1MouseDown(Qt::MouseButton Button, QPoint At)
{
    if (Button == Qt::RightButton) {
        MenuJustShown = 1;
        PopupMenu3->popup(Image1->mapToGlobal(At));
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    // The first left press after the menu is swallowed. Drawing stays as it was, so with no figure
    // under way the release that follows does nothing either.
    if (MenuJustShown) {
        MenuJustShown = 0;
        return;
    }
    // A closed polygon keeps its points until the next press, which discards them and starts
    // afresh.
    if (!Drawing && PointCount > 0) {
        PointCount = 0;
        PolygonPoints.clear();
    }
    Drawing = 1;
    if (m_shape == zsPolygon) {
        m_filling = true;
        Edit1->SetText(QString::number(At.x()));
        Edit2->SetText(QString::number(At.y()));
        m_filling = false;
        // The new point goes in at index PointCount before the count grows. Closing is tried from
        // the fourth press on, when three earlier corners exist; after it PointCount is the index
        // of the last stored point.
        PolygonPoints.resize(PointCount + 1);
        PolygonPoints[PointCount] = At;
        PolygonOpen = 1;
        if (PointCount > 2 && CheckPolygonClosure(PolygonPoints, PointCount)) {
            PointCount = int(PolygonPoints.size()) - 1;
            PolygonOpen = 0;
            Drawing = 0;
            RepaintOverlay();
            return;
        }
        ++PointCount;
        // The 60th, 61st and 62nd points each bring the message; the 63rd ends the drawing and
        // discards every point.
        if (PointCount >= 63) {
            Drawing = 0;
            PointCount = 0;
            PolygonPoints.clear();
        } else if (PointCount > 59) {
            MessageBox(LoadStr(43), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        }
    }
    // LastPoint is the fixed end of the rubber band: the starting corner of a rectangle or circle,
    // or the newest polygon corner.
    LastPoint = At;
    RubberEnd = At;
    RepaintOverlay();
}

void TMapFrm::Image1MouseMove(QPoint At)
{
    if (!Drawing)
        return;
    RubberEnd = At;
    const int W = std::max(1, m_picture.width());
    const int H = std::max(1, m_picture.height());
    if (m_shape == zsRectangle) {
        QRect r = QRect(LastPoint, At).normalized();
        // A QRect built from two points counts both end pixels, so (10, 10) to (30, 25) would be
        // 21 by 16. The size is set to the plain distance, 20 by 15, before clipping to the
        // picture.
        r.setSize(QSize(std::abs(At.x() - LastPoint.x()), std::abs(At.y() - LastPoint.y())));
        r = r.intersected(QRect(0, 0, W, H));
        SetFrame(r, false);
        FillEdits();
    } else if (m_shape == zsCircle) {
        QPoint a(std::max(0, LastPoint.x()), std::max(0, LastPoint.y()));
        QPoint b(std::max(0, At.x()), std::max(0, At.y()));
        // The smaller signed distance sets the side. From (50, 50) to (90, 70) it is 20, and the
        // square starts at (50, 50). To (30, 40) it is -20, so the corner moves to (30, 30) and
        // the side becomes 20.
        int d = std::min(b.x() - a.x(), b.y() - a.y());
        if (d < 0) {
            a += QPoint(d, d);
            d = -d;
        }
        SetFrame(QRect(a.x(), a.y(), d, d), false);
        FillEdits();
    } else {
        m_filling = true;
        Edit3->SetText(QString::number(At.x()));
        Edit4->SetText(QString::number(At.y()));
        m_filling = false;
    }
    RepaintOverlay();
}

void TMapFrm::Image1MouseUp(Qt::MouseButton Button, QPoint At)
{
    // A polygon ignores releases: its corners come from presses, and Drawing stays 1 between them
    // so the rubber band follows the pointer. For the other shapes the release point is applied
    // while Drawing is still 1, then the frame is marked as shown, which lets OnFrame accept it.
    if (Button != Qt::LeftButton || m_shape == zsPolygon || !Drawing)
        return;
    Image1MouseMove(At);
    SetFrame(m_frame, true);
    FillEdits();
    Drawing = 0;
}

