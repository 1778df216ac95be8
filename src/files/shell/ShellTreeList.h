#pragma once

// The tree and list view bases of the shell controls (and of the project
// manager's list): custom drawing through a draw-state object, pictures from
// image lists with overlays and a dimmed ("cut") look, a colour, and
// context-menu requests from the mouse, the Menu key and Shift+F10.
//
// Items come from a model. A model tells the views how to draw an item
// through these roles (all optional):
//   ImageIndexRole     int, the picture in the view's image list (-1: none);
//   SelectedIndexRole  int, the tree's picture for a selected node;
//   OverlayIndexRole   int, an overlay of the image list (-1: none; 0 the
//                      shared-folder hand, 1 the shortcut arrow);
//   CutRole            bool, the picture drawn dimmed (hidden items).
//
// Custom drawing. For every paint the view makes a draw-state object
// (TShTvCustomDraw or TShLvCustomDraw), Inits it with the record of the
// stage (TShCustomDrawInfo), hands it to CustomDrawHook, whose default
// raises OnCustomDraw (every stage) and OnCustomDrawItem (item stages), and
// then Applies it:
//   CDDS_PREPAINT (1)          before the view paints; WantItemDraw asks
//                              for the item stages (the list always has
//                              them; the tree when an event is set);
//   CDDS_ITEMPREPAINT (65537)  before an item: SetFont, SetFontColor and
//                              SetBrush change its look, SkipDefault leaves
//                              it to the event (draw on DrawInfo->Canvas);
//   CDDS_ITEMPOSTPAINT (65538) after the item is drawn;
//   CDDS_POSTPAINT (2)         after the view painted.
//
// Context menus. A request at a point (a right click, or the keyboard: the
// Menu key or Shift+F10) goes to ContextHook with the control's own
// PopupMenu; the hook may show a menu of its own and set Menu to nullptr,
// or choose another one; the menu left is shown at the point. A keyboard
// request asks at the centre of an item's rectangle:
//   tree: the drop-highlighted node, else the current node;
//   list: the focused item when it is selected, else the first selected one;
// or at the control's top left corner when there is none. On the tree a
// right click on a node first goes to RightClickHook with that node; when
// the hook leaves no menu, the request at the point follows.
//
// Building on them. A shell list derives from TShCustomListView, sets a
// model whose rows carry TShListData (ShellControls.h) and answers
// Qt::DisplayRole (column 0: DisplayName, 1 to 3: ColumnText) and
// ImageIndexRole (platform::shell::ItemIconIndex of AbsoluteIdList) only
// when asked, so a fill just enumerates, inserts and sorts; it gives the
// views the system image lists (SetSmallImages, SetLargeImages: one index
// serves both sizes) and overrides ContextHook, KeyDownHook, BeginDrag and
// DragHook. A shell tree derives from TShCustomTreeView the same way, over a
// model of TShTreeData, and overrides GetImageIndex to fill icons on demand.

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QHeaderView;
class QItemSelectionModel;
class QListView;
class QMenu;
class QStandardItemModel;
class TImageList;
class TShContextKeys;

enum TShItemRole : int {
    ImageIndexRole = Qt::UserRole + 100,
    SelectedIndexRole,
    OverlayIndexRole,
    CutRole,
};

// Custom-draw stages and results (the platform's values).
enum : int {
    CDDS_PREPAINT = 1,
    CDDS_POSTPAINT = 2,
    CDDS_ITEMPREPAINT = 65537,
    CDDS_ITEMPOSTPAINT = 65538,
};
enum : int {
    CDRF_DODEFAULT = 0x00,
    CDRF_NEWFONT = 0x02,
    CDRF_SKIPDEFAULT = 0x04,
    CDRF_NOTIFYPOSTPAINT = 0x10,
    CDRF_NOTIFYITEMDRAW = 0x20,
    CDRF_NOTIFYSUBITEMDRAW = 0x20,
};

// The record of one custom-draw stage.
struct TShCustomDrawInfo
{
    int DrawStage = 0;
    QPainter *Canvas = nullptr;
    QRect Rect;                             // the view's or the item's
    QModelIndex Item;                       // item stages
    QStyleOptionViewItem *Option = nullptr; // item stages: how the item is drawn
    QColor TextColor;                       // the current text colour
    QColor TextBkColor;                     // the current background colour
};

// The draw state of one custom-draw stage.
class TShCustomDraw
{
public:
    explicit TShCustomDraw(QAbstractItemView *Control);
    virtual ~TShCustomDraw() = default;

