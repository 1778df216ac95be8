/*
 * Watches folders through one non-blocking inotify descriptor and reports what changed per watch.
 * Add hands out the kernel's watch descriptor as the handle, Close gives it back, and Read drains
 * the queue into one merged entry per handle. The use counts in m_uses, guarded by m_lock, tie the
 * three together.
 */
#include "platform/shell/ChangeNotify.h"

#include "platform/shell/ShellNamespace.h"

#include <QFile>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform::shell {

namespace {
constexpr quint32 kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr quint32 kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;
} // namespace

ChangeNotifier::ChangeNotifier()
    : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
}

ChangeNotifier::~ChangeNotifier()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int ChangeNotifier::Add(const QString &Path, bool Subtree)
{
    Q_UNUSED(Subtree); // inotify watches one folder
    if (m_fd < 0 || Path.isEmpty())
        return -1;
    const QByteArray path = EncodeFileName(Path);
    std::lock_guard<std::mutex> guard(m_lock);
    const int wd = ::inotify_add_watch(m_fd, path.constData(), kNameEvents | kSelfEvents | IN_ONLYDIR);
    if (wd < 0)
        return -1;
    // inotify returns the same descriptor when a folder is added again, so uses are counted: after
    // two Adds the first Close only lowers the count to 1 and the watch stays.
    ++m_uses[wd];
    return wd;
}

void ChangeNotifier::Close(int Handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_uses.find(Handle);
    if (it == m_uses.end())
        return;
    if (--it->second > 0)
        return;
    // Erased before the watch is removed, so that Read finds no entry when the resulting
    // IN_IGNORED arrives and can tell this from a folder that vanished.
    m_uses.erase(it);
    ::inotify_rm_watch(m_fd, Handle);
}

QList<ChangeNotifier::Change> ChangeNotifier::Read(bool *Overflow)
{
    QList<Change> changes;
    if (Overflow)
        *Overflow = false;
    if (m_fd < 0)
        return changes;
    alignas(struct inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(struct inotify_event)) <= n;) {
            const auto *e = reinterpret_cast<const struct inotify_event *>(buffer + at);
            // Stepped past the header and its variable-length name first, because the branches
            // below may continue.
            at += ssize_t(sizeof(struct inotify_event)) + e->len;
            if (e->mask & IN_Q_OVERFLOW) {
                if (Overflow)
                    *Overflow = true;
                continue;
            }
            Change c;
            c.Handle = e->wd;
            if (e->mask & kNameEvents)
                c.Kinds |= (e->mask & IN_ISDIR) ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME;
            if (e->mask & kSelfEvents)
                c.Kinds |= FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_FILE_NAME;
            // The kernel has dropped the watch. If it was still counted here, the folder is gone
            // and the handle is dead; a later Close on it does nothing.
            if (e->mask & IN_IGNORED) {
                std::lock_guard<std::mutex> guard(m_lock);
                const bool known = m_uses.erase(e->wd) > 0;
                if (!known)
                    continue; // the end of a watch closed here
                c.Gone = true;
            }
            bool merged = false;
            // A file and then a subfolder created in one folder give a single change with both
            // kinds set.
            for (Change &d : changes) {
                if (d.Handle == c.Handle) {
                    d.Kinds |= c.Kinds;
                    d.Gone = d.Gone || c.Gone;
                    merged = true;
                }
            }
            if (!merged)
                changes << c;
        }
    }
    return changes;
}

int ChangeNotifier::WatchCount() const
{
    if (m_fd < 0)
        return 0;
    // Counts the kernel's own list of watches, one line each, rather than m_uses; -1 means it
    // could not be read.
    QFile f(QStringLiteral("/proc/self/fdinfo/%1").arg(m_fd));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("inotify wd:"))
            ++n;
    }
    return n;
}

} // namespace platform::shell
