#include "platform/DocumentFile.h"

#include "platform/LineMatch.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

namespace {

// The lines of a text, whatever their breaks (CR LF, CR or LF).
std::vector<QStringView> SplitLines(QStringView Text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(Text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && Text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(Text.mid(start));
    return lines;
}

// The end of each line break of Text: a line that is a line of Lines's text
// keeps its end there, any other gets Main.
std::vector<quint8> CarryLineEnds(const FileLines &Lines, const QString &Text, quint8 Main)
{
    const std::vector<QStringView> old = SplitLines(Lines.text);
    const std::vector<QStringView> now = SplitLines(Text);
    const std::vector<qsizetype> match = MatchLines(old, now);
    std::vector<quint8> ends(now.size() - 1, Main);
    for (size_t i = 0; i + 1 < now.size(); ++i) {
        const qsizetype m = match[i];
        if (m >= 0 && size_t(m) < Lines.ends.size())
            ends[i] = Lines.ends[size_t(m)];
    }
    // Lines that come together anew may not make a CR LF of two breaks: a
    // CR before an empty line ending in LF becomes CR LF itself.
    for (size_t i = 0; i + 1 < ends.size(); ++i)
        if (ends[i] == TextFormat::Cr && ends[i + 1] == TextFormat::Lf && now[i + 1].isEmpty())
            ends[i] = TextFormat::CrLf;
    return ends;
}

} // namespace

QString DecodeDocument(const QByteArray &Bytes, TextFormat &Format)
{
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252. One mark at
    // the start is the file's; a second one is a character of the text (the
    // decoder's habit of dropping a leading mark is off), so that it is
    // written back.
    const bool utf8 = IsValidUtf8(Bytes);
    const bool bom = utf8 && Bytes.startsWith("\xEF\xBB\xBF");
    QString raw;
    if (utf8) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        raw = decoder(QByteArrayView(Bytes).sliced(bom ? 3 : 0));
    } else {
        raw = DecodeWindows1252(Bytes);
    }
    Format = TextFormat();
    Format.encoding = !utf8 ? TextFormat::Windows1252 : bom ? TextFormat::Utf8Bom : TextFormat::Utf8;

    qsizetype crlf = 0, lf = 0, cr = 0;
    bool held = false;        // a character the editor cannot hold
    bool noncharacter = false; // one that may stand in for them
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'\r') {
            if (i + 1 < raw.size() && raw.at(i + 1) == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (c == u'\n') {
            ++lf;
        } else if (c.unicode() >= 0xFDD0 && (c.unicode() <= 0xFDEF || c.unicode() >= 0xFFFE)) {
            noncharacter = true;
            held = held || NeedsStandIn(c);
        } else if (NeedsStandIn(c)) {
            held = true;
        }
    }
    if (lf > crlf && lf >= cr)
        Format.lineEnd = TextFormat::Lf;
    else if (cr > crlf && cr > lf)
        Format.lineEnd = TextFormat::Cr;
    else
        Format.lineEnd = TextFormat::CrLf;
    if (noncharacter)
        Format.standIns = ChooseStandIns(raw); // none of the text's own
    if (lf == 0 && cr == 0 && !held)
        return raw;

    QString text;
    text.reserve(raw.size() + lf + cr);
    std::vector<quint8> ends;
    const bool mixed = (crlf > 0) + (lf > 0) + (cr > 0) > 1;
    if (mixed)
        ends.reserve(size_t(crlf + lf + cr));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'\r') {
            text += QLatin1String("\r\n");
            const bool pair = i + 1 < raw.size() && raw.at(i + 1) == u'\n';
            if (mixed)
                ends.push_back(pair ? TextFormat::CrLf : TextFormat::Cr);
            if (pair)
                ++i;
        } else if (c == u'\n') {
            text += QLatin1String("\r\n");
            if (mixed)
                ends.push_back(TextFormat::Lf);
        } else if (held && NeedsStandIn(c)) {
            text += QChar(Format.standIns.of[c.unicode() == 0x2029 ? 0 : c.unicode() == 0xFDD0 ? 1 : 2]);
        } else {
            text += c;
        }
    }
    if (mixed)
        Format.lines = std::make_shared<const FileLines>(FileLines{text, std::move(ends)});
    return text;
}

