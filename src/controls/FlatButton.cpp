/*
 * Implements a flat button with a picture and a caption that can show an edge under the mouse,
 * drop down a menu and latch within a group. The mouse handlers keep m_hot, m_down and m_state;
 * paintEvent draws from them, settles the disabled state and takes its positions from
 * ComputeGeometry. A release runs Click first, which calls OnClick and triggers the action, then
 * DoMouseUp, which flips a grouped button. A group is the siblings with the same nonzero index,
 * kept in step through TellGroup and GroupButtonPressed. All buttons share one pattern pixmap,
 * counted by constructor and destructor.
 */
#include "controls/FlatButton.h"

#include "controls/FlatEdge.h"
#include "controls/ImageList.h"

#include <QAction>
#include <QEnterEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

// The dotted face of a latched button, shared by every button: made on first
// use, freed with the last button.
int FlatButtonCount = 0;
QPixmap *FlatDownPattern = nullptr;

// The colours come from the palette of the first call; later calls return the same pixmap whatever
// palette they pass, until the last button frees it.
const QPixmap &DownPattern(const QPalette &Palette)
{
    if (!FlatDownPattern) {
        QImage img(8, 8, QImage::Format_RGB32);
        const QRgb face = Palette.color(QPalette::Button).rgb();
        const QRgb light = Palette.color(QPalette::Light).rgb();
        // Pixels whose x and y are both even or both odd get the light colour, the others the face
        // colour, which makes a one-pixel chequerboard that tiles without a seam.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y, (x % 2) == (y % 2) ? light : face);
        FlatDownPattern = new QPixmap(QPixmap::fromImage(img));
    }
    return *FlatDownPattern;
}

// The caption without its access-key marks: a single "&" is dropped, "&&"
// becomes "&", and an "&" in the last place stays.
QString WithoutAccessMarks(const QString &S)
{
    QString r;
    for (qsizetype i = 0; i < S.size(); ++i) {
        // Skips the mark and copies the character after it unread, so the second "&" of a pair is
        // kept: "Save && &Exit" becomes "Save & Exit".
        if (S.at(i) == u'&' && i + 1 < S.size()) {
            ++i;
            r += S.at(i);
            continue;
        }
        r += S.at(i);
    }
    return r;
}

} // namespace

TFlatButton::TFlatButton(QWidget *Parent) : QWidget(Parent)
{
    ++FlatButtonCount;
    resize(25, 25);
    setAttribute(Qt::WA_Hover, false);
    // The click that closes a dropped-down menu does not press the button again.
    setAttribute(Qt::WA_NoMouseReplay);
    // A click leaves the keyboard focus where it was; from the keyboard the button is reached
    // through its caption's shortcut.
    setFocusPolicy(Qt::NoFocus);
}

TFlatButton::~TFlatButton()
{
    if (m_shortcutId)
        releaseShortcut(m_shortcutId);
    // The count must match the constructor's. Clearing the pointer lets a button made later build
    // the pattern anew.
    if (--FlatButtonCount == 0) {
        delete FlatDownPattern;
        FlatDownPattern = nullptr;
    }
}

// ----- Properties -----------------------------------------------------------------------------

void TFlatButton::SetList(QPointer<TImageList> &Slot, QMetaObject::Connection &Link, TImageList *Value)
{
    // Slot and Link are one of the three list and connection pairs. The old link goes first, or
    // changes in a replaced list would still repaint the button.
    disconnect(Link);
    Slot = Value;
    if (Value)
        Link = connect(Value, &TImageList::Changed, this, qOverload<>(&QWidget::update));
    update();
}

void TFlatButton::SetImages(TImageList *Value) { SetList(m_images, m_imagesLink, Value); }
void TFlatButton::SetHotImages(TImageList *Value) { SetList(m_hotImages, m_hotLink, Value); }
void TFlatButton::SetDisabledImages(TImageList *Value) { SetList(m_disabledImages, m_disabledLink, Value); }

void TFlatButton::SetImageIndex(int Value)
{
    if (m_imageIndex != Value) {
        m_imageIndex = Value;
        update();
    }
}

void TFlatButton::SetLayout(TButtonLayout Value)
{
    if (m_layout != Value) {
        m_layout = Value;
        update();
    }
}

