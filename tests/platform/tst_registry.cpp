/*
 * Checks TRegIniFile, a store of named values in sections, with a file for each registry-like key.
 * What one instance writes another must read back, a missing or unusable value must give the
 * caller's default, and file names must keep their exact bytes even where these are not valid
 * UTF-8. The tests that store values each use a key of their own, so they do not see one
 * another's.
 */
#include "TestSupport.h"

#include "platform/Registry.h"
#include "platform/shell/ShellNamespace.h"

#include <QFile>

class TestRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsAcrossInstances();
    void defaultsAndBadValues();
    void keysAreSeparateFiles();
    void fileNamesKeepTheirBytes_data();
    void fileNamesKeepTheirBytes();
};

void TestRegistry::roundTripsAcrossInstances()
{
    const QString key = QStringLiteral("\\Software\\Kestrova Media\\Tavrion");
    {
        // This instance is destroyed at the end of the block, so the values read below have
        // outlived the object that wrote them.
        TRegIniFile reg(key);
        // Comma, quotes, semicolon and equals sign can all carry meaning in an ini file, so they
        // must be escaped there and restored on reading.
        reg.WriteString(QStringLiteral("Browser"), QStringLiteral("Name"), QStringLiteral("/usr/bin/firefox, \"x\"; y=1"));
        reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), -100);
        reg.WriteBool(QStringLiteral("File"), QStringLiteral("Backup"), true);
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("1"), QStringLiteral("/tmp/a b/c.html"));
        reg.WriteString(QStringLiteral("Font"), QStringLiteral("MarkupColor"), QStringLiteral("#000080"));
        // The slash is part of both names and must not split them into further levels.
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
    // ReadSection lists the names in a section, here "1", and not the values stored under them.
    QCOMPARE(reg.ReadSection(QStringLiteral("Last Files")), QStringList{QStringLiteral("1")});
    QVERIFY(reg.ValueExists(QStringLiteral("Editor"), QStringLiteral("LeftMargin")));
    // DeleteKey takes away a single value, while EraseSection below empties a whole section.
    reg.DeleteKey(QStringLiteral("Editor"), QStringLiteral("LeftMargin"));
    QVERIFY(!reg.ValueExists(QStringLiteral("Editor"), QStringLiteral("LeftMargin")));
    reg.EraseSection(QStringLiteral("Last Files"));
    QVERIFY(reg.ReadSection(QStringLiteral("Last Files")).isEmpty());
    QVERIFY(reg.Flush());
}

void TestRegistry::defaultsAndBadValues()
{
    TRegIniFile reg(QStringLiteral("\\Software\\Kestrova Media\\Defaults"));
    // Nothing has been written under this key yet, so these three reads return the default passed
    // in.
    QCOMPARE(reg.ReadString(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Arial")), QStringLiteral("Arial"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("Font"), QStringLiteral("Size"), 9), 9);
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), true);
    // Text that is no number counts like a missing value: the read gives the default 9, not 0.
    reg.WriteString(QStringLiteral("Font"), QStringLiteral("Size"), QStringLiteral("big"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("Font"), QStringLiteral("Size"), 9), 9);
    // The default is the opposite of what is stored, so falling back to it would show.
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral("0"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), false);
    // A file edited by hand may spell the values out.
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral("false"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), false);
    // A leading blank and a capital letter are accepted; the default is false here, so true can
    // only come from the stored text.
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral(" True"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false), true);
    // A word that is neither true nor false leaves the decision to the default.
    reg.WriteString(QStringLiteral("Tavrion"), QStringLiteral("Tips"), QStringLiteral("maybe"));
    QCOMPARE(reg.ReadBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), true), true);
}

void TestRegistry::keysAreSeparateFiles()
{
    // The last two parts of the key give the folder and the file name. The second key begins with
    // the whole of the first and still gets its own file.
    const QString a = TRegIniFile::StorageFile(QStringLiteral("\\Software\\Kestrova Media\\Tavrion"));
    const QString b = TRegIniFile::StorageFile(QStringLiteral("\\Software\\Kestrova Media\\TavrionFTP"));
    QVERIFY(a.endsWith(QLatin1String("/Kestrova Media/Tavrion.conf")));
    QVERIFY(b.endsWith(QLatin1String("/Kestrova Media/TavrionFTP.conf")));
    // The storage lies under the scratch folder, which keeps the tests away from the user's own
    // settings.
    QVERIFY(a.startsWith(testsupport::ScratchFolder()));
}

void TestRegistry::fileNamesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("name"); // the path's bytes
    QTest::addColumn<bool>("asText");     // stored as WriteString stores it
    QTest::newRow("ASCII") << QByteArray("/site/index.html") << true;
    QTest::newRow("UTF-8") << QByteArray("/site/caf\xc3\xa9 \xe2\x82\xac.html") << true;
    QTest::newRow("a new line and quotes") << QByteArray("/site/a\n\"b\";=c.html") << true;
    QTest::newRow("Windows-1252") << QByteArray("/site/caf\xe9.html") << false;
    // The first two bytes of a three-byte sequence, with the third missing.
    QTest::newRow("a cut sequence") << QByteArray("/site/\xe2\x82.html") << false;
    // These bytes would give U+DCE9, a lone surrogate, which UTF-8 does not allow.
    QTest::newRow("an escaped surrogate") << QByteArray("/site/\xed\xb3\xa9.html") << false;
}

void TestRegistry::fileNamesKeepTheirBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, asText);
    const QString key = QStringLiteral("\\Software\\Kestrova Media\\Names");
    const QString path = platform::shell::DecodeFileName(name);
    // The file from the previous row must go, as the check below relies on the position of its
    // lines.
    QFile::remove(TRegIniFile::StorageFile(key));
    {
        TRegIniFile reg(key);
        // The same path is stored both ways, under "1" as a file name and under "2" as plain text,
        // so that the two stored forms can be compared.
        reg.WriteFileName(QStringLiteral("Last Files"), QStringLiteral("1"), path);
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("2"), path);
    }
    QFile file(TRegIniFile::StorageFile(key));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size() >= 3, true);
    // A name in UTF-8 is stored as before, so that what earlier versions
    // wrote and read stays as it was.
    QCOMPARE(lines.at(1).mid(1) == lines.at(2).mid(1), asText);
    TRegIniFile reg(key);
    // Encoding the path again and comparing bytes shows that nothing was lost, which comparing
    // text alone would not prove for invalid UTF-8.
    QCOMPARE(platform::shell::EncodeFileName(reg.ReadFileName(QStringLiteral("Last Files"), QStringLiteral("1"), QString())),
             name);
    // A name written as plain text must also be readable as a file name; this is asked only of the
    // rows whose bytes are valid UTF-8.
    if (asText)
        QCOMPARE(reg.ReadFileName(QStringLiteral("Last Files"), QStringLiteral("2"), QString()), path);
    QCOMPARE(reg.ReadFileName(QStringLiteral("Last Files"), QStringLiteral("3"), QStringLiteral("none")),
             QStringLiteral("none"));
}

TAVRION_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
