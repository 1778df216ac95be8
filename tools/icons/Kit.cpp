// The drawing kit of make_icons: crisp pixel primitives, a pixel font, the
// theme reader and the small shapes several pictures share.

#include "Kit.h"

#include <QHash>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstring>

namespace icons {

// ---------------------------------------------------------------------------
// Canvas and crisp primitives

QImage Canvas(int W, int H)
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Fills one pixel.
void Dot(QPainter &p, int X, int Y, const QColor &C)
{
    p.fillRect(X, Y, 1, 1, C);
}

void HLine(QPainter &p, int X1, int X2, int Y, const QColor &C)
{
    p.fillRect(X1, Y, X2 - X1 + 1, 1, C);
}

void VLine(QPainter &p, int X, int Y1, int Y2, const QColor &C)
{
    p.fillRect(X, Y1, 1, Y2 - Y1 + 1, C);
}

// A rectangle with a one-pixel border inside R; Fill may be transparent.
void Box(QPainter &p, const QRect &R, const QColor &Fill, const QColor &Line)
{
    if (Fill.alpha())
        p.fillRect(R, Fill);
    HLine(p, R.left(), R.right(), R.top(), Line);
    HLine(p, R.left(), R.right(), R.bottom(), Line);
    VLine(p, R.left(), R.top(), R.bottom(), Line);
    VLine(p, R.right(), R.top(), R.bottom(), Line);
}

// Box with the four corner pixels left out (the Tango rounded look).
void RoundBox(QPainter &p, const QRect &R, const QBrush &Fill, const QColor &Line)
{
    p.fillRect(R.adjusted(1, 1, -1, -1), Fill);
    HLine(p, R.left() + 1, R.right() - 1, R.top(), Line);
    HLine(p, R.left() + 1, R.right() - 1, R.bottom(), Line);
    VLine(p, R.left(), R.top() + 1, R.bottom() - 1, Line);
    VLine(p, R.right(), R.top() + 1, R.bottom() - 1, Line);
}

QLinearGradient VGrad(const QRect &R, const QColor &Top, const QColor &Bottom)
{
    QLinearGradient g(0, R.top(), 0, R.bottom() + 1);
    g.setColorAt(0, Top);
    g.setColorAt(1, Bottom);
    return g;
}

// A sheet of paper with a folded top-right corner (drawn over what is below,
// the cut corner left untouched).
void Page(QPainter &p, const QRect &R, int Fold)
{
    const QBrush paper(VGrad(R, White, Alu1));
    const int f = std::max(Fold, 0);
    for (int y = R.top() + 1; y < R.bottom(); ++y) {
        const int cut = std::max(0, f - (y - R.top()));
        p.fillRect(QRect(R.left() + 1, y, R.width() - 2 - cut, 1), paper);
    }
    HLine(p, R.left(), R.right() - f, R.top(), Alu4);
    HLine(p, R.left(), R.right(), R.bottom(), Alu4);
    VLine(p, R.left(), R.top(), R.bottom(), Alu4);
    VLine(p, R.right(), R.top() + f, R.bottom(), Alu4);
    if (f == 0)
        return;
    // the turned-down flap
    for (int i = 0; i <= f; ++i)
        Dot(p, R.right() - f + i, R.top() + i, Alu4);
    VLine(p, R.right() - f, R.top(), R.top() + f, Alu4);
    HLine(p, R.right() - f, R.right(), R.top() + f, Alu4);
    for (int y = 2; y < f; ++y)
        HLine(p, R.right() - f + 1, R.right() - f + y - 1, R.top() + y, Alu2);
}

// Grey text lines; Lengths in pixels (0 = an empty line), one line every Step.
void TextLines(QPainter &p, int X, int Y, const std::vector<int> &Lengths, int Step, const QColor &C)
{
    for (size_t i = 0; i < Lengths.size(); ++i)
        if (Lengths[i] > 0)
            HLine(p, X, X + Lengths[i] - 1, Y + int(i) * Step, C);
}

// A white edit field with a sunken border.
void Field(QPainter &p, const QRect &R)
{
    Box(p, R, White, Alu4);
    HLine(p, R.left() + 1, R.right() - 1, R.top() + 1, Alu2);
}

// A raised push button.
void Button(QPainter &p, const QRect &R)
{
    RoundBox(p, R, QBrush(VGrad(R, White, Alu2)), Alu4);
    HLine(p, R.left() + 1, R.right() - 1, R.bottom() - 1, Alu3);
}

// Small solid triangles.
void TriDown(QPainter &p, int Cx, int Y, int Half, const QColor &C)
{
    for (int i = 0; i <= Half; ++i)
        HLine(p, Cx - Half + i, Cx + Half - i, Y + i, C);
}

void TriUp(QPainter &p, int Cx, int Y, int Half, const QColor &C)
{
    for (int i = 0; i <= Half; ++i)
        HLine(p, Cx - i, Cx + i, Y + i, C);
}

void TriLeft(QPainter &p, int X, int Cy, int Half, const QColor &C)
{
    for (int i = 0; i <= Half; ++i)
        VLine(p, X + i, Cy - i, Cy + i, C);
}

void TriRight(QPainter &p, int X, int Cy, int Half, const QColor &C)
{
    for (int i = 0; i <= Half; ++i)
        VLine(p, X + Half - i, Cy - i, Cy + i, C);
}

// ---------------------------------------------------------------------------
// A pixel font, 5 rows high, for the short tag names on the pictures.

namespace {

const QHash<QChar, const char *> &Glyphs()
{
    static const QHash<QChar, const char *> g = {
        {u'A', ".#.|#.#|###|#.#|#.#"}, {u'B', "##.|#.#|##.|#.#|##."}, {u'C', ".##|#..|#..|#..|.##"},
        {u'D', "##.|#.#|#.#|#.#|##."}, {u'E', "###|#..|##.|#..|###"}, {u'F', "###|#..|##.|#..|#.."},
        {u'G', ".##|#..|#.#|#.#|.##"}, {u'H', "#.#|#.#|###|#.#|#.#"}, {u'I', "###|.#.|.#.|.#.|###"},
        {u'J', "..#|..#|..#|#.#|.#."}, {u'K', "#.#|#.#|##.|#.#|#.#"}, {u'L', "#..|#..|#..|#..|###"},
        {u'M', "#...#|##.##|#.#.#|#...#|#...#"}, {u'N', "#..#|##.#|#.##|#..#|#..#"},
        {u'O', ".#.|#.#|#.#|#.#|.#."}, {u'P', "##.|#.#|##.|#..|#.."}, {u'Q', ".#.|#.#|#.#|##.|.##"},
        {u'R', "##.|#.#|##.|#.#|#.#"}, {u'S', ".##|#..|.#.|..#|##."}, {u'T', "###|.#.|.#.|.#.|.#."},
        {u'U', "#.#|#.#|#.#|#.#|###"}, {u'V', "#.#|#.#|#.#|#.#|.#."},
        {u'W', "#...#|#...#|#.#.#|##.##|#...#"}, {u'X', "#.#|#.#|.#.|#.#|#.#"},
        {u'Y', "#.#|#.#|.#.|.#.|.#."}, {u'Z', "###|..#|.#.|#..|###"},
        {u'0', "###|#.#|#.#|#.#|###"}, {u'1', ".#|##|.#|.#|.#"}, {u'2', "##.|..#|.#.|#..|###"},
        {u'3', "##.|..#|.#.|..#|##."}, {u'4', "#.#|#.#|###|..#|..#"}, {u'5', "###|#..|##.|..#|##."},
        {u'6', ".##|#..|###|#.#|###"}, {u'7', "###|..#|.#.|.#.|.#."}, {u'8', "###|#.#|###|#.#|###"},
        {u'9', "###|#.#|###|..#|##."}, {u'<', "..#|.#.|#..|.#.|..#"}, {u'>', "#..|.#.|..#|.#.|#.."},
        {u'/', "..#|..#|.#.|#..|#.."}, {u'!', "#|#|#|.|#"}, {u'-', "..|..|##|..|.."},
        {u'?', "##.|..#|.#.|...|.#."}, {u'*', "...|#.#|.#.|#.#|..."}, {u'.', ".|.|.|.|#"},
        {u' ', ".|.|.|.|."}, {u'a', "...|.##|#.#|#.#|.##"}, {u'b', "#..|##.|#.#|#.#|##."},
        {u'c', "...|.##|#..|#..|.##"},
    };
    return g;
}

int GlyphWidth(QChar C)
{
    const char *g = Glyphs().value(C, ".|.|.|.|.");
    return int(strchr(g, '|') - g);
}

} // namespace

int TextWidth(const QString &S)
{
    int w = 0;
    for (QChar c : S)
        w += GlyphWidth(c) + 1;
    return w > 0 ? w - 1 : 0;
}

// Writes S with its top-left corner at (X, Y); returns the width written.
int Text(QPainter &p, int X, int Y, const QString &S, const QColor &C)
{
    int x = X;
    for (QChar c : S) {
        const char *g = Glyphs().value(c, ".|.|.|.|.");
        const int w = GlyphWidth(c);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < w; ++col)
                if (g[row * (w + 1) + col] == '#')
                    Dot(p, x + col, Y + row, C);
        x += w + 1;
    }
    return x - X - 1;
}

