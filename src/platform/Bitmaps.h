#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>

// The program's pictures and cursors, found by their resource names ("bold",
// "mnu_ouvrir", "BMP_AIDE", "CURSOR_1"...) without regard to case. The
// pictures carry their own transparency.
//
// A tool button shows three looks of one picture; when no picture of that
// name exists they are made from the base picture:
//   "<base>_hot"       the picture as drawn,
//   "<base>_Grayed"    the picture without colour (the look at rest),
//   "<base>_Disabled"  the embossed grey look of a disabled button.
//
// Results are cached; call from the GUI thread.
namespace platform {

// The picture named Name; a null pixmap when the program has none.
QPixmap LoadBitmapResource(const QString &Name);

// The cursor named Name with its hot spot; the arrow when the program has none.
QCursor LoadCursorResource(const QString &Name);

// Whether the program has a picture or cursor of that name (variants included).
bool HasBitmapResource(const QString &Name);

} // namespace platform
