/*
 * Pins down how TIniFile reads values and which bytes it writes. The slots mostly compare the
 * complete file and not single values, because line ends, the order of entries, comments and the
 * encoding all have to survive a write. Files on disk go to the scratch folder under names of
 * their own, so the slots do not depend on each other. The in-memory form serves to compare
 * results byte for byte without a file.
 */
#include "TestSupport.h"

#include "platform/IniFile.h"

#include <unistd.h>

class TestIniFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsAsProfileFunctions_data();
    void readsAsProfileFunctions();
    void writesExactBytes();
    void writeKeepsTheRestOfTheFile();
    void encodingsSurvive();
    void writtenReadsBackAsWritten_data();
    void writtenReadsBackAsWritten();
    void entriesWriteAsOneWriteEach_data();
    void entriesWriteAsOneWriteEach();
    void failedWriteLeavesFileAlone();
    void missingFile();
};

void TestIniFile::readsAsProfileFunctions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // One file serves most rows: it has Button1 twice, button2 in lower case, and values with
    // paired, unpaired and inner quotes.
    const QByteArray basic = "[Button1]\r\nHint=Bold\r\nContent=\"<B>\",\"</B>\"\r\n"
                             "  Spaced  =  padded value  \r\n;Hint=comment\r\nSingle='quoted'\r\n"
                             "Half=\"open\r\nCommas=a,b,\"c d\"\r\n[button2]\r\nHint=Second\r\n[Button1]\r\nLate=1\r\n";
    QTest::newRow("plain") << basic << "Button1" << "Hint" << "Bold";
    QTest::newRow("case-insensitive names") << basic << "BUTTON1" << "hint" << "Bold";
    // Only the first and the last quote go, as one pair around the whole value; the text between
    // them is not parsed as a list.
    QTest::newRow("outer quotes go, inner stay") << basic << "Button1" << "Content" << "<B>\",\"</B>";
    QTest::newRow("blanks around name and value") << basic << "Button1" << "spaced" << "padded value";
    QTest::newRow("single quotes") << basic << "Button1" << "Single" << "quoted";
    // The value begins with a quote but does not end with one, so nothing is stripped.
    QTest::newRow("unmatched quote kept") << basic << "Button1" << "Half" << "\"open";
    QTest::newRow("commas are not split") << basic << "Button1" << "Commas" << "a,b,\"c d\"";
    QTest::newRow("other section") << basic << "Button2" << "Hint" << "Second";
    QTest::newRow("comment is no key") << basic << "Button2" << ";Hint" << "<default>";
    // Late stands under the second [Button1], which is never searched, so the default comes back.
    QTest::newRow("only the first section of a name") << basic << "Button1" << "Late" << "<default>";
    QTest::newRow("missing key") << basic << "Button1" << "Nothing" << "<default>";
    QTest::newRow("missing section") << basic << "Button9" << "Hint" << "<default>";
    QTest::newRow("LF line ends") << QByteArray("[S]\nk=v\n") << "S" << "k" << "v";
    QTest::newRow("no final line end") << QByteArray("[S]\r\nk=v") << "S" << "k" << "v";
    // A key that is present with nothing after the equals sign yields an empty string, not the
    // default.
    QTest::newRow("empty value") << QByteArray("[S]\r\nk=\r\n") << "S" << "k" << "";
    QTest::newRow("quotes only") << QByteArray("[S]\r\nk=\"\"\r\n") << "S" << "k" << "";
    QTest::newRow("long value not cut") << QByteArray("[S]\r\nk=" + QByteArray(5000, 'x') + "\r\n") << "S" << "k"
                                        << QString(5000, u'x');
}

void TestIniFile::readsAsProfileFunctions()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The row's name becomes the file's name, so every row reads a file of its own.
    const QString path = testsupport::WriteFile(QStringLiteral("read/%1.ini").arg(QTest::currentDataTag()), file);
    const TIniFile ini(path);
    // The default is a text that no row has as a value, which keeps an empty value apart from a
    // missing key.
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("<default>")), expected);
}

