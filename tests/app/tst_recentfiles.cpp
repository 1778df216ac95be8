// The lists of the last files and projects: the rules of the list, and the
// menus they fill.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/RecentFiles.h"
#include "app/main.h"

#include <QAction>

using namespace app;

// Checks the rules of the recent lists in two ways. The data-driven rule works on plain item
// vectors without touching the window's menus: it builds a list from paths, adds one path through
// AddRecent and compares the captions slot by slot. The other test goes through the main window,
// where added files and projects must show up in the menu items, and where choosing an entry must
// open its document and reorder the list. Captions carry the slot number, so a moved entry also
// has to be renumbered.
class TestRecentFiles : public testsupport::MainWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void rule_data();
    void rule();
    void menusAndReopen();
};

namespace {
// Items from the paths given ("" for an empty slot).
QVector<TRecentItem> Items(const QStringList &Paths, int Count)
{
    // The vector has its full length from the start, since the length is the capacity of the list.
    // Paths must not hold more entries than Count, because the loop writes by index.
    QVector<TRecentItem> items(Count);
    for (int i = 0; i < Paths.size(); ++i)
        if (!Paths.at(i).isEmpty())
            items[i] = {RecentCaption(i, Paths.at(i)), true};
    return items;
}

QStringList Captions(const QVector<TRecentItem> &Items)
{
    // A hidden slot is given as "-", whatever its caption holds, so a row of expected values also
    // states how many entries are visible.
    QStringList out;
    for (const TRecentItem &i : Items)
        out << (i.Visible ? i.Caption : QStringLiteral("-"));
    return out;
}
} // namespace

void TestRecentFiles::rule_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first entry") << 8 << QStringList() << "/a"
                                 << QStringList{"&1 /a", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("new path goes on top") << 8 << QStringList{"/a", "/b"} << "/c"
                                          << QStringList{"&1 /c", "&2 /a", "&3 /b", "-", "-", "-", "-", "-"};
    QTest::newRow("already first") << 8 << QStringList{"/a", "/b"} << "/a"
                                   << QStringList{"&1 /a", "&2 /b", "-", "-", "-", "-", "-", "-"};
    // A path already in the list is moved, not added twice: /c leaves slot 3, /a and /b go down by
    // one, and /d keeps slot 4.
    QTest::newRow("third moves to the top") << 8 << QStringList{"/a", "/b", "/c", "/d"} << "/c"
                                            << QStringList{"&1 /c", "&2 /a", "&3 /b", "&4 /d", "-", "-", "-", "-"};
    QTest::newRow("ninth drops the oldest")
        << 8 << QStringList{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"} << "/9"
        << QStringList{"&1 /9", "&2 /1", "&3 /2", "&4 /3", "&5 /4", "&6 /5", "&7 /6", "&8 /7"};
    // Case counts in the comparison, so /a is a new entry beside /A.
    QTest::newRow("compared exactly") << 4 << QStringList{"/A", "/b"} << "/a"
                                      << QStringList{"&1 /a", "&2 /A", "&3 /b", "-"};
    QTest::newRow("projects hold four") << 4 << QStringList{"/p1", "/p2", "/p3", "/p4"} << "/p5"
                                        << QStringList{"&1 /p5", "&2 /p1", "&3 /p2", "&4 /p3"};
}

void TestRecentFiles::rule()
{
    QFETCH(int, count);
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    QVector<TRecentItem> items = Items(before, count);
    AddRecent(items, added);
    QCOMPARE(Captions(items), after);
    // The path must also come back out of the caption, without the "&1 " in front of it.
    QCOMPARE(RecentPath(items.first().Caption), added);
}

void TestRecentFiles::menusAndReopen()
{
    const QString a = testsupport::WriteFile(QStringLiteral("recent/a.html"), "<P>a\r\n");
    const QString b = testsupport::WriteFile(QStringLiteral("recent/b.html"), "<P>b\r\n");
    // The submenu is disabled while its list is empty; the first file added enables it.
    QVERIFY(!f->Item(QStringLiteral("DerniersFichiers1"))->isEnabled());
    f->AddRecentFile(a);
    f->AddRecentFile(b);
    QVERIFY(f->Item(QStringLiteral("DerniersFichiers1"))->isEnabled());
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 ") + b);
    QCOMPARE(f->Item(QStringLiteral("L2"))->text(), QStringLiteral("&2 ") + a);
    QVERIFY(f->Item(QStringLiteral("L2"))->isVisible());
    QVERIFY(!f->Item(QStringLiteral("L3"))->isVisible());
    // Choosing the second entry opens it and brings it to the top.
    f->Item(QStringLiteral("L2"))->trigger();
    QVERIFY(f->ActiveMDIChild());
    QCOMPARE(f->ActiveMDIChild()->Caption(), a);
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 ") + a);
    QCOMPARE(f->Item(QStringLiteral("L2"))->text(), QStringLiteral("&2 ") + b);
    // The projects' list of four.
    for (int i = 1; i <= 5; ++i)
        f->AddRecentProject(QStringLiteral("/site/p%1.proj").arg(i));
    QVERIFY(f->Item(QStringLiteral("Derniersprojets1"))->isEnabled());
    // Five projects went into four slots: p5, the last one added, is on top, p1 has dropped out,
    // and p2 is left in the fourth.
    QCOMPARE(f->Item(QStringLiteral("P1"))->text(), QStringLiteral("&1 /site/p5.proj"));
    QCOMPARE(f->Item(QStringLiteral("P4"))->text(), QStringLiteral("&4 /site/p2.proj"));
}

TAVRION_TEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
