/*
 * Copies, moves, links and deletes items named by byte paths, using system calls directly.
 * TransferItems builds the new item under a hidden spare name in the target folder and lets
 * PlaceItem rename it into place; only a move within one volume that replaces nothing renames
 * straight to the final name. DeleteItems asks and calls MoveToTrash, which finds a trash folder,
 * claims a name by creating the info file and then renames the item; RemoveTree is the fallback
 * the user has to confirm. Most helpers leave their reason in errno, so callers must read it
 * before another system call changes it.
 */
#include "platform/shell/ShellFileOps.h"

#include "platform/Dialogs.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/ShellNamespaceInternal.h"

#include <QDateTime>
#include <QObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

namespace {
// The hook lives in a function-local static, so it exists at the first call whatever the start-up
// order of other units. An empty function means the system's trash is used.
std::function<bool(const QByteArray &)> &TrashHook()
{
    static std::function<bool(const QByteArray &)> hook;
    return hook;
}

// strerror answers in the locale's encoding, hence the local 8-bit decoding.
QString ErrorText(int Err)
{
    return QString::fromLocal8Bit(std::strerror(Err));
}

// Messages show only the last part of a path: "/a/b.txt" appears as b.txt.
QString Shown(const QByteArray &PathOrName)
{
    return DisplayFileName(DecodeFileName(NameOfPath(PathOrName)));
}

// The root already ends in a slash, so "/" and "a" give "/a", while "/x" and "a" give "/x/a".
QByteArray JoinFolder(const QByteArray &Folder, const QByteArray &Name)
{
    return Folder.endsWith('/') ? Folder + Name : Folder + '/' + Name;
}

// A name in Folder that nothing holds yet, for an item on its way in.
QByteArray SpareName(const QByteArray &Folder, const QByteArray &Name, const char *Tag)
{
    for (int i = 1;; ++i) {
        // "a.txt" with the tag "new" gives ".a.txt.tavrion-new-1", then "-2" and so on. Cutting
        // the name to 200 bytes leaves room for the tag and number within the usual 255-byte limit
        // on names.
        const QByteArray candidate =
            JoinFolder(Folder, "." + Name.left(200) + ".tavrion-" + Tag + '-' + QByteArray::number(i));
        struct stat st;
        // lstat does not follow links, so a link whose target is gone still counts as holding the
        // name.
        if (::lstat(candidate.constData(), &st) != 0)
            return candidate;
    }
}

bool RenameNoReplace(const QByteArray &From, const QByteArray &To)
{
    // The kernel checks and renames in one step here; a plain rename would silently replace a file
    // at To.
    if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, To.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL comes from a file system without this flag and ENOSYS from a kernel without the call;
    // only these lead to the fallback. Any other error, EEXIST included, is the answer and stays
    // in errno.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st;
    if (::lstat(To.constData(), &st) == 0) {
        // Set by hand so that a taken name fails with the same errno on both ways.
        errno = EEXIST;
        return false;
    }
    return ::rename(From.constData(), To.constData()) == 0;
}

// Copies the bytes of one regular file; St is the source's lstat result and supplies mode and
// times. Err is set only on failure, and a half-written To is removed again.
bool CopyFileData(const QByteArray &From, const QByteArray &To, const struct stat &St, int &Err)
{
    const int in = ::open(From.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        Err = errno;
        return false;
    }
    // O_EXCL refuses a name that exists, even as a link, so the unlink at the end can only hit a
    // file created here.
    const int out = ::open(To.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, St.st_mode & 07777);
    if (out < 0) {
        Err = errno;
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            // A signal can interrupt the call before any data has moved; that is no failure, so it
            // is tried again.
            if (errno == EINTR)
                continue;
            Err = errno;
            ok = false;
            break;
        }
        ssize_t done = 0;
        // write may take fewer bytes than offered: with 65536 read and 40000 taken, the next round
        // writes the remaining 25536 from offset 40000.
        while (done < got) {
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                Err = errno;
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    // The times are set after the last write, since each write would move the modification time to
    // now.
    if (ok) {
        const struct timespec times[2] = {St.st_atim, St.st_mtim};
        ::futimens(out, times);
    }
    // Some file systems report a failed write only at close, so a failing close spoils the copy.
    // The close comes first in the condition so that it runs in either case, and an earlier error
    // in Err is kept.
    if (::close(out) != 0 && ok) {
        Err = errno;
        ok = false;
    }
    ::close(in);
    if (!ok)
        ::unlink(To.constData());
    return ok;
}

// Copies one item and, for a folder, calls itself for each entry. The first failure ends the walk
// at every level, with Err and Where naming the reason and the path; what was made so far stays
// for CopyTree to remove.
bool CopyTreeStep(const QByteArray &From, const QByteArray &To, int &Err, QByteArray &Where)
{
    struct stat st;
    // lstat describes a link itself, so links are copied as links and the walk never leaves the
    // tree through one.
    if (::lstat(From.constData(), &st) != 0) {
        Err = errno;
        Where = From;
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(From.constData(), target.data(), size_t(target.size()));
        // readlink cuts a long target without saying so. A result that fills all 4096 bytes may be
        // cut and is refused; 4095 is the longest accepted.
        if (n < 0 || n >= target.size()) {
            Err = n < 0 ? errno : ENAMETOOLONG;
            Where = From;
            return false;
        }
        target.truncate(n);
        if (::symlink(target.constData(), To.constData()) != 0) {
            Err = errno;
            Where = To;
            return false;
        }
        return true;
    }
    if (S_ISREG(st.st_mode)) {
        if (!CopyFileData(From, To, st, Err)) {
            Where = From;
            return false;
        }
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        Err = ENOTSUP; // a device, a pipe or a socket is not copied
        Where = From;
        return false;
    }
    // The owner's rights are added so that the folder can be filled: a source mode of 0555 is made
    // as 0755 at first and gets its own mode after the entries.
    if (::mkdir(To.constData(), (st.st_mode & 07777) | S_IRWXU) != 0) {
        Err = errno;
        Where = To;
        return false;
    }
    DIR *dir = ::opendir(From.constData());
    if (!dir) {
        Err = errno;
        Where = From;
        return false;
    }
    bool ok = true;
    while (struct dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        // Following "." or ".." would recurse without end or climb out of the tree.
        if (name == "." || name == "..")
            continue;
        if (!CopyTreeStep(JoinFolder(From, name), JoinFolder(To, name), Err, Where)) {
            ok = false;
            break;
        }
    }
    ::closedir(dir);
    // Mode and times come last: a mode without write permission would block creating the entries,
    // and each new entry changes the folder's modification time.
    if (ok) {
        ::chmod(To.constData(), st.st_mode & 07777);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, To.constData(), times, 0);
    }
    return ok;
}

// Puts the item made at Spare in place as Dest; with Replace the item Dest
// holds goes only once the new one is there.
bool PlaceItem(const QByteArray &Spare, const QByteArray &Dest, bool Replace, int &Err)
{
    // The name may have been taken since the caller looked; the rename then fails with EEXIST
    // instead of replacing the newcomer.
    if (!Replace) {
        if (RenameNoReplace(Spare, Dest))
            return true;
        Err = errno;
        return false;
    }
    // The old item is renamed aside rather than overwritten, because rename cannot put a file over
    // a folder or a folder over one that is not empty. The aside name is in the same folder, so
    // the old item can be renamed back.
    const QByteArray aside = SpareName(FolderOfPath(Dest), NameOfPath(Dest), "old");
    if (::rename(Dest.constData(), aside.constData()) != 0) {
        Err = errno;
        return false;
    }
    if (::rename(Spare.constData(), Dest.constData()) != 0) {
        // Err is taken before the old item is renamed back, as that call may change errno.
        Err = errno;
        ::rename(aside.constData(), Dest.constData());
        return false;
    }
    // The new item is already in place, so the result of this removal does not change the answer.
    RemoveTree(aside);
    return true;
}

// Device and inode together identify an item, so two hard links to one file count as the same item
// although their paths differ.
bool SameItem(const struct stat &A, const struct stat &B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}
} // namespace

