/*
 * Builds the popup menu of a selection and runs the chosen verb, and decides and carries out drops
 * on a folder. The menu's constructor fixes the items and their shared attributes; IsOffered
 * derives from these what may appear, and both QueryContextMenu and InvokeCommand go through it.
 * The caller maps a chosen id back to an offset by subtracting its first id. On the drop side,
 * DragEnter stores the dragged paths, DragOver judges them again as keys change, and DragLeave or
 * Drop clears them.
 */
#include "platform/shell/ShellContextMenu.h"

#include "platform/ShellLaunch.h"
#include "platform/shell/ShellDataTransfer.h"
#include "platform/shell/ShellFileOps.h"
#include "platform/shell/ShellNamespaceInternal.h"
#include "platform/shell/ShellProperties.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace platform::shell {

namespace {
struct VerbEntry
{
    const char *verb;
    const char *caption;
};

// Indexed by verb offset, so the order must match the ShellVerb enumeration.
const VerbEntry kVerbs[VerbCount] = {
    {"open", "&Open"},           {"cut", "Cu&t"},        {"copy", "&Copy"},
    {"paste", "&Paste"},         {"delete", "&Delete"},  {"rename", "Rena&me"},
    {"newfolder", "New &Folder"}, {"properties", "P&roperties"},
};

// Tells a cut from a copy by the two desktop conventions that InvokeCommand also writes: a flag
// starting with '1', or a text whose first line is "cut". Without either mark a paste copies,
// which leaves the sources in place.
bool ClipboardIsCut(const QMimeData *Data)
{
    if (!Data)
        return false;
    if (Data->data(QLatin1String(KdeCutSelectionMimeType)).startsWith('1'))
        return true;
    return Data->data(QLatin1String(GnomeCopiedFilesMimeType)).startsWith("cut\n");
}
} // namespace

ShellContextMenu::ShellContextMenu(const ShellFolder &Folder, const QList<ItemIdList> &Items)
    : m_folder(Folder)
    , m_items(Items)
{
    if (m_items.isEmpty() && !Folder.IsDesktop()) {
        // The folder's own menu: the folder as an item of its parent.
        ShellFolder parent;
        // If the parent cannot be bound, the item list stays empty and the menu falls back to the
        // fixed attributes below.
        if (ShellFolder::Bind(Folder.IdList().parent(), parent)) {
            m_folder = parent;
            m_items = {Folder.IdList().last()};
        }
    }
    m_attributes = 0xFFFFFFFF & ~quint32(SFGAO_VALIDATE);
    // With no items there is nothing to query, so the folder is described by fixed flags. They
    // make Paste available, and New Folder once its handler is set.
    if (m_items.isEmpty())
        m_attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_DROPTARGET | SFGAO_HASPROPSHEET;
    else if (!m_folder.GetAttributesOf(m_items, m_attributes))
        m_attributes = 0;
}

// Offsets other than these two are ignored. IsOffered tests the stored handler, so setting an
// empty one withdraws the verb.
void ShellContextMenu::SetVerbHandler(int Offset, std::function<void()> Handler)
{
    if (Offset == VerbRename)
        m_rename = std::move(Handler);
    else if (Offset == VerbNewFolder)
        m_newFolder = std::move(Handler);
}

