/*
 * Tests the viewer that shows a page or a set of frames, from the reading of size entries to
 * links, history, printing and text held in memory. Pages are written to a scratch folder and
 * loaded, then mouse, wheel and menu events are sent to the widgets and the titles, positions and
 * viewers read back. LongPage makes pages tall enough to scroll; ClickLink and PopUp play the
 * user. Some loads finish only when events run, which is why many checks wait with QTRY instead of
 * comparing at once.
 */
#include "TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "renderer/FramesetViewer.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QScrollBar>
#include <QTest>

using namespace renderer;
using namespace testsupport;

class TestFramesetViewer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingFileIsNamed();
    void loadStartsAtTopOrAnchor();
    void processingRefusesLoads();
    void cellSizes_data();
    void cellSizes();
    void framesetRead_data();
    void framesetRead();
    void framesShowTheirPages();
    void selfFramingPageIsBounded();
    void splitLineDrags();
    void linksFollowTheirTargets();
    void historyBackAndForward();
    void wheelScrollsTheFrameUnderTheMouse();
    void frameHistoryKeepsTen();
    void textStandsForItsFile();
    void textLoadedAfterTheCaller();
    void pageAfterPageKeepsItsViewer();
};

namespace {

// Writes a page of 150 numbered paragraphs that ends in an anchor named "end", and returns its
// path. Name may include a folder below "frames/". The height matters: in the small windows used
// here the page must scroll, or the checks on positions would prove nothing.
QString LongPage(const QString &Name, const QString &Title)
{
    QByteArray text = "<HTML><HEAD><TITLE>" + Title.toUtf8() + "</TITLE></HEAD><BODY>\n";
    for (int i = 0; i < 150; ++i)
        text += "<P>line " + QByteArray::number(i) + "</P>\n";
    text += "<A NAME=\"end\">end</A></BODY></HTML>";
    return WriteFile(QStringLiteral("frames/") + Name, text);
}

} // namespace

void TestFramesetViewer::missingFileIsNamed()
{
    TFramesetViewer v;
    // The file is written to get a path in a folder that exists; with "-not" added, the name
    // itself is missing.
    const QString missing = WriteFile(QStringLiteral("frames/there.htm"), "<P>x</P>") + QStringLiteral("-not");
    try {
        v.LoadFromFile(missing + QStringLiteral("#anchor"));
        QFAIL("no error");
    } catch (const EInOutError &e) {
        // The anchor is cut off before the file is looked for, so the message names the path
        // without it.
        QCOMPARE(e.Message(), QStringLiteral("Can't locate file: ") + missing);
    }
    // The failed load leaves no empty viewer behind.
    QVERIFY(!v.ActiveViewer());
}

void TestFramesetViewer::loadStartsAtTopOrAnchor()
{
    TFramesetViewer v;
    v.resize(300, 200);
    v.show();
    const QString page = LongPage(QStringLiteral("long.htm"), QStringLiteral("long"));
    v.LoadFromFile(page);
    TPageViewer *active = v.ActiveViewer();
    QVERIFY(active);
    QCOMPARE(active->PageTitle, QStringLiteral("long"));
    active->ScrollTo(active->DocHeight / 2);
    // Without this the next check would pass even if the second load left the position alone.
    QVERIFY(active->Position() != 0);
    // The same page again starts at the top.
    v.LoadFromFile(page);
    QCOMPARE(v.ActiveViewer()->VScrollPosition(), 0);
    // An anchor is where it starts.
    v.LoadFromFile(page + QStringLiteral("#end"));
    // The anchor stands behind 150 paragraphs, so reaching it in a window 200 pixels high needs
    // scrolling.
    QVERIFY(v.ActiveViewer()->VScrollPosition() > 0);
}

void TestFramesetViewer::processingRefusesLoads()
{
    TFramesetViewer v;
    const QString one = LongPage(QStringLiteral("one.htm"), QStringLiteral("one"));
    const QString two = LongPage(QStringLiteral("two.htm"), QStringLiteral("two"));
    v.LoadFromFile(one);
    // Calling the handler by hand puts the viewer into the processing state for as long as the
    // test needs it, whatever the speed of a real load.
    v.ActiveViewer()->OnProcessing(v.ActiveViewer(), true);
    QVERIFY(v.Processing());
    v.LoadFromFile(two);
    // A refused load raises no error; the page shown simply stays.
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("one"));
    v.ActiveViewer()->OnProcessing(v.ActiveViewer(), false);
    QVERIFY(!v.Processing());
    v.ActiveViewer()->OnProcessing(v.ActiveViewer(), true);
    // Clears the state without the matching call with false, after which loads are taken again.
    v.ClearProcessingList();
    v.LoadFromFile(two);
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("two"));
}

