/*
 * Drives the page viewer as a user and a calling program would: keys, wheel turns, mouse drags and
 * clicks go in, and scroll position, history, selection, form submissions and messages are read
 * back. The later tests load long texts that are read and laid out in slices between events, rest
 * below the part shown, or let go of parts far from it; they compare the result with a second
 * viewer that holds the same page read whole. Those tests set static limits of TPageViewer and
 * TReadPoint, which init saves before a test and cleanup puts back after it.
 */
#include "TestSupport.h"

#include "GifEncoder.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "renderer/PageViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace renderer;
using namespace testsupport;

namespace {

// Holds what the last submission brought; an earlier one is overwritten. Count tells how many
// came, so a test can wait for the first with QTRY_COMPARE and can also show that none came at
// all.
struct Submission
{
    QString Action, Method;
    QStringList Results;
    int Count = 0;
};

// A viewer shown on the screen, focused, with its submissions recorded.
struct ShownViewer
{
    TPageViewer View;
    Submission Submitted;

    // The submit handler keeps a pointer to this object, so a ShownViewer has to stay where it was
    // made; the tests hold it as a local variable. The window is shown and made active before it
    // asks for the focus, since Qt gives the keyboard focus only within an active window, and
    // tests of keys and selection need it.
    explicit ShownViewer(int W = 400, int H = 300)
    {
        View.resize(W, H);
        View.OnFormSubmit = [this](QObject *, const QString &Action, const QString &Method, const QStringList &R) {
            Submitted.Action = Action;
            Submitted.Method = Method;
            Submitted.Results = R;
            ++Submitted.Count;
        };
        View.show();
        QApplication::setActiveWindow(&View);
        View.setFocus();
    }
    void Load(const QString &Html)
    {
        View.LoadStrings(Html.split(u'\n'));
        Paint();
    }
    void Paint()
    {
        View.PaintPanel->repaint();
        QCoreApplication::processEvents();
    }
    // The panel point of a character (a little inside it).
    QPoint PointOf(int Index)
    {
        int x = 0, y = 0;
        // CaretPoint answers in document coordinates; taking ScrollTop off gives panel
        // coordinates. A character that has no place yields a point far outside the panel, where a
        // click meets nothing. The 2 to the right and 3 down put the pointer inside the character
        // rather than on its edge, where the neighbour might be hit.
        if (!View.Document().CaretPoint(Index, x, y))
            return QPoint(-1000, -1000);
        return QPoint(x + 2, y - View.Document().ScrollTop + 3);
    }
    // Takes the first match from the top of the page, so the text asked for must not occur
    // earlier: in "Go to the second" the words "the second" are met only as the link.
    QPoint PointOf(const QString &Text) { return PointOf(View.Document().SearchText(0, Text, true)); }
    TFormControlObj *Control(int Form, int Index) { return View.Document().Forms[size_t(Form)]->Controls[size_t(Index)]; }
};

void SendMouse(QWidget *W, QEvent::Type Type, QPoint P, Qt::MouseButtons Held)
{
    // Qt tells the button that caused an event from the buttons held after it. A move is caused by
    // none, so it gets NoButton with the held button in Held; a release names the left button
    // while Held is already empty. sendEvent delivers at once, which lets a test check the outcome
    // on the next line.
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(Type, QPointF(P), QPointF(W->mapToGlobal(P)), button, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &e);
}

void Click(QWidget *W, QPoint P)
{
    SendMouse(W, QEvent::MouseButtonPress, P, Qt::LeftButton);
    SendMouse(W, QEvent::MouseButtonRelease, P, Qt::NoButton);
}

QString Paragraphs(int N, const QString &Prefix = QStringLiteral("Paragraph"))
{
    QString html;
    // The blank after the number matters for searches: "Paragraph 40 " cannot match Paragraph 400.
    // The newline ends each paragraph's source, so that Load splits the text into one string a
    // paragraph.
    for (int i = 0; i < N; ++i)
        html += QStringLiteral("<p>%1 %2 with some words to wrap over the width of the window\n").arg(Prefix).arg(i);
    return html;
}

QString WritePage(const QString &Name, const QString &Html) { return WriteFile(QStringLiteral("site/") + Name, Html.toUtf8()); }

} // namespace

class TestPageViewer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysScroll();
    void wheelScrolls_data();
    void wheelScrolls();
    void wheelOverAFormControl();
    void clickedLinkLoadsPageAndRecordsHistory();
    void anchorLinksAndPictureLinks();
    void badLinksKeepThePage();
    void reloadKeepsPlace();
    void positionSurvivesWidthChange();
    void dragSelects();
    void noSelectStillFollowsLinks();
    void autoScrollWhileHeldBelow();
    void limits();
    void viewImagesFetchesPictures();
    void loadErrorsReachCaller();
    void enterSubmitsOneFieldForm();
    void formPairs();
    void selectKinds();
    void radioGroupsPerForm();
    void controlsInPreformattedText();
    void resetAndControlKeys();
    void pageOfTablesFormAndLinks();
    void textReadInSlices();
    void newTextReplacesTheOneBeingRead();
    void placeAskedForWhileReading();
    void widthChangeLaysOutInSlices();
    void errorsOfAPageReadInSlices();
    void largePageRestsBelowThePartShown();
    void longPageKeptAroundThePartShown();
    void changedTextReadOnFromBeforeTheChange_data();
    void changedTextReadOnFromBeforeTheChange();

    // The limits are static, so a value set for one test would reach the viewers made after it. Qt
    // Test calls init before a test and cleanup after it, also when the test has failed and
    // returned early, so the old values come back in either case.
    void init()
    {
        m_slice = TPageViewer::SliceMilliseconds;
        m_ahead = TPageViewer::ReadAheadCharacters;
        m_keep = TPageViewer::KeepCharacters;
        m_spacing = TReadPoint::Spacing;
    }
    void cleanup()
    {
        TPageViewer::SliceMilliseconds = m_slice;
        TPageViewer::ReadAheadCharacters = m_ahead;
        TPageViewer::KeepCharacters = m_keep;
        TReadPoint::Spacing = m_spacing;
    }

private:
    int m_slice = 0;
    qsizetype m_ahead = 0;
    qsizetype m_keep = 0;
    qsizetype m_spacing = 0;
};

void TestPageViewer::keysScroll()
{
    ShownViewer v;
    v.Load(Paragraphs(200));
    TPageViewer &view = v.View;
    QVERIFY(view.DocHeight > 2000);
    QVERIFY(view.VScrollBar->isVisible());
    const int page = view.VScrollBar->pageStep();
    // A page step leaves 16 pixels of the old view, the same 16 that the Down key moves, so a
    // strip of what was read last stays in sight as the page turns.
    QCOMPARE(page, view.PaintPanel->height() - 16);
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.VScrollPosition(), page);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.VScrollPosition(), page + 16);
    QCOMPARE(view.Document().ScrollTop, page + 16);
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.VScrollPosition(), view.DocHeight - view.PaintPanel->height());
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.VScrollPosition(), 0);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.VScrollPosition(), 0);
}

void TestPageViewer::wheelScrolls_data()
{
    // Turns of the wheel, each with its pixels (a fine wheel) or its angle;
    // the move of the view down and right, in lines of the arrow keys' step
    // (16 pixels down, 15 across) times the desktop's wheel lines, plus
    // pixels.
    QTest::addColumn<QList<QPoint>>("angles");
    QTest::addColumn<QList<QPoint>>("pixels");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("lines");
    QTest::addColumn<QPoint>("movedPixels");
    const QList<QPoint> none;
    const auto angles = [](std::initializer_list<QPoint> A) { return QList<QPoint>(A); };
    QTest::newRow("a step down") << angles({{0, -120}}) << none << false << false << 0 << QPoint(0, 1) << QPoint();
    QTest::newRow("two steps up") << angles({{0, 120}, {0, 120}}) << none << false << false << 400 << QPoint(0, -2)
                                  << QPoint();
    QTest::newRow("up at the top: nothing") << angles({{0, 120}}) << none << false << false << 0 << QPoint()
                                            << QPoint();
    // A step of a wheel is 120 units of angle. Fine wheels send parts of it, which the viewer has
    // to keep between events: three turns of 40 make one step, and in the row below 120 turns of 1
    // do.
    QTest::newRow("parts of a step add up") << angles({{0, -40}, {0, -40}, {0, -40}}) << none << false << false << 0
                                            << QPoint(0, 1) << QPoint();
    QTest::newRow("the smallest parts add up") << QList<QPoint>(120, QPoint(0, -1)) << none << false << false << 0
                                               << QPoint(0, 1) << QPoint();
    QTest::newRow("pixels down") << none << QList<QPoint>{{0, -37}, {0, -5}} << false << false << 0 << QPoint()
                                 << QPoint(0, 42);
    QTest::newRow("pixels up") << none << QList<QPoint>{{0, 25}} << false << false << 100 << QPoint()
                               << QPoint(0, -25);
    QTest::newRow("sideways on a wide page") << angles({{-120, 0}}) << none << false << true << 0 << QPoint(1, 0)
                                             << QPoint();
    QTest::newRow("sideways pixels") << none << QList<QPoint>{{-30, 0}} << false << true << 0 << QPoint()
                                     << QPoint(30, 0);
    QTest::newRow("shift turns it sideways") << angles({{0, -120}}) << none << true << true << 0 << QPoint(1, 0)
                                             << QPoint();
    QTest::newRow("shift, pixels") << none << QList<QPoint>{{0, -20}} << true << true << 0 << QPoint()
                                   << QPoint(20, 0);
    QTest::newRow("sideways on a narrow page: nothing") << angles({{-120, 0}}) << none << false << false << 0
                                                        << QPoint() << QPoint();
    QTest::newRow("shift on a narrow page: nothing") << angles({{0, -120}}) << none << true << false << 0 << QPoint()
                                                     << QPoint();
}

