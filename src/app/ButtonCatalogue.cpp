/*
 * Holds the fixed data of the icon bar as constant tables and looks up a button's drop-down list.
 * The tables are tied together by text: a button's hint equals the hint of its list, and
 * FindDropDownList searches by it, so a hint changed in one table must be changed in the other.
 * The header declares the two larger arrays without a size, so code elsewhere has to take their
 * lengths from the counts defined here.
 */
#include "app/ButtonCatalogue.h"

namespace app {

// The slot number is page times 20 plus position: slot 103 is page 5, position 3. Gaps such as 15
// to 19 have no row, nor has page 7, the custom one. Only the slot tells rows apart for certain:
// the key "pswbox" stands at 66 and 132, and slots 5, 6 and 7 share AlignLeftClick and differ by
// hint. The five rows with the first flag set are those whose hints occur in DropDownLists; of
// these, only Heading Styles has the second flag off.
const CatalogueRow CatalogueRows[] = {
    // Common
    {0, "font", "Font", "FontClick", 753, true, true},
    {1, "h1h6", "Heading Styles", "H1H6Click", 754, true, false},
    {2, "bold", "Bold", "BoldClick", 755, false, false},
    {3, "italique", "Italic", "ItaliqueClick", 756, false, false},
    {4, "underline", "Underline", "SouligneClick", 757, false, false},
    {5, "gauche", "Align Left", "AlignLeftClick", 758, false, false},
    {6, "centrer", "Center", "AlignLeftClick", 759, false, false},
    {7, "droite", "Aligner Right", "AlignLeftClick", 760, false, false},
    {8, "justifier", "Justify", "JustifierClick", 761, false, false},
    {9, "pre", "Preformatted", "PreClick", 762, true, true},
    {10, "blockquote", "Block Quotation", "QuoteClick", 763, false, false},
    {11, "br", "Line Break", "BrClick", 764, true, true},
    {12, "P", "Paragraph", "PClick", 765, true, true},
    {13, "comment", "Comment", "CommentClick", 766, false, false},
    {14, "couleur", "Font Color", "CouleurClick", 767, false, false},
    // Specialized
    {20, "img", "Image", "ImgClick", 768, false, false},
    {21, "map", "Image Map", "MapClick", 769, false, false},
    {22, "body", "Document Body", "BodyClick", 770, false, false},
    {23, "elink", "External Link", "ELinkClick", 771, false, false},
    {24, "ilink", "Internal Link", "IlinkClick", 772, false, false},
    {25, "target", "Existing Internal Destination", "IlinkClick", 773, false, false},
    {26, "hr", "Horizontal Line", "HRClick", 851, false, false},
    {27, "style", "Style Sheets", "StyleClick", 852, false, false},
    {28, "java", "Java Applet", "JavaClick", 774, false, false},
    {29, "embed", "Embedded Module", "EmbedClick", 832, false, false},
    {30, "char", "Special Characters", "CharSetClick", 853, false, false},
    {31, "tags", "HTML Tags Summary", "TagsClick", 775, false, false},
    // Tables, Frames and Lists
    {40, "table", "Insert a Table", "TableClick", 777, false, false},
    {41, "frame", "Insert Frames", "FrameClick", 778, false, false},
    {42, "ul", "Unordered List", "OLsClick", 779, false, false},
    {43, "ol", "Ordered List", "OLsClick", 780, false, false},
    {44, "dl", "Definition List", "OLsClick", 781, false, false},
    {45, "menu", "Menu List", "OLsClick", 782, false, false},
    // Forms
    {60, "form", "Form Definition", "FormClick", 783, false, false},
    {61, "checkbox", "CheckBox", "ElementsClick", 784, false, false},
    {62, "radiobox", "RadioButton", "ElementsClick", 785, false, false},
    {63, "listbox", "ListBox", "ElementsClick", 887, false, false},
    {64, "combobox", "ComboBox", "ElementsClick", 787, false, false},
    {65, "editbox", "Text", "ElementsClick", 788, false, false},
    {66, "pswbox", "Password", "ElementsClick", 789, false, false},
    {67, "textarea", "TextArea", "ElementsClick", 790, false, false},
    {68, "button", "Button", "ElementsClick", 791, false, false},
    {69, "submit", "Submit Button", "ElementsClick", 792, false, false},
    {70, "reset", "Reset Button", "ElementsClick", 793, false, false},
    {71, "hidden", "Hidden Entry", "ElementsClick", 794, false, false},
    {72, "fileform", "File Attach", "ElementsClick", 900, false, false},
    {73, "imageform", "Form Image", "ImgClick", 795, false, false},
    // Header
    {80, "title", "Document Headers Properties", "TitleClick", 796, false, false},
    {81, "base", "Base", "HeadClick", 797, false, false},
    {82, "meta", "Meta", "HeadClick", 798, false, false},
    {83, "link", "Relation Link", "HeadClick", 799, false, false},
    {84, "isindex", "IsIndex", "HeadClick", 800, false, false},
    // Extensions
    {100, "activex", "ActiveX (Explorer)", "ActiveXClick", 801, false, false},
    {101, "marquee", "Marquee (Explorer)", "MarqueeClick", 802, false, false},
    {102, "bgsound", "Background Sound (Explorer)", "EmbedClick", 803, false, false},
    {103, "table3d", "3D Table (Explorer)", "Table3dClick", 804, false, false},
    {104, "spacer", "Spacer (Netscape)", "SpacerClick", 805, false, false},
    // JavaScript
    {120, "script", "Define a Script", "ScriptClick", 806, false, false},
    {121, "scriptbref", "JavaScript Commands Summury", "ScriptbrefClick", 807, false, false},
    {122, "bannierescript", "Banner (script)", "JavaScriptsClick", 850, false, false},
    {123, "heurescript", "Time/Date (script)", "JavaScriptsClick", 808, false, false},
    {124, "urlscript", "Scrolling List of URLs (script)", "JavaScriptsClick", 809, false, false},
    {125, "couleurScript", "Text Gradation (script)", "JavaScriptsClick", 810, false, false},
    {126, "selectscript", "Select Images (script)", "JavaScriptsClick", 811, false, false},
    {127, "alternativescript", "Alternatives Link Images (script)", "JavaScriptsClick", 812, false, false},
    {128, "pubscript", "Rotating Images (script)", "JavaScriptsClick", 813, false, false},
    {129, "bullescript", "Explanation Window (script)", "JavaScriptsClick", 814, false, false},
    {130, "nouvellescript", "News Box (script)", "JavaScriptsClick", 815, false, false},
    {131, "flashscript", "Screen Flash (script)", "JavaScriptsClick", 816, false, false},
    {132, "pswbox", "Password (script)", "JavaScriptsClick", 899, false, false},
};
// Computed from the array, so an added row is counted without another change; this works only
// here, where the array's size is known.
const int CatalogueRowCount = int(sizeof(CatalogueRows) / sizeof(CatalogueRows[0]));

// Indexed by page, so the last number belongs to the custom page. The array size is fixed at 8: a
// number left out would silently become 0.
const int CataloguePageNames[CataloguePages] = {7686, 7687, 7688, 7689, 7690, 7691, 7692, 949};

// The second value must equal the number of captions given, since the arrays have fixed room for
// 14 captions and 6 shortcuts and the rest is filled with zeros and null pointers. Line Break has
// 5 captions and one shortcut, so its captions 5 to 13 are 0 and its shortcuts 1 to 5 are null.
const DropDownList DropDownLists[] = {
    {"Font", 14, {7667, 7668, 7669, 7670, 7671, 7672, 7673, 7674, 7675, 7676, 7677, 7678, 7679, 7680}, {}, "Police71Click"},
    {"Heading Styles",
     6,
     {7650, 7651, 7652, 7653, 7654, 7655},
     {"Ctrl+Shift+1", "Ctrl+Shift+2", "Ctrl+Shift+3", "Ctrl+Shift+4", "Ctrl+Shift+5", "Ctrl+Shift+6"},
     "H1Click"},
    {"Preformatted", 3, {7664, 7665, 7666}, {}, "PRE1Click"},
    {"Line Break", 5, {7656, 7657, 7658, 7659, 7530}, {"Ctrl+R"}, "BR1Click"},
    {"Paragraph", 5, {7660, 7661, 7662, 7663, 7526}, {"Ctrl+P"}, "PMenu1Click"},
};
const int DropDownListCount = int(sizeof(DropDownLists) / sizeof(DropDownLists[0]));

const DropDownList *FindDropDownList(const QString &Hint)
{
    // The whole hint has to match, case included: "Font" finds the first list, "Font Color" none.
    // The pointer returned leads into the constant table, so it stays valid and is not to be
    // freed.
    for (const DropDownList &l : DropDownLists)
        if (Hint == QLatin1String(l.hint))
            return &l;
    return nullptr;
}

} // namespace app
