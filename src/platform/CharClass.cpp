/*
 * Answers letter and digit tests from QChar's Unicode classification alone.
 */
#include "platform/CharClass.h"

namespace platform {

bool IsLetter(QChar C) { return C.isLetter(); }

bool IsLetterOrDigit(QChar C) { return C.isLetter() || C.category() == QChar::Number_DecimalDigit; }

} // namespace platform
