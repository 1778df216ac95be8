#pragma once

#include <QString>

// Small text routines with the program's own rules.
namespace platform {

// S without the blanks and control characters (codes up to 32) at either end.
QString TrimBlanks(const QString &S);

} // namespace platform
