// The shell list's rows: the model, the fill, the incremental refresh, the
// sort and the columns.

#include "files/shell/ShellList.h"

#include "platform/Registry.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <cstring>
#include <sys/stat.h>

using namespace platform::shell;

namespace {
// The attributes the list asks of each item.
constexpr quint32 ListAcceptMask = 0xF20B0000;

QByteArray WidthsOf(const QHeaderView *Header, int Columns)
{
    QByteArray stream;
    QDataStream out(&stream, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(Columns);
    for (int i = 0; i < Columns; ++i)
        out << qint32(Header->sectionSize(i));
    return stream;
}

void ApplyWidths(QHeaderView *Header, int Columns, const QByteArray &Stream)
{
    QDataStream in(Stream);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    in >> count;
    for (int i = 0; i <= qMin(int(count), Columns - 1) && i < Columns; ++i) {
        qint32 width = 0;
        in >> width;
        if (in.status() != QDataStream::Ok)
            break;
        if (width > 0 && width < 10000)
            Header->resizeSection(i, width);
    }
}
} // namespace

// ----- Model -------------------------------------------------------------------------

TShListModel::TShListModel(TShCustomShellList *List)
    : QAbstractTableModel(List)
    , m_list(List)
{
    Captions = {tr("Name"), tr("Size"), tr("Type"), tr("Modified")};
}

TShListModel::~TShListModel() = default;

int TShListModel::rowCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : int(m_rows.size());
}

int TShListModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : int(Captions.size());
}

QVariant TShListModel::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= int(m_rows.size()))
        return QVariant();
    TShListRow &row = *m_rows[size_t(Index.row())];
    if (Index.column() == 0) {
        switch (Role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (row.Caption.isEmpty())
                row.Caption = DisplayFileName(row.Data->DisplayName());
            return row.Caption;
        case ImageIndexRole:
            if (row.ImageIndex < 1)
                row.ImageIndex = ItemIconIndex(row.Data->AbsoluteIdList(), SHGFI_SMALLICON);
            return row.ImageIndex;
        case OverlayIndexRole:
            if (row.Attributes & SFGAO_SHARE)
                return 0;
            return (row.Attributes & SFGAO_LINK) ? 1 : -1;
        case CutRole:
            return bool(row.Attributes & SFGAO_GHOSTED);
        case Qt::ToolTipRole:
            return DisplayFileName(row.Data->DisplayName());
        default:
            return QVariant();
        }
    }
    if (Role == Qt::DisplayRole)
        return row.Data->ColumnText(Index.column());
    if (Role == Qt::TextAlignmentRole && Index.column() == 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

bool TShListModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    if (!Index.isValid() || Role != Qt::EditRole || Index.column() != 0)
        return false;
    return m_list->Edit(Index.row(), Value.toString());
}

