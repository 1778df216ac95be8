#include "TestSupport.h"

#include "app/main.h"
#include "platform/StatusBar.h"

#include <QLabel>

using namespace platform;

// Panels keep the width they were given, and grow while their text needs
// more: the caret's line and column, six digits each, are never cut.
class TestStatusBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void panelsFitTheirText_data();
    void panelsFitTheirText();
};

void TestStatusBar::panelsFitTheirText_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("the start") << 0 << 0;
    QTest::newRow("six digits") << 999998 << 876542;
    QTest::newRow("seven digits") << 1234567 << 7654321;
}

void TestStatusBar::panelsFitTheirText()
{
    QFETCH(int, line);
    QFETCH(int, column);
    TStatusBar bar;
    bar.AddPanel(140);
    bar.AddPanel(60, TStatusBar::Center);
    bar.resize(600, 19);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QString text = TMainForm::FormatCaretPosition(line, column);
    bar.SetPanelText(0, text);
    bar.SetPanelText(1, QStringLiteral("Modified"));
    QCOMPARE(bar.PanelText(0), text);
    const QList<QLabel *> panels = bar.findChildren<QLabel *>();
    QCOMPARE(panels.size(), 2);
    for (QLabel *panel : panels) {
        // The text's width fits within what the frame leaves.
        const int room = panel->contentsRect().width() - 2 * panel->margin();
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= room, qPrintable(panel->text()));
    }
    QVERIFY(panels.at(0)->width() >= 140);
    QVERIFY(panels.at(1)->width() >= 60);
    // Back to a short text, the panel has its own width again.
    bar.SetPanelText(0, TMainForm::FormatCaretPosition(0, 0));
    QCOMPARE(panels.at(0)->width(), 140);
}

TAVRION_TEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
