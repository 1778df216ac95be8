// The scrolling panel's arrows, its steps, the held arrow's repeat, turning
// its direction, and the spacers.

#include "TestSupport.h"

#include "controls/ScrollPanel.h"
#include "controls/Spacers.h"

#include <QTimer>

namespace {

// A shown panel of Width with Count children 30 wide side by side.
struct PanelFixture
{
    // The fixture holds parent by value, and the panel and the children hang below it as Qt
    // children. Destroying the fixture deletes them all, so the raw pointers must not be deleted
    // by hand or kept beyond it.
    QWidget parent;
    TScrollingWindow *panel;
    QList<QWidget *> children;

    PanelFixture(int Width, int Count)
    {
        parent.resize(Width + 20, 60);
        panel = new TScrollingWindow(&parent);
        panel->setGeometry(0, 0, Width, 35);
        for (int i = 0; i < Count; ++i) {
            auto *w = new QWidget(panel);
            // Child i covers x from i * 30 to i * 30 + 30, so five children end at 150 and eight
            // at 240. The expected positions and arrows in the tests follow from these sums.
            w->setGeometry(i * 30, 4, 30, 27);
            children << w;
        }
        // Showing the parent last shows the panel and the children with it. A widget added
        // afterwards stays hidden until its own show(), as in the first test.
        parent.show();
    }
};

} // namespace

class TestScrollPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The row is walked through its offsets 0, -30, -60 and back to -30. No event loop runs
    // between an action and its check, so the panel must update its arrows within the call itself.
    void arrowsShowWhereThereIsMore()
    {
        PanelFixture f(200, 5); // 150 wide: all fit
        TScrollButton *left = f.panel->FirstButton();
        TScrollButton *right = f.panel->SecondButton();
        QVERIFY(left->isHidden() && right->isHidden());

        // An eighth child reaches past the right end.
        for (int i = 5; i < 8; ++i) {
            auto *w = new QWidget(f.panel);
            w->setGeometry(i * 30, 4, 30, 27);
            w->show();
        }
        // The children now end at 240, past the panel's 200, while the first still stands at 0.
        // That leaves something to reach on the right and nothing on the left.
        QVERIFY(left->isHidden() && right->isVisible());
        QCOMPARE(right->Kind(), sbRight);

        // One step to the right moves the children 30 pixels left.
        right->Step();
        QCOMPARE(f.children.first()->x(), -30);
        QVERIFY(left->isVisible() && right->isVisible());
        right->Step();
        QVERIFY(right->isHidden()); // 240 - 60 fits in 200
        // Back at -30 the row ends at 210, ten pixels past the panel, which brings the right arrow
        // back.
        left->Step();
        QCOMPARE(f.children.first()->x(), -30);
        QVERIFY(right->isVisible());

        // Hidden children do not count.
        for (QObject *o : f.panel->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !qobject_cast<TScrollButton *>(w) && w->x() >= 150)
                w->hide();
        // With the row at -30, the loop hides the children at 150 and 180, and the last one left
        // ends at 150. The loop passes over the scroll buttons because they are children of the
        // panel too and would otherwise be hidden by the test itself.
        QVERIFY(right->isHidden());

        f.panel->SetAutoHide(false);
        QVERIFY(left->isVisible() && right->isVisible());
    }

    void scrollingHandlers_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("allowed") << true;
        QTest::newRow("forbidden") << false;
    }

    // OnScrolling is asked before the move and decides through its reference AllowChange. When it
    // forbids the step, the children stay at 0 and OnScrolled is not called.
    void scrollingHandlers()
    {
        QFETCH(bool, allow);
        PanelFixture f(100, 8);
        QList<int> before, after;
        f.panel->OnScrolling = [&](QObject *Sender, bool &AllowChange, TScrollKind Kind) {
            QCOMPARE(Sender, f.panel);
            before << Kind;
            AllowChange = allow;
        };
        f.panel->OnScrolled = [&](QObject *, TScrollKind Kind) { after << Kind; };
        f.panel->SecondButton()->Step();
        QCOMPARE(before, QList<int>{sbRight});
        QCOMPARE(after, allow ? QList<int>{sbRight} : QList<int>{});
        QCOMPARE(f.children.first()->x(), allow ? -30 : 0);
    }

    void clickScrollsOnceOnRelease()
    {
        PanelFixture f(100, 8);
        TScrollButton *right = f.panel->SecondButton();
        QTest::mousePress(right, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.children.first()->x(), 0);
        QVERIFY(!right->findChild<QTimer *>()); // no repeat unless the panel asks
        QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.children.first()->x(), -30);
    }

    // The timer is a child of the pressed button from press to release. Its timeout signal is
    // invoked directly, so the test needs no waiting. Twenty children make 600 pixels, so even at
    // -90 the row ends at 510 and no step is cut short by the end.
    void heldArrowRepeats()
    {
        PanelFixture f(100, 20);
        f.panel->SetAutoRepeat(true);
        TScrollButton *right = f.panel->SecondButton();
        QTest::mousePress(right, Qt::LeftButton, {}, QPoint(5, 5));
        auto *timer = right->findChild<QTimer *>();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 360);
        // Each tick while held is one step; the ticks after the first come
        // every 100 ms.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(timer->interval(), 100);
        QCOMPARE(f.children.first()->x(), -30);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(f.children.first()->x(), -60);
        QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.children.first()->x(), -90); // the release steps once more
        QVERIFY(!right->findChild<QTimer *>());
    }

    void turningTheDirectionTransposes()
    {
        QWidget parent;
        auto *panel = new TScrollingWindow(&parent);
        QCOMPARE(panel->size(), QSize(100, 35));
        auto *child = new QWidget(panel);
        child->setGeometry(40, 5, 30, 20);
        panel->SetAutoArrange(true);
        panel->SetScrollDirection(sdVertical);
        QCOMPARE(panel->geometry(), QRect(0, 0, 35, 100));
        // The child's x and y change places, (40, 5) to (5, 40), just as the panel's 100 by 35
        // becomes 35 by 100.
        QCOMPARE(child->pos(), QPoint(5, 40));
        QCOMPARE(panel->FirstButton()->Kind(), sbUp);
        QCOMPARE(panel->SecondButton()->Kind(), sbDown);

        // Without AutoArrange only the arrows turn.
        auto *plain = new TScrollingWindow(&parent);
        auto *other = new QWidget(plain);
        other->move(40, 5);
        plain->SetScrollDirection(sdVertical);
        QCOMPARE(plain->size(), QSize(100, 35));
        QCOMPARE(other->pos(), QPoint(40, 5));
    }

    // In the size column a 0 means that the dimension is not checked: QSize(0, 8) tests just the
    // height. The far edges answer each other when turned, right to bottom and bottom to right,
    // and so do the near ones, left to top.
    void spacerOrientation_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("alignBefore");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("alignAfter");
        QTest::addColumn<QSize>("size");
        QTest::newRow("vertical spacer aligned right turned across")
            << true << int(TSpacer::alRight) << int(soHorizontal) << int(TSpacer::alBottom) << QSize(0, 8);
        QTest::newRow("vertical spacer on the left turned across")
            << true << int(TSpacer::alLeft) << int(soHorizontal) << int(TSpacer::alTop) << QSize(0, 8);
        QTest::newRow("horizontal spacer at the bottom turned upright")
            << false << int(TSpacer::alBottom) << int(soVertical) << int(TSpacer::alRight) << QSize(6, 0);
    }

    void spacerOrientation()
    {
        QFETCH(bool, vertical);
        QFETCH(int, alignBefore);
        QFETCH(int, orientation);
        QFETCH(int, alignAfter);
        QFETCH(QSize, size);
        std::unique_ptr<TSpacer> s;
        if (vertical)
            s = std::make_unique<TVerticalSpacer>();
        else
            s = std::make_unique<THorizontalSpacer>();
        // The alignment has to be set before the turn, since the new alignment is derived from the
        // one in force at that moment.
        s->SetAlign(TSpacer::TAlign(alignBefore));
        s->SetOrientation(TOrientation(orientation));
        QCOMPARE(int(s->Align()), alignAfter);
        if (size.width())
            QCOMPARE(s->width(), size.width());
        if (size.height())
            QCOMPARE(s->height(), size.height());
    }
};

TAVRION_TEST_MAIN(TestScrollPanel)
#include "tst_scrollpanel.moc"
