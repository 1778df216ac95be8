// The GIF decoder and the frame compositor, without any window: LZW and
// interlacing against the test encoder and against Qt's own GIF reader, the
// blocks of a GIF89a file, the disposal methods, and bad input of every kind.

#include "TestSupport.h"
#include "GifEncoder.h"

#include "controls/GifComposer.h"
#include "controls/GifDecoder.h"

#include <QBuffer>
#include <QImageReader>

using gifenc::Builder;

namespace {

// Builds Count opaque colours by formula. 37 is odd, so the red byte differs for every index up to
// 255, and no two entries of one table are equal: entry 1 is (42, 104, 154), entry 2 is (79, 195,
// 207). A wrong index therefore shows as a wrong colour.
QList<QRgb> Palette(int Count)
{
    QList<QRgb> p;
    for (int i = 0; i < Count; ++i)
        p.append(qRgb((i * 37 + 5) & 255, (i * 91 + 13) & 255, (i * 53 + 101) & 255));
    return p;
}

// Pixels of a given kind: 0 noise, 1 horizontal runs, 2 one colour.
std::vector<quint8> Pattern(int Width, int Height, int Colors, int Kind, quint32 Seed = 1)
{
    std::vector<quint8> px(size_t(Width) * size_t(Height));
    quint32 s = Seed;
    for (size_t i = 0; i < px.size(); ++i) {
        s = s * 1664525u + 1013904223u;
        switch (Kind) {
        // The low bits of such a generator repeat after short periods, so the index is taken from
        // the upper half.
        case 0: px[i] = quint8((s >> 16) % quint32(Colors)); break;
        // Runs are 7 pixels long and each row is shifted by 3. At width 300 with 4 colours, pixel
        // 300 starts row 1 with (42 + 3) % 4 = 1.
        case 1: px[i] = quint8((i / 7 + (i / size_t(Width)) * 3) % size_t(Colors)); break;
        default: px[i] = quint8(Colors - 1); break;
        }
    }
    return px;
}

QByteArray OneFrame(int Width, int Height, const std::vector<quint8> &Px, int Colors, bool Interlaced = false, int MinCodeSize = 0)
{
    Builder b;
    // The empty table argument leaves the frame to the file's global colours.
    b.Header(Width, Height, Palette(Colors)).Image(0, 0, Width, Height, Px, {}, Interlaced, MinCodeSize).Trailer();
    return b.Bytes;
}

// Returns a null image when Qt cannot read the file, so callers check for that. Converting to
// RGB32 drops the alpha channel, and both sides of a comparison then have the same format.
QImage QtFirstFrame(const QByteArray &File)
{
    QBuffer buffer;
    buffer.setData(File);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot with a _data partner once for
// each row of that partner. The class has no fields, so each test makes its own decoder and
// nothing carries over between them.
class TestGifDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void interlaced_data();
    void interlaced();
    void matchesQtReader_data();
    void matchesQtReader();
    void blocks_data();
    void blocks();
    void framesWidenTheScreen_data();
    void framesWidenTheScreen();
    void cutAnywhere();
    void badInput_data();
    void badInput();
    void progressAndAbort();
    void disposal_data();
    void disposal();
    void transparentFrameKeepsWhatLiesUnder();
    void localTableOfALaterFrame();
    void firstFrameBitmap();
};

void TestGifDecoder::roundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("kind");
    // 0 lets the test work out the size from the number of colours.
    QTest::addColumn<int>("minCodeSize");
    QTest::addColumn<int>("clearEvery");

    QTest::newRow("1x1") << 1 << 1 << 2 << 0 << 0 << 0;
    QTest::newRow("one column") << 1 << 300 << 4 << 0 << 0 << 0;
    // The table has room for 4096 codes, and 40,000 noisy pixels need far more codes than that, so
    // the decoder must go on correctly once no entry can be added.
    QTest::newRow("noise, 256 colours, table fills") << 200 << 200 << 256 << 0 << 0 << 0;
    QTest::newRow("noise, 16 colours") << 64 << 64 << 16 << 0 << 0 << 0;
    QTest::newRow("runs") << 300 << 100 << 4 << 1 << 0 << 0;
    // With one colour, each code can stand for a string one pixel longer than the last, often the
    // entry that is only just being defined. About 707 codes cover the 250,000 pixels, so strings
    // grow to some 700 pixels.
    QTest::newRow("one colour, long strings") << 500 << 500 << 3 << 2 << 0 << 0;
    // Clear is then code 256 and codes start 9 bits wide, although only the indices 0 and 1 occur.
    QTest::newRow("code size 8 for two colours") << 50 << 40 << 2 << 0 << 8 << 0;
    // The table and the code width fall back to their start again and again in the middle of the
    // picture.
    QTest::newRow("clear every 10 codes") << 90 << 30 << 8 << 1 << 0 << 10;
}

