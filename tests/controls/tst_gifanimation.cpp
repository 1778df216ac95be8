// The animated GIF control: loading and its failures, the animation timer
// (delays, speed, loop count), choosing a frame, and how it paints itself
// over its parent.

#include "TestSupport.h"
#include "GifEncoder.h"

#include "controls/GifAnimation.h"

using gifenc::Builder;

namespace {

// The position in this list identifies a frame: frame 1 is filled with the first colour, frame 2
// with the second. The four must stay distinct, as FrameShown looks a frame up by its colour.
const QList<QRgb> Colors = {qRgb(200, 0, 0), qRgb(0, 180, 0), qRgb(0, 0, 220), qRgb(250, 250, 0)};

// Frames of one colour each (colour i for frame i), filling a Size x Size screen.
QByteArray SolidFrames(int Count, int Size = 8, int Loops = -1, int Delay = 0)
{
    Builder b;
    b.Header(Size, Size, Colors);
    // A negative count leaves the loop block out altogether, which differs from writing a count of
    // 0.
    if (Loops >= 0)
        b.Netscape(Loops);
    for (int i = 0; i < Count; ++i) {
        // A negative delay likewise writes no graphic control block for the frame, while 0 writes
        // one with no delay.
        if (Delay >= 0)
            b.Control(1, Delay);
        // Colours repeat from the fifth frame on, so FrameShown can tell at most four frames
        // apart.
        b.Image(0, 0, Size, Size, std::vector<quint8>(size_t(Size * Size), quint8(i % 4)));
    }
    return b.Trailer().Bytes;
}

QString Write(const QByteArray &Bytes)
{
    // The counter gives every call a file name of its own, so a later test never overwrites or
    // rereads an earlier file.
    static int n = 0;
    return testsupport::WriteFile(QStringLiteral("gifs/%1.gif").arg(++n), Bytes);
}

// Finds the number of the frame from the top-left pixel of the composed picture, counting from 1.
// A colour not in the list gives -1 + 1 = 0. It works for files made by SolidFrames.
int FrameShown(const TGifAnimation &G)
{
    const QRgb c = G.CompositeImage().pixel(0, 0);
    return int(Colors.indexOf(c)) + 1;
}

} // namespace

class TestGifAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load_data();
    void load();
    void missingFileChangesNothing();
    void callsFromTheProgressHandler_data();
    void callsFromTheProgressHandler();
    void loopCount_data();
    void loopCount();
    void loopForEver();
    void timerInterval_data();
    void timerInterval();
    void currentFrame();
    void animateOffShowsTheFirstFrame();
    void autoSize();
    void painting_data();
    void painting();
    void clearedAreaOfAnOpaqueFirstFrame();
};

void TestGifAnimation::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("width");

    const QByteArray two = SolidFrames(2);
    QTest::newRow("two frames") << two << false << true << 2 << 8;
    // The trailer is the last byte, so dropping it leaves both frames whole.
    QTest::newRow("no trailer: the frames read so far") << two.left(two.size() - 1) << false << true << 2 << 8;
    // An image descriptor is 10 bytes long and starts with the byte 2C. Keeping 6 bytes of the
    // last one cuts the second frame short, so only the first survives and the load still
    // succeeds.
    QTest::newRow("second frame cut in its descriptor") << two.left(two.lastIndexOf('\x2C') + 6) << false << true << 1 << 8;
    // A header without pictures is a success too: the control holds the file and its width of 5,
    // with no frame to show.
    QTest::newRow("no image at all") << Builder().Header(5, 5, Colors).Trailer().Bytes << false << true << 0 << 5;
    // The frame counts although it has no pixels, which is why the first-frame bitmap is expected
    // to be null despite a frame count of 1.
    QTest::newRow("zero-sized screen and frame")
        << Builder().Header(0, 0, Colors).RawImage(0, 0, 0, 0, gifenc::ImageData({}, 2)).Trailer().Bytes << false << true << 1 << 0;
    QTest::newRow("not a GIF") << QByteArray("BM not a gif at all") << false << false << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << false << false << 0 << 0;
    // 60000 x 60000 is 3.6 thousand million pixels; the load must refuse it and not try to
    // allocate them.
    QTest::newRow("screen too large") << Builder().Header(60000, 60000, Colors).Trailer().Bytes << false << false << 0 << 0;
    // The file itself is good, so the failure can only come from the handler's answer.
    QTest::newRow("progress handler cancels") << two << true << false << 0 << 0;
}

