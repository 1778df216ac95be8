/*
 * Checks the lookup of pictures and cursors by name. The slots ending in _data fill tables that Qt
 * Test feeds, row by row, to the slot of the same name without that ending, so another picture
 * takes another row and no new test code. The picture tests load a pixmap, turn it into an image
 * and judge its pixels, with IsGrey and OpaquePixels doing the counting. The cursor test goes
 * through LoadCursorResource and checks the hot spot against the drawn pixels.
 */
#include "TestSupport.h"

#include "platform/Bitmaps.h"

using namespace platform;

class TestBitmaps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsEveryPictureTheProgramNames_data();
    void findsEveryPictureTheProgramNames();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void derivesButtonLooks_data();
    void derivesButtonLooks();
    void unknownNamesGiveNothing_data();
    void unknownNamesGiveNothing();
    void cursorsPointWithTheirTip();
};

namespace {

// Uses the picture's own name as the row name, so a failure tells which picture it was. Call it
// after both columns are added: the two values are streamed in the order name, size.
void AddRows(const QStringList &Names, QSize Size)
{
    for (const QString &n : Names)
        QTest::newRow(qPrintable(n)) << n << Size;
}

// Compares the three channels of each pixel that is not fully transparent; one pixel of (120, 120,
// 121) is enough for false. An image with nothing visible, or a null one, counts as grey, so a
// caller has to check separately that something is drawn.
bool IsGrey(const QImage &Img)
{
    const QImage img = Img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)))
                return false;
        }
    return true;
}

// Counts the pixels that are at least half opaque: alpha 128 adds 1, alpha 127 adds 0. A null
// image has no rows and gives 0.
int OpaquePixels(const QImage &Img)
{
    int n = 0;
    const QImage img = Img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) >= 128;
    return n;
}

} // namespace

void TestBitmaps::findsEveryPictureTheProgramNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // the main tool bar, in the case the main window writes them
    AddRows({"new", "ouvrir", "save", "close", "newprj", "openprj", "saveprj", "closeprj", "print", "find",
             "couper", "copier", "coller", "undo", "redo", "NavInterne", "navext", "ftp", "fileman", "help"},
            QSize(21, 21));
    // the menu pictures
    AddRows({"mnu_nouveau", "mnu_ouvrir", "mnu_fermer", "mnu_sauve", "mnu_print", "mnu_undo", "mnu_redo",
             "mnu_couper", "mnu_copier", "mnu_coller", "mnu_rechercher", "mnu_nouvprj", "mnu_ouvrirprj",
             "mnu_fermerprj", "mnu_sauveprj", "mnu_ouvrirtous", "mnu_netscape", "mnu_explorer",
             "mnu_navinterne", "mnu_navexterne", "mnu_ftpbrenlo", "mnu_help", "mnu_filemanager",
             "mnu_helpcontext"},
            QSize(16, 16));
    // the icon bar's catalogue keys, page by page
    AddRows({"font", "h1h6", "bold", "italique", "underline", "gauche", "centrer", "droite", "justifier", "pre",
             "blockquote", "br", "P", "comment", "couleur",
             "img", "map", "body", "elink", "ilink", "target", "hr", "style", "java", "embed", "char", "tags",
             "table", "frame", "ul", "ol", "dl", "menu",
             "form", "checkbox", "radiobox", "listbox", "combobox", "editbox", "pswbox", "textarea", "button",
             "submit", "reset", "hidden", "fileform", "imageform",
             "title", "base", "meta", "link", "isindex",
             "activex", "marquee", "bgsound", "table3d", "spacer",
             "script", "scriptbref", "bannierescript", "heurescript", "urlscript", "couleurScript",
             "selectscript", "alternativescript", "pubscript", "bullescript", "nouvellescript", "flashscript",
             "custombuttonscript"},
            QSize(21, 21));
    // the tool columns of the table, frame and image-map editors
    AddRows({"fusion", "proprietes", "proprietes2", "effacertout", "efface", "splitv", "splith", "shape"},
            QSize(21, 21));
    AddRows({"BMP_CUSTOM1", "BMP_CUSTOM2", "BMP_CUSTOM3"}, QSize(18, 17));
    AddRows({"BMP_BULLET"}, QSize(11, 11));
    AddRows({"CheckMark", "RadioMark", "BMP_EXPLORER", "BMP_NETSCAPE", "BMP_AIDE", "BMP_FLECHEHAUT",
             "BMP_FLECHEBAS", "BMP_OUVRIR", "BMP_JAVASCRIPT", "BMP_COCHE", "BMP_GrosIcone", "BMP_PetitIcone",
             "BMP_LISTE", "BMP_DETAILS", "BMP_Parent", "BMP_Dossier", "BMP_INFO", "BMP_BANQUEICONE",
             "BMP_BANQUEMIDI", "BMP_HTMLPETIT1", "BMP_HTMLPETIT2", "BMP_APPLET", "BMP_NONAPPLET"},
            QSize(16, 16));
    AddRows({"BMP_MAXIMIZE", "BMP_RESTORE"}, QSize(11, 11));
    AddRows({"BMP_HTMLGROS1", "BMP_HTMLGROS2"}, QSize(20, 24));
    // The cursor names are asked for as plain pictures here; their hot spots are tested in
    // cursorsPointWithTheirTip.
    AddRows({"CURSOR_1", "CURSOR_4"}, QSize(32, 32));
}

