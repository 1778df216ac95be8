/*
 * Checks how up to ten custom buttons travel between an INI file, the RButton array and the main
 * window's menus. Most tests put a small file in the scratch folder, pass it through
 * WriteCustomButtons or ReadCustomButtonsFrom, and compare the stored bytes or the buttons read
 * back. Each button has a section, Button1 to Button10, and reading stops at the first one with an
 * empty Hint. Content with several lines is stored as a comma list, which has its own tests, as
 * have the shortcut texts. The window tests must set the program's INI path before they build a
 * TMainForm, because the form reads its buttons while it is constructed.
 */
#include "TestSupport.h"

#include "app/CustomButtons.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QAction>

// A plain QObject rather than a fixture with a ready window: the tests that need a TMainForm build
// it themselves once their INI file is in place.
class TestCustomButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commaText_data();
    void commaText();
    void buttonsRoundTrip_data();
    void buttonsRoundTrip();
    void wholeFileBytesAndOtherSections();
    void oldProgramFileReadsLineForLine();
    void windows1252FileTakesUtf8WhenNeeded();
    void writtenButtonsReadBackTheSame();
    void unwritableFileChangesNothing();
    void readsButtonsUntilFirstEmptyHint();
    void contentDecodingByIcon();
    void shortcuts_data();
    void shortcuts();
    void mainWindowReadsAndListsTheButtons();
    void unreadableFileIsReported();
};

