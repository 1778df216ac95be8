#include "platform/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {
bool (*g_stepHook)(const char *) = nullptr;

bool Step(const char *Name) { return !g_stepHook || g_stepHook(Name); }

std::filesystem::path FsPath(const QString &P) { return std::filesystem::path(P.toStdU16String()); }

// The old version's second name: the backup's name, this mark and eight
// hexadecimal digits.
const char kOldVersionMark[] = ".tmp-";

// Removes what saves that were stopped left under the second names of the
// old versions of the document whose backup is Bak.
void RemoveLeftovers(const QString &Bak)
{
    const QFileInfo info(Bak);
    const QString prefix = info.fileName() + QLatin1String(kOldVersionMark);
    const QDir dir = info.dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringView digits = QStringView(name).mid(prefix.size());
        if (name.startsWith(prefix) && digits.size() == 8
            && std::all_of(digits.begin(), digits.end(), [](QChar C) { return C.isDigit() || (C >= u'a' && C <= u'f'); }))
            QFile::remove(dir.filePath(name));
    }
}

bool Rename(const QString &From, const QString &To, QString *Error)
{
    std::error_code ec;
    std::filesystem::rename(FsPath(From), FsPath(To), ec);
    if (ec && Error)
        *Error = QString::fromStdString(ec.message());
    return !ec;
}
} // namespace

void SetWriteStepHook(bool (*Hook)(const char *Step)) { g_stepHook = Hook; }

bool HoldsNul(const QByteArray &Bytes) { return Bytes.contains('\0'); }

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
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
    const QByteArray native = QFile::encodeName(FileName);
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

    // The size the file had; should it grow meanwhile, what was added too,
    // within the bound.
    QByteArray bytes;
    qint64 filled = 0;
    bytes.resize(qsizetype(st.st_size));
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= max + 1)
                return tooLarge(bytes.size());
            bytes.resize(qsizetype(std::min<qint64>(max + 1, bytes.size() + 65536)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(ReadStatus::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > max)
        return tooLarge(filled);
    bytes.truncate(qsizetype(filled));
    if (HoldsNul(bytes))
        return fail(ReadStatus::Binary, QStringLiteral("a NUL byte"));
    Text = DecodeDocument(bytes, Format);
    if (Error)
        Error->clear();
    return ReadStatus::Read;
}

bool IsReadOnlyFile(const QString &FileName)
{
    const QFileInfo info(FileName);
    if (!info.exists() || info.isDir())
        return false;
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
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
    const QFileInfo target(FileName);
    // The bytes are counted only when the volume may not hold as many as
    // they could be.
    struct statvfs volume{};
    if (::statvfs(QFile::encodeName(target.absolutePath()).constData(), &volume) == 0) {
        r.available = qint64(volume.f_bavail) * qint64(volume.f_frsize);
        if (r.available < Bytes.MaxSize()) {
            r.needed = Bytes.Size();
            if (r.available < r.needed) {
                r.status = WriteResult::NoSpace;
                return r;
            }
        }
    }

    // 1. The whole new text in a temporary file beside the document. The
    //    writes go straight to the file, so that a refused one gives the
    //    system's reason (the first refusal may come as a short write).
    QSaveFile out(FileName);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.error = out.errorString();
        return r;
    }
    const auto abandon = [&](const QString &Reason) {
        r.error = Reason;
        out.cancelWriting();
        out.commit(); // removes the temporary file
        return r;
    };
    Bytes.Restart();
    qint64 written = 0;
    [[maybe_unused]] qint64 onTheWay = 0;
    for (QByteArrayView slice = Bytes.Next(); !slice.isEmpty(); slice = Bytes.Next()) {
        for (qsizetype at = 0; at < slice.size();) {
            const qint64 n = out.write(slice.data() + at, slice.size() - at);
            if (n <= 0)
                return abandon(out.errorString());
            at += n;
        }
        written += slice.size();
#ifdef SYNC_FILE_RANGE_WRITE
        if (written - onTheWay >= kWriteBehind) {
            ::sync_file_range(out.handle(), onTheWay, written - onTheWay, SYNC_FILE_RANGE_WRITE);
            onTheWay = written;
        }
#endif
    }
    if (!out.flush())
        return abandon(out.errorString());
    if (!Step("temp-written"))
        return abandon(QStringLiteral("interrupted"));

    // 2. The old version gets a second name beside the backup, so that it
    //    survives the replacement; the old backup is not touched yet. Such
    //    names left by a save of this document that was stopped on the way
    //    hold old versions nobody will see again: they go first.
    const QString bak = BackupFileName(FileName);
    RemoveLeftovers(bak);
    const bool backUp = Backup && target.exists() && QFileInfo(bak).absoluteFilePath() != target.absoluteFilePath();
    QString oldVersion;
    if (backUp) {
        // A name of its own (one left by a save that was stopped is not
        // reused).
        do {
            oldVersion = bak + QLatin1String(kOldVersionMark)
                         + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        } while (QFileInfo::exists(oldVersion));
        // The file a link stands for is the one that is replaced.
        const QString source = target.isSymLink() ? target.symLinkTarget() : FileName;
        std::error_code ec;
        std::filesystem::create_hard_link(FsPath(source), FsPath(oldVersion), ec);
        if (ec && !QFile::copy(source, oldVersion)) {
            QFile::remove(oldVersion);
            return abandon(QString::fromStdString(ec.message()));
        }
        if (!Step("backup-made")) {
            QFile::remove(oldVersion);
            return abandon(QStringLiteral("interrupted"));
        }
    }

    // 3. The new file takes the document's name.
    if (!out.commit()) {
        r.error = out.errorString();
        if (!oldVersion.isEmpty())
            QFile::remove(oldVersion);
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
            if (!Rename(oldVersion, target.isSymLink() ? target.symLinkTarget() : FileName, nullptr))
                r.error += QStringLiteral("; the previous version is kept as ") + oldVersion;
            return r;
        }
    }
    r.status = WriteResult::Written;
    return r;
}

} // namespace platform