void TestGifDecoder::roundTrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colors);
    QFETCH(int, kind);
    QFETCH(int, minCodeSize);
    QFETCH(int, clearEvery);

    const std::vector<quint8> px = Pattern(width, height, colors, kind);
    // GIF allows no code size below 2, even for a picture of two colours.
    if (minCodeSize == 0)
        minCodeSize = std::max(2, gifenc::TableBits(colors));
    Builder b;
    b.Header(width, height, Palette(colors))
        .RawImage(0, 0, width, height, gifenc::ImageData(px, minCodeSize, clearEvery))
        .Trailer();

    GifDecoder d;
    QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
    // QCOMPARE leaves the test when it fails, so Frames[0] below is read only if it exists.
    QCOMPARE(d.Frames.size(), size_t(1));
    QVERIFY(!d.Truncated);
    QVERIFY(d.Frames[0]->Pixels == px);
}

void TestGifDecoder::interlaced_data()
{
    QTest::addColumn<int>("height");
    // The four passes start at rows 0, 4, 2 and 1 and step by 8, 8, 4 and 2. Up to height 4 the
    // second pass is empty, 5 gives it its first row, and 9 and 17 give the first pass a second
    // and a third row.
    for (int h : {1, 2, 3, 4, 5, 8, 9, 17, 20})
        QTest::addRow("height %d", h) << h;
}

void TestGifDecoder::interlaced()
{
    QFETCH(int, height);
    const int width = 3;
    std::vector<quint8> px;
    // Each row is filled with its own number, so a row put in the wrong place shows. At height 5
    // the file holds the rows in the order 0, 4, 2, 1, 3. The numbers must stay below the 32
    // colours of the palette.
    for (int y = 0; y < height; ++y)
        px.insert(px.end(), size_t(width), quint8(y));
    GifDecoder d;
    QCOMPARE(d.Decode(OneFrame(width, height, px, 32, true)), GifDecoder::Ok);
    QVERIFY(d.Frames[0]->Interlaced);
    QVERIFY(d.Frames[0]->Pixels == px);

    // With the data for two rows only, an interlaced image of height 3 has
    // its rows 0 and 2 and not row 1: the passes fill 0, 2, then 1.
    if (height == 3) {
        const std::vector<quint8> stored = {1, 1, 1, 2, 2, 2};
        Builder b;
        b.Header(width, 3, Palette(4)).RawImage(0, 0, width, 3, gifenc::ImageData(stored, 2), {}, true).Trailer();
        // The decoder is used a second time, so Decode has to drop the frames of the file before.
        QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
        // Six of nine pixels are stored. The row that gets none reads as index 0, and the short
        // data does not make the decode fail.
        const std::vector<quint8> expected = {1, 1, 1, 0, 0, 0, 2, 2, 2};
        QVERIFY(d.Frames[0]->Pixels == expected);
    }
}

void TestGifDecoder::matchesQtReader_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("noise, global table") << OneFrame(61, 47, Pattern(61, 47, 256, 0), 256);
    QTest::newRow("runs, interlaced") << OneFrame(40, 33, Pattern(40, 33, 16, 1), 16, true);
    QTest::newRow("two colours") << OneFrame(17, 9, Pattern(17, 9, 2, 0), 2);
    {
        Builder b;
        // The global table has 4 colours while the pixels go up to index 63, so only the local
        // table can give the right picture.
        b.Header(30, 20, Palette(4))
            .Image(0, 0, 30, 20, Pattern(30, 20, 64, 0, 9), Palette(64).mid(0, 64))
            .Trailer();
        QTest::newRow("local table") << b.Bytes;
    }
    {
        Builder b;
        // The second frame has a transparent index and another disposal, neither of which may
        // affect the first picture.
        b.Header(25, 25, Palette(8)).Netscape(0).Control(1, 10).Image(0, 0, 25, 25, Pattern(25, 25, 8, 1))
            .Control(2, 10, 0).Image(5, 5, 10, 10, Pattern(10, 10, 8, 0)).Trailer();
        QTest::newRow("first of two frames") << b.Bytes;
    }
    for (const char *name : {"plasma.gif", "plasma-interlaced.gif"})
        QTest::newRow(name) << testsupport::ReadFile(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/controls/data/") + QLatin1String(name));
}

