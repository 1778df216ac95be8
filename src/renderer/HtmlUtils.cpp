/*
 * Turns addresses into local paths, ages cached pictures, hit-tests client-side image maps and
 * loads pictures with their transparency. For a picture, LoadImageAndMask first looks in a GIF
 * header for a transparent colour, then LoadImageFile picks a reader by extension, and
 * MakeMaskBitmap clears the pixels that match the colour key. For a map, AddAreaElement turns a
 * list of attributes into an area, and FindUrl later walks those areas in the order they were
 * added.
 */
#include "renderer/HtmlUtils.h"

#include "controls/PictureDll.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace renderer {

int SmallerOf(int A, int B) { return A < B ? A : B; }
int LargerOf(int A, int B) { return A > B ? A : B; }

void ReplaceChar(QChar Old, QChar New, QString &S) { S.replace(Old, New); }

QString UrlToDosPath(const QString &Name)
{
    if (!Name.contains(u'/'))
        return Name;
    QString s = Name;
    const qsizetype at = s.indexOf(QStringLiteral("file://"), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        const qsizetype rest = at + 7;
        // "file:///C|/..." names a drive: the slash before it goes as well
        const bool drive = rest + 2 < s.size() && s.at(rest) == u'/' && s.at(rest + 1).isLetter()
                           && (s.at(rest + 2) == u'|' || s.at(rest + 2) == u':');
        s.remove(at, drive ? 8 : 7);
        if (drive)
            ReplaceChar(u'|', u':', s);
    }
    return s;
}

// ---------------------------------------------------------------------------

const TAttribute *TAttributeList::FindAttribute(TAttrSymbol Symbol) const
{
    // The pointer leads into the vector, so it holds only until the next Add or Clear.
    for (const TAttribute &a : m_items)
        if (a.Symbol == Symbol)
            return &a;
    return nullptr;
}

void TUrlTarget::Assign(const QString *NewUrl, const QString *NewTarget)
{
    // A null argument leaves its field as it was, so a caller can change the address without
    // touching the target.
    if (NewUrl)
        Url = *NewUrl;
    if (NewTarget)
        Target = *NewTarget;
}

void TUrlTarget::Clear()
{
    Url.clear();
    Target.clear();
}

// ---------------------------------------------------------------------------
// Image cache

void TStringBitmapList::SetMaxAge(int N)
{
    // Erasing destroys the item, so pointers got earlier from Find, TakeImage or Add dangle for
    // names dropped here. An item whose age equals N stays.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = it->second->AgeCount > N ? m_items.erase(it) : std::next(it);
    m_maxAge = N;
}

void TStringBitmapList::AgeAll()
{
    // The age goes up before it is compared. With a limit of 4, an item last taken at age 0
    // survives four calls and goes at the fifth; with a limit of 0 it goes at the first.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = ++it->second->AgeCount > m_maxAge ? m_items.erase(it) : std::next(it);
}

TBitmapItem *TStringBitmapList::TakeImage(const QString &Name)
{
    TBitmapItem *item = Find(Name);
    if (item)
        item->AgeCount = 0;
    return item;
}

TBitmapItem *TStringBitmapList::Find(const QString &Name) const
{
    const auto it = m_items.find(Name);
    return it == m_items.end() ? nullptr : it->second.get();
}

TBitmapItem *TStringBitmapList::Add(const QString &Name, std::unique_ptr<TBitmapItem> Item)
{
    // The list owns the item. An item already under that name is destroyed, and pointers to it
    // with it; pointers to other items stay good, since the map holds them by pointer.
    auto &slot = m_items[Name];
    slot = std::move(Item);
    return slot.get();
}

// ---------------------------------------------------------------------------
// Client-side image maps

namespace {

// A coordinate of COORDS: a piece cut to 15 characters, read as a decimal
// integer of 32 bits, else 0.
int MapCoordinate(const QString &Piece)
{
    bool ok = false;
    const int v = TrimBlanks(Piece.left(15)).toInt(&ok);
    return ok ? v : 0;
}

int ClampToInt(qint64 V) { return int(std::clamp<qint64>(V, INT_MIN, INT_MAX)); }

} // namespace

