// The list view base: one model shown in four styles by two inner views.

#include "files/shell/ShellTreeList.h"
#include "files/shell/ShellTreeList_p.h"

#include "controls/ImageList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QMenu>
#include <QPainter>
#include <QStackedLayout>
#include <QStandardItemModel>

namespace {
// An inner view of the list: hands its paints, keys, menus and drags to the
// list.
template <class Base>
class TShListInnerView : public Base
{
public:
    explicit TShListInnerView(TShCustomListView *Owner)
        : Base(Owner)
        , m_owner(Owner)
    {
    }

    // state() is protected in the Qt views, so the inner view passes the answer on for IsEditing.
    bool Editing() const { return this->state() == QAbstractItemView::EditingState; }

protected:
    // Wraps the base painting between the two view stages. RunStage on the owner also settles
    // whether items get their own stages, so it has to run before Base::paintEvent, during which
    // the delegate calls PaintItem.
    void paintEvent(QPaintEvent *Event) override
    {
        int r = 0;
        {
            // This painter must be gone before the base class paints on the same viewport, hence
            // the inner block.
            QPainter p(this->viewport());
            r = m_owner->RunStage(this, CDDS_PREPAINT, &p, this->viewport()->rect(), QModelIndex(), nullptr);
        }
        if (!(r & CDRF_SKIPDEFAULT))
            Base::paintEvent(Event);
        QPainter p(this->viewport());
        m_owner->RunStage(this, CDDS_POSTPAINT, &p, this->viewport()->rect(), QModelIndex(), nullptr);
    }
    void keyPressEvent(QKeyEvent *Event) override
    {
        if (!m_owner->InnerKeyPress(Event))
            Base::keyPressEvent(Event);
    }
    void contextMenuEvent(QContextMenuEvent *Event) override { m_owner->InnerContextMenu(this, Event); }
    void mousePressEvent(QMouseEvent *Event) override
    {
        // The button is noted before the base class sees the press, because startDrag is not told
        // which button began the drag.
        m_owner->InnerMousePress(Event);
        Base::mousePressEvent(Event);
    }
    void startDrag(Qt::DropActions Actions) override
    {
        // The base drag is handed over as a callable, so BeginDrag can run it, run it with other
        // actions or leave it out.
        m_owner->InnerStartDrag(this, Actions, [this](Qt::DropActions A) { Base::startDrag(A); });
    }
    void dragEnterEvent(QDragEnterEvent *Event) override
    {
        // A hook that returns true keeps the event from the base class, so it must accept or
        // ignore the event itself. The same holds for the move, leave and drop handlers below.
        if (!m_owner->InnerDragEvent(Event))
            Base::dragEnterEvent(Event);
    }
    void dragMoveEvent(QDragMoveEvent *Event) override
    {
        if (!m_owner->InnerDragEvent(Event))
            Base::dragMoveEvent(Event);
    }
    void dragLeaveEvent(QDragLeaveEvent *Event) override
    {
        if (!m_owner->InnerDragEvent(Event))
            Base::dragLeaveEvent(Event);
    }
    void dropEvent(QDropEvent *Event) override
    {
        if (!m_owner->InnerDragEvent(Event))
            Base::dropEvent(Event);
    }

private:
    TShCustomListView *m_owner;
};
} // namespace

