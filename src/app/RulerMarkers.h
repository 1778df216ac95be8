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

// A drag of Delta pixels: the left marker stops MarkerGap before the right
// one, the right marker MarkerGap after the left one.
int DragLeftMarker(int Left, int Delta, int RightMarkerLeft);
int DragRightMarker(int Left, int Delta, int LeftMarkerLeft);

} // namespace app