QVariant TShListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= Captions.size())
        return QVariant();
    if (Role == Qt::DisplayRole)
        return Captions.at(Section);
    if (Role == Qt::TextAlignmentRole)
        return int((Section == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags TShListModel::flags(const QModelIndex &Index) const
{
    if (!Index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (Index.column() == 0 && m_list->CanEdit(Index.row()))
        f |= Qt::ItemIsEditable;
    if (Index.row() < int(m_rows.size()) && (m_rows[size_t(Index.row())]->Attributes & SFGAO_FOLDER))
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QStringList TShListModel::mimeTypes() const
{
    return {QString::fromLatin1(IdListArrayMimeType), QStringLiteral("text/uri-list")};
}

void TShListModel::Reset(std::vector<std::unique_ptr<TShListRow>> Rows)
{
    beginResetModel();
    std::vector<std::unique_ptr<TShListRow>> old;
    old.swap(m_rows);
    m_rows = std::move(Rows);
    endResetModel();
    if (m_list->OnDeleteItem) {
        for (size_t i = 0; i < old.size(); ++i)
            m_list->OnDeleteItem(m_list, int(i), old[i]->Data.get());
    }
}

void TShListModel::RemoveRows(QList<int> Rows)
{
    std::sort(Rows.begin(), Rows.end(), std::greater<int>());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    // Runs of adjacent rows go in one step.
    int i = 0;
    while (i < Rows.size()) {
        const int last = Rows[i];
        int first = last;
        int j = i + 1;
        while (j < Rows.size() && Rows[j] == first - 1) {
            first = Rows[j];
            ++j;
        }
        if (first >= 0 && last < int(m_rows.size())) {
            if (m_list->OnDeleteItem) {
                for (int r = first; r <= last; ++r)
                    m_list->OnDeleteItem(m_list, r, m_rows[size_t(r)]->Data.get());
            }
            beginRemoveRows(QModelIndex(), first, last);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            endRemoveRows();
        }
        i = j;
    }
}

void TShListModel::Rearrange(const std::function<void(std::vector<std::unique_ptr<TShListRow>> &)> &Change)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<TShListRow *> keys;
    keys.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        keys.push_back(i.row() < int(m_rows.size()) ? m_rows[size_t(i.row())].get() : nullptr);
    Change(m_rows);
    if (!before.isEmpty()) {
        QHash<TShListRow *, int> rowOf;
        rowOf.reserve(int(m_rows.size()));
        for (size_t r = 0; r < m_rows.size(); ++r)
            rowOf.insert(m_rows[r].get(), int(r));
        QModelIndexList after;
        after.reserve(before.size());
        for (int k = 0; k < before.size(); ++k) {
            const int row = keys[size_t(k)] ? rowOf.value(keys[size_t(k)], -1) : -1;
            after << (row < 0 ? QModelIndex() : index(row, before[k].column()));
        }
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TShListModel::SortRows(const RowLess &Less)
{
    Rearrange([&Less](std::vector<std::unique_ptr<TShListRow>> &Rows) {
        std::stable_sort(Rows.begin(), Rows.end(),
                         [&Less](const std::unique_ptr<TShListRow> &A, const std::unique_ptr<TShListRow> &B) {
                             return Less(*A, *B);
                         });
    });
}

void TShListModel::AddSorted(std::vector<std::unique_ptr<TShListRow>> Rows, const RowLess &Less)
{
    if (Rows.empty())
        return;
    // Appended, then merged into place: one pass over the rows, however
    // many come.
    const size_t had = m_rows.size();
    beginInsertRows(QModelIndex(), int(had), int(had + Rows.size()) - 1);
    m_rows.reserve(had + Rows.size());
    for (auto &row : Rows)
        m_rows.push_back(std::move(row));
    endInsertRows();
    if (had == 0)
        return;
    const auto less = [&Less](const std::unique_ptr<TShListRow> &A, const std::unique_ptr<TShListRow> &B) {
        return Less(*A, *B);
    };
    if (!less(m_rows[had], m_rows[had - 1]))
        return; // already in place
    Rearrange([&](std::vector<std::unique_ptr<TShListRow>> &All) {
        std::inplace_merge(All.begin(), All.begin() + std::ptrdiff_t(had), All.end(), less);
    });
}

void TShListModel::Refreshed()
{
    for (auto &row : m_rows) {
        row->Caption.clear();
        row->ImageIndex = -1;
    }
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1));
}

int TShListModel::RowOf(const TShListData *Data) const
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r]->Data.get() == Data)
            return int(r);
    }
    return -1;
}

// ----- Fill --------------------------------------------------------------------------

