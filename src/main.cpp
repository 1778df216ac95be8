// The program's entry: one instance per user. A later start hands its files
// to the running instance and ends; the first one shows the main window.

#include "app/AcceptedTypes.h"
#include "app/main.h"
#include "platform/EngineMessages.h"
#include "platform/HelpMode.h"
#include "platform/InstanceChannel.h"
#include "platform/ProgramFolder.h"
#include "platform/TimeTrace.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

namespace {

// Hands the files of the command line to the running instance, each request
// answered before the next. False when the instance stops answering.
bool HandOver(platform::InstanceClient &Client, const QStringList &Params)
{
    if (!Client.Activate())
        return false;
    for (const QString &p : Params) {
        if (p.isEmpty() || !IsOpenableName(p))
            continue;
        if (!Client.Execute(QFileInfo(p).absoluteFilePath()))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    platform::StartTimeTrace();
    // The browser engine refuses to run as root unless its sandbox is off.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine's start-up notes stay off the terminal unless asked for.
    platform::QuietEngineMessages();
    // No GPU context is made at start: the browser engine, which needs one
    // shared by all, makes it when it is first to show (it costs a start
    // without the engine much time and memory).
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrion v2"));
    platform::TraceTime("application made");
    platform::WatchWindowTimes(app);
    // Shift+F1 and the pop-up help mode in every window.
    platform::HelpMode::Install();

    const QStringList params = app.arguments().mid(1);
    platform::InstanceServer server(platform::ProgramBaseName(), QStringLiteral("BigServer"));
    for (bool lockRemoved = false; !server.Start(); lockRemoved = true) {
        // Another instance runs: bring it to the front, hand it our files.
        platform::InstanceClient client(platform::ProgramBaseName(), QStringLiteral("BigServer"));
        if (client.Connect()) {
            if (HandOver(client, params))
                return 0;
            std::fprintf(stderr, "%s: the running instance does not answer; the files were not handed over.\n",
                         qPrintable(platform::ProgramBaseName()));
            return 1;
        }
        // Nothing answers behind the lock: no instance holds it any more.
        if (lockRemoved || !server.RemoveUnansweredLock()) {
            std::fprintf(stderr, "%s: the single-instance lock cannot be taken.\n",
                         qPrintable(platform::ProgramBaseName()));
            return 1;
        }
    }

    TMainForm form;
    platform::TraceTime("main window made");
    form.CommandLine = params;
    server.OnActivate = [&form] { form.BigServerActivate(); };
    server.OnExecute = [&form](const QStringList &lines) { form.BigServerExecuteMacro(nullptr, lines); };
    form.show();
    platform::TraceTime("main window shown");
    return app.exec();
}
