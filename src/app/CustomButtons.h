#pragma once

#include "app/main.h"

#include <QKeySequence>
#include <QStringList>

class TIniFile;

// The custom buttons' INI file: ten sections "Button1".."Button10", each with
// the keys Name, Hint, Shortcut, Icon, Content and ContentEnd, in that order.
// Content and ContentEnd hold the lines of their text as a comma list: items
// separated by commas, an item holding a blank, a control character, a
// double quote or a comma (or an empty item) enclosed in double quotes with
// its double quotes doubled. The writer and the reader below are exact
// inverses of each other, and read the files earlier versions wrote.

// The comma list of Lines, and the lines of a comma list (as stored, its
// enclosing quotes kept).
QString CommaText(const QStringList &Lines);
QStringList CommaTextLines(const QString &Value);

// The lines of a text split at its line breaks (CR LF, CR or LF): a text
// ending in a line break has an empty last line; an empty text has none.
QStringList TextLines(const QString &Text);

// A title or shortcut as stored: in one more pair of double quotes when the
// profile reader would otherwise lose its blanks at an end or its own pair
// of enclosing quotes.
QString ProfileValue(const QString &Value);

// Reads the ten sections "Button1".."Button10" into Buttons, stopping at the
// first empty "Hint" (the records after it keep what they held). An Icon
// outside 0..2 reads as 0.
void ReadCustomButtonsFrom(const TIniFile &Ini, std::array<RButton, 10> &Buttons);

// Writes all ten sections from Buttons in one replacement of the file (a
// button after the first empty Title is written as an empty slot). False
// when the file could not be written: it is then unchanged, and Error holds
// the reason.
bool WriteCustomButtons(TIniFile &Ini, const std::array<RButton, 10> &Buttons, QString *Error = nullptr);

// The shortcut of a custom button's shortcut text: Ctrl and/or Shift with
// one character key; an empty sequence when the text holds neither modifier.
QKeySequence CustomTextToShortCut(const QString &S);