void TestFramesetViewer::cellSizes_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("sizes");
    // The 100 pixels come off first, leaving 300 for three shares of 100: one for "*" and two for
    // "2*".
    QTest::newRow("pixels, star, two stars") << "100, *, 2*" << 400 << QList<int>{100, 100, 200};
    QTest::newRow("per cent and star") << "25%, *" << 800 << QList<int>{200, 600};
    // 600 pixels are asked for and 400 are there, so both shrink by the same factor to 200.
    QTest::newRow("pixels scaled down") << "300,300" << 400 << QList<int>{200, 200};
    // With no length at all the cells are 0; the one pixel that junk entries get below does not
    // apply.
    QTest::newRow("nothing to share") << "*,*" << 0 << QList<int>{0, 0};
    // Entries without a usable size still get one pixel each, and the oversized per cent is cut to
    // the 298 that remain.
    QTest::newRow("junk") << "abc,-5,99999%" << 300 << QList<int>{1, 1, 298};
    QTest::newRow("per cent alone") << "50%,50%" << 400 << QList<int>{200, 200};
}

void TestFramesetViewer::cellSizes()
{
    QFETCH(QString, entries);
    QFETCH(int, total);
    QFETCH(QList<int>, sizes);
    const std::vector<int> cells = ComputeCellSizes(ParseSizeEntries(entries), total);
    QCOMPARE(QList<int>(cells.begin(), cells.end()), sizes);
    // and placed in the same length, the cells fill it
    const std::vector<int> placed = PlaceCells(cells, total);
    // PlaceCells returns sizes, not positions, and cells that already fill the length come back
    // unchanged.
    QCOMPARE(QList<int>(placed.begin(), placed.end()), sizes);
}

// When both attributes are given, ROWS decides unless it has a single entry. The count of children
// is the larger of entries and frames, up to 20.
void TestFramesetViewer::framesetRead_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<int>("children");
    QTest::newRow("rows win") << "<FRAMESET ROWS=\"50%,50%\" COLS=\"30%,70%\"><FRAME SRC=a.htm><FRAME SRC=b.htm></FRAMESET>"
                              << true << 2;
    QTest::newRow("one row gives columns")
        << "<FRAMESET ROWS=\"*\" COLS=\"30%,70%\"><FRAME SRC=a.htm><FRAME SRC=b.htm></FRAMESET>" << false << 2;
    // The third entry has no frame in the text, but still gets a child.
    QTest::newRow("too few frames") << "<FRAMESET COLS=\"*,*,*\"><FRAME SRC=a.htm><FRAME SRC=b.htm></FRAMESET>"
                                    << false << 3;
    QTest::newRow("too many frames") << "<FRAMESET COLS=\"*\"><FRAME><FRAME><FRAME></FRAMESET>" << false << 3;
    QString many = QStringLiteral("<FRAMESET ROWS=\"") + QStringList(30, QStringLiteral("*")).join(u',')
                   + QStringLiteral("\">");
    for (int i = 0; i < 30; ++i)
        many += QStringLiteral("<FRAME SRC=x.htm>");
    // 30 entries and 30 frames are both cut to 20.
    QTest::newRow("30 entries and frames") << many + QStringLiteral("</FRAMESET>") << true << 20;
}

void TestFramesetViewer::framesetRead()
{
    QFETCH(QString, html);
    QFETCH(bool, rows);
    QFETCH(int, children);
    QVERIFY(TestFramesetText(html));
    TFrameNode set;
    // The path need not exist: it only gives the folder against which the SRC of a frame is
    // resolved, so a.htm becomes /site/a.htm.
    ParseFramesetText(set, html, QStringLiteral("/site/top.htm"));
    QCOMPARE(set.Rows, rows);
    QCOMPARE(int(set.Children.size()), children);
    // Each child needs a size entry of its own, also when frames were missing or in excess.
    QCOMPARE(set.SizeEntries.size(), set.Children.size());
    if (html.contains(u"a.htm"))
        QCOMPARE(set.Children.front().Source, QStringLiteral("/site/a.htm"));
}

void TestFramesetViewer::framesShowTheirPages()
{
    LongPage(QStringLiteral("left.htm"), QStringLiteral("left"));
    // The literal is split after \x7f because the E that follows would be read as another hex
    // digit. The length of 9 is given because the bytes include NULs.
    WriteFile(QStringLiteral("frames/binary.htm"), QByteArray("\x7f" "ELF\0\0\0\x01\x02", 9));
    const QString top = WriteFile(QStringLiteral("frames/top.htm"),
                                  "<HTML><HEAD><TITLE>set</TITLE></HEAD><FRAMESET COLS=\"100,*,*\">"
                                  "<FRAME SRC=\"left.htm\" NAME=\"left\"><FRAME SRC=\"gone.htm\">"
                                  "<FRAME SRC=\"binary.htm\"></FRAMESET></HTML>");
    TFramesetViewer v;
    v.resize(500, 300);
    v.show();
    v.LoadFromFile(top);
    QCOMPARE(v.Title(), QStringLiteral("set"));
    QCOMPARE(int(v.Viewers().size()), 3);
    QCOMPARE(v.Viewers().at(0)->PageTitle, QStringLiteral("left"));
    // The frame is named "left" and asked for as "LEFT", so names are matched without regard to
    // case. Its 100 pixels are kept, and the two stars share the rest.
    QCOMPARE(v.FindFrame(QStringLiteral("LEFT"))->width(), 100);
    // A missing or unreadable page shows the error page naming it.
    for (int i : {1, 2}) {
        TPageViewer *bad = v.Viewers().at(size_t(i));
        QVERIFY(bad->Document().SearchText(0, QStringLiteral("Can't load"), true) >= 0);
        QVERIFY(bad->Document().SearchText(0, i == 1 ? QStringLiteral("gone.htm") : QStringLiteral("binary.htm"), true) >= 0);
    }
    // With several frames, the active one is the one focused.
    QVERIFY(!v.ActiveViewer());
    v.Viewers().at(0)->setFocus();
    // Focus counts only in the active window, and that change can arrive with later events, so the
    // check after it waits.
    QApplication::setActiveWindow(&v);
    QTRY_COMPARE(v.ActiveViewer(), v.Viewers().at(0));
    // The font size reaches every frame.
    v.SetDefFontSize(20);
    for (TPageViewer *p : v.Viewers())
        QCOMPARE(p->DefFontSize(), 20);
}

