#include "dialogs/structure/ReadTag.h"

namespace {

// An attribute as it was read: its name in upper case and its value quoted
// as it was (a value holding a double quote keeps its own quotes).
QString AsRead(const TTagAttribute &A)
{
    if (A.Quoted && A.Value.contains(u'"'))
        return u' ' + A.Raw;
    return u' ' + A.Normal();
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

