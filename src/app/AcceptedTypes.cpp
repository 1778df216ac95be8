/*
 * Judges paths by name alone, except that folders are looked up in the file system; a name passes
 * on either count.
 */
#include "app/AcceptedTypes.h"

#include "platform/shell/ShellNamespace.h"

#include <sys/stat.h>

const QString AcceptedExtensions = QStringLiteral(".html .htm .shtml .asp .cfm .txt .css ");

QString ExtractFileExt(const QString &FileName)
{
    for (qsizetype i = FileName.size() - 1; i >= 0; --i) {
        const QChar c = FileName.at(i);
        if (c == u'.')
            return FileName.mid(i);
        if (c == u'/' || c == u':') // a backslash is part of a name
            break;
    }
    return QString();
}

bool IsAcceptedType(const QString &FileName)
{
    // The added blank makes the match whole: ".htm" is found as ".htm ", while ".ht " is not,
    // though ".html" starts with it.
    return AcceptedExtensions.contains(ExtractFileExt(FileName).toLower() + u' ');
}

bool NamesFolder(const QString &Path)
{
    struct stat st{};
    return !Path.isEmpty() && ::stat(platform::shell::EncodeFileName(Path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsOpenableName(const QString &Path)
{
    return IsAcceptedType(Path) || NamesFolder(Path);
}