void TFlatButton::SetMargin(int Value)
{
    // -1 asks for an automatic margin and lower values are refused. ComputeGeometry also calls
    // this during painting, with the margin it worked out.
    if (Value != m_margin && Value >= -1) {
        m_margin = Value;
        update();
    }
}

void TFlatButton::SetSpacing(int Value)
{
    if (m_spacing != Value) {
        m_spacing = Value;
        update();
    }
}

void TFlatButton::SetOptions(TButtonOptions Value)
{
    m_options = Value;
    // The caption is not drawn in this mode, so it serves as the tool tip unless there is one. It
    // is read only here, so a caption set later does not reach the tip.
    if ((m_options & boIconOnly) && toolTip().isEmpty())
        setToolTip(WithoutAccessMarks(m_caption));
    update();
}

void TFlatButton::SetStyle(TButtonStyle Value)
{
    if (m_style != Value) {
        m_style = Value;
        update();
    }
}

void TFlatButton::SetGroupIndex(int Value)
{
    if (m_groupIndex != Value) {
        m_groupIndex = Value;
        // A button that is down when it joins a group releases the one latched there, and its
        // m_allowAllUp is copied to the members.
        TellGroup();
    }
}

void TFlatButton::SetAllowAllUp(bool Value)
{
    if (m_allowAllUp != Value) {
        m_allowAllUp = Value;
        TellGroup();
    }
}

// Latches or releases the button. Outside a group it cannot be down, so Value is forced to false.
// Latching tells the siblings, which release themselves; releasing needs no message.
void TFlatButton::SetDown(bool Value)
{
    if (m_groupIndex == 0)
        Value = false;
    if (Value == m_down)
        return;
    if (m_down && !m_allowAllUp)
        return; // the latched button of the group stays down
    m_down = Value;
    m_state = Value ? bsLatched : bsUp;
    update();
    if (Value)
        TellGroup();
}

void TFlatButton::SetDropDownMenu(QMenu *Value)
{
    m_dropDownMenu = Value;
    // The arrow is drawn only when there is a menu, so the look changes only with this option on.
    if (m_options & boPopupMark)
        update();
}

void TFlatButton::SetHelpContext(int Value)
{
    m_helpContext = Value;
    // The main window's help mode reads the topic from this property.
    setProperty("helpContext", Value);
}

void TFlatButton::SetCaption(const QString &Value)
{
    if (m_caption == Value)
        return;
    m_caption = Value;
    // The old key is given back first, or it would stay reserved for this button after the caption
    // has changed. An id of 0 means that no key is held.
    if (m_shortcutId) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    // "&Open" gives Alt+O; a caption without a mark gives an empty sequence and grabs nothing.
    // event() recognises the key by the id kept here.
    const QKeySequence key = QKeySequence::mnemonic(Value);
    if (!key.isEmpty())
        m_shortcutId = grabShortcut(key);
    update();
}

void TFlatButton::SetAction(QAction *Value)
{
    // Without this, changes of the former action would still call SyncWithAction. Setting null
    // only cuts the link; tool tip, enabled state and visibility stay as they were.
    disconnect(m_actionLink);
    m_action = Value;
    if (Value) {
        m_actionLink = connect(Value, &QAction::changed, this, &TFlatButton::SyncWithAction);
        SyncWithAction();
    }
}

void TFlatButton::SyncWithAction()
{
    if (!m_action)
        return;
    // Runs at each change of the action and overwrites what was set on the button directly.
    // Caption and picture are not taken from the action.
    setToolTip(m_action->toolTip());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}

// ----- Groups --------------------------------------------------------------------------------

void TFlatButton::TellGroup()
{
    if (m_groupIndex == 0 || !parentWidget())
        return;
    // Goes through the parent's direct children only, so equal indexes under different parents do
    // not affect each other. Each sibling checks the index itself.
    for (QObject *o : parentWidget()->children())
        if (auto *b = qobject_cast<TFlatButton *>(o); b && b != this)
            b->GroupButtonPressed(this);
}

void TFlatButton::GroupButtonPressed(TFlatButton *Sender)
{
    if (Sender->m_groupIndex != m_groupIndex)
        return;
    // The fields are set directly because SetDown would refuse to release a button while
    // m_allowAllUp is false.
    if (Sender->m_down && m_down) {
        m_down = false;
        m_state = bsUp;
        update();
    }
    m_allowAllUp = Sender->m_allowAllUp;
}

