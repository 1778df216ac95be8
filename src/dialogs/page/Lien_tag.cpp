// The link markup without the form: reading a link back, writing it, and
// the scan of a page's destinations.

#include "dialogs/page/Lien.h"

#include "app/ElementSelection.h"
#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"

#include <QFileInfo>

using namespace platform;

namespace {

// The one quote sign these functions treat as a delimiter. ReadLinkTag runs the tag through
// NormalTag first, so that single-quoted values reach LinkAttributeValue in this form.
constexpr QChar LinkDq = u'"';

// Line breaks count as blanks, so a start tag spread over several lines is read like one on a
// single line.
bool LinkBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Changes ASCII letters only and maps one character to one character, so positions found while
// comparing stay valid in the original text.
QChar LinkUpper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

// The value of attribute Name (upper case, without "=") in Tag: where the
// name stands at an attribute's start, followed by "=" (blanks allowed
// around it); a quoted value to its closing quote (to the tag's end when it
// is never closed), else up to a blank or ">". Found is set when it exists.
QString LinkAttributeValue(const QString &Tag, QLatin1String Name, bool *Found = nullptr)
{
    if (Found)
        *Found = false;
    const qsizetype n = Tag.size();
    bool quoted = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Tag.at(i);
        // The quote state is followed from the tag's start so that a name inside another value, as
        // in TITLE="a NAME=b", is not taken for an attribute.
        if (c == LinkDq) {
            quoted = !quoted;
            continue;
        }
        // The blank required before the name keeps HREF from matching the end of a longer name;
        // the i == 0 test must come before the look at i - 1.
        if (quoted || i == 0 || !LinkBlank(Tag.at(i - 1)) || i + Name.size() > n)
            continue;
        bool same = true;
        for (qsizetype k = 0; k < Name.size() && same; ++k)
            same = LinkUpper(Tag.at(i + k)) == QChar(Name.at(k));
        if (!same)
            continue;
        qsizetype p = i + Name.size();
        while (p < n && LinkBlank(Tag.at(p)))
            ++p;
        // A longer name with the same beginning, such as NAMES when NAME is sought, fails here
        // because no "=" follows, and the search goes on.
        if (p >= n || Tag.at(p) != u'=')
            continue;
        ++p;
        while (p < n && LinkBlank(Tag.at(p)))
            ++p;
        if (Found)
            *Found = true;
        if (p < n && Tag.at(p) == LinkDq) {
            const qsizetype e = Tag.indexOf(LinkDq, p + 1);
            if (e >= 0)
                return Tag.mid(p + 1, e - p - 1);
            qsizetype end = Tag.indexOf(u'>', p + 1);
            return Tag.mid(p + 1, (end < 0 ? n : end) - p - 1);
        }
        qsizetype e = p;
        while (e < n && !LinkBlank(Tag.at(e)) && Tag.at(e) != u'>')
            ++e;
        return Tag.mid(p, e - p);
    }
    return QString();
}

} // namespace

std::span<const TEventId> LinkEvents()
{
    // Static, because the returned span only points at the array. ReadLinkTag and
    // LinkAttributeNames both use this list, so the events read are the same ones counted as the
    // dialog's own.
    static const TEventId events[] = {evClick,   evMouseOver,    evMouseOut, evDblClick, evKeyDown, evKeyPress, evKeyup,
                                      evMouseUp, evAfterUpdate, evBeforeUpdate, evBlur, evFocus,   evHelp,     evMouseMove};
    return events;
}

int LinkTypeOfAddress(const QString &Address)
{
    const QString a = Address.trimmed();
    // "https:" shares the type of "http:". A scheme not tested here, such as "javascript:", ends
    // as ltDirect, like a plain file name.
    if (a.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) || a.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return ltHttp;
    if (a.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive))
        return ltFtp;
    if (a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return ltMail;
    if (a.startsWith(QLatin1String("news:"), Qt::CaseInsensitive))
        return ltNews;
    return ltDirect;
}

bool AddressHasScheme(const QString &Address)
{
    const QString a = Address.trimmed();
    const auto letter = [](QChar C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); };
    if (a.isEmpty() || !letter(a.at(0)))
        return false;
    qsizetype i = 1;
    while (i < a.size() && (letter(a.at(i)) || (a.at(i) >= u'0' && a.at(i) <= u'9') || a.at(i) == u'+'
                            || a.at(i) == u'-' || a.at(i) == u'.'))
        ++i;
    // At least two characters must precede the colon: "C:\x" stops at i = 1 and is refused, while
    // "news:x" stops at i = 4 and is accepted.
    return i >= 2 && i < a.size() && a.at(i) == u':';
}

