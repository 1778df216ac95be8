/*
 * The first button matching by number or by title wins, so number 5 with the second button's title
 * gives 1; icon 2 alone carries an end text.
 */
#include "scripting/CustomCommands.h"

namespace scripting {

int FindCustomButton(const std::array<RButton, 10> &Buttons, int Number, const QString &Hint)
{
    for (int i = 0; i < int(Buttons.size()); ++i) {
        if (Number == i + 1)
            return i;
        if (!Hint.isEmpty() && Buttons[size_t(i)].Title == Hint)
            return i;
    }
    return -1;
}

CustomInsertion InsertionOf(const RButton &Button)
{
    if (Button.Icon == 2)
        return {Button.Content, Button.ContentEnd, 2};
    return {Button.Content, QString(), 1};
}

} // namespace scripting