// Checks two ways to the first picture against Qt: the bitmap made straight from the decoder, and
// the compositor's canvas after one frame. Both can agree only if the first frame fills the
// screen, since the bitmap has the size of the frame.
void TestGifDecoder::matchesQtReader()
{
    QFETCH(QByteArray, file);
    // Checked first, so that an empty file or a failed read by Qt shows as such and not as a fault
    // of the decoder.
    QVERIFY(!file.isEmpty());
    const QImage qt = QtFirstFrame(file);
    QVERIFY(!qt.isNull());

    GifDecoder d;
    QCOMPARE(d.Decode(file), GifDecoder::Ok);
    const QImage first = GifFirstFrameBitmap(d);
    QCOMPARE(first.size(), qt.size());
    QCOMPARE(first, qt);

    GifComposer c;
    c.Start(d);
    // The compositor counts frames from 1, while the decoder's Frames start at 0.
    c.DrawFrame(1);
    QCOMPARE(c.Image().convertToFormat(QImage::Format_RGB32), qt);
}

void TestGifDecoder::blocks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("disposal");
    QTest::addColumn<int>("transparentIndex"); // -1: not transparent
    QTest::addColumn<int>("loopCount");
    QTest::addColumn<QString>("comment");

    const QList<QRgb> pal = Palette(4);
    const std::vector<quint8> px = Pattern(4, 4, 4, 0);
    // Before writes its blocks between the header and the only image, so they apply to that image.
    // They must be complete, or the image after them is not found.
    auto file = [&](const std::function<void(Builder &)> &Before) {
        Builder b;
        b.Header(4, 4, pal);
        Before(b);
        b.Image(0, 0, 4, 4, px).Trailer();
        return b.Bytes;
    };

    QTest::newRow("no graphic control") << file([](Builder &) {}) << 1 << 0 << -1 << 1 << QString();
    // A delay of 0 comes out as 1, the same as with no graphic control at all.
    QTest::newRow("delay 0") << file([](Builder &b) { b.Control(0, 0); }) << 1 << 0 << -1 << 1 << QString();
    // The file counts in hundredths of a second and Delay is ten times that: 7 becomes 70.
    QTest::newRow("delay 7") << file([](Builder &b) { b.Control(1, 7); }) << 70 << 1 << -1 << 1 << QString();
    QTest::newRow("disposal 3") << file([](Builder &b) { b.Control(3, 1); }) << 10 << 3 << -1 << 1 << QString();
    for (int d = 4; d <= 7; ++d)
        QTest::addRow("disposal %d acts as 2", d) << file([d](Builder &b) { b.Control(d, 1); }) << 10 << 2 << -1 << 1 << QString();
    QTest::newRow("transparent") << file([](Builder &b) { b.Control(0, 5, 2); }) << 50 << 0 << 2 << 1 << QString();
    QTest::newRow("loop count 3") << file([](Builder &b) { b.Netscape(3); }) << 1 << 0 << -1 << 3 << QString();
    // A file without a loop block has LoopCount 1, so a stored 0, which means endless in the
    // Netscape extension, stays distinct from it.
    QTest::newRow("loop count 0") << file([](Builder &b) { b.Netscape(0); }) << 1 << 0 << -1 << 0 << QString();
    // A sub-block holds at most 255 bytes, so the 300 letters are spread over 255 and 45. Neither
    // that seam nor the one between the two comment blocks may leave a mark in the text.
    QTest::newRow("comments join") << file([](Builder &b) { b.Comment(QByteArray(300, 'a')).Comment("b"); })
                                   << 1 << 0 << -1 << 1 << QString(300, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("plain text and other application blocks are passed over")
        << file([](Builder &b) {
               // 3 bytes of introducer and 12 of header make 15. The literal is split after \x0C
               // because a hex escape would otherwise take in the letters a to f that follow.
               b.Bytes.append("\x21\x01\x0C" "abcdefghijkl", 15);
               b.Bytes.append(gifenc::SubBlocks("text"));
               // 3 bytes and the 11 of the application name make 14.
               b.Bytes.append("\x21\xFF\x0B" "XMP DataXMP", 14);
               b.Bytes.append(gifenc::SubBlocks(QByteArray(600, 'x')));
               // The expected delay of 20 comes from this block, so it is met only if the parser
               // passed over everything before it by the right length.
               b.Control(0, 2);
           })
        << 20 << 0 << -1 << 1 << QString();
}

