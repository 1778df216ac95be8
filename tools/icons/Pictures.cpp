// The program's pictures: the drawings, and the list of every picture with
// how it is made.

#include "Pictures.h"

#include "Kit.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstring>

namespace icons {

namespace {

// ---------------------------------------------------------------------------
// Drawn pictures, 21 x 21 unless the name says otherwise

using DrawFn = std::function<void(QPainter &)>;

QImage Draw(int W, int H, const DrawFn &F)
{
    QImage img = Canvas(W, H);
    QPainter p(&img);
    F(p);
    return img;
}

// --- text formatting ---

void DrawLetterIcon(QPainter &p, const QString &S, bool Bold, bool Italic, bool Under)
{
    Letter(p, QRectF(0, -1, 21, 21), S, QStringLiteral("DejaVu Serif"), 16, Bold, Italic, QBrush(Ink));
    if (Under)
        p.fillRect(4, 18, 13, 2, Blue2);
}

// Text lines set left, centred, right or justified (Align 0..3).
void DrawAlign(QPainter &p, int Align)
{
    const int full = 17, lens[] = {17, 11, 15, 9, 17, 12};
    for (int i = 0; i < 6; ++i) {
        int len = Align == 3 ? (i == 5 ? 10 : full) : lens[i];
        const int x = Align == 0 || Align == 3 ? 2 : Align == 1 ? 2 + (full - len) / 2 : 2 + full - len;
        p.fillRect(x, 3 + i * 3, len, 2, i % 2 ? Alu5 : Alu6);
    }
}

// A script page: coloured code lines.
void DrawScriptPage(QPainter &p)
{
    Page(p, QRect(2, 1, 15, 18));
    HLine(p, 4, 9, 5, Blue2);
    HLine(p, 11, 13, 5, Alu5);
    HLine(p, 6, 12, 7, Plum2);
    HLine(p, 6, 10, 9, Alu5);
    HLine(p, 8, 13, 11, Red2);
    HLine(p, 4, 5, 13, Blue2);
    JsBadge(p, 10, 14);
}

void DrawH1H6(QPainter &p)
{
    Letter(p, QRectF(0, 0, 14, 18), QStringLiteral("H"), QStringLiteral("DejaVu Sans"), 15, true, false,
           QBrush(Blue3));
    Text(p, 14, 4, QStringLiteral("1"), Ink);
    HLine(p, 14, 18, 10, Alu4);
    Text(p, 15, 12, QStringLiteral("6"), Ink);
}

void DrawFontColor(QPainter &p)
{
    Letter(p, QRectF(0, -2, 21, 18), QStringLiteral("A"), QStringLiteral("DejaVu Sans"), 14, true, false,
           QBrush(Ink));
    const QRect bar(3, 16, 15, 4);
    p.fillRect(bar.adjusted(0, 0, -10, 0), Red2);
    p.fillRect(bar.adjusted(5, 0, -5, 0), Green2);
    p.fillRect(bar.adjusted(10, 0, 0, 0), Blue2);
    Box(p, bar, Qt::transparent, Alu5);
}

void DrawPre(QPainter &p)
{
    Page(p, QRect(3, 1, 15, 19));
    Text(p, 5, 3, QStringLiteral("PRE"), Blue3);
    // fixed-width characters: one dot per column
    const int lens[] = {5, 4, 5, 3, 5};
    const int indent[] = {0, 1, 1, 2, 0};
    for (int l = 0; l < 5; ++l)
        for (int c = 0; c < lens[l]; ++c)
            Dot(p, 5 + 2 * (c + indent[l]), 10 + 2 * l, Alu5);
}

void DrawBlockquote(QPainter &p)
{
    Page(p, QRect(2, 1, 17, 19));
    TextLines(p, 4, 4, {11}, 2);
    TextLines(p, 9, 7, {7, 7, 6, 7}, 2, Blue2);
    TextLines(p, 4, 16, {11}, 2);
    // an opening quotation mark in the margin
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue3);
    for (int i = 0; i < 2; ++i) {
        const double x = 4.2 + i * 2.6;
        p.drawEllipse(QRectF(x - 1.1, 9.2, 2.3, 2.3));
        QPainterPath tail;
        tail.moveTo(x - 1.1, 10.2);
        tail.quadTo(x - 1.0, 7.8, x + 0.8, 7.2);
        tail.lineTo(x + 0.9, 7.9);
        tail.quadTo(x - 0.2, 8.6, x + 0.2, 9.6);
        tail.closeSubpath();
        p.drawPath(tail);
    }
    p.restore();
}

void DrawBr(QPainter &p)
{
    Text(p, 2, 2, QStringLiteral("BR"), Blue3);
    // a carriage-return arrow
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(17, 3);
    path.lineTo(17, 13);
    path.lineTo(7, 13);
    p.setPen(QPen(Blue3, 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(Blue1, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
    QPainterPath head;
    head.moveTo(2, 13);
    head.lineTo(8, 8);
    head.lineTo(8, 18);
    head.closeSubpath();
    p.setPen(QPen(Blue3, 1));
    p.setBrush(Blue1);
    p.drawPath(head);
    p.restore();
    TextLines(p, 2, 19, {17}, 2);
}

void DrawParagraph(QPainter &p)
{
    Letter(p, QRectF(0, 0, 21, 21), QStringLiteral("\u00b6"), QStringLiteral("DejaVu Serif"), 17, true,
           false, QBrush(Blue3));
}

void DrawComment(QPainter &p)
{
    // a speech balloon holding "<!--"
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath b;
    b.addRoundedRect(QRectF(1.5, 3.5, 18, 11), 2.5, 2.5);
    QPainterPath tail;
    tail.moveTo(5, 14);
    tail.lineTo(4.5, 18.5);
    tail.lineTo(9.5, 14);
    tail.closeSubpath();
    b = b.united(tail);
    p.setBrush(QBrush(VGrad(QRect(0, 3, 21, 16), White, Alu1)));
    p.setPen(QPen(Alu4, 1));
    p.drawPath(b);
    p.restore();
    Text(p, 4, 6, QStringLiteral("<!--"), Green3);
}

// --- links, images and objects ---

void DrawMap(QPainter &p)
{
    Picture(p, QRect(1, 2, 19, 16));
    // a selected zone in marching ants
    const QRect z(4, 5, 9, 7);
    for (int x = z.left(); x <= z.right(); ++x) {
        Dot(p, x, z.top(), (x % 2) ? White : Ink);
        Dot(p, x, z.bottom(), (x % 2) ? White : Ink);
    }
    for (int y = z.top(); y <= z.bottom(); ++y) {
        Dot(p, z.left(), y, (y % 2) ? White : Ink);
        Dot(p, z.right(), y, (y % 2) ? White : Ink);
    }
    // a pointing arrow over it
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath a;
    a.moveTo(11.5, 9.5);
    a.lineTo(11.5, 19.5);
    a.lineTo(13.8, 17.2);
    a.lineTo(15.5, 20.5);
    a.lineTo(17, 19.8);
    a.lineTo(15.4, 16.6);
    a.lineTo(18.5, 16.5);
    a.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(White);
    p.drawPath(a);
    p.restore();
}

void DrawBody(QPainter &p)
{
    const QRect r(2, 1, 17, 19);
    Page(p, r);
    p.fillRect(QRect(3, 5, 15, 14), QColor(0xff, 0xf4, 0xc4));
    TextLines(p, 5, 2, {0}, 2);
    TextLines(p, 4, 7, {11, 0, 12, 0, 9}, 2, Ink);
    HLine(p, 4, 10, 9, Blue2);
    HLine(p, 4, 12, 13, Plum2);
    TextLines(p, 4, 17, {10}, 2, Ink);
    // body colours swatch
    p.fillRect(14, 8, 3, 3, Blue2);
    p.fillRect(14, 12, 3, 3, Plum2);
}

void DrawExternalLink(QPainter &p)
{
    Chain(p, 0, 0, 16, Alu5, Alu3);
    Globe(p, 10, 10, 11);
}

void DrawInternalLink(QPainter &p)
{
    Chain(p, 0, 0, 16, Alu5, Alu3);
    Page(p, QRect(11, 9, 9, 11), 3);
    TextLines(p, 13, 13, {5, 5, 4}, 2);
}

void DrawTarget(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(10.5, 10.5);
    const double radii[] = {9.5, 7.0, 4.5, 2.0};
    for (int i = 0; i < 4; ++i) {
        p.setPen(i == 0 ? QPen(Red3, 1) : Qt::NoPen);
        p.setBrush(i % 2 ? White : Red2);
        p.drawEllipse(c, radii[i], radii[i]);
    }
    p.restore();
}

void DrawHr(QPainter &p)
{
    Page(p, QRect(1, 2, 19, 17), 0);
    TextLines(p, 3, 4, {13, 10}, 2);
    // an engraved rule
    HLine(p, 2, 18, 9, Alu5);
    HLine(p, 2, 18, 10, Alu4);
    HLine(p, 2, 18, 11, White);
    TextLines(p, 3, 14, {14, 9}, 2);
}

// The image alignment: a picture on a page with the text running beside it.
void DrawIndent(QPainter &p)
{
    Page(p, QRect(1, 1, 19, 19), 0);
    Picture(p, QRect(3, 4, 8, 7));
    TextLines(p, 13, 4, {5, 5, 5}, 2);
    TextLines(p, 3, 13, {15, 12, 14}, 2);
}

void DrawTagsBook(QPainter &p)
{
    Book(p, QRect(2, 1, 17, 19), Blue1, Blue2, Blue3);
    Text(p, 6, 7, QStringLiteral("</>"), White);
}

void DrawScriptBook(QPainter &p)
{
    Book(p, QRect(2, 1, 17, 19), Butter1, Butter2, Butter3);
    Text(p, 7, 7, QStringLiteral("JS"), Ink);
}

// --- tables, frames and lists ---

void Grid(QPainter &p, const QRect &R, int Cols, int Rows, const QColor &Line, const QColor &Head)
{
    Box(p, R, White, Line);
    const int cw = (R.width() - 1) / Cols, rh = (R.height() - 1) / Rows;
    if (Head.alpha())
        p.fillRect(R.left() + 1, R.top() + 1, R.width() - 2, rh - 1, Head);
    for (int c = 1; c < Cols; ++c)
        VLine(p, R.left() + c * cw, R.top(), R.bottom(), Line);
    for (int r = 1; r < Rows; ++r)
        HLine(p, R.left(), R.right(), R.top() + r * rh, Line);
}

void DrawTable(QPainter &p)
{
    Grid(p, QRect(1, 2, 19, 17), 3, 4, Blue3, Blue1);
}

void DrawTable3d(QPainter &p)
{
    const QRect r(1, 2, 19, 17);
    p.fillRect(r, Alu2);
    // raised outer border
    HLine(p, r.left(), r.right(), r.top(), White);
    VLine(p, r.left(), r.top(), r.bottom(), White);
    HLine(p, r.left(), r.right(), r.bottom(), Alu6);
    VLine(p, r.right(), r.top(), r.bottom(), Alu6);
    HLine(p, r.left() + 1, r.right() - 1, r.bottom() - 1, Alu4);
    VLine(p, r.right() - 1, r.top() + 1, r.bottom() - 1, Alu4);
    // sunken cells, 2 x 3
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            const QRect c(3 + col * 8, 4 + row * 5, 7, 4);
            p.fillRect(c, White);
            HLine(p, c.left(), c.right(), c.top(), Alu4);
            VLine(p, c.left(), c.top(), c.bottom(), Alu4);
        }
}

void DrawFrames(QPainter &p)
{
    const QRect r(1, 2, 19, 17);
    Box(p, r, White, Alu5);
    p.fillRect(2, 3, 17, 4, Blue1);
    HLine(p, 2, 18, 7, Alu5);
    p.fillRect(2, 8, 5, 10, Alu1);
    VLine(p, 7, 8, 17, Alu5);
    TextLines(p, 3, 10, {3, 3, 3}, 2, Blue2);
    TextLines(p, 9, 10, {9, 8, 9, 6}, 2);
}

void DrawUl(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        const int y = 3 + i * 6;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(Blue2);
        p.drawEllipse(QRectF(2, y - 0.5, 4, 4));
        p.restore();
        HLine(p, 8, 18, y + 1, Alu5);
        HLine(p, 8, 14, y + 3, LineGrey);
    }
}

void DrawOl(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        const int y = 2 + i * 6;
        Text(p, 2, y, QString::number(i + 1), Blue3);
        Dot(p, 5, y + 4, Blue3);
        HLine(p, 8, 18, y + 2, Alu5);
        HLine(p, 8, 14, y + 4, LineGrey);
    }
}

void DrawDl(QPainter &p)
{
    for (int i = 0; i < 2; ++i) {
        const int y = 2 + i * 9;
        p.fillRect(2, y, 9, 2, Blue3);
        HLine(p, 6, 18, y + 3, LineGrey);
        HLine(p, 6, 16, y + 5, LineGrey);
    }
}

void DrawMenuList(QPainter &p)
{
    // a list of short entries each with a pointer
    for (int i = 0; i < 3; ++i) {
        const int y = 4 + i * 6;
        TriRight(p, 2, y, 2, Green3);
        HLine(p, 8, 16 - (i % 2) * 4, y, Alu5);
        if (i == 1)
            Box(p, QRect(6, y - 3, 14, 7), Qt::transparent, Blue2);
    }
}

// --- forms ---

void DrawForm(QPainter &p)
{
    const QRect r(1, 1, 19, 19);
    Box(p, r, Alu1, Alu4);
    p.fillRect(2, 2, 17, 3, QBrush(VGrad(QRect(2, 2, 17, 3), Blue1, Blue2)));
    HLine(p, 3, 5, 7, Alu5);
    Field(p, QRect(7, 6, 11, 4));
    HLine(p, 3, 5, 12, Alu5);
    Field(p, QRect(7, 11, 11, 4));
    Button(p, QRect(11, 16, 7, 3));
}

void DrawCheckBox(QPainter &p)
{
    const QRect r(4, 4, 13, 13);
    Box(p, r, White, Alu5);
    HLine(p, 5, 15, 5, Alu2);
    VLine(p, 5, 5, 15, Alu2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Green3, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(7, 10.5), QPointF(9.5, 13), QPointF(14, 7)}));
    p.restore();
}

