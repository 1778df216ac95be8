/*
 * Checks the channel through which a second start of a program hands its work to the one already
 * running. An InstanceServer and an InstanceClient find each other by the same pair of name and
 * topic; the client's requests reach the server's callbacks, and each call returns whether it was
 * acknowledged. The server lives on the test's own event loop, so the blocking client has to run
 * on another thread. The other tests start a server where the name is already taken, by a live
 * server or by leftover files.
 */
#include "TestSupport.h"

#include "platform/InstanceChannel.h"

#include <QLocalSocket>
#include <QProcess>

#include <thread>

using namespace platform;

class TestInstanceChannel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handsOverInOrderWithAcknowledgements();
    void secondServerIsRefused();
    void staleLockAndSocketAreTakenOver();
};

namespace {
// Runs Work on a thread of its own while the event loop here serves the server.
void RunBeside(const std::function<void()> &Work)
{
    // Written by the worker as its last act and polled here, hence atomic.
    std::atomic<bool> done{false};
    std::thread t([&] {
        Work();
        done = true;
    });
    // The macro keeps the event loop turning while it polls. A bare join would stop the loop, and
    // the client would wait for answers the server could not give.
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 20000);
    t.join();
}
} // namespace

void TestInstanceChannel::handsOverInOrderWithAcknowledgements()
{
    InstanceServer server(QStringLiteral("tst-order"), QStringLiteral("BigServer"));
    QVERIFY(server.Start());
    QVERIFY(server.Listening());
    QStringList got;
    int activations = 0;
    server.OnActivate = [&] { ++activations; };
    server.OnExecute = [&](const QStringList &lines) {
        // A request is carried out before the next one is sent.
        got << lines.join(QLatin1String("|"));
        // Turns the event loop inside the callback, so a request sent too early could come in now
        // and upset the order in got.
        QTest::qWait(20);
    };
    QStringList results;
    RunBeside([&] {
        InstanceClient client(QStringLiteral("tst-order"), QStringLiteral("BigServer"));
        // Without a connection results stays empty, and the comparison after the join fails.
        if (!client.Connect(3000))
            return;
        results << QString::number(client.Activate());
        for (const QString &p : {QStringLiteral("/a/one.html"), QStringLiteral("/b/twö %20 é.htm"),
                                 QStringLiteral("first\r\nsecond"), QString()})
            results << QString::number(client.Execute(p));
    });
    QCOMPARE(results, (QStringList{"1", "1", "1", "1", "1"}));
    QCOMPARE(activations, 1);
    // The text with CR LF arrives as two lines, which the callback joins with a bar; the null
    // string still makes a request of its own.
    QCOMPARE(got, (QStringList{QStringLiteral("/a/one.html"), QStringLiteral("/b/twö %20 é.htm"),
                               QStringLiteral("first|second"), QString()}));
}

void TestInstanceChannel::secondServerIsRefused()
{
    InstanceServer first(QStringLiteral("tst-twice"), QStringLiteral("BigServer"));
    QVERIFY(first.Start());
    InstanceServer second(QStringLiteral("tst-twice"), QStringLiteral("BigServer"));
    QVERIFY(!second.Start());
    QVERIFY(!second.Listening());
    // Another topic is another instance.
    InstanceServer other(QStringLiteral("tst-twice"), QStringLiteral("OtherTopic"));
    QVERIFY(other.Start());
}

void TestInstanceChannel::staleLockAndSocketAreTakenOver()
{
    const QString path = InstanceServer::SocketPath(QStringLiteral("tst-stale"), QStringLiteral("BigServer"));
    // A lock whose process has gone, and a socket file nobody listens on.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForFinished());
    // QProcess gives 0 as the id once the process has ended, and 999999 is then used.
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    {
        // The block closes both files before the server starts, so the lock's text is on disk by
        // then.
        QFile lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                   + QSysInfo::machineHostName().toUtf8() + "\n");
        QFile sock(path);
        QVERIFY(sock.open(QIODevice::WriteOnly));
    }
    InstanceServer server(QStringLiteral("tst-stale"), QStringLiteral("BigServer"));
    QVERIFY(server.Start());
    QVERIFY(server.Listening());
    QLocalSocket s;
    // Connecting to the full path shows that a listening socket has replaced the plain file.
    s.connectToServer(path);
    QVERIFY(s.waitForConnected(2000));
}

TAVRION_TEST_MAIN(TestInstanceChannel)
#include "tst_instancechannel.moc"