void TestGifDecoder::blocks()
{
    QFETCH(QByteArray, file);
    QFETCH(int, delay);
    QFETCH(int, disposal);
    QFETCH(int, transparentIndex);
    QFETCH(int, loopCount);
    QFETCH(QString, comment);

    GifDecoder d;
    QCOMPARE(d.Decode(file), GifDecoder::Ok);
    QCOMPARE(d.Frames.size(), size_t(1));
    // Refers into the decoder, so d must outlive it and not decode again meanwhile.
    const TFrame &f = *d.Frames[0];
    QCOMPARE(f.Delay, delay);
    QCOMPARE(int(f.Disposal), disposal);
    QCOMPARE(f.Transparent, transparentIndex >= 0);
    QCOMPARE(d.HasTransparency, transparentIndex >= 0);
    if (transparentIndex >= 0) {
        QCOMPARE(int(f.TransparentIndex), transparentIndex);
        const QRgb c = Palette(4)[transparentIndex];
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(f.TransparentColor, (std::array<quint8, 3>{quint8(qRed(c)), quint8(qGreen(c)), quint8(qBlue(c))}));
    }
    QCOMPARE(d.LoopCount, loopCount);
    QCOMPARE(f.Comment, comment);
    QVERIFY(f.Pixels == Pattern(4, 4, 4, 0));
}

// The image is as large as the screen or the far edge of the frame, whichever is greater, for each
// direction by itself: left 10 and width 20 give 30 over a screen of 16, while the height stays
// 12.
void TestGifDecoder::framesWidenTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("image");
    QTest::newRow("inside") << QRect(2, 2, 5, 5) << QSize(16, 12);
    QTest::newRow("left 10 past the width") << QRect(10, 0, 20, 4) << QSize(30, 12);
    QTest::newRow("top past the height") << QRect(0, 8, 4, 10) << QSize(16, 18);
    QTest::newRow("both") << QRect(15, 11, 2, 2) << QSize(17, 13);
}

void TestGifDecoder::framesWidenTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, image);
    Builder b;
    b.Header(16, 12, Palette(2)).Image(frame.x(), frame.y(), frame.width(), frame.height(),
                                       Pattern(frame.width(), frame.height(), 2, 0)).Trailer();
    GifDecoder d;
    QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
    // ScreenWidth keeps the value from the header; only ImageWidth and ImageHeight grow.
    QCOMPARE(d.ScreenWidth, 16);
    QCOMPARE(QSize(d.ImageWidth, d.ImageHeight), image);
    GifComposer c;
    c.Start(d);
    c.DrawFrame(1);
    QCOMPARE(c.Image().size(), image);
    // QRect::bottomRight is the last pixel inside, (29, 3) for a 20 by 4 frame at (10, 0), which
    // is also the last one in Pixels. It lies on the widened part of the canvas.
    QCOMPARE(c.Image().pixel(frame.bottomRight()), d.Frames[0]->ColorTable[d.Frames[0]->Pixels.back()]);
}

