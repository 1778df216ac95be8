/*
 * Converts between margins and marker positions by plain pixel arithmetic and limits how far a
 * marker can be dragged; no state is kept.
 */
#include "app/RulerMarkers.h"

#include <algorithm>

namespace app {

int ClampMarker(int Left, int ClientWidth, int MarkerWidth)
{
    const int limit = MarkerLimit(ClientWidth, MarkerWidth);
    if (Left < 0)
        return 0;
    if (Left > limit)
        return limit;
    return Left;
}

int MarkerForMargin(int Margin, int ClientWidth, int MarkerWidth)
{
    if (Margin < 0)
        return 0;
    const int limit = MarkerLimit(ClientWidth, MarkerWidth);
    if (Margin > limit)
        return limit;
    return Margin - MarkerWidth / 2;
}

MarginPlace PlaceMargin(int Margin, int ClientWidth, int MarkerWidth)
{
    MarginPlace p;
    p.MarkerLeft = MarkerForMargin(Margin, ClientWidth, MarkerWidth);
    p.Margin = p.MarkerLeft + MarkerWidth / 2;
    p.Limited = Margin > MarkerLimit(ClientWidth, MarkerWidth);
    return p;
}

int MarginFromMarker(int MarkerLeft, int Before, int ClientWidth, int MarkerWidth)
{
    const int margin = MarkerLeft + MarkerWidth / 2;
    // With a client width of 800 and a marker width of 16 the limit is 764. A margin of 900 puts
    // its marker there, and letting go at 764 gives 900 back instead of the centre, 772.
    if (MarkerLeft >= MarkerLimit(ClientWidth, MarkerWidth) && Before > margin)
        return Before;
    return margin;
}

int DragLeftMarker(int Left, int Delta, int RightMarkerLeft)
{
    return std::min(Left + Delta, RightMarkerLeft - MarkerGap);
}

int DragRightMarker(int Left, int Delta, int LeftMarkerLeft)
{
    return std::max(Left + Delta, LeftMarkerLeft + MarkerGap);
}

} // namespace app
