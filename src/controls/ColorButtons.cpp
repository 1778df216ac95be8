/*
 * Draws and runs a colour picker: a button with a colour swatch, and the palette window it drops
 * down. Click builds a new palette as the button's child; the palette copies the button's colour,
 * lets a frame follow the mouse and hands a picked colour back through SetColor, which tells the
 * host. The palette's own push button hides it and runs the host's handler through DblClick. Both
 * buttons share their press handling: ButtonDown sets Tracking, and a release clicks only while it
 * is set. PopUpColorBox is set by the palette's constructor and cleared by its destructor.
 */
#include "controls/ColorButtons.h"

#include "controls/FlatEdge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>

TPopUpColorBox *PopUpColorBox = nullptr;

namespace colorbuttons {

namespace {

// A colour given as the old systems' colour number: blue, green and red
// bytes from high to low.
constexpr QColor FromColorNumber(quint32 N)
{
    // Red is the low byte here, the reverse of QRgb's order: 0xF0CAA6 becomes red 0xA6, green 0xCA
    // and blue 0xF0.
    return QColor(int(N & 0xFF), int((N >> 8) & 0xFF), int((N >> 16) & 0xFF));
}

// The column (or row) of a palette coordinate: the cells are 18 pixels
// apart, and the divisions hand each gap to a neighbour.
int GridStep(int V) { return V < 22 ? V / 21 : V < 40 ? V / 20 : V / 19; }

} // namespace

const std::array<QColor, 20> &StandardColors()
{
    // Built once, on the first call. The position in the array is the cell number that CellRect
    // and CellAt work with, so reordering the entries moves the colours in the palette.
    static const std::array<QColor, 20> colors = {
        FromColorNumber(0xFFFFFF), FromColorNumber(0x0000FF), FromColorNumber(0x00FF00), FromColorNumber(0xFF0000),
        FromColorNumber(0xC0DCC0), FromColorNumber(0x000000), FromColorNumber(0x000080), FromColorNumber(0x008000),
        FromColorNumber(0x800000), FromColorNumber(0xF0CAA6), FromColorNumber(0xC0C0C0), FromColorNumber(0x00FFFF),
        FromColorNumber(0xFFFF00), FromColorNumber(0xFF00FF), FromColorNumber(0xF0FBFF), FromColorNumber(0x808080),
        FromColorNumber(0x008080), FromColorNumber(0x808000), FromColorNumber(0x800080), FromColorNumber(0xA4A0A0),
    };
    return colors;
}

int StandardColorIndex(const QColor &Color)
{
    // No colour is none of them (its RGB value is black's).
    if (!Color.isValid())
        return -1;
    const auto &colors = StandardColors();
    // Only red, green and blue are compared: rgb() leaves out the alpha, so a half-transparent red
    // still matches the standard red.
    for (int i = 0; i < int(colors.size()); ++i)
        if (colors[size_t(i)].rgb() == Color.rgb())
            return i;
    return -1;
}

QRect CellRect(int Cell)
{
    if (Cell == 20)
        return QRect(58, 106, 16, 16);
    // Cell 7 lies in column 7 / 5 = 1 and row 7 % 5 = 2, so it starts at (22, 40). The step of 18
    // leaves two pixels between cells of 16.
    return QRect((Cell / 5) * 18 + 4, (Cell % 5) * 18 + 4, 16, 16);
}

// The cells run from 4 to 73 across and from 4 to 91 down; the area adds one pixel on every side.
bool InGridArea(int X, int Y) { return X >= 3 && X < 75 && Y >= 3 && Y < 93; }

bool InCustomArea(int X, int Y) { return X >= 57 && X < 75 && Y >= 105 && Y < 123; }

int CellAt(int X, int Y, bool HasCustom)
{
    // Without a custom colour, cell 20 is not drawn, so its area must not answer as a cell.
    if (HasCustom && InCustomArea(X, Y))
        return 20;
    // The area test keeps GridStep within columns 0 to 3 and rows 0 to 4. Point (23, 41) gives
    // column 23 / 20 = 1 and row 41 / 19 = 2, so cell 1 * 5 + 2 = 7. In the gap, x = 20 still
    // gives column 0 and x = 21 already gives column 1.
    if (InGridArea(X, Y))
        return GridStep(X) * 5 + GridStep(Y);
    return -1;
}

QPoint PaletteOrigin(const QPoint &Anchor, int ButtonTop, const QRect &Screen)
{
    QPoint at(Anchor.x() - 1, Anchor.y() + 2);
    // On a 1024 by 768 screen with Anchor (1000, 700) and ButtonTop 678, 700 + 128 passes 768, so
    // y becomes 678 - 128 = 550; 1000 + 78 passes 1024, so x becomes 1024 - 78 = 946.
    if (Anchor.y() + PaletteSize.height() > Screen.y() + Screen.height())
        at.setY(ButtonTop - PaletteSize.height());
    if (Anchor.x() + PaletteSize.width() > Screen.x() + Screen.width())
        at.setX(Screen.x() + Screen.width() - PaletteSize.width());
    else if (Anchor.x() < Screen.x())
        at.setX(Screen.x());
    return at;
}

} // namespace colorbuttons