TShCustomListView::TShCustomListView(QWidget *Parent)
    : QFrame(Parent)
{
    setFrameShape(QFrame::NoFrame);
    m_iconView = new TShListInnerView<QListView>(this);
    m_iconView->setObjectName(QStringLiteral("IconView"));
    // Many thousand items are laid out a part at a time, the window
    // answering meanwhile.
    m_iconView->setLayoutMode(QListView::Batched);
    // With 500 to a batch, a list of 2,000 items is laid out in about four passes, with events
    // handled between them.
    m_iconView->setBatchSize(500);
    m_reportView = new TShListInnerView<QTreeView>(this);
    m_reportView->setObjectName(QStringLiteral("ReportView"));
    m_reportView->setRootIsDecorated(false);
    m_reportView->setItemsExpandable(false);
    m_reportView->setUniformRowHeights(true);
    m_reportView->setAllColumnsShowFocus(true);
    // An item is its whole row in every style: what one style selects, the
    // others (and the callers asking which rows are selected) see.
    m_reportView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_iconView->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView), static_cast<QAbstractItemView *>(m_reportView)}) {
        // Both views get a delegate of their own, which the view deletes as its parent. The
        // picture comes from CurrentImages at paint time, so a change of style or image list needs
        // no new delegate.
        view->setItemDelegate(new TShItemDelegate(
            view, [this] { return CurrentImages(); },
            [](const QModelIndex &Index, bool) {
                const QVariant v = Index.data(ImageIndexRole);
                // The details view asks for every cell; limiting the picture to column 0 keeps it
                // from being repeated in the other columns.
                return Index.column() == 0 && v.isValid() ? v.toInt() : -1;
            },
            [this, view](QPainter *P, const QStyleOptionViewItem &O, const QModelIndex &I,
                         const std::function<void(const QStyleOptionViewItem &)> &Default) {
                PaintItem(view, P, O, I, Default);
            },
            [this](const QModelIndex &I) {
                // Row and parent are compared instead of the whole index, so in the details style
                // all cells of the row light up and not just the first.
                return m_dropHighlighted.isValid() && I.row() == m_dropHighlighted.row()
                       && I.parent() == m_dropHighlighted.parent();
            }));
        connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex &Index) {
            // The activated cell may be in any column; callers get the column 0 index that stands
            // for the item.
            if (OnDblClick)
                OnDblClick(this, Index.sibling(Index.row(), 0));
        });
    }
    // Made with this as parent, the stack becomes the frame's layout. ApplyStyle casts layout()
    // back to QStackedLayout, so another kind of layout must not be put in its place.
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_iconView);
    stack->addWidget(m_reportView);
    m_contextKeys = std::make_unique<TShContextKeys>();
    m_ownModel = new QStandardItemModel(this);
    // The model is set before ApplyStyle, which asks ItemFocused for the item to scroll to and so
    // uses the shared selection made here.
    setModel(m_ownModel);
    SetMultiSelect(true);
    SetReadOnly(false);
    ApplyStyle();
}

TShCustomListView::~TShCustomListView()
{
    // A list that is a window closes here, while the views' delegates can
    // still ask it for its pictures.
    hide();
}

// Gives both views the same model and one new selection model, so a change of style keeps
// selection and focus. A null Model brings back the list's own. Setting a model starts with an
// empty selection, and whoever was connected to the former selectionModel() has to connect again.
void TShCustomListView::setModel(QAbstractItemModel *Model)
{
    if (!Model)
        Model = m_ownModel;
    m_model = Model;
    auto *selection = new QItemSelectionModel(Model, this);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView), static_cast<QAbstractItemView *>(m_reportView)}) {
        // The model goes in before the shared selection, because a view refuses a selection model
        // that belongs to another model.
        view->setModel(Model);
        QItemSelectionModel *made = view->selectionModel();
        view->setSelectionModel(selection);
        // A view makes its own selection model when it gets a new model and does not delete it
        // when it is replaced, so it is released here. The former shared one is spared in the
        // loop, as both views may hold it, and is released once afterwards.
        if (made && made != m_selection && made != selection)
            made->deleteLater();
    }
    if (m_selection && m_selection != selection)
        m_selection->deleteLater();
    m_selection = selection;
}

QItemSelectionModel *TShCustomListView::selectionModel() const
{
    return m_selection;
}

QStandardItemModel *TShCustomListView::Items() const
{
    return m_model == m_ownModel ? m_ownModel : nullptr;
}

QAbstractItemView *TShCustomListView::View() const
{
    if (m_style == vsReport)
        return m_reportView;
    return m_iconView;
}

QHeaderView *TShCustomListView::Header() const
{
    return m_reportView->header();
}