void TestPageViewer::wheelScrolls()
{
    QFETCH(QList<QPoint>, angles);
    QFETCH(QList<QPoint>, pixels);
    QFETCH(bool, shift);
    QFETCH(bool, wide);
    QFETCH(int, start);
    QFETCH(QPoint, lines);
    QFETCH(QPoint, movedPixels);
    ShownViewer v;
    v.View.setFocus();
    // 300 letters in preformatted text cannot wrap, which makes the page wider than the window and
    // brings up the horizontal scroll bar; the short word leaves the page narrow. The paragraphs
    // give room to scroll down in both cases.
    v.Load(QStringLiteral("<pre>") + (wide ? QString(300, u'w') : QStringLiteral("narrow")) + QStringLiteral("</pre>")
           + Paragraphs(200));
    TPageViewer &view = v.View;
    QCOMPARE(view.HScrollBar->isVisible(), wide);
    view.ScrollTo(start);
    QCOMPARE(view.VScrollPosition(), start);
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    for (const QPoint &a : angles)
        SendWheel(view.PaintPanel, a, QPoint(), modifiers);
    // An up or down turn given in pixels carries an angle too, a full step in the same direction.
    // The pixels have to win: -37 and -5 move the view 42 pixels down, where the angles would have
    // moved it two whole steps.
    for (const QPoint &p : pixels)
        SendWheel(view.PaintPanel, QPoint(0, p.y() ? (p.y() > 0 ? 120 : -120) : 0), p, modifiers);
    const int steps = QApplication::wheelScrollLines();
    // With three wheel lines set on the desktop, one step down is 1 x 3 x 16 = 48 pixels and one
    // step across 1 x 3 x 15 = 45. The number of lines is asked for because it depends on the
    // machine.
    QCOMPARE(view.VScrollPosition(), start + lines.y() * steps * 16 + movedPixels.y());
    QCOMPARE(view.Document().ScrollTop, view.VScrollPosition());
    QCOMPARE(view.HScrollBar->value(), lines.x() * steps * 15 + movedPixels.x());
    // Painted once the events are handled, not from the wheel's handler.
    v.Paint();
    // At either end, more turns do nothing.
    view.ScrollTo(view.DocHeight);
    // ScrollTo was given the full height and must have stopped a panel's height short of it.
    // Neither a full step nor a turn in pixels may then carry the view past that end.
    const int bottom = view.VScrollPosition();
    SendWheel(view.PaintPanel, QPoint(0, -120));
    SendWheel(view.PaintPanel, QPoint(0, -60), QPoint(0, -10));
    QCOMPARE(view.VScrollPosition(), bottom);
    QCOMPARE(view.VScrollPosition(), view.DocHeight - view.PaintPanel->height());
}

void TestPageViewer::wheelOverAFormControl()
{
    // A drop-down list of the page leaves the wheel to the page until it is
    // chosen; a viewer without scroll bars does not move by the wheel.
    ShownViewer v;
    v.Load(QStringLiteral("<form><select name=s><option>one<option>two<option>three</select></form>")
           + Paragraphs(200));
    TPageViewer &view = v.View;
    auto *combo = qobject_cast<QComboBox *>(v.Control(0, 0)->Control.data());
    QVERIFY(combo);
    // The wheel turns over the drop-down list, which does not have the focus. The choice stays at
    // the first option and the page moves by one step instead, so scrolling past a form cannot
    // change what it will submit.
    SendWheel(combo, QPoint(0, -120));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(view.VScrollPosition(), QApplication::wheelScrollLines() * 16);
    view.SetScrollBars(ssNone);
    view.ScrollTo(0);
    SendWheel(view.PaintPanel, QPoint(0, -120));
    QCOMPARE(view.VScrollPosition(), 0);
}

