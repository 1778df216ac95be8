#include "TestSupport.h"

#include "EditorSupport.h"

#include "app/main.h"
#include "controls/FlatButton.h"
#include "platform/Dialogs.h"
#include "platform/InputBlocker.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace platform;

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
    void previewPanelMinimiseAndMaximise();
    void barsPopupCopiesTheTicks();
    void caretPositionFormat();
    void hintOfTheDocumentTabs();
};

void TestMain::creationState()
{
    TMainForm form;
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
    QCOMPARE(pages, (QStringList{"Common", "Specialized", "Tables, Frames and Lists", "Forms", "Header", "Extensions",
                                 "JavaScript", "Custom Buttons"}));
    for (QWidget *panel : {form.Panel3, form.BrowserPnl, form.BarreIconesPnl})
        QVERIFY(panel->isHidden());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.Panel4->isVisible()); // the first showing shows the tool bar
    MainForm = nullptr;
}

void TestMain::specialCharacterBar_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank") << 0 << " ";
    QTest::newRow("lt") << 1 << "<";
    QTest::newRow("quote") << 4 << "\"";
    QTest::newRow("first letter") << 5 << "Á";
    QTest::newRow("last small letter") << 65 << "ÿ";
    QTest::newRow("AE") << 66 << "Æ";
    QTest::newRow("tm") << 69 << "tm";
    QTest::newRow("pound") << 70 << "£";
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
    QCOMPARE(form.Item(QStringLiteral("AideBtn"))->property("helpContext").toInt(), 849);
    QVERIFY(!form.findChild<TFlatButton *>(QStringLiteral("BtnFTPStart"))->isVisibleTo(&form));
}

void TestMain::interruptQuestionOnlyWhileBusy()
{
    TMainForm form;
    DialogScript script;
    form.File1Click(form.Submenu(QStringLiteral("File1")));
    QCOMPARE(script.asked().size(), 0);
    script.answer(IDNO).answer(IDYES);
    form.BeginBusy();
    form.File1Click(nullptr);
    QVERIFY(!form.CancelRequested);
    form.File1Click(nullptr);
    QVERIFY(form.CancelRequested);
    form.EndBusy();
    QCOMPARE(script.messages(), QStringList(2, LoadStr(122)));
    QCOMPARE(script.asked().first().caption, QStringLiteral("Tavrion"));
    QCOMPARE(script.asked().first().flags, unsigned(MB_YESNO | MB_ICONQUESTION));
}

void TestMain::busyBlocksInputButNotTheMenuBar()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.BeginBusy();
    form.BeginBusy(); // nested by discipline
    InputBlocker probe(&form);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(probe.Blocks(form.StringGrid1, &key));
    QVERIFY(probe.Blocks(form.Panel4, &click));
    QVERIFY(!probe.Blocks(form.MainMenu1, &click));
    QMenu other;
    QVERIFY(!probe.Blocks(&other, &click));
    QVERIFY(QApplication::overrideCursor());
    form.EndBusy();
    QVERIFY(form.IsBusy());
    form.EndBusy();
    QVERIFY(!form.IsBusy());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMain::longLoopStopsWhenMenuAnswersYes()
{
    TMainForm form;
    form.resize(800, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    DialogScript script;
    script.answer(IDYES);
    QAction *file = form.Submenu(QStringLiteral("File1"))->menuAction();
    QTimer::singleShot(50, &form, [&] {
        QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {}, form.MainMenu1->actionGeometry(file).center());
    });
    // A long operation between BeginBusy and EndBusy, letting the loop turn.
    form.BeginBusy();
    int steps = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        ++steps;
        QCoreApplication::processEvents();
        if (form.CancelRequested) {
            form.CancelRequested = false;
            break;
        }
        QThread::msleep(2);
    }
    form.EndBusy();
    form.Submenu(QStringLiteral("File1"))->close();
    QVERIFY2(t.elapsed() < 5000, "the interrupt question did not stop the loop");
    QCOMPARE(script.messages(), QStringList{LoadStr(122)});
}

void TestMain::previewPanelMinimiseAndMaximise()
{
    TMainForm form;
    form.resize(800, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Panel3->show();
    form.BrowserPnl->show();
    form.Panel5->show();
    form.Splitter->setSizes({300, 160});
    QTest::qWait(10);
    const int first = form.BrowserPnl->height();
    form.MinBtnMouseUp(form.MaxBtn);
    QVERIFY(form.SavedBrowserHeight == first);
    QVERIFY(form.BrowserPnl->height() > first);
    QCOMPARE(form.MaxBtn->property("glyph").toString(), QStringLiteral("BMP_RESTORE"));
    form.MinBtnMouseUp(form.MaxBtn);
    QCOMPARE(form.BrowserPnl->height(), first);
    QCOMPARE(form.SavedBrowserHeight, 0);
    QCOMPARE(form.MaxBtn->property("glyph").toString(), QStringLiteral("BMP_MAXIMIZE"));

    // Minimise after maximise: the next maximise click restores the height
    // kept before the maximise.
    form.MinBtnMouseUp(form.MaxBtn);
    form.MinBtnMouseUp(form.MinBtn);
    QCOMPARE(form.BrowserPnl->height(), form.Panel5->height() + form.StatusBar1->height());
    form.MinBtnMouseUp(form.MaxBtn);
    QCOMPARE(form.BrowserPnl->height(), first);
}

void TestMain::barsPopupCopiesTheTicks()
{
    TMainForm form;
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
    QVERIFY(!form.ShowStatusBar);
    QVERIFY(!form.Item(QStringLiteral("Barredestatus1"))->isChecked());
    QVERIFY(form.BrowserPnl->isHidden());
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
    QCOMPARE(TMainForm::RemoveAmpersands(QStringLiteral("&Open && go")), QStringLiteral("Open  go"));
}

void TestMain::hintOfTheDocumentTabs()
{
    TMainForm form;
    form.resize(800, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The hint of a tab is the full path of the document behind it.
    form.CreateDocumentWindow(QStringLiteral("/site/one.html"), QString());
    form.CreateDocumentWindow(QStringLiteral("/site/two.html"), QString());
    QTest::mouseMove(form.TabSet2, form.TabSet2->tabRect(1).center());
    QTRY_COMPARE(form.TabSet2->toolTip(), QStringLiteral("/site/two.html"));
    QCOMPARE(form.TabHintRect, form.TabSet2->tabRect(1));
    QTest::mouseMove(form.TabSet2, form.TabSet2->tabRect(0).center());
    QTRY_COMPARE(form.TabSet2->toolTip(), QStringLiteral("/site/one.html"));
    testsupport::CloseDocuments(&form);
}

TAVRION_TEST_MAIN(TestMain)
#include "tst_main.moc"