void DrawRadio(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient g(9, 9, 9);
    g.setColorAt(0, White);
    g.setColorAt(1, Alu1);
    p.setBrush(g);
    p.setPen(QPen(Alu5, 1));
    p.drawEllipse(QRectF(3.5, 3.5, 14, 14));
    QRadialGradient d(9.5, 9.5, 4);
    d.setColorAt(0, Green1);
    d.setColorAt(1, Green3);
    p.setBrush(d);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(10.5, 10.5), 3.5, 3.5);
    p.restore();
}

void ScrollBar(QPainter &p, const QRect &R)
{
    p.fillRect(R, Alu1);
    VLine(p, R.left(), R.top(), R.bottom(), Alu4);
    TriUp(p, R.left() + 2, R.top() + 1, 1, Alu5);
    TriDown(p, R.left() + 2, R.bottom() - 2, 1, Alu5);
}

void DrawListBox(QPainter &p)
{
    const QRect r(1, 2, 19, 17);
    Box(p, r, White, Alu4);
    ScrollBar(p, QRect(15, 3, 4, 15));
    TextLines(p, 3, 5, {9}, 0);
    p.fillRect(2, 8, 13, 4, Blue2);
    HLine(p, 3, 11, 9, White);
    TextLines(p, 3, 14, {10, 0, 7}, 2);
}

