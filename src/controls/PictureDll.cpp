/*
 * Decodes JPEG, GIF, BMP and PNG files with progress reports and converts the result to the colour
 * depth asked for. The four public readers differ only in the format name they hand to
 * ReadPicture, which decodes through a ProgressFile and then calls ConvertToResolution. That
 * either keeps true colour or picks a colour table, and MapToPalette then turns each pixel into an
 * index of it, with NearestColor doing the lookup. ImagePalette is the shared state: ReadPicture
 * passes it on at each conversion, but it counts only for a Resolution of 5 to 8.
 */
#include "controls/PictureDll.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <array>
#include <vector>

// An indexed picture carries its own copy of the colour table, so a change here affects later
// reads only.
QList<QRgb> ImagePalette;

namespace {

// A file that reports how much of it has been read, and can be stopped.
class ProgressFile : public QFile
{
public:
    ProgressFile(const QString &Name, const TReadCallback &Callback) : QFile(Name), m_callback(Callback) {}
    bool Stopped() const { return m_stopped; }

protected:
    // Progress follows the raw bytes fetched for the decoder, not the decoding itself. Once the
    // callback has returned 0 each further read fails, which makes the decoder give up.
    qint64 readData(char *Data, qint64 MaxSize) override
    {
        if (m_stopped)
            return -1;
        const qint64 n = QFile::readData(Data, MaxSize);
        if (m_callback && n > 0) {
            m_read += n;
            const qint64 total = size();
            // Capped at 99 because ReadPicture reports 100 itself, and because bytes read again
            // after a seek are counted again. 300 of 1000 bytes give 30; a size of 0 gives 99
            // instead of a division by zero.
            const int percent = total > 0 ? int(std::min<qint64>(99, m_read * 100 / total)) : 99;
            if (percent != m_percent) {
                m_percent = percent;
                if (m_callback(percent) == 0) {
                    m_stopped = true;
                    return -1;
                }
            }
        }
        return n;
    }

private:
    // A reference: the callback must outlive the file, as ReadPicture's parameter does.
    const TReadCallback &m_callback;
    qint64 m_read = 0;
    // Starts outside 0 to 99 so that the first read is reported even at 0 percent.
    int m_percent = -1;
    bool m_stopped = false;
};

bool ReadPicture(const QString &FileName, const char *Format, int Resolution, bool Dither, QImage &Bitmap,
                 const TReadCallback &Callback)
{
    ProgressFile file(FileName, Callback);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&file, Format);
    // With detection on, Qt could fall back on a decoder that suits the content rather than the
    // named format.
    reader.setAutoDetectImageFormat(false);
    QImage picture;
    // A decoder may hand back a partly filled picture when its input breaks off, so success alone
    // does not rule out a stop.
    if (!reader.read(&picture) || file.Stopped() || picture.isNull())
        return false;
    // The callback can still refuse here, before the conversion is done.
    if (Callback && Callback(100) == 0)
        return false;
    QImage converted = ConvertToResolution(picture, Resolution, Dither, ImagePalette);
    if (converted.isNull())
        return false;
    // The only write to Bitmap, placed after the last step that can fail.
    Bitmap = std::move(converted);
    return true;
}