// A file cut at every length: nothing is read out of bounds, the parse ends
// where the data does, and what was complete is kept as it was.
void TestGifDecoder::cutAnywhere()
{
    const std::vector<quint8> a = Pattern(40, 30, 16, 0, 3);
    const std::vector<quint8> bpx = Pattern(20, 10, 16, 1);
    Builder b;
    b.Header(40, 30, Palette(16)).Netscape(2).Comment("hello").Control(1, 3).Image(0, 0, 40, 30, a);
    const qsizetype firstEnd = b.Bytes.size();
    // The second frame brings a local table, interlacing and a transparent index, so the cuts fall
    // inside each of these as well.
    b.Control(2, 3, 1).Image(10, 10, 20, 10, bpx, Palette(16), true);
    const qsizetype secondEnd = b.Bytes.size();
    b.Trailer();
    const QByteArray whole = b.Bytes;

    GifDecoder d;
    // One decoder takes all the cuts, so leftovers of an earlier Decode would show in a later one.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        const GifDecoder::Status s = d.Decode(whole.left(cut));
        // The three letters of the signature decide: one or two bytes are not a GIF, and from the
        // third on the result is Ok, even with the rest of the header cut off.
        if (cut == 0)
            QCOMPARE(s, GifDecoder::NoData);
        else if (cut < 3)
            QCOMPARE(s, GifDecoder::NotGif);
        else
            QCOMPARE(s, GifDecoder::Ok);
        // This holds up to the last cut, where only the one-byte trailer is lacking.
        if (cut >= 3)
            QVERIFY(d.Truncated);
        QVERIFY2(d.Frames.size() <= 2, qPrintable(QString::number(cut)));
        if (cut >= firstEnd) {
            QVERIFY2(d.Frames.size() >= 1, qPrintable(QString::number(cut)));
            QVERIFY(d.Frames[0]->Pixels == a);
        }
        if (cut == secondEnd - 1) // all but the terminator of the last data
            QVERIFY(d.Frames[1]->Pixels == bpx);
        // A second frame that was begun has its full number of pixels however little data came,
        // and its disposal comes from the control block before it.
        if (d.Frames.size() == 2) {
            QCOMPARE(d.Frames[1]->Pixels.size(), bpx.size());
            QCOMPARE(d.Frames[1]->Disposal, quint8(2));
        }
    }
    QCOMPARE(d.Decode(whole), GifDecoder::Ok);
    // The flag must go back to false after all the truncated files before.
    QVERIFY(!d.Truncated);
    QCOMPARE(d.Frames.size(), size_t(2));
}

