// The picture box: reading by extension and its messages, where the picture
// goes (plain, centred, stretched, stretched keeping its proportions), auto
// size, the text over the picture, the load-progress routine, and a form that
// shows one picture of each format.

#include "TestSupport.h"
#include "GifEncoder.h"

#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

namespace {

// RGB32 carries no alpha, so a picture made here counts as opaque when the box decides whether it
// covers its whole area.
QImage Solid(int Width, int Height, QRgb Color)
{
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(Color);
    return img;
}

// Img is written into memory in the named format. The format is given apart from any file name, so
// a caller can store PNG bytes under a .jpg name.
QByteArray Encoded(const QImage &Img, const char *Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Img.save(&buffer, Format);
    return bytes;
}

// Every pixel has index 0, which is Color. The black second entry of the colour table is used by
// no pixel.
QByteArray SolidGif(int Width, int Height, QRgb Color)
{
    gifenc::Builder b;
    b.Header(Width, Height, {Color, qRgb(0, 0, 0)})
        .Image(0, 0, Width, Height, std::vector<quint8>(size_t(Width * Height), 0))
        .Trailer();
    return b.Bytes;
}

// The static makes the folder once, on the first call, and the tests of this program then share
// it. Two tests that put a file under the same name would therefore use the same path.
QString Folder()
{
    static const QString folder = testsupport::NewFolder(QStringLiteral("pictures"));
    return folder;
}

QString Put(const QString &Name, const QByteArray &Bytes)
{
    // WriteFile is given a name relative to the scratch folder, while Folder() yields a full path,
    // so the path is made relative first. The returned path is what the tests load from.
    return testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(Folder() + QLatin1Char('/') + Name), Bytes);
}

} // namespace

// Qt Test runs each slot ending in _data first and then calls the slot of the same name once per
// row. The tests build their own boxes, but PictureLoadProgress and ImagePalette are shared by the
// whole program, so a test that sets one has to put it back before it ends.
class TestPictureBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imageName_data();
    void imageName();
    void readResolution_data();
    void readResolution();
    void pictureRect_data();
    void pictureRect();
    void ratioPaint();
    void stretchModesExcludeEachOther();
    void autoSize();
    void seeThroughPicture();
    void textOverlay();
    void loadProgressRoutine();
    void palette();
    void formShowsEveryFormat();
};

// The expected size tells three outcomes apart. 20 x 10 means the file was read, 3 x 3 means the
// extension chose no reader and the old picture stayed, and 0 x 0 means a reader was chosen and
// failed, which empties the picture and shows a message.
void TestPictureBox::imageName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("picture"); // the picture after the load; (3, 3) is the one before
    QTest::addColumn<QString>("message");

    const QImage red = Solid(20, 10, qRgb(220, 20, 20));
    QTest::newRow("bmp") << "a.bmp" << Encoded(red, "bmp") << QSize(20, 10) << QString();
    QTest::newRow("png") << "a.png" << Encoded(red, "png") << QSize(20, 10) << QString();
    QTest::newRow("gif") << "a.gif" << SolidGif(20, 10, qRgb(220, 20, 20)) << QSize(20, 10) << QString();
    QTest::newRow("jpg") << "a.jpg" << Encoded(red, "jpg") << QSize(20, 10) << QString();
    QTest::newRow("upper-case extension") << "B.PNG" << Encoded(red, "png") << QSize(20, 10) << QString();
    QTest::newRow(".bmpx reads as a bitmap") << "a.bmpx" << Encoded(red, "bmp") << QSize(20, 10) << QString();
    QTest::newRow(".jpeg is not read") << "a.jpeg" << Encoded(red, "jpg") << QSize(3, 3) << QString();
    QTest::newRow("no extension") << "FILE NOT FOUND" << QByteArray() << QSize(3, 3) << QString();
    // The only dot belongs to the folder, so the file itself has no extension. The file does exist
    // here, which shows that the box leaves it alone because of its name and not because it is
    // missing.
    QTest::newRow("dot in a folder name") << "dir.png/file" << QByteArray("x") << QSize(3, 3) << QString();
    QTest::newRow("missing png") << "missing.png" << QByteArray() << QSize(0, 0) << "Reading png file failed";
    QTest::newRow("bad gif") << "bad.gif" << QByteArray("not a gif") << QSize(0, 0) << "Reading gif file failed";
    QTest::newRow("bad bmp") << "bad.bmp" << QByteArray("BM") << QSize(0, 0) << "Reading bmp file failed";
    // The extension picks the reader, not the content. A valid PNG under a .jpg name goes to the
    // JPEG reader, fails there, and the message names jpg.
    QTest::newRow("png named jpg") << "png.jpg" << Encoded(red, "png") << QSize(0, 0) << "Reading jpg file failed";
}

