#pragma once

// The custom buttons' command: which button a menu item or an icon-bar
// button stands for, and what the button inserts.

#include "app/main.h"

#include <QString>

#include <array>

namespace scripting {

// The index (0..9) of the button to insert: the first, in index order, that
// is button Number (1..10; 0 for none), or whose Title equals Hint (when
// Hint is not empty); -1 when none is.
int FindCustomButton(const std::array<RButton, 10> &Buttons, int Number, const QString &Hint);

// What a button puts into the page: a wrapping button (icon 2) puts its
// begin text before the selection and its end text after it (undo kind 2);
// the others replace the selection with their text (undo kind 1).
struct CustomInsertion
{
    QString BeginText;
    QString EndText;
    quint8 UndoKind = 1;
};
CustomInsertion InsertionOf(const RButton &Button);

} // namespace scripting