void TestGifAnimation::load()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, cancel);
    QFETCH(bool, result);
    QFETCH(int, frames);
    QFETCH(int, width);

    TGifAnimation g;
    // The control starts out with three frames, so that a failed load can be seen to empty it and
    // not just to leave it as it was.
    QVERIFY(g.LoadFromFile(Write(SolidFrames(3))));
    QObject *sender = nullptr;
    g.OnProgress = [&](QObject *Sender, int Done, int Total, int Percent, bool &Keep) {
        sender = Sender;
        // Whole-number division: 1 of 3 is reported as 33.
        QCOMPARE(Percent, Done * 100 / Total);
        Keep = !cancel;
    };
    const QString path = Write(file);
    QCOMPARE(g.LoadFromFile(path), result);
    QCOMPARE(g.FrameCount(), frames);
    // Files refused for other reasons may fail before any progress is reported, so the sender is
    // checked only where a report is certain.
    if (result || cancel)
        QCOMPARE(sender, &g);
    if (result) {
        QCOMPARE(g.FileName(), path);
        QVERIFY(!g.Empty());
        QCOMPARE(g.ImageWidth(), width);
        QCOMPARE(g.Animatable(), frames > 1);
        QCOMPARE(g.GetFirstFrameBitmap().isNull(), width == 0 || frames == 0);
        if (frames && width)
            QCOMPARE(g.GetFirstFrameBitmap().pixel(0, 0), Colors[0]);
    } else {
        // A file that was read but refused leaves nothing of the previous picture, not even its
        // name. Compare missingFileChangesNothing.
        QVERIFY(g.Empty());
        QCOMPARE(g.FileName(), QString());
        QVERIFY(g.GetFirstFrameBitmap().isNull());
    }
    // Larger than any picture in the rows, and done for the failed loads as well, so painting an
    // empty control is covered.
    g.resize(20, 20);
    QVERIFY(!g.grab().isNull()); // paints whatever it holds
}

// Unlike a bad file, one that is not there leaves the loaded picture, its name and its frames
// alone. Only Clear then empties the control.
void TestGifAnimation::missingFileChangesNothing()
{
    TGifAnimation g;
    const QString path = Write(SolidFrames(2));
    // Setting the name loads the file at once, as the frame count below shows.
    g.SetFileName(path);
    QCOMPARE(g.FrameCount(), 2);
    QVERIFY(!g.LoadFromFile(testsupport::ScratchFolder() + QStringLiteral("/missing.gif")));
    QCOMPARE(g.FileName(), path);
    QCOMPARE(g.FrameCount(), 2);
    QVERIFY(!g.Empty());
    g.Clear();
    QVERIFY(g.Empty());
    QCOMPARE(g.FileName(), QString());
    QVERIFY(g.GetFirstFrameBitmap().isNull());
}

// What a progress handler may do while a file decodes: whatever it calls,
// the decode is not disturbed; asking to clear the control stops the load.
void TestGifAnimation::callsFromTheProgressHandler_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("result");
    QTest::newRow("load another file") << "load" << true;
    QTest::newRow("clear") << "clear" << false;
    QTest::newRow("choose a frame, animate, paint") << "frame" << true;
}

