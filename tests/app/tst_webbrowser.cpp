// TAVRION_TEST_NEEDS_WEBENGINE
#include "TestSupport.h"

#include "app/main.h"
#include "platform/WebBrowser.h"

// The main window's hidden browser control, made by the real engine.
class TestWebBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createdHiddenInThePreviewPanel();
};

void TestWebBrowser::createdHiddenInThePreviewPanel()
{
    platform::SetWebBrowserEnabled(true);
    TMainForm form;
    QVERIFY(form.WebBrowser);
    QVERIFY(form.WebBrowser->isHidden());
    QCOMPARE(form.WebBrowser->parentWidget(), form.HTMLPnl);
    QVERIFY(!form.WebBrowser->Busy());
    platform::SetWebBrowserEnabled(false);
}

TAVRION_TEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