namespace {

// The system's 3-D colours.
QColor BtnFace(const QWidget *W) { return W->palette().color(QPalette::Button); }
QColor BtnHighlight(const QWidget *W) { return W->palette().color(QPalette::Light); }
QColor BtnShadow(const QWidget *W) { return W->palette().color(QPalette::Dark); }
QColor WindowFrame(const QWidget *W) { return W->palette().color(QPalette::Shadow); }

// Width rings inside R: left and top edges in TopLeft, right and bottom
// edges in BottomRight; R shrinks by one on every side per ring.
void Bevel(QPainter &P, QRect &R, const QColor &TopLeft, int Width, const QColor &BottomRight)
{
    // R is changed in place so that the next Bevel call draws inside this one. The size test ends
    // the rings early when a small rectangle is used up.
    for (int i = 0; i < Width && R.width() > 0 && R.height() > 0; ++i) {
        FlatEdge(P, R, TopLeft, BottomRight);
        R.adjust(1, 1, -1, -1);
    }
}

// The face of a push button over R, raised or pressed.
void ButtonFrame(QPainter &P, const QWidget *W, const QRect &R, bool Pressed)
{
    P.fillRect(R, BtnFace(W));
    QRect r = R;
    if (Pressed) {
        Bevel(P, r, BtnShadow(W), 1, BtnHighlight(W));
        Bevel(P, r, WindowFrame(W), 1, BtnFace(W));
    } else {
        Bevel(P, r, BtnHighlight(W), 1, WindowFrame(W));
        Bevel(P, r, BtnFace(W), 1, BtnShadow(W));
    }
}

// The dotted focus rectangle from (2, 2) to (W - 3, H - 3), moved down and
// right while the button is pressed.
void FocusFrame(QPainter &P, QWidget *W, bool Pressed)
{
    QStyleOptionFocusRect option;
    option.initFrom(W);
    // Set after initFrom, which fills in the widget's whole rectangle and would overwrite this
    // one.
    option.rect = QRect(2, 2, W->width() - 5, W->height() - 5);
    if (Pressed)
        option.rect.translate(1, 1);
    option.backgroundColor = BtnFace(W);
    W->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &P, W);
}

bool Inside(const QWidget *W, const QPoint &At)
{
    return At.x() >= 0 && At.x() < W->width() && At.y() >= 0 && At.y() <= W->height();
}

} // namespace

// ----- TPushButtonBase -----------------------------------------------------------------------

TPushButtonBase::TPushButtonBase(QWidget *Parent) : QWidget(Parent) { setFocusPolicy(Qt::StrongFocus); }

// Common start of a press by mouse or Space. Tracking marks the press as taken; while it is false,
// ButtonMove and ButtonUp do nothing and a release is no click. A disabled button returns before
// setting it.
void TPushButtonBase::ButtonDown(const QPoint &At)
{
    Q_UNUSED(At);
    if (!isEnabled())
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    State = 2;
    Tracking = true;
    update();
}

// Raises the button while the held mouse is off it and presses it again when the mouse returns.
// Tracking stays set meanwhile, so leaving and coming back still ends in a click.
void TPushButtonBase::ButtonMove(const QPoint &At)
{
    if (!Tracking)
        return;
    const quint8 state = Inside(this, At) ? 2 : 0;
    if (state != State) {
        State = state;
        update();
    }
}

