// The shell combo: its entries, the choice of a folder and its links.

#include "files/shell/ShellCombo.h"

#include "files/shell/ShellList.h"
#include "files/shell/ShellTree.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace platform::shell;

namespace {
// AddFolderLevel and AddAncestorChain both ask for attributes with this mask; the admission test
// and OverlayOf read the answer, so a bit tested there has to be asked for here.
constexpr quint32 ComboAttributeMask = 0xF00B0000;

// Items the folder cannot compare count as equal, and the stable sort leaves such items in the
// order they were listed.
void SortByName(const ShellFolder &Folder, QList<ItemIdList> &Items)
{
    std::stable_sort(Items.begin(), Items.end(), [&Folder](const ItemIdList &A, const ItemIdList &B) {
        int r = 0;
        if (!Folder.CompareIDs(ColumnName, A, B, r))
            r = 0;
        // The order is in the low 16 bits, read as signed: 0xFFFF becomes -1, so A comes first.
        return qint16(r) < 0;
    });
}

// Gives the overlay's index, -1 for none. An item that is both shared and a link gets the share
// overlay.
int OverlayOf(quint32 Attributes)
{
    if (Attributes & SFGAO_SHARE)
        return 0;
    return (Attributes & SFGAO_LINK) ? 1 : -1;
}
} // namespace

TShCustomShellCombo::TShCustomShellCombo(QWidget *Parent)
    : TShCustomImageCombo(Parent)
{
    SetImages(GetSystemImageList(SHIL_KIND_SMALL));
    m_folder.OnChange = [this](TShellLocator *) { FolderChanged(); };
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the selecting done
    // in FillCombo does not come back through Chosen.
    connect(this, &QComboBox::activated, this, &TShCustomShellCombo::Chosen);
    setMaxVisibleItems(16);
}

TShCustomShellCombo::~TShCustomShellCombo()
{
    m_folder.OnChange = nullptr;
    // Done here and not left to the base destructor, where a virtual call no longer reaches this
    // class's DeleteData and its freeing of the shell records.
    DeleteAllData();
}

void TShCustomShellCombo::showEvent(QShowEvent *Event)
{
    TShCustomImageCombo::showEvent(Event);
    if (m_shown)
        return;
    m_shown = true;
    // A combo filled before its first show keeps its entries, and the linked control is not driven
    // again.
    if (!(Options & ShellComboOptionBit(ptscoAutofill)) || m_shownIdList != ItemIdList() || count() > 0)
        return;
    ++m_changeDepth;
    FillCombo();
    --m_changeDepth;
    // Reads the folder again after FillCombo, which may have replaced one that could not be read.
    if (m_shellTree)
        m_shellTree->SetFolder(m_folder.GetIdList());
    else if (m_shellList)
        m_shellList->Folder()->SetIdList(m_folder.GetIdList());
}

void TShCustomShellCombo::DeleteData(void *Data)
{
    auto *item = static_cast<TShImageComboItem *>(Data);
    if (!item)
        return;
    // The handler runs first, while the entry and its shell record are both still whole.
    if (OnDeleteItem)
        OnDeleteItem(this, item);
    delete static_cast<TShComboData *>(item->Data);
    item->Data = nullptr;
    delete item;
}

TShComboData *TShCustomShellCombo::ItemShellData(int Index) const
{
    TShImageComboItem *item = Items(Index);
    return item ? static_cast<TShComboData *>(item->Data) : nullptr;
}

int TShCustomShellCombo::IndexOfIdList(const ItemIdList &List) const
{
    for (int i = 0; i < count(); ++i) {
        TShComboData *data = ItemShellData(i);
        if (data && CompareIdLists(data->AbsoluteIdList, List) == 0)
            return i;
    }
    return -1;
}

// Asked only for the folders AddFolderLevel lists. Those AddAncestorChain adds are on the way to
// the current folder and skip this test.
bool TShCustomShellCombo::AcceptFolder(const ShellFolder &Parent, const ItemIdList &Item, quint32 Attributes)
{
    Q_UNUSED(Parent);
    Q_UNUSED(Item);
    Q_UNUSED(Attributes);
    return true;
}

TShImageComboItem *TShCustomShellCombo::AddShellItem(const ShellFolder &Parent, const ItemIdList &ParentList,
                                                     const ItemIdList &Item, const QString &Caption,
                                                     quint32 Attributes, int Indent, bool Open)
{
    auto data = std::make_unique<TShComboData>(this);
    data->Init(Parent, ParentList, Item);
    const int icon = GetItemIconIndex(data->AbsoluteIdList, SHGFI_SMALLICON | (Open ? quint32(SHGFI_OPENICON) : 0u));
    TShImageComboItem *item = AddItem(DisplayFileName(Caption), icon, Indent);
    // The entry owns the record from here on; DeleteData frees it.
    item->Data = data.release();
    item->SetOverlayIndex(OverlayOf(Attributes));
    return item;
}

