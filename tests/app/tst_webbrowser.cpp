// TAVRION_TEST_NEEDS_WEBENGINE
#include "TestSupport.h"

#include "app/Childwin.h"
#include "app/Prefer.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QMenu>
#include <QMessageBox>
#include <QWebEngineView>

// The main window's browser control, made by the real engine: hidden at
// first, and showing the document in the preview panel.
// Settings past the first run, without the start-up boxes: the viewer
// chosen (the built-in one or the engine) and the preview panel shown or not.
static void PastFirstRun(bool BuiltInViewer, bool PanelShown)
{
    TRegIniFile reg(TMainForm::RegistryKey);
    reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 22);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false);
    reg.WriteBool(QStringLiteral("Navigator"), QStringLiteral("TypeViewer"), BuiltInViewer);
    reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("InternalViewer"), PanelShown);
}

class TestWebBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createdHiddenInThePreviewPanel();
    void engineLoadedOnlyToBeShown();
    void previewShowsTheDocument();
    void engineInAWindowOfItsOwn();
    void pagePopupsStayAboveTheProgram();
    void viewerChoiceFollowedBackAndForth();
};

namespace {

// The messages of the program while it lives, kept.
class MessageLog
{
public:
    MessageLog()
    {
        s_log = this;
        m_previous = qInstallMessageHandler(&MessageLog::Handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_log = nullptr;
    }
    QStringList Lines;

private:
    static void Handle(QtMsgType Type, const QMessageLogContext &Context, const QString &Text)
    {
        if (s_log) {
            s_log->Lines << Text;
            if (s_log->m_previous)
                s_log->m_previous(Type, Context, Text);
        }
    }
    static inline MessageLog *s_log = nullptr;
    QtMessageHandler m_previous = nullptr;
};

QWebEngineView *EngineView()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *view = w->findChild<QWebEngineView *>())
            return view;
    return nullptr;
}

} // namespace

void TestWebBrowser::createdHiddenInThePreviewPanel()
{
    platform::SetWebBrowserEnabled(true);
    TMainForm form;
    QVERIFY(form.WebBrowser);
    QVERIFY(form.WebBrowser->isHidden());
    QCOMPARE(form.WebBrowser->parentWidget(), form.HTMLPnl);
    QVERIFY(!form.WebBrowser->Busy());
    // The control is light: the engine is loaded only when a page is first
    // to be shown in it.
    QVERIFY(platform::WebBrowserAvailable());
    QVERIFY(!platform::WebEngineLoaded());
    platform::SetWebBrowserEnabled(false);
}

void TestWebBrowser::engineLoadedOnlyToBeShown()
{
    platform::SetWebBrowserEnabled(true);
    const QString path = testsupport::WriteFile(QStringLiteral("web-lazy/page.html"), "<P>Hello</P>");
    for (const bool builtIn : {true, false}) {
        // The engine chosen, the panel hidden.
        PastFirstRun(builtIn, builtIn);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenDocument(path));
        QCOMPARE(form.HTML1->isVisible(), builtIn);
        QVERIFY(!form.WebBrowser->isVisible());
        QTest::qWait(50);
        QVERIFY(!platform::WebEngineLoaded());
        QVERIFY(!QFile::exists(QFileInfo(path).absolutePath() + QStringLiteral("/wexp0001.htm")));
        platform::DialogScript script;
        script.answer(platform::IDNO);
        QVERIFY(form.close());
    }
    platform::SetWebBrowserEnabled(false);
}

void TestWebBrowser::previewShowsTheDocument()
{
    platform::SetWebBrowserEnabled(true);
    PastFirstRun(false, true);
    const QString path = testsupport::WriteFile(QStringLiteral("web-page/page.html"),
                                                "<HTML><HEAD><TITLE>Seen in the panel</TITLE></HEAD>"
                                                "<BODY><P>Hello</P></BODY></HTML>");
    const QString page = QFileInfo(path).absolutePath() + QStringLiteral("/wexp0001.htm");
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.WebBrowser);
        QVERIFY(form.OpenDocument(path));
        QVERIFY(form.WebBrowser->isVisible());
        // Made once the window has painted, then showing the page.
        QTRY_VERIFY_WITH_TIMEOUT(platform::WebEngineLoaded(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), QStringLiteral("Seen in the panel"), 60000);
        QCOMPARE(form.WebBrowser->LocationURL(), QUrl::fromLocalFile(page));

        // An edit shows at the next refresh, saved or not.
        TMDIChild *child = form.ActiveMDIChild();
        const int at = int(child->Memo1->Text().indexOf(QStringLiteral("Seen")));
        child->Memo1->SetSel(at, 4);
        form.InsertTagAroundSelection(QStringLiteral("Changed"), QString(), 1, false, true);
        form.SpeedButton1Click(form.RefreshBtn);
        QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), QStringLiteral("Changed in the panel"), 60000);

        platform::DialogScript script;
        script.answer(platform::IDNO);
        QVERIFY(form.close());
        QVERIFY(!QFile::exists(page));
    }
    platform::SetWebBrowserEnabled(false);
}

