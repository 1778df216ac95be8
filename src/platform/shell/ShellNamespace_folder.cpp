// The folder object of the namespace: enumeration, attributes, names,
// parsing, comparison and renaming.

#include "platform/Dialogs.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/ShellNamespaceInternal.h"

#include <QHash>
#include <QMimeDatabase>
#include <QObject>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace platform::shell {

namespace {
// A folder that already ends in a slash, such as the root, gets no second one: "/" and "etc" give
// "/etc", "/home" and "a" give "/home/a".
QByteArray FolderJoin(const QByteArray &Folder, const QByteArray &Name)
{
    return Folder.endsWith('/') ? Folder + Name : Folder + '/' + Name;
}

// Sorting rank of an item: the fixed places first, then folders, then files.
int KindRank(const ItemInfo &Info)
{
    // The rank also goes into the keys of ItemIdentityKey, which adds the name from rank 2
    // upwards, so a change of these numbers changes the keys as well as the sort order.
    switch (Info.Kind) {
    case ItemComputer:
        return 0;
    case ItemHome:
        return 1;
    case ItemVolume:
        return 2;
    default:
        return Info.IsFolder() ? 3 : 4;
    }
}

bool IsAscii(const QByteArray &B)
{
    for (char c : B) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

// Names without regard to case, then by their exact bytes.
int CompareNames(const QByteArray &A, const QByteArray &B)
{
    int r = 0;
    // Two plain ASCII names are compared as bytes, which saves decoding them. One byte of 0x80 or
    // more in either name sends both through QString, whose comparison knows the case of other
    // letters.
    if (IsAscii(A) && IsAscii(B)) {
        r = qstrnicmp(A.constData(), A.size(), B.constData(), B.size());
    } else {
        r = DecodeFileName(A).compare(DecodeFileName(B), Qt::CaseInsensitive);
    }
    if (r != 0)
        return r < 0 ? -1 : 1;
    // Names that differ only in case still need a fixed order. "README" comes before "Readme", as
    // 'E' (0x45) is less than 'e' (0x65). If one name is the start of the other, the shorter comes
    // first, so 0 is left for identical bytes alone.
    r = std::memcmp(A.constData(), B.constData(), size_t(qMin(A.size(), B.size())));
    if (r == 0)
        r = A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Compares instead of subtracting, since the difference of two 64-bit values can overflow or lose
// its sign when cut down to int.
int CompareNumbers(qint64 A, qint64 B)
{
    return A < B ? -1 : (A > B ? 1 : 0);
}

// The order behind every column. The rank is compared before the column is looked at, so folders
// stay ahead of files even when sorting by size or date. The type keys are optional and must be
// made the way TypeSortKey makes them, or the two ways of calling would sort differently.
int CompareItems(int Column, const ItemInfo &A, const ItemInfo &B, const QStringView *TypeKeyA = nullptr,
                 const QStringView *TypeKeyB = nullptr)
{
    const int ra = KindRank(A);
    const int rb = KindRank(B);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (A.Kind == ItemComputer || A.Kind == ItemHome)
        return 0;
    // Volumes ignore the column: "/" comes first and the others follow by mount point. Equality is
    // tested first, so that "/" against itself gives 0 and not -1.
    if (A.Kind == ItemVolume) {
        if (A.Name == B.Name)
            return 0;
        if (A.Name == "/")
            return -1;
        if (B.Name == "/")
            return 1;
        return CompareNames(A.Name, B.Name);
    }
    int r = 0;
    switch (Column) {
    case ColumnSize:
        // The enumerator stores size 0 for folders, so among themselves they tie here and fall
        // through to the order by name.
        r = CompareNumbers(A.Size, B.Size);
        break;
    case ColumnType:
        // Ready-made keys spare a sort the lookup of both types at each comparison. Without the
        // pair, TypeSortKey finds them through its cache.
        if (TypeKeyA && TypeKeyB)
            r = TypeKeyA->compare(*TypeKeyB);
        else
            r = TypeSortKey(A.Name, A.IsFolder()).compare(TypeSortKey(B.Name, B.IsFolder()));
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        break;
    case ColumnModified:
        r = CompareNumbers(A.Modified, B.Modified);
        break;
    default:
        break;
    }
    // A tie in the column is settled by name, so two files or two folders compare as 0 only when
    // their names are the same byte for byte.
    return r != 0 ? r : CompareNames(A.Name, B.Name);
}

// A volume labelled "Data" shows as "Data" with its mount point in brackets; one without a label,
// or one no longer in the list, shows the mount point alone. Both values go into a single arg()
// call, so a label that itself contains "%2" is not expanded.
QString VolumeName(const QByteArray &MountPoint)
{
    for (const VolumeInfo &v : Volumes()) {
        if (v.MountPoint == MountPoint && !v.Label.isEmpty())
            return QStringLiteral("%1 (%2)").arg(v.Label, DisplayFileName(DecodeFileName(MountPoint)));
    }
    return DisplayFileName(DecodeFileName(MountPoint));
}

// The limit of 255 counts encoded bytes, not characters, so a name with many multi-byte letters
// reaches it sooner. A zero byte has to be refused because the system calls would end the path
// there.
bool ValidName(const QByteArray &Name)
{
    return !Name.isEmpty() && Name.size() <= 255 && !Name.contains('/') && !Name.contains('\0') && Name != "."
           && Name != "..";
}
} // namespace

namespace {
// The glob patterns of the MIME database that are more than a plain "*.ext":
// whole names, prefixes ("readme*"), suffixes of several parts ("*.tar.gz")
// and classes ("*.[1-9]"). A name that one of them may match is asked for
// alone; any other name has the type of its last extension, whatever its
// stem, so that a folder of many names asks the database once per extension.
class SpecialGlobs
{
public:
    // Sorts each pattern into one of three forms, from the cheapest test to the dearest: a whole
    // name, a fixed start and end, or a regular expression. "readme*" gets the prefix "readme" and
    // no suffix, "*.tar.gz" the suffix ".tar.gz" and no prefix. Whatever stands between the first
    // and last wildcard is not tested, which is enough for an answer of "may match".
    explicit SpecialGlobs(const QMimeDatabase &Db)
    {
        for (const QMimeType &type : Db.allMimeTypes()) {
            for (const QString &pattern : type.globPatterns()) {
                const QByteArray p = pattern.toUtf8().toLower();
                if (IsPlainExtension(p))
                    continue;
                // What stands before the first wildcard and after the last
                // one; both empty leaves only the pattern itself to test.
                const qsizetype first = FirstWild(p);
                const qsizetype last = LastWild(p);
                Glob glob;
                glob.Prefix = first < 0 ? p : p.left(first);
                glob.Suffix = first < 0 ? QByteArray() : p.mid(last + 1);
                glob.Exact = first < 0;
                // With neither prefix nor suffix, as in "*.[1-9]", the test of both ends would
                // accept every name, so this form alone pays for a regular expression.
                if (!glob.Exact && glob.Prefix.isEmpty() && glob.Suffix.isEmpty()) {
                    glob.Pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                      QRegularExpression::CaseInsensitiveOption);
                    // Its longest plain run, which a name it matches holds.
                    qsizetype start = 0;
                    for (qsizetype i = 0; i <= p.size(); ++i) {
                        if (i == p.size() || IsWild(p[i])) {
                            if (i - start > glob.Needle.size())
                                glob.Needle = p.mid(start, i - start);
                            start = i + 1;
                        }
                    }
                    // A class at its end: the last character of a name it
                    // matches is in that class.
                    if (p.endsWith(']')) {
                        // For a pattern ending in "[1-9]" this becomes "^[1-9]$" and is tried on
                        // each byte value once, so that MayMatch needs only a table lookup. It
                        // ignores case because MayMatch looks up the last byte of the lowered
                        // name.
                        const QRegularExpression last(u'^' + pattern.mid(pattern.lastIndexOf(u'[')) + u'$',
                                                      QRegularExpression::CaseInsensitiveOption);
                        glob.HasLastClass = true;
                        // A byte outside ASCII may end a character of any case.
                        for (int c = 0; c < 256; ++c)
                            glob.LastClass[size_t(c)] = c >= 0x80 || last.match(QString(QChar(c))).hasMatch();
                    }
                }
                m_globs.push_back(glob);
            }
        }
    }

    // True when a pattern other than a plain extension may match Name.
    bool MayMatch(const QByteArray &Name) const
    {
        // The stored prefixes and suffixes were lowered in the same way, so "README.TXT" meets the
        // prefix "readme". The regular expressions ignore case themselves and get the name as
        // written.
        const QByteArray lower = Name.toLower();
        QString text;
        for (const Glob &glob : m_globs) {
            if (glob.Exact) {
                if (lower == glob.Prefix)
                    return true;
            } else if (!glob.Pattern.pattern().isEmpty()) {
                if (!lower.contains(glob.Needle))
                    continue;
                if (glob.HasLastClass && (lower.isEmpty() || !glob.LastClass[uchar(lower.back())]))
                    continue;
                // Decoding waits for the first pattern that needs text, and the result serves the
                // patterns after it.
                if (text.isNull())
                    text = DecodeFileName(Name);
                if (glob.Pattern.match(text).hasMatch())
                    return true;
            } else if (lower.size() >= glob.Prefix.size() + glob.Suffix.size() && lower.startsWith(glob.Prefix)
                       && lower.endsWith(glob.Suffix)) {
                // The lengths were added up first so that prefix and suffix cannot share bytes:
                // "ab*ba" needs at least four, and "aba" does not pass.
                return true;
            }
        }
        return false;
    }

private:
    // One pattern in one of three forms. Exact means Prefix holds the whole name; a non-empty
    // Pattern means the regular expression decides, with Needle and LastClass tried before it;
    // otherwise Prefix and Suffix decide.
    struct Glob
    {
        QByteArray Prefix;
        QByteArray Suffix;
        bool Exact = false;
        QRegularExpression Pattern;
        QByteArray Needle;
        bool HasLastClass = false;
        std::array<bool, 256> LastClass{};
    };
    // The closing bracket counts as a wildcard too, so that the suffix starts after a class:
    // "a[12]b" gives the prefix "a" and the suffix "b".
    static bool IsWild(char C) { return C == '*' || C == '?' || C == '[' || C == ']'; }
    static qsizetype FirstWild(const QByteArray &P)
    {
        for (qsizetype i = 0; i < P.size(); ++i) {
            if (IsWild(P[i]))
                return i;
        }
        return -1;
    }
    static qsizetype LastWild(const QByteArray &P)
    {
        for (qsizetype i = P.size() - 1; i >= 0; --i) {
            if (IsWild(P[i]))
                return i;
        }
        return -1;
    }
    // "*.ext" with one part and no other wildcard.
    static bool IsPlainExtension(const QByteArray &P)
    {
        // Three characters are the least that leave an extension after "*.". "*.c" is plain;
        // "*.tar.gz" fails for its second dot and "*.[1-9]" for its brackets.
        if (P.size() < 3 || !P.startsWith("*."))
            return false;
        const QByteArray ext = P.mid(2);
        return !ext.contains('.') && FirstWild(ext) < 0;
    }
    std::vector<Glob> m_globs;
};
} // namespace

// Gives the MIME description of a name without opening the file, as only patterns are matched. All
// calls share the database and both caches and change them without a lock, so they have to come
// from one thread. Cached texts keep the language in which they were first asked for.
QString TypeName(const QByteArray &Name, bool Folder)
{
    static QMimeDatabase db;
    if (Folder) {
        static const QString folder = db.mimeTypeForName(QStringLiteral("inode/directory")).comment();
        return folder;
    }
    static const SpecialGlobs special(db);
    static QHash<QByteArray, QString> byExt;
    static QHash<QByteArray, QString> byName;
    const auto ask = [](const QByteArray &Asked) {
        return db.mimeTypeForFile(DecodeFileName(Asked), QMimeDatabase::MatchExtension).comment();
    };
    // "report.pdf" and "notes.pdf" share the key ".pdf", which is asked for once as "x.pdf". A
    // name that a special pattern may match goes to byName under its full name, because there the
    // stem can change the answer.
    if (!special.MayMatch(Name)) {
        // Its last extension decides, as written (a case-sensitive pattern
        // such as "*.C" tells it from "*.c"); a name without one matches
        // nothing, as every other such name.
        const qsizetype dot = Name.lastIndexOf('.');
        const QByteArray key = dot < 0 ? QByteArray() : Name.mid(dot);
        const auto it = byExt.constFind(key);
        if (it != byExt.constEnd())
            return it.value();
        // Emptying the whole table keeps its memory bounded at the price of asking again. The
        // iterator from the lookup above is invalid after this and is not used any more.
        if (byExt.size() > 20000)
            byExt.clear();
        // Asked with a stem that no special pattern matches.
        const QByteArray stand = "x" + key;
        return *byExt.insert(key, ask(special.MayMatch(stand) ? Name : stand));
    }
    const auto it = byName.constFind(Name);
    if (it != byName.constEnd())
        return it.value();
    if (byName.size() > 20000)
        byName.clear();
    return *byName.insert(Name, ask(Name));
}

// Case is folded here once, so that CompareItems can use a plain comparison on the keys and still
// ignore case.
QString TypeSortKey(const QByteArray &Name, bool Folder)
{
    // One folded text per type, shared by the names of that type.
    static QHash<QString, QString> folded;
    const QString type = TypeName(Name, Folder);
    const auto it = folded.constFind(type);
    if (it != folded.constEnd())
        return it.value();
    if (folded.size() > 20000)
        folded.clear();
    return *folded.insert(type, type.toCaseFolded());
}

// A new folder object is the desktop: an empty list, yet with the path of a real directory.
// Several methods therefore test the list and not the path to recognise the desktop.
ShellFolder::ShellFolder()
    : m_idList(ItemIdList::Desktop())
    , m_path(EncodeFileName(DesktopFolderPath()))
{
}

// Makes Folder stand for the item at the end of an absolute list; the empty list means the
// desktop. Folder is changed only on success, and a list that ends in a file is refused. The
// stored path may be empty, as it is for Computer.
bool ShellFolder::Bind(const ItemIdList &Absolute, ShellFolder &Folder)
{
    if (Absolute.isEmpty()) {
        Folder = ShellFolder();
        return true;
    }
    QByteArray path;
    ItemInfo last;
    if (!ResolveIdList(Absolute, path, &last) || !last.IsFolder())
        return false;
    Folder.m_idList = Absolute;
    Folder.m_path = path;
    return true;
}

bool ShellFolder::BindToObject(const ItemIdList &Relative, ShellFolder &Folder) const
{
    return Bind(m_idList + Relative, Folder);
}

// An empty list means this folder itself and is answered from the stored path, without resolving
// anything.
QByteArray ShellFolder::ItemPath(const ItemIdList &Relative) const
{
    if (Relative.isEmpty())
        return m_path;
    return IdListPath(m_idList + Relative);
}

// Collects everything ShellEnumerator yields. False means that the folder's own list no longer
// resolves; a directory that cannot be opened still gives true with no items. Items is emptied in
// both cases.
bool ShellFolder::EnumObjects(quint32 Flags, QList<ItemIdList> &Items) const
{
    Items.clear();
    ShellEnumerator items(*this, Flags);
    if (!items.IsValid())
        return false;
    ItemIdList item;
    while (items.Next(item))
        Items << item;
    return true;
}

// Prepares two sources that Next drains in turn: a list of fixed places and an open directory. The
// desktop uses both, Computer only the first, and other folders only the second.
ShellEnumerator::ShellEnumerator(const ShellFolder &Folder, quint32 Flags)
    : m_folders(Flags & SHCONTF_FOLDERS)
    , m_others(Flags & SHCONTF_NONFOLDERS)
    , m_hidden(Flags & SHCONTF_INCLUDEHIDDEN)
{
    const ItemIdList &list = Folder.IdList();
    ItemInfo self;
    QByteArray path;
    // A failure returns before m_valid is set, which is how EnumObjects tells a bad list from an
    // empty folder. For the desktop nothing is resolved and self stays unfilled, so the later test
    // of its kind checks the list first.
    if (!list.isEmpty() && !ResolveIdList(list, path, &self))
        return;
    m_valid = true;
    if (list.isEmpty() && m_folders) {
        ItemInfo place;
        place.Kind = ItemComputer;
        m_fixed << EncodeItem(place);
        place.Kind = ItemHome;
        m_fixed << EncodeItem(place);
    }
    // Computer holds nothing but volumes, and these count as folders: a caller that asks only for
    // files gets an empty but valid enumeration.
    if (!list.isEmpty() && self.Kind == ItemComputer) {
        if (m_folders) {
            for (const VolumeInfo &v : Volumes()) {
                ItemInfo vol;
                vol.Kind = ItemVolume;
                vol.Name = v.MountPoint;
                m_fixed << EncodeItem(vol);
            }
        }
        return;
    }
    if (Folder.HasPath())
        m_dir = ::opendir(Folder.PathBytes().constData()); // an unreadable folder lists nothing
}

// Closes the directory when the caller stopped early. Next closes it itself at the end and clears
// m_dir, so it is not closed twice.
ShellEnumerator::~ShellEnumerator()
{
    if (m_dir)
        ::closedir(static_cast<DIR *>(m_dir));
}

// Hands out one item per call, reading the directory only as far as needed to find it. Item is
// written only when the result is true, and further calls after the end keep returning false.
bool ShellEnumerator::Next(ItemIdList &Item)
{
    if (m_fixedAt < m_fixed.size()) {
        Item = m_fixed.at(m_fixedAt++);
        return true;
    }
    if (!m_dir)
        return false;
    DIR *dir = static_cast<DIR *>(m_dir);
    // Looking entries up relative to the open directory needs no joined paths and keeps working if
    // the folder is renamed during the listing.
    const int fd = ::dirfd(dir);
    while (struct dirent *e = ::readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (!m_hidden && n[0] == '.')
            continue;
        struct stat st;
        // An entry deleted between readdir and this call is left out and does not end the listing.
        if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        ItemInfo info;
        bool folder = S_ISDIR(st.st_mode);
        bool link = false;
        // A link takes the kind, size and time of its target, so a link to a folder is listed
        // among folders. If the target is missing, the link's own data stay and it counts as a
        // file.
        if (S_ISLNK(st.st_mode)) {
            link = true;
            struct stat target;
            if (::fstatat(fd, n, &target, 0) == 0) {
                folder = S_ISDIR(target.st_mode);
                st = target;
            }
        }
        if (folder ? !m_folders : !m_others)
            continue;
        info.Kind = quint8((folder ? ItemFolder : ItemFile) | (link ? ItemLink : 0));
        info.Size = folder ? 0 : qint64(st.st_size);
        // Milliseconds since the epoch: 5 s and 250000000 ns give 5250.
        info.Modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        info.Name = QByteArray(n);
        Item = EncodeItem(info);
        return true;
    }
    ::closedir(dir);
    m_dir = nullptr;
    return false;
}

// A cheaper listing that returns identity keys and raw names, paired by index. The key is made of
// rank and name alone, so sizes and times are not needed and most entries cost no stat call. The
// desktop and Computer are refused, since their fixed places do not come from a directory.
bool ShellFolder::EnumKeys(quint32 Flags, QList<QByteArray> &Keys, QList<QByteArray> &Names) const
{
    Keys.clear();
    Names.clear();
    if (m_idList.isEmpty() || m_path.isEmpty())
        return false;
    ItemInfo self;
    QByteArray path;
    if (!ResolveIdList(m_idList, path, &self) || self.Kind == ItemComputer)
        return false;
    const bool folders = Flags & SHCONTF_FOLDERS;
    const bool others = Flags & SHCONTF_NONFOLDERS;
    const bool hidden = Flags & SHCONTF_INCLUDEHIDDEN;
    DIR *dir = ::opendir(m_path.constData());
    if (!dir)
        return true; // an unreadable folder lists nothing
    const int fd = ::dirfd(dir);
    while (struct dirent *e = ::readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (!hidden && n[0] == '.')
            continue;
        bool folder = false;
        // The directory entry often tells the type already. Only links, whose target decides, and
        // entries of unknown type need the disk.
        switch (e->d_type) {
        case DT_DIR:
            folder = true;
            break;
        case DT_REG:
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK:
            break;
        default: { // a link, or a file system that does not say
            struct stat st;
            if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            folder = S_ISDIR(st.st_mode);
            if (S_ISLNK(st.st_mode)) {
                struct stat target;
                // The target is examined only if the call filled it in; a link without a target
                // counts as a file, as it does in ShellEnumerator::Next.
                folder = ::fstatat(fd, n, &target, 0) == 0 && S_ISDIR(target.st_mode);
            }
            break;
        }
        }
        if (folder ? !folders : !others)
            continue;
        ItemInfo info;
        info.Kind = folder ? ItemFolder : ItemFile;
        info.Name = QByteArray(n);
        Keys << ItemIdentityKey(EncodeItem(info));
        Names << info.Name;
    }
    ::closedir(dir);
    return true;
}

// A failure gives 0, which the caller cannot tell from an item that has none of the asked
// attributes.
quint32 ShellFolder::Attributes(const ItemIdList &Item, quint32 Mask) const
{
    quint32 a = Mask;
    return GetAttributesOf({Item}, a) ? a : 0;
}

// Mask brings in the attributes asked for and takes out those that all items share; it is left
// alone when the result is false. With no items nothing is ruled out, so the asked bits come back
// except SFGAO_VALIDATE.
bool ShellFolder::GetAttributesOf(const QList<ItemIdList> &Items, quint32 &Mask) const
{
    quint32 all = 0xFFFFFFFF;
    for (const ItemIdList &item : Items) {
        quint32 a = 0;
        QByteArray path;
        ItemInfo info;
        // A file or folder right inside this folder: its path is the
        // folder's path and its name, without walking the whole list.
        bool direct = false;
        if (item.count() == 1 && !m_idList.isEmpty() && !m_path.isEmpty() && DecodeItem(item.itemData(0), info)
            && (info.Kind & 0xF0) != 0) {
            direct = true;
            if (Mask & (SFGAO_VALIDATE | SFGAO_READONLY))
                path = FolderJoin(m_path, info.Name);
            else
                path = m_path; // not empty: only read for those two
        }
        const ItemIdList absolute = direct ? ItemIdList() : m_idList + item;
        if (!direct && !ResolveIdList(absolute, path, &info))
            return false;
        // A direct item leaves absolute empty as well, so direct has to be tested first or each
        // such item would get the attributes of the desktop.
        if (!direct && absolute.isEmpty()) {
            a = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASPROPSHEET | SFGAO_DROPTARGET;
        } else {
            switch (info.Kind) {
            case ItemComputer:
                a = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASPROPSHEET;
                break;
            case ItemHome:
            case ItemVolume:
                a = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_CANCOPY
                    | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_DROPTARGET;
                // The volume found must have exactly this mount point. Otherwise an item whose
                // volume is gone could take the removable flag from another volume.
                if (info.Kind == ItemVolume && VolumeOf(info.Name).MountPoint == info.Name
                    && VolumeOf(info.Name).Removable)
                    a |= SFGAO_REMOVABLE;
                break;
            default:
                // These follow from the kind of item alone; whether the user may in fact rename or
                // delete it is not looked up.
                a = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME | SFGAO_CANDELETE
                    | SFGAO_HASPROPSHEET;
                if (info.IsFolder())
                    a |= SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
                if (info.IsLink())
                    a |= SFGAO_LINK;
                if (info.Name.startsWith('.'))
                    a |= SFGAO_GHOSTED;
                break;
            }
        }
        // lstat looks at the entry itself, so a link with a missing target still passes.
        if ((Mask & SFGAO_VALIDATE) && !path.isEmpty()) {
            struct stat st;
            if (::lstat(path.constData(), &st) != 0)
                return false;
        }
        // access follows links, and any failure counts as read-only, including that of a link
        // whose target is missing.
        if ((Mask & SFGAO_READONLY) && !path.isEmpty() && ::access(path.constData(), W_OK) != 0)
            a |= SFGAO_READONLY;
        // Only what each item has survives: a folder and a file together lose SFGAO_FOLDER but
        // keep SFGAO_CANCOPY.
        all &= a;
    }
    // SFGAO_VALIDATE is a request to check the disk and not a property, so it is not reported
    // back.
    Mask &= all & ~quint32(SFGAO_VALIDATE);
    return true;
}

// Gives either a text for display or, with SHGDN_FORPARSING, one made from the path. Name is
// emptied first and stays empty on failure.
bool ShellFolder::GetDisplayNameOf(const ItemIdList &Item, quint32 Flags, QString &Name) const
{
    Name.clear();
    const ItemIdList absolute = m_idList + Item;
    QByteArray path;
    ItemInfo info;
    if (!ResolveIdList(absolute, path, &info))
        return false;
    const bool parsing = Flags & SHGDN_FORPARSING;
    const bool inFolder = Flags & SHGDN_INFOLDER;
    if (absolute.isEmpty()) {
        Name = parsing ? DecodeFileName(path) : QObject::tr("Desktop");
        return !Name.isEmpty();
    }
    switch (info.Kind) {
    case ItemComputer:
        // Computer lies on no path, so it has no name that could be parsed.
        if (parsing)
            return false;
        Name = QObject::tr("Computer");
        return true;
    case ItemHome:
        Name = parsing ? DecodeFileName(path) : QObject::tr("Home");
        return true;
    case ItemVolume:
        Name = parsing ? DecodeFileName(info.Name) : VolumeName(info.Name);
        return true;
    default:
        // SHGDN_INFOLDER matters only here: for "/home/a/b.txt" the parsing name is "b.txt" with
        // it and the whole path without it.
        if (parsing)
            Name = inFolder ? DecodeFileName(info.Name) : DecodeFileName(path);
        else
            Name = DisplayFileName(DecodeFileName(info.Name));
        return true;
    }
}

// Turns typed text into a list relative to this folder. The desktop takes absolute paths too and
// joins other names to its directory; any other folder takes only names below itself. Relative is
// left empty on failure.
bool ShellFolder::ParseDisplayName(const QString &Name, ItemIdList &Relative) const
{
    Relative = ItemIdList();
    const QByteArray name = EncodeFileName(Name);
    if (name.isEmpty())
        return false;
    if (m_idList.isEmpty()) {
        const QByteArray full = name.startsWith('/') ? name : FolderJoin(m_path, name);
        Relative = ParsePath(full);
        return !Relative.isNull();
    }
    if (name.startsWith('/') || m_path.isEmpty())
        return false;
    // The path grows with the list, one entry read from the disk per part. From "/home/a", the
    // text "b//./c" reads "/home/a/b" and then "/home/a/b/c" and gives two items; a missing part
    // fails the whole call.
    QByteArray at = m_path;
    ItemIdList items = ItemIdList::Desktop();
    for (const QByteArray &part : name.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // A relative list can only lead downwards, so a step back cannot be expressed in it.
        if (part == "..")
            return false;
        at = FolderJoin(at, part);
        ItemIdList item;
        if (!MakeFileItemAt(at, part, item))
            return false;
        items = items + item;
    }
    // Text such as "." passes the loop without naming an item.
    if (items.isEmpty())
        return false;
    Relative = items;
    return true;
}

int ShellFolder::CompareItemInfo(int Column, const ItemInfo &A, const ItemInfo &B)
{
    return CompareItems(Column, A, B);
}

int ShellFolder::CompareItemInfo(int Column, const ItemInfo &A, const ItemInfo &B, QStringView TypeKeyA,
                                 QStringView TypeKeyB)
{
    return CompareItems(Column, A, B, &TypeKeyA, &TypeKeyB);
}

// Builds bytes that identify an item by rank and name, whatever its size or date. A file "ab"
// gives 4, then 2 0 0 0, then the two letters. An empty result means that the list could not be
// decoded.
QByteArray ItemIdentityKey(const ItemIdList &List)
{
    QByteArray key;
    const int n = List.count();
    for (int i = 0; i < n; ++i) {
        ItemInfo info;
        if (!DecodeItem(List.itemData(i), info))
            return QByteArray();
        const int rank = KindRank(info);
        key += char(rank);
        if (rank >= 2) {
            const quint32 size = quint32(info.Name.size());
            // The length goes first, low byte first, so that the end of one name cannot be taken
            // for the start of the next item: 300 is written as 0x2C 0x01 0 0.
            key += char(size & 0xFF);
            key += char((size >> 8) & 0xFF);
            key += char((size >> 16) & 0xFF);
            key += char((size >> 24) & 0xFF);
            key += info.Name;
        }
    }
    // The desktop gets a byte that is no rank, so its key differs from that of any other list and
    // from the empty result of a failure.
    if (key.isEmpty())
        key = QByteArrayLiteral("\xFF");
    return key;
}

// Compares level by level, and the first difference decides. If one list is the start of the
// other, the shorter comes first, so a folder precedes its contents. Result is meaningful only
// when the call returns true.
bool ShellFolder::CompareIDs(int Column, const ItemIdList &A, const ItemIdList &B, int &Result) const
{
    Result = 0;
    const int na = A.count();
    const int nb = B.count();
    for (int i = 0; i < na && i < nb; ++i) {
        ItemInfo ia;
        ItemInfo ib;
        if (!DecodeItem(A.itemData(i), ia) || !DecodeItem(B.itemData(i), ib))
            return false;
        const int r = CompareItems(Column, ia, ib);
        if (r != 0) {
            Result = r;
            return true;
        }
    }
    Result = na < nb ? -1 : (na > nb ? 1 : 0);
    return true;
}

// Renames one file or folder that lies directly in this folder; the fixed places are refused
// without a message. Later failures are shown to the user here, so the caller need not report them
// again. An unchanged name counts as success without touching the disk.
bool ShellFolder::SetNameOf(QWidget *Owner, const ItemIdList &Item, const QString &Name, ItemIdList *NewItem) const
{
    Q_UNUSED(Owner);
    const ItemIdList absolute = m_idList + Item;
    QByteArray oldPath;
    ItemInfo info;
    if (Item.count() != 1 || !ResolveIdList(absolute, oldPath, &info) || (info.Kind & 0xF0) == 0 || m_path.isEmpty())
        return false;
    const QByteArray name = EncodeFileName(Name);
    const QString shown = DisplayFileName(DecodeFileName(info.Name));
    const QString caption = QObject::tr("Error Renaming File");
    if (!ValidName(name)) {
        MessageBox(QObject::tr("Cannot rename %1: the name is not valid. A name cannot be empty, \".\" or \"..\", "
                               "or hold a \"/\".")
                       .arg(shown),
                   caption, MB_OK | MB_ICONSTOP);
        return false;
    }
    const QByteArray newPath = FolderJoin(m_path, name);
    if (name != info.Name) {
        // rename(2) would replace an item of the new name: refuse it instead.
        int rc = ::renameat2(AT_FDCWD, oldPath.constData(), AT_FDCWD, newPath.constData(), RENAME_NOREPLACE);
        // The kernel or the file system may not support the flag. Then the check is made by hand:
        // rc is still non-zero from the first call, so setting errno to EEXIST is enough to reach
        // the message below.
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            struct stat st;
            if (::lstat(newPath.constData(), &st) == 0)
                errno = EEXIST;
            else
                rc = ::rename(oldPath.constData(), newPath.constData());
        }
        if (rc != 0) {
            // Saved at once, because the calls that build and show the message may change errno.
            const int err = errno;
            if (err == EEXIST || err == ENOTEMPTY) {
                MessageBox(QObject::tr("Cannot rename %1: A file with the name you specified already exists. "
                                       "Specify a different file name.")
                               .arg(shown),
                           caption, MB_OK | MB_ICONSTOP);
            } else {
                MessageBox(QObject::tr("Cannot rename %1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(err))),
                           caption, MB_OK | MB_ICONSTOP);
            }
            return false;
        }
    }
    // The item is read anew under its new name. If that fails, the old item is handed out and the
    // rename still counts as done.
    if (NewItem && !MakeFileItemAt(newPath, name, *NewItem))
        *NewItem = Item;
    return true;
}

} // namespace platform::shell