void DrawComboBox(QPainter &p)
{
    Field(p, QRect(1, 2, 19, 7));
    HLine(p, 3, 10, 5, Alu5);
    const QRect b(14, 3, 5, 5);
    p.fillRect(b, Alu2);
    TriDown(p, 16, 4, 2, Ink);
    // the dropped list
    Box(p, QRect(1, 9, 19, 10), White, Alu4);
    TextLines(p, 3, 11, {9}, 0);
    p.fillRect(2, 13, 17, 3, Blue2);
    HLine(p, 3, 11, 14, White);
    HLine(p, 3, 10, 17, LineGrey);
}

void DrawEditBox(QPainter &p)
{
    Field(p, QRect(1, 5, 19, 11));
    Text(p, 3, 8, QStringLiteral("abc"), Ink);
    VLine(p, 15, 7, 13, Ink);
}

void DrawPasswordBox(QPainter &p)
{
    Field(p, QRect(1, 5, 19, 11));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(4.5 + i * 3.8, 10.5), 1.6, 1.6);
    p.restore();
    VLine(p, 18, 7, 13, Ink);
}

void DrawTextArea(QPainter &p)
{
    const QRect r(1, 1, 19, 19);
    Field(p, r);
    ScrollBar(p, QRect(15, 2, 4, 17));
    TextLines(p, 3, 4, {10, 11, 8, 11, 9, 6, 10}, 2, Alu5);
}

void DrawButton(QPainter &p)
{
    Button(p, QRect(1, 5, 19, 11));
    TextC(p, 10, 8, QStringLiteral("OK"), Ink);
}

void DrawSubmit(QPainter &p)
{
    Button(p, QRect(1, 5, 19, 11));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Green3, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 10.5), QPointF(8.8, 13), QPointF(14.5, 7.5)}));
    p.restore();
}

void DrawReset(QPainter &p)
{
    Button(p, QRect(1, 5, 19, 11));
    // a hooked arrow turning back, as "undo"
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Red2, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath a;
    a.moveTo(7, 10.5);
    a.cubicTo(8, 7, 14, 7, 14.5, 11);
    a.lineTo(14.5, 13);
    p.drawPath(a);
    p.setPen(Qt::NoPen);
    p.setBrush(Red2);
    p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(9, 8.5), QPointF(6.5, 13.5)}));
    p.restore();
}

void DrawHidden(QPainter &p)
{
    const QRect r(1, 5, 19, 11);
    for (int x = r.left(); x <= r.right(); x += 2) {
        Dot(p, x, r.top(), Alu4);
        Dot(p, x, r.bottom(), Alu4);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        Dot(p, r.left(), y, Alu4);
        Dot(p, r.right(), y, Alu4);
    }
    Text(p, 4, 8, QStringLiteral("abc"), Alu3);
}

void DrawFileField(QPainter &p)
{
    Field(p, QRect(1, 9, 10, 9));
    HLine(p, 3, 8, 13, Alu5);
    Button(p, QRect(11, 9, 9, 9));
    Dot(p, 13, 14, Ink);
    Dot(p, 15, 14, Ink);
    Dot(p, 17, 14, Ink);
    // a folder above the browse button
    const QRect f(10, 2, 10, 6);
    p.fillRect(QRect(11, 1, 4, 2), Blue1);
    HLine(p, 11, 14, 1, Blue3);
    RoundBox(p, f, QBrush(VGrad(f, Blue1, Blue2)), Blue3);
    HLine(p, 11, 18, 3, QColor(0xc8, 0xdc, 0xf0));
}

void DrawImageButton(QPainter &p)
{
    Button(p, QRect(1, 3, 19, 15));
    Picture(p, QRect(4, 5, 13, 11));
}

// --- header elements ---

void DrawTitle(QPainter &p)
{
    const QRect r(1, 2, 19, 17);
    Box(p, r, White, Alu5);
    p.fillRect(2, 3, 17, 5, QBrush(VGrad(QRect(2, 3, 17, 5), Blue1, Blue2)));
    Text(p, 3, 3, QStringLiteral("T"), White);
    HLine(p, 7, 14, 5, White);
    TextLines(p, 3, 10, {14, 12, 14, 9}, 2);
}

void DrawMeta(QPainter &p)
{
    Page(p, QRect(1, 1, 14, 18));
    TextLines(p, 3, 5, {8, 9, 7, 9}, 2);
    // a luggage tag
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath tag;
    tag.moveTo(8.5, 14);
    tag.lineTo(12, 10.5);
    tag.lineTo(19.5, 10.5);
    tag.lineTo(19.5, 17.5);
    tag.lineTo(12, 17.5);
    tag.closeSubpath();
    p.setPen(QPen(Orange3, 1));
    p.setBrush(QBrush(VGrad(QRect(8, 10, 12, 8), Orange1, Orange2)));
    p.drawPath(tag);
    p.setBrush(White);
    p.drawEllipse(QPointF(12.2, 14), 1.2, 1.2);
    p.restore();
    VLine(p, 16, 12, 12, White);
    VLine(p, 16, 14, 16, White);
}

void DrawRelationLink(QPainter &p)
{
    Page(p, QRect(1, 1, 10, 12), 3);
    TextLines(p, 3, 5, {5, 6, 4}, 2);
    Page(p, QRect(10, 8, 10, 12), 3);
    TextLines(p, 12, 12, {5, 6, 4}, 2);
    // a curved arrow from the first page to the second
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Blue2, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath a;
    a.moveTo(5, 14);
    a.quadTo(5, 18.5, 8.5, 18);
    p.drawPath(a);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue2);
    p.drawPolygon(QPolygonF({QPointF(7.5, 15.5), QPointF(10.5, 18), QPointF(7.5, 20.5)}));
    p.restore();
}