void TestIniFile::writesExactBytes()
{
    // The folder is new and holds no buttons.ini, so the first write has to create the file.
    const QString path = testsupport::NewFolder(QStringLiteral("write")) + QStringLiteral("/buttons.ini");
    TIniFile ini(path);
    QVERIFY(ini.WriteString(QStringLiteral("Button1"), QStringLiteral("Name"), QStringLiteral("BMP_CUSTOM3")));
    QVERIFY(ini.WriteString(QStringLiteral("Button1"), QStringLiteral("Hint"), QStringLiteral("Bold")));
    QVERIFY(ini.WriteInteger(QStringLiteral("Button1"), QStringLiteral("Icon"), 2));
    // The value brings its own quotes and is written as it stands. Reading takes off just the
    // outer pair, so the doubled quotes inside come back still doubled.
    QVERIFY(ini.WriteString(QStringLiteral("Button1"), QStringLiteral("Content"), QStringLiteral("\"<B class=\"\"x\"\">\"")));
    // A null string writes "Hint=" with nothing after it; it does not remove the key, as a null
    // value does in the Windows profile functions.
    QVERIFY(ini.WriteString(QStringLiteral("Button2"), QStringLiteral("Hint"), QString()));
    // Section and key are matched without regard to case. The value is replaced in place, so the
    // line keeps its spelling "Hint" and its position between Name and Icon.
    QVERIFY(ini.WriteString(QStringLiteral("button1"), QStringLiteral("HINT"), QStringLiteral("Bolder")));
    QCOMPARE(testsupport::ReadFile(path),
             QByteArray("[Button1]\r\nName=BMP_CUSTOM3\r\nHint=Bolder\r\nIcon=2\r\n"
                        "Content=\"<B class=\"\"x\"\">\"\r\n[Button2]\r\nHint=\r\n"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Button1"), QStringLiteral("Icon"), 0), 2);
    QCOMPARE(ini.ReadString(QStringLiteral("Button1"), QStringLiteral("Content"), QString()),
             QStringLiteral("<B class=\"\"x\"\">"));
}

void TestIniFile::writeKeepsTheRestOfTheFile()
{
    const QByteArray before = "; custom buttons\r\n[Other]\r\nx = 1\r\n\r\n[Button1]\r\nHint=A\r\n\r\n[Tail]\r\ny=2\r\n";
    const QString path = testsupport::WriteFile(QStringLiteral("keep.ini"), before);
    TIniFile ini(path);
    // A new key goes after the section's last entry and before the blank line that separates it
    // from [Tail].
    QVERIFY(ini.WriteString(QStringLiteral("Button1"), QStringLiteral("Icon"), QStringLiteral("1")));
    // The existing spelling of the key wins over the caller's, and the line is written anew
    // without the blanks: "x = 1" becomes "x=3".
    QVERIFY(ini.WriteString(QStringLiteral("Other"), QStringLiteral("X"), QStringLiteral("3")));
    QCOMPARE(testsupport::ReadFile(path),
             QByteArray("; custom buttons\r\n[Other]\r\nx=3\r\n\r\n[Button1]\r\nHint=A\r\nIcon=1\r\n\r\n[Tail]\r\ny=2\r\n"));
    // Deleting the only key leaves the section's header, which is why Tail is still listed below.
    QVERIFY(ini.DeleteKey(QStringLiteral("Tail"), QStringLiteral("y")));
    // The section goes with its header, its entries and the blank line after them; the comment
    // above the header stays.
    QVERIFY(ini.EraseSection(QStringLiteral("other")));
    QCOMPARE(testsupport::ReadFile(path), QByteArray("; custom buttons\r\n[Button1]\r\nHint=A\r\nIcon=1\r\n\r\n[Tail]\r\n"));
    QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("Button1"), QStringLiteral("Tail")}));
    QCOMPARE(ini.ReadSection(QStringLiteral("Button1")), (QStringList{QStringLiteral("Hint"), QStringLiteral("Icon")}));
}