// Text centred horizontally on Cx.
void TextC(QPainter &p, int Cx, int Y, const QString &S, const QColor &C)
{
    Text(p, Cx - TextWidth(S) / 2, Y, S, C);
}

// A large letter from the DejaVu faces, centred in R.
void Letter(QPainter &p, const QRectF &R, const QString &S, const QString &Family, int PixelSize,
            bool Bold, bool Italic, const QBrush &Brush, Qt::Alignment Align)
{
    QFont f(Family);
    f.setPixelSize(PixelSize);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.save();
    p.setFont(f);
    p.setPen(QPen(Brush, 1));
    p.drawText(R, int(Align), S);
    p.restore();
}

// ---------------------------------------------------------------------------
// Tango pictures

QImage Tango(int Size, const QString &Name)
{
    const QString path = QStringLiteral("%1/%2x%2/%3.png").arg(TangoDir).arg(Size).arg(Name);
    QImage img(path);
    if (img.isNull()) {
        QTextStream(stderr) << "missing theme picture " << path << "\n";
        return Canvas(Size, Size);
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

// Alpha lost when Src is cut to W x H at offset (Dx, Dy).
long CutLoss(const QImage &Src, int Dx, int Dy, int W, int H)
{
    long loss = 0;
    for (int y = 0; y < Src.height(); ++y)
        for (int x = 0; x < Src.width(); ++x)
            if (x < Dx || y < Dy || x >= Dx + W || y >= Dy + H)
                loss += qAlpha(Src.pixel(x, y));
    return loss;
}

} // namespace

// Fits a theme picture to W x H: a picture one or two pixels larger is cut
// where that loses least (keeping the hand-tuned pixels), unless that would
// cut into the drawing, in which case it is scaled; a smaller one is centred.
QImage Fit(const QImage &Src, int W, int H)
{
    if (Src.width() == W && Src.height() == H)
        return Src;
    if (Src.width() >= W && Src.height() >= H && Src.width() - W <= 2 && Src.height() - H <= 2) {
        long best = -1;
        QPoint at;
        for (int dy = 0; dy <= Src.height() - H; ++dy)
            for (int dx = 0; dx <= Src.width() - W; ++dx) {
                const long loss = CutLoss(Src, dx, dy, W, H);
                if (best < 0 || loss < best) {
                    best = loss;
                    at = QPoint(dx, dy);
                }
            }
        // up to about two pixels' worth of a shadow or a soft edge may go
        if (best <= 2 * 255 + 128)
            return Src.copy(QRect(at, QSize(W, H)));
    }
    if (Src.width() <= W && Src.height() <= H) {
        QImage out = Canvas(W, H);
        QPainter p(&out);
        p.drawImage((W - Src.width()) / 2, (H - Src.height()) / 2, Src);
        return out;
    }
    QImage out = Canvas(W, H);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage s = Src.scaled(W, H, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((W - s.width()) / 2, (H - s.height()) / 2, s);
    return out;
}

// A 22 x 22 page picture for the 20 x 24 large-icon cell: centred upright,
// one column cut off each side (a page leaves them empty).
QImage Tall(const QImage &Src)
{
    QImage out = Canvas(20, 24);
    QPainter p(&out);
    p.drawImage(-1, 1, Src);
    return out;
}

// The theme picture for a 21 x 21 button (from the 22 x 22 set) or a 16 x 16 one.
QImage Themed(int Size, const QString &Name)
{
    if (Size == 21)
        return Fit(Tango(22, Name), 21, 21);
    return Fit(Tango(Size, Name), Size, Size);
}

// ---------------------------------------------------------------------------
// Badges laid over theme pictures and drawings

// A red disc with a white cross, Size pixels across, top-left at (X, Y).
void BadgeCross(QPainter &p, int X, int Y, int Size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient g(X + Size * 0.35, Y + Size * 0.3, Size * 0.8);
    g.setColorAt(0, Red1);
    g.setColorAt(1, Red2);
    p.setBrush(g);
    p.setPen(QPen(Red3, 1));
    p.drawEllipse(QRectF(X + 0.5, Y + 0.5, Size - 1, Size - 1));
    const double m = Size * 0.32;
    p.setPen(QPen(White, Size >= 9 ? 1.6 : 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(X + m, Y + m), QPointF(X + Size - m, Y + Size - m));
    p.drawLine(QPointF(X + Size - m, Y + m), QPointF(X + m, Y + Size - m));
    p.restore();
}

// A small blue floppy disk, Size x Size.
void BadgeDisk(QPainter &p, int X, int Y, int Size)
{
    const QRect r(X, Y, Size, Size);
    RoundBox(p, r, QBrush(VGrad(r, Blue1, Blue2)), Blue3);
    // label
    const int lw = Size - 4, lh = Size / 2 - 1;
    p.fillRect(X + 2, Y + 1, lw, lh, White);
    HLine(p, X + 3, X + lw, Y + 2, Alu3);
    // shutter
    p.fillRect(X + Size / 2 - 1, Y + Size - 3, 3, 2, Alu2);
}

// A green arrow pointing up, W wide, top at (Cx, Y).
void ArrowUp(QPainter &p, int Cx, int Y, int Half, int StemHalf, int Height,
             const QColor &Fill, const QColor &Line)
{
    QPainterPath path;
    path.moveTo(Cx + 0.5, Y + 0.0);
    path.lineTo(Cx + Half + 1.0, Y + Half + 1.0);
    path.lineTo(Cx + StemHalf + 1.0, Y + Half + 1.0);
    path.lineTo(Cx + StemHalf + 1.0, Y + Height);
    path.lineTo(Cx - StemHalf, Y + Height);
    path.lineTo(Cx - StemHalf, Y + Half + 1.0);
    path.lineTo(Cx - Half, Y + Half + 1.0);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Line, 1));
    p.setBrush(Fill);
    p.drawPath(path);
    p.restore();
}

// A yellow star, centred at (Cx, Cy), outer radius R.
void Star(QPainter &p, double Cx, double Cy, double R)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2) ? R * 0.45 : R;
        const QPointF pt(Cx + r * std::cos(a), Cy + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Butter3, 1));
    p.setBrush(Butter1);
    p.drawPath(path);
    p.restore();
}

