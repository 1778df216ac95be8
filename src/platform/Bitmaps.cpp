/*
 * Looks up pictures in the program's built-in resources by lower-cased name and, when a button
 * variant has no picture of its own, draws it from the base picture. LoadBitmapResource goes
 * through FindImage, which tries the exact name before the suffixes, while LoadCursorResource
 * reads the picture directly and knows no variants. Both keep their results in a static hash
 * without a lock, failed lookups included, so a missing name is searched for only once.
 */
#include "platform/Bitmaps.h"

#include "platform/Resources.h"

#include <QHash>
#include <QImage>
#include <QImageReader>

namespace platform {

namespace {

enum class Look { AsDrawn, Grayed, Disabled };

struct Variant
{
    const char *Suffix;
    Look How;
};

// The suffixes are in lower case because the names compared with them already are.
constexpr Variant Variants[] = {
    {"_hot", Look::AsDrawn},
    {"_grayed", Look::Grayed},
    {"_disabled", Look::Disabled},
};

QImage ReadPicture(const QString &LowerName)
{
    if (LowerName.isEmpty())
        return {};
    // Runs before every read, so it has to tolerate repeated calls.
    TavrionInitResources();
    QImageReader reader(QStringLiteral(":/images/") + LowerName, "png");
    return reader.read();
}

// The weights add up to 1000, so white stays 255; pure red gives 76.
int Luminance(QRgb P)
{
    return (qRed(P) * 299 + qGreen(P) * 587 + qBlue(P) * 114) / 1000;
}

QImage GrayedLook(const QImage &Src)
{
    // In this format the colours are not multiplied by alpha, so grey can be written without
    // regard to the transparency.
    QImage out = Src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = Luminance(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

// The look of a disabled button: the picture in pale greys of little
// contrast, standing on a white highlight one pixel down and to the right.
QImage DisabledLook(const QImage &Src)
{
    const QImage src = Src.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = src.pixel(x, y);
            const int a = qAlpha(p);
            // The highlight is the upper left neighbour's alpha at four fifths: 255 gives 204. The
            // first row and column have no such neighbour and get none.
            const int light = (x > 0 && y > 0) ? qAlpha(src.pixel(x - 1, y - 1)) * 4 / 5 : 0;
            // the grey picture over the highlight
            const int grey = 0x78 + Luminance(p) * 0x68 / 255;
            // Usual "over" blending. An opaque pixel hides the highlight and shows grey, from 120
            // for black to 224 for white; a clear pixel with light 204 becomes white with alpha
            // 204.
            const int outA = a + light * (255 - a) / 255;
            // Also keeps the division below from dividing by zero.
            if (outA == 0) {
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            const int c = (grey * a + 0xff * light * (255 - a) / 255) / outA;
            out.setPixel(x, y, qRgba(c, c, c, outA));
        }
    return out;
}

QImage FindImage(const QString &LowerName)
{
    QImage img = ReadPicture(LowerName);
    if (!img.isNull())
        return img;
    for (const Variant &v : Variants) {
        const QLatin1String suffix(v.Suffix);
        if (!LowerName.endsWith(suffix) || LowerName.size() == suffix.size())
            continue;
        // Reads the base picture directly, so only one suffix is ever taken off: "bold_hot_grayed"
        // needs a picture named "bold_hot".
        const QImage base = ReadPicture(LowerName.chopped(suffix.size()));
        if (base.isNull())
            return {};
        switch (v.How) {
        case Look::AsDrawn: return base;
        case Look::Grayed: return GrayedLook(base);
        case Look::Disabled: return DisabledLook(base);
        }
    }
    return {};
}

} // namespace

QPixmap LoadBitmapResource(const QString &Name)
{
    static QHash<QString, QPixmap> cache;
    const QString key = Name.toLower();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QImage img = FindImage(key);
    const QPixmap pm = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
    cache.insert(key, pm);
    return pm;
}

QCursor LoadCursorResource(const QString &Name)
{
    static QHash<QString, QCursor> cache;
    const QString key = Name.toLower();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QImage img = ReadPicture(key);
    QCursor cursor;
    if (!img.isNull()) {
        bool okX = false, okY = false;
        int x = img.text(QStringLiteral("HotSpotX")).toInt(&okX);
        int y = img.text(QStringLiteral("HotSpotY")).toInt(&okY);
        // One bad or missing coordinate resets both, so the hot spot is either wholly the
        // picture's own or its top left corner. A picture 32 wide accepts x from 0 to 31.
        if (!okX || !okY || x < 0 || y < 0 || x >= img.width() || y >= img.height())
            x = y = 0;
        cursor = QCursor(QPixmap::fromImage(img), x, y);
    }
    cache.insert(key, cursor);
    return cursor;
}

// Loads and caches the picture on the way. Cursor names are found too, since both kinds are read
// from the same resource folder.
bool HasBitmapResource(const QString &Name)
{
    return !LoadBitmapResource(Name).isNull();
}

} // namespace platform
