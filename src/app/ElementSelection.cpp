#include "app/ElementSelection.h"

#include "dialogs/structure/AttributeKeeper.h"

namespace app {

namespace {

QString UpperAsciiCopy(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

bool IsBlankChar(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

// Where the start tag "<" + Name (upper case) first stands from From on:
// the name followed by a blank, ">", "/" or the end of the text, so that
// "<A" is not taken in "<ABBR"; -1 when absent.
qsizetype FindStartTag(const QString &Upper, QLatin1String Name, qsizetype From = 0)
{
    const QString key = u'<' + Name;
    for (qsizetype p = Upper.indexOf(key, From); p >= 0; p = Upper.indexOf(key, p + 1)) {
        const qsizetype after = p + key.size();
        if (after >= Upper.size() || IsBlankChar(Upper.at(after)) || Upper.at(after) == u'>' || Upper.at(after) == u'/')
            return p;
    }
    return -1;
}

// Where the end tag "</" + Name + ">" (blanks allowed before its ">") first
// stands from From on; Length is set to its length. -1 when absent.
qsizetype FindEndTag(const QString &Upper, QLatin1String Name, qsizetype From, qsizetype *Length)
{
    const QString key = QLatin1String("</") + Name;
    for (qsizetype p = Upper.indexOf(key, From); p >= 0; p = Upper.indexOf(key, p + 1)) {
        qsizetype e = p + key.size();
        while (e < Upper.size() && IsBlankChar(Upper.at(e)))
            ++e;
        if (e < Upper.size() && Upper.at(e) == u'>') {
            *Length = e + 1 - p;
            return p;
        }
    }
    return -1;
}

// The end tag that closes the element of kind Name whose start tag stands
// at Begin, elements of the same kind nested in it counted; -1 when the
// element is never closed.
qsizetype FindClosingTag(const QString &Upper, QLatin1String Name, qsizetype Begin, qsizetype *Length)
{
    int depth = 0;
    qsizetype from = Begin + 1;
    while (true) {
        qsizetype length = 0;
        const qsizetype close = FindEndTag(Upper, Name, from, &length);
        if (close < 0)
            return -1;
        const qsizetype open = FindStartTag(Upper, Name, from);
        if (open >= 0 && open < close) {
            ++depth;
            from = open + 1;
            continue;
        }
        if (depth == 0) {
            *Length = length;
            return close;
        }
        --depth;
        from = close + 1;
    }
}

// A start tag through an end tag: the first end tag after it, or, when
// Nested, the one that closes it.
ElementMatch Container(const QString &Upper, QLatin1String Name, bool Nested)
{
    ElementMatch m;
    const qsizetype b = FindStartTag(Upper, Name);
    if (b < 0)
        return m;
    m.begin = int(b);
    qsizetype length = 0;
    qsizetype e = Nested ? FindClosingTag(Upper, Name, b, &length) : -1;
    // An element of its kind inside it never closed (a page's sloppy
    // markup): the first end tag closes it.
    if (e < 0)
        e = FindEndTag(Upper, Name, b, &length);
    if (e < 0) {
        m.outcome = ElementMatch::NoEnd;
        return m;
    }
    m.outcome = ElementMatch::Taken;
    m.length = int(e + length - b);
    return m;
}

// A single tag from its start through its end (TagEnd).
ElementMatch SingleTag(const QString &Upper, qsizetype Begin)
{
    ElementMatch m;
    if (Begin < 0)
        return m;
    m.begin = int(Begin);
    const qsizetype e = TagEnd(Upper, Begin);
    if (e < 0) {
        m.outcome = ElementMatch::NoEnd;
        return m;
    }
    m.outcome = ElementMatch::Taken;
    m.length = int(e + 1 - Begin);
    return m;
}

ElementMatch SingleTag(const QString &Upper, const QString &BeginKey)
{
    return SingleTag(Upper, Upper.indexOf(BeginKey));
}

// The value of the first TYPE attribute of the start tag whose name ends
// at From and which ends at End (its ">"): quoted in double or single
// quotes, or not at all, with blanks allowed around "=".
QString TypeValue(const QString &Upper, qsizetype From, qsizetype End)
{
    qsizetype i = From;
    while (i < End) {
        while (i < End && (IsBlankChar(Upper.at(i)) || Upper.at(i) == u'/'))
            ++i;
        const qsizetype nameBegin = i;
        while (i < End && !IsBlankChar(Upper.at(i)) && Upper.at(i) != u'=' && Upper.at(i) != u'/')
            ++i;
        const QString name = Upper.mid(nameBegin, i - nameBegin);
        qsizetype j = i;
        while (j < End && IsBlankChar(Upper.at(j)))
            ++j;
        QString value;
        if (j < End && Upper.at(j) == u'=') {
            ++j;
            while (j < End && IsBlankChar(Upper.at(j)))
                ++j;
            if (j < End && (Upper.at(j) == u'"' || Upper.at(j) == u'\'')) {
                const QChar quote = Upper.at(j);
                const qsizetype close = Upper.indexOf(quote, j + 1);
                const qsizetype stop = close < 0 || close > End ? End : close;
                value = Upper.mid(j + 1, stop - j - 1);
                j = stop + 1;
            } else {
                const qsizetype valueBegin = j;
                while (j < End && !IsBlankChar(Upper.at(j)))
                    ++j;
                value = Upper.mid(valueBegin, j - valueBegin);
            }
            i = j;
        }
        if (name == QLatin1String("TYPE"))
            return value.trimmed();
        if (name.isEmpty() && i == nameBegin)
            ++i;
    }
    return QString();
}

// A form image: the begin keys "<INPUT TYPE="IMAGE"" and then
// "<INPUT TYPE=IMAGE"; when neither stands in the text, the first INPUT
// tag whose type is an image however it is written (the type after other
// attributes, in single quotes, with blanks around "=").
ElementMatch FormImage(const QString &Upper)
{
    const QString quoted = QStringLiteral("<INPUT TYPE=\"IMAGE\"");
    const QString bare = QStringLiteral("<INPUT TYPE=IMAGE");
    if (Upper.contains(quoted))
        return SingleTag(Upper, quoted);
    if (Upper.contains(bare))
        return SingleTag(Upper, bare);
    const QLatin1String input("INPUT");
    for (qsizetype p = FindStartTag(Upper, input); p >= 0; p = FindStartTag(Upper, input, p + 1)) {
        const qsizetype e = TagEnd(Upper, p);
        if (TypeValue(Upper, p + 1 + input.size(), e < 0 ? Upper.size() : e) == QLatin1String("IMAGE"))
            return SingleTag(Upper, p);
    }
    return ElementMatch();
}

ElementMatch List(const QString &Upper)
{
    QLatin1String kind("OL");
    qsizetype best = FindStartTag(Upper, kind);
    for (const char *k : {"UL", "DL", "MENU"}) {
        const qsizetype p = FindStartTag(Upper, QLatin1String(k));
        if (p >= 0 && (best < 0 || p < best)) {
            best = p;
            kind = QLatin1String(k);
        }
    }
    // A list holding lists of its own kind ends where it is closed.
    ElementMatch m = Container(Upper, kind, true);
    m.listKind = kind;
    return m;
}

ElementMatch Table(const QString &Upper, bool ThreeD)
{
    ElementMatch m;
    const qsizetype b = Upper.indexOf(QLatin1String("<TABLE"));
    if (b < 0)
        return m;
    m.begin = int(b);
    const qsizetype next = Upper.indexOf(QLatin1String("<TABLE"), b + 1);
    qsizetype closeLength = 8;
    const qsizetype close = FindEndTag(Upper, QLatin1String("TABLE"), b, &closeLength);
    if (ThreeD ? next >= 0 : (next >= 0 && close > next)) {
        m.outcome = ElementMatch::Nested;
        return m;
    }
    if (close < 0) {
        m.outcome = ElementMatch::NoEnd;
        return m;
    }
    m.outcome = ElementMatch::Taken;
    m.length = int(close + closeLength - b);
    return m;
}

ElementMatch Map(const QString &Upper)
{
    // The map through its closing tag, and the image that follows it (only
    // blanks between), whose map it is.
    ElementMatch m = Container(Upper, QLatin1String("MAP"), false);
    if (m.outcome != ElementMatch::Taken)
        return m;
    qsizetype i = m.begin + m.length;
    while (i < Upper.size() && IsBlankChar(Upper.at(i)))
        ++i;
    if (FindStartTag(Upper, QLatin1String("IMG"), i) == i) {
        const qsizetype e = TagEnd(Upper, i);
        if (e > 0)
            m.length = int(e + 1 - m.begin);
    }
    return m;
}

} // namespace

ElementMatch FindElement(ElementKind Kind, const QString &Text)
{
    const QString upper = UpperAsciiCopy(Text);
    switch (Kind) {
    case ElementKind::Link:
        return Container(upper, QLatin1String("A"), false);
    case ElementKind::Image:
        return SingleTag(upper, FindStartTag(upper, QLatin1String("IMG")));
    case ElementKind::FormImage:
        return FormImage(upper);
    case ElementKind::List:
        return List(upper);
    case ElementKind::Rule:
        return SingleTag(upper, FindStartTag(upper, QLatin1String("HR")));
    case ElementKind::Font:
        return Container(upper, QLatin1String("FONT"), true);
    case ElementKind::Table:
        return Table(upper, false);
    case ElementKind::Table3d:
        return Table(upper, true);
    case ElementKind::Applet:
        return Container(upper, QLatin1String("APPLET"), false);
    case ElementKind::Object:
        return Container(upper, QLatin1String("OBJECT"), false);
    case ElementKind::Map:
        return Map(upper);
    case ElementKind::Body:
        return SingleTag(upper, FindStartTag(upper, QLatin1String("BODY")));
    }
    return ElementMatch();
}

qsizetype TagEnd(const QString &Text, qsizetype From)
{
    return StartTagEnd(Text, From);
}

MissingKey WhenNotTaken(ElementKind Kind, ElementMatch::Outcome Outcome)
{
    switch (Kind) {
    case ElementKind::Link:
    case ElementKind::Font:
        // The selection is the text the new element wraps.
        return MissingKey::Keep;
    case ElementKind::List:
        // Lines without a list become one without the dialog.
        return Outcome == ElementMatch::NoBegin ? MissingKey::Keep : MissingKey::Collapse;
    default:
        return MissingKey::Collapse;
    }
}

QString EndTagOf(ElementKind Kind, const QString &ListKind)
{
    switch (Kind) {
    case ElementKind::Link:
        return QStringLiteral("</A>");
    case ElementKind::List:
        return QLatin1String("</") + (ListKind.isEmpty() ? QStringLiteral("OL") : ListKind) + u'>';
    case ElementKind::Font:
        return QStringLiteral("</FONT>");
    case ElementKind::Table:
    case ElementKind::Table3d:
        return QStringLiteral("</TABLE>");
    case ElementKind::Applet:
        return QStringLiteral("</APPLET>");
    case ElementKind::Object:
        return QStringLiteral("</OBJECT>");
    case ElementKind::Map:
        return QStringLiteral("</MAP>");
    case ElementKind::Image:
    case ElementKind::FormImage:
    case ElementKind::Rule:
    case ElementKind::Body:
        break;
    }
    return QString();
}

QString ListFromLines(const QString &Text, const QString &Kind)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString prefix = Kind == QLatin1String("DL") ? QStringLiteral("  <DD><DT>") : QStringLiteral("  <LI>");
    QString t = Text;
    QString r;
    for (qsizetype i = t.indexOf(crlf); i >= 0; i = t.indexOf(crlf)) {
        r += t.left(i + 2);
        if (i + 2 != t.size())
            r += prefix;
        t.remove(0, i + 2);
    }
    r = u'<' + Kind + u'>' + crlf + prefix + r + t;
    if (!r.endsWith(crlf))
        r += crlf;
    return r + QLatin1String("</") + Kind + u'>';
}

QString EditLauncherOf(const QString &TagName)
{
    static const struct
    {
        const char *tag;
        const char *launcher;
    } launchers[] = {
        {"A", "ELinkClick"},   {"TABLE", "TableClick"}, {"OBJECT", "ActiveXClick"}, {"HR", "HRClick"},
        {"IMG", "ImgClick"},   {"MAP", "MapClick"},     {"APPLET", "JavaClick"},    {"BODY", "BodyClick"},
        {"TITLE", "TitleClick"}, {"UL", "OLsClick"},    {"OL", "OLsClick"},         {"MENU", "OLsClick"},
        {"DL", "OLsClick"},    {"FONT", "FontClick"},
    };
    for (const auto &l : launchers)
        if (TagName == QLatin1String(l.tag))
            return QLatin1String(l.launcher);
    return QString();
}

} // namespace app
