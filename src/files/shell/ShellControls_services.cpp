// The services the shell controls share: default keys, new folders, item
// details, verbs, context menus, item splitting and drop effects.

#include "files/shell/ShellConsts.h"
#include "files/shell/ShellControls.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace platform::shell;

// ----- Default keys ------------------------------------------------------------------

namespace {
// Gives the text for a key code. Only code 0 yields an empty string, which ShortCutToText takes as
// no key; a code without a name becomes "#" and its number, so 93 gives "#93".
QString KeyName(int Code)
{
    switch (Code) {
    case 0:
        return QString();
    case 8:
        return QStringLiteral("BkSp");
    case 9:
        return QStringLiteral("Tab");
    case 13:
        return QStringLiteral("Enter");
    case 27:
        return QStringLiteral("Esc");
    case 45:
        return QStringLiteral("Ins");
    case 46:
        return QStringLiteral("Del");
    default:
        break;
    }
    static const char *const keys32[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};
    if (Code >= 32 && Code <= 40)
        return QString::fromLatin1(keys32[Code - 32]);
    if ((Code >= 48 && Code <= 57) || (Code >= 65 && Code <= 90))
        return QString(QChar(Code));
    // Keypad digits share their names with the main row: 101 gives "5", just as 53 does.
    if (Code >= 96 && Code <= 105)
        return QString(QChar('0' + Code - 96));
    // Code 112 gives "F1" and 135 gives "F24".
    if (Code >= 112 && Code <= 135)
        return QStringLiteral("F%1").arg(Code - 111);
    return QStringLiteral("#%1").arg(Code);
}

TShellControlDefKeyRec g_defaultKeys[dkCount];
bool g_defaultKeysReady = false;
} // namespace

QString ShortCutToText(TShortCut ShortCut)
{
    const QString name = KeyName(ShortCut & 0xFF);
    if (name.isEmpty())
        return QString();
    QString text;
    if (ShortCut & scShift)
        text += QStringLiteral("Shift+");
    if (ShortCut & scCtrl)
        text += QStringLiteral("Ctrl+");
    if (ShortCut & scAlt)
        text += QStringLiteral("Alt+");
    return text + name;
}

// Reads a key text back into a code, ignoring case. Modifier prefixes may come in any order, and
// "^" means the same as "Ctrl+". Text that matches no key gives 0.
TShortCut TextToShortCut(const QString &Text)
{
    QString rest = Text;
    TShortCut modifiers = 0;
    // Each pass strips at most one prefix, and the loop ends on the first pass that finds none.
    // "Ctrl+Shift+Del" takes two stripping passes and leaves "Del".
    for (bool stripped = true; stripped;) {
        stripped = false;
        if (rest.startsWith(QStringLiteral("Shift+"), Qt::CaseInsensitive)) {
            modifiers |= scShift;
            rest = rest.mid(6);
            stripped = true;
        } else if (rest.startsWith(u'^')) {
            modifiers |= scCtrl;
            rest = rest.mid(1);
            stripped = true;
        } else if (rest.startsWith(QStringLiteral("Ctrl+"), Qt::CaseInsensitive)) {
            modifiers |= scCtrl;
            rest = rest.mid(5);
            stripped = true;
        } else if (rest.startsWith(QStringLiteral("Alt+"), Qt::CaseInsensitive)) {
            modifiers |= scAlt;
            rest = rest.mid(4);
            stripped = true;
        }
    }
    if (rest.isEmpty())
        return 0;
    // Searching through ShortCutToText keeps the two directions in step. The lowest matching code
    // wins, so "5" becomes 53 from the main row and not 101 from the keypad.
    for (int code = 8; code <= 597; ++code) {
        if (ShortCutToText(TShortCut(code)).compare(rest, Qt::CaseInsensitive) == 0)
            return TShortCut(code | modifiers);
    }
    return 0;
}

