#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

namespace platform {

namespace {
const char kActivate[] = "ACTIVATE";
const char kExecute[] = "EXECUTE ";
const char kOk[] = "OK\n";
const char kBufferProperty[] = "tavrionBuffer";
const char kBusyProperty[] = "tavrionBusy";

QString RuntimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}
} // namespace

QString InstanceServer::SessionOf(const QProcessEnvironment &Env)
{
    QString display = Env.value(QStringLiteral("DISPLAY"));
    if (display.isEmpty())
        display = Env.value(QStringLiteral("WAYLAND_DISPLAY"));
    // ":0" and ":0.0" are one display: the screen number goes.
    const qsizetype colon = display.lastIndexOf(u':');
    const qsizetype dot = display.lastIndexOf(u'.');
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    for (QChar &c : display)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.')
            c = u'_';
    return display;
}

QString InstanceServer::SocketName(const QString &Service, const QString &Topic, const QString &Session)
{
    return Service + u'-' + Topic + (Session.isEmpty() ? QString() : u'-' + Session);
}

QString InstanceServer::SocketPath(const QString &Service, const QString &Topic)
{
    return QDir(RuntimeFolder())
        .filePath(SocketName(Service, Topic, SessionOf(QProcessEnvironment::systemEnvironment())));
}

InstanceServer::InstanceServer(const QString &Service, const QString &Topic, QObject *Parent)
    : QObject(Parent), m_name(SocketPath(Service, Topic))
{
}

InstanceServer::~InstanceServer()
{
    if (m_server)
        m_server->close();
}

bool InstanceServer::Start()
{
    m_lock = std::make_unique<QLockFile>(m_name + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return false;
        // The lock cannot be made at all (unwritable folder): run alone.
        qWarning("single-instance lock unavailable: %s", qPrintable(m_name));
    }
    QLocalServer::removeServer(m_name); // whatever is there was left by a dead instance
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qWarning("cannot listen on %s: %s", qPrintable(m_name), qPrintable(m_server->errorString()));
        return true; // still the first instance, only without hand-over
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::NewConnection);
    return true;
}

bool InstanceServer::RemoveUnansweredLock()
{
    if (!m_lock)
        m_lock = std::make_unique<QLockFile>(m_name + QStringLiteral(".lock"));
    return m_lock->removeStaleLockFile();
}

bool InstanceServer::Listening() const { return m_server && m_server->isListening(); }

void InstanceServer::NewConnection()
{
    while (QLocalSocket *s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] { Process(s); });
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (s->bytesAvailable() > 0)
            Process(s);
    }
}

void InstanceServer::Process(QLocalSocket *Socket)
{
    const QPointer<QLocalSocket> guard(Socket);
    QByteArray buffer = Socket->property(kBufferProperty).toByteArray() + Socket->readAll();
    Socket->setProperty(kBufferProperty, buffer);
    if (Socket->property(kBusyProperty).toBool())
        return; // a request is being carried out further up the stack
    Socket->setProperty(kBusyProperty, true);
    for (;;) {
        buffer = Socket->property(kBufferProperty).toByteArray();
        const qsizetype nl = buffer.indexOf('\n');
        if (nl < 0)
            break;
        const QByteArray line = buffer.left(nl);
        Socket->setProperty(kBufferProperty, buffer.mid(nl + 1));
        if (line == kActivate) {
            if (OnActivate)
                OnActivate();
            if (!guard)
                return;
        } else if (line.startsWith(kExecute)) {
            const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(int(sizeof kExecute) - 1)));
            QStringList lines = text.split(u'\n');
            for (QString &l : lines)
                if (l.endsWith(u'\r'))
                    l.chop(1);
            if (text.isEmpty())
                lines.clear();
            if (OnExecute)
                OnExecute(lines);
        }
        if (!guard)
            return; // the sender went away meanwhile
        if (Socket->state() == QLocalSocket::ConnectedState) {
            Socket->write(kOk);
            Socket->flush();
        }
    }
    Socket->setProperty(kBusyProperty, false);
}

InstanceClient::InstanceClient(const QString &Service, const QString &Topic)
    : m_name(InstanceServer::SocketPath(Service, Topic))
{
}

InstanceClient::~InstanceClient()
{
    if (m_socket)
        m_socket->disconnectFromServer();
}

bool InstanceClient::Connect(int TimeoutMs)
{
    QElapsedTimer t;
    t.start();
    do {
        m_socket = std::make_unique<QLocalSocket>();
        m_socket->connectToServer(m_name);
        if (m_socket->waitForConnected(500))
            return true;
        QThread::msleep(100);
    } while (t.elapsed() < TimeoutMs);
    m_socket.reset();
    return false;
}

bool InstanceClient::Request(const QByteArray &Line, int TimeoutMs)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    m_socket->write(Line + '\n');
    if (!m_socket->waitForBytesWritten(TimeoutMs))
        return false;
    QByteArray answer;
    QDeadlineTimer deadline(TimeoutMs);
    while (!answer.endsWith('\n')) {
        if (m_socket->bytesAvailable() == 0
            && !m_socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        answer += m_socket->read(1);
    }
    return answer == kOk;
}

bool InstanceClient::Activate(int TimeoutMs) { return Request(kActivate, TimeoutMs); }

bool InstanceClient::Execute(const QString &Command, int TimeoutMs)
{
    return Request(QByteArray(kExecute) + Command.toUtf8().toPercentEncoding(), TimeoutMs);
}

} // namespace platform
