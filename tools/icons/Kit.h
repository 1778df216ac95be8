#pragma once

// The drawing kit of make_icons (see make_icons.cpp).

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <functional>
#include <vector>

namespace icons {

// ---------------------------------------------------------------------------
// Palette (Tango)

inline const QColor Butter1(0xfc, 0xe9, 0x4f), Butter2(0xed, 0xd4, 0x00), Butter3(0xc4, 0xa0, 0x00);
inline const QColor Orange1(0xfc, 0xaf, 0x3e), Orange2(0xf5, 0x79, 0x00), Orange3(0xce, 0x5c, 0x00);
inline const QColor Choc1(0xe9, 0xb9, 0x6e), Choc2(0xc1, 0x7d, 0x11), Choc3(0x8f, 0x59, 0x02);
inline const QColor Green1(0x8a, 0xe2, 0x34), Green2(0x73, 0xd2, 0x16), Green3(0x4e, 0x9a, 0x06);
inline const QColor Blue1(0x72, 0x9f, 0xcf), Blue2(0x34, 0x65, 0xa4), Blue3(0x20, 0x4a, 0x87);
inline const QColor Plum1(0xad, 0x7f, 0xa8), Plum2(0x75, 0x50, 0x7b), Plum3(0x5c, 0x35, 0x66);
inline const QColor Red1(0xef, 0x29, 0x29), Red2(0xcc, 0x00, 0x00), Red3(0xa4, 0x00, 0x00);
inline const QColor Alu1(0xee, 0xee, 0xec), Alu2(0xd3, 0xd7, 0xcf), Alu3(0xba, 0xbd, 0xb6);
inline const QColor Alu4(0x88, 0x8a, 0x85), Alu5(0x55, 0x57, 0x53), Alu6(0x2e, 0x34, 0x36);
inline const QColor White(Qt::white);
inline const QColor Ink(0x2e, 0x34, 0x36);
inline const QColor LineGrey(0x9a, 0x9c, 0x97);

// Where the Tango theme's PNG folders are.
inline QString TangoDir;

// A transparent W x H picture.
QImage Canvas(int W, int H);

// Crisp one-pixel primitives (no antialiasing; inclusive coordinates).
void Dot(QPainter &p, int X, int Y, const QColor &C);
void HLine(QPainter &p, int X1, int X2, int Y, const QColor &C);
void VLine(QPainter &p, int X, int Y1, int Y2, const QColor &C);
void Box(QPainter &p, const QRect &R, const QColor &Fill, const QColor &Line);
void RoundBox(QPainter &p, const QRect &R, const QBrush &Fill, const QColor &Line);
QLinearGradient VGrad(const QRect &R, const QColor &Top, const QColor &Bottom);
void TriDown(QPainter &p, int Cx, int Y, int Half, const QColor &C);
void TriUp(QPainter &p, int Cx, int Y, int Half, const QColor &C);
void TriLeft(QPainter &p, int X, int Cy, int Half, const QColor &C);
void TriRight(QPainter &p, int X, int Cy, int Half, const QColor &C);

// Paper, text lines and controls.
void Page(QPainter &p, const QRect &R, int Fold = 4);
void TextLines(QPainter &p, int X, int Y, const std::vector<int> &Lengths, int Step = 2,
               const QColor &C = LineGrey);
void Field(QPainter &p, const QRect &R);
void Button(QPainter &p, const QRect &R);

// The pixel font, 5 rows high: width of S, S written at (X, Y), S centred on Cx.
int TextWidth(const QString &S);
int Text(QPainter &p, int X, int Y, const QString &S, const QColor &C);
void TextC(QPainter &p, int Cx, int Y, const QString &S, const QColor &C);

// A large letter of a DejaVu face placed in R.
void Letter(QPainter &p, const QRectF &R, const QString &S, const QString &Family, int PixelSize,
            bool Bold, bool Italic, const QBrush &Brush, Qt::Alignment Align = Qt::AlignCenter);

// Theme pictures: one of Size x Size, fitted to W x H, put upright in 20 x 24,
// or ready for a 21 x 21 or 16 x 16 button.
QImage Tango(int Size, const QString &Name);
QImage Fit(const QImage &Src, int W, int H);
QImage Tall(const QImage &Src);
QImage Themed(int Size, const QString &Name);

// Badges and shared shapes.
void BadgeCross(QPainter &p, int X, int Y, int Size);
void BadgeDisk(QPainter &p, int X, int Y, int Size);
void ArrowUp(QPainter &p, int Cx, int Y, int Half, int StemHalf, int Height, const QColor &Fill,
             const QColor &Line);
void Star(QPainter &p, double Cx, double Cy, double R);
void JsBadge(QPainter &p, int X, int Y);
void Picture(QPainter &p, const QRect &R);
void Globe(QPainter &p, double X, double Y, double Size);
void Chain(QPainter &p, double X, double Y, double Size, const QColor &C, const QColor &Edge);
void Cup(QPainter &p, double X, double Y, double Size);
void Clock(QPainter &p, double X, double Y, double Size);
void Book(QPainter &p, const QRect &R, const QColor &Light, const QColor &Dark, const QColor &Edge);

} // namespace icons