void Magnifier(QPainter &p, double X, double Y, double Size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double r = Size * 0.32;
    const QPointF c(X + r + 1, Y + r + 1);
    p.setPen(QPen(Choc3, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(r * 0.75, r * 0.75), QPointF(X + Size - 1.2, Y + Size - 1.2));
    p.setPen(QPen(Alu5, 1.4));
    p.setBrush(QColor(0xc8, 0xdc, 0xf0, 200));
    p.drawEllipse(c, r, r);
    p.restore();
}

void DrawIsIndex(QPainter &p)
{
    Field(p, QRect(1, 2, 19, 7));
    VLine(p, 4, 4, 6, Ink);
    TextLines(p, 2, 11, {8, 0, 10, 0, 7}, 2, Alu4);
    Magnifier(p, 8, 8, 13);
}

// --- extensions ---

void DrawActiveX(QPainter &p)
{
    // a jigsaw piece: a component that plugs into the page
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath piece;
    piece.addRect(QRectF(3.5, 6.5, 11, 11));
    QPainterPath knob;
    knob.addEllipse(QPointF(9, 5), 2.8, 2.8);
    piece = piece.united(knob);
    QPainterPath knob2;
    knob2.addEllipse(QPointF(16, 12), 2.8, 2.8);
    piece = piece.united(knob2);
    QPainterPath hole;
    hole.addEllipse(QPointF(3.5, 12), 2.2, 2.2);
    piece = piece.subtracted(hole);
    p.setBrush(QBrush(VGrad(QRect(2, 2, 18, 16), Blue1, Blue2)));
    p.setPen(QPen(Blue3, 1));
    p.drawPath(piece);
    p.restore();
}

void DrawMarquee(QPainter &p)
{
    const QRect r(1, 4, 19, 9);
    RoundBox(p, r, QBrush(Alu6), Ink);
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    Text(p, 3, 6, QStringLiteral("ABCDE"), Butter1);
    p.restore();
    // moving to the left
    TriLeft(p, 2, 16, 3, Blue2);
    p.fillRect(5, 15, 13, 3, Blue2);
}

void DrawSpacer(QPainter &p)
{
    p.fillRect(QRect(1, 3, 4, 15), QBrush(VGrad(QRect(1, 3, 4, 15), Alu2, Alu3)));
    Box(p, QRect(1, 3, 4, 15), Qt::transparent, Alu4);
    p.fillRect(QRect(16, 3, 4, 15), QBrush(VGrad(QRect(16, 3, 4, 15), Alu2, Alu3)));
    Box(p, QRect(16, 3, 4, 15), Qt::transparent, Alu4);
    TriLeft(p, 6, 10, 3, Blue2);
    TriRight(p, 12, 10, 3, Blue2);
    HLine(p, 9, 11, 10, Blue2);
    // dotted empty space
    for (int x = 7; x <= 13; x += 2) {
        Dot(p, x, 4, Alu3);
        Dot(p, x, 16, Alu3);
    }
}

// --- script library ---

void DrawBanner(QPainter &p)
{
    // a browser window whose status line carries a moving message
    const QRect r(1, 1, 19, 15);
    Box(p, r, White, Alu5);
    p.fillRect(2, 2, 17, 3, Blue2);
    TextLines(p, 3, 7, {12, 9}, 2);
    p.fillRect(2, 11, 17, 4, Alu2);
    p.save();
    p.setClipRect(QRect(2, 11, 17, 4));
    Text(p, 3, 11, QStringLiteral("HEL"), Red2);
    p.restore();
    JsBadge(p, 10, 14);
}

void DrawTimeScript(QPainter &p)
{
    Clock(p, 1, 0, 16);
    JsBadge(p, 10, 14);
}

void DrawUrlScript(QPainter &p)
{
    const QRect r(1, 1, 19, 12);
    Box(p, r, White, Alu4);
    ScrollBar(p, QRect(15, 2, 4, 10));
    for (int i = 0; i < 3; ++i) {
        const int y = 3 + i * 3;
        HLine(p, 3, 12 - (i % 2) * 3, y, Blue2);
    }
    p.fillRect(2, 5, 13, 3, QColor(0xc8, 0xdc, 0xf0));
    HLine(p, 3, 9, 6, Blue3);
    Globe(p, 1, 12, 9);
    JsBadge(p, 10, 14);
}

void DrawGradationScript(QPainter &p)
{
    QLinearGradient g(1, 0, 20, 0);
    g.setColorAt(0, Red2);
    g.setColorAt(0.5, Orange2);
    g.setColorAt(1, Blue2);
    Letter(p, QRectF(0, -3, 21, 18), QStringLiteral("Abc"), QStringLiteral("DejaVu Sans"), 11, true, false,
           QBrush(g));
    p.fillRect(1, 12, 19, 1, QBrush(g));
    JsBadge(p, 10, 14);
}

void DrawSelectImagesScript(QPainter &p)
{
    Field(p, QRect(1, 1, 19, 6));
    HLine(p, 3, 9, 3, Alu5);
    p.fillRect(15, 2, 4, 4, Alu2);
    TriDown(p, 16, 3, 1, Ink);
    Picture(p, QRect(1, 8, 10, 9));
    JsBadge(p, 10, 14);
}

void DrawRolloverScript(QPainter &p)
{
    Picture(p, QRect(1, 1, 11, 9));
    Picture(p, QRect(8, 5, 12, 9));
    // the pointer that swaps them
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Blue2, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2, 8, 8, 8), 180 * 16, 90 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue2);
    p.drawPolygon(QPolygonF({QPointF(5, 13.5), QPointF(9, 16), QPointF(5, 18.5)}));
    p.restore();
    JsBadge(p, 10, 14);
}

void DrawRotatingScript(QPainter &p)
{
    Picture(p, QRect(4, 4, 13, 10));
    // arrows going round
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Green3, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(1.5, 1.5, 18, 15), 30 * 16, 120 * 16);
    p.drawArc(QRectF(1.5, 1.5, 18, 15), 210 * 16, 70 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Green3);
    p.drawPolygon(QPolygonF({QPointF(15, 0.5), QPointF(19.5, 4), QPointF(14.5, 5.5)}));
    p.drawPolygon(QPolygonF({QPointF(6, 16.5), QPointF(1.5, 13), QPointF(6.5, 11.5)}));
    p.restore();
    JsBadge(p, 10, 14);
}

void DrawBalloonScript(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath b;
    b.addRoundedRect(QRectF(1.5, 1.5, 18, 9), 2, 2);
    QPainterPath tail;
    tail.moveTo(4, 10);
    tail.lineTo(3.5, 14.5);
    tail.lineTo(8, 10);
    tail.closeSubpath();
    b = b.united(tail);
    p.setBrush(QColor(0xff, 0xfb, 0xc0));
    p.setPen(QPen(Butter3, 1));
    p.drawPath(b);
    p.restore();
    TextLines(p, 4, 4, {13, 10}, 2, Alu5);
    JsBadge(p, 10, 14);
}

