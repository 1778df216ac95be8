#pragma once

// The event attributes of the element dialogs, without a window: the 28
// events the event dialog offers, the attribute text an element dialog puts
// into its tag, the reading of handlers back from a tag, and the texts of
// the function generator.

#include <QString>

#include <array>
#include <initializer_list>
#include <span>

// The events, in the order the dialog lists them (left column top to bottom,
// then the right column), which is also the order their attributes are
// written in.
enum TEventId : int {
    evAbort,
    evAfterUpdate,
    evBeforeUpdate,
    evBlur,
    evChange,
    evClick,
    evDblClick,
    evDragDrop,
    evError,
    evFocus,
    evHelp,
    evKeyDown,
    evKeyPress,
    evKeyup,
    evLoad,
    evMouseDown,
    evMouseMove,
    evMouseOut,
    evMouseOver,
    evMouseUp,
    evMove,
    evReadyStateChange,
    evResize,
    evReset,
    evSelect,
    evScroll,
    evSubmit,
    evUnload,
    EventCount
};

// The handler code of every event; empty for an event without one.
using TEventCodes = std::array<QString, EventCount>;

namespace scripting {

struct TEventInfo
{
    const char *Attribute; // the attribute as written ("onKeyup")
    const char *Control;   // the dialog's radio button ("onKeyUp")
    int Caption;           // the radio button's caption string; 0: the attribute's name
};

const TEventInfo &EventInfo(TEventId Id);

// The event of an attribute name, any case ("ONKEYUP"); -1 for none.
int FindEvent(const QString &Attribute);

// The attributes of every event with code, in the events' order: a blank,
// the attribute name, "=" and the code in double quotes, a double quote in
// the code written as &quot;. Empty when no event has code.
QString EventAttributes(const TEventCodes &Codes);

// The code of event Id's handler in Tag, whole: where the attribute name and
// its "=" first stand (any case, not inside a longer name nor inside another
// attribute's quoted value or list of quoted values), a value in double
// quotes runs to its closing quote (to the first ">" when the quote is never
// closed); an unquoted one ends at a blank, a line break, a double quote or
// ">". Empty when the tag has no such handler.
QString ReadEventCode(const QString &Tag, TEventId Id);

// Codes[E] := the handler of each event E of Events read from Tag (empty
// when the tag has none), in one pass over the tag.
void ReadEventCodes(const QString &Tag, std::span<const TEventId> Events, TEventCodes &Codes);
inline void ReadEventCodes(const QString &Tag, std::initializer_list<TEventId> Events, TEventCodes &Codes)
{
    ReadEventCodes(Tag, std::span<const TEventId>(Events.begin(), Events.size()), Codes);
}

// The events of the text and rule elements: click, double click, help and
// the mouse (Explorer's).
std::span<const TEventId> PointerEvents();

// The function generator. The header written after "function " for what
// the user typed, a declaration a browser reads: a bare name, its blanks
// dropped, gets "()" (init gives init()); a call keeps its name, the identifier just before
// its first "(", and each of its arguments that is a plain JavaScript
// identifier, not a reserved word nor a repeat; any other argument (this,
// formu1.subtotal, "x", 3) becomes the parameter argN, N its place in the
// list (calc (a, b) gives calc(a,b), checkName(this) gives
// checkName(arg1)). Empty when there is no name to declare.
QString FunctionHeader(const QString &Typed);
// The handler's call for what the user typed: a bare name gets "()" as its
// header does; a call stays as typed.
QString FunctionCall(const QString &Typed);
// Whether S can name a JavaScript function or parameter: an identifier
// that is no reserved word.
bool IsScriptIdentifier(const QString &S);
// The script element holding function Header with Body as its lines (an
// empty line when Body is empty), each line ended by CR LF.
QString FunctionSkeleton(const QString &Header, const QString &Body);
// Where the caret goes in a skeleton: the end of the body's last line.
int FunctionBodyEnd(const QString &Skeleton);

} // namespace scripting