QString LinkStartTag(const QString &Tag)
{
    // From the first "<A" and a blank (or ">") to the tag's end.
    qsizetype b = 0;
    // The character after the A is checked so that other elements starting with A, such as
    // "<ABBR>", are passed over.
    for (; b + 2 < Tag.size(); ++b)
        if (Tag.at(b) == u'<' && LinkUpper(Tag.at(b + 1)) == u'A' && (LinkBlank(Tag.at(b + 2)) || Tag.at(b + 2) == u'>'))
            break;
    if (b + 2 >= Tag.size())
        return QString();
    qsizetype e = app::TagEnd(Tag, b);
    // When no tag end is found, all the text from the "<A" on is taken as the start tag.
    if (e < 0)
        e = Tag.size() - 1;
    return Tag.mid(b, e - b + 1);
}

QStringList LinkAttributeNames()
{
    return DialogAttributeNames({"HREF", "TITLE", "NAME", "TARGET"}, LinkEvents());
}

TLinkFields ReadLinkTag(const QString &Tag)
{
    TLinkFields f;
    const QString original = LinkStartTag(Tag);
    if (original.isEmpty())
        return f;
    // Each attribute once, in double quotes: single quotes, and names inside
    // other values, no longer mislead the readers.
    const QString start = NormalTag(ReadStartTag(original));

    QString address = UnescapeQuotes(LinkAttributeValue(start, QLatin1String("HREF")));
    const qsizetype s = address.indexOf(QLatin1String("?SUBJECT="), 0, Qt::CaseInsensitive);
    // The subject is split off for mail addresses only. In "mailto:x?subject=Hi" s is 8 and the
    // mark is 9 characters long, so Hint gets the text from 17, "Hi", and the address is cut to
    // "mailto:x". Without a subject, Hint comes from TITLE.
    if (address.startsWith(QLatin1String("MAILTO:"), Qt::CaseInsensitive) && s >= 0) {
        f.Hint = address.mid(s + 9);
        address.truncate(s);
    } else {
        f.Hint = UnescapeQuotes(LinkAttributeValue(start, QLatin1String("TITLE")));
    }
    // A destination inside a page is kept in the address as written.
    f.Address = address;
    f.Type = LinkTypeOfAddress(address);
    f.Target = UnescapeQuotes(LinkAttributeValue(start, QLatin1String("TARGET")));
    f.Name = UnescapeQuotes(LinkAttributeValue(start, QLatin1String("NAME")));
    scripting::ReadEventCodes(start, LinkEvents(), f.Events);
    return f;
}

QString BuildLinkTag(const TLinkFields &Fields, const QString &EventAttributes)
{
    // 4.
    QString address = Fields.Address;
    if (Fields.Type == ltMail && !Fields.Hint.isEmpty())
        address += QLatin1String("?subject=") + Fields.Hint;
    // 5.
    QString r = QLatin1String("<A HREF=") + LinkDq + EscapeQuotes(address);
    // Destination is added after the address, so "page.htm" with "top" gives HREF="page.htm#top".
    // ReadLinkTag leaves Destination empty and the "#" part in Address, so a link read and rebuilt
    // does not get it twice.
    if (!Fields.Destination.isEmpty())
        r += u'#' + EscapeQuotes(Fields.Destination);
    r += LinkDq;
    // 6. to 8.
    if (!Fields.Hint.isEmpty() && Fields.Type != ltMail)
        r += QLatin1String(" TITLE=") + QuoteValue(Fields.Hint);
    if (!Fields.Name.isEmpty())
        r += QLatin1String(" NAME=") + QuoteValue(TMainForm::MakePlainName(Fields.Name));
    if (!Fields.Target.isEmpty())
        r += QLatin1String(" TARGET=") + QuoteValue(TMainForm::MakePlainName(Fields.Target));
    // 9.
    return r + EventAttributes + u'>';
}