    QAbstractItemView *Control = nullptr;
    bool FontChanged = false;
    bool BrushChanged = false;
    bool WantItemDraw = false;
    bool SkipDefault = false;
    bool KeepResult = false;
    TShCustomDrawInfo *DrawInfo = nullptr;
    int *Result = nullptr;

    // Starts a stage (every flag cleared, font and brush made anew).
    virtual void Init(TShCustomDrawInfo *Info, int *Result);
    // The control's font; its colour is the stage's text colour.
    QFont Font() const;
    QColor FontColor() const;
    void SetFont(const QFont &Font);
    void SetFontColor(const QColor &Color);
    // A solid brush of the stage's background colour.
    QBrush Brush() const;
    void SetBrush(const QBrush &Brush);
    // Puts the changes into the stage's record and result.
    virtual void Apply();

protected:
    std::optional<QFont> m_font;
    QColor m_fontColor;
    std::optional<QBrush> m_brush;
};

// The tree's variant: the result is cleared first unless KeepResult.
class TShTvCustomDraw : public TShCustomDraw
{
public:
    using TShCustomDraw::TShCustomDraw;
    void Apply() override;
};

// The list's variant: the result is always cleared first.
class TShLvCustomDraw : public TShCustomDraw
{
public:
    using TShCustomDraw::TShCustomDraw;
    void Apply() override;
};

// ----- Tree --------------------------------------------------------------------------

class TShCustomTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TShCustomTreeView(QWidget *Parent = nullptr);
    ~TShCustomTreeView() override;

    using TShTvCustomDrawEvent = std::function<void(TShCustomTreeView *Sender, TShCustomDraw *CD, const QModelIndex &Node)>;
    TShTvCustomDrawEvent OnCustomDraw;     // every stage (Node invalid at the view's stages)
    TShTvCustomDrawEvent OnCustomDrawItem; // item stages

    // The menu a context request shows unless a hook takes it.
    QPointer<QMenu> PopupMenu;

    // The node pictures (the tree's image list).
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *Images);
    // The background colour; an invalid colour is the platform's default.
    QColor Color() const { return m_color; }
    void SetColor(const QColor &Color);

    // The node drawn as drop target.
    QModelIndex DropHighlighted() const { return m_dropHighlighted; }
    void SetDropHighlighted(const QModelIndex &Node);

    // True while a context request is handled.
    bool ContextRequestActive() const { return m_requestActive; }

    // Asks for the context menu as the keyboard does; where it shows.
    void KeyboardContextRequest();
    QPoint KeyboardRequestPoint() const;
    // Asks for the context menu at Point (viewport co-ordinates).
    void ContextRequest(const QPoint &Point);

    // The picture of Node: its ImageIndexRole (SelectedIndexRole when
    // selected and the model has one).
    virtual int GetImageIndex(const QModelIndex &Node, bool Selected) const;

    // Paints one item (the delegate's call).
    void PaintItem(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index,
                   const std::function<void(const QStyleOptionViewItem &)> &Default);

protected:
    virtual TShCustomDraw *CreateCustomDraw();
    virtual void CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Node);
    virtual void RightClickHook(const QModelIndex &Node, QMenu *&Menu);
    virtual void ContextHook(const QPoint &Point, QMenu *&Menu);

    void paintEvent(QPaintEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    void ShowMenuAt(QMenu *Menu, const QPoint &Point);
    int RunStage(int Stage, QPainter *Painter, const QRect &Rect, const QModelIndex &Item, QStyleOptionViewItem *Option);

    QPointer<TImageList> m_images;
    QColor m_color;
    QPersistentModelIndex m_dropHighlighted;
    bool m_requestActive = false;
    bool m_itemStages = false;
    std::unique_ptr<TShContextKeys> m_contextKeys;
};

// ----- List --------------------------------------------------------------------------

// The four looks of the list.
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// A list of items in one of four styles over one model and one selection:
// large icons, small icons (in rows), a list (in columns) and details (a
// row per item with the model's columns under a header).
class TShCustomListView : public QFrame
{
    Q_OBJECT

public:
    explicit TShCustomListView(QWidget *Parent = nullptr);
    ~TShCustomListView() override;

