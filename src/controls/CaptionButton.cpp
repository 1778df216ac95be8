/*
 * Draws and runs a small button that either floats over its owner, placed from the owner's width,
 * or sits in a menu bar or box layout once one of the Place methods is called. Most setters store
 * a value and call Redraw, which settles size and position and asks for a repaint. An event filter
 * on the owner repeats this on resize and lets a toggling help button follow the help mode. The
 * mouse handlers keep m_down and m_mouseIn, from which paintEvent takes the sunken look.
 */
#include "controls/CaptionButton.h"

#include "controls/FlatEdge.h"
#include "platform/HelpMode.h"
#include "platform/StringTable.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TCaptionButton::TCaptionButton(QWidget *Owner) : QWidget(Owner), m_owner(Owner)
{
    // A click must not take the keyboard focus from the widget in use.
    setFocusPolicy(Qt::NoFocus);
    m_font = Owner ? Owner->font() : font();
    m_width = StandardWidth();
    m_height = StandardHeight() - 4;
    m_left = 4 * StandardWidth() + 4;
    m_top = 2;
    if (Owner)
        Owner->installEventFilter(this);
    Redraw();
}

TCaptionButton::~TCaptionButton()
{
    if (m_owner)
        m_owner->removeEventFilter(this);
}

// The toggle has to be on for the button to follow the help mode in eventFilter. The owner, as Qt
// parent, deletes the button; without an owner the caller must.
TCaptionButton *TCaptionButton::HelpButton(QWidget *Owner)
{
    auto *b = new TCaptionButton(Owner);
    b->setObjectName(QStringLiteral("CaptionBtnHelp"));
    b->SetStandard(tsbHelp);
    b->SetToggle(true);
    // In a menu text an ampersand marks the shortcut letter; a tooltip would show it.
    b->setToolTip(platform::LoadStr(2003).remove(u'&'));
    b->OnClick = [](QObject *) { platform::HelpMode::Enter(); };
    return b;
}

void TCaptionButton::PlaceInMenuBar(QMenuBar *Bar)
{
    // Set before Redraw, so that the button takes a fixed size and leaves its position to the bar.
    m_placed = true;
    Bar->setCornerWidget(this, Qt::TopRightCorner);
    Redraw();
    // Moving a widget to a new parent hides it, so it has to be shown again.
    show();
}

void TCaptionButton::PlaceInBar(QBoxLayout *Bar)
{
    m_placed = true;
    Bar->addWidget(this, 0, Qt::AlignVCenter);
    Redraw();
}

void TCaptionButton::MakeRoom()
{
    QLayout *layout = m_owner ? m_owner->layout() : nullptr;
    if (!layout)
        return;
    QMargins margins = layout->contentsMargins();
    // Taking the larger value keeps a margin that is already wide enough, and repeated calls do
    // not add up.
    margins.setTop(std::max(margins.top(), m_top + m_height + 2));
    layout->setContentsMargins(margins);
    // SetButtonAlign does not redraw, so it comes before SetButtonLeft, which does. With an owner
    // 300 wide, a button 16 wide and a right margin of 9, m_left is 25 and the button spans 275 to
    // 291, level with the contents.
    SetButtonAlign(Qt::AlignRight);
    SetButtonLeft(m_width + margins.right());
}

void TCaptionButton::Redraw()
{
    // Automatic size overwrites these three values at each redraw, which is why their setters do
    // nothing while it is on.
    if (m_autoSize) {
        m_top = 2;
        m_width = StandardWidth();
        m_height = StandardHeight() - 4;
    }
    if (m_placed) {
        setFixedSize(m_width + 4, m_height + 6);
    } else {
        const int ownerWidth = m_owner ? m_owner->width() : 0;
        int x = m_left;
        // With right alignment m_left is the distance from the owner's right edge to the button's
        // left edge; when centred it is not used.
        if (m_buttonAlign & Qt::AlignRight)
            x = ownerWidth - m_left;
        else if (m_buttonAlign & Qt::AlignHCenter)
            x = (ownerWidth - m_width) / 2;
        setGeometry(x, m_top, m_width, m_height);
        raise();
    }
    update();
}