void TShCustomListView::SetViewStyle(TViewStyle Style)
{
    if (m_style == Style)
        return;
    // Asked before m_style changes, since View() answers by style. Afterwards the focus moves to
    // the view now showing; otherwise the keyboard would stay with the hidden one.
    const bool focused = View()->hasFocus();
    m_style = Style;
    ApplyStyle();
    if (focused)
        View()->setFocus();
}

// Switches the visible view and sets it up for the style. Details uses the tree view and returns
// early; the three other styles share the icon view, so each case sets flow, icon size, grid and
// word wrap anew, or values of the previous style would remain.
void TShCustomListView::ApplyStyle()
{
    auto *stack = static_cast<QStackedLayout *>(layout());
    if (m_style == vsReport) {
        stack->setCurrentWidget(m_reportView);
        if (m_smallImages)
            m_reportView->setIconSize(QSize(m_smallImages->Width(), m_smallImages->Height()));
        m_reportView->scrollTo(ItemFocused());
        return;
    }
    const int line = fontMetrics().height();
    switch (m_style) {
    case vsIcon: {
        const QSize icon = m_largeImages ? QSize(m_largeImages->Width(), m_largeImages->Height()) : QSize(32, 32);
        m_iconView->setViewMode(QListView::IconMode);
        m_iconView->setFlow(QListView::LeftToRight);
        m_iconView->setWrapping(true);
        m_iconView->setIconSize(icon);
        // The cell leaves room for the icon and two lines of text. With 32 pixel icons and a line
        // of 16 it is 76 wide and 32 + 32 + 10 = 74 high; with 48 pixel icons it is 92 by 90.
        m_iconView->setGridSize(QSize(qMax(76, icon.width() + 44), icon.height() + 2 * line + 10));
        m_iconView->setWordWrap(true);
        break;
    }
    case vsSmallIcon:
        m_iconView->setViewMode(QListView::ListMode);
        m_iconView->setFlow(QListView::LeftToRight);
        m_iconView->setWrapping(true);
        m_iconView->setIconSize(QSize(16, 16));
        // Cells are at least 18 high: a line of 13 gives 17 and so 18, a line of 16 gives 20.
        m_iconView->setGridSize(QSize(160, qMax(18, line + 4)));
        m_iconView->setWordWrap(false);
        break;
    default: // vsList
        m_iconView->setViewMode(QListView::ListMode);
        m_iconView->setFlow(QListView::TopToBottom);
        m_iconView->setWrapping(true);
        m_iconView->setIconSize(QSize(16, 16));
        // An empty size turns the grid off, so items take their own width in the columns.
        m_iconView->setGridSize(QSize());
        m_iconView->setWordWrap(false);
        break;
    }
    // The 16 by 16 set in the cases above is just the fallback for a list without small images.
    if (m_smallImages && m_style != vsIcon)
        m_iconView->setIconSize(QSize(m_smallImages->Width(), m_smallImages->Height()));
    m_iconView->setMovement(QListView::Static);
    // A new mode or a fixed movement takes the view's drags and drops away;
    // the list's own settings hold in every style.
    ApplyDragAndDrop();
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setTextElideMode(Qt::ElideRight);
    m_iconView->setModelColumn(0);
    stack->setCurrentWidget(m_iconView);
    // Laying out comes before scrolling, so that the focused item is looked for at its new place.
    m_iconView->doItemsLayout();
    m_iconView->scrollTo(ItemFocused());
}

void TShCustomListView::SetSmallImages(TImageList *Images)
{
    m_smallImages = Images;
    ApplyStyle();
}

void TShCustomListView::SetLargeImages(TImageList *Images)
{
    m_largeImages = Images;
    ApplyStyle();
}

TImageList *TShCustomListView::CurrentImages() const
{
    return m_style == vsIcon ? m_largeImages.data() : m_smallImages.data();
}

void TShCustomListView::SetMultiSelect(bool On)
{
    m_multiSelect = On;
    // Both views are set, not just the one showing, so the mode holds after a change of style.
    const auto mode = On ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_iconView->setSelectionMode(mode);
    m_reportView->setSelectionMode(mode);
}