void TPushButtonBase::ButtonUp(const QPoint &At)
{
    Q_UNUSED(At);
    if (!Tracking)
        return;
    Tracking = false;
    State = 0;
    update();
}

void TPushButtonBase::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton)
        ButtonDown(Event->position().toPoint());
}

void TPushButtonBase::mouseMoveEvent(QMouseEvent *Event) { ButtonMove(Event->position().toPoint()); }

void TPushButtonBase::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // Read before ButtonUp, which clears Tracking. Click comes last, with the button already back
    // to normal, because it may open the palette or run the host's code.
    const bool clicked = Tracking && rect().contains(Event->position().toPoint());
    ButtonUp(Event->position().toPoint());
    if (clicked)
        Click();
}

void TPushButtonBase::keyPressEvent(QKeyEvent *Event)
{
    if (!isEnabled()) {
        Event->ignore();
        return;
    }
    // Space works like the mouse: pressed now, clicked on release. Auto-repeated presses fall
    // through to ignore(), so holding the key starts no second press.
    if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat()) {
        if (State != 2)
            ButtonDown(QPoint(1, 1));
    } else if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        // Enter clicks at once on the key's press and leaves State and Tracking alone.
        Click();
    } else {
        Event->ignore();
    }
}

void TPushButtonBase::keyReleaseEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat() && isEnabled()) {
        // The release of a press the button took is a click, as the mouse's
        // is over the button.
        const bool clicked = Tracking;
        // ButtonUp clears Tracking, so the value had to be saved first, as in the mouse release.
        ButtonUp(QPoint(1, 1));
        if (clicked)
            Click();
    } else {
        Event->ignore();
    }
}

void TPushButtonBase::focusInEvent(QFocusEvent *Event)
{
    QWidget::focusInEvent(Event);
    update();
}

void TPushButtonBase::focusOutEvent(QFocusEvent *Event)
{
    QWidget::focusOutEvent(Event);
    update();
}

void TPushButtonBase::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::PaletteChange)
        update();
}

// ----- TPlainButton --------------------------------------------------------------------------

TPlainButton::TPlainButton(QWidget *Parent) : TPushButtonBase(Parent)
{
    resize(40, 20);
}

void TPlainButton::SetCaption(const QString &Caption)
{
    if (m_caption == Caption)
        return;
    m_caption = Caption;
    update();
}

QChar TPlainButton::Accelerator() const
{
    // Looks for the first "&" that is not doubled. "&More..." gives M; in "A && &b" the pair is
    // skipped as a literal "&" and the result is B. The loop stops one short of the end, so a
    // trailing "&" marks nothing and an empty caption gives null.
    for (qsizetype i = 0; i + 1 < m_caption.size(); ++i) {
        if (m_caption.at(i) != u'&')
            continue;
        if (m_caption.at(i + 1) != u'&')
            return m_caption.at(i + 1).toUpper();
        ++i;
    }
    return QChar();
}

void TPlainButton::Click()
{
    // Inside a palette the click goes to MoreClick, which calls this button's OnClick itself;
    // without the return the handler would run twice.
    if (auto *box = qobject_cast<TPopUpColorBox *>(parentWidget()); box && box->MoreButton == this) {
        box->MoreClick();
        return;
    }
    if (OnClick)
        OnClick(this);
}

void TPlainButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool pressed = State == 2 || State == 3;
    ButtonFrame(p, this, rect(), pressed);
    if (hasFocus())
        FocusFrame(p, this, State == 2);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The text starts a fifth of the way down: at a height of 22, that is y = 4 with 18 pixels
    // left below.
    QRect r(0, height() / 5, width(), height() - height() / 5);
    if (State == 2)
        r.translate(1, 1);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, m_caption);
}

// ----- TColorPickButton ----------------------------------------------------------------------

TColorPickButton::TColorPickButton(QWidget *Parent) : TPushButtonBase(Parent)
{
    // Tells Qt not to clear the background first, so paintEvent must cover the whole widget;
    // ButtonFrame's fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(46, 24);
}

