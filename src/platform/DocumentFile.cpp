#include "platform/DocumentFile.h"

#include "platform/LargeBuffer.h"
#include "platform/TextCodec.h"
#include "platform/shell/ShellNamespace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {
// Read by writes on any thread (the preview's pages are written on one of
// their own).
std::atomic<bool (*)(const char *)> g_stepHook = nullptr;

bool Step(const char *Name)
{
    bool (*hook)(const char *) = g_stepHook.load();
    return !hook || hook(Name);
}

// A name as the system holds it: every byte of it, also those that are not
// UTF-8 (which Qt's own file names cannot spell).
QByteArray Native(const QString &Name) { return shell::EncodeFileName(Name); }

QString SystemError(int Err) { return QString::fromLocal8Bit(std::strerror(Err)); }

QByteArray FolderOf(const QByteArray &Path)
{
    const qsizetype slash = Path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : Path.left(slash);
}

QByteArray NameOf(const QByteArray &Path) { return Path.mid(Path.lastIndexOf('/') + 1); }

bool IsEightHexDigits(QByteArrayView Digits)
{
    return Digits.size() == 8
           && std::all_of(Digits.begin(), Digits.end(), [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); });
}

QByteArray HexSuffix()
{
    return QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

// The old version's second name: the backup's name, this mark and eight
// hexadecimal digits.
const char kOldVersionMark[] = ".tmp-";
// The new text's name while it is on its way (where the file system cannot
// make a file without a name): a dot, the document's name, this mark and
// eight hexadecimal digits.
const char kNewVersionMark[] = ".tavrion-save-";

// Removes what saves that were stopped left beside the document Target and
// under the second names of the old versions of the document whose backup
// is Bak.
void RemoveLeftovers(const QByteArray &Target, const QByteArray &Bak)
{
    const QByteArray oldPrefix = NameOf(Bak) + kOldVersionMark;
    const QByteArray newPrefix = '.' + NameOf(Target) + kNewVersionMark;
    const QByteArray folder = FolderOf(Bak);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> gone;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        for (const QByteArray &prefix : {oldPrefix, newPrefix}) {
            if (name.startsWith(prefix) && IsEightHexDigits(QByteArrayView(name).sliced(prefix.size())))
                gone << folder + '/' + name;
        }
    }
    ::closedir(dir);
    for (const QByteArray &path : std::as_const(gone)) {
        struct stat st{};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

bool Rename(const QByteArray &From, const QByteArray &To, QString *Error)
{
    if (::rename(From.constData(), To.constData()) == 0)
        return true;
    if (Error)
        *Error = SystemError(errno);
    return false;
}

// Copies the file From to the new file To (which must not exist) with its
// permissions; errno tells why it failed.
bool CopyFile(const QByteArray &From, const QByteArray &To)
{
    const int in = ::open(From.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st{};
    const int out = ::fstat(in, &st) == 0
                        ? ::open(To.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777)
                        : -1;
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put >= 0)
                done += put;
            else
                ok = errno == EINTR;
        }
    }
    const int err = errno;
    if (out >= 0 && ::close(out) != 0 && ok)
        ok = false;
    ::close(in);
    if (!ok && out >= 0)
        ::unlink(To.constData());
    errno = err;
    return ok;
}