void TestPictureBox::imageName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, picture);
    QFETCH(QString, message);

    // Empty bytes stand for a file that is not there: the path is put together but nothing is
    // written.
    const QString path = bytes.isEmpty() ? Folder() + QLatin1Char('/') + name : Put(name, bytes);
    // The script must exist before the load, since the message box appears inside SetImageName. An
    // answer is queued only for rows that expect a message, so a message in another row is caught
    // by the checks on messages() and unexpected().
    platform::DialogScript script;
    if (!message.isEmpty())
        script.answer(platform::IDOK);
    TPictureBox box;
    // A 3 x 3 picture is a size no test file has, so finding it afterwards proves that the load
    // did not touch the picture.
    box.SetPicture(Solid(3, 3, qRgb(1, 2, 3)));
    box.SetImageName(path);
    // The name is given back in upper case, although the file was opened under the name as passed.
    // On a file system that tells case apart, the returned name may not open the same file.
    QCOMPARE(box.ImageName(), path.toUpper());
    QCOMPARE(box.Picture().size(), picture);
    // JPEG does not keep colours exactly, so the middle pixel may be up to 15 off in red, and
    // green and blue only have to stay under 40.
    if (picture == QSize(20, 10)) {
        const QRgb c = box.Picture().pixel(10, 5);
        QVERIFY(qAbs(qRed(c) - 220) < 16 && qGreen(c) < 40 && qBlue(c) < 40);
    }
    QCOMPARE(script.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(script.unexpected(), 0);
    if (!message.isEmpty()) {
        // Taking the first entry is possible because the comparison of messages() above has
        // already left the test if no message was shown.
        QCOMPARE(script.asked().first().caption, platform::LoadStr(5000));
        QCOMPARE(script.asked().first().flags, unsigned(platform::MB_OK | platform::MB_ICONINFORMATION));
    }
}

void TestPictureBox::readResolution_data()
{
    QTest::addColumn<int>("res");
    QTest::addColumn<bool>("dither");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("whites"); // white pixels of the grey picture; -1: some, neither none nor all

    const int screen = ScreenColorBits(nullptr);
    QTest::newRow("automatic") << int(lAutoMatic) << true << screen << (screen == 24 ? 0 : -1);
    QTest::newRow("true colour") << int(lColorTrue) << true << 24 << 0;
    QTest::newRow("256 colours") << int(lColor256) << true << 8 << 0;
    QTest::newRow("16 colours") << int(lColor16) << true << 4 << 0;
    // Zero is a depth of its own here: it asks for the fixed VGA colours, and the result is still
    // an indexed picture.
    QTest::newRow("VGA") << int(lColorVga) << false << 0 << 0;
    // Grey 100 is 100/255 = 0.39 of full brightness. Dithering turns that into roughly 100 white
    // pixels out of 256, and without it each pixel goes to the nearer black, so the plain row
    // expects none.
    QTest::newRow("black and white, dithered") << int(lMonoChrome) << true << 1 << -1;
    QTest::newRow("black and white, plain") << int(lMonoChrome) << false << 1 << 0;
}

