// The program's own file dialog: its modes, what OK gives back, the file
// types, typed paths and the mask matcher.

#include "FileDialogSupport.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "renderer/FramesetViewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace platform;
using namespace testsupport;

namespace {

// A folder with pages, a picture, a style sheet and a sub-folder.
QString Fixture()
{
    const QString folder = NewFolder(QStringLiteral("fileman"));
    // The checks sit in a lambda because QVERIFY leaves its function with a bare return, which
    // would not compile in one that returns a QString. A failed open therefore ends just this one
    // write: the test is marked as failed, but Fixture() goes on and still returns the folder.
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        QFile f(QDir(folder).filePath(QLatin1String(Name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    };
    // The sub-folder has to exist before "sub/inner.htm" is written, since QFile creates a file
    // but not the folders above it.
    QDir(folder).mkdir(QStringLiteral("sub"));
    write("a.htm", "<p>a");
    write("b.html", "<p>b");
    // The second dot is there for the mask "*.htm": the file has to be listed by its last
    // extension, whatever stands before it.
    write("page.en.htm", "<p>en");
    write("c.css", "p{}");
    // These three letters are no picture. That is enough for tests of names and masks; a test that
    // lets the preview read the file must first save a real image over it, as
    // enterOnAFileChoosesIt() does.
    write("pic.png", "png");
    write("sub/inner.htm", "<p>i");
    return folder;
}

} // namespace

// Drives the dialog as a user would, one fresh folder and one form per test or data row, so that
// no state passes between them. The form is shown without an event loop of its own; a test sets
// the combos, selects rows or sends keys, then calls a handler or lets the key reach it. The
// outcome is read from result() and from FileNameCombo: mode 0 puts the chosen paths in its items,
// the other open and save modes put one path in its text. Slots ending in _data supply rows for
// the slot of the same name.
class TestFileMan : public QObject
{
    Q_OBJECT

private slots:
    void matchesMask_data()
    {
        // The order is name, then mask, then the expected answer. QFETCH looks a column up by this
        // name and needs exactly this type, so a change here must be made in matchesMask() as
        // well.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << "a.htm" << "*.htm" << true;
        QTest::newRow("two dots") << "a.b.htm" << "*.htm" << true;
        QTest::newRow("page.en") << "page.en.htm" << "*.htm" << true;
        QTest::newRow("other extension") << "a.html" << "*.htm" << false;
        QTest::newRow("star dot star") << "readme" << "*.*" << false; // the list appends a dot first
        QTest::newRow("star dot star with dot") << "a.b" << "*.*" << true;
        QTest::newRow("star") << "anything" << "*" << true;
        // A question mark stands for exactly one character. In "a1.gif" it takes the 1; in "a.gif"
        // it takes the dot, and the mask's own dot then faces the g, so the next row fails.
        QTest::newRow("question") << "a1.gif" << "a?.gif" << true;
        QTest::newRow("question too short") << "a.gif" << "a?.gif" << false;
        QTest::newRow("exact") << "netscape.exe" << "netscape.exe" << true;
        QTest::newRow("exact other") << "iexplore.exe" << "netscape.exe" << false;
        // The first three letters are found in turn, but no e follows anywhere in "abcabcabd".
        // With "*a*b*d" in the next row, the last star can stretch over "cabcab", which leaves the
        // final d for the mask's d.
        QTest::newRow("many stars") << "abcabcabd" << "*a*b*c*e" << false;
        QTest::newRow("many stars match") << "abcabcabd" << "*a*b*d" << true;
        // An empty mask matches nothing but an empty name; it does not mean "everything", as a
        // lone star does.
        QTest::newRow("empty mask") << "a" << "" << false;
        QTest::newRow("empty both") << "" << "" << true;
        // Names may hold the mask's own wildcards.
        QTest::newRow("a star in the name") << "*x" << "*" << true;
        // A star or question mark in the name is an ordinary character. A matcher that compares
        // characters before it looks for a wildcard would pair the name's star with the mask's and
        // lose the mask's power to take more, as "*a.b.htm" against "*.htm" needs.
        QTest::newRow("stars in both") << "**" << "**" << true;
        QTest::newRow("a star then a dot") << "*a.b.htm" << "*.htm" << true;
        QTest::newRow("a question mark in the name") << "?.htm" << "*.htm" << true;
        // The name's star is covered by the mask's star, but the b that ends the name still has to
        // equal the c that ends the mask, so the answer is no.
        QTest::newRow("a literal part after a star") << "a*b" << "a*c" << false;
    }
    void matchesMask()
    {
        QFETCH(QString, name);
        QFETCH(QString, mask);
        QFETCH(bool, matches);
        QCOMPARE(MatchesMask(name, mask), matches);
    }

    void manyStarsStayLinear()
    {
        // The name holds no b, so the answer is no after every way of sharing out the letters has
        // been ruled out. A matcher that calls itself again for each star would try a hopeless
        // number of them. No time is measured here: such a matcher shows by the test not coming to
        // an end.
        const QString name = QString(20000, u'a');
        const QString mask = QString(5000, u'*') + QStringLiteral("b");
        QVERIFY(!MatchesMask(name, mask));
    }

    void modeSixteenShowsEverything()
    {
        const QString folder = Fixture();
        // Both folder arguments name the fixture on purpose, so that the home folder found below
        // can't have come from them.
        TFileManFrm form(nullptr, 16, folder, folder);
        form.show();
        // No mode, no start folder: the home folder, never the program's own.
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir::home());
        // The list follows the folder combo, so setting the path there brings the fixture into the
        // list for the checks on names below.
        form.FolderCombo->Folder()->SetPath(folder);
        // This mode offers no file types and so has no masks. An empty mask list lets each file
        // through, which is why the style sheet and the picture both appear.
        QCOMPARE(form.FileTypeCombo->count(), 0);
        QVERIFY(form.Masks.isEmpty());
        QVERIFY(ListedNames(form).contains(QStringLiteral("c.css")));
        QVERIFY(ListedNames(form).contains(QStringLiteral("pic.png")));
    }

    void typeFiltersTheList()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 0, folder, folder);
        form.show();
        // The first type stands for three patterns and is in force as soon as the form is shown,
        // without a call to the change handler.
        QCOMPARE(form.Masks, QStringList({"*.html", "*.htm", "*.shtml"}));
        // "sub" matches none of the masks and is listed all the same: masks apply to files, not to
        // folders. The style sheet and the picture are left out.
        QCOMPARE(ListedNames(form), QStringList({"a.htm", "b.html", "page.en.htm", "sub"}));
        form.FileTypeCombo->setCurrentIndex(4); // CSS files
        // The handler is called by hand because setting the index from code doesn't emit
        // activated(), as a user's pick from the list does.
        form.FileTypeComboChange(form.FileTypeCombo);
        QCOMPARE(ListedNames(form), QStringList({"c.css", "sub"}));
        // A typed pattern wins over the type in an open mode.
        form.FileNameCombo->setEditText(QStringLiteral("*.png"));
        // The type is still CSS at this point, yet the list shows the picture and not the style
        // sheet, so the typed pattern replaces the type's masks rather than adding to them.
        form.FileNameComboEnter();
        QCOMPARE(ListedNames(form), QStringList({"pic.png", "sub"}));
    }

    void openModeZeroGivesFilesInListOrder()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 0, folder, folder);
        form.show();
        // The rows are clicked out of name order and with a folder between them, to show that the
        // result follows the list and not the clicks, and that the folder is dropped: three rows
        // are selected, two paths come back.
        ClickSelect(form, {"b.html", "sub", "a.htm"});
        form.OKBtnClick(form.OKBtn);
        QCOMPARE(form.result(), int(mrOk));
        QStringList items;
        for (int i = 0; i < form.FileNameCombo->count(); ++i)
            items << form.FileNameCombo->itemText(i);
        QCOMPARE(items.size(), 2);
        // The list's own sort order is not assumed. The rows of both files are looked up, and the
        // one higher in the list is expected as the first item.
        const bool aFirst = form.FilesListView->IndexOfName("a.htm") < form.FilesListView->IndexOfName("b.html");
        QCOMPARE(items.at(0), QDir(folder).filePath(aFirst ? "a.htm" : "b.html"));
        QVERIFY(items.contains(QDir(folder).filePath("a.htm")));
        QVERIFY(items.contains(QDir(folder).filePath("b.html")));
        // In mode 0 the items carry the result, so the text is left empty. Code that reads just
        // the text, as for mode 1, would find nothing here.
        QVERIFY(form.FileNameCombo->currentText().isEmpty());
        // CurrentFolder ends in a slash, so a file name can be put straight after it.
        QCOMPARE(form.CurrentFolder, QDir(folder).absolutePath() + u'/');
    }

    void openModeOneGivesTheFirst()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        ClickSelect(form, {"a.htm", "b.html"});
        // With two files selected this mode gives back a single one, the upper of the two in the
        // list. Its row is read before OK is pressed and turned into a name below.
        const int first = std::min(form.FilesListView->IndexOfName("a.htm"), form.FilesListView->IndexOfName("b.html"));
        form.OKBtnClick(form.OKBtn);
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(form.FileNameCombo->currentText(), QDir(folder).filePath(form.FilesListView->ItemShellData(first)->FileName()));
    }

    void openWithNothingStaysOpen()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        // A folder alone is no answer in an open mode. OK must leave the form on show with
        // result() still 0, so a caller never sees mrOk without a file.
        ClickSelect(form, {"sub"});
        form.OKBtnClick(form.OKBtn);
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
    }

    void saveNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result"); // relative to the folder; empty: refused
        // The type supplies the extension when the name has none: "page" becomes "page.html" under
        // type 0 and "page.css" under type 4, and stays "page" under type 7, all files. A name
        // with its own extension keeps it, so "page.htm" isn't turned into "page.html". ".html"
        // has nothing before the dot and is refused like an empty name.
        QTest::newRow("html") << 3 << 0 << "page" << "page.html";
        QTest::newRow("css type") << 3 << 4 << "page" << "page.css";
        QTest::newRow("all files") << 3 << 7 << "page" << "page";
        QTest::newRow("own extension") << 3 << 0 << "page.htm" << "page.htm";
        QTest::newRow("bare extension") << 3 << 0 << ".html" << "";
        QTest::newRow("empty") << 3 << 0 << "" << "";
        // The same type index means another extension in another mode: index 0 gives ".css" in
        // mode 15 and ".proj" in mode 4.
        QTest::newRow("style") << 15 << 0 << "style" << "style.css";
        QTest::newRow("project") << 4 << 0 << "site" << "site.proj";
        QTest::newRow("sub folder") << 3 << 0 << "sub/page.htm" << "sub/page.htm";
    }
    void saveNames()
    {
        QFETCH(int, mode);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, result);
        const QString folder = Fixture();
        TFileManFrm form(nullptr, quint8(mode), folder, folder);
        form.show();
        form.FileTypeCombo->setCurrentIndex(type);
        form.FileNameCombo->setEditText(name);
        // The message is shown and answered inside OKBtnClick(), so the answer has to be queued
        // before that call. Rows with a result queue none, and unexpected() then shows that no
        // message came up.
        DialogScript script;
        if (result.isEmpty())
            script.answer(IDOK);
        form.OKBtnClick(form.OKBtn);
        if (result.isEmpty()) {
            QCOMPARE(script.messages(), QStringList{"Choose a valid filename to save."});
            QVERIFY(form.isVisible());
            QCOMPARE(form.result(), 0);
        } else {
            QCOMPARE(script.unexpected(), 0);
            QCOMPARE(form.result(), int(mrOk));
            // The name is resolved against the dialog's folder, so "sub/page.htm" ends up in the
            // sub-folder and the caller gets a full path.
            QCOMPARE(form.FileNameCombo->currentText(), QDir(folder).absoluteFilePath(result));
        }
    }

    void typeSwitchChangesTheExtension_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        // Switching the type replaces an extension that is already there, unlike pressing OK,
        // which keeps it: "index.htm" becomes "index.html" under the first type. All files has no
        // extension to give and leaves the name alone, while a name without one gets the new
        // type's.
        QTest::newRow("htm to asp") << 2 << 5 << "index.htm" << "index.asp";
        QTest::newRow("to all files") << 2 << 7 << "index.htm" << "index.htm";
        QTest::newRow("to the first type") << 2 << 0 << "index.htm" << "index.html";
        QTest::newRow("no extension") << 0 << 4 << "index" << "index.css";
    }
    void typeSwitchChangesTheExtension()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, name);
        QFETCH(QString, result);
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 3, folder, folder);
        form.show();
        // The starting type is set before the name is entered and without calling the handler, so
        // the one call below is the step under test.
        form.FileTypeCombo->setCurrentIndex(from);
        form.FileNameCombo->setEditText(name);
        form.FileTypeCombo->setCurrentIndex(to);
        form.FileTypeComboChange(form.FileTypeCombo);
        QCOMPARE(form.FileNameCombo->currentText(), result);
    }

    void typeSwitchEmptiesTheNameInOpenModes()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        // The pattern has to go when a type is picked. If it stayed in the box it would still win
        // over the type, and the masks below would not be those of type 1.
        form.FileNameCombo->setEditText(QStringLiteral("*.css"));
        form.FileTypeCombo->setCurrentIndex(1);
        form.FileTypeComboChange(form.FileTypeCombo);
        QVERIFY(form.FileNameCombo->currentText().isEmpty());
        QCOMPARE(form.Masks, QStringList{"*.html"});
    }

    void typedPaths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder"); // relative to the fixture
        QTest::addColumn<QString>("left");   // the name box afterwards
        QTest::addColumn<QString>("said");   // the message shown, if any
        // A path that names a folder moves the list there and empties the box. With a pattern at
        // the end the path is split: "sub/x*.htm" opens "sub" and leaves "x*.htm" in the box. If
        // the folder does not exist, the list stays where it was, the text stays as typed and a
        // message names the path.
        QTest::newRow("sub folder") << "sub" << "sub" << "" << "";
        QTest::newRow("sub folder slash") << "sub/" << "sub" << "" << "";
        QTest::newRow("pattern in a sub folder") << "sub/x*.htm" << "sub" << "x*.htm" << "";
        QTest::newRow("nowhere") << "/no/such/place" << "" << "/no/such/place"
                                 << "[/no/such/place] does not exist or its access is protected .";
        QTest::newRow("parent") << "sub/.." << "" << "" << "";
    }
    void typedPaths()
    {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        QFETCH(QString, left);
        QFETCH(QString, said);
        const QString base = Fixture();
        TFileManFrm form(nullptr, 1, base, base);
        form.show();
        form.FileNameCombo->setEditText(typed);
        DialogScript script;
        if (!said.isEmpty())
            script.answer(IDOK);
        // The key goes to the line edit inside the combo, so the whole way from the key press to
        // the handler is tested, not just the handler. In each of these rows Return moves about
        // but doesn't close the form.
        QTest::keyClick(form.FileNameCombo->lineEdit(), Qt::Key_Return);
        QCOMPARE(script.messages(), said.isEmpty() ? QStringList() : QStringList{said});
        QVERIFY(form.isVisible());
        // An empty folder value stands for the fixture itself. Comparing as QDir rather than as
        // text keeps a trailing slash or another spelling of the same folder from failing the
        // test.
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(QDir(base).filePath(folder)));
        QCOMPARE(form.FileNameCombo->currentText(), left);
    }

    void typedFileNameOpens()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        // A typed name that is a file is enough for a result: nothing is selected in the list, and
        // the form still closes with the full path.
        form.FileNameCombo->setEditText(QStringLiteral("c.css"));
        QTest::keyClick(form.FileNameCombo->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(form.FileNameCombo->currentText(), QDir(folder).filePath("c.css"));
    }

    void goneStartFolderOpensTheDesktop()
    {
        TFileManFrm form(nullptr, 0, QStringLiteral("/no/such/folder"), QString());
        form.show();
        // The desktop's path is asked of the shell code instead of being written out, since it
        // differs between users and systems.
        TShellLocator desktop;
        desktop.SetDesktop();
        QString path;
        desktop.GetPath(path);
        QCOMPARE(form.FilesListView->CurrentPath(), path);
    }

    void upOneLevel()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 0, QDir(folder).filePath("sub"), folder);
        form.show();
        form.UpOneLevelSpdBtnClick(form.UpOneLevelSpdBtn);
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
    }

    void managerDoubleClickIsNotOk()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 12, folder, folder);
        form.show();
        ClickSelect(form, {"c.css"});
        // The flag tells the list whether the form has dealt with the double-click. It starts as
        // false and stays so in mode 12, where the form isn't closed; openModeDoubleClickIsOk()
        // has the opposite case.
        bool handled = false;
        form.FilesListView->OnDblClickOpen(form.FilesListView, handled);
        QVERIFY(!handled);
        QCOMPARE(form.result(), 0);
    }

    void previews_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dimensions"); // empty: no picture
        QTest::addColumn<QString>("caption");
        // The label reads width, then height. No picture here is square, so swapped sides would
        // show. A file of a known kind that can't be read is named by its extension, while a kind
        // with no preview gets the general message.
        QTest::newRow("png") << "p.png" << "7x5" << "";
        QTest::newRow("jpeg") << "p.jpg" << "9x4" << "";
        QTest::newRow("bmp") << "p.bmp" << "3x8" << "";
        QTest::newRow("gif") << "p.gif" << "6x3" << "";
        QTest::newRow("broken png") << "bad.png" << "" << ".png invalid format";
        QTest::newRow("broken gif") << "bad.gif" << "" << ".gif invalid format";
        QTest::newRow("empty jpeg") << "empty.jpg" << "" << ".jpg invalid format";
        QTest::newRow("not a page") << "notes.h" << "" << "preview cannot be displayed";
    }
    void previews()
    {
        QFETCH(QString, name);
        QFETCH(QString, dimensions);
        QFETCH(QString, caption);
        const QString folder = Fixture();
        const QDir dir(folder);
        // The pixels are left unset, since just the sizes are looked at.
        QImage(7, 5, QImage::Format_RGB32).save(dir.filePath("p.png"));
        QImage(9, 4, QImage::Format_RGB32).save(dir.filePath("p.jpg"));
        QImage(3, 8, QImage::Format_RGB32).save(dir.filePath("p.bmp"));
        // The first pair spells out its type so that the others can be bare braces. The bad files
        // fail at different points: the PNG has a right signature and then rubbish, the GIF stops
        // inside its header, and the JPEG has no bytes at all.
        for (const auto &[file, bytes] : {std::pair<const char *, QByteArray>{"p.gif", ClearedGif(6, 3)},
                                          {"bad.png", QByteArray("\x89PNG\r\n\x1a\nnot really")},
                                          {"bad.gif", QByteArray("GIF89a\x05")},
                                          {"empty.jpg", QByteArray()},
                                          {"notes.h", QByteArray("int x;")}}) {
            QFile f(dir.filePath(QLatin1String(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        TFileManFrm form(nullptr, 5, folder, folder); // pictures: preview and properties on
        form.show();
        QVERIFY(form.PreviewSpdBtn->isChecked());
        QVERIFY(form.ViewsPanel->isVisible());
        // The mode's first type would hide files such as "notes.h", and a row that isn't listed
        // can't be clicked.
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        // The picture reader tells of a file it cannot read.
        DialogScript script;
        // True for "bad.png" and "empty.jpg" alone. A broken GIF fails without a message box, and
        // "notes.h" is not handed to a reader. The later check on pending() makes sure that the
        // queued answer was really used.
        const bool told = dimensions.isEmpty() && !name.endsWith(".gif") && !name.endsWith(".h");
        if (told)
            script.answer(IDOK);
        ClickSelect(form, {name});
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        // The path is set as soon as the kind of file is known, even if reading then fails, so a
        // non-empty PreviewPath doesn't mean that a picture is on show.
        QCOMPARE(form.PreviewPath.isEmpty(), caption == QLatin1String("preview cannot be displayed"));
        if (dimensions.isEmpty()) {
            QCOMPARE(form.ViewsCaption->text(), caption);
            QVERIFY(form.ViewsCaption->isVisible());
            QVERIFY(!form.PictureView->isVisible());
            QVERIFY(!form.GIFImage->isVisible());
            QVERIFY(!form.DimensionsLabel->isVisible());
        } else {
            QCOMPARE(form.DimensionsLabel->text(), dimensions);
            QVERIFY(form.DimensionsLabel->isVisible());
            QVERIFY(form.PictureView->isVisible() || form.GIFImage->isVisible());
            QVERIFY(!form.ViewsCaption->isVisible());
        }
        // The file's size is given whether or not the preview worked.
        QVERIFY(!form.SizeLabel->text().isEmpty());
        // Back to no selection: the preview is emptied.
        form.FilesListView->selectionModel()->clearSelection();
        form.FilesListView->selectionModel()->clearCurrentIndex();
        QCOMPARE(form.ViewsCaption->text(), QStringLiteral("preview cannot be displayed"));
        QVERIFY(form.PreviewPath.isEmpty());
    }

    void pagesPreviewInTheFrameViewer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("htm") << "a.htm";
        QTest::newRow("html") << "b.html";
        QTest::newRow("css") << "c.css";
        QTest::newRow("txt") << "t.txt";
    }
    void pagesPreviewInTheFrameViewer()
    {
        QFETCH(QString, name);
        const QString folder = Fixture();
        const QDir dir(folder);
        {
            // The braces end the file's life, which flushes and closes it before the form reads
            // the folder.
            QFile f(dir.filePath("t.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("plain text");
        }
        QImage(7, 5, QImage::Format_RGB32).save(dir.filePath("p.png"));
        TFileManFrm form(nullptr, 5, folder, folder);
        form.show();
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        ClickSelect(form, {name});
        const QString path = dir.filePath(name);
        QCOMPARE(form.PreviewPath, path);
        QVERIFY(form.FrameViewer1->isVisible());
        // Both sides are compared as files, so another spelling of the same path still counts as
        // equal.
        QCOMPARE(QFileInfo(form.FrameViewer1->CurrentFile()), QFileInfo(path));
        QVERIFY(!form.ViewsCaption->isVisible());
        QVERIFY(!form.DimensionsLabel->isVisible());
        QVERIFY(!form.PictureView->isVisible());
        // A picture takes the frame viewer's place.
        ClickSelect(form, {"p.png"});
        // The views share one place and must swap visibility in both directions; a viewer left
        // visible would show beside the picture or cover it.
        QVERIFY(!form.FrameViewer1->isVisible());
        QVERIFY(form.PictureView->isVisible());
        QCOMPARE(form.DimensionsLabel->text(), QStringLiteral("7x5"));
        // And a page takes it back.
        ClickSelect(form, {name});
        QVERIFY(form.FrameViewer1->isVisible());
        QVERIFY(!form.PictureView->isVisible());
        QCOMPARE(form.PreviewPath, path);
    }

    // Enter (or the keypad's Enter) on a file in the list gives that file
    // back, as a double-click on it does, in every mode that gives one.
    void enterOnAFileChoosesIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("details");
        QTest::newRow("documents, Return") << 0 << "a.htm" << false << false;
        QTest::newRow("documents, keypad, details") << 0 << "b.html" << true << true;
        QTest::newRow("a page to link, keypad") << 1 << "a.htm" << true << false;
        QTest::newRow("save a document, details") << 3 << "b.html" << false << true;
        QTest::newRow("a picture, Return") << 5 << "pic.png" << false << false;
        QTest::newRow("a picture, keypad") << 5 << "pic.png" << true << false;
        QTest::newRow("a page or a picture") << 13 << "pic.png" << false << false;
        QTest::newRow("a style sheet, keypad") << 14 << "c.css" << true << false;
    }

    void enterOnAFileChoosesIt()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, keypad);
        QFETCH(bool, details);
        const QString folder = Fixture();
        const QString path = QDir(folder).filePath(name);
        QImage(4, 3, QImage::Format_RGB32).save(QDir(folder).filePath("pic.png")); // a picture the preview reads
        // What a form gives back after Act on the file's item.
        const auto chosen = [&](const std::function<void(TFileManFrm &, QAbstractItemView *, const QModelIndex &)> &Act) {
            TFileManFrm form(nullptr, quint8(mode), folder, folder);
            form.show();
            if (details)
                form.ViewStyleClick(3);
            const QModelIndex item = form.FilesListView->ShellModel()->index(form.FilesListView->IndexOfName(name), 0);
            QAbstractItemView *view = form.FilesListView->View();
            // The item has to be inside the visible part, or the centre of its rectangle would lie
            // outside the viewport and the mouse events would miss it.
            view->scrollTo(item);
            Act(form, view, item);
            QStringList result{QString::number(form.result())};
            if (mode == 0) {
                for (int i = 0; i < form.FileNameCombo->count(); ++i)
                    result << form.FileNameCombo->itemText(i);
            } else {
                result << form.FileNameCombo->currentText();
            }
            return result;
        };
        const QStringList byEnter = chosen([&](TFileManFrm &Form, QAbstractItemView *View, const QModelIndex &) {
            ClickSelect(Form, {name});
            // The keypad's Enter has its own key code and carries the keypad modifier, so a
            // handler that knows just Key_Return would fail these rows.
            QTest::keyClick(View, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        });
        const QStringList byDoubleClick = chosen([&](TFileManFrm &, QAbstractItemView *View, const QModelIndex &Item) {
            const QPoint at = View->visualRect(Item).center();
            // The events go to the viewport because visualRect() is in its coordinates. The single
            // click first selects the item, as the first half of a real double-click does.
            QTest::mouseClick(View->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(View->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        });
        // Comparing the whole list also checks that one file came back and no more. The extra
        // brackets keep the macro from splitting its arguments at the comma inside the braces.
        QCOMPARE(byEnter, (QStringList{QString::number(mrOk), path}));
        QCOMPARE(byDoubleClick, byEnter);
    }

    // A picture renamed and then deleted in the list: the list holds the
    // folder's files, and no preview of the file that went is tried.
    void renameThenDeleteLeavesTheFolderFiles()
    {
        shelltest::ScratchTrash trash;
        const QString folder = NewFolder(QStringLiteral("renamedelete"));
        const QDir dir(folder);
        const QList<QColor> colours{Qt::blue, Qt::green, Qt::red, Qt::yellow};
        // Each file is named after its colour without the hash sign, so green gives "00ff00.png".
        // "zz.png", the later new name, sorts after all of these and clashes with none.
        for (const QColor &c : colours) {
            QImage picture(60, 40, QImage::Format_RGB32);
            picture.fill(c);
            QVERIFY(picture.save(dir.filePath(c.name().mid(1) + QStringLiteral(".png"))));
        }
        TFileManFrm form(nullptr, 5, folder, folder);
        form.show();
        form.activateWindow();
        // Without an active window no widget has the keyboard focus, and focusWidget() below would
        // give null instead of the name editor.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QString green = dir.filePath(QColor(Qt::green).name().mid(1) + QStringLiteral(".png"));
        ClickSelect(form, {QFileInfo(green).fileName()});
        QCOMPARE(form.PreviewPath, green);
        QAbstractItemView *view = form.FilesListView->View();
        view->setFocus();
        // F2, a new name, Enter.
        QTest::keyClick(view, Qt::Key_F2);
        QTRY_VERIFY(form.FilesListView->IsEditing());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("zz.png"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!form.FilesListView->IsEditing());
        // The new name must be on the disk before going on, since the delete below is meant for
        // "zz.png".
        QTRY_VERIFY(QFileInfo::exists(dir.filePath("zz.png")));
        // The watcher's report of the rename is the list's own and is let go.
        // (Until it comes, a report of the delete would be taken with it.)
        QTRY_VERIFY_WITH_TIMEOUT(!form.FilesListView->IgnoresNextChange(), 10000);
        // Del, and Yes.
        DialogScript script;
        script.answer(IDYES);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
        // A second entry would be a message about a picture that can't be read, which is what a
        // preview of the deleted file would cause.
        QCOMPARE(script.asked().size(), 1); // the question, and nothing else
        QCOMPARE(script.unexpected(), 0);
        QVERIFY(!QFileInfo::exists(dir.filePath("zz.png")));
        // The expected names are read from the disk after the delete, so a row left behind for
        // either the old or the new name makes the comparison fail.
        QStringList files = dir.entryList(QDir::Files);
        files.sort();
        QCOMPARE(ListedNames(form), files);
        // The change the folder's watcher then reports changes nothing more.
        const int resyncs = form.FilesListView->ResyncCount();
        QTRY_VERIFY(form.PreviewPath.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(form.FilesListView->ResyncCount() > resyncs, 10000);
        QCOMPARE(ListedNames(form), files);
        QCOMPARE(script.unexpected(), 0);
    }

    void openModeDoubleClickIsOk()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        ClickSelect(form, {"a.htm"});
        // The counterpart of managerDoubleClickIsNotOk(): here the form takes the double-click as
        // OK, sets the flag and gives the path back.
        bool handled = false;
        form.FilesListView->OnDblClickOpen(form.FilesListView, handled);
        QVERIFY(handled);
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(form.FileNameCombo->currentText(), QDir(folder).filePath("a.htm"));
    }
};

TAVRION_TEST_MAIN(TestFileMan)
#include "tst_fileman.moc"
