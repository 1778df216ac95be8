// The special-character window: the entity of every cell, the insertion
// before a selection that stays, the magnifier under a held button, the
// caption button that brings the bar back, and the window's life with the
// documents.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/CaptionButton.h"
#include "dialogs/page/Charset.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace testsupport;

class TestCharset : public MainWindowTest
{
    Q_OBJECT

    TcharsetFrm *Open()
    {
        f->Item(QStringLiteral("Caractresspciaux1"))->trigger();
        return charsetFrm;
    }

    // A double click as the system delivers it: press, release, double
    // click, release.
    static void DoubleClick(QWidget *W, QPoint At)
    {
        QTest::mousePress(W, Qt::LeftButton, {}, At);
        QTest::mouseRelease(W, Qt::LeftButton, {}, At);
        QTest::mouseDClick(W, Qt::LeftButton, {}, At);
        QTest::mouseRelease(W, Qt::LeftButton, {}, At);
    }

    // The centre of cell Row, Column in the grid's viewport.
    static QPoint Cell(TcharsetFrm *W, int Row, int Column)
    {
        return QPoint(W->StringGrid1->columnViewportPosition(Column) + 5, W->StringGrid1->rowViewportPosition(Row) + 5);
    }

private Q_SLOTS:
    void entities_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("entity");
        QTest::newRow("blank") << 0 << 0 << "&#160;";
        QTest::newRow("less than") << 0 << 1 << "&lt;";
        QTest::newRow("ampersand") << 0 << 3 << "&amp;";
        QTest::newRow("quote") << 0 << 4 << "&quot;";
        QTest::newRow("A acute") << 0 << 5 << "&Aacute;";
        QTest::newRow("AE") << 11 << 0 << "&AElig;";
        QTest::newRow("trade mark") << 11 << 3 << "&#153;";
        QTest::newRow("pound") << 11 << 4 << "&#163;";
        QTest::newRow("y umlaut") << 10 << 5 << "&yuml;";
        QTest::newRow("cedilla") << 15 << 5 << "&#184;";
    }

    void entities()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, entity);
        Document(QStringLiteral("|"));
        TcharsetFrm *w = Open();
        QVERIFY(w);
        const QPoint at = Cell(w, row, column);
        QTest::mousePress(w->StringGrid1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w->Edit1->text(), entity);
        QCOMPARE(w->Panel7->text(), w->StringGrid1->item(row, column)->text());
        QTest::mouseRelease(w->StringGrid1->viewport(), Qt::LeftButton, {}, at);
    }

    void doubleClickInsertsBeforeTheSelection()
    {
        TMDIChild *c = Document(QStringLiteral("a |sel| b"));
        TcharsetFrm *w = Open();
        const QPoint at = Cell(w, 11, 3);
        QWidget *grid = w->StringGrid1->viewport();
        DoubleClick(grid, at);
        QCOMPARE(Marked(c), QStringLiteral("a &#153;|sel| b"));
        QVERIFY(w->Panel7->isHidden());
        QVERIFY(!w->Magnifying());
        // One insertion, undone in one step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a sel b"));
        // The next press magnifies again.
        QTest::mousePress(grid, Qt::LeftButton, {}, at);
        QVERIFY(w->Magnifying());
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
        // The insert button does the same for the current cell.
        c->Memo1->SetSel(0, 0);
        w->InsBtn->click();
        QCOMPARE(Marked(c), QStringLiteral("&#153;|a sel b"));
    }

    void magnifier()
    {
        Document(QStringLiteral("|"));
        TcharsetFrm *w = Open();
        QWidget *grid = w->StringGrid1->viewport();
        const QPoint cell = Cell(w, 2, 1);
        QTest::mousePress(grid, Qt::LeftButton, {}, cell);
        QVERIFY(!w->Panel7->isHidden());
        QVERIFY(!w->Panel1->isHidden());
        const QPoint origin = grid->mapTo(w, QPoint(0, 0));
        QCOMPARE(w->Panel7->pos(), QPoint((cell.x() / TcharsetFrm::CellWidth) * TcharsetFrm::CellWidth + origin.x() - 6,
                                          (cell.y() / TcharsetFrm::CellHeight) * TcharsetFrm::CellHeight + origin.y() - 8));
        QCOMPARE(w->Panel1->pos(), w->Panel7->pos() + QPoint(2, 2));
        // Out of the grid: hidden; back in: shown again, on the new cell.
        QTest::mouseMove(grid, QPoint(-10, cell.y()));
        QVERIFY(w->Panel7->isHidden());
        QVERIFY(w->Panel1->isHidden());
        const QPoint other = Cell(w, 3, 4);
        QTest::mouseMove(grid, other);
        QVERIFY(!w->Panel7->isHidden());
        QCOMPARE(w->Panel7->text(), w->StringGrid1->item(3, 4)->text());
        QCOMPARE(w->Edit1->text(), QStringLiteral("&Oacute;"));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, other);
        QVERIFY(w->Panel7->isHidden());
        QVERIFY(!w->Magnifying());
        // Moving without the button shows nothing.
        QTest::mouseMove(grid, cell);
        QVERIFY(w->Panel7->isHidden());
    }

    void windowAndBar()
    {
        Document(QStringLiteral("|"));
        QAction *tick = f->Item(QStringLiteral("mnuCarSpeciaux"));
        QVERIFY(!f->ScrollingWindow2->isHidden());
        TcharsetFrm *w = Open();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->width(), 150);
        QCOMPARE(w->minimumHeight(), 120);
        QCOMPARE(w->maximumHeight(), 341);
        QVERIFY(f->ScrollingWindow2->isHidden());
        QVERIFY(!tick->isChecked());
        // The command again closes the window.
        f->Item(QStringLiteral("Caractresspciaux1"))->trigger();
        QCOMPARE(charsetFrm, nullptr);
        // The caption button docks it back into the bar.
        w = Open();
        QPointer<TcharsetFrm> alive(w);
        QTest::mouseClick(w->CaptionButton1, Qt::LeftButton);
        QTRY_VERIFY(!alive);
        QCOMPARE(charsetFrm, nullptr);
        QVERIFY(!f->ScrollingWindow2->isHidden());
        QVERIFY(tick->isChecked());
        // It goes with the last document.
        w = Open();
        alive = w;
        CloseDocuments(f);
        f->UpdateCommandStates();
        QVERIFY(!alive);
        QCOMPARE(charsetFrm, nullptr);
    }
};

TAVRION_TEST_MAIN(TestCharset)
#include "tst_charset.moc"