const QList<QRgb> &VgaPalette()
{
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

// Packs the top five bits of each channel into a key from 0 to 32767, red highest. 255, 128, 0
// gives 31 * 1024 + 16 * 32 + 0 = 32256.
int Bucket(QRgb C) { return ((qRed(C) >> 3) << 10) | ((qGreen(C) >> 3) << 5) | (qBlue(C) >> 3); }

// At most Count colours for Picture (RGB32): its own colours when it has no
// more, else a median cut of its colours.
QList<QRgb> ChoosePalette(const QImage &Picture, int Count)
{
    QList<QRgb> distinct;
    {
        QHash<QRgb, bool> seen;
        // Gathers at most Count + 1 colours: one too many already shows that a reduction is
        // needed, and both loops end there.
        for (int y = 0; y < Picture.height() && distinct.size() <= Count; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(Picture.constScanLine(y));
            for (int x = 0; x < Picture.width(); ++x) {
                const QRgb c = row[x] | 0xFF000000u;
                if (!seen.contains(c)) {
                    seen.insert(c, true);
                    distinct.append(c);
                    if (distinct.size() > Count)
                        break;
                }
            }
        }
    }
    if (distinct.size() <= Count) {
        // Sorted, so the table does not depend on where in the picture a colour first appears.
        std::sort(distinct.begin(), distinct.end());
        return distinct;
    }

    // Median cut over a histogram of 15-bit colours.
    struct Bin { qint64 count = 0, r = 0, g = 0, b = 0; };
    std::vector<Bin> bins(32768);
    for (int y = 0; y < Picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(Picture.constScanLine(y));
        for (int x = 0; x < Picture.width(); ++x) {
            Bin &bin = bins[size_t(Bucket(row[x]))];
            ++bin.count;
            bin.r += qRed(row[x]);
            bin.g += qGreen(row[x]);
            bin.b += qBlue(row[x]);
        }
    }
    std::vector<int> used;
    for (int i = 0; i < 32768; ++i)
        if (bins[size_t(i)].count)
            used.push_back(i);

    // Axis 0 is red, 1 green and 2 blue: key 32256 gives 31, 16 and 0.
    auto channel = [](int Key, int Axis) { return (Key >> (10 - 5 * Axis)) & 31; };
    // A box is the stretch of used from begin up to, but not including, end. Sorting inside one
    // stretch leaves the other boxes valid.
    struct Box { int begin, end; qint64 count; int axis, range; };
    // Sets the pixel count, the widest axis and the range on it; on a tie the earlier axis stays.
    // Keys are distinct, so a range of 0 means the box holds a single bin.
    auto measure = [&](Box &B) {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        B.count = 0;
        for (int i = B.begin; i < B.end; ++i) {
            B.count += bins[size_t(used[size_t(i)])].count;
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], channel(used[size_t(i)], a));
                hi[a] = std::max(hi[a], channel(used[size_t(i)], a));
            }
        }
        B.axis = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[B.axis] - lo[B.axis])
                B.axis = a;
        B.range = hi[B.axis] - lo[B.axis];
    };
    std::vector<Box> boxes(1, Box{0, int(used.size()), 0, 0, 0});
    measure(boxes[0]);
    // Each turn splits the box with the largest product of pixel count and range. It ends early
    // once each box is down to one bin, so the table may hold fewer than Count colours.
    while (int(boxes.size()) < Count) {
        int pick = -1;
        for (int i = 0; i < int(boxes.size()); ++i)
            if (boxes[size_t(i)].range > 0
                && (pick < 0 || boxes[size_t(i)].count * boxes[size_t(i)].range > boxes[size_t(pick)].count * boxes[size_t(pick)].range))
                pick = i;
        if (pick < 0)
            break;
        Box box = boxes[size_t(pick)];
        std::sort(used.begin() + box.begin, used.begin() + box.end,
                  [&](int A, int B) { return channel(A, box.axis) < channel(B, box.axis); });
        // Cuts where the left part first reaches half the pixels: bins of 5, 1, 1 and 1 are cut
        // after the first, as 5 * 2 >= 8. Stopping short of the last bin keeps both parts
        // non-empty, so the averages below never divide by zero.
        qint64 half = 0;
        int split = box.begin + 1;
        for (int i = box.begin; i < box.end - 1; ++i) {
            half += bins[size_t(used[size_t(i)])].count;
            split = i + 1;
            if (half * 2 >= box.count)
                break;
        }
        Box a{box.begin, split, 0, 0, 0}, b{split, box.end, 0, 0, 0};
        measure(a);
        measure(b);
        boxes[size_t(pick)] = a;
        boxes.push_back(b);
    }
    QList<QRgb> palette;
    for (const Box &box : boxes) {
        qint64 n = 0, r = 0, g = 0, bl = 0;
        for (int i = box.begin; i < box.end; ++i) {
            const Bin &bin = bins[size_t(used[size_t(i)])];
            n += bin.count;
            r += bin.r;
            g += bin.g;
            bl += bin.b;
        }
        palette.append(qRgb(int(r / n), int(g / n), int(bl / n)));
    }
    return palette;
}

// Nearest colour of a table: exact matches first, then the nearest entry by
// squared distance, remembered per 15-bit colour.
class NearestColor
{
public:
    explicit NearestColor(const QList<QRgb> &Table) : m_table(Table), m_cache(32768, -1)
    {
        // Goes backwards because insert replaces an earlier value: of two equal colours the lower
        // index wins.
        for (int i = int(Table.size()) - 1; i >= 0; --i)
            m_exact.insert(Table[i] | 0xFF000000u, i);
    }

    int Exact(QRgb C) const { return m_exact.value(C | 0xFF000000u, -1); }

    // The first colour met in a 15-bit bucket settles the index for the whole bucket: after 8, 0,
    // 0 a later 15, 0, 0 gets the same entry. That takes one table search per bucket instead of
    // one per pixel. R, G and B must lie in 0 to 255, or the key leaves the cache.
    int operator()(int R, int G, int B)
    {
        const int key = ((R >> 3) << 10) | ((G >> 3) << 5) | (B >> 3);
        int &hit = m_cache[size_t(key)];
        if (hit < 0) {
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < int(m_table.size()); ++i) {
                const int dr = qRed(m_table[i]) - R, dg = qGreen(m_table[i]) - G, db = qBlue(m_table[i]) - B;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            hit = best;
        }
        return hit;
    }

private:
    // Not copied: the table must outlive this object.
    const QList<QRgb> &m_table;
    QHash<QRgb, int> m_exact;
    std::vector<int> m_cache;
};

