#pragma once

// The outside browsers: the two families the preferences keep a program
// for (the first slot the Netscape line, the second the Explorer line), the
// program files of each on this platform, the parameter a started browser is
// given, and the walk of a folder tree that finds browser programs.

#include <QString>
#include <QStringList>

#include <functional>

namespace app {

// The program file names of a family (1 the Netscape line, 2 the Explorer
// line), in lower case; empty for any other family.
const QStringList &BrowserProgramNames(int Family);

// The family a program file belongs to by its name (case ignored): 1, 2, or
// 0 when it is neither.
int BrowserFamily(const QString &ProgramPath);

// The parameter text a browser program is started with to show PagePath: a
// blank and the path; for the Explorer program ("IEXPLORE.EXE") the path is
// an address instead, " file:" + path with ExplorerOption (the old Explorer
// wants it so), else " file://" + path.
QString BrowserParameters(const QString &ProgramPath, const QString &PagePath, bool ExplorerOption);

// Walks the folder tree under Folder, depth first in name order, for program
// files (executable files, or links to them) named as one of Names (case
// ignored); each is handed to Found with its full path. After each entry of
// a folder, Step is called with the number of folders entered so far; when
// it returns false the walk ends there. Links to folders are not followed
// (a loop of links cannot hold the walk), nor are the system's device,
// process and kernel folders entered.
void WalkForPrograms(const QString &Folder, const QStringList &Names, const std::function<void(const QString &)> &Found,
                     const std::function<bool(int Folders)> &Step);

} // namespace app
