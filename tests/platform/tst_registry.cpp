#include "TestSupport.h"

#include "platform/Registry.h"

class TestRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsAcrossInstances();
    void defaultsAndBadValues();
    void keysAreSeparateFiles();
};

void TestRegistry::roundTripsAcrossInstances()
{
    const QString key = QStringLiteral("\\Software\\Kestrova Media\\Tavrion");
    {
        TRegIniFile reg(key);
        reg.WriteString(QStringLiteral("Browser"), QStringLiteral("Name"), QStringLiteral("/usr/bin/firefox, \"x\"; y=1"));
        reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), -100);
        reg.WriteBool(QStringLiteral("File"), QStringLiteral("Backup"), true);
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("1"), QStringLiteral("/tmp/a b/c.html"));
        reg.WriteString(QStringLiteral("Font"), QStringLiteral("MarkupColor"), QStringLiteral("#000080"));
        reg.WriteString(QStringLiteral("A/B"), QStringLiteral("x/y"), QStringLiteral("slash"));
    }
    TRegIniFile reg(key);
    QCOMPARE(reg.ReadString(QStringLiteral("Browser"), QStringLiteral("Name"), QString()),
             QStringLiteral("/usr/bin/firefox, \"x\"; y=1"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 0), -100);
    QCOMPARE(reg.ReadBool(QStringLiteral("File"), QStringLiteral("Backup"), false), true);
    QCOMPARE(reg.ReadString(QStringLiteral("Last Files"), QStringLiteral("1"), QString()), QStringLiteral("/tmp/a b/c.html"));
    QCOMPARE(reg.ReadString(QStringLiteral("Font"), QStringLiteral("MarkupColor"), QString()), QStringLiteral("#000080"));
    QCOMPARE(reg.ReadString(QStringLiteral("A/B"), QStringLiteral("x/y"), QString()), QStringLiteral("slash"));
    QCOMPARE(reg.ReadSection(QStringLiteral("Last Files")), QStringList{QStringLiteral("1")});
    QVERIFY(reg.ValueExists(QStringLiteral("Editor"), QStringLiteral("LeftMargin")));
    reg.DeleteKey(QStringLiteral("Editor"), QStringLiteral("LeftMargin"));
    QVERIFY(!reg.ValueExists(QStringLiteral("Editor"), QStringLiteral("LeftMargin")));
    reg.EraseSection(QStringLiteral("Last Files"));
    QVERIFY(reg.ReadSection(QStringLiteral("Last Files")).isEmpty());
    QVERIFY(reg.Flush());
}

void TestRegistry::defaultsAndBadValues()
{
    TRegIniFile reg(QStringLiteral("\\Software\\Kestrova Media\\Defaults"));
    QCOMPARE(reg.ReadString(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Arial")), QStringLiteral("Arial"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("Font"), QStringLiteral("Size"), 9), 9);
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), true);
    reg.WriteString(QStringLiteral("Font"), QStringLiteral("Size"), QStringLiteral("big"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("Font"), QStringLiteral("Size"), 9), 9);
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral("0"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), false);
    // A file edited by hand may spell the values out.
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral("false"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), false);
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral(" True"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false), true);
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral("maybe"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), true);
}

void TestRegistry::keysAreSeparateFiles()
{
    const QString a = TRegIniFile::StorageFile(QStringLiteral("\\Software\\Kestrova Media\\Tavrion"));
    const QString b = TRegIniFile::StorageFile(QStringLiteral("\\Software\\Kestrova Media\\TavrionFTP"));
    QVERIFY(a.endsWith(QLatin1String("/Kestrova Media/Tavrion.conf")));
    QVERIFY(b.endsWith(QLatin1String("/Kestrova Media/TavrionFTP.conf")));
    QVERIFY(a.startsWith(testsupport::ScratchFolder()));
}

TAVRION_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
