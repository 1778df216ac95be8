#include "platform/DocumentFile.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>

#include <csignal>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {
bool (*g_stepHook)(const char *) = nullptr;

bool Step(const char *Name) { return !g_stepHook || g_stepHook(Name); }

std::filesystem::path FsPath(const QString &P) { return std::filesystem::path(P.toStdU16String()); }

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

ReadStatus ReadDocument(const QString &FileName, QString &Text, TextFormat &Format, QString *Error)
{
    QFile f(FileName);
    if (FileName.isEmpty() || QFileInfo(FileName).isDir() || !f.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = f.errorString();
        return ReadStatus::Unreadable;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (Error)
            *Error = f.errorString();
        return ReadStatus::Unreadable;
    }
    if (HoldsNul(bytes))
        return ReadStatus::Binary;
    Text = DecodeDocument(bytes, Format);
    return ReadStatus::Read;
}

bool IsReadOnlyFile(const QString &FileName)
{
    const QFileInfo info(FileName);
    if (!info.exists() || info.isDir())
        return false;
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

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
    Format.encoding = !utf8 ? TextFormat::Windows1252 : bom ? TextFormat::Utf8Bom : TextFormat::Utf8;

    qsizetype crlf = 0, lf = 0, cr = 0;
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
        }
    }
    if (lf > crlf && lf >= cr)
        Format.lineEnd = TextFormat::Lf;
    else if (cr > crlf && cr > lf)
        Format.lineEnd = TextFormat::Cr;
    else
        Format.lineEnd = TextFormat::CrLf;
    if (lf == 0 && cr == 0)
        return raw;

    QString text;
    text.reserve(raw.size() + lf + cr);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'\r') {
            text += QLatin1String("\r\n");
            if (i + 1 < raw.size() && raw.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            text += QLatin1String("\r\n");
        } else {
            text += c;
        }
    }
    return text;
}

QByteArray EncodeDocument(const QString &Text, const TextFormat &Format, bool *Lossless)
{
    const QStringView eol = Format.lineEnd == TextFormat::Lf   ? QStringView(u"\n")
                            : Format.lineEnd == TextFormat::Cr ? QStringView(u"\r")
                                                               : QStringView(u"\r\n");
    // Every break (CR LF, or a lone CR or LF) becomes the format's; the
    // length comes first, so that the text is written in one pass. The
    // editor's own text, with CR LF breaks written as CR LF, is taken as it
    // is.
    const qsizetype n = Text.size();
    const QChar *in = Text.constData();
    qsizetype length = 0;
    bool asItIs = Format.lineEnd == TextFormat::CrLf;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] == u'\r') {
            const bool pair = i + 1 < n && in[i + 1] == u'\n';
            asItIs = asItIs && pair;
            i += pair ? 1 : 0;
            length += eol.size();
        } else if (in[i] == u'\n') {
            asItIs = false;
            length += eol.size();
        } else {
            ++length;
        }
    }
    QString text;
    if (asItIs) {
        text = Text;
    } else {
        text = QString(length, Qt::Uninitialized);
        QChar *out = text.data();
        for (qsizetype i = 0; i < n; ++i) {
            if (in[i] == u'\r' || in[i] == u'\n') {
                if (in[i] == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                    ++i;
                for (const QChar c : eol)
                    *out++ = c;
            } else {
                *out++ = in[i];
            }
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

    // 1. The whole new text in a temporary file beside the document.
    QSaveFile out(FileName);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        r.error = out.errorString();
        return r;
    }
    const auto abandon = [&](const QString &Reason) {
        r.error = Reason;
        out.cancelWriting();
        out.commit(); // removes the temporary file
        return r;
    };
    if (out.write(Bytes) != Bytes.size() || !out.flush())
        return abandon(out.errorString());
    if (!Step("temp-written"))
        return abandon(QStringLiteral("interrupted"));

    // 2. The old version gets a second name beside the backup, so that it
    //    survives the replacement; the old backup is not touched yet.
    const QString bak = BackupFileName(FileName);
    const bool backUp = Backup && target.exists() && QFileInfo(bak).absoluteFilePath() != target.absoluteFilePath();
    QString oldVersion;
    if (backUp) {
        // A name of its own (one left by a save that was stopped is not
        // reused).
        do {
            oldVersion = bak + QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                              QLatin1Char('0'));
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
