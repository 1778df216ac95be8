/*
 * Clamps one window axis: Size 640 stored at -700 gives 4 - 640 = -636.
 */
#include "app/WindowPlacement.h"

namespace app {

int HoldOnScreen(int Stored, int Size, int ScreenSize)
{
    if (Stored + Size < 4)
        return 4 - Size;
    if (Stored > ScreenSize - 4)
        return ScreenSize - 4;
    return Stored;
}

} // namespace app
