#pragma once

// Help on the tag under the caret: the tag and attribute names that have a
// topic of their own in the HTML reference ("help/refer.hlp"), in the order
// they are looked up.

#include <QString>

namespace app {

struct TagHelpEntry
{
    const char *name; // upper case
    int topic;        // topic number in the HTML reference
};

extern const TagHelpEntry TagHelpTable[];
extern const int TagHelpTableCount;

// The topic of Word, compared exactly with the names of the table in order
// (Word is expected in upper case); -1 when it is not in the table.
int TagHelpTopic(const QString &Word);

} // namespace app
