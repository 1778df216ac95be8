// The colour picker button and its palette: which cell a point of the
// palette is, where the palette opens, which cell it frames at the opening,
// that a press and release on one cell picks it (and on two cells nothing),
// that Escape and "More..." close it, and what the button's swatch shows.

#include "TestSupport.h"

#include "controls/ColorButtons.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>

class TestColorButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void cellAt_data();
    void cellAt();
    void everyCellIsFoundAtItsCentre();
    void paletteOrigin_data();
    void paletteOrigin();
    void sameColourTellsNothing();
    void paletteFramesTheButtonsColour_data();
    void paletteFramesTheButtonsColour();
    void pressAndReleaseOnACellPicks();
    void releaseOnAnotherCellPicksNothing();
    void customCellGivesTheColourBack();
    void escapeCloses();
    void spaceOpensThePalette();
    void moreColoursAsksTheHost();
    void swatch_data();
    void swatch();
};

namespace {

// A colour button in a window of its own, shown.
struct Host
{
    QWidget window;
    TColorPickButton *button;
    int changes = 0;
    Host()
    {
        window.resize(200, 100);
        button = new TColorPickButton(&window);
        button->move(20, 20);
        button->OnColorChange = [this](QObject *) { ++changes; };
        window.show();
    }
};

QPoint CellCentre(int Cell) { return colorbuttons::CellRect(Cell).center(); }

// The palette's mouse, as the user moves and clicks it.
void MoveTo(QWidget *W, const QPoint &At) { QTest::mouseMove(W, At); }

void PressAndRelease(QWidget *W, const QPoint &Down, const QPoint &Up)
{
    MoveTo(W, Down);
    QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, Down);
    MoveTo(W, Up);
    QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, Up);
}

} // namespace

void TestColorButtons::cleanup() { delete PopUpColorBox; }

void TestColorButtons::cellAt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("cell");
    QTest::newRow("first cell") << 3 << 3 << false << 0;
    QTest::newRow("end of the first column") << 20 << 92 << false << 4;
    // The gap after the first column and row goes with the next ones.
    QTest::newRow("gap after the first column") << 21 << 3 << false << 5;
    QTest::newRow("gap after the first row") << 3 << 21 << false << 1;
    QTest::newRow("second column") << 22 << 22 << false << 6;
    QTest::newRow("third column, third row") << 40 << 56 << false << 12;
    QTest::newRow("fourth column, fourth row") << 57 << 75 << false << 18;
    QTest::newRow("last cell") << 74 << 76 << false << 19;
    QTest::newRow("left of the grid") << 2 << 10 << false << -1;
    QTest::newRow("right of the grid") << 75 << 10 << false << -1;
    QTest::newRow("below the grid") << 10 << 93 << false << -1;
    QTest::newRow("custom cell") << 60 << 110 << true << 20;
    QTest::newRow("custom area without a custom colour") << 60 << 110 << false << -1;
    QTest::newRow("past the custom cell") << 75 << 110 << true << -1;
    QTest::newRow("more button") << 10 << 110 << true << -1;
}

void TestColorButtons::cellAt()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, custom);
    QFETCH(int, cell);
    QCOMPARE(colorbuttons::CellAt(x, y, custom), cell);
}

void TestColorButtons::everyCellIsFoundAtItsCentre()
{
    for (int k = 0; k <= 20; ++k) {
        const QPoint c = CellCentre(k);
        QCOMPARE(colorbuttons::CellAt(c.x(), c.y(), true), k);
        QVERIFY(QRect(QPoint(0, 0), colorbuttons::PaletteSize).contains(colorbuttons::CellRect(k)));
    }
}

void TestColorButtons::paletteOrigin_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("buttonTop");
    QTest::addColumn<QPoint>("origin");
    // A 1024 x 768 screen; the anchor is the button's point (1, height - 2).
    QTest::newRow("below the button") << QPoint(101, 222) << 200 << QPoint(100, 224);
    QTest::newRow("near the lower right corner") << QPoint(1000, 740) << 718 << QPoint(1024 - 78, 718 - 128);
    QTest::newRow("just fits below") << QPoint(300, 640) << 618 << QPoint(299, 642);
    QTest::newRow("partly off the left edge") << QPoint(-10, 222) << 200 << QPoint(0, 224);
}