// The file a chain of symbolic links that starts at Path ends at (Path
// itself when it is none); the links' own targets are read as they are.
QByteArray FollowLinks(const QByteArray &Path)
{
    QByteArray at = Path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st{};
        if (::lstat(at.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(at.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size())
            return at;
        target.truncate(n);
        at = target.startsWith('/') ? target : FolderOf(at) + '/' + target;
    }
    return at;
}

// The new text on its way to the document's name: a file without a name
// where the file system can make one (nothing is left should the program be
// stopped), else a hidden name beside the document.
class NewVersion
{
public:
    ~NewVersion() { Abandon(); }

    // Opens the new file beside Target with the permissions Mode (the old
    // version's, or -1 for a new document's); false with Error set.
    bool Open(const QByteArray &Target, int Mode, QString &Error)
    {
        m_target = Target;
        const QByteArray folder = FolderOf(Target);
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EACCES && errno != EROFS && errno != ENOSPC && errno != EDQUOT) {
            for (int i = 0; i < 100 && m_fd < 0; ++i) {
                m_named = folder + "/." + NameOf(Target) + kNewVersionMark + HexSuffix();
                m_fd = ::open(m_named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (m_fd < 0 && errno != EEXIST)
                    break;
            }
            if (m_fd < 0)
                m_named.clear();
        }
        if (m_fd < 0) {
            Error = SystemError(errno);
            return false;
        }
        if (Mode >= 0)
            ::fchmod(m_fd, mode_t(Mode));
        return true;
    }

    int Handle() const { return m_fd; }

    // Writes all of Data; false with Error set.
    bool Write(QByteArrayView Data, QString &Error)
    {
        for (qsizetype at = 0; at < Data.size();) {
            const ssize_t n = ::write(m_fd, Data.data() + at, size_t(Data.size() - at));
            if (n > 0) {
                at += n;
            } else if (n < 0 && errno != EINTR) {
                Error = SystemError(errno);
                return false;
            } else if (n == 0) {
                Error = SystemError(EIO);
                return false;
            }
        }
        return true;
    }

    // Everything on the disk.
    bool Sync(QString &Error)
    {
        if (::fsync(m_fd) == 0)
            return true;
        Error = SystemError(errno);
        return false;
    }

    // The new file takes the document's name.
    bool Commit(QString &Error)
    {
        if (m_named.isEmpty()) {
            // A file without a name gets one beside the document first.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
            for (int i = 0; i < 100; ++i) {
                m_named = FolderOf(m_target) + "/." + NameOf(m_target) + kNewVersionMark + HexSuffix();
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_named.constData(), AT_SYMLINK_FOLLOW) == 0)
                    break;
                const int err = errno;
                m_named.clear();
                if (err != EEXIST) {
                    Error = SystemError(err);
                    return false;
                }
            }
            if (m_named.isEmpty()) {
                Error = SystemError(EEXIST);
                return false;
            }
        }
        if (::close(m_fd) != 0) {
            Error = SystemError(errno);
            m_fd = -1;
            return false;
        }
        m_fd = -1;
        if (::rename(m_named.constData(), m_target.constData()) != 0) {
            Error = SystemError(errno);
            return false;
        }
        m_named.clear();
        return true;
    }

    // Takes the new file away (nothing when it took the document's name).
    void Abandon()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_named.isEmpty())
            ::unlink(m_named.constData());
        m_named.clear();
    }

private:
    QByteArray m_target;
    QByteArray m_named;
    int m_fd = -1;
};
} // namespace

void SetWriteStepHook(bool (*Hook)(const char *Step)) { g_stepHook = Hook; }

bool HoldsNul(QByteArrayView Bytes) { return Bytes.contains('\0'); }

qint64 MaxDocumentBytes()
{
    constexpr qint64 kEditorCharacters = 2048000000;
    constexpr qint64 kMemoryPerByte = 16;
    qint64 max = kEditorCharacters;
    // The memory the system can give without swapping out others.
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("MemAvailable:")) {
                const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong();
                if (kb > 0)
                    max = std::min(max, kb * 1024 / kMemoryPerByte);
            }
        }
    }
    // The process's own bound on its address space.
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
        qint64 mappedKb = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    mappedKb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
        max = std::min(max, std::max<qint64>(0, (qint64(space.rlim_cur) - mappedKb * 1024) / kMemoryPerByte));
    }
    return max;
}

