// The program's entry: one instance per user. A later start hands its files
// to the running instance and ends; the first one shows the main window.

#include "app/AcceptedTypes.h"
#include "app/main.h"
#include "platform/InstanceChannel.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QFileInfo>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // The browser engine refuses to run as root unless its sandbox is off.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrion v2"));

    const QStringList params = app.arguments().mid(1);
    platform::InstanceServer server(platform::ProgramBaseName(), QStringLiteral("BigServer"));
    if (!server.Start()) {
        // Another instance runs: bring it to the front, hand it our files.
        platform::InstanceClient client(platform::ProgramBaseName(), QStringLiteral("BigServer"));
        if (client.Connect()) {
            client.Activate();
            for (const QString &p : params) {
                if (p.isEmpty() || !IsAcceptedType(p))
                    continue;
                if (!client.Execute(QFileInfo(p).absoluteFilePath()))
                    break;
            }
        }
        return 0;
    }

    TMainForm form;
    form.CommandLine = params;
    server.OnActivate = [&form] { form.BigServerActivate(); };
    server.OnExecute = [&form](const QStringList &lines) { form.BigServerExecuteMacro(nullptr, lines); };
    form.show();
    return app.exec();
}