// ImageReadRes and ImageDither are what the readers are asked for.
void TestPictureBox::readResolution()
{
    QFETCH(int, res);
    QFETCH(bool, dither);
    QFETCH(int, bits);
    QFETCH(int, whites);

    const QString path = Put(QStringLiteral("grey.bmp"), Encoded(Solid(16, 16, qRgb(100, 100, 100)), "bmp"));
    TPictureBox box;
    QCOMPARE(box.ImageReadRes(), lAutoMatic);
    QVERIFY(box.ImageDither);
    // Resolution and dithering have to be set before SetImageName, because they take effect while
    // the file is read.
    box.SetImageReadRes(TLoadResolution(res));
    box.ImageDither = dither;
    QCOMPARE(box.ReadResolution(), bits);
    box.SetImageName(path);
    const QImage &pic = box.Picture();
    QCOMPARE(pic.size(), QSize(16, 16));
    // Depths 0, 1, 4 and 8 all arrive as Indexed8. Even black and white is stored with one byte
    // per pixel and a table of two colours, not as a one-bit format.
    QCOMPARE(pic.format() == QImage::Format_Indexed8, bits <= 8);
    if (bits == 1)
        QCOMPARE(pic.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            white += pic.pixel(x, y) == qRgb(255, 255, 255);
    if (whites < 0)
        QVERIFY(white > 0 && white < 256);
    else
        QCOMPARE(white, whites);
}

// The control is 100 x 100 and a border takes one pixel on each side, leaving a client area of 98
// x 98. With LibraryPalette off the picture is drawn by other rules, which the last three rows
// cover.
void TestPictureBox::pictureRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("libraryPalette");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QRect>("expected");

    // The width decides: 100/200 halves the picture to 100 x 50, and the 50 rows left over are
    // split into 25 above and 25 below.
    QTest::newRow("ratio, wide") << QSize(200, 100) << "ratio" << true << false << QRect(0, 25, 100, 50);
    QTest::newRow("ratio, tall") << QSize(100, 200) << "ratio" << true << false << QRect(25, 0, 50, 100);
    QTest::newRow("ratio, small grows") << QSize(10, 5) << "ratio" << true << false << QRect(0, 25, 100, 50);
    // The picture becomes 98 x 49 and the space above it is (98 - 49) / 2 = 24.5, which is rounded
    // up to 25.
    QTest::newRow("ratio, border") << QSize(200, 100) << "ratio" << true << true << QRect(0, 25, 98, 49);
    QTest::newRow("plain") << QSize(20, 10) << "plain" << true << false << QRect(0, 0, 20, 10);
    QTest::newRow("centred") << QSize(20, 10) << "center" << true << false << QRect(40, 45, 20, 10);
    // A picture wider than the control is centred too, so its left edge is negative: (100 - 130) /
    // 2 = -15.
    QTest::newRow("centred, larger") << QSize(130, 10) << "center" << true << false << QRect(-15, 45, 130, 10);
    QTest::newRow("centred in the client area") << QSize(20, 10) << "center" << true << true << QRect(39, 44, 20, 10);
    QTest::newRow("stretched") << QSize(20, 10) << "stretch" << true << false << QRect(0, 0, 100, 100);
    QTest::newRow("canvas drawing: ratio ignored") << QSize(200, 100) << "ratio" << false << false << QRect(0, 0, 200, 100);
    // Centring here uses the full 100 x 100 in spite of the border, giving (100 - 20) / 2 = 40,
    // where the row with the library palette gives (98 - 20) / 2 = 39. Stretching in the next row
    // does use the 98 x 98 client area.
    QTest::newRow("canvas drawing: centred in the control") << QSize(20, 10) << "center" << false << true << QRect(40, 45, 20, 10);
    QTest::newRow("canvas drawing: stretched") << QSize(20, 10) << "stretch" << false << true << QRect(0, 0, 98, 98);
}

