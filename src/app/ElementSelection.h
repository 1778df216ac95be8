#pragma once

// How an element dialog's launcher finds, in the text the user selected,
// the element the dialog is to edit: the begin key and the end key of each
// kind of element, searched without regard to case (ASCII letters only, so
// that an offset in the upper-cased copy is the same offset in the text as
// typed).

#include <QString>

namespace app {

// A start tag is "<" and its name followed by a blank (or a line break), ">"
// or "/": "<A" is not taken in "<ABBR", and "<a" on one line with its HREF
// on the next is.
enum class ElementKind {
    Link,      // an A start tag through the first "</A>"
    Image,     // an IMG start tag through its ">" (TagEnd)
    FormImage, // "<INPUT TYPE="IMAGE"" (or unquoted) through its ">" (TagEnd)
    List,      // the first OL, UL, DL or MENU start tag through the end tag
               // that closes it (lists of its kind inside it counted; when
               // one of them is never closed, through the first end tag)
    Rule,      // an HR start tag through its ">" (TagEnd)
    Font,      // a FONT start tag through the "</FONT>" that closes it (as
               // for lists)
    Table,     // "<TABLE" through "</TABLE>" (blanks allowed before its ">"), no
               // other table opening first
    Table3d,   // "<TABLE" through "</TABLE>", no other table after it at all
    Applet,    // an APPLET start tag through "</APPLET>" (blanks allowed before
               // its ">", as for every end tag here)
    Object,    // an OBJECT start tag through "</OBJECT>"
    Map,       // a MAP start tag through "</MAP>", with the IMG tag that
               // follows it when only blanks stand between
    Body,      // a BODY start tag through its ">" (TagEnd)
};

struct ElementMatch
{
    enum Outcome {
        Taken,   // the element runs from begin for length characters
        NoBegin, // no begin key in the text
        NoEnd,   // the begin key at begin, but no end key after it
        Nested,  // a table: another one opens before the first closing tag
        Refused, // the launcher told the user why the element cannot be
                 // edited: no dialog opens
    };
    Outcome outcome = NoBegin;
    int begin = -1;   // offset of the begin key (all but NoBegin)
    int length = 0;   // through the end key (Taken)
    QString listKind; // List: the kind found, "OL" when none
};

ElementMatch FindElement(ElementKind Kind, const QString &Text);

// Where the tag whose "<" stands at From ends: its ">", found by the rule
// by which the tag's attributes are read (StartTagEnd), so that a ">" in a
// quoted value (a handler's "a > b") does not end it and the tag's end and
// its attributes never disagree; -1 when the tag never ends.
qsizetype TagEnd(const QString &Text, qsizetype From);

// What the launcher does with the user's selection when the element is not
// taken: shrink it to nothing (at the begin key once that is found, else at
// its start), or keep it whole for the dialog to wrap.
enum class MissingKey { Collapse, Keep };
MissingKey WhenNotTaken(ElementKind Kind, ElementMatch::Outcome Outcome);

// Selected lines made into a list of Kind ("UL", "OL", "DL" or "MENU"):
// the list tag on a line of its own, each line an item ("  <DD><DT>" for a
// definition list, else "  <LI>"), the closing tag last.
QString ListFromLines(const QString &Text, const QString &Kind);

// The end tag that closes an element of Kind as the user sees it ("</TABLE>",
// the list's own for a list: ListKind), empty for a single tag.
QString EndTagOf(ElementKind Kind, const QString &ListKind = QString());

// The launcher that the editor pop-up's edit command runs for an upper-case
// tag name, empty for a name it does not edit.
QString EditLauncherOf(const QString &TagName);

} // namespace app