// A yellow "JS" tag, 10 x 7, top-left at (X, Y): the mark of the script pictures.
void JsBadge(QPainter &p, int X, int Y)
{
    const QRect r(X, Y, 11, 7);
    RoundBox(p, r, QBrush(VGrad(r, Butter1, Butter2)), Butter3);
    Text(p, X + 2, Y + 1, QStringLiteral("JS"), Ink);
}

// A small picture: sky, hill and sun, in R.
void Picture(QPainter &p, const QRect &R)
{
    Box(p, R, White, Alu4);
    const QRect in = R.adjusted(1, 1, -1, -1);
    p.fillRect(in, QBrush(VGrad(in, Blue1, QColor(0xc8, 0xdc, 0xf0))));
    p.save();
    p.setClipRect(in);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Green2);
    const double w = in.width(), h = in.height();
    QPainterPath hill;
    hill.moveTo(in.left(), in.bottom() + 1);
    hill.lineTo(in.left(), in.top() + h * 0.75);
    hill.quadTo(in.left() + w * 0.35, in.top() + h * 0.35, in.left() + w * 0.7, in.top() + h * 0.7);
    hill.quadTo(in.left() + w * 0.85, in.top() + h * 0.6, in.right() + 1, in.top() + h * 0.65);
    hill.lineTo(in.right() + 1, in.bottom() + 1);
    hill.closeSubpath();
    p.drawPath(hill);
    p.setBrush(Butter1);
    const double sr = std::max(1.2, h * 0.16);
    p.drawEllipse(QPointF(in.right() - w * 0.25 + 0.5, in.top() + h * 0.3), sr, sr);
    p.restore();
}

