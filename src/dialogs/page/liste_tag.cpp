// Lists without the form: their reading and their writing.

#include "dialogs/page/liste.h"

#include "app/ElementSelection.h"
#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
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


bool ListBlank(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

bool ListNameChar(QChar C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
}

// One tag of a list's text.
struct ListTag
{
    qsizetype Begin = -1; // its "<"
    qsizetype End = -1;   // past its ">"
    QString Name;         // upper case
    bool Closing = false;
};

// The next tag from From on (comments skipped); Begin -1 when none.
ListTag NextListTag(const QString &Text, qsizetype From)
{
    ListTag t;
    const qsizetype n = Text.size();
    for (qsizetype i = Text.indexOf(u'<', From); i >= 0 && i + 1 < n; i = Text.indexOf(u'<', i + 1)) {
        if (QStringView(Text).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype e = Text.indexOf(QLatin1String("-->"), i + 4);
            if (e < 0)
                return t;
            i = e + 2;
            continue;
        }
        const bool closing = Text.at(i + 1) == u'/';
        qsizetype p = i + (closing ? 2 : 1);
        const qsizetype nameAt = p;
        while (p < n && ListNameChar(Text.at(p)))
            ++p;
        if (p == nameAt || !((Text.at(nameAt) >= u'a' && Text.at(nameAt) <= u'z') || (Text.at(nameAt) >= u'A' && Text.at(nameAt) <= u'Z')))
            continue;
        if (p < n && !ListBlank(Text.at(p)) && Text.at(p) != u'>' && Text.at(p) != u'/')
            continue;
        // An end tag is its name and blanks up to its ">", as the element
        // search takes it: "</DL" cut off before another tag does not end
        // at that tag's ">".
        qsizetype e = -1;
        if (closing) {
            e = p;
            while (e < n && ListBlank(Text.at(e)))
                ++e;
            if (e >= n || Text.at(e) != u'>')
                continue;
        } else {
            e = app::TagEnd(Text, i);
        }
        if (e < 0)
            continue;
        t.Begin = i;
        t.End = e + 1;
        t.Name = UpperAscii(Text.mid(nameAt, p - nameAt));
        t.Closing = closing;
        return t;
    }
    return t;
}

bool IsListKind(const QString &Name)
{
    return Name == QLatin1String("UL") || Name == QLatin1String("OL") || Name == QLatin1String("DL")
           || Name == QLatin1String("MENU") || Name == QLatin1String("DIR");
}

// The item tags of a list at its own level (nested lists skipped) and
// where its content ends: at the end tag that closes it, else at the end of
// the text.
struct ListBody
{
    qsizetype ContentBegin = 0;
    qsizetype ContentEnd = 0;
    QList<ListTag> Items;
};

QString ListTrimRight(const QString &S)
{
    qsizetype e = S.size();
    while (e > 0 && ListBlank(S.at(e - 1)))
        --e;
    return S.left(e);
}

ListBody ScanListBody(const QString &Text, qsizetype From, bool Definitions)
{
    ListBody b;
    b.ContentBegin = From;
    b.ContentEnd = Text.size();
    int depth = 0;
    for (ListTag t = NextListTag(Text, From); t.Begin >= 0; t = NextListTag(Text, t.End)) {
        if (IsListKind(t.Name)) {
            if (!t.Closing) {
                ++depth;
            } else if (depth == 0) {
                b.ContentEnd = t.Begin;
                break;
            } else {
                --depth;
            }
            continue;
        }
        if (depth > 0 || t.Closing)
            continue;
        if (Definitions ? (t.Name == QLatin1String("DT") || t.Name == QLatin1String("DD")) : t.Name == QLatin1String("LI"))
            b.Items.append(t);
    }
    // A list inside it never closed took the end tag the text ends with
    // (the launcher's span): that one is the list's own all the same.
    if (b.ContentEnd == Text.size()) {
        const qsizetype lt = Text.lastIndexOf(QLatin1String("</"));
        const ListTag last = lt >= From ? NextListTag(Text, lt) : ListTag();
        if (last.Begin == lt && last.Closing && IsListKind(last.Name) && ListTrimRight(Text).size() == last.End) {
            b.ContentEnd = lt;
            b.Items.erase(std::remove_if(b.Items.begin(), b.Items.end(), [lt](const ListTag &T) { return T.Begin >= lt; }),
                          b.Items.end());
        }
    }
    return b;
}


// A part's content without the end tag Name that closes it (blanks may
// stand around it); that end tag goes to End.
QString ListWithoutEndTag(const QString &Content, QLatin1String Name, QString *End)
{
    const QString c = ListTrimRight(Content);
    End->clear();
    if (!c.endsWith(u'>'))
        return c;
    const qsizetype lt = c.lastIndexOf(QLatin1String("</"));
    if (lt < 0)
        return c;
    QString inner = c.mid(lt + 2, c.size() - lt - 3).trimmed();
    if (UpperAscii(inner) != Name)
        return c;
    *End = c.mid(lt);
    return c.left(lt);
}

// The rows of a list whose content begins at From.
void ListReadRows(const QString &Text, qsizetype From, bool Definitions, QList<TListRow> &Rows, QString *Lead)
{
    Rows.clear();
    const ListBody body = ScanListBody(Text, From, Definitions);
    // Each part: a tag and its content up to the next tag (or the end).
    struct Part
    {
        ListTag Tag;
        qsizetype ContentEnd;
    };
    QList<Part> parts;
    for (qsizetype i = 0; i < body.Items.size(); ++i)
        parts.append({body.Items.at(i), i + 1 < body.Items.size() ? body.Items.at(i + 1).Begin : body.ContentEnd});
    auto content = [&Text](const Part &P) { return Text.mid(P.Tag.End, P.ContentEnd - P.Tag.End); };
    QList<qsizetype> starts; // where each row begins
    for (const Part &p : std::as_const(parts)) {
        // An item, or a term: a row of its own.
        if (!Definitions || p.Tag.Name == QLatin1String("DT")) {
            TListRow r;
            r.ItemTag = Text.mid(p.Tag.Begin, p.Tag.End - p.Tag.Begin);
            r.Item = ItemText(ListWithoutEndTag(content(p), QLatin1String(Definitions ? "DT" : "LI"), &r.ItemEnd));
            Rows.append(r);
            starts.append(p.Tag.Begin);
            continue;
        }
        // A DD: the definition of the term before it, or a row of its own;
        // an empty one with no term (the line command's "<DD><DT>") is no
        // row.
        QString end;
        const QString definition = ItemText(ListWithoutEndTag(content(p), QLatin1String("DD"), &end));
        const bool open = !Rows.isEmpty() && !Rows.last().ItemTag.isEmpty() && Rows.last().DefinitionTag.isEmpty();
        if (!open && definition.trimmed().isEmpty() && end.isEmpty())
            continue;
        if (!open) {
            Rows.append(TListRow());
            starts.append(p.Tag.Begin);
        }
        TListRow &r = Rows.last();
        r.DefinitionTag = Text.mid(p.Tag.Begin, p.Tag.End - p.Tag.Begin);
        r.Definition = definition;
        r.DefinitionEnd = end;
    }
    for (qsizetype i = 0; i < Rows.size(); ++i) {
        const qsizetype end = i + 1 < Rows.size() ? starts.at(i + 1) : body.ContentEnd;
        Rows[i].Raw = ListTrimRight(Text.mid(starts.at(i), end - starts.at(i)));
    }
    if (Lead)
        *Lead = Text.mid(From, (starts.isEmpty() ? body.ContentEnd : starts.first()) - From).trimmed();
}

// Where the content of a list of kind Name starts in Text: past its start
// tag when that is the first tag of Text, else at 0 (Text is a list's
// content).
qsizetype ListContentStart(const QString &Text, const QString &Name)
{
    const ListTag t = NextListTag(Text, 0);
    return t.Begin >= 0 && !t.Closing && t.Name == UpperAscii(Name) ? t.End : 0;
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
    QList<TListRow> rows;
    ListReadRows(Text, ListContentStart(Text, Name), false, rows, nullptr);
    QStringList items;
    for (const TListRow &r : std::as_const(rows))
        items.append(r.Item);
    return items;
}

void ParseDefinitions(const QString &Text, QStringList &Terms, QStringList &Definitions)
{
    Terms.clear();
    Definitions.clear();
    QList<TListRow> rows;
    ListReadRows(Text, ListContentStart(Text, QStringLiteral("DL")), true, rows, nullptr);
    for (const TListRow &r : std::as_const(rows)) {
        Terms.append(r.Item);
        Definitions.append(r.Definition);
    }
}

QStringList ListAttributeNames()
{
    return DialogAttributeNames({"TYPE", "COMPACT", "START"}, scripting::PointerEvents());
}

QString ListStartTag(const QString &Text)
{
    for (ListTag t = NextListTag(Text, 0); t.Begin >= 0; t = NextListTag(Text, t.End))
        if (!t.Closing && IsListKind(t.Name) && t.Name != QLatin1String("DIR"))
            return Text.mid(t.Begin, t.End - t.Begin);
    return QString();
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
    // The opening tag: its attributes, and its handlers; each attribute
    // once, its value in double quotes.
    qsizetype end = app::TagEnd(Text, at);
    if (end < 0)
        end = Text.indexOf(u'>', at);
    if (end < 0)
        end = Text.size();
    const QString tag = NormalTag(ReadStartTag(Text.mid(at, end - at + 1)), ListAttributeNames());
    const QString attributes = tag.mid(1 + kind.size(), tag.size() - 2 - kind.size());
    const QString upper = UpperAscii(Unquoted(attributes));
    const QString type = TypeValue(attributes);
    const bool definitions = kind == QLatin1String("DL");
    if (kind == QLatin1String("OL")) {
        f.Page = TListFields::NumberPage;
        f.Start = StartValue(attributes);
        const char *types[] = {"a", "A", "i", "I"};
        for (int i = 0; i < 4; ++i)
            if (type == QLatin1String(types[i]))
                f.Numbering = i + 1;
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
    } else if (definitions) {
        f.Page = TListFields::DefinitionPage;
        f.Compact = upper.contains(QLatin1String("COMPACT"));
    } else {
        f.Page = TListFields::BulletPage;
        f.Bullet = 3;
        f.Compact = upper.contains(QLatin1String("COMPACT"));
    }
    // The rows: any LI (DT, DD) start tag, any case, with or without
    // attributes, starts one; lists inside an item stay in it.
    const qsizetype from = end < Text.size() ? end + 1 : Text.size();
    ListReadRows(Text, from, definitions, f.Rows, &f.Lead);
    f.Items.clear();
    f.Definitions.clear();
    for (const TListRow &r : std::as_const(f.Rows)) {
        f.Items.append(r.Item);
        if (definitions)
            f.Definitions.append(r.Definition);
    }
    f.Read = true;
    f.ReadDefinitions = definitions;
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
    const bool definitions = Fields.Page == TListFields::DefinitionPage;
    // The rows read from the page, where the kind of item still fits: what
    // the user left alone goes back as it was written.
    const bool read = Fields.Read && Fields.ReadDefinitions == definitions;
    if (read && !Fields.Lead.isEmpty())
        m.Items += Fields.Lead + QLatin1String("\r\n");
    // An empty list stays empty.
    if (Fields.Read && Fields.Rows.isEmpty() && Fields.Count == 1 && Fields.Items.value(0).isEmpty()
        && Fields.Definitions.value(0).isEmpty())
        return m;
    for (int i = 0; i < Fields.Count; ++i) {
        const QString item = Fields.Items.value(i);
        const QString definition = Fields.Definitions.value(i);
        if (read && i < Fields.Rows.size()) {
            const TListRow &r = Fields.Rows.at(i);
            if (item == r.Item && (!definitions || definition == r.Definition)) {
                m.Items += QLatin1String("  ") + r.Raw + QLatin1String("\r\n");
                continue;
            }
            // An item edited keeps its tags.
            QString row;
            if (!definitions) {
                row = (r.ItemTag.isEmpty() ? QStringLiteral("<LI>") : r.ItemTag) + item + r.ItemEnd;
            } else {
                if (!r.ItemTag.isEmpty() || !item.isEmpty())
                    row = (r.ItemTag.isEmpty() ? QStringLiteral("<DT>") : r.ItemTag) + item + r.ItemEnd;
                if (!r.DefinitionTag.isEmpty() || !definition.isEmpty() || r.ItemTag.isEmpty())
                    row += (r.DefinitionTag.isEmpty() ? QStringLiteral("<DD>") : r.DefinitionTag) + definition
                           + r.DefinitionEnd;
            }
            m.Items += QLatin1String("  ") + row + QLatin1String("\r\n");
            continue;
        }
        if (definitions)
            m.Items += QLatin1String("  <DT>") + item + QLatin1String("<DD>") + definition;
        else
            m.Items += QLatin1String("  <LI>") + item;
        m.Items += QLatin1String("\r\n");
    }
    return m;
}
