/*
 * Decides for each attribute of a rewritten tag whether its old wording or its new text goes out.
 * ReadTagOf stores both the wording from AttributeAsRead and the text the writer gives the values
 * read; WriteAttributes later compares the present texts with the stored ones.
 */
#include "dialogs/structure/ReadTag.h"

namespace {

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
            t.Originals.append({name, AttributeAsRead(*a)});
    t.Texts = Texts;
    return t;
}

QString WriteAttributes(const TAttributeTexts &Now, const TReadTag &Read)
{
    QString s;
    for (const auto &[name, text] : Now) {
        // Without a valid reading there is nothing to compare with, so each new text is written.
        const QString *was = Read.Valid ? Lookup(Read.Texts, name) : nullptr;
        if (was && *was == text) {
            // An attribute missing from the tag has no original, so while unchanged it adds
            // nothing, even if its text is not empty.
            if (const QString *original = Lookup(Read.Originals, name))
                s += *original;
            continue;
        }
        s += text;
    }
    return s;
}

QString AttributeAsRead(const TTagAttribute &A)
{
    if (!A.HasValue)
        return u' ' + A.Name;
    const QString &v = A.Value;
    // Unquoted as it was, while it reads back so: no blank or ">" in it, no
    // quote first, no tag starting in it.
    bool plain = !A.Quoted && !v.isEmpty() && !v.startsWith(u'"') && !v.startsWith(u'\'');
    for (qsizetype i = 0; plain && i < v.size(); ++i) {
        const QChar c = v.at(i);
        const QChar n = i + 1 < v.size() ? v.at(i + 1) : QChar();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'>'
            || (c == u'<' && (n.isLetter() || n == u'/' || n == u'!')))
            plain = false;
    }
    if (plain)
        return u' ' + A.Name + u'=' + v;
    if (!v.contains(u'"'))
        return u' ' + A.Name + QStringLiteral("=\"") + v + u'"';
    // A value such as say "hi" goes into single quotes; only one holding both kinds needs &quot;.
    if (!v.contains(u'\''))
        return u' ' + A.Name + QStringLiteral("='") + v + u'\'';
    return u' ' + A.Name + QStringLiteral("=\"") + QString(v).replace(u'"', QStringLiteral("&quot;")) + u'"';
}