// A globe (blue, with lighter meridians) in the square at (X, Y), Size across.
void Globe(QPainter &p, double X, double Y, double Size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(X + 0.5, Y + 0.5, Size - 1, Size - 1);
    QRadialGradient g(r.center().x() - Size * 0.2, r.center().y() - Size * 0.2, Size * 0.75);
    g.setColorAt(0, QColor(0xa8, 0xc8, 0xf0));
    g.setColorAt(1, Blue2);
    p.setBrush(g);
    p.setPen(QPen(Blue3, 1));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawEllipse(QRectF(r.center().x() - Size * 0.2, r.top(), Size * 0.4, r.height()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.restore();
}

// A chain link of two rounded rings lying across the square, Size pixels.
void Chain(QPainter &p, double X, double Y, double Size, const QColor &C, const QColor &Edge)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(X + Size / 2, Y + Size / 2);
    p.rotate(-45);
    const double len = Size * 0.55, th = Size * 0.34;
    for (int i = 0; i < 2; ++i) {
        const QRectF ring(i == 0 ? -len * 0.95 : -len * 0.05, -th / 2, len, th);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Edge, 3.2));
        p.drawRoundedRect(ring, th / 2, th / 2);
        p.setPen(QPen(C, 1.6));
        p.drawRoundedRect(ring, th / 2, th / 2);
    }
    p.restore();
}

