#pragma once

#include <QChar>

// Letter and digit tests shared by every word rule of the program (words at
// the caret, whole-word search, plain identifiers).
//
// The rule: a character is a letter when Unicode classifies it as a letter
// (any of the categories Lu, Ll, Lt, Lm, Lo) and a digit when Unicode
// classifies it as a decimal digit (Nd). For the characters of Windows-1252
// this gives what the system's own tests gave: the accented letters of
// Latin-1, ª, º and µ are letters; the multiplication and division signs,
// the superscripts and the fractions are neither.
namespace platform {

bool IsLetter(QChar C);
bool IsLetterOrDigit(QChar C);

} // namespace platform
