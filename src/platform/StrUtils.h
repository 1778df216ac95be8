#pragma once

#include <QString>
#include <QStringView>

// Small text routines with the program's own rules.
namespace platform {

// S without the blanks and control characters (codes up to 32) at either end.
QString TrimBlanks(const QString &S);
QStringView BlankTrimmed(QStringView S);

// S as an Integer: blanks before it, a sign, then decimal digits (or "$" or
// "0x" and hexadecimal ones) to the end of the text; Default when S is not
// such a number or does not fit an Integer.
int StrToIntDef(const QString &S, int Default);

} // namespace platform
