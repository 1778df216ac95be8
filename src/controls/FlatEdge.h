#pragma once

// The one-pixel edge that the controls draw round their faces.

class QColor;
class QPainter;
class QRect;

// A one-pixel edge round R: the top and left sides in TopLeft, the bottom
// and right sides in BottomRight (which also takes the top-right and
// bottom-left corners).
void FlatEdge(QPainter &P, const QRect &R, const QColor &TopLeft, const QColor &BottomRight);