void TestPageViewer::clickedLinkLoadsPageAndRecordsHistory()
{
    const QString second = WritePage(QStringLiteral("second.htm"), QStringLiteral("<title>Second</title>The second page"));
    const QString first = WritePage(QStringLiteral("first.htm"),
                                    QStringLiteral("<title>First</title>Go to <a href=\"second.htm\">the second</a>"));
    ShownViewer v;
    TPageViewer &view = v.View;
    view.SetHistoryMaxCount(5);
    QStringList covered;
    int historyChanges = 0;
    view.OnHotSpotCovered = [&](QObject *, const QString &Src) { covered << Src; };
    view.OnHistoryChange = [&](QObject *) { ++historyChanges; };
    view.LoadFromFile(first);
    v.Paint();
    QCOMPARE(view.PageTitle, QStringLiteral("First"));
    const QPoint link = v.PointOf(QStringLiteral("the second"));
    // A move with no button held is enough to report the link and to show the hand. The source is
    // reported as written in the tag, second.htm, not as the full path that the click then loads.
    SendMouse(view.PaintPanel, QEvent::MouseMove, link, Qt::NoButton);
    QCOMPARE(covered, QStringList{QStringLiteral("second.htm")});
    QCOMPARE(view.PaintPanel->cursor().shape(), Qt::PointingHandCursor);
    Click(view.PaintPanel, link);
    QCOMPARE(view.LoadedFile, QFileInfo(second).absoluteFilePath());
    QCOMPARE(view.PageTitle, QStringLiteral("Second"));
    QCOMPARE(view.History, (QStringList{QFileInfo(second).absoluteFilePath(), QFileInfo(first).absoluteFilePath()}));
    QCOMPARE(view.TitleHistory, (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
    QCOMPARE(historyChanges, 2);
    // a click handler that takes the link stops the viewer's own action
    view.LoadFromFile(first);
    v.Paint();
    view.OnHotSpotClick = [](QObject *, const QString &, bool &Handled) { Handled = true; };
    Click(view.PaintPanel, v.PointOf(QStringLiteral("the second")));
    QCOMPARE(view.LoadedFile, QFileInfo(first).absoluteFilePath());
}

void TestPageViewer::anchorLinksAndPictureLinks()
{
    gifenc::Builder b;
    b.Header(30, 20, {qRgb(200, 0, 0), qRgb(0, 0, 200)}).Image(0, 0, 30, 20, std::vector<quint8>(600, 1)).Trailer();
    WriteFile(QStringLiteral("site/picture.gif"), b.Bytes);
    WritePage(QStringLiteral("notes.txt"), QStringLiteral("plain notes"));
    const QString page = WritePage(QStringLiteral("anchors.htm"),
                                   QStringLiteral("<a href=\"#far\">down</a> <a href=\"picture.gif\">picture</a> "
                                                  "<a href=\"notes.txt\">notes</a>")
                                       + Paragraphs(60) + QStringLiteral("<a name=far>The far place</a>")
                                       + Paragraphs(60, QStringLiteral("After")));
    ShownViewer v;
    TPageViewer &view = v.View;
    view.SetHistoryMaxCount(10);
    view.SetViewImages(true);
    view.LoadFromFile(page);
    v.Paint();
    Click(view.PaintPanel, v.PointOf(QStringLiteral("down")));
    // Names are kept in capitals, so name=far is looked up as FAR; further down #Far finds the
    // same place. The check for more than 1000 pixels makes sure that the click had to scroll and
    // could not pass by staying at the top.
    const int farTop = view.NameList().value(QStringLiteral("FAR"))->Top;
    QVERIFY(farTop > 1000);
    QCOMPARE(view.VScrollPosition(), farTop);
    QCOMPARE(view.History.size(), 2); // the same page at two places
    // a link to a text file does nothing; one to a picture shows it alone
    view.ScrollTo(0);
    v.Paint();
    Click(view.PaintPanel, v.PointOf(QStringLiteral("notes")));
    QCOMPARE(view.LoadedFile, QFileInfo(page).absoluteFilePath());
    Click(view.PaintPanel, v.PointOf(QStringLiteral("picture")));
    // A picture opened by a link becomes a page of its own: LoadedKind is 2 and the document
    // begins with a section that holds one image. Its real size of 30 x 20 can be checked since
    // pictures were switched on before the load.
    QCOMPARE(view.LoadedKind, 2);
    QVERIFY(view.LoadedFile.endsWith(QStringLiteral("picture.gif")));
    auto *s = dynamic_cast<TSection *>(view.Document().At(0));
    QVERIFY(s && s->ImageObjs.Count() == 1);
    QCOMPARE(s->ImageObjs.At(0)->Picture.size(), QSize(30, 20));
    // loading a name with an anchor goes to the anchor
    view.LoadFromFile(page + QStringLiteral("#Far"));
    QCOMPARE(view.VScrollPosition(), farTop);
}

void TestPageViewer::badLinksKeepThePage()
{
    // The literal is split after \x7f because E is a hexadecimal digit and would be taken into the
    // escape. The length 9 is given since the bytes hold zeros, at which a plain C string would
    // end.
    WriteFile(QStringLiteral("site/binary.htm"), QByteArray("\x7f" "ELF\0\0\0\x01\x02", 9));
    WriteFile(QStringLiteral("site/broken.gif"), QByteArray("GIF89a\x01"));
    const QString page = WritePage(QStringLiteral("links.htm"),
                                   QStringLiteral("<a href=\"missing.htm\">missing</a> <a href=\"binary.htm\">binary</a> "
                                                  "<a href=\"broken.gif\">broken</a>"));
    ShownViewer v;
    TPageViewer &view = v.View;
    view.LoadFromFile(page);
    v.Paint();
    platform::DialogScript script;
    // Each bad link brings up one message box, and each box takes an answer from the script. The
    // three answers have to be there before the first click.
    script.answer(platform::IDOK).answer(platform::IDOK).answer(platform::IDOK);
    for (const QString &text : {QStringLiteral("missing"), QStringLiteral("binary"), QStringLiteral("broken")}) {
        Click(view.PaintPanel, v.PointOf(text));
        QCOMPARE(view.LoadedFile, QFileInfo(page).absoluteFilePath());
        QVERIFY(view.Document().SearchText(0, QStringLiteral("broken"), true) >= 0);
    }
    QCOMPARE(script.asked().size(), 3);
    QVERIFY(script.messages().at(0).contains(QStringLiteral("missing.htm]")));
    QVERIFY(script.messages().at(1).contains(QStringLiteral("binary.htm]")));
    QCOMPARE(script.asked().at(0).flags & platform::MB_ICONSTOP, unsigned(platform::MB_ICONSTOP));
    QVERIFY(!view.Processing);
}

void TestPageViewer::reloadKeepsPlace()
{
    const QString page = WritePage(QStringLiteral("long.htm"), Paragraphs(100));
    ShownViewer v;
    TPageViewer &view = v.View;
    view.SetHistoryMaxCount(5);
    view.LoadFromFile(page);
    view.ScrollTo(700);
    view.LoadFromFile(page);
    QCOMPARE(view.VScrollPosition(), 700);
    QCOMPARE(view.History.size(), 1);
}

void TestPageViewer::positionSurvivesWidthChange()
{
    ShownViewer v(500, 300);
    TPageViewer &view = v.View;
    v.Load(Paragraphs(80));
    int index = -1;
    for (int i = 0; i < view.Document().Count(); ++i)
        if (auto *s = dynamic_cast<TSection *>(view.Document().At(i)); s && s->Buffer.startsWith(u"Paragraph 40 "))
            index = i;
    QVERIFY(index > 0);
    // A position holds the section's number above the lower 16 bits and, in them, the offset in
    // pixels from that section's top. Tied to a section and not to a height, it still names the
    // same text after the page is laid out again, which the narrower window below puts to the
    // test.
    const quint32 pos = (quint32(index) << 16) + 5;
    view.SetPosition(pos);
    QCOMPARE(view.VScrollPosition(), view.Document().SectionTop(index) + 5);
    QCOMPARE(view.Position(), pos);
    const int before = view.Document().SectionTop(index);
    view.resize(250, 300);
    QVERIFY(view.Document().SectionTop(index) > before); // narrower: more lines above
    QCOMPARE(view.Position(), pos);
    QCOMPARE(view.VScrollPosition(), view.Document().SectionTop(index) + 5);
    view.SetPosition((quint32(40000) << 16) + 1); // no such section: nothing happens
    QCOMPARE(view.Position(), pos);
    // positions past 32,767 and past 65,535 sections keep their section
    QString many;
    for (int i = 0; i < 66000; ++i)
        many += QStringLiteral("line<br>");
    view.LoadStrings({many});
    QVERIFY(view.Document().Count() > 65600);
    for (const int section : {33000, 65600}) {
        // Here 32 bits no longer do. 33000 << 16 is 2162688000, which a signed int would take as
        // negative, and 65600 << 16 is 4299161600, past the 4294967295 an unsigned one can hold;
        // so the shift is made on 64 bits.
        const quint64 far = (quint64(section) << 16) + 2;
        view.SetPosition(far);
        QCOMPARE(view.VScrollPosition(), view.Document().SectionTop(section) + 2);
        QCOMPARE(view.Position(), far);
    }
    const quint64 kept = view.Position();
    // Shifting by 17 doubles the section number to 4294967294, more than an int can hold. Cut down
    // to an int it would become -2, so such a number has to be refused as it stands; the position
    // must stay as it was.
    view.SetPosition(quint64(std::numeric_limits<int>::max()) << 17); // none such
    QCOMPARE(view.Position(), kept);
}

void TestPageViewer::dragSelects()
{
    ShownViewer v;
    TPageViewer &view = v.View;
    v.Load(QStringLiteral("Hello World and more"));
    QVERIFY(view.hasFocus());
    // PointOf aims 2 pixels inside the character, and taking the 2 off again puts the pointer on
    // its left edge. From the edge before character 0 to the edge before character 5 is "Hello",
    // five characters.
    const QPoint start = v.PointOf(0) - QPoint(2, 0);
    const QPoint end = v.PointOf(5) - QPoint(2, 0);
    SendMouse(view.PaintPanel, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(view.PaintPanel, QEvent::MouseMove, end, Qt::LeftButton);
    SendMouse(view.PaintPanel, QEvent::MouseButtonRelease, end, Qt::NoButton);
    QCOMPARE(view.SelLength(), 5);
    QCOMPARE(view.Document().SelFrom, 0);
    view.SetSelLength(0);
    QCOMPARE(view.SelLength(), 0);
}

void TestPageViewer::noSelectStillFollowsLinks()
{
    const QString target = WritePage(QStringLiteral("target.htm"), QStringLiteral("Target"));
    const QString page = WritePage(QStringLiteral("noselect.htm"), QStringLiteral("Some text <a href=\"target.htm\">link</a>"));
    ShownViewer v;
    TPageViewer &view = v.View;
    view.SetNoSelect(true);
    view.LoadFromFile(page);
    v.Paint();
    SendMouse(view.PaintPanel, QEvent::MouseButtonPress, v.PointOf(0), Qt::LeftButton);
    SendMouse(view.PaintPanel, QEvent::MouseMove, v.PointOf(8), Qt::LeftButton);
    SendMouse(view.PaintPanel, QEvent::MouseButtonRelease, v.PointOf(8), Qt::NoButton);
    QCOMPARE(view.SelLength(), 0);
    Click(view.PaintPanel, v.PointOf(QStringLiteral("link")));
    QCOMPARE(view.LoadedFile, QFileInfo(target).absoluteFilePath());
}

void TestPageViewer::autoScrollWhileHeldBelow()
{
    ShownViewer v;
    TPageViewer &view = v.View;
    v.Load(Paragraphs(100));
    const int h = view.PaintPanel->height();
    SendMouse(view.PaintPanel, QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton);
    // The pointer is 20 pixels below the panel with the button held, which starts the timer. The
    // further below, the larger the step: here a tick moves 8 steps of 16 pixels, while 5 pixels
    // below moves one.
    SendMouse(view.PaintPanel, QEvent::MouseMove, QPoint(30, h + 20), Qt::LeftButton);
    QVERIFY(view.MouseScrolling);
    QVERIFY(view.ScrollTimer->isActive());
    QCOMPARE(view.ScrollTimer->interval(), 100);
    // Ticks are called by hand instead of waiting 100 milliseconds for the timer, and the event
    // loop does not run between them, so no tick of the timer can slip in and the positions are
    // exact: 128, then 256, then 272.
    view.AutoScrollTick();
    QCOMPARE(view.VScrollPosition(), 8 * 16);
    view.AutoScrollTick();
    QCOMPARE(view.VScrollPosition(), 16 * 16);
    QVERIFY(view.SelLength() > 0); // the selection follows
    // just below the panel: one step a tick
    SendMouse(view.PaintPanel, QEvent::MouseMove, QPoint(30, h + 5), Qt::LeftButton);
    view.AutoScrollTick();
    QCOMPARE(view.VScrollPosition(), 17 * 16);
    SendMouse(view.PaintPanel, QEvent::MouseButtonRelease, QPoint(30, h + 5), Qt::NoButton);
    QVERIFY(!view.MouseScrolling);
    QVERIFY(!view.ScrollTimer->isActive());
}

void TestPageViewer::limits()
{
    TPageViewer view;
    // Values out of range are brought to the nearest allowed one, 0 to 20 for the cache and no
    // less than 6 for the font size. The history size differs: a negative one is ignored and the
    // old size stays.
    view.SetImageCacheCount(50);
    QCOMPARE(view.ImageCacheCount(), 20);
    view.SetImageCacheCount(-3);
    QCOMPARE(view.ImageCacheCount(), 0);
    QCOMPARE(view.DefFontName(), QStringLiteral("Times New Roman"));
    QCOMPARE(view.DefFontSize(), 12);
    view.SetDefFontSize(2);
    QCOMPARE(view.DefFontSize(), 6);

    // nothing is recorded without a history size; a smaller size empties it
    QStringList pages;
    for (int i = 0; i < 4; ++i)
        pages << WritePage(QStringLiteral("h%1.htm").arg(i), QStringLiteral("Page %1").arg(i));
    view.LoadFromFile(pages[0]);
    view.LoadFromFile(pages[1]);
    QVERIFY(view.History.isEmpty());
    view.SetHistoryMaxCount(2);
    for (const QString &p : pages)
        view.LoadFromFile(p);
    QCOMPARE(view.History.size(), 2);
    QCOMPARE(view.History.first(), QFileInfo(pages[3]).absoluteFilePath());
    view.SetHistoryMaxCount(-1); // ignored
    QCOMPARE(view.HistoryMaxCount(), 2);
    view.SetHistoryMaxCount(1);
    QVERIFY(view.History.isEmpty());
}

void TestPageViewer::viewImagesFetchesPictures()
{
    TPageViewer view;
    view.resize(300, 200);
    view.OnBitmapRequest = [](QObject *, const QString &Src, QImage &Bitmap, QColor &) {
        if (Src == u"big") {
            Bitmap = QImage(120, 300, QImage::Format_RGB32);
            Bitmap.fill(Qt::red);
        }
    };
    QVERIFY(!view.ViewImages());
    // The picture sits in a table cell, so switching pictures on has to reach into tables, and the
    // cell, the table and the page all have to grow with it.
    view.LoadStrings({QStringLiteral("<table><tr><td><img src=big></table>Text")});
    auto picture = [&] {
        TImageObj *found = nullptr;
        view.Document().ForEachTextSection([&](TSection &S) {
            if (S.ImageObjs.Count())
                found = S.ImageObjs.At(0);
        });
        return found;
    };
    QVERIFY(picture() && picture()->IsPlaceholder);
    const int before = view.DocHeight;
    view.SetViewImages(true);
    QVERIFY(!picture()->IsPlaceholder);
    QCOMPARE(picture()->Picture.size(), QSize(120, 300));
    QVERIFY(view.DocHeight > before + 200);
    QVERIFY(!view.Processing);
    view.SetViewImages(false);
    QVERIFY(picture()->IsPlaceholder);
    // Switching off again must give back the very height of before, which shows that nothing of
    // the 300 pixels high picture is left in the layout.
    QCOMPARE(view.DocHeight, before);
}

void TestPageViewer::loadErrorsReachCaller()
{
    TPageViewer view;
    view.LoadStrings({QStringLiteral("Old page")});
    try {
        view.LoadFromFile(ScratchFolder() + QStringLiteral("/nowhere.htm"));
        QFAIL("no error");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(), u'[' + ScratchFolder() + QStringLiteral("/nowhere.htm]"));
    }
    QVERIFY(view.Document().SearchText(0, QStringLiteral("Old page"), true) >= 0);
    QVERIFY(!view.Processing);
    // an unclosed comment: what was read is shown
    const QString open = WritePage(QStringLiteral("open.htm"), QStringLiteral("Shown <!-- never closed"));
    QVERIFY_THROWS_EXCEPTION(EParseError, view.LoadFromFile(open));
    QVERIFY(view.Document().SearchText(0, QStringLiteral("Shown"), true) >= 0);
    QVERIFY(view.DocHeight > 0);
    // too many columns, in two tables, one of them in a cell of a table
    // below: one message, the rest of the page shown
    QString row = QStringLiteral("<tr>");
    for (int i = 0; i < 101; ++i)
        row += QStringLiteral("<td>x");
    const QString wide = QStringLiteral("Before<table>") + row + QStringLiteral("</table>Between<table><tr><td><table>")
                         + row + QStringLiteral("</table></table>After");
    const QByteArray buffer = wide.toUtf8();
    // The error must not cut the layout short: "After" stands behind both tables and still has a
    // caret point. Though the call ends in an exception, Processing and LayingOut must be off
    // again; LoadedFile is empty because the page came from memory.
    QVERIFY_THROWS_EXCEPTION(EProcessError, view.LoadFromBuffer(buffer.constData(), int(buffer.size())));
    QVERIFY(view.DocHeight > 0);
    QVERIFY(!view.Processing);
    QVERIFY(!view.LayingOut);
    QVERIFY(view.LoadedFile.isEmpty());
    int caretX = 0, caretY = 0;
    const int after = view.Document().SearchText(0, QStringLiteral("After"), true);
    QVERIFY(after >= 0);
    QVERIFY(view.Document().CaretPoint(after, caretX, caretY));
}

void TestPageViewer::enterSubmitsOneFieldForm()
{
    ShownViewer v;
    v.Load(QStringLiteral("<form action=\"find.cgi\" method=post><input name=q value=term></form>"
                          "<form action=two><input name=a><input name=b></form>"));
    auto *one = qobject_cast<QLineEdit *>(v.Control(0, 0)->Control.data());
    auto *two = qobject_cast<QLineEdit *>(v.Control(1, 0)->Control.data());
    QVERIFY(one && two);
    QVERIFY2(one->isVisible() && one->y() >= 0, qPrintable(QStringLiteral("%1 %2 %3").arg(one->isVisible()).arg(one->x()).arg(one->y())));
    // The form with two fields comes first: its Enter must not submit, and since a submission may
    // come only once events are handled, they are let through before the count is read. Then Enter
    // submits the form with one field, which has no button in it.
    QTest::keyClick(two, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(v.Submitted.Count, 0);
    QTest::keyClick(one, Qt::Key_Return);
    QTRY_COMPARE(v.Submitted.Count, 1);
    QCOMPARE(v.Submitted.Action, QStringLiteral("find.cgi"));
    QCOMPARE(v.Submitted.Method, QStringLiteral("post"));
    QCOMPARE(v.Submitted.Results, QStringList{QStringLiteral("q=term")});
}

void TestPageViewer::formPairs()
{
    ShownViewer v;
    v.Load(QStringLiteral("<form action=go>"
                          "<input type=hidden name=h value=secret>"
                          "<input type=checkbox name=c checked><input type=checkbox name=off>"
                          "<input type=password name=p value=pw maxlength=4>"
                          "<textarea name=t>first\nsecond\nthird</textarea>"
                          "<select name=s><option>One<option value=2 selected>Two<option value=empty></select>"
                          "<input type=submit name=go value=Send><input type=submit></form>"));
    TSectionList &doc = v.View.Document();
    ThtmlForm &form = *doc.Forms[0];
    QCOMPARE(form.Method, QStringLiteral("Get"));
    QCOMPARE(form.VisibleCount, 7);
    auto *password = qobject_cast<QLineEdit *>(form.Controls[3]->Control.data());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->maxLength(), 4);
    auto *combo = qobject_cast<QComboBox *>(form.Controls[5]->Control.data());
    QCOMPARE(combo->count(), 2); // the option without text is left out
    auto *send = qobject_cast<QPushButton *>(form.Controls[6]->Control.data());
    auto *plain = qobject_cast<QPushButton *>(form.Controls[7]->Control.data());
    QCOMPARE(plain->text(), QStringLiteral("Submit"));
    send->click();
    QTRY_COMPARE(v.Submitted.Count, 1);
    // The pairs come in document order. A checked box without VALUE gives On and an unchecked one
    // no pair; the text area gives a pair for each line; the list gives the option's VALUE, 2, and
    // not its text; the button pressed adds its own pair at the end.
    QCOMPARE(v.Submitted.Results, (QStringList{QStringLiteral("h=secret"), QStringLiteral("c=On"), QStringLiteral("p=pw"),
                                               QStringLiteral("t=first"), QStringLiteral("t=second"),
                                               QStringLiteral("t=third"), QStringLiteral("s=2"), QStringLiteral("go=Send")}));
    combo->setCurrentIndex(0);
    // The button pressed here has no name and adds nothing, and the named button was not the one
    // pressed, so the eight pairs of before become seven. The pair at index 6 is that of the list,
    // now at its first option.
    plain->click();
    QTRY_COMPARE(v.Submitted.Count, 2);
    QCOMPARE(v.Submitted.Results.at(6), QStringLiteral("s=One")); // no VALUE: the text
    QCOMPARE(v.Submitted.Results.size(), 7);                        // no pair of its own
}

void TestPageViewer::selectKinds()
{
    QString twenty;
    for (int i = 0; i < 20; ++i)
        twenty += QStringLiteral("<option value=v%1>Option %1").arg(i);
    ShownViewer v;
    // SIZE=1 makes a drop-down list, SIZE=3 a list box of three rows, and MULTIPLE without a size
    // a list box that shows 8 of its 20 rows. Rows are measured below by the font's height, with
    // the frame taken off on both sides, so the check does not depend on the font.
    v.Load(QStringLiteral("<select name=a size=1><option>x<option>y</select>"
                          "<select name=b size=3><option>x<option selected>y<option>z<option>w</select>"
                          "<select name=c multiple>") + twenty + QStringLiteral("</select>"));
    TSectionList &doc = v.View.Document();
    ThtmlForm &form = *doc.Forms[0]; // controls outside FORM share one form
    QVERIFY(qobject_cast<QComboBox *>(form.Controls[0]->Control.data()));
    auto *three = qobject_cast<QListWidget *>(form.Controls[1]->Control.data());
    auto *many = qobject_cast<QListWidget *>(form.Controls[2]->Control.data());
    QVERIFY(three && many);
    const int row = QFontMetrics(three->font()).height();
    QCOMPARE(three->height() - 2 * three->frameWidth(), 3 * row);
    QCOMPARE(many->height() - 2 * many->frameWidth(), 8 * row);
    QCOMPARE(three->currentRow(), 1);
    QCOMPARE(many->selectionMode(), QAbstractItemView::ExtendedSelection);
    many->item(2)->setSelected(true);
    many->item(5)->setSelected(true);
    QString pair;
    QStringList pairs;
    // GetSubmission is asked with rising numbers until it returns false. It may return true and
    // leave no pair, for an option not selected, so empty ones are passed over; std::exchange
    // empties the string after each pair so that the next option cannot be counted with the old
    // text.
    for (int i = 0; form.Controls[2]->GetSubmission(i, pair); ++i)
        if (!pair.isEmpty())
            pairs << std::exchange(pair, QString());
    QCOMPARE(pairs, (QStringList{QStringLiteral("c=v2"), QStringLiteral("c=v5")}));
}

void TestPageViewer::radioGroupsPerForm()
{
    ShownViewer v;
    v.Load(QStringLiteral("<form><input type=radio name=r value=1 checked><input type=radio name=r value=2>"
                          "<input type=radio name=other checked></form>"
                          "<form><input type=radio name=r value=3 checked></form>"));
    auto radio = [&](int F, int I) { return static_cast<TRadioButtonFormControlObj *>(v.Control(F, I)); };
    QCOMPARE(radio(0, 0)->Control->size(), QSize(13, 14));
    // A click on the second button clears the first, for both have the name r in the same form.
    // The third button has another name and the last stands in another form, so neither may
    // change. ResetControls brings back the state given in the page's source: the first checked
    // again.
    radio(0, 1)->RadioControl->click();
    QVERIFY(!radio(0, 0)->Checked());
    QVERIFY(radio(0, 1)->Checked());
    QVERIFY(radio(0, 2)->Checked()); // another name
    QVERIFY(radio(1, 0)->Checked()); // another form
    v.View.Document().Forms[0]->ResetControls();
    QVERIFY(radio(0, 0)->Checked());
    QVERIFY(!radio(0, 1)->Checked());
}

void TestPageViewer::controlsInPreformattedText()
{
    ShownViewer v;
    v.Load(QStringLiteral("<pre>a <form action=pre><input name=x value=1> b <select name=s><option>o<option>p</select>"
                          " c <textarea name=t>l1\nl2</textarea> d</form></pre>after"));
    TSectionList &doc = v.View.Document();
    TPreFormated *pre = nullptr;
    // Runs from the end and does not stop at a match, so pre is left on the first preformatted
    // section of the page.
    for (int i = doc.Count() - 1; i >= 0; --i)
        if (auto *p = dynamic_cast<TPreFormated *>(doc.At(i)))
            pre = p;
    QVERIFY(pre);
    // Each control takes the place of one character, ControlCode, in the section's text. That
    // keeps its place between the words before and after it, so three controls leave three such
    // characters between a, b, c and d.
    QCOMPARE(pre->Buffer, QStringLiteral("a %1 b %1 c %1 d").arg(QChar(ControlCode)));
    QCOMPARE(doc.Forms.size(), size_t(1));
    QCOMPARE(doc.Forms[0]->Action, QStringLiteral("pre"));
    QCOMPARE(doc.Forms[0]->Controls.size(), size_t(3));
    auto *combo = qobject_cast<QComboBox *>(v.Control(0, 1)->Control.data());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(static_cast<TTextAreaFormControlObj *>(v.Control(0, 2))->Lines,
             (QStringList{QStringLiteral("l1"), QStringLiteral("l2")}));
    QVERIFY(doc.SearchText(0, QStringLiteral("after"), true) > 0);
}

void TestPageViewer::resetAndControlKeys()
{
    ShownViewer v(400, 200);
    v.Load(QStringLiteral("<form><input name=e value=start><textarea name=t rows=2>a</textarea>"
                          "<input type=reset><input type=checkbox name=c></form>")
           + Paragraphs(80));
    TPageViewer &view = v.View;
    auto *edit = qobject_cast<QLineEdit *>(v.Control(0, 0)->Control.data());
    auto *reset = qobject_cast<QPushButton *>(v.Control(0, 2)->Control.data());
    auto *box = qobject_cast<QCheckBox *>(v.Control(0, 3)->Control.data());
    QCOMPARE(reset->text(), QString()); // no VALUE: no caption
    edit->setText(QStringLiteral("changed"));
    box->setChecked(true);
    reset->click();
    QCOMPARE(edit->text(), QStringLiteral("start"));
    QVERIFY(!box->isChecked());
    // Page Down in a control scrolls the page
    auto *area = qobject_cast<QPlainTextEdit *>(v.Control(0, 1)->Control.data());
    area->setFocus();
    // A key that scrolls goes on from the control to the page: the view moves by one page step
    // although the text area has the focus. The move may come only as events are handled, hence
    // the wait.
    QTest::keyClick(area, Qt::Key_PageDown);
    QTRY_COMPARE(view.VScrollPosition(), view.VScrollBar->pageStep());
    QTest::keyClick(edit, Qt::Key_End);
    QTRY_COMPARE(view.VScrollPosition(), view.DocHeight - view.PaintPanel->height());
    // controls scrolled out of sight are hidden
    v.Paint();
    QVERIFY(edit->isHidden());
    QTest::keyClick(edit, Qt::Key_Home);
    QTRY_COMPARE(view.VScrollPosition(), 0);
    v.Paint();
    QVERIFY(edit->isVisible());
}

void TestPageViewer::pageOfTablesFormAndLinks()
{
    QString html = QStringLiteral("<form action=table.cgi><table border=1><tr><td>Name<td><input name=n value=me>"
                                  "<tr><td colspan=2><a href=\"linked.htm\">a linked cell</a></table>"
                                  "<input type=submit name=ok value=OK></form>");
    // Wraps the page in six tables, one in another, with level 0 innermost. Clicks, drags,
    // controls and submissions then have to find their way through the nested cells.
    for (int i = 0; i < 6; ++i)
        html = QStringLiteral("<table border=1 cellpadding=3><tr><td>Level %1<td>%2</table>").arg(i).arg(html);
    const QString linked = WritePage(QStringLiteral("linked.htm"), QStringLiteral("Linked"));
    const QString page = WritePage(QStringLiteral("tables.htm"), html + Paragraphs(30));
    ShownViewer v(700, 400);
    TPageViewer &view = v.View;
    view.LoadFromFile(page);
    v.Paint();
    auto *edit = qobject_cast<QLineEdit *>(v.Control(0, 0)->Control.data());
    QVERIFY(edit->isVisible());
    auto *ok = qobject_cast<QPushButton *>(v.Control(0, 1)->Control.data());
    ok->click();
    QTRY_COMPARE(v.Submitted.Count, 1);
    QCOMPARE(v.Submitted.Results, (QStringList{QStringLiteral("n=me"), QStringLiteral("ok=OK")}));
    // a drag inside a cell selects its text
    const int at = view.Document().SearchText(0, QStringLiteral("Level 3"), true);
    // Presses and releases on the left edges of the characters at and at + 5, so the selection is
    // the five letters of "Level", taken from a cell that lies inside the tables of levels 5 and
    // 4.
    SendMouse(view.PaintPanel, QEvent::MouseButtonPress, v.PointOf(at) - QPoint(2, 0), Qt::LeftButton);
    SendMouse(view.PaintPanel, QEvent::MouseMove, v.PointOf(at + 5) - QPoint(2, 0), Qt::LeftButton);
    SendMouse(view.PaintPanel, QEvent::MouseButtonRelease, v.PointOf(at + 5) - QPoint(2, 0), Qt::NoButton);
    QCOMPARE(view.SelLength(), 5);
    view.SetSelLength(0);
    QTest::keyClick(&view, Qt::Key_PageDown);
    QVERIFY(view.VScrollPosition() > 0);
    QTest::keyClick(&view, Qt::Key_Home);
    v.Paint();
    Click(view.PaintPanel, v.PointOf(QStringLiteral("a linked cell")));
    QCOMPARE(view.LoadedFile, QFileInfo(linked).absoluteFilePath());
}

namespace {

// A page with a bit of everything, long enough for many slices.
QString MixedPage(int Paragraphs)
{
    QString html = QStringLiteral("<TITLE>Mixed</TITLE><BODY><H1>Top</H1><IMG SRC=\"pic.png\">\n");
    for (int i = 0; i < Paragraphs; ++i) {
        html += QStringLiteral("<P>Paragraph %1 with <B>bold</B> and <A HREF=\"p%1.html\">a link</A>\n").arg(i);
        if (i % 25 == 0)
            html += QStringLiteral("<TABLE BORDER=1><TR><TD>cell %1<TD>more</TABLE>\n").arg(i);
        if (i == 3)
            html += QStringLiteral("<FORM><INPUT NAME=early VALUE=one></FORM>\n");
    }
    return html + QStringLiteral("<P>The end</BODY>");
}

// The same page read from a file of Folder and laid out whole, at the width
// of View, showing pictures as it does.
TPageViewer *WholeAlike(const TPageViewer &View, const QString &Html, const QString &Folder = QString())
{
    // The caller owns the viewer returned and puts it in a unique_ptr. The size is set before the
    // load so that both pages are laid out at one width; the loads used here read the whole page
    // before they return, whatever the slice time. With a Folder, whole.html is written into it,
    // and pictures are found beside that file.
    auto *whole = new TPageViewer;
    whole->resize(View.size());
    whole->SetViewImages(View.ViewImages());
    if (Folder.isEmpty()) {
        whole->LoadStrings({Html});
    } else {
        QFile f(Folder + QStringLiteral("/whole.html"));
        if (f.open(QIODevice::WriteOnly))
            f.write(Html.toUtf8());
        f.close();
        // (a page cut short by an unclosed comment shows what was read)
        try {
            whole->LoadFromFile(f.fileName());
        } catch (const EParseError &) {
        }
    }
    return whole;
}

int SectionHolding(TPageViewer &View, const QString &Text)
{
    // Looks only at the sections at the top level, not inside tables, and wants the text at the
    // section's very beginning. The result is an index among the sections the viewer holds, which
    // is the section's number in the page as long as none has been let go of.
    for (int i = 0; i < View.Document().Count(); ++i)
        if (auto *s = dynamic_cast<TSection *>(View.Document().At(i)); s && s->Buffer.startsWith(Text))
            return i;
    return -1;
}

} // namespace

void TestPageViewer::textReadInSlices()
{
    TPageViewer::SliceMilliseconds = 0; // a slice reads and lays out as little as it may
    const QString folder = NewFolder(QStringLiteral("sliced"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(folder + QStringLiteral("/pic.png")));
    const QString html = MixedPage(300);

    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    view.SetViewImages(true);
    int processing = 0;
    // Adds one for each start and takes one off for each end, so 1 means at work, and 0 at the end
    // shows that starts and ends came in pairs.
    view.OnProcessing = [&](QObject *, bool On) { processing += On ? 1 : -1; };
    view.LoadFromText(html, folder + QStringLiteral("/page.html"));
    // The first slice lays out what its time allows; what shows first
    // follows in the next ones, the events waiting (a key typed) handled
    // between them; the rest is still to come.
    QVERIFY(view.Loading());
    QVERIFY(view.Processing);
    QCOMPARE(processing, 1);
    QVERIFY(!view.ShownPartLaidOut());
    // The number of turns is limited so that a viewer that does not get there fails the test
    // instead of hanging it.
    for (int i = 0; i < 1000 && !view.ShownPartLaidOut(); ++i)
        QCoreApplication::processEvents();
    QVERIFY(view.ShownPartLaidOut());
    QVERIFY(view.Loading());
    QVERIFY(view.DocHeight >= view.PaintPanel->height());
    QVERIFY(view.Document().ReadyCount() < 100);
    QVERIFY(view.Document().SearchText(0, QStringLiteral("Paragraph 0 "), true) >= 0);
    QCOMPARE(view.Document().SearchText(0, QStringLiteral("The end"), true), -1);
    v.Paint();
    // Links and pictures are found from the folder of the file the text
    // stands for; nothing is read from that file, nor written.
    QVERIFY(view.LoadedFile.isEmpty());
    QCOMPARE(view.BaseName, folder + QStringLiteral("/page.html"));
    QCOMPARE(view.ExpandSourceName(QStringLiteral("p1.html")), folder + QStringLiteral("/p1.html"));
    TImageObj *image = nullptr;
    view.Document().ForEachTextSection([&](TSection &S) {
        if (!image && S.ImageObjs.Count())
            image = S.ImageObjs.At(0);
    });
    QVERIFY(image && !image->IsPlaceholder);
    QCOMPARE(image->Picture.size(), QSize(40, 30));
    // The folder must still hold only the picture. This has to be checked before WholeAlike is
    // called below, since that writes whole.html into the same folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("pic.png")});

    // The rest comes between events, and the page is then the one read whole.
    QTRY_VERIFY(!view.Loading());
    QVERIFY(!view.Processing);
    QCOMPARE(processing, 0);
    QCOMPARE(view.PageTitle, QStringLiteral("Mixed"));
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, html, folder));
    // (A page read from its file finds its pictures beside it too.)
    TImageObj *wholeImage = nullptr;
    whole->Document().ForEachTextSection([&](TSection &S) {
        if (!wholeImage && S.ImageObjs.Count())
            wholeImage = S.ImageObjs.At(0);
    });
    QVERIFY(wholeImage && !wholeImage->IsPlaceholder);
    // Sections, height, width and characters have to agree with the page read in one go: cutting
    // the reading into slices may not change the result, wherever a slice happens to end.
    QCOMPARE(view.Document().Count(), whole->Document().Count());
    QCOMPARE(view.Document().ReadyCount(), view.Document().Count());
    QCOMPARE(view.DocHeight, whole->DocHeight);
    QCOMPARE(view.MaxWidth, whole->MaxWidth);
    QCOMPARE(view.Document().CharCount, whole->Document().CharCount);
    QVERIFY(view.Document().SearchText(0, QStringLiteral("The end"), true) >= 0);
    QCOMPARE(view.VScrollBar->maximum(), whole->VScrollBar->maximum());
}

void TestPageViewer::newTextReplacesTheOneBeingRead()
{
    TPageViewer::SliceMilliseconds = 0;
    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    int processing = 0;
    view.OnProcessing = [&](QObject *, bool On) { processing += On ? 1 : -1; };
    view.LoadFromText(MixedPage(400), ScratchFolder() + QStringLiteral("/a.html"));
    QTRY_VERIFY(view.Document().Forms.size() == 1 && view.Document().Forms[0]->Controls.size() == 1);
    // A QPointer turns null when its widget is deleted, which is how the test sees the deletion.
    // The widget is hidden at once by the new load, but deleted only later as events are handled.
    QPointer<QWidget> early = view.Document().Forms[0]->Controls[0]->Control;
    QVERIFY(early);
    QVERIFY(view.Loading());
    // A new page while the first is read: nothing of the first is kept
    // (nor shown: it goes a slice at a time between events).
    view.LoadFromText(Paragraphs(30, QStringLiteral("Second")), ScratchFolder() + QStringLiteral("/b.html"));
    QVERIFY(early && early->isHidden());
    QVERIFY(view.Document().Forms.empty());
    QTRY_VERIFY(!early);
    QTRY_VERIFY(!view.Loading());
    QCOMPARE(processing, 0);
    QCOMPARE(view.Document().SearchText(0, QStringLiteral("Paragraph"), true), -1);
    QVERIFY(view.Document().SearchText(0, QStringLiteral("Second 29 "), true) >= 0);
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, Paragraphs(30, QStringLiteral("Second"))));
    QCOMPARE(view.Document().Count(), whole->Document().Count());
    QCOMPARE(view.DocHeight, whole->DocHeight);

    // Stopped, it keeps what it has laid out and takes loads again.
    view.LoadFromText(MixedPage(400), ScratchFolder() + QStringLiteral("/a.html"));
    for (int i = 0; i < 1000 && !view.ShownPartLaidOut(); ++i)
        QCoreApplication::processEvents();
    QVERIFY(view.Loading());
    view.StopLoading();
    QVERIFY(!view.Loading() && !view.Processing);
    QCOMPARE(processing, 0);
    QVERIFY(view.DocHeight > 0);
    view.LoadStrings({QStringLiteral("Plain")});
    QCOMPARE(view.Document().Count(), 1);
    QVERIFY(view.BaseName.isEmpty());
}

