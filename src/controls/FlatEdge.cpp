/*
 * Draws the edge as four lines, the second colour last so that it wins the two corners both
 * colours touch.
 */
#include "controls/FlatEdge.h"

#include <QPainter>

void FlatEdge(QPainter &P, const QRect &R, const QColor &TopLeft, const QColor &BottomRight)
{
    P.setPen(TopLeft);
    P.drawLine(R.left(), R.top(), R.right(), R.top());
    P.drawLine(R.left(), R.top(), R.left(), R.bottom());
    P.setPen(BottomRight);
    P.drawLine(R.left(), R.bottom(), R.right(), R.bottom());
    P.drawLine(R.right(), R.top(), R.right(), R.bottom());
}
