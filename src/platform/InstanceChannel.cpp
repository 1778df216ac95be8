/*
 * Lets a later start of the program pass its requests to the instance already running, over a Unix
 * domain socket whose path both sides derive alike. The server takes the lock file before it
 * touches the socket path, then accepts connections from the event loop and gathers each sender's
 * bytes until a newline completes a request. The matching handler runs before the answer is sent,
 * so the client, which blocks on that answer, knows the request was taken in. Sockets on both
 * sides are non-blocking, and waits go through poll with a time limit.
 */
#include "platform/InstanceChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {
const char kActivate[] = "ACTIVATE";
const char kExecute[] = "EXECUTE ";
// Ends in the newline at which Request stops reading, and is compared there with the newline
// included.
const char kOk[] = "OK\n";

QString RuntimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}

// The socket's address; false when the path does not fit in one.
bool Address(const QString &Path, sockaddr_un &Addr)
{
    const QByteArray path = QFile::encodeName(Path);
    std::memset(&Addr, 0, sizeof Addr);
    Addr.sun_family = AF_UNIX;
    // The test is >= because the path needs a terminating zero, which the memset has already put
    // there: with a sun_path of 108 bytes, 107 is the longest path taken.
    if (path.isEmpty() || size_t(path.size()) >= sizeof Addr.sun_path)
        return false;
    std::memcpy(Addr.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits up to Ms for Events on Fd; false on a timeout or an error.
bool WaitFor(int Fd, short Events, qint64 Ms)
{
    pollfd p{Fd, Events, 0};
    for (;;) {
        // A negative time would make poll wait for ever, so it becomes 0; the upper bound keeps
        // the value within an int.
        const int r = ::poll(&p, 1, int(qBound(qint64(0), Ms, qint64(1) << 30)));
        if (r < 0 && errno == EINTR)
            continue;
        // Also true when poll reports only an error or a hang-up; the caller's next send or recv
        // then finds out which.
        return r > 0;
    }
}

// Writes all of Bytes, waiting up to Ms while the socket is full.
bool WriteAll(int Fd, const QByteArray &Bytes, qint64 Ms)
{
    QDeadlineTimer deadline(Ms);
    qsizetype done = 0;
    while (done < Bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would by default end the process.
        const ssize_t n = ::send(Fd, Bytes.constData() + done, size_t(Bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(Fd, POLLOUT, deadline.remainingTime()))
            continue;
        return false;
    }
    return true;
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
    // Only a dot after the colon starts a screen number: ":0.0" becomes ":0", while the dot in
    // "my.host:0" stays.
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    // The result becomes part of a file name, so a slash must not survive: ":0" ends as "_0".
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

// One connected sender: what it has sent and not yet been carried out.
class InstanceServer::Connection : public QObject
{
public:
    // The notifier is a child of the connection, and the connection a child of the server, so
    // deleting the server ends its open connections too.
    Connection(int Fd, QObject *Parent) : QObject(Parent), fd(Fd), notifier(new QSocketNotifier(Fd, QSocketNotifier::Read, this)) {}
    ~Connection() override
    {
        // The notifier goes before the descriptor is closed, so that it never watches a number the
        // system may already have given to another file.
        delete notifier;
        ::close(fd);
    }
    // Reads what has arrived; false once the sender has closed its end.
    bool ReadAvailable()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                buffer.append(chunk, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // An empty but open socket gives true; an orderly close (n is 0) or any other error
            // gives false. Bytes read before that stay in the buffer, and Process still carries
            // them out.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    int fd;
    QSocketNotifier *notifier;
    QByteArray buffer;
    bool busy = false;   // a request is being carried out further up the stack
    bool closed = false; // the sender has gone
};

InstanceServer::InstanceServer(const QString &Service, const QString &Topic, QObject *Parent)
    : QObject(Parent), m_name(SocketPath(Service, Topic))
{
}

InstanceServer::~InstanceServer() { Stop(); }

void InstanceServer::Stop()
{
    // An instance that never listened, such as one that found the lock taken, must not remove the
    // socket path, which belongs to the running instance.
    if (m_listener < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_listener);
    // The path is unlinked while m_lock still exists, as members are destroyed after the
    // destructor's body. A new instance waiting for the lock therefore cannot have its fresh
    // socket removed here.
    m_listener = -1;
    ::unlink(QFile::encodeName(m_name).constData());
}

// True means "run as the first instance", not "listening": a failure to set up the socket also
// returns true, and Listening() tells the two apart.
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
    const QByteArray path = QFile::encodeName(m_name);
    ::unlink(path.constData()); // whatever is there was left by a dead instance
    sockaddr_un addr;
    const auto fail = [this](const char *What) {
        qWarning("cannot listen on %s: %s (%s)", qPrintable(m_name), What, std::strerror(errno));
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return true; // still the first instance, only without hand-over
    };
    if (!Address(m_name, addr)) {
        // Address fails without a system call, so errno is set by hand for the message that fail
        // prints.
        errno = ENAMETOOLONG;
        return fail("name");
    }
    // The listener must not block, because NewConnection calls accept4 until nothing is left to
    // accept.
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0)
        return fail("socket");
    // Only this user may connect: the socket is made without rights for
    // others (the runtime folder is the user's own as well).
    ::fchmod(m_listener, S_IRUSR | S_IWUSR);
    if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) < 0)
        return fail("bind");
    ::chmod(path.constData(), S_IRUSR | S_IWUSR);
    if (::listen(m_listener, 16) < 0) {
        ::unlink(path.constData());
        return fail("listen");
    }
    m_notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceServer::NewConnection);
    return true;
}

