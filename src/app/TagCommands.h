#pragma once

// The text work of the main window's tag commands that needs no window:
// reading the page's header fields, the quick image's tag, colour values
// typed in the page, and where a position goes when a line is wrapped in a
// named anchor.

#include <QString>

namespace app {

// The text of a header field from its META element as it stands in the page
// (from its "<META NAME=" to its ">"): what follows CONTENT=" up to the
// double quote that closes the tag (the one before ">", else the next one),
// or an unquoted CONTENT= value; empty when the element has no content.
QString MetaContentOf(const QString &Element);

// Whether S is exactly Count hexadecimal digits (either case).
bool IsHexDigits(const QString &S, int Count);

// The quick image's tag for Source, with the width before the first "x" of
// Dimensions and the height after it, each left out when empty.
QString QuickImageTag(const QString &Source, const QString &Dimensions);

// Where Position goes when Removed characters at Start are replaced by
// Inserted ones: it stays on the same character. A position inside the
// replaced text stays inside the new one; one at Start stays before a
// replacement, but goes after a pure insertion.
int PositionAfterEdit(int Position, int Start, int Removed, int Inserted);

// Where Position goes when Tag is put at LineStart and "</A>" at LineEnd.
// A position at LineStart stays before the tag, one at LineEnd before the
// closing tag.
int PositionAfterAnchor(int Position, int LineStart, int LineEnd, int TagLength);

} // namespace app
