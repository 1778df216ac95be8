#pragma once

// Change notifications of folders (the platform's FindFirstChangeNotification),
// over inotify. One ChangeNotifier is one inotify instance: a descriptor to
// wait on with poll(), and the watches added to it. A watch is known by its
// handle (0 or above). Watching one folder twice gives the same handle; it
// is counted and goes when the last of its users closes it.
//
// Filters: FILE_NOTIFY_CHANGE_FILE_NAME (1) reports files (and links)
// created, deleted or renamed in the folder, FILE_NOTIFY_CHANGE_DIR_NAME (2)
// the same for sub-folders. inotify watches one folder, not a tree: a watch
// asked for the subtree watches the folder alone.
//
// Add and Close may be called from one thread while another waits and reads.

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <mutex>

namespace platform::shell {

enum : quint32 {
    FILE_NOTIFY_CHANGE_FILE_NAME = 0x1,
    FILE_NOTIFY_CHANGE_DIR_NAME = 0x2,
};

class ChangeNotifier
{
public:
    ChangeNotifier();
    ~ChangeNotifier();
    ChangeNotifier(const ChangeNotifier &) = delete;
    ChangeNotifier &operator=(const ChangeNotifier &) = delete;

    bool IsValid() const { return m_fd >= 0; }
    // The descriptor that becomes readable when changes are pending.
    int Descriptor() const { return m_fd; }

    // Starts watching the folder Path; the handle, or -1 when the folder
    // cannot be watched (missing, not a folder, no right, no watch left).
    int Add(const QString &Path, bool Subtree);
    // Ends one use of a watch.
    void Close(int Handle);

    struct Change
    {
        int Handle = -1;
        quint32 Kinds = 0;  // FILE_NOTIFY_CHANGE_FILE_NAME and/or _DIR_NAME
        bool Gone = false;  // the watch ended: the folder was removed or unmounted
    };
    // What is pending, without waiting, one entry per handle; Overflow is set
    // when the system dropped changes (every watch may have changed). A gone
    // watch is forgotten here; its users need not close it.
    QList<Change> Read(bool *Overflow = nullptr);

    // The watches the system holds for this notifier (tests).
    int WatchCount() const;

private:
    int m_fd = -1;
    mutable std::mutex m_lock;
    std::map<int, int> m_uses; // handle -> users
};

} // namespace platform::shell
