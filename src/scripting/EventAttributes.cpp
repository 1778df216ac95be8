#include "scripting/EventAttributes.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"

namespace scripting {

namespace {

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

char16_t EventUpper(char16_t C) { return (C >= u'a' && C <= u'z') ? char16_t(C - 32) : C; }

bool IsNameChar(char16_t C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_'
           || C == u'-';
}

// True when the quote at At opens a value: the last character before it,
// blanks aside, is "=".
bool OpensValue(const QString &Tag, qsizetype At)
{
    for (qsizetype k = At - 1; k >= 0; --k) {
        const char16_t c = Tag.at(k).unicode();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        return c == u'=';
    }
    return false;
}

// Where Key (upper case) first stands in Tag as an attribute's name, any
// case, not directly after a letter or digit of a longer name, and never
// inside another attribute's quoted value (a handler's code may name
// another handler); -1 when absent. A quote never closed hides nothing.
qsizetype FindAttribute(const QString &Key, const QString &Tag)
{
    const qsizetype n = Key.size();
    for (qsizetype i = 0; i + n <= Tag.size(); ++i) {
        const char16_t c = Tag.at(i).unicode();
        if ((c == u'"' || c == u'\'') && OpensValue(Tag, i)) {
            const qsizetype close = Tag.indexOf(QChar(c), i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        }
        if (i > 0 && IsNameChar(Tag.at(i - 1).unicode()))
            continue;
        qsizetype k = 0;
        while (k < n && EventUpper(Tag.at(i + k).unicode()) == Key.at(k).unicode())
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

} // namespace

const TEventInfo &EventInfo(TEventId Id) { return EventTable().at(size_t(Id)); }

int FindEvent(const QString &Attribute)
{
    for (int i = 0; i < EventCount; ++i)
        if (Attribute.compare(QLatin1String(EventTable()[size_t(i)].Attribute), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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

QString ReadEventCode(const QString &Tag, TEventId Id)
{
    const QString key = QString::fromLatin1(EventTable()[size_t(Id)].Attribute).toUpper() + u'=';
    const qsizetype p = FindAttribute(key, Tag);
    if (p < 0)
        return QString();
    const qsizetype from = p + key.size();
    if (from < Tag.size() && Tag.at(from) == u'"') {
        const qsizetype close = Tag.indexOf(u'"', from + 1);
        if (close >= 0)
            return Tag.mid(from + 1, close - from - 1);
        // A quote never closed: up to the tag's end.
        const qsizetype end = Tag.indexOf(u'>', from + 1);
        return end < 0 ? QString() : Tag.mid(from + 1, end - from - 1);
    }
    qsizetype to = from;
    while (to < Tag.size()) {
        const char16_t c = Tag.at(to).unicode();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'"' || c == u'>')
            break;
        ++to;
    }
    return Tag.mid(from, to - from);
}

void ReadEventCodes(const QString &Tag, std::span<const TEventId> Events, TEventCodes &Codes)
{
    for (TEventId e : Events)
        Codes[size_t(e)] = ReadEventCode(Tag, e);
}

std::span<const TEventId> PointerEvents()
{
    static const TEventId events[] = {evClick,     evDblClick,  evHelp,      evMouseDown,
                                      evMouseMove, evMouseOut,  evMouseOver, evMouseUp};
    return events;
}

QString FunctionHeader(const QString &Typed)
{
    QString r = TMainForm::RemoveBlanksOutsideQuotes(Typed);
    if (!r.contains(u'(') && !r.contains(u')'))
        r += QLatin1String("()");
    return r;
}

namespace {
const QLatin1String SkeletonTail("}\r\n//  End script -->\r\n</SCRIPT>\r\n");
}

QString FunctionSkeleton(const QString &Header, const QString &Body)
{
    const QLatin1String crlf("\r\n");
    return QLatin1String("<SCRIPT LANGUAGE=\"JavaScript\">") + crlf + QLatin1String("<!-- begin script") + crlf
           + QLatin1String("function ") + Header + QLatin1String(" {") + crlf + Body + crlf + SkeletonTail;
}

int FunctionBodyEnd(const QString &Skeleton) { return int(Skeleton.size() - SkeletonTail.size() - 2); }

} // namespace scripting
