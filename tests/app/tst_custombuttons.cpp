#include "TestSupport.h"

#include "app/CustomButtons.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QAction>

class TestCustomButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitQuotedList_data();
    void splitQuotedList();
    void readsButtonsUntilFirstEmptyHint();
    void contentDecodingByIcon();
    void shortcuts_data();
    void shortcuts();
    void mainWindowReadsAndListsTheButtons();
    void unreadableFileIsReported();
};

void TestCustomButtons::splitQuotedList_data()
{
    // The value as the profile reader returns it (outer quotes removed).
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two quoted items") << R"(a b","c d)" << QStringList{"a b", "c d"};
    QTest::newRow("one line") << "hello world" << QStringList{"hello world"};
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("doubled quotes undoubled") << R"(<B class=""x"">)" << QStringList{R"(<B class="x">)"};
    QTest::newRow("quotes and second item") << R"(<A HREF=""x"">","end tag)" << QStringList{R"(<A HREF="x">)", "end tag"};
    QTest::newRow("empty first item") << R"(","x y)" << QStringList{"", "x y"};
    QTest::newRow("empty middle item") << R"(a b","","c d)" << QStringList{"a b", "", "c d"};
    QTest::newRow("not all quoted: not split") << R"(a,"b c")" << QStringList{R"(a,"b c")"};
    QTest::newRow("one-character quoted item is lost") << R"( ","x y)" << QStringList{"", "x y"};
    QTest::newRow("three items") << R"(<TABLE>","  <TR>","</TABLE>)" << QStringList{"<TABLE>", "  <TR>", "</TABLE>"};
}

void TestCustomButtons::splitQuotedList()
{
    QFETCH(QString, value);
    QFETCH(QStringList, items);
    QStringList list;
    QString s = value;
    SplitQuotedList(s, list);
    QCOMPARE(list, items);
    QVERIFY(s.isEmpty());
}

static QString WriteIni(const QString &Name, const QByteArray &Text)
{
    return testsupport::WriteFile(QStringLiteral("ini/%1.ini").arg(Name), Text);
}

void TestCustomButtons::readsButtonsUntilFirstEmptyHint()
{
    QByteArray text;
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

    std::array<RButton, 10> none;
    ReadCustomButtonsFrom(TIniFile(testsupport::ScratchFolder() + QStringLiteral("/absent.ini")), none);
    QVERIFY(none[0].Title.isEmpty());
}

void TestCustomButtons::contentDecodingByIcon()
{
    const QByteArray text = "[Button1]\r\nHint=Wrap\r\nIcon=2\r\nContent=\"<FONT COLOR=\"\"red\"\">\",\"second line\"\r\n"
                            "ContentEnd=</FONT>\r\n"
                            "[Button2]\r\nHint=Insert\r\nIcon=0\r\nContent=\"<P ALIGN=\"\"center\"\">\",\"second line\"\r\n"
                            "[Button3]\r\nHint=Picture\r\nIcon=1\r\nShortcut=CTRL+SHIFT+K\r\n";
    const TIniFile ini(WriteIni(QStringLiteral("icons"), text));
    std::array<RButton, 10> b;
    ReadCustomButtonsFrom(ini, b);
    QCOMPARE(b[0].Glyph, QStringLiteral("BMP_CUSTOM3"));
    QCOMPARE(b[0].Content, QStringLiteral("<FONT COLOR=\"red\">"));
    QCOMPARE(b[0].ContentEnd, QStringLiteral("</FONT>"));
    QCOMPARE(b[1].Glyph, QStringLiteral("BMP_CUSTOM1"));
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
    QTest::newRow("no modifier") << "K" << QKeySequence();
    QTest::newRow("empty") << "" << QKeySequence();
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
    platform::SetProgramIniFile(path);
    TMainForm form;
    QCOMPARE(form.CustomButtons[0].Title, QStringLiteral("First"));
    QCOMPARE(form.CustomButtons[1].Icon, 2);
    QAction *popup1 = form.Item(QStringLiteral("Custom1"));
    QAction *main1 = form.Item(QStringLiteral("Custom21"));
    QVERIFY(popup1->isVisible() && main1->isVisible());
    QCOMPARE(main1->text(), QStringLiteral("First"));
    QCOMPARE(main1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    QCOMPARE(form.Item(QStringLiteral("Custom22"))->shortcut(), QKeySequence());
    QVERIFY(!form.Item(QStringLiteral("Custom3"))->isVisible());
    QVERIFY(!form.Item(QStringLiteral("Custom210"))->isVisible());
    QVERIFY(form.Item(QStringLiteral("N38"))->isVisible());

    // No file: no button, no message.
    platform::SetProgramIniFile(testsupport::ScratchFolder() + QStringLiteral("/no-such.ini"));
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
    QVERIFY(QDir().mkpath(path));
    platform::SetProgramIniFile(path);
    platform::DialogScript script;
    script.answer(platform::IDOK);
    TMainForm form;
    QVERIFY(form.CustomButtons[0].Title.isEmpty());
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(path));
}

TAVRION_TEST_MAIN(TestCustomButtons)
#include "tst_custombuttons.moc"
