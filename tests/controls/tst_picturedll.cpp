// The image readers: each format through its own reader, the colour depths
// with and without dithering, the shared colour table, the progress callback
// that can stop a read, and the depth asked for a screen.

#include "TestSupport.h"
#include "GifEncoder.h"

#include "controls/PictureDll.h"

#include <QPainter>
#include <QWidget>

namespace {

// Four flat colour quarters over a grey ramp: easy to check after a lossy save.
QImage TestPicture(int Width = 40, int Height = 30)
{
    // For the default 40 x 30 the quarters meet at x = 20 and y = 15. The picture has exactly four
    // colours, which the GIF writer and the exact-colour check in resolutions() build on.
    QImage img(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            QRgb c;
            if (y < Height / 2)
                c = x < Width / 2 ? qRgb(200, 30, 30) : qRgb(30, 160, 40);
            else
                c = x < Width / 2 ? qRgb(20, 40, 200) : qRgb(240, 240, 240);
            img.setPixel(x, y, c);
        }
    return img;
}

// The result is the largest difference in a single channel, and alpha is not looked at. (200, 30,
// 30) against (255, 0, 0) gives 55.
int Distance(QRgb A, QRgb B)
{
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
}

using Reader = bool (*)(const QString &, int, bool, QImage &, const TReadCallback &);

// The format is passed separately from the name, so a PNG can be saved as .jpg for the failure
// tests. A picture that cannot be saved ends the whole program, since the tests would have nothing
// to read.
QString Save(const QImage &Img, const QString &Name, const char *Format)
{
    const QString path = testsupport::NewFolder(QStringLiteral("pic")) + QLatin1Char('/') + Name;
    if (!Img.save(path, Format))
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// Qt writes no GIF: the test writer makes one of a picture of few colours.
QString SaveGif(const QImage &Img, const QString &Name)
{
    // Colours enter the table in the order they are first met, row by row, and each pixel stores
    // its position there. Positions are kept in one byte, so a picture may have at most 256
    // colours. TestPicture gives indexes 0 and 1 in the upper half and 2 and 3 in the lower.
    QList<QRgb> colors;
    std::vector<quint8> px;
    for (int y = 0; y < Img.height(); ++y)
        for (int x = 0; x < Img.width(); ++x) {
            const QRgb c = Img.pixel(x, y);
            if (!colors.contains(c))
                colors.append(c);
            px.push_back(quint8(colors.indexOf(c)));
        }
    gifenc::Builder b;
    b.Header(Img.width(), Img.height(), colors).Image(0, 0, Img.width(), Img.height(), px).Trailer();
    return testsupport::WriteFile(QStringLiteral("gif/") + Name, b.Bytes);
}

} // namespace

// Qt Test can hold a function pointer in a data column only once its type is declared as a
// metatype. The declaration has to stand outside the unnamed namespace and before the first
// addColumn<Reader>.
Q_DECLARE_METATYPE(Reader)

class TestPictureDll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readers_data();
    void readers();
    void failedReadLeavesTheBitmap_data();
    void failedReadLeavesTheBitmap();
    void resolutions_data();
    void resolutions();
    void ditherSpreadsTheError();
    void imagePaletteAtEightBits();
    void alphaKeptInTrueColour();
    void callbackReportsAndStops();
    void longFileName();
    void screenColorBits_data();
    void screenColorBits();
};

void TestPictureDll::readers_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("tolerance");
    // Only JPEG loses colour when saved, so it alone gets a tolerance. The other formats must give
    // the exact pixels back.
    QTest::newRow("jpg") << Reader(&ReadJpgFile) << QStringLiteral("jpg") << 24;
    QTest::newRow("png") << Reader(&ReadPngFile) << QStringLiteral("png") << 0;
    QTest::newRow("bmp") << Reader(&ReadBmpFile) << QStringLiteral("bmp") << 0;
    QTest::newRow("gif") << Reader(&ReadGifFile) << QStringLiteral("gif") << 0;
}

