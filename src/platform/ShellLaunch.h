#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting another program, or opening a file with the program the desktop
// associates with it, as the program's launchers (the FTP program, an outside
// browser) do: detached from this one, which goes on at once.
namespace platform {

// Starts Program with Arguments (each handed over whole, blanks and all),
// with Folder as its working folder. False when it cannot be started.
bool StartProgram(const QString &Program, const QStringList &Arguments, const QString &Folder);

// Tests see every start instead of the system: the hook gets what would be
// started and gives the result. An empty hook restores the system.
using StartProgramHook = std::function<bool(const QString &Program, const QStringList &Arguments, const QString &Folder)>;
void SetStartProgramHook(StartProgramHook Hook);

// How the started program's window is asked to show.
enum ShowWindowCommand { SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3 };

// Results below 33 are failures: the file (or the program) was not found, the
// working folder does not exist, the file could not be started.
enum ShellExecuteError {
    SE_ERR_FNF = 2,          // no such file
    SE_ERR_PNF = 3,          // no such working folder
    SE_ERR_ACCESSDENIED = 5, // the program could not be started
    SE_ERR_NOASSOC = 31,     // no program is associated with the file
};

struct ShellRequest
{
    QString verb;       // empty: the default action
    QString file;       // a program, or a file to open with its program
    QString parameters; // the program's command line, split as a shell splits it
    QString directory;  // working folder; empty: the current one
    int show = SW_SHOWNORMAL;
};

// Starts File: a program is run with Parameters in Directory; another file is
// opened with the desktop's program for it (a program is started through
// StartProgram). Returns a value above 32 when it
// was started, else one of the errors above. The started program runs on its
// own; how it shows its window is its own business (Show is a wish).
int ShellExecute(const QString &Verb, const QString &File, const QString &Parameters, const QString &Directory,
                 int Show);

// Tests may watch or replace every start: the hook receives the request and
// returns the result. An empty hook restores real starts.
void SetShellExecuteHook(std::function<int(const ShellRequest &)> Hook);

} // namespace platform