void TestCustomButtons::commaText_data()
{
    // The lines of a text, their comma list as stored, and back.
    QTest::addColumn<QStringList>("lines");
    // The stored form has to be exact as well as readable, since each row is checked in both
    // directions.
    QTest::addColumn<QString>("stored");
    QTest::newRow("letter and two words") << QStringList{"a", "b c"} << R"(a,"b c")";
    QTest::newRow("one line") << QStringList{"<B>"} << "<B>";
    // No lines give an empty text, while one empty line gives a pair of quotes; without that
    // difference the two could not be told apart when read back.
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("one empty line") << QStringList{""} << R"("")";
    // A line with a blank or a double quote in it is put in quotes and its own quotes are doubled,
    // so HREF="x" becomes HREF=""x"". The plain word end stays bare.
    QTest::newRow("doubled quotes") << QStringList{R"(<A HREF="x">)", "end"} << R"("<A HREF=""x"">",end)";
    QTest::newRow("commas") << QStringList{"a,b", ","} << R"("a,b",",")";
    // A lone double quote becomes four: the enclosing pair with the doubled character between
    // them.
    QTest::newRow("one-character quoted lines") << QStringList{" ", "\"", "x"} << R"(" ","""",x)";
    QTest::newRow("empty middle and last") << QStringList{"a", "", "b", ""} << R"(a,"",b,"")";
    // A tab at either end forces quotes just as a blank does.
    QTest::newRow("tabs") << QStringList{"\tindented", "end\t"} << "\"\tindented\",\"end\t\"";
    // Single quotes have no meaning in the list: 'x' stays bare, and ' y ' is quoted only for its
    // blanks.
    QTest::newRow("single quotes around") << QStringList{"'x'", "' y '"} << R"('x',"' y '")";
    QTest::newRow("non-Latin") << QStringList{QString::fromUtf8("\u65e5\u672c"), QString::fromUtf8("\u00e9t\u00e9")}
                               << QString::fromUtf8("\u65e5\u672c,\u00e9t\u00e9");
}

void TestCustomButtons::commaText()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, stored);
    // Checked both ways, so a mistake made alike in writing and reading cannot cancel itself out.
    QCOMPARE(CommaText(lines), stored);
    QCOMPARE(CommaTextLines(stored), lines);
}

// Declared ahead because tests above its definition already use it.
static QString WriteIni(const QString &Name, const QByteArray &Text);

namespace {
// Builds a button the way a read would deliver it, with the glyph derived from the icon, so that
// it can be compared field by field with one read from a file.
RButton Button(const QString &Title, const QString &Shortcut, int Icon, const QString &Content,
               const QString &End = QString())
{
    RButton b;
    b.Title = Title;
    b.ShortcutText = Shortcut;
    b.Icon = Icon;
    // Icon 1 gives BMP_CUSTOM2, icon 2 gives BMP_CUSTOM3, and every other value BMP_CUSTOM1.
    b.Glyph = Icon == 1 ? QStringLiteral("BMP_CUSTOM2") : Icon == 2 ? QStringLiteral("BMP_CUSTOM3") : QStringLiteral("BMP_CUSTOM1");
    b.Content = Content;
    b.ContentEnd = End;
    return b;
}

using Buttons = std::array<RButton, 10>;

// Compares all six fields that Button fills in; a field added to RButton must be added here too,
// or the round trips would not notice its loss.
bool Same(const RButton &A, const RButton &B)
{
    return A.Title == B.Title && A.ShortcutText == B.ShortcutText && A.Icon == B.Icon && A.Glyph == B.Glyph
           && A.Content == B.Content && A.ContentEnd == B.ContentEnd;
}
} // namespace

// Lets Qt Test carry an RButton in a data column and fetch it again.
Q_DECLARE_METATYPE(RButton)

void TestCustomButtons::buttonsRoundTrip_data()
{
    // One button written to a fresh file: its Hint, Shortcut and Content
    // lines as stored, and the button read back equal.
    QTest::addColumn<RButton>("button");
    // Bytes rather than a QString, because the encoding in the file is part of what is checked.
    QTest::addColumn<QByteArray>("lines");
    // Hint is an ordinary INI value, while Content goes through the comma list and so gets its
    // quotes doubled.
    QTest::newRow("quotes") << Button("Link", "CTRL+L", 0, R"(<A HREF="x.html">)")
                            << QByteArray("Hint=Link\r\nShortcut=CTRL+L\r\nIcon=0\r\nContent=\"<A HREF=\"\"x.html\"\">\"\r\n");
    // The comma in Hint needs no quoting. In Content it does, because there a bare comma separates
    // lines: "x,y" is one line and z the next.
    QTest::newRow("commas") << Button("a, b", "CTRL+1", 0, "x,y\r\nz")
                            << QByteArray("Hint=a, b\r\nShortcut=CTRL+1\r\nIcon=0\r\nContent=\"x,y\",z\r\n");
    // Blanks at the ends of a Hint would be lost in an INI value, so the title is stored inside
    // quotes. In Content each line is quoted on its own.
    QTest::newRow("blanks at ends") << Button(" pad ", "CTRL+2", 0, "  two\r\nthree  ")
                                    << QByteArray("Hint=\" pad \"\r\nShortcut=CTRL+2\r\nIcon=0\r\nContent=\"  two\",\"three  \"\r\n");
    QTest::newRow("tabs") << Button("\tT", "CTRL+3", 0, "\t<LI>")
                          << QByteArray("Hint=\"\tT\"\r\nShortcut=CTRL+3\r\nIcon=0\r\nContent=\"\t<LI>\"\r\n");
    // Semicolon, equals sign and bracket have a meaning at the start of an INI line, not after the
    // key's own equals sign, so these values are stored bare.
    QTest::newRow("semicolon equals bracket") << Button(";x=[y]", "CTRL+4", 1, ";c\r\n=d\r\n[e]")
                                              << QByteArray("Hint=;x=[y]\r\nShortcut=CTRL+4\r\nIcon=1\r\nContent=;c,=d,[e]\r\n");
    // A title that already has quotes around it gets a second pair, so that one pair is left after
    // reading. The single quotes in Content stay as they are and still come back.
    QTest::newRow("quotes around") << Button("\"q\"", "CTRL+5", 0, "'s'")
                                   << QByteArray("Hint=\"\"q\"\"\r\nShortcut=CTRL+5\r\nIcon=0\r\nContent='s'\r\n");
    // Single quotes around a Hint also need the protecting double quotes, although the same text
    // in Content does not.
    QTest::newRow("single quotes around") << Button("'s'", "CTRL+6", 0, "x")
                                          << QByteArray("Hint=\"'s'\"\r\nShortcut=CTRL+6\r\nIcon=0\r\nContent=x\r\n");
    QTest::newRow("one-character lines") << Button("One", "CTRL+7", 0, "a\r\n \r\n\"")
                                         << QByteArray("Hint=One\r\nShortcut=CTRL+7\r\nIcon=0\r\nContent=a,\" \",\"\"\"\"\r\n");
    // The break at the end of the content counts as a last, empty line, so the list ends in a pair
    // of quotes and the break returns on reading.
    QTest::newRow("empty middle and last lines") << Button("Gaps", "CTRL+8", 0, "a\r\n\r\nb\r\n")
                                                 << QByteArray("Hint=Gaps\r\nShortcut=CTRL+8\r\nIcon=0\r\nContent=a,\"\",b,\"\"\r\n");
    // A fresh file takes these characters as UTF-8. The second line is quoted for its blank, not
    // for its letters.
    QTest::newRow("non-Latin") << Button(QString::fromUtf8("\u65e5\u672c"), "CTRL+9", 0, QString::fromUtf8("\u00e9\r\n\u03a9 x"))
                               << QByteArray("Hint=\xe6\x97\xa5\xe6\x9c\xac\r\nShortcut=CTRL+9\r\nIcon=0\r\nContent=\xc3\xa9,\"\xce\xa9 x\"\r\n");
    // Icon 2 is the case with an end text, stored under its own key and without list quoting.
    QTest::newRow("icon 2") << Button("Bold", "CTRL+SHIFT+B", 2, "<B CLASS=\"a b\">", "</B>")
                            << QByteArray("Hint=Bold\r\nShortcut=CTRL+SHIFT+B\r\nIcon=2\r\nContent=\"<B CLASS=\"\"a b\"\">\"\r\nContentEnd=</B>\r\n");
}

void TestCustomButtons::buttonsRoundTrip()
{
    QFETCH(RButton, button);
    QFETCH(QByteArray, lines);
    // The row's name goes into the file name so that rows do not share a file, and any leftover is
    // removed first because writing keeps what a file already holds.
    const QString path = testsupport::ScratchFolder() + QStringLiteral("/roundtrip-%1.ini").arg(QTest::currentDataTag());
    QFile::remove(path);
    Buttons written;
    written[0] = button;
    TIniFile ini(path);
    QVERIFY(WriteCustomButtons(ini, written));
    const QByteArray bytes = testsupport::ReadFile(path);
    QVERIFY2(bytes.contains(lines), bytes.constData());
    Buttons read;
    // A new TIniFile does the reading, so the result does not rest on anything held by the object
    // that wrote.
    ReadCustomButtonsFrom(TIniFile(path), read);
    QVERIFY(Same(read[0], button));
    // Only slot 0 was filled, so the next one must come back empty.
    QVERIFY(read[1].Title.isEmpty());
}

void TestCustomButtons::wholeFileBytesAndOtherSections()
{
    // Ten buttons over a file holding other sections and an old button set:
    // the buttons' keys are replaced in place, everything else stays.
    const QString path = WriteIni(QStringLiteral("ten"), "; settings\r\n[Other]\r\nKey=kept\r\n"
                                                        "[Button1]\r\nName=BMP_CUSTOM1\r\nHint=Old\r\n");
    Buttons ten;
    // Icons cycle through 0, 1 and 2, and only icon 2 gets an end text. The digit is taken modulo
    // 10, so the tenth button, i = 9, has CTRL+0, icon 0 and content x9.
    for (int i = 0; i < 10; ++i)
        ten[size_t(i)] = Button(QStringLiteral("B%1").arg(i + 1), QStringLiteral("CTRL+%1").arg((i + 1) % 10), i % 3,
                                QStringLiteral("x%1").arg(i), i % 3 == 2 ? QStringLiteral("y") : QString());
    TIniFile ini(path);
    QVERIFY(WriteCustomButtons(ini, ten));
    const QByteArray bytes = testsupport::ReadFile(path);
    // Name and Hint keep their places in the section, the missing keys are added after them, and
    // Button2 follows as a new section.
    QVERIFY(bytes.startsWith("; settings\r\n[Other]\r\nKey=kept\r\n[Button1]\r\nName=BMP_CUSTOM1\r\nHint=B1\r\n"
                             "Shortcut=CTRL+1\r\nIcon=0\r\nContent=x0\r\nContentEnd=\r\n[Button2]\r\n"));
    QVERIFY(bytes.endsWith("[Button10]\r\nName=BMP_CUSTOM1\r\nHint=B10\r\nShortcut=CTRL+0\r\nIcon=0\r\n"
                           "Content=x9\r\nContentEnd=\r\n"));
    Buttons read;
    ReadCustomButtonsFrom(TIniFile(path), read);
    for (int i = 0; i < 10; ++i)
        QVERIFY2(Same(read[size_t(i)], ten[size_t(i)]), qPrintable(QString::number(i)));

    // Erasing: empty slots are written with an empty Hint and nothing else.
    Buttons two;
    // B1 stays in slot 0, B3 moves up to slot 1 and the other eight are empty, as after a deletion
    // by the user.
    two[0] = ten[0];
    two[1] = ten[2];
    QVERIFY(WriteCustomButtons(ini, two));
    const QByteArray after = testsupport::ReadFile(path);
    // Slot 3 held B3 with icon 2, content x2 and end text y. Every key is still there but emptied,
    // with the icon back at 0, so nothing of the old button can reappear.
    QVERIFY(after.contains("[Button3]\r\nName=\r\nHint=\r\nShortcut=\r\nIcon=0\r\nContent=\r\nContentEnd=\r\n[Button4]"));
    QCOMPARE(TIniFile(path).ReadString(QStringLiteral("Other"), QStringLiteral("Key"), QString()), QStringLiteral("kept"));
    Buttons back;
    ReadCustomButtonsFrom(TIniFile(path), back);
    QVERIFY(Same(back[1], ten[2]));
    QVERIFY(back[2].Title.isEmpty());
}

void TestCustomButtons::oldProgramFileReadsLineForLine()
{
    // As the earlier writer stored them: the one-letter first line unquoted,
    // one-character quoted lines, an empty line in the middle.
    const QString path = WriteIni(QStringLiteral("old"), "[Button1]\r\nName=BMP_CUSTOM1\r\nHint=Table\r\nShortcut=CTRL+1\r\n"
                                                        "Icon=0\r\nContent=a,\"b c\",\" \",\"\",\"<TD ALIGN=\"\"x\"\">\"\r\nContentEnd=\r\n");
    Buttons read;
    ReadCustomButtonsFrom(TIniFile(path), read);
    // The list splits into a, "b c", one blank, an empty line and the TD tag with its doubled
    // quotes halved, joined by CR LF.
    QCOMPARE(read[0].Content, QStringLiteral("a\r\nb c\r\n \r\n\r\n<TD ALIGN=\"x\">"));
}

void TestCustomButtons::windows1252FileTakesUtf8WhenNeeded()
{
    // A lone byte E9 before a line break is not valid UTF-8, so this file has to be read as
    // Windows-1252.
    const QString path = WriteIni(QStringLiteral("cp1252"), "[Other]\r\nName=caf\xe9\r\n");
    Buttons b;
    b[0] = Button(QStringLiteral("caf\u00e9"), "CTRL+1", 0, "x");
    TIniFile ini(path);
    QVERIFY(WriteCustomButtons(ini, b));
    // The é of the new title fits the code page and is written as the single byte E9.
    QVERIFY(testsupport::ReadFile(path).contains("Hint=caf\xe9\r\n")); // still Windows-1252
    // This character has no place in Windows-1252, so the next write has to change the encoding.
    b[0].Title = QString::fromUtf8("\u65e5");
    QVERIFY(WriteCustomButtons(ini, b));
    const QByteArray bytes = testsupport::ReadFile(path);
    // The change covers the whole file: the é in the Other section, which no button touches,
    // becomes two bytes too. Left as E9 it would make the file invalid as UTF-8.
    QVERIFY(bytes.contains("Name=caf\xc3\xa9\r\n"));
    QVERIFY(bytes.contains("Hint=\xe6\x97\xa5\r\n"));
    Buttons read;
    ReadCustomButtonsFrom(TIniFile(path), read);
    QCOMPARE(read[0].Title, QString::fromUtf8("\u65e5"));
}

void TestCustomButtons::writtenButtonsReadBackTheSame()
{
    // Windows-1252 only through the icon's byte: the title's bytes alone
    // would read as UTF-8 (as a byte-order mark) once the icon is written.
    const QString path = WriteIni(QStringLiteral("mixed"), "[Button1]\nHint=\xEF\xBB\xBF\nIcon=\x97");
    // Byte 97 cannot stand alone in UTF-8, so the file counts as Windows-1252 and the title is
    // three separate characters. Once the icon is rewritten as a number that byte is gone, and the
    // writer must still store the title so that it reads back as those three.
    Buttons first;
    ReadCustomButtonsFrom(TIniFile(path), first);
    QCOMPARE(first[0].Title, QString::fromUtf8("\u00EF\u00BB\u00BF"));
    TIniFile ini(path);
    QVERIFY(WriteCustomButtons(ini, first));
    Buttons again;
    ReadCustomButtonsFrom(TIniFile(path), again);
    for (size_t i = 0; i < first.size(); ++i)
        QVERIFY2(Same(again[i], first[i]), qPrintable(QString::number(i)));
}

void TestCustomButtons::unwritableFileChangesNothing()
{
    const QString folder = testsupport::NewFolder(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("/tavrion.ini");
    testsupport::WriteFile(QStringLiteral("locked/tavrion.ini"), "[Button1]\r\nHint=Old\r\n");
    // Without write permission on the folder a write normally fails, but an administrator account
    // may still succeed, hence the condition on ok below.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Buttons b;
    b[0] = Button("New", "CTRL+1", 0, "x");
    TIniFile ini(path);
    QString error;
    const bool ok = WriteCustomButtons(ini, b, &error);
    // The permissions come back before any check, because a failed check leaves the function at
    // once and would leave a locked folder behind.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!ok) {
        QVERIFY(!error.isEmpty());
        // After a failed write the old file must be whole, not shortened or half written.
        QCOMPARE(testsupport::ReadFile(path), QByteArray("[Button1]\r\nHint=Old\r\n"));
    }
    // A folder that cannot exist (a file stands in its place) fails for
    // every user, with the system's reason.
    const QString blocked = testsupport::WriteFile(QStringLiteral("blocker"), "x") + QStringLiteral("/tavrion.ini");
    TIniFile nowhere(blocked);
    // Emptied so that the second failure has to supply its own message instead of passing on the
    // first one's.
    error.clear();
    QVERIFY(!WriteCustomButtons(nowhere, b, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(testsupport::ReadFile(testsupport::ScratchFolder() + QStringLiteral("/blocker")), QByteArray("x"));
}

// Writes the bytes unchanged to an INI file under the scratch folder and returns its path. Two
// tests that use the same name would share the file.
static QString WriteIni(const QString &Name, const QByteArray &Text)
{
    return testsupport::WriteFile(QStringLiteral("ini/%1.ini").arg(Name), Text);
}

void TestCustomButtons::readsButtonsUntilFirstEmptyHint()
{
    QByteArray text;
    // Section 3 has every other key filled and only its Hint empty, so it is the Hint that ends
    // the reading. Sections 4 to 10 are complete, to show that they are not picked up.
    for (int i = 1; i <= 10; ++i)
        text += "[Button" + QByteArray::number(i) + "]\r\nName=BMP_CUSTOM1\r\nHint=" + (i == 3 ? QByteArray() : "B" + QByteArray::number(i))
                + "\r\nShortcut=CTRL+" + QByteArray::number(i % 10) + "\r\nIcon=0\r\nContent=x\r\nContentEnd=\r\n";
    const TIniFile ini(WriteIni(QStringLiteral("gap"), text));
    std::array<RButton, 10> buttons;
    ReadCustomButtonsFrom(ini, buttons);
    QCOMPARE(buttons[0].Title, QStringLiteral("B1"));
    QCOMPARE(buttons[1].Title, QStringLiteral("B2"));
    QCOMPARE(buttons[2].Title, QString());
    QCOMPARE(buttons[3].Title, QString()); // Button4 is never read
    QCOMPARE(buttons[1].ShortcutText, QStringLiteral("CTRL+2"));

    // A file that does not exist reads as no buttons at all.
    std::array<RButton, 10> none;
    ReadCustomButtonsFrom(TIniFile(testsupport::ScratchFolder() + QStringLiteral("/absent.ini")), none);
    QVERIFY(none[0].Title.isEmpty());
}

void TestCustomButtons::contentDecodingByIcon()
{
    // The same kind of two-line Content stands under icon 2 and icon 0, and icon 1 has no Content
    // key, to show that the icon decides how Content is read.
    const QByteArray text = "[Button1]\r\nHint=Wrap\r\nIcon=2\r\nContent=\"<FONT COLOR=\"\"red\"\">\",\"second line\"\r\n"
                            "ContentEnd=</FONT>\r\n"
                            "[Button2]\r\nHint=Insert\r\nIcon=0\r\nContent=\"<P ALIGN=\"\"center\"\">\",\"second line\"\r\n"
                            "[Button3]\r\nHint=Picture\r\nIcon=1\r\nShortcut=CTRL+SHIFT+K\r\n";
    const TIniFile ini(WriteIni(QStringLiteral("icons"), text));
    std::array<RButton, 10> b;
    ReadCustomButtonsFrom(ini, b);
    QCOMPARE(b[0].Glyph, QStringLiteral("BMP_CUSTOM3"));
    // For icon 2 only the first line of the list is used; "second line" is dropped and the closing
    // part comes from ContentEnd.
    QCOMPARE(b[0].Content, QStringLiteral("<FONT COLOR=\"red\">"));
    QCOMPARE(b[0].ContentEnd, QStringLiteral("</FONT>"));
    QCOMPARE(b[1].Glyph, QStringLiteral("BMP_CUSTOM1"));
    // For icon 0 all lines are kept, joined by CR LF.
    QCOMPARE(b[1].Content, QStringLiteral("<P ALIGN=\"center\">\r\nsecond line"));
    QCOMPARE(b[1].ContentEnd, QString());
    QCOMPARE(b[2].Glyph, QStringLiteral("BMP_CUSTOM2"));
    QCOMPARE(b[2].Content, QString());
    QCOMPARE(b[2].ShortcutText, QStringLiteral("CTRL+SHIFT+K"));
}

void TestCustomButtons::shortcuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("ctrl digit") << "CTRL+1" << QKeySequence(Qt::CTRL | Qt::Key_1);
    QTest::newRow("ctrl shift letter") << "CTRL+SHIFT+K" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    QTest::newRow("shift only") << "SHIFT+A" << QKeySequence(Qt::SHIFT | Qt::Key_A);
    // A key without a modifier gives no shortcut; otherwise typing a plain K in a document would
    // set off the button.
    QTest::newRow("no modifier") << "K" << QKeySequence();
    QTest::newRow("empty") << "" << QKeySequence();
    // In CTRL+1 a plus stands before the last character, so that character is the key. In QCTRL it
    // does not, so the first character, Q, is taken and CTRL is still found in the rest.
    QTest::newRow("key first when no plus before last") << "QCTRL" << QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void TestCustomButtons::shortcuts()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QCOMPARE(CustomTextToShortCut(text), shortcut);
}

void TestCustomButtons::mainWindowReadsAndListsTheButtons()
{
    const QString path = WriteIni(QStringLiteral("main"), "[Button1]\r\nHint=First\r\nShortcut=CTRL+1\r\nIcon=0\r\nContent=a\r\n"
                                                         "[Button2]\r\nHint=Second\r\nShortcut=K\r\nIcon=2\r\nContent=b\r\n");
    // Must come before the form is built, since its constructor reads this file.
    platform::SetProgramIniFile(path);
    TMainForm form;
    QCOMPARE(form.CustomButtons[0].Title, QStringLiteral("First"));
    QCOMPARE(form.CustomButtons[1].Icon, 2);
    // Each button has two menu items: Custom1 and Custom21 both show the first button, and the
    // tenth in the second series is Custom210.
    QAction *popup1 = form.Item(QStringLiteral("Custom1"));
    QAction *main1 = form.Item(QStringLiteral("Custom21"));
    QVERIFY(popup1->isVisible() && main1->isVisible());
    QCOMPARE(main1->text(), QStringLiteral("First"));
    QCOMPARE(main1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    // Button 2 has the text K, which has no modifier, so its item is listed without a shortcut.
    QCOMPARE(form.Item(QStringLiteral("Custom22"))->shortcut(), QKeySequence());
    // Items beyond the two buttons are hidden rather than shown empty.
    QVERIFY(!form.Item(QStringLiteral("Custom3"))->isVisible());
    QVERIFY(!form.Item(QStringLiteral("Custom210"))->isVisible());
    QVERIFY(form.Item(QStringLiteral("N38"))->isVisible());

    // No file: no button, no message.
    platform::SetProgramIniFile(testsupport::ScratchFolder() + QStringLiteral("/no-such.ini"));
    // In place before the form is built, so that a message raised during construction is counted.
    platform::DialogScript script;
    TMainForm empty;
    QVERIFY(empty.CustomButtons[0].Title.isEmpty());
    QVERIFY(!empty.Item(QStringLiteral("Custom21"))->isVisible());
    QVERIFY(!empty.Item(QStringLiteral("N39"))->isVisible());
    QCOMPARE(script.asked().size(), 0);
}

void TestCustomButtons::unreadableFileIsReported()
{
    // A file that exists but cannot be read (a folder stands in its place).
    const QString path = testsupport::NewFolder(QStringLiteral("unreadable")) + QStringLiteral("/tavrion.ini");
    // Creates a folder at the very path of the INI file: it exists, yet cannot be opened as a
    // file.
    QVERIFY(QDir().mkpath(path));
    platform::SetProgramIniFile(path);
    platform::DialogScript script;
    // The message appears while the form is being constructed, so its answer has to be queued
    // beforehand.
    script.answer(platform::IDOK);
    TMainForm form;
    QVERIFY(form.CustomButtons[0].Title.isEmpty());
    QCOMPARE(script.messages().size(), 1);
    // The message must name the path, so the user can tell which file is at fault.
    QVERIFY(script.messages().first().contains(path));
}

TAVRION_TEST_MAIN(TestCustomButtons)
#include "tst_custombuttons.moc"
