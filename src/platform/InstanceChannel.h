#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One instance per user. The first instance takes a lock file and listens on
// a local socket; a later start finds the lock taken, connects, and hands its
// requests over. Both are named per user (in the user's runtime folder) from
// a service name (the program file's name) and a topic.
//
// The requests are lines of text: "ACTIVATE" brings the running instance to
// the front; "EXECUTE <text>" carries one command (a file path), its text
// percent-encoded. Each request is answered "OK" once it has been carried out,
// and the sender waits for that answer before sending the next.
namespace platform {

class InstanceServer : public QObject
{
    Q_OBJECT
public:
    InstanceServer(const QString &Service, const QString &Topic, QObject *Parent = nullptr);
    ~InstanceServer() override;

    // Becomes the first instance: takes the lock (a lock left by a process
    // that no longer runs is taken over) and listens, replacing a socket a
    // crashed instance left behind. False when another instance holds the lock.
    bool Start();
    bool Listening() const;
    QString ServerName() const { return m_name; }

    // Called for each request, on the UI thread, while the sender waits.
    std::function<void()> OnActivate;
    std::function<void(const QStringList &Lines)> OnExecute;

    // The socket and lock names of a service and topic for this user.
    static QString SocketPath(const QString &Service, const QString &Topic);

private:
    void NewConnection();
    void Process(QLocalSocket *Socket);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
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
    bool Activate(int TimeoutMs = 30000);
    // Sends one command and waits until it has been carried out.
    bool Execute(const QString &Command, int TimeoutMs = 600000);

private:
    bool Request(const QByteArray &Line, int TimeoutMs);
    QString m_name;
    std::unique_ptr<QLocalSocket> m_socket;
};

} // namespace platform