void TestGifDecoder::badInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("frames");

    const QList<QRgb> pal = Palette(4);
    const std::vector<quint8> px = Pattern(6, 5, 4, 0);
    // Leaves out the trailer, so that each row can add its bad part after a good 6 by 5 frame.
    // That frame has to survive whatever follows.
    auto good = [&] {
        Builder b;
        b.Header(6, 5, pal).Image(0, 0, 6, 5, px);
        return b;
    };

    QTest::newRow("empty") << QByteArray() << int(GifDecoder::NoData) << 0;
    QTest::newRow("not a GIF") << QByteArray("\x89PNG\r\n\x1a\n....") << int(GifDecoder::NotGif) << 0;
    QTest::newRow("signature only") << QByteArray("GIF89a") << int(GifDecoder::Ok) << 0;
    QTest::newRow("no image block") << Builder().Header(8, 8, pal).Trailer().Bytes << int(GifDecoder::Ok) << 0;
    QTest::newRow("zero-sized screen, widened by its frame")
        << Builder().Header(0, 0, pal).Image(0, 0, 6, 5, px).Trailer().Bytes << int(GifDecoder::Ok) << 1;
    // A screen that is too large fails the whole file, whereas a frame that is too large, in the
    // next row, is dropped and the frames before it stay.
    QTest::newRow("absurd screen") << Builder().Header(65535, 65535, pal).Trailer().Bytes << int(GifDecoder::TooLarge) << 0;
    QTest::newRow("absurd frame after a good one")
        << good().RawImage(0, 0, 65535, 65535, gifenc::ImageData({1, 2, 3}, 2)).Trailer().Bytes << int(GifDecoder::Ok) << 1;
    // Frames without area still count, which makes 4. Their data has to be passed over although it
    // fills no pixel, or the last image would not be found.
    QTest::newRow("zero-sized frames")
        << good().RawImage(0, 0, 0, 5, gifenc::ImageData({1, 2, 3}, 2)).RawImage(3, 3, 7, 0, gifenc::ImageData({}, 2))
               .Image(1, 1, 2, 2, {0, 1, 2, 3}).Trailer().Bytes
        << int(GifDecoder::Ok) << 4;
    for (int size : {0, 1, 9, 12, 255}) {
        QByteArray data = gifenc::ImageData(px, 2);
        // The first byte of the image data is the code size. Only 2 to 8 are accepted, so the
        // frame is dropped for each of these.
        data[0] = char(size);
        QTest::addRow("code size %d", size) << good().RawImage(0, 0, 6, 5, data).Trailer().Bytes << int(GifDecoder::Ok) << 1;
    }
    {
        // First code after the clear is not a colour index.
        const QByteArray codes = gifenc::PackCodes({{4, 3}, {7, 3}, {1, 3}, {5, 3}});
        QTest::newRow("undefined first code") << good().RawImage(0, 0, 6, 5, QByteArray(1, 2) + gifenc::SubBlocks(codes)).Trailer().Bytes
                                              << int(GifDecoder::Ok) << 2;
    }
    {
        // Codes far beyond the next free entry, of every width.
        std::vector<std::pair<int, int>> codes = {{4, 3}, {1, 3}};
        for (int i = 0; i < 3000; ++i)
            codes.emplace_back(4095 - i, 12);
        QTest::newRow("codes beyond the table") << good().RawImage(0, 0, 100, 100, QByteArray(1, 2) + gifenc::SubBlocks(gifenc::PackCodes(codes))).Trailer().Bytes
                                                << int(GifDecoder::Ok) << 2;
    }
    {
        // No code ever yields a pixel, so the decode has to end with the data and not with a full
        // picture.
        std::vector<std::pair<int, int>> codes(5000, {4, 3});
        QTest::newRow("only clear codes") << good().RawImage(0, 0, 6, 5, QByteArray(1, 2) + gifenc::SubBlocks(gifenc::PackCodes(codes))).Trailer().Bytes
                                          << int(GifDecoder::Ok) << 2;
    }
    // The sub-block announces 255 bytes and 2 follow.
    QTest::newRow("sub-block past the end") << good().RawImage(0, 0, 6, 5, QByteArray("\x02\xFF\x01\x02", 4)).Bytes << int(GifDecoder::Ok) << 2;
    QTest::newRow("unknown extension label ends the parse")
        << good().Bytes.append("\x21\x77\x01\x00\x00", 5).append(Builder().Image(0, 0, 6, 5, px).Bytes) << int(GifDecoder::Ok) << 1;
    QTest::newRow("unknown block ends the parse")
        << good().Bytes.append('\x00').append(Builder().Image(0, 0, 6, 5, px).Bytes) << int(GifDecoder::Ok) << 1;
    {
        Builder b;
        b.Header(2, 2, pal);
        for (int i = 0; i < 300; ++i)
            b.Image(0, 0, 2, 2, {quint8(i & 3), 0, 1, 2});
        // The decoder keeps the first 256 frames and still reports Ok.
        QTest::newRow("300 frames") << b.Trailer().Bytes << int(GifDecoder::Ok) << 256;
    }
    // The flags byte 0x87 announces a local table of 256 colours, 768 bytes, of which 2 are there.
    // The frame is dropped, since its colours are not known.
    QTest::newRow("local table cut short") << good().Bytes.append(QByteArray("\x2C\0\0\0\0\x02\0\x02\0\x87\x01\x02", 12))
                                           << int(GifDecoder::Ok) << 1;
}

// Besides status and count, checks what must hold for any kept frame: its pixels match its size,
// it lies inside the image, and the memory stays within the budget.
void TestGifDecoder::badInput()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(int, frames);

    GifDecoder d;
    QCOMPARE(int(d.Decode(file)), status);
    QCOMPARE(int(d.Frames.size()), frames);
    QVERIFY(d.MemoryUsed() <= d.MemoryBudget);
    for (const auto &f : d.Frames) {
        QCOMPARE(f->Pixels.size(), size_t(f->Width) * size_t(f->Height));
        QVERIFY(f->Left + f->Width <= d.ImageWidth && f->Top + f->Height <= d.ImageHeight);
    }
    // Tells the rows that begin with the good 6 by 5 frame from those that have another first
    // frame.
    if (frames > 0 && d.Frames[0]->Width == 6 && d.Frames[0]->Height == 5)
        QVERIFY(d.Frames[0]->Pixels == Pattern(6, 5, 4, 0));
    // The compositor takes whatever the decoder kept.
    GifComposer c;
    // Runs for failed decodes too, so Start has to cope with a decoder that holds no frames.
    c.Start(d);
    for (int i = 1; i <= frames; ++i) {
        c.DrawFrame(i);
        c.DisposeFrame(i);
    }
}