void TestGifAnimation::callsFromTheProgressHandler()
{
    QFETCH(QString, call);
    QFETCH(bool, result);

    QWidget form;
    form.resize(30, 30);
    auto *g = new TGifAnimation(&form);
    form.show();
    const QString other = Write(SolidFrames(2, 5));
    // The earlier picture has 2 frames and is 5 wide, the next has 3 and is 8 wide, so the checks
    // at the end can tell which one the control holds.
    QVERIFY(g->LoadFromFile(other));
    const QString path = Write(SolidFrames(3, 8));
    int reports = 0;
    // Installed after the first load, so it counts and disturbs only the second. A failed check in
    // here leaves just the handler, but Qt Test still records the failure.
    g->OnProgress = [&](QObject *, int, int, int, bool &) {
        ++reports;
        if (call == QLatin1String("load")) {
            // A load within a load is refused, and the outer one must go on to finish its own
            // file.
            QVERIFY(!g->LoadFromFile(other));
        } else if (call == QLatin1String("clear")) {
            g->Clear();
        } else {
            g->SetCurrentFrame(2);
            g->SetAnimate(true);
            // Paints at once, in the middle of the decode. By then the old picture is gone and the
            // new one not yet in place, so the first-frame bitmap is null.
            g->repaint();
            QVERIFY(g->GetFirstFrameBitmap().isNull());
        }
    };
    QCOMPARE(g->LoadFromFile(path), result);
    // Without a single report the handler would never have run and the test would prove nothing.
    QVERIFY(reports > 0);
    QCOMPARE(g->Empty(), !result);
    if (result) {
        QCOMPARE(g->FileName(), path);
        QCOMPARE(g->FrameCount(), 3);
        QCOMPARE(g->ImageWidth(), 8);
        // The frame chosen inside the handler does not last: the finished load begins with frame
        // 1.
        QCOMPARE(FrameShown(*g), 1);
    } else {
        QCOMPARE(g->FileName(), QString());
        QCOMPARE(g->FrameCount(), 0);
    }
}

void TestGifAnimation::loopCount_data()
{
    QTest::addColumn<int>("loops"); // -1: no NETSCAPE block
    QTest::addColumn<int>("passes");
    // A missing block and a count of 1 both mean one pass; the count gives the total number of
    // passes, not the repeats after the first.
    QTest::newRow("no loop block plays once") << -1 << 1;
    QTest::newRow("loop count 1") << 1 << 1;
    QTest::newRow("loop count 3 plays three passes") << 3 << 3;
}

void TestGifAnimation::loopCount()
{
    QFETCH(int, loops);
    QFETCH(int, passes);

    QWidget form;
    form.resize(50, 50);
    auto *g = new TGifAnimation(&form);
    QList<int> shown;
    // Repeated reports of the same frame are folded into one entry. The step from frame 3 back to
    // 1 is a change of frame, so three passes give nine entries.
    g->OnChange = [&](QObject *) {
        if (shown.isEmpty() || shown.last() != FrameShown(*g))
            shown.append(FrameShown(*g));
    };
    // Switched on before the load and before the form is shown, so the animation has to wait for a
    // painting.
    g->SetAnimate(true);
    QVERIFY(g->LoadFromFile(Write(SolidFrames(3, 8, loops))));
    QVERIFY(!g->TimerActive()); // the first paint starts it
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Waits for the start first, or the next check would pass before anything had run. With 1 ms
    // frames the run may be over between two looks, so recorded frames count as a start too.
    QTRY_VERIFY_WITH_TIMEOUT(g->TimerActive() || shown.size() > 1, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!g->TimerActive(), 5000);

    QList<int> expected;
    for (int p = 0; p < passes; ++p)
        expected << 1 << 2 << 3;
    QCOMPARE(shown, expected);
    QCOMPARE(FrameShown(*g), 3); // stays on the last frame
    // A finished animation stands one past its last frame, 3 + 1, while the picture remains that
    // of frame 3. The pass counter has likewise moved past the last pass, to 4 after three passes.
    QCOMPARE(g->CurrentFrame(), 4);
    QCOMPARE(g->LoopPass(), passes + 1);

    // Painting again does not start a finished animation over.
    g->repaint();
    // At 1 ms a frame, 30 ms would be ample for a restarted animation to show further frames.
    QTest::qWait(30);
    QVERIFY(!g->TimerActive());
    QCOMPARE(shown, expected);
}