namespace {
// A fill looks at this many items before it may pause; the first part of
// a fill runs this long before it goes on in steps of the second length,
// the window answering between them.
constexpr qint64 DefaultItemsBeforePause = 256;
constexpr qint64 DefaultFirstPartMs = 50;
constexpr qint64 DefaultStepMs = 25;
// The rows found while a fill goes on in steps show at least this often.
constexpr qint64 FillShowMs = 250;
qint64 FillItemsBeforePause = DefaultItemsBeforePause;
qint64 FillFirstPartMs = DefaultFirstPartMs;
qint64 FillStepMs = DefaultStepMs;

// While a fill goes on in steps: Esc in the list's window stops it (and
// does nothing else, so a dialog stays open).
class TFillEscape : public QObject
{
public:
    explicit TFillEscape(TShCustomShellList *List) : QObject(List), m_list(List) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(Event);
        const auto *widget = qobject_cast<QWidget *>(Watched);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !widget
            || widget->window() != m_list->window())
            return false;
        Event->accept();
        if (Event->type() == QEvent::KeyPress)
            QMetaObject::invokeMethod(m_list, &TShCustomShellList::StopFill, Qt::QueuedConnection);
        return true;
    }

private:
    TShCustomShellList *m_list;
};
} // namespace

void TShCustomShellList::SetFillPace(qint64 ItemsBeforePause, qint64 FirstPartMs, qint64 StepMs)
{
    FillItemsBeforePause = ItemsBeforePause < 0 ? DefaultItemsBeforePause : ItemsBeforePause;
    FillFirstPartMs = FirstPartMs < 0 ? DefaultFirstPartMs : FirstPartMs;
    FillStepMs = StepMs < 0 ? DefaultStepMs : StepMs;
}

bool TShCustomShellList::FillList()
{
    // Not inside a refresh either (a handler of its signals that ran the
    // event loop): the fill comes after it.
    if (m_ownDragActive || IsEditing() || m_rowsChanging > 0) {
        m_refillPending = true;
        return false;
    }
    m_refillPending = false;
    platform::WaitCursor wait;
    const ItemIdList list = m_folder.GetIdList();
    ShellFolder folder;
    QString error;
    if (!BindExistingFolder(list, folder, error)) {
        // The previous folder stays; the locator names it again.
        ++m_changeDepth;
        m_folder.SetIdList(m_currentIdList);
        --m_changeDepth;
        ::ShowFolderError(list, error);
        return false;
    }
    // A fill under way gives way to this one.
    AbandonFill();
    m_currentFolder = folder;
    m_currentIdList = CopyIdList(folder.IdList());
    m_incomplete = false;
    m_refreshPending = false;
    SetupColumns();
    quint32 flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    if (HasOption(ptsloShowHidden))
        flags |= SHCONTF_INCLUDEHIDDEN;
    // A folder that cannot be read lists nothing, without a message.
    m_fill = std::make_unique<FillRun>(folder, flags);
    m_model->Reset({});
    ++m_fillCount;
    BeginFilter();
    // Changes made while the fill goes on are seen too.
    if (HasOption(ptsloDynamicRefresh))
        StartWatching();
    if (RunFill(FillFirstPartMs)) {
        EndFill(true);
        return true;
    }
    // The rest goes on in steps, the window answering between them.
    m_fill->InSteps = true;
    if (!m_fillTimer) {
        m_fillTimer = new QTimer(this);
        m_fillTimer->setSingleShot(true);
        connect(m_fillTimer, &QTimer::timeout, this, &TShCustomShellList::FillStep);
    }
    if (!m_fillEscape)
        m_fillEscape = new TFillEscape(this);
    qApp->installEventFilter(m_fillEscape);
    m_fillTimer->start(0);
    return true;
}

bool TShCustomShellList::RunFill(qint64 Budget)
{
    FillRun &run = *m_fill;
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    ItemIdList item;
    for (;;) {
        if (!run.Items.Next(item)) {
            done = true;
            break;
        }
        quint32 attributes = ListAcceptMask;
        if (AcceptItem(run.Folder, m_currentIdList, item, attributes))
            run.Rows.push_back(MakeRow(run.Folder, item, attributes));
        if (++run.Seen >= FillItemsBeforePause && clock.elapsed() >= Budget)
            break;
    }
    // The rows found show in batches that grow with the list (each batch
    // costs a pass over the rows shown), and at least every so often.
    const size_t shown = size_t(m_model->Count());
    if (done || !run.InSteps || run.Rows.size() >= std::max<size_t>(shown / 2, 1000)
        || !run.Shown.isValid() || run.Shown.hasExpired(FillShowMs)) {
        AddRows(std::move(run.Rows));
        run.Rows.clear();
        run.Shown.start();
    }
    return done;
}