void TestPictureDll::readers()
{
    QFETCH(Reader, reader);
    QFETCH(QString, format);
    QFETCH(int, tolerance);

    const QImage original = TestPicture();
    const QString path = format == QLatin1String("gif")
        ? SaveGif(original, QStringLiteral("a.gif"))
        : Save(original, QStringLiteral("a.") + format, format.toLatin1().constData());
    QImage bitmap;
    QVERIFY(reader(path, 24, true, bitmap, nullptr));
    QCOMPARE(bitmap.size(), original.size());
    // One point is taken well inside each quarter, because JPEG blurs colours where two quarters
    // meet.
    for (QPoint p : {QPoint(5, 5), QPoint(35, 5), QPoint(5, 25), QPoint(35, 25)})
        QVERIFY2(Distance(bitmap.pixel(p), original.pixel(p)) <= tolerance, qPrintable(format));
}

// The readers judge a file by its content: a valid PNG handed to the JPEG, GIF or BMP reader fails
// just as a missing file or plain text does.
void TestPictureDll::failedReadLeavesTheBitmap_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("path");
    const QString png = Save(TestPicture(), QStringLiteral("really-a-png.jpg"), "png");
    QTest::newRow("missing file") << Reader(&ReadPngFile) << testsupport::ScratchFolder() + QStringLiteral("/none.png");
    QTest::newRow("png given to the jpeg reader") << Reader(&ReadJpgFile) << png;
    QTest::newRow("png given to the gif reader") << Reader(&ReadGifFile) << png;
    QTest::newRow("png given to the bmp reader") << Reader(&ReadBmpFile) << png;
    QTest::newRow("not a picture") << Reader(&ReadPngFile) << testsupport::WriteFile(QStringLiteral("text.png"), "hello");
}

void TestPictureDll::failedReadLeavesTheBitmap()
{
    QFETCH(Reader, reader);
    QFETCH(QString, path);
    // The read is asked for 8 bits, the depth that works with ImagePalette, so the test can tell
    // that a failed read changes neither the shared table nor the caller's bitmap.
    ImagePalette = {qRgb(1, 2, 3)};
    QImage bitmap(3, 3, QImage::Format_RGB32);
    bitmap.fill(qRgb(9, 9, 9));
    const QImage before = bitmap;
    QVERIFY(!reader(path, 8, true, bitmap, nullptr));
    QCOMPARE(bitmap, before);
    QCOMPARE(ImagePalette, QList<QRgb>{qRgb(1, 2, 3)});
    ImagePalette.clear();
}

// A maxColors of 0 means true colour with no limit. Otherwise it is two to the power of the depth,
// except for resolution 0, which stands for the 16 fixed VGA colours.
void TestPictureDll::resolutions_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("dither");
    QTest::addColumn<int>("maxColors");
    QTest::addColumn<bool>("vga");
    for (bool dither : {false, true}) {
        const char *d = dither ? "dithered" : "plain";
        QTest::addRow("0 %s", d) << 0 << dither << 16 << true;
        QTest::addRow("1 %s", d) << 1 << dither << 2 << false;
        QTest::addRow("4 %s", d) << 4 << dither << 16 << false;
        QTest::addRow("8 %s", d) << 8 << dither << 256 << false;
        QTest::addRow("24 %s", d) << 24 << dither << 0 << false;
    }
}