void TShCustomListView::SetReadOnly(bool On)
{
    m_readOnly = On;
    const auto triggers = On ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked;
    m_iconView->setEditTriggers(triggers);
    m_reportView->setEditTriggers(triggers);
}

void TShCustomListView::SetColor(const QColor &Color)
{
    m_color = Color;
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView), static_cast<QAbstractItemView *>(m_reportView)}) {
        QPalette p = view->palette();
        // For an invalid colour the application's palette is read, since the view's own may still
        // hold a colour set earlier.
        p.setColor(QPalette::Base, Color.isValid() ? Color : QApplication::palette(view).color(QPalette::Base));
        view->setPalette(p);
    }
}

void TShCustomListView::SetDragEnabled(bool On)
{
    m_dragEnabled = On;
    ApplyDragAndDrop();
}

void TShCustomListView::SetDropsAccepted(bool On)
{
    m_dropsAccepted = On;
    ApplyDragAndDrop();
}

void TShCustomListView::ApplyDragAndDrop()
{
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView), static_cast<QAbstractItemView *>(m_reportView)}) {
        view->setDragEnabled(m_dragEnabled);
        view->setAcceptDrops(m_dropsAccepted);
        // Drag events arrive at the viewport, so it has to accept drops as well as the view.
        view->viewport()->setAcceptDrops(m_dropsAccepted);
        view->setDropIndicatorShown(false);
    }
}

QModelIndex TShCustomListView::ItemFocused() const
{
    const QModelIndex i = m_selection ? m_selection->currentIndex() : QModelIndex();
    // The current index may be any cell of the row in the details style; it is brought back to
    // column 0.
    return i.isValid() ? i.sibling(i.row(), 0) : i;
}

void TShCustomListView::SetItemFocused(const QModelIndex &Item)
{
    if (!m_selection)
        return;
    // The first item, while the views show the start of the list, is not
    // scrolled to: that would lay out every item of a long list at once.
    const auto atStart = [](QAbstractItemView *View) {
        return View->horizontalScrollBar()->value() == View->horizontalScrollBar()->minimum()
               && View->verticalScrollBar()->value() == View->verticalScrollBar()->minimum();
    };
    QList<QAbstractItemView *> quiet;
    // An invalid Item has row -1 and so does not take this path.
    if (Item.row() == 0) {
        for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView), static_cast<QAbstractItemView *>(m_reportView)}) {
            // Views whose automatic scrolling was already off are not noted in quiet, so the loop
            // at the end does not switch it on for them.
            if (view->hasAutoScroll() && atStart(view)) {
                view->setAutoScroll(false);
                quiet << view;
            }
        }
    }
    // NoUpdate moves the focus alone and leaves the selected items as they are.
    m_selection->setCurrentIndex(Item, QItemSelectionModel::NoUpdate);
    for (QAbstractItemView *view : std::as_const(quiet))
        view->setAutoScroll(true);
}

QModelIndexList TShCustomListView::SelectedItems() const
{
    QModelIndexList out;
    if (!m_selection)
        return out;
    // In the details style a selected row gives an index for each column: row 3 of a model with
    // four columns comes four times and is kept once, as its column 0 index.
    for (const QModelIndex &i : m_selection->selectedIndexes()) {
        const QModelIndex first = i.sibling(i.row(), 0);
        if (!out.contains(first))
            out << first;
    }
    // The selection comes in no fixed order; sorting by row makes the first entry, which Selected
    // returns, the topmost one.
    std::sort(out.begin(), out.end(), [](const QModelIndex &A, const QModelIndex &B) { return A.row() < B.row(); });
    return out;
}

QModelIndex TShCustomListView::Selected() const
{
    const QModelIndexList items = SelectedItems();
    return items.isEmpty() ? QModelIndex() : items.first();
}

