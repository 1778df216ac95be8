// The shell list's rows: the model, the fill, the incremental refresh, the
// sort and the columns.

#include "files/shell/ShellList.h"

#include "platform/Registry.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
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

void TShListModel::Append(std::unique_ptr<TShListRow> Row)
{
    const int n = int(m_rows.size());
    beginInsertRows(QModelIndex(), n, n);
    m_rows.push_back(std::move(Row));
    endInsertRows();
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

void TShListModel::SortRows(const std::function<bool(const TShListRow &, const TShListRow &)> &Less)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<TShListRow *> keys;
    keys.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        keys.push_back(i.row() < int(m_rows.size()) ? m_rows[size_t(i.row())].get() : nullptr);
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&Less](const std::unique_ptr<TShListRow> &A, const std::unique_ptr<TShListRow> &B) {
                         return Less(*A, *B);
                     });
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

bool TShCustomShellList::FillList()
{
    if (m_ownDragActive || IsEditing()) {
        m_refillPending = true;
        return false;
    }
    m_refillPending = false;
    platform::WaitCursor wait;
    const ItemIdList list = m_folder.GetIdList();
    ShellFolder folder;
    QString error;
    bool ok = BindExistingFolder(list, folder, error);
    if (ok) {
        BeginFilter();
        ok = FillFromFolder(folder, error);
        EndFilter();
    }
    if (!ok) {
        // The previous folder stays; the locator names it again.
        ++m_changeDepth;
        m_folder.SetIdList(m_currentIdList);
        --m_changeDepth;
        ::ShowFolderError(list, error);
        return false;
    }
    ++m_fillCount;
    if (HasOption(ptsloDynamicRefresh))
        StartWatching();
    return true;
}

std::unique_ptr<TShListRow> TShCustomShellList::MakeRow(const ItemIdList &Item, quint32 Attributes)
{
    auto row = std::make_unique<TShListRow>();
    row->Data = std::make_unique<TShListData>(this, m_currentFolder, Item);
    row->Attributes = Attributes;
    DecodeItem(Item.itemData(0), row->Info);
    row->Key = ItemIdentityKey(Item);
    return row;
}

bool TShCustomShellList::FillFromFolder(const ShellFolder &Folder, QString &Error)
{
    Q_UNUSED(Error);
    m_currentFolder = Folder;
    m_currentIdList = CopyIdList(Folder.IdList());
    SetupColumns();
    quint32 flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    if (HasOption(ptsloShowHidden))
        flags |= SHCONTF_INCLUDEHIDDEN;
    QList<ItemIdList> items;
    std::vector<std::unique_ptr<TShListRow>> rows;
    // A folder that cannot be read lists nothing, without a message.
    if (Folder.EnumObjects(flags, items)) {
        rows.reserve(size_t(items.size()));
        for (const ItemIdList &item : std::as_const(items)) {
            quint32 attributes = ListAcceptMask;
            if (AcceptItem(Folder, m_currentIdList, item, attributes))
                rows.push_back(MakeRow(item, attributes));
        }
        items.clear();
    }
    const int column = qAbs(m_sortColumn) - 1;
    const bool descending = m_sortColumn < 0;
    std::stable_sort(rows.begin(), rows.end(),
                     [column, descending](const std::unique_ptr<TShListRow> &A, const std::unique_ptr<TShListRow> &B) {
                         const int r = ShellFolder::CompareItemInfo(column, A->Info, B->Info);
                         return descending ? r > 0 : r < 0;
                     });
    m_model->Reset(std::move(rows));
    if (m_model->Count() > 0)
        SetItemFocused(m_model->index(0, 0));
    DoFillComplete();
    return true;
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
    if (m_ownDragActive || IsEditing()) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    ++m_resyncCount;
    if (m_currentIdList.isNull())
        return;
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
    if (!fresh.isEmpty()) {
        QList<int> added = fresh.values();
        std::sort(added.begin(), added.end());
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
                m_model->Append(MakeRow(item, attributes));
        }
    }
    EndFilter();
}

// ----- Sorting -----------------------------------------------------------------------

void TShCustomShellList::SortItems()
{
    const int column = qAbs(m_sortColumn) - 1;
    const bool descending = m_sortColumn < 0;
    m_model->SortRows([column, descending](const TShListRow &A, const TShListRow &B) {
        const int r = ShellFolder::CompareItemInfo(column, A.Info, B.Info);
        return descending ? r > 0 : r < 0;
    });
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
