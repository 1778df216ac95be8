// The browser engine's notes on standard error: its sandbox and GL set-up
// notes, its pages' console and its own log stay off the terminal, unless
// the environment asks for them; every other message goes through.

#include "TestSupport.h"

#include "platform/EngineMessages.h"

#include <QLoggingCategory>

using namespace platform;

namespace {

QStringList g_delivered;

void Record(QtMsgType, const QMessageLogContext &, const QString &Message) { g_delivered << Message; }

} // namespace

class TestEngineMessages : public QObject
{
    Q_OBJECT

private slots:
    void engineNotesStayOffTheTerminal()
    {
        const QtMessageHandler original = qInstallMessageHandler(Record);
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        struct Restore
        {
            QtMessageHandler handler;
            QByteArray flags;
            ~Restore()
            {
                qInstallMessageHandler(handler);
                QLoggingCategory::setFilterRules(QString());
                qunsetenv(EngineLogVariable);
                if (flags.isNull())
                    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
                else
                    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
            }
        } restore{original, flags};
        QLoggingCategory context("qt.webenginecontext");
        QLoggingCategory js("js");

        // Asked for: everything as it was.
        qputenv(EngineLogVariable, "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--enable-logging");
        QuietEngineMessages();
        QVERIFY(context.isInfoEnabled());
        QVERIFY(js.isWarningEnabled());
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--enable-logging"));
        qInfo("Sandboxing disabled by user.");
        QCOMPARE(g_delivered, QStringList{QStringLiteral("Sandboxing disabled by user.")});

        // Not asked for: the engine's notes are dropped, the rest delivered,
        // and Chromium's own flags are kept beside the log level.
        g_delivered.clear();
        qunsetenv(EngineLogVariable);
        QuietEngineMessages();
        QVERIFY(!context.isInfoEnabled());
        QVERIFY(!js.isWarningEnabled() && !js.isInfoEnabled());
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--enable-logging --log-level=3"));
        qInfo("Sandboxing disabled by user.");
        qInfo("A note of the program");
        qWarning("Sandboxing disabled by user."); // a warning of that text is not the engine's note
        QCOMPARE(g_delivered, (QStringList{QStringLiteral("A note of the program"),
                                           QStringLiteral("Sandboxing disabled by user.")}));
        // A second call adds nothing.
        QuietEngineMessages();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--enable-logging --log-level=3"));
    }
};

TAVRION_TEST_MAIN(TestEngineMessages)
#include "tst_enginemessages.moc"
