// The draw-state objects, the item delegate and the tree view base.

#include "files/shell/ShellTreeList.h"
#include "files/shell/ShellTreeList_p.h"

#include "controls/ImageList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

// ----- Draw state --------------------------------------------------------------------

TShCustomDraw::TShCustomDraw(QAbstractItemView *Control)
    : Control(Control)
{
}

// Info and ResultVar are kept as plain pointers, in RunStage to its own locals, so the object must
// not be used after its stage. Clearing the flags keeps an earlier stage's look out of this one.
void TShCustomDraw::Init(TShCustomDrawInfo *Info, int *ResultVar)
{
    DrawInfo = Info;
    Result = ResultVar;
    FontChanged = false;
    BrushChanged = false;
    WantItemDraw = false;
    SkipDefault = false;
    KeepResult = false;
    m_font.reset();
    m_fontColor = QColor();
    m_brush.reset();
}

// Falls back from the font set in this stage to the item's option and then to the control. The
// view's own stages carry no Option, so they end at the control's font unless one was set.
QFont TShCustomDraw::Font() const
{
    if (m_font)
        return *m_font;
    if (DrawInfo && DrawInfo->Option)
        return DrawInfo->Option->font;
    return Control ? Control->font() : QFont();
}

QColor TShCustomDraw::FontColor() const
{
    if (m_fontColor.isValid())
        return m_fontColor;
    return DrawInfo ? DrawInfo->TextColor : QColor();
}

void TShCustomDraw::SetFont(const QFont &NewFont)
{
    m_font = NewFont;
    FontChanged = true;
}

void TShCustomDraw::SetFontColor(const QColor &Color)
{
    // Font and colour share FontChanged, so the current font is fixed here and Apply writes it
    // back unchanged along with the new colour.
    if (!m_font)
        m_font = Font();
    m_fontColor = Color;
    FontChanged = true;
}

QBrush TShCustomDraw::Brush() const
{
    if (m_brush)
        return *m_brush;
    return QBrush(DrawInfo ? DrawInfo->TextBkColor : QColor());
}

void TShCustomDraw::SetBrush(const QBrush &NewBrush)
{
    m_brush = NewBrush;
    BrushChanged = true;
}

// Turns the flags into effects according to the stage. Before the view paints, WantItemDraw
// becomes a result bit; before an item, font, colour and brush go into the option the item is
// about to be drawn from. The stages after painting reach the default case, so changes made there
// have no effect.
void TShCustomDraw::Apply()
{
    if (!DrawInfo || !Result)
        return;
    switch (DrawInfo->DrawStage) {
    case CDDS_PREPAINT:
        if (!KeepResult && WantItemDraw)
            *Result |= CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        if (SkipDefault) {
            *Result = CDRF_SKIPDEFAULT;
            break;
        }
        if (FontChanged && DrawInfo->Option) {
            DrawInfo->Option->font = Font();
            // The option holds its metrics apart from its font; without this line text would be
            // measured with the old font.
            DrawInfo->Option->fontMetrics = QFontMetrics(DrawInfo->Option->font);
            *Result |= CDRF_NEWFONT;
            // A plain SetFont comes through here too: with no colour set, FontColor gives the
            // stage's text colour, which for a selected item is the highlighted text colour from
            // FillStageColours.
            const QColor c = FontColor();
            if (c.isValid()) {
                DrawInfo->TextColor = c;
                DrawInfo->Option->palette.setColor(QPalette::Text, c);
                DrawInfo->Option->palette.setColor(QPalette::WindowText, c);
            }
        }
        if (BrushChanged && DrawInfo->Option) {
            DrawInfo->Option->backgroundBrush = Brush();
            DrawInfo->TextBkColor = Brush().color();
        }
        break;
    default:
        break;
    }
}

void TShTvCustomDraw::Apply()
{
    // A handler that writes *Result itself, say CDRF_SKIPDEFAULT before the view paints, must set
    // KeepResult or its value is lost here. KeepResult also stops the base from adding
    // CDRF_NOTIFYITEMDRAW for WantItemDraw.
    if (Result && !KeepResult)
        *Result = 0;
    TShCustomDraw::Apply();
}

void TShLvCustomDraw::Apply()
{
    if (Result)
        *Result = 0;
    TShCustomDraw::Apply();
}

