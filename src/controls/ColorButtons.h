#pragma once

// The colour picker of the dialogs: TColorPickButton, a push button showing
// its colour as a swatch with a small arrow, which drops down
// TPopUpColorBox, a palette of the 20 standard colours (with the button's
// own colour in a cell of its own when it is not one of them) and a button
// for more colours. A host reads Color and OnColorChange, and opens its
// full colour chooser from OnDblClick, which the palette's more-colours
// button fires too. TPlainButton is that more-colours button.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

using TColor = QColor;
using TNotifyEvent = std::function<void(QObject *Sender)>;

namespace colorbuttons {

// The 20 standard colours, in the palette's cell order (the static colours
// of the old systems' palette).
const std::array<QColor, 20> &StandardColors();

// The palette's index of Color among the standard colours, -1 when it is not
// one of them.
int StandardColorIndex(const QColor &Color);

// The palette's cells: 0..19 the standard colours, 4 columns of 5 filled
// column by column; 20 the custom colour beside the more-colours button.
QRect CellRect(int Cell);

// The cell under a point of the palette: a standard cell of the grid area,
// 20 for the custom cell's area when the palette shows one, -1 elsewhere.
int CellAt(int X, int Y, bool HasCustom);

// Whether a point lies in the grid area, or in the custom cell's area.
bool InGridArea(int X, int Y);
bool InCustomArea(int X, int Y);

// The palette's size, and the top-left corner it opens at for a button
// whose client point (1, height - 2) is Anchor on the screen and whose top
// edge is at ButtonTop: just below the button, or above it where the
// screen ends below, and moved left to end at the screen's right edge, or
// right to start at its left edge.
inline constexpr QSize PaletteSize{78, 128};
QPoint PaletteOrigin(const QPoint &Anchor, int ButtonTop, const QRect &Screen);

} // namespace colorbuttons

class TPopUpColorBox;

// What the palette's buttons share: a 3-D push button that is pressed while
// the left button (or Space) is held on it, tracks the mouse in and out, and
// clicks on a release over it (or on Enter).
class TPushButtonBase : public QWidget
{
    Q_OBJECT
public:
    explicit TPushButtonBase(QWidget *Parent = nullptr);

    virtual void Click() = 0;

    bool Tracking = false;
    quint8 State = 0; // 0 normal, 2 pressed

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void changeEvent(QEvent *Event) override;

    virtual void ButtonDown(const QPoint &At);
    void ButtonMove(const QPoint &At);
    void ButtonUp(const QPoint &At);
};

// The more-colours button of the palette: a plain 3-D push button whose
// caption's "&" letter clicks it.
class TPlainButton : public TPushButtonBase
{
    Q_OBJECT
public:
    explicit TPlainButton(QWidget *Parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Caption);
    // The caption's accelerator letter, upper-cased; null without one.
    QChar Accelerator() const;

    TNotifyEvent OnClick;
    void Click() override;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QString m_caption;
};

class TColorPickButton : public TPushButtonBase
{
    Q_OBJECT
public:
    explicit TColorPickButton(QWidget *Parent = nullptr);
    ~TColorPickButton() override;

    TColor Color() const { return m_color; }
    // A different colour is stored, told to OnColorChange and shown.
    void SetColor(const TColor &Value);
    QString ButtonCaption() const { return m_buttonCaption; }
    void SetButtonCaption(const QString &Value) { m_buttonCaption = Value; }

    TNotifyEvent OnColorChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Opens the palette below the button, then tells OnClick.
    void Click() override;
    // Tells OnDblClick; the press that follows is not a click.
    virtual void DblClick();

    bool DblClickPending = false;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void ButtonDown(const QPoint &At) override;

private:
    TColor m_color = QColor(0xFF, 0xFF, 0xFF);
    QString m_buttonCaption = QStringLiteral("&More...");
};

// The palette a colour button drops down. It frees itself when closed.
class TPopUpColorBox : public QWidget
{
    Q_OBJECT
public:
    explicit TPopUpColorBox(TColorPickButton *Owner);
    ~TPopUpColorBox() override;

    TColorPickButton *Owner() const { return m_owner; }

    static constexpr quint8 NoCell = 22;
    quint8 HotIndex = NoCell; // the cell under the mouse; NoCell none yet
    quint8 FramedIndex = 0;   // the cell drawn framed; NoCell for no colour
    quint8 PressedIndex = NoCell;
    TColor CurrentColor;    // the owner's colour when the palette opened
    bool IsCustom = false;  // CurrentColor is no standard colour: cell 20 shows it
    bool CloseOnDeactivate = true;
    TPlainButton *MoreButton = nullptr;

    // The palette's mouse, as its window gets it.
    void PaletteMouseMove(int X, int Y);
    void PaletteMouseDown(int X, int Y);
    void PaletteMouseUp(int X, int Y);
    // The more-colours button: the owner's OnDblClick chooses the colour.
    void MoreClick();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    void DrawCell(QPainter &Canvas, int Cell, const QColor &Colour, bool Framed);
    void Pick(const QColor &Color);

    TColorPickButton *m_owner;
};

// The one open palette, nullptr when none.
extern TPopUpColorBox *PopUpColorBox;