bool CanOpenForReading(const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    const int fd = ::open(Native(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

ReadStatus ReadDocument(const QString &FileName, QString &Text, TextFormat &Format, QString *Error)
{
    const auto fail = [Error](ReadStatus Status, const QString &Reason) {
        if (Error)
            *Error = Reason;
        return Status;
    };
    const auto kindOf = [](const struct stat &St) {
        return S_ISDIR(St.st_mode) ? ReadStatus::Unreadable
               : S_ISREG(St.st_mode) ? ReadStatus::Read
                                     : ReadStatus::NotAFile;
    };
    const auto refusal = [&](ReadStatus Kind) {
        return Kind == ReadStatus::Unreadable ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                              : QStringLiteral("not a regular file");
    };
    if (FileName.isEmpty())
        return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(ENOENT)));
    const QByteArray native = Native(FileName);
    // What the name stands for (after its links) is looked at before it is
    // opened: opening a device may act on it.
    struct stat st{};
    if (::stat(native.constData(), &st) != 0)
        return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    if (const ReadStatus kind = kindOf(st); kind != ReadStatus::Read)
        return fail(kind, refusal(kind));
    // Opened without waiting, and looked at again: the name may have been
    // given to something else meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0)
        return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    if (const ReadStatus kind = kindOf(st); kind != ReadStatus::Read)
        return fail(kind, refusal(kind));
    const qint64 max = MaxDocumentBytes();
    const auto tooLarge = [&](qint64 Size) {
        return fail(ReadStatus::TooLarge,
                    QStringLiteral("%1 bytes, at most %2 can be held").arg(Size).arg(max));
    };
    if (qint64(st.st_size) > max)
        return tooLarge(qint64(st.st_size));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // The file is read a slice at a time and decoded as it comes, so that
    // its bytes are never held whole beside its text: as UTF-8 while they
    // are valid UTF-8 (a character cut by the end of a slice goes with the
    // next), else once more from the start as Windows-1252. Should the file
    // grow meanwhile, what was added is read too, within the bound.
    // A small file takes one slice of its size (and the byte that tells
    // its end).
    const qint64 sliceBytes = std::max<qint64>(4, ReadSliceBytes);
    const qsizetype room = qsizetype(std::clamp<qint64>(st.st_size + 1, std::min<qint64>(4096, sliceBytes), sliceBytes));
    const std::unique_ptr<char[]> slice(new char[size_t(room)]);
    qsizetype held = 0; // bytes in the slice: what was kept, then what was read
    bool atEnd = false;
    const auto fill = [&] {
        while (held < room) {
            const ssize_t n = ::read(fd, slice.get() + held, size_t(room - held));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                atEnd = true;
                return n == 0;
            }
            held += qsizetype(n);
        }
        return true;
    };
    QString raw;
    // Never more characters than bytes (with the decoder's room to spare),
    // and room for a CR before each LF: the breaks become CR LF in place.
    // Room never used is never touched.
    ReserveLarge(raw, 2 * qsizetype(std::min<qint64>(st.st_size, max)) + 16);
    bool asUtf8 = true, bom = false;
    qint64 total = 0;
    for (bool first = true; !atEnd; first = false) {
        const qsizetype kept = held;
        if (!fill())
            return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
        total += held - kept;
        if (total > max)
            return tooLarge(total);
        if (HoldsNul(QByteArrayView(slice.get() + kept, held - kept)))
            return fail(ReadStatus::Binary, QStringLiteral("a NUL byte"));
        const QByteArrayView bytes(slice.get(), held);
        if (asUtf8) {
            if (first)
                bom = bytes.startsWith("\xEF\xBB\xBF");
            const qsizetype whole = atEnd ? held : WholeUtf8Length(bytes);
            if (IsValidUtf8(bytes.first(whole))) {
                AppendDecodedUtf8(raw, bytes.first(whole).sliced(first && bom ? 3 : 0));
                std::memmove(slice.get(), slice.get() + whole, size_t(held - whole));
                held -= whole;
                continue;
            }
            // Not UTF-8: all of it again, from the start.
            asUtf8 = bom = false;
            raw.resize(0);
            total = 0;
            held = 0;
            atEnd = false;
            if (::lseek(fd, 0, SEEK_SET) != 0)
                return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
            continue;
        }
        AppendDecodedWindows1252(raw, bytes);
        held = 0;
    }
    Text = DocumentText(std::move(raw),
                        !asUtf8 ? TextFormat::Windows1252 : bom ? TextFormat::Utf8Bom : TextFormat::Utf8, Format);
    if (Error)
        Error->clear();
    return ReadStatus::Read;
}

bool FileExists(const QString &FileName)
{
    struct stat st{};
    return !FileName.isEmpty() && ::stat(Native(FileName).constData(), &st) == 0;
}