// "/a/b" gives "/a"; "/a", "/" and a name without a slash all give "/". Loops that climb from
// parent to parent rely on "/" being its own parent.
QByteArray FolderOfPath(const QByteArray &Path)
{
    const qsizetype slash = Path.lastIndexOf('/');
    if (slash <= 0)
        return QByteArray("/");
    return Path.left(slash);
}

// "/a/b" gives "b", a bare name gives itself and "/" gives an empty name.
QByteArray NameOfPath(const QByteArray &Path)
{
    const qsizetype slash = Path.lastIndexOf('/');
    return slash < 0 ? Path : Path.mid(slash + 1);
}

// stat follows links, so a link counts for its target's volume; callers who mean the link itself
// must pass its folder. A path that cannot be examined gives false, which makes TransferItems copy
// instead of rename.
bool SameVolume(const QByteArray &A, const QByteArray &B)
{
    struct stat a;
    struct stat b;
    return ::stat(A.constData(), &a) == 0 && ::stat(B.constData(), &b) == 0 && a.st_dev == b.st_dev;
}

// To must be a fresh name: after a failure everything found at To is removed, even if it was there
// before the call. Error may be null.
bool CopyTree(const QByteArray &From, const QByteArray &To, QString *Error)
{
    int err = 0;
    QByteArray where;
    if (CopyTreeStep(From, To, err, where))
        return true;
    RemoveTree(To);
    if (Error)
        *Error = QStringLiteral("%1 (%2)").arg(ErrorText(err), DisplayFileName(DecodeFileName(where)));
    return false;
}