// ----- Item delegate -----------------------------------------------------------------

TShItemDelegate::TShItemDelegate(QObject *Parent, ImagesFn Images, ImageIndexFn ImageIndex, PaintFn Paint,
                                 HighlightFn DropHighlight)
    : QStyledItemDelegate(Parent)
    , m_images(std::move(Images))
    , m_imageIndex(std::move(ImageIndex))
    , m_paint(std::move(Paint))
    , m_dropHighlight(std::move(DropHighlight))
{
}

// Composes picture, overlay and dimming into one pixmap and puts it in place of the decoration.
// With no image list or an index below 0 it returns early, and what the base class took from the
// model stays.
void TShItemDelegate::initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    TImageList *images = m_images ? m_images() : nullptr;
    if (!images)
        return;
    const bool selected = Option->state & QStyle::State_Selected;
    const int picture = m_imageIndex ? m_imageIndex(Index, selected) : -1;
    if (picture < 0)
        return;
    const QVariant overlay = Index.data(OverlayIndexRole);
    QPixmap pm(images->Width(), images->Height());
    pm.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is copied into the icon.
        QPainter g(&pm);
        if (Index.data(CutRole).toBool())
            g.setOpacity(0.5);
        images->Draw(&g, 0, 0, picture, overlay.isValid() ? overlay.toInt() : -1);
    }
    Option->icon = QIcon(pm);
    Option->decorationSize = pm.size();
    Option->features |= QStyleOptionViewItem::HasDecoration;
}

void TShItemDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const
{
    QStyleOptionViewItem opt = Option;
    initStyleOption(&opt, Index);
    // This comes after initStyleOption has chosen the picture, so an unselected drop target is
    // drawn as selected but keeps its unselected picture.
    if (m_dropHighlight && m_dropHighlight(Index))
        opt.state |= QStyle::State_Selected;
    const QWidget *widget = opt.widget;
    // Draws the finished option straight through the style. QStyledItemDelegate::paint would run
    // initStyleOption again and could undo what custom drawing changed.
    auto drawDefault = [Painter, widget](const QStyleOptionViewItem &O) {
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &O, Painter, widget);
    };
    if (m_paint)
        m_paint(Painter, opt, Index, drawDefault);
    else
        drawDefault(opt);
}

// Fills the colours of a stage's record from how the item is drawn.
void FillStageColours(TShCustomDrawInfo &Info, const QWidget *Widget)
{
    // A background brush wins over the palette, whether the item is selected or not. After a
    // SetBrush before the item, the stage after it therefore reports the brush's colour.
    if (Info.Option) {
        const bool selected = Info.Option->state & QStyle::State_Selected;
        Info.TextColor = Info.Option->palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        Info.TextBkColor = Info.Option->backgroundBrush.style() != Qt::NoBrush
                               ? Info.Option->backgroundBrush.color()
                               : Info.Option->palette.color(selected ? QPalette::Highlight : QPalette::Base);
    } else if (Widget) {
        Info.TextColor = Widget->palette().color(QPalette::Text);
        Info.TextBkColor = Widget->palette().color(QPalette::Base);
    }
}

// ----- Tree --------------------------------------------------------------------------

TShCustomTreeView::TShCustomTreeView(QWidget *Parent)
    : QTreeView(Parent)
{
    // The view does not own a delegate set on it; the parent passed here deletes it. The lambdas
    // call through this, so an override of GetImageIndex is used.
    setItemDelegate(new TShItemDelegate(
        this, [this] { return Images(); },
        [this](const QModelIndex &Index, bool Selected) { return GetImageIndex(Index, Selected); },
        [this](QPainter *P, const QStyleOptionViewItem &O, const QModelIndex &I,
               const std::function<void(const QStyleOptionViewItem &)> &Default) { PaintItem(P, O, I, Default); },
        [this](const QModelIndex &I) { return m_dropHighlighted.isValid() && I == m_dropHighlighted; }));
    setHeaderHidden(true);
    // The tree takes one height for all rows, so a larger font set in custom drawing does not make
    // its row taller.
    setUniformRowHeights(true);
    m_contextKeys = std::make_unique<TShContextKeys>();
}

// The public header only declares TShContextKeys, so the destructor has to be defined where the
// unique_ptr can see the whole type.
TShCustomTreeView::~TShCustomTreeView() = default;

