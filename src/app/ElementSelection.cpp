#include "app/ElementSelection.h"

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

// Begin key at Begin, end key searched from there on.
ElementMatch Container(const QString &Upper, const QString &BeginKey, const QString &EndKey)
{
    ElementMatch m;
    const qsizetype b = Upper.indexOf(BeginKey);
    if (b < 0)
        return m;
    m.begin = int(b);
    const qsizetype e = Upper.indexOf(EndKey, b);
    if (e < 0) {
        m.outcome = ElementMatch::NoEnd;
        return m;
    }
    m.outcome = ElementMatch::Taken;
    m.length = int(e + EndKey.size() - b);
    return m;
}

// The first end tag "</" Name ">" at or after From, blanks allowed before
// its ">" (as some tools write it: "</TABLE" CR LF ">"); -1 when none.
qsizetype FindEndTag(const QString &Upper, const QString &Name, qsizetype From, qsizetype &Length)
{
    const QString key = QLatin1String("</") + Name;
    for (qsizetype i = Upper.indexOf(key, From); i >= 0; i = Upper.indexOf(key, i + 1)) {
        qsizetype j = i + key.size();
        while (j < Upper.size() && (Upper.at(j) == u' ' || Upper.at(j) == u'\t' || Upper.at(j) == u'\r' || Upper.at(j) == u'\n'))
            ++j;
        if (j < Upper.size() && Upper.at(j) == u'>') {
            Length = j + 1 - i;
            return i;
        }
    }
    return -1;
}

// The begin key "<" Name through its first end tag.
ElementMatch Element(const QString &Upper, const QString &Name)
{
    ElementMatch m;
    const qsizetype b = Upper.indexOf(u'<' + Name);
    if (b < 0)
        return m;
    m.begin = int(b);
    qsizetype length = 0;
    const qsizetype e = FindEndTag(Upper, Name, b, length);
    if (e < 0) {
        m.outcome = ElementMatch::NoEnd;
        return m;
    }
    m.outcome = ElementMatch::Taken;
    m.length = int(e + length - b);
    return m;
}

// Begin key at Begin, the tag's end found by TagEnd.
ElementMatch SingleTag(const QString &Upper, const QString &BeginKey)
{
    ElementMatch m;
    const qsizetype b = Upper.indexOf(BeginKey);
    if (b < 0)
        return m;
    m.begin = int(b);
    const qsizetype e = TagEnd(Upper, b);
    if (e < 0) {
        m.outcome = ElementMatch::NoEnd;
        return m;
    }
    m.outcome = ElementMatch::Taken;
    m.length = int(e + 1 - b);
    return m;
}

ElementMatch List(const QString &Upper)
{
    QString kind = QStringLiteral("OL");
    qsizetype best = Upper.indexOf(QLatin1String("<OL"));
    for (const char *k : {"UL", "DL", "MENU"}) {
        const qsizetype p = Upper.indexOf(u'<' + QLatin1String(k));
        if (p >= 0 && (best < 0 || p < best)) {
            best = p;
            kind = QLatin1String(k);
        }
    }
    ElementMatch m = Container(Upper, u'<' + kind, QLatin1String("</") + kind + u'>');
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
    const qsizetype close = FindEndTag(Upper, QStringLiteral("TABLE"), b, closeLength);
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
    ElementMatch m;
    const qsizetype b = Upper.indexOf(QLatin1String("<MAP NAME="));
    if (b < 0)
        return m;
    m.begin = int(b);
    m.outcome = ElementMatch::NoEnd;
    const qsizetype img = Upper.indexOf(QLatin1String("<IMG SRC="), b);
    if (img < 0)
        return m;
    const qsizetype e = Upper.indexOf(u'>', img);
    if (e < 0)
        return m;
    m.outcome = ElementMatch::Taken;
    m.length = int(e + 1 - b);
    return m;
}

} // namespace

ElementMatch FindElement(ElementKind Kind, const QString &Text)
{
    const QString upper = UpperAsciiCopy(Text);
    switch (Kind) {
    case ElementKind::Link:
        return Container(upper, QStringLiteral("<A "), QStringLiteral("</A>"));
    case ElementKind::Image:
        return SingleTag(upper, QStringLiteral("<IMG "));
    case ElementKind::FormImage: {
        const QString quoted = QStringLiteral("<INPUT TYPE=\"IMAGE\"");
        return SingleTag(upper, upper.contains(quoted) ? quoted : QStringLiteral("<INPUT TYPE=IMAGE"));
    }
    case ElementKind::List:
        return List(upper);
    case ElementKind::Rule:
        return SingleTag(upper, QStringLiteral("<HR"));
    case ElementKind::Font:
        return Container(upper, QStringLiteral("<FONT"), QStringLiteral("</FONT>"));
    case ElementKind::Table:
        return Table(upper, false);
    case ElementKind::Table3d:
        return Table(upper, true);
    case ElementKind::Applet:
        return Element(upper, QStringLiteral("APPLET"));
    case ElementKind::Object:
        return Element(upper, QStringLiteral("OBJECT"));
    case ElementKind::Map:
        return Map(upper);
    case ElementKind::Body:
        return SingleTag(upper, QStringLiteral("<BODY"));
    }
    return ElementMatch();
}

qsizetype TagEnd(const QString &Text, qsizetype From)
{
    if (From < 0 || From >= Text.size())
        return -1;
    bool quoted = false;
    for (qsizetype i = From + 1; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'>')
            return i;
        else if (!quoted && c == u'<')
            return -1;
    }
    if (!quoted)
        return -1;
    for (qsizetype i = From + 1; i < Text.size(); ++i) {
        if (Text.at(i) == u'>')
            return i;
        if (Text.at(i) == u'<')
            return -1;
    }
    return -1;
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