void DrawNewsScript(QPainter &p)
{
    const QRect r(1, 1, 19, 13);
    Box(p, r, White, Alu5);
    p.fillRect(2, 2, 17, 3, Orange2);
    p.save();
    p.setClipRect(QRect(2, 5, 17, 8));
    TextLines(p, 3, 6, {11, 13, 0, 12}, 2, Alu5);
    p.restore();
    TriUp(p, 16, 7, 2, Blue2);
    VLine(p, 16, 9, 11, Blue2);
    JsBadge(p, 10, 14);
}

void DrawFlashScript(QPainter &p)
{
    // a screen struck by lightning
    const QRect r(1, 1, 19, 13);
    RoundBox(p, r, QBrush(Alu4), Alu6);
    p.fillRect(3, 3, 15, 9, QBrush(VGrad(QRect(3, 3, 15, 9), White, QColor(0xff, 0xf8, 0xa0))));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Orange3, 1));
    p.setBrush(Butter1);
    p.drawPolygon(QPolygonF({QPointF(11.5, 2), QPointF(6.5, 8.5), QPointF(9.5, 8.5), QPointF(7.5, 13.5),
                             QPointF(13.5, 6.5), QPointF(10.5, 6.5), QPointF(13, 2)}));
    p.restore();
    HLine(p, 7, 13, 15, Alu4);
    JsBadge(p, 10, 14);
}

void DrawCustomConfig(QPainter &p)
{
    Button(p, QRect(1, 3, 15, 12));
    Star(p, 8.5, 9, 5);
    // a pencil to edit it
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(15.5, 14.5);
    p.rotate(45);
    p.setPen(QPen(Choc3, 1));
    p.setBrush(Orange1);
    p.drawRect(QRectF(-1.8, -6, 3.6, 8));
    p.setBrush(Choc1);
    p.drawPolygon(QPolygonF({QPointF(-1.8, 2), QPointF(1.8, 2), QPointF(0, 5)}));
    p.setBrush(Alu3);
    p.drawRect(QRectF(-1.8, -7.5, 3.6, 1.5));
    p.restore();
}

// --- editing tools of the table, frame and map dialogs ---

void DrawMergeCells(QPainter &p)
{
    const QRect r(1, 3, 19, 15);
    Box(p, r, White, Blue3);
    HLine(p, 1, 19, 8, Blue3);
    HLine(p, 1, 19, 13, Blue3);
    VLine(p, 10, 3, 8, Blue3);
    VLine(p, 10, 13, 17, Blue3);
    p.fillRect(2, 9, 17, 4, QColor(0xc8, 0xdc, 0xf0));
    TriRight(p, 3, 10, 2, Red2);
    HLine(p, 2, 3, 10, Red2);
    TriLeft(p, 16, 10, 2, Red2);
    HLine(p, 17, 18, 10, Red2);
}

void DrawTableMore(QPainter &p)
{
    Grid(p, QRect(1, 1, 15, 13), 2, 3, Blue3, Blue1);
    // a plus: more properties
    const QRect b(11, 10, 9, 9);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Green3, 1));
    p.setBrush(QBrush(VGrad(b, Green1, Green2)));
    p.drawEllipse(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
    HLine(p, 13, 17, 14, White);
    VLine(p, 15, 12, 16, White);
}

void DrawSplit(QPainter &p, bool Vertical)
{
    const QRect r(1, 2, 19, 17);
    Box(p, r, White, Alu5);
    if (Vertical) {
        p.fillRect(2, 3, 8, 15, QColor(0xc8, 0xdc, 0xf0));
        VLine(p, 10, 2, 18, Blue3);
        TriLeft(p, 4, 10, 2, Blue3);
        TriRight(p, 14, 10, 2, Blue3);
    } else {
        p.fillRect(2, 3, 17, 7, QColor(0xc8, 0xdc, 0xf0));
        HLine(p, 1, 19, 10, Blue3);
        TriUp(p, 10, 4, 2, Blue3);
        TriDown(p, 10, 14, 2, Blue3);
    }
}

void DrawDeleteFrame(QPainter &p)
{
    const QRect r(1, 1, 16, 15);
    Box(p, r, White, Alu5);
    p.fillRect(2, 2, 14, 3, Blue1);
    HLine(p, 2, 15, 5, Alu5);
    VLine(p, 6, 6, 15, Alu5);
    BadgeCross(p, 10, 10, 11);
}

void DrawShapes(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Blue3, 1));
    p.setBrush(QColor(0x72, 0x9f, 0xcf, 170));
    p.drawRect(QRectF(1.5, 1.5, 10, 8));
    p.setPen(QPen(Red3, 1));
    p.setBrush(QColor(0xef, 0x29, 0x29, 150));
    p.drawEllipse(QRectF(8.5, 5.5, 11, 11));
    p.setPen(QPen(Green3, 1));
    p.setBrush(QColor(0x8a, 0xe2, 0x34, 170));
    p.drawPolygon(QPolygonF({QPointF(2, 19.5), QPointF(6, 11), QPointF(11.5, 19.5)}));
    p.restore();
}

// --- marks, small glyphs and file-list pictures ---

void DrawBullet11(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient g(4, 3.5, 6.5);
    g.setColorAt(0, QColor(0xff, 0x9a, 0x8a));
    g.setColorAt(0.5, Red1);
    g.setColorAt(1, Red2);
    p.setBrush(g);
    p.setPen(QPen(Red3, 1));
    p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    p.restore();
}

// The page renderer's stand-in for a picture that is not shown or cannot be
// read, 20 x 22: a small landscape with a red cross at its foot.
void DrawMissingPicture(QPainter &p)
{
    Picture(p, QRect(0, 0, 18, 16));
    BadgeCross(p, 11, 13, 9);
}

void DrawCheckMark16(QPainter &p)
{
    // the menu's tick, 7 x 7, black
    const int x = 4, y = 5;
    for (int i = 0; i < 3; ++i)
        VLine(p, x + i, y + 2 + i, y + 4 + i, Qt::black);
    for (int i = 0; i < 4; ++i)
        VLine(p, x + 3 + i, y + 3 - i, y + 5 - i, Qt::black);
}

void DrawRadioMark16(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(8, 8), 3, 3);
    p.restore();
}

void DrawBrowserE(QPainter &p, int Size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = Size;
    QRadialGradient g(s * 0.35, s * 0.3, s * 0.8);
    g.setColorAt(0, QColor(0x9c, 0xc4, 0xf0));
    g.setColorAt(1, Blue2);
    p.setBrush(g);
    p.setPen(QPen(Blue3, 1));
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    p.restore();
    Letter(p, QRectF(0, -1, Size, Size), QStringLiteral("e"), QStringLiteral("DejaVu Sans"), Size - 3, true,
           false, QBrush(White));
}