void TestBitmaps::findsEveryPictureTheProgramNames()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QPixmap pm = LoadBitmapResource(name);
    // Comes before the size check so that a missing picture is reported by its name and not as a
    // wrong size.
    QVERIFY2(!pm.isNull(), qPrintable(name));
    QCOMPARE(pm.size(), size);
    QVERIFY(HasBitmapResource(name));
    // transparent where the old pictures had their mask colour, and not empty
    const QImage img = pm.toImage();
    // An alpha channel only says what the format can hold. The two counts below show that it is
    // used: a 21 by 21 picture must have between 1 and 440 pixels of at least half opacity out of
    // 441.
    QVERIFY(img.hasAlphaChannel());
    QVERIFY(OpaquePixels(img) > 0);
    QVERIFY(OpaquePixels(img) < size.width() * size.height());
}

void TestBitmaps::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("asWritten");
    QTest::addColumn<QString>("other");
    QTest::newRow("upper") << "bold" << "BOLD";
    QTest::newRow("mixed key") << "couleurScript" << "couleurscript";
    QTest::newRow("capital key") << "P" << "p";
    QTest::newRow("resource name") << "BMP_GrosIcone" << "bmp_grosicone";
    QTest::newRow("tool bar") << "NavInterne" << "NAVINTERNE";
    // Both the base name and the suffix change case here, so the split into the two has to ignore
    // case as well.
    QTest::newRow("derived look") << "undo_Disabled" << "UNDO_disabled";
}

void TestBitmaps::lookupIgnoresCase()
{
    QFETCH(QString, asWritten);
    QFETCH(QString, other);
    const QPixmap a = LoadBitmapResource(asWritten);
    const QPixmap b = LoadBitmapResource(other);
    // Two null images compare equal, so without this check a pair of failed lookups would pass the
    // comparison below.
    QVERIFY(!a.isNull());
    QCOMPARE(a.toImage(), b.toImage());
}

void TestBitmaps::derivesButtonLooks_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("suffix");
    // Six bases times six spellings of the suffix give 36 rows. The spellings stand for three
    // looks only, and the test folds them by lower-casing.
    const QStringList bases = {"new", "undo", "help", "NavInterne", "mnu_ouvrir", "bold"};
    for (const QString &b : bases)
        for (const char *s : {"_hot", "_Grayed", "_Disabled", "_disabled", "_grayed", "_HOT"})
            QTest::newRow(qPrintable(b + QLatin1String(s))) << b << QString::fromLatin1(s);
}

