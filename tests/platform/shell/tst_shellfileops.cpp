// What the shell does to files on paste, drop and delete: copies, moves and
// links into a folder, asking before a name is replaced; deletion through
// the trash, asking first; the trash itself, as freedesktop.org's trash
// specification has it.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/shell/ShellFileOps.h"

#include <QDateTime>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace platform::shell;
using namespace shelltest;

// Runs the shell's transfers, deletions and moves to the trash on real scratch files, then reads
// the folders back. A DialogScript holds the answers, queued before the call and used in order,
// and its counts show how many questions were asked. ScratchTrash takes what the deletion tests
// send away, while ScratchHome gives the tests of the trash itself a home folder of their own.
// Names with bytes that are not UTF-8 check that paths are handled as bytes throughout. Two tests
// need a second volume and skip themselves where /dev/shm does not serve as one.
class TestShellFileOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transfers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("copy") << int(TransferKind::Copy);
        QTest::newRow("move") << int(TransferKind::Move);
        QTest::newRow("link") << int(TransferKind::Link);
    }
    void transfers()
    {
        QFETCH(int, kind);
        const QByteArray root = NewTree(QStringLiteral("transfer"));
        MakeFolder(root + "/from");
        MakeFolder(root + "/to");
        // The byte ff is not UTF-8; a path that went through ordinary text on the way would lose
        // it and miss the file.
        MakeFile(root + "/from/page \xff.htm", "page");
        MakeFolder(root + "/from/images");
        MakeFile(root + "/from/images/a.gif", "gif");
        MakeLink("a.gif", root + "/from/images/link.gif");
        DialogScript script;
        QVERIFY(TransferItems(nullptr, {root + "/from/page \xff.htm", root + "/from/images"}, root + "/to",
                              TransferKind(kind)));
        // Nothing in the target has these names, so there is nothing to ask.
        QCOMPARE(script.asked().size(), 0);
        QCOMPARE(Names(root + "/to"), (QList<QByteArray>{"images", "page \xff.htm"}));
        QCOMPARE(ReadBytes(root + "/to/page \xff.htm"), QByteArray("page"));
        // For a link this reads through the linked folder, so one check serves the three kinds.
        QCOMPARE(ReadBytes(root + "/to/images/a.gif"), QByteArray("gif"));
        const bool moved = TransferKind(kind) == TransferKind::Move;
        QCOMPARE(Exists(root + "/from/page \xff.htm"), !moved);
        QCOMPARE(Exists(root + "/from/images"), !moved);
        struct stat st;
        // Uses lstat because stat would follow a link and report the file behind it, and the three
        // kinds would look alike.
        QVERIFY(::lstat((root + "/to/page \xff.htm").constData(), &st) == 0);
        QCOMPARE(S_ISLNK(st.st_mode), TransferKind(kind) == TransferKind::Link);
        if (TransferKind(kind) == TransferKind::Copy) {
            // Links inside a copied folder stay links.
            QVERIFY(::lstat((root + "/to/images/link.gif").constData(), &st) == 0 && S_ISLNK(st.st_mode));
        }
    }

    void replacingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("result");
        // The two contents are those of one.htm and two.htm in the target after the transfer.
        QTest::newRow("yes replaces") << int(IDYES) << QByteArray("new one") << QByteArray("new two") << true;
        // No leaves out just that item and goes on to the next, but the result is false because
        // not everything was transferred.
        QTest::newRow("no keeps that one") << int(IDNO) << QByteArray("old one") << QByteArray("new two") << false;
        // Cancel ends the whole transfer: two.htm is never asked about and keeps its old content,
        // and the queued Yes stays unused.
        QTest::newRow("cancel stops") << int(IDCANCEL) << QByteArray("old one") << QByteArray("old two") << false;
    }
    void replacingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, result);
        const QByteArray root = NewTree(QStringLiteral("replace"));
        MakeFolder(root + "/from");
        MakeFolder(root + "/to");
        MakeFile(root + "/from/one.htm", "new one");
        MakeFile(root + "/from/two.htm", "new two");
        MakeFile(root + "/to/one.htm", "old one");
        MakeFile(root + "/to/two.htm", "old two");
        DialogScript script;
        // The second answer is Yes in each row, so the content of two.htm tells whether the
        // transfer went on after the first answer.
        script.answer(answer).answer(IDYES);
        QCOMPARE(TransferItems(nullptr, {root + "/from/one.htm", root + "/from/two.htm"}, root + "/to",
                               TransferKind::Copy),
                 result);
        QVERIFY(script.messages().value(0).contains(QStringLiteral("'one.htm'")));
        QCOMPARE(ReadBytes(root + "/to/one.htm"), first);
        QCOMPARE(ReadBytes(root + "/to/two.htm"), second);
        QCOMPARE(Names(root + "/to"), (QList<QByteArray>{"one.htm", "two.htm"})); // nothing left over
    }

    void aFolderReplacesAFileOnlyWhenTold()
    {
        const QByteArray root = NewTree(QStringLiteral("kinds"));
        MakeFolder(root + "/from");
        MakeFolder(root + "/from/site");
        MakeFile(root + "/from/site/index.htm", "index");
        MakeFolder(root + "/to");
        MakeFile(root + "/to/site", "a file");
        DialogScript script;
        // A file in the way of a folder is a clash like one between two files: a single Yes
        // removes the file and lets the folder take its name.
        script.answer(IDYES);
        QVERIFY(TransferItems(nullptr, {root + "/from/site"}, root + "/to", TransferKind::Move));
        QVERIFY(IsFolder(root + "/to/site"));
        QCOMPARE(ReadBytes(root + "/to/site/index.htm"), QByteArray("index"));
        QVERIFY(!Exists(root + "/from/site"));
    }

    void anItemNeverReplacesItself()
    {
        const QByteArray root = NewTree(QStringLiteral("itself"));
        MakeFolder(root + "/site");
        MakeFile(root + "/site/page.htm", "page");
        MakeFolder(root + "/site/sub");
        DialogScript script;
        // Putting an item where it already lies counts as done: it returns true, asks nothing and
        // leaves the content alone. Treating it as a clash would mean removing the file in order
        // to replace it with itself.
        for (TransferKind k : {TransferKind::Copy, TransferKind::Move, TransferKind::Link})
            QVERIFY(TransferItems(nullptr, {root + "/site/page.htm"}, root + "/site", k));
        QCOMPARE(script.asked().size(), 0);
        QCOMPARE(ReadBytes(root + "/site/page.htm"), QByteArray("page"));
        QCOMPARE(Names(root + "/site"), (QList<QByteArray>{"page.htm", "sub"}));
        // A folder into itself or its own sub-folder is refused with a message.
        script.answer(IDOK).answer(IDOK);
        // A copy would keep finding its own output inside the source, and a move would put the
        // folder beneath itself. Each call gives one message, which is what the two queued OKs are
        // for.
        QVERIFY(!TransferItems(nullptr, {root + "/site"}, root + "/site/sub", TransferKind::Copy));
        QVERIFY(!TransferItems(nullptr, {root + "/site"}, root + "/site/sub", TransferKind::Move));
        QCOMPARE(script.messages().size(), 2);
        QVERIFY(script.messages().first().contains(QStringLiteral("subfolder")));
        QCOMPARE(Names(root + "/site/sub"), QList<QByteArray>{});
    }

    void aMoveAcrossVolumesRemovesTheSourceAfterTheCopy()
    {
        const QByteArray other = "/dev/shm";
        const QByteArray root = NewTree(QStringLiteral("volumes"));
        // The test needs a writable folder on another volume. On the same volume a plain rename
        // would do, and the path that copies first and removes afterwards would not run.
        if (!IsFolder(other) || SameVolume(root, other) || ::access(other.constData(), W_OK) != 0)
            QSKIP("no second volume to write to");
        // The process id keeps two runs at the same time out of each other's folder.
        const QByteArray target = other + "/tavrion-shellfileops-" + QByteArray::number(::getpid());
        MakeFolder(target);
        MakeFolder(root + "/site");
        MakeFile(root + "/site/page.htm", "page");
        MakeFile(root + "/single.htm", "single");
        DialogScript script;
        QVERIFY(TransferItems(nullptr, {root + "/site", root + "/single.htm"}, target, TransferKind::Move));
        QCOMPARE(ReadBytes(target + "/site/page.htm"), QByteArray("page"));
        QCOMPARE(ReadBytes(target + "/single.htm"), QByteArray("single"));
        QVERIFY(!Exists(root + "/site"));
        QVERIFY(!Exists(root + "/single.htm"));
        // A copy that fails leaves the source where it was.
        MakeFolder(root + "/broken");
        ::mkfifo((root + "/broken/pipe").constData(), 0644);
        // The pipe is not a regular file and its copy fails with one message, which this OK
        // closes.
        script.answer(IDOK);
        QVERIFY(!TransferItems(nullptr, {root + "/broken"}, target, TransferKind::Move));
        QVERIFY(Exists(root + "/broken/pipe"));
        // What was already made of the failed copy must be taken away again, so that the target
        // holds just the two items moved before.
        QVERIFY(!Exists(target + "/broken"));
        QCOMPARE(Names(target), (QList<QByteArray>{"single.htm", "site"}));
        // The target lies outside the scratch tree, so it is removed here.
        RemoveTree(target);
    }

    void deletion_data()
    {
        QTest::addColumn<bool>("trash");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<int>("trashed");
        QTest::newRow("no") << true << QList<int>{IDNO} << false << 0;
        // One Yes covers both items when the trash takes them.
        QTest::newRow("to the trash") << true << QList<int>{IDYES} << true << 2;
        // Without a trash there are three questions: the first for both items together, then one
        // for each item before it is deleted for good.
        QTest::newRow("no trash, for good") << false << QList<int>{IDYES, IDYES, IDYES} << true << 0;
        // A No for the first item does not end the deletion; the second item is still asked about,
        // hence two of them.
        QTest::newRow("no trash, kept") << false << QList<int>{IDYES, IDNO, IDNO} << false << 0;
        // Cancel does end it: the second item gets no question, so two answers are enough.
        QTest::newRow("no trash, cancel") << false << QList<int>{IDYES, IDCANCEL} << false << 0;
    }
    void deletion()
    {
        QFETCH(bool, trash);
        QFETCH(QList<int>, answers);
        QFETCH(bool, gone);
        QFETCH(int, trashed);
        const QByteArray root = NewTree(QStringLiteral("delete"));
        MakeFile(root + "/page.htm");
        MakeFolder(root + "/folder");
        // Deleting for good has to empty the folder first, and this name checks that the walk
        // through it keeps raw bytes.
        MakeFile(root + "/folder/x \xff");
        ScratchTrash bin(trash);
        DialogScript script;
        for (int a : answers)
            script.answer(a);
        QCOMPARE(DeleteItems(nullptr, {root + "/page.htm", root + "/folder"}), gone);
        // No answer left over, and below no question without an answer: together they fix the
        // number of questions exactly.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.unexpected(), 0);
        // Several items are counted in the question; a single one is named, as the next test
        // shows.
        QVERIFY(script.messages().first().contains(QStringLiteral("these 2 items")));
        QCOMPARE(Exists(root + "/page.htm"), !gone);
        QCOMPARE(Exists(root + "/folder"), !gone);
        QCOMPARE(bin.Taken.size(), trashed);
    }

    void deletingOneNamesIt()
    {
        const QByteArray root = NewTree(QStringLiteral("deleteone"));
        MakeFile(root + "/page.htm");
        ScratchTrash bin;
        DialogScript script;
        script.answer(IDYES);
        QVERIFY(DeleteItems(nullptr, {root + "/page.htm"}));
        QCOMPARE(script.messages().first(), QStringLiteral("Are you sure you want to send 'page.htm' to the Trash?"));
        QCOMPARE(bin.Taken, QList<QByteArray>{root + "/page.htm"});
    }

    // The system's trash, as freedesktop.org's trash specification has it,
    // on an account that has none yet.
    void homeTrashIsMadeWhenMissing_data()
    {
        QTest::addColumn<bool>("dataHome"); // $XDG_DATA_HOME set
        QTest::newRow("~/.local/share/Trash") << false;
        QTest::newRow("$XDG_DATA_HOME/Trash") << true;
    }
    void homeTrashIsMadeWhenMissing()
    {
        QFETCH(bool, dataHome);
        // The share folder itself is not made here, so the missing parents of the trash must be
        // created too. The empty value is for the row where the variable is not set.
        const QByteArray data = dataHome ? NewTree(QStringLiteral("data")) + "/share" : QByteArray();
        ScratchHome home(data);
        const QByteArray trash = (dataHome ? data : home.Home + "/.local/share") + "/Trash";
        const QByteArray root = NewTree(QStringLiteral("totrash"));
        MakeFile(root + "/page.htm", "one");
        // The name holds a byte that is not UTF-8, a space and a number sign, each of which has to
        // be escaped in the info file.
        MakeFile(root + "/caf\xe9 #1.htm", "two");
        MakeFolder(root + "/site");
        MakeFile(root + "/site/a.htm", "three");
        QVERIFY(!Exists(trash));
        QVERIFY(MoveToTrash(root + "/page.htm"));
        // The trash and its two folders, the user's own; nothing beside the item.
        struct stat st;
        for (const QByteArray &folder : {trash, trash + "/files", trash + "/info"}) {
            // With lstat a link to a folder does not pass for a folder.
            QVERIFY2(::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode), folder.constData());
            QCOMPARE(int(st.st_mode & 0777), 0700);
        }
        QCOMPARE(Names(root), (QList<QByteArray>{"caf\xe9 #1.htm", "site"}));
        QCOMPARE(ReadBytes(trash + "/files/page.htm"), QByteArray("one"));
        const QByteArray info = ReadBytes(trash + "/info/page.htm.trashinfo");
        const QList<QByteArray> lines = info.split('\n');
        QCOMPARE(lines.value(0), QByteArray("[Trash Info]"));
        // The home trash records the absolute path. Its slashes stay as they are, while other
        // special bytes are percent-encoded.
        QCOMPARE(lines.value(1), "Path=" + (root + "/page.htm").toPercentEncoding("/"));
        // The 13 characters skipped are "DeletionDate=". If the line were missing, value and mid
        // would give empty text and the date would be invalid, so the check below fails without a
        // crash.
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(lines.value(2).mid(13)), Qt::ISODate);
        QVERIFY(lines.value(2).startsWith("DeletionDate=") && when.isValid());
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 3600);
        // The same name again is numbered; a name that is not UTF-8 keeps its
        // bytes, escaped in the info; a folder goes whole.
        MakeFile(root + "/page.htm", "again");
        QVERIFY(MoveToTrash(root + "/page.htm"));
        // The number goes before the extension and starts at 2: the second page.htm becomes
        // page.2.htm, and its info file carries the same name.
        QCOMPARE(ReadBytes(trash + "/files/page.2.htm"), QByteArray("again"));
        QVERIFY(MoveToTrash(root + "/caf\xe9 #1.htm"));
        QCOMPARE(ReadBytes(trash + "/files/caf\xe9 #1.htm"), QByteArray("two"));
        // The single byte e9 must appear as %E9; had the name been turned into UTF-8 first, it
        // would read %C3%A9.
        QVERIFY(ReadBytes(trash + "/info/caf\xe9 #1.htm.trashinfo").contains("/caf%E9%20%231.htm\n"));
        QVERIFY(MoveToTrash(root + "/site"));
        QCOMPARE(ReadBytes(trash + "/files/site/a.htm"), QByteArray("three"));
        QVERIFY(Names(root).isEmpty());
        // There is one info file for each call that succeeded; the folder has one for itself and
        // none for a.htm inside it.
        QCOMPARE(Names(trash + "/info"), (QList<QByteArray>{"caf\xe9 #1.htm.trashinfo", "page.2.htm.trashinfo",
                                                           "page.htm.trashinfo", "site.trashinfo"}));
        // What is in the trash does not go to the trash again.
        QVERIFY(!MoveToTrash(trash + "/files/page.htm"));
        QVERIFY(Exists(trash + "/files/page.htm"));
    }

    void otherVolumesHaveTheirOwnTrash()
    {
        // A volume other than the one of the home trash: /dev/shm where it is
        // a file system of its own.
        ScratchHome home;
        struct stat shm;
        struct stat own;
        // Two paths lie on the same volume when their st_dev is equal, and then the home trash
        // would be used.
        if (::stat("/dev/shm", &shm) != 0 || !S_ISDIR(shm.st_mode) || ::access("/dev/shm", W_OK) != 0
            || ::stat(home.Home.constData(), &own) != 0 || shm.st_dev == own.st_dev)
            QSKIP("no writable volume other than the scratch folder's");
        // Walks up from /dev/shm as long as the parent has the same device number, to find the top
        // of the volume. If /dev is another file system, the loop stops at once and top stays
        // /dev/shm; if /dev/shm is a plain folder of /dev, top becomes /dev and the test is
        // skipped.
        QByteArray top = "/dev/shm";
        for (QByteArray parent = "/dev"; parent != "/"; parent = FolderOfPath(parent)) {
            struct stat p;
            if (::stat(parent.constData(), &p) != 0 || p.st_dev != shm.st_dev)
                break;
            top = parent;
        }
        if (top != "/dev/shm")
            QSKIP("/dev/shm is not the top of its volume");
        const QByteArray uid = QByteArray::number(qulonglong(::getuid()));
        const QByteArray trash = "/dev/shm/.Trash-" + uid;
        const QByteArray shared = "/dev/shm/.Trash";
        // By the specification a shared .Trash at the top of the volume can be used before the
        // user's own, and the entry would then not be where this test looks.
        if (Exists(shared))
            QSKIP("the volume has a shared trash");
        // This can be the user's real trash, so it has to be known beforehand whether the test
        // made it.
        const bool hadTrash = Exists(trash);
        // mkdtemp writes the folder's final name over the X characters, so the pattern must be a
        // writable array.
        char pattern[] = "/dev/shm/tavrion-trash-XXXXXX";
        QVERIFY(::mkdtemp(pattern));
        const QByteArray root(pattern);
        const QByteArray name = NameOfPath(root);
        MakeFile(root + "/page.htm", "far");
        // The results are kept in variables and tested after the cleaning up, because a failing
        // QVERIFY returns at once and would leave the test's files in the user's trash.
        const bool moved = MoveToTrash(root + "/page.htm");
        const QList<QByteArray> homeNames = Names(home.Home);
        // The entry's name in the volume's trash: page.htm, numbered when the
        // trash held one already.
        QByteArray entry;
        for (const QByteArray &n : Names(trash + "/info")) {
            // The newline before Path= ties the match to the start of a line, so an absolute path
            // would not match. The folder name made by mkdtemp tells this entry from others of the
            // same file name.
            if (ReadBytes(trash + "/info/" + n).contains("\nPath=" + name + "/page.htm\n"))
                entry = n.left(n.size() - int(qstrlen(".trashinfo")));
        }
        // The content is read now because the entry is removed next.
        const QByteArray kept = entry.isEmpty() ? QByteArray() : ReadBytes(trash + "/files/" + entry);
        // With an empty entry name the path below would be the trash's whole files folder, and
        // everything in it would be deleted.
        if (!entry.isEmpty()) {
            RemoveTree(trash + "/files/" + entry);
            RemoveTree(trash + "/info/" + entry + ".trashinfo");
        }
        // A trash that was there before stays, with just this test's entry taken out.
        if (!hadTrash)
            RemoveTree(trash);
        RemoveTree(root);
        QVERIFY(moved);
        // Its own trash, with the path relative to the volume's top; the home
        // trash was not made.
        QCOMPARE(kept, QByteArray("far"));
        QVERIFY(homeNames.isEmpty());
    }
};

TAVRION_TEST_MAIN(TestShellFileOps)
#include "tst_shellfileops.moc"
