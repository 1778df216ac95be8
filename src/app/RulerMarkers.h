#pragma once

// Where the margin ruler's two markers may stand. Positions are in pixels
// from the left of the main window's client area, which is also the left of
// every editor's text area.

namespace app {

// The smallest gap between the left edges of the two markers while one is
// dragged.
constexpr int MarkerGap = 38;

// The furthest left edge a marker may have: the client width less the
// marker's width and 20 pixels.
constexpr int MarkerLimit(int ClientWidth, int MarkerWidth) { return ClientWidth - MarkerWidth - 20; }

// The marker's left edge kept within 0 .. MarkerLimit.
int ClampMarker(int Left, int ClientWidth, int MarkerWidth);

// The left edge of the marker that shows the margin at Margin; the margin is
// then the marker's centre, Left + MarkerWidth / 2.
int MarkerForMargin(int Margin, int ClientWidth, int MarkerWidth);

// Where the marker of a margin set at Margin stands in a client area
// ClientWidth wide, and the margin then in use (the marker's centre).
// Limited: the window is too narrow for the margin set, which stays as it
// was; otherwise the margin set becomes the one in use (a margin below zero
// becomes the centre of a marker at 0).
struct MarginPlace
{
    int MarkerLeft = 0;
    int Margin = 0;
    bool Limited = false;
};
MarginPlace PlaceMargin(int Margin, int ClientWidth, int MarkerWidth);

// The margin set by letting a marker go at MarkerLeft (already held within
// the ruler), the margin set before being Before: the marker's centre, but
// for a marker left at the ruler's right end, which keeps a margin set
// beyond that end (the window only stops it there).
int MarginFromMarker(int MarkerLeft, int Before, int ClientWidth, int MarkerWidth);

// A drag of Delta pixels: the left marker stops MarkerGap before the right
// one, the right marker MarkerGap after the left one.
int DragLeftMarker(int Left, int Delta, int RightMarkerLeft);
int DragRightMarker(int Left, int Delta, int LeftMarkerLeft);

} // namespace app
