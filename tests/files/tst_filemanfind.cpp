// The file dialog's find panel (text and date criteria, typed paths) and
// its previews of sounds and of loads the selection leaves behind.

#include "FileDialogSupport.h"
#include "TestSupport.h"

#include "controls/GifAnimation.h"
#include "controls/MediaPlayer.h"
#include "controls/PictureBox.h"
#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/shell/ShellNamespace.h"
#include "renderer/FramesetViewer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace testsupport;

namespace {

// A failed check leaves just this helper, not the test that called it, though the test is marked
// as failed. The file is flushed and closed on return, so it can be read or given a date straight
// away.
void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(Path));
    f.write(Bytes);
}

// ReadWrite keeps the contents, where WriteOnly would empty the file, and setFileTime() needs it
// open. Call this after Write(), because writing sets the modification time to now.
void Touch(const QString &Path, const QDateTime &When)
{
    QFile f(Path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(When, QFileDevice::FileModificationTime));
}

// A wave file of a few silent samples.
QByteArray Wave()
{
    // Builds the file by hand, so that no sound has to be kept with the tests. The size after
    // "RIFF" counts everything behind it: 4 bytes of "WAVE", 24 for the format chunk and 8 for the
    // data header make 36, and the 8 samples bring it to 44.
    QByteArray b("RIFF");
    // Numbers in a wave file have their lowest byte first, so 44 is written as 2C 00 00 00
    // whatever the machine's own byte order.
    const auto dword = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto word = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    dword(36 + 8);
    b.append("WAVEfmt ");
    dword(16);
    word(1);
    word(1);
    // One channel of 8-bit samples at 8000 per second makes 8000 bytes per second, and so the rate
    // appears twice. A change to the channels or the sample width must change the second one and
    // the block size with it.
    dword(8000);
    dword(8000);
    word(1);
    word(8);
    b.append("data");
    dword(8);
    // 8-bit samples are unsigned, so silence is the middle value 0x80 and not zero.
    b.append(QByteArray(8, char(0x80)));
    return b;
}

// A picture of noise, so that its file is large and reads slowly.
void NoisePng(const QString &Path, int Side)
{
    // Noise hardly compresses, and quality 100 asks Qt for the least compression anyway: at a side
    // of 1200 the file is over 4 million bytes. The fixed seed gives the same picture in each run.
    QImage image(Side, Side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < Side; ++y) {
        // An RGB32 pixel takes four bytes, so a line can be filled as 32-bit numbers. The pointer
        // is fetched again for each line rather than carried on from the last.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < Side; ++x)
            line[x] = random.generate();
    }
    QVERIFY(image.save(Path, "PNG", 100));
}

} // namespace

