#include "platform/ShellLaunch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {
std::function<int(const ShellRequest &)> &Hook()
{
    static std::function<int(const ShellRequest &)> hook;
    return hook;
}

constexpr int Started = 42;

StartProgramHook g_startHook;
} // namespace

void SetStartProgramHook(StartProgramHook Hook) { g_startHook = std::move(Hook); }

bool StartProgram(const QString &Program, const QStringList &Arguments, const QString &Folder)
{
    if (g_startHook)
        return g_startHook(Program, Arguments, Folder);
    return QProcess::startDetached(Program, Arguments, Folder);
}

void SetShellExecuteHook(std::function<int(const ShellRequest &)> H) { Hook() = std::move(H); }

int ShellExecute(const QString &Verb, const QString &File, const QString &Parameters, const QString &Directory,
                 int Show)
{
    if (Hook())
        return Hook()(ShellRequest{Verb, File, Parameters, Directory, Show});
    if (File.isEmpty())
        return SE_ERR_FNF;
    const QFileInfo info(File);
    if (!info.exists())
        return SE_ERR_FNF;
    if (!Directory.isEmpty() && !QFileInfo(Directory).isDir())
        return SE_ERR_PNF;
    if (info.isFile() && info.isExecutable()) {
        const bool ok = StartProgram(info.absoluteFilePath(), QProcess::splitCommand(Parameters),
                                     Directory.isEmpty() ? QDir::currentPath() : Directory);
        return ok ? Started : SE_ERR_ACCESSDENIED;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? Started : SE_ERR_NOASSOC;
}

} // namespace platform