void TShCustomTreeView::SetImages(TImageList *Images)
{
    m_images = Images;
    if (Images)
        setIconSize(QSize(Images->Width(), Images->Height()));
    viewport()->update();
}

void TShCustomTreeView::SetColor(const QColor &Color)
{
    m_color = Color;
    QPalette p = palette();
    p.setColor(QPalette::Base, Color.isValid() ? Color : QApplication::palette(this).color(QPalette::Base));
    setPalette(p);
}

void TShCustomTreeView::SetDropHighlighted(const QModelIndex &Node)
{
    if (QModelIndex(m_dropHighlighted) == Node)
        return;
    m_dropHighlighted = Node;
    viewport()->update();
}

int TShCustomTreeView::GetImageIndex(const QModelIndex &Node, bool Selected) const
{
    if (Selected) {
        // A selected node without this role falls through to its ordinary picture. With neither
        // role the answer is -1, and the delegate adds no picture.
        const QVariant s = Node.data(SelectedIndexRole);
        if (s.isValid())
            return s.toInt();
    }
    const QVariant v = Node.data(ImageIndexRole);
    return v.isValid() ? v.toInt() : -1;
}

TShCustomDraw *TShCustomTreeView::CreateCustomDraw()
{
    return new TShTvCustomDraw(this);
}

void TShCustomTreeView::CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Node)
{
    if (OnCustomDraw)
        OnCustomDraw(this, CD, Node);
    const int stage = CD->DrawInfo ? CD->DrawInfo->DrawStage : 0;
    if (OnCustomDrawItem && (stage == CDDS_ITEMPREPAINT || stage == CDDS_ITEMPOSTPAINT))
        OnCustomDrawItem(this, CD, Node);
}

int TShCustomTreeView::RunStage(int Stage, QPainter *Painter, const QRect &Rect, const QModelIndex &Item,
                                QStyleOptionViewItem *Option)
{
    TShCustomDrawInfo info;
    info.DrawStage = Stage;
    info.Canvas = Painter;
    info.Rect = Rect;
    info.Item = Item;
    info.Option = Option;
    FillStageColours(info, this);
    int result = 0;
    std::unique_ptr<TShCustomDraw> cd(CreateCustomDraw());
    cd->Init(&info, &result);
    CustomDrawHook(cd.get(), Item);
    cd->Apply();
    // An assigned event brings the item stages even if no handler set WantItemDraw. Without
    // events, an override of CustomDrawHook has to set WantItemDraw before the view paints, or
    // PaintItem goes straight to the default drawing.
    if ((Stage == CDDS_PREPAINT || Stage == CDDS_ITEMPREPAINT) && (OnCustomDraw || OnCustomDrawItem)
        && !(result & CDRF_SKIPDEFAULT))
        result |= CDRF_NOTIFYITEMDRAW;
    return result;
}

void TShCustomTreeView::PaintItem(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index,
                                  const std::function<void(const QStyleOptionViewItem &)> &Default)
{
    QStyleOptionViewItem opt = Option;
    if (!m_itemStages) {
        Default(opt);
        return;
    }
    // The stage works on the local copy, so its changes reach Default below. With SkipDefault set,
    // r is 4 and Default is not called, but the stage after the item still runs.
    const int r = RunStage(CDDS_ITEMPREPAINT, Painter, opt.rect, Index, &opt);
    if (!(r & CDRF_SKIPDEFAULT))
        Default(opt);
    RunStage(CDDS_ITEMPOSTPAINT, Painter, opt.rect, Index, &opt);
}

void TShCustomTreeView::paintEvent(QPaintEvent *Event)
{
    int r = 0;
    {
        // The block ends this painter before the base class opens its own; a widget can have only
        // one active painter at a time.
        QPainter p(viewport());
        r = RunStage(CDDS_PREPAINT, &p, viewport()->rect(), QModelIndex(), nullptr);
    }
    // Must be set before the base class paints, because the delegate calls PaintItem during that
    // paint.
    m_itemStages = r & CDRF_NOTIFYITEMDRAW;
    if (!(r & CDRF_SKIPDEFAULT))
        QTreeView::paintEvent(Event);
    QPainter p(viewport());
    RunStage(CDDS_POSTPAINT, &p, viewport()->rect(), QModelIndex(), nullptr);
}

