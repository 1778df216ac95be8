#include "platform/EngineMessages.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace platform {

namespace {

QtMessageHandler g_next = nullptr;

// The one start-up note the engine writes without a category of its own.
void DropEngineNotes(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    if (Type == QtInfoMsg && Message == QLatin1String("Sandboxing disabled by user."))
        return;
    if (g_next)
        g_next(Type, Context, Message);
}

} // namespace

void QuietEngineMessages()
{
    if (!qEnvironmentVariableIsEmpty(EngineLogVariable))
        return;
    // The GL and start-up parameters, and the pages' console ("js: ...").
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
    if (!g_next)
        g_next = qInstallMessageHandler(DropEngineNotes);
    // Chromium's own log lines go to the terminal without passing through
    // the program: only fatal ones are kept.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) {
        if (!flags.isEmpty())
            flags += ' ';
        flags += "--log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

} // namespace platform