TColorPickButton::~TColorPickButton()
{
    // The palette keeps a plain pointer to this button, so it goes first, while the button still
    // exists. Its destructor clears PopUpColorBox.
    if (PopUpColorBox && PopUpColorBox->Owner() == this)
        delete PopUpColorBox;
}

void TColorPickButton::SetColor(const TColor &Value)
{
    // No colour is a value of its own, apart from black.
    if (Value.isValid() == m_color.isValid() && Value.rgb() == m_color.rgb())
        return;
    // Stored before OnColorChange runs, so the handler reads the new colour from Color(). An equal
    // colour never gets here and tells nobody; a difference in alpha alone counts as equal.
    m_color = Value;
    if (OnColorChange)
        OnColorChange(this);
    update();
}

void TColorPickButton::Click()
{
    // Deleted at once rather than closed, since close() would put the deletion off to the event
    // loop. The destructor clears the global before the new palette sets it.
    if (PopUpColorBox)
        delete PopUpColorBox;
    auto *box = new TPopUpColorBox(this);
    // The point that PaletteOrigin expects: for a button 24 high it is (1, 22), one pixel in from
    // the left and two above the lower end.
    const QPoint anchor = mapToGlobal(QPoint(1, height() - 2));
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->geometry() : QRect(0, 0, 1024, 768);
    box->move(colorbuttons::PaletteOrigin(anchor, mapToGlobal(QPoint(0, 0)).y(), area));
    box->show();
    if (OnClick)
        OnClick(this);
}

void TColorPickButton::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
    // Tells the next ButtonDown to swallow its press. After a real double click,
    // mouseDoubleClickEvent calls ButtonDown right away; MoreClick has no press to follow and
    // clears the flag itself.
    DblClickPending = true;
}

void TColorPickButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    const bool moved = State == 2;
    // 1. and 2.
    ButtonFrame(p, this, rect(), State == 2 || State == 3);
    if (hasFocus())
        FocusFrame(p, this, moved);
    // 3. The arrow: a small downward triangle at the right.
    const int shift = moved ? 1 : 0;
    {
        const QRect box(QPoint(w - 12, h / 2 - 3), QPoint(w - 1, h / 2 + 2)); // right and bottom inclusive
        const int half = (box.height()) / 2;
        const int cx = box.left() + (box.width() + 1) / 2;
        const int base = box.bottom() + 1 - (box.height() - 1) / 4;
        p.setPen(isEnabled() ? QColor(Qt::black) : BtnShadow(this));
        // Each row is two pixels shorter than the one above. At 46 by 24, half is 3, cx 40 and
        // base 14, which gives rows of 5, 3 and 1 pixels at y = 11, 12 and 13.
        for (int i = half; i >= 1; --i)
            p.drawLine(cx - i + shift, base - i + shift, cx + i - 2 + shift, base - i + shift);
    }
    // 4. The swatch, framed in black, with an etched line at its right.
    const QRect swatch = QRect(QPoint(5, 5), QPoint(w - 16, h - 8)).translated(shift, shift);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect reach one pixel past the rectangle at the right and bottom,
    // so moving only the left and top puts the frame just outside the swatch on all sides.
    p.drawRect(swatch.adjusted(-1, -1, 0, 0));
    p.setPen(BtnShadow(this));
    p.drawLine(swatch.right() + 4, swatch.top(), swatch.right() + 4, swatch.bottom());
    p.setPen(BtnHighlight(this));
    p.drawLine(swatch.right() + 5, swatch.top(), swatch.right() + 5, swatch.bottom());
    // No colour shows as an empty swatch.
    p.fillRect(swatch, isEnabled() && m_color.isValid() ? m_color : BtnFace(this));
}

void TColorPickButton::ButtonDown(const QPoint &At)
{
    Q_UNUSED(At);
    if (!isEnabled())
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!DblClickPending) {
        State = 2;
        update();
    }
    // The press that belongs to a double click uses up the flag and leaves Tracking false, so the
    // release after it does not open the palette.
    if (DblClickPending) {
        DblClickPending = false;
        Tracking = false;
        State = 0;
        update();
    } else {
        Tracking = true;
    }
}

