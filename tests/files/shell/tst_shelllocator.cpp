// The folder locator: when it tells its owner of a change, paths, special
// folders, assignment, and its stored property "Pidl".

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellControls.h"

#include <QtEndian>

using namespace platform::shell;
using namespace shelltest;

namespace {
// Ties a locator to a running count of its OnChange calls, so a test can check the count after
// each step. The handler captures this, so the object has to stay where it was built: a copied
// handler would go on counting in the first object.
struct CountingLocator
{
    TShellLocator Locator;
    int Changes = 0;
    CountingLocator()
    {
        Locator.OnChange = [this](TShellLocator *Sender) {
            // QVERIFY returns from the lambda alone, not from the test. A wrong sender is recorded
            // as a failure and also skips the increment, so later counts fall short too.
            QVERIFY(Sender == &Locator);
            ++Changes;
        };
    }
};
} // namespace

class TestShellLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changes()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("changes"));
        MakeFolder(root + "/a");
        MakeFolder(root + "/b");
        CountingLocator c;
        TShellLocator &l = c.Locator;
        QVERIFY(l.GetIdList().isNull()); // a new locator is the desktop
        l.SetPath(QString());
        QCOMPARE(c.Changes, 0); // already the desktop
        l.SetPath(DecodeFileName(root + "/a"));
        QCOMPARE(c.Changes, 1);
        l.SetPath(DecodeFileName(root + "/a"));
        QCOMPARE(c.Changes, 1); // the same folder
        // A list has to count just as a path does: b differs from a, so the count goes from 1 to
        // 2.
        l.SetIdList(ParsePath(root + "/b"));
        QCOMPARE(c.Changes, 2);
        l.SetPath(QString());
        QCOMPARE(c.Changes, 3); // back to the desktop
        QVERIFY(l.IdList.isNull());
        l.SetIdList(ItemIdList::Desktop());
        QCOMPARE(c.Changes, 3); // the empty list is the desktop, held as nil
        QVERIFY(l.IdList.isNull());
        // The locator was put back on the desktop first, so an unknown path that resolves to the
        // desktop is no move and the count stays at 3.
        l.SetPath(DecodeFileName(root + "/nowhere"));
        QCOMPARE(c.Changes, 3); // an unknown path is the desktop
        l.SetDesktop();
        QCOMPARE(c.Changes, 3);

        // A special folder changes to anything.
        CountingLocator s;
        // The first byte becomes Kind and the second Csidl: 01 05 is special folder 5, which
        // resolves to Documents below.
        QVERIFY(s.Locator.ReadPidl(QByteArray("\x01\x05", 2)));
        QCOMPARE(s.Changes, 0); // reading fires nothing
        QCOMPARE(s.Locator.Kind, quint8(1));
        QCOMPARE(IdListPath(s.Locator.GetIdList()), places.Documents);
        // The list set here is the one the special folder itself resolved to. It still counts as a
        // change, because Kind drops from 1 to 0 and the locator now holds a plain list.
        s.Locator.SetIdList(s.Locator.GetIdList());
        QCOMPARE(s.Changes, 1);
        QCOMPARE(s.Locator.Kind, quint8(0));
    }

    void paths()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("paths"));
        // The byte FF is not valid UTF-8, so this name survives only if DecodeFileName and
        // EncodeFileName carry raw bytes through QString and back.
        MakeFolder(root + "/site \xff");
        TShellLocator l;
        QString path;
        l.GetPath(path);
        QCOMPARE(EncodeFileName(path), places.Desktop); // the desktop's folder
        l.SetPath(DecodeFileName(root + "/site \xff"));
        l.GetPath(path);
        QCOMPARE(EncodeFileName(path), root + "/site \xff");
        // path still holds the site folder from the step before, so finding it empty shows that
        // GetPath clears its argument when there is no path.
        l.SetIdList(SpecialFolderIdList(CSIDL_DRIVES));
        l.GetPath(path);
        QVERIFY(path.isEmpty()); // Computer has no path
        // An unknown special folder resolves to nil: the desktop.
        TShellLocator unknown;
        // ReadPidl checks the form of the data, not whether the number is known. That shows only
        // later, when GetIdList returns nil.
        QVERIFY(unknown.ReadPidl(QByteArray("\x01\x26", 2)));
        QVERIFY(unknown.GetIdList().isNull());
    }

    void assignment()
    {
        const QByteArray root = NewTree(QStringLiteral("assign"));
        MakeFolder(root + "/a");
        CountingLocator c;
        TShellLocator &l = c.Locator;
        // From nil: nothing without a list; with one, the desktop and a change.
        l.Assign(nullptr);
        QCOMPARE(c.Changes, 0);
        l.SetIdList(ParsePath(root + "/a"));
        l.Assign(nullptr);
        // Two changes: one from SetIdList, and one from Assign(nullptr) dropping that list.
        QCOMPARE(c.Changes, 2);
        QVERIFY(l.IdList.isNull());
        // From a list.
        TShellLocator other;
        other.SetIdList(ParsePath(root + "/a"));
        l.Assign(&other);
        QCOMPARE(c.Changes, 3);
        QCOMPARE(l.IdList, other.IdList);
        l.Assign(&other);
        QCOMPARE(c.Changes, 3); // the same folder: nothing
        QVERIFY(l.SameFolder(&other));
        // Special folders: the same number is the same folder.
        TShellLocator docs;
        QVERIFY(docs.ReadPidl(QByteArray("\x01\x05", 2)));
        // Assign copies Kind and Csidl but leaves IdList nil, so the list from the earlier
        // assignment must not linger beside the special folder.
        l.Assign(&docs);
        QCOMPARE(c.Changes, 4);
        QCOMPARE(l.Kind, quint8(1));
        QCOMPARE(l.Csidl, quint8(5));
        QVERIFY(l.IdList.isNull()); // resolved again on use
        TShellLocator docsAgain;
        QVERIFY(docsAgain.ReadPidl(QByteArray("\x01\x05", 2)));
        // A separate object with the same number 5 is the same folder, so the count stays at 4.
        // Number 0x10 below differs and brings it to 5.
        l.Assign(&docsAgain);
        QCOMPARE(c.Changes, 4);
        TShellLocator desktopDir;
        QVERIFY(desktopDir.ReadPidl(QByteArray("\x01\x10", 2)));
        l.Assign(&desktopDir);
        QCOMPARE(c.Changes, 5);
        QCOMPARE(l.Csidl, quint8(0x10));
        QVERIFY(!l.SameFolder(&docs));
        QVERIFY(l.SameFolder(&l));
        QVERIFY(!l.SameFolder(nullptr));
        // Lists the namespace cannot compare are not the same folder.
        TShellLocator foreign;
        // IdList is set directly, without SetIdList. Both lists are built from the same byte, so a
        // plain comparison of bytes would call them equal; SameFolder must still say no.
        foreign.IdList = ItemIdList::OneItem("\x66");
        TShellLocator foreign2;
        foreign2.IdList = ItemIdList::OneItem("\x66");
        QVERIFY(!foreign.SameFolder(&foreign2));
    }

    void storedProperty()
    {
        const QByteArray root = NewTree(QStringLiteral("pidl"));
        MakeFolder(root + "/site");
        TShellLocator desktop;
        QVERIFY(!desktop.HasPidl()); // the desktop stores nothing
        QVERIFY(desktop.WritePidl().isEmpty());

        TShellLocator folder;
        folder.SetPath(DecodeFileName(root + "/site"));
        const QByteArray stored = folder.WritePidl();
        const int n = folder.IdList.size();
        // The stored form of a list is one kind byte 0, a four-byte little-endian length, then the
        // list, which therefore starts at offset 5. A list of 20 bytes is stored in 25.
        QCOMPARE(stored.size(), 1 + 4 + n);
        QCOMPARE(stored.at(0), '\0');
        QCOMPARE(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(stored.constData()) + 1), quint32(n));
        QCOMPARE(stored.mid(5), folder.IdList.bytes());

        int changes = 0;
        TShellLocator back;
        // The handler is attached before ReadPidl so that a change fired during reading would be
        // counted.
        back.OnChange = [&changes](TShellLocator *) { ++changes; };
        QVERIFY(back.ReadPidl(stored));
        QCOMPARE(changes, 0);
        QCOMPARE(back.IdList, folder.IdList);
        QCOMPARE(back.WritePidl(), stored);
        QString path;
        back.GetPath(path);
        QCOMPARE(EncodeFileName(path), root + "/site");

        TShellLocator special;
        // The kind is normalised on reading, so these bytes do not come back unchanged: 07 11 goes
        // in and 01 11 comes out.
        QVERIFY(special.ReadPidl(QByteArray("\x07\x11", 2))); // any kind but 0 is a special folder
        QCOMPARE(special.Kind, quint8(1));
        QCOMPARE(special.WritePidl(), QByteArray("\x01\x11", 2));
        // The empty list stored as a list reads back as one.
        TShellLocator empty;
        // Kind 0, length 2, then the two zero bytes of an empty list. Unlike a new locator, which
        // writes nothing, this one writes all 7 bytes again. The explicit size keeps QByteArray
        // from stopping at the first zero.
        QVERIFY(empty.ReadPidl(QByteArray("\x00\x02\x00\x00\x00\x00\x00", 7)));
        QCOMPARE(empty.WritePidl(), QByteArray("\x00\x02\x00\x00\x00\x00\x00", 7));
    }

    void malformedPropertiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("special folder cut short") << QByteArray("\x01", 1);
        QTest::newRow("special folder with more") << QByteArray("\x01\x05\x00", 3);
        QTest::newRow("length cut short") << QByteArray("\x00\x02\x00", 3);
        QTest::newRow("length beyond the data") << QByteArray("\x00\x09\x00\x00\x00\x00\x00", 7);
        QTest::newRow("bytes after the list") << QByteArray("\x00\x02\x00\x00\x00\x00\x00\x00", 8);
        // The length 1 agrees with the one byte that follows, so only the minimum size can refuse
        // it: even an empty list takes two bytes.
        QTest::newRow("length below a list") << QByteArray("\x00\x01\x00\x00\x00\x00", 6);
        // In 32 bits, 5 plus this length wraps round to 4, so the bounds check must not rely on
        // such a sum.
        QTest::newRow("huge length") << QByteArray("\x00\xff\xff\xff\xff\x00\x00", 7);
        // The outer length 6 is right. The fault is inside: the first item claims 9 bytes where
        // the whole list has 6.
        QTest::newRow("count past the end") << QByteArray("\x00\x06\x00\x00\x00\x09\x00\x41\x42\x00\x00", 11);
        // The item of 3 bytes is sound, but the next two bytes read as a count of 256 where the
        // closing zero count belongs.
        QTest::newRow("unterminated") << QByteArray("\x00\x05\x00\x00\x00\x03\x00\x41\x00\x01", 10);
    }
    void malformedPropertiesAreRefused()
    {
        QFETCH(QByteArray, data);
        const QByteArray root = NewTree(QStringLiteral("malformed"));
        MakeFolder(root + "/kept");
        TShellLocator l;
        l.SetPath(DecodeFileName(root + "/kept"));
        const ItemIdList before = l.IdList;
        // The locator already holds a folder, so a reader that stored anything before finishing
        // its checks would be caught by the comparisons below.
        QVERIFY(!l.ReadPidl(data));
        QCOMPARE(l.IdList, before);
        QCOMPARE(l.Kind, quint8(0));
    }

    void processWideState()
    {
        QCOMPARE(ShellIdListFormat(), QStringLiteral("application/x-tavrion-idlist-array"));
        TShellColumnState &state = ShellColumnState();
        // Equal addresses show that each call returns the same object. The values checked next are
        // its initial ones, so nothing run earlier in the process may have altered them.
        QCOMPARE(&state, &ShellColumnState());
        QCOMPARE(state.DirectoryCols, QByteArray(22, '\0'));
        QCOMPARE(state.DirectoryColsCount, 0);
    }
};

TAVRION_TEST_MAIN(TestShellLocator)
#include "tst_shelllocator.moc"