void TShCustomShellList::FillStep()
{
    if (!m_fill)
        return;
    if (RunFill(FillStepMs))
        EndFill(true);
    else
        m_fillTimer->start(0);
}

void TShCustomShellList::EndFill(bool Complete)
{
    if (!m_fill)
        return;
    const bool inSteps = m_fill->InSteps;
    AbandonFill();
    m_incomplete = !Complete;
    // The first item has the focus mark, unless the user chose one while
    // the fill went on.
    if (m_model->Count() > 0 && (!inSteps || !ItemFocused().isValid()))
        SetItemFocused(m_model->index(0, 0));
    DoFillComplete();
    // Changes seen while the fill went on.
    if (m_refreshPending && !m_refillPending) {
        m_refreshPending = false;
        ResyncList();
    }
}

void TShCustomShellList::AbandonFill()
{
    if (!m_fill)
        return;
    if (m_fillTimer)
        m_fillTimer->stop();
    if (m_fillEscape)
        qApp->removeEventFilter(m_fillEscape);
    m_fill.reset();
    EndFilter();
}

void TShCustomShellList::StopFill()
{
    if (!m_fill)
        return;
    AddRows(std::move(m_fill->Rows));
    m_fill->Rows.clear();
    EndFill(false);
}

void TShCustomShellList::FinishFill()
{
    if (m_fill && RunFill(std::numeric_limits<qint64>::max()))
        EndFill(true);
}

TShListModel::RowLess TShCustomShellList::SortLess(std::vector<std::unique_ptr<TShListRow>> *Extra)
{
    const int column = qAbs(m_sortColumn) - 1;
    const bool descending = m_sortColumn < 0;
    if (column == ColumnType) {
        // Each row's type is asked once, not at every comparison.
        const auto make = [](TShListRow &Row) {
            if (!Row.HasTypeKey) {
                Row.TypeKey = TypeSortKey(Row.Info.Name, Row.Info.IsFolder());
                Row.HasTypeKey = true;
            }
        };
        for (int r = 0; r < m_model->Count(); ++r)
            make(m_model->Row(r));
        if (Extra) {
            for (auto &row : *Extra)
                make(*row);
        }
        return [descending](const TShListRow &A, const TShListRow &B) {
            const int r = ShellFolder::CompareItemInfo(ColumnType, A.Info, B.Info, A.TypeKey, B.TypeKey);
            return descending ? r > 0 : r < 0;
        };
    }
    return [column, descending](const TShListRow &A, const TShListRow &B) {
        const int r = ShellFolder::CompareItemInfo(column, A.Info, B.Info);
        return descending ? r > 0 : r < 0;
    };
}

void TShCustomShellList::AddRows(std::vector<std::unique_ptr<TShListRow>> Rows)
{
    if (Rows.empty())
        return;
    const TShListModel::RowLess less = SortLess(&Rows);
    std::stable_sort(Rows.begin(), Rows.end(),
                     [&less](const std::unique_ptr<TShListRow> &A, const std::unique_ptr<TShListRow> &B) {
                         return less(*A, *B);
                     });
    const bool first = m_model->Count() == 0;
    m_model->AddSorted(std::move(Rows), less);
    // The focus mark on the first item as soon as there is one.
    if (first && m_fill && !ItemFocused().isValid())
        SetItemFocused(m_model->index(0, 0));
}

std::unique_ptr<TShListRow> TShCustomShellList::MakeRow(const ShellFolder &Folder, const ItemIdList &Item,
                                                        quint32 Attributes)
{
    auto row = std::make_unique<TShListRow>();
    row->Data = std::make_unique<TShListData>(this, Folder, Item);
    row->Attributes = Attributes;
    DecodeItem(Item.itemData(0), row->Info);
    row->Key = ItemIdentityKey(Item);
    return row;
}

