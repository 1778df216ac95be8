/*
 * Finds event handlers in a tag's text, writes them back as attributes, and turns what is typed
 * for a handler into a function header, a call and a script block. Reading takes two steps:
 * EventPlaces scans the tag once and notes where each name stands, then EventCodeAt cuts the code
 * out from there. The event table is shared by both directions, and its row numbers serve as event
 * ids. FunctionCall builds on FunctionHeader, and FunctionBodyEnd depends on the exact ending that
 * FunctionSkeleton writes.
 */
#include "scripting/EventAttributes.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"

#include <QSet>
#include <QStringList>

#include <cstring>

namespace scripting {

namespace {

// A row's position is its event id: lookups index the table by TEventId and the searches return
// the row number, so the rows must stay in the order of the enum.
const std::array<TEventInfo, EventCount> &EventTable()
{
    static const std::array<TEventInfo, EventCount> table{{
        {"onAbort", "onAbort", 735},
        {"onAfterUpdate", "onAfterUpdate", 7982},
        {"onBeforeUpdate", "onBeforeUpdate", 7983},
        {"onBlur", "onBlur", 731},
        {"onChange", "onChange", 0},
        {"onClick", "onClick", 725},
        {"onDblClick", "onDblClick", 7984},
        {"onDragDrop", "onDragdrop", 7985},
        {"onError", "onError", 734},
        {"onFocus", "onFocus", 730},
        {"onHelp", "onHelp", 7986},
        {"onKeyDown", "onKeydown", 7987},
        {"onKeyPress", "onKeypress", 7988},
        {"onKeyup", "onKeyUp", 7989},
        {"onLoad", "onLoad", 732},
        {"onMouseDown", "onMouseDown", 7990},
        {"onMouseMove", "onMouseMove", 7991},
        {"onMouseOut", "onMouseOut", 795},
        {"onMouseOver", "onMouseOver", 727},
        {"onMouseUp", "onMouseUp", 7992},
        {"onMove", "onMove", 7993},
        {"onReadyStateChange", "onReadyStateChange", 7994},
        {"onResize", "onResize", 7995},
        {"onReset", "onReset", 796},
        {"onSelect", "onSelect", 728},
        {"onScroll", "onScroll", 7996},
        {"onSubmit", "onSubmit", 729},
        {"onUnload", "onUnload", 733},
    }};
    return table;
}

// Changes ASCII letters only, whatever the locale; any other character comes back as it is and so
// ends a name in EventPlaces.
char16_t EventUpper(char16_t C) { return (C >= u'a' && C <= u'z') ? char16_t(C - 32) : C; }

// The hyphen and underscore count as part of a name, so "data-onclick=" is not taken for a
// handler.
bool IsNameChar(char16_t C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_'
           || C == u'-';
}

bool IsTagBlank(char16_t C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }

// The longest event name ("onReadyStateChange").
constexpr qsizetype LongestEventName = 18;

// The event whose name (upper case) is Name; -1 for none.
int EventOfUpperName(QStringView Name)
{
    // The upper-case names are made once, at the first call, from the same table, so index i here
    // is row i there.
    static const std::array<QString, EventCount> names = [] {
        std::array<QString, EventCount> r;
        for (int i = 0; i < EventCount; ++i)
            r[size_t(i)] = QString::fromLatin1(EventTable()[size_t(i)].Attribute).toUpper();
        return r;
    }();
    for (int i = 0; i < EventCount; ++i)
        if (names[size_t(i)] == Name)
            return i;
    return -1;
}

// Where each event's handler first stands in Tag, in one pass: the place
// of its name, followed by "=" (any case; not directly after a letter or
// digit of a longer name, and never inside another attribute's quoted
// value, since a handler's code may name another handler), or -1. A quote
// opens a value when the last character before it, blanks aside, is "=",
// or a comma after a quoted value (a list of values, as FACE="a","b" is
// written); a quote never closed hides nothing.
std::array<qsizetype, EventCount> EventPlaces(const QString &Tag)
{
    std::array<qsizetype, EventCount> at;
    at.fill(-1);
    const qsizetype size = Tag.size();
    const QChar *t = Tag.constData();
    char16_t lastNonBlank = 0;
    bool afterValue = false; // blanks aside, the last thing read is a quoted value
    bool listComma = false;  // ... followed by a comma
    char16_t name[LongestEventName];
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = t[i].unicode();
        // In onClick="f('onLoad=1')" the whole value is jumped over, so the onLoad inside is not
        // found. Without a closing quote the character falls through and is treated as any other.
        if ((c == u'"' || c == u'\'') && (lastNonBlank == u'=' || listComma)) {
            const qsizetype close = Tag.indexOf(QChar(c), i + 1);
            if (close >= 0) {
                i = close;
                lastNonBlank = c;
                afterValue = true;
                listComma = false;
                continue;
            }
        }
        if (!IsTagBlank(c)) {
            // Blanks leave both flags alone, so FACE="a" , "b" still counts as a list. Any other
            // character after the value clears them, and a later quote then needs an "=" before
            // it.
            listComma = afterValue && c == u',';
            afterValue = false;
            lastNonBlank = c;
        }
        if ((c != u'o' && c != u'O') || (i > 0 && IsNameChar(t[i - 1].unicode())))
            continue;
        qsizetype j = i;
        // The run may grow to 19 letters, one more than the longest name, so that the length test
        // below can tell a longer word from a full match. That test also keeps the copy inside the
        // 18 places of the name buffer.
        while (j < size && j - i <= LongestEventName && EventUpper(t[j].unicode()) >= u'A'
               && EventUpper(t[j].unicode()) <= u'Z')
            ++j;
        if (j >= size || t[j] != u'=' || j - i > LongestEventName)
            continue;
        for (qsizetype k = i; k < j; ++k)
            name[k - i] = EventUpper(t[k].unicode());
        const int e = EventOfUpperName(QStringView(name, j - i));
        // When a handler is given twice the first one counts; later places are ignored.
        if (e >= 0 && at[size_t(e)] < 0)
            at[size_t(e)] = i;
    }
    return at;
}

// The code of the handler whose name stands at P (see EventPlaces).
QString EventCodeAt(const QString &Tag, qsizetype P, TEventId Id)
{
    if (P < 0)
        return QString();
    // Steps over the name and its "=". In <A onClick="go()"> the name is at 3 and has 7 letters,
    // so the value starts at 11, where the quote stands, and the code is the 4 characters from 12.
    const qsizetype from = P + qsizetype(strlen(EventTable()[size_t(Id)].Attribute)) + 1;
    if (from < Tag.size() && Tag.at(from) == u'"') {
        const qsizetype close = Tag.indexOf(u'"', from + 1);
        if (close >= 0)
            return Tag.mid(from + 1, close - from - 1);
        // A quote never closed: up to the tag's end.
        const qsizetype end = Tag.indexOf(u'>', from + 1);
        return end < 0 ? QString() : Tag.mid(from + 1, end - from - 1);
    }
    // An unquoted value runs to the first blank, double quote or ">", or to the end of the text
    // when none follows.
    qsizetype to = from;
    while (to < Tag.size()) {
        const char16_t c = Tag.at(to).unicode();
        if (IsTagBlank(c) || c == u'"' || c == u'>')
            break;
        ++to;
    }
    return Tag.mid(from, to - from);
}

} // namespace