void TColorPickButton::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // DblClick must come before ButtonDown, which reads the flag it sets.
    if (isEnabled())
        DblClick();
    ButtonDown(Event->position().toPoint());
}

void TColorPickButton::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    update();
}

// ----- TPopUpColorBox ------------------------------------------------------------------------

TPopUpColorBox::TPopUpColorBox(TColorPickButton *Owner) : QWidget(Owner, Qt::Popup | Qt::FramelessWindowHint), m_owner(Owner)
{
    setObjectName(QStringLiteral("PopUpColorBox"));
    // close() therefore also frees the palette, but only once control is back in the event loop;
    // members can still be used right after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt sends moves only while a mouse button is held, and the frame could not
    // follow the free mouse.
    setMouseTracking(true);
    setFixedSize(colorbuttons::PaletteSize);
    PopUpColorBox = this;
    // 1. and 2.
    HotIndex = NoCell;
    CurrentColor = Owner->Color();
    const int index = colorbuttons::StandardColorIndex(CurrentColor);
    // No colour is shown in no cell, so none is framed.
    IsCustom = index < 0 && CurrentColor.isValid();
    // Pure blue is standard colour 3 and frames cell 3, a colour outside the table frames cell 20,
    // and an invalid one gives NoCell, which paintEvent does not frame.
    FramedIndex = quint8(index >= 0 ? index : IsCustom ? 20 : NoCell);
    // 3.
    MoreButton = new TPlainButton(this);
    MoreButton->setObjectName(QStringLiteral("MoreButton"));
    MoreButton->setGeometry(3, 101, 53, 22);
    MoreButton->SetCaption(Owner->ButtonCaption());
    // The button has the keyboard focus, so Space and Enter work on it. Keys it ignores go on to
    // its parent, the palette, whose keyPressEvent handles Escape and the accelerator.
    MoreButton->setFocus();
    setFocusProxy(MoreButton);
    // 4.
    CloseOnDeactivate = true;
}

TPopUpColorBox::~TPopUpColorBox()
{
    // Cleared only when it still points here, so that a palette freed late does not wipe out the
    // entry of a newer one.
    if (PopUpColorBox == this)
        PopUpColorBox = nullptr;
}

void TPopUpColorBox::DrawCell(QPainter &Canvas, int Cell, const QColor &Colour, bool Framed)
{
    QRect r = colorbuttons::CellRect(Cell);
    if (Framed) {
        // A black, white and black ring on the cell's edge.
        const QRect inner = r.adjusted(2, 2, -2, -2);
        // Only the rings are drawn, not the colour, so the cell must have been painted unframed
        // before. For cell 0 they start at 3, 4 and 5 and end at 20, 19 and 18.
        Canvas.setBrush(Qt::NoBrush);
        Canvas.setPen(Qt::black);
        Canvas.drawRect(inner.adjusted(-3, -3, 2, 2));
        Canvas.drawRect(inner.adjusted(-1, -1, 0, 0));
        Canvas.setPen(Qt::white);
        Canvas.drawRect(inner.adjusted(-2, -2, 1, 1));
        return;
    }
    Canvas.fillRect(r.adjusted(-1, -1, 1, 1), BtnFace(this));
    // The two bevels shrink r from 16 to 12 pixels a side, and the colour fills what is left.
    Bevel(Canvas, r, BtnShadow(this), 1, BtnHighlight(this));
    Bevel(Canvas, r, WindowFrame(this), 1, BtnFace(this));
    Canvas.fillRect(r, Colour);
}

void TPopUpColorBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // 1. The raised frame.
    p.fillRect(rect(), BtnFace(this));
    QRect r = rect();
    Bevel(p, r, BtnHighlight(this), 1, WindowFrame(this));
    Bevel(p, r, BtnHighlight(this), 1, BtnShadow(this));
    // 2. and 3. The cells.
    const auto &colors = colorbuttons::StandardColors();
    // All cells are drawn plain first; the framed one then gets its rings on top.
    for (int k = 0; k < 20; ++k)
        DrawCell(p, k, colors[size_t(k)], false);
    if (IsCustom)
        DrawCell(p, 20, CurrentColor, false);
    // 4. The framed cell.
    if (FramedIndex <= 20)
        DrawCell(p, FramedIndex, FramedIndex == 20 ? CurrentColor : colors[FramedIndex % 20], true);
    // 5. The etched separator.
    p.setPen(BtnShadow(this));
    p.drawLine(4, 96, 74, 96);
    p.setPen(BtnHighlight(this));
    p.drawLine(4, 97, 74, 97);
}

