#pragma once

// The project file (".proj"): one full path per line, each ended by CR LF,
// then the index of the project's main file (-1 for none) in decimal with no
// line end. A project without files is an empty file.
//
// Paths are written in UTF-8. Reading takes lines ended by CR LF or LF, each
// line decoded as UTF-8 when it is valid UTF-8, else as Windows-1252 (files
// of older versions of the program). The last line is the index when it is
// a decimal integer; otherwise there is no index and that line is a path too.
// A line end after the index is ignored.
//
// Bytes that hold a NUL (no text does, and no path can), or text none of
// whose lines names a path (absolute here, or with a drive or a double
// backslash as written on other systems), are no project file.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace files {

struct TProjectContent
{
    QStringList Paths;     // the file lines, in order (empty lines kept)
    bool HasIndex = false; // the last line was a decimal integer
    int MainIndex = -1;    // the stored index; -1 when absent or out of int range
    bool NotAProject = false; // the bytes are no project file (see above)

    bool operator==(const TProjectContent &o) const = default;
};

class TProjectFile
{
public:
    // The bytes of a project listing Paths with main file MainIndex.
    static QByteArray Write(const QStringList &Paths, int MainIndex);
    // Splits and decodes the bytes of a project file.
    static TProjectContent Read(const QByteArray &Bytes);
    // Whether Line is a decimal integer ("-1", "0", "12"): the index line.
    static bool IsIndexLine(const QString &Line);
    // Whether Line names a path as a project file writes it: "/..." here;
    // "C:\...", "C:/..." or "\\..." from other systems.
    static bool IsPathLine(QStringView Line);
};

// A path as the project compares it: "." and ".."
// folded, no trailing separator. Two names that differ only by case are two
// files.
QString CleanProjectPath(const QString &Path);
// The folder of a full path with its trailing separator, and its name.
QString ProjectFolderOf(const QString &Path);
QString ProjectNameOf(const QString &Path);

} // namespace files