void TestPageViewer::placeAskedForWhileReading()
{
    TPageViewer::SliceMilliseconds = 0;
    const QString html = Paragraphs(200);
    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    // A place far down, asked for as the page starts being read, is taken
    // once that part is laid out.
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/p.html"));
    QVERIFY(view.Loading());
    // The section's number is taken from a viewer that holds the whole page, since the one under
    // test has not read that far yet.
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, html));
    const int index = SectionHolding(*whole, QStringLiteral("Paragraph 150 "));
    QVERIFY(index > 0);
    const quint32 place = (quint32(index) << 16) + 7;
    view.SetPosition(place);
    // Nothing is there to scroll to yet, so the view stays at the top and the place is remembered.
    QCOMPARE(view.VScrollPosition(), 0);
    QTRY_VERIFY(!view.Loading());
    QCOMPARE(view.Position(), place);
    QCOMPARE(view.VScrollPosition(), whole->Document().SectionTop(index) + 7);
    // Forgotten when the user moves first.
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/p.html"));
    view.SetPosition(place);
    // The Down key is the user's own move and cancels the place asked for. At most one step of 16
    // pixels may remain; paragraph 150 would lie far below.
    QTest::keyClick(&view, Qt::Key_Down);
    QTRY_VERIFY(!view.Loading());
    QVERIFY(view.VScrollPosition() <= 16);
}