void InitDefaultKeys()
{
    if (g_defaultKeysReady)
        return;
    // The position in this array is the index that DefaultKeyOf returns, so the order must stay in
    // step with the key numbering used by its callers.
    const QString texts[dkCount] = {ShellConsts::SShKeySelectAll(), ShellConsts::SShKeyDelete(),
                                    ShellConsts::SShKeyCopy(),      ShellConsts::SShKeyCut(),
                                    ShellConsts::SShKeyPaste(),     ShellConsts::SShKeyRefresh(),
                                    ShellConsts::SShKeyRename()};
    for (int i = 0; i < dkCount; ++i) {
        g_defaultKeys[i].Text = texts[i];
        g_defaultKeys[i].ShortCut = TextToShortCut(texts[i]);
    }
    // The texts are read once. A change to them after the first call does not reach the table.
    g_defaultKeysReady = true;
}

const TShellControlDefKeyRec *ShellControlDefKeys()
{
    InitDefaultKeys();
    return g_defaultKeys;
}

// Translates a Qt key event into the same code and modifier bits that TextToShortCut produces, so
// the two can be compared directly. A null event or a key without a mapping gives 0.
TShortCut KeyEventToShortCut(const QKeyEvent *Event)
{
    if (!Event)
        return 0;
    const int key = Event->key();
    const bool keypad = Event->modifiers() & Qt::KeypadModifier;
    int code = 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        code = 65 + (key - Qt::Key_A);
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        code = (keypad ? 96 : 48) + (key - Qt::Key_0);
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        code = 112 + (key - Qt::Key_F1);
    else {
        switch (key) {
        case Qt::Key_Backspace: code = 8; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: code = 9; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = 13; break;
        case Qt::Key_Escape: code = 27; break;
        case Qt::Key_Space: code = 32; break;
        case Qt::Key_PageUp: code = 33; break;
        case Qt::Key_PageDown: code = 34; break;
        case Qt::Key_End: code = 35; break;
        case Qt::Key_Home: code = 36; break;
        case Qt::Key_Left: code = 37; break;
        case Qt::Key_Up: code = 38; break;
        case Qt::Key_Right: code = 39; break;
        case Qt::Key_Down: code = 40; break;
        case Qt::Key_Insert: code = 45; break;
        case Qt::Key_Delete: code = 46; break;
        case Qt::Key_Menu: code = 93; break;
        default: return 0;
        }
    }
    TShortCut sc = TShortCut(code);
    const Qt::KeyboardModifiers m = Event->modifiers();
    // Qt reports Shift+Tab as Key_Backtab. It is mapped to Tab above, so Shift is set here even if
    // the event does not carry it.
    if ((m & Qt::ShiftModifier) || key == Qt::Key_Backtab)
        sc |= scShift;
    if (m & Qt::ControlModifier)
        sc |= scCtrl;
    if (m & Qt::AltModifier)
        sc |= scAlt;
    return sc;
}

int DefaultKeyOf(const QKeyEvent *Event)
{
    const TShortCut sc = KeyEventToShortCut(Event);
    // Zero must stop here, because a default key whose text could not be parsed also holds 0 and
    // would otherwise match an unmapped key.
    if (sc == 0)
        return -1;
    const TShellControlDefKeyRec *keys = ShellControlDefKeys();
    for (int i = 0; i < dkCount; ++i) {
        if (keys[i].ShortCut == sc)
            return i;
    }
    return -1;
}

// ----- Folders and details -----------------------------------------------------------