bool TShCustomShellList::AcceptItem(const ShellFolder &Folder, const ItemIdList &AbsIdList, const ItemIdList &Item,
                                    quint32 &Attributes)
{
    Attributes = Folder.Attributes(Item, ListAcceptMask);
    if (!HasOption(ptsloNonFilesystemAncestors) && !(Attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)))
        return false;
    if (HasOption(ptsloHideFoldersWhenLinkedToTree) && m_linkedTree && (Attributes & SFGAO_FOLDER)
        && (Attributes & SFGAO_FILESYSTEM) && !(Attributes & SFGAO_FILESYSANCESTOR))
        return false;
    bool verdict = true;
    if (m_matchList && !(Attributes & SFGAO_FOLDER)) {
        const QByteArray path = Folder.ItemPath(Item);
        verdict = FilterMatches(DecodeFileName(path.mid(path.lastIndexOf('/') + 1)), Attributes);
    }
    if (verdict && OnAddItem)
        OnAddItem(this, Folder, AbsIdList, Item, Attributes, verdict);
    return verdict;
}

void TShCustomShellList::DoFillComplete()
{
    if (OnFillComplete)
        OnFillComplete(this);
}

// ----- Incremental refresh -----------------------------------------------------------

void TShCustomShellList::ResyncList()
{
    // A refresh asked for inside another one (by a handler of its signals
    // that ran the event loop, e.g. a message of the preview while the
    // selected row goes) comes after it: the rows the first one counted
    // must stay where it found them.
    if (m_ownDragActive || IsEditing() || m_rowsChanging > 0) {
        m_refreshPending = true;
        return;
    }
    // A fill under way sees the folder as it is now; what changes meanwhile
    // is taken when it ends.
    if (m_fill) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    ++m_resyncCount;
    if (m_currentIdList.isNull())
        return;
    RowsChange change(this);
    BeginFilter();
    // The folder's present content, each item by its key: a present item
    // whose key is not there has vanished, an enumerated one whose key no
    // row holds is new. (Matched through a hash, not pair by pair: one
    // change in a folder of 100,000 items costs one pass.)
    quint32 flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    if (HasOption(ptsloShowHidden))
        flags |= SHCONTF_INCLUDEHIDDEN;
    QList<ItemIdList> items;
    QList<QByteArray> keys;
    QList<QByteArray> names;
    bool listed = true;
    const bool byKeys = m_currentFolder.EnumKeys(flags, keys, names);
    if (!byKeys) {
        listed = m_currentFolder.EnumObjects(flags, items);
        keys.reserve(items.size());
        for (const ItemIdList &item : std::as_const(items))
            keys << ItemIdentityKey(item);
    }
    QHash<QByteArray, int> fresh;
    fresh.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        fresh.insert(keys[i], i);
    QList<int> gone;
    for (int r = 0; r < m_model->Count(); ++r) {
        TShListRow &row = m_model->Row(r);
        const auto it = fresh.find(row.Key);
        // A folder that could not be listed: each item is asked alone.
        if (listed ? it == fresh.end() : !row.Data->Validate()) {
            gone << r;
            continue;
        }
        row.Data->ClearCache();
        if (it != fresh.end())
            fresh.erase(it);
    }
    if (!gone.isEmpty())
        m_model->RemoveRows(gone);
    m_model->Refreshed();
    // After a fill that was stopped, the items it did not reach stay out.
    if (!fresh.isEmpty() && !m_incomplete) {
        QList<int> added = fresh.values();
        std::sort(added.begin(), added.end());
        std::vector<std::unique_ptr<TShListRow>> rows;
        for (int i : std::as_const(added)) {
            ItemIdList item;
            if (byKeys) {
                // Only the new items are read in full (one that went again
                // meanwhile is left out).
                if (!m_currentFolder.ParseDisplayName(DecodeFileName(names[i]), item) || item.count() != 1)
                    continue;
            } else {
                item = items[i];
            }
            quint32 attributes = ListAcceptMask;
            if (AcceptItem(m_currentFolder, m_currentIdList, item, attributes))
                rows.push_back(MakeRow(m_currentFolder, item, attributes));
        }
        // Each in its place for the sort.
        AddRows(std::move(rows));
    }
    EndFilter();
}

