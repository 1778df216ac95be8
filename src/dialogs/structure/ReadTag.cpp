#include "dialogs/structure/ReadTag.h"

namespace {

// An attribute as it was read: its name in upper case and its value as it
// was, quoted as it was when it can stand so again (an unquoted value
// holding a blank, a quote never closed: quoted now, so that it reads back
// the same).
QString AsRead(const TTagAttribute &A)
{
    if (!A.HasValue)
        return u' ' + A.Name;
    const QString &v = A.Value;
    bool plain = !v.isEmpty() && !A.Quoted;
    for (QChar c : v)
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'"' || c == u'\'' || c == u'`'
            || c == u'=' || c == u'<' || c == u'>')
            plain = false;
    if (plain)
        return u' ' + A.Name + u'=' + v;
    if (!v.contains(u'"'))
        return u' ' + A.Name + QStringLiteral("=\"") + v + u'"';
    if (!v.contains(u'\''))
        return u' ' + A.Name + QStringLiteral("='") + v + u'\'';
    return u' ' + A.Name + QStringLiteral("=\"") + QString(v).replace(u'"', QStringLiteral("&quot;")) + u'"';
}

const QString *Lookup(const TAttributeTexts &Texts, const QString &Name)
{
    for (const auto &t : Texts)
        if (t.first == Name)
            return &t.second;
    return nullptr;
}

} // namespace

TReadTag ReadTagOf(const TAttributeKeeper &Keeper, const QStringList &Modelled, const TAttributeTexts &Texts)
{
    TReadTag t;
    t.Valid = true;
    for (const QString &name : Modelled)
        if (const TTagAttribute *a = Keeper.Find(name))
            t.Originals.append({name, AsRead(*a)});
    t.Texts = Texts;
    return t;
}

QString WriteAttributes(const TAttributeTexts &Now, const TReadTag &Read)
{
    QString s;
    for (const auto &[name, text] : Now) {
        const QString *was = Read.Valid ? Lookup(Read.Texts, name) : nullptr;
        if (was && *was == text) {
            if (const QString *original = Lookup(Read.Originals, name))
                s += *original;
            continue;
        }
        s += text;
    }
    return s;
}

