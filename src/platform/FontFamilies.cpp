#include "platform/FontFamilies.h"

#include <QFontDatabase>

namespace platform {

QString PlainFamilyName(const QString &Family)
{
    // "Name [Foundry]": the foundry runs from the last " [" to the closing
    // bracket at the end; a name that is only a bracket stays as it is.
    if (!Family.endsWith(u']'))
        return Family;
    const qsizetype bracket = Family.lastIndexOf(QLatin1String(" ["));
    if (bracket <= 0)
        return Family;
    return Family.left(bracket);
}

QStringList PlainFamilyNames(const QStringList &Families)
{
    QStringList names;
    names.reserve(Families.size());
    for (const QString &family : Families)
        names.append(PlainFamilyName(family));
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    return names;
}

QStringList InstalledFontFamilies() { return PlainFamilyNames(QFontDatabase::families()); }

bool IsInstalledFontFamily(const QString &Name, Qt::CaseSensitivity Case)
{
    // A name typed with its foundry, as the toolkit spells it, is installed
    // too.
    if (Name.isEmpty())
        return false;
    for (const QString &family : QFontDatabase::families())
        if (family.compare(Name, Case) == 0 || PlainFamilyName(family).compare(Name, Case) == 0)
            return true;
    return false;
}

} // namespace platform
