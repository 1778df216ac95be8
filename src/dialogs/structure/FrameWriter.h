#pragma once

// The markup of a frameset design, and where it goes in a page.
//
// A split design gives a FRAMESET tree, one line per tag, each child
// indented by two more blanks than its FRAMESET; an unsplit design gives
// one floating frame (IFRAME) to put around the selection. Attributes whose
// value is the default are left out. Every frame must have a name and a
// source; the writers say when one is missing.
//
// A page with a body gets the frameset before its BODY tag and the closing
// lines after its "</BODY>", so that the old body ends inside NOFRAMES.

#include "dialogs/structure/FrameModel.h"

#include <QString>
#include <QStringList>

namespace frames {

// A colour as six hexadecimal digits, red, green and blue.
QString ColorText(const TColor &Color);

// The attributes of a FRAMESET line from its panel's record.
QString FrameSetAttributes(const TFrameProperties &Record);
// One FRAME line; Missing is set when the frame has no name or no source.
QString FrameLine(const QString &Indent, const TFrameProperties &Record, bool &Missing);

// The lines of a split design. EventAttributes (the event dialog's text)
// goes on the outermost FRAMESET only. With NoFrames the outermost
// FRAMESET is left open after a last line "<NOFRAMES>": the closing lines
// follow the old body. Missing is set when a frame lacks its name or source.
QStringList WriteFrameSet(const TFrameDesign &Design, const QString &EventAttributes, bool NoFrames,
                          bool &Missing);

// The lines joined as the editor takes them: each followed by CR LF.
QString JoinLines(const QStringList &Lines);

// The text that closes a frameset left open around a body.
QString FrameSetClosing();

// The start tag of a floating frame from the root's record; Missing is set
// (and the tag still built) when it has no name or no source.
QString FloatingFrameTag(const TFrameProperties &Record, bool &Missing);
inline constexpr const char *FloatingFrameEnd = "</IFRAME>";

// Where a frameset goes in a page (positions in Text, a line break counting
// as the characters it has).
struct TFramePlacement
{
    // Whether the page has a body pair: a "<BODY" and a "</BODY>" after it
    // (any case).
    bool HasBody = false;
    // Where the frameset's lines go: before the "<BODY" of the pair, or
    // else after the line of the first "</HEAD>", after the first "<HEAD"
    // tag, or at the caret, moved out of any tag it falls in.
    int Start = 0;
    // With a body: just after the pair's "</BODY>", where the closing
    // lines go.
    int End = -1;
    // A line break must come before the text at Start (it is not at the
    // start of a line) or after the closing lines (text follows on the
    // line of "</BODY>").
    bool BreakBeforeStart = false;
    bool BreakAfterEnd = false;
};

TFramePlacement PlaceFrameSet(const QString &Text, int Caret);

// The two texts to insert at a placement: Begin at Start (the frameset's
// lines), End at End (the closing lines; empty without a body).
struct TFrameSetInsertion
{
    QString Begin;
    QString End;
};

TFrameSetInsertion FrameSetInsertion(const TFramePlacement &Placement, const QStringList &Lines);

// Text as the page reads once Design's frameset is in (what the designer's
// OK leaves in the editor), with the caret at Caret; Missing as the writer
// sets it (the frameset goes in whatever it says).
QString InsertFrameSet(const QString &Text, int Caret, const TFrameDesign &Design, const QString &EventAttributes,
                       bool &Missing);

} // namespace frames
