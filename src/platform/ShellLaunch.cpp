#include "platform/ShellLaunch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <unistd.h>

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

namespace {

// How long a started program is watched for an early failure.
constexpr int WatchMilliseconds = 15000;
// What of its error output a failure shows at most.
constexpr qint64 ShownErrorBytes = 4000;

// The last lines of what a failed program wrote, as text to show.
QString ErrorText(const QByteArray &Bytes, int ExitCode, bool Crashed)
{
    QString text = QString::fromLocal8Bit(Bytes.right(ShownErrorBytes)).trimmed();
    if (Bytes.size() > ShownErrorBytes)
        text = QStringLiteral("...") + text.mid(text.indexOf(u'\n') + 1);
    if (text.isEmpty())
        text = Crashed ? QStringLiteral("The program stopped abnormally.")
                       : QStringLiteral("The program ended with the exit status %1.").arg(ExitCode);
    return text;
}

} // namespace

bool StartWatchedProgram(const QString &Program, const QStringList &Arguments, const QString &Folder,
                         std::function<void(const QString &Why)> Failed)
{
    if (g_startHook)
        return g_startHook(Program, Arguments, Folder);
    // The error output goes to a file rather than a pipe, so that a program
    // that outlives the watch (or this program) never writes into a closed
    // pipe.
    auto errors = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tavrion-start-XXXXXX"));
    if (!errors->open())
        return StartProgram(Program, Arguments, Folder);
    // The process object has no parent and is freed only once the program
    // has ended: freeing it while the program runs would end the program.
    auto *process = new QProcess;
    process->setProgram(Program);
    process->setArguments(Arguments);
    process->setWorkingDirectory(Folder);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errors->fileName());
    // A session of its own, as a detached start gives: the terminal's
    // Ctrl+C for this program does not reach it.
    process->setChildProcessModifier([] { ::setsid(); });
    process->start();
    if (!process->waitForStarted(10000)) {
        // waitForStarted gives up on a program that has not started: it is
        // ended, so that nothing runs behind the refusal.
        process->kill();
        process->waitForFinished(1000);
        delete process;
        return false;
    }
    auto watching = std::make_shared<bool>(true);
    auto timer = std::make_shared<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [watching, errors]() {
        // Watched long enough: what the program writes from now on goes
        // to a file that is no longer in any folder.
        *watching = false;
        errors->remove();
    });
    timer->start(WatchMilliseconds);
    QObject::connect(process, &QProcess::finished, process,
                     [process, watching, errors, timer, Failed](int ExitCode, QProcess::ExitStatus Status) {
                         timer->stop();
                         const bool failed = Status == QProcess::CrashExit || ExitCode != 0;
                         if (*watching && failed && Failed) {
                             *watching = false;
                             errors->seek(0);
                             const QByteArray bytes = errors->readAll();
                             errors->close();
                             Failed(ErrorText(bytes, ExitCode, Status == QProcess::CrashExit));
                         }
                         *watching = false;
                         process->deleteLater();
                     });
    return true;
}

QString WebAddressOpener(const QString &Address, QStringList &Arguments)
{
    Arguments.clear();
    for (const QString &entry : qEnvironmentVariable("BROWSER").split(u':', Qt::SkipEmptyParts)) {
        QStringList words = QProcess::splitCommand(entry.trimmed());
        if (words.isEmpty())
            continue;
        const QString program = QStandardPaths::findExecutable(words.takeFirst());
        if (program.isEmpty())
            continue;
        bool placed = false;
        for (QString &w : words)
            if (w.contains(QLatin1String("%s"))) {
                w.replace(QLatin1String("%s"), Address);
                placed = true;
            }
        if (!placed)
            words << Address;
        Arguments = words;
        return program;
    }
    for (const char *name : {"xdg-open", "sensible-browser", "x-www-browser"}) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty()) {
            Arguments = {Address};
            return program;
        }
    }
    return QString();
}

namespace {
WebAddressHook g_webHook;
} // namespace

void SetWebAddressHook(WebAddressHook Hook) { g_webHook = std::move(Hook); }

void OpenWebAddress(const QString &Address, std::function<void(const QString &Why)> Failed)
{
    if (g_webHook) {
        g_webHook(Address, Failed);
        return;
    }
    QStringList arguments;
    const QString opener = WebAddressOpener(Address, arguments);
    if (opener.isEmpty()) {
        if (Failed)
            Failed(QStringLiteral("No web browser was found: none is named in the BROWSER environment variable, "
                                  "and neither xdg-open, sensible-browser nor x-www-browser is installed."));
        return;
    }
    if (!StartWatchedProgram(opener, arguments, QDir::homePath(), Failed) && Failed)
        Failed(QStringLiteral("%1 could not be started.").arg(opener));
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
