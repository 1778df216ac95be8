#pragma once

// TFlatButton: a flat picture button in the manner of a browser's tool bar.
// It shows a picture of an image list and an optional caption, rises with a
// thin bevel while the mouse is over it, sinks while pressed, can latch down
// inside a group of buttons of the same parent, and can drop a menu down.
// The main window's tool bar and icon bar are made of these buttons, and
// several dialogs place them in their forms.

#include <QFlags>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class TImageList;

class TFlatButton : public QWidget
{
    Q_OBJECT

public:
    // Where the picture stands relative to the caption.
    enum TButtonLayout { blBitmapTop, blBitmapBottom, blBitmapLeft, blBitmapRight };
    enum TButtonOption {
        boIconOnly = 0x01,        // no caption; the caption becomes the hint
        boPopupMark = 0x02,       // a small triangle when a menu drops down
        boShowBevel = 0x04,       // the bevel while hot, pressed or latched
        boShowDownPattern = 0x08, // a latched button's face is dotted
        boWordWrap = 0x10,        // the caption breaks into lines
        boSeparatorMark = 0x20,   // a line right of the picture when no menu drops down
    };
    Q_DECLARE_FLAGS(TButtonOptions, TButtonOption)
    enum TButtonStyle { bsNormal, bsDivider };
    // Up, pressed (the left button held over an unlatched button), disabled
    // (taken when painting) or latched (Down).
    enum TButtonState { bsUp, bsPressed, bsDisabled, bsLatched };

    explicit TFlatButton(QWidget *Parent = nullptr);
    ~TFlatButton() override;

    // Pictures at rest, while hot, pressed or latched, and while disabled.
    // Not owned; a list that goes away is dropped.
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *Value);
    TImageList *HotImages() const { return m_hotImages; }
    void SetHotImages(TImageList *Value);
    TImageList *DisabledImages() const { return m_disabledImages; }
    void SetDisabledImages(TImageList *Value);

    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int Value);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout Value);
    // Distance of the picture from the edge; -1 centres it, and the first
    // painting then fixes the centred distance. Values below -1 are refused.
    int Margin() const { return m_margin; }
    void SetMargin(int Value);
    // Distance between picture and caption; -1 spreads them evenly.
    int Spacing() const { return m_spacing; }
    void SetSpacing(int Value);
    TButtonOptions Options() const { return m_options; }
    void SetOptions(TButtonOptions Value);
    // Kept; it does not change the drawing.
    TButtonStyle Style() const { return m_style; }
    void SetStyle(TButtonStyle Value);

    // A non-zero group index makes the button latch; one button of a group
    // of the same parent is down at a time.
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return m_down; }
    void SetDown(bool Value);
    // Whether the latched button of the group may be released.
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool Value);

    // The menu a press drops down under the button; not owned.
    QMenu *DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(QMenu *Value);
    // A menu kept for the owner's own handlers; the button never pops it up.
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *Value) { m_popupMenu = Value; }

    // The help topic of the button, for the owner's help mode.
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int Value);

    // "&" marks the access key.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Value);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Value) { setToolTip(Value); }

    // The button follows Action's enabled state, visibility and hint, and a
    // click triggers it. Not owned.
    QAction *Action() const { return m_action; }
    void SetAction(QAction *Value);

    TButtonState State() const { return m_state; }
    bool Hot() const { return m_hot; }

    // Runs OnClick, then triggers the action.
    virtual void Click();

    std::function<void(TFlatButton *Sender)> OnClick;
    std::function<void(TFlatButton *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseDown;
    std::function<void(TFlatButton *Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
    std::function<void(TFlatButton *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseUp;

    // The place of the picture and the caption in a button of this size, as
    // the next painting computes them (which may fix Margin).
    struct TButtonGeometry
    {
        QPoint imagePos;
        QRect captionRect;
    };
    TButtonGeometry ComputeGeometry(const QRect &Client);

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void SetList(QPointer<TImageList> &Slot, QMetaObject::Connection &Link, TImageList *Value);
    void DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &At);
    void ReadHotState();
    void TellGroup();
    void GroupButtonPressed(TFlatButton *Sender);
    void SyncWithAction();
    QSize CaptionSize(int Width) const;
    int CaptionFlags() const;

    QPointer<TImageList> m_images;
    QPointer<TImageList> m_hotImages;
    QPointer<TImageList> m_disabledImages;
    QMetaObject::Connection m_imagesLink, m_hotLink, m_disabledLink;
    int m_imageIndex = 0;
    TButtonLayout m_layout = blBitmapTop;
    int m_margin = -1;
    int m_spacing = 4;
    TButtonOptions m_options = TButtonOptions(boPopupMark | boShowBevel | boShowDownPattern | boSeparatorMark);
    TButtonStyle m_style = bsNormal;
    int m_groupIndex = 0;
    bool m_down = false;
    bool m_allowAllUp = false;
    QPointer<QMenu> m_dropDownMenu;
    QPointer<QMenu> m_popupMenu;
    int m_helpContext = 0;
    QString m_caption;
    int m_shortcutId = 0;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_actionLink;

    TButtonState m_state = bsUp;
    bool m_hot = false;
    bool m_dragging = false;
    bool m_clicked = false;    // the left button went down on the button
    bool m_inMouseDown = false; // re-entry guard of the press handling
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFlatButton::TButtonOptions)
