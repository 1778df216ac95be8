/*
 * Drives the editor's main window without a user: tests call its handlers directly or send it
 * mouse, key and drop events, then read back its fields, menu items and open documents. A
 * DialogScript stands in for the person at the message boxes and dialogs; it is declared, and its
 * answers queued, before the step that asks. Tests that depend on real geometry first wait until
 * the window is exposed. The busy state is counted, so each BeginBusy needs its EndBusy before the
 * window takes input again.
 */
#include "TestSupport.h"

#include "EditorSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "files/FileMan.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/InputBlocker.h"
#include "platform/ShellLaunch.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>

using namespace platform;

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once for each row.
class TestMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void creationState();
    void specialCharacterBar_data();
    void specialCharacterBar();
    void menusFromTheLayout();
    void interruptQuestionOnlyWhileBusy();
    void busyBlocksInputButNotTheMenuBar();
    void longLoopStopsWhenMenuAnswersYes();
    void menuChoosesNothingWhileBusy();
    void previewPanelMinimiseAndMaximise();
    void previewTitleStripDrag();
    void barsPopupCopiesTheTicks();
    void caretPositionFormat();
    void hintOfTheDocumentTabs();
    void droppedFilesOpen_data();
    void droppedFilesOpen();
    void dropStopsWhenInterrupted();
    void dropEventTakesLocalFiles();
    void handedOrDroppedFolderOffersTheOpenDialog();
    void whatsThisShowsTheToolButtonsHelp();
    void previewWidthMenuFollowsTheScreen();
    void makersLinksOpenTheirPages();
};

namespace {
// Makes a main window 800 by 600 pixels before its first showing.
void Sized800x600(TMainForm *F) { F->resize(800, 600); }
} // namespace

void TestMain::creationState()
{
    TMainForm form;
    // Building the window is enough to set the global pointer; nothing has been shown yet.
    QCOMPARE(MainForm, &form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tavrion"));
    QVERIFY(form.WebBrowser == nullptr); // no browser control: the window still opens
    QCOMPARE(form.StatusBar1->PanelText(2), QStringLiteral("Insert"));
    QVERIFY(form.InsertMode);
    QVERIFY(!form.ProjectOpen && !form.ProjectModified);
    QCOMPARE(form.ProjectMainFileIndex, -1);
    QVERIFY(form.ProjectFileName.isEmpty());
    QVERIFY(form.LastBeginTags.isEmpty() && form.LastEndTags.isEmpty());
    QVERIFY(!form.Closing && !form.CancelRequested && !form.CloseInProgress);
    QStringList pages;
    for (int i = 0; i < form.Tabs->count(); ++i)
        pages << form.Tabs->tabText(i);
    // The list stands in parentheses because the preprocessor would otherwise read its commas as
    // separators between macro arguments.
    QCOMPARE(pages, (QStringList{"Common", "Specialized", "Tables, Frames and Lists", "Forms", "Header", "Extensions",
                                 "JavaScript", "Custom Buttons"}));
    // isHidden() tells that a panel was hidden on its own account. isVisible() would be false for
    // every child here, as the window itself is not shown yet.
    for (QWidget *panel : {form.Panel3, form.BrowserPnl, form.BarreIconesPnl})
        QVERIFY(panel->isHidden());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.Panel4->isVisible()); // the first showing shows the tool bar
    // The window is a local and is destroyed on return, so the global is cleared first and does
    // not go on pointing at it.
    MainForm = nullptr;
}

void TestMain::specialCharacterBar_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    // The blank cell holds one space, not an empty text.
    QTest::newRow("blank") << 0 << " ";
    QTest::newRow("lt") << 1 << "<";
    QTest::newRow("quote") << 4 << "\"";
    QTest::newRow("first letter") << 5 << "Á";
    // Cells 65 and 66 lie on either side of the step from the accented letters to AE, so a letter
    // too many or too few shows up here.
    QTest::newRow("last small letter") << 65 << "ÿ";
    QTest::newRow("AE") << 66 << "Æ";
    // Two plain letters, not the single trademark character.
    QTest::newRow("tm") << 69 << "tm";
    QTest::newRow("pound") << 70 << "£";
    // The last cell: 96 columns are numbered 0 to 95.
    QTest::newRow("cedilla") << 95 << "¸";
}