bool TShCustomShellCombo::FillCombo()
{
    // While the depth is raised, the SetIdList below ends at once in FolderChanged instead of
    // starting another fill.
    ++m_changeDepth;
    setUpdatesEnabled(false);
    setCurrentIndex(-1);
    clear();
    ItemIdList current = m_folder.GetIdList();
    // A folder that is gone or cannot be read: the one shown before stays.
    ShellFolder probe;
    QString reason;
    if (!current.isEmpty() && !BindExistingFolder(current, probe, reason)) {
        ShowFolderError(current, reason);
        current = m_shownIdList;
        // When the folder shown before is gone too, the empty list makes the combo fall back to
        // the desktop.
        if (!current.isEmpty() && !BindExistingFolder(current, probe, reason))
            current = ItemIdList();
        m_folder.SetIdList(current);
    }
    QList<ItemIdList> target;
    for (int i = 0; i < current.count(); ++i)
        target << current.item(i);
    // An empty target is the desktop itself, so there is nothing to look for among the folders.
    bool pending = !target.isEmpty();
    AddFolderLevel(ShellFolder::Desktop(), ItemIdList(), target, pending, -1);
    // Entry 0 is the desktop: selected when it is the current folder, or when the target was not
    // met in the listing.
    if (currentIndex() < 0 && count() > 0)
        setCurrentIndex(0);
    m_shownIdList = current.isNull() ? ItemIdList::Desktop() : current;
    setUpdatesEnabled(true);
    --m_changeDepth;
    return count() > 0;
}

// Adds one listed level and, at the matching entry, the way down to the target. For Computer,
// volume, A, B the call at level 1 matches Computer and calls itself at level 2; there the volume
// matches, and AddAncestorChain adds A at indent 3 and B at 4 before the remaining volumes follow.
// TargetPending is shared by both levels, so the search stops once a match has been dealt with.
void TShCustomShellCombo::AddFolderLevel(const ShellFolder &Folder, const ItemIdList &ParentList,
                                         QList<ItemIdList> &Target, bool &TargetPending, int Level)
{
    const ItemIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
    ItemIdList parent = ParentList;
    // A negative Level marks the outermost call, which first adds the desktop's own entry. That
    // record's absolute list stays unset, which Chosen and GoUp read as the desktop.
    if (Level < 0) {
        QString name;
        Folder.GetDisplayNameOf(ItemIdList(), SHGDN_INFOLDER, name);
        TShImageComboItem *item = AddItem(name, GetItemIconIndex(ItemIdList::Desktop(), SHGFI_SMALLICON), 0);
        auto *data = new TShComboData(this);
        data->ParentFolder = Folder;
        item->Data = data;
        Level = 1;
        parent = ItemIdList::Desktop();
    }
    QList<ItemIdList> items;
    if (!Folder.EnumObjects(SHCONTF_FOLDERS, items))
        return;
    SortByName(Folder, items);
    for (const ItemIdList &item : std::as_const(items)) {
        const quint32 attributes = Folder.Attributes(item, ComboAttributeMask);
        const bool admitted = (Options & ShellComboOptionBit(ptscoNonFilesystemAncestors))
                              || (attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR));
        if (!admitted || !AcceptFolder(Folder, item, attributes))
            continue;
        const ItemIdList absolute = parent + item;
        bool onPath = false;
        bool isTarget = false;
        // The size check keeps Target[Level - 1] in range: a one-item target that sorts after
        // Computer is still pending while the volumes are listed at level 2.
        if (TargetPending && Level <= Target.size()) {
            int r = 1;
            if (Folder.CompareIDs(ColumnName, Target[Level - 1], item, r) && r == 0) {
                onPath = true;
                isTarget = Level == Target.size();
            }
        }
        QString name;
        Folder.GetDisplayNameOf(item, SHGDN_INFOLDER, name);
        AddShellItem(Folder, parent, item, name, attributes, Level, isTarget);
        const bool isComputer = Level == 1 && absolute == drives;
        if (onPath) {
            if (isTarget) {
                setCurrentIndex(count() - 1);
                TargetPending = false;
            } else if (!isComputer) {
                // Computer is left out here and stays pending, because its volumes are listed
                // below and the next match is found among them.
                ShellFolder sub;
                if (Folder.BindToObject(item, sub))
                    AddAncestorChain(sub, absolute, Target, Level);
                TargetPending = false;
            }
        }
        if (isComputer) {
            ShellFolder computer;
            if (Folder.BindToObject(item, computer))
                AddFolderLevel(computer, absolute, Target, TargetPending, Level + 1);
        }
    }
}

