#pragma once

#include <QLockFile>
#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <memory>

class QSocketNotifier;

// One instance per user and display. The first instance takes a lock file and
// listens on a local socket; a later start finds the lock taken, connects,
// and hands its requests over. Both are named per user (in the user's runtime
// folder) and per display (the windows of one display are one session, as
// the desktop is on the old platform) from a service name (the program file's
// name) and a topic.
//
// The requests are lines of text: "ACTIVATE" brings the running instance to
// the front; "EXECUTE <text>" carries one command (a file path), its text
// percent-encoded. Each request is answered "OK" once it has been taken in,
// and the sender waits for that answer before sending the next.
//
// The socket is a plain local (Unix domain) stream socket of the system.
//
// Every wait is bounded: a later start gives up on an instance that does not
// answer, and a lock that no answering instance stands behind (left empty by
// a start that was killed while taking it, or by a process that is gone) is
// taken over.
namespace platform {

class InstanceServer : public QObject
{
    Q_OBJECT
public:
    // For this process's display.
    InstanceServer(const QString &Service, const QString &Topic, QObject *Parent = nullptr);
    ~InstanceServer() override;

    // Becomes the first instance: takes the lock (a lock left by a process
    // that no longer runs is taken over) and listens, replacing a socket a
    // crashed instance left behind. False when another instance holds the lock.
    bool Start();
    // Removes the lock when nothing answers behind it, so that Start can
    // take it; false when it cannot be removed.
    bool RemoveUnansweredLock();
    bool Listening() const;
    QString ServerName() const { return m_name; }

    // Called for each request, on the UI thread, while the sender waits.
    std::function<void()> OnActivate;
    std::function<void(const QStringList &Lines)> OnExecute;

    // The session of an environment: its display, empty when it names none.
    static QString SessionOf(const QProcessEnvironment &Env);
    // The name of the socket of a service and topic in a session (the lock
    // is that name followed by ".lock"), and its path in this user's runtime
    // folder for this process's session.
    static QString SocketName(const QString &Service, const QString &Topic, const QString &Session);
    static QString SocketPath(const QString &Service, const QString &Topic);

private:
    class Connection;
    void NewConnection();
    void Process(Connection *C);
    void Stop();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    QSocketNotifier *m_notifier = nullptr;
};

// The sending side of a later start.
class InstanceClient
{
public:
    InstanceClient(const QString &Service, const QString &Topic);
    ~InstanceClient();

    // Connects to the running instance, trying for up to TimeoutMs while it
    // is still starting.
    bool Connect(int TimeoutMs = 5000);
    // Each request waits at most TimeoutMs for its answer (the running
    // instance answers as soon as its message loop takes the request in).
    bool Activate(int TimeoutMs = 10000);
    // Sends one command and waits until it has been taken in.
    bool Execute(const QString &Command, int TimeoutMs = 10000);

private:
    bool Request(const QByteArray &Line, int TimeoutMs);
    void Disconnect();
    QString m_name;
    int m_socket = -1;
};

} // namespace platform