    // The model (by default an empty QStandardItemModel, Items()); the
    // selection is shared by the styles.
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *Model);
    QItemSelectionModel *selectionModel() const;
    // The default model; nullptr once another was set.
    QStandardItemModel *Items() const;

    TViewStyle ViewStyle() const { return m_style; }
    void SetViewStyle(TViewStyle Style);
    // The view showing now, the icon and list styles' view, the details view.
    QAbstractItemView *View() const;
    QListView *IconView() const { return m_iconView; }
    QTreeView *ReportView() const { return m_reportView; }
    QHeaderView *Header() const;

    TImageList *SmallImages() const { return m_smallImages; }
    TImageList *LargeImages() const { return m_largeImages; }
    void SetSmallImages(TImageList *Images);
    void SetLargeImages(TImageList *Images);
    // The list the current style draws from.
    TImageList *CurrentImages() const;

    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool On);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool On);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &Color);
    // Whether items can be dragged out of the list, and dropped on it, in
    // every style.
    void SetDragEnabled(bool On);
    void SetDropsAccepted(bool On);
    bool DragEnabled() const { return m_dragEnabled; }
    bool DropsAccepted() const { return m_dropsAccepted; }

    // Focus and selection (items are column 0 indexes).
    QModelIndex ItemFocused() const;
    void SetItemFocused(const QModelIndex &Item);
    QModelIndexList SelectedItems() const;
    QModelIndex Selected() const; // the first selected item
    // An item's rectangle and the item at a point, in this control's
    // co-ordinates.
    QRect ItemRect(const QModelIndex &Item) const;
    QModelIndex ItemAt(const QPoint &Point) const;
    // Label editing.
    void EditItem(const QModelIndex &Item);
    bool IsEditing() const;

    // The item drawn as drop target.
    QModelIndex DropHighlighted() const { return m_dropHighlighted; }
    void SetDropHighlighted(const QModelIndex &Item);

    // Set from the start of a drag of items until it ends; the button that
    // started it.
    bool DragActive() const { return m_dragActive; }
    Qt::MouseButton DragButton() const { return m_dragButton; }

    using TShLvCustomDrawEvent = std::function<void(TShCustomListView *Sender, TShCustomDraw *CD, const QModelIndex &Item)>;
    TShLvCustomDrawEvent OnCustomDraw;
    TShLvCustomDrawEvent OnCustomDrawItem;
    // An item opened by a double click or Enter.
    std::function<void(QObject *Sender, const QModelIndex &Item)> OnDblClick;
    QPointer<QMenu> PopupMenu;

    void KeyboardContextRequest();
    QPoint KeyboardRequestPoint() const; // in this control's co-ordinates
    void ContextRequest(const QPoint &Point);

    // What the inner views hand over (not for other callers).
    void PaintItem(QAbstractItemView *View, QPainter *Painter, const QStyleOptionViewItem &Option,
                   const QModelIndex &Index, const std::function<void(const QStyleOptionViewItem &)> &Default);
    int RunStage(QAbstractItemView *View, int Stage, QPainter *Painter, const QRect &Rect, const QModelIndex &Item,
                 QStyleOptionViewItem *Option);
    bool InnerKeyPress(QKeyEvent *Event);
    void InnerContextMenu(QAbstractItemView *View, QContextMenuEvent *Event);
    void InnerStartDrag(QAbstractItemView *View, Qt::DropActions Actions,
                        const std::function<void(Qt::DropActions)> &Default);
    bool InnerDragEvent(QEvent *Event);
    void InnerMousePress(QMouseEvent *Event);

protected:
    virtual TShCustomDraw *CreateCustomDraw();
    virtual void CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Item);
    virtual void ContextHook(const QPoint &Point, QMenu *&Menu);
    // A key pressed in the list; true when it was used (the view then does
    // nothing more with it).
    virtual bool KeyDownHook(QKeyEvent *Event);
    // A drag of the selected items begins with Button; the default drags
    // them as the model offers them.
    virtual void BeginDrag(Qt::MouseButton Button, Qt::DropActions Actions,
                           const std::function<void(Qt::DropActions)> &Default);
    // Drags over the list (enter, move, leave, drop events on its views);
    // true when used. The default uses none.
    virtual bool DragHook(QEvent *Event);

private:
    void ApplyStyle();
    void ApplyDragAndDrop();
    void ShowMenuAt(QMenu *Menu, const QPoint &Point);

    QAbstractItemModel *m_model = nullptr;
    QStandardItemModel *m_ownModel = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    QListView *m_iconView = nullptr;
    QTreeView *m_reportView = nullptr;
    TViewStyle m_style = vsIcon;
    QPointer<TImageList> m_smallImages;
    QPointer<TImageList> m_largeImages;
    bool m_multiSelect = true;
    bool m_readOnly = false;
    bool m_dragEnabled = false;
    bool m_dropsAccepted = false;
    QColor m_color;
    QPersistentModelIndex m_dropHighlighted;
    bool m_dragActive = false;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    bool m_requestActive = false;
    bool m_itemStages = true;
    std::unique_ptr<TShContextKeys> m_contextKeys;
};