// The engine draws through the GPU in a window of its own, embedded in the
// panel: the main window is neither made again nor drawn through the GPU,
// and the engine's window follows the panel through resizing, hiding and
// showing.
void TestWebBrowser::engineInAWindowOfItsOwn()
{
    platform::SetWebBrowserEnabled(true);
    PastFirstRun(false, true);
    const QString path = testsupport::WriteFile(QStringLiteral("web-window/page.html"),
                                                "<HTML><HEAD><TITLE>In a window</TITLE></HEAD>"
                                                "<BODY><P>Hello</P></BODY></HTML>");
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow *const mainWindow = form.windowHandle();
    QVERIFY(form.OpenDocument(path));
    QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), QStringLiteral("In a window"), 60000);

    QCOMPARE(form.windowHandle(), mainWindow);
    QCOMPARE(mainWindow->surfaceType(), QSurface::RasterSurface);
    const QList<QWindow *> embedded = mainWindow->findChildren<QWindow *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(embedded.size(), 1);
    QWindow *const engine = embedded.first();
    QTRY_COMPARE(engine->size(), form.WebBrowser->size());
    QVERIFY(engine->isVisible());

    // The window made wider, and the panel with it: the engine's window
    // follows.
    const int before = form.WebBrowser->width();
    form.resize(form.width() + 120, form.height());
    QTRY_VERIFY(form.WebBrowser->width() > before);
    QTRY_COMPARE(engine->size(), form.WebBrowser->size());

    // Hidden and shown again: the same window, at the panel's size (not at
    // the size of its contents).
    form.Voirnavigateur1Click(nullptr);
    QTRY_VERIFY(!engine->isVisible());
    form.Voirnavigateur1Click(nullptr);
    QTRY_VERIFY(engine->isVisible());
    QCOMPARE(mainWindow->findChildren<QWindow *>(Qt::FindDirectChildrenOnly), embedded);
    QTRY_COMPARE(engine->size(), form.WebBrowser->size());
    QVERIFY(form.WebBrowser->width() > 200);
    QCOMPARE(form.windowHandle(), mainWindow);
    QCOMPARE(mainWindow->surfaceType(), QSurface::RasterSurface);

    // The last document closed and one opened again: the panel shows with
    // the editor, the engine's window only with the page asked of it, not
    // holding up the window's first paint with the page it had.
    form.CloseActiveDocument();
    QTRY_VERIFY(!engine->isVisible());
    QVERIFY(form.OpenDocument(path));
    QVERIFY(form.WebBrowser->isVisible());
    const QList<QWindow *> reopened = mainWindow->findChildren<QWindow *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(reopened.size(), 1);
    QVERIFY(!reopened.first()->isVisible());
    QTRY_VERIFY(reopened.first()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), QStringLiteral("In a window"), 60000);
    QTRY_COMPARE(reopened.first()->size(), form.WebBrowser->size());

    platform::DialogScript script;
    script.answer(platform::IDNO);
    QVERIFY(form.close());
    platform::SetWebBrowserEnabled(false);
}