void TestPageViewer::widthChangeLaysOutInSlices()
{
    TPageViewer::SliceMilliseconds = -1; // read whole at once
    const QString html = Paragraphs(200);
    ShownViewer v(500, 300);
    TPageViewer &view = v.View;
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/w.html"));
    QVERIFY(!view.Loading());
    const int index = SectionHolding(view, QStringLiteral("Paragraph 120 "));
    const quint32 place = (quint32(index) << 16) + 3;
    view.SetPosition(place);
    QCOMPARE(view.Position(), place);
    const int wide = view.DocHeight;
    // Narrower: laid out again a slice at a time, back at the same place.
    TPageViewer::SliceMilliseconds = 0;
    // With the slice time at 0 the resize only starts the new layout, and Loading is on although
    // the text has all been read. The place set before has to come back when the layout has ended,
    // with the height that a viewer of the new width gives at once.
    view.resize(250, 300);
    QVERIFY(view.Loading());
    QTRY_VERIFY(!view.Loading());
    QVERIFY(view.DocHeight > wide);
    QCOMPARE(view.Position(), place);
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, html));
    QCOMPARE(view.DocHeight, whole->DocHeight);
}

void TestPageViewer::errorsOfAPageReadInSlices()
{
    TPageViewer::SliceMilliseconds = 0;
    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    QStringList errors;
    view.OnLoadError = [&](QObject *Sender, const QString &Message) {
        QCOMPARE(Sender, &view);
        errors << Message;
    };
    // Reported once the page is read; what was read is shown.
    QString wide = QStringLiteral("<table><tr>");
    for (int i = 0; i < 101; ++i)
        wide += QStringLiteral("<td>x");
    view.LoadFromText(Paragraphs(60) + wide + QStringLiteral("</table>After <!-- never closed"),
                      ScratchFolder() + QStringLiteral("/e.html"));
    // The table with 101 columns and the comment left open both lie behind 60 paragraphs.
    // LoadFromText returns before they are met, so their errors cannot be raised to its caller;
    // OnLoadError gets them at the end.
    QVERIFY(errors.isEmpty());
    QTRY_VERIFY(!view.Loading());
    // One message for the page, not one for each error: it holds the texts of both.
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.at(0).contains(platform::LoadStr(1007)));
    QVERIFY(errors.at(0).contains(platform::LoadStr(1008)));
    QVERIFY(view.Document().SearchText(0, QStringLiteral("After"), true) >= 0);
    QVERIFY(view.Document().SearchText(0, QStringLiteral("Paragraph 59 "), true) >= 0);
    QVERIFY(!view.Processing);
}

