#pragma once

// Accented and special characters to HTML entities and back.

#include "app/TextRewrite.h"

#include <QString>

namespace app {

// The entity that stands for C in the conversion to entities, empty when C
// stays as it is. Only the characters of Windows-1252 codes 153 and above
// have one: the trade mark sign, most Latin-1 signs as numeric entities,
// the copyright and registered signs and the Latin-1 letters by name. The
// no-break space, the soft hyphen, the macron and the multiplication and
// division signs keep their character.
QString EntityOf(QChar C);

// Every character with an entity becomes that entity, except inside
// comments ("<!--" to "-->") and between "<XMP" and "</XMP>" (upper case
// only), which keep their characters. Count is the number of characters
// converted.
TTextRewrite CharsToEntities(const QString &Text, const TProgress &Progress = {});

// The entities the conversion writes become their characters again: the
// named entities of the Latin-1 letters, "&reg" and "&copy", and the numeric
// entities of the Latin-1 signs and of the trade mark sign; "&#145" and
// "&#146" give an apostrophe, "&#147" and "&#148" a double quote. Names are
// matched case-sensitively as prefixes: "&eacute" needs no ";" and may be
// followed by more letters, which stay; a ";" right after the name goes
// with it. "&lt", "&gt", "&amp", "&quot" and every other entity stay.
TTextRewrite EntitiesToChars(const QString &Text, const TProgress &Progress = {});

} // namespace app