// ----- Mouse -----------------------------------------------------------------------------------

void TFlatButton::ReadHotState()
{
    // Asks for the real cursor position, for moments when no enter or leave event tells it, such
    // as after a menu or a change of the enabled state.
    const bool hot = isEnabled() && rect().contains(mapFromGlobal(QCursor::pos()));
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
}

void TFlatButton::enterEvent(QEnterEvent *Event)
{
    QWidget::enterEvent(Event);
    if (isEnabled() && !m_hot) {
        m_hot = true;
        update();
    }
}

void TFlatButton::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    if (m_hot) {
        m_hot = false;
        update();
    }
}

void TFlatButton::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::EnabledChange:
        ReadHotState();
        update();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
}

void TFlatButton::mousePressEvent(QMouseEvent *Event)
{
    // The menu's exec below runs its own event loop, so another press can arrive before this one
    // has returned.
    if (m_inMouseDown)
        return;
    const QPoint at = Event->position().toPoint();
    // Set before the returns below, so a press that only wakes the button still clicks when
    // released over it.
    if (Event->button() == Qt::LeftButton)
        m_clicked = true;
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), at.x(), at.y());
    if (!isEnabled())
        return;
    if (!m_hot) {
        // The first press on a button that did not see the mouse come in
        // only wakes it.
        m_hot = true;
        update();
        return;
    }
    if (Event->button() != Qt::LeftButton)
        return;
    if (!m_down) {
        m_state = bsPressed;
        update();
    }
    m_dragging = true;
    m_inMouseDown = true;
    if (m_dropDownMenu) {
        // Tells the menu's handlers which button opened it, as one menu may serve several buttons.
        m_dropDownMenu->setProperty("popupComponent", QVariant::fromValue<QObject *>(this));
        // Blocks until the menu is closed. It opens at the button's lower edge, one pixel to the
        // left.
        m_dropDownMenu->exec(mapToGlobal(QPoint(-1, height())));
        // Closing the menu ends the press; it is not a click.
        m_clicked = false;
        // The event's position is where the press began, so the current cursor position is used
        // for the release.
        DoMouseUp(Qt::LeftButton, Event->modifiers(), mapFromGlobal(QCursor::pos()));
    }
    m_inMouseDown = false;
}

void TFlatButton::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), at.x(), at.y());
    if (!m_dragging)
        return;
    // A latched button looks latched wherever the mouse is; an unlatched one is pressed inside and
    // up outside.
    TButtonState state = m_down ? bsLatched : bsUp;
    if (rect().contains(at))
        state = m_down ? bsLatched : bsPressed;
    if (state != m_state) {
        m_state = state;
        update();
    }
}

void TFlatButton::mouseReleaseEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    // Click runs before DoMouseUp, so an OnClick handler of a grouped button still finds the old
    // down state.
    if (Event->button() == Qt::LeftButton && m_clicked) {
        m_clicked = false;
        if (rect().contains(at) && isEnabled())
            Click();
    }
    DoMouseUp(Event->button(), Event->modifiers(), at);
}

void TFlatButton::DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &At)
{
    if (Button == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        m_state = bsUp;
        if (m_groupIndex == 0) {
            update();
        } else if (rect().contains(At)) {
            // Pressing the latched button when m_allowAllUp is false makes SetDown return early,
            // with m_state still bsUp from above; the test after it restores the latched look.
            SetDown(!m_down);
            // A latched button that may not be released stays latched.
            if (m_down)
                m_state = bsLatched;
            update();
        } else {
            if (m_down)
                m_state = bsLatched;
            update();
        }
    }
    // The mouse may have ended up elsewhere during the press, so the hot state is read afresh
    // before OnMouseUp is told.
    ReadHotState();
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, At.x(), At.y());
}

void TFlatButton::mouseDoubleClickEvent(QMouseEvent *Event)
{
    // A double click presses the button only once: the release after it
    // clicks nothing.
    m_clicked = false;
    // QWidget's own handler would pass the event to mousePressEvent, so it is not called here.
    Event->accept();
}

void TFlatButton::Click()
{
    // Handlers may free the button's page or change its slot; keep the
    // action in hand first.
    QPointer<QAction> action = m_action;
    if (OnClick)
        OnClick(this);
    // Null when OnClick has deleted the action. Only the local pointer is read here, not a member
    // of the button.
    if (action)
        action->trigger();
}