void TestPageViewer::largePageRestsBelowThePartShown()
{
    TPageViewer::SliceMilliseconds = 0;
    TPageViewer::ReadAheadCharacters = 0; // any page rests once read far enough
    const QString html = QStringLiteral("<TITLE>Long</TITLE>") + Paragraphs(400)
                         + QStringLiteral("<P><A NAME=\"far\">Far</A> below<P>The end");
    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    int processing = 0;
    view.OnProcessing = [&](QObject *, bool On) { processing += On ? 1 : -1; };
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/long.html"));
    // Read and laid out a few screens below the part shown, then it rests:
    // not processing, the rest of the page unread, its title known.
    QTRY_VERIFY(!view.Processing);
    QCOMPARE(processing, 0);
    QVERIFY(view.Resting());
    QVERIFY(view.Loading());
    QCOMPARE(view.PageTitle, QStringLiteral("Long"));
    const int panel = view.PaintPanel->height();
    const int laidOut = view.Document().LaidOutHeight();
    // Let the panel be 280 pixels high and ReadAheadScreens 2: at least 280 x 3 = 840 pixels are
    // then laid out, the part shown and two more screens. The check further down shows that less
    // than half of the sections have been read for it.
    QVERIFY(laidOut >= panel * (1 + TPageViewer::ReadAheadScreens));
    QCOMPARE(view.Document().SearchText(0, QStringLiteral("Paragraph 399 "), true), -1);
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, html));
    QVERIFY(view.Document().Count() < whole->Document().Count() / 2);
    // The scroll bar counts the rest of the page as high as what is read.
    QVERIFY(view.DocHeight > laidOut);
    QVERIFY(view.VScrollBar->maximum() > laidOut - panel);

    // Scrolled near the end of what is read, it reads on, then rests again
    // further down.
    const int before = view.Document().Count();
    // Puts the last laid-out screen into the panel, so that nothing is left below it. Reading has
    // to start again at once, as Processing shows, and go on until the wanted screens lie below
    // the new place too.
    view.ScrollTo(laidOut - panel);
    QVERIFY(view.Processing);
    QTRY_VERIFY(!view.Processing);
    QVERIFY(view.Document().Count() > before);
    QVERIFY(view.Document().LaidOutHeight() >= laidOut - panel + panel * (1 + TPageViewer::ReadAheadScreens));

    // The whole page asked for: it is the page read at once.
    view.ReadWhole();
    QVERIFY(!view.Loading() && !view.Resting() && !view.Processing);
    QCOMPARE(processing, 0);
    QCOMPARE(view.Document().Count(), whole->Document().Count());
    QCOMPARE(view.DocHeight, whole->DocHeight);
    QVERIFY(view.Document().SearchText(0, QStringLiteral("The end"), true) >= 0);

    // A name in the part not read yet is found, the rest read for it.
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/long.html"));
    QTRY_VERIFY(view.Resting());
    // The name stands almost at the end, in the part still unread. The call reads the rest there
    // and then, which is why Loading is off directly after it.
    QVERIFY(view.ScrollToName(QStringLiteral("#far")));
    QVERIFY(!view.Loading());
    QVERIFY(view.VScrollPosition() > laidOut);

    // A place far down is taken once it is read, the reading going on for
    // it; a page replacing a resting one keeps nothing of it.
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/long.html"));
    QTRY_VERIFY(view.Resting());
    const int index = SectionHolding(*whole, QStringLiteral("Paragraph 350 "));
    // Makes sure that the place really lies past what has been read, or the test would prove
    // nothing.
    QVERIFY(index > view.Document().Count());
    const quint32 place = (quint32(index) << 16) + 5;
    view.SetPosition(place);
    QTRY_COMPARE(view.Position(), place);
    view.LoadFromText(Paragraphs(3, QStringLiteral("Short")), ScratchFolder() + QStringLiteral("/short.html"));
    QTRY_VERIFY(!view.Loading());
    QCOMPARE(view.Document().SearchText(0, QStringLiteral("Paragraph"), true), -1);
    std::unique_ptr<TPageViewer> shortPage(WholeAlike(view, Paragraphs(3, QStringLiteral("Short"))));
    QCOMPARE(view.Document().Count(), shortPage->Document().Count());
}