void TestGifDecoder::progressAndAbort()
{
    // A frame above 100,000 pixels and wider than 320 reports every 32 rows.
    const int w = 400, h = 300;
    Builder b;
    b.Header(w, h, Palette(64)).Comment("x").Image(0, 0, w, h, Pattern(w, h, 64, 0)).Trailer();
    const QByteArray file = b.Bytes;

    struct Call { qint64 done, total; int percent; };
    QList<Call> calls;
    GifDecoder d;
    // The callback writes into calls, so it must be replaced or left unused once calls is gone.
    // Returning true lets the decode go on.
    d.OnProgress = [&](qint64 Done, qint64 Total, int Percent) {
        calls.append({Done, Total, Percent});
        return true;
    };
    QCOMPARE(d.Decode(file), GifDecoder::Ok);
    // Three blocks, the closing report, and the rows 0, 32, ..., 288.
    QCOMPARE(calls.size(), 3 + 1 + (h + 31) / 32);
    for (int i = 0; i < calls.size(); ++i) {
        QCOMPARE(calls[i].total, qint64(file.size()));
        QCOMPARE(calls[i].percent, int(calls[i].done * 100 / calls[i].total));
        if (i > 0)
            QVERIFY(calls[i].done >= calls[i - 1].done);
    }
    // The percentage is rounded down, so 100 is reached only when all bytes are done.
    QCOMPARE(calls.last().percent, 100);

    // Stopping at any report stops the decode.
    for (int stopAt : {0, 3, 6, int(calls.size()) - 1}) {
        int n = 0;
        // Answers true stopAt times and then false. It refers to n of this round, so each round
        // must set a new callback before it decodes.
        d.OnProgress = [&](qint64, qint64, int) { return n++ < stopAt; };
        QCOMPARE(d.Decode(file), GifDecoder::Aborted);
        // One call more than the allowed ones and none after the refusal. The last value of stopAt
        // refuses the closing report, which still counts as an abort.
        QCOMPARE(n, stopAt + 1);
    }
}

void TestGifDecoder::disposal_data()
{
    QTest::addColumn<int>("disposal");
    QTest::addColumn<bool>("someTransparent");
    // The first frame paints this pixel pal[1], the second pal[2], and the third does not touch
    // it, so its colour at the end depends on the disposal alone.
    QTest::addColumn<QRgb>("expected"); // pixel (1, 0) once the second frame is disposed and the third drawn

    const QList<QRgb> pal = Palette(4);
    QTest::newRow("none") << 0 << false << pal[2];
    QTest::newRow("keep") << 1 << false << pal[2];
    // Background means black here, or clear in a file with transparency, and not a colour from the
    // table.
    QTest::newRow("background, opaque file") << 2 << false << qRgb(0, 0, 0);
    QTest::newRow("background, transparent file") << 2 << true << qRgba(0, 0, 0, 0);
    QTest::newRow("previous") << 3 << false << pal[1];
    QTest::newRow("previous, transparent file") << 3 << true << pal[1];
}

void TestGifDecoder::disposal()
{
    QFETCH(int, disposal);
    QFETCH(bool, someTransparent);
    QFETCH(QRgb, expected);

    const QList<QRgb> pal = Palette(4);
    Builder b;
    b.Header(4, 1, pal).Image(0, 0, 4, 1, {1, 1, 1, 1}).Control(disposal, 1).Image(1, 0, 2, 1, {2, 2});
    if (someTransparent)
        b.Control(1, 1, 0);
    b.Image(2, 0, 1, 1, {3}).Trailer();

    GifDecoder d;
    QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
    QCOMPARE(d.Frames.size(), size_t(3));
    GifComposer c;
    c.Start(d);
    // The canvas is already clear before any frame is drawn, although only the third frame is
    // marked: the decision rests on the whole file.
    QCOMPARE(c.Image().pixel(0, 0), someTransparent ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0));
    for (int i = 1; i <= 3; ++i) {
        // A frame is disposed just before the next one is drawn, never right after its own
        // drawing. The first round passes 0, which is no frame and must do nothing.
        c.DisposeFrame(i - 1);
        c.DrawFrame(i);
        if (i == 2)
            QCOMPARE(c.Image().pixel(1, 0), pal[2]);
    }
    QCOMPARE(c.Image().pixel(0, 0), pal[1]);
    QCOMPARE(c.Image().pixel(1, 0), expected);
    QCOMPARE(c.Image().pixel(2, 0), pal[3]);
    // Pixels 0 and 3 lie outside the second frame, so its disposal must leave them alone.
    QCOMPARE(c.Image().pixel(3, 0), pal[1]);
}

