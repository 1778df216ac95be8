// The folder change watcher: a thread that waits on the folders' change
// notifications and on its command event in one poll(), and posts a message
// to its control when a watched folder changes.
//
// Sharing between the two threads: the command queue, the acknowledgement
// (the number of the last command done and its result), the end flag and the
// window pointer are guarded by State::Lock; the slot table belongs to the
// watcher thread alone, and the GUI thread reads it only after the thread
// has ended (under the lock, which the thread's last step takes too).

#include "files/shell/ShellControls.h"

#include <QCoreApplication>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace platform::shell;

namespace {
enum WatcherCommand : int { cmdAdd = 0, cmdRemove = 1, cmdRemoveAll = 2, cmdQuit = 3 };

std::mutex g_hookLock;
std::function<void(int)> g_commandHook;
std::atomic<int> g_destroyTimeout{0};
} // namespace

struct TChangeHandlerThread::State
{
    struct PendingCommand
    {
        quint64 Number = 0;
        int Kind = 0;
        int Handle = -1;     // an add's watch
        quint32 Filter = 0;  // an add's filter
        int Index = -1;      // a remove's slot
    };
    struct Slot
    {
        int Handle = -1;
        quint32 Filter = 0;
    };

    // Guarded by Lock.
    std::mutex Lock;
    std::condition_variable Acknowledged;
    std::condition_variable Finished;
    std::deque<PendingCommand> Commands;
    quint64 LastIssued = 0;
    quint64 LastDone = 0;
    int NewSlot = -1;
    bool Ended = false;
    bool Abandoned = false; // Destroy gave up waiting: the thread cleans up
    QObject *Window = nullptr;

    // Set once before the thread starts.
    int MessageId = 0;
    int TableSize = 0;
    int CommandEvent = -1; // eventfd
    ChangeNotifier Notifier;

    // The watcher thread's own.
    std::vector<Slot> Slots;
    std::thread Thread;

    void Post(int SlotNumber)
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (Window)
            QCoreApplication::postEvent(Window, new TShellChangeEvent(MessageId, SlotNumber));
    }

    void CloseAllSlots()
    {
        for (Slot &s : Slots) {
            if (s.Handle >= 0)
                Notifier.Close(s.Handle);
            s = Slot();
        }
    }

    // Runs one command; its result (the new slot of an add, else -1).
    int Run(const PendingCommand &C)
    {
        switch (C.Kind) {
        case cmdAdd: {
            const int usable = TableSize - 1; // one place of the wait is the command event's
            for (int i = 0; i < usable; ++i) {
                if (Slots[i].Handle < 0) {
                    Slots[i].Handle = C.Handle;
                    Slots[i].Filter = C.Filter;
                    return i;
                }
            }
            Notifier.Close(C.Handle); // no slot left: the watch is refused, not kept
            return -1;
        }
        case cmdRemove:
            if (C.Index >= 0 && C.Index < int(Slots.size()) && Slots[C.Index].Handle >= 0) {
                Notifier.Close(Slots[C.Index].Handle);
                Slots[C.Index] = Slot();
            }
            return -1;
        case cmdRemoveAll:
            CloseAllSlots();
            return -1;
        default:
            return -1;
        }
    }

    void Body()
    {
        bool quit = false;
        while (!quit) {
            struct pollfd fds[2] = {{CommandEvent, POLLIN, 0}, {Notifier.Descriptor(), POLLIN, 0}};
            const int n = ::poll(fds, 2, -1);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (fds[1].revents & POLLIN) {
                bool overflow = false;
                const QList<ChangeNotifier::Change> changes = Notifier.Read(&overflow);
                std::vector<bool> fired(Slots.size(), false);
                for (int i = 0; i < int(Slots.size()); ++i) {
                    if (Slots[i].Handle < 0)
                        continue;
                    if (overflow)
                        fired[i] = true;
                    for (const ChangeNotifier::Change &c : changes) {
                        if (c.Handle == Slots[i].Handle && ((c.Kinds & Slots[i].Filter) || c.Gone))
                            fired[i] = true;
                    }
                }
                for (int i = 0; i < int(Slots.size()); ++i) {
                    if (fired[i])
                        Post(i);
                }
                // A watch the system ended cannot be renewed: its slot is freed.
                for (const ChangeNotifier::Change &c : changes) {
                    if (!c.Gone)
                        continue;
                    for (Slot &s : Slots) {
                        if (s.Handle == c.Handle)
                            s = Slot();
                    }
                }
            }
            if (fds[0].revents & POLLIN) {
                quint64 count = 0;
                while (::read(CommandEvent, &count, sizeof count) < 0 && errno == EINTR) {
                }
                std::deque<PendingCommand> commands;
                {
                    std::lock_guard<std::mutex> guard(Lock);
                    commands.swap(Commands);
                }
                for (const PendingCommand &c : commands) {
                    std::function<void(int)> hook;
                    {
                        std::lock_guard<std::mutex> guard(g_hookLock);
                        hook = g_commandHook;
                    }
                    if (hook)
                        hook(c.Kind);
                    if (c.Kind == cmdQuit) {
                        quit = true; // ends without acknowledging
                        break;
                    }
                    const int result = Run(c);
                    {
                        std::lock_guard<std::mutex> guard(Lock);
                        LastDone = c.Number;
                        NewSlot = result;
                    }
                    Acknowledged.notify_all();
                }
            }
        }
        std::lock_guard<std::mutex> guard(Lock);
        Ended = true;
        if (Abandoned) {
            // Destroy has gone: the table and the watches are this thread's to close.
            CloseAllSlots();
            for (const PendingCommand &c : Commands) {
                if (c.Kind == cmdAdd && c.Handle >= 0)
                    Notifier.Close(c.Handle);
            }
            Commands.clear();
            ::close(CommandEvent);
            CommandEvent = -1;
        }
        Finished.notify_all();
    }
};