void TestColorButtons::paletteOrigin()
{
    QFETCH(QPoint, anchor);
    QFETCH(int, buttonTop);
    QFETCH(QPoint, origin);
    QCOMPARE(colorbuttons::PaletteOrigin(anchor, buttonTop, QRect(0, 0, 1024, 768)), origin);
}

void TestColorButtons::sameColourTellsNothing()
{
    Host h;
    h.button->SetColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(h.changes, 1);
    h.button->SetColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(h.changes, 1);
    QCOMPARE(h.button->Color(), QColor(0x12, 0x34, 0x56));
    // No colour and black are two values.
    h.button->SetColor(QColor(Qt::black));
    QCOMPARE(h.changes, 2);
    h.button->SetColor(QColor());
    QCOMPARE(h.changes, 3);
    QVERIFY(!h.button->Color().isValid());
    h.button->SetColor(QColor(Qt::black));
    QCOMPARE(h.changes, 4);
    QCOMPARE(h.button->Color(), QColor(Qt::black));
}

void TestColorButtons::paletteFramesTheButtonsColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("framed");
    QTest::addColumn<bool>("custom");
    QTest::newRow("money green") << QColor(0xC0, 0xDC, 0xC0) << 4 << false;
    QTest::newRow("white") << QColor(Qt::white) << 0 << false;
    QTest::newRow("red") << QColor(Qt::red) << 1 << false;
    QTest::newRow("navy") << QColor(0, 0, 0x80) << 8 << false;
    // $123456 as the old colour number: red 0x56, green 0x34, blue 0x12.
    QTest::newRow("not a standard colour") << QColor(0x56, 0x34, 0x12) << 20 << true;
    QTest::newRow("black") << QColor(Qt::black) << 5 << false;
    // No colour (the font dialog's text colour left alone) has black's RGB
    // value, but is no colour of the palette: no cell is framed.
    QTest::newRow("no colour") << QColor() << int(TPopUpColorBox::NoCell) << false;
}