bool TFlatButton::event(QEvent *Event)
{
    if (Event->type() == QEvent::Shortcut) {
        auto *s = static_cast<QShortcutEvent *>(Event);
        if (m_shortcutId && s->shortcutId() == m_shortcutId) {
            if (isEnabled())
                Click();
            // The key counts as handled even when the button is disabled.
            return true;
        }
    }
    return QWidget::event(Event);
}

// ----- Layout and painting -------------------------------------------------------------------

int TFlatButton::CaptionFlags() const
{
    // Used for measuring and drawing alike; the two must agree or the text would not fit its
    // rectangle.
    return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic
           | ((m_options & boWordWrap) ? Qt::TextWordWrap : 0);
}

QSize TFlatButton::CaptionSize(int Width) const
{
    if ((m_options & boIconOnly) || m_caption.isEmpty())
        return QSize(0, 0);
    // The height of 10000 leaves room for any wrapped caption, and the width is kept at 1 or more.
    // Lines break at Width only with boWordWrap.
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, std::max(Width, 1), 10000), CaptionFlags(), m_caption);
    return r.size();
}

TFlatButton::TButtonGeometry TFlatButton::ComputeGeometry(const QRect &Client)
{
    const QSize c = Client.size();
    // The first list present gives the size in every state, so picture and caption do not shift
    // when the state picks another list.
    TImageList *list = m_images ? m_images.data() : m_hotImages ? m_hotImages.data() : m_disabledImages.data();
    QSize g = list ? QSize(list->Width(), list->Height()) : QSize(0, 0);
    int s = m_spacing;
    QSize t = CaptionSize(c.width());
    // Makes room for the arrow on the side where paintEvent puts it: after the caption for
    // blBitmapLeft, otherwise after the picture.
    if (m_options & boPopupMark) {
        if (g.width() == 0 || g.height() == 0 || m_layout == blBitmapLeft)
            t.rwidth() += 9;
        else
            g.rwidth() += 6;
    }
    const bool vertical = m_layout == blBitmapTop || m_layout == blBitmapBottom;
    QPoint img, cap;
    if (vertical) {
        img.setX(c.width() / 2 - g.width() / 2);
        cap.setX(c.width() / 2 - t.width() / 2);
    } else {
        img.setY(c.height() / 2 - g.height() / 2);
        cap.setY(c.height() / 2 - t.height() / 2);
    }
    // Spacing counts only between two things; with picture or caption missing it would push the
    // other off its place.
    if (t.width() == 0 || g.width() == 0)
        s = 0;
    // With 80 pixels across, a picture of 16, a caption of 30 and spacing 4, the total is 50 and
    // the margin 40 - 25 = 15, so the caption starts at 35. With spacing -1, margin and spacing
    // are both (80 - 46) / 3 = 11. SetMargin stores the result, so later calls take it as a fixed
    // margin.
    if (m_margin == -1) {
        if (s != -1) {
            const QSize total = g + t + QSize(s, s);
            SetMargin(vertical ? c.height() / 2 - total.height() / 2 : c.width() / 2 - total.width() / 2);
        } else {
            const QSize total = g + t;
            const int margin = vertical ? (c.height() - total.height()) / 3 : (c.width() - total.width()) / 3;
            SetMargin(margin);
            s = margin;
        }
    } else if (s == -1) {
        // Centres the caption in what the picture leaves: with 80 across, margin 5, picture 16 and
        // caption 30, s is 59 / 2 - 15 = 14 and the caption starts at 35.
        s = vertical ? (c.height() - m_margin - g.height()) / 2 - t.height() / 2
                     : (c.width() - m_margin - g.width()) / 2 - t.width() / 2;
    }
    switch (m_layout) {
    case blBitmapTop:
        img.setY(m_margin);
        cap.setY(m_margin + g.height() + s);
        break;
    case blBitmapBottom:
        img.setY(c.height() - m_margin - g.height());
        cap.setY(img.y() - s - t.height());
        break;
    case blBitmapLeft:
        img.setX(m_margin);
        cap.setX(m_margin + g.width() + s);
        break;
    case blBitmapRight:
        img.setX(c.width() - m_margin - g.width());
        cap.setX(img.x() - s - t.width());
        break;
    }
    return {img + Client.topLeft(), QRect(cap, t)};
}