QByteArray EncodeDocument(const QString &Text, const TextFormat &Format, bool *Lossless, TextFormat *Written)
{
    static const QStringView kEnds[3] = {QStringView(u"\r\n"), QStringView(u"\n"), QStringView(u"\r")};
    const quint8 main = quint8(Format.lineEnd);
    // The end of each break: the lines' own when they are known, else the
    // main style.
    const std::vector<quint8> *ends = nullptr;
    std::vector<quint8> carried;
    if (Format.lines) {
        if (Text == Format.lines->text) {
            ends = &Format.lines->ends;
        } else {
            carried = CarryLineEnds(*Format.lines, Text, main);
            ends = &carried;
        }
    }
    const char16_t *standIn = Format.standIns.of;
    const auto isStandIn = [standIn](char16_t U) { return U == standIn[0] || U == standIn[1] || U == standIn[2]; };
    constexpr char16_t kHeld[3] = {0x2029, 0xFDD0, 0xFDD1};

    // The length comes first, so that the text is written in one pass. The
    // editor's own text, with CR LF breaks written as CR LF and no stand-in,
    // is taken as it is.
    const qsizetype n = Text.size();
    const QChar *in = Text.constData();
    qsizetype length = 0;
    size_t breaks = 0;
    bool asItIs = !ends && main == TextFormat::CrLf;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i].unicode();
        if (u == u'\r' || u == u'\n') {
            const bool pair = u == u'\r' && i + 1 < n && in[i + 1] == u'\n';
            asItIs = asItIs && pair;
            i += pair ? 1 : 0;
            length += kEnds[ends && breaks < ends->size() ? (*ends)[breaks] : main].size();
            ++breaks;
        } else {
            asItIs = asItIs && !(u >= 0xFDD2 && isStandIn(u));
            ++length;
        }
    }
    QString text;
    if (asItIs) {
        text = Text;
    } else {
        text = QString(length, Qt::Uninitialized);
        QChar *out = text.data();
        size_t k = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = in[i].unicode();
            if (u == u'\r' || u == u'\n') {
                if (u == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                    ++i;
                for (const QChar c : kEnds[ends && k < ends->size() ? (*ends)[k] : main])
                    *out++ = c;
                ++k;
            } else if (u >= 0xFDD2 && isStandIn(u)) {
                *out++ = QChar(kHeld[u == standIn[0] ? 0 : u == standIn[1] ? 1 : 2]);
            } else {
                *out++ = in[i];
            }
        }
    }
    if (Written) {
        *Written = Format;
        Written->lines.reset();
        if (ends && std::any_of(ends->begin(), ends->end(), [main](quint8 E) { return E != main; })) {
            if (ends == &Format.lines->ends)
                Written->lines = Format.lines;
            else
                Written->lines = std::make_shared<const FileLines>(FileLines{Text, std::move(carried)});
        }
    }
    switch (Format.encoding) {
    case TextFormat::Windows1252:
        return EncodeWindows1252(text, Lossless);
    case TextFormat::Utf8Bom:
        if (Lossless)
            *Lossless = true;
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextFormat::Utf8:
    default:
        if (Lossless)
            *Lossless = true;
        return text.toUtf8();
    }
}

QString BackupFileName(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.dir().filePath(base + QStringLiteral(".bak"));
}

WriteResult WriteFileSafely(const QString &FileName, const QByteArray &Bytes, bool Backup)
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
    const QStorageInfo volume(target.absolutePath());
    if (volume.isValid() && volume.isReady()) {
        r.available = volume.bytesAvailable();
        r.needed = Bytes.size();
        if (r.available >= 0 && r.available < r.needed) {
            r.status = WriteResult::NoSpace;
            return r;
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
    for (qint64 written = 0; written < Bytes.size();) {
        const qint64 n = out.write(Bytes.constData() + written, Bytes.size() - written);
        if (n <= 0)
            return abandon(out.errorString());
        written += n;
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