QList<QByteArray> ShellContextMenu::Paths() const
{
    QList<QByteArray> paths;
    if (m_items.isEmpty()) {
        if (m_folder.HasPath())
            paths << m_folder.PathBytes();
        return paths;
    }
    // Items without a path are skipped, so the result can be shorter than m_items and its indexes
    // need not match.
    for (const ItemIdList &item : m_items) {
        const QByteArray path = m_folder.ItemPath(item);
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

bool ShellContextMenu::IsOffered(int Offset) const
{
    const quint32 a = m_attributes;
    const bool items = !m_items.isEmpty();
    const bool oneFolder = (!items || m_items.size() == 1) && (a & SFGAO_FILESYSTEM) && (a & SFGAO_FOLDER);
    switch (Offset) {
    case VerbOpen:
        return items && !Paths().isEmpty();
    case VerbCut:
        return items && (a & SFGAO_CANMOVE);
    case VerbCopy:
        return items && (a & SFGAO_CANCOPY);
    case VerbPaste:
        return oneFolder;
    case VerbDelete:
        return items && (a & SFGAO_CANDELETE);
    case VerbRename:
        return m_items.size() == 1 && (a & SFGAO_CANRENAME) && m_rename;
    case VerbNewFolder:
        return oneFolder && m_newFolder;
    case VerbProperties:
        return true;
    default:
        return false;
    }
}

// Only the yes or no matters here; InvokeCommand reads the clipboard again, as it may have changed
// while the menu was open.
bool ShellContextMenu::CanPaste() const
{
    QList<QByteArray> paths;
    return DroppedPaths(QGuiApplication::clipboard()->mimeData(), paths);
}

int ShellContextMenu::QueryContextMenu(QMenu *Menu, int FirstId, int LastId, quint32 Flags)
{
    Q_UNUSED(Flags);
    if (!Menu)
        return 0;
    int used = 0;
    // A separator goes between two offered verbs of different groups, so a group with nothing
    // offered leaves no double line.
    const int groups[VerbCount] = {0, 1, 1, 1, 2, 2, 3, 4};
    int lastGroup = -1;
    for (int offset = 0; offset < VerbCount; ++offset) {
        // Skipped verbs still use up their id, which keeps id minus FirstId equal to the offset.
        // With FirstId 50 and only Copy and Properties offered, the ids are 52 and 57 and the
        // result is 8, not 2.
        if (!IsOffered(offset) || FirstId + offset > LastId)
            continue;
        if (lastGroup >= 0 && groups[offset] != lastGroup)
            Menu->addSeparator();
        lastGroup = groups[offset];
        QAction *a = Menu->addAction(QString::fromLatin1(kVerbs[offset].caption));
        a->setData(FirstId + offset);
        if (offset == VerbOpen) {
            QFont bold = a->font();
            bold.setBold(true);
            a->setFont(bold);
            Menu->setDefaultAction(a);
        }
        if (offset == VerbPaste)
            a->setEnabled(CanPaste());
        used = offset + 1;
    }
    return used;
}

QString ShellContextMenu::GetCommandString(int Offset) const
{
    return Offset >= 0 && Offset < VerbCount ? QString::fromLatin1(kVerbs[Offset].verb) : QString();
}

int ShellContextMenu::DefaultCommand() const
{
    return IsOffered(VerbOpen) ? VerbOpen : -1;
}

bool ShellContextMenu::InvokeCommand(QWidget *Window, int Offset)
{
    // This test also guarantees that m_rename and m_newFolder are set before they are called
    // below; calling an empty std::function throws.
    if (!IsOffered(Offset))
        return false;
    const QList<QByteArray> paths = Paths();
    switch (Offset) {
    case VerbOpen: {
        bool ok = true;
        for (const QByteArray &path : paths) {
            const QString p = DecodeFileName(path);
            // The call stands before "&& ok" so that a failed item does not keep the later ones
            // from being opened. Results above 32 mean success by the ShellExecute convention.
            ok = ShellExecute(QString(), p, QString(), DecodeFileName(FolderOfPath(path)), SW_SHOWNORMAL) > 32 && ok;
        }
        return ok;
    }
    case VerbCut:
    case VerbCopy: {
        QMimeData *data = MakeShellMimeData(m_folder.IdList(), m_items);
        QByteArray gnome = Offset == VerbCut ? "cut" : "copy";
        for (const QByteArray &line : EncodeUriList(paths).split('\n')) {
            if (!line.trimmed().isEmpty())
                gnome += '\n' + line.trimmed();
        }
        data->setData(QLatin1String(GnomeCopiedFilesMimeType), gnome);
        if (Offset == VerbCut)
            data->setData(QLatin1String(KdeCutSelectionMimeType), "1");
        // The clipboard takes ownership of data, so it must not be deleted or used afterwards.
        QGuiApplication::clipboard()->setMimeData(data);
        return true;
    }
    case VerbPaste: {
        // Paste needs one destination. A folder without a path is offered the verb but ends here.
        if (paths.size() != 1)
            return false;
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QList<QByteArray> sources;
        if (!DroppedPaths(data, sources))
            return false;
        // Read before the transfer, while the clipboard data is known to be the data the sources
        // came from.
        const bool cut = ClipboardIsCut(data);
        const bool ok = TransferItems(Window, sources, paths.first(), cut ? TransferKind::Move : TransferKind::Copy);
        // After a completed move the old paths are no longer valid sources, so the clipboard is
        // emptied. A failed or cancelled move leaves it for another try.
        if (cut && ok)
            QGuiApplication::clipboard()->clear();
        return ok;
    }
    case VerbDelete:
        return DeleteItems(Window, paths);
    case VerbRename:
        m_rename();
        return true;
    case VerbNewFolder:
        m_newFolder();
        return true;
    case VerbProperties:
        ShowShellProperties(Window, m_folder, m_items);
        return true;
    default:
        return false;
    }
}

std::unique_ptr<ShellContextMenu> ShellFolder::GetContextMenu(const QList<ItemIdList> &Items) const
{
    return std::make_unique<ShellContextMenu>(*this, Items);
}

std::unique_ptr<ShellDropTarget> ShellFolder::GetDropTarget(const ItemIdList &Item) const
{
    // A nil or empty Item means this folder itself, which can take drops only if it has a path.
    if (Item.isEmpty())
        return m_path.isEmpty() ? nullptr : std::make_unique<ShellDropTarget>(m_path);
    const quint32 a = Attributes(Item, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_DROPTARGET);
    if ((a & SFGAO_DROPTARGET) == 0 || (a & SFGAO_FILESYSTEM) == 0)
        return nullptr;
    const QByteArray path = ItemPath(Item);
    return path.isEmpty() ? nullptr : std::make_unique<ShellDropTarget>(path);
}

int TrackPopupMenu(QMenu *Menu, const QPoint &GlobalPos)
{
    if (!Menu)
        return 0;
    // exec blocks until the menu closes and gives null when it is dismissed. Since 0 stands for no
    // choice, the ids handed to QueryContextMenu should start above 0.
    QAction *chosen = Menu->exec(GlobalPos);
    return chosen ? chosen->data().toInt() : 0;
}

// ----- Drops -------------------------------------------------------------------------

quint32 ChooseDropEffect(quint32 KeyState, quint32 Allowed, bool SameVolume)
{
    quint32 wanted = 0;
    const bool ctrl = KeyState & MK_CONTROL;
    const bool shift = KeyState & MK_SHIFT;
    // The link keys are tested first, because Ctrl+Shift would otherwise be taken for Ctrl alone.
    if ((ctrl && shift) || (KeyState & MK_ALT))
        wanted = DROPEFFECT_LINK;
    else if (ctrl)
        wanted = DROPEFFECT_COPY;
    else if (shift)
        wanted = DROPEFFECT_MOVE;
    else
        wanted = SameVolume ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    if (Allowed & wanted)
        return wanted;
    // With Shift held and only copy and link allowed, the wanted move is not available and copy is
    // returned.
    for (quint32 e : {quint32(DROPEFFECT_COPY), quint32(DROPEFFECT_MOVE), quint32(DROPEFFECT_LINK)}) {
        if (Allowed & e)
            return e;
    }
    return DROPEFFECT_NONE;
}

quint32 KeyStateOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers)
{
    quint32 k = 0;
    if (Buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (Buttons & Qt::RightButton)
        k |= MK_RBUTTON;
    if (Buttons & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (Modifiers & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (Modifiers & Qt::ControlModifier)
        k |= MK_CONTROL;
    if (Modifiers & Qt::AltModifier)
        k |= MK_ALT;
    return k;
}

quint32 EffectsOf(Qt::DropActions Actions)
{
    quint32 e = 0;
    if (Actions & Qt::CopyAction)
        e |= DROPEFFECT_COPY;
    if (Actions & Qt::MoveAction)
        e |= DROPEFFECT_MOVE;
    if (Actions & Qt::LinkAction)
        e |= DROPEFFECT_LINK;
    return e;
}

// Qt wants a single action, so if several bits are set, move wins over copy and copy over link.
Qt::DropAction ActionOf(quint32 Effect)
{
    if (Effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (Effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (Effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// The folder is cleaned in the same way as the dropped paths, because Effect and Drop compare them
// byte by byte.
ShellDropTarget::ShellDropTarget(const QByteArray &FolderPath)
    : m_folder(CleanFilePath(FolderPath))
{
}

quint32 ShellDropTarget::Effect(quint32 KeyState, quint32 Allowed) const
{
    if (m_paths.isEmpty() || m_folder.isEmpty())
        return DROPEFFECT_NONE;
    // Nothing to do for items that already lie here, or a folder dropped on
    // itself or into one of its own sub-folders.
    bool anything = false;
    for (const QByteArray &p : m_paths) {
        const QByteArray path = CleanFilePath(p);
        // The added '/' keeps a sibling with a longer name apart: /a/bc is not inside /a/b. One
        // such path refuses the whole drop, not just that item.
        if (m_folder == path || m_folder.startsWith(path + '/'))
            return DROPEFFECT_NONE;
        if (FolderOfPath(path) != m_folder)
            anything = true;
    }
    if (!anything)
        return DROPEFFECT_NONE;
    // The volume is judged by the first path alone, even when the drag carries items from several
    // places.
    return ChooseDropEffect(KeyState, Allowed, SameVolume(FolderOfPath(m_paths.first()), m_folder));
}

quint32 ShellDropTarget::DragEnter(const QMimeData *Data, quint32 KeyState, const QPoint &Point, quint32 Allowed)
{
    Q_UNUSED(Point);
    m_paths.clear();
    // A failed read may leave m_paths empty, which Effect answers with DROPEFFECT_NONE, so the
    // result need not be tested.
    DroppedPaths(Data, m_paths);
    return Effect(KeyState, Allowed);
}

quint32 ShellDropTarget::DragOver(quint32 KeyState, const QPoint &Point, quint32 Allowed)
{
    Q_UNUSED(Point);
    return Effect(KeyState, Allowed);
}

void ShellDropTarget::DragLeave()
{
    m_paths.clear();
}

quint32 ShellDropTarget::Drop(QWidget *Owner, const QMimeData *Data, quint32 KeyState, const QPoint &Point,
                              quint32 Allowed)
{
    // The paths are read afresh from Data, so Drop does not depend on an earlier DragEnter, and
    // the effect follows the keys held at release.
    const quint32 effect = DragEnter(Data, KeyState, Point, Allowed);
    const QList<QByteArray> paths = m_paths;
    m_paths.clear();
    if (effect == DROPEFFECT_NONE)
        return DROPEFFECT_NONE;
    // Comparing for equality works because ChooseDropEffect returns a single effect bit or none.
    const TransferKind kind = effect == DROPEFFECT_LINK   ? TransferKind::Link
                              : effect == DROPEFFECT_MOVE ? TransferKind::Move
                                                          : TransferKind::Copy;
    // Items already in the folder are left out. At least one source remains, since Effect returns
    // DROPEFFECT_NONE when all of them lie here.
    QList<QByteArray> sources;
    for (const QByteArray &p : paths) {
        if (FolderOfPath(CleanFilePath(p)) != m_folder)
            sources << p;
    }
    return TransferItems(Owner, sources, m_folder, kind) ? effect : DROPEFFECT_NONE;
}

} // namespace platform::shell
