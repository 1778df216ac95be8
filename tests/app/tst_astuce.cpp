// The tip of the day: the walk through the tips with wrapping both ways, the
// tip the next start shows, the start-up switch, a missing or empty tips
// file, and the tips that come with the program.

#include "TestSupport.h"

#include "app/Astuce.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace platform;

namespace {

// A program folder whose tips file holds Count tips ("Tip 1", "Tip 2"...);
// Count < 0 leaves the file out.
void UseTips(int Count)
{
    // WriteFile is given a path relative to the scratch folder, so the absolute path of the tips
    // file is converted below before it is written.
    const QString folder = testsupport::NewFolder(QStringLiteral("program"));
    // A count of 0 still writes a file, an empty one, which keeps the case of an empty file apart
    // from that of a missing one.
    if (Count >= 0) {
        QByteArray bytes;
        for (int i = 1; i <= Count; ++i)
            bytes += "Tip " + QByteArray::number(i) + "\r\n";
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(folder + QStringLiteral("/ref/tips.ref")),
                               bytes);
    }
    SetProgramFolder(folder);
}

} // namespace

// Each test gets a main window of its own, because the tip form takes TipNumber and ShowTips from
// it and puts the new values back there when it closes.
class TestAstuce : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_main = std::make_unique<TMainForm>(); }
    void cleanup()
    {
        m_main.reset();
        // The program folder is shared by the whole test program. Without this line
        // theProgramsTips would read the scratch tips of an earlier test.
        SetProgramFolder(QStringLiteral(TAVRION_TEST_PROGRAM_FOLDER));
    }

    void walk_data()
    {
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("start");     // TipNumber when the form opens
        QTest::addColumn<QString>("clicks"); // n: Next, p: Previous
        QTest::addColumn<QString>("shown");  // counter after the clicks
        // The stored number is one past the tip on screen and is not wrapped: closing on 5/5
        // stores 6. The wrap to the first tip comes when the next form opens.
        QTest::addColumn<int>("stored");     // TipNumber after the form closed
        QTest::newRow("beyond the last: the first") << 5 << 7 << "" << "1/5" << 2;
        QTest::newRow("previous on the first: the last") << 5 << 1 << "p" << "5/5" << 6;
        QTest::newRow("next on the last: the first") << 5 << 5 << "n" << "1/5" << 2;
        QTest::newRow("closing on the last stores one more") << 5 << 4 << "n" << "5/5" << 6;
        // A number below 1 wraps backwards on opening, so 0 of 5 shows the last tip, and closing
        // on it stores 6.
        QTest::newRow("below the first: the last") << 5 << 0 << "" << "5/5" << 6;
        // From tip 2 of 3 the clicks go to 3, 1, 3 and back to 2, so both wraps are crossed;
        // closing then stores 3.
        QTest::newRow("there and back") << 3 << 2 << "nnpp" << "2/3" << 3;
        QTest::newRow("a single tip") << 1 << 1 << "npn" << "1/1" << 2;
    }

    void walk()
    {
        QFETCH(int, tips);
        QFETCH(int, start);
        QFETCH(QString, clicks);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        UseTips(tips);
        m_main->TipNumber = start;
        {
            // The inner block destroys the first form before the stored number is compared and
            // before the second form is built from it.
            TAstuceFrm form;
            QCOMPARE(form.windowTitle(), QStringLiteral("Tip of the day"));
            QCOMPARE(form.Label2->text(), QStringLiteral("Did you know..."));
            form.show();
            for (QChar c : clicks)
                (c == u'n' ? form.Button2 : form.Button3)->click();
            QCOMPARE(form.Label3->text(), shown);
            // The tip texts carry their own numbers, so "5/5" must go with "Tip 5"; this ties the
            // counter to the text shown.
            QCOMPARE(form.Label1->text(), QStringLiteral("Tip ") + shown.section(u'/', 0, 0));
            form.Button1->click();
            QCOMPARE(form.result(), int(mrOk));
        }
        QCOMPARE(m_main->TipNumber, stored);
        // The next showing starts where this one left off.
        TAstuceFrm next;
        // A stored 6 with 5 tips opens at 1/5, while a stored 3 with 3 tips still opens at 3/3.
        QCOMPARE(next.Label3->text(), QString::number(stored > tips ? 1 : stored) + u'/' + QString::number(tips));
    }

    void startUpSwitch_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("left on") << true << true;
        QTest::newRow("switched off") << true << false;
        QTest::newRow("switched on") << false << true;
    }

    void startUpSwitch()
    {
        QFETCH(bool, before);
        QFETCH(bool, ticked);
        UseTips(2);
        m_main->ShowTips = before;
        TAstuceFrm form;
        QCOMPARE(form.CheckBox1->text(), QStringLiteral("Display tip of the day at startup"));
        QCOMPARE(form.CheckBox1->isChecked(), before);
        form.show();
        form.CheckBox1->setChecked(ticked);
        form.reject(); // the close box: the form closes all the same
        // The switch is read back on closing by reject() as well, so leaving without the button
        // does not lose the choice.
        QCOMPARE(m_main->ShowTips, ticked);
        QCOMPARE(m_main->TipNumber, 2);
    }

    void noTips_data()
    {
        QTest::addColumn<int>("tips");
        QTest::newRow("no file") << -1;
        QTest::newRow("empty file") << 0;
    }

    void noTips()
    {
        QFETCH(int, tips);
        UseTips(tips);
        m_main->TipNumber = 4;
        {
            TAstuceFrm form;
            form.show();
            QCOMPARE(form.Label3->text(), QStringLiteral("0/0"));
            QVERIFY(form.Label1->text().isEmpty());
            QVERIFY(!form.Button2->isEnabled() && !form.Button3->isEnabled());
            form.Button1->click();
        }
        // With no tip shown there is nothing to step past, so the number stays 4 for the day a
        // tips file is there again.
        QCOMPARE(m_main->TipNumber, 4);
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("LF, no last line end") << QByteArray("one\ntwo") << QStringList{"one", "two"};
        // Empty lines in the middle are kept, but the line end that closes the file does not add a
        // further empty tip.
        QTest::newRow("an empty line is a tip") << QByteArray("one\r\n\r\ntwo\r\n") << QStringList{"one", "", "two"};
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n") << QStringList{QStringLiteral("caf\u00E9")};
        // The byte E9 followed by a line end is not valid UTF-8, so the bytes are read as
        // Windows-1252 and give the same text as the row above.
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9\n") << QStringList{QStringLiteral("caf\u00E9")};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }

    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(TAstuceFrm::TipLines(bytes), lines);
    }

    void markupInATipIsShownAsText()
    {
        // This sets up a program folder with an empty tips file, which the next statement
        // overwrites. ProgramFolder() ends with a slash, so the relative name is joined straight
        // to it.
        UseTips(0);
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(ProgramFolder() + QStringLiteral("ref/tips.ref")),
                               "Press Ctrl+R for a <BR> tag.\n");
        TAstuceFrm form;
        form.show();
        // A QLabel left to detect the format could take the tag for markup and break the line
        // there instead of showing it.
        QCOMPARE(form.Label1->textFormat(), Qt::PlainText);
        QCOMPARE(form.Label1->text(), QStringLiteral("Press Ctrl+R for a <BR> tag."));
    }

    void theProgramsTips()
    {
        QFile file(TAstuceFrm::TipsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList tips = TAstuceFrm::TipLines(file.readAll());
        QVERIFY(tips.size() >= 30);
        for (const QString &tip : tips) {
            // A short tip or one without a full stop points to a tip broken over two lines, since
            // each line counts as a tip.
            QVERIFY2(tip.trimmed().size() > 20, qPrintable(tip));
            QVERIFY2(tip.endsWith(u'.'), qPrintable(tip));
        }
    }

    void fromTheHelpMenu()
    {
        UseTips(3);
        m_main->TipNumber = 2;
        DialogScript script;
        QString shown;
        // The script runs this function in place of a user at the modal dialog, and the value
        // returned is the dialog's result. The texts are copied out here because the form is gone
        // once the command returns.
        script.modal([&shown](QDialog *D) {
            auto *form = static_cast<TAstuceFrm *>(D);
            form->Button2->click();
            shown = form->Label1->text();
            return int(mrOk);
        });
        m_main->Item(QStringLiteral("Astucedujour1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(shown, QStringLiteral("Tip 3"));
        QCOMPARE(m_main->TipNumber, 4); // tip 3 was on screen: the next is the first again
        // The global pointer must not outlive the dialog that the menu command opened.
        QCOMPARE(AstuceFrm, nullptr);
    }

private:
    std::unique_ptr<TMainForm> m_main;
};

TAVRION_TEST_MAIN(TestAstuce)
#include "tst_astuce.moc"