TChangeHandlerThread::TChangeHandlerThread(QObject *Window, int MessageId, int TableSize)
    : m_state(std::make_shared<State>())
    , m_tableSize(qMax(2, TableSize))
{
    m_state->Window = Window;
    m_state->MessageId = MessageId;
    m_state->TableSize = m_tableSize;
    m_state->Slots.resize(size_t(m_tableSize));
    m_state->CommandEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::shared_ptr<State> state = m_state;
    m_state->Thread = std::thread([state] { state->Body(); });
}

TChangeHandlerThread::~TChangeHandlerThread()
{
    State &s = *m_state;
    {
        std::lock_guard<std::mutex> guard(s.Lock);
        s.Window = nullptr; // nothing more is posted
        State::PendingCommand quit;
        quit.Number = ++s.LastIssued;
        quit.Kind = cmdQuit;
        s.Commands.push_back(quit);
    }
    const quint64 one = 1;
    if (s.CommandEvent >= 0)
        while (::write(s.CommandEvent, &one, sizeof one) < 0 && errno == EINTR) {
        }
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(s.Lock);
        const int timeout = g_destroyTimeout.load() > 0 ? g_destroyTimeout.load() : DestroyTimeout;
        ended = s.Finished.wait_for(lock, std::chrono::milliseconds(timeout), [&s] { return s.Ended; });
        if (!ended)
            s.Abandoned = true;
    }
    if (!ended) {
        // The thread keeps the state alive and closes everything when it ends.
        s.Thread.detach();
        return;
    }
    s.Thread.join();
    // The thread has ended: its table is ours now.
    s.CloseAllSlots();
    for (const State::PendingCommand &c : s.Commands) {
        if (c.Kind == cmdAdd && c.Handle >= 0)
            s.Notifier.Close(c.Handle);
    }
    s.Commands.clear();
    if (s.CommandEvent >= 0)
        ::close(s.CommandEvent);
    s.CommandEvent = -1;
}

bool TChangeHandlerThread::Command(int Kind, int Handle, quint32 Filter, int Index, int *NewSlot)
{
    State &s = *m_state;
    quint64 number = 0;
    {
        std::lock_guard<std::mutex> guard(s.Lock);
        State::PendingCommand c;
        c.Number = number = ++s.LastIssued;
        c.Kind = Kind;
        c.Handle = Handle;
        c.Filter = Filter;
        c.Index = Index;
        s.Commands.push_back(c);
    }
    const quint64 one = 1;
    while (::write(s.CommandEvent, &one, sizeof one) < 0 && errno == EINTR) {
    }
    std::unique_lock<std::mutex> lock(s.Lock);
    // Commands are done in order: the acknowledgement of this one is the
    // first whose number reaches it, never an earlier command's.
    const bool done = s.Acknowledged.wait_for(lock, std::chrono::milliseconds(CommandTimeout),
                                              [&s, number] { return s.LastDone >= number; });
    if (done && NewSlot)
        *NewSlot = s.LastDone == number ? s.NewSlot : -1;
    return done;
}

bool TChangeHandlerThread::AddWatch(const QString &Path, quint32 Filter, int &Slot, bool Subtree)
{
    if (Path.isEmpty() || m_state->CommandEvent < 0)
        return false;
    const int handle = m_state->Notifier.Add(Path, Subtree);
    if (handle < 0)
        return false;
    int slot = -1;
    if (!Command(cmdAdd, handle, Filter, -1, &slot))
        return false; // not acknowledged in time; the thread still files it
    if (slot < 0)
        return false;
    Slot = slot;
    return true;
}

void TChangeHandlerThread::RemoveWatch(int Slot)
{
    Command(cmdRemove, -1, 0, Slot, nullptr);
}

void TChangeHandlerThread::RemoveAllWatches()
{
    Command(cmdRemoveAll, -1, 0, -1, nullptr);
}

int TChangeHandlerThread::SystemWatchCount() const
{
    return m_state->Notifier.WatchCount();
}

void TChangeHandlerThread::SetCommandHook(std::function<void(int Command)> Hook)
{
    std::lock_guard<std::mutex> guard(g_hookLock);
    g_commandHook = std::move(Hook);
}

void TChangeHandlerThread::SetDestroyTimeout(int Milliseconds)
{
    g_destroyTimeout = Milliseconds;
}
