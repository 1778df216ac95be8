// The image combo: where an entry's picture and caption go, the item
// height, its items' lives, and its notifications.

#include "TestSupport.h"

#include "controls/ImageList.h"
#include "files/shell/ShellImageCombo.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {
// Callers search for this exact colour later, so the fill must be one flat colour with no blending
// at the edges.
QPixmap Solid(int Size, const QColor &Color)
{
    QPixmap p(Size, Size);
    p.fill(Color);
    return p;
}

// The first column (from the left) where Image has a pixel of Color.
int FirstColumnOf(const QImage &Image, const QColor &Color)
{
    for (int x = 0; x < Image.width(); ++x) {
        for (int y = 0; y < Image.height(); ++y) {
            if (Image.pixelColor(x, y) == Color)
                return x;
        }
    }
    return -1;
}
} // namespace

// Works from pure arithmetic up to live behaviour. Layout and height are first checked through
// static functions that need no combo, then on a real one as its font and picture list change.
// Drawing goes into a QImage, so pixels can be read back without a window; only the notification
// test shows the combo. Each test builds its own combo, so none depends on another having run.
class TestShellImageCombo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this first, then runs geometry() once for each row.
    void geometry_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("images");
        QTest::addColumn<int>("imageX");
        QTest::addColumn<int>("textLeft");
        // Two levels of 12 pixels put the picture at 0 + 24 + 2 = 26. The caption starts at 16 + 4
        // + 24 + 2 - 1 = 45, so the picture's width counts towards the text but not towards
        // ImageX.
        QTest::newRow("indent 2, list") << 0 << 2 << true << 26 << 16 + 4 + 24 + 2 - 1;
        QTest::newRow("edit part") << 0 << 0 << true << 2 << 16 + 4 + 2 - 1;
        QTest::newRow("moved right") << 10 << 1 << true << 24 << 16 + 4 + 12 + 10 + 2 - 1;
        // Without pictures the caption moves left by the 16 pixels of the picture, to 29, while
        // ImageX is still worked out as 26.
        QTest::newRow("no pictures") << 0 << 2 << false << 26 << 4 + 24 + 2 - 1;
    }
    void geometry()
    {
        QFETCH(int, left);
        QFETCH(int, indent);
        QFETCH(bool, images);
        QFETCH(int, imageX);
        QFETCH(int, textLeft);
        const QRect rect(left, 5, 200, 20);
        const auto l = TShCustomImageCombo::ItemLayout(rect, indent, 12, 16, 16, 40, images);
        QCOMPARE(l.ImageX, imageX);
        // The picture is centred in the row: 5 + (20 - 16) / 2 = 7.
        QCOMPARE(l.ImageY, 5 + (20 - 16) / 2);
        QCOMPARE(l.TextRect.left(), textLeft);
        QCOMPARE(l.TextRect.width(), 40 + 3);
        QCOMPARE(l.TextRect.top(), 5);
        QCOMPARE(l.TextRect.height(), 20);
    }

    void itemHeight_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("height");
        // The height is the larger of the font's size plus 2 and the picture's height: here 15
        // against 16, in the next row 15 against 12.
        QTest::newRow("13-pixel font, 16-pixel pictures") << 13 << 16 << 16;
        QTest::newRow("13-pixel font, 12-pixel pictures") << 13 << 12 << 15;
        QTest::newRow("no pictures") << 13 << 0 << 15;
        QTest::newRow("a negative height counts as its size") << -13 << 0 << 15;
        QTest::newRow("big font") << 30 << 16 << 32;
    }
    void itemHeight()
    {
        QFETCH(int, font);
        QFETCH(int, image);
        QFETCH(int, height);
        QCOMPARE(TShCustomImageCombo::ComputeItemHeight(font, image), height);
    }

    void heightFollowsFontAndPictures()
    {
        TShCustomImageCombo combo;
        const int text = combo.fontMetrics().height() + 2;
        QCOMPARE(combo.ItemHeight(), text);
        auto *tall = new TImageList(40, 40, &combo);
        combo.SetImages(tall);
        QCOMPARE(combo.ItemHeight(), 40);
        QFont big = combo.font();
        // At 60 pixels the text outgrows the 40-pixel pictures, so the font decides the height
        // again.
        big.setPixelSize(60);
        combo.setFont(big);
        QCOMPARE(combo.ItemHeight(), combo.fontMetrics().height() + 2);
        // Back to the default font before the list goes, so the height checked after the deletion
        // is the plain text height.
        combo.setFont(QFont());
        delete tall; // a destroyed list is forgotten
        QCOMPARE(combo.Images(), nullptr);
        QCOMPARE(combo.ItemHeight(), combo.fontMetrics().height() + 2);
        combo.SetAutoItemHeight(false);
        // With automatic height off, even a 50-pixel list must leave the height alone.
        combo.SetImages(new TImageList(50, 50, &combo));
        QCOMPARE(combo.ItemHeight(), combo.fontMetrics().height() + 2);
    }

    void itemsLiveAsLongAsTheirEntries()
    {
        // Declared outside the inner block because the combo's destructor still calls the handler
        // that writes to it.
        QList<QString> gone;
        {
            TShCustomImageCombo combo;
            combo.OnDeleteItem = [&gone](QObject *, TShImageComboItem *Item) { gone << Item->Caption; };
            TShImageComboItem *a = combo.AddItem(QStringLiteral("Desktop"), 3, 0);
            TShImageComboItem *b = combo.AddItem(QStringLiteral("Computer"), 4, 1);
            combo.AddItem(QStringLiteral("Home"), 5, 1);
            combo.AddItem(QStringLiteral("Site"), 6, 2);
            QCOMPARE(a->Index, 0);
            QCOMPARE(b->Index, 1);
            QCOMPARE(b->OverlayIndex(), -1);
            QCOMPARE(b->Combo, &combo);
            QCOMPARE(combo.Items(1), b);
            // An index past the end gives null.
            QCOMPARE(combo.Items(9), nullptr);
            QVERIFY(combo.itemText(1).isEmpty()); // the combo's own strings stay empty
            combo.removeItem(1);
            QCOMPARE(gone, QList<QString>{"Computer"});
            combo.clear();
            // Computer was reported by removeItem; clear() then reports the remaining three in
            // list order.
            QCOMPARE(gone, (QList<QString>{"Computer", "Desktop", "Home", "Site"}));
            combo.AddItem(QStringLiteral("Last"), 0, 0);
        }
        QCOMPARE(gone.last(), QStringLiteral("Last")); // freed with the combo
    }

    void drawingAnEntry()
    {
        TShCustomImageCombo combo;
        // Destroyed before the combo, which is declared earlier, so this relies on the combo
        // forgetting a destroyed list.
        TImageList images(16, 16);
        images.Add(Solid(16, Qt::transparent));
        const int red = images.Add(Solid(16, QColor(255, 0, 0)));
        combo.SetImages(&images);
        combo.SetIndentPixels(12);
        TShImageComboItem *item = combo.AddItem(QStringLiteral("Site"), red, 2);
        QImage image(300, 24, QImage::Format_ARGB32);
        for (bool edit : {false, true}) {
            // Wiped on each pass, or red left by the first drawing would be found in the second.
            image.fill(Qt::white);
            QPainter p(&image);
            combo.DrawItem(&p, QRect(0, 0, 300, 24), 0, false, edit);
            p.end();
            // The list row indents by level, 2 * 12 + 2 = 26; the edit part ignores the level and
            // leaves 2.
            QCOMPARE(FirstColumnOf(image, QColor(255, 0, 0)), edit ? 2 : 26);
        }
        // Selected: the picture blended with the highlight, the caption on it.
        image.fill(Qt::white);
        QPainter p(&image);
        combo.DrawItem(&p, QRect(0, 0, 300, 24), 0, true, false);
        p.end();
        // Blending changes every red pixel, so the exact colour is nowhere to be found.
        QCOMPARE(FirstColumnOf(image, QColor(255, 0, 0)), -1);
        const QColor highlight = combo.palette().color(QPalette::Highlight);
        const auto l = TShCustomImageCombo::ItemLayout(QRect(0, 0, 300, 24), 2, 12, 16, 16,
                                                      combo.fontMetrics().horizontalAdvance(item->Caption), true);
        QCOMPARE(image.pixelColor(l.TextRect.left(), 1), highlight);
        // Just past the caption the base colour is back: the highlight covers the text's
        // rectangle, not the whole row.
        QCOMPARE(image.pixelColor(l.TextRect.right() + 2, 1), combo.palette().color(QPalette::Base));
        // An overlay is drawn over the picture; a draw event draws instead.
        QVERIFY(images.OverlayImage(1) < 0);
        item->SetOverlayIndex(1);
        QCOMPARE(item->OverlayIndex(), 1);
        bool drawn = false;
        combo.OnDrawItem = [&drawn](TShCustomImageCombo *, QPainter *, const QRect &, int Index, bool, bool) {
            drawn = Index == 0;
        };
        // A QImage takes one active painter at a time, which is why p was ended first.
        QPainter q(&image);
        combo.DrawItem(&q, QRect(0, 0, 300, 24), 0, false, false);
        QVERIFY(drawn);
    }

    void notifications()
    {
        TShCustomImageCombo combo;
        combo.AddItem(QStringLiteral("one"), -1, 0);
        combo.AddItem(QStringLiteral("two"), -1, 0);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QStringList seen;
        combo.OnCloseUp = [&seen](QObject *) { seen << QStringLiteral("closeup"); };
        combo.OnSelEndOk = [&seen](QObject *) { seen << QStringLiteral("ok"); };
        combo.OnSelEndCancel = [&seen](QObject *) { seen << QStringLiteral("cancel"); };
        combo.showPopup();
        QTRY_VERIFY(combo.view()->isVisible());
        // Moves only the popup's current row; the Return key then makes it the combo's choice.
        combo.view()->setCurrentIndex(combo.model()->index(1, 0));
        QTest::keyClick(combo.view(), Qt::Key_Return);
        QTRY_COMPARE(seen.size(), 2);
        QVERIFY(seen.contains(QStringLiteral("closeup")) && seen.contains(QStringLiteral("ok")));
        QCOMPARE(combo.currentIndex(), 1);
        // Lets a cancel still waiting in the event queue arrive before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(seen.size(), 2); // no cancel after a choice
        seen.clear();
        combo.showPopup();
        QTRY_VERIFY(combo.view()->isVisible());
        QTest::keyClick(combo.view(), Qt::Key_Escape);
        // Here the order counts too: the close comes before the cancel.
        QTRY_COMPARE(seen, (QStringList{"closeup", "cancel"}));
        QCOMPARE(combo.currentIndex(), 1);
    }
};

TAVRION_TEST_MAIN(TestShellImageCombo)
#include "tst_shellimagecombo.moc"
