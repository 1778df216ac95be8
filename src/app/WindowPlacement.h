#pragma once

// Where the main window goes at start when it is not maximised: its stored
// position, held so that at least a strip of 4 pixels stays on the screen.

namespace app {

// One axis: Stored (left or top), Size (width or height) of the window,
// ScreenSize of the screen. A window that would end left of (above) the
// screen's first 4 pixels keeps a 4-pixel strip at that edge; one that would
// start beyond the screen's last 4 pixels starts there.
int HoldOnScreen(int Stored, int Size, int ScreenSize);

} // namespace app
