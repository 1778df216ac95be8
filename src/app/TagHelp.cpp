/*
 * Finds the HTML reference's topic number for a word by scanning a constant table from the top,
 * giving -1, a number no entry uses, when nothing matches.
 */
#include "app/TagHelp.h"

namespace app {

// Names may share a topic: H1 to H6 all give 64, and S and STRIKE both give 92. The order of the
// entries is free as long as no name occurs twice, since BASE and BASEFONT are compared whole, not
// by prefix.
const TagHelpEntry TagHelpTable[] = {
    {"ADDRESS", 33},   {"APPLET", 16},    {"B", 36},         {"BASEFONT", 239}, {"BASE", 236},
    {"BGSOUND", 242},  {"BIG", 39},       {"BLINK", 42},     {"BLOCKQUOTE", 45}, {"BODY", 149},
    {"BR", 151},       {"CAPTION", 119},  {"CENTER", 154},   {"CITE", 48},      {"CODE", 51},
    {"COL", 138},      {"COLGROUP", 140}, {"COMMENT", 23},   {"DD", 212},       {"DFN", 56},
    {"DIR", 215},      {"DIV", 54},       {"DL", 218},       {"DT", 221},       {"EM", 59},
    {"EMBED", 5},      {"FONT", 62},      {"FORM", 175},     {"FRAME", 11},     {"H1", 64},
    {"H2", 64},        {"H3", 64},        {"H4", 64},        {"H5", 64},        {"H6", 64},
    {"HEAD", 244},     {"HR", 157},       {"HREF", 143},     {"I", 66},         {"IFRAME", 262},
    {"IMG", 159},      {"CHECKBOX", 179}, {"FILE", 182},     {"HIDDEN", 185},   {"IMAGE", 188},
    {"PASSWORD", 191}, {"RADIO", 194},    {"RESET", 197},    {"SUBMIT", 200},   {"TEXT", 203},
    {"ISINDEX", 247},  {"KBD", 69},       {"LI", 224},       {"LINK", 250},     {"LISTING", 72},
    {"MAP", 162},      {"MARQUEE", 75},   {"MENU", 227},     {"META", 253},     {"MULTICOL", 7},
    {"NAME", 146},     {"NEXTID", 256},   {"NOBR", 164},     {"NOFRAMES", 14},  {"NOSCRIPT", 21},
    {"OL", 230},       {"OBJECT", 26},    {"P", 167},        {"PLAINTEXT", 77}, {"PRE", 80},
    {"S", 92},         {"SAMP", 86},      {"SCRIPT", 18},    {"SELECT", 206},   {"SMALL", 89},
    {"SPACER", 9},     {"SPAN", 31},      {"STRIKE", 92},    {"STRONG", 95},    {"STYLE", 28},
    {"SUB", 98},       {"SUP", 101},      {"TABLE", 116},    {"TBODY", 133},    {"TD", 122},
    {"TEXTAREA", 209}, {"TFOOT", 135},    {"TH", 125},       {"THEAD", 131},    {"TITLE", 258},
    {"TR", 128},       {"TT", 104},       {"U", 107},        {"UL", 233},       {"VAR", 110},
    {"WBR", 170},      {"XMP", 113},      {"LAYER", 261},    {"DOCTYPE", 285},  {"HTML", 264},
    {"BUTTON", 271},   {"LABEL", 272},    {"PARAM", 273},    {"AREA", 281},
};

// Counted here because the header declares the array without a size, so sizeof works only where
// the initialiser is visible; added entries are counted automatically.
const int TagHelpTableCount = int(sizeof(TagHelpTable) / sizeof(TagHelpTable[0]));

int TagHelpTopic(const QString &Word)
{
    if (Word.isEmpty())
        return -1;
    // The comparison is case-sensitive: "TD" gives 122, while "td" runs through the whole table
    // and gives -1.
    for (int i = 0; i < TagHelpTableCount; ++i)
        if (Word == QLatin1String(TagHelpTable[i].name))
            return TagHelpTable[i].topic;
    return -1;
}

} // namespace app