// Covers the search criteria and the previews that take time or can fail late. Static helpers of
// the form, such as FileContainsText() and DateRange(), are first tested without a form; the later
// tests put the same rules to work through the panel and read the list's names. The fixed date is
// a static shared by all forms, so a test that sets it relies on cleanup() to undo it. The load
// test runs one selection inside another and checks which of them is left on show.
class TestFileManFind : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, also after a failed one, so a fixed
    // date never reaches the next test.
    void cleanup() { TFileManFrm::FixedToday = QDate(); }

    void fileContainsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        // A block of 64 KiB; several rows put the text or a character right at its end, where a
        // reader that works block by block could lose it.
        const QByteArray block(64 * 1024, 'x');
        QTest::newRow("page, other case") << "p.htm" << QByteArray("<p>Hello World</p>") << "WORLD" << true;
        QTest::newRow("page without it") << "p.htm" << QByteArray("<p>Hello</p>") << "world" << false;
        // The file's name is searched too, so a hit there is enough even for a kind whose contents
        // aren't read, as the next two rows show.
        QTest::newRow("text in the name") << "notes.bin" << QByteArray("\x01\x02") << "NOTES" << true;
        QTest::newRow("other kind is not read") << "data.bin" << QByteArray("needle") << "needle" << false;
        QTest::newRow("no extension is not read") << "README" << QByteArray("needle") << "needle" << false;
        // The text starts three bytes before the end of the block: "NeE" lies in the first 64 KiB
        // and "dLe" in the next. It is found only if the end of one block is kept for the search
        // in the following one.
        QTest::newRow("across two blocks") << "big.css" << block.left(block.size() - 3) + "NeEdLe" << "needle" << true;
        // Zero bytes must not end the text, and the search must go on well past the first block.
        QTest::newRow("after a long binary run")
            << "bin.txt" << QByteArray(300 * 1024, '\0') + "needle" << "needle" << true;
        QTest::newRow("half at the end") << "end.txt" << block + "need" << "needle" << false;
        // The text has to be one that "e.html" doesn't contain, since a match in the name would
        // count.
        QTest::newRow("empty file") << "e.html" << QByteArray() << "zqx" << false;
        // Upper-casing turns the sharp s into SS, so the word in the file equals "GRÖSSE" only
        // when both sides are upper-cased; lower-casing would leave them different. The literal is
        // split before the e because the compiler would otherwise read it as part of the hex
        // escape.
        QTest::newRow("utf-8, upper-cased") << "u.htm" << QByteArray("Gr\xC3\xB6\xC3\x9F" "e") << "GRÖSSE" << true;
        // The first accented letter takes two bytes, C3 and A9. With one x fewer in front, C3 is
        // the last byte of the block and A9 the first of the next, so the decoder must carry half
        // a character over.
        QTest::newRow("utf-8 across blocks")
            << "u2.htm" << block.left(block.size() - 1) + "\xC3\xA9t\xC3\xA9" << "ÉTÉ" << true;
        QTest::newRow("windows-1252") << "w.txt" << QByteArray("un caf\xE9 noir") << "CAFÉ" << true;
        // The first 64 KiB are plain letters and so valid as UTF-8; the byte E9 that rules UTF-8
        // out comes after them. The encoding can't be settled on the first block alone.
        QTest::newRow("windows-1252 after utf-8 blocks")
            << "w2.txt" << QByteArray(70 * 1024, 'a') + "caf\xE9" << "café" << true;
    }
    void fileContainsText()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, found);
        const QString path = QDir(NewFolder(QStringLiteral("contains"))).filePath(name);
        Write(path, bytes);
        QCOMPARE(TFileManFrm::FileContainsText(path, text), found);
    }

    void unreadableFilesHoldNothing()
    {
        const QDir dir(NewFolder(QStringLiteral("unreadable")));
        // The folder has a page's extension, so its name doesn't rule it out and the failure to
        // read it is what counts.
        QVERIFY(dir.mkdir(QStringLiteral("folder.htm")));
        QVERIFY(!TFileManFrm::FileContainsText(dir.filePath("folder.htm"), QStringLiteral("needle")));
        QVERIFY(!TFileManFrm::FileContainsText(dir.filePath("gone.htm"), QStringLiteral("needle")));
        // A pipe is not waited on.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.htm")).constData(), 0600), 0);
        // Opening a pipe for reading waits until someone opens it for writing. Nobody does here,
        // so a plain open would hang the test instead of failing it.
        QVERIFY(!TFileManFrm::FileContainsText(dir.filePath("pipe.htm"), QStringLiteral("needle")));
        // A name that is not UTF-8 is read through its bytes.
        const QByteArray raw = QFile::encodeName(dir.path()) + "/\xFF\xFE.htm";
        // The file is made with system calls because its name has to be these exact bytes. FF and
        // FE occur in no UTF-8 text, so an ordinary QString name would not lead to it.
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "needle", 6), ssize_t(6));
        ::close(fd);
        // The answer is kept until the file has been removed. Checking it at once would, on a
        // failure, return before unlink() and leave the file behind.
        const bool found = TFileManFrm::FileContainsText(shell::DecodeFileName(raw), QStringLiteral("NEEDLE"));
        ::unlink(raw.constData()); // the scratch folder's clean-up cannot name it
        QVERIFY(found);
    }

    void dateRange_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to"); // the last day, up to 23:59:59.999
        // The two January dates are the first and last day of one week: weeks run from Monday to
        // Sunday. Sunday the 21st therefore gives the same ranges as Monday the 15th, where a week
        // that began on Sunday would move both by days.
        const QDate monday(2024, 1, 15), sunday(2024, 1, 21), december(2023, 12, 10);
        QTest::newRow("yesterday") << monday << 0 << QDate(2024, 1, 14) << QDate(2024, 1, 14);
        QTest::newRow("today") << monday << 1 << monday << monday;
        QTest::newRow("last week, Monday") << monday << 2 << QDate(2024, 1, 8) << QDate(2024, 1, 14);
        QTest::newRow("this week, Monday") << monday << 3 << monday << sunday;
        QTest::newRow("last week, Sunday") << sunday << 2 << QDate(2024, 1, 8) << QDate(2024, 1, 14);
        QTest::newRow("this week, Sunday") << sunday << 3 << monday << sunday;
        // Going back a month from January has to change the year too. The December row tests the
        // other end, where the month after the current one lies in the next year.
        QTest::newRow("last month, January") << monday << 4 << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("this month, January") << monday << 5 << QDate(2024, 1, 1) << QDate(2024, 1, 31);
        QTest::newRow("this month, December") << december << 5 << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("last month, March of a leap year")
            << QDate(2024, 3, 5) << 4 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("anytime") << monday << 6 << QDate() << QDate();
    }
    void dateRange()
    {
        QFETCH(QDate, today);
        QFETCH(int, index);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QDateTime first, last;
        TFileManFrm::DateRange(index, today, first, last);
        // "Anytime" has no bounds, which is shown by two invalid times rather than by very early
        // and very late ones. The row ends here because its dates can't be used for the comparison
        // below.
        if (!from.isValid()) {
            QVERIFY(!first.isValid() && !last.isValid());
            return;
        }
        QCOMPARE(first, QDateTime(from, QTime(0, 0)));
        // The upper bound belongs to the range, so it is the last millisecond of the last day.
        // Midnight at its start would leave out files changed during that day.
        QCOMPARE(last, QDateTime(to, QTime(23, 59, 59, 999)));
    }

    void criteriaFilterTheList_data()
    {
        QTest::addColumn<int>("modified");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // "sub" is in each expected list: neither the date nor the text is applied to folders, so
        // the user can still go into them.
        QTest::newRow("anytime") << 6 << "" << QStringList{"lastmonth.htm", "lastweek.htm", "sub", "yesterday.htm"};
        QTest::newRow("yesterday") << 0 << "" << QStringList{"sub", "yesterday.htm"};
        // Seen from Monday the 15th, last week runs from the 8th to the 14th, so yesterday's file
        // belongs to it and this week has no file at all.
        QTest::newRow("last week") << 2 << "" << QStringList{"lastweek.htm", "sub", "yesterday.htm"};
        QTest::newRow("this week") << 3 << "" << QStringList{"sub"};
        QTest::newRow("last month") << 4 << "" << QStringList{"lastmonth.htm", "sub"};
        QTest::newRow("text") << 6 << "needle" << QStringList{"lastmonth.htm", "lastweek.htm", "sub"};
        // Both criteria have to hold. "lastmonth.htm" has the text but the wrong date,
        // "yesterday.htm" a right date but no needle, and "lastweek.htm" alone passes.
        QTest::newRow("text and date") << 2 << "NEEDLE" << QStringList{"lastweek.htm", "sub"};
    }
    void criteriaFilterTheList()
    {
        QFETCH(int, modified);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const QDir dir(NewFolder(QStringLiteral("criteria")));
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
        Write(dir.filePath("yesterday.htm"), "<p>hay");
        Write(dir.filePath("lastweek.htm"), "<p>a needle");
        Write(dir.filePath("lastmonth.htm"), "<p>NEEDLE");
        Touch(dir.filePath("yesterday.htm"), QDateTime(QDate(2024, 1, 14), QTime(12, 0)));
        // One second after midnight on the first day of the range, and below it a minute before
        // the end of the year: a bound that is off by a day, or starts at noon, would drop these
        // files.
        Touch(dir.filePath("lastweek.htm"), QDateTime(QDate(2024, 1, 8), QTime(0, 0, 1)));
        Touch(dir.filePath("lastmonth.htm"), QDateTime(QDate(2023, 12, 31), QTime(23, 59)));
        TFileManFrm::FixedToday = QDate(2024, 1, 15); // a Monday in January
        TFileManFrm form(nullptr, 0, dir.path(), dir.path());
        form.show();
        // The indexes 0 to 5 are the date ranges in the order of dateRange_data(), and 6,
        // "anytime", is the choice at the start.
        QCOMPARE(form.ModifiedCombo->count(), 7);
        QCOMPARE(form.ModifiedCombo->currentText(), QStringLiteral("anytime"));
        form.TextCombo->setEditText(text);
        form.ModifiedCombo->setCurrentIndex(modified);
        form.ModifiedComboChange(form.ModifiedCombo);
        form.FindNowBtnClick(form.FindNowBtn);
        QCOMPARE(ListedNames(form), names);
        // The criteria follow the list into another folder.
        form.FolderCombo->Folder()->SetPath(dir.filePath("sub"));
        // Leaving and coming back fills the list anew, so the same names now show that the filter
        // was applied again and not just left over.
        form.FolderCombo->Folder()->SetPath(dir.path());
        QCOMPARE(ListedNames(form), names);
        // "New search." forgets both.
        QTest::mouseClick(form.NewSearchBtn, Qt::LeftButton);
        QVERIFY(form.TextCombo->currentText().isEmpty());
        QCOMPARE(form.ModifiedCombo->currentIndex(), 6);
        QCOMPARE(ListedNames(form), QStringList({"lastmonth.htm", "lastweek.htm", "sub", "yesterday.htm"}));
    }

    void searchFollowsTypedPaths_data()
    {
        QTest::addColumn<QString>("start");  // relative to the fixture
        QTest::addColumn<QString>("typed");  // "@" stands for the fixture
        QTest::addColumn<QString>("folder"); // where the list goes
        QTest::addColumn<QString>("left");   // the name box afterwards
        QTest::addColumn<QStringList>("names");
        QTest::newRow("sub folder") << "" << "sub" << "sub" << "" << QStringList{"deep", "in.htm"};
        QTest::newRow("pattern in a sub folder") << "" << "sub/*.css" << "sub" << "*.css" << QStringList{"deep", "in.css"};
        QTest::newRow("absolute with a pattern") << "sub" << "@/*.css" << "" << "*.css" << QStringList{"sub", "top.css"};
        QTest::newRow("absolute folder") << "" << "@/sub/deep" << "sub/deep" << "" << QStringList{};
        QTest::newRow("up") << "sub" << ".." << "" << "" << QStringList{"sub", "top.htm"};
        // Each dot after the first means one level up: from "sub/deep", three dots lead past "sub"
        // to the fixture.
        QTest::newRow("up two") << "sub/deep" << "..." << "" << "" << QStringList{"sub", "top.htm"};
        QTest::newRow("pattern here") << "" << "*.css" << "" << "*.css" << QStringList{"sub", "top.css"};
        // The list stays in its folder and the text stays as typed. No file there fits the whole
        // text as a pattern, so just the sub-folder is left.
        QTest::newRow("nowhere") << "" << "/no/such/place/*.htm" << "" << "/no/such/place/*.htm" << QStringList{"sub"};
    }
    void searchFollowsTypedPaths()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        QFETCH(QString, left);
        QFETCH(QStringList, names);
        const QDir dir(NewFolder(QStringLiteral("typed")));
        QVERIFY(dir.mkpath(QStringLiteral("sub/deep")));
        Write(dir.filePath("top.htm"), "t");
        Write(dir.filePath("top.css"), "t");
        Write(dir.filePath("sub/in.htm"), "i");
        Write(dir.filePath("sub/in.css"), "i");
        TFileManFrm form(nullptr, 0, dir.filePath(start), dir.path());
        form.show();
        // The scratch folder's path isn't known when the rows are made, so it is put in for the
        // sign here. QFETCH gave local copies, and changing them leaves the row's data alone.
        typed.replace(u'@', dir.path());
        left.replace(u'@', dir.path());
        form.FileNameCombo->setEditText(typed);
        QTest::mouseClick(form.FindNowBtn, Qt::LeftButton);
        // Find never counts as OK, even when what was typed leads to another folder.
        QVERIFY(form.isVisible());
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(dir.filePath(folder)));
        QCOMPARE(form.FileNameCombo->currentText(), left);
        QCOMPARE(ListedNames(form), names);
    }

    void typedNameAfterAPatternOpensThatFile()
    {
        const QDir dir(NewFolder(QStringLiteral("typedopen")));
        Write(dir.filePath("top.css"), "t");
        Write(dir.filePath("top.htm"), "t");
        TFileManFrm form(nullptr, 0, dir.path(), dir.path());
        form.show();
        // A pattern first (the main window keeps it in the box's history)...
        form.FileNameCombo->setEditText(QStringLiteral("*.css"));
        QTest::keyClick(form.FileNameCombo, Qt::Key_Return);
        QCOMPARE(ListedNames(form), QStringList{"top.css"});
        // ...but only the file typed next is the mode's result.
        form.FileNameCombo->setEditText(QStringLiteral("top.css"));
        QTest::keyClick(form.FileNameCombo, Qt::Key_Return);
        QCOMPARE(form.result(), int(mrOk));
        // A count of two would mean that the pattern entered earlier was handed back as if it were
        // a chosen file.
        QCOMPARE(form.FileNameCombo->count(), 1);
        QCOMPARE(form.FileNameCombo->itemText(0), dir.filePath("top.css"));
        QVERIFY(form.FileNameCombo->currentText().isEmpty());
    }

    void soundPreview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        QTest::newRow("wave") << "s.wav" << Wave() << true;
        // The length is given because the bytes contain zeros; without it the array would end
        // after the first four letters.
        QTest::newRow("midi") << "s.mid" << QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) << true;
        // The outer format is right, but the kind inside is not "WAVE", so the check has to look
        // further than the first four letters.
        QTest::newRow("broken wave") << "bad.wav" << QByteArray("RIFF....AVI ") << false;
        QTest::newRow("empty midi") << "empty.mid" << QByteArray() << false;
    }
    void soundPreview()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        const QDir dir(NewFolder(QStringLiteral("sounds")));
        Write(dir.filePath(name), bytes);
        Write(dir.filePath("p.htm"), "<p>page");
        TFileManFrm form(nullptr, 6, dir.path(), dir.path()); // sounds: preview on
        form.show();
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        ClickSelect(form, {name});
        QCOMPARE(form.PreviewPath, dir.filePath(name));
        QVERIFY(!form.DimensionsLabel->isVisible());
        QCOMPARE(form.MediaPlayer1->isVisible(), playable);
        QCOMPARE(form.ViewsCaption->isVisible(), !playable);
        // A sound that can't be opened is treated like a broken picture: the extension with its
        // dot goes into the message, so "bad.wav" gives ".wav invalid format", and the player is
        // left closed.
        if (!playable) {
            QCOMPARE(form.ViewsCaption->text(), name.mid(name.lastIndexOf(u'.')) + QStringLiteral(" invalid format"));
            QCOMPARE(form.MediaPlayer1->State(), TMediaPlayer::psClosed);
            return;
        }
        QCOMPARE(form.MediaPlayer1->State(), TMediaPlayer::psOpen);
        QCOMPARE(form.MediaPlayer1->FileName(), dir.filePath(name));
        // Without a sound output (as on a build machine) play stays off.
        QCOMPARE(form.MediaPlayer1->PlayBtn->isEnabled(), TMediaPlayer::CanPlay());
        QVERIFY(!form.MediaPlayer1->StopBtn->isEnabled());
        // A back end that cannot play it after all leaves the message.
        form.MediaPlayer1->OnFailed(form.MediaPlayer1);
        QVERIFY(!form.MediaPlayer1->isVisible());
        QCOMPARE(form.ViewsCaption->text(), name.mid(name.lastIndexOf(u'.')) + QStringLiteral(" invalid format"));
        // Another file closes the sound; the preview button closes it too.
        ClickSelect(form, {name});
        ClickSelect(form, {QStringLiteral("p.htm")});
        QCOMPARE(form.MediaPlayer1->State(), TMediaPlayer::psClosed);
        QVERIFY(!form.MediaPlayer1->isVisible());
        ClickSelect(form, {name});
        QCOMPARE(form.MediaPlayer1->State(), TMediaPlayer::psOpen);
        // The preview was on from the start in this mode, so one click turns it off, and the
        // player must let go of the file.
        form.PreviewSpdBtn->click();
        QCOMPARE(form.MediaPlayer1->State(), TMediaPlayer::psClosed);
    }

    void laterSelectionDuringALoadWins_data()
    {
        QTest::addColumn<QString>("slow");
        QTest::addColumn<QString>("later");
        QTest::addColumn<QString>("dimensions"); // of the later one; empty for a page
        // The rows pair the two picture views in each order, because a stopped load in one must
        // not disturb the other, and add a page, which goes to a third view.
        QTest::newRow("picture, then picture") << "big.png" << "small.png" << "7x5";
        QTest::newRow("picture, then GIF") << "big.png" << "small.gif" << "6x3";
        QTest::newRow("GIF, then picture") << "big.gif" << "small.png" << "7x5";
        QTest::newRow("GIF, then GIF") << "big.gif" << "small.gif" << "6x3";
        QTest::newRow("picture, then page") << "big.png" << "p.htm" << "";
    }
    void laterSelectionDuringALoadWins()
    {
        QFETCH(QString, slow);
        QFETCH(QString, later);
        QFETCH(QString, dimensions);
        // Being static, the folder is shared by the rows of this test, and the large files are
        // made just once.
        static QString folder;
        if (folder.isEmpty()) {
            folder = NewFolder(QStringLiteral("slow"));
            const QDir dir(folder);
            NoisePng(dir.filePath("big.png"), 1200);
            Write(dir.filePath("big.gif"), ClearedGif(1000, 400));
            QImage(7, 5, QImage::Format_RGB32).save(dir.filePath("small.png"));
            Write(dir.filePath("small.gif"), ClearedGif(6, 3));
            Write(dir.filePath("p.htm"), "<p>page");
        }
        const QDir dir(folder);
        TFileManFrm form(nullptr, 5, folder, folder);
        form.show();
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        // The slow file alone loads whole.
        ClickSelect(form, {slow});
        QCOMPARE(form.PreviewPath, dir.filePath(slow));
        // Loading the slow file undisturbed first proves that it can be read, so what happens
        // below is due to the second selection and not to the file.
        QCOMPARE(form.DimensionsLabel->text(), slow.endsWith(".png") ? QStringLiteral("1200x1200") : QStringLiteral("1000x400"));
        // Another file has to be selected in between; otherwise choosing the slow one again would
        // be no change of selection.
        ClickSelect(form, {QStringLiteral("p.htm")});

        // The user moves on while it loads: the selection made during the load
        // is on show as soon as the first selection's handling returns.
        DialogScript script; // no message about the stopped load
        bool moved = false;
        // A timer of zero fires as soon as events are handled. The test runs no event loop between
        // here and the next selection, so the inner selection happens while the outer one is still
        // being dealt with.
        QTimer::singleShot(0, &form, [&] {
            moved = true;
            ClickSelect(form, {later});
        });
        ClickSelect(form, {slow});
        // Without this check the test could pass for the wrong reason, with the timer never having
        // fired and no load having been interrupted.
        QVERIFY(moved);
        QCOMPARE(script.unexpected(), 0);
        // The inner selection is finished before the outer one returns. The outer load must
        // therefore notice that it has been overtaken and leave the path, the label and the views
        // as they are.
        QCOMPARE(form.PreviewPath, dir.filePath(later));
        // A stopped load has to put its progress bar away as well, not just one that reached its
        // end.
        QVERIFY(form.ProgressBar->isHidden());
        if (dimensions.isEmpty()) {
            QVERIFY(form.FrameViewer1->isVisible());
            QVERIFY(!form.PictureView->isVisible() && !form.GIFImage->isVisible());
        } else {
            QCOMPARE(form.DimensionsLabel->text(), dimensions);
            QCOMPARE(form.GIFImage->isVisible(), later.endsWith(".gif"));
            QCOMPARE(form.PictureView->isVisible(), later.endsWith(".png"));
        }
    }
};

TAVRION_TEST_MAIN(TestFileManFind)
#include "tst_filemanfind.moc"