void TestIniFile::encodingsSurvive()
{
    // A Windows-1252 file stays Windows-1252; a UTF-8 one stays UTF-8.
    const QString latin = testsupport::WriteFile(QStringLiteral("latin.ini"), "[S]\r\nk=caf\xE9\r\n");
    // The byte E9 followed by a line end is not valid UTF-8, so the file is read as Windows-1252.
    TIniFile a(latin);
    QCOMPARE(a.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("café"));
    // The euro sign exists in Windows-1252 as byte 80, so this write gives no reason to change the
    // encoding.
    QVERIFY(a.WriteString(QStringLiteral("S"), QStringLiteral("n"), QStringLiteral("€")));
    QCOMPARE(testsupport::ReadFile(latin), QByteArray("[S]\r\nk=caf\xE9\r\nn=\x80\r\n"));

    const QString utf8 = testsupport::WriteFile(QStringLiteral("utf8.ini"), "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n");
    TIniFile b(utf8);
    QCOMPARE(b.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("café"));
    // These characters have no place in Windows-1252; they survive only if the file is still
    // written as UTF-8.
    QVERIFY(b.WriteString(QStringLiteral("S"), QStringLiteral("n"), QStringLiteral("日本")));
    // A new object reads the file again, so the check does not rest on anything the writing object
    // holds.
    QCOMPARE(TIniFile(utf8).ReadString(QStringLiteral("S"), QStringLiteral("n"), QString()), QStringLiteral("日本"));
}

// In the first row, 97 on its own is not valid UTF-8, so Hint's bytes EF BB BF are three
// Windows-1252 characters. With Icon set to 0 those bytes alone would be valid UTF-8 and read as
// something else, so the file has to be converted: each character becomes two bytes, C3 AF, C2 BB
// and C2 BF.
void TestIniFile::writtenReadsBackAsWritten_data()
{
    // Files whose values, written back, must read the same: the bytes may
    // change encoding, never meaning.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written"); // the file after the write
    // Windows-1252 only through its last byte: once that value is
    // replaced, the rest would pass for UTF-8.
    QTest::newRow("Windows-1252 bytes that pass for UTF-8")
        << QByteArray("[S]\nHint=\xEF\xBB\xBF\nIcon=\x97") << QByteArray("[S]\r\nHint=\xC3\xAF\xC2\xBB\xC2\xBF\r\nIcon=0\r\n");
    // E9 before a line end stays invalid as UTF-8 even after Icon is replaced, so the encoding can
    // stay; only the line ends change to CR LF.
    QTest::newRow("still Windows-1252") << QByteArray("[S]\nk=caf\xE9\nIcon=\x97")
                                        << QByteArray("[S]\r\nk=caf\xE9\r\nIcon=0\r\n");
    QTest::newRow("UTF-8 keeps its mark") << QByteArray("\xEF\xBB\xBF[S]\nk=\xC3\xA9\nIcon=1")
                                          << QByteArray("\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\r\nIcon=0\r\n");
    // The first three bytes look like the UTF-8 mark, but the lone 97 makes the file Windows-1252
    // and them part of its text. Left unchanged once the 97 is gone, they would be taken for a
    // mark and vanish from the text, so they are converted too.
    QTest::newRow("Windows-1252 text starting with what reads as a mark")
        << QByteArray("\xEF\xBB\xBF;c\n[S]\nIcon=\x97") << QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF;c\r\n[S]\r\nIcon=0\r\n");
}

void TestIniFile::writtenReadsBackAsWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    const QString path = testsupport::WriteFile(QStringLiteral("back/%1.ini").arg(QTest::currentDataTag()), file);
    TIniFile ini(path);
    // Every entry as section/key=value, read before the write; the same list is built afterwards
    // and compared.
    QStringList before;
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section))
            before << section + u'/' + key + u'=' + ini.ReadString(section, key, QString());
    QVERIFY(ini.WriteString(ini.ReadSections().value(0), QStringLiteral("Icon"), QStringLiteral("0")));
    QCOMPARE(testsupport::ReadFile(path), written);
    QStringList after;
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section))
            after << section + u'/' + key + u'=' + ini.ReadString(section, key, QString());
    // The one intended change is applied to the old list, so that any other difference between the
    // lists fails the test.
    before.replaceInStrings(QRegularExpression(QStringLiteral("/Icon=.*$")), QStringLiteral("/Icon=0"));
    QCOMPARE(after, before);

    // Held in memory, the same bytes.
    TIniFile memory = TIniFile::InMemory(file);
    // The same write on the same bytes without a file; the encoding decision must not depend on
    // the disk.
    QVERIFY(memory.WriteString(memory.ReadSections().value(0), QStringLiteral("Icon"), QStringLiteral("0")));
    QCOMPARE(memory.Bytes(), written);
}