void TShCustomTreeView::keyPressEvent(QKeyEvent *Event)
{
    switch (m_contextKeys->KeyPress(Event)) {
    case TShContextKeys::Request:
        Event->accept();
        KeyboardContextRequest();
        return;
    case TShContextKeys::Swallow:
        Event->accept();
        return;
    default:
        QTreeView::keyPressEvent(Event);
    }
}

void TShCustomTreeView::contextMenuEvent(QContextMenuEvent *Event)
{
    Event->accept();
    if (Event->reason() == QContextMenuEvent::Keyboard) {
        if (m_contextKeys->KeyboardContextEvent())
            KeyboardContextRequest();
        return;
    }
    // A right click on a node: the right-click hook may choose a menu; a
    // menu chosen there is the only one shown. When none is chosen, the
    // request at the point follows, as for a click beside the nodes.
    const QModelIndex node = indexAt(Event->pos());
    if (node.isValid() && !m_requestActive) {
        // The hook starts with PopupMenu already in menu. With the default hook and a PopupMenu
        // set, a click on a node shows that menu and ContextHook is not asked; an override sets
        // menu to nullptr to pass the click on to ContextRequest.
        QMenu *menu = PopupMenu;
        RightClickHook(node, menu);
        if (menu) {
            m_requestActive = true;
            ShowMenuAt(menu, Event->pos());
            m_requestActive = false;
            return;
        }
    }
    ContextRequest(Event->pos());
}

QPoint TShCustomTreeView::KeyboardRequestPoint() const
{
    QModelIndex node = m_dropHighlighted;
    if (!node.isValid())
        node = currentIndex();
    return node.isValid() ? visualRect(node).center() : QPoint(0, 0);
}

void TShCustomTreeView::KeyboardContextRequest()
{
    ContextRequest(KeyboardRequestPoint());
}

void TShCustomTreeView::ContextRequest(const QPoint &Point)
{
    // Drops a request that arrives while another is being handled, for instance when ContextHook
    // runs a menu of its own.
    if (m_requestActive)
        return;
    m_requestActive = true;
    QMenu *menu = PopupMenu;
    ContextHook(Point, menu);
    if (menu)
        ShowMenuAt(menu, Point);
    m_requestActive = false;
}

void TShCustomTreeView::RightClickHook(const QModelIndex &Node, QMenu *&Menu)
{
    Q_UNUSED(Node);
    Q_UNUSED(Menu);
}

void TShCustomTreeView::ContextHook(const QPoint &Point, QMenu *&Menu)
{
    Q_UNUSED(Point);
    Q_UNUSED(Menu);
}

void TShCustomTreeView::ShowMenuAt(QMenu *Menu, const QPoint &Point)
{
    Menu->popup(viewport()->mapToGlobal(Point));
}

// One press of the Menu key can arrive both as a key press and as a keyboard context event, in
// either order. The two flags remember which was answered, so the second is dropped. Key first:
// Request here, then KeyboardContextEvent returns false. Event first: it returns true, then the
// key press gets Swallow.
TShContextKeys::Verdict TShContextKeys::KeyPress(const QKeyEvent *Event)
{
    if (!IsContextKey(Event)) {
        // Another key ends the pairing, so a flag left over from an earlier press cannot swallow a
        // later request.
        m_menuKeyAnswered = m_contextEventAnswered = false;
        return NotAContextKey;
    }
    const bool menuKey = Event->key() == Qt::Key_Menu;
    if (menuKey && m_contextEventAnswered) {
        m_contextEventAnswered = false;
        return Swallow;
    }
    m_contextEventAnswered = false;
    m_menuKeyAnswered = menuKey;
    return Request;
}

bool TShContextKeys::KeyboardContextEvent()
{
    if (m_menuKeyAnswered) {
        m_menuKeyAnswered = false;
        return false;
    }
    m_contextEventAnswered = true;
    return true;
}

bool IsContextKey(const QKeyEvent *Event)
{
    // Keypad and Meta modifiers are masked out and do not matter. Ctrl+Shift+F10 is not a context
    // key, because the masked set must be exactly Shift.
    const Qt::KeyboardModifiers m = Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return (Event->key() == Qt::Key_Menu && m == Qt::NoModifier)
           || (Event->key() == Qt::Key_F10 && m == Qt::ShiftModifier);
}