void TestGifAnimation::loopForEver()
{
    TGifAnimation g;
    int changes = 0;
    g.OnChange = [&](QObject *) { ++changes; };
    // The file asks for one pass only, so going on beyond it can come only from the Loop setting.
    QVERIFY(g.LoadFromFile(Write(SolidFrames(2, 8, 1))));
    g.SetLoop(true);
    g.SetAnimate(true);
    // Switched on after the load, the animation starts at once, although this control is never
    // shown.
    QVERIFY(g.TimerActive());
    // Two frames a pass make more than 12 changes the work of several passes.
    QTRY_VERIFY_WITH_TIMEOUT(changes > 12, 5000);
    QVERIFY(g.TimerActive());

    // Loop cleared: the file's one pass has long been played, and the
    // animation ends at the close of the pass under way.
    g.SetLoop(false);
    QTRY_VERIFY_WITH_TIMEOUT(!g.TimerActive(), 5000);

    // Set again after it stopped: it starts over from frame 1.
    g.SetLoop(true);
    // Turning Loop on again both rewinds and restarts, with no further call to SetAnimate.
    QCOMPARE(g.CurrentFrame(), 1);
    QVERIFY(g.TimerActive());
}

// The interval is the delay in milliseconds times 100, divided by the speed, and at least 1. A
// delay of 10 at speed 200 gives 100 * 100 / 200 = 50 ms.
void TestGifAnimation::timerInterval_data()
{
    QTest::addColumn<int>("delay"); // hundredths of a second; -1: no graphic control block
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("storedSpeed");
    QTest::newRow("no graphic control: 1 ms") << -1 << 100 << 1 << 100;
    QTest::newRow("delay 0: 1 ms") << 0 << 100 << 1 << 100;
    QTest::newRow("100 ms") << 10 << 100 << 100 << 100;
    QTest::newRow("100 ms at speed 200") << 10 << 200 << 50 << 200;
    QTest::newRow("30 ms at speed 50") << 3 << 50 << 60 << 50;
    // Raising 0 to 1 keeps the division possible: 10 * 100 / 1 = 1000 ms.
    QTest::newRow("speed 0 is stored as 1") << 1 << 0 << 1000 << 1;
    // 10 * 100 / 10000 is less than 1, so the lower limit of 1 ms applies.
    QTest::newRow("10 ms at speed 10000") << 1 << 10000 << 1 << 10000;
}

void TestGifAnimation::timerInterval()
{
    QFETCH(int, delay);
    QFETCH(int, speed);
    QFETCH(int, interval);
    QFETCH(int, storedSpeed);

    TGifAnimation g;
    QVERIFY(g.LoadFromFile(Write(SolidFrames(2, 4, -1, delay))));
    // Frames are numbered from 1 and store the delay in milliseconds, with 1 in place of a missing
    // or zero delay.
    QCOMPARE(g.Frame(1)->Delay, delay <= 0 ? 1 : delay * 10);
    g.SetSpeed(speed);
    QCOMPARE(g.Speed(), storedSpeed);
    g.SetAnimate(true);
    QCOMPARE(g.TimerInterval(), interval);
    QVERIFY(g.TimerActive());

    // A change of speed while animating brings the next frame at once.
    g.SetSpeed(storedSpeed + 1);
    // Adding 1 makes it a real change of speed in every row. The interval is 1 whatever the
    // frame's own delay.
    QCOMPARE(g.TimerInterval(), 1);
}

