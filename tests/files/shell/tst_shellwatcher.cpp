// The folder change watcher: its slots, its commands and their
// acknowledgements, the messages it posts when another process changes a
// watched folder, its limits, and its end.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellControls.h"

#include <QDir>
#include <QProcess>
#include <QSemaphore>

#include <unistd.h>

using namespace platform::shell;
using namespace shelltest;

namespace {
// Collects the watcher's messages.
class Receiver : public QObject
{
public:
    // The slot number of each message, in order of arrival. Tests clear it between steps so that
    // an earlier message can't satisfy a later wait.
    QList<int> Slots;
    // The sum over all messages, so one check covers them all: it stays 0 while they carry 0.
    int LParams = 0;

    // Messages are posted, so this runs only when the test's own thread processes events, as the
    // QTRY macros do while they wait. That is why the fields need no lock. Returning true marks
    // the message as handled; other events go on to QObject.
    bool event(QEvent *Event) override
    {
        if (Event->type() == QEvent::Type(WM_SHELL_CHANGE)) {
            auto *e = static_cast<TShellChangeEvent *>(Event);
            Slots << e->WParam;
            LParams += e->LParam;
            return true;
        }
        return QObject::event(Event);
    }
};

// The inotify instances this process holds.
int InotifyDescriptors()
{
    // Each entry in /proc/self/fd is a symbolic link, and for inotify its target is a label rather
    // than a file. QDir leaves out links to nothing unless System is given. The label is searched
    // for, not compared whole, because Qt may put the directory in front of it.
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &f : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        n += f.symLinkTarget().contains(QStringLiteral("inotify"));
    return n;
}

// Runs the script in a shell of its own and waits for it, so the change is complete on return.
// Callers put paths between single quotes, so a path must not contain one. The checks here leave
// only this function when they fail: the test is marked as failed but the caller carries on.
void RunOutside(const QString &Script)
{
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Script});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
}
} // namespace

