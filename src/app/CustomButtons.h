#pragma once

#include "app/main.h"

#include <QKeySequence>
#include <QStringList>

class TIniFile;

// The custom buttons' INI file as the main window reads it at start.

// Splits the value of a key that was stored as a comma list of (mostly)
// quoted items into List; S is consumed.
void SplitQuotedList(QString &S, QStringList &List);

// Reads the ten sections "Button1".."Button10" into Buttons, stopping at the
// first empty "Hint" (the records after it keep what they held).
void ReadCustomButtonsFrom(const TIniFile &Ini, std::array<RButton, 10> &Buttons);

// The shortcut of a custom button's shortcut text: Ctrl and/or Shift with
// one character key; an empty sequence when the text holds neither modifier.
QKeySequence CustomTextToShortCut(const QString &S);