void TPopUpColorBox::PaletteMouseMove(int X, int Y)
{
    const int target = colorbuttons::CellAt(X, Y, IsCustom);
    // Off the cells both indexes stay as they are, so the last cell keeps its frame.
    if (target < 0)
        return;
    if (target != HotIndex && target != FramedIndex) {
        // The frame follows the mouse.
        HotIndex = quint8(target);
        FramedIndex = quint8(target);
        update();
    } else if (target == FramedIndex && HotIndex == NoCell) {
        // The mouse came onto the cell framed at the opening.
        HotIndex = FramedIndex;
    }
}

void TPopUpColorBox::PaletteMouseDown(int X, int Y)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Takes the cell from the last move, not from the point. PaletteMouseUp compares against it.
    PressedIndex = HotIndex;
}

void TPopUpColorBox::PaletteMouseUp(int X, int Y)
{
    // Press and release must belong to the same cell. A release with no press before it finds
    // PressedIndex still at NoCell and picks nothing once the mouse has been on a cell.
    if (PressedIndex != HotIndex)
        return;
    // HotIndex keeps the last cell after the mouse has left it, so the release point is tested as
    // well. NoCell is 22 and fits neither branch.
    if (HotIndex == 20 && IsCustom && colorbuttons::InCustomArea(X, Y))
        Pick(CurrentColor);
    else if (HotIndex < 20 && colorbuttons::InGridArea(X, Y))
        Pick(colorbuttons::StandardColors()[HotIndex]);
}

void TPopUpColorBox::Pick(const QColor &Color)
{
    // The palette goes out of sight before the owner tells of the change
    // (its host may ask a question about it).
    hide();
    // Color may refer to this palette's CurrentColor. close() only schedules the deletion, so the
    // reference still holds when SetColor copies it.
    TColorPickButton *owner = m_owner;
    close();
    owner->SetColor(Color);
}

void TPopUpColorBox::MoreClick()
{
    // Keeps a loss of activation from closing the palette while the host's handler runs, since
    // MoreButton and m_owner are needed until then.
    CloseOnDeactivate = false;
    hide();
    TColorPickButton *owner = m_owner;
    owner->DblClick();
    if (MoreButton->OnClick)
        MoreButton->OnClick(MoreButton);
    // DblClick left the flag set for a press that does not come here; left alone, it would swallow
    // the next real press on the colour button.
    owner->DblClickPending = false;
    CloseOnDeactivate = true;
    // The palette is already hidden, but only close() brings about its deletion.
    close();
}

void TPopUpColorBox::mousePressEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    // A popup window also gets the presses made outside it, with coordinates beyond its own
    // rectangle.
    if (!rect().contains(at)) {
        // A press outside the palette takes it away.
        close();
        return;
    }
    PaletteMouseDown(at.x(), at.y());
}

void TPopUpColorBox::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    PaletteMouseMove(at.x(), at.y());
}

void TPopUpColorBox::mouseReleaseEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    PaletteMouseUp(at.x(), at.y());
}

void TPopUpColorBox::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    const QChar accelerator = MoreButton->Accelerator();
    // The letter works alone, without Alt, and in either case: for "&More..." both m and M click.
    // Keys that give no text, such as arrows, are passed on.
    if (!accelerator.isNull() && MoreButton->isEnabled() && !Event->text().isEmpty()
        && Event->text().at(0).toUpper() == accelerator) {
        MoreButton->Click();
        return;
    }
    QWidget::keyPressEvent(Event);
}

bool TPopUpColorBox::event(QEvent *Event)
{
    // The visibility test leaves out a palette that was hidden first, as Pick and MoreClick do
    // before their own close().
    if (Event->type() == QEvent::WindowDeactivate && CloseOnDeactivate && isVisible()) {
        close();
        return true;
    }
    return QWidget::event(Event);
}