// A cup of coffee with steam, in the square at (X, Y), Size pixels.
void Cup(QPainter &p, double X, double Y, double Size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = Size / 21.0;
    p.translate(X, Y);
    p.scale(s, s);
    // steam
    p.setPen(QPen(Red2, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        QPainterPath st;
        const double x = 8 + i * 4;
        st.moveTo(x, 8);
        st.cubicTo(x - 2, 6, x + 2, 4, x, 1.5);
        p.drawPath(st);
    }
    // saucer
    p.setPen(QPen(Blue3, 1));
    p.setBrush(Blue1);
    p.drawEllipse(QRectF(2.5, 16.5, 15, 3));
    // cup
    QPainterPath cup;
    cup.moveTo(4.5, 9.5);
    cup.lineTo(15.5, 9.5);
    cup.cubicTo(15.5, 14, 13.5, 17.5, 10, 17.5);
    cup.cubicTo(6.5, 17.5, 4.5, 14, 4.5, 9.5);
    cup.closeSubpath();
    QLinearGradient g(4, 0, 16, 0);
    g.setColorAt(0, White);
    g.setColorAt(1, Alu2);
    p.setBrush(g);
    p.setPen(QPen(Blue3, 1));
    p.drawPath(cup);
    // handle
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(13.5, 10.5, 5, 4.5), -90 * 16, 180 * 16);
    p.restore();
}

// A clock face in the square at (X, Y), Size pixels.
void Clock(QPainter &p, double X, double Y, double Size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(X + 0.5, Y + 0.5, Size - 1, Size - 1);
    QRadialGradient g(r.center(), Size / 2);
    g.setColorAt(0, White);
    g.setColorAt(1, Alu2);
    p.setBrush(g);
    p.setPen(QPen(Alu5, 1.2));
    p.drawEllipse(r);
    const QPointF c = r.center();
    p.setPen(QPen(Alu6, 1));
    for (int h = 0; h < 12; h += 3) {
        const double a = h * M_PI / 6;
        p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * (Size / 2 - 2.2),
                   c + QPointF(std::sin(a), -std::cos(a)) * (Size / 2 - 3.2));
    }
    p.setPen(QPen(Ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -Size * 0.3));
    p.drawLine(c, c + QPointF(Size * 0.22, Size * 0.08));
    p.setPen(QPen(Red2, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(-Size * 0.18, Size * 0.22));
    p.restore();
}

// A closed book with a coloured cover, in R.
void Book(QPainter &p, const QRect &R, const QColor &Light, const QColor &Dark, const QColor &Edge)
{
    // pages on the right and bottom
    Box(p, QRect(R.left() + 2, R.top() + 1, R.width() - 2, R.height() - 1), White, Alu4);
    HLine(p, R.left() + 3, R.right() - 1, R.bottom() - 1, Alu2);
    const QRect cover(R.left(), R.top(), R.width() - 2, R.height() - 2);
    RoundBox(p, cover, QBrush(VGrad(cover, Light, Dark)), Edge);
    VLine(p, cover.left() + 2, cover.top() + 1, cover.bottom() - 1, Edge);
}

} // namespace icons