void TestPageViewer::longPageKeptAroundThePartShown()
{
    TPageViewer::ReadAheadCharacters = 0;
    // Parts far from the part shown are let go of beyond this limit. 3000 characters are little
    // against a text of over 200000, so the greater part of the page has to go.
    TPageViewer::KeepCharacters = 3000;
    // Paragraphs, tables with names in their cells, a paragraph long
    // enough for a chunk of its own in the middle, and a form at the top.
    QString html = QStringLiteral("<TITLE>Long</TITLE><FORM><INPUT NAME=q VALUE=one></FORM>\n");
    for (int i = 0; i < 3000; ++i) {
        html += QStringLiteral("<P>Paragraph %1 with some words to wrap over the width of the window\n").arg(i);
        if (i % 200 == 0)
            html += QStringLiteral("<TABLE BORDER=1><TR><TD>cell %1<TD><A NAME=\"c%1\">named</A> cell</TABLE>\n").arg(i);
        if (i == 1500)
            html += QStringLiteral("<P>") + QStringLiteral("long ").repeated(3000) + u'\n';
        if (i == 2995)
            html += QStringLiteral("<FORM><INPUT TYPE=SUBMIT VALUE=\"Send the late form\"></FORM>\n");
    }
    html += QStringLiteral("<P><A NAME=\"far\">Far</A> below<P>The end");

    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    TSectionList &doc = view.Document();
    // The function given last hands the text out again. The viewer needs it to read parts once
    // more after it has let them go, since no file stands behind the name long.html here.
    view.LoadFromText(html, ScratchFolder() + QStringLiteral("/long.html"), [html] { return html; });
    QTRY_VERIFY(view.Resting());
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, html, ScratchFolder()));
    TSectionList &all = whole->Document();
    // The panel as the page read whole shows it at the same place.
    const auto showsAsWhole = [&] {
        // Both viewers are scrolled alike and their panels compared pixel by pixel. The positions
        // are compared first: if the whole page cannot scroll as far, the heights differ and
        // comparing pictures would make no sense.
        whole->ScrollTo(view.VScrollPosition());
        return view.VScrollPosition() == whole->VScrollPosition()
               && view.PaintPanel->grab().toImage() == whole->PaintPanel->grab().toImage();
    };
    // Scrolled there, the page is read again from its top if need be, and
    // rests there.
    const auto goTo = [&](int Y) {
        // The events handled after the scroll let the reading start, and the wait lets it end. A
        // QTRY_VERIFY in a lambda returns only from the lambda when it fails; the test goes on but
        // counts as failed.
        view.ScrollTo(Y);
        QCoreApplication::processEvents();
        QTRY_VERIFY(!view.Processing);
    };

    // Read whole with its top shown: what lies far below is let go of,
    // every place and height kept.
    view.ReadWhole();
    QVERIFY(!view.Loading());
    QVERIFY(doc.HasDropped());
    // (the sections let go of one after another are held as one)
    QVERIFY(doc.Count() < all.Count() / 10);
    // Index and read number differ once sections are let go of: Count is what the list holds now,
    // while ReadIndex gives a section's number in the page as read. Asked for one past the last,
    // it gives the number of sections of the whole page.
    QCOMPARE(doc.ReadIndex(doc.Count()), all.Count());
    QCOMPARE(view.DocHeight, all.LaidOutHeight());
    QCOMPARE(doc.CharCount, all.CharCount);
    // Each section held has to keep the number and the top it has in the whole page. One that
    // stands for sections let go of has the height of them all: if it stood for the sections 500
    // to 2900, its end would have to be the top of section 2901.
    for (int i = 0; i < doc.Count(); ++i) {
        const int read = doc.ReadIndex(i);
        if (doc.IndexOfRead(read) != i || doc.At(i)->Top != all.At(read)->Top)
            QFAIL(qPrintable(QStringLiteral("section %1 moved").arg(i)));
        const int next = i + 1 < doc.Count() ? all.At(doc.ReadIndex(i + 1))->Top : all.LaidOutHeight();
        QCOMPARE(doc.At(i)->Top + doc.At(i)->FlowHeight, next);
    }
    // Less than half of the text's room is still reserved, so letting go really gives up storage,
    // while CharCount above still counts the whole page.
    QVERIFY(doc.Texts.Reserved() < doc.Texts.Used() / 2);
    QVERIFY(doc.SearchText(0, QStringLiteral("Paragraph 0 "), true) >= 0);
    QCOMPARE(doc.SearchText(0, QStringLiteral("The end"), true), -1);
    // Both forms stay in the list although the control of the second lies in a part let go of; so
    // the first and the second form keep their numbers when the parts are read again.
    QCOMPARE(doc.Forms.size(), size_t(2));
    QCOMPARE(doc.Forms[0]->Controls.size(), size_t(1));
    QVERIFY(doc.Forms[1]->Controls.empty());
    QVERIFY(showsAsWhole());

    // Shown far down, in the long paragraph and at the end: read again,
    // shown as the whole page shows it, with what is far above let go of.
    const int longIndex = SectionHolding(*whole, QStringLiteral("long long"));
    QVERIFY(longIndex > 0);
    // The first place is 40 pixels into a single paragraph of 15000 characters, five times
    // KeepCharacters, so one section alone passes the limit and must still be shown right. The
    // second is the last screen of the page.
    for (const int y : {all.At(longIndex)->Top + 40, view.DocHeight - view.PaintPanel->height()}) {
        goTo(y);
        QCOMPARE(view.VScrollPosition(), y);
        QVERIFY(showsAsWhole());
        QCOMPARE(doc.SearchText(0, QStringLiteral("Paragraph 0 "), true), -1);
        QVERIFY(doc.Texts.Reserved() < doc.Texts.Used() / 2);
        // (the form's control has gone with its part of the page)
        QVERIFY(doc.Forms[0]->Controls.empty());
        QCOMPARE(view.DocHeight, all.LaidOutHeight());
    }
    QVERIFY(doc.SearchText(0, QStringLiteral("The end"), true) >= 0);
    // The control near the end is there, sized and shown as the page gives it.
    QCOMPARE(doc.Forms[1]->Controls.size(), size_t(1));
    const TFormControlObj *late = doc.Forms[1]->Controls[0];
    QVERIFY(late->Control && late->Control->isVisible());
    QCOMPARE(late->Value, QStringLiteral("Send the late form"));
    QCOMPARE(QSize(late->Width(), late->Height()),
             QSize(all.Forms[1]->Controls[0]->Width(), all.Forms[1]->Controls[0]->Height()));

    // Names in parts let go of: the page is read again and shown at them.
    for (const QString &name : {QStringLiteral("c200"), QStringLiteral("c1400"), QStringLiteral("far")}) {
        QVERIFY(view.ScrollToName(u'#' + name));
        QTRY_VERIFY(!view.Processing);
        // A name near the end cannot come to the top of the panel, since the view stops one
        // panel's height before the end; the smaller of the two is the place to expect. That is so
        // for far; c200 lies a long way above it and comes to the very top.
        const int expected = std::min(all.LaidOutHeight() - view.PaintPanel->height(),
                                      whole->NameList().value(name.toUpper())->Top);
        QCOMPARE(view.VScrollPosition(), expected);
        QVERIFY(showsAsWhole());
    }

    // Back to the top, and laid out again at another width.
    goTo(0);
    QVERIFY(doc.SearchText(0, QStringLiteral("Paragraph 0 "), true) >= 0);
    QCOMPARE(doc.Forms[0]->Controls.size(), size_t(1));
    QVERIFY(showsAsWhole());
    // Read on below a selection, the selection is kept whole.
    doc.SelFrom = doc.SearchText(0, QStringLiteral("Paragraph 2 "), true);
    doc.SelTo = doc.SearchText(0, QStringLiteral("Paragraph 20 "), true);
    const int selected = doc.SelectionLength();
    QVERIFY(selected > 1000);
    // Goes down by three panels at a time, so the page is read on below in small moves instead of
    // one jump. On the way the parts above are let go of, except the selection: paragraph 1 is
    // gone, paragraph 10, inside it, is still there and the selected length is unchanged.
    while (view.VScrollPosition() < all.At(longIndex)->Top) {
        goTo(view.VScrollPosition() + 3 * view.PaintPanel->height());
    }
    QVERIFY(doc.HasDropped());
    QCOMPARE(doc.SearchText(0, QStringLiteral("Paragraph 1 "), true), -1);
    QVERIFY(doc.SearchText(0, QStringLiteral("Paragraph 10 "), true) >= 0);
    QCOMPARE(doc.SelectionLength(), selected);
    QVERIFY(showsAsWhole());
    goTo(all.At(longIndex)->Top);
    // A new width lays the page out again while parts of it are let go of. The place in the long
    // paragraph has to be shown as a viewer of the new width shows it, so the one to compare with
    // is made anew.
    view.resize(350, 300);
    QCoreApplication::processEvents();
    QTRY_VERIFY(!view.Processing);
    whole.reset(WholeAlike(view, html, ScratchFolder()));
    QVERIFY(doc.SearchText(0, QStringLiteral("long long"), true) >= 0);
    QVERIFY(showsAsWhole());
    view.ReadWhole();
    QCOMPARE(view.DocHeight, whole->Document().LaidOutHeight());
    QVERIFY(showsAsWhole());
}

// A page read from memory, its text changed, read again where it was
// shown: what lies before the change stays as it was laid out, and the page
// is the one the changed text gives read whole, shown at the same place.
void TestPageViewer::changedTextReadOnFromBeforeTheChange_data()
{
    QTest::addColumn<QString>("before");   // the change goes before this text
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("divisions");   // the page inside DIV and CENTER
    QTest::addColumn<int>("keep");         // KeepCharacters
    QTest::addColumn<bool>("kept");        // the section shown stays as it was read
    QTest::addColumn<bool>("readFirst");   // the page read whole before the change
    QTest::addColumn<bool>("controls");    // form controls without a form all down the page
    QTest::newRow("unchanged") << "The end" << "" << false << 3000 << true << false << false;
    QTest::newRow("below the part shown") << "Paragraph 800 " << "<P>New <B>words</B>" << false << 3000 << true << false << false;
    QTest::newRow("below, inside divisions") << "Paragraph 800 " << "<P>New <B>words</B>" << true << 3000 << true << false << false;
    QTest::newRow("below, nothing let go of") << "Paragraph 800 " << "<P>New <B>words</B>" << false << -1 << true << false << false;
    // Paragraph 750 is the one shown. A change five paragraphs above it lies so near that the
    // section shown is read anew, even though its text is the same; with the change at paragraph
    // 700, in the next row, it is kept.
    QTest::newRow("just above, words added") << "Paragraph 745 " << "<P>New words" << false << 3000 << false << false << false;
    QTest::newRow("above, words added") << "Paragraph 700 " << "<P>New words" << false << 3000 << true << false << false;
    QTest::newRow("just above, bold left open") << "Paragraph 745 " << "<B>" << false << 3000 << false << false << false;
    QTest::newRow("just above, inside divisions") << "Paragraph 745 " << "</CENTER>" << true << 3000 << false << false << false;
    QTest::newRow("far above, a heading") << "Paragraph 100 " << "<H1>Head</H1>" << false << 3000 << true << false << false;
    QTest::newRow("far above, a heading, divisions") << "Paragraph 100 " << "<H1>Head</H1>" << true << 3000 << true << false << false;
    QTest::newRow("far above, nothing let go of") << "Paragraph 100 " << "<H1>Head</H1>" << false << -1 << true << false << false;
    // The name c800 now stands at paragraph 100 as well as in the table at paragraph 800. Names
    // must give the same place as in the page read whole, also where the lower part was kept as it
    // was.
    QTest::newRow("far above, a name met again below")
        << "Paragraph 100 " << "<A NAME=\"c800\">early</A>" << false << 3000 << true << true << false;
    QTest::newRow("far above, a name met again below, nothing let go of")
        << "Paragraph 100 " << "<A NAME=\"c800\">early</A>" << false << -1 << true << true << false;
    // The X turns NAME into XNAME, so the table at paragraph 100 loses its name. The same name
    // stands again after paragraph 760, below the part shown, and must now be found there.
    QTest::newRow("a name taken out above, met again below")
        << "NAME=\"c100\"" << "X" << false << 3000 << false << false << false;
    QTest::newRow("far above, a heading, the page read whole")
        << "Paragraph 100 " << "<H1>Head</H1>" << false << 3000 << true << true << false;
    QTest::newRow("far above, controls below")
        << "Paragraph 100 " << "<H1>Head</H1>" << false << 3000 << true << false << true;
    QTest::newRow("far above, just before a control, nothing let go of")
        << "Paragraph 125 " << "<H1>Head</H1>" << false << -1 << true << true << true;
    QTest::newRow("near the top, a form made below, nothing let go of")
        << "Paragraph 10 " << "<H1>Head</H1>" << false << -1 << true << true << true;
    // The fields outside FORM share a form that comes into being with the first of them, after
    // paragraph 25. The change right before it must not give the page one form more or put its
    // controls in another order.
    QTest::newRow("before a form made, nothing let go of")
        << "Paragraph 25 " << "<H1>Head</H1>" << false << -1 << true << true << true;
    QTest::newRow("near the top, a form made below")
        << "Paragraph 10 " << "<H1>Head</H1>" << false << 3000 << true << true << true;
    QTest::newRow("below, controls below") << "Paragraph 800 " << "<P>New <B>words</B>" << true << 3000 << true
                                           << false << true;
    // One digit in each place becomes an X, so the changed text is exactly as long as the old one;
    // a comparison of lengths alone would not see the change, and the second place lies in the
    // part shown.
    QTest::newRow("two changes, far above and in the part shown, the length kept")
        << "Paragraph 100 |Paragraph 752 " << "=X" << false << 3000 << false << false << false;
    // An open comment swallows everything from paragraph 700 on, so the section shown is no longer
    // in the page at all.
    QTest::newRow("the page cut short above") << "Paragraph 700 " << "<!-- " << false << 3000 << false << false << false;
}

