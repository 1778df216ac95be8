#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting other programs (the outside browser, the FTP program) the way
// the shell starts them: detached from this one, which goes on at once.
namespace platform {

// Starts Program with Arguments (each handed over whole, blanks and all),
// with Folder as its working folder. False when it cannot be started.
bool StartProgram(const QString &Program, const QStringList &Arguments, const QString &Folder);

// Tests see every start instead of the system: the hook gets what would be
// started and gives the result. An empty hook restores the system.
using StartProgramHook = std::function<bool(const QString &Program, const QStringList &Arguments, const QString &Folder)>;
void SetStartProgramHook(StartProgramHook Hook);

} // namespace platform
