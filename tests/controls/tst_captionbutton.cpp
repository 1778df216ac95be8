// The caption button: its place by the owner's edge, pressing, releasing
// and toggling, and its size while it sizes itself.

#include "TestSupport.h"

#include "controls/CaptionButton.h"

#include <QMenuBar>

// Each test builds its own window, which owns the button as a child and deletes it at the end of
// the function, so no state passes from one test to the next.
class TestCaptionButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placedFromTheRightEdge()
    {
        QWidget form;
        form.resize(400, 300);
        auto *b = new TCaptionButton(&form);
        b->SetButtonAlign(Qt::AlignRight);
        b->SetButtonLeft(76);
        form.show();
        // With right alignment ButtonLeft counts from the right edge: 400 - 76 = 324. After the
        // form grows to 500 the button must follow by itself, to 500 - 76 = 424.
        QCOMPARE(b->x(), 324);
        form.resize(500, 300);
        QCOMPARE(b->x(), 424);
        b->SetButtonAlign(Qt::AlignLeft);
        b->SetButtonLeft(10);
        QCOMPARE(b->x(), 10);
    }

    void pressAndRelease_data()
    {
        // Presses: "in" released inside, "out" released outside. Clicks: the
        // OnClick count after each press, and Down after each.
        QTest::addColumn<bool>("toggle");
        // The three lists run in parallel: entry i of clicks and down is checked after press i, so
        // they need at least as many entries as presses.
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<bool>>("down");
        QTest::newRow("plain") << false << QStringList{"in", "in"} << QList<int>{1, 2} << QList<bool>{false, false};
        QTest::newRow("plain released outside") << false << QStringList{"out"} << QList<int>{0} << QList<bool>{false};
        QTest::newRow("toggle: down, then up without a click")
            << true << QStringList{"in", "in", "in"} << QList<int>{1, 1, 2} << QList<bool>{true, false, true};
        // Even when released outside, the toggle is expected to go down; only the click is
        // withheld.
        QTest::newRow("toggle released outside") << true << QStringList{"out"} << QList<int>{0} << QList<bool>{true};
    }

    void pressAndRelease()
    {
        QFETCH(bool, toggle);
        QFETCH(QStringList, presses);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<bool>, down);
        QWidget form;
        form.resize(300, 200);
        auto *b = new TCaptionButton(&form);
        b->SetStandard(TCaptionButton::tsbHelp);
        b->SetToggle(toggle);
        form.show();
        int clicked = 0, ups = 0;
        // A failing QCOMPARE returns from this lambda only, so the click then goes uncounted and
        // the loop's own comparison fails as well.
        b->OnClick = [&](QObject *Sender) {
            QCOMPARE(Sender, b);
            ++clicked;
        };
        b->OnMouseUp = [&](QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++ups; };
        for (int i = 0; i < presses.size(); ++i) {
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
            // The negative x puts the release left of the button, whatever its size.
            const QPoint release = presses.at(i) == QLatin1String("in") ? QPoint(3, 3) : QPoint(-30, 40);
            QTest::mouseRelease(b, Qt::LeftButton, {}, release);
            QCOMPARE(clicked, clicks.at(i));
            QCOMPARE(b->Down(), down.at(i));
        }
        // OnMouseUp is expected for releases inside only, in toggle mode too, where a press that
        // raises the button gives no click.
        QCOMPARE(ups, int(presses.count(QStringLiteral("in"))));
    }

    void autoSizeKeepsTheStandardSize()
    {
        QWidget form;
        auto *b = new TCaptionButton(&form);
        b->SetAutoSize(true);
        b->SetButtonWidth(30);
        // The width of 30 set above must have no effect while the button sizes itself; the same
        // call has to work once that is off.
        QCOMPARE(b->ButtonWidth(), TCaptionButton::StandardWidth());
        b->SetAutoSize(false);
        b->SetButtonWidth(30);
        QCOMPARE(b->ButtonWidth(), 30);
        QCOMPARE(b->width(), 30);
    }

    void inAMenuBarCorner()
    {
        QWidget window;
        auto *bar = new QMenuBar(&window);
        bar->addMenu(QStringLiteral("&File"));
        auto *b = new TCaptionButton(&window);
        b->PlaceInMenuBar(bar);
        // No layout manages the bar here, so it gets its size by hand.
        bar->resize(300, bar->sizeHint().height());
        window.show();
        QCOMPARE(bar->cornerWidget(Qt::TopRightCorner), b);
        QVERIFY(b->isVisible());
        // QRect::right() is x + width - 1, so a button flush with the edge of the 300 pixel bar
        // gives 299 and passes.
        QVERIFY(b->geometry().right() < bar->width()); // inside the bar, at its right
        QVERIFY(b->x() > bar->width() / 2);
    }
};

TAVRION_TEST_MAIN(TestCaptionButton)
#include "tst_captionbutton.moc"
