// The shell list in drag and drop: its items dragged out, items dropped on
// its folders or its background.

#include "files/shell/ShellList.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>

using namespace platform::shell;

QMimeData *TShCustomShellList::CreateDataObject() const
{
    return MakeShellMimeData(m_currentIdList, SelectedIdLists());
}

void TShCustomShellList::BeginDrag(Qt::MouseButton Button, Qt::DropActions Actions,
                                   const std::function<void(Qt::DropActions)> &Default)
{
    Q_UNUSED(Actions);
    Q_UNUSED(Default);
    if (!HasOption(ptsloOleDrag))
        return;
    const QList<ItemIdList> items = SelectedIdLists();
    if (items.isEmpty())
        return;
    // The effects every dragged item allows.
    quint32 mask = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK;
    if (!m_currentFolder.GetAttributesOf(items, mask))
        mask = 0;
    mask &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    if (mask == 0)
        return;
    Qt::DropActions actions;
    if (mask & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (mask & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (mask & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    // The drag object is Qt's to free once the drag is over (it schedules
    // that itself); the list does not touch it after exec.
    auto *drag = new QDrag(this);
    QMimeData *data = CreateDataObject();
    drag->setMimeData(data);
    m_ownDragActive = true;
    m_ownDragData = data;
    m_ownDragButton = Button;
    if (OnStartDrag)
        OnStartDrag(this);
    const Qt::DropAction done = drag->exec(actions, (mask & DROPEFFECT_MOVE) ? Qt::MoveAction : Qt::CopyAction);
    m_ownDragActive = false;
    m_ownDragData = nullptr;
    m_ownDragButton = Qt::NoButton;
    // The handler must leave the list and its window alone (the view's own
    // drag code runs on after this): work that may close or free them, such
    // as opening the dropped items, it hands to the event loop.
    if (OnEndDrag)
        OnEndDrag(this, done != Qt::IgnoreAction);
    // Changes seen during the drag were dropped; a move took items away.
    if (m_refillPending)
        RunPendingRefresh(true);
    else if (m_refreshPending || done == Qt::MoveAction)
        ResyncList();
}

std::unique_ptr<ShellDropTarget> TShCustomShellList::DropTargetAt(const QPoint &Point, const QMimeData *Data,
                                                                  QModelIndex *Item)
{
    Q_UNUSED(Data);
    *Item = ItemAt(Point);
    if (Item->isValid()) {
        TShListData *data = ItemShellData(Item->row());
        if (data && (m_model->Row(Item->row()).Attributes & SFGAO_FOLDER)) {
            if (std::unique_ptr<ShellDropTarget> target = m_currentFolder.GetDropTarget(data->RelativeIdList()))
                return target;
        }
        // An item that takes no drops (a file) stands for the background.
        *Item = QModelIndex();
    }
    if (m_currentIdList.isNull())
        return nullptr;
    return m_currentFolder.GetDropTarget(ItemIdList());
}

quint32 TShCustomShellList::DragEnterAt(const QMimeData *Data, const QPoint &Point, quint32 KeyState, quint32 Allowed)
{
    QModelIndex item;
    std::unique_ptr<ShellDropTarget> target = DropTargetAt(Point, Data, &item);
    quint32 effect = DROPEFFECT_NONE;
    if (m_ownDragActive && Data == m_ownDragData && !item.isValid()) {
        // The list's own items over its own background.
        effect = (KeyState & MK_RBUTTON) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    } else if (target) {
        effect = target->DragEnter(Data, KeyState, Point, Allowed);
        target->DragLeave();
    }
    SetDropHighlighted(effect != DROPEFFECT_NONE ? item : QModelIndex());
    return effect;
}

quint32 TShCustomShellList::DropAt(const QMimeData *Data, const QPoint &Point, quint32 KeyState, quint32 Allowed)
{
    QModelIndex item;
    std::unique_ptr<ShellDropTarget> target = DropTargetAt(Point, Data, &item);
    SetDropHighlighted(QModelIndex());
    if (m_ownDragActive && Data == m_ownDragData && !item.isValid()) {
        if (!(KeyState & MK_RBUTTON))
            return DROPEFFECT_NONE;
        Allowed &= ~quint32(DROPEFFECT_MOVE);
    }
    if (!target)
        return DROPEFFECT_NONE;
    if (m_ownDragActive && m_ownDragButton == Qt::RightButton)
        KeyState |= MK_RBUTTON;
    // Only the rights every dragged item shares.
    Allowed &= GetDropEffects(Data);
    if (target->DragEnter(Data, KeyState, Point, Allowed) == DROPEFFECT_NONE) {
        target->DragLeave();
        return DROPEFFECT_NONE;
    }
    target->DragOver(KeyState, Point, Allowed);
    const quint32 effect = target->Drop(this, Data, KeyState, Point, Allowed);
    if (effect != DROPEFFECT_NONE && !m_ownDragActive)
        ResyncList();
    return effect;
}

bool TShCustomShellList::DragHook(QEvent *Event)
{
    if (!HasOption(ptsloOleDrop))
        return false;
    QAbstractItemView *view = View();
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(Event);
        const QPoint point = view->viewport()->mapTo(this, e->position().toPoint());
        const quint32 effect = DragEnterAt(e->mimeData(), point, KeyStateOf(e->buttons(), e->modifiers()),
                                           EffectsOf(e->possibleActions()));
        if (Event->type() == QEvent::DragEnter)
            m_lastScrollTick = QDateTime::currentMSecsSinceEpoch();
        else
            DragAutoScroll(view, e->position().toPoint(), m_lastScrollTick);
        if (effect != DROPEFFECT_NONE) {
            e->setDropAction(ActionOf(effect));
            e->accept();
        } else if (Event->type() == QEvent::DragEnter) {
            // Kept, so that moves over folders are still seen.
            e->setDropAction(Qt::IgnoreAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        SetDropHighlighted(QModelIndex());
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(Event);
        const QPoint point = view->viewport()->mapTo(this, e->position().toPoint());
        const quint32 effect = DropAt(e->mimeData(), point, KeyStateOf(e->buttons(), e->modifiers()),
                                      EffectsOf(e->possibleActions()));
        if (effect != DROPEFFECT_NONE) {
            e->setDropAction(ActionOf(effect));
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}