bool InstanceServer::RemoveUnansweredLock()
{
    if (!m_lock)
        m_lock = std::make_unique<QLockFile>(m_name + QStringLiteral(".lock"));
    return m_lock->removeStaleLockFile();
}

bool InstanceServer::Listening() const { return m_listener >= 0; }

void InstanceServer::NewConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        auto *c = new Connection(fd, this);
        // With c as the context object the link ends when c is destroyed, so the lambda never runs
        // with a dangling pointer.
        connect(c->notifier, &QSocketNotifier::activated, c, [this, c] { Process(c); });
        Process(c);
    }
}

// Carries out each complete line in the buffer. A handler may let the event loop turn and so bring
// a second call for the same connection; that one only adds bytes to the buffer and leaves the
// lines to the outer loop, which keeps requests in order.
void InstanceServer::Process(Connection *C)
{
    if (!C->ReadAvailable()) {
        C->closed = true;
        // A socket at its end stays readable, so an enabled notifier would fire without pause.
        C->notifier->setEnabled(false);
    }
    if (C->busy)
        return; // taken in by the loop further up the stack
    C->busy = true;
    const QPointer<QObject> guard(C);
    for (;;) {
        const qsizetype nl = C->buffer.indexOf('\n');
        if (nl < 0)
            break;
        const QByteArray line = C->buffer.left(nl);
        // The line is taken out before its handler runs, since a nested call may append to the
        // buffer meanwhile.
        C->buffer.remove(0, nl + 1);
        if (line == kActivate) {
            if (OnActivate)
                OnActivate();
        } else if (line.startsWith(kExecute)) {
            // sizeof counts the terminating zero, so 9 - 1 = 8 characters are skipped: "EXECUTE
            // %2Ftmp%2Fa" yields "/tmp/a".
            const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(int(sizeof kExecute) - 1)));
            QStringList lines = text.split(u'\n');
            for (QString &l : lines)
                if (l.endsWith(u'\r'))
                    l.chop(1);
            // Splitting an empty text gives one empty string; the handler gets an empty list
            // instead.
            if (text.isEmpty())
                lines.clear();
            if (OnExecute)
                OnExecute(lines);
        }
        // Must precede any further use of C, busy included, because a handler may have led to its
        // deletion.
        if (!guard)
            return; // the server went away meanwhile
        // Once the sender has gone no answer is tried, but the lines it left behind are still
        // carried out.
        if (!C->closed && !WriteAll(C->fd, kOk, 1000)) {
            C->closed = true;
            C->notifier->setEnabled(false);
        }
    }
    C->busy = false;
    // Deletion waits for the event loop, as this call may come from the signal of C's own
    // notifier.
    if (C->closed)
        C->deleteLater();
}

InstanceClient::InstanceClient(const QString &Service, const QString &Topic)
    : m_name(InstanceServer::SocketPath(Service, Topic))
{
}

InstanceClient::~InstanceClient() { Disconnect(); }

void InstanceClient::Disconnect()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

bool InstanceClient::Connect(int TimeoutMs)
{
    Disconnect();
    sockaddr_un addr;
    if (!Address(m_name, addr))
        return false;
    QDeadlineTimer deadline(TimeoutMs);
    // The test comes last, so even a timeout of 0 makes one attempt. Each attempt uses a new
    // socket.
    do {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return false;
        int r = ::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr);
        if (r < 0 && (errno == EAGAIN || errno == EINPROGRESS) && WaitFor(fd, POLLOUT, 500)) {
            int error = 0;
            socklen_t len = sizeof error;
            r = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0 ? 0 : -1;
        }
        if (r == 0) {
            m_socket = fd;
            return true;
        }
        ::close(fd);
        // Not listening yet (still starting) or its queue is full: again.
        ::usleep(100 * 1000);
    } while (!deadline.hasExpired());
    return false;
}

bool InstanceClient::Request(const QByteArray &Line, int TimeoutMs)
{
    if (m_socket < 0)
        return false;
    // Started before the write, so time spent sending is taken off the wait for the answer.
    QDeadlineTimer deadline(TimeoutMs);
    if (!WriteAll(m_socket, Line + '\n', TimeoutMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        char c;
        // Read byte by byte so that nothing beyond this answer's newline is consumed.
        const ssize_t n = ::recv(m_socket, &c, 1, MSG_DONTWAIT);
        if (n == 1) {
            answer += c;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)
            && WaitFor(m_socket, POLLIN, deadline.remainingTime()))
            continue;
        return false; // closed, failed or no answer in time
    }
    return answer == kOk;
}

bool InstanceClient::Activate(int TimeoutMs) { return Request(kActivate, TimeoutMs); }

bool InstanceClient::Execute(const QString &Command, int TimeoutMs)
{
    // Percent-encoding turns a line break in the command into %0A, so it cannot end the request
    // early.
    return Request(QByteArray(kExecute) + Command.toUtf8().toPercentEncoding(), TimeoutMs);
}

} // namespace platform