void TestPictureBox::pictureRect()
{
    QFETCH(QSize, picture);
    QFETCH(QString, mode);
    QFETCH(bool, libraryPalette);
    QFETCH(bool, border);
    QFETCH(QRect, expected);

    TPictureBox box;
    box.resize(100, 100);
    box.LibraryPalette = libraryPalette;
    box.SetBorderStyle(border ? bsSingle : bsNone);
    box.SetCenter(mode == QLatin1String("center"));
    box.SetStretch(mode == QLatin1String("stretch"));
    // In the stretch rows this call passes false after Stretch was turned on. Switching the ratio
    // mode off must leave Stretch as it is, or those rows would get the plain rectangle.
    box.SetStretchRatio(mode == QLatin1String("ratio"));
    // Without a picture the rectangle is null in each mode, the stretching ones included.
    QVERIFY(box.PictureRect().isNull());
    box.SetPicture(Solid(picture.width(), picture.height(), qRgb(0, 0, 200)));
    QCOMPARE(box.PictureRect(), expected);
}

// The picture is halved to 100 x 50 and fills rows 25 to 74, leaving bands in the control's colour
// above and below. The two differently coloured halves also show that it is scaled whole and not
// cut off at the control's edge.
void TestPictureBox::ratioPaint()
{
    TPictureBox box;
    box.resize(100, 100);
    box.SetColor(QColor(255, 255, 0));
    box.SetStretchRatio(true);
    QImage pic = Solid(200, 100, qRgb(0, 0, 200));
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            pic.setPixel(x, y, qRgb(0, 150, 0));
    box.SetPicture(pic);
    const QImage shot = box.grab().toImage();
    QCOMPARE(shot.pixel(50, 10), qRgb(255, 255, 0)); // band above
    QCOMPARE(shot.pixel(25, 30), qRgb(0, 0, 200));   // left half of the picture
    QCOMPARE(shot.pixel(75, 70), qRgb(0, 150, 0));   // right half
    QCOMPARE(shot.pixel(50, 90), qRgb(255, 255, 0)); // band below
}

// Turning one mode on turns the other off. Turning the ratio mode off again does not bring back
// the Stretch it replaced.
void TestPictureBox::stretchModesExcludeEachOther()
{
    TPictureBox box;
    box.SetStretchRatio(true);
    box.SetStretch(true);
    QVERIFY(box.Stretch());
    QVERIFY(!box.StretchRatio());
    box.SetStretchRatio(true);
    QVERIFY(!box.Stretch());
    QVERIFY(box.StretchRatio());
    box.SetStretchRatio(false);
    QVERIFY(!box.Stretch());
}

// Auto size works in either order: a new picture resizes a box that has it on, and turning it on
// fits the box to the picture already there. An empty picture leaves the default 105 x 105.
void TestPictureBox::autoSize()
{
    TPictureBox box;
    QCOMPARE(box.size(), QSize(105, 105));
    box.SetAutoSize(true);
    box.SetPicture(QImage());
    QCOMPARE(box.size(), QSize(105, 105));
    box.SetPicture(Solid(32, 16, qRgb(5, 5, 5)));
    QCOMPARE(box.size(), QSize(32, 16));
    // WA_OpaquePaintEvent promises Qt that the widget paints each of its pixels, so Qt skips the
    // background. That holds here because an opaque picture fills the box, but not for the 40 x 12
    // picture in a 105 x 105 box below.
    QVERIFY(box.testAttribute(Qt::WA_OpaquePaintEvent));

    TPictureBox later;
    later.SetPicture(Solid(40, 12, qRgb(5, 5, 5)));
    QCOMPARE(later.size(), QSize(105, 105));
    QVERIFY(!later.testAttribute(Qt::WA_OpaquePaintEvent));
    later.SetAutoSize(true);
    QCOMPARE(later.size(), QSize(40, 12));
}