void TestGifDecoder::transparentFrameKeepsWhatLiesUnder()
{
    const QList<QRgb> pal = Palette(4);
    Builder b;
    // The two frames have different transparent indices, 0 and 3, so each must be drawn with its
    // own.
    b.Header(3, 2, pal).Control(1, 1, 0).Image(0, 0, 3, 2, {0, 1, 0, 0, 0, 0}).Control(1, 1, 3).Image(0, 0, 3, 2, {3, 2, 2, 3, 3, 3}).Trailer();
    GifDecoder d;
    QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
    GifComposer c;
    c.Start(d);
    c.DrawFrame(1);
    c.DrawFrame(2);
    const QImage &img = c.Image();
    QCOMPARE(img.pixel(0, 0), qRgba(0, 0, 0, 0)); // transparent in both
    QCOMPARE(img.pixel(1, 0), pal[2]);            // covered by the second
    QCOMPARE(img.pixel(2, 0), pal[2]);
    QCOMPARE(img.pixel(0, 1), qRgba(0, 0, 0, 0));
}

// A frame with a table of its own is drawn in its colours; the frames around
// it keep the file's.
void TestGifDecoder::localTableOfALaterFrame()
{
    const QList<QRgb> global = Palette(4);
    // Differs from the global table at every index, so drawing with the wrong table cannot pass:
    // index 2 is (70, 80, 90) here and (79, 195, 207) there.
    const QList<QRgb> local = {qRgb(1, 2, 3), qRgb(40, 50, 60), qRgb(70, 80, 90), qRgb(100, 110, 120)};
    Builder b;
    b.Header(3, 1, global).Image(0, 0, 3, 1, {1, 1, 1}).Image(1, 0, 1, 1, {2}, local).Image(2, 0, 1, 1, {3}).Trailer();
    GifDecoder d;
    QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
    QVERIFY(!d.Frames[0]->HasLocalTable);
    QVERIFY(d.Frames[1]->HasLocalTable);
    // 2 bits stand for the 4 colours of a table.
    QCOMPARE(d.Frames[1]->LocalColorBits, 2);
    QCOMPARE(d.ColorBits, 2);
    GifComposer c;
    c.Start(d);
    for (int i = 1; i <= 3; ++i)
        c.DrawFrame(i);
    QCOMPARE(c.Image().pixel(0, 0), global[1]);
    QCOMPARE(c.Image().pixel(1, 0), local[2]);
    QCOMPARE(c.Image().pixel(2, 0), global[3]);
}

void TestGifDecoder::firstFrameBitmap()
{
    const QList<QRgb> pal = Palette(4);
    Builder b;
    // The frame lies at (2, 3) on a 10 by 10 screen, but the bitmap is only 3 by 2 and starts at
    // the frame's own corner.
    b.Header(10, 10, pal).Control(0, 1, 1).Image(2, 3, 3, 2, {0, 1, 2, 1, 1, 3}).Trailer();
    GifDecoder d;
    QCOMPARE(d.Decode(b.Bytes), GifDecoder::Ok);
    const QImage bmp = GifFirstFrameBitmap(d);
    QCOMPARE(bmp.size(), QSize(3, 2));
    QVERIFY(!bmp.hasAlphaChannel());
    // The frame's own pixels from the top-left corner, its transparent index
    // in the frame's transparent colour.
    QCOMPARE(bmp.pixel(0, 0), pal[0]);
    QCOMPARE(bmp.pixel(1, 0), pal[1]);
    QCOMPARE(bmp.pixel(2, 0), pal[2]);
    QCOMPARE(bmp.pixel(0, 1), pal[1]);
    QCOMPARE(bmp.pixel(2, 1), pal[3]);

    // A decoder that never decoded has no first frame, and the result is a null image.
    QVERIFY(GifFirstFrameBitmap(GifDecoder()).isNull());
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included below,
// after the class.
TAVRION_TEST_MAIN(TestGifDecoder)
#include "tst_gifdecoder.moc"