void DrawBrowserN(QPainter &p, int Size)
{
    const QRect r(0, 0, Size, Size);
    RoundBox(p, r, QBrush(VGrad(r, QColor(0x2a, 0x8a, 0x8a), QColor(0x10, 0x50, 0x60))),
             QColor(0x0a, 0x38, 0x44));
    Letter(p, QRectF(0, 0, Size, Size), QStringLiteral("N"), QStringLiteral("DejaVu Sans"), Size - 4, true,
           false, QBrush(White));
}

void DrawMaximize(QPainter &p)
{
    Box(p, QRect(1, 1, 9, 9), Qt::transparent, Qt::black);
    HLine(p, 1, 9, 2, Qt::black);
}

void DrawRestore(QPainter &p)
{
    Box(p, QRect(3, 1, 7, 7), Qt::transparent, Qt::black);
    HLine(p, 3, 9, 2, Qt::black);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRect(1, 3, 7, 7), Qt::transparent);
    p.restore();
    Box(p, QRect(1, 3, 7, 7), Qt::transparent, Qt::black);
    HLine(p, 1, 7, 4, Qt::black);
}

void DrawCoche16(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Green3, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12), QPointF(13.5, 3.5)}));
    p.setPen(QPen(Green1, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12), QPointF(13.5, 3.5)}));
    p.restore();
}

void MiniIcon(QPainter &p, int X, int Y, int W, int H)
{
    if (W <= 4)
        Box(p, QRect(X, Y, W, H), Blue1, Blue3);
    else
        RoundBox(p, QRect(X, Y, W, H), QBrush(VGrad(QRect(X, Y, W, H), Blue1, Blue2)), Blue3);
}

void DrawLargeIcons16(QPainter &p)
{
    MiniIcon(p, 1, 1, 6, 5);
    MiniIcon(p, 9, 1, 6, 5);
    HLine(p, 2, 5, 7, Alu5);
    HLine(p, 10, 13, 7, Alu5);
    MiniIcon(p, 1, 9, 6, 5);
    MiniIcon(p, 9, 9, 6, 5);
    HLine(p, 2, 5, 15, Alu5);
    HLine(p, 10, 13, 15, Alu5);
}

void DrawSmallIcons16(QPainter &p)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            const int x = 1 + col * 8, y = 2 + row * 5;
            MiniIcon(p, x, y, 3, 3);
            HLine(p, x + 4, x + 6, y + 1, Alu5);
        }
}

void DrawList16(QPainter &p)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) {
            const int x = 1 + col * 8, y = 1 + row * 4;
            MiniIcon(p, x, y, 3, 3);
            HLine(p, x + 4, x + 6, y + 1, Alu5);
        }
}

void DrawDetails16(QPainter &p)
{
    p.fillRect(1, 1, 14, 3, Alu2);
    VLine(p, 8, 1, 3, Alu4);
    VLine(p, 12, 1, 3, Alu4);
    for (int row = 0; row < 3; ++row) {
        const int y = 5 + row * 4;
        MiniIcon(p, 1, y, 3, 3);
        HLine(p, 5, 8, y + 1, Alu5);
        HLine(p, 10, 11, y + 1, Alu4);
        HLine(p, 13, 14, y + 1, Alu4);
    }
}

void DrawWhatsThis16(QPainter &p)
{
    // an arrow pointer with a question mark
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath a;
    a.moveTo(1.5, 1.5);
    a.lineTo(1.5, 12.5);
    a.lineTo(4, 10);
    a.lineTo(6, 14.5);
    a.lineTo(7.8, 13.7);
    a.lineTo(5.8, 9.3);
    a.lineTo(9, 9.3);
    a.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(White);
    p.drawPath(a);
    p.restore();
    Letter(p, QRectF(8, 0, 8, 12), QStringLiteral("?"), QStringLiteral("DejaVu Sans"), 11, true, false,
           QBrush(Blue2));
}

void DrawJavaScript16(QPainter &p)
{
    Page(p, QRect(1, 0, 11, 14), 3);
    TextLines(p, 3, 3, {6, 4, 5}, 2);
    const QRect r(4, 8, 12, 8);
    RoundBox(p, r, QBrush(VGrad(r, Butter1, Butter2)), Butter3);
    Text(p, 6, 9, QStringLiteral("JS"), Ink);
}

// Three sheets fanned out: all the files of a project.
void DrawAllFiles16(QPainter &p)
{
    for (int i = 2; i >= 0; --i)
        Page(p, QRect(1 + i * 2, 4 - i * 2, 10, 12), 3);
    TextLines(p, 3, 8, {5, 6, 4, 6}, 2);
}

// The pointing hand of the icon bar, 32 x 32, hot spot at the finger tip.
QImage DrawHandCursor()
{
    QImage img = Canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath h;
    // index finger
    h.moveTo(6.5, 1.5);
    h.cubicTo(7.7, 0.5, 9.3, 0.5, 9.5, 2.5);
    h.lineTo(9.5, 9.5);
    // middle, ring and little fingers folded
    h.cubicTo(9.6, 8.2, 12.4, 8.2, 12.5, 9.5);
    h.lineTo(12.5, 10.5);
    h.cubicTo(12.6, 9.2, 15.4, 9.2, 15.5, 10.5);
    h.lineTo(15.5, 11.5);
    h.cubicTo(15.6, 10.2, 18.4, 10.2, 18.5, 11.5);
    h.lineTo(18.5, 16.5);
    h.cubicTo(18.5, 19, 17.5, 20.5, 16.5, 21.5);
    h.lineTo(16.5, 23.5);
    h.lineTo(7.5, 23.5);
    h.lineTo(7.5, 21.5);
    // thumb
    h.cubicTo(5.5, 19.5, 2.5, 16.5, 1.5, 14.5);
    h.cubicTo(0.8, 13, 2.5, 11.5, 4, 12.8);
    h.lineTo(6.5, 15);
    h.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(h);
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(12.5, 10.5), QPointF(12.5, 13.5));
    p.drawLine(QPointF(15.5, 11.5), QPointF(15.5, 14));
    p.end();
    img.setText(QStringLiteral("HotSpotX"), QStringLiteral("8"));
    img.setText(QStringLiteral("HotSpotY"), QStringLiteral("1"));
    return img;
}

// The editor's left-margin cursor: the usual arrow turned to point up and to
// the right, 32 x 32, hot spot at its tip.
QImage DrawMarginCursor()
{
    static const char *rows[] = {
        "#          ",
        "##         ",
        "#o#        ",
        "#oo#       ",
        "#ooo#      ",
        "#oooo#     ",
        "#ooooo#    ",
        "#oooooo#   ",
        "#ooooooo#  ",
        "#oooooooo# ",
        "#ooooo#####",
        "#oo#oo#    ",
        "#o# #oo#   ",
        "##  #oo#   ",
        "#    #oo#  ",
        "     #oo#  ",
        "      ##   ",
    };
    QImage img = Canvas(32, 32);
    QPainter p(&img);
    const int w = int(strlen(rows[0]));
    for (int y = 0; y < int(sizeof rows / sizeof *rows); ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[y][w - 1 - x]; // mirrored
            if (c == '#')
                Dot(p, x, y, Qt::black);
            else if (c == 'o')
                Dot(p, x, y, Qt::white);
        }
    p.end();
    img.setText(QStringLiteral("HotSpotX"), QString::number(w - 1));
    img.setText(QStringLiteral("HotSpotY"), QStringLiteral("0"));
    return img;
}