// A picture with transparent parts, the size of the control: the control's
// colour shows through them.
void TestPictureBox::seeThroughPicture()
{
    QImage pic(20, 20, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    for (int x = 0; x < 10; ++x)
        pic.setPixel(x, 5, qRgb(0, 0, 200));
    const QString path = Put(QStringLiteral("alpha.png"), Encoded(pic, "png"));

    TPictureBox box;
    box.SetColor(QColor(250, 250, 0));
    // A fixed true-colour depth keeps the alpha channel and makes the test independent of the
    // depth of the screen.
    box.SetImageReadRes(lColorTrue);
    box.SetAutoSize(true);
    box.SetImageName(path);
    QCOMPARE(box.size(), QSize(20, 20));
    QVERIFY(box.Picture().hasAlphaChannel());
    // The picture is as large as the box but does not hide what is behind it. With the attribute
    // set, the transparent parts would show leftover pixels in place of the control's colour.
    QVERIFY(!box.testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage shot = box.grab().toImage();
    QCOMPARE(shot.pixel(2, 5), qRgb(0, 0, 200));
    QCOMPARE(shot.pixel(15, 15), qRgb(250, 250, 0));
}

void TestPictureBox::textOverlay()
{
    TPictureBox box;
    box.resize(120, 120);
    const QColor face(255, 255, 255);
    box.SetColor(face);
    QPalette pal = box.palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    box.setPalette(pal);
    // A size in pixels keeps the text equally large at any screen resolution, so that it fits the
    // quarter that is counted.
    QFont font = box.font();
    font.setPixelSize(20);
    box.setFont(font);
    int painted = 0;
    // QCOMPARE leaves only this lambda when it fails, so a wrong sender is recorded as a failure
    // and also keeps painted from rising.
    box.OnPaint = [&](QObject *Sender) {
        QCOMPARE(Sender, &box);
        ++painted;
    };
    box.SetText(QStringLiteral("WWWW"));
    box.SetTextLeft(60);
    box.SetTextTop(60);
    box.SetTextShadow(true);
    box.TextShadowColor = QColor(255, 0, 0);

    // Counts the pixels of one colour left or right of x = 60, above or
    // below y = 60.
    auto count = [](const QImage &Shot, QRgb Color, bool Right, bool Below) {
        int n = 0;
        // The ranges are half open, so row and column 60 belong to the lower and right quarters
        // and no pixel is counted twice. Only exact matches count, which leaves out the blended
        // pixels at the edges of smoothed letters.
        for (int y = Below ? 60 : 0; y < (Below ? 120 : 60); ++y)
            for (int x = Right ? 60 : 0; x < (Right ? 120 : 60); ++x)
                n += Shot.pixel(x, y) == Color;
        return n;
    };
    QImage shot = box.grab().toImage();
    QVERIFY(painted > 0);
    QVERIFY(count(shot, qRgb(0, 0, 255), true, true) > 20); // the text, right of and below its point
    QVERIFY(count(shot, qRgb(255, 0, 0), true, true) > 5);  // its shadow
    QCOMPARE(count(shot, qRgb(0, 0, 255), true, false), 0);

    // Turned a quarter counter-clockwise the line runs upwards.
    box.SetTextRotate(90);
    // Turning about the text point (60, 60) sends the line's rightward run upwards and its
    // downward height to the right, so the text moves from the lower right quarter to the upper
    // right one.
    shot = box.grab().toImage();
    QVERIFY(count(shot, qRgb(0, 0, 255), true, false) > 20);
    QCOMPARE(count(shot, qRgb(0, 0, 255), true, true), 0);

    // An opaque text background in the control's colour hides the picture under it.
    box.SetTextRotate(0);
    box.SetTextShadow(false);
    // The green picture covers the whole box, so pixels in the control's colour can only come from
    // the text background. The upper left quarter, which has no text, must have none.
    box.SetPicture(Solid(120, 120, qRgb(0, 200, 0)));
    box.SetTextTransParent(false);
    shot = box.grab().toImage();
    QVERIFY(count(shot, face.rgb(), true, true) > 20);
    QCOMPARE(count(shot, face.rgb(), false, false), 0);
}

void TestPictureBox::loadProgressRoutine()
{
    // The picture is large enough for the reader to report progress more than once.
    QImage big(300, 300, QImage::Format_RGB32);
    big.fill(qRgb(10, 20, 30));
    const QString path = Put(QStringLiteral("big.bmp"), Encoded(big, "bmp"));

    QList<int> seen;
    // Returning 1 lets the read go on and returning 0 stops it.
    PictureLoadProgress = [&](int Percent) {
        seen.append(Percent);
        return 1;
    };
    platform::DialogScript script;
    TPictureBox box;
    box.SetImageName(path);
    QCOMPARE(box.Picture().size(), QSize(300, 300));
    QVERIFY(seen.size() > 1);
    QCOMPARE(seen.last(), 100);

    // Stopped by the routine: an empty picture, and no message.
    PictureLoadProgress = [](int) { return 0; };
    // Setting the same name again reads the file again. The picture from the first load is
    // replaced by an empty one when the read is stopped.
    box.SetImageName(path);
    QVERIFY(box.Picture().isNull());
    QCOMPARE(script.messages(), QStringList());
    // The routine is global. If it stayed in place, it would stop the loads of
    // formShowsEveryFormat as well.
    PictureLoadProgress = nullptr;
}

// Three sources are tried in turn: with LibraryPalette on, as it is by default, the answer is
// empty; with it off, it is the picture's own colour table, unless ImagePalette holds colours,
// which then come first.
void TestPictureBox::palette()
{
    TPictureBox box;
    QImage indexed = Solid(4, 4, qRgb(9, 9, 9)).convertToFormat(QImage::Format_Indexed8);
    box.SetPicture(indexed);
    QCOMPARE(box.GetPalette(), QList<QRgb>());
    box.LibraryPalette = false;
    QCOMPARE(box.GetPalette(), indexed.colorTable());
    ImagePalette = {qRgb(1, 1, 1), qRgb(2, 2, 2)};
    QCOMPARE(box.GetPalette(), ImagePalette);
    ImagePalette.clear();
}

// A form as the dialogs build it: picture boxes reading JPEG, PNG and BMP
// files, and a GIF decoded by an invisible animation control whose first
// frame becomes a picture box's picture.
void TestPictureBox::formShowsEveryFormat()
{
    const QRgb colors[4] = {qRgb(230, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 230), qRgb(240, 200, 20)};
    QWidget form;
    form.resize(4 * 60, 60);
    TPictureBox *boxes[4];
    for (int i = 0; i < 4; ++i) {
        // The form owns the boxes and the animation control as their parent and deletes them when
        // it goes out of scope.
        boxes[i] = new TPictureBox(&form);
        boxes[i]->setGeometry(i * 60, 0, 60, 60);
        boxes[i]->SetStretch(true);
    }
    boxes[0]->SetImageName(Put(QStringLiteral("f.jpg"), Encoded(Solid(30, 20, colors[0]), "jpg")));
    boxes[1]->SetImageName(Put(QStringLiteral("f.png"), Encoded(Solid(30, 20, colors[1]), "png")));
    boxes[2]->SetImageName(Put(QStringLiteral("f.bmp"), Encoded(Solid(30, 20, colors[2]), "bmp")));
    auto *gif = new TGifAnimation(&form);
    // The control is created last and would lie over the first box, so it is hidden and given no
    // size to keep it out of the grabbed image.
    gif->SetVisible(false);
    gif->resize(0, 0);
    QVERIFY(gif->LoadFromFile(Put(QStringLiteral("f.gif"), SolidGif(30, 20, colors[3]))));
    boxes[3]->SetPicture(gif->GetFirstFrameBitmap());

    const QImage shot = form.grab().toImage();
    for (int i = 0; i < 4; ++i) {
        // Each box is 60 wide, so i * 60 + 30 is its middle. The stretched picture covers that
        // point, and the margin of 11 per channel allows for the loss in JPEG.
        const QRgb c = shot.pixel(i * 60 + 30, 30);
        QVERIFY2(qAbs(qRed(c) - qRed(colors[i])) < 12 && qAbs(qGreen(c) - qGreen(colors[i])) < 12
                     && qAbs(qBlue(c) - qBlue(colors[i])) < 12,
                 qPrintable(QStringLiteral("box %1: %2").arg(i).arg(QColor(c).name())));
    }
}

TAVRION_TEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