QStringList ScanDestinations(const QString &Text, bool Tight)
{
    QStringList names;
    const QChar *d = Text.constData();
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (true) {
        // Each round looks for the next "<" from i. A candidate that fails a test leaves i just
        // past its "<", so nothing after it is missed.
        const qsizetype lt = Text.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= n)
            break;
        i = lt + 1;
        if (LinkUpper(d[i]) != u'A')
            continue;
        qsizetype p = i + 1;
        const qsizetype blanks = p;
        while (p < n && d[p] == u' ')
            ++p;
        // Tight demands at least one space after the A; otherwise "<ANAME=" is accepted too. Only
        // spaces are skipped here, not tabs or line breaks.
        if (Tight && p == blanks)
            continue;
        // NAME has to be the first attribute; an element with HREF before it is not listed. The
        // length test comes first so that the four letters are read within the text.
        if (p + 4 > n || LinkUpper(d[p]) != u'N' || LinkUpper(d[p + 1]) != u'A' || LinkUpper(d[p + 2]) != u'M' || LinkUpper(d[p + 3]) != u'E')
            continue;
        p += 4;
        if (!Tight)
            while (p < n && d[p] == u' ')
                ++p;
        if (p >= n || d[p] != u'=')
            continue;
        ++p;
        if (!Tight)
            while (p < n && d[p] == u' ')
                ++p;
        if (p >= n || d[p] != LinkDq)
            continue;
        const qsizetype close = Text.indexOf(LinkDq, p + 1);
        if (close < 0) {
            // No closing quote: the name is skipped, the scan goes on.
            i = p + 1;
            continue;
        }
        // In <A NAME="x"> the opening quote is at 8 and the closing one at 10, which gives "x".
        // Empty and repeated names are kept as found. The scan resumes after the closing quote, so
        // a "<" inside a name starts no new tag.
        names << Text.mid(p + 1, close - p - 1);
        i = close + 1;
    }
    return names;
}

QString LinkContent(const QString &Span)
{
    qsizetype b = 0;
    for (; b + 2 < Span.size(); ++b)
        if (Span.at(b) == u'<' && LinkUpper(Span.at(b + 1)) == u'A' && (LinkBlank(Span.at(b + 2)) || Span.at(b + 2) == u'>'))
            break;
    if (b + 2 >= Span.size())
        return Span;
    qsizetype e = app::TagEnd(Span, b);
    if (e < 0)
        e = Span.indexOf(u'>', b);
    if (e < 0)
        return Span;
    QString r = Span.left(b) + Span.mid(e + 1);
    // The last "</A" is searched once the start tag is gone, so the markup between the two stays
    // as it is. Without an end tag, only the start tag is removed.
    const qsizetype c = r.lastIndexOf(QLatin1String("</A"), -1, Qt::CaseInsensitive);
    if (c >= 0) {
        const qsizetype ce = r.indexOf(u'>', c);
        r.remove(c, (ce < 0 ? r.size() : ce + 1) - c);
    }
    return r;
}

bool IsLinkablePage(const QString &FileName)
{
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext.isEmpty())
        return false;
    static const QString kinds = QStringLiteral(".html .htm .shtml .asp .cfm .txt .css ");
    // The dot and the blank around the extension force a whole match: ".ht " is not found,
    // although ".ht" is part of ".htm". Every entry, the last included, therefore needs its
    // trailing blank.
    return kinds.contains(u'.' + ext + u' ');
}

QString AnchorLine(const QString &Line, const QString &Name)
{
    // One space after the A and none around the "=" is the form ScanDestinations finds in both of
    // its modes.
    return QLatin1String("<A NAME=") + LinkDq + Name + LinkDq + u'>' + Line + QLatin1String("</A>");
}

TLinkedPage ReadLinkedPage(const QString &FileName)
{
    TLinkedPage page;
    // Read tells an empty page from one that could not be read, since Text is empty in both cases.
    if (ReadDocument(FileName, page.Text, page.Format) == ReadStatus::Read)
        page.Read = true;
    else
        page.Text.clear();
    return page;
}

bool WriteLinkedPage(const QString &FileName, const QString &Text, const TextFormat &Format)
{
    QString text = Text;
    // The order matters. CR LF becomes LF before single CRs do, or each pair would turn into two
    // breaks; "a CR LF b CR c" ends with exactly two CR LF breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QLatin1String("\r\n"));
    bool lossless = true;
    QByteArray bytes = EncodeDocument(text, Format, &lossless);
    // When the page's encoding cannot hold every character, for instance in a newly typed name,
    // the whole page is encoded as UTF-8 instead. The caller's Format is left unchanged.
    if (!lossless) {
        TextFormat utf8 = Format;
        utf8.encoding = TextFormat::Utf8;
        bytes = EncodeDocument(text, utf8);
    }
    return WriteFileSafely(FileName, bytes, false).ok();
}