void TestIniFile::entriesWriteAsOneWriteEach_data()
{
    // Several entries written together give the bytes of the same writes
    // one by one, however the sections lie in the file.
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("sections in another case, doubled, apart")
        << QByteArray("; head\r\n[other]\r\nHint=o\r\n[BUTTON2]\r\n\r\nicon=7\r\n[Button1]\r\nHint=a\r\n"
                      "[button2]\r\nHint=late\r\n[Tail]\r\nx=1\r\n");
    // A key written over turns into a section's line: the section's other
    // keys go before it.
    QTest::newRow("a key that becomes a section")
        << QByteArray("[Button1]\r\n[x=1\r\nHint=h\r\n[Button3]\r\nIcon=1\r\n");
    // Puts 500 entries ahead of the place where the new sections go.
    QTest::newRow("many lines before") << QByteArray("[Big]\r\n").append(QByteArray("k=v\r\n").repeated(500));
}

void TestIniFile::entriesWriteAsOneWriteEach()
{
    QFETCH(QByteArray, file);
    // Four sections by five keys make 20 entries. Button1 comes twice and "hint" repeats "Hint" in
    // another case, so later entries overwrite earlier ones of the same batch. The value for "[x"
    // in Button1 is "Button1/[x]", which gives the line "[x=Button1/[x]": it opens and closes with
    // a bracket and so reads as a section header.
    QList<TIniFile::Entry> entries;
    for (const char *section : {"Button1", "button2", "Button3", "Button1"})
        for (const char *key : {"[x", "Hint", "Icon", "New", "hint"})
            entries << TIniFile::Entry{QLatin1String(section), QLatin1String(key),
                                       QLatin1String(section) + u'/' + QLatin1String(key) + QLatin1String("]")};
    TIniFile together = TIniFile::InMemory(file);
    QVERIFY(together.WriteEntries(entries));
    // The reference result: the same entries in the same order, each through WriteString.
    TIniFile apart = TIniFile::InMemory(file);
    for (const TIniFile::Entry &e : entries)
        QVERIFY(apart.WriteString(e.Section, e.Ident, e.Value));
    QCOMPARE(together.Bytes(), apart.Bytes());
    // Makes sure that the line which reads as a header was really produced; equal bytes alone
    // would not show it.
    QVERIFY(together.Bytes().contains("[x=Button1/[x]\r\n"));
}

void TestIniFile::failedWriteLeavesFileAlone()
{
    // A file that cannot be replaced: its name is taken by a folder.
    const QString folder = testsupport::NewFolder(QStringLiteral("blocked"));
    const QString path = folder + QStringLiteral("/x.ini");
    // A folder takes the file's name, so the write fails whatever the user's rights, even for the
    // superuser.
    QVERIFY(QDir().mkpath(path));
    TIniFile blocked(path);
    QVERIFY(!blocked.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w")));
    QVERIFY(!blocked.LastError().isEmpty());
    // Removing from a file that cannot be read is no success either.
    QVERIFY(!blocked.DeleteKey(QStringLiteral("S"), QStringLiteral("k")));
    QVERIFY(!blocked.EraseSection(QStringLiteral("S")));
    QVERIFY(QFileInfo(path).isDir());

    // A file in a folder that refuses writing keeps its bytes.
    if (::geteuid() == 0)
        return; // folder permissions do not bind the superuser
    const QString roFolder = testsupport::NewFolder(QStringLiteral("ro"));
    const QString roPath = roFolder + QStringLiteral("/x.ini");
    const QByteArray before = "[S]\r\nk=v\r\n";
    {
        QFile f(roPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Only the folder loses its write permission; the file itself stays writable by its owner. An
    // overwrite in place would therefore succeed and fail this test, while creating a new file
    // beside it is refused.
    QFile::setPermissions(roFolder, QFile::ReadOwner | QFile::ExeOwner);
    TIniFile ini(roPath);
    const bool written = ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w"));
    // The permission comes back before the result is checked: a failing QVERIFY leaves the
    // function at once, and the folder would stay read-only and its contents could not be removed.
    QFile::setPermissions(roFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(testsupport::ReadFile(roPath), before);
}

void TestIniFile::missingFile()
{
    const TIniFile ini(testsupport::ScratchFolder() + QStringLiteral("/none/missing.ini"));
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 7), 7);
    // A file that does not exist counts as empty: the defaults are returned and no error is
    // recorded, unlike the failed write to a blocked path above.
    QVERIFY(ini.LastError().isEmpty());
}

TAVRION_TEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