void TestPageViewer::changedTextReadOnFromBeforeTheChange()
{
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(bool, divisions);
    QFETCH(int, keep);
    QFETCH(bool, kept);
    QFETCH(bool, readFirst);
    QFETCH(bool, controls);
    TPageViewer::ReadAheadCharacters = 0;
    TPageViewer::KeepCharacters = keep;
    TReadPoint::Spacing = 1000;
    QString html = QStringLiteral("<TITLE>Long</TITLE><FORM><INPUT NAME=q VALUE=one></FORM>\n");
    if (divisions)
        html += QStringLiteral("<DIV ALIGN=right><CENTER>");
    for (int i = 0; i < 1500; ++i) {
        html += QStringLiteral("<P>Paragraph %1 with some words to wrap over the width of the window\n").arg(i);
        if (i % 100 == 0)
            html += QStringLiteral("<TABLE BORDER=1><TR><TD>cell %1<TD><A NAME=\"c%1\">named</A> cell</TABLE>\n").arg(i);
        // Fields come after paragraphs 25, 75, 125 and so on, outside any FORM; the rows that
        // change the text just before 25 and 125 aim at the edge right before such a field.
        if (controls && i % 50 == 25)
            html += QStringLiteral("<P>Field <INPUT NAME=f%1 VALUE=\"value %1\">\n").arg(i);
        if (i == 760)
            html += QStringLiteral("<P><A NAME=\"c100\">The same name again</A>\n");
    }
    html += QStringLiteral("<P><A NAME=\"far\">Far</A> below<P>The end");
    if (divisions)
        html += QStringLiteral("</CENTER></DIV>");
    // (before may name two places, "first|second", each changed alike;
    // "=X" puts an X for the second digit of each, which keeps the text's
    // length)
    QString changed = html;
    const QStringList places = before.split(u'|');
    for (auto place = places.crbegin(); place != places.crend(); ++place) {
        QVERIFY(changed.contains(*place));
        // The digit is at offset 11: "Paragraph " takes 10 characters, so 10 is the first digit
        // and 11 the second. Paragraph 100 becomes 1X0, paragraph 752 becomes 7X2.
        if (inserted == QLatin1String("=X"))
            changed[changed.indexOf(*place) + 11] = u'X';
        else
            changed.insert(changed.indexOf(*place), inserted);
    }
    before = places.front();
    const QString base = ScratchFolder() + QStringLiteral("/long.html");

    ShownViewer v(400, 300);
    TPageViewer &view = v.View;
    TSectionList &doc = view.Document();
    view.LoadFromText(html, base, [html] { return html; });
    QTRY_VERIFY(!view.Processing);
    if (readFirst)
        view.ReadWhole();
    std::unique_ptr<TPageViewer> whole(WholeAlike(view, html, ScratchFolder()));
    // Shows the page 20 pixels below the top of paragraph 750. The height comes from the viewer
    // that holds the whole page, since the one under test may not have read that far.
    view.ScrollTo(whole->Document().At(SectionHolding(*whole, QStringLiteral("Paragraph 750 ")))->Top + 20);
    QCoreApplication::processEvents();
    QTRY_VERIFY(!view.Processing);
    const TPagePosition place = view.Position();
    // Keeps the address of the section shown. After the change it is only compared with the
    // sections then in the list and not followed, for the section may have been deleted by then.
    const TSectionBase *shown = doc.At(doc.IndexOfRead(int(place >> 16)));

    // Takes the new text, a function that hands it out again later, and the place to show. It
    // returns true when it can go on from the page it holds; the same base name is needed for
    // that, as the last check of the test shows.
    QVERIFY(view.ReadChangedText(TextSourceOf(changed), base, [changed] { return changed; }, place));
    QTRY_VERIFY(!view.Processing);
    whole.reset(WholeAlike(view, changed, ScratchFolder()));
    const auto showsAsWhole = [&] {
        whole->ScrollTo(view.VScrollPosition());
        return view.VScrollPosition() == whole->VScrollPosition()
               && view.PaintPanel->grab().toImage() == whole->PaintPanel->grab().toImage();
    };
    // At the same place, as the changed page read whole shows it; a change
    // below it leaves the part shown as it was laid out.
    if (const int index = int(place >> 16); index < whole->Document().Count()) {
        // The upper part of the place is the section's number and the lower 16 bits the offset in
        // it, read against the changed page. Where the page ends too soon for it, the scroll bar's
        // end is the limit.
        const int row = whole->Document().At(index)->Top + int(place & 0xFFFF);
        QCOMPARE(view.VScrollPosition(), std::min(row, view.VScrollBar->maximum()));
    } else {
        // (the place is gone: looked at above the end, where the page read
        // whole scrolls as far)
        view.ScrollTo(view.VScrollPosition() - 1000);
        QCoreApplication::processEvents();
        QTRY_VERIFY(!view.Processing);
    }
    QVERIFY(showsAsWhole());
    bool still = false;
    for (int i = 0; i < doc.Count(); ++i)
        still = still || doc.At(i) == shown;
    // The same object still in the list means that the section was carried over, not read again;
    // the column kept tells for each row which of the two has to happen.
    QCOMPARE(still, kept);
    QCOMPARE(view.PageTitle, QStringLiteral("Long"));

    // Read whole, it is that page; its names are where that page has them.
    view.ReadWhole();
    QVERIFY(!view.Loading());
    TSectionList &all = whole->Document();
    QCOMPARE(doc.ReadIndex(doc.Count()), all.Count());
    QCOMPARE(view.DocHeight, all.LaidOutHeight());
    QCOMPARE(doc.CharCount, all.CharCount);
    QCOMPARE(doc.Forms.size(), all.Forms.size());
    // (the controls of parts let go of have left their forms)
    for (size_t f = 0; keep < 0 && f < all.Forms.size(); ++f) {
        QStringList names, wanted;
        for (const TFormControlObj *c : doc.Forms[f]->Controls)
            names << c->Name;
        for (const TFormControlObj *c : all.Forms[f]->Controls)
            wanted << c->Name;
        QCOMPARE(names, wanted);
    }
    QVERIFY(showsAsWhole());
    for (const QString &name :
         {QStringLiteral("c100"), QStringLiteral("c700"), QStringLiteral("c800"), QStringLiteral("far")}) {
        // In the row with the open comment the names below the cut are gone. ScrollToName must
        // then return false rather than go to a place remembered from before the change.
        if (!whole->NameList().contains(name.toUpper())) {
            QVERIFY(!view.ScrollToName(u'#' + name));
            continue;
        }
        QVERIFY(view.ScrollToName(u'#' + name));
        const int expected = std::min(all.LaidOutHeight() - view.PaintPanel->height(),
                                      whole->NameList().value(name.toUpper())->Top);
        QTRY_COMPARE(view.VScrollPosition(), expected);
        // (parts let go of below it are read again, between events)
        QTRY_VERIFY(!view.Processing && showsAsWhole());
    }
    // Changed again, it reads on from before the new change.
    changed.replace(QStringLiteral("Paragraph 1400 "), QStringLiteral("Paragraph <I>1400</I> "));
    // The second change starts from a page that may itself be partly carried over, so what the
    // first change left behind to read on from has to fit the changed text too.
    QVERIFY(view.ReadChangedText(TextSourceOf(changed), base, [changed] { return changed; }, view.Position()));
    QTRY_VERIFY(!view.Processing);
    view.ReadWhole();
    whole.reset(WholeAlike(view, changed, ScratchFolder()));
    QCOMPARE(view.DocHeight, whole->Document().LaidOutHeight());
    QVERIFY(showsAsWhole());
    // Shown at its end, then back in a part let go of above: the page is
    // read again from the last read point above the place, what lies above
    // it staying as it was.
    view.ScrollTo(view.DocHeight);
    QCoreApplication::processEvents();
    QTRY_VERIFY(!view.Processing);
    // The first section held is remembered by address. If the page were read again from its top, a
    // new object would be made for it; the same one shows that the reading began further down.
    const TSectionBase *top = doc.At(0);
    view.ScrollTo(whole->Document().At(SectionHolding(*whole, QStringLiteral("Paragraph 600 ")))->Top);
    QCoreApplication::processEvents();
    QTRY_VERIFY(!view.Processing);
    QVERIFY(doc.SearchText(0, QStringLiteral("Paragraph 600 "), true) >= 0);
    QVERIFY(doc.At(0) == top);
    QVERIFY(showsAsWhole());
    // Another page is not read on from this one's read points.
    QVERIFY(!view.ReadChangedText(TextSourceOf(changed), ScratchFolder() + QStringLiteral("/other.html"), {},
                                  view.Position()));
}

TAVRION_TEST_MAIN(TestPageViewer)
#include "tst_pageviewer.moc"