bool CreateUniqueFolder(const QString &ParentPath, QString &Name)
{
    QString parent = ParentPath.isEmpty() ? QDir::currentPath() : ParentPath;
    if (!parent.endsWith(u'/'))
        parent += u'/';
    const QByteArray folder = EncodeFileName(parent);
    auto warn = [](int Err, const QString &What) {
        QString text;
        FormatStrPos(ShellConsts::SShCreateFolderError(), {QString::fromLocal8Bit(std::strerror(Err)), What}, text);
        platform::MessageBox(text, platform::LoadStr(5000), platform::MB_OK | platform::MB_ICONWARNING);
    };
    // Tries the plain name first, then adds " (2)" up to " (50)". Letting mkdir itself find a
    // taken name leaves no gap between a check and the creation.
    for (int attempt = 1; attempt <= 50; ++attempt) {
        const QString name = attempt == 1 ? ShellConsts::SShNewFolder()
                                          : ShellConsts::SShNewFolder() + QStringLiteral(" (%1)").arg(attempt);
        if (::mkdir((folder + EncodeFileName(name)).constData(), 0777) == 0) {
            Name = name;
            return true;
        }
        // errno is saved at once, since later calls may overwrite it. Only a taken name moves on
        // to the next number; another error warns and ends the search.
        const int err = errno;
        if (err == EEXIST)
            continue;
        warn(err, name);
        return false;
    }
    // Reached when the fifty names were taken. Name is left as the caller had it, as on other
    // failures.
    warn(EEXIST, ShellConsts::SShNewFolder());
    return false;
}

void FormatSizeKB(qint64 Size, QString &Text)
{
    // Rounds up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB, while an empty file stays at 0.
    const qint64 kb = Size / 1024 + (Size % 1024 ? 1 : 0);
    QLocale locale;
    // Clearing this option makes the locale put its thousands separators into the number.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    Text = ShellConsts::SShSizeFmtKB().replace(QStringLiteral("%s"), locale.toString(kb));
}

void GetTypeText(const QString &Path, quint32 Attributes, QString &Text)
{
    if (!(Attributes & SFGAO_FILESYSTEM)) {
        Text = ShellConsts::SShSystemFolder();
        return;
    }
    const QByteArray path = EncodeFileName(Path);
    if (path.isEmpty()) {
        Text.clear();
        return;
    }
    // The type comes from the last path component and the folder bit alone, and is cut to 80
    // characters.
    Text = TypeName(path.mid(path.lastIndexOf('/') + 1), Attributes & SFGAO_FOLDER).left(80);
}

void GetItemDetails(const ItemIdList &AbsoluteIdList, quint32 Attributes, QString &SizeText, QString &DateText,
                    QString &TypeText)
{
    // The texts are emptied first, so an early return leaves blank details and not those of a
    // previous item.
    SizeText.clear();
    DateText.clear();
    TypeText.clear();
    ItemInfo info;
    if (!DecodeItem(AbsoluteIdList.itemData(AbsoluteIdList.count() - 1), info) || info.Kind == ItemComputer
        || info.Kind == ItemVolume)
        return;
    const QByteArray path = IdListPath(AbsoluteIdList);
    struct stat st;
    // When stat fails, lstat still describes a link whose target is gone, so a broken link keeps
    // its date and type.
    if (path.isEmpty() || (::stat(path.constData(), &st) != 0 && ::lstat(path.constData(), &st) != 0))
        return;
    if (!S_ISDIR(st.st_mode))
        FormatSizeKB(qint64(st.st_size), SizeText);
    // A modification time of zero seconds is taken as unset, and the status change time is shown
    // in its place.
    const struct timespec &when = st.st_mtim.tv_sec != 0 ? st.st_mtim : st.st_ctim;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(qint64(when.tv_sec) * 1000 + when.tv_nsec / 1000000);
    const QLocale locale;
    DateText = locale.toString(local.date(), QLocale::ShortFormat) + u' '
               + locale.toString(local.time(), QLocale::ShortFormat);
    GetTypeText(DecodeFileName(path), Attributes, TypeText);
}

// ----- Verbs and context menus -------------------------------------------------------

int FindVerbCommand(ShellContextMenu *ContextMenu, const QString &Verb)
{
    if (!ContextMenu)
        return -1;
    QMenu menu;
    ContextMenu->QueryContextMenu(&menu, 50, 32767, CMF_EXPLORE);
    for (QAction *a : menu.actions()) {
        const int id = a->data().toInt();
        // Actions without a command, such as separators, carry no data and read as 0.
        if (id <= 0)
            continue;
        // The 50 must equal the first id passed to QueryContextMenu above: an action with id 53 is
        // command 3.
        if (ContextMenu->GetCommandString(id - 50).compare(Verb, Qt::CaseInsensitive) == 0)
            return id - 50;
    }
    return -1;
}

