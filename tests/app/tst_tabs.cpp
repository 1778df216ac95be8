// The document tabs: one per document window, its index the window's Tag,
// the bullet of unsaved changes, switching documents, closing, and the
// current folder that follows the active document.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/DocumentTabs.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/StatusBar.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace platform;
using namespace testsupport;

// Drives the main window f with tab clicks, key presses and direct calls, and checks that the
// tabs, the windows' Tags, the bullets, the status bar and the current folder stay in step. A test
// makes its documents in memory with Documents or CreateDocumentWindow, then picks, edits or
// closes them and compares tab and window by index. The folder in m_folder is made once and shared
// by the tests, and since a click on a tab changes the current folder of the whole process,
// cleanup sets that back. Where a message is expected, its answer is queued in a DialogScript
// before the action that brings it up.
class TestTabs : public MainWindowTest
{
    Q_OBJECT

    QString m_folder;

    // The close command's steps that concern the tabs: the active tab goes,
    // then its window, then the window left in front gets its tab back.
    void CloseActive()
    {
        // The window is taken before its tab is removed, so that the right one is deleted whatever
        // the removal does to the current tab.
        TMDIChild *c = f->ActiveMDIChild();
        f->RemoveDocumentTab(f->TabSet2->currentIndex());
        c->AllowClose();
        // The MDI subwindow is the parent of the document, so deleting it deletes c too; c must
        // not be used from here on.
        delete c->parentWidget();
        // After the last document no window is active, and there is no tab to go back to.
        if (TMDIChild *a = f->ActiveMDIChild()) {
            // This relies on RemoveDocumentTab having renumbered the Tags: when tab 0 of three
            // goes, the windows left carry 0 and 1, not 1 and 2.
            f->TabSet2->setCurrentIndex(a->Tag);
            a->parentWidget()->showMaximized();
            f->ApplyMargins();
        }
    }

    // The labels come from left to right, so comparing the list checks the number and the order of
    // the tabs as well as their text.
    QStringList TabTexts() const
    {
        QStringList r;
        for (int i = 0; i < f->TabSet2->count(); ++i)
            r << f->TabSet2->tabText(i);
        return r;
    }

    // A press and release in the middle of the tab, so that what the window does on a user's click
    // runs too. Index must be that of an existing tab, since tabRect gives no usable rectangle for
    // another.
    void ClickTab(int Index)
    {
        QTest::mouseClick(f->TabSet2, Qt::LeftButton, {}, f->TabSet2->tabRect(Index).center());
    }

    // Makes doc0.html, doc1.html and so on with the texts <p>0</p>, <p>1</p>. No file is written,
    // but the folder in their names exists, so it can become the current one. The document made
    // last is the one in front.
    QList<TMDIChild *> Documents(int Count)
    {
        QList<TMDIChild *> r;
        for (int i = 0; i < Count; ++i)
            r << f->CreateDocumentWindow(QStringLiteral("%1/doc%2.html").arg(m_folder).arg(i), QStringLiteral("<p>%1</p>").arg(i));
        return r;
    }

private slots:
    void initTestCase() { m_folder = NewFolder(QStringLiteral("site")); }

    void init()
    {
        MainWindowTest::init();
        // Mouse clicks and the isVisible checks need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    void cleanup()
    {
        MainWindowTest::cleanup();
        // Without this the next test would start in the folder of the document picked last.
        QDir::setCurrent(ScratchFolder());
    }

    // The rows fix the rule: the name up to its first dot, and beyond eight characters the first
    // eight and a tilde. "verylongname" has twelve and becomes "verylong~", while "abcdefgh" has
    // exactly eight and stays whole.
    void tabText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "index.html" << "index";
        QTest::newRow("up to the first dot") << "index.backup.html" << "index";
        QTest::newRow("long") << "verylongname.htm" << "verylong~";
        QTest::newRow("eight") << "abcdefgh.htm" << "abcdefgh";
        QTest::newRow("no extension") << "README" << "README";
        QTest::newRow("long, no extension") << "averylongfilename" << "averylon~";
        QTest::newRow("dot first") << ".htaccess" << "";
    }

    void tabText()
    {
        QFETCH(QString, name);
        QTEST(app::DocumentTabText(name), "text");
    }