QSize TCaptionButton::sizeHint() const
{
    // Must agree with the sizes set in Redraw.
    return m_placed ? QSize(m_width + 4, m_height + 6) : QSize(m_width, m_height);
}

void TCaptionButton::SetStandard(TStandardButton Value)
{
    if (m_standard != Value) {
        m_standard = Value;
        // The pop-up help mode knows a help button pressed again.
        setProperty("helpModeButton", Value == tsbHelp);
        Redraw();
    }
}

void TCaptionButton::SetGlyph(const QPixmap &Value)
{
    m_glyph = Value;
    Redraw();
}

void TCaptionButton::SetCaption(const QString &Value)
{
    if (m_caption != Value) {
        m_caption = Value;
        Redraw();
    }
}

void TCaptionButton::SetCaptionFont(const QFont &Value)
{
    m_font = Value;
    Redraw();
}

void TCaptionButton::SetImageAlign(Qt::Alignment Value)
{
    m_imageAlign = Value;
    Redraw();
}

// Takes effect at the next Redraw, such as a resize of the owner or a call of SetButtonLeft.
void TCaptionButton::SetButtonAlign(Qt::Alignment Value)
{
    if (m_buttonAlign != Value)
        m_buttonAlign = Value;
}

void TCaptionButton::SetButtonLeft(int Value)
{
    m_left = Value;
    Redraw();
}

void TCaptionButton::SetButtonTop(int Value)
{
    if (m_autoSize)
        return;
    m_top = Value;
    Redraw();
}

void TCaptionButton::SetButtonWidth(int Value)
{
    if (m_autoSize)
        return;
    m_width = Value;
    Redraw();
}

void TCaptionButton::SetButtonHeight(int Value)
{
    if (m_autoSize)
        return;
    m_height = Value;
    Redraw();
}

// Also waits for the next Redraw. Switched off, it leaves the last automatic sizes in place until
// a setter changes them.
void TCaptionButton::SetAutoSize(bool Value)
{
    if (m_autoSize != Value)
        m_autoSize = Value;
}

bool TCaptionButton::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_owner) {
        switch (Event->type()) {
        case QEvent::Resize:
            if (!m_placed)
                Redraw();
            break;
        case QEvent::EnterWhatsThisMode:
        case QEvent::LeaveWhatsThisMode:
            // A help button that toggles is down while the help mode lasts,
            // however it was entered or left.
            if (m_standard == tsbHelp && m_toggle) {
                m_down = Event->type() == QEvent::EnterWhatsThisMode;
                update();
            }
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the owner still receives its events.
    return QWidget::eventFilter(Watched, Event);
}

void TCaptionButton::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TCaptionButton::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TCaptionButton::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint at = Event->position().toPoint();
    m_mouseIn = rect().contains(at);
    if (m_mouseIn) {
        // A toggling button changes state on the press, not on the release.
        m_down = m_toggle ? !m_down : true;
        MouseDown(Qt::LeftButton, Event->modifiers(), at.x(), at.y());
    } else {
        m_down = false;
    }
    update();
}

void TCaptionButton::mouseMoveEvent(QMouseEvent *Event)
{
    const bool in = rect().contains(Event->position().toPoint());
    // Dragging out of the button leaves m_down alone; only the offset of a standard picture
    // follows the pointer.
    if (in != m_mouseIn) {
        m_mouseIn = in;
        update();
    }
}

void TCaptionButton::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint at = Event->position().toPoint();
    if (rect().contains(at)) {
        MouseUp(Qt::LeftButton, Event->modifiers(), at.x(), at.y());
        // A toggling button calls OnClick only when the press put it down: the first click calls
        // it, the second only releases the button. The handler must not delete the button, since
        // its members are used afterwards.
        if (m_down && OnClick)
            OnClick(this);
    }
    if (!m_toggle)
        m_down = false;
    update();
}

void TCaptionButton::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    if (m_mouseIn) {
        m_mouseIn = false;
        update();
    }
}

void TCaptionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    QRect r = rect();
    // A placed widget is 4 wider and 6 higher than its face, which leaves 2 pixels at each side
    // and 3 above and below.
    if (m_placed)
        r = QRect((width() - m_width) / 2, (height() - m_height) / 2, m_width, m_height);
    // The face with a one-pixel bevel, sunken while down.
    p.fillRect(r, pal.color(QPalette::Button));
    FlatEdge(p, r, pal.color(m_down ? QPalette::Dark : QPalette::Light),
             pal.color(m_down ? QPalette::Light : QPalette::Dark));
    const QPoint shift = m_down ? QPoint(1, 1) : QPoint(0, 0);

    // A standard picture replaces glyph and caption, which are not drawn then. It shifts only
    // while the button is down with the pointer inside; the other two shift whenever it is down.
    if (m_standard != tsbNone) {
        // The standard pictures: a question mark, a cross, a box, a bar, two boxes.
        QRect g = r.adjusted(3, 2, -3, -2).translated(m_down && m_mouseIn ? QPoint(1, 1) : QPoint(0, 0));
        p.setPen(QPen(pal.color(isEnabled() ? QPalette::ButtonText : QPalette::Dark), 1));
        switch (m_standard) {
        case tsbHelp: {
            QFont f = font();
            f.setBold(true);
            f.setPixelSize(std::max(8, g.height()));
            p.setFont(f);
            p.drawText(g, Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case tsbNone:
        case tsbClose: {
            // In a 10 by 10 area s is 8, so the strokes reach 4 pixels each way from the centre.
            const int s = std::min(g.width(), g.height()) - 2;
            const QPoint c = g.center();
            p.drawLine(c.x() - s / 2, c.y() - s / 2, c.x() + s / 2, c.y() + s / 2);
            p.drawLine(c.x() - s / 2, c.y() + s / 2, c.x() + s / 2, c.y() - s / 2);
            break;
        }
        case tsbMax:
            // A one-pixel outline covers one pixel more than the rectangle's size, hence the
            // smaller height. The line below it doubles the top edge.
            p.drawRect(g.adjusted(1, 0, -1, -1));
            p.drawLine(g.left() + 1, g.top() + 1, g.right() - 1, g.top() + 1);
            break;
        case tsbMin:
            p.drawLine(g.left() + 2, g.bottom() - 1, g.right() - 2, g.bottom() - 1);
            p.drawLine(g.left() + 2, g.bottom(), g.right() - 2, g.bottom());
            break;
        case tsbRestore:
            p.drawRect(g.adjusted(3, 0, -1, -4));
            p.drawRect(g.adjusted(1, 3, -3, -1));
            break;
        }
        return;
    }

    if (!m_glyph.isNull()) {
        int x = r.left() + 4;
        // The glyph takes the side opposite to the caption: with AlignLeft, a width of 40 and a
        // glyph of 16 it starts at 20, and the caption is drawn from the left.
        if (m_imageAlign & Qt::AlignLeft)
            x = r.left() + m_width - m_glyph.width() - 4;
        else if (m_imageAlign & Qt::AlignHCenter)
            x = r.left() + (m_width - m_glyph.width()) / 2;
        const int y = r.top() + (m_height - m_glyph.height()) / 2;
        p.drawPixmap(QPoint(x, y) + shift, m_glyph);
    }
    if (!m_caption.isEmpty()) {
        QFont f = font();
        // Only the size comes from m_font. QFontInfo gives pixels even for a font set in points,
        // and setPixelSize needs at least 1.
        f.setPixelSize(std::max(1, QFontInfo(m_font).pixelSize()));
        p.setFont(f);
        p.setPen(pal.color(QPalette::ButtonText));
        QRect t = r.adjusted(4, 0, -4, 0).translated(shift);
        const Qt::Alignment h = (m_imageAlign & Qt::AlignRight)     ? Qt::AlignRight
                                : (m_imageAlign & Qt::AlignHCenter) ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
        p.drawText(t, int(h | Qt::AlignVCenter), m_caption);
    }
}
