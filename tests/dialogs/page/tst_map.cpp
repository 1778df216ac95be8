// The image map editor: zones drawn with the mouse on the picture, the
// polygon's point limits, zones erased from the picture, and maps read
// back and written again through the launcher in one undo step.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "FileDialogSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/map.h"
#include "files/FileMan.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"
#include "scripting/events.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QMouseEvent>
#include <QCursor>
#include <QFrame>
#include <QScrollArea>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

// Feeds mouse, menu and key input to the image map dialog and checks that its frame, coordinate
// boxes, zone list and picture stay in step. Some tests build the dialog as a local object and
// call its handlers directly. Others start it from the main window's menu command, which returns
// only once the dialog has closed, so the DialogScript handlers that play the user are queued
// before the command is triggered. Functions ending in _data supply the rows that the test of the
// same name fetches. The frame is the shape still being placed; it becomes a zone, a line of AREA
// text in the list, when a link choice adds it.
class TestMap : public MainWindowTest
{
    Q_OBJECT

    // A mouse move over W with Buttons held, delivered as it stands.
    static void MoveMouse(QWidget *W, QPoint At, Qt::MouseButtons Buttons = Qt::NoButton)
    {
        // The event goes straight to W without a search for the widget under the pointer, so a
        // position outside W, such as -30 or 400, still reaches it. The button argument stays
        // NoButton because a move is caused by no button; those held down go in Buttons.
        QMouseEvent e(QEvent::MouseMove, QPointF(At), W->mapToGlobal(QPointF(At)), Qt::NoButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(W, &e);
    }

    // Gives the dialog an image tag and a picture without reading a file. The plain white 200 x
    // 150 picture makes a drawn zone show up as changed bytes, and its size is the limit the frame
    // tests reckon with.
    static void Prepare(TMapFrm &M)
    {
        M.show();
        M.ImageTag = QStringLiteral("<IMG SRC=\"p.gif\">");
        QImage white(200, 150, QImage::Format_RGB32);
        white.fill(Qt::white);
        M.SetPicture(white);
    }

private Q_SLOTS:
    // Follows a rectangle from the mouse to the list and back off the picture, then a circle, then
    // the click that comes after a context menu.
    void drawWithTheMouse()
    {
        Document(QStringLiteral("x"));
        TMapFrm m;
        Prepare(m);
        QTest::mousePress(m.Image1, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseMove(m.Image1, QPoint(40, 60));
        QTest::mouseRelease(m.Image1, Qt::LeftButton, {}, QPoint(40, 60));
        QVERIFY(m.FrameShown());
        // BuildAreaText gives the tag without its link and closing bracket. COORDS holds two
        // corners, whereas the coordinate boxes hold a corner and a size: 10,20,40,60 here is 10,
        // 20, 30, 40 there.
        QCOMPARE(m.BuildAreaText(), QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\""));
        // Taken after the frame is drawn but before the zone is added, so it serves both to show
        // that adding changes the picture and that erasing restores it.
        const QImage before = m.Picture();
        m.NoLinkClick(nullptr);
        QCOMPARE(m.ListBox1->item(0)->text(), QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" NOHREF>"));
        QVERIFY(m.Picture() != before);
        // The coordinate bar shows the zone written.
        QCOMPARE((QList<int>{m.Edit1->Position(), m.Edit2->Position(), m.Edit3->Position(), m.Edit4->Position()}),
                 (QList<int>{10, 20, 30, 40}));
        // Erasing the zone gives the picture its bytes back.
        m.ListBox1->setCurrentRow(0);
        // Erases the list's current row, which is why a row is selected first.
        m.Button5Click(nullptr);
        QCOMPARE(m.ListBox1->count(), 0);
        QCOMPARE(m.Picture(), before);

        m.Cercle->trigger();
        QTest::mousePress(m.Image1, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseMove(m.Image1, QPoint(20, 35));
        QTest::mouseRelease(m.Image1, Qt::LeftButton, {}, QPoint(20, 35));
        // The drag spans 10 by 15. A circle takes the shorter side, so its box is 10 wide from
        // (10, 20), which puts the centre at (15, 25) with a radius of 5.
        QCOMPARE(m.BuildAreaText(), QStringLiteral("<AREA SHAPE=\"CIRCLE\" COORDS=\"15,25,5\""));

        // A right click's menu swallows the next left click.
        m.Rectangle->trigger();
        m.Image1MouseDown(Qt::RightButton, QPoint(5, 5));
        m.PopupMenu3->hide();
        m.Image1MouseDown(Qt::LeftButton, QPoint(5, 5));
        // Drawing still 0 means the left click started no frame, and MenuJustShown back at 0 means
        // only that one click is lost; the next one draws again.
        QCOMPARE(m.Drawing, quint8(0));
        QCOMPARE(m.MenuJustShown, quint8(0));
        m.BitBtn3->click();
        QVERIFY(MoravelTopicShown(90));
    }

    // Covers the three ways a click can affect a polygon: closing it by crossing an earlier edge,
    // adding a point, and going past the point limit.
    void polygon()
    {
        Document(QStringLiteral("x"));
        TMapFrm m;
        Prepare(m);
        m.Polygone->trigger();
        // The last edge, from (50, 50) to (30, 5), crosses the first edge where y is 10. That is
        // 40/45 of the way along, so x is 50 - 20 * 40/45, about 32. The crossing replaces the
        // first point and the polygon closes.
        for (QPoint p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50), QPoint(30, 5)})
            m.Image1MouseDown(Qt::LeftButton, p);
        QCOMPARE(m.PolygonOpen, quint8(0));
        QCOMPARE(m.BuildAreaText(), QStringLiteral("<AREA SHAPE=\"POLY\" COORDS=\"32,10,50,10,50,50\""));
        // Going back along the edge before does not close.
        m.Polygone->trigger();
        for (QPoint p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50), QPoint(50, 30)})
            m.Image1MouseDown(Qt::LeftButton, p);
        // The point (50, 30) lies on the edge from (50, 10) to (50, 50), which the new edge
        // adjoins. Sharing that line counts as no crossing, so the polygon stays open with all
        // four points.
        QCOMPARE(m.PolygonOpen, quint8(1));
        QCOMPARE(m.PointCount, 4);
        // Points 60 to 62 warn; the 63rd discards the polygon.
        m.Polygone->trigger();
        // The polygon before was left open with four points. Both fields are cleared by hand so
        // that the count below starts from nothing.
        m.PointCount = 0;
        m.Drawing = 0;
        DialogScript script;
        for (int i = 0; i < 3; ++i)
            script.answer(IDOK);
        // x grows by 3 at each point, so no new edge can cross an earlier one and close the
        // polygon before the limit. The last point is (183, 93), still inside the picture.
        for (int i = 0; i < 62; ++i)
            m.Image1MouseDown(Qt::LeftButton, QPoint(i * 3, i * i / 40));
        // One message for each of points 60, 61 and 62, matching the three answers queued above;
        // the earlier points give none.
        QCOMPARE(script.messages(), (QStringList{LoadStr(43), LoadStr(43), LoadStr(43)}));
        QCOMPARE(m.PointCount, 62);
        m.Image1MouseDown(Qt::LeftButton, QPoint(190, 100));
        QCOMPARE(m.PointCount, 0);
        QCOMPARE(m.Drawing, quint8(0));
    }

    // Each row gives where the mouse takes hold, where it lets go, the cursor expected over the
    // part held, and the frame that results. A frame pulled past the picture's edge must end
    // inside it.
    void frameHeldByTheMouse_data()
    {
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<Qt::CursorShape>("cursor");
        QTest::addColumn<QRect>("frame");
        // The rectangle drawn is 50, 40, 60 x 30 on a picture of 200 x 150.
        QTest::newRow("moved") << false << QPoint(80, 55) << QPoint(100, 65) << Qt::PointingHandCursor << QRect(70, 50, 60, 30);
        // The mouse travels 320 to the right, but a frame 60 wide can start no further than 200 -
        // 60 = 140. Height is free, so y still moves by 3 to 43.
        QTest::newRow("moved beyond the right") << false << QPoint(80, 55) << QPoint(400, 58) << Qt::PointingHandCursor
                                                << QRect(140, 43, 60, 30);
        // The frame's right side is at x 110, and a press at 108 still takes hold of it. Only the
        // sideways movement counts: 20 more makes the width 80, and the 5 upwards is ignored.
        QTest::newRow("right edge") << false << QPoint(108, 55) << QPoint(128, 50) << Qt::SizeHorCursor << QRect(50, 40, 80, 30);
        // The left side stops at 0 while the right side stays at 110, so the width becomes 110.
        QTest::newRow("left edge beyond") << false << QPoint(51, 55) << QPoint(-30, 55) << Qt::SizeHorCursor
                                          << QRect(0, 40, 110, 30);
        // The top moves up by 11, from 40 to 29, and the height grows by the same 11, which leaves
        // the bottom at 70.
        QTest::newRow("top edge") << false << QPoint(80, 41) << QPoint(80, 30) << Qt::SizeVerCursor << QRect(50, 29, 60, 41);
        // The height is limited to the picture's 150 and not to the 110 left below y 40, so the
        // frame also moves up to y 0 to fit.
        QTest::newRow("bottom edge beyond") << false << QPoint(80, 68) << QPoint(80, 400) << Qt::SizeVerCursor
                                            << QRect(50, 0, 60, 150);
        QTest::newRow("bottom-right corner") << false << QPoint(108, 68) << QPoint(118, 78) << Qt::SizeFDiagCursor
                                             << QRect(50, 40, 70, 40);
        QTest::newRow("top-right corner") << false << QPoint(108, 41) << QPoint(118, 31) << Qt::SizeBDiagCursor
                                          << QRect(50, 30, 70, 40);
        // The circle drawn is 50, 40 with a radius of 15.
        QTest::newRow("circle's right edge") << true << QPoint(78, 55) << QPoint(88, 55) << Qt::SizeHorCursor
                                             << QRect(50, 40, 40, 40);
        // A circle's box stays square, so pulling the bottom down widens it too. The side stops at
        // the picture's height of 150, y goes to 0, and x can stay at 50 because 50 + 150 just
        // reaches the right edge.
        QTest::newRow("circle's bottom beyond") << true << QPoint(65, 68) << QPoint(65, 900) << Qt::SizeVerCursor
                                                << QRect(50, 0, 150, 150);
    }

    // Draws a frame, takes hold of it at the row's press point, drags it in two steps and then
    // adds it as a zone, comparing frame, boxes and list on the way.
    void frameHeldByTheMouse()
    {
        QFETCH(bool, circle);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(Qt::CursorShape, cursor);
        QFETCH(QRect, frame);
        Document(QStringLiteral("x"));
        TMapFrm m;
        Prepare(m);
        if (circle)
            m.Cercle->trigger();
        QTest::mousePress(m.Image1, Qt::LeftButton, {}, QPoint(50, 40));
        // The circle is dragged 30 by 55 and keeps the shorter side, giving a box of 30 x 30,
        // whose radius is 15.
        MoveMouse(m.Image1, circle ? QPoint(80, 95) : QPoint(110, 70), Qt::LeftButton);
        QTest::mouseRelease(m.Image1, Qt::LeftButton, {}, circle ? QPoint(80, 95) : QPoint(110, 70));
        QCOMPARE(m.FrameRect(), circle ? QRect(50, 40, 30, 30) : QRect(50, 40, 60, 30));
        // Over the frame the cursor tells which part the mouse would hold.
        MoveMouse(m.Image1, press);
        QCOMPARE(m.Image1->cursor().shape(), cursor);
        QTest::mousePress(m.Image1, Qt::LeftButton, {}, press);
        // Dragging set and Drawing clear tell the two uses of a press apart: on the frame it takes
        // hold of it, elsewhere it begins a new one.
        QCOMPARE(m.Dragging, quint8(1));
        QCOMPARE(m.Drawing, quint8(0));
        // Half way, then to the end: the frame follows each step.
        MoveMouse(m.Image1, (press + release) / 2, Qt::LeftButton);
        // The cursor stays that of the part taken hold of while the button is down, wherever the
        // pointer has gone.
        QCOMPARE(m.Image1->cursor().shape(), cursor);
        MoveMouse(m.Image1, release, Qt::LeftButton);
        QTest::mouseRelease(m.Image1, Qt::LeftButton, {}, release);
        // The arrow returns on release even if the pointer is still over the frame, as in the
        // first row, which lets go at (100, 65) inside the frame at 70, 50, 60 x 30. The hand
        // would need another move.
        QCOMPARE(m.Image1->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(m.Dragging, quint8(0));
        QCOMPARE(m.FrameRect(), frame);
        QVERIFY(QRect(0, 0, 200, 150).contains(m.FrameRect()));
        // The coordinate bar shows where the frame ended.
        QCOMPARE(m.Edit1->Position(), frame.x());
        QCOMPARE(m.Edit2->Position(), frame.y());
        // For a circle the third box holds the radius, half the width of the frame: 20 for a frame
        // of 40. The fourth box is compared for rectangles only.
        QCOMPARE(m.Edit3->Position(), circle ? frame.width() / 2 : frame.width());
        if (!circle)
            QCOMPARE(m.Edit4->Position(), frame.height());
        const QImage before = m.Picture();
        m.NoLinkClick(nullptr);
        // The zone's text must give back the same frame. The circles in the rows have even widths,
        // so halving them to a radius loses nothing: 40 wide at (50, 40) is written as 70,60,20
        // and reads back as 50, 40, 40 x 40.
        QCOMPARE(ReadZone(m.ListBox1->item(0)->text()).Frame, frame);
        QVERIFY(m.Picture() != before);
        // The coordinate bar still shows the zone written.
        QCOMPARE(m.Edit1->Position(), frame.x());
        QCOMPARE(m.Edit2->Position(), frame.y());
        QCOMPARE(m.Edit3->Position(), circle ? frame.width() / 2 : frame.width());
    }

    // Only the shape and coordinates are made again; what follows them is kept as typed, including
    // the two blanks before onClick and the small letters of nohref. Setting X to 50 moves both
    // corners of a rectangle, 10 and 40, to 50 and 80. For the circle X is the left of its box, so
    // 100 with a radius of 5 gives a centre at 105.
    void modifyAreaKeepsTheLink_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("moved");
        QTest::newRow("rectangle") << QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" HREF=\"a.htm\"  onClick=\"c()\">")
                                   << QStringLiteral("50")
                                   << QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"50,20,80,60\" HREF=\"a.htm\"  onClick=\"c()\">");
        QTest::newRow("circle") << QStringLiteral("<area shape=circle coords=\"15, 25, 5\" nohref>") << QStringLiteral("100")
                                << QStringLiteral("<AREA SHAPE=\"CIRCLE\" COORDS=\"105,25,5\" nohref>");
    }

    // Takes an existing zone back into the frame, moves it and adds it again with its previous
    // data, then erases both zones to see the blank picture again.
    void modifyAreaKeepsTheLink()
    {
        QFETCH(QString, zone);
        QFETCH(QString, x);
        QFETCH(QString, moved);
        Document(QStringLiteral("x"));
        // Zones read with their map are drawn on the picture.
        f->SelectedText = QLatin1String("<MAP NAME=\"m\">\r\n  ") + zone +
                          QLatin1String("\r\n  <AREA SHAPE=\"RECT\" COORDS=\"0,0,5,5\" NOHREF>\r\n</MAP>\r\n"
                                        "<IMG SRC=\"none.gif\" WIDTH=\"200\" HEIGHT=\"150\" USEMAP=\"#m\">");
        // The dialog takes its map from the main window's SelectedText, which must therefore be
        // set before it is built. By the time the text is cleared below, the zones are already in
        // the list.
        TMapFrm m;
        m.show();
        f->SelectedText.clear();
        // What the dialog shows for an image that has no file: a white picture of the size given
        // by the tag's WIDTH and HEIGHT.
        QImage clean(200, 150, QImage::Format_RGB32);
        clean.fill(Qt::white);
        QCOMPARE(m.ListBox1->count(), 2);
        QVERIFY(m.Picture() != clean);
        m.ListBox1->setCurrentRow(-1);
        // The signal is sent by hand so that the items are enabled or disabled for the current
        // selection without the menu being opened.
        Q_EMIT m.PopupMenu2->aboutToShow();
        QVERIFY(!m.Modifier1->isEnabled());
        QVERIFY(!m.donneesExistantes->isEnabled());
        m.ListBox1->setCurrentRow(0);
        Q_EMIT m.PopupMenu2->aboutToShow();
        QVERIFY(m.Modifier1->isEnabled());
        QVERIFY(m.Effacer1->isEnabled());
        m.Modifier1->trigger();
        // The zone leaves the list and the picture and stands in the frame.
        QCOMPARE(m.ListBox1->count(), 1);
        // PreviousZone is 1 from here until the zone is added again; while it is set, the item
        // that reuses the old link is enabled.
        QCOMPARE(m.PreviousZone, quint8(1));
        QCOMPARE(m.Edit1->isEnabled(), true);
        QVERIFY(m.FrameShown());
        QCOMPARE(m.FrameRect(), ReadZone(zone).Frame);
        m.Edit1->SetText(x);
        Q_EMIT m.PopupMenu1->aboutToShow();
        QVERIFY(m.donneesExistantes->isEnabled());
        m.donneesExistantes->trigger();
        QCOMPARE(m.PreviousZone, quint8(0));
        QCOMPARE(m.ListBox1->count(), 2);
        // The zone was first in the list and comes back last, so its row is now 1.
        QCOMPARE(m.ListBox1->item(1)->text(), moved);
        QCOMPARE(m.Edit1->Position(), ReadZone(moved).Frame.x());
        QCOMPARE(m.Edit2->Position(), ReadZone(moved).Frame.y());
        // Both erased: the picture has its own bytes again.
        m.ListBox1->setCurrentRow(1);
        m.Button5Click(nullptr);
        m.ListBox1->setCurrentRow(0);
        m.Button5Click(nullptr);
        QCOMPARE(m.ListBox1->count(), 0);
        QCOMPARE(m.Picture(), clean);
    }

    // Box 1 to 4 picks X, Y, width or height of the first zone, 10,20,40,60, whose size is 30 x
    // 40. X and Y move both corners, while width and height move only the second: a width of 50
    // gives 10 + 50 = 60. An X of 9999 stops at 200 - 30 = 170. Box 0 means a newly drawn frame of
    // 50 x 30, where a Y of 80 gives a lower corner at 110.
    void enterInACoordinateBox_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("moved");
        // The first zone is modified: X, Y, width and height typed, each
        // followed by Enter.
        QTest::newRow("X") << 1 << "20" << "<AREA SHAPE=\"RECT\" COORDS=\"20,20,50,60\" HREF=\"a.htm\">";
        QTest::newRow("Y") << 2 << "30" << "<AREA SHAPE=\"RECT\" COORDS=\"10,30,40,70\" HREF=\"a.htm\">";
        QTest::newRow("width") << 3 << "50" << "<AREA SHAPE=\"RECT\" COORDS=\"10,20,60,60\" HREF=\"a.htm\">";
        QTest::newRow("height") << 4 << "70" << "<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,90\" HREF=\"a.htm\">";
        QTest::newRow("X beyond the picture") << 1 << "9999" << "<AREA SHAPE=\"RECT\" COORDS=\"170,20,200,60\" HREF=\"a.htm\">";
        // A frame just drawn: Y typed and Enter, then added without a link.
        QTest::newRow("Y of a new frame") << 0 << "80" << "<AREA SHAPE=\"RECT\" COORDS=\"100,80,150,110\" NOHREF>";
    }

    void enterInACoordinateBox()
    {
        // Enter in a coordinate box moves the frame as Tab does and leaves
        // the dialog open; the map written at OK holds every zone.
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, moved);
        const QString kept = QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"0,0,5,5\" NOHREF>");
        const QString map = QLatin1String("<MAP NAME=\"m\">\r\n  <AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" HREF=\"a.htm\">\r\n  ") +
                            kept + QLatin1String("\r\n</MAP>\r\n<IMG SRC=\"none.gif\" WIDTH=\"200\" HEIGHT=\"150\" USEMAP=\"#m\">");
        TMDIChild *c = Document(QLatin1String("|") + map + QLatin1String("|"));
        // QVERIFY leaves a function with a plain return, which a handler returning int can't do.
        // Failures inside the dialog are collected here and checked once it has closed.
        QStringList faults;
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *m = static_cast<TMapFrm *>(D);
            if (m->ListBox1->count() != 2)
                return int(mrNone);
            m->activateWindow();
            // The keys below are sent to no particular widget, so QTest gives them to the one with
            // the focus, and only an active window has one.
            if (!QTest::qWaitFor([m] { return m->isActiveWindow(); }))
                faults << QStringLiteral("the dialog is not active");
            TUpDownEdit *edits[] = {m->Edit1, m->Edit2, m->Edit3, m->Edit4};
            if (box > 0) {
                m->ListBox1->setCurrentRow(0);
                m->Modifier1->trigger();
            } else {
                QTest::mousePress(m->Image1, Qt::LeftButton, {}, QPoint(100, 60));
                QTest::mouseMove(m->Image1, QPoint(150, 90));
                QTest::mouseRelease(m->Image1, Qt::LeftButton, {}, QPoint(150, 90));
            }
            TUpDownEdit *edit = edits[box > 0 ? box - 1 : 1];
            edit->setFocus();
            if (!edit->hasFocus())
                faults << QStringLiteral("the box has no focus");
            // Selects the number already in the box, so that the typed one replaces it instead of
            // being added to it.
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(static_cast<QWidget *>(nullptr), typed);
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
            // If Enter pressed a default button, the dialog would be hidden or have a result. The
            // handler then stops, and the map written lacks the expected zone.
            if (!m->isVisible() || m->result() != 0)
                return m->result();
            // The frame's text has no link yet, so the ending the zone will get is added before
            // comparing: the old HREF for a modified zone, NOHREF for a new frame.
            if (m->BuildAreaText() + QLatin1String(box > 0 ? " HREF=\"a.htm\">" : " NOHREF>") != moved)
                faults << QStringLiteral("the frame is at ") + m->BuildAreaText();
            // The keypad's Enter likewise.
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Enter, Qt::KeypadModifier);
            if (!m->isVisible() || m->result() != 0)
                return m->result();
            // A modified zone goes back with its previous link; a new frame is added without one.
            // Until then neither is in the list that Button1 writes out.
            if (box > 0)
                m->donneesExistantes->trigger();
            else
                m->NoLinkItem->trigger();
            m->Button1->click();
            return m->result();
        });
        f->Item(QStringLiteral("Imageencoordones1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        const QString written = c->Memo1->Text();
        // The two zones are looked for separately because a modified zone moves behind the one
        // that was left alone.
        QVERIFY2(written.contains(kept), qPrintable(written));
        QVERIFY2(written.contains(moved), qPrintable(written));
        QVERIFY(written.contains(QLatin1String("USEMAP=\"#m\"")));
    }

    // SpeedButton6 works as a switch: the first click hides the panel and the zone list but leaves
    // the picture and the coordinate boxes in view, and the second brings the list back.
    void maximisedPicture()
    {
        TMapFrm m;
        m.show();
        QVERIFY(m.Panel1->isVisible());
        QVERIFY(m.ListBox1->isVisible());
        m.SpeedButton6->click();
        QVERIFY(!m.Panel1->isVisible());
        QVERIFY(!m.ListBox1->isVisible());
        QVERIFY(m.ScrollBox1->isVisible());
        QVERIFY(m.Edit1->isVisible());
        m.SpeedButton6->click();
        QVERIFY(m.ListBox1->isVisible());
    }

    // A map accepted without changes must keep its own spelling: the unknown shape STAR, the
    // unquoted USEMAP, the HTML comment and the closing slashes all stay. Only the end tag is made
    // again, so the generated map's small </map> comes back as </MAP>.
    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("back");
        const QString areas = QStringLiteral("<MAP NAME=\"m\">\r\n  <AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" HREF=\"a.htm\">\r\n"
                                             "  <AREA SHAPE=\"STAR\" COORDS=\"x\"  onClick=\"c()\">\r\n</MAP>\r\n");
        QTest::newRow("quoted") << areas + "<IMG SRC=\"p.gif\" USEMAP=\"#m\">" << areas + "<IMG SRC=\"p.gif\" USEMAP=\"#m\">";
        QTest::newRow("unquoted, as written") << areas + "<IMG SRC=\"p.gif\" USEMAP=#m>" << areas + "<IMG SRC=\"p.gif\" USEMAP=#m>";
        const QString generated = QStringLiteral("<map name=\"a__b\" id=\"a__b\">\r\n<!-- zones -->\r\n"
                                                 "<area shape=\"rect\" href=\"x.html\" title=\"X\" alt=\"\" coords=\"1,2,3,4\"/>\r\n"
                                                 "<area shape=\"rect\" title=\"Y\" alt=\"\" coords=\"5,6,7,8\"/>\r\n</map>");
        QTest::newRow("generated, no image after it") << generated << "<map name=\"a__b\" id=\"a__b\">\r\n<!-- zones -->\r\n"
                                                 "<area shape=\"rect\" href=\"x.html\" title=\"X\" alt=\"\" coords=\"1,2,3,4\"/>\r\n"
                                                 "<area shape=\"rect\" title=\"Y\" alt=\"\" coords=\"5,6,7,8\"/>\r\n</MAP>";
    }

    // Runs the launcher over a selected map, accepts the dialog at once and compares the whole
    // page, then undoes the change.
    void reeditThroughTheLauncher()
    {
        QFETCH(QString, map);
        QFETCH(QString, back);
        // The bars mark the ends of the selection; Unmarked takes them out again for the
        // comparisons. The paragraphs around the map show that nothing outside the selection is
        // touched.
        const QString page = QLatin1String("<P>a</P>\r\n|") + map + QLatin1String("|\r\n<P>b</P>");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *m = static_cast<TMapFrm *>(D);
            if (m != MapFrm || m->CallerMode != 1 || m->ListBox1->count() != 2)
                return int(mrNone);
            m->Button1->click();
            return m->result();
        });
        f->Item(QStringLiteral("Imageencoordones1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(c->Memo1->Text(), Unmarked(QLatin1String("<P>a</P>\r\n") + back + QLatin1String("\r\n<P>b</P>")));
        // A single undo must restore the page and leave nothing more to undo, which shows that the
        // replacement was one step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
    }

    // Tells by size where the picture came from. The file still.png is 30 x 20, while the preview
    // is given another picture of 13 x 11, so the WIDTH and HEIGHT in the tag show which of the
    // two was used.
    void quickImageTakesTheDialogsPicture()
    {
        const QString folder = NewFolder(QStringLiteral("quick"));
        QVERIFY(QFile::copy(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/controls/data/plasma.gif"),
                            QDir(folder).filePath(QStringLiteral("plasma.gif"))));
        QImage still(30, 20, QImage::Format_RGB32);
        still.fill(Qt::red);
        QVERIFY(still.save(QDir(folder).filePath(QStringLiteral("still.png"))));
        // The page is opened from the same folder as the images, so SRC is the bare file name.
        OpenFile(f, QDir(folder).filePath(QStringLiteral("index.htm")), "x");
        TMapFrm m;
        m.show();
        DialogScript script;
        // A GIF: its first frame as the dialog decoded it.
        QImage first;
        // The handler runs while the file dialog is open, during the call below. It stores the
        // frame in a variable of the test because the dialog's own objects may be gone afterwards.
        script.modal(ChooseInFileDialog(folder, QStringLiteral("plasma.gif"), [&first](QDialog *D) {
            first = static_cast<TFileManFrm *>(D)->GIFImage->GetFirstFrameBitmap();
        }));
        m.Insereruneimagerapidement1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QVERIFY(!first.isNull());
        QCOMPARE(m.Picture().size(), QSize(97, 61));
        QCOMPARE(m.ImageTag, QStringLiteral("<IMG SRC=\"plasma.gif\" WIDTH=\"97\" HEIGHT=\"61\">"));
        // A still picture: the one the preview shows, not the file read again.
        QImage shown(13, 11, QImage::Format_RGB32);
        shown.fill(Qt::blue);
        script.modal(ChooseInFileDialog(folder, QStringLiteral("still.png"), [&shown](QDialog *D) {
            static_cast<TFileManFrm *>(D)->PictureView->SetPicture(shown);
        }));
        m.Insereruneimagerapidement1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(m.ImageTag, QStringLiteral("<IMG SRC=\"still.png\" WIDTH=\"13\" HEIGHT=\"11\">"));
        // Without the dialog's preview the file itself is read.
        script.files({QDir(folder).filePath(QStringLiteral("still.png"))});
        m.Insereruneimagerapidement1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(m.ImageTag, QStringLiteral("<IMG SRC=\"still.png\" WIDTH=\"30\" HEIGHT=\"20\">"));
    }

    // The second row has a > inside a quoted attribute. Taking it for the end of the tag would put
    // USEMAP in the middle of the event code.
    void imageWithAttributesTakesItsEvents_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("a call") << "go()";
        QTest::newRow("code with a comparison") << "if (a > b) go()";
    }

    void imageWithAttributesTakesItsEvents()
    {
        // The image dialog opened from the map offers no ISMAP (the map is
        // client-side) but its events: those chosen there are in the map's
        // IMG tag, before its USEMAP, and the zones drawn on its picture
        // stay.
        QFETCH(QString, code);
        const QString folder = NewFolder(QStringLiteral("attributes"));
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("p.png"))));
        TMDIChild *c = OpenFile(f, QDir(folder).filePath(QStringLiteral("index.htm")), "");
        QVERIFY(c);
        QStringList seen;
        DialogScript script;
        // Three dialogs open one inside the other: the map, the image with attributes, and its
        // events. Their handlers are queued in that order, and each inner one runs to its end
        // while the outer handler waits in a trigger or click.
        script.modal([&](QDialog *D) {
            auto *m = qobject_cast<TMapFrm *>(D);
            if (!m)
                return int(mrNone);
            // The menu item is found by its position, so a new item placed before it would make
            // this open something else.
            m->PopupMenu4->actions().at(1)->trigger(); // "Insert an image with attributes"
            // Stored only after the image dialog has closed, so the tag comes third in the list,
            // behind the two entries that dialog's handler adds.
            seen << m->ImageTag;
            m->Edit5->setText(QStringLiteral("m"));
            QTest::mousePress(m->Image1, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseMove(m->Image1, QPoint(25, 15));
            QTest::mouseRelease(m->Image1, Qt::LeftButton, {}, QPoint(25, 15));
            m->NoLinkItem->trigger();
            m->Button1->click();
            return m->result();
        });
        script.modal([&](QDialog *D) {
            auto *i = qobject_cast<TImgSrcFrm *>(D);
            if (!i || i->CallerMode != 0)
                return int(mrNone);
            seen << (i->CheckBox1->isVisible() ? QStringLiteral("ISMAP shown") : QStringLiteral("no ISMAP"));
            seen << (i->ScriptBtn->isVisible() && i->ScriptBtn->isEnabled() ? QStringLiteral("Script") : QStringLiteral("no Script"));
            i->ComboBox1->setEditText(QStringLiteral("p.png"));
            i->ScriptBtn->click();
            i->Button1->click();
            return i->result();
        });
        script.modal([&](QDialog *D) {
            auto *e = qobject_cast<TEventsFrm *>(D);
            if (!e || !e->EventButtons[evClick]->isEnabled())
                return int(mrNone);
            e->EventButtons[evClick]->click();
            e->Edit1->setText(code);
            e->Button1->click();
            return e->result();
        });
        f->Item(QStringLiteral("Imageencoordones1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // Left without its closing bracket because it is used twice: with > as the map dialog
        // holds it, and with USEMAP added as the page receives it.
        const QString tag = QStringLiteral("<IMG SRC=\"p.png\" BORDER=0 WIDTH=60 HEIGHT=40 onClick=\"") + code + u'"';
        QCOMPARE(seen, (QStringList{QStringLiteral("no ISMAP"), QStringLiteral("Script"), tag + u'>'}));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<MAP NAME=\"m\">\r\n  <AREA SHAPE=\"RECT\" COORDS=\"5,5,25,15\" NOHREF>\r\n"
                                                  "</MAP>\r\n") + tag + QStringLiteral(" USEMAP=\"#m\">"));
    }

    // Accepting without a name gives one message and leaves the dialog open. Once a name is typed
    // the same button works, and the blank in it is dropped: "my map" is written as mymap. No
    // image was chosen, so nothing follows the end tag.
    void nameRequired()
    {
        Document(QStringLiteral("x|"));
        TMapFrm m;
        m.show();
        DialogScript script;
        script.answer(IDOK);
        m.Button1->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(42)});
        QVERIFY(m.isVisible());
        m.Edit5->setText(QStringLiteral("my map"));
        m.Button1->click();
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QStringLiteral("x<MAP NAME=\"mymap\">\r\n</MAP>\r\n"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the output of moc has to be included here,
// after the class it refers to.
TAVRION_TEST_MAIN(TestMap)
#include "tst_map.moc"
