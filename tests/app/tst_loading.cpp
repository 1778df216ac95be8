// The about box: its animated picture from the program folder, its lines,
// and the message (after which it still opens) when the picture is missing
// or cannot be read.

#include "TestSupport.h"

#include "app/Loading.h"
#include "app/PageHeader.h"
#include "app/main.h"
#include "controls/GifAnimation.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace platform;

// The program folder and the help file are settings of the whole process, so the tests share them.
// Each test sets up what it needs before it builds its own box.
class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even one that failed, so a
    // folder set by one row does not reach the next.
    void cleanup() { SetProgramFolder(QStringLiteral(TAVRION_TEST_PROGRAM_FOLDER)); }

    void theBoxWithItsPicture()
    {
        // Starts from a different help file, so the later check for help95.hlp passes only if the
        // name was changed in between.
        Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
        DialogScript script; // nothing may be asked
        TLoadingFrm form;
        form.show();
        QCOMPARE(script.asked().size(), 0);
        TGifAnimation *gif = form.GIFImage1;
        QVERIFY(!gif->Empty());
        QVERIFY(gif->FrameCount() > 1);
        QVERIFY(gif->Animate() && gif->TimerActive());
        QCOMPARE(gif->size(), QSize(gif->ImageWidth(), gif->ImageHeight()));
        QCOMPARE(form.windowTitle(), QStringLiteral("About Tavrion"));
        QCOMPARE(form.Label7->text(), QStringLiteral("Tavrion HTML and JavaScript Editor"));
        QVERIFY(form.Label8->text().contains(QLatin1String("registered trademark")));
        QVERIFY(!form.Label2->text().isEmpty());
        QVERIFY(!form.Label10->text().isEmpty());
        QCOMPARE(form.Button1->text(), QStringLiteral("OK"));
        // The version line carries the program file's date.
        const QDate built = QFileInfo(ProgramFilePath()).lastModified().date();
        // The expected date is read from the program file when the test runs, so a build from any
        // day passes.
        QCOMPARE(form.versionLbl->text(), QStringLiteral("Version 2.54b - ") + app::DateToStr(built));
        // The same line for a fixed day, which checks the wording apart from the date of the file.
        QCOMPARE(TLoadingFrm::VersionLine(QDate(2024, 3, 9)),
                 QStringLiteral("Version 2.54b - ") + app::DateToStr(QDate(2024, 3, 9)));
        QVERIFY(Help::Instance().HelpFile().endsWith(QLatin1String("help/help95.hlp")));
        // The box was shown, not run modally, so the answer of the button is read from result().
        form.Button1->click();
        QCOMPARE(form.result(), int(mrOk));
    }

    void aPictureThatCannotBeShown_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a GIF") << QByteArray("this is not a picture");
        // The length is given because the text holds a zero byte: six letters and two bytes make
        // 8, while a plain C string would end after 7.
        QTest::newRow("a GIF cut in its header") << QByteArray("GIF89a\x10\x00", 8);
    }

    void aPictureThatCannotBeShown()
    {
        QFETCH(QByteArray, bytes);
        const QString folder = testsupport::NewFolder(QStringLiteral("program"));
        // WriteFile is given a path relative to the scratch folder, so the full path is converted
        // first. The "missing" row writes nothing and leaves the folder empty.
        if (!bytes.isEmpty())
            testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(folder + QStringLiteral("/moravel.grf")),
                                   bytes);
        SetProgramFolder(folder);
        DialogScript script;
        // The answer is queued before the box is built, so it is ready whether the message comes
        // from building or from showing it.
        script.answer(IDOK);
        TLoadingFrm form;
        form.show();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.asked().size(), 1);
        const DialogRequest m = script.asked().first();
        QCOMPARE(m.text, QStringLiteral("A file essential to the proper operation of Tavrion is missing or corrupt. "
                                        "Please reinstall the software to correct the error."));
        QCOMPARE(m.caption, QStringLiteral("Tavrion"));
        QCOMPARE(m.flags, unsigned(MB_OK | MB_ICONSTOP));
        // The box opens all the same, with its lines.
        QVERIFY(form.isVisible());
        QVERIFY(form.GIFImage1->Empty());
        QCOMPARE(form.Label7->text(), QStringLiteral("Tavrion HTML and JavaScript Editor"));
        QVERIFY(form.versionLbl->text().startsWith(QLatin1String("Version 2.54b - ")));
    }

    void fromTheHelpMenu()
    {
        TMainForm main;
        main.show();
        DialogScript script;
        QString version;
        bool current = false;
        // Runs while the about box is open. The text is copied out here because the box is not
        // used after the menu command returns.
        script.modal([&](QDialog *D) {
            version = static_cast<TLoadingFrm *>(D)->versionLbl->text();
            current = LoadingFrm == D;
            return int(mrOk);
        });
        main.Item(QStringLiteral("HelpAboutItem"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        QVERIFY(version.startsWith(QLatin1String("Version ")));
        QVERIFY(current);
        // The global pointer named the open box inside the handler and must be null again once it
        // has closed.
        QCOMPARE(LoadingFrm, nullptr);
    }
};

TAVRION_TEST_MAIN(TestLoading)
#include "tst_loading.moc"
