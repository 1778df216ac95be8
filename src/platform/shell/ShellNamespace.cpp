/*
 * Turns paths into item-ID lists and lists back into paths, on top of a lossless file-name
 * encoding, the volume table and the special folders. ParsePath cleans a path, chooses the desktop
 * folder or the deepest mount point as its start, and asks the disk for one item per step.
 * ResolveIdList goes the other way, decoding the items and joining their names without looking
 * them up on the disk. Folder overrides, extra volumes and the cached volume table live in
 * function-local statics that have no lock, so calls must stay on one thread.
 */
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/ShellNamespaceInternal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QtEndian>

#include <sys/stat.h>

namespace platform::shell {

// ----- File names -----------------------------------------------------------------

namespace {
// The length of the valid UTF-8 sequence at P (of N bytes left), 0 when the
// bytes there are not one: no overlong forms, no surrogates, nothing above
// U+10FFFF.
int Utf8SequenceLength(const uchar *P, qsizetype N, char32_t &Code)
{
    // N must be at least 1, since the lead byte is read before any length check. Code may hold a
    // partial value when the result is 0.
    const uchar b = P[0];
    if (b < 0x80) {
        Code = b;
        return 1;
    }
    int len = 0;
    char32_t min = 0;
    // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and F5 upwards
    // would exceed U+10FFFF, so all of these fall through to 0.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        Code = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        Code = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        Code = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop: a sequence cut off at the end of the name would otherwise be read
    // past its last byte.
    if (N < len)
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((P[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC starts with Code 2, becomes 0x82, then
        // 0x20AC.
        Code = (Code << 6) | (P[i] & 0x3F);
    }
    // Refusing surrogates keeps the escapes unambiguous: ED B2 80 would give U+DC80, which
    // EncodeFileName would write back as the single byte 80. It is escaped as three bytes instead.
    if (Code < min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return len;
}
} // namespace

QString DecodeFileName(const QByteArray &Bytes)
{
    QString out;
    out.reserve(Bytes.size());
    const auto *p = reinterpret_cast<const uchar *>(Bytes.constData());
    const qsizetype n = Bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t code = 0;
        const int len = Utf8SequenceLength(p + i, n - i, code);
        if (len == 0) {
            // Only one byte is escaped before decoding resumes at the next, so valid text after a
            // bad byte is kept. Bytes below 0x80 never get here, so the result lies in U+DC80 to
            // U+DCFF; 0xFF becomes U+DCFF.
            out.append(QChar(char16_t(0xDC00 + p[i])));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(char16_t(code)));
        }
        i += len;
    }
    return out;
}

QByteArray EncodeFileName(const QString &Name)
{
    QByteArray out;
    out.reserve(Name.size());
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Name.at(i).unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        char32_t code = u;
        // Pairs are tested before escapes because the low half of a real pair can lie in the
        // escape range: U+1F480 is D83D DC80, and its second half must not become the byte 80.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(Name.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(u, Name.at(i + 1).unicode());
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out.append(char(u - 0xDC00)); // an escaped byte
            continue;
        } else if (QChar::isSurrogate(u)) {
            // A lone high surrogate, or a low one outside the escape range, stands for no byte.
            // DecodeFileName never makes one, so this replacement does not affect names that came
            // from it.
            code = 0xFFFD;
        }
        // For example U+00E9 gives C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
        if (code < 0x800) {
            out.append(char(0xC0 | (code >> 6)));
            out.append(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.append(char(0xE0 | (code >> 12)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        } else {
            out.append(char(0xF0 | (code >> 18)));
            out.append(char(0x80 | ((code >> 12) & 0x3F)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

QString DisplayFileName(const QString &Name)
{
    // For showing only: once an escape is replaced its byte is lost, so the result must not be
    // encoded back into a path.
    QString out = Name;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = out.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < out.size() && QChar::isLowSurrogate(out.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u))
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

// ----- Items -------------------------------------------------------------------------

bool DecodeItem(const QByteArray &Data, ItemInfo &Info)
{
    if (Data.isEmpty())
        return false;
    const quint8 kind = quint8(Data.at(0));
    // Info is reset here and filled before the checks below, so after a false result it may hold
    // part of a refused item; with empty Data it is left untouched.
    Info = ItemInfo();
    Info.Kind = kind;
    switch (kind) {
    case ItemComputer:
    case ItemHome:
        return Data.size() == 1;
    case ItemVolume:
        Info.Name = Data.mid(1);
        return Info.Name.startsWith('/') && !Info.Name.contains('\0');
    case ItemFolder:
    case ItemFolder | ItemLink:
    case ItemFile:
    case ItemFile | ItemLink: {
        // The shortest file or folder item has 18 bytes: the kind, two 64-bit numbers and a name
        // of one byte.
        if (Data.size() < 1 + 16 + 1)
            return false;
        const auto *p = reinterpret_cast<const uchar *>(Data.constData()) + 1;
        Info.Size = qFromLittleEndian<qint64>(p);
        Info.Modified = qFromLittleEndian<qint64>(p + 8);
        Info.Name = Data.mid(17);
        // The name must be a single step, because ResolveIdList joins it to the path as it stands.
        // A negative Modified is accepted, being a time before 1970.
        return Info.Size >= 0 && !Info.Name.contains('/') && !Info.Name.contains('\0') && Info.Name != "."
               && Info.Name != "..";
    }
    default:
        return false;
    }
}

ItemIdList EncodeItem(const ItemInfo &Info)
{
    // Nothing is checked here: a name that DecodeItem refuses is still encoded, and any kind other
    // than the three places gets the file layout.
    QByteArray data(1, char(Info.Kind));
    switch (Info.Kind) {
    case ItemVolume:
        data += Info.Name;
        break;
    case ItemComputer:
    case ItemHome:
        break;
    default: {
        uchar numbers[16];
        qToLittleEndian<qint64>(Info.Size, numbers);
        qToLittleEndian<qint64>(Info.Modified, numbers + 8);
        data.append(reinterpret_cast<const char *>(numbers), 16);
        data += Info.Name;
        break;
    }
    }
    return ItemIdList::OneItem(data);
}

// ----- Places ------------------------------------------------------------------------

namespace {
QHash<int, QString> &FolderOverrides()
{
    static QHash<int, QString> overrides;
    return overrides;
}

QList<VolumeInfo> &ExtraVolumes()
{
    static QList<VolumeInfo> extra;
    return extra;
}

bool IsFolderPath(const QString &Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isDir();
}

QString HomeFolderPath()
{
    const QString o = FolderOverrides().value(-1);
    return o.isEmpty() ? QDir::homePath() : o;
}

// "/a//b/./c/" -> "/a/b/c"; ".." steps back. Empty for a relative path.
QByteArray CleanPath(const QByteArray &Path)
{
    // Works on the text alone: "/a/link/.." becomes "/a" wherever the link points, and ".." at the
    // root is dropped, so "/../x" is "/x".
    if (!Path.startsWith('/'))
        return QByteArray();
    QList<QByteArray> parts;
    for (const QByteArray &p : Path.split('/')) {
        if (p.isEmpty() || p == ".")
            continue;
        if (p == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << p;
    }
    QByteArray out;
    for (const QByteArray &p : parts)
        out += '/' + p;
    return out.isEmpty() ? QByteArray("/") : out;
}

QByteArray JoinPath(const QByteArray &Folder, const QByteArray &Name)
{
    // The root already ends in a slash, so "/" and "home" give "/home", not "//home", which the
    // prefix comparisons of this code would not match.
    return Folder.endsWith('/') ? Folder + Name : Folder + '/' + Name;
}

bool IsPseudoVolume(const QByteArray &Type, const QByteArray &MountPoint)
{
    static const QList<QByteArray> pseudo{
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs",
        "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs", "selinuxfs", "ramfs", "squashfs", "fuse.portal", "fuse.gvfsd-fuse"};
    // tmpfs is not among the types, so such a volume is left out only when it is mounted below one
    // of the places that follow.
    if (pseudo.contains(Type))
        return true;
    static const QList<QByteArray> places{"/proc", "/sys", "/dev", "/run", "/boot/efi", "/snap", "/var/lib/docker"};
    for (const QByteArray &p : places) {
        // The added slash keeps "/development" from counting as part of "/dev".
        if (MountPoint == p || MountPoint.startsWith(p + '/')) {
            // Removable media are mounted here, so they are let through although the rest of
            // "/run" is left out.
            if (MountPoint.startsWith("/run/media/"))
                continue;
            return true;
        }
    }
    return false;
}

qint64 StatTimeMs(const struct stat &St)
{
    // The fraction is cut, not rounded: 5 s and 250999999 ns give 5250.
    return qint64(St.st_mtim.tv_sec) * 1000 + St.st_mtim.tv_nsec / 1000000;
}
} // namespace

QString DesktopFolderPath()
{
    // The override for CSIDL_DESKTOPDIRECTORY wins over the one for CSIDL_DESKTOP. An override is
    // returned without checking that the folder exists; only the system's own desktop folder is
    // checked.
    QString o = FolderOverrides().value(CSIDL_DESKTOPDIRECTORY);
    if (o.isEmpty())
        o = FolderOverrides().value(CSIDL_DESKTOP);
    if (!o.isEmpty())
        return o;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return IsFolderPath(desktop) ? desktop : HomeFolderPath();
}

QString SpecialFolderPath(int Csidl)
{
    switch (Csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return DesktopFolderPath();
    case CSIDL_PERSONAL: {
        const QString o = FolderOverrides().value(CSIDL_PERSONAL);
        return o.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : o;
    }
    default:
        return QString();
    }
}

void SetSpecialFolderPath(int Csidl, const QString &Path)
{
    if (Path.isEmpty())
        FolderOverrides().remove(Csidl);
    else
        FolderOverrides().insert(Csidl, Path);
}

QList<VolumeInfo> Volumes()
{
    // The system's table is read again after a moment: one fill or one sort
    // asks for it many times.
    static QList<VolumeInfo> cached;
    static QElapsedTimer age;
    // The timer is invalid until the first fill. Extra volumes are appended outside the cache, so
    // SetExtraVolumes takes effect at once, while a newly mounted volume may take up to a second
    // to appear.
    if (age.isValid() && age.elapsed() < 1000)
        return cached + ExtraVolumes();
    // The root is added by hand, so it is present and first whatever the system's table holds; the
    // loop then skips its entry.
    QList<VolumeInfo> out;
    VolumeInfo root;
    root.MountPoint = "/";
    const QStorageInfo rootInfo = QStorageInfo::root();
    root.Label = rootInfo.name();
    root.FileSystem = rootInfo.fileSystemType();
    out << root;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady())
            continue;
        const QByteArray mount = EncodeFileName(s.rootPath());
        if (mount == "/" || !mount.startsWith('/'))
            continue;
        const QByteArray type = s.fileSystemType();
        if (IsPseudoVolume(type, mount))
            continue;
        struct stat st;
        if (::stat(mount.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue; // a file mounted over a file
        // Several file systems can be mounted on one point; the first one reported is kept, so
        // mount points from the system's table are unique.
        bool seen = false;
        for (const VolumeInfo &v : out)
            seen = seen || v.MountPoint == mount;
        if (seen)
            continue;
        VolumeInfo v;
        v.MountPoint = mount;
        v.Label = s.name();
        v.FileSystem = type;
        v.Removable = mount.startsWith("/media/") || mount.startsWith("/run/media/") || type == "iso9660"
                      || type == "udf";
        v.Network = type.startsWith("nfs") || type == "cifs" || type == "smb3" || type == "fuse.sshfs" || type == "9p";
        out << v;
    }
    cached = out;
    age.start();
    return out + ExtraVolumes();
}

VolumeInfo VolumeOf(const QByteArray &Path)
{
    VolumeInfo best;
    best.MountPoint = "/";
    qsizetype bestLength = -1;
    for (const VolumeInfo &v : Volumes()) {
        const QByteArray &mp = v.MountPoint;
        // "/home" holds "/home" and "/home/u" but not "/homework". For "/home/u" the root matches
        // with length 1, then "/home" replaces it with length 5.
        const bool holds = mp == "/" || Path == mp || Path.startsWith(mp + '/');
        // The strict comparison keeps the earlier of two equal mount points, so a system volume
        // wins over an extra one.
        if (holds && mp.size() > bestLength) {
            best = v;
            bestLength = mp.size();
        }
    }
    return best;
}

void SetExtraVolumes(const QList<VolumeInfo> &Volumes)
{
    ExtraVolumes() = Volumes;
}

// ----- Lists and paths ---------------------------------------------------------------

namespace {
// A file or folder item for the entry Name of the folder at Path (its full
// path is given); false when it cannot be had.
bool MakeFileItem(const QByteArray &FullPath, const QByteArray &Name, ItemIdList &Item)
{
    struct stat st;
    // lstat sees the link itself; stat would report only its target and the link flag could not be
    // set.
    if (::lstat(FullPath.constData(), &st) != 0)
        return false;
    ItemInfo info;
    bool folder = S_ISDIR(st.st_mode);
    bool link = false;
    if (S_ISLNK(st.st_mode)) {
        link = true;
        struct stat target;
        // A link takes its target's kind, size and time. When the target cannot be reached, the
        // link's own data stay and it becomes a file item with the link flag, 0x21.
        if (::stat(FullPath.constData(), &target) == 0) {
            folder = S_ISDIR(target.st_mode);
            st = target;
        }
    }
    info.Kind = quint8((folder ? ItemFolder : ItemFile) | (link ? ItemLink : 0));
    info.Size = folder ? 0 : qint64(st.st_size);
    info.Modified = StatTimeMs(st);
    info.Name = Name;
    Item = EncodeItem(info);
    return true;
}
} // namespace

// Walks an absolute list: the path of its last item (empty for Computer) and
// that item; false when it is not a list of this namespace.
bool ResolveIdList(const ItemIdList &Absolute, QByteArray &Path, ItemInfo *Last)
{
    // The desktop folder is looked up only for a list that needs it (the
    // desktop itself, or items of the desktop): most lists start at
    // Computer or Home.
    Path.clear();
    ItemInfo info;
    // The level says which kinds may come next. Computer, "/home", "u" goes from AtDesktop to
    // AtComputer to AtFolder, with the path empty, then "/home", then "/home/u".
    enum Level { AtDesktop, AtComputer, AtFolder, AtFile } level = AtDesktop;
    const int n = Absolute.count();
    // The empty list skips the loop, so Last then receives a default ItemInfo with Kind 0, for
    // which IsFolder is false; callers must treat the desktop separately.
    if (n == 0)
        Path = EncodeFileName(DesktopFolderPath());
    for (int i = 0; i < n; ++i) {
        // On failure Path may already hold the steps walked so far, so it counts only when the
        // result is true.
        if (!DecodeItem(Absolute.itemData(i), info))
            return false;
        switch (level) {
        case AtDesktop:
            if (info.Kind == ItemComputer) {
                Path.clear();
                level = AtComputer;
                continue;
            }
            if (info.Kind == ItemHome) {
                Path = EncodeFileName(HomeFolderPath());
                level = AtFolder;
                continue;
            }
            if (info.Kind == ItemVolume)
                return false;
            Path = EncodeFileName(DesktopFolderPath());
            break;
        case AtComputer:
            if (info.Kind != ItemVolume)
                return false;
            Path = info.Name;
            level = AtFolder;
            continue;
        case AtFolder:
            if (info.Kind == ItemComputer || info.Kind == ItemHome || info.Kind == ItemVolume)
                return false;
            break;
        case AtFile:
            return false;
        }
        // A file or folder below a folder with a path.
        Path = JoinPath(Path, info.Name);
        // A link to a folder has the folder kind and lets the walk go on; after a file any further
        // item makes the list invalid.
        level = info.IsFolder() ? AtFolder : AtFile;
    }
    if (Last)
        *Last = info;
    return true;
}

QByteArray IdListPath(const ItemIdList &Absolute)
{
    QByteArray path;
    // An empty result means either an invalid list or Computer; a caller that must tell them apart
    // needs ResolveIdList.
    return ResolveIdList(Absolute, path, nullptr) ? path : QByteArray();
}

namespace {
// The items of the steps of Path below Base (both clean, Path below Base).
bool StepItems(const QByteArray &Base, const QByteArray &Path, ItemIdList &Items)
{
    // Skips the base and its slash: "/home/u/x" below "/home" is cut at 6, leaving "u/x". The root
    // is its own slash, so only 1 is cut. When Path equals Base nothing remains and Items stays
    // the empty list.
    QByteArray rest = Path.mid(Base == "/" ? 1 : Base.size() + 1);
    QByteArray at = Base;
    Items = ItemIdList::Desktop();
    if (rest.isEmpty())
        return true;
    for (const QByteArray &name : rest.split('/')) {
        at = JoinPath(at, name);
        ItemIdList item;
        // Each step is looked up on the disk for its size and time, so one that vanishes meanwhile
        // fails the whole path.
        if (!MakeFileItem(at, name, item))
            return false;
        Items = Items + item;
    }
    return true;
}
} // namespace

ItemIdList ParsePath(const QByteArray &Path)
{
    const QByteArray path = CleanPath(Path);
    if (path.isEmpty())
        return ItemIdList();
    struct stat st;
    // lstat lets a link whose target is gone still parse, in line with MakeFileItem.
    if (::lstat(path.constData(), &st) != 0)
        return ItemIdList();
    const QByteArray desktop = CleanPath(EncodeFileName(DesktopFolderPath()));
    // The slash in the prefix excludes the desktop folder itself, which therefore goes on to its
    // place below Computer.
    if (!desktop.isEmpty() && desktop != "/" && path.startsWith(desktop + '/')) {
        ItemIdList items;
        return StepItems(desktop, path, items) ? items : ItemIdList();
    }
    // Paths in the home folder also come out below Computer; a list starting with Home is never
    // made here, so list to path to list can give a different list.
    const VolumeInfo volume = VolumeOf(path);
    ItemInfo computer;
    computer.Kind = ItemComputer;
    ItemInfo vol;
    vol.Kind = ItemVolume;
    vol.Name = volume.MountPoint;
    ItemIdList items;
    if (!StepItems(volume.MountPoint, path, items))
        return ItemIdList();
    return EncodeItem(computer) + EncodeItem(vol) + items;
}

ItemIdList SpecialFolderIdList(int Csidl)
{
    switch (Csidl) {
    case CSIDL_DESKTOP:
        // The desktop is the empty list, a valid result, unlike the nil list that reports failure.
        return ItemIdList::Desktop();
    case CSIDL_DRIVES: {
        ItemInfo computer;
        computer.Kind = ItemComputer;
        return EncodeItem(computer);
    }
    case CSIDL_PERSONAL:
    case CSIDL_DESKTOPDIRECTORY: {
        const QString path = SpecialFolderPath(Csidl);
        // CSIDL_DESKTOPDIRECTORY gives the same folder as CSIDL_DESKTOP, but as a list below
        // Computer.
        return path.isEmpty() ? ItemIdList() : ParsePath(EncodeFileName(path));
    }
    default:
        return ItemIdList();
    }
}

// Exposed to the folder code of this layer.
bool MakeFileItemAt(const QByteArray &FullPath, const QByteArray &Name, ItemIdList &Item)
{
    return MakeFileItem(FullPath, Name, Item);
}

QString HomePath()
{
    return HomeFolderPath();
}

QByteArray CleanFilePath(const QByteArray &Path)
{
    return CleanPath(Path);
}

} // namespace platform::shell