// Picture must be in Format_RGB32, since its rows are read as QRgb, and Table must hold 1 to 256
// colours, since an index is stored in one byte.
QImage MapToPalette(const QImage &Picture, const QList<QRgb> &Table, bool Dither)
{
    const int w = Picture.width(), h = Picture.height();
    QImage out(w, h, QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    out.setColorTable(Table);
    NearestColor nearest(Table);

    if (!Dither) {
        for (int y = 0; y < h; ++y) {
            const QRgb *src = reinterpret_cast<const QRgb *>(Picture.constScanLine(y));
            uchar *dst = out.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const int exact = nearest.Exact(src[x]);
                dst[x] = uchar(exact >= 0 ? exact : nearest(qRed(src[x]), qGreen(src[x]), qBlue(src[x])));
            }
        }
        return out;
    }

    // Floyd-Steinberg error diffusion, errors kept in sixteenths.
    std::vector<int> cur(size_t(w + 2) * 3, 0), next(size_t(w + 2) * 3, 0);
    for (int y = 0; y < h; ++y) {
        std::fill(next.begin(), next.end(), 0);
        const QRgb *src = reinterpret_cast<const QRgb *>(Picture.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            int v[3] = {qRed(src[x]), qGreen(src[x]), qBlue(src[x])};
            // Clamping keeps the values within what qRgb and the cache of NearestColor accept.
            // Dividing the summed error only here rounds it once.
            for (int a = 0; a < 3; ++a)
                v[a] = std::clamp(v[a] + cur[size_t(x + 1) * 3 + size_t(a)] / 16, 0, 255);
            const int exact = nearest.Exact(qRgb(v[0], v[1], v[2]));
            const int i = exact >= 0 ? exact : nearest(v[0], v[1], v[2]);
            dst[x] = uchar(i);
            const int chosen[3] = {qRed(Table[i]), qGreen(Table[i]), qBlue(Table[i])};
            // The weights 7, 3, 5 and 1 add up to 16. With a black and white table a grey of 100
            // becomes black with error 100; the pixel to its right receives 700 / 16 = 43, so
            // another 100 there counts as 143 and becomes white.
            for (int a = 0; a < 3; ++a) {
                const int e = v[a] - chosen[a];
                cur[size_t(x + 2) * 3 + size_t(a)] += e * 7;
                next[size_t(x) * 3 + size_t(a)] += e * 3;
                next[size_t(x + 1) * 3 + size_t(a)] += e * 5;
                next[size_t(x + 2) * 3 + size_t(a)] += e;
            }
        }
        // The errors gathered for the row below become the current ones; the old buffer is cleared
        // at the top of the loop.
        std::swap(cur, next);
    }
    return out;
}

} // namespace

QImage ConvertToResolution(const QImage &Picture, int Resolution, bool Dither, const QList<QRgb> &Palette)
{
    if (Picture.isNull())
        return QImage();
    // True colour needs no table; a negative depth is treated the same way.
    if (Resolution > 8 || Resolution < 0)
        return Picture.convertToFormat(Picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    const QImage rgb = Picture.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    // Depths 2 to 4 share the sixteen-colour case and 5 to 8 the 256-colour one. A given Palette
    // is cut to 256 entries to fit 8-bit indexes.
    if (Resolution == 0)
        table = VgaPalette();
    else if (Resolution == 1)
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    else if (Resolution <= 4)
        table = ChoosePalette(rgb, 16);
    else if (!Palette.isEmpty())
        table = Palette.mid(0, 256);
    else
        table = ChoosePalette(rgb, 256);
    return MapToPalette(rgb, table, Dither);
}

bool ReadJpgFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback)
{
    return ReadPicture(FileName, "jpeg", Resolution, Dither, Bitmap, Callback);
}

bool ReadGifFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback)
{
    return ReadPicture(FileName, "gif", Resolution, Dither, Bitmap, Callback);
}

bool ReadBmpFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback)
{
    return ReadPicture(FileName, "bmp", Resolution, Dither, Bitmap, Callback);
}

bool ReadPngFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback)
{
    return ReadPicture(FileName, "png", Resolution, Dither, Bitmap, Callback);
}

// In-between depths fall through to the last line: 15 gives 8, while 32 gives 24.
int ScreenColorBits(int BitsPerPixel)
{
    if (BitsPerPixel < 5)
        return 4;
    if (BitsPerPixel == 8)
        return 8;
    if (BitsPerPixel >= 16)
        return 24;
    return 8;
}

int ScreenColorBits(const QPaintDevice *Device)
{
    // Stays 24 when there is neither a device nor a primary screen.
    int bits = 24;
    if (Device)
        bits = Device->depth();
    else if (QGuiApplication::primaryScreen())
        bits = QGuiApplication::primaryScreen()->depth();
    return ScreenColorBits(bits);
}