void TestPictureDll::resolutions()
{
    QFETCH(int, resolution);
    QFETCH(bool, dither);
    QFETCH(int, maxColors);
    QFETCH(bool, vga);

    // A picture of many colours: a hue and brightness ramp.
    QImage many(64, 64, QImage::Format_RGB32);
    // Hue runs from 0 to 359 across the picture and brightness from 64 to 64 + 63 * 3 = 253 down
    // it, so both stay in range and there are far more colours than an indexed picture can hold.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            many.setPixel(x, y, QColor::fromHsv(x * 359 / 63, 255, 64 + y * 3).rgb());
    const QString path = Save(many, QStringLiteral("many.png"), "png");
    QImage bitmap;
    QVERIFY(ReadPngFile(path, resolution, dither, bitmap));
    QCOMPARE(bitmap.size(), many.size());
    // True colour must be exact. The conversion only evens out the pixel format, since the reader
    // may return a different one from RGB32.
    if (maxColors == 0) {
        QCOMPARE(bitmap.convertToFormat(QImage::Format_RGB32), many);
        return;
    }
    QCOMPARE(bitmap.format(), QImage::Format_Indexed8);
    QVERIFY(bitmap.colorCount() <= maxColors);
    // The lower bound makes sure the table is put to use: exactly 2 colours for black and white,
    // exactly 16 for the 16-colour depths and at least 16 for 256.
    QVERIFY(bitmap.colorCount() >= std::min(maxColors, 16));
    if (vga) {
        for (QRgb c : {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(192, 192, 192), qRgb(0, 255, 255), qRgb(255, 255, 255)})
            QVERIFY(bitmap.colorTable().contains(c));
    }
    // Near enough on average: the chosen colours follow the picture (black
    // and white is checked on a grey of its own below).
    if (maxColors == 2)
        return;
    // The mean is taken over all 4096 pixels, because single pixels can be far off, above all with
    // dithering. Sixteen colours may miss by less than 70 on average, 256 by less than 12.
    qint64 error = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            error += Distance(bitmap.pixel(x, y), many.pixel(x, y));
    const int mean = int(error / (64 * 64));
    QVERIFY2(mean < (maxColors == 16 ? 70 : 12), qPrintable(QString::number(mean)));

    // A picture that has no more colours than asked keeps them exactly.
    if (!vga) {
        // Black and white has already returned, so four colours fit in what is left. The VGA depth
        // is left out because its table is fixed and does not follow the picture.
        const QString flat = Save(TestPicture(), QStringLiteral("flat.png"), "png");
        QVERIFY(ReadPngFile(flat, resolution, dither, bitmap));
        QCOMPARE(bitmap.colorCount(), 4);
        QCOMPARE(bitmap.convertToFormat(QImage::Format_RGB32), TestPicture());
    }
}

void TestPictureDll::ditherSpreadsTheError()
{
    QImage grey(32, 32, QImage::Format_RGB32);
    grey.fill(qRgb(100, 100, 100));
    const QString path = Save(grey, QStringLiteral("grey.bmp"), "bmp");
    auto whiteShare = [&](bool Dither) {
        QImage bitmap;
        // A QVERIFY cannot be used in a lambda that returns a number. The value -1 lies outside
        // both expected results, so a failed read still fails the test.
        if (!ReadBmpFile(path, 1, Dither, bitmap))
            return -1.0;
        int white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                white += bitmap.pixel(x, y) == qRgb(255, 255, 255);
        return white / 1024.0;
    };
    QCOMPARE(whiteShare(false), 0.0);
    // About 402 of the 1024 pixels should be white. The limits leave room for the way a particular
    // dithering pattern falls at the edges.
    const double share = whiteShare(true);
    QVERIFY2(share > 0.33 && share < 0.45, qPrintable(QString::number(share))); // 100/255 = 0.39
}