void TFlatButton::paintEvent(QPaintEvent *)
{
    // 1. The disabled state is taken from the control.
    if (!isEnabled()) {
        // Disabling also ends a press in progress, so its release neither flips nor raises the
        // button.
        m_state = bsDisabled;
        m_dragging = false;
    } else if (m_state == bsDisabled) {
        // m_down outlives the disabled time and brings the latched look back.
        m_state = (m_down && m_groupIndex != 0) ? bsLatched : bsUp;
    }
    const bool sunk = m_state == bsPressed || m_state == bsLatched;
    QPainter p(this);
    p.setFont(font());
    const QPalette &pal = palette();
    const QColor light = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark);

    // 2. The bevel.
    QRect r = rect();
    if ((m_options & boShowBevel) && (sunk || (m_hot && m_state != bsDisabled))) {
        if (sunk)
            FlatEdge(p, r, shadow, light);
        else
            FlatEdge(p, r, light, shadow);
    }
    // 3.
    r.adjust(1, 1, -1, -1);
    if (m_state == bsLatched && !m_hot && (m_options & boShowDownPattern))
        p.fillRect(r, QBrush(DownPattern(pal)));
    // Moves the picture down and right with the press, since ComputeGeometry adds the corner of r
    // to its position.
    if (sunk)
        r.translate(1, 1);

    // 4.
    const TButtonGeometry geometry = ComputeGeometry(r);

    // 5. The picture.
    TImageList *list = nullptr;
    // A latched button takes the hot list even with the mouse away. When the chosen list is not
    // set, no picture is drawn, but its room stays.
    if ((m_state == bsUp || m_state == bsPressed) && !m_hot && isEnabled())
        list = m_images;
    else if (m_state == bsDisabled)
        list = m_disabledImages;
    else
        list = m_hotImages;
    QSize drawn(0, 0);
    if (list) {
        const QPixmap picture = list->Picture(m_imageIndex);
        if (!picture.isNull()) {
            p.drawPixmap(geometry.imagePos, picture);
            drawn = QSize(list->Width(), list->Height());
        }
    }

    // 6. The caption.
    QRect captionRect = geometry.captionRect;
    if (!captionRect.isEmpty() && !(m_options & boIconOnly) && !m_caption.isEmpty()) {
        if (sunk)
            captionRect.translate(1, 1);
        // Disabled text looks engraved: a light copy one pixel down and right, then the dark text
        // over it.
        if (m_state == bsDisabled) {
            p.setPen(light);
            p.drawText(captionRect.translated(1, 1), CaptionFlags(), m_caption);
            p.setPen(shadow);
        } else {
            p.setPen(pal.color(QPalette::ButtonText));
        }
        p.drawText(captionRect, CaptionFlags(), m_caption);
    }

    // 7. The marks.
    QPoint mark;
    if (m_layout == blBitmapLeft)
        mark = QPoint(captionRect.right() + 1, captionRect.center().y());
    else
        mark = QPoint(geometry.imagePos.x() + drawn.width() + 1, geometry.imagePos.y() + drawn.height() / 2);
    auto drawMark = [&](const std::function<void(const QPoint &)> &Draw) {
        if (m_state == bsDisabled) {
            p.setPen(light);
            Draw(mark + QPoint(1, 1));
            p.setPen(shadow);
        } else {
            p.setPen(pal.color(QPalette::ButtonText));
        }
        Draw(mark);
    };
    if ((m_options & boPopupMark) && m_dropDownMenu) {
        // Four rows of 7, 5, 3 and 1 pixels make a triangle pointing down.
        drawMark([&p](const QPoint &At) {
            for (int row = 0; row < 4; ++row)
                p.drawLine(At.x() + row, At.y() - 1 + row, At.x() + 6 - row, At.y() - 1 + row);
        });
    } else if (m_options & boSeparatorMark) {
        // A height of 25 and a margin of 4 give 25 - 16 + 1 = 10 pixels. Larger margins can bring
        // this to zero or less, and then no line is drawn.
        const int length = height() - 4 * m_margin + 1;
        if (length > 0)
            drawMark([&p, length](const QPoint &At) { p.drawLine(At.x(), At.y(), At.x(), At.y() + length - 1); });
    }
}
