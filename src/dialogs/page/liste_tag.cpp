// Lists without the form: their reading and their writing.

#include "dialogs/page/liste.h"

#include "app/ElementSelection.h"
#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "platform/StrUtils.h"

#include <algorithm>

using platform::StrToIntDef;

namespace {

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Where Key (upper case) stands in Text from From on, ASCII letters compared
// without regard to case; -1 when absent.
qsizetype Find(QStringView Text, QLatin1String Key, qsizetype From = 0, qsizetype Before = -1)
{
    const qsizetype n = Key.size();
    const qsizetype last = Before < 0 ? Text.size() : std::min(Text.size(), Before + n - 1);
    for (qsizetype i = std::max<qsizetype>(From, 0); i + n <= last; ++i) {
        qsizetype k = 0;
        while (k < n && Upper(Text.at(i + k).unicode()) == char16_t(Key.at(k).unicode()))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

// Where Key (upper case) last stands in Text; -1 when absent.
qsizetype FindLast(QStringView Text, QLatin1String Key)
{
    const qsizetype n = Key.size();
    for (qsizetype i = Text.size() - n; i >= 0; --i) {
        qsizetype k = 0;
        while (k < n && Upper(Text.at(i + k).unicode()) == char16_t(Key.at(k).unicode()))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

// The list's own closing tag Close, which a nested list never takes: its
// last one, unless an Item follows it (the list is then left open: -1).
qsizetype ListEnd(QStringView Text, QLatin1String Close, QLatin1String Item)
{
    const qsizetype end = FindLast(Text, Close);
    return end >= 0 && Find(Text, Item, end) < 0 ? end : -1;
}

QString UpperAscii(QString S)
{
    for (QChar &c : S)
        c = QChar(Upper(c.unicode()));
    return S;
}

// An item as the grid shows it: each line break one blank, no trailing
// blanks.
QString ItemText(const QString &S)
{
    QString t;
    t.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'\r') {
            if (i + 1 < S.size() && S.at(i + 1) == u'\n')
                ++i;
            t += u' ';
        } else if (c == u'\n') {
            t += u' ';
        } else {
            t += c;
        }
    }
    qsizetype end = t.size();
    while (end > 0 && t.at(end - 1) == u' ')
        --end;
    t.truncate(end);
    return t;
}

// The attributes with what stands between double quotes blotted out, so
// that a name is looked for only where it can be a name (not in a
// handler's code, for instance); the offsets are those of the attributes.
QString Unquoted(const QString &Attributes)
{
    QString s = Attributes;
    bool quoted = false;
    for (QChar &c : s) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            c = QChar(u'\x01');
    }
    return s;
}

// The value of TYPE in the attributes, in its own case; its name is found
// in any case, outside quoted values, blanks may stand around its "=", and
// the value may be quoted. Empty when there is none.
QString TypeValue(const QString &Attributes)
{
    const QString names = Unquoted(Attributes);
    const qsizetype n = Attributes.size();
    for (qsizetype at = Find(names, QLatin1String("TYPE")); at >= 0; at = Find(names, QLatin1String("TYPE"), at + 1)) {
        // Not inside a longer name.
        if (at > 0 && (Attributes.at(at - 1).isLetterOrNumber() || Attributes.at(at - 1) == u'-'))
            continue;
        qsizetype i = at + 4;
        while (i < n && Attributes.at(i).isSpace())
            ++i;
        if (i >= n || Attributes.at(i) != u'=')
            continue;
        ++i;
        while (i < n && Attributes.at(i).isSpace())
            ++i;
        const bool quoted = i < n && Attributes.at(i) == u'"';
        if (quoted)
            ++i;
        qsizetype to = i;
        while (to < n) {
            const QChar c = Attributes.at(to);
            if (c == u'"' || c == u'>' || (!quoted && c.isSpace()))
                break;
            ++to;
        }
        return Attributes.mid(i, to - i);
    }
    return QString();
}

// The start value of an OL: its leading number, a minus sign allowed; 1
// when there is none (or it is 0, which the start edit does not keep).
QString StartValue(const QString &Attributes)
{
    const qsizetype at = Find(Unquoted(Attributes), QLatin1String("START="));
    const QString value = at < 0 ? QString() : GetAttributeValue(QStringLiteral("START="), Attributes.mid(at), false);
    qsizetype i = value.startsWith(u'-') ? 1 : 0;
    qsizetype digits = i;
    while (digits < value.size() && digits - i < 5 && value.at(digits) >= u'0' && value.at(digits) <= u'9')
        ++digits;
    const int number = value.left(digits).toInt();
    return number == 0 ? QStringLiteral("1") : QString::number(number);
}

} // namespace

qsizetype SkipNestedList(QStringView Text, qsizetype Next, QLatin1String Item, qsizetype Limit)
{
    if (Limit < 0 || Limit > Text.size())
        Limit = Text.size();
    static const char *const kinds[] = {"UL", "OL", "DL", "MENU"};
    qsizetype nested = -1;
    const char *kind = nullptr;
    for (const char *k : kinds) {
        const QString open = QLatin1Char('<') + QLatin1String(k) + QLatin1Char('>');
        // Only a list that opens before the next item counts.
        const qsizetype at = Find(Text, QLatin1String(open.toLatin1()), 0, Next);
        if (at >= 0 && (nested < 0 || at < nested)) {
            nested = at;
            kind = k;
        }
    }
    if (nested < 0 || (Next >= 0 && Next < nested))
        return Next;
    const QByteArray close = QByteArray("</") + kind + '>';
    const qsizetype end = Find(Text, QLatin1String(close), nested);
    if (end < 0 || end >= Limit)
        return Next;
    return Find(Text, Item, end + close.size());
}

QStringList ParseItems(const QString &Text, const QString &Name)
{
    QStringList items;
    const QByteArray close = "</" + Name.toUpper().toLatin1() + '>';
    const qsizetype limit = ListEnd(Text, QLatin1String(close), QLatin1String("<LI>"));
    QStringView scratch(Text);
    qsizetype p = Find(scratch, QLatin1String("<LI>"));
    while (p >= 0) {
        scratch = scratch.mid(p + 4);
        const qsizetype offset = Text.size() - scratch.size();
        const qsizetype end = limit < 0 ? -1 : std::max<qsizetype>(0, limit - offset);
        p = SkipNestedList(scratch, Find(scratch, QLatin1String("<LI>")), QLatin1String("<LI>"), end);
        QStringView item;
        if (p >= 0) {
            item = scratch.left(p);
        } else if (end >= 0) {
            // The last item ends at the list's closing tag.
            item = scratch.left(end);
        } else {
            // The list is left open: at the first closing tag, else at the
            // end of the text.
            const qsizetype first = Find(scratch, QLatin1String(close));
            item = first >= 0 ? scratch.left(first) : scratch;
        }
        items.append(ItemText(item.toString()));
    }
    return items;
}

void ParseDefinitions(const QString &Text, QStringList &Terms, QStringList &Definitions)
{
    Terms.clear();
    Definitions.clear();
    QStringView scratch(Text);
    qsizetype p = Find(scratch, QLatin1String("<DT>"));
    const qsizetype limit = ListEnd(Text, QLatin1String("</DL>"), QLatin1String("<DT>"));
    // The end of a part that runs to the next term or to the end of the list.
    auto partEnd = [&](QStringView S) {
        const qsizetype offset = Text.size() - S.size();
        const qsizetype end = limit < 0 ? -1 : std::max<qsizetype>(0, limit - offset);
        const qsizetype next = SkipNestedList(S, Find(S, QLatin1String("<DT>")), QLatin1String("<DT>"), end);
        if (next >= 0)
            return next;
        if (end >= 0)
            return end;
        const qsizetype close = Find(S, QLatin1String("</DL>"));
        return close >= 0 ? close : S.size();
    };
    while (p >= 0) {
        scratch = scratch.mid(p + 4);
        const qsizetype end = partEnd(scratch);
        const qsizetype dd = Find(scratch, QLatin1String("<DD>"), 0, end);
        QStringView term;
        QStringView definition;
        if (dd >= 0) {
            term = scratch.left(dd);
            scratch = scratch.mid(dd + 4);
            const qsizetype defEnd = partEnd(scratch);
            definition = scratch.left(defEnd);
            scratch = scratch.mid(defEnd);
        } else {
            term = scratch.left(end);
            scratch = scratch.mid(end);
        }
        Terms.append(ItemText(term.toString()));
        Definitions.append(ItemText(definition.toString()));
        p = Find(scratch, QLatin1String("<DT>"));
        // Only a term that starts right here belongs to this list.
        if (p != 0)
            p = -1;
    }
}

TListFields ReadList(const QString &Text, const TListFields &Fields)
{
    TListFields f = Fields;
    if (Text.isEmpty())
        return f;
    // The list the text starts with (its earliest list tag), so that a list
    // nested in it does not decide.
    static const char *const kinds[] = {"OL", "UL", "DL", "MENU"};
    qsizetype at = -1;
    QString kind;
    for (const char *k : kinds) {
        const qsizetype p = Find(Text, QLatin1String(QByteArray("<") + k));
        if (p >= 0 && (at < 0 || p < at)) {
            at = p;
            kind = QLatin1String(k);
        }
    }
    if (at < 0)
        return f;
    // The opening tag: its attributes, and its handlers.
    qsizetype end = app::TagEnd(Text, at);
    if (end < 0)
        end = Text.indexOf(u'>', at);
    if (end < 0)
        end = Text.size();
    const QString tag = Text.mid(at, end - at + 1);
    const QString attributes = Text.mid(at + 1 + kind.size(), end - at - 1 - kind.size());
    const QString upper = UpperAscii(Unquoted(attributes));
    const QString type = TypeValue(attributes);
    if (kind == QLatin1String("OL")) {
        f.Page = TListFields::NumberPage;
        f.Start = StartValue(attributes);
        const char *types[] = {"a", "A", "i", "I"};
        for (int i = 0; i < 4; ++i)
            if (type == QLatin1String(types[i]))
                f.Numbering = i + 1;
        f.Items = ParseItems(Text.mid(at), kind);
    } else if (kind == QLatin1String("UL")) {
        f.Page = TListFields::BulletPage;
        f.Compact = upper.contains(QLatin1String("COMPACT"));
        const QString t = UpperAscii(type);
        if (t == QLatin1String("CIRCLE"))
            f.Bullet = 0;
        else if (t == QLatin1String("SQUARE"))
            f.Bullet = 2;
        else if (t == QLatin1String("DISC"))
            f.Bullet = 1;
        else if (f.Bullet == 3)
            f.Bullet = 1;
        f.Items = ParseItems(Text.mid(at), kind);
    } else if (kind == QLatin1String("DL")) {
        f.Page = TListFields::DefinitionPage;
        f.Compact = upper.contains(QLatin1String("COMPACT"));
        ParseDefinitions(Text.mid(at), f.Items, f.Definitions);
    } else {
        f.Page = TListFields::BulletPage;
        f.Bullet = 3;
        f.Items = ParseItems(Text.mid(at), kind);
    }
    if (f.Page != TListFields::DefinitionPage)
        f.Definitions.clear();
    f.Count = std::max<int>(1, int(f.Items.size()));
    f.Events = TEventCodes();
    scripting::ReadEventCodes(tag, scripting::PointerEvents(), f.Events);
    return f;
}

TListMarkup BuildList(const TListFields &Fields, const QString &EventAttributes)
{
    TListMarkup m;
    switch (Fields.Page) {
    case TListFields::BulletPage:
        if (Fields.Bullet == 3) {
            m.Begin = QStringLiteral("<MENU");
            m.End = QStringLiteral("</MENU>");
            break;
        }
        m.Begin = QStringLiteral("<UL");
        if (Fields.Compact)
            m.Begin += QLatin1String(" COMPACT");
        if (Fields.Bullet == 1)
            m.Begin += QLatin1String(" TYPE=DISC");
        else if (Fields.Bullet == 0)
            m.Begin += QLatin1String(" TYPE=CIRCLE");
        else if (Fields.Bullet == 2)
            m.Begin += QLatin1String(" TYPE=SQUARE");
        m.End = QStringLiteral("</UL>");
        break;
    case TListFields::NumberPage: {
        m.Begin = QStringLiteral("<OL");
        const char *types[] = {"", " TYPE=a", " TYPE=A", " TYPE=i", " TYPE=I"};
        if (Fields.Numbering >= 1 && Fields.Numbering <= 4)
            m.Begin += QLatin1String(types[Fields.Numbering]);
        if (StrToIntDef(Fields.Start, 1) != 1)
            m.Begin += QLatin1String(" START=") + Fields.Start;
        m.End = QStringLiteral("</OL>");
        break;
    }
    default:
        m.Begin = QStringLiteral("<DL");
        if (Fields.Compact)
            m.Begin += QLatin1String(" COMPACT");
        m.End = QStringLiteral("</DL>");
        break;
    }
    m.Begin += EventAttributes + QLatin1String(">\r\n");
    for (int i = 0; i < Fields.Count; ++i) {
        const QString item = Fields.Items.value(i);
        if (Fields.Page == TListFields::DefinitionPage)
            m.Items += QLatin1String("  <DT>") + item + QLatin1String("<DD>") + Fields.Definitions.value(i);
        else
            m.Items += QLatin1String("  <LI>") + item;
        m.Items += QLatin1String("\r\n");
    }
    return m;
}