void TestColorButtons::paletteFramesTheButtonsColour()
{
    QFETCH(QColor, colour);
    QFETCH(int, framed);
    QFETCH(bool, custom);
    Host h;
    h.button->SetColor(colour);
    int clicks = 0;
    h.button->OnClick = [&clicks](QObject *) { ++clicks; };
    QTest::mouseClick(h.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(PopUpColorBox);
    QCOMPARE(clicks, 1);
    QCOMPARE(PopUpColorBox->Owner(), h.button);
    QCOMPARE(int(PopUpColorBox->FramedIndex), framed);
    QCOMPARE(PopUpColorBox->IsCustom, custom);
    QCOMPARE(PopUpColorBox->CurrentColor, colour);
    QCOMPARE(PopUpColorBox->size(), colorbuttons::PaletteSize);
    // It opens just below the button, at its left edge (unless the screen ends).
    const QRect screen = h.button->screen()->geometry();
    const QPoint anchor = h.button->mapToGlobal(QPoint(1, h.button->height() - 2));
    QCOMPARE(PopUpColorBox->pos(), colorbuttons::PaletteOrigin(anchor, h.button->mapToGlobal(QPoint()).y(), screen));
    // The ring shows on that cell alone: white on the cell's edge.
    const QImage shown = PopUpColorBox->grab().toImage();
    for (int cell = 0; cell <= (custom ? 20 : 19); ++cell) {
        const bool ring = (shown.pixel(colorbuttons::CellRect(cell).topLeft()) & 0xFFFFFF) == 0xFFFFFF;
        QVERIFY2(ring == (cell == framed), qPrintable(QString::number(cell)));
    }
}

void TestColorButtons::pressAndReleaseOnACellPicks()
{
    Host h;
    QTest::mouseClick(h.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QPointer<TPopUpColorBox> box = PopUpColorBox;
    QVERIFY(box);
    PressAndRelease(box, CellCentre(1), CellCentre(1));
    QCOMPARE(h.button->Color(), QColor(Qt::red));
    QCOMPARE(h.changes, 1);
    QTRY_VERIFY(!box);
    QVERIFY(!PopUpColorBox);
}

void TestColorButtons::releaseOnAnotherCellPicksNothing()
{
    Host h;
    QTest::mouseClick(h.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    TPopUpColorBox *box = PopUpColorBox;
    QVERIFY(box);
    PressAndRelease(box, CellCentre(1), CellCentre(3));
    QCOMPARE(h.changes, 0);
    QCOMPARE(PopUpColorBox, box);
    QVERIFY(box->isVisible());
    QCOMPARE(int(box->FramedIndex), 3);
    // Released between the cells and the custom cell: nothing either.
    PressAndRelease(box, CellCentre(3), QPoint(40, 99));
    QCOMPARE(h.changes, 0);
    QVERIFY(box->isVisible());
}

void TestColorButtons::customCellGivesTheColourBack()
{
    Host h;
    const QColor odd(0x56, 0x34, 0x12);
    h.button->SetColor(odd);
    h.changes = 0;
    QTest::mouseClick(h.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QPointer<TPopUpColorBox> box = PopUpColorBox;
    QVERIFY(box);
    // Away to a standard cell and back: the custom cell is picked.
    MoveTo(box, CellCentre(7));
    QCOMPARE(int(box->FramedIndex), 7);
    PressAndRelease(box, CellCentre(20), CellCentre(20));
    QCOMPARE(h.button->Color(), odd);
    QCOMPARE(h.changes, 0);
    QTRY_VERIFY(!box);
}

void TestColorButtons::escapeCloses()
{
    Host h;
    h.button->SetColor(QColor(Qt::blue));
    h.changes = 0;
    QTest::keyClick(h.button, Qt::Key_Return);
    QPointer<TPopUpColorBox> box = PopUpColorBox;
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!box);
    QCOMPARE(h.button->Color(), QColor(Qt::blue));
    QCOMPARE(h.changes, 0);
}

void TestColorButtons::spaceOpensThePalette()
{
    // In a dialog, the focused button: Space pressed and released opens the
    // palette as a click does; Escape then closes the palette alone, and
    // only a second Escape the dialog.
    QDialog dialog;
    dialog.resize(200, 100);
    auto *button = new TColorPickButton(&dialog);
    button->move(20, 20);
    button->SetColor(QColor(Qt::blue));
    int clicks = 0;
    button->OnClick = [&clicks](QObject *) { ++clicks; };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QTest::keyPress(static_cast<QWidget *>(nullptr), Qt::Key_Space);
    QCOMPARE(button->State, quint8(2));
    QVERIFY(!PopUpColorBox);
    QTest::keyRelease(static_cast<QWidget *>(nullptr), Qt::Key_Space);
    QPointer<TPopUpColorBox> box = PopUpColorBox;
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->Owner(), button);
    QCOMPARE(clicks, 1);
    QCOMPARE(button->State, quint8(0));
    QCOMPARE(int(box->FramedIndex), 3);
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
    QTRY_VERIFY(!box);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(button->Color(), QColor(Qt::blue));
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestColorButtons::moreColoursAsksTheHost()
{
    Host h;
    h.button->SetButtonCaption(QStringLiteral("&Others..."));
    int asked = 0;
    h.button->OnDblClick = [&](QObject *Sender) {
        ++asked;
        QVERIFY(!PopUpColorBox || !PopUpColorBox->isVisible());
        static_cast<TColorPickButton *>(Sender)->SetColor(QColor(0x10, 0x20, 0x30));
    };
    for (int way = 0; way < 3; ++way) {
        QTest::mouseClick(h.button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QPointer<TPopUpColorBox> box = PopUpColorBox;
        QVERIFY(box);
        QCOMPARE(box->MoreButton->Caption(), QStringLiteral("&Others..."));
        if (way == 0)
            QTest::mouseClick(box->MoreButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (way == 1)
            QTest::keyClick(box, Qt::Key_O); // the caption's letter
        else // Space on the button, which has the focus
            QTest::keyClick(box->MoreButton, Qt::Key_Space);
        QCOMPARE(asked, way + 1);
        QTRY_VERIFY(!box);
        QVERIFY(!h.button->DblClickPending);
    }
    QCOMPARE(h.button->Color(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(h.changes, 1);
}

void TestColorButtons::swatch_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestColorButtons::swatch()
{
    QFETCH(bool, enabled);
    Host h;
    h.button->SetColor(QColor(0x56, 0x34, 0x12));
    h.button->setEnabled(enabled);
    const QImage image = h.button->grab().toImage();
    const QColor inside = image.pixelColor(h.button->width() / 2 - 5, h.button->height() / 2);
    const QColor face = h.button->palette().color(QPalette::Button);
    QCOMPARE(inside.rgb(), enabled ? QColor(0x56, 0x34, 0x12).rgb() : face.rgb());
}

TAVRION_TEST_MAIN(TestColorButtons)
#include "tst_colorbuttons.moc"