void TestBitmaps::derivesButtonLooks()
{
    QFETCH(QString, base);
    QFETCH(QString, suffix);
    const QImage plain = LoadBitmapResource(base).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage look = LoadBitmapResource(base + suffix).toImage().convertToFormat(QImage::Format_ARGB32);
    // A null look has to be caught first, since the later checks read its pixels by coordinates
    // taken from the plain picture. The size check that follows keeps those coordinates inside
    // both images.
    QVERIFY(!look.isNull());
    QCOMPARE(look.size(), plain.size());
    QVERIFY(OpaquePixels(look) > 0);
    const QString kind = suffix.toLower();
    // The hot look is the plain picture itself, pixel for pixel, so the checks for grey below do
    // not apply to it.
    if (kind == QLatin1String("_hot")) {
        QCOMPARE(look, plain);
        return;
    }
    QVERIFY(look != plain);
    // IsGrey would also accept an image with nothing drawn; the count of opaque pixels above rules
    // that out.
    QVERIFY(IsGrey(look));
    if (kind == QLatin1String("_grayed")) {
        // the same shape, only without colour
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                QCOMPARE(qAlpha(look.pixel(x, y)), qAlpha(plain.pixel(x, y)));
    } else {
        // What remains is the disabled look, which is measured against the grayed look of the same
        // base and not against the coloured picture.
        const QImage grayed = LoadBitmapResource(base + QLatin1String("_grayed")).toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(look != grayed);
        // faded: its darkest ink is paler than that of the look at rest;
        // embossed: it stands on a white highlight
        auto darkest = [](const QImage &Img) {
            // Reading red alone is enough, because IsGrey has already shown that the three
            // channels are equal. The start value 255 is also the result when no pixel is at least
            // half opaque.
            int d = 255;
            for (int y = 0; y < Img.height(); ++y)
                for (int x = 0; x < Img.width(); ++x)
                    if (qAlpha(Img.pixel(x, y)) >= 128)
                        d = std::min(d, qRed(Img.pixel(x, y)));
            return d;
        };
        QVERIFY(darkest(look) > darkest(grayed));
        // Searches for an opaque white pixel at a place where the plain picture is fully
        // transparent. White inside the shape would prove nothing, as the picture may have white
        // of its own.
        bool white = false;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                white |= qAlpha(look.pixel(x, y)) >= 128 && qRed(look.pixel(x, y)) == 255
                         && qAlpha(plain.pixel(x, y)) == 0;
        QVERIFY(white);
    }
}

void TestBitmaps::unknownNamesGiveNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "nosuchpicture";
    QTest::newRow("look of an unknown base") << "nosuchpicture_hot";
    // Taking the suffix off leaves an empty base name, which must not match a picture.
    QTest::newRow("suffix alone") << "_Disabled";
    // The base "bold" exists, but "_pressed" is not one of the derived looks, so the lookup must
    // not fall back to the plain picture.
    QTest::newRow("other suffix") << "bold_pressed";
    QTest::newRow("trailing underscore") << "bold_";
    QTest::newRow("path") << "../strings.txt";
}

void TestBitmaps::unknownNamesGiveNothing()
{
    QFETCH(QString, name);
    QVERIFY(LoadBitmapResource(name).isNull());
    // HasBitmapResource has to agree with the load in both directions; the positive side is
    // checked in findsEveryPictureTheProgramNames.
    QVERIFY(!HasBitmapResource(name));
    // asked again, from the cache
    QVERIFY(LoadBitmapResource(name).isNull());
}

void TestBitmaps::cursorsPointWithTheirTip()
{
    // the hand points with its index finger, at the top
    const QCursor hand = LoadCursorResource(QStringLiteral("CURSOR_1"));
    // The fallback for an unknown name has the shape of an arrow, so a bitmap shape shows that the
    // picture was really found.
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QVERIFY(hand.hotSpot().y() <= 3);
    // The hot spot has to lie on a drawn pixel, otherwise clicks would land beside the visible
    // finger.
    QVERIFY(qAlpha(hand.pixmap().toImage().pixel(hand.hotSpot())) > 0);
    // the margin arrow points up and to the right
    const QCursor margin = LoadCursorResource(QStringLiteral("cursor_4"));
    QCOMPARE(margin.shape(), Qt::BitmapCursor);
    const QImage m = margin.pixmap().toImage();
    QCOMPARE(margin.hotSpot().y(), 0);
    QVERIFY(qAlpha(m.pixel(margin.hotSpot())) > 0);
    // Each column to the right of the hot spot must be fully transparent. Together with the hot
    // spot in row 0 this places it at the upper right corner of the arrow.
    for (int x = margin.hotSpot().x() + 1; x < m.width(); ++x)
        for (int y = 0; y < m.height(); ++y)
            QCOMPARE(qAlpha(m.pixel(x, y)), 0);
    // an unknown cursor is the arrow
    QCOMPARE(LoadCursorResource(QStringLiteral("CURSOR_9")).shape(), Qt::ArrowCursor);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TAVRION_TEST_MAIN(TestBitmaps)
#include "tst_bitmaps.moc"
