#pragma once

// The small shared pieces of the page renderer: attribute lists, link
// targets, the image cache with its ageing, client-side image maps with their
// hit test, the selection counter, and picture loading by file extension with
// transparency.

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>

#include "platform/StrUtils.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace renderer {

// Positions and sizes on a page are held below 2^30 pixels either way, so
// that the sum of any two still fits an int (two of 2^30 would not).
inline constexpr qint64 CoordinateLimit = (qint64(1) << 30) - 1;
inline int ClampCoordinate(qint64 V) { return int(std::clamp<qint64>(V, -CoordinateLimit, CoordinateLimit)); }
inline int AddCoordinates(qint64 A, qint64 B) { return ClampCoordinate(A + B); }

int SmallerOf(int A, int B);
int LargerOf(int A, int B);

// Every Old in S becomes New.
void ReplaceChar(QChar Old, QChar New, QString &S);

// A link or picture address as a path of this machine: a name without "/"
// stays as it is; otherwise the first "file://" goes (with a drive written
// "file:///C|/..." or "file:///C:/..." the third slash goes too and "|"
// becomes ":"). Slashes and case stay.
QString UrlToDosPath(const QString &Name);

using platform::TrimBlanks;

// Character references. The character of an HTML 4 entity name ("amp",
// "Eacute", "rsquo"; case counts), 0 when the name is none.
inline constexpr int MaxEntityName = 8;
char32_t EntityCode(QStringView Name);
// The text a numeric reference of that value stands for: 9 a blank, 10 a
// line end, 128 to 159 the Windows-1252 characters of those bytes, any other
// character from 32 up; empty when the value names no character (then the
// reference stays as written).
QString ReferencedText(qint64 Code);

// Attribute symbols, one per name of the attribute table, in table order.
enum TAttrSymbol : quint8 {
    HrefAttr, NameAttr, SrcAttr, AltAttr, AlignAttr, TextAttr, BGColorAttr, LinkAttr, BackgroundAttr, ColSpanAttr,
    RowSpanAttr, BorderAttr, CellPaddingAttr, CellSpacingAttr, VAlignAttr, WidthAttr, StartAttr, ValueAttr, TypeAttr,
    CheckBoxAttr, RadioAttr, MethodAttr, ActionAttr, CheckedAttr, SizeAttr, MaxLengthAttr, ColsAttr, RowsAttr,
    MultipleAttr, SelectedAttr, FaceAttr, ColorAttr, TranspAttr, ClearAttr, IsMapAttr, BorderColorAttr, UseMapAttr,
    ShapeAttr, CoordsAttr, NoHrefAttr, HeightAttr, PlainAttr, TargetAttr, NoResizeAttr, ScrollingAttr, HSpaceAttr,
    LanguageAttr, UnknownAttr
};

// One attribute of a tag.
struct TAttribute
{
    TAttrSymbol Symbol = UnknownAttr;
    int IntValue = 0;
    QString Text;
};

// The attributes of the last tag that keeps them, in document order.
class TAttributeList
{
public:
    // The first attribute with that symbol, or null.
    const TAttribute *FindAttribute(TAttrSymbol Symbol) const;
    bool Has(TAttrSymbol Symbol) const { return FindAttribute(Symbol) != nullptr; }
    void Add(TAttribute A) { m_items.push_back(std::move(A)); }
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const TAttribute &At(int I) const { return m_items[size_t(I)]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<TAttribute> m_items;
};

// A link being read, or the answer of a hit test.
struct TUrlTarget
{
    QString Url;
    QString Target;
    void Assign(const QString *NewUrl, const QString *NewTarget);
    void Clear();
    bool operator==(const TUrlTarget &O) const { return Url == O.Url && Target == O.Target; }
};

// One cached picture. A transparent picture carries its transparency in the
// alpha of Image.
struct TBitmapItem
{
    int AgeCount = 0;
    quint8 TransparentKind = 0; // 0 opaque, 1 by the bottom-left pixel, 2 in a given colour
    QImage Image;
    bool HasMask = false;
};

// The image cache, keyed by image name.
class TStringBitmapList
{
public:
    int MaxAge() const { return m_maxAge; }
    // Frees every item older than N; N is the new limit.
    void SetMaxAge(int N);
    // Ages every item by one document and frees those past the limit.
    void AgeAll();
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // The item of that name, or null; a found item's age goes back to 0.
    TBitmapItem *TakeImage(const QString &Name);
    TBitmapItem *Find(const QString &Name) const;
    TBitmapItem *Add(const QString &Name, std::unique_ptr<TBitmapItem> Item);

private:
    std::map<QString, std::unique_ptr<TBitmapItem>> m_items;
    int m_maxAge = 4;
};

// One client-side image map: its areas in document order.
class TMapItem
{
public:
    enum TShape : quint8 { Rect, Circle, Poly };
    struct TArea
    {
        QString Url;
        QString Target;
        TShape Shape = Rect;
        QRect Box;        // the rectangle, or the circle's bounding box
        QPolygon Polygon; // the polygon's points
        bool Contains(int X, int Y) const;
    };

    QString MapName;
    std::vector<TArea> Areas;

    // One AREA; areas with too few coordinates are ignored.
    void AddAreaElement(const TAttributeList &Attributes);
    // The first area under (X, Y): its link when it has one.
    bool FindUrl(int X, int Y, TUrlTarget &Result) const;
};

// Counts the characters of a selection: image and control placeholders are
// not counted, a line end counts 2.
class SelTextCount
{
public:
    virtual ~SelTextCount() = default;
    virtual void CountText(QStringView Text);
    void CountLine(QStringView Text);
    virtual int Total() const { return m_count; }

protected:
    qint64 m_count = 0;
};

// Placeholders in a section's text: an inline picture and a form control.
inline constexpr char16_t ImageCode = 4;
inline constexpr char16_t ControlCode = 2;

// The colour depth and dither flag handed to the picture readers.
int RendererColorBits();
inline constexpr bool RendererDither = true;

// The readers' progress callback: stops the read when the application is
// closing, and lets no event in (a picture is read in the middle of work).
int ImageReadCallback();

// Reads a picture by its extension (.bmp, .gif, .png, .jpg, .jpeg); a null
// image when it cannot be read.
QImage LoadImageFile(const QString &FileName);

// Reads a picture with its transparency: a GIF89a file with a transparent
// colour gives kind 2; kind 1 (asked by the caller) takes the colour of the
// bottom-left pixel. The transparent pixels become transparent in the result;
// HasMask tells whether that was done.
QImage LoadImageAndMask(const QString &FileName, quint8 &TransparentKind, bool &HasMask);

// The transparent colour of a GIF89a file whose first block after the global
// colour table is a graphic-control extension with transparency.
bool ReadGifTransparentColor(const QString &FileName, QColor &Color);

// Image with the pixels of Color (UseColor) or of its bottom-left pixel made
// transparent.
QImage MakeMaskBitmap(const QImage &Image, bool UseColor, const QColor &Color);

} // namespace renderer
