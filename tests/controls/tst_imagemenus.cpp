// The pictured menus: each item's picture by its Tag, the pictures of
// disabled items, items added later, and a menu given back.

#include "TestSupport.h"

#include "controls/ImageList.h"
#include "controls/ImageMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QPixmap Filled(const QColor &Color)
{
    QPixmap pm(16, 16);
    pm.fill(Color);
    return pm;
}

QColor Shown(const QAction *A, QIcon::Mode Mode)
{
    const QIcon icon = A->icon();
    if (icon.isNull())
        return QColor();
    return icon.pixmap(16, 16, Mode).toImage().pixelColor(8, 8);
}

// An item made with its Tag, then added to Menu.
QAction *AddItem(QMenu *Menu, const char *Caption, int Tag)
{
    auto *a = new QAction(QLatin1String(Caption), Menu);
    a->setProperty("imageIndex", Tag);
    Menu->addAction(a);
    return a;
}

} // namespace

class TestImageMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesByTag()
    {
        TImageList images(16, 16), disabled(16, 16);
        images.Add(Filled(Qt::red));
        images.Add(Filled(Qt::blue));
        disabled.Add(Filled(Qt::gray));
        disabled.Add(Filled(Qt::darkGray));
        QMenuBar bar;
        QMenu *file = bar.addMenu(QStringLiteral("&File"));
        file->menuAction()->setProperty("imageIndex", -1);
        QAction *open = AddItem(file, "&Open", 1);
        QAction *check = AddItem(file, "Ticked", -2);
        check->setCheckable(true);
        check->setChecked(true);
        file->addSeparator();
        QMenu *sub = file->addMenu(QStringLiteral("More"));
        QAction *deep = AddItem(sub, "Deep", 0);

        TImageMenu menu;
        menu.SetImages(&images);
        menu.SetDisabledImages(&disabled);
        menu.SetMenu(&bar);
        QCOMPARE(Shown(open, QIcon::Normal), QColor(Qt::blue));
        QCOMPARE(Shown(open, QIcon::Disabled), QColor(Qt::darkGray));
        QCOMPARE(Shown(deep, QIcon::Normal), QColor(Qt::red)); // submenus too
        QVERIFY(check->icon().isNull()); // the mark is drawn instead
        QVERIFY(file->menuAction()->icon().isNull());
        for (QAction *a : file->actions())
            if (a->isSeparator())
                QVERIFY(a->icon().isNull());

        // An item added later is dressed as it comes.
        QAction *later = AddItem(file, "Later", 0);
        QCOMPARE(Shown(later, QIcon::Normal), QColor(Qt::red));

        // A list filled again shows its new pictures.
        images.Clear();
        images.Add(Filled(Qt::green));
        images.Add(Filled(Qt::yellow));
        QCOMPARE(Shown(open, QIcon::Normal), QColor(Qt::yellow));

        // A menu given back loses its pictures.
        menu.SetMenu(nullptr);
        QVERIFY(open->icon().isNull());
        QVERIFY(deep->icon().isNull());
    }

    void disabledItemsWithoutTheirOwnPictures()
    {
        // A black shape on a transparent ground: embossed, its shape shows in
        // the shadow colour, lit by the highlight one pixel down and right.
        QPixmap shape(16, 16);
        shape.fill(Qt::transparent);
        {
            QPainter p(&shape);
            p.fillRect(QRect(4, 4, 6, 6), Qt::black);
        }
        TImageList images(16, 16);
        images.Add(shape);
        QMenu popup;
        QAction *item = AddItem(&popup, "Item", 0);
        TImageMenu menu;
        menu.SetImages(&images);
        menu.SetMenu(&popup);
        const QColor light = QApplication::palette().color(QPalette::Light);
        const QColor dark = QApplication::palette().color(QPalette::Dark);
        const QImage img = item->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        QCOMPARE(img.pixelColor(5, 5).rgba(), dark.rgba());
        QCOMPARE(img.pixelColor(10, 10).rgba(), light.rgba());
        QCOMPARE(img.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(TImageMenu::Tag(item), 0);
    }
};

TAVRION_TEST_MAIN(TestImageMenus)
#include "tst_imagemenus.moc"