void TestMain::specialCharacterBar()
{
    QFETCH(int, cell);
    QFETCH(QString, text);
    TMainForm form;
    QCOMPARE(form.StringGrid1->columnCount(), 96);
    QCOMPARE(form.StringGrid1->rowCount(), 1);
    QCOMPARE(form.StringGrid1->item(0, cell)->text(), text);
}

void TestMain::menusFromTheLayout()
{
    TMainForm form;
    QStringList bar;
    for (QAction *a : form.MainMenu1->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Project", "&Options", "&Tabs", "&Help"}));
    QAction *save = form.Item(QStringLiteral("FileSaveItem"));
    QVERIFY(save);
    QCOMPARE(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(save->property("imageIndex").toInt(), 3);
    // Items whose command is not built show, disabled; built ones are live.
    QVERIFY(save->isVisible());
    // Compared with HasHandler rather than with true, so the check holds both for a command that
    // is built and for one that is not.
    QCOMPARE(save->isEnabled(), form.HasHandler(QStringLiteral("FileSaveItemClick")));
    QVERIFY(form.Item(QStringLiteral("MnuWhatisit"))->isEnabled());
    QVERIFY(!form.Item(QStringLiteral("DerniersFichiers1"))->isEnabled()); // stored as disabled
    QVERIFY(!form.Item(QStringLiteral("L1"))->isVisible());
    QVERIFY(!form.Item(QStringLiteral("RfrenceJavascript1"))->isVisible());
    QVERIFY(form.Item(QStringLiteral("NMax"))->isChecked());
    QVERIFY(form.Item(QStringLiteral("Barredestatus1"))->isChecked());
    QVERIFY(form.Submenu(QStringLiteral("Commun1")));
    QCOMPARE(form.Item(QStringLiteral("Gras1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    QCOMPARE(form.Item(QStringLiteral("AlignRight1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    QCOMPARE(form.Item(QStringLiteral("SpeedButton9"))->toolTip(), QStringLiteral("New File"));
    // The same number comes back as "popup:849" when whatsThisShowsTheToolButtonsHelp clicks this
    // button.
    QCOMPARE(form.Item(QStringLiteral("AideBtn"))->property("helpContext").toInt(), 849);
    // This window is never shown, so the question is whether the button would be visible if it
    // were.
    QVERIFY(!form.findChild<TFlatButton *>(QStringLiteral("BtnFTPStart"))->isVisibleTo(&form));
}

void TestMain::interruptQuestionOnlyWhileBusy()
{
    TMainForm form;
    DialogScript script;
    // Not busy, so opening the File menu asks nothing. No answer is queued yet, and the next line
    // checks that none was needed.
    form.File1Click(form.Submenu(QStringLiteral("File1")));
    QCOMPARE(script.asked().size(), 0);
    // Answers are used in the order given: the first click gets No and leaves CancelRequested
    // false, the second gets Yes and sets it.
    script.answer(IDNO).answer(IDYES);
    form.BeginBusy();
    form.File1Click(nullptr);
    QVERIFY(!form.CancelRequested);
    form.File1Click(nullptr);
    QVERIFY(form.CancelRequested);
    form.EndBusy();
    // QStringList(2, text) is a list of two equal entries, so the same question must have been
    // asked both times.
    QCOMPARE(script.messages(), QStringList(2, LoadStr(122)));
    QCOMPARE(script.asked().first().caption, QStringLiteral("Tavrion"));
    QCOMPARE(script.asked().first().flags, unsigned(MB_YESNO | MB_ICONQUESTION));
}

void TestMain::busyBlocksInputButNotTheMenuBar()
{
    testsupport::ShownMainWindow form;
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->BeginBusy();
    form->BeginBusy(); // nested by discipline
    // Blocks() is asked directly what it would do with an event, so none of these events reaches a
    // widget.
    InputBlocker probe(form.get());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(probe.Blocks(form->StringGrid1, &key));
    QVERIFY(probe.Blocks(form->Panel4, &click));
    // The click refused on the tool bar panel passes on the menu bar. Otherwise the user could not
    // open a menu and so reach the interrupt question.
    QVERIFY(!probe.Blocks(form->MainMenu1, &click));
    QMenu other;
    // A menu that does not belong to the window is left alone, for a press here and for a release
    // below.
    QVERIFY(!probe.Blocks(&other, &click));
    // The window's menus open and close, but choose nothing.
    QMenu *file = form->Submenu(QStringLiteral("File1"));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QVERIFY(!probe.Blocks(file, &click));
    QVERIFY(!probe.Blocks(file, &escape));
    // A press or Escape only opens or closes a menu, but a release, Return or a letter key can
    // choose an item, so these three are stopped.
    QVERIFY(probe.Blocks(file, &release));
    QVERIFY(probe.Blocks(file, &enter));
    QVERIFY(probe.Blocks(file, &key));
    QVERIFY(!probe.Blocks(&other, &release));
    QVERIFY(QApplication::overrideCursor());
    // Two calls of BeginBusy were made, so the first EndBusy takes the count from 2 to 1 and the
    // window stays busy. The second one ends it and gives the normal cursor back.
    form->EndBusy();
    QVERIFY(form->IsBusy());
    form->EndBusy();
    QVERIFY(!form->IsBusy());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMain::longLoopStopsWhenMenuAnswersYes()
{
    testsupport::ShownMainWindow form(Sized800x600);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    DialogScript script;
    script.answer(IDYES);
    QAction *file = form->Submenu(QStringLiteral("File1"))->menuAction();
    // The click is delivered only when the loop below processes events, so it arrives in the
    // middle of the busy operation, as a user's click would.
    QTimer::singleShot(50, form.get(), [&] {
        QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {}, form->MainMenu1->actionGeometry(file).center());
    });
    // A long operation between BeginBusy and EndBusy, letting the loop turn.
    form->BeginBusy();
    int steps = 0;
    QElapsedTimer t;
    t.start();
    // The limit of 5000 ms keeps a failing test from running for ever; the same limit is checked
    // after the loop.
    while (t.elapsed() < 5000) {
        ++steps;
        QCoreApplication::processEvents();
        if (form->CancelRequested) {
            // The operation that notices the request also clears it, so the next one does not
            // start out cancelled.
            form->CancelRequested = false;
            break;
        }
        QThread::msleep(2);
    }
    form->EndBusy();
    // The click left the menu open. It is closed before the checks, since a failed check returns
    // from the function at once.
    form->Submenu(QStringLiteral("File1"))->close();
    QVERIFY2(t.elapsed() < 5000, "the interrupt question did not stop the loop");
    QCOMPARE(script.messages(), QStringList{LoadStr(122)});
}

void TestMain::menuChoosesNothingWhileBusy()
{
    testsupport::ShownMainWindow form(Sized800x600);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    DialogScript script;
    // No keeps the operation going, so the window is still busy when the open menu is clicked.
    script.answer(IDNO);
    form->BeginBusy();
    QMenu *file = form->Submenu(QStringLiteral("File1"));
    QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {}, form->MainMenu1->actionGeometry(file->menuAction()).center());
    // Polls for a while, as the menu may need some turns of the event loop to appear.
    QTRY_VERIFY(file->isVisible());
    // Clicking New File in the open menu starts no new page (it would ask
    // for the page's headers).
    QAction *newFile = form->Item(QStringLiteral("FileNewItem"));
    // The item must be enabled, or the click below would do nothing for the wrong reason.
    QVERIFY(newFile->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(newFile).center());
    // Gives a command that was queued by the click time to run, so that it would show in the
    // checks.
    QTest::qWait(20);
    QCOMPARE(script.messages(), QStringList{LoadStr(122)});
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(form->MDIChildCount(), 0);
    file->close();
    form->EndBusy();
    QCOMPARE(script.unexpected(), 0);
}

void TestMain::previewPanelMinimiseAndMaximise()
{
    testsupport::ShownMainWindow form(Sized800x600);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->Panel3->show();
    form->BrowserPnl->show();
    form->Panel5->show();
    form->Splitter->setSizes({300, 160});
    QTest::qWait(10);
    // The height is read back instead of taken as 160, because the splitter shares out its real
    // space and may adjust the sizes it is given.
    const int first = form->BrowserPnl->height();
    // One handler serves both buttons and is told by its argument which was released. The first
    // click on MaxBtn keeps the old height and enlarges the panel.
    form->MinBtnMouseUp(form->MaxBtn);
    QVERIFY(form->SavedBrowserHeight == first);
    QVERIFY(form->BrowserPnl->height() > first);
    QCOMPARE(form->MaxBtn->property("glyph").toString(), QStringLiteral("BMP_RESTORE"));
    form->MinBtnMouseUp(form->MaxBtn);
    QCOMPARE(form->BrowserPnl->height(), first);
    // The second click puts the height back and clears the kept one, so 0 means that the panel is
    // not maximised.
    QCOMPARE(form->SavedBrowserHeight, 0);
    QCOMPARE(form->MaxBtn->property("glyph").toString(), QStringLiteral("BMP_MAXIMIZE"));

    // Minimise after maximise: the next maximise click restores the height
    // kept before the maximise.
    form->MinBtnMouseUp(form->MaxBtn);
    form->MinBtnMouseUp(form->MinBtn);
    // Minimised, the panel is as high as its title strip and the status bar together.
    QCOMPARE(form->BrowserPnl->height(), form->Panel5->height() + form->StatusBar1->height());
    form->MinBtnMouseUp(form->MaxBtn);
    QCOMPARE(form->BrowserPnl->height(), first);
}

void TestMain::previewTitleStripDrag()
{
    testsupport::ShownMainWindow form(Sized800x600);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->Panel3->show();
    form->BrowserPnl->show();
    form->Splitter->setSizes({300, 160});
    QTest::qWait(10);
    const int first = form->BrowserPnl->height();
    // Dragging the title strip to 35 pixels above its top: the preview hides
    // its page meanwhile, grows by as much, and keeps its new height for the
    // settings.
    QTest::mousePress(form->Image2, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(form->HTMLPnl->isHidden());
    QTest::mouseMove(form->Image2, QPoint(5, -35));
    QTest::mouseRelease(form->Image2, Qt::LeftButton, {}, QPoint(5, -35));
    // The growth is counted from the top of the strip, not from the point of the press: the mouse
    // goes from 5 to -35, which is 40 pixels, but the height gains 35.
    QCOMPARE(form->BrowserPnl->height(), first + 35);
    QCOMPARE(int(form->ViewerHeight), first + 35);
    QVERIFY(!form->HTMLPnl->isHidden());
    // The right button does not drag.
    QTest::mousePress(form->Image2, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(form->Image2, QPoint(5, 45));
    QTest::mouseRelease(form->Image2, Qt::RightButton, {}, QPoint(5, 45));
    QCOMPARE(form->BrowserPnl->height(), first + 35);
}

void TestMain::barsPopupCopiesTheTicks()
{
    TMainForm form;
    // One tick is cleared first, so the popup has both states to copy: PopIcone must come out
    // clear, PopStatut and PopMarge set.
    form.Item(QStringLiteral("Barredicone1"))->setChecked(false);
    form.PopBarresPopup(form.PopBarres);
    QCOMPARE(form.Item(QStringLiteral("PopStatut"))->text(), QStringLiteral("Display &Status Bar"));
    QCOMPARE(form.Item(QStringLiteral("PopNavigateur"))->text(), QStringLiteral("Display Internal Bro&wser"));
    QVERIFY(form.Item(QStringLiteral("PopStatut"))->isChecked());
    QVERIFY(!form.Item(QStringLiteral("PopIcone"))->isChecked());
    QVERIFY(form.Item(QStringLiteral("PopMarge"))->isChecked());

    // The status-bar switch, with no document open, changes only its tick
    // and setting.
    form.Barredestatus1Click(form.Item(QStringLiteral("PopStatut")));
    // The handler was called with the popup's item, yet the item in the main menu must lose its
    // tick too.
    QVERIFY(!form.ShowStatusBar);
    QVERIFY(!form.Item(QStringLiteral("Barredestatus1"))->isChecked());
    QVERIFY(form.BrowserPnl->isHidden());
    // The handler does without a sender. The tick was cleared above, yet this call turns the
    // setting off, and the next turns it on and brings the tick back.
    form.Barredicone1Click(nullptr);
    QVERIFY(!form.ShowIconBar);
    form.Barredicone1Click(nullptr);
    QVERIFY(form.ShowIconBar && form.Item(QStringLiteral("Barredicone1"))->isChecked());
    QVERIFY(form.BarreIconesPnl->isHidden()); // shown with the first document
}

void TestMain::caretPositionFormat()
{
    QCOMPARE(TMainForm::FormatCaretPosition(0, 0), QStringLiteral("  Line      1    Col      1"));
    QCOMPARE(TMainForm::FormatCaretPosition(122, 9), QStringLiteral("  Line    123    Col     10"));
    // Every ampersand goes, even a doubled one, which in a menu text stands for a real ampersand.
    // Two spaces are left where it was.
    QCOMPARE(TMainForm::RemoveAmpersands(QStringLiteral("&Open && go")), QStringLiteral("Open  go"));
}

void TestMain::hintOfTheDocumentTabs()
{
    testsupport::ShownMainWindow form(Sized800x600);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The hint of a tab is the full path of the document behind it.
    form->CreateDocumentWindow(QStringLiteral("/site/one.html"), QString());
    // The test writes no files at these paths; the hints are checked against the names given here.
    form->CreateDocumentWindow(QStringLiteral("/site/two.html"), QString());
    QTest::mouseMove(form->TabSet2, form->TabSet2->tabRect(1).center());
    QTRY_COMPARE(form->TabSet2->toolTip(), QStringLiteral("/site/two.html"));
    // The window also keeps the rectangle of the tab that the hint belongs to.
    QCOMPARE(form->TabHintRect, form->TabSet2->tabRect(1));
    // Going back to the first tab must replace the hint that is already set.
    QTest::mouseMove(form->TabSet2, form->TabSet2->tabRect(0).center());
    QTRY_COMPARE(form->TabSet2->toolTip(), QStringLiteral("/site/one.html"));
}

namespace {
// The captions of the open documents, in the order they were opened.
QStringList OpenDocuments(TMainForm &Form)
{
    QStringList r;
    for (int i = 0; i < Form.MDIChildCount(); ++i)
        r << Form.MDIChildren(i)->Caption();
    return r;
}

// Pages of the drop tests, named by letter, in a folder of their own.
QString DropFolder()
{
    // Kept from one test to the next, so the pages are written only on the first call. The result
    // ends in a slash, and callers add just the file name.
    static QString folder;
    if (folder.isEmpty()) {
        folder = testsupport::NewFolder(QStringLiteral("drop"));
        // The capitals in c.CSS check that file types are compared without regard to case; b.doc
        // is the type that is not accepted.
        for (const char *name : {"a.html", "b.doc", "c.CSS", "d.htm", "e.txt"})
            testsupport::WriteFile(QFileInfo(folder).fileName() + u'/' + QLatin1String(name), "<P>x</P>\r\n");
    }
    return folder + u'/';
}
} // namespace

void TestMain::droppedFilesOpen_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("messages");
    // Files of other types are passed over without a word; a file that
    // cannot be opened is reported and ends the drop.
    QTest::newRow("accepted types only") << QStringList{"a.html", "b.doc", "c.CSS"} << QStringList{"a.html", "c.CSS"} << 0;
    // e.txt is of an accepted type and does open in dropEventTakesLocalFiles; here it stays closed
    // because gone.html before it ended the drop.
    QTest::newRow("missing file stops") << QStringList{"d.htm", "gone.html", "e.txt"} << QStringList{"d.htm"} << 1;
    QTest::newRow("nothing accepted") << QStringList{"b.doc"} << QStringList{} << 0;
}

void TestMain::droppedFilesOpen()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, opened);
    QFETCH(int, messages);
    testsupport::ShownMainWindow form;
    DialogScript script;
    QStringList files;
    for (const QString &name : dropped)
        files << DropFolder() + name;
    // The handler takes plain paths; dropEventTakesLocalFiles covers the way there from a Qt drop
    // event.
    form->WMDropFiles(files);
    QStringList expected;
    for (const QString &name : opened)
        expected << DropFolder() + name;
    QCOMPARE(OpenDocuments(*form), expected);
    QCOMPARE(script.messages().size(), messages);
    // Only the row with a missing file has a message. The list is empty in the others, where
    // first() must not be called.
    if (messages)
        QVERIFY(script.messages().first().endsWith(LoadStr(11)));
}

void TestMain::dropStopsWhenInterrupted()
{
    testsupport::ShownMainWindow form;
    DialogScript script;
    script.answer(IDYES);
    // The user opens a menu while the first file loads and answers Yes to
    // the interrupt question: the drop ends after that file.
    QTimer::singleShot(0, form.get(), [f = form.get()] { f->File1Click(f->Submenu(QStringLiteral("File1"))); });
    // The timer set above can fire only when loading lets the event loop turn, which puts the
    // question between the first file and the second.
    form->WMDropFiles({DropFolder() + QStringLiteral("a.html"), DropFolder() + QStringLiteral("d.htm")});
    QCOMPARE(script.messages(), QStringList{LoadStr(122)});
    QCOMPARE(OpenDocuments(*form), QStringList{DropFolder() + QStringLiteral("a.html")});
    // The drop has used up the request, so a later operation is not stopped by it.
    QVERIFY(!form->CancelRequested);
}

void TestMain::handedOrDroppedFolderOffersTheOpenDialog()
{
    // A folder handed over by a later start, or dropped, is not a document:
    // the open dialog shows it, and what is chosen there opens.
    const QString folder = testsupport::NewFolder(QStringLiteral("folders"));
    const QString name = QFileInfo(folder).fileName();
    const QString page = testsupport::WriteFile(name + QStringLiteral("/site.v2/page.htm"), "<P>x</P>\r\n");
    testsupport::WriteFile(name + QStringLiteral("/plain/other.htm"), "<P>y</P>\r\n");
    testsupport::ShownMainWindow form;
    QStringList shown;
    // Makes the handler for one open dialog: it notes the folder listed, then cancels if the name
    // is empty, or else types the name and presses OK. The name is copied, since the handler runs
    // after this function has returned.
    const auto choose = [&shown](const QString &Name) {
        return [&shown, Name](QDialog *Dialog) {
            auto *dialog = static_cast<TFileManFrm *>(Dialog);
            shown << dialog->FilesListView->CurrentPath();
            if (Name.isEmpty())
                return int(mrCancel);
            dialog->FileNameCombo->setEditText(Name);
            dialog->OKBtnClick(dialog->OKBtn);
            return dialog->result();
        };
    };
    DialogScript script;
    // The first dialog, for site.v2, chooses a page; the second, for plain, is cancelled.
    script.modal(choose(QStringLiteral("page.htm"))).modal(choose(QString()));
    // The dot makes site.v2 look like a file name with an extension, so the folder must be
    // recognised by what it is and not by its name.
    form->BigServerExecuteMacro(nullptr, {folder + QStringLiteral("/site.v2")});
    // Retried, as the document may open only on a later turn of the event loop.
    QTRY_COMPARE(OpenDocuments(*form), QStringList{page});
    form->WMDropFiles({folder + QStringLiteral("/plain"), DropFolder() + QStringLiteral("a.html")});
    // Cancelling the dialog for a folder does not end the drop, unlike a missing file: a.html
    // after it still opens.
    QCOMPARE(OpenDocuments(*form), (QStringList{page, DropFolder() + QStringLiteral("a.html")}));
    QCOMPARE(shown, (QStringList{folder + QStringLiteral("/site.v2"), folder + QStringLiteral("/plain")}));
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(script.unexpected(), 0);
}

void TestMain::dropEventTakesLocalFiles()
{
    testsupport::ShownMainWindow form;
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    DialogScript script;
    QMimeData data;
    // A web address stands between two local files. It must be passed over without a message, and
    // the files open in the order dropped, e.txt first.
    data.setUrls({QUrl::fromLocalFile(DropFolder() + QStringLiteral("e.txt")), QUrl(QStringLiteral("https://example.org/x.html")),
                  QUrl::fromLocalFile(DropFolder() + QStringLiteral("a.html"))});
    const QPoint at = form->rect().center();
    // In Qt a drop follows only a drag that was accepted on entering, so the enter event is sent
    // and checked first.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    QCOMPARE(OpenDocuments(*form), (QStringList{DropFolder() + QStringLiteral("e.txt"), DropFolder() + QStringLiteral("a.html")}));
    QCOMPARE(script.unexpected(), 0);
}

void TestMain::whatsThisShowsTheToolButtonsHelp()
{
    testsupport::ShownMainWindow form;
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->MnuWhatisitClick(form->Item(QStringLiteral("MnuWhatisit")));
    QVERIFY(QWhatsThis::inWhatsThisMode());
    // The next click shows the help topic of the control under the mouse.
    auto *help = form->findChild<QWidget *>(QStringLiteral("AideBtn"));
    QVERIFY(help);
    // This click ends the What's This mode and asks for help on the button.
    QTest::mouseClick(help, Qt::LeftButton, {}, help->rect().center());
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QCOMPARE(Help::Instance().LastShown(), QStringLiteral("popup:849"));
    // Takes down any help text still on the screen, so that it does not stay for the next test.
    QWhatsThis::hideText();
}

void TestMain::previewWidthMenuFollowsTheScreen()
{
    TMainForm form;
    // Calls the handler that sets the items' states, without opening the menu.
    form.PopupMenu6Popup(form.PopupMenu6);
    // 640 x 480 always; 800 x 600 from an 800-pixel screen up; 1024 x 768
    // above that.
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    QVERIFY(form.Item(QStringLiteral("N640"))->isEnabled());
    // On a 1920-pixel screen all three items are enabled, on an 800-pixel one N640 and N800, and
    // on a 640-pixel one N640 alone.
    QCOMPARE(form.Item(QStringLiteral("N800"))->isEnabled(), width != 640);
    QCOMPARE(form.Item(QStringLiteral("N1024"))->isEnabled(), width != 640 && width != 800);
}

void TestMain::makersLinksOpenTheirPages()
{
    TMainForm form;
    QList<QUrl> urls;
    std::function<void(const QString &)> lastFailed;
    // Takes the place of opening a browser: addresses are collected, and the callback for a
    // failure is kept, each call replacing the one before.
    platform::SetWebAddressHook([&](const QString &Address, const std::function<void(const QString &)> &Failed) {
        urls << QUrl(Address);
        lastFailed = Failed;
    });
    // All four items share one handler, which picks the page by its sender.
    const QStringList items{"ProductNews1", "FrequentlyAskedQuestions1", "SendFeedBack1", "Kestrova1"};
    for (const QString &item : items)
        form.ProductNews1Click(form.Item(item));
    form.ProductNews1Click(form.Item(QStringLiteral("FileNewItem"))); // any other sender: nothing
    form.ProductNews1Click(nullptr);
    // Six calls were made, but the last two must add no address.
    QCOMPARE(urls.size(), items.size());
    for (const QUrl &url : urls)
        QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(),
                 qPrintable(url.toString()));
    // A set drops duplicates, so an equal size means that no two items open the same page.
    QCOMPARE(QSet<QUrl>(urls.begin(), urls.end()).size(), items.size()); // four pages

    // A browser that gives up is not silent: the user reads why, with the
    // address it was asked to show.
    QVERIFY(bool(lastFailed));
    {
        platform::DialogScript script;
        script.answer(IDOK);
        // Plays a browser that fails after its start. The kept callback belongs to the last item
        // clicked, so the message must name the last address.
        lastFailed(QStringLiteral("Running as root without --no-sandbox is not supported."));
        QCOMPARE(script.asked().size(), 1);
        const QString text = script.asked().first().text;
        QVERIFY2(text.contains(urls.last().toString()) && text.contains(QLatin1String("--no-sandbox")),
                 qPrintable(text));
        QCOMPARE(script.unexpected(), 0);
    }
    // The hook refers to the local variables above, so it is taken out before they go.
    platform::SetWebAddressHook({});
}

TAVRION_TEST_MAIN(TestMain)
#include "tst_main.moc"