TShCustomShellList::RowsChange::RowsChange(TShCustomShellList *List)
    : m_list(List)
{
    ++m_list->m_rowsChanging;
}

TShCustomShellList::RowsChange::~RowsChange()
{
    if (--m_list->m_rowsChanging > 0 || !(m_list->m_refreshPending || m_list->m_refillPending))
        return;
    // What was asked for meanwhile runs next, on its own.
    QMetaObject::invokeMethod(
        m_list,
        [list = QPointer<TShCustomShellList>(m_list)] {
            if (list && list->m_rowsChanging == 0)
                list->RunPendingRefresh(false);
        },
        Qt::QueuedConnection);
}

// ----- Sorting -----------------------------------------------------------------------

void TShCustomShellList::SortItems()
{
    m_model->SortRows(SortLess());
}

void TShCustomShellList::SetSortColumn(int Column)
{
    m_sortColumn = Column == 0 ? 1 : Column;
    SortItems();
}

void TShCustomShellList::ColClick(int Column)
{
    if (Column + 1 == m_sortColumn)
        m_sortColumn = -m_sortColumn;
    else
        m_sortColumn = Column + 1;
    SortItems();
}

// ----- Columns -----------------------------------------------------------------------

void TShCustomShellList::SaveColumnWidths()
{
    if (!m_columnsSaveable || m_model->columnCount() < 1)
        return;
    ShellColumnState().WidthStream = WidthsOf(Header(), m_model->columnCount());
}

void TShCustomShellList::SetupColumns()
{
    SaveColumnWidths();
    // The widths of the file-system columns: 200, 60, 100, 120 unless the
    // stored "DirectoryCols" (at most 22 bytes) says otherwise.
    QByteArray buffer(22, '\0');
    const quint16 defaults[5] = {200, 60, 100, 120, 50};
    for (int i = 0; i < 5; ++i) {
        buffer[2 * i] = char(defaults[i] & 0xFF);
        buffer[2 * i + 1] = char(defaults[i] >> 8);
    }
    int count = 10;
    {
        TRegIniFile key(QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion"));
        if (key.ValueExists(QStringLiteral("Explorer"), QStringLiteral("DirectoryCols"))) {
            const QByteArray stored = key.ReadBinaryData(QStringLiteral("Explorer"), QStringLiteral("DirectoryCols"));
            if (stored.size() <= 22) {
                std::copy(stored.begin(), stored.end(), buffer.begin());
                count = int(stored.size());
            }
        }
    }
    TShellColumnState &state = ShellColumnState();
    bool fromStream = state.DirectoryColsCount != 0 && state.DirectoryColsCount == count && !state.WidthStream.isEmpty();
    if (fromStream) {
        for (int i = 0; i < count / 2; ++i) {
            if (state.DirectoryCols[2 * i] != buffer[2 * i] || state.DirectoryCols[2 * i + 1] != buffer[2 * i + 1])
                fromStream = false;
        }
    }
    QHeaderView *header = Header();
    if (fromStream) {
        ApplyWidths(header, m_model->columnCount(), state.WidthStream);
    } else {
        for (int i = 0; i < 4; ++i) {
            const int w = quint8(buffer[2 * i]) | (quint8(buffer[2 * i + 1]) << 8);
            if (w > 0)
                header->resizeSection(i, w);
        }
    }
    state.DirectoryCols = buffer;
    state.DirectoryColsCount = count;
    m_columnsSaveable = true;
}