QRect TShCustomListView::ItemRect(const QModelIndex &Item) const
{
    QAbstractItemView *view = View();
    QRect r = view->visualRect(Item);
    if (m_style == vsReport && r.isValid()) {
        // The whole row's first cell, as the details style shows the item.
        r = view->visualRect(Item.sibling(Item.row(), 0));
    }
    // Moves the rectangle from the viewport to this control. Under a details header 24 pixels
    // high, a cell at y 0 of the viewport is at y 24 here.
    return r.translated(view->viewport()->mapTo(this, QPoint(0, 0)));
}

QModelIndex TShCustomListView::ItemAt(const QPoint &Point) const
{
    QAbstractItemView *view = View();
    const QModelIndex i = view->indexAt(view->viewport()->mapFrom(this, Point));
    return i.isValid() ? i.sibling(i.row(), 0) : i;
}

void TShCustomListView::EditItem(const QModelIndex &Item)
{
    // Focus is set before editing starts; taking it afterwards would draw it away from the editor
    // and close it.
    View()->setFocus();
    View()->scrollTo(Item);
    View()->edit(Item);
}

bool TShCustomListView::IsEditing() const
{
    // These casts rely on the constructor having made both views as TShListInnerView.
    if (m_style == vsReport)
        return static_cast<TShListInnerView<QTreeView> *>(m_reportView)->Editing();
    return static_cast<TShListInnerView<QListView> *>(m_iconView)->Editing();
}

void TShCustomListView::SetDropHighlighted(const QModelIndex &Item)
{
    if (QModelIndex(m_dropHighlighted) == Item)
        return;
    m_dropHighlighted = Item;
    View()->viewport()->update();
}

TShCustomDraw *TShCustomListView::CreateCustomDraw()
{
    return new TShLvCustomDraw(View());
}

void TShCustomListView::CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Item)
{
    if (OnCustomDraw)
        OnCustomDraw(this, CD, Item);
    const int stage = CD->DrawInfo ? CD->DrawInfo->DrawStage : 0;
    if (OnCustomDrawItem && (stage == CDDS_ITEMPREPAINT || stage == CDDS_ITEMPOSTPAINT))
        OnCustomDrawItem(this, CD, Item);
}

int TShCustomListView::RunStage(QAbstractItemView *View, int Stage, QPainter *Painter, const QRect &Rect,
                                const QModelIndex &Item, QStyleOptionViewItem *Option)
{
    TShCustomDrawInfo info;
    info.DrawStage = Stage;
    info.Canvas = Painter;
    info.Rect = Rect;
    info.Item = Item;
    info.Option = Option;
    FillStageColours(info, View);
    int result = 0;
    std::unique_ptr<TShCustomDraw> cd(CreateCustomDraw());
    // CreateCustomDraw assumes the view now showing; the view actually painting replaces it before
    // the hook runs, so Font() falls back to the right one.
    cd->Control = View;
    cd->Init(&info, &result);
    CustomDrawHook(cd.get(), Item);
    cd->Apply();
    // The list always asks for its items' stages.
    if ((Stage == CDDS_PREPAINT || Stage == CDDS_ITEMPREPAINT) && !(result & CDRF_SKIPDEFAULT))
        result |= CDRF_NOTIFYITEMDRAW;
    // Remembered here and not in the view's paintEvent, so that PaintItem finds it during the base
    // painting that follows.
    if (Stage == CDDS_PREPAINT)
        m_itemStages = result & CDRF_NOTIFYITEMDRAW;
    return result;
}

void TShCustomListView::PaintItem(QAbstractItemView *View, QPainter *Painter, const QStyleOptionViewItem &Option,
                                  const QModelIndex &Index, const std::function<void(const QStyleOptionViewItem &)> &Default)
{
    QStyleOptionViewItem opt = Option;
    if (!m_itemStages) {
        Default(opt);
        return;
    }
    // In the details style the delegate paints cell by cell, so the two item stages run for each
    // cell, with Index naming its column. The stage changes the local opt, which Default then
    // draws.
    const int r = RunStage(View, CDDS_ITEMPREPAINT, Painter, opt.rect, Index, &opt);
    if (!(r & CDRF_SKIPDEFAULT))
        Default(opt);
    RunStage(View, CDDS_ITEMPOSTPAINT, Painter, opt.rect, Index, &opt);
}

