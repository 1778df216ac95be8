/*
 * Supplies the tag and unit tables that style records are indexed by, and puts a sheet's records
 * back to their unset state. Reset takes its tags from the same table, so table position and
 * record index stay one number.
 */
#include "scripting/StyleRecords.h"

const std::array<const char *, CssTagCount> &CssTagNames()
{
    // Position is the record index: H1 stands at 30 and names record 30. Fewer entries than
    // CssTagCount would leave null pointers at the end.
    static const std::array<const char *, CssTagCount> names = {
        "ALL",      "ADDRESS",  "A",        "APPLET", "B",        "BASEFONT", "BIG",    "BLINK",  "BLOCKQUOTE",
        "BODY",     "BUTTON",   "BR",       "CAPTION", "CENTER",  "CITE",     "CODE",   "COL",    "COLGROUP",
        "DD",       "DFN",      "DIR",      "DIV",    "DL",       "DT",       "EM",     "EMBED",  "FONT",
        "FORM",     "FRAME",    "FRAMESET", "H1",     "H2",       "H3",       "H4",     "H5",     "H6",
        "HEAD",     "HR",       "I",        "IFRAME", "IMG",      "INPUT",    "KBD",    "LABEL",  "LAYER",
        "LI",       "LISTING",  "MAP",      "MARQUEE", "MENU",    "MULTICOL", "NOBR",   "NOFRAMES", "OL",
        "OBJECT",   "P",        "PARAM",    "PLAINTEXT", "PRE",   "S",        "SAMP",   "SCRIPT", "SELECT",
        "SMALL",    "SPACER",   "SPAN",     "STRIKE", "STRONG",   "SUB",      "SUP",    "TABLE",  "TBODY",
        "TD",       "TEXTAREA", "TFOOT",    "TH",     "THEAD",    "TR",       "TT",     "U",      "UL",
        "VAR",      "WBR",      "XMP"};
    return names;
}

QString CssUnitName(int Index)
{
    static const char *const units[] = {"pt", "pc", "in", "cm", "mm", "px", "em", "ex", "%"};
    // An index of -1, meaning no unit, ends here too, so callers can append the result unchecked.
    if (Index < 0 || Index > 8)
        return QString();
    return QLatin1String(units[Index]);
}

void TBalises::Reset()
{
    // Starts at -1, so the backup record at -2 survives a reset.
    for (int i = -1; i <= Last; ++i) {
        RBalise r;
        if (i >= 0 && i < CssTagCount)
            r.Tag = QLatin1String(CssTagNames()[size_t(i)]);
        (*this)[i] = r;
    }
}
