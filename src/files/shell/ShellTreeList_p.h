#pragma once

// What the tree and list bases share inside their unit.

#include "files/shell/ShellTreeList.h"

#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;

// Draws the items of a view: pictures from its image list (with overlay and
// dimmed look), the drop-target mark, and the custom-draw stages of its view.
class TShItemDelegate : public QStyledItemDelegate
{
public:
    using ImagesFn = std::function<TImageList *()>;
    using ImageIndexFn = std::function<int(const QModelIndex &, bool Selected)>;
    using PaintFn = std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &,
                                       const std::function<void(const QStyleOptionViewItem &)> &Default)>;
    using HighlightFn = std::function<bool(const QModelIndex &)>;

    TShItemDelegate(QObject *Parent, ImagesFn Images, ImageIndexFn ImageIndex, PaintFn Paint, HighlightFn DropHighlight);

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override;

private:
    ImagesFn m_images;
    ImageIndexFn m_imageIndex;
    PaintFn m_paint;
    HighlightFn m_dropHighlight;
};

// The Menu key comes twice on some platforms: as a context-menu event from
// the keyboard and as a key press, in either order. One request is made of
// the pair; Shift+F10 comes as a key press alone.
class TShContextKeys
{
public:
    enum Verdict { NotAContextKey, Request, Swallow };
    // A key press: whether it asks for the menu, or is the second half of a
    // Menu key already answered.
    Verdict KeyPress(const QKeyEvent *Event);
    // A context-menu event from the keyboard: whether to answer it.
    bool KeyboardContextEvent();

private:
    bool m_menuKeyAnswered = false;     // a Menu key press made the request
    bool m_contextEventAnswered = false; // a keyboard context event made it
};

// The text and background colours of a stage's record.
void FillStageColours(TShCustomDrawInfo &Info, const QWidget *Widget);
// The Menu key alone, or Shift+F10.
bool IsContextKey(const QKeyEvent *Event);
