// Inline pictures of a text section and the form-control list.

#include "renderer/HtmlSections.h"

#include "platform/Bitmaps.h"
#include "platform/MulDiv.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace renderer {

namespace {

// Sizes written in a page are kept within what a screen can show.
constexpr int MaxGivenSize = 32767;

// Negative sizes become 0, which FetchPicture treats as not given; 40000 becomes 32767.
int GivenSize(int V) { return std::clamp(V, 0, MaxGivenSize); }

// A binary search, so the items must be sorted by rising Pos. Only an exact match counts, and the
// returned pointer stays owned by the list.
template <class List>
auto FindAtPos(const List &Items, int Position)
{
    auto it = std::lower_bound(Items.begin(), Items.end(), Position,
                               [](const auto &I, int P) { return I->Pos < P; });
    return it != Items.end() && (*it)->Pos == Position ? it->get() : nullptr;
}

// Gives 0 on an item itself and 9999 when none follows. With items at 4 and 10, position 5 gives
// 5.
template <class List>
int DistanceToNext(const List &Items, int Position)
{
    auto it = std::lower_bound(Items.begin(), Items.end(), Position,
                               [](const auto &I, int P) { return I->Pos < P; });
    return it == Items.end() ? 9999 : (*it)->Pos - Position;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
const QImage &PlaceholderPicture()
{
    static const QImage picture = [] {
        QImage img = platform::LoadBitmapResource(QStringLiteral("1001")).toImage();
        if (img.isNull()) {
            img = QImage(20, 22, QImage::Format_ARGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setPen(Qt::gray);
            // An outline drawn by QPainter reaches one pixel beyond the given width and height, so
            // 19 by 21 lands on the edge of the 20 by 22 image.
            p.drawRect(0, 0, 19, 21);
        }
        return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return picture;
}

// ---------------------------------------------------------------------------

TImageObj::TImageObj(const TAttributeList &Attributes, int Position) : Pos(Position)
{
    for (const TAttribute &a : Attributes) {
        switch (a.Symbol) {
        case SrcAttr: Source = a.Text; break;
        case AltAttr:
            AltText = a.Text;
            // Set for an empty ALT too: FetchPicture looks only at its presence, while Paint also
            // wants some text to draw.
            HasAltText = true;
            break;
        case AlignAttr: {
            const QString s = a.Text.toUpper();
            // 0 is top, 1 middle, 3 left and 4 right; anything else, BOTTOM included, becomes 2,
            // which Paint sets on the baseline.
            Placement = s == u"TOP" ? 0 : s == u"MIDDLE" ? 1 : s == u"LEFT" ? 3 : s == u"RIGHT" ? 4 : 2;
            break;
        }
        case BorderAttr: BorderOff = a.IntValue == 0; break;
        case WidthAttr:
            // A width in percent is skipped, so the picture keeps its own width or one derived
            // from the height.
            if (!a.Text.contains(u'%'))
                GivenWidth = GivenSize(a.IntValue);
            break;
        case HeightAttr: GivenHeight = GivenSize(a.IntValue); break;
        // Widened first because the absolute value of the smallest int does not fit an int. The
        // space is at most 20, so -35 gives 20.
        case HSpaceAttr: SideSpace = int(std::min<qint64>(std::abs(qint64(a.IntValue)), 20)); break;
        case IsMapAttr: ServerMap = true; break;
        case UseMapAttr: {
            HasClientMap = true;
            // The name is looked up in this form: "#Nav" becomes "NAV".
            QString name = TrimBlanks(a.Text.toUpper());
            if (name.startsWith(u'#'))
                name.remove(0, 1);
            ClientMapName = name;
            break;
        }
        case TranspAttr: TransparentKind = 1; break;
        default: break;
        }
    }
}

TImageObj::TImageObj(const TImageObj &Source) = default;

void TImageObj::FetchPicture(TSectionList &List, const TFontObj *Font)
{
    Document = &List;
    // May be called again: a picture once found is not looked up anew, while a placeholder gets
    // another try. The lookup works on a copy of the kind, so a failed one leaves TransparentKind
    // as it was.
    if (List.ImagesOn && IsPlaceholder) {
        bool hasMask = false;
        quint8 kind = TransparentKind;
        QImage img = List.LookUpImage(Source, kind, hasMask);
        if (!img.isNull()) {
            Picture = img;
            IsPlaceholder = false;
            TransparentKind = kind;
        }
    }
    if (IsPlaceholder)
        Picture = PlaceholderPicture();
    int w = Picture.width(), h = Picture.height();
    if (!IsPlaceholder && (GivenWidth > 0 || GivenHeight > 0)) {
        if (GivenWidth > 0 && GivenHeight > 0) {
            w = GivenWidth;
            h = GivenHeight;
        } else if (GivenWidth > 0) {
            // One given side scales the other in proportion: a 200 by 100 picture with width 50
            // becomes 25 high. The test for zero avoids a division by zero.
            h = w > 0 ? std::clamp(platform::MulDiv(GivenWidth, h, w), 0, MaxGivenSize) : 0;
            w = GivenWidth;
        } else {
            w = h > 0 ? std::clamp(platform::MulDiv(GivenHeight, w, h), 0, MaxGivenSize) : 0;
            h = GivenHeight;
        }
    }
    BoxWidth = DrawWidth = w;
    BoxHeight = DrawHeight = h;
    const bool inLink = Font && !Font->UrlTarget().Url.isEmpty();
    Framed = (inLink && !BorderOff) || (IsPlaceholder && HasAltText);
}

// A placeholder is not stretched, but the line reserves the size given in the page if that is
// larger.
int TImageObj::LayoutWidth() const { return IsPlaceholder ? std::max(BoxWidth, GivenWidth) : BoxWidth; }

int TImageObj::LayoutHeight() const { return IsPlaceholder ? std::max(BoxHeight, GivenHeight) : BoxHeight; }

void TImageObj::Paint(QPainter &Canvas, const TSectionList &List, int X, const TFontObj *Font, int BaselineY,
                      int TopY)
{
    int w = BoxWidth, h = BoxHeight;
    if (IsPlaceholder) {
        // The 6 pixels are the inset of 3 on both sides, so a placeholder of 20 by 22 needs at
        // least 26 by 28 to get its frame.
        const bool wide = GivenWidth >= BoxWidth + 6, tall = GivenHeight >= BoxHeight + 6;
        if (wide)
            w = GivenWidth;
        if (tall)
            h = GivenHeight;
        Framed = wide && tall;
    }
    const int top = TopY - List.ScrollTop;
    const int baseline = BaselineY - List.ScrollTop;
    int y;
    switch (Placement) {
    case 1: y = baseline - h >= 0 ? (top + baseline - h) / 2 : top; break;
    // The bottom row of the picture lies on the baseline: baseline 140 and height 20 give y 121,
    // covering rows 121 to 140.
    case 2: y = baseline - h + 1; break;
    default: y = top + 1; break; // top and the floats
    }
    DrawnX = X;
    // Kept in document coordinates by adding the scroll offset back, as HitTest compares against
    // it.
    DrawnY = y + List.ScrollTop;
    const QColor fontColor = Font ? Font->Font().Color : List.TextColor;

    Canvas.save();
    if (!IsPlaceholder) {
        Canvas.drawImage(QRect(X, y, w, h), Picture);
        if (Framed && Font && !Font->UrlTarget().Url.isEmpty()) {
            Canvas.setPen(fontColor);
            Canvas.setBrush(Qt::NoBrush);
            // Drawn one pixel outside the picture on each side, so the frame covers none of it.
            Canvas.drawRect(X - 1, y - 1, w + 1, h + 1);
        }
    } else {
        const int inset = Framed ? 3 : 0;
        Canvas.drawImage(QPoint(X + inset, y + inset), Picture);
        if (Framed || !List.ImagesOn) {
            Canvas.setPen(fontColor);
            Canvas.setBrush(Qt::NoBrush);
            if (HasAltText && !AltText.isEmpty()) {
                QFont f(QStringLiteral("Arial"));
                f.setPixelSize(PointsToPixels(8));
                Canvas.setFont(f);
                const QRect box(X, y, w, h);
                Canvas.setClipRect(box, Qt::IntersectClip);
                const int tx = X + inset + Picture.width() + 8;
                const int ty = y + inset + Picture.height() / 2 + 8;
                Canvas.drawText(QPoint(tx, ty), AltText);
                Canvas.setClipping(false);
            }
            Canvas.drawRect(X, y, w - 1, h - 1);
        }
    }
    Canvas.restore();
}

TImageObj *TImageList::ImageAt(int Position) const { return FindAtPos(List(), Position); }

// Returns -1 and leaves Align untouched when no picture stands at this position.
int TImageList::HeightAt(int Position, int &Align) const
{
    const TImageObj *i = ImageAt(Position);
    if (!i)
        return -1;
    Align = i->Placement;
    return i->LayoutHeight();
}

int TImageList::WidthAt(int Position, int &Align) const
{
    const TImageObj *i = ImageAt(Position);
    if (!i)
        return -1;
    Align = i->Placement;
    return i->LayoutWidth();
}

int TImageList::DistanceToNextImage(int Position) const { return DistanceToNext(List(), Position); }

bool TImageList::HitTest(int X, int Y, const TSectionList &Master, int &IX, int &IY, int &Position, bool &IsMap,
                         bool &UsesMap, const TMapItem *&Map) const
{
    for (const auto &i : List()) {
        // INT_MIN marks a picture without a drawn position, which therefore cannot be hit.
        if (i->DrawnY == INT_MIN)
            continue;
        const int shrink = i->Framed ? 2 : 0;
        const int x = X - i->DrawnX, y = Y - i->DrawnY;
        if (x < 0 || y < 0 || x >= i->BoxWidth - shrink || y >= i->BoxHeight - shrink)
            continue;
        IX = x;
        IY = y;
        Position = i->Pos;
        IsMap = i->ServerMap;
        UsesMap = false;
        Map = nullptr;
        if (i->HasClientMap) {
            // A map name that is not found still counts as a hit on the picture, with UsesMap
            // false and Map null.
            Map = Master.FindMap(i->ClientMapName);
            UsesMap = Map != nullptr;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

TFormControlObj *TFormControlList::ControlAt(int Position) const { return FindAtPos(List(), Position); }

// As for pictures, -1 means no control here, and VAlignKind is then left alone.
int TFormControlList::HeightAt(int Position, int &VAlignKind) const
{
    const TFormControlObj *c = ControlAt(Position);
    if (!c)
        return -1;
    VAlignKind = c->VAlignKind;
    return c->Height();
}

int TFormControlList::WidthAt(int Position) const
{
    const TFormControlObj *c = ControlAt(Position);
    return c ? c->Width() : -1;
}

int TFormControlList::DistanceToNextControl(int Position) const { return DistanceToNext(List(), Position); }

} // namespace renderer
