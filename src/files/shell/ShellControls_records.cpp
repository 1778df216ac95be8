// The records the shell tree, list and combo keep for each of their items.

#include "files/shell/ShellControls.h"

using namespace platform::shell;

// ----- Tree nodes --------------------------------------------------------------------

TShTreeData::TShTreeData(TShCustomTreeView *Tree)
    : Tree(Tree)
{
}

// Puts the node in its place and drops what it had cached, so it can be called again on a used
// node. A null relative list becomes the desktop's, and without a Folder the node binds one when
// ShellFolder is first called.
void TShTreeData::Init(TShTreeData *Parent, const ItemIdList &RelativeIdList, const platform::shell::ShellFolder *Folder)
{
    ParentData = Parent;
    m_relative = RelativeIdList.isNull() ? ItemIdList::Desktop() : RelativeIdList;
    m_absolute = ItemIdList();
    m_folder.reset();
    if (Folder)
        m_folder = *Folder;
    m_initialised = true;
}

ItemIdList TShTreeData::AbsoluteIdList()
{
    // Recurses up to the root, filling the cache of each ancestor that lacks one. A node without a
    // parent uses its relative list as the absolute one.
    if (m_absolute.isNull())
        m_absolute = ParentData ? ParentData->AbsoluteIdList() + m_relative : CopyIdList(m_relative);
    return m_absolute;
}

bool TShTreeData::ShellFolder(platform::shell::ShellFolder &Folder)
{
    // A failed bind is not remembered, so the next call tries again, and the caller's Folder is
    // left as it was.
    if (!m_folder) {
        platform::shell::ShellFolder f;
        if (!platform::shell::ShellFolder::Bind(AbsoluteIdList(), f))
            return false;
        m_folder = f;
    }
    Folder = *m_folder;
    return true;
}

bool TShTreeData::ParentFolder(platform::shell::ShellFolder &Folder)
{
    return ParentData && ParentData->ShellFolder(Folder);
}

QString TShTreeData::GetPath()
{
    if (!m_initialised)
        throw EShellError(QStringLiteral("TShTreeData not initialised"));
    QString path;
    IdListToPath(AbsoluteIdList(), path);
    return path;
}

bool TShTreeData::CanRename()
{
    platform::shell::ShellFolder parent;
    // Rename rights are asked of the parent folder, so a root node can't be renamed.
    if (!ParentFolder(parent))
        return false;
    const quint32 a = parent.Attributes(m_relative, SFGAO_FILESYSTEM | SFGAO_CAPABILITYMASK);
    return (a & SFGAO_FILESYSTEM) && (a & SFGAO_CANRENAME);
}

void TShTreeData::SetRelativeIdList(const ItemIdList &List)
{
    m_relative = List.isNull() ? ItemIdList::Desktop() : List;
    ClearCache();
}

// Reaches this node only. Child nodes that have already built their absolute lists keep them until
// their own caches are cleared.
void TShTreeData::ClearCache()
{
    m_absolute = ItemIdList();
    m_folder.reset();
}

std::unique_ptr<ShellDropTarget> TShTreeData::GetDropTarget()
{
    platform::shell::ShellFolder parent;
    if (!ParentFolder(parent)) {
        // Without a parent folder only the desktop itself, whose list is empty, can take a drop. A
        // node whose parent failed to bind ends here too and gets null.
        if (!AbsoluteIdList().isEmpty())
            return nullptr;
        return platform::shell::ShellFolder::Desktop().GetDropTarget(ItemIdList());
    }
    return parent.GetDropTarget(m_relative);
}

// ----- List items --------------------------------------------------------------------

TShListData::TShListData(TShCustomListView *List, const platform::shell::ShellFolder &Folder,
                         const ItemIdList &RelativeIdList)
    : List(List)
    , Folder(Folder)
    , m_relative(RelativeIdList)
{
}

ItemIdList TShListData::AbsoluteIdList()
{
    if (m_absolute.isNull())
        m_absolute = Folder.IdList() + m_relative;
    return m_absolute;
}

quint32 TShListData::Attributes()
{
    // IsFolder and the type text read SFGAO_FOLDER and SFGAO_FILESYSTEM from this result, so the
    // mask has to keep covering both.
    return Folder.Attributes(m_relative, 0xF00F0037);
}

bool TShListData::IsFolder()
{
    return Attributes() & SFGAO_FOLDER;
}

bool TShListData::IsShortcut()
{
    return Folder.Attributes(m_relative, SFGAO_LINK) & SFGAO_LINK;
}

bool TShListData::CanRename()
{
    const quint32 a = Folder.Attributes(m_relative, SFGAO_FILESYSTEM | SFGAO_CAPABILITYMASK);
    return (a & SFGAO_FILESYSTEM) && (a & SFGAO_CANRENAME);
}

bool TShListData::Validate()
{
    quint32 a = SFGAO_VALIDATE;
    // Only the success of the call counts; the attribute bits that come back are not read.
    return Folder.GetAttributesOf({m_relative}, a);
}

QString TShListData::DisplayName()
{
    // The separate flag lets an empty name count as loaded, so a failed lookup is not repeated on
    // each call.
    if (!m_haveName) {
        Folder.GetDisplayNameOf(m_relative, SHGDN_INFOLDER, m_displayName);
        m_haveName = true;
    }
    return m_displayName;
}

QString TShListData::Path()
{
    return DecodeFileName(Folder.ItemPath(m_relative));
}

QString TShListData::FileName()
{
    const QString path = Path();
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

void TShListData::SetRelativeIdList(const ItemIdList &List)
{
    m_relative = List;
    ClearCache();
}

// Both flags must be reset along with the texts, or DisplayName and LoadDetails would go on
// returning the emptied strings.
void TShListData::ClearCache()
{
    m_absolute = ItemIdList();
    m_displayName.clear();
    m_haveName = false;
    m_detailsLoaded = false;
    m_sizeText.clear();
    m_typeText.clear();
    m_dateText.clear();
}

void TShListData::LoadDetails()
{
    // One lookup fills the three texts together, so asking for size, type and date costs a single
    // file query. Items without details are marked loaded as well.
    if (m_detailsLoaded)
        return;
    GetItemDetails(AbsoluteIdList(), Attributes(), m_sizeText, m_dateText, m_typeText);
    m_detailsLoaded = true;
}

QString TShListData::SizeText()
{
    LoadDetails();
    return m_sizeText;
}

QString TShListData::TypeText()
{
    LoadDetails();
    return m_typeText;
}

QString TShListData::DateText()
{
    LoadDetails();
    return m_dateText;
}

QString TShListData::ColumnText(int Column)
{
    switch (Column) {
    case 1:
        return SizeText();
    case 2:
        return TypeText();
    case 3:
        return DateText();
    // Column 0 is not served here and gives an empty text, like a column number out of range.
    default:
        return QString();
    }
}

// ----- Combo entries -----------------------------------------------------------------

TShComboData::TShComboData(TShCustomImageCombo *Combo)
    : Combo(Combo)
{
}

// Keeps the two parts as well as the joined list, which is built once here and does not follow
// later changes to either part.
void TShComboData::Init(const platform::shell::ShellFolder &Folder, const ItemIdList &Parent, const ItemIdList &Relative)
{
    ParentFolder = Folder;
    ParentIdList = CopyIdList(Parent);
    RelativeIdList = CopyIdList(Relative);
    AbsoluteIdList = ParentIdList + RelativeIdList;
}