void TestWebBrowser::pagePopupsStayAboveTheProgram()
{
    // The page's pop-ups (its context menu, a list's drop-down, a script's
    // message box) belong to the program's window and stay above it: none is
    // made as a window of the engine's own, embedded one.
    platform::SetWebBrowserEnabled(true);
    PastFirstRun(false, true);
    const QString path = testsupport::WriteFile(QStringLiteral("web-popups/page.html"),
                                                "<HTML><HEAD><TITLE>Pop-ups</TITLE></HEAD>"
                                                "<BODY><P>Hello</P><SELECT><OPTION>one<OPTION>two</SELECT></BODY></HTML>");
    MessageLog log;
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenDocument(path));
        QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), QStringLiteral("Pop-ups"), 60000);
        QWebEngineView *view = EngineView();
        QVERIFY(view);

        // The page's own menu, asked for with the right button.
        QWidget *page = view->focusProxy() ? view->focusProxy() : view;
        QTRY_VERIFY(page->isVisible());
        QTest::mouseClick(page, Qt::RightButton, Qt::NoModifier, QPoint(30, 10));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), 30000);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(!menu->actions().isEmpty());
        QCOMPARE(menu->windowHandle()->transientParent(), form.windowHandle());
        menu->close();

        // A drop-down and a message box, made as the engine makes them: in
        // the view, as windows of their own.
        auto *drop = new QWidget(view);
        drop->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        drop->setGeometry(QRect(view->mapToGlobal(QPoint(10, 30)), QSize(80, 40)));
        drop->show();
        QCOMPARE(drop->windowHandle()->transientParent(), form.windowHandle());
        delete drop;
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Page"), QStringLiteral("Hello"),
                                    QMessageBox::Ok, view);
        box->show();
        QCOMPARE(box->windowHandle()->transientParent(), form.windowHandle());
        delete box;

        platform::DialogScript script;
        script.answer(platform::IDNO);
        QVERIFY(form.close());
    }
    const QStringList refused = log.Lines.filter(QStringLiteral("must be a top level window"));
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
    platform::SetWebBrowserEnabled(false);
}

void TestWebBrowser::viewerChoiceFollowedBackAndForth()
{
    // Started with the engine, the built-in viewer chosen and the engine
    // again, five times, a document or the other in front: the panel shows
    // the one chosen with the document in front, the engine's window only
    // while it is chosen.
    platform::SetWebBrowserEnabled(true);
    PastFirstRun(false, true);
    const QString a = testsupport::WriteFile(QStringLiteral("web-choice/a.html"),
                                             "<HTML><HEAD><TITLE>Page A</TITLE></HEAD><BODY><P>first</P></BODY></HTML>");
    const QString b = testsupport::WriteFile(QStringLiteral("web-choice/b/b.html"),
                                             "<HTML><HEAD><TITLE>Page B</TITLE></HEAD><BODY><P>second</P></BODY></HTML>");
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenDocument(a));
    QVERIFY(form.OpenDocument(b));
    QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), QStringLiteral("Page B"), 60000);
    QWindow *engine = nullptr;
    for (QWindow *w : form.windowHandle()->findChildren<QWindow *>(Qt::FindDirectChildrenOnly))
        engine = w;
    QVERIFY(engine && engine->isVisible());
    const auto choose = [&form](bool BuiltIn) {
        platform::DialogScript script;
        script.modal([BuiltIn](QDialog *D) {
            auto *p = static_cast<TPreferenceFrm *>(D);
            (BuiltIn ? p->RadioOrvanel : p->RadioExplorer)->setChecked(true);
            p->Button2Click(p->Button2);
            return p->result();
        });
        form.Prefer1Click(form.Item(QStringLiteral("Prefer1")));
        return script.pending() == 0;
    };
    for (int round = 0; round < 5; ++round) {
        const bool onA = round % 2 == 0;
        TMDIChild *front = form.ActiveMDIChild();
        for (int i = 0; i < form.MDIChildCount(); ++i)
            if (form.MDIChildren(i)->Caption().endsWith(onA ? QStringLiteral("a.html") : QStringLiteral("b.html")))
                front = form.MDIChildren(i);
        form.TabSet2->setCurrentIndex(front->Tag);
        form.TabSet2Change(form.TabSet2);
        const QString title = onA ? QStringLiteral("Page A") : QStringLiteral("Page B");

        QVERIFY(choose(true));
        QVERIFY(form.HTML1->isVisible());
        QVERIFY(!form.WebBrowser->isVisible());
        QTRY_VERIFY(!engine->isVisible());
        QTRY_VERIFY(!form.HTML1->Processing());
        QCOMPARE(form.HTML1->Title(), title);
        QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationURL(), QUrl(QStringLiteral("about:blank")), 30000);
        QVERIFY(!engine->isVisible());

        QVERIFY(choose(false));
        QVERIFY(!form.HTML1->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(form.WebBrowser->LocationName(), title, 60000);
        QTRY_VERIFY(engine->isVisible());
        QTRY_COMPARE(engine->size(), form.WebBrowser->size());
    }
    platform::DialogScript script;
    script.answer(platform::IDNO).answer(platform::IDNO);
    QVERIFY(form.close());
    platform::SetWebBrowserEnabled(false);
}

TAVRION_TEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