void TestGifAnimation::currentFrame()
{
    TGifAnimation g;
    QVERIFY(g.LoadFromFile(Write(SolidFrames(3))));
    int changing = 0, changed = 0;
    g.OnChanging = [&](QObject *) { ++changing; };
    g.OnChange = [&](QObject *) { ++changed; };
    // 0, -1 and 4 lie outside the range 1 to 3, and 1 is already the current frame. None of them
    // may move the animation or call a handler.
    for (int bad : {0, -1, 4, 1}) {
        g.SetCurrentFrame(bad);
        QCOMPARE(g.CurrentFrame(), 1);
    }
    QCOMPARE(changing + changed, 0);
    QCOMPARE(FrameShown(g), 1);

    g.SetCurrentFrame(3);
    QCOMPARE(g.CurrentFrame(), 3);
    QCOMPARE(FrameShown(g), 3);
    // One real change calls each handler exactly once.
    QCOMPARE(changing, 1);
    QCOMPARE(changed, 1);
}

void TestGifAnimation::animateOffShowsTheFirstFrame()
{
    TGifAnimation g;
    // A loop count of 0 means endless repetition in a GIF, so the wait below cannot miss its
    // chance. The delay of 1 is 10 ms a frame.
    QVERIFY(g.LoadFromFile(Write(SolidFrames(4, 8, 0, 1))));
    g.SetAnimate(true);
    QTRY_VERIFY_WITH_TIMEOUT(g.CurrentFrame() > 2, 5000);
    // Stopping also rewinds: the control goes back from wherever it was to frame 1, in its number
    // and in its picture.
    g.SetAnimate(false);
    QVERIFY(!g.TimerActive());
    QCOMPARE(g.CurrentFrame(), 1);
    QCOMPARE(FrameShown(g), 1);
}

void TestGifAnimation::autoSize()
{
    TGifAnimation g;
    // The size of a new control, which a load leaves alone unless AutoSize is on.
    QCOMPARE(g.size(), QSize(105, 105));
    g.SetAutoSize(true);
    QVERIFY(g.LoadFromFile(Write(SolidFrames(1, 12))));
    QCOMPARE(g.size(), QSize(12, 12));

    TGifAnimation later;
    QVERIFY(later.LoadFromFile(Write(SolidFrames(1, 7))));
    QCOMPARE(later.size(), QSize(105, 105));
    // Switching it on with a picture already loaded resizes at once, so the order of the two calls
    // does not matter.
    later.SetAutoSize(true);
    QCOMPARE(later.size(), QSize(7, 7));
}

void TestGifAnimation::painting_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("expected"); // colour index, or -1 for the parent's background

    // The picture: 10 x 10, its left half colour 0, its right half colour 1;
    // transparent, its top-left pixel is colour 3, the transparent index.
    const QSize big(40, 40);
    QTest::newRow("plain, on the picture") << "plain" << big << false << QPoint(7, 2) << 1;
    QTest::newRow("plain, beside it") << "plain" << big << false << QPoint(20, 20) << -1;
    // (40 - 10) / 2 = 15, so the picture covers 15 to 24: (16, 16) is inside its left half and
    // (14, 14) just outside its corner.
    QTest::newRow("centred") << "center" << big << false << QPoint(16, 16) << 0;
    QTest::newRow("centred, its corner") << "center" << big << false << QPoint(14, 14) << -1;
    // Each pixel becomes 4 x 4, so x = 39 shows column 39 div 4 = 9, in the right half.
    QTest::newRow("stretched") << "stretch" << big << false << QPoint(39, 39) << 1;
    // The height of 20 limits the scale to 2, giving a 20 x 20 picture with bands of 10 on either
    // side. x = 28 shows column (28 - 10) / 2 = 9.
    QTest::newRow("ratio, left band") << "ratio" << QSize(40, 20) << false << QPoint(5, 10) << -1;
    QTest::newRow("ratio, picture") << "ratio" << QSize(40, 20) << false << QPoint(12, 10) << 0;
    QTest::newRow("ratio, right half") << "ratio" << QSize(40, 20) << false << QPoint(28, 10) << 1;
    // The tiles repeat every 10 pixels, so x = 32 shows column 2, in the left half.
    QTest::newRow("tiled") << "tile" << big << false << QPoint(32, 35) << 0;
    QTest::newRow("transparent pixel shows the parent") << "plain" << big << true << QPoint(0, 0) << -1;
    // Enlarged four times, the one transparent pixel covers 0 to 3 both ways, and (3, 3) is its
    // last corner.
    QTest::newRow("transparent, stretched") << "stretch" << big << true << QPoint(3, 3) << -1;
    QTest::newRow("transparent, opaque pixel") << "plain" << big << true << QPoint(1, 0) << 0;
    QTest::newRow("own visibility off") << "hidden" << big << false << QPoint(2, 2) << -1;
}

