#pragma once

// The text side of find and replace: where the next search of a document
// looks, and the replacement of every occurrence of a text.

#include "app/TextRewrite.h"

#include <QString>

#include <functional>

namespace app {

// Searches [Start, End) of a document and gives the position of the first
// occurrence lying wholly inside, or -1.
using TRangeFinder = std::function<int(int Start, int End)>;

struct TFindStep
{
    int Found = -1;       // position of the occurrence, or -1
    bool Wrapped = false; // the search went on from the start of the document
};

// One search from the caret. Without Globally: from the caret to the end.
// With Globally, the search that began at SearchStart goes from the caret to
// the end while the wrap to the start is pending (WrapPending), and up to
// SearchStart after it. When the part before the wrap holds nothing, the
// search wraps: it looks from the start over the SearchStart characters
// before the starting point, and Wrapped tells the caller to put the caret
// at the start and clear its pending wrap.
TFindStep FindFrom(int Caret, int TextLength, bool Globally, int SearchStart, bool WrapPending,
                   const TRangeFinder &Find);

// Replaces every occurrence of Find in Text by Replacement, from the start.
// Without CaseSensitive the comparison ignores case. With WholeWord an
// occurrence counts only when neither the character before it nor the one
// after it (where there is one) is a letter or digit; the others stay as
// they stand in Text. The search goes on after each occurrence. An empty
// Find replaces nothing. Progress is told the position of each occurrence
// as a percentage of the text's length + 1.
TTextRewrite ReplaceAllInText(const QString &Text, const QString &Find, const QString &Replacement, bool WholeWord,
                              bool CaseSensitive, const TProgress &Progress = {});

// Whether Selected is the text to find: ignoring case unless CaseSensitive.
bool SelectionMatches(const QString &Selected, const QString &Find, bool CaseSensitive);

} // namespace app
