/*
 * Tells which browser family a program belongs to, builds the parameter text for starting it, and
 * searches a folder tree for such programs. Everything rests on the bare file name in lower case:
 * the name lists are kept so, and both BrowserFamily and the walk lower a name before they compare
 * it. WalkForPrograms prepares the names and the folder count, then WalkFolder calls itself for
 * each subfolder, handing finds to one callback and asking the other whether to go on.
 */
#include "app/ExternalBrowser.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace app {

namespace {

// The file name of a path (a backslash is part of a name).
QString ProgramName(const QString &Path)
{
    // Without a slash the index is -1 and the whole path is the name; a path ending in a slash
    // gives an empty name.
    const qsizetype i = Path.lastIndexOf(u'/');
    return Path.mid(i + 1);
}

// Folders of the system that hold devices, processes and kernel state, not
// programs; some of them never end.
bool IsSystemFolder(const QString &Path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(Path);
    return false;
#else
    // Comparing the folder itself is enough: the walk does not enter it, so nothing below it comes
    // up.
    static const QStringList folders{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")};
    return folders.contains(QDir::cleanPath(Path));
#endif
}

// Gives false once Step has asked to stop, and each level passes that on at once, which ends the
// whole walk. Folders is one running total shared by all levels.
bool WalkFolder(const QString &Folder, const QStringList &Names, const std::function<void(const QString &)> &Found,
                const std::function<bool(int)> &Step, int &Folders)
{
    const QDir dir(Folder);
    // Leaving out "." and ".." is what keeps the recursion from circling or climbing. A folder
    // that cannot be read gives an empty list and is passed over.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A link to a folder also counts as a directory, so it lands in this branch and is
            // skipped, though Step is still called for it.
            if (!entry.isSymLink() && !IsSystemFolder(entry.absoluteFilePath())) {
                // Counted before it is entered, so the steps inside the first subfolder already
                // report 1. The starting folder is not counted.
                ++Folders;
                if (!WalkFolder(entry.absoluteFilePath(), Names, Found, Step, Folders))
                    return false;
            }
        } else if (Names.contains(entry.fileName().toLower()) && entry.isFile() && entry.isExecutable()) {
            // For a link this is the path of the link, not of its target.
            Found(entry.absoluteFilePath());
        }
        if (!Step(Folders))
            return false;
    }
    return true;
}

} // namespace

// The lists must stay in lower case, or BrowserFamily would no longer find a name in them.
const QStringList &BrowserProgramNames(int Family)
{
    // Netscape, then Mozilla and Firefox after it.
    static const QStringList netscape{
        QStringLiteral("netscape.exe"), QStringLiteral("netscape"),   QStringLiteral("mozilla"),
        QStringLiteral("seamonkey"),    QStringLiteral("firefox"),    QStringLiteral("firefox-esr"),
        QStringLiteral("firefox.exe"),  QStringLiteral("iceweasel"),  QStringLiteral("librewolf"),
    };
    // Internet Explorer, Edge after it, and the other engines' browsers.
    static const QStringList explorer{
        QStringLiteral("iexplore.exe"),         QStringLiteral("msedge.exe"),       QStringLiteral("microsoft-edge"),
        QStringLiteral("microsoft-edge-stable"), QStringLiteral("chromium"),         QStringLiteral("chromium-browser"),
        QStringLiteral("chrome"),               QStringLiteral("chrome.exe"),       QStringLiteral("google-chrome"),
        QStringLiteral("google-chrome-stable"), QStringLiteral("epiphany"),         QStringLiteral("epiphany-browser"),
        QStringLiteral("konqueror"),            QStringLiteral("falkon"),           QStringLiteral("opera"),
        QStringLiteral("vivaldi"),              QStringLiteral("brave-browser"),
    };
    // Gives the reference something lasting to point to when the family is unknown.
    static const QStringList none;
    return Family == 1 ? netscape : Family == 2 ? explorer : none;
}

int BrowserFamily(const QString &ProgramPath)
{
    const QString name = ProgramName(ProgramPath).toLower();
    if (name.isEmpty())
        return 0;
    if (BrowserProgramNames(1).contains(name))
        return 1;
    if (BrowserProgramNames(2).contains(name))
        return 2;
    return 0;
}

QString BrowserParameters(const QString &ProgramPath, const QString &PagePath, bool ExplorerOption)
{
    // Only this one program gets an address; the others of its family, such as "msedge.exe", take
    // the plain path. For the page "/p.htm" the option decides between one slash and three after
    // "file:".
    const QString name = ProgramName(ProgramPath).toUpper();
    if (name != QLatin1String("IEXPLORE.EXE"))
        return u' ' + PagePath;
    return (ExplorerOption ? QStringLiteral(" file:") : QStringLiteral(" file://")) + PagePath;
}

void WalkForPrograms(const QString &Folder, const QStringList &Names, const std::function<void(const QString &)> &Found,
                     const std::function<bool(int Folders)> &Step)
{
    // Lowered once here, as WalkFolder compares them with lowered file names and would miss a name
    // given in capitals.
    QStringList names;
    for (const QString &n : Names)
        names << n.toLower();
    int folders = 0;
    WalkFolder(Folder, names, Found, Step, folders);
}

} // namespace app