void TestGifAnimation::painting()
{
    QFETCH(QString, mode);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    QFETCH(QPoint, at);
    QFETCH(int, expected);

    std::vector<quint8> px(100);
    // i % 10 is the column, so columns 0 to 4 get colour 0 and the rest colour 1.
    for (int i = 0; i < 100; ++i)
        px[size_t(i)] = (i % 10) < 5 ? 0 : 1;
    Builder b;
    b.Header(10, 10, Colors);
    if (transparent) {
        px[0] = 3;
        b.Control(0, 0, 3);
    }
    b.Image(0, 0, 10, 10, px).Trailer();

    // Magenta is not among the picture's colours, so a pixel of this colour can only be the parent
    // showing through.
    const QColor background(255, 0, 255);
    QWidget form;
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, background);
    form.setPalette(pal);
    form.resize(size);
    auto *g = new TGifAnimation(&form);
    g->setGeometry(QRect(QPoint(0, 0), size));
    // Each switch is on for its own mode alone; the plain mode leaves all four layout switches
    // off.
    g->SetCenter(mode == QLatin1String("center"));
    g->SetStretch(mode == QLatin1String("stretch"));
    g->SetStretchRatio(mode == QLatin1String("ratio"));
    g->SetTile(mode == QLatin1String("tile"));
    g->SetVisible(mode != QLatin1String("hidden"));
    QVERIFY(g->LoadFromFile(Write(b.Bytes)));

    // Grabbing the form and not the control paints the background first and the control over it,
    // as transparent areas need.
    const QImage shot = form.grab().toImage();
    const QRgb want = expected < 0 ? background.rgb() : Colors[expected];
    QCOMPARE(QColor(shot.pixel(at)), QColor(want));
}

// With an opaque first frame the picture is shown as it stands: where a
// later frame cleared it and left it clear, the control shows black, not
// what lies behind it.
void TestGifAnimation::clearedAreaOfAnOpaqueFirstFrame()
{
    Builder b;
    // Disposal 2 has the area of this frame cleared before the next one is drawn. The frame itself
    // is opaque, with all 16 pixels in colour 1.
    b.Header(4, 4, Colors).Control(2, 0).Image(0, 0, 4, 4, std::vector<quint8>(16, 1));
    // Index 3 is transparent, so this frame draws only its top-left pixel and leaves the other 15
    // as cleared.
    b.Control(1, 0, 3).Image(0, 0, 4, 4, {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}).Trailer();

    QWidget form;
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 255));
    form.setPalette(pal);
    form.resize(10, 10);
    auto *g = new TGifAnimation(&form);
    QVERIFY(g->LoadFromFile(Write(b.Bytes)));
    // Frame 1 is checked first, to show that (2, 2) held a colour before it was cleared.
    QCOMPARE(form.grab().toImage().pixel(2, 2), Colors[1]);
    g->SetCurrentFrame(2);
    const QImage shot = form.grab().toImage();
    QCOMPARE(shot.pixel(0, 0), Colors[0]);
    QCOMPARE(shot.pixel(2, 2), qRgb(0, 0, 0));
    QCOMPARE(shot.pixel(6, 6), qRgb(255, 0, 255)); // beside the picture
}

TAVRION_TEST_MAIN(TestGifAnimation)
#include "tst_gifanimation.moc"
