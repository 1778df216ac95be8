/*
 * Hands a start to the hook in g_startHook when one is set, else to QProcess::startDetached, and
 * returns the result it gets.
 */
#include "platform/Programs.h"

#include <QProcess>

namespace platform {

namespace {
StartProgramHook g_startHook;
} // namespace

void SetStartProgramHook(StartProgramHook Hook) { g_startHook = std::move(Hook); }

bool StartProgram(const QString &Program, const QStringList &Arguments, const QString &Folder)
{
    if (g_startHook)
        return g_startHook(Program, Arguments, Folder);
    return QProcess::startDetached(Program, Arguments, Folder);
}

} // namespace platform