// The checked access throws std::out_of_range for an id outside the table, a negative one
// included.
const TEventInfo &EventInfo(TEventId Id) { return EventTable().at(size_t(Id)); }

int FindEvent(const QString &Attribute)
{
    for (int i = 0; i < EventCount; ++i)
        if (Attribute.compare(QLatin1String(EventTable()[size_t(i)].Attribute), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Each attribute brings its own leading blank, so the result can follow a tag's name directly.
// Events without code are left out, and with no code at all the result is empty.
QString EventAttributes(const TEventCodes &Codes)
{
    QString r;
    for (int i = 0; i < EventCount; ++i) {
        const QString &code = Codes[size_t(i)];
        if (code.isEmpty())
            continue;
        r += u' ' + QLatin1String(EventTable()[size_t(i)].Attribute) + u'=' + QuoteValue(code);
    }
    return r;
}

// Scans the whole tag for one event; for several events of the same tag, ReadEventCodes needs only
// one scan.
QString ReadEventCode(const QString &Tag, TEventId Id)
{
    return EventCodeAt(Tag, EventPlaces(Tag)[size_t(Id)], Id);
}

// Only the events listed are written: one that the tag lacks becomes empty, while the codes of
// events not listed keep what they had.
void ReadEventCodes(const QString &Tag, std::span<const TEventId> Events, TEventCodes &Codes)
{
    const std::array<qsizetype, EventCount> at = EventPlaces(Tag);
    for (TEventId e : Events)
        Codes[size_t(e)] = EventCodeAt(Tag, at[size_t(e)], e);
}

std::span<const TEventId> PointerEvents()
{
    // Static, because the span returned only points at the array and must outlive the call.
    static const TEventId events[] = {evClick,     evDblClick,  evHelp,      evMouseDown,
                                      evMouseMove, evMouseOut,  evMouseOver, evMouseUp};
    return events;
}

namespace {

// Letters are those of Unicode, not just ASCII, so accented names pass. Digits are accepted only
// by InIdentifier, after the first character.
bool StartsIdentifier(QChar C) { return C.isLetter() || C == u'_' || C == u'$'; }
bool InIdentifier(QChar C) { return C.isLetterOrNumber() || C == u'_' || C == u'$'; }

// A bare name: no parenthesis at all.
bool IsBareName(const QString &Typed) { return !Typed.contains(u'(') && !Typed.contains(u')'); }

// The arguments of the call whose "(" stands at Open in S, each trimmed:
// split at the commas outside nested brackets and quoted strings, up to
// the ")" that closes the call (the end of S when none does).
QStringList CallArguments(const QString &S, qsizetype Open)
{
    QStringList args;
    QString current;
    int depth = 0;
    QChar quote;
    bool escaped = false;
    bool closed = false;
    for (qsizetype i = Open + 1; i < S.size() && !closed; ++i) {
        const QChar c = S.at(i);
        // Inside a string everything is copied, commas and brackets too, until the same kind of
        // quote returns. A backslash shields the one character after it, so 'a\'b, c' stays a
        // single argument.
        if (!quote.isNull()) {
            current += c;
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        switch (c.unicode()) {
        case u'"':
        case u'\'':
        case u'`':
            quote = c;
            break;
        case u'(':
        case u'[':
        case u'{':
            ++depth;
            break;
        case u')':
        case u']':
        case u'}':
            // At depth 0 only ")" ends the call, and it is not copied; a stray "]" or "}" is kept
            // as text. Deeper down all three kinds share one counter, so the commas in [1,2] do
            // not split.
            if (depth == 0) {
                closed = c == u')';
                if (closed)
                    continue;
            } else {
                --depth;
            }
            break;
        case u',':
            if (depth == 0) {
                args << current.trimmed();
                current.clear();
                continue;
            }
            break;
        default:
            break;
        }
        current += c;
    }
    const QString last = current.trimmed();
    // "f()" gives no arguments, while "f(a,)" gives two, the second one empty.
    if (!last.isEmpty() || !args.isEmpty())
        args << last;
    return args;
}

} // namespace

bool IsScriptIdentifier(const QString &S)
{
    // Compared by case, so "Class" passes where "class" does not. The set also holds names such as
    // "eval" and "arguments", which strict code refuses as parameters.
    static const QSet<QString> reserved = {
        QStringLiteral("arguments"), QStringLiteral("await"),      QStringLiteral("break"),
        QStringLiteral("case"),      QStringLiteral("catch"),      QStringLiteral("class"),
        QStringLiteral("const"),     QStringLiteral("continue"),   QStringLiteral("debugger"),
        QStringLiteral("default"),   QStringLiteral("delete"),     QStringLiteral("do"),
        QStringLiteral("else"),      QStringLiteral("enum"),       QStringLiteral("eval"),
        QStringLiteral("export"),    QStringLiteral("extends"),    QStringLiteral("false"),
        QStringLiteral("finally"),   QStringLiteral("for"),        QStringLiteral("function"),
        QStringLiteral("if"),        QStringLiteral("implements"), QStringLiteral("import"),
        QStringLiteral("in"),        QStringLiteral("instanceof"), QStringLiteral("interface"),
        QStringLiteral("let"),       QStringLiteral("new"),        QStringLiteral("null"),
        QStringLiteral("package"),   QStringLiteral("private"),    QStringLiteral("protected"),
        QStringLiteral("public"),    QStringLiteral("return"),     QStringLiteral("static"),
        QStringLiteral("super"),     QStringLiteral("switch"),     QStringLiteral("this"),
        QStringLiteral("throw"),     QStringLiteral("true"),       QStringLiteral("try"),
        QStringLiteral("typeof"),    QStringLiteral("var"),        QStringLiteral("void"),
        QStringLiteral("while"),     QStringLiteral("with"),       QStringLiteral("yield")};
    if (S.isEmpty() || !StartsIdentifier(S.front()))
        return false;
    for (QChar c : S)
        if (!InIdentifier(c))
            return false;
    return !reserved.contains(S);
}

QString FunctionHeader(const QString &Typed)
{
    // "calc" becomes "calc()". Empty text also comes this way and gives an empty header, the sign
    // that no function name could be made.
    if (IsBareName(Typed)) {
        const QString name = TMainForm::RemoveBlanksOutsideQuotes(Typed);
        return IsScriptIdentifier(name) ? name + QLatin1String("()") : QString();
    }
    // The name: what stands before the first "(" when it is one name
    // ("calc (a, b)"), else the name the call is made to ("return
    // check(this)", "document.go()").
    const qsizetype open = Typed.indexOf(u'(');
    // Without a "(" there must be a ")" here, since bare names have already left, so the search
    // for it succeeds.
    const QString before = (open < 0 ? Typed.left(Typed.indexOf(u')')) : Typed.left(open)).trimmed();
    QString name = before;
    if (!IsScriptIdentifier(name)) {
        // Walks back over the last name: "return check" yields "check" and "document.go" yields
        // "go". Text that ends in another character leaves an empty name, refused below.
        qsizetype from = before.size();
        while (from > 0 && InIdentifier(before.at(from - 1)))
            --from;
        name = before.mid(from);
    }
    if (!IsScriptIdentifier(name))
        return QString();
    const QStringList args = open < 0 ? QStringList() : CallArguments(Typed, open);
    // All usable names are gathered before any is made up, so that a made-up one avoids those
    // further on too: f(1, arg1) becomes f(arg2,arg1).
    QSet<QString> used;
    for (const QString &a : args)
        if (IsScriptIdentifier(a))
            used.insert(a);
    QStringList params;
    QSet<QString> written;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString p = args.at(i);
        // A repeated name is replaced as well, since a parameter may not be listed twice: f(a, a)
        // becomes f(a,arg2), and f(this, 5) becomes f(arg1,arg2).
        if (!IsScriptIdentifier(p) || written.contains(p)) {
            // The argument's place names it, unless a name of the list has
            // it already.
            qsizetype n = i + 1;
            do
                p = QLatin1String("arg") + QString::number(n++);
            while (used.contains(p) || written.contains(p));
        }
        written.insert(p);
        params << p;
    }
    return name + u'(' + params.join(u',') + u')';
}

// Text with a parenthesis is returned as typed, even where FunctionHeader would find no name; a
// bare name gets its empty parentheses.
QString FunctionCall(const QString &Typed)
{
    return IsBareName(Typed) ? FunctionHeader(Typed) : Typed;
}

namespace {
// FunctionBodyEnd measures this text, so whatever FunctionSkeleton puts after the body and its
// line break must be here.
const QLatin1String SkeletonTail("}\r\n//  End script -->\r\n</SCRIPT>\r\n");
}

QString FunctionSkeleton(const QString &Header, const QString &Body)
{
    const QLatin1String crlf("\r\n");
    return QLatin1String("<SCRIPT LANGUAGE=\"JavaScript\">") + crlf + QLatin1String("<!-- begin script") + crlf
           + QLatin1String("function ") + Header + QLatin1String(" {") + crlf + Body + crlf + SkeletonTail;
}

// The 2 is the line break between body and tail, so the result lies just after the body's last
// character. With the header "go()" and an empty body it is 68. It holds only while the text still
// ends in the unchanged tail.
int FunctionBodyEnd(const QString &Skeleton) { return int(Skeleton.size() - SkeletonTail.size() - 2); }

} // namespace scripting