// Takes the folders from Target without listing their parents, so siblings do not appear. Each
// step binds the next folder from the one before, and Target[i] gets indent i + 1.
void TShCustomShellCombo::AddAncestorChain(const ShellFolder &Folder, const ItemIdList &FolderList,
                                           const QList<ItemIdList> &Target, int Level)
{
    ShellFolder folder = Folder;
    ItemIdList absolute = FolderList;
    for (int i = Level; i < Target.size(); ++i) {
        const ItemIdList &item = Target[i];
        const quint32 attributes = folder.Attributes(item, ComboAttributeMask);
        QString name;
        folder.GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FORADDRESSBAR, name);
        const bool last = i == Target.size() - 1;
        AddShellItem(folder, absolute, item, name, attributes, i + 1, last);
        absolute = absolute + item;
        if (last)
            break;
        ShellFolder sub;
        // When a folder on the way cannot be opened the chain ends there, and the deepest entry
        // added is selected.
        if (!folder.BindToObject(item, sub))
            break;
        folder = sub;
    }
    setCurrentIndex(count() - 1);
}

void TShCustomShellCombo::Chosen(int Index)
{
    TShComboData *data = ItemShellData(Index);
    if (!data)
        return;
    m_folder.SetIdList(data->AbsoluteIdList.isNull() ? ItemIdList::Desktop() : data->AbsoluteIdList);
}

void TShCustomShellCombo::FolderChanged()
{
    // Changes made by the combo itself, or passed on by the tree, arrive with the depth raised;
    // their callers do the refill.
    if (m_changeDepth >= 1)
        return;
    // Raised while the linked control follows, so that a folder it sets in return does not drive
    // it again. It must drop before FillCombo and the signal.
    ++m_changeDepth;
    const ItemIdList list = m_folder.GetIdList();
    if (m_shellTree)
        m_shellTree->SetFolder(list);
    else if (m_shellList)
        m_shellList->Folder()->SetIdList(list);
    --m_changeDepth;
    FillCombo();
    Q_EMIT Changed();
}

// Walks back to the nearest entry at least Levels indents further out. From indent 4 with Levels 2
// it skips entries of indent 3 and more and stops at the volume, indent 2; from a volume with
// Levels 1 it passes the other volumes and stops at Computer. Too many levels end at the desktop.
void TShCustomShellCombo::GoUp(int Levels)
{
    const int k = currentIndex();
    TShImageComboItem *current = Items(k);
    if (!current || k <= 0)
        return;
    const int d = current->Indent;
    int i = k - 1;
    while (i > 0 && Items(i)->Indent >= d - Levels + 1)
        --i;
    if (i == k)
        return;
    TShComboData *data = ItemShellData(i);
    if (data)
        m_folder.SetIdList(data->AbsoluteIdList.isNull() ? ItemIdList::Desktop() : data->AbsoluteIdList);
}

void TShCustomShellCombo::SetFolderFromTreeNode(const QModelIndex &Node)
{
    if (!m_shellTree)
        return;
    if (TShTreeData *data = m_shellTree->NodeData(Node)) {
        // The tree already shows this folder, so FolderChanged is held off and the refill and the
        // signal are done here.
        ++m_changeDepth;
        m_folder.SetIdList(data->AbsoluteIdList());
        --m_changeDepth;
        FillCombo();
        Q_EMIT Changed();
    }
}

void TShCustomShellCombo::FlushLinkedRefresh(bool Run)
{
    if (!Run)
        return;
    if (m_shellTree)
        m_shellTree->FlushPendingRefresh();
    if (m_shellList)
        m_shellList->FlushPendingRefresh();
}

void TShCustomShellCombo::SetShellList(TShCustomShellList *List)
{
    // A null List passes even while a tree is linked, so clearing a link is not refused.
    if (m_shellTree && List)
        return;
    if (m_shellList && m_shellList != List)
        m_shellList->LinkCombo(nullptr);
    m_shellList = List;
    if (List)
        List->LinkCombo(this);
}

void TShCustomShellCombo::SetShellTree(TShCustomShellTree *Tree)
{
    if (m_shellList && Tree)
        return;
    // The former tree is told to let go before the new one is stored, so it does not go on holding
    // this combo.
    if (m_shellTree && m_shellTree != Tree)
        m_shellTree->LinkCombo(nullptr);
    m_shellTree = Tree;
    if (Tree)
        Tree->LinkCombo(this);
}

TShCustomShellList *TShCustomShellCombo::ShellList() const
{
    return m_shellList.data();
}

TShCustomShellTree *TShCustomShellCombo::ShellTree() const
{
    return m_shellTree.data();
}
