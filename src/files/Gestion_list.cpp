// The project manager's list: its keys, the drag of its rows to the main
// window and the files dropped on it from other programs.

#include "files/Gestion.h"

#include "controls/ImageList.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QUrl>

const QString TGestionList::DragFormat = QStringLiteral("application/x-tavrion-project-items");

TGestionList::TGestionList(QWidget *Parent)
    : TShCustomListView(Parent)
{
    IconView()->viewport()->installEventFilter(this);
    ReportView()->viewport()->installEventFilter(this);
}

QStringList TGestionList::SelectedPaths() const
{
    QStringList paths;
    const QAbstractItemModel *m = model();
    for (int i = 0; i < m->rowCount(); ++i)
        if (selectionModel()->isRowSelected(i, QModelIndex()))
            paths << m->index(i, 1).data().toString() + m->index(i, 0).data().toString();
    return paths;
}

bool TGestionList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::MouseButtonPress && OnMouseDown)
        OnMouseDown(static_cast<QMouseEvent *>(Event)->button());
    return TShCustomListView::eventFilter(Watched, Event);
}

bool TGestionList::KeyDownHook(QKeyEvent *Event)
{
    return OnKeyDown && OnKeyDown(Event);
}

void TGestionList::BeginDrag(Qt::MouseButton Button, Qt::DropActions Actions,
                             const std::function<void(Qt::DropActions)> &Default)
{
    Q_UNUSED(Actions);
    Q_UNUSED(Default);
    // Only the left button drags, and only once the window allows it.
    if (Button != Qt::LeftButton || (CanStartDrag && !CanStartDrag()))
        return;
    const QStringList paths = SelectedPaths();
    if (paths.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(DragFormat, paths.join(u'\n').toUtf8());
    // Qt frees the drag object once the drag is over.
    auto *drag = new QDrag(View());
    drag->setMimeData(data);
    const Qt::DropAction done = drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (OnEndDrag)
        OnEndDrag(done != Qt::IgnoreAction);
}

bool TGestionList::DragHook(QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(Event);
        // Our own rows dropped back on the list do nothing; files from other
        // programs are taken.
        if (!e->mimeData()->hasFormat(DragFormat) && e->mimeData()->hasUrls()) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(Event);
        if (e->mimeData()->hasFormat(DragFormat) || !e->mimeData()->hasUrls()) {
            e->ignore();
            return true;
        }
        QStringList files;
        for (const QUrl &url : e->mimeData()->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (OnFilesDropped && !files.isEmpty())
            OnFilesDropped(files);
        return true;
    }
    default:
        return false;
    }
}