// Each test makes its own folder tree and its own watcher. Commands such as AddWatch are answered
// before they return, while changes arrive later as posted messages, so these are waited for with
// QTRY macros rather than checked at once.
class TestShellWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test, also after a failed one. The hook and the time-out are
    // static and would carry over to the next watcher, and the hooks set below refer to local
    // variables of tests that have ended.
    void cleanup()
    {
        TChangeHandlerThread::SetCommandHook(nullptr);
        TChangeHandlerThread::SetDestroyTimeout(0);
    }

    void slotsAreFilledInOrder()
    {
        const QByteArray root = NewTree(QStringLiteral("slots"));
        for (const char *f : {"/a", "/b", "/c"})
            MakeFolder(root + f);
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        int slot = -1;
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/a"), 3, slot, false));
        QCOMPARE(slot, 0);
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/b"), 3, slot, false));
        QCOMPARE(slot, 1);
        QCOMPARE(watcher.SystemWatchCount(), 2);
        watcher.RemoveAllWatches();
        QCOMPARE(watcher.SystemWatchCount(), 0);
        // After removing everything, numbering starts at 0 again instead of going on from 2.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/c"), 3, slot, false));
        QCOMPARE(slot, 0);
        // Removing one frees its slot for the next watch.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/a"), 3, slot, false));
        QCOMPARE(slot, 1);
        // Slot 0 held /c. Slot 1 keeps its number, as slots are not moved up, so the next watch
        // fills the gap at 0 rather than taking 2.
        watcher.RemoveWatch(0);
        QCOMPARE(watcher.SystemWatchCount(), 1);
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/b"), 3, slot, true));
        QCOMPARE(slot, 0);
        // The same folder twice is two slots of one system watch.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/b"), 1, slot, false));
        QCOMPARE(slot, 2);
        QCOMPARE(watcher.SystemWatchCount(), 2);
        watcher.RemoveWatch(0);
        QCOMPARE(watcher.SystemWatchCount(), 2); // slot 2 still watches it
        // The last slot on /b goes, and its system watch with it; the one left is /a in slot 1.
        watcher.RemoveWatch(2);
        QCOMPARE(watcher.SystemWatchCount(), 1);
    }

    void whatCannotBeWatched()
    {
        const QByteArray root = NewTree(QStringLiteral("unwatchable"));
        MakeFile(root + "/file");
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        // An arbitrary value that no add would give here, to show that a refused watch leaves the
        // caller's variable alone.
        int slot = 77;
        QVERIFY(!watcher.AddWatch(QString(), 3, slot, false));
        QVERIFY(!watcher.AddWatch(DecodeFileName(root + "/missing"), 3, slot, false));
        // The path exists but is not a folder.
        QVERIFY(!watcher.AddWatch(DecodeFileName(root + "/file"), 3, slot, false));
        QCOMPARE(slot, 77);
        QCOMPARE(watcher.SystemWatchCount(), 0);
    }

    void anotherProcessChangesAFolder()
    {
        const QByteArray root = NewTree(QStringLiteral("outside"));
        MakeFolder(root + "/watched");
        MakeFolder(root + "/other");
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        int slot = -1;
        // This folder is never changed. It takes slot 0 so that the message expected below carries
        // a 1 and can't be mistaken for a default value.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/other"), 3, slot, false));
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/watched"), 1, slot, false));
        QCOMPARE(slot, 1);
        RunOutside(QStringLiteral("echo x > '%1/watched/new page.htm'").arg(DecodeFileName(root)));
        // Checks that the slot is among the messages, not how many came, since one shell command
        // can cause more than one change.
        QTRY_VERIFY_WITH_TIMEOUT(r.Slots.contains(1), TChangeHandlerThread::CommandTimeout);
        QVERIFY(!r.Slots.contains(0));
        QCOMPARE(r.LParams, 0);
        // The watch is renewed: a second change posts again.
        r.Slots.clear();
        RunOutside(QStringLiteral("rm '%1/watched/new page.htm'").arg(DecodeFileName(root)));
        QTRY_VERIFY_WITH_TIMEOUT(r.Slots.contains(1), TChangeHandlerThread::CommandTimeout);
    }

    void filtersChooseFilesOrFolders()
    {
        const QByteArray root = NewTree(QStringLiteral("filters"));
        MakeFolder(root + "/folders-only");
        MakeFolder(root + "/files-only");
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        int slot = -1;
        // Slot 0 reacts to folders and slot 1 to files, which is what the checks below refer to.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/folders-only"), FILE_NOTIFY_CHANGE_DIR_NAME, slot, false));
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/files-only"), FILE_NOTIFY_CHANGE_FILE_NAME, slot, false));
        // A file where only folders count, then one where files count: the
        // second's message comes, the first never does (messages keep their
        // order, so it would have come before).
        MakeFile(root + "/folders-only/file");
        MakeFile(root + "/files-only/file");
        QTRY_VERIFY_WITH_TIMEOUT(r.Slots.contains(1), TChangeHandlerThread::CommandTimeout);
        QVERIFY(!r.Slots.contains(0));
        r.Slots.clear();
        // The same argument the other way round: the folder that must go unnoticed is made first,
        // so once the message for slot 0 is here, one for slot 1 would have arrived already.
        MakeFolder(root + "/files-only/folder");
        MakeFolder(root + "/folders-only/folder");
        QTRY_VERIFY_WITH_TIMEOUT(r.Slots.contains(0), TChangeHandlerThread::CommandTimeout);
        QVERIFY(!r.Slots.contains(1));
    }

    void theExtraWatchIsRefused()
    {
        const QByteArray root = NewTree(QStringLiteral("full"));
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        // A table of 64 takes 63 watches, as the loop below fills it; the 64th add is the one
        // refused.
        QCOMPARE(watcher.TableSize(), 64);
        int slot = -1;
        for (int i = 0; i < 63; ++i) {
            const QByteArray folder = root + '/' + QByteArray::number(i);
            MakeFolder(folder);
            QVERIFY(watcher.AddWatch(DecodeFileName(folder), 3, slot, false));
            QCOMPARE(slot, i);
        }
        MakeFolder(root + "/extra");
        // Reset because the loop left 62 here, so the check after the refusal shows the variable
        // wasn't touched.
        slot = -1;
        QVERIFY(!watcher.AddWatch(DecodeFileName(root + "/extra"), 3, slot, false));
        QCOMPARE(slot, -1);
        QCOMPARE(watcher.SystemWatchCount(), 63); // its watch was closed, not kept
        // A larger table takes more.
        TChangeHandlerThread big(&r, WM_SHELL_CHANGE, 1024);
        // Only 63 numbered folders exist, so i % 63 starts over: rounds 63 to 69 watch folders 0
        // to 6 a second time. Slots are counted per add, not per folder, so the last one is 69.
        for (int i = 0; i < 70; ++i)
            QVERIFY(big.AddWatch(DecodeFileName(root + '/' + QByteArray::number(i % 63)), 3, slot, false));
        QCOMPARE(slot, 69);
    }

    void aLateAcknowledgementIsNotTakenForTheNextCommand()
    {
        const QByteArray root = NewTree(QStringLiteral("late"));
        MakeFolder(root + "/first");
        MakeFolder(root + "/second");
        // The two semaphores set the order between the threads: held tells the test that the add
        // has reached the hook, release lets it go on. They are declared before the watcher, so
        // they are destroyed after it and the hook can't outlive them here.
        QSemaphore held;
        QSemaphore release;
        bool first = true;
        TChangeHandlerThread::SetCommandHook([&](int Command) {
            // Only the first add is held up. The flag is needed because the second add sends the
            // same command and has to pass freely.
            if (Command == 0 && first) {
                first = false;
                held.release();
                release.acquire(); // keeps the first add waiting past its time-out
            }
        });
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        int slot = -1;
        // Returns false once the time-out has passed, while the command itself is still pending in
        // the thread.
        QVERIFY(!watcher.AddWatch(DecodeFileName(root + "/first"), 3, slot, false));
        // Shows that the add failed because it was being held, not because the folder was refused.
        QVERIFY(held.tryAcquire(1, 60000));
        QCOMPARE(slot, -1);
        release.release();
        // The first add is filed late (slot 0); the next one gets its own answer.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/second"), 3, slot, false));
        // A 0 here would be the late answer to the first add, taken for this one.
        QCOMPARE(slot, 1);
        QCOMPARE(watcher.SystemWatchCount(), 2);
        // The add that timed out still took effect: its folder is watched and reports under slot
        // 0, although the caller was never told that number.
        MakeFile(root + "/first/x");
        QTRY_VERIFY_WITH_TIMEOUT(r.Slots.contains(0), TChangeHandlerThread::CommandTimeout);
    }

    void aFolderThatGoesFreesItsSlot()
    {
        const QByteArray root = NewTree(QStringLiteral("gone"));
        MakeFolder(root + "/going");
        MakeFolder(root + "/staying");
        Receiver r;
        TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
        int slot = -1;
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/going"), 3, slot, false));
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/staying"), 3, slot, false));
        RunOutside(QStringLiteral("rmdir '%1/going'").arg(DecodeFileName(root)));
        QTRY_VERIFY_WITH_TIMEOUT(r.Slots.contains(0), TChangeHandlerThread::CommandTimeout);
        // Polled because the thread drops the watch in its own time; the message for the removal
        // doesn't promise that the slot is free yet.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.SystemWatchCount(), 1, TChangeHandlerThread::CommandTimeout);
        MakeFolder(root + "/new");
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/new"), 3, slot, false));
        QCOMPARE(slot, 0); // the freed slot is used again
    }

    void withoutAWindowNothingIsPostedButWatchesGoOn()
    {
        const QByteArray root = NewTree(QStringLiteral("nowindow"));
        MakeFolder(root + "/a");
        MakeFolder(root + "/b");
        // No receiver: changes still have to be handled, but there is nobody to post them to.
        TChangeHandlerThread watcher(nullptr, WM_SHELL_CHANGE);
        int slot = -1;
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/a"), 3, slot, false));
        MakeFile(root + "/a/x");
        MakeFile(root + "/a/y");
        // The thread goes on answering, and the watch is still there.
        QVERIFY(watcher.AddWatch(DecodeFileName(root + "/b"), 3, slot, false));
        // Slot 0 is still taken, so the changes above didn't cost /a its watch.
        QCOMPARE(slot, 1);
        QCOMPARE(watcher.SystemWatchCount(), 2);
    }

    void destructionClosesEverything()
    {
        const QByteArray root = NewTree(QStringLiteral("destroy"));
        MakeFolder(root + "/a");
        // Counted as a difference, because the process may hold inotify instances that don't
        // belong to the watcher.
        const int before = InotifyDescriptors();
        {
            Receiver r;
            // Declared after the receiver, so it is destroyed first and its thread ends while the
            // receiver still exists.
            TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
            int slot = -1;
            QVERIFY(watcher.AddWatch(DecodeFileName(root + "/a"), 3, slot, false));
            QCOMPARE(InotifyDescriptors(), before + 1);
            MakeFile(root + "/a/x"); // a message may be on its way as it ends
        }
        // Compared at once, without polling: the destructor returns only after the thread has
        // closed its descriptor.
        QCOMPARE(InotifyDescriptors(), before);
        // Qt discards events still queued for an object when that object is destroyed; running the
        // loop here would bring out one posted after that.
        QCoreApplication::processEvents(); // nothing reaches the gone receiver
    }

    void aThreadThatOutlivesItsWatcherClosesItsOwnWatches()
    {
        const QByteArray root = NewTree(QStringLiteral("outlive"));
        MakeFolder(root + "/a");
        const int before = InotifyDescriptors();
        QSemaphore held;
        QSemaphore release;
        TChangeHandlerThread::SetCommandHook([&](int Command) {
            // Blocking at this point leaves the thread with everything still open after it was
            // told to stop, which is the state under test.
            if (Command == 3) { // the quit command: the thread does not end in time
                held.release();
                release.acquire();
            }
        });
        // Short, so that the destructor soon gives up waiting for the blocked thread. cleanup()
        // sets it back.
        TChangeHandlerThread::SetDestroyTimeout(50);
        {
            Receiver r;
            TChangeHandlerThread watcher(&r, WM_SHELL_CHANGE);
            int slot = -1;
            QVERIFY(watcher.AddWatch(DecodeFileName(root + "/a"), 3, slot, false));
        }
        // The watcher has gone; its thread still holds the table.
        QVERIFY(held.tryAcquire(1, 60000));
        QCOMPARE(InotifyDescriptors(), before + 1);
        MakeFile(root + "/a/x"); // nothing reaches the gone receiver
        release.release();
        // Nobody waits for this thread any more, so its end shows only in the descriptor going
        // away. Waiting for that also keeps the semaphores, which the hook uses by reference,
        // alive until the thread has left it.
        QTRY_COMPARE_WITH_TIMEOUT(InotifyDescriptors(), before, 60000);
        QCoreApplication::processEvents();
    }

    void manyWatchersComeAndGo()
    {
        // Watchers made, used and destroyed while their folders change under
        // them: nothing is lost, nothing hangs, nothing is left open.
        const QByteArray root = NewTree(QStringLiteral("churn"));
        MakeFolder(root + "/a");
        MakeFolder(root + "/b");
        const int before = InotifyDescriptors();
        QProcess writer;
        // A separate process makes and deletes 400 files one after the other in /a, so that
        // changes keep coming while the watchers below are set up and torn down. Folder /b stays
        // quiet.
        writer.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("i=0; while [ $i -lt 400 ]; do echo > '%1/a/f'$i; rm -f '%1/a/f'$i; "
                                     "i=$((i+1)); done")
                          .arg(DecodeFileName(root))});
        QVERIFY(writer.waitForStarted());
        for (int round = 0; round < 40; ++round) {
            // Held by pointer so that the order of destruction is written out below instead of
            // following from the declarations.
            auto r = std::make_unique<Receiver>();
            auto watcher = std::make_unique<TChangeHandlerThread>(r.get(), WM_SHELL_CHANGE, 8);
            int slot = -1;
            QVERIFY(watcher->AddWatch(DecodeFileName(root + "/a"), 3, slot, false));
            QVERIFY(watcher->AddWatch(DecodeFileName(root + "/b"), 3, slot, false));
            // Odd rounds remove their watches first; even rounds leave them to the destructor, so
            // both ways of closing meet incoming changes.
            if (round % 2)
                watcher->RemoveAllWatches();
            QCoreApplication::processEvents();
            // The watcher goes first, because it holds a bare pointer to the receiver.
            watcher.reset();
            r.reset();
        }
        // waitForFinished() returns false for a process that has already ended, which would look
        // like a failure if the writer was done before the 40 rounds were.
        if (writer.state() != QProcess::NotRunning)
            QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitCode(), 0);
        QCoreApplication::processEvents();
        // A single descriptor left over from any of the 40 rounds would show here.
        QCOMPARE(InotifyDescriptors(), before);
    }
};

TAVRION_TEST_MAIN(TestShellWatcher)
#include "tst_shellwatcher.moc"
