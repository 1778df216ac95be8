/*
 * Turns a project listing into bytes and back, and supplies the path helpers that go with it.
 * Write and Read are the two directions. Read cuts the bytes into lines, decodes each one by
 * itself, takes a trailing integer line off as the index, and only then judges whether what is
 * left looks like a project. Nothing here touches the disk or keeps state, so the calls may come
 * in any order.
 */
#include "files/ProjectFile.h"

#include "platform/TextCodec.h"

#include <QDir>

namespace files {

QByteArray TProjectFile::Write(const QStringList &Paths, int MainIndex)
{
    QByteArray out;
    // An empty listing yields no bytes at all, so MainIndex is not stored for it.
    if (Paths.isEmpty())
        return out;
    for (const QString &path : Paths) {
        out += path.toUtf8();
        out += "\r\n";
    }
    out += QByteArray::number(MainIndex);
    return out;
}

bool TProjectFile::IsIndexLine(const QString &Line)
{
    // A lone "-" has size 1 and start 1, so it is no index.
    const qsizetype start = Line.startsWith(u'-') ? 1 : 0;
    if (Line.size() <= start)
        return false;
    for (qsizetype i = start; i < Line.size(); ++i)
        if (Line.at(i) < u'0' || Line.at(i) > u'9')
            return false;
    return true;
}

TProjectContent TProjectFile::Read(const QByteArray &Bytes)
{
    TProjectContent content;
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < Bytes.size()) {
        qsizetype lf = Bytes.indexOf('\n', from);
        const bool last = lf < 0;
        if (last)
            lf = Bytes.size();
        qsizetype end = lf;
        // Only a CR right before an LF is dropped; a last line without LF keeps its bytes as they
        // are.
        if (!last && end > from && Bytes.at(end - 1) == '\r')
            --end;
        lines.append(Bytes.mid(from, end - from));
        from = lf + 1;
    }
    content.Paths.reserve(lines.size());
    for (const QByteArray &line : lines)
        content.Paths.append(platform::IsValidUtf8(line) ? QString::fromUtf8(line) : platform::DecodeWindows1252(line));
    if (!content.Paths.isEmpty() && IsIndexLine(content.Paths.constLast())) {
        bool ok = false;
        const int index = content.Paths.constLast().toInt(&ok);
        content.HasIndex = true;
        // An integer too large for int still counts as the index line: it is removed from the
        // paths and gives -1.
        content.MainIndex = ok ? index : -1;
        content.Paths.removeLast();
    }
    bool anyText = false, anyPath = false;
    for (qsizetype i = 0; i < content.Paths.size() && !anyPath; ++i) {
        QStringView line(content.Paths.at(i));
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        anyText = anyText || !line.isEmpty();
        anyPath = IsPathLine(line);
    }
    // Without any text, as in an empty file or one holding just an index, the bytes still pass as
    // a project.
    content.NotAProject = Bytes.contains('\0') || (anyText && !anyPath);
    return content;
}

bool TProjectFile::IsPathLine(QStringView Line)
{
    if (Line.startsWith(u'/') || Line.startsWith(u"\\\\"))
        return true;
    const bool drive = Line.size() >= 3 && Line.at(0).unicode() < 128 && Line.at(0).isLetter() && Line.at(1) == u':';
    return drive && (Line.at(2) == u'\\' || Line.at(2) == u'/');
}

QString CleanProjectPath(const QString &Path)
{
    if (Path.isEmpty())
        return Path;
    return QDir::cleanPath(QDir::fromNativeSeparators(Path));
}

QString ProjectFolderOf(const QString &Path)
{
    // "/a/b.c" gives "/a/"; a bare name has no slash and gives an empty folder.
    const qsizetype slash = Path.lastIndexOf(u'/');
    return slash < 0 ? QString() : Path.left(slash + 1);
}

QString ProjectNameOf(const QString &Path) { return Path.mid(Path.lastIndexOf(u'/') + 1); }

} // namespace files