bool TShCustomListView::KeyDownHook(QKeyEvent *Event)
{
    Q_UNUSED(Event);
    return false;
}

bool TShCustomListView::InnerKeyPress(QKeyEvent *Event)
{
    // The hook sees a key before the menu keys are looked at, so it can also take the Menu key or
    // Shift+F10 for itself.
    if (KeyDownHook(Event))
        return true;
    switch (m_contextKeys->KeyPress(Event)) {
    case TShContextKeys::Request:
        Event->accept();
        KeyboardContextRequest();
        return true;
    case TShContextKeys::Swallow:
        Event->accept();
        return true;
    default:
        return false;
    }
}

void TShCustomListView::InnerContextMenu(QAbstractItemView *View, QContextMenuEvent *Event)
{
    Event->accept();
    if (Event->reason() == QContextMenuEvent::Keyboard) {
        if (m_contextKeys->KeyboardContextEvent())
            KeyboardContextRequest();
        return;
    }
    // The event speaks in the inner viewport's co-ordinates, while ContextRequest and ContextHook
    // use this control's.
    ContextRequest(View->viewport()->mapTo(this, Event->pos()));
}

QPoint TShCustomListView::KeyboardRequestPoint() const
{
    QModelIndex item = ItemFocused();
    // m_selection needs no check of its own: without it ItemFocused returns an invalid index, and
    // the first test already decides.
    if (!item.isValid() || !m_selection->isSelected(item))
        item = Selected();
    return item.isValid() ? ItemRect(item).center() : QPoint(0, 0);
}

void TShCustomListView::KeyboardContextRequest()
{
    ContextRequest(KeyboardRequestPoint());
}

void TShCustomListView::ContextRequest(const QPoint &Point)
{
    if (m_requestActive)
        return;
    m_requestActive = true;
    // The hook gets a local pointer, so choosing another menu or none does not alter PopupMenu for
    // later requests.
    QMenu *menu = PopupMenu;
    ContextHook(Point, menu);
    if (menu)
        ShowMenuAt(menu, Point);
    m_requestActive = false;
}

void TShCustomListView::ContextHook(const QPoint &Point, QMenu *&Menu)
{
    Q_UNUSED(Point);
    Q_UNUSED(Menu);
}

void TShCustomListView::ShowMenuAt(QMenu *Menu, const QPoint &Point)
{
    Menu->popup(mapToGlobal(Point));
}

void TShCustomListView::InnerMousePress(QMouseEvent *Event)
{
    m_pressButton = Event->button();
}

void TShCustomListView::InnerStartDrag(QAbstractItemView *View, Qt::DropActions Actions,
                                       const std::function<void(Qt::DropActions)> &Default)
{
    Q_UNUSED(View);
    // The default drag runs until the drop or cancel before it returns, so DragActive stays true
    // for its whole length. An override of BeginDrag has to block in the same way, or the flag
    // falls too early.
    m_dragActive = true;
    // A drag that begins without a noted press counts as one with the left button; after a press
    // of the right button BeginDrag gets Qt::RightButton.
    m_dragButton = m_pressButton == Qt::NoButton ? Qt::LeftButton : m_pressButton;
    BeginDrag(m_dragButton, Actions, Default);
    m_dragActive = false;
}

void TShCustomListView::BeginDrag(Qt::MouseButton Button, Qt::DropActions Actions,
                                  const std::function<void(Qt::DropActions)> &Default)
{
    Q_UNUSED(Button);
    Default(Actions);
}

bool TShCustomListView::InnerDragEvent(QEvent *Event)
{
    return DragHook(Event);
}

bool TShCustomListView::DragHook(QEvent *Event)
{
    // Returning false leaves the event to the Qt view, which then deals with it through the model.
    Q_UNUSED(Event);
    return false;
}