bool IsReadOnlyFile(const QString &FileName)
{
    const QByteArray native = Native(FileName);
    struct stat st{};
    if (FileName.isEmpty() || ::stat(native.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return !(st.st_mode & S_IWUSR) || ::access(native.constData(), W_OK) != 0;
}

QString BackupFileName(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.dir().filePath(base + QStringLiteral(".bak"));
}

namespace {

// Bytes held whole, handed out in slices.
class HeldBytes : public ByteSource
{
public:
    explicit HeldBytes(const QByteArray &Bytes) : m_bytes(Bytes) {}
    qint64 MaxSize() const override { return m_bytes.size(); }
    qint64 Size() override { return m_bytes.size(); }
    QByteArrayView Next() override
    {
        const qsizetype n = std::min<qsizetype>(m_bytes.size() - m_at, 1 << 20);
        const QByteArrayView s(m_bytes.constData() + m_at, n);
        m_at += n;
        return s;
    }
    void Restart() override { m_at = 0; }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

// The bytes written to a file ask the system to go on to the disk once
// this many have gathered, while the next ones are made: the wait for the
// whole file to be on the disk, before it takes the document's name, is
// then short.
constexpr qint64 kWriteBehind = 2 << 20;

} // namespace

WriteResult WriteFileSafely(const QString &FileName, const QByteArray &Bytes, bool Backup)
{
    HeldBytes bytes(Bytes);
    return WriteFileSafely(FileName, bytes, Backup);
}

WriteResult WriteFileSafely(const QString &FileName, ByteSource &Bytes, bool Backup)
{
#ifdef SIGXFSZ
    // Past the file-size limit a write is to fail with its reason, not to
    // end the program.
    static const bool limitSignalIgnored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(limitSignalIgnored);
#endif
    WriteResult r;
    const QByteArray native = Native(FileName);
    if (FileName.isEmpty()) {
        r.error = SystemError(ENOENT);
        return r;
    }
    // The file a link stands for is the one that is replaced; the link stays.
    const QByteArray target = FollowLinks(native);
    struct stat old{};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        r.error = SystemError(EISDIR);
        return r;
    }
    if (exists && ::access(target.constData(), W_OK) != 0) {
        r.error = SystemError(errno);
        return r;
    }
    // The bytes are counted only when the volume may not hold as many as
    // they could be.
    struct statvfs volume{};
    if (::statvfs(FolderOf(target).constData(), &volume) == 0) {
        r.available = qint64(volume.f_bavail) * qint64(volume.f_frsize);
        if (r.available < Bytes.MaxSize()) {
            r.needed = Bytes.Size();
            if (r.available < r.needed) {
                r.status = WriteResult::NoSpace;
                return r;
            }
        }
    }

    // 1. The whole new text in a temporary file beside the document, with
    //    the old version's permissions. The writes go straight to the file,
    //    so that a refused one gives the system's reason (the first refusal
    //    may come as a short write).
    NewVersion out;
    if (!out.Open(target, exists ? int(old.st_mode & 07777) : -1, r.error))
        return r;
    const auto abandon = [&](const QString &Reason) {
        r.error = Reason;
        out.Abandon();
        return r;
    };
    Bytes.Restart();
    qint64 written = 0;
    [[maybe_unused]] qint64 onTheWay = 0;
    for (QByteArrayView slice = Bytes.Next(); !slice.isEmpty(); slice = Bytes.Next()) {
        QString error;
        if (!out.Write(slice, error))
            return abandon(error);
        written += slice.size();
#ifdef SYNC_FILE_RANGE_WRITE
        if (written - onTheWay >= kWriteBehind) {
            ::sync_file_range(out.Handle(), onTheWay, written - onTheWay, SYNC_FILE_RANGE_WRITE);
            onTheWay = written;
        }
#endif
    }
    if (QString error; !out.Sync(error))
        return abandon(error);
    if (!Step("temp-written"))
        return abandon(QStringLiteral("interrupted"));

    // 2. The old version gets a second name beside the backup, so that it
    //    survives the replacement; the old backup is not touched yet. Such
    //    names left by a save of this document that was stopped on the way
    //    hold old versions nobody will see again: they go first.
    const QByteArray bak = Native(BackupFileName(FileName));
    RemoveLeftovers(target, bak);
    struct stat bakStat{};
    const bool sameAsBackup = ::stat(bak.constData(), &bakStat) == 0 && exists && bakStat.st_dev == old.st_dev
                              && bakStat.st_ino == old.st_ino;
    const bool backUp = Backup && exists && !sameAsBackup && bak != native;
    QByteArray oldVersion;
    if (backUp) {
        // A name of its own (one left by a save that was stopped is not
        // reused).
        struct stat taken{};
        do {
            oldVersion = bak + kOldVersionMark + HexSuffix();
        } while (::lstat(oldVersion.constData(), &taken) == 0);
        if (::link(target.constData(), oldVersion.constData()) != 0) {
            const int err = errno;
            if (!CopyFile(target, oldVersion)) {
                ::unlink(oldVersion.constData());
                return abandon(SystemError(err));
            }
        }
        if (!Step("backup-made")) {
            ::unlink(oldVersion.constData());
            return abandon(QStringLiteral("interrupted"));
        }
    }

    // 3. The new file takes the document's name.
    if (!out.Commit(r.error)) {
        out.Abandon();
        if (!oldVersion.isEmpty())
            ::unlink(oldVersion.constData());
        return r;
    }

    // 4. The old version replaces the old backup. Should that fail, the old
    //    version takes the document's name again: the save has not happened.
    if (backUp) {
        QString error;
        if (!Step("replaced"))
            error = QStringLiteral("interrupted");
        else
            Rename(oldVersion, bak, &error);
        if (!error.isEmpty()) {
            r.error = error;
            if (!Rename(oldVersion, target, nullptr))
                r.error += QStringLiteral("; the previous version is kept as ") + shell::DecodeFileName(oldVersion);
            return r;
        }
    }
    r.status = WriteResult::Written;
    return r;
}

} // namespace platform