bool TMapItem::TArea::Contains(int X, int Y) const
{
    switch (Shape) {
    case Rect:
        return Box.contains(X, Y);
    case Circle: {
        // the ellipse inscribed in Box
        if (!Box.contains(X, Y))
            return false;
        // Right and bottom are inclusive, hence the 1 added, and the pixel is tested at its
        // centre. A circle at x 10 with radius 5 has a box from 5 to 15, so a is 5.5 and cx 10.5;
        // for X = 5, dx is -5 / 5.5, about -0.91, which is still inside on the middle row.
        const double a = (double(Box.right()) - Box.left() + 1) / 2.0;
        const double b = (double(Box.bottom()) - Box.top() + 1) / 2.0;
        const double cx = double(Box.left()) + a, cy = double(Box.top()) + b;
        const double dx = (X + 0.5 - cx) / a, dy = (Y + 0.5 - cy) / b;
        return dx * dx + dy * dy <= 1.0;
    }
    case Poly:
        return Polygon.containsPoint(QPoint(X, Y), Qt::WindingFill);
    }
    return false;
}

void TMapItem::AddAreaElement(const TAttributeList &Attributes)
{
    TArea area;
    // Kept as text until all attributes are seen, because SHAPE may follow COORDS and decides how
    // the numbers are used.
    QString coords;
    for (const TAttribute &a : Attributes) {
        switch (a.Symbol) {
        case HrefAttr: area.Url = a.Text; break;
        case TargetAttr: area.Target = a.Text; break;
        case NoHrefAttr: area.Url.clear(); break;
        case ShapeAttr: {
            const QString s = a.Text.toLower().left(4);
            area.Shape = s == u"circ" ? Circle : s == u"poly" ? Poly : Rect;
            break;
        }
        case CoordsAttr: coords = a.Text; break;
        default: break;
        }
    }
    // a NOHREF before the HREF still clears it
    if (Attributes.Has(NoHrefAttr))
        area.Url.clear();
    std::vector<int> n;
    if (!coords.isEmpty()) {
        qsizetype from = 0;
        // An empty piece counts as 0 and so keeps the later numbers in their places. Reading stops
        // at 201 numbers; the polygon loop below takes them in pairs and drops an odd last one,
        // which gives at most 100 points.
        while (n.size() < 201) {
            const qsizetype comma = coords.indexOf(u',', from);
            n.push_back(MapCoordinate(coords.mid(from, comma < 0 ? -1 : comma - from)));
            if (comma < 0)
                break;
            from = comma + 1;
        }
    }
    switch (area.Shape) {
    case Rect:
        if (n.size() < 4)
            return;
        area.Box = QRect(QPoint(n[0], n[1]), QPoint(n[2], n[3])).normalized();
        break;
    case Circle: {
        if (n.size() < 3)
            return;
        // The sums are made in 64 bits because a centre and a radius that each fit an int can add
        // up to more than an int holds.
        const qint64 x = n[0], y = n[1], r = n[2];
        area.Box = QRect(QPoint(ClampToInt(x - r), ClampToInt(y - r)), QPoint(ClampToInt(x + r), ClampToInt(y + r)))
                       .normalized();
        break;
    }
    case Poly:
        if (n.size() < 6)
            return;
        for (size_t i = 0; i + 1 < n.size(); i += 2)
            area.Polygon << QPoint(n[i], n[i + 1]);
        break;
    }
    Areas.push_back(std::move(area));
}

