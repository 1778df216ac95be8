/*
 * Tests the HTML helpers: file URLs turned into paths, blanks trimmed, image-map hits, the
 * transparent colour of a GIF, and pictures loaded by extension. Map tests run a tag's text
 * through the tokenizer, hand its attributes to a TMapItem and ask for the URL at one point.
 * Picture tests write files to disk first and read them back through the loaders. A slot ending in
 * _data fills a table, and the slot of the same name without the ending then runs once for each
 * row.
 */
#include "TestSupport.h"

#include "GifEncoder.h"

#include "renderer/HtmlParser.h"
#include "renderer/HtmlUtils.h"

using namespace renderer;
using namespace testsupport;

namespace {

// Steps the tokenizer just once after Start, so Tag has to be one tag with nothing before it.
TAttributeList AreaAttributes(const QString &Tag)
{
    THtmlTokenizer t;
    t.SetTextSource(Tag);
    t.Start();
    t.NextToken();
    return t.Attributes;
}

TMapItem MapOf(const QStringList &Areas)
{
    TMapItem map;
    for (const QString &a : Areas)
        map.AddAreaElement(AreaAttributes(a));
    return map;
}

// Gives an empty string both for a miss and for an area found without a URL, so the areas meant to
// be hit carry an href.
QString Hit(const TMapItem &Map, int X, int Y)
{
    TUrlTarget t;
    return Map.FindUrl(X, Y, t) ? t.Url : QString();
}

} // namespace

class TestHtmlUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void urlToDosPath_data();
    void urlToDosPath();
    void trimsBlanks();
    void mapShapes_data();
    void mapShapes();
    void mapAreasNeedEnoughNumbers();
    void gifTransparentColor_data();
    void gifTransparentColor();
    void loadsPicturesByExtension();
    void pictureReadLetsNoEventIn_data();
    void pictureReadLetsNoEventIn();
};

void TestHtmlUtils::urlToDosPath_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::newRow("no slash") << "Logo.GIF" << "Logo.GIF";
    QTest::newRow("relative keeps case") << "images/Logo.GIF" << "images/Logo.GIF";
    QTest::newRow("host path") << "file:///home/web/Index.html" << "/home/web/Index.html";
    // The bar is an old spelling of the drive's colon. The slash before a drive letter goes, while
    // the host path above keeps its leading slash.
    QTest::newRow("drive with bar") << "file:///C|/web/index.html" << "C:/web/index.html";
    QTest::newRow("drive with colon") << "file:///c:/web/a.htm" << "c:/web/a.htm";
    QTest::newRow("two slashes") << "file://server/a.htm" << "server/a.htm";
}

void TestHtmlUtils::urlToDosPath()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QCOMPARE(UrlToDosPath(url), path);
}

void TestHtmlUtils::trimsBlanks()
{
    QCOMPARE(TrimBlanks(QString("\t\r\n a b \x01")), QStringLiteral("a b"));
    QCOMPARE(TrimBlanks(QStringLiteral("   ")), QString());
    QCOMPARE(SmallerOf(3, -2), -2);
    QCOMPARE(LargerOf(3, -2), 3);
}

void TestHtmlUtils::mapShapes_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::newRow("circle") << "<area shape=circle coords=20,20,10 href=u>" << QPoint(20, 29) << QPoint(28, 28);
    QTest::newRow("CIRC") << "<area shape=CIRC coords=20,20,10 href=u>" << QPoint(11, 20) << QPoint(11, 11);
    QTest::newRow("polygon") << "<area shape=polygon coords=0,0,20,0,0,20 href=u>" << QPoint(2, 2) << QPoint(15, 15);
    QTest::newRow("rect corners") << "<area shape=rectangle coords=0,0,10,10 href=u>" << QPoint(10, 10) << QPoint(11, 10);
    QTest::newRow("rect origin") << "<area coords=\"0, 0, 10, 10\" href=u>" << QPoint(0, 0) << QPoint(-1, 0);
    QTest::newRow("misspelt is a rect") << "<area shape=circel coords=0,0,10,10 href=u>" << QPoint(10, 0) << QPoint(0, 11);
    // The 7 has no partner and drops out, leaving the triangle 0,0 20,0 20,20: (18, 2) is inside
    // it, (2, 18) is not.
    QTest::newRow("odd polygon number ignored") << "<area shape=poly coords=0,0,20,0,20,20,7 href=u>" << QPoint(18, 2)
                                                << QPoint(2, 18);
    // The outline runs twice round (15, 15) in the same direction. Counting crossings to the right
    // gives two, so an odd-even fill would leave a hole there; the winding rule fills it.
    QTest::newRow("winding fill") << "<area shape=poly coords=0,0,30,0,30,30,10,30,10,10,20,10,20,20,0,20 href=u>"
                                  << QPoint(15, 15) << QPoint(35, 5);
    // The squares do not fit 32 bits. The outside point is the radius away both ways, and twice
    // that square, just under 2^63, still fits a signed 64-bit number.
    QTest::newRow("huge circle") << "<area shape=circle coords=0,0,2147483647 href=u>" << QPoint(5, 5)
                                 << QPoint(-2147483647, -2147483647);
    // Numbers that cannot be read count as 0: the rectangle becomes 0,0,0,10, one column wide, so
    // x = 0 hits and x = 1 does not.
    QTest::newRow("bad numbers") << "<area coords=a,0,xx,10 href=u>" << QPoint(0, 5) << QPoint(1, 5);
}

