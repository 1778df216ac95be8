// The tab row with a picture per tab, and its image list.

#include "TestSupport.h"

#include "controls/ImageTabs.h"

#include <QSignalSpy>

namespace {

QPixmap Filled(const QColor &Color)
{
    QPixmap pm(11, 11);
    pm.fill(Color);
    return pm;
}

// The colour in the middle of the picture a tab shows; invalid without one.
QColor TabColour(const TImageTabControl &Tabs, int Index)
{
    const QIcon icon = Tabs.tabIcon(Index);
    if (icon.isNull())
        return QColor();
    return icon.pixmap(11, 11).toImage().pixelColor(5, 5);
}

} // namespace

class TestImageTabs : public QObject
{
    Q_OBJECT

private slots:
    void eachTabShowsItsOwnPicture()
    {
        TImageList list(11, 11);
        list.Add(Filled(Qt::red));
        list.Add(Filled(Qt::blue));
        TImageTabControl tabs;
        tabs.SetImages(&list);
        for (const char *t : {"one", "two", "three"})
            tabs.addTab(QLatin1String(t));
        tabs.SetTabImage(0, 1);
        tabs.SetTabImage(2, 0);
        QCOMPARE(tabs.GetTabImage(0), 1);
        QCOMPARE(tabs.GetTabImage(1), -1); // a new tab has no picture
        QCOMPARE(tabs.GetTabImage(2), 0);
        QCOMPARE(TabColour(tabs, 0), QColor(Qt::blue));
        QCOMPARE(TabColour(tabs, 1), QColor());
        QCOMPARE(TabColour(tabs, 2), QColor(Qt::red));

        // The image index moves with its tab.
        tabs.removeTab(0);
        QCOMPARE(tabs.GetTabImage(0), -1);
        QCOMPARE(tabs.GetTabImage(1), 0);
        QCOMPARE(TabColour(tabs, 1), QColor(Qt::red));
        tabs.SetTabImage(1, -1);
        QCOMPARE(TabColour(tabs, 1), QColor());
        // Tabs that do not exist are left alone.
        tabs.SetTabImage(7, 0);
        QCOMPARE(tabs.GetTabImage(7), -1);
    }

    void withoutListTheTabsKeepTheirIndexes()
    {
        TImageList list(11, 11);
        list.Add(Filled(Qt::red));
        TImageTabControl tabs;
        tabs.addTab(QStringLiteral("a"));
        tabs.addTab(QStringLiteral("b"));
        // No list: every answer is -1, whatever the tab holds.
        tabs.SetTabImage(1, 0);
        QCOMPARE(tabs.GetTabImage(1), -1);
        QVERIFY(tabs.tabIcon(1).isNull());

        tabs.SetImages(&list);
        QCOMPARE(tabs.GetTabImage(1), 0);
        QCOMPARE(TabColour(tabs, 1), QColor(Qt::red));
        tabs.SetImages(nullptr);
        QVERIFY(tabs.tabIcon(1).isNull());
        QCOMPARE(tabs.GetTabImage(1), -1);
        tabs.SetImages(&list);
        QCOMPARE(TabColour(tabs, 1), QColor(Qt::red));
    }

    void changesOfTheListReachTheTabs()
    {
        auto *list = new TImageList(11, 11);
        TImageTabControl tabs;
        tabs.SetImages(list);
        tabs.addTab(QStringLiteral("a"));
        tabs.SetTabImage(0, 1);
        QVERIFY(tabs.tabIcon(0).isNull()); // no picture 1 yet
        list->Add(Filled(Qt::red));
        list->Add(Filled(Qt::green));
        QCOMPARE(TabColour(tabs, 0), QColor(Qt::green));
        list->Clear();
        QVERIFY(tabs.tabIcon(0).isNull());
        QCOMPARE(tabs.GetTabImage(0), 1);
        // A list that goes away is dropped.
        list->Add(Filled(Qt::red));
        delete list;
        QVERIFY(tabs.Images() == nullptr);
        QVERIFY(tabs.tabIcon(0).isNull());
        QCOMPARE(tabs.GetTabImage(0), -1);
    }

    void onlyTheUserChangeIsTold()
    {
        TImageTabControl tabs;
        tabs.addTab(QStringLiteral("first tab"));
        tabs.addTab(QStringLiteral("second tab"));
        tabs.resize(300, 24);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QSignalSpy change(&tabs, &TImageTabControl::Change);
        tabs.setCurrentIndex(1);
        tabs.addTab(QStringLiteral("third tab"));
        QCOMPARE(change.count(), 0);
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(change.count(), 1);
        // A click on the selected tab changes nothing.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
        QCOMPARE(change.count(), 1);
        QTest::keyClick(&tabs, Qt::Key_Right);
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(change.count(), 2);
    }

    void maskedPictures()
    {
        TImageList list(11, 11);
        QImage image(11, 11, QImage::Format_RGB32);
        image.fill(QColor(0x80, 0x80, 0x80));
        image.setPixelColor(5, 5, Qt::black);
        QCOMPARE(list.AddMasked(QPixmap::fromImage(image), QColor(0x80, 0x80, 0x80)), 0);
        const QImage stored = list.Picture(0).toImage();
        QCOMPARE(stored.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(stored.pixelColor(5, 5), QColor(Qt::black));
        // A picture of another size is cut or padded to the list's size.
        QCOMPARE(list.Add(Filled(Qt::red).scaled(20, 4)), 1);
        QCOMPARE(list.Picture(1).size(), QSize(11, 11));
        QVERIFY(list.Picture(2).isNull());

        // The program's bullet, and a name it has no picture for.
        QCOMPARE(list.AddResource(QStringLiteral("BMP_BULLET"), QColor(0x80, 0x80, 0x80)), 2);
        QCOMPARE(list.AddResource(QStringLiteral("NO_SUCH_PICTURE"), QColor(0x80, 0x80, 0x80)), -1);
        QCOMPARE(list.Count(), 3);
    }
};

TAVRION_TEST_MAIN(TestImageTabs)
#include "tst_imagetabs.moc"