// ---------------------------------------------------------------------------
// Composite pictures: a theme picture with a drawn badge

QImage WithBadge(QImage Base, const std::function<void(QPainter &, int)> &Badge)
{
    QPainter p(&Base);
    Badge(p, Base.width());
    return Base;
}

} // namespace

// ---------------------------------------------------------------------------
// The catalogue of pictures

std::vector<Entry> Catalogue()
{
    std::vector<Entry> e;
    auto themed = [&](const QString &Name, int Size, const QString &Theme) {
        e.push_back({Name, false, [=] { return Themed(Size, Theme); }});
    };
    auto badged = [&](const QString &Name, int Size, const QString &Theme,
                      std::function<void(QPainter &, int)> Badge) {
        e.push_back({Name, false, [=] { return WithBadge(Themed(Size, Theme), Badge); }});
    };
    auto drawn = [&](const QString &Name, int W, int H, DrawFn F) {
        e.push_back({Name, true, [=] { return Draw(W, H, F); }});
    };
    auto cross = [](QPainter &p, int S) { S == 21 ? BadgeCross(p, 11, 11, 10) : BadgeCross(p, 8, 8, 8); };
    auto disk = [](QPainter &p, int S) { S == 21 ? BadgeDisk(p, 12, 11, 9) : BadgeDisk(p, 9, 8, 7); };

    // Tool bar, 21 x 21 (the hot, grayed and disabled looks are derived by the loader)
    themed("new", 21, "actions/document-new");
    themed("ouvrir", 21, "actions/document-open");
    themed("save", 21, "actions/document-save");
    badged("close", 21, "mimetypes/text-x-generic", cross);
    themed("newprj", 21, "actions/folder-new");
    themed("openprj", 21, "status/folder-open");
    badged("saveprj", 21, "places/folder", disk);
    badged("closeprj", 21, "places/folder", cross);
    themed("print", 21, "actions/document-print");
    themed("find", 21, "actions/edit-find");
    themed("couper", 21, "actions/edit-cut");
    themed("copier", 21, "actions/edit-copy");
    themed("coller", 21, "actions/edit-paste");
    themed("undo", 21, "actions/edit-undo");
    themed("redo", 21, "actions/edit-redo");
    themed("navinterne", 21, "mimetypes/text-html");
    themed("navext", 21, "apps/internet-web-browser");
    themed("ftp", 21, "places/gnome-fs-ftp");
    themed("fileman", 21, "apps/system-file-manager");
    themed("help", 21, "apps/help-browser");

    // Menu pictures, 16 x 16
    themed("mnu_nouveau", 16, "actions/document-new");
    themed("mnu_ouvrir", 16, "actions/document-open");
    badged("mnu_fermer", 16, "mimetypes/text-x-generic", cross);
    themed("mnu_sauve", 16, "actions/document-save");
    themed("mnu_print", 16, "actions/document-print");
    themed("mnu_undo", 16, "actions/edit-undo");
    themed("mnu_redo", 16, "actions/edit-redo");
    themed("mnu_couper", 16, "actions/edit-cut");
    themed("mnu_copier", 16, "actions/edit-copy");
    themed("mnu_coller", 16, "actions/edit-paste");
    themed("mnu_rechercher", 16, "actions/edit-find");
    themed("mnu_nouvprj", 16, "actions/folder-new");
    themed("mnu_ouvrirprj", 16, "status/folder-open");
    badged("mnu_fermerprj", 16, "places/folder", cross);
    badged("mnu_sauveprj", 16, "places/folder", disk);
    drawn("mnu_ouvrirtous", 16, 16, DrawAllFiles16);
    drawn("mnu_netscape", 16, 16, [](QPainter &p) { DrawBrowserN(p, 14); });
    drawn("mnu_explorer", 16, 16, [](QPainter &p) { DrawBrowserE(p, 15); });
    themed("mnu_navinterne", 16, "mimetypes/text-html");
    themed("mnu_navexterne", 16, "apps/internet-web-browser");
    themed("mnu_ftpbrenlo", 16, "places/gnome-fs-ftp");
    themed("mnu_help", 16, "apps/help-browser");
    themed("mnu_filemanager", 16, "apps/system-file-manager");
    drawn("mnu_helpcontext", 16, 16, DrawWhatsThis16);

    // Icon bar, 21 x 21: common
    themed("font", 21, "apps/preferences-desktop-font");
    drawn("h1h6", 21, 21, DrawH1H6);
    drawn("bold", 21, 21, [](QPainter &p) { DrawLetterIcon(p, "B", true, false, false); });
    drawn("italique", 21, 21, [](QPainter &p) { DrawLetterIcon(p, "I", true, true, false); });
    drawn("underline", 21, 21, [](QPainter &p) { DrawLetterIcon(p, "U", true, false, true); });
    drawn("gauche", 21, 21, [](QPainter &p) { DrawAlign(p, 0); });
    drawn("centrer", 21, 21, [](QPainter &p) { DrawAlign(p, 1); });
    drawn("droite", 21, 21, [](QPainter &p) { DrawAlign(p, 2); });
    drawn("justifier", 21, 21, [](QPainter &p) { DrawAlign(p, 3); });
    drawn("pre", 21, 21, DrawPre);
    drawn("blockquote", 21, 21, DrawBlockquote);
    drawn("br", 21, 21, DrawBr);
    drawn("p", 21, 21, DrawParagraph);
    drawn("comment", 21, 21, DrawComment);
    drawn("couleur", 21, 21, DrawFontColor);
    // specialized
    themed("img", 21, "mimetypes/image-x-generic");
    drawn("map", 21, 21, DrawMap);
    drawn("body", 21, 21, DrawBody);
    drawn("elink", 21, 21, DrawExternalLink);
    drawn("ilink", 21, 21, DrawInternalLink);
    drawn("target", 21, 21, DrawTarget);
    drawn("hr", 21, 21, DrawHr);
    themed("style", 21, "apps/preferences-desktop-theme");
    drawn("java", 21, 21, [](QPainter &p) { Cup(p, 0, 0, 21); });
    themed("embed", 21, "mimetypes/video-x-generic");
    themed("char", 21, "apps/accessories-character-map");
    drawn("tags", 21, 21, DrawTagsBook);
    // tables, frames and lists
    drawn("table", 21, 21, DrawTable);
    drawn("frame", 21, 21, DrawFrames);
    drawn("ul", 21, 21, DrawUl);
    drawn("ol", 21, 21, DrawOl);
    drawn("dl", 21, 21, DrawDl);
    drawn("menu", 21, 21, DrawMenuList);
    // forms
    drawn("form", 21, 21, DrawForm);
    drawn("checkbox", 21, 21, DrawCheckBox);
    drawn("radiobox", 21, 21, DrawRadio);
    drawn("listbox", 21, 21, DrawListBox);
    drawn("combobox", 21, 21, DrawComboBox);
    drawn("editbox", 21, 21, DrawEditBox);
    drawn("pswbox", 21, 21, DrawPasswordBox);
    drawn("textarea", 21, 21, DrawTextArea);
    drawn("button", 21, 21, DrawButton);
    drawn("submit", 21, 21, DrawSubmit);
    drawn("reset", 21, 21, DrawReset);
    drawn("hidden", 21, 21, DrawHidden);
    drawn("fileform", 21, 21, DrawFileField);
    drawn("imageform", 21, 21, DrawImageButton);
    // header
    drawn("title", 21, 21, DrawTitle);
    themed("base", 21, "actions/go-home");
    drawn("meta", 21, 21, DrawMeta);
    drawn("link", 21, 21, DrawRelationLink);
    drawn("isindex", 21, 21, DrawIsIndex);
    // extensions
    drawn("activex", 21, 21, DrawActiveX);
    drawn("marquee", 21, 21, DrawMarquee);
    themed("bgsound", 21, "status/audio-volume-high");
    drawn("table3d", 21, 21, DrawTable3d);
    drawn("spacer", 21, 21, DrawSpacer);
    // JavaScript
    drawn("script", 21, 21, DrawScriptPage);
    drawn("scriptbref", 21, 21, DrawScriptBook);
    drawn("bannierescript", 21, 21, DrawBanner);
    drawn("heurescript", 21, 21, DrawTimeScript);
    drawn("urlscript", 21, 21, DrawUrlScript);
    drawn("couleurscript", 21, 21, DrawGradationScript);
    drawn("selectscript", 21, 21, DrawSelectImagesScript);
    drawn("alternativescript", 21, 21, DrawRolloverScript);
    drawn("pubscript", 21, 21, DrawRotatingScript);
    drawn("bullescript", 21, 21, DrawBalloonScript);
    drawn("nouvellescript", 21, 21, DrawNewsScript);
    drawn("flashscript", 21, 21, DrawFlashScript);
    drawn("custombuttonscript", 21, 21, DrawCustomConfig);

    // Tool columns of the table, frame and map editors, 21 x 21
    drawn("fusion", 21, 21, DrawMergeCells);
    themed("proprietes", 21, "actions/document-properties");
    drawn("proprietes2", 21, 21, DrawTableMore);
    themed("effacertout", 21, "actions/edit-clear");
    drawn("indent", 21, 21, DrawIndent);
    drawn("efface", 21, 21, DrawDeleteFrame);
    drawn("splitv", 21, 21, [](QPainter &p) { DrawSplit(p, true); });
    drawn("splith", 21, 21, [](QPainter &p) { DrawSplit(p, false); });
    drawn("shape", 21, 21, DrawShapes);

    // Custom buttons, 18 x 17
    drawn("bmp_custom1", 18, 17, [](QPainter &p) {
        Button(p, QRect(0, 0, 18, 17));
        Star(p, 9, 8.5, 6);
    });
    drawn("bmp_custom2", 18, 17, [](QPainter &p) {
        Button(p, QRect(0, 0, 18, 17));
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Green3, 1));
        p.setBrush(QBrush(VGrad(QRect(3, 2, 12, 12), Green1, Green2)));
        p.drawEllipse(QRectF(3.5, 2.5, 11, 11));
        p.restore();
        TriRight(p, 8, 8, 3, White);
    });
    drawn("bmp_custom3", 18, 17, [](QPainter &p) {
        Button(p, QRect(0, 0, 18, 17));
        Text(p, 2, 6, QStringLiteral("<"), Blue3);
        p.fillRect(6, 5, 6, 7, Blue1);
        HLine(p, 7, 10, 8, White);
        Text(p, 13, 6, QStringLiteral(">"), Blue3);
    });

    // Marks
    drawn("bmp_bullet", 11, 11, DrawBullet11);
    drawn("1001", 20, 22, DrawMissingPicture);
    drawn("checkmark", 16, 16, DrawCheckMark16);
    drawn("radiomark", 16, 16, DrawRadioMark16);
    drawn("bmp_explorer", 16, 16, [](QPainter &p) { DrawBrowserE(p, 16); });
    drawn("bmp_netscape", 16, 16, [](QPainter &p) {
        p.translate(1, 1);
        DrawBrowserN(p, 14);
    });

    // Dialog button glyphs, 16 x 16 (the title-strip pair 11 x 11)
    themed("bmp_aide", 16, "apps/help-browser");
    drawn("bmp_maximize", 11, 11, DrawMaximize);
    drawn("bmp_restore", 11, 11, DrawRestore);
    themed("bmp_flechehaut", 16, "actions/go-up");
    themed("bmp_flechebas", 16, "actions/go-down");
    themed("bmp_ouvrir", 16, "actions/document-open");
    drawn("bmp_javascript", 16, 16, DrawJavaScript16);
    drawn("bmp_coche", 16, 16, DrawCoche16);

    // The file dialog and the project window
    drawn("bmp_grosicone", 16, 16, DrawLargeIcons16);
    drawn("bmp_petiticone", 16, 16, DrawSmallIcons16);
    drawn("bmp_liste", 16, 16, DrawList16);
    drawn("bmp_details", 16, 16, DrawDetails16);
    badged("bmp_parent", 16, "places/folder", [](QPainter &p, int) {
        ArrowUp(p, 11, 1, 4, 1, 12, Green2, Green3);
    });
    themed("bmp_dossier", 16, "actions/folder-new");
    themed("bmp_info", 16, "actions/document-properties");
    badged("bmp_banqueicone", 16, "places/folder", [](QPainter &p, int) { Picture(p, QRect(7, 7, 9, 8)); });
    badged("bmp_banquemidi", 16, "places/folder", [](QPainter &p, int) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Plum3, 1.4));
        p.drawLine(QPointF(12.5, 5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 5), QPointF(15, 6.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Plum2);
        p.drawEllipse(QPointF(10.8, 12.8), 2.2, 1.7);
        p.restore();
    });
    themed("bmp_htmlpetit1", 16, "mimetypes/text-html");
    badged("bmp_htmlpetit2", 16, "mimetypes/text-html", [](QPainter &p, int) { Star(p, 4.5, 11.5, 4.2); });
    e.push_back({"bmp_htmlgros1", false, [] { return Tall(Tango(22, "mimetypes/text-html")); }});
    e.push_back({"bmp_htmlgros2", false, [] {
                     QImage img = Tall(Tango(22, "mimetypes/text-html"));
                     QPainter p(&img);
                     Star(p, 5.5, 18, 5.5);
                     return img;
                 }});
    drawn("bmp_applet", 16, 16, [](QPainter &p) { Cup(p, 0, 0, 16); });
    themed("bmp_nonapplet", 16, "places/folder");

    // Cursors
    e.push_back({"cursor_1", true, DrawHandCursor});
    e.push_back({"cursor_4", true, DrawMarginCursor});
    return e;
}

} // namespace icons