void TestFramesetViewer::selfFramingPageIsBounded()
{
    const QString self = WriteFile(QStringLiteral("frames/self.htm"), "");
    // Each copy of the page asks for 20 more, so without a limit the levels would hold 20, 400,
    // 8000 and 160000 frames.
    QByteArray html = "<FRAMESET COLS=\"" + QStringList(20, QStringLiteral("*")).join(u',').toUtf8() + "\">";
    for (int i = 0; i < 20; ++i)
        html += "<FRAME SRC=\"self.htm\">";
    html += "</FRAMESET>";
    WriteFile(QStringLiteral("frames/self.htm"), html);
    TFramesetViewer v;
    v.resize(400, 300);
    v.LoadFromFile(self);
    // nested four deep at most, 256 frames at most: no page of its own at all
    QVERIFY(v.Viewers().empty());
    int shown = 0;
    // The frames are collected as QFrame and then picked out with dynamic_cast; only those that
    // hold a frameset of their own are counted.
    for (QFrame *w : v.TopSet()->findChildren<QFrame *>())
        if (auto *f = dynamic_cast<TFrame *>(w))
            shown += f->FrameSet ? 1 : 0;
    QVERIFY(shown <= 256);
}

void TestFramesetViewer::splitLineDrags()
{
    LongPage(QStringLiteral("a.htm"), QStringLiteral("a"));
    const QString top = WriteFile(QStringLiteral("frames/drag.htm"),
                                  "<FRAMESET COLS=\"200,*,*\"><FRAME SRC=a.htm><FRAME SRC=a.htm>"
                                  "<FRAME SRC=a.htm NORESIZE></FRAMESET>");
    TFramesetViewer v;
    v.resize(600, 300);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.LoadFromFile(top);
    TSubFrameSet *set = v.TopSet();
    // The positions include both outer edges. 200 pixels are fixed and the two stars share the
    // other 400, so the inner lines stand at 200 and 400.
    QCOMPARE(set->SplitPositions, (std::vector<int>{0, 200, 400, 600}));
    auto *first = dynamic_cast<TFrame *>(set->Frames[0]);
    // on the first frame's right edge, the line between it and the second
    const QPoint edge(first->width() - 1, 150);
    QTest::mouseMove(first, edge);
    // The events are built by hand to fix the buttons and positions exactly. This one has no
    // button down, so it changes the cursor without starting a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge), first->mapToGlobal(QPointF(edge)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(first, &move);
    QCOMPARE(first->cursor().shape(), Qt::SplitHCursor);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(edge), first->mapToGlobal(QPointF(edge)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &press);
    // DraggedSplit is an index into SplitPositions: 1 is the line at 200, and -1 means that no
    // drag is going on.
    QCOMPARE(set->DraggedSplit, 1);
    // dragged far beyond the next line: held one pixel before it
    const QPoint far(330, 150);
    // The press went to the frame, but the moves and the release go to the set and use its
    // coordinates, in which split positions are counted.
    QMouseEvent drag(QEvent::MouseMove, QPointF(far), set->mapToGlobal(QPointF(far)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(set, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(far), set->mapToGlobal(QPointF(far)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(set, &release);
    QCOMPARE(set->DraggedSplit, -1);
    // 330 lies before the next line at 400, so the split follows the mouse to exactly that place.
    QCOMPARE(set->SplitPositions[1], 330);
    QCOMPARE(first->width(), 330);
    // the line beside the NORESIZE frame is held: from its side, no split
    // cursor, and a press there drags nothing
    auto *third = dynamic_cast<TFrame *>(set->Frames[2]);
    const QPoint fixed(1, 150);
    // One pixel inside the third frame is beside the line at 400, the one this frame holds fast.
    QMouseEvent hover(QEvent::MouseMove, QPointF(fixed), third->mapToGlobal(QPointF(fixed)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(third, &hover);
    QVERIFY(third->cursor().shape() != Qt::SplitHCursor);
    // For a fixed line SplitAt answers as if there were none, so a press there has nothing to
    // drag.
    QCOMPARE(set->SplitAt(400), -1);
    // not past the next line
    const QPoint edge2(first->width() - 1, 150);
    QMouseEvent press2(QEvent::MouseButtonPress, QPointF(edge2), first->mapToGlobal(QPointF(edge2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &press2);
    QCOMPARE(set->DraggedSplit, 1);
    const QPoint beyond(590, 150);
    QMouseEvent drag2(QEvent::MouseMove, QPointF(beyond), set->mapToGlobal(QPointF(beyond)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(set, &drag2);
    QMouseEvent release2(QEvent::MouseButtonRelease, QPointF(beyond), set->mapToGlobal(QPointF(beyond)),
                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(set, &release2);
    // The next line is at 400 and the cell between them keeps one pixel, so a drag to 590 stops at
    // 399.
    QCOMPARE(set->SplitPositions[1], 399);
    QCOMPARE(set->DraggedSplit, -1);
}

namespace {

// Clicks the link whose text is Text in the viewer.
void ClickLink(TPageViewer *V, const QString &Text)
{
    // SearchText gives -1 when the text is missing; adding 1 makes that 0, which the next check
    // refuses.
    const int at = V->Document().SearchText(0, Text, true) + 1; // inside the word
    // A failed check leaves only this helper: the test is marked as failed, but its caller goes
    // on.
    QVERIFY(at >= 1);
    int x = 0, y = 0;
    QVERIFY(V->Document().CaretPoint(at, x, y));
    // CaretPoint counts from the top of the document, so ScrollTop is taken off to get a place in
    // the panel. The few pixels added move the point from the caret's edge into the letter. The
    // link must already be in view, as nothing here scrolls to it.
    const QPoint p(x + 2, y - V->Document().ScrollTop + 3);
    QTest::mouseMove(V->PaintPanel, p);
    // Move, press and release are sent in the order a real mouse gives them, all at the same
    // point, so the press does not turn into a selection by dragging.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), V->PaintPanel->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(V->PaintPanel, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), V->PaintPanel->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(V->PaintPanel, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), V->PaintPanel->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(V->PaintPanel, &release);
}

} // namespace

void TestFramesetViewer::linksFollowTheirTargets()
{
    WriteFile(QStringLiteral("frames/menu.htm"),
              "<A HREF=\"one.htm\" TARGET=\"main\">into main</A><BR><A HREF=\"one.htm\" TARGET=\"_top\">whole</A>"
              "<BR><A HREF=\"one.htm\" TARGET=\"nowhere\">lost</A>");
    WriteFile(QStringLiteral("frames/one.htm"), "<TITLE>one</TITLE><P>page one</P>");
    WriteFile(QStringLiteral("frames/start.htm"), "<TITLE>start</TITLE><P>start</P>");
    const QString top = WriteFile(QStringLiteral("frames/links.htm"),
                                  "<FRAMESET COLS=\"150,*\"><FRAME SRC=menu.htm NAME=menu>"
                                  "<FRAME SRC=start.htm NAME=main></FRAMESET>");
    TFramesetViewer v;
    v.resize(600, 300);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.LoadFromFile(top);
    TFrame *main = v.FindFrame(QStringLiteral("main"));
    TFrame *menu = v.FindFrame(QStringLiteral("menu"));
    QVERIFY(main && menu);
    // an unknown target: nothing happens
    ClickLink(menu->Viewer, QStringLiteral("lost"));
    // A wait that expects no change must let the time pass first; QTRY_COMPARE would succeed at
    // once, before a late load could show.
    QTest::qWait(20);
    QCOMPARE(main->Viewer->PageTitle, QStringLiteral("start"));
    // a named frame
    ClickLink(menu->Viewer, QStringLiteral("into main"));
    QTRY_COMPARE(main->Viewer->PageTitle, QStringLiteral("one"));
    // The page the frameset started with counts as the first entry, the one from the link as the
    // second.
    QCOMPARE(main->FrameHistory.size(), 2);
    // a click while a load runs is swallowed
    v.ClearProcessingList();
    menu->Viewer->OnProcessing(menu->Viewer, true);
    ClickLink(menu->Viewer, QStringLiteral("whole"));
    QTest::qWait(20);
    // Had the click been taken, "_top" would have left a single viewer.
    QCOMPARE(int(v.Viewers().size()), 2);
    v.ClearProcessingList();
    // "_top" replaces the whole set
    ClickLink(menu->Viewer, QStringLiteral("whole"));
    // The old set is gone from here on, so menu and main must not be used any more.
    QTRY_COMPARE(int(v.Viewers().size()), 1);
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("one"));
}

namespace {

// Opens the viewer's pop-up menu, notes which items are on and picks the
// one at Pick (none when -1).
QList<bool> PopUp(TFramesetViewer &V, int Pick)
{
    // The menu is expected to hold up the sendEvent below until it closes, so a timer started
    // beforehand has to find the menu and answer it. The list is complete when sendEvent returns.
    QList<bool> enabled;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The menu may not be open yet at the first tick; the timer simply tries again 10
        // milliseconds later.
        if (!menu)
            return;
        // Stopped before the pick, because the chosen action may run events of its own and the
        // timer would then fire a second time.
        timer.stop();
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                enabled << a->isEnabled();
        if (Pick >= 0) {
            // Pick counts separators, but the returned list leaves them out: Print is the third
            // entry of the list and yet is picked with 3.
            menu->setActiveAction(menu->actions().at(Pick));
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    timer.start();
    const QPoint at(V.width() / 2, V.height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, V.mapToGlobal(at));
    QCoreApplication::sendEvent(&V, &e);
    return enabled;
}

} // namespace

void TestFramesetViewer::historyBackAndForward()
{
    const QString one = LongPage(QStringLiteral("h1.htm"), QStringLiteral("h1"));
    const QString two = LongPage(QStringLiteral("h2.htm"), QStringLiteral("h2"));
    TFramesetViewer v;
    v.resize(300, 200);
    v.show();
    // without a history, nothing to go back to
    v.LoadFromFile(one);
    v.LoadFromFile(two);
    // No history is kept until a maximum count is set, so two loads leave nothing to go back to.
    QVERIFY(!v.CanGoBack() && !v.CanGoForward());
    v.SetHistoryMaxCount(5);
    v.LoadFromFile(one);
    v.ActiveViewer()->ScrollTo(v.ActiveViewer()->DocHeight / 3);
    // Position is noted before the next load, since that load has to store it for GoBack to
    // restore.
    const quint64 place = v.ActiveViewer()->Position();
    v.LoadFromFile(two);
    // The newest page comes first, and the names are stored as absolute paths.
    QCOMPARE(v.History, (QStringList{QFileInfo(two).absoluteFilePath(), QFileInfo(one).absoluteFilePath()}));
    QVERIFY(v.CanGoBack() && !v.CanGoForward());
    v.GoBack();
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("h1"));
    QCOMPARE(v.ActiveViewer()->Position(), place);
    QVERIFY(v.CanGoForward());
    v.GoForward();
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("h2"));
    // the same through the pop-up menu: Forward, Back, Print
    QCOMPARE(PopUp(v, 1), (QList<bool>{false, true, true}));
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("h1"));
    // On the older page the states are reversed: Forward is on and Back is off. Picking 0 goes
    // forward to h2 again.
    QCOMPARE(PopUp(v, 0), (QList<bool>{true, false, true}));
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("h2"));
    // Print: the print dialog, then every page of the active viewer; a
    // cancelled dialog prints nothing
    const QString pdf = NewFolder(QStringLiteral("printed")) + QStringLiteral("/h2.pdf");
    {
        platform::DialogScript script;
        // Answers for two dialogs, used in order: the first is cancelled, the second gets the path
        // of the PDF.
        script.cancel().value(pdf);
        PopUp(v, 3);
        QVERIFY(!QFileInfo::exists(pdf));
        PopUp(v, 3);
        // Nothing pending means that both dialogs did open; otherwise the missing file after the
        // first could simply mean that no dialog came.
        QCOMPARE(script.pending(), 0);
    }
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // This text marks a page object in a PDF, so the file holds a page and not just a header.
    QVERIFY(printed.readAll().contains("/Type /Page"));
    QVERIFY(v.ActiveViewer()->LastPrintedPage >= 1);
    // an in-page anchor
    v.LoadFromFile(two + QStringLiteral("#end"));
    QVERIFY(v.ActiveViewer()->VScrollPosition() > 0);
}

void TestFramesetViewer::wheelScrollsTheFrameUnderTheMouse()
{
    LongPage(QStringLiteral("wl.htm"), QStringLiteral("wl"));
    LongPage(QStringLiteral("wr.htm"), QStringLiteral("wr"));
    const QString set = WriteFile(QStringLiteral("frames/wset.htm"),
                                  "<FRAMESET COLS=\"*,*\"><FRAME SRC=wl.htm NAME=l><FRAME SRC=wr.htm NAME=r>"
                                  "</FRAMESET>");
    TFramesetViewer v;
    v.resize(500, 300);
    v.show();
    v.LoadFromFile(set);
    TPageViewer *left = v.FindFrame(QStringLiteral("l"))->Viewer;
    TPageViewer *right = v.FindFrame(QStringLiteral("r"))->Viewer;
    QVERIFY(left && right && !v.ActiveViewer());
    // One notch is 120 units and scrolls the system's count of lines at 16 pixels each; with 3
    // lines that makes 48 pixels.
    const int step = QApplication::wheelScrollLines() * 16;
    SendWheel(right->PaintPanel, QPoint(0, -120));
    SendWheel(right->PaintPanel, QPoint(0, -240));
    // 120 and 240 units are three notches together, so the second event must count double.
    QCOMPARE(right->VScrollPosition(), 3 * step);
    QCOMPARE(left->VScrollPosition(), 0);
    // The frame turned is the one whose place a refresh keeps; the focus
    // stays where it was.
    QCOMPARE(v.ActiveViewer(), right);
    QVERIFY(!right->hasFocus());
    // The last point is a distance in pixels. When it is given it is used as it stands, so the
    // page moves 50 pixels and not one notch.
    SendWheel(left->PaintPanel, QPoint(0, -120), QPoint(0, -50));
    QCOMPARE(left->VScrollPosition(), 50);
    QCOMPARE(right->VScrollPosition(), 3 * step);
    QCOMPARE(v.ActiveViewer(), left);

    // The place the wheel leaves a page at is the one Back comes to.
    const QString one = LongPage(QStringLiteral("w1.htm"), QStringLiteral("w1"));
    const QString two = LongPage(QStringLiteral("w2.htm"), QStringLiteral("w2"));
    v.SetHistoryMaxCount(5);
    v.LoadFromFile(one);
    for (int i = 0; i < 5; ++i)
        SendWheel(v.ActiveViewer()->PaintPanel, QPoint(0, -120));
    QCOMPARE(v.ActiveViewer()->VScrollPosition(), 5 * step);
    const quint64 place = v.ActiveViewer()->Position();
    v.LoadFromFile(two);
    QCOMPARE(v.ActiveViewer()->VScrollPosition(), 0);
    v.GoBack();
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("w1"));
    // Position and the scroll offset are both compared, because Back must restore the place in the
    // text as well as what the window shows.
    QCOMPARE(v.ActiveViewer()->Position(), place);
    QCOMPARE(v.ActiveViewer()->VScrollPosition(), 5 * step);
}

void TestFramesetViewer::frameHistoryKeepsTen()
{
    QByteArray links;
    for (int i = 0; i < 12; ++i) {
        const QByteArray n = QByteArray::number(i);
        WriteFile(QStringLiteral("frames/p%1.htm").arg(i), "<TITLE>p" + n + "</TITLE>p" + n);
        // The x closes the number: ClickLink takes the first text that matches, and a search for
        // "go1" would also match "go10" and "go11".
        links += "<A HREF=\"p" + n + ".htm\" TARGET=main>go" + n + "x</A><BR>";
    }
    WriteFile(QStringLiteral("frames/nav.htm"), links);
    // The first row gets 300 pixels to keep the links in view, since ClickLink does not scroll.
    const QString top = WriteFile(QStringLiteral("frames/hist.htm"),
                                  "<FRAMESET ROWS=\"300,*\"><FRAME SRC=nav.htm NAME=nav>"
                                  "<FRAME SRC=p0.htm NAME=main></FRAMESET>");
    TFramesetViewer v;
    v.resize(400, 500);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.LoadFromFile(top);
    TFrame *nav = v.FindFrame(QStringLiteral("nav"));
    TFrame *main = v.FindFrame(QStringLiteral("main"));
    for (int i = 1; i < 12; ++i) {
        ClickLink(nav->Viewer, QStringLiteral("go%1x").arg(i));
        // Each page must be there before the next click, because a click during a load is
        // swallowed and its page would be missing from the history.
        QTRY_COMPARE(main->Viewer->PageTitle, QStringLiteral("p%1").arg(i));
    }
    // p0 and the eleven pages clicked make twelve, so p0 and p1 have dropped out and p2 to p11
    // remain.
    QCOMPARE(main->FrameHistory.size(), 10);
    // back through the frame's own history
    main->Viewer->setFocus();
    QApplication::setActiveWindow(&v);
    QTRY_COMPARE(v.ActiveViewer(), main->Viewer);
    // SetHistoryMaxCount was not called here: the history of a frame works without the viewer's
    // own. The frame has to be active for Back to use it, hence the focus above.
    QVERIFY(v.CanGoBack());
    v.GoBack();
    QCOMPARE(main->Viewer->PageTitle, QStringLiteral("p10"));
    v.GoForward();
    QCOMPARE(main->Viewer->PageTitle, QStringLiteral("p11"));
}

void TestFramesetViewer::textStandsForItsFile()
{
    const int slice = TPageViewer::SliceMilliseconds;
    // With no time allowed per slice, a page cannot be read to its end in one go, so the loading
    // state can be seen between events. The value is shared by all viewers and is put back at the
    // end.
    TPageViewer::SliceMilliseconds = 0;
    TFramesetViewer v;
    v.SetHistoryMaxCount(5);
    v.resize(400, 300);
    v.show();
    const QString left = LongPage(QStringLiteral("memo/left.htm"), QStringLiteral("left"));
    const QString folder = QFileInfo(left).absolutePath();
    // A frameset held in memory shows its frames from the folder of the
    // file it stands for, which does not exist.
    const QString name = folder + QStringLiteral("/unsaved.html");
    v.LoadFromText(QStringLiteral("<TITLE>set</TITLE><FRAMESET COLS=\"50%,*\"><FRAME SRC=\"left.htm\">"
                                  "<FRAME SRC=\"gone.htm\"></FRAMESET>"),
                   name);
    QCOMPARE(int(v.Viewers().size()), 2);
    QCOMPARE(v.Viewers().at(0)->PageTitle, QStringLiteral("left"));
    // The frame's page does come from disk, so it has a loaded file, unlike the text around it.
    QCOMPARE(v.Viewers().at(0)->LoadedFile, left);
    QCOMPARE(v.Title(), QStringLiteral("set"));
    QCOMPARE(v.CurrentFile(), name);
    // A page held in memory, read a slice at a time in one viewer, its
    // links found beside the file; the one still being read is replaced.
    QString page = QStringLiteral("<TITLE>memo</TITLE><A HREF=\"left.htm\">to the left</A>");
    for (int i = 0; i < 300; ++i)
        page += QStringLiteral("<P>line %1").arg(i);
    v.LoadFromText(page, name);
    QCOMPARE(int(v.Viewers().size()), 1);
    TPageViewer *first = v.ActiveViewer();
    // The load returns with the page only partly read; the rest follows as events run.
    QVERIFY(first->Loading());
    QVERIFY(v.Processing());
    // This comes while the first text is still being read, and must take its place rather than be
    // refused as a file load is during processing.
    v.LoadFromText(page + QStringLiteral("<P>changed"), name);
    TPageViewer *active = v.ActiveViewer();
    QVERIFY(active && active->Loading());
    QTRY_VERIFY(!v.Processing());
    QCOMPARE(v.Title(), QStringLiteral("memo"));
    QVERIFY(active->Document().SearchText(0, QStringLiteral("changed"), true) >= 0);
    QCOMPARE(active->BaseName, name);
    // The text came from memory, so no loaded file is named; links rely on BaseName instead.
    QVERIFY(active->LoadedFile.isEmpty());
    QCOMPARE(v.ExpandLinkName(QStringLiteral("left.htm")), left);
    QVERIFY(!QFile::exists(name));
    // A page that fails to read shows the error page, as a file would.
    v.LoadFromText(page + QStringLiteral("<P>open <!-- never closed"), name);
    // The error page is known by string 1003 followed by the name the text stood for, even though
    // no such file exists.
    QTRY_VERIFY(v.ActiveViewer() && v.ActiveViewer()->Document().SearchText(
                                        0, platform::LoadStr(1003).trimmed() + u' ' + name, true) >= 0);
    v.LoadFromText(page, name);
    QTRY_VERIFY(!v.Processing());
    active = v.ActiveViewer();
    // Its link leads to the page beside it; Back comes to the file the text
    // stood for, as it is on disk.
    ClickLink(active, QStringLiteral("to the left"));
    QTRY_COMPARE(v.Title(), QStringLiteral("left"));
    QVERIFY(v.CanGoBack());
    v.GoBack(); // the file the text stood for is not on disk: nothing to show
    // A failed Back leaves the page shown before in place.
    QCOMPARE(v.Title(), QStringLiteral("left"));
    TPageViewer::SliceMilliseconds = slice;
}

void TestFramesetViewer::textLoadedAfterTheCaller()
{
    TFramesetViewer v;
    v.resize(400, 300);
    v.show();
    const QString name = testsupport::ScratchFolder() + QStringLiteral("/later.html");
    QString page = QStringLiteral("<TITLE>first</TITLE>");
    for (int i = 0; i < 200; ++i)
        page += QStringLiteral("<P>line %1").arg(i);
    v.LoadFromText(page, name);
    QTRY_VERIFY(!v.Processing());
    // A QPointer turns null when its object is deleted, so the comparison further down proves that
    // the same viewer is still in use and not a new one.
    QPointer<TPageViewer> shown = v.ActiveViewer();
    QVERIFY(shown);
    shown->ScrollTo(shown->DocHeight / 2);
    const quint64 place = shown->Position();

    // Asked for, the load waits for the events: the text is taken then
    // (the latest asked for), the page shown before is no longer painted,
    // and the viewer counts as processing.
    int asked = 0;
    QString text = page + QStringLiteral("<P>second");
    // The source captures text by reference and reads it when it is called, so a change made after
    // the request still reaches the page. The counter shows how often it was asked.
    const auto source = [&](TTextSource &Text) {
        ++asked;
        Text = TextSourceOf(text);
        return true;
    };
    v.LoadFromTextLater(source, name, {}, place);
    QVERIFY(v.LoadPending());
    QVERIFY(v.Processing());
    QVERIFY(shown->ContentHidden());
    // The old document is still there but hidden, and the new text has not been read into it.
    QCOMPARE(shown->Document().SearchText(0, QStringLiteral("second"), true), -1);
    text = page + QStringLiteral("<P>third");
    v.LoadFromTextLater(source, name, {}, place);
    // The second request has not asked the source either; nothing is read before events run.
    QCOMPARE(asked, 0);
    QTRY_VERIFY(!v.Processing());
    // Two requests, one reading: the later one took the place of the earlier.
    QCOMPARE(asked, 1);
    // The viewer of the page replaced shows the new one.
    QCOMPARE(v.ActiveViewer(), shown.data());
    TPageViewer *active = v.ActiveViewer();
    QVERIFY(active && !active->ContentHidden());
    QVERIFY(active->Document().SearchText(0, QStringLiteral("third"), true) >= 0);
    QCOMPARE(active->Document().SearchText(0, QStringLiteral("second"), true), -1);
    // The place passed with the request is where the new page opens, so a refresh does not jump to
    // the top.
    QCOMPARE(active->Position(), place);

    // Stopped before it runs, it never runs; a source with no text any
    // more empties the viewer.
    v.LoadFromTextLater(source, name);
    v.StopLoading();
    QVERIFY(!v.LoadPending() && !v.Processing());
    // Gives a load that was stopped the chance to run after all; the count staying at 1 shows that
    // it does not.
    QCoreApplication::processEvents();
    QCOMPARE(asked, 1);
    v.LoadFromTextLater([](TTextSource &) { return false; }, name);
    // Runs the waiting load at once, without waiting for events, so the result can be checked
    // directly.
    v.RunPendingLoad();
    QVERIFY(!v.Processing());
    QCOMPARE(v.ActiveViewer()->Document().Count(), 0);
}

void TestFramesetViewer::pageAfterPageKeepsItsViewer()
{
    TFramesetViewer v;
    v.resize(400, 300);
    v.show();
    const QString folder = QFileInfo(LongPage(QStringLiteral("keep/left.htm"), QStringLiteral("left"))).absolutePath();
    const QString name = folder + QStringLiteral("/kept.html");
    // Builds a page of 200 paragraphs with an input field in each. The fields are real widgets,
    // which lets the test follow when the old page's parts are hidden and when they are deleted.
    const auto page = [](const QString &Title, const QString &Words) {
        QString p = QStringLiteral("<TITLE>%1</TITLE>").arg(Title);
        for (int i = 0; i < 200; ++i)
            p += QStringLiteral("<P>%1 %2 <INPUT NAME=n%2>").arg(Words).arg(i);
        return p;
    };
    v.LoadFromText(page(QStringLiteral("one"), QStringLiteral("first")), name);
    QTRY_VERIFY(!v.Processing());
    QPointer<TPageViewer> viewer = v.ActiveViewer();
    QVERIFY(viewer);
    QPointer<QWidget> frame = viewer->parentWidget();
    viewer->ScrollTo(viewer->DocHeight / 2);
    // The first field of the old page stands for its widgets; the pointer turns null once the
    // field is deleted.
    QPointer<QWidget> control = viewer->Document().Forms.front()->Controls.front()->Control;
    QVERIFY(control);

    // A page after a page: the same frame and viewer show the new one from
    // its top; nothing of the old one shows, and it goes between events.
    v.LoadFromText(page(QStringLiteral("two"), QStringLiteral("second")), name);
    QCOMPARE(v.ActiveViewer(), viewer.data());
    QCOMPARE(viewer->parentWidget(), frame.data());
    QCOMPARE(int(v.Viewers().size()), 1);
    // Straight after the load the old field still exists but is hidden. Deleting it is left to
    // later events, so a long page does not hold up the new one.
    QVERIFY(control && control->isHidden());
    QTRY_VERIFY(!v.Processing());
    QTRY_VERIFY(!control);
    // Pending falls to 0 when the sections set aside from the old page have been let go.
    QTRY_COMPARE(TSectionDrop::Pending(), qsizetype(0));
    // The viewer was scrolled halfway down before, so the position has been reset and not merely
    // left alone.
    QCOMPARE(viewer->VScrollPosition(), 0);
    QCOMPARE(v.Title(), QStringLiteral("two"));
    QVERIFY(viewer->Document().SearchText(0, QStringLiteral("second 199"), true) >= 0);
    QCOMPARE(viewer->Document().SearchText(0, QStringLiteral("first"), true), -1);
    // 200 and not 400: the fields of the old page are no longer counted in the form.
    QCOMPARE(viewer->Document().Forms.front()->Controls.size(), size_t(200));

    // A frame set in between has frames of its own; the page after it
    // shows in one viewer again, its links found beside its file.
    v.LoadFromText(QStringLiteral("<FRAMESET COLS=\"50%,*\"><FRAME SRC=\"left.htm\"><FRAME SRC=\"left.htm\">"
                                  "</FRAMESET>"),
                   name);
    QCOMPARE(int(v.Viewers().size()), 2);
    // A frameset has viewers of its own, so this time the kept viewer does go.
    QTRY_VERIFY(!viewer);
    v.LoadFromText(page(QStringLiteral("three"), QStringLiteral("third")), name);
    QTRY_VERIFY(!v.Processing());
    QCOMPARE(int(v.Viewers().size()), 1);
    QCOMPARE(v.Title(), QStringLiteral("three"));
    QCOMPARE(v.ExpandLinkName(QStringLiteral("left.htm")), folder + QStringLiteral("/left.htm"));
}

TAVRION_TEST_MAIN(TestFramesetViewer)
#include "tst_framesetviewer.moc"