bool InvokeVerb(ShellContextMenu *ContextMenu, QWidget *Window, int Offset)
{
    return ContextMenu && ContextMenu->InvokeCommand(Window, Offset);
}

bool InvokeVerb(ShellContextMenu *ContextMenu, QWidget *Window, const QString &Verb)
{
    return InvokeVerb(ContextMenu, Window, FindVerbCommand(ContextMenu, Verb));
}

// Builds the menu and the object that runs its commands, and hands both to the caller. Ids start
// at FirstId, so the caller subtracts it from the chosen id to get the offset for InvokeVerb.
bool GetContextMenu(const ShellFolder &Folder, const QList<ItemIdList> &Items, int FirstId, quint32 Flags,
                    std::unique_ptr<ShellContextMenu> &ContextMenu, std::unique_ptr<QMenu> &Menu,
                    std::function<void()> Rename)
{
    ContextMenu = Folder.GetContextMenu(Items);
    // The handlers first: the menu offers only the verbs that have one.
    if (Rename)
        ContextMenu->SetVerbHandler(VerbRename, std::move(Rename));
    const QList<QByteArray> paths = ContextMenu->Paths();
    // New folder needs one definite place to create in, so it gets a handler only when there is a
    // single path. The handler keeps its own copy of that path because it runs after this function
    // has returned.
    if (paths.size() == 1) {
        const QString path = DecodeFileName(paths.first());
        ContextMenu->SetVerbHandler(VerbNewFolder, [path] {
            QString name;
            CreateUniqueFolder(path, name);
        });
    }
    Menu = std::make_unique<QMenu>();
    ContextMenu->QueryContextMenu(Menu.get(), FirstId, 32767, Flags);
    return true;
}

// Splits an absolute list into its parent folder and the item's own last part, which is the form
// the folder calls take. With three parts A, B and C, the parent is A B and the item is C.
bool SplitIdList(const ItemIdList &Absolute, ShellFolder &Folder, ItemIdList &ParentIdList, ItemIdList &ItemList)
{
    ItemIdList list = Absolute;
    // An empty list names no item to split off, so the desktop directory stands in for it.
    if (list.isEmpty())
        list = SpecialFolderIdList(CSIDL_DESKTOPDIRECTORY);
    ParentIdList = ItemIdList();
    ItemList = ItemIdList();
    const int n = list.count();
    if (n == 0)
        return false;
    // A single part lies directly under the desktop, so ParentIdList stays empty.
    if (n == 1) {
        Folder = ShellFolder::Desktop();
        ItemList = list;
        return true;
    }
    ParentIdList = list.parent();
    ItemList = list.last();
    return ShellFolder::Bind(ParentIdList, Folder);
}

bool GetItemUIObject(const ItemIdList &Absolute, std::unique_ptr<ShellContextMenu> &Object)
{
    ShellFolder folder;
    ItemIdList parent;
    ItemIdList item;
    // Cleared before the split so that a failure cannot leave the caller holding the object of an
    // earlier item.
    Object.reset();
    if (!SplitIdList(Absolute, folder, parent, item))
        return false;
    Object = folder.GetContextMenu({item});
    return Object != nullptr;
}

bool GetItemUIObject(const ItemIdList &Absolute, std::unique_ptr<ShellDropTarget> &Object)
{
    ShellFolder folder;
    ItemIdList parent;
    ItemIdList item;
    Object.reset();
    if (!SplitIdList(Absolute, folder, parent, item))
        return false;
    Object = folder.GetDropTarget(item);
    return Object != nullptr;
}

