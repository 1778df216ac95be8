#pragma once

// Tag-attribute readers: the plain text scans with which an element dialog
// fills its controls again from a tag the user wrote or edited by hand.
//
// They are not an HTML parser. Each one looks for the attribute name, as
// given, in the tag upper-cased, takes the first occurrence anywhere (also
// inside a longer name such as LOWSRC= or VALIGN=, or inside a quoted value)
// and reads the characters after it in the tag's own case. Callers pass the
// name in upper case with its "=", and a leading blank where a longer name
// must not match (" ALIGN="). An empty name is never found.
//
// Upper-casing touches ASCII letters only, so every position found in the
// upper-cased text is the same position in the text as typed. Only the double
// quote is a quote character. A tag may end anywhere (right after "WIDTH=",
// without its closing ">"): whatever lies past its end counts as absent.

#include <QColor>
#include <QString>
#include <QStringList>

using TColor = QColor;

// No colour: what HexColorToColor gives for an empty value.
inline const TColor clNone = TColor();

// The value after Name: one leading double quote skipped, up to (not
// including) the next double quote or ">", and, unless AllowSpaces, the next
// blank, line feed or carriage return. Empty when Name is absent.
QString GetAttributeValue(const QString &Name, const QString &Tag, bool AllowSpaces);

// The leading decimal number of the value (one leading double quote skipped):
// 100% gives 100, a value starting otherwise gives 0, an absent Name -1.
// Digits are taken while the number still fits an Integer.
int GetAttributeNumber(const QString &Name, const QString &Tag);

// Whether a "%" comes before the next blank, scanning the tag from where Name
// starts; quotes and ">" do not stop the scan. An absent Name counts as a
// percentage.
bool IsAttributePercent(const QString &Name, const QString &Tag);

// Keywords among the first 8 characters after Name, upper-cased, tested in
// this order:
//   GetVAlignValue: BOTTOM 2, TOP 1, BASELINE 3, otherwise (or absent) 0
//   GetAlignValue:  RIGHT 3, LEFT 1, CENTER 2, otherwise (or absent) 255
//   GetAlignIndex:  RIGHT 2, CENTER 1, otherwise (or absent) 0
quint8 GetVAlignValue(const QString &Name, const QString &Tag);
quint8 GetAlignValue(const QString &Name, const QString &Tag);
quint8 GetAlignIndex(const QString &Name, const QString &Tag);

// The run of quoted items after Name, as the font dialog writes its faces
// ("Arial","Times New Roman"): each item in double quotes, the items apart by
// blanks and commas. The first character that is not a quote ends the list;
// an unquoted value gives no item.
QStringList GetAttributeList(const QString &Name, const QString &Tag);

// A colour value as written in a tag: "#RRGGBB" or "RRGGBB", a colour name
// of HTML and CSS in any case ("white", "DarkSlateGray"), or "#RGB". Empty
// gives clNone; anything else that is not hexadecimal gives black. Longer
// values are read by their first six digits.
TColor HexColorToColor(const QString &S);

// A colour as a page states it, for the dialogs that show it: "#RRGGBB",
// "RRGGBB", "#RGB", or one of the 148 colour names of HTML and CSS in any
// case; blanks around it do not count. Anything else is not read: Ok is
// false and the colour invalid.
TColor ReadColorValue(const QString &Value, bool *Ok = nullptr);
// Whether Name (any case) is a colour name of HTML and CSS.
bool IsColorName(const QString &Name);
// What a dialog writes for Color when the tag said AsRead: AsRead itself
// while it still reads as Color (a name stays a name, a number keeps its
// spelling), else "#RRGGBB"; empty for an invalid colour.
QString ColorValueText(const TColor &Color, const QString &AsRead);

// S is the text after an attribute's opening quote: one leading double quote
// dropped, the text up to and including the first double quote or ">";
// empty when neither occurs. Name is not used.
QString ExtractQuotedValue(const QString &Name, const QString &S);

// S without carriage returns and line feeds, and without trailing blanks.
QString RemoveLineBreaks(const QString &S);

// The writers' side: a value the user typed, as it goes into a tag between
// double quotes. A double quote in it is written as &quot;, so that it
// cannot end the value; nothing else changes.
QString EscapeQuotes(const QString &Value);
// The same value with its double quotes around it.
QString QuoteValue(const QString &Value);
// A value the dialogs write without quotes (a number, a size such as 50%),
// as it can stand so; one that cannot (empty, or holding a blank, a quote,
// "`", "=", "<" or ">") goes in double quotes, so that it reads back whole.
QString PlainValue(const QString &Value);
// The readers' side: a value as a tag holds it, its &quot; turned back into
// double quotes, so that what EscapeQuotes wrote reads as the value typed.
QString UnescapeQuotes(const QString &Value);
