#pragma once

// Searching a page for a piece of markup given as it is usually written
// ("<TITLE>", "</HEAD>", "<META NAME="Author"", "<BODY"), the way a browser
// reads it: pages made by SGML and DocBook tools, and many written by hand,
// break their tags over lines ("<TITLE" + line break + ">", "<META" + line
// break + "NAME=...").
//
// A key is matched letter by letter without regard to case (ASCII letters
// only, so that every offset found is the offset in the text as typed).
// Inside a tag of the key (from its "<", outside double quotes):
// - a blank stands for any run of white space (blanks, tabs, line breaks);
// - white space may stand before a ">";
// - a tag name that ends the key ends there in the text too: "<HEAD" is
//   found in "<HEAD>" and "<HEAD PROFILE=...>", not in "<HEADER>".
// A key without "<" is matched exactly, in any case.

#include <QList>
#include <QString>

namespace app {

struct MarkupMatch
{
    qsizetype at = -1;     // where the match starts; -1 when there is none
    qsizetype length = 0;  // how many characters of the text it covers
    bool found() const { return at >= 0; }
    qsizetype end() const { return at + length; }
};

// Whether Key is read as markup (it holds a "<").
bool IsMarkupKey(const QString &Key);

// The first match of Key in Text starting at From or later.
MarkupMatch FindMarkupKey(const QString &Text, const QString &Key, qsizetype From = 0);

// The match of Key starting exactly at At, if any.
MarkupMatch MarkupKeyAt(const QString &Text, const QString &Key, qsizetype At);

// Where every match of Key starts in Text, in order (matches may overlap).
QList<qsizetype> MarkupKeyStarts(const QString &Text, const QString &Key);

// An element of a page from its start tag through its end tag, as the
// header commands read and replace it: the start tag "<" + Name (its
// attributes, if any, allowed) through the first end tag "</" + Name + ">"
// after it, each with white space allowed where the rules above allow it.
struct ElementSpan
{
    qsizetype begin = -1;        // the start tag's "<"; -1 when not found
    qsizetype contentBegin = -1; // just past the start tag's ">"
    qsizetype contentEnd = -1;   // the end tag's "<"
    qsizetype end = -1;          // just past the end tag's ">"
    bool found() const { return begin >= 0; }
};
ElementSpan FindElementSpan(const QString &Text, const QString &Name);

// Where the start tag "<" + Name first ends (just past its ">"); -1 when
// there is none, or it never ends.
qsizetype StartTagEndOf(const QString &Text, const QString &Name);

} // namespace app