bool TMapItem::FindUrl(int X, int Y, TUrlTarget &Result) const
{
    // The first area hit decides. One without a link ends the search with false, so it masks areas
    // added after it, and Result is left untouched.
    for (const TArea &a : Areas)
        if (a.Contains(X, Y)) {
            if (a.Url.isEmpty())
                return false;
            Result.Url = a.Url;
            Result.Target = a.Target;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------

void SelTextCount::CountText(QStringView Text)
{
    for (QChar c : Text)
        if (c.unicode() != ImageCode && c.unicode() != ControlCode)
            ++m_count;
}

void SelTextCount::CountLine(QStringView Text)
{
    CountText(Text);
    // The line end goes through the virtual CountText too, so an override sees it. "ab" followed
    // by a picture placeholder counts 2 + 2 = 4.
    CountText(u"\r\n");
}

// ---------------------------------------------------------------------------
// Pictures

int RendererColorBits() { return ScreenColorBits(); }

int ImageReadCallback()
{
    // No events are handled here: a picture is read inside a load, a layout
    // or the reading of a page a slice at a time, and a paint let in now
    // would meet that work half done.
    return QCoreApplication::closingDown() ? 0 : 1;
}

QImage LoadImageFile(const QString &FileName)
{
    const QString ext = QFileInfo(FileName).suffix().toLower().left(4);
    const int bits = RendererColorBits();
    const TReadCallback callback = [](int) { return ImageReadCallback(); };
    QImage image;
    bool ok = false;
    if (ext == u"bmp") {
        ok = ReadBmpFile(FileName, bits, RendererDither, image, callback);
        // When the project's own BMP reader fails, Qt's image loader gets a try; the other formats
        // have no such second chance.
        if (!ok)
            ok = image.load(FileName) && !image.isNull();
    } else if (ext == u"gif") {
        ok = ReadGifFile(FileName, bits, RendererDither, image, callback);
    } else if (ext == u"png") {
        ok = ReadPngFile(FileName, bits, RendererDither, image, callback);
    } else if (ext == u"jpg" || ext == u"jpeg") {
        ok = ReadJpgFile(FileName, bits, RendererDither, image, callback);
    }
    // A picture that was partly filled when its reader failed is discarded, and an unknown
    // extension ends here as well with ok still false.
    return ok ? image : QImage();
}

bool ReadGifTransparentColor(const QString &FileName, QColor &Color)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Enough for the 13 header bytes, the largest colour table of 3 * 256 = 768 bytes and the 8
    // bytes of a graphic-control block after it.
    const QByteArray b = f.read(789);
    auto at = [&](qsizetype I) { return quint8(b.at(I)); };
    if (b.size() < 13 || b.at(4) != '9')
        return false;
    // without a global colour table there is no colour to name
    if (!(at(10) & 0x80))
        return false;
    // The low three bits hold the table size as a power of two less one: 0 means 2 colours and 7
    // means 256.
    const int entries = 1 << ((at(10) & 7) + 1);
    const qsizetype block = 13 + 3 * qsizetype(entries);
    if (block + 6 >= b.size())
        return false;
    if (at(block) != 33 || at(block + 1) != 249 || !(at(block + 3) & 1))
        return false;
    const int index = at(block + 6);
    // An index past the table would read the colour from bytes that follow it.
    if (index >= entries)
        return false;
    const qsizetype c = 13 + 3 * qsizetype(index);
    Color = QColor(at(c), at(c + 1), at(c + 2));
    return true;
}

QImage MakeMaskBitmap(const QImage &Image, bool UseColor, const QColor &Color)
{
    if (Image.isNull())
        return Image;
    QImage out = Image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off so that only the colour is compared. The key is taken before the loop,
    // which may clear the bottom-left pixel itself.
    const QRgb key = (UseColor ? Color.rgb() : out.pixel(0, out.height() - 1)) & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == key)
                row[x] = 0;
    }
    return out;
}

QImage LoadImageAndMask(const QString &FileName, quint8 &TransparentKind, bool &HasMask)
{
    HasMask = false;
    if (!QFileInfo::exists(FileName))
        return QImage();
    QColor color;
    // TransparentKind goes in and out: a colour found in the GIF turns the caller's 0 or 1 into 2,
    // even if the picture then fails to load. HasMask is the value that tells whether a mask was
    // made.
    if (QFileInfo(FileName).suffix().compare(u"gif", Qt::CaseInsensitive) == 0
        && ReadGifTransparentColor(FileName, color))
        TransparentKind = 2;
    QImage image = LoadImageFile(FileName);
    if (image.isNull() || TransparentKind == 0)
        return image;
    // the readers keep a GIF's transparent pixels transparent already; the
    // colour key catches the rest (and kind 1 pictures)
    HasMask = true;
    return MakeMaskBitmap(image, TransparentKind == 2, color);
}

} // namespace renderer