// At 8 bits a filled ImagePalette replaces the table made from the picture, entry for entry, and
// each pixel takes the nearest colour: (200, 30, 30) becomes pure red and (240, 240, 240) becomes
// white.
void TestPictureDll::imagePaletteAtEightBits()
{
    const QString path = Save(TestPicture(), QStringLiteral("p.png"), "png");
    ImagePalette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QImage bitmap;
    QVERIFY(ReadPngFile(path, 8, false, bitmap));
    QCOMPARE(bitmap.colorTable(), ImagePalette);
    QCOMPARE(bitmap.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(bitmap.pixel(35, 25), qRgb(255, 255, 255));
    // Other depths do not use it.
    QVERIFY(ReadPngFile(path, 4, false, bitmap));
    QCOMPARE(bitmap.pixel(5, 5), qRgb(200, 30, 30));
    // The table is shared by the whole program and, left filled, would decide the colours of the
    // next 8-bit read.
    ImagePalette.clear();
}

void TestPictureDll::alphaKeptInTrueColour()
{
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // The one visible pixel is fully opaque, so its colour comes back exactly even if the reader
    // stores colours multiplied by alpha.
    img.setPixel(2, 2, qRgba(10, 200, 30, 255));
    const QString path = Save(img, QStringLiteral("alpha.png"), "png");
    QImage bitmap;
    QVERIFY(ReadPngFile(path, 24, true, bitmap));
    QVERIFY(bitmap.hasAlphaChannel());
    QCOMPARE(qAlpha(bitmap.pixel(0, 0)), 0);
    QCOMPARE(bitmap.pixel(2, 2), qRgba(10, 200, 30, 255));
}

void TestPictureDll::callbackReportsAndStops()
{
    const QString path = Save(TestPicture(400, 300), QStringLiteral("big.bmp"), "bmp");
    QList<int> seen;
    QImage bitmap;
    QVERIFY(ReadBmpFile(path, 24, false, bitmap, [&](int Percent) {
        seen.append(Percent);
        return 1;
    }));
    QVERIFY(seen.size() > 2);
    QCOMPARE(seen.last(), 100);
    // The percentages may repeat but never go back, and the last one is 100.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));

    // The read is refused at the first call, at the second and at the last, where the file is all
    // but done. Each time it must fail and leave the bitmap empty.
    for (int stopAt : {0, 1, int(seen.size()) - 1}) {
        int calls = 0;
        QImage untouched;
        // The count rises with each call, so stopAt calls are allowed and the next one is refused.
        // With stopAt = 1 the answers are 1 and then 0, which makes two calls, and the check below
        // shows that none follows the refusal.
        QVERIFY(!ReadBmpFile(path, 24, false, untouched, [&](int) { return calls++ < stopAt ? 1 : 0; }));
        QVERIFY(untouched.isNull());
        QCOMPARE(calls, stopAt + 1);
    }
}

// A path longer than 255 characters is read whole.
void TestPictureDll::longFileName()
{
    QString folder = testsupport::NewFolder(QStringLiteral("long"));
    // Each round adds 61 characters until the folder alone has at least 300. The length is spread
    // over several levels because file systems commonly limit a single name to 255.
    while (folder.size() < 300)
        folder += QStringLiteral("/") + QString(60, QLatin1Char('d'));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/picture.png");
    QVERIFY(TestPicture().save(path, "png"));
    QImage bitmap;
    QVERIFY(ReadPngFile(path, 24, false, bitmap));
    QCOMPARE(bitmap.size(), QSize(40, 30));
}

void TestPictureDll::screenColorBits_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("expected");
    // The rows sit on both sides of each step: up to 4 bits gives 4, from 5 to 15 gives 8, and 16
    // or more gives 24.
    const int table[][2] = {{1, 4}, {4, 4}, {5, 8}, {7, 8}, {8, 8}, {9, 8}, {15, 8}, {16, 24}, {24, 24}, {32, 24}};
    for (auto [bits, expected] : table)
        QTest::addRow("%d bits", bits) << bits << expected;
}

void TestPictureDll::screenColorBits()
{
    QFETCH(int, bits);
    QFETCH(int, expected);
    QCOMPARE(ScreenColorBits(bits), expected);

    QWidget w;
    // Given a widget or an image, the function must answer as it does for that device's own depth.
    // The one-bit image therefore gives 4, the lowest answer in the table.
    QCOMPARE(ScreenColorBits(&w), ScreenColorBits(w.depth()));
    QImage mono(4, 4, QImage::Format_Mono);
    QCOMPARE(ScreenColorBits(&mono), 4);
}

TAVRION_TEST_MAIN(TestPictureDll)
#include "tst_picturedll.moc"
