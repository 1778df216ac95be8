#pragma once

// The installed font families as pages name them.
//
// The toolkit names a family that several foundries offer "Name [Foundry]"
// ("C059 [UKWN]", "C059 [urw]", "D050000L [URW ]"): a name no browser knows.
// The font lists of the dialogs show, and write into pages, the family name
// alone: each family once, sorted without regard to case.

#include <QString>
#include <QStringList>

namespace platform {

// Family without the foundry the toolkit adds in brackets at its end.
QString PlainFamilyName(const QString &Family);

// Families as a font list shows them: each by its plain name, once, sorted
// without regard to case.
QStringList PlainFamilyNames(const QStringList &Families);

// The installed families, so.
QStringList InstalledFontFamilies();

// Whether Name is among the installed families: by its plain name, or by
// the toolkit's name with the foundry.
bool IsInstalledFontFamily(const QString &Name, Qt::CaseSensitivity Case = Qt::CaseSensitive);

} // namespace platform