// Works out which drop effects the dragged items permit. Data that is missing, in another format
// or unreadable puts no limit on the drop, so the three effects are returned.
quint32 GetDropEffects(const QMimeData *DataObject)
{
    const quint32 all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    if (!DataObject || !DataObject->hasFormat(ShellIdListFormat()))
        return all;
    ItemIdList parent;
    QList<ItemIdList> items;
    ShellFolder folder;
    if (!DecodeIdListArray(DataObject->data(ShellIdListFormat()), parent, items) || !ShellFolder::Bind(parent, folder))
        return all;
    quint32 attributes = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK;
    if (!folder.GetAttributesOf(items, attributes))
        return all;
    // The copy, move and link bits have the same values, 1, 2 and 4, in the effect and attribute
    // sets, so one mask is enough. Items that allow copy and link but not move give 5.
    return all & attributes;
}

void ScrollIfPossible(QAbstractScrollArea *Control, Qt::Orientation Bar, int ScrollCode)
{
    if (!Control)
        return;
    QScrollBar *bar = Bar == Qt::Horizontal ? Control->horizontalScrollBar() : Control->verticalScrollBar();
    // A bar without a range has nothing to scroll.
    if (!bar || bar->maximum() <= bar->minimum())
        return;
    // SB_LINEUP also means left on a horizontal bar, and another code steps forward.
    bar->triggerAction(ScrollCode == SB_LINEUP ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
}

// Scrolls one step while a drag stays near an edge of the viewport, with Point in viewport
// coordinates. The caller keeps LastScrollTick between calls, as it sets the pace.
void DragAutoScroll(QAbstractScrollArea *Control, const QPoint &Point, qint64 &LastScrollTick)
{
    if (!Control)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Drag moves can arrive in quick succession, so at most one step is taken per 100
    // milliseconds.
    if (now - LastScrollTick <= 100)
        return;
    const QRect r = Control->viewport()->rect();
    // The side margins are 26 pixels: in a viewport 300 wide, x below 26 scrolls left and above
    // 274 right. The vertical test is separate, so a corner scrolls both ways.
    if (Point.x() < 26)
        ScrollIfPossible(Control, Qt::Horizontal, SB_LINEUP);
    else if (Point.x() > r.width() - 26)
        ScrollIfPossible(Control, Qt::Horizontal, SB_LINEDOWN);
    if (Point.y() < 20)
        ScrollIfPossible(Control, Qt::Vertical, SB_LINEUP);
    else if (Point.y() > r.height() - 20)
        ScrollIfPossible(Control, Qt::Vertical, SB_LINEDOWN);
    LastScrollTick = now;
}

QWidget *GetParentFormHandle(QWidget *Control)
{
    if (!Control)
        return nullptr;
    QWidget *w = Control->window();
    // A top-level window that is neither a dialog nor a main window yields null, so callers have
    // to expect that.
    return qobject_cast<QDialog *>(w) || qobject_cast<QMainWindow *>(w) ? w : nullptr;
}

// Checks more than a bind does: a folder with a path must also be on disk and be a directory.
// Folder is assigned only on success; on failure Reason holds text fit for ShowFolderError.
bool BindExistingFolder(const ItemIdList &Absolute, ShellFolder &Folder, QString &Reason)
{
    Reason.clear();
    ShellFolder folder;
    if (!ShellFolder::Bind(Absolute, folder)) {
        Reason = QObject::tr("It is not a folder.");
        return false;
    }
    // Folders without a file system path have nothing to stat, so a successful bind is enough for
    // them.
    if (folder.HasPath()) {
        struct stat st;
        if (::stat(folder.PathBytes().constData(), &st) != 0) {
            Reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            Reason = QObject::tr("It is not a folder.");
            return false;
        }
    }
    Folder = folder;
    return true;
}

void ShowFolderError(const ItemIdList &Absolute, const QString &Reason)
{
    QString shown = DecodeFileName(IdListPath(Absolute));
    // Virtual folders have no path to show, so their display name is used.
    if (shown.isEmpty())
        GetDisplayName(nullptr, Absolute, SHGDN_KIND_NORMAL, shown);
    // Both values go in through one arg call, so a "%2" inside a folder name is not replaced by
    // the reason.
    platform::MessageBox(QObject::tr("%1 is not accessible.\n\n%2").arg(DisplayFileName(shown), Reason),
                         platform::LoadStr(5000), platform::MB_OK | platform::MB_ICONSTOP);
}