void TestHtmlUtils::mapShapes()
{
    QFETCH(QString, area);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    const TMapItem map = MapOf({area});
    QCOMPARE(map.Areas.size(), size_t(1));
    QCOMPARE(Hit(map, inside.x(), inside.y()), QStringLiteral("u"));
    QCOMPARE(Hit(map, outside.x(), outside.y()), QString());
}

void TestHtmlUtils::mapAreasNeedEnoughNumbers()
{
    // Five numbers make only two whole points, too few for a polygon; a rectangle needs four
    // numbers and a circle three. The first three areas are dropped, the last two kept.
    const TMapItem map = MapOf({"<area shape=poly coords=0,0,10,0,10 href=p>", "<area coords=1,2,3 href=r>",
                                "<area shape=circle coords=1,2 href=c>",
                                "<area coords=0,0,10,10 nohref href=first>", "<area coords=0,0,20,20 href=second>"});
    QCOMPARE(map.Areas.size(), size_t(2));
    // the first area in document order wins, also with NOHREF
    QCOMPARE(Hit(map, 5, 5), QString());
    QCOMPARE(Hit(map, 15, 15), QStringLiteral("second"));
    // at most 201 numbers are read
    QString coords;
    for (int i = 0; i < 1000; ++i)
        coords += QStringLiteral("%1,").arg(i % 7);
    const TMapItem many = MapOf({"<area shape=poly coords=\"" + coords + "\" href=m>"});
    QCOMPARE(many.Areas.front().Polygon.size(), 100);
}

void TestHtmlUtils::gifTransparentColor_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("found");
    const QList<QRgb> palette = {qRgb(1, 2, 3), qRgb(10, 20, 30), qRgb(7, 8, 9), qRgb(0, 0, 0)};
    gifenc::Builder ok;
    // Palette entry 1, the colour (10, 20, 30), is the transparent one here.
    ok.Header(2, 2, palette).Control(0, 0, 1).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer();
    QTest::newRow("GIF89a with transparency") << ok.Bytes << true;
    QByteArray gif87 = ok.Bytes;
    gif87[4] = '7';
    QTest::newRow("GIF87a") << gif87 << false;
    gifenc::Builder opaque;
    opaque.Header(2, 2, palette).Control(0, 0, -1).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer();
    QTest::newRow("no transparency flag") << opaque.Bytes << false;
    gifenc::Builder comment;
    comment.Header(2, 2, palette).Comment("x").Control(0, 0, 1).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer();
    QTest::newRow("first block not a control") << comment.Bytes << false;
    gifenc::Builder outside;
    outside.Header(2, 2, palette).Control(0, 0, 9).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer();
    QTest::newRow("index outside the table") << outside.Bytes << false;
    // Cuts the file inside the control block: 13 bytes of header and screen descriptor, 4 colours
    // of 3 bytes, then 5 of the block's 8 bytes, which ends before the transparent index.
    QTest::newRow("short file") << ok.Bytes.left(13 + 12 + 5) << false;
    QTest::newRow("tiny file") << QByteArray("GIF89") << false;
    gifenc::Builder noTable;
    // The colours stand in the picture's own table here; without a global table no transparent
    // colour is to be found.
    noTable.Header(2, 2).Control(0, 0, 0).Image(0, 0, 2, 2, {0, 0, 0, 0}, palette).Trailer();
    QTest::newRow("no global table") << noTable.Bytes << false;
}