// Deletes depth first, since a folder must be empty before rmdir takes it. A failure does not stop
// the walk, so as much as possible is removed and the result is false.
bool RemoveTree(const QByteArray &Path)
{
    struct stat st;
    // An item that is already gone counts as removed.
    if (::lstat(Path.constData(), &st) != 0)
        return errno == ENOENT;
    // Links end up here, so the link goes and its target stays.
    if (!S_ISDIR(st.st_mode))
        return ::unlink(Path.constData()) == 0;
    DIR *dir = ::opendir(Path.constData());
    bool ok = dir != nullptr;
    if (dir) {
        while (struct dirent *e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            // The recursive call stands before "&& ok" so that it runs even after an earlier entry
            // has failed.
            if (name != "." && name != "..")
                ok = RemoveTree(JoinFolder(Path, name)) && ok;
        }
        ::closedir(dir);
    }
    return ::rmdir(Path.constData()) == 0 && ok;
}

void SetMoveToTrashHook(std::function<bool(const QByteArray &Path)> Hook)
{
    TrashHook() = std::move(Hook);
}

namespace {
// ----- The trash, as freedesktop.org's trash specification has it -----------------------

// Makes the folder Path (mode 0700) and its missing parents; false when it is
// not a folder afterwards.
bool MakeFolderPath(const QByteArray &Path)
{
    struct stat st;
    // stat follows links, so a link to a folder serves as a part of the path.
    if (::stat(Path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const QByteArray parent = FolderOfPath(Path);
    // The root is its own parent, and the comparison ends the recursion there.
    if (parent != Path && !MakeFolderPath(parent))
        return false;
    // EEXIST means that someone else made the name since the check above; that is fine as long as
    // it is a folder.
    return ::mkdir(Path.constData(), 0700) == 0 || (errno == EEXIST && ::stat(Path.constData(), &st) == 0 && S_ISDIR(st.st_mode));
}

// A trash folder of this user: a folder (not a link) the user owns, with
// its "files" and "info" folders, made when missing.
bool ReadyTrashFolder(const QByteArray &Trash, bool MakeParents)
{
    struct stat st;
    if (::lstat(Trash.constData(), &st) != 0) {
        // The parents are made only for the home trash. A volume's trash sits directly in its top
        // folder, which exists already.
        if (errno != ENOENT || !(MakeParents ? MakeFolderPath(Trash) : ::mkdir(Trash.constData(), 0700) == 0))
            return false;
        if (::lstat(Trash.constData(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    for (const char *part : {"/files", "/info"}) {
        const QByteArray sub = Trash + part;
        struct stat s;
        if (::lstat(sub.constData(), &s) != 0 && ::mkdir(sub.constData(), 0700) != 0)
            return false;
        // Looked up again after the mkdir, so a file or a link under this name is refused as well.
        if (::lstat(sub.constData(), &s) != 0 || !S_ISDIR(s.st_mode))
            return false;
    }
    return true;
}

// The home trash: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
QByteArray HomeTrash()
{
    QByteArray data = qgetenv("XDG_DATA_HOME");
    // A relative value is ignored as if the variable were unset.
    if (!data.startsWith('/')) {
        QByteArray home = qgetenv("HOME");
        // Without an absolute home folder the result is empty, and FindTrash goes on to the
        // volume's trash.
        if (!home.startsWith('/'))
            return QByteArray();
        data = home + "/.local/share";
    }
    return CleanFilePath(data + "/Trash");
}

// The device the path is on, or the nearest existing folder above it.
bool DeviceOf(const QByteArray &Path, dev_t &Device)
{
    // The trash may not exist yet. When "/home/u/.local/share/Trash" is missing, the device of the
    // nearest folder above it decides, as the trash would be made there.
    QByteArray at = Path;
    for (;;) {
        struct stat st;
        if (::stat(at.constData(), &st) == 0) {
            Device = st.st_dev;
            return true;
        }
        if (at == "/")
            return false;
        at = FolderOfPath(at);
    }
}

// The top folder of the volume holding the folder Folder (on Device).
QByteArray TopFolderOf(const QByteArray &Folder, dev_t Device)
{
    // Climbs while the parent is on the same device: with a volume mounted at "/mnt/d", the folder
    // "/mnt/d/a/b" leads to "/mnt/d".
    QByteArray top = Folder;
    while (top != "/") {
        const QByteArray parent = FolderOfPath(top);
        struct stat st;
        if (::stat(parent.constData(), &st) != 0 || st.st_dev != Device)
            break;
        top = parent;
    }
    return top;
}

struct TrashPlace
{
    QByteArray Folder; // the trash, with its files/ and info/
    QByteArray Base;   // where the relative paths of its entries start; empty: absolute paths
};

// The trash an item goes to: the home trash when the item is on the home
// trash's volume, else its own volume's: the administrator's
// $topdir/.Trash/$uid when that .Trash is a sticky folder (not a link),
// else $topdir/.Trash-$uid. Made when missing.
bool FindTrash(const QByteArray &Path, TrashPlace &Place)
{
    struct stat item;
    // lstat makes a link count for the volume it lies on, not for that of its target.
    if (::lstat(Path.constData(), &item) != 0)
        return false;
    const QByteArray home = HomeTrash();
    dev_t homeDevice = 0;
    if (!home.isEmpty() && DeviceOf(home, homeDevice) && homeDevice == item.st_dev) {
        // Nothing of the trash itself goes to the trash.
        if (Path == home || Path.startsWith(home + '/') || home.startsWith(Path + '/'))
            return false;
        Place = {home, QByteArray()};
        // On the home volume this result is final; no other trash is tried when the home trash
        // cannot be made ready.
        return ReadyTrashFolder(home, true);
    }
    const QByteArray top = TopFolderOf(FolderOfPath(Path), item.st_dev);
    const QByteArray uid = QByteArray::number(qulonglong(::getuid()));
    const QByteArray shared = JoinFolder(top, ".Trash");
    // Tried in order: when the user's folder in the shared trash cannot be made ready, the user's
    // own ".Trash-" folder is next.
    QList<QByteArray> candidates;
    struct stat st;
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        candidates << JoinFolder(shared, uid);
    candidates << JoinFolder(top, ".Trash-" + uid);
    for (const QByteArray &trash : std::as_const(candidates)) {
        // Refuses an item that is the trash, lies in it or contains it. The added slash keeps a
        // neighbour such as ".Trash-10001" from matching ".Trash-1000".
        if (Path == trash || Path.startsWith(trash + '/') || trash.startsWith(Path + '/'))
            return false;
        if (ReadyTrashFolder(trash, false)) {
            Place = {trash, top};
            return true;
        }
    }
    return false;
}

// The info file of a new entry, made at once so that no other trashing
// takes its name: Name, or Name with a number before its extension.
bool ClaimTrashName(const QByteArray &Trash, const QByteArray &Name, const QByteArray &Info, QByteArray &Taken)
{
    // A dot at the start begins no extension: ".profile" becomes ".profile.2", while "a.txt"
    // becomes "a.2.txt".
    const qsizetype dot = Name.lastIndexOf('.');
    const QByteArray stem = dot > 0 ? Name.left(dot) : Name;
    const QByteArray ext = dot > 0 ? Name.mid(dot) : QByteArray();
    for (int n = 1; n < 100000; ++n) {
        const QByteArray candidate = n == 1 ? Name : stem + '.' + QByteArray::number(n) + ext;
        const QByteArray infoPath = Trash + "/info/" + candidate + ".trashinfo";
        // Creating the file with O_EXCL is the claim itself: of two processes wanting one name,
        // only one succeeds and the other goes on to the next number.
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        struct stat st;
        const QByteArray filesPath = Trash + "/files/" + candidate;
        bool ok = ::lstat(filesPath.constData(), &st) != 0; // an entry without its info is left alone
        for (qsizetype at = 0; ok && at < Info.size();) {
            const ssize_t put = ::write(fd, Info.constData() + at, size_t(Info.size() - at));
            if (put > 0)
                at += put;
            else if (put < 0 && errno != EINTR)
                ok = false;
        }
        // The close comes first so that the descriptor is released even after a failed write.
        ok = ::close(fd) == 0 && ok;
        if (ok) {
            Taken = candidate;
            return true;
        }
        ::unlink(infoPath.constData());
        if (::lstat(filesPath.constData(), &st) != 0)
            return false; // not a name taken: a failing disk
    }
    return false;
}
} // namespace

bool MoveToTrash(const QByteArray &Path)
{
    // The hook gets the path as passed in and replaces everything below, the checks included.
    if (TrashHook())
        return TrashHook()(Path);
    const QByteArray path = CleanFilePath(Path);
    TrashPlace place;
    if (path.isEmpty() || path == "/" || !FindTrash(path, place))
        return false;
    // The info file: where the item was (relative to its volume's top folder
    // in a volume's own trash) and when it went.
    QByteArray original = path;
    // With the base "/media/d", "/media/d/x/a.txt" is written as "x/a.txt". The base "/" has no
    // slash of its own to skip, so only the leading one goes.
    if (!place.Base.isEmpty())
        original = place.Base == "/" ? path.mid(1) : path.mid(place.Base.size() + 1);
    // Percent-encoding keeps the slashes but turns a space into %20 and a line break into %0A, so
    // that each entry stays on one line.
    const QByteArray info = "[Trash Info]\nPath=" + original.toPercentEncoding("/") + "\nDeletionDate="
                            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1()
                            + '\n';
    QByteArray name;
    // The info file comes first because it reserves the name; the item moves only once that has
    // worked.
    if (!ClaimTrashName(place.Folder, NameOfPath(path), info, name))
        return false;
    const QByteArray target = place.Folder + "/files/" + name;
    if (RenameNoReplace(path, target))
        return true;
    // The claim is given back, and errno is restored because the unlink may change it.
    const int err = errno;
    ::unlink((place.Folder + "/info/" + name + ".trashinfo").constData());
    errno = err;
    return false;
}

bool TransferItems(QWidget *Owner, const QList<QByteArray> &Sources, const QByteArray &Target, TransferKind Kind)
{
    Q_UNUSED(Owner);
    const QByteArray target = CleanFilePath(Target);
    struct stat targetStat;
    // stat accepts a link to a folder as the target. A target that is no folder ends the call
    // without a message.
    if (target.isEmpty() || ::stat(target.constData(), &targetStat) != 0 || !S_ISDIR(targetStat.st_mode))
        return false;
    const QString verb = Kind == TransferKind::Move   ? QObject::tr("move")
                         : Kind == TransferKind::Copy ? QObject::tr("copy")
                                                      : QObject::tr("link");
    const QString errorCaption = Kind == TransferKind::Move   ? QObject::tr("Error Moving File")
                                 : Kind == TransferKind::Copy ? QObject::tr("Error Copying File")
                                                              : QObject::tr("Error Linking File");
    bool allDone = true;
    for (const QByteArray &raw : Sources) {
        const QByteArray source = CleanFilePath(raw);
        struct stat st;
        if (source.isEmpty() || source == "/" || ::lstat(source.constData(), &st) != 0) {
            MessageBox(QObject::tr("Cannot %1 %2: Cannot find the specified file.").arg(verb, Shown(raw)), errorCaption,
                       MB_OK | MB_ICONSTOP);
            allDone = false;
            continue;
        }
        const QByteArray name = NameOfPath(source);
        const QByteArray dest = JoinFolder(target, name);
        // Counts as done: nothing is reported and the result stays true.
        if (dest == source)
            continue; // an item never replaces itself
        // The slash matters: "/a/b" lies inside "/a", but "/ab" does not. Links are exempt, since
        // a link to a parent folder copies nothing into itself.
        if (Kind != TransferKind::Link && S_ISDIR(st.st_mode) && (target == source || target.startsWith(source + '/'))) {
            MessageBox(QObject::tr("Cannot %1 %2: The destination folder is a subfolder of the source folder.")
                           .arg(verb, Shown(source)),
                       errorCaption, MB_OK | MB_ICONSTOP);
            allDone = false;
            continue;
        }
        bool replace = false;
        struct stat existing;
        if (::lstat(dest.constData(), &existing) == 0) {
            // The same item reached by another path, such as a hard link; replacing it could
            // destroy the source.
            if (SameItem(existing, st))
                continue;
            const int answer = MessageBox(QObject::tr("This folder already contains an item named '%1'.\n\n"
                                                      "Do you want to replace it?")
                                              .arg(Shown(name)),
                                          QObject::tr("Confirm File Replace"), MB_YESNOCANCEL | MB_ICONQUESTION);
            // Items transferred before the Cancel stay where they are now.
            if (answer == IDCANCEL)
                return false;
            if (answer != IDYES) {
                allDone = false;
                continue;
            }
            replace = true;
        }
        int err = 0;
        QString error;
        bool ok = false;
        // The source's folder is compared, not the source, because SameVolume would follow a link
        // to its target's volume.
        const bool sameVolume = SameVolume(FolderOfPath(source), target);
        if (Kind == TransferKind::Move && sameVolume) {
            if (!replace) {
                ok = RenameNoReplace(source, dest);
                err = errno;
            } else {
                // The source is first renamed to a spare name in the target folder, so that
                // PlaceItem can swap it with the old item. If the swap fails, the source gets its
                // old path back.
                const QByteArray spare = SpareName(target, name, "new");
                ok = ::rename(source.constData(), spare.constData()) == 0;
                err = errno;
                if (ok && !PlaceItem(spare, dest, true, err)) {
                    ::rename(spare.constData(), source.constData());
                    ok = false;
                }
            }
            if (!ok)
                error = ErrorText(err);
        } else {
            // The new item is completed under a spare name, so a failed or interrupted copy never
            // stands under the final name and the item to be replaced is untouched until then.
            const QByteArray spare = SpareName(target, name, "new");
            if (Kind == TransferKind::Link) {
                ok = ::symlink(source.constData(), spare.constData()) == 0;
                if (!ok)
                    error = ErrorText(errno);
            } else {
                ok = CopyTree(source, spare, &error);
            }
            // PlaceItem has stored its reason in err, so removing the spare copy cannot disturb
            // the message.
            if (ok && !PlaceItem(spare, dest, replace, err)) {
                RemoveTree(spare);
                error = ErrorText(err);
                ok = false;
            }
            // Across volumes the source goes only now that its copy is complete.
            if (ok && Kind == TransferKind::Move && !RemoveTree(source)) {
                // Both copies remain now. ok stays true, so the general failure message below is
                // not shown as well.
                MessageBox(QObject::tr("%1 was copied, but the original could not be removed: %2")
                               .arg(Shown(source), ErrorText(errno)),
                           errorCaption, MB_OK | MB_ICONWARNING);
                allDone = false;
            }
        }
        if (!ok) {
            MessageBox(QObject::tr("Cannot %1 %2: %3").arg(verb, Shown(source), error), errorCaption,
                       MB_OK | MB_ICONSTOP);
            allDone = false;
        }
    }
    return allDone;
}

bool DeleteItems(QWidget *Owner, const QList<QByteArray> &Paths)
{
    Q_UNUSED(Owner);
    // Nothing to delete leaves nothing behind, so the answer is true without a question.
    if (Paths.isEmpty())
        return true;
    const int answer =
        Paths.size() == 1
            ? MessageBox(QObject::tr("Are you sure you want to send '%1' to the Trash?").arg(Shown(Paths.first())),
                         QObject::tr("Confirm File Delete"), MB_YESNO | MB_ICONQUESTION)
            : MessageBox(QObject::tr("Are you sure you want to send these %1 items to the Trash?").arg(Paths.size()),
                         QObject::tr("Confirm Multiple File Delete"), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return false;
    bool allDone = true;
    for (const QByteArray &raw : Paths) {
        const QByteArray path = CleanFilePath(raw);
        struct stat st;
        // An item that is gone, or the root, is passed over without a message but makes the result
        // false.
        if (path.isEmpty() || path == "/" || ::lstat(path.constData(), &st) != 0) {
            allDone = false;
            continue;
        }
        if (MoveToTrash(path))
            continue;
        const int forGood = MessageBox(QObject::tr("'%1' cannot be moved to the Trash.\n\n"
                                                   "Do you want to delete it permanently?")
                                           .arg(Shown(path)),
                                       QObject::tr("Confirm File Delete"), MB_YESNOCANCEL | MB_ICONWARNING);
        // Cancel ends the whole run; items already sent to the trash stay there.
        if (forGood == IDCANCEL)
            return false;
        if (forGood != IDYES) {
            allDone = false;
            continue;
        }
        if (!RemoveTree(path)) {
            MessageBox(QObject::tr("Cannot delete %1: %2").arg(Shown(path), ErrorText(errno)),
                       QObject::tr("Error Deleting File"), MB_OK | MB_ICONSTOP);
            allDone = false;
        }
    }
    return allDone;
}

} // namespace platform::shell
