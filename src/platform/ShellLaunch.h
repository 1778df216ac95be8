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

// Starts Program as StartProgram does, and keeps an eye on it for its first
// seconds: when it ends with an error meanwhile (a browser that refuses to
// run, a program missing a library), Failed is called with what it wrote on
// its error output, or with its exit status when it wrote nothing. False,
// without a call of Failed, when it cannot be started at all. A program still
// running after those seconds goes its own way: this program never ends it,
// not even when it quits itself. With the start hook set, the hook decides
// and nothing is watched.
bool StartWatchedProgram(const QString &Program, const QStringList &Arguments, const QString &Folder,
                         std::function<void(const QString &Why)> Failed);

// The program that opens web addresses here: the first of the BROWSER
// variable's programs (a list split at ":", "%s" standing for the address),
// xdg-open, sensible-browser and x-www-browser found on the PATH; its
// arguments for Address go to Arguments. Empty when there is none.
QString WebAddressOpener(const QString &Address, QStringList &Arguments);

// Opens Address in the user's web browser, through WebAddressOpener, watched
// as StartWatchedProgram watches. Failed is called (once, perhaps later) with
// the reason when no browser can be found or started, or when the one
// started ends with an error in its first seconds.
void OpenWebAddress(const QString &Address, std::function<void(const QString &Why)> Failed);

// Tests keep addresses away from a real browser: the hook gets each address
// and its failure report instead. An empty hook restores the browser.
using WebAddressHook = std::function<void(const QString &Address, const std::function<void(const QString &Why)> &Failed)>;
void SetWebAddressHook(WebAddressHook Hook);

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