void TestHtmlUtils::gifTransparentColor()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, found);
    const QString path = WriteFile(QStringLiteral("t.gif"), bytes);
    QColor c;
    QCOMPARE(ReadGifTransparentColor(path, c), found);
    if (found)
        QCOMPARE(c, QColor(10, 20, 30));
    quint8 kind = 0;
    bool mask = false;
    const QImage img = LoadImageAndMask(path, kind, mask);
    if (found) {
        QCOMPARE(kind, quint8(2));
        QVERIFY(mask);
        QCOMPARE(qAlpha(img.pixel(1, 0)), 0);
        QCOMPARE(qAlpha(img.pixel(0, 0)), 255);
    }
}

void TestHtmlUtils::loadsPicturesByExtension()
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 255));
    img.setPixel(0, 3, qRgb(255, 255, 255));
    const QString folder = NewFolder(QStringLiteral("ext"));
    for (const char *ext : {"png", "bmp", "jpg"})
        QVERIFY(img.save(folder + QStringLiteral("/Pic.") + ext));
    QVERIFY(img.save(folder + QStringLiteral("/pic.jpeg"), "JPEG"));
    // PNG data under a .tif name: it must be refused for its extension, though the bytes could be
    // decoded.
    QVERIFY(img.save(folder + QStringLiteral("/pic.tif"), "PNG"));
    for (const char *name : {"Pic.png", "Pic.bmp", "Pic.jpg", "pic.jpeg"})
        QCOMPARE(LoadImageFile(folder + u'/' + QLatin1String(name)).size(), QSize(6, 4));
    QVERIFY(LoadImageFile(folder + QStringLiteral("/pic.tif")).isNull());
    QVERIFY(LoadImageFile(folder + QStringLiteral("/none.png")).isNull());
    // the bottom-left pixel's colour made transparent (TRANSP)
    quint8 kind = 1;
    bool mask = false;
    const QImage t = LoadImageAndMask(folder + QStringLiteral("/Pic.png"), kind, mask);
    QVERIFY(mask);
    QCOMPARE(qAlpha(t.pixel(0, 3)), 0);
    QCOMPARE(qAlpha(t.pixel(1, 1)), 255);
    kind = 0;
    QVERIFY(LoadImageAndMask(folder + QStringLiteral("/none.gif"), kind, mask).isNull());
}

void TestHtmlUtils::pictureReadLetsNoEventIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("transparent");
    const QString folder = NewFolder(QStringLiteral("quiet"));
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    for (const char *ext : {"png", "bmp", "jpg"}) {
        const QString name = folder + QStringLiteral("/pic.") + QLatin1String(ext);
        QVERIFY(img.save(name));
        QTest::newRow(ext) << name << false;
    }
    std::vector<quint8> pixels(64 * 48);
    // A chequerboard of 8 x 8 squares. A row holds 8 squares, an even number, so only i / 64 / 8
    // shifts the pattern: pixel 512, at the start of row 8, gives (64 + 1) % 2 = 1.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = quint8((i / 8 + i / 64 / 8) % 2);
    gifenc::Builder gif;
    gif.Header(64, 48, {qRgb(255, 0, 0), qRgb(255, 255, 0)}).Control(0, 0, 1).Image(0, 0, 64, 48, pixels).Trailer();
    QTest::newRow("gif") << WriteFile(QStringLiteral("quiet/pic.gif"), gif.Bytes) << true;
}

void TestHtmlUtils::pictureReadLetsNoEventIn()
{
    // A picture is read in the middle of a load, a layout or a slice of a
    // page: an event let in then (a paint) would meet that work half done.
    QFETCH(QString, name);
    QFETCH(bool, transparent);
    int delivered = 0;
    QObject receiver;
    // A queued call waits in the event queue. Were an event loop to run while a picture is read,
    // the call would arrive and delivered would be 1; processing events at the end shows that it
    // had been waiting all along.
    QMetaObject::invokeMethod(&receiver, [&delivered] { ++delivered; }, Qt::QueuedConnection);
    QCOMPARE(LoadImageFile(name).size(), QSize(64, 48));
    quint8 kind = 0;
    bool mask = false;
    QCOMPARE(LoadImageAndMask(name, kind, mask).size(), QSize(64, 48));
    QCOMPARE(mask, transparent);
    QCOMPARE(ImageReadCallback(), 1);
    QCOMPARE(delivered, 0);
    QCoreApplication::processEvents();
    QCOMPARE(delivered, 1);
}

TAVRION_TEST_MAIN(TestHtmlUtils)
#include "tst_htmlutils.moc"