    void tabsFollowTheDocumentsCreated()
    {
        QVERIFY(f->Panel3->isHidden());
        TMDIChild *a = f->CreateDocumentWindow(QStringLiteral("/site/index.backup.html"), QStringLiteral("<p>"));
        // The first document shows the tabs with the ruler, the status bar and
        // the icon bar as they are ticked.
        QVERIFY(f->Panel3->isVisible());
        QVERIFY(f->Ruler->isVisible());
        // The panel holds the row of tabs, one pixel and the ruler; when the ruler is hidden, only
        // the first two are left, as the test of the last document checks.
        QCOMPARE(f->Panel3->height(), f->TabSet2->height() + 1 + f->Ruler->height());
        QVERIFY(f->StatusBar1->isVisible());
        QVERIFY(f->BrowserPnl->isVisible());
        QVERIFY(f->BarreIconesPnl->isVisible());
        TMDIChild *b = f->CreateDocumentWindow(QStringLiteral("verylongname.htm"), QString());
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString());
        QCOMPARE(TabTexts(), (QStringList{"index", "verylong~", "NoName"}));
        QCOMPARE(a->Tag, 0);
        QCOMPARE(b->Tag, 1);
        QCOMPARE(c->Tag, 2);
        QCOMPARE(f->TabSet2->currentIndex(), 2);
        // An image index of -1 is a tab without a bullet: the text a document is created with does
        // not count as a change.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f->TabSet2->GetTabImage(i), -1);
    }

    void pickingATabBringsItsDocument()
    {
        const QList<TMDIChild *> d = Documents(3);
        // The document made last is already in front, so the first click goes to another tab and
        // must really switch.
        ClickTab(0);
        QCOMPARE(f->ActiveMDIChild(), d[0]);
        QVERIFY(d[0]->parentWidget()->isMaximized());
        QVERIFY(d[0]->Memo1->hasFocus());
        // Both paths are resolved first, so that a symbolic link on the way to the scratch folder
        // does not make one folder look like two.
        QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(m_folder).canonicalFilePath());
        ClickTab(2);
        QCOMPARE(f->ActiveMDIChild(), d[2]);
        ClickTab(1);
        QCOMPARE(f->ActiveMDIChild(), d[1]);
        QVERIFY(f->Panel3->isEnabled());

        // A document brought to the front otherwise takes its tab along.
        f->MDIClient->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(d[0]->parentWidget()));
        QCOMPARE(f->TabSet2->currentIndex(), 0);
    }

    void bulletMarksModifiedDocuments()
    {
        const QList<TMDIChild *> d = Documents(2);
        ClickTab(0);
        Type(d[0], QStringLiteral("x"));
        // Image 0 is the bullet; the icon is checked as well, since the index alone would not show
        // that anything is drawn.
        QCOMPARE(f->TabSet2->GetTabImage(0), 0);
        QVERIFY(!f->TabSet2->tabIcon(0).isNull());
        QCOMPARE(f->TabSet2->GetTabImage(1), -1);
        QCOMPARE(f->StatusBar1->PanelText(1), QStringLiteral("Modified"));

        // The other document is unchanged: its tab has no bullet, and the
        // first keeps its own.
        ClickTab(1);
        QCOMPARE(f->TabSet2->GetTabImage(1), -1);
        QCOMPARE(f->TabSet2->GetTabImage(0), 0);
        QCOMPARE(f->StatusBar1->PanelText(1), QString());

        // Saved: the bullet goes.
        ClickTab(0);
        // Only the editor's flag is cleared, no file is written; UpdateCommandStates then has to
        // carry the change over to the tab.
        d[0]->Memo1->SetModified(false);
        f->UpdateCommandStates();
        QCOMPARE(f->TabSet2->GetTabImage(0), -1);
        QVERIFY(f->TabSet2->tabIcon(0).isNull());

        // A document created modified gets the bullet with its tab.
        TMDIChild *fresh = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString());
        fresh->Memo1->SetModified(true);
        // The tab is added while the modified document is the active one and takes its bullet from
        // it. No window belongs to Other.html, so nothing may rely on Tags after this.
        const int tab = f->AddDocumentTab(QStringLiteral("Other.html"));
        QCOMPARE(f->TabSet2->GetTabImage(tab), 0);
    }

    void closingRenumbersTheTabs_data()
    {
        QTest::addColumn<int>("closed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 0 << QStringList{"doc1", "doc2"};
        QTest::newRow("second") << 1 << QStringList{"doc0", "doc2"};
        QTest::newRow("last") << 2 << QStringList{"doc0", "doc1"};
    }

    void closingRenumbersTheTabs()
    {
        QFETCH(int, closed);
        QFETCH(QStringList, left);
        QList<TMDIChild *> d = Documents(3);
        ClickTab(closed);
        CloseActive();
        // The pointer at this place was deleted by CloseActive and has to leave the list before
        // the loop reads it.
        d.removeAt(closed);
        QCOMPARE(TabTexts(), left);
        // Every window's Tag is its tab's index, and each tab brings up its
        // own window.
        for (int i = 0; i < d.size(); ++i) {
            QCOMPARE(d[i]->Tag, i);
            // Two tabs are left, so 1 minus the current index is the other one: 0 gives 1 and 1
            // gives 0. Each pass thus switches, and two passes visit both tabs.
            ClickTab(1 - f->TabSet2->currentIndex());
            const int current = f->TabSet2->currentIndex();
            QCOMPARE(f->ActiveMDIChild()->Tag, current);
            // Ties the tab's text to the window: with the first document closed, tab 0 reads doc1
            // and its window must be doc1.html.
            QVERIFY(f->ActiveMDIChild()->Caption().endsWith(left[current] + QStringLiteral(".html")));
        }
    }

    void closingTheLastDocumentHidesThePanels()
    {
        Documents(2);
        CloseActive();
        QVERIFY(f->Panel3->isVisible());
        CloseActive();
        QCOMPARE(f->TabSet2->count(), 0);
        // isHidden asks whether the panel itself was hidden; isVisible would also be false when
        // only a parent is.
        for (QWidget *w : std::initializer_list<QWidget *>{f->Panel3, f->Ruler, f->BrowserPnl, f->StatusBar1, f->Panel5,
                                                          f->HTMLPnl, f->BarreIconesPnl})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QCOMPARE(f->Panel3->height(), f->TabSet2->height() + 1);
        // The next document shows them again.
        f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString());
        QVERIFY(f->Panel3->isVisible());
        QVERIFY(f->StatusBar1->isVisible());
        QCOMPARE(f->ActiveMDIChild()->Tag, 0);
        // A tab that does not exist removes nothing and renumbers nothing.
        f->RemoveDocumentTab(-1);
        f->RemoveDocumentTab(5);
        QCOMPARE(f->TabSet2->count(), 1);
        QCOMPARE(f->ActiveMDIChild()->Tag, 0);
    }

    void renamedDocumentRenamesItsTab()
    {
        Documents(2);
        ClickTab(0);
        // Only the active tab changes, and the new name follows the first-dot rule, so
        // "contact.form.html" gives "contact".
        f->SetActiveTabCaption(QStringLiteral("contact.form.html"));
        QCOMPARE(TabTexts(), (QStringList{"contact", "doc1"}));
    }

    void documentWhoseFolderIsGone()
    {
        const QString gone = NewFolder(QStringLiteral("gone"));
        Documents(1);
        TMDIChild *lost = f->CreateDocumentWindow(gone + QStringLiteral("/page.html"), QStringLiteral("<p>"));
        // The folder goes only after the window exists, so that the loss is met when its tab is
        // picked, not at creation.
        QVERIFY(QDir(gone).removeRecursively());
        ClickTab(0);
        QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(m_folder).canonicalFilePath());

        DialogScript script;
        // Queued before the click, because the message is shown and answered while ClickTab runs.
        script.answer(IDOK);
        ClickTab(1);
        QCOMPARE(script.messages(), QStringList{"This index does not exist or was erased."});
        QCOMPARE(script.asked().at(0).caption, QStringLiteral("Tavrion"));
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONINFORMATION));
        // Now untitled and modified; the message is not shown again.
        QCOMPARE(lost->Caption(), QStringLiteral("page.html"));
        QVERIFY(lost->Memo1->Modified());
        QCOMPARE(f->TabSet2->GetTabImage(1), 0);
        // Leaving the tab and coming back would ask again if the document still held on to the
        // lost folder.
        ClickTab(0);
        ClickTab(1);
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(script.unexpected(), 0);
    }

    void ctrlF6BringsTheNextDocumentUp()
    {
        const QList<TMDIChild *> d = Documents(3);
        f->activateWindow();
        // The focus checks below hold only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(f));
        ClickTab(0);
        QVERIFY(d[0]->Memo1->hasFocus());
        // Each press the next document, from the last back to the first,
        // its tab, its focus and its folder along.
        for (int next : {1, 2, 0, 1}) {
            // The three documents share one folder, so it is left before each press; otherwise the
            // check at the end of the pass would succeed on what the pass before had set.
            QDir::setCurrent(ScratchFolder());
            // The key goes down in one editor and comes up in the next.
            QTest::keyPress(f->ActiveMDIChild()->Memo1, Qt::Key_F6, Qt::ControlModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
            QCOMPARE(f->ActiveMDIChild(), d[next]);
            QCOMPARE(f->TabSet2->currentIndex(), next);
            QVERIFY(d[next]->parentWidget()->isMaximized());
            QVERIFY(d[next]->Memo1->hasFocus());
            QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(m_folder).canonicalFilePath());
        }
        // Nothing typed: the key is no character.
        for (TMDIChild *c : d)
            QVERIFY(!c->Memo1->Modified());
    }

    void ctrlF4AsksTheCloseQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("No: closed, the file as it was") << int(IDNO) << true;
        QTest::newRow("Cancel: the document stays") << int(IDCANCEL) << false;
    }

    void ctrlF4AsksTheCloseQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        const QString path = m_folder + QStringLiteral("/closing.html");
        TMDIChild *c = OpenFile(f, path, "<p>on disk</p>");
        QVERIFY(c);
        Documents(1); // another document, behind
        // Choosing the tab by code is followed by a call of ActivateTabDocument, which brings up
        // the window of the current tab.
        f->TabSet2->setCurrentIndex(c->Tag);
        f->ActivateTabDocument();
        QCOMPARE(f->ActiveMDIChild(), c);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // With the caret at the start, the typed x gives "x<p>on disk</p>", the text looked for
        // after Cancel.
        c->Memo1->SetSelStart(0);
        QTest::keyClick(c->Memo1, Qt::Key_X);
        QVERIFY(c->Memo1->Modified());
        DialogScript script;
        script.answer(answer);
        QTest::keyClick(c->Memo1, Qt::Key_F4, Qt::ControlModifier);
        // The question may come up only after the key event has returned, so it is waited for; so
        // is the closing below.
        QTRY_COMPARE(script.asked().size(), 1);
        QCOMPARE(script.asked().first().text,
                 QStringLiteral("Do you want to save the document changes - [") + path + QStringLiteral("]?"));
        QCOMPARE(script.asked().first().flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
        QTRY_COMPARE(f->MDIChildCount(), closed ? 1 : 2);
        // Holds for both answers: neither No nor Cancel may write the typed x to the file.
        QCOMPARE(ReadFile(path), QByteArray("<p>on disk</p>"));
        if (!closed) {
            QCOMPARE(f->ActiveMDIChild(), c);
            QVERIFY(c->Memo1->Modified());
            QCOMPARE(c->Memo1->Text(), QStringLiteral("x<p>on disk</p>"));
        }
        QCOMPARE(script.unexpected(), 0);
    }

    void tabPopupIsTheEditorPopup()
    {
        Documents(1);
        // Two characters are selected so that the popup's item checked below has something to work
        // on and must be enabled.
        f->ActiveMDIChild()->Memo1->SetSel(0, 2);
        // The signal is sent by hand in place of a right click; the position is in the coordinates
        // of the tab bar.
        emit f->TabSet2->customContextMenuRequested(f->TabSet2->tabRect(0).center());
        QVERIFY(f->PopupMenu1->isVisible());
        // Its items were refreshed for the active editor as it opened.
        QVERIFY(f->Item(QStringLiteral("CouperPopup"))->isEnabled());
        // An open popup would take the mouse and keys of whatever comes next.
        f->PopupMenu1->close();
    }
};

TAVRION_TEST_MAIN(TestTabs)
#include "tst_tabs.moc"
