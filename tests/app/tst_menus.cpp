// The command vocabulary: every item of the main menu, the editor's pop-up,
// the preview-width pop-up and the bars pop-up, and every tool button, as
// the main window builds them; the keys bound in two menus; and every
// command that can be chosen, run with every question answered Cancel.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "QuietBrowser.h"
#include "app/Childwin.h"
#include "app/CustomButtons.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>

using namespace platform;
using namespace testsupport;

namespace {

// One item of the menu tables: its menu, name, parent item (empty at the
// top), caption ("-" a separator, "*" set while the program runs), shortcut,
// image index (-3: the menu has no pictures), handler and stored state.
struct MenuRow
{
    // The menu field takes the values MainMenu1, PopupMenu1, PopupMenu6 or PopBarres. The name is
    // the action's object name and the key for TMainForm::Item, which gets no menu with it, so a
    // name must be unique over all four menus and the tool bar. Captions keep their "&" since they
    // are compared as written.
    QString menu, name, parent, caption, shortcut;
    // In the main menu, -1 marks the entries of the bar itself and -2 the items and separators
    // without a picture. Both are compared with the action's imageIndex property; a number from 0
    // up must also come with an icon.
    int image;
    // The state is plain text in which the tests look for the words "hidden", "disabled", "ticked"
    // and "radio". Several can stand together: "hidden, group 1" counts as hidden, "ticked, radio"
    // as both. An empty state still demands something: visible and unticked.
    QString handler, state;
};

// The order of the rows matters among items of the same parent, because menusHoldTheirItemsInOrder
// compares it with the window. Rows of different parents may stand in any order to each other. A
// new menu item needs its row at the same place among its siblings.
const QList<MenuRow> &MenuRows()
{
    // The lambda runs once, at the first call, and the list never changes after that. This is why
    // the tests can pass row numbers through their data tables and hold references to single rows.
    static const QList<MenuRow> rows = [] {
        QList<MenuRow> r;
        // The texts are read as UTF-8 because one caption, "&Kestrova Média Home Page", holds a
        // letter outside ASCII; read as Latin-1 its é would become two characters and the
        // comparison with the action's text would fail.
        auto Row = [&r](const char *Menu, const char *Name, const char *Parent, const char *Caption,
                        const char *Shortcut, int Image, const char *Handler, const char *State) {
            r.append({QString::fromUtf8(Menu), QString::fromUtf8(Name), QString::fromUtf8(Parent),
                      QString::fromUtf8(Caption), QString::fromUtf8(Shortcut), Image, QString::fromUtf8(Handler),
                      QString::fromUtf8(State)});
        };
        // An entry of the menu bar has an empty parent. Its handler name is compared like any
        // other, but it does not decide whether the entry is enabled: an item with a submenu is
        // expected enabled unless its state says "disabled".
        Row("MainMenu1", "File1", "", "&File", "", -1, "File1Click", "");
        Row("MainMenu1", "FileNewItem", "File1", "&New", "Ctrl+N", 0, "FileNewItemClick", "");
        Row("MainMenu1", "FileOpenItem", "File1", "&Open", "Ctrl+O", 1, "FileOpenItemClick", "");
        Row("MainMenu1", "ReouvrirFichier1", "File1", "R&eopen", "", -2, "ReouvrirFichier1Click", "");
        // A menu item and a tool button may share a handler while their pictures differ, as the
        // two number different lists: closing is picture 2 here and picture 3 for the tool button
        // SpeedButton7, and saving is the other way round.
        Row("MainMenu1", "FileCloseItem", "File1", "&Close", "Ctrl+W", 2, "SpeedButton7Click", "");
        Row("MainMenu1", "FermerTouslesFichiers1", "File1", "C&lose All", "", -2, "FermerTouslesFichiers1Click", "");
        Row("MainMenu1", "N15", "File1", "-", "", -2, "", "");
        Row("MainMenu1", "Importationdefichier1", "File1", "&Import File", "", -2, "Importationdefichier1Click", "");
        Row("MainMenu1", "N4", "File1", "-", "", -2, "", "");
        Row("MainMenu1", "FileSaveItem", "File1", "&Save", "Ctrl+S", 3, "FileSaveItemClick", "");
        Row("MainMenu1", "FileSaveAsItem", "File1", "Save &As...", "", -2, "FileSaveAsItemClick", "");
        Row("MainMenu1", "SauverTout1", "File1", "Sa&ve All", "", -2, "SauverTout1Click", "");
        Row("MainMenu1", "N14", "File1", "-", "", -2, "", "");
        // With no handler and a submenu, this item would be expected enabled; the word "disabled"
        // overrides that. Its children below are all hidden in a window just created, so there is
        // nothing to open yet.
        Row("MainMenu1", "DerniersFichiers1", "File1", "Last &Files", "", -2, "", "disabled");
        // The eight places share one handler and start hidden. Because of "*" their text is not
        // compared, and because they are hidden neither is their enabled flag; name, place,
        // handler, shortcut and image still are.
        Row("MainMenu1", "L1", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L2", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L3", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L4", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L5", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L6", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L7", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "L8", "DerniersFichiers1", "*", "", -2, "L1Click", "hidden");
        Row("MainMenu1", "N6", "File1", "-", "", -2, "", "");
        Row("MainMenu1", "Proprits1", "File1", "&Print", "Ctrl+Shift+P", 4, "SpeedButton21Click", "");
        Row("MainMenu1", "N7", "File1", "-", "", -2, "", "");
        Row("MainMenu1", "mnuFileManager", "File1", "File &Manager", "", 22, "ExplorerbtnClick", "");
        Row("MainMenu1", "N41", "File1", "-", "", -2, "", "");
        Row("MainMenu1", "Compact1", "File1", "Compress &Tags", "", -2, "Compact1Click", "");
        Row("MainMenu1", "MnuSupprimerBalise", "File1", "Clea&r Tags", "", -2, "MnuSupprimerBaliseClick", "");
        Row("MainMenu1", "N23", "File1", "-", "", -2, "", "");
        Row("MainMenu1", "FileExitItem", "File1", "E&xit", "Alt+F4", -2, "FileExitItemClick", "");
        Row("MainMenu1", "Edit1", "", "&Edit", "", -1, "PopupMenu1Popup", "");
        Row("MainMenu1", "Undo1", "Edit1", "&Undo", "Ctrl+Z", 5, "AnnulerBtnClick", "");
        Row("MainMenu1", "Refaire1", "Edit1", "Re&do", "Ctrl+Shift+Z", 6, "RefaireBtnClick", "");
        Row("MainMenu1", "Rpterdernirecommande1", "Edit1", "&Repeat Last Command", "Ctrl+Y", -2, "Rpterdernirecommande1Click", "");
        Row("MainMenu1", "N5", "Edit1", "-", "", -2, "", "");
        // Ctrl+X is bound here and again in PopupMenu1, as are the keys for copy, paste, font,
        // both character conversions and F1. Which of the two items gets the key depends on the
        // focus, as keyGoesToOneItem checks.
        Row("MainMenu1", "Couper1", "Edit1", "Cu&t", "Ctrl+X", 7, "CutBtnClick", "");
        Row("MainMenu1", "CopierMenu", "Edit1", "&Copy", "Ctrl+C", 8, "CopyBtnClick", "");
        Row("MainMenu1", "Coller1", "Edit1", "&Paste", "Ctrl+V", 9, "PasteBtnClick", "");
        Row("MainMenu1", "Effacer1", "Edit1", "Cle&ar", "Ctrl+Del", -2, "EffacerClick", "");
        Row("MainMenu1", "Selectionnertout1", "Edit1", "Select A&ll", "Ctrl+A", -2, "Selectionnertout1Click", "");
        Row("MainMenu1", "N2", "Edit1", "-", "", -2, "", "");
        Row("MainMenu1", "RechercherMenu", "Edit1", "&Find...", "Ctrl+F", 10, "SpeedButton22Click", "");
        Row("MainMenu1", "remplacermenu", "Edit1", "R&eplace...", "Ctrl+H", -2, "SpeedButton22Click", "");
        Row("MainMenu1", "RpterEncore1", "Edit1", "Find &Next", "F3", -2, "RpterEncore1Click", "");
        Row("MainMenu1", "N3", "Edit1", "-", "", -2, "", "");
        Row("MainMenu1", "Conversioncaractres1", "Edit1", "Con&vert Characters", "Ctrl+M", -2, "Conversioncaractres1Click", "");
        Row("MainMenu1", "Retourverscaractres1", "Edit1", "&Return to Characters", "Ctrl+Shift+M", -2, "Retourverscaractres1Click", "");
        Row("MainMenu1", "Projet1", "", "&Project", "", -1, "File1Click", "");
        Row("MainMenu1", "Ajouterauprojet1", "Projet1", "A&dd File To Project", "", -2, "Ajouterauprojet1Click", "");
        Row("MainMenu1", "Enleverduprojet1", "Projet1", "&Remove File From Project", "", -2, "Enleverduprojet1Click", "");
        Row("MainMenu1", "N22", "Projet1", "-", "", -2, "", "");
        Row("MainMenu1", "NouveauProjet1", "Projet1", "&New Project", "", 11, "NouveauProjet1Click", "");
        Row("MainMenu1", "OuvrirProjet1", "Projet1", "&Open Project", "Ctrl+Shift+O", 12, "OuvrirProjet1Click", "");
        Row("MainMenu1", "FermerProjet1", "Projet1", "&Close Project", "Ctrl+Shift+W", 13, "FermerProjet1Click", "");
        Row("MainMenu1", "N16", "Projet1", "-", "", -2, "", "");
        Row("MainMenu1", "SauvegarderProjet1", "Projet1", "&Save Project", "Ctrl+Shift+S", 14, "SauvegarderProjet1Click", "");
        Row("MainMenu1", "SauvegarderProjetcomme1", "Projet1", "Save Project &As", "", -2, "SauvegarderProjetcomme1Click", "");
        Row("MainMenu1", "N17", "Projet1", "-", "", -2, "", "");
        Row("MainMenu1", "Ou1", "Projet1", "Open All Project &Files", "", 15, "Ou1Click", "");
        Row("MainMenu1", "N20", "Projet1", "-", "", -2, "", "");
        Row("MainMenu1", "Derniersprojets1", "Projet1", "&Last Projects", "", -2, "", "disabled");
        Row("MainMenu1", "P1", "Derniersprojets1", "*", "", -2, "P4Click", "hidden");
        Row("MainMenu1", "P2", "Derniersprojets1", "*", "", -2, "P4Click", "hidden");
        Row("MainMenu1", "P3", "Derniersprojets1", "*", "", -2, "P4Click", "hidden");
        Row("MainMenu1", "P4", "Derniersprojets1", "*", "", -2, "P4Click", "hidden");
        Row("MainMenu1", "N19", "Projet1", "-", "", -2, "", "");
        Row("MainMenu1", "Gestionnairedeprojet1", "Projet1", "Show/Hide Project &Manager", "F12", -2, "Gestionnairedeprojet1Click", "");
        Row("MainMenu1", "Options1", "", "&Options", "", -1, "Options1Click", "");
        Row("MainMenu1", "Prefer1", "Options1", "General &Preferences", "", -2, "Prefer1Click", "");
        Row("MainMenu1", "N18", "Options1", "-", "", -2, "", "");
        Row("MainMenu1", "Barredestatus1", "Options1", "Display &Status Bar", "", -2, "Barredestatus1Click", "ticked");
        Row("MainMenu1", "Barredicone1", "Options1", "Display &Tool Bar", "", -2, "Barredicone1Click", "ticked");
        Row("MainMenu1", "Barredesmarges1", "Options1", "Display &Margins Bar", "", -2, "Barredesmarges1Click", "ticked");
        Row("MainMenu1", "mnuCarSpeciaux", "Options1", "Display Special C&haracters Bar", "", -2, "mnuCarSpeciauxClick", "");
        Row("MainMenu1", "Voirnavigateur1", "Options1", "Display Internal Bro&wser", "F4", -2, "Voirnavigateur1Click", "ticked, group 1");
        Row("MainMenu1", "N21", "Options1", "-", "", -2, "", "group 1");
        // Two radio items with one handler, and neither is ticked in the fresh window. As both
        // rows lack "ticked", a window that started with one of them chosen would fail everyItem.
        Row("MainMenu1", "Netscape1", "Options1", "&Netscape", "Ctrl+Shift+N", 16, "Netscape1Click", "radio, group 1");
        Row("MainMenu1", "Explorer1", "Options1", "Microsoft &Explorer", "Ctrl+Shift+E", 17, "Netscape1Click", "radio, group 1");
        Row("MainMenu1", "N29", "Options1", "-", "", -2, "", "group 1");
        Row("MainMenu1", "Lancerlenavigateurinterne1", "Options1", "Start &Internal Browser", "F10", 18, "SpeedButton1Click", "group 1");
        Row("MainMenu1", "LancerNavigateur1", "Options1", "Start External &Browser", "Shift+F10", 19, "SpeedButton26Click", "group 1");
        // This separator and the FTP item after it are hidden together, so the menu does not show
        // two dividing lines in a row. The item's F11 is therefore left out of
        // everyKeyOnAFreshStart.
        Row("MainMenu1", "N40", "Options1", "-", "", -2, "", "hidden, group 1");
        Row("MainMenu1", "mnuStartFTP", "Options1", "Start &Tavrion FTP", "F11", 20, "BtnFTPStartClick", "hidden, group 1");
        Row("MainMenu1", "N30", "Options1", "-", "", -2, "", "group 1");
        Row("MainMenu1", "MnuRecolore", "Options1", "&Recolor Tags", "Shift+F12", -2, "BitBtn1Click", "group 1");
        Row("MainMenu1", "Onglets1", "", "&Tabs", "", -1, "File1Click", "");
        Row("MainMenu1", "Commun1", "Onglets1", "&Common", "", -2, "", "");
        Row("MainMenu1", "Lettrage1", "Commun1", "Font", "Ctrl+D", -2, "FontClick", "");
        Row("MainMenu1", "Tailledepolice1", "Commun1", "Font Size +/-", "", -2, "", "");
        // The digits at the end of these names are not the sizes: Tailledepolice72 is -7 and
        // Tailledepolice73 is +7. The order runs from -7 to -1 and then from +1 to +7, without a
        // zero, and all fourteen share one handler.
        Row("MainMenu1", "Tailledepolice72", "Tailledepolice1", "Font Size -7", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice63", "Tailledepolice1", "Font Size -6", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice53", "Tailledepolice1", "Font Size -5", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice43", "Tailledepolice1", "Font Size -4", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice33", "Tailledepolice1", "Font Size -3", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice23", "Tailledepolice1", "Font Size -2", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice13", "Tailledepolice1", "Font Size -1", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice14", "Tailledepolice1", "Font Size +1", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice24", "Tailledepolice1", "Font Size +2", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice34", "Tailledepolice1", "Font Size +3", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice44", "Tailledepolice1", "Font Size +4", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice54", "Tailledepolice1", "Font Size +5", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice64", "Tailledepolice1", "Font Size +6", "", -2, "Police71Click", "");
        Row("MainMenu1", "Tailledepolice73", "Tailledepolice1", "Font Size +7", "", -2, "Police71Click", "");
        Row("MainMenu1", "N11", "Commun1", "-", "", -2, "", "");
        Row("MainMenu1", "Lettragedentte1", "Commun1", "Heading Styles", "", -2, "", "");
        Row("MainMenu1", "H11", "Lettragedentte1", "Heading Style 1", "Ctrl+Shift+1", -2, "H1Click", "");
        Row("MainMenu1", "H21", "Lettragedentte1", "Heading Style 2", "Ctrl+Shift+2", -2, "H1Click", "");
        Row("MainMenu1", "H31", "Lettragedentte1", "Heading Style 3", "Ctrl+Shift+3", -2, "H1Click", "");
        Row("MainMenu1", "H41", "Lettragedentte1", "Heading Style 4", "Ctrl+Shift+4", -2, "H1Click", "");
        Row("MainMenu1", "H51", "Lettragedentte1", "Heading Style 5", "Ctrl+Shift+5", -2, "H1Click", "");
        Row("MainMenu1", "H61", "Lettragedentte1", "Heading Style 6", "Ctrl+Shift+6", -2, "H1Click", "");
        Row("MainMenu1", "Gras1", "Commun1", "Bold", "Ctrl+B", -2, "BoldClick", "");
        Row("MainMenu1", "Italique1", "Commun1", "Italic", "Ctrl+I", -2, "ItaliqueClick", "");
        Row("MainMenu1", "Souligner1", "Commun1", "Underline", "Ctrl+U", -2, "SouligneClick", "");
        Row("MainMenu1", "AlignLeft1", "Commun1", "Align Left", "Ctrl+Shift+L", -2, "AlignLeftClick", "");
        Row("MainMenu1", "Centre1", "Commun1", "Center", "Ctrl+E", -2, "AlignLeftClick", "");
        Row("MainMenu1", "AlignRight1", "Commun1", "Aligner Right", "Ctrl+Shift+R", -2, "AlignLeftClick", "");
        Row("MainMenu1", "mnuJustifier", "Commun1", "Justify", "Ctrl+J", -2, "JustifierClick", "");
        Row("MainMenu1", "Prformat1", "Commun1", "Preformatted", "", -2, "", "");
        Row("MainMenu1", "PRE11", "Prformat1", "Use &80 Columns (default)", "", -2, "PRE1Click", "");
        Row("MainMenu1", "PRE21", "Prformat1", "Use &40 Columns", "", -2, "PRE1Click", "");
        Row("MainMenu1", "PRE31", "Prformat1", "Use &132 Columns", "", -2, "PRE1Click", "");
        Row("MainMenu1", "Citation1", "Commun1", "Block Quotation", "", -2, "QuoteClick", "");
        Row("MainMenu1", "N12", "Commun1", "-", "", -2, "", "");
        Row("MainMenu1", "Retourdechariot1", "Commun1", "Line Break", "", -2, "", "");
        Row("MainMenu1", "BR11", "Retourdechariot1", "&Without Verifying Margin (default)", "Ctrl+R", -2, "BR1Click", "");
        Row("MainMenu1", "BR21", "Retourdechariot1", "At the Next Full &Right Margin", "", -2, "BR1Click", "");
        Row("MainMenu1", "BR31", "Retourdechariot1", "At the Next Full &Left Margin", "", -2, "BR1Click", "");
        Row("MainMenu1", "BR41", "Retourdechariot1", "At the Next Full Left &and Right Margins", "", -2, "BR1Click", "");
        Row("MainMenu1", "NOBR51", "Retourdechariot1", "&Turn Off Line Breaking (NOBR)", "", -2, "BR1Click", "");
        Row("MainMenu1", "Paragraphe1", "Commun1", "Paragraph", "", -2, "", "");
        // Ctrl+P belongs to the paragraph, and printing has Ctrl+Shift+P. Within the main menu no
        // key may be given twice: everyKeyOnAFreshStart expects each key to reach the very item
        // that shows it.
        Row("MainMenu1", "Pmenu11", "Paragraphe1", "Align L&eft (default)", "Ctrl+P", -2, "PMenu1Click", "");
        Row("MainMenu1", "Pmenu21", "Paragraphe1", "Align &Left (forced)", "", -2, "PMenu1Click", "");
        Row("MainMenu1", "Pmenu31", "Paragraphe1", "&Center", "", -2, "PMenu1Click", "");
        Row("MainMenu1", "Pmenu41", "Paragraphe1", "Align &Right", "", -2, "PMenu1Click", "");
        Row("MainMenu1", "PMenu51", "Paragraphe1", "&Justify", "", -2, "PMenu1Click", "");
        Row("MainMenu1", "Commentaire1", "Commun1", "Comment", "Ctrl+Alt+M", -2, "CommentClick", "");
        Row("MainMenu1", "Couleurenhexadcimal1", "Commun1", "Font Color", "", -2, "CouleurClick", "");
        Row("MainMenu1", "Specialise1", "Onglets1", "&Specialized", "", -2, "", "");
        Row("MainMenu1", "Image3", "Specialise1", "Image", "", -2, "ImgClick", "");
        Row("MainMenu1", "Imageencoordones1", "Specialise1", "Image Map", "", -2, "MapClick", "");
        Row("MainMenu1", "Dfinitionducorps1", "Specialise1", "Document Body", "", -2, "BodyClick", "");
        Row("MainMenu1", "N33", "Specialise1", "-", "", -2, "", "");
        Row("MainMenu1", "Lienexterne1", "Specialise1", "External Link", "Ctrl+K", -2, "ELinkClick", "");
        Row("MainMenu1", "Lieninterne1", "Specialise1", "Internal Link", "", -2, "IlinkClick", "");
        Row("MainMenu1", "Destination1", "Specialise1", "Existing Internal Destination", "", -2, "IlinkClick", "");
        Row("MainMenu1", "N34", "Specialise1", "-", "", -2, "", "");
        Row("MainMenu1", "Lignehorizontale1", "Specialise1", "Horizontal Line", "", -2, "HRClick", "");
        Row("MainMenu1", "StyleSheet11", "Specialise1", "Style Sheets", "", -2, "StyleClick", "");
        Row("MainMenu1", "AppletdeJava1", "Specialise1", "Java Applet", "", -2, "JavaClick", "");
        Row("MainMenu1", "ModuleEnch1", "Specialise1", "Embedded Module", "", -2, "EmbedClick", "");
        Row("MainMenu1", "N35", "Specialise1", "-", "", -2, "", "");
        Row("MainMenu1", "Caractresspciaux1", "Specialise1", "Special Characters", "F7", -2, "CharSetClick", "");
        Row("MainMenu1", "CommandesHTMLMenu", "Specialise1", "HTML Tags Summary", "F8", -2, "TagsClick", "");
        Row("MainMenu1", "Tableaux1", "Onglets1", "Tables, &Frames and Lists", "", -2, "", "");
        Row("MainMenu1", "Tableaux2", "Tableaux1", "Insert a Table", "", -2, "TableClick", "");
        Row("MainMenu1", "Cadres1", "Tableaux1", "Insert Frames", "", -2, "FrameClick", "");
        Row("MainMenu1", "N13", "Tableaux1", "-", "", -2, "", "");
        Row("MainMenu1", "Listeordonne1", "Tableaux1", "Ordered List", "", -2, "OLsClick", "");
        Row("MainMenu1", "Listenonordonne1", "Tableaux1", "Unordered List", "", -2, "OLsClick", "");
        Row("MainMenu1", "Dfinitiondeliste1", "Tableaux1", "Definition List", "", -2, "OLsClick", "");
        Row("MainMenu1", "Listemenu1", "Tableaux1", "Menu List", "", -2, "OLsClick", "");
        Row("MainMenu1", "Formulaires1", "Onglets1", "Fo&rms", "", -2, "", "");
        Row("MainMenu1", "Formulaire1", "Formulaires1", "Form Definition", "", -2, "FormClick", "");
        Row("MainMenu1", "N10", "Formulaires1", "-", "", -2, "", "");
        Row("MainMenu1", "Botecoche1", "Formulaires1", "CheckBox", "", -2, "ElementsClick", "");
        Row("MainMenu1", "Botedeslection1", "Formulaires1", "RadioButton", "", -2, "ElementsClick", "");
        Row("MainMenu1", "Boteliste1", "Formulaires1", "ListBox", "", -2, "ElementsClick", "");
        Row("MainMenu1", "Botelistemenudroulant1", "Formulaires1", "ComboBox", "", -2, "ElementsClick", "");
        Row("MainMenu1", "BoiteTexte", "Formulaires1", "Text", "", -2, "ElementsClick", "");
        Row("MainMenu1", "BoitePasse", "Formulaires1", "Password", "", -2, "ElementsClick", "");
        Row("MainMenu1", "Botedetextemultiligne1", "Formulaires1", "TextArea", "", -2, "ElementsClick", "");
        Row("MainMenu1", "N8", "Formulaires1", "-", "", -2, "", "");
        Row("MainMenu1", "Bouton1", "Formulaires1", "Button", "", -2, "ElementsClick", "");
        Row("MainMenu1", "BoutonReco", "Formulaires1", "Reset Button", "", -2, "ElementsClick", "");
        Row("MainMenu1", "BoutonSoum", "Formulaires1", "Submit Button", "", -2, "ElementsClick", "");
        Row("MainMenu1", "N9", "Formulaires1", "-", "", -2, "", "");
        Row("MainMenu1", "Entrecache1", "Formulaires1", "Hidden Entry", "", -2, "ElementsClick", "");
        Row("MainMenu1", "FileForm1", "Formulaires1", "File Attach", "", -2, "ElementsClick", "");
        Row("MainMenu1", "Imagedeformulaire1", "Formulaires1", "Form Image", "", -2, "ImgClick", "");
        Row("MainMenu1", "Entete1", "Onglets1", "Hea&der", "", -2, "", "");
        Row("MainMenu1", "Titredudocument1", "Entete1", "Document Headers Properties", "", -2, "TitleClick", "");
        Row("MainMenu1", "N26", "Entete1", "-", "", -2, "", "");
        Row("MainMenu1", "Base1", "Entete1", "Base", "", -2, "HeadClick", "");
        Row("MainMenu1", "Meta1", "Entete1", "Meta", "", -2, "HeadClick", "");
        Row("MainMenu1", "Lienderfrences1", "Entete1", "Relation Link", "", -2, "HeadClick", "");
        Row("MainMenu1", "Index1", "Entete1", "IsIndex", "", -2, "HeadClick", "");
        Row("MainMenu1", "MsExplorer1", "Onglets1", "E&xtensions", "", -2, "", "");
        Row("MainMenu1", "Active1", "MsExplorer1", "ActiveX (Explorer)", "", -2, "ActiveXClick", "");
        Row("MainMenu1", "Banderole1", "MsExplorer1", "Marquee (Explorer)", "", -2, "MarqueeClick", "");
        Row("MainMenu1", "Sonetmusique1", "MsExplorer1", "Background Sound (Explorer)", "", -2, "EmbedClick", "");
        Row("MainMenu1", "Table3d", "MsExplorer1", "3D Table (Explorer)", "", -2, "Table3dClick", "");
        Row("MainMenu1", "N25", "MsExplorer1", "-", "", -2, "", "");
        Row("MainMenu1", "Spacer1", "MsExplorer1", "Spacer (Netscape)", "", -2, "SpacerClick", "");
        Row("MainMenu1", "JavaScript1", "Onglets1", "&JavaScript", "", -2, "", "");
        Row("MainMenu1", "Script1", "JavaScript1", "Define a Script", "", -2, "ScriptClick", "");
        Row("MainMenu1", "ScriptBref", "JavaScript1", "JavaScript Commands Summury", "F9", -2, "ScriptbrefClick", "");
        Row("MainMenu1", "N24", "JavaScript1", "-", "", -2, "", "");
        Row("MainMenu1", "Bannire1", "JavaScript1", "Banner (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "HeureDate1", "JavaScript1", "Time/Date (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "ListeJScript", "JavaScript1", "Scrolling List of URLs (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "CouleurScr", "JavaScript1", "Text Gradation (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "ImagesScr", "JavaScript1", "Select Images (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "LienScr", "JavaScript1", "Alternatives Link Images (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "PubScr", "JavaScript1", "Rotating Images (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "BulleScr", "JavaScript1", "Explanation Window (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "MultiScr", "JavaScript1", "News Box (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "FlashScr", "JavaScript1", "Screen Flash (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "passwordScr", "JavaScript1", "Password (script)", "", -2, "JavaScriptsClick", "");
        Row("MainMenu1", "Personalise2", "Onglets1", "Custom &Buttons", "", -2, "", "");
        Row("MainMenu1", "Configure1", "Personalise2", "&Configure Custom Buttons", "", -2, "BtnPersonalCfgClick", "");
        // The separator is hidden along with the ten places after it, so that without custom
        // buttons the submenu shows just its configuration item. The pop-up has the same
        // arrangement with N38 and Custom1 to Custom10.
        Row("MainMenu1", "N39", "Personalise2", "-", "", -2, "", "hidden");
        Row("MainMenu1", "Custom21", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom22", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom23", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom24", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom25", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom26", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom27", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom28", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom29", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Custom210", "Personalise2", "*", "", -2, "Custom1Click", "hidden");
        Row("MainMenu1", "Help1", "", "&Help", "", -1, "File1Click", "");
        Row("MainMenu1", "Contenu1", "Help1", "&Help Contents", "F1", 21, "AideBtnClick", "");
        Row("MainMenu1", "RfrenceHTML1", "Help1", "HTML &Reference", "", 21, "RfrenceHTML1Click", "");
        Row("MainMenu1", "Aidesurlesappletsprdfinis1", "Help1", "&Predefined Applets Help", "", 21, "Aidesurlesappletsprdfinis1Click", "");
        Row("MainMenu1", "RfrenceJavascript1", "Help1", "&JavaScript Reference", "", 21, "RfrenceJavascript1Click", "hidden (always)");
        // Picture 23 is the highest index used in the menus, which fits the twenty-four pictures
        // that the pictureLists test counts in ilMenu. A row with a higher number needs a larger
        // list.
        Row("MainMenu1", "MnuWhatisit", "Help1", "What's this?", "", 23, "MnuWhatisitClick", "");
        Row("MainMenu1", "N28", "Help1", "-", "", -2, "", "");
        Row("MainMenu1", "Astucedujour1", "Help1", "&Tip of the Day", "", -2, "Astucedujour1Click", "");
        Row("MainMenu1", "N42", "Help1", "-", "", -2, "", "");
        Row("MainMenu1", "mnuKestrovaWeb", "Help1", "Kestrova on the &Web", "", -2, "", "");
        Row("MainMenu1", "ProductNews1", "mnuKestrovaWeb", "&Product News", "", -2, "ProductNews1Click", "");
        Row("MainMenu1", "FrequentlyAskedQuestions1", "mnuKestrovaWeb", "Frequently Asked &Questions", "", -2, "ProductNews1Click", "");
        Row("MainMenu1", "SendFeedBack1", "mnuKestrovaWeb", "Send Fee&dBack", "", -2, "ProductNews1Click", "");
        Row("MainMenu1", "N44", "mnuKestrovaWeb", "-", "", -2, "", "");
        Row("MainMenu1", "Kestrova1", "mnuKestrovaWeb", "&Kestrova Média Home Page", "", -2, "ProductNews1Click", "");
        Row("MainMenu1", "N1", "Help1", "-", "", -2, "", "");
        Row("MainMenu1", "HelpAboutItem", "Help1", "&About...", "", -2, "HelpAboutItemClick", "");
        // From here on the rows describe pop-up menus. An empty parent now means the top level of
        // the pop-up itself, and -3 makes everyItem skip the picture check.
        Row("PopupMenu1", "Commande1", "", "*", "", -3, "Commande1Click", "hidden");
        Row("PopupMenu1", "N36", "", "-", "", -3, "", "hidden");
        Row("PopupMenu1", "Personalise1", "", "Custom &Buttons", "", -3, "", "");
        Row("PopupMenu1", "CustomProp1", "Personalise1", "&Configure Custom Buttons", "", -3, "BtnPersonalCfgClick", "");
        Row("PopupMenu1", "N38", "Personalise1", "-", "", -3, "", "hidden");
        Row("PopupMenu1", "Custom1", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom2", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom3", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom4", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom5", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom6", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom7", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom8", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom9", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "Custom10", "Personalise1", "*", "", -3, "Custom1Click", "hidden");
        Row("PopupMenu1", "N37", "", "-", "", -3, "", "");
        Row("PopupMenu1", "CouperPopup", "", "Cu&t", "Ctrl+X", -3, "CutBtnClick", "");
        Row("PopupMenu1", "CopierPopup", "", "&Copy", "Ctrl+C", -3, "CopyBtnClick", "");
        Row("PopupMenu1", "CollerPopup", "", "&Paste", "Ctrl+V", -3, "PasteBtnClick", "");
        Row("PopupMenu1", "MenuItem7", "", "-", "", -3, "", "");
        Row("PopupMenu1", "Police1", "", "&Font", "Ctrl+D", -3, "FontClick", "");
        Row("PopupMenu1", "Liste1", "", "&List", "", -3, "OLsClick", "");
        Row("PopupMenu1", "N31", "", "-", "", -3, "", "");
        Row("PopupMenu1", "ImageRapide1", "", "Quick &Image", "Ctrl+G", -3, "ImageRapide1Click", "");
        Row("PopupMenu1", "Lienexternerapide1", "", "&Quick External Link", "Ctrl+Shift+G", -3, "Lienexternerapide1Click", "");
        Row("PopupMenu1", "N27", "", "-", "", -3, "", "");
        Row("PopupMenu1", "Conversion1", "", "Con&vert Characters", "Ctrl+M", -3, "Conversioncaractres1Click", "");
        Row("PopupMenu1", "Reconversion1", "", "&Return to Characters", "Ctrl+Shift+M", -3, "Retourverscaractres1Click", "");
        Row("PopupMenu1", "N32", "", "-", "", -3, "", "");
        Row("PopupMenu1", "Aidesurlacommande1", "", "&Help on the Tag", "F1", -3, "Contenu1Click", "");
        Row("PopupMenu6", "N640", "", "640x480", "", -3, "N640Click", "radio");
        Row("PopupMenu6", "N800", "", "800x600", "", -3, "N640Click", "radio");
        Row("PopupMenu6", "N1024", "", "1024x768", "", -3, "N640Click", "radio");
        // In this radio group exactly one item is ticked at the start, the maximum width; the
        // three rows above demand an unticked action by saying nothing of it.
        Row("PopupMenu6", "NMax", "", "Maximum", "", -3, "N640Click", "ticked, radio");
        // The ticks are those of a window not shown yet. Of the four pop-up items just this one is
        // ticked, although the main menu's items with the same handlers all start ticked.
        Row("PopBarres", "PopStatut", "", "*", "", -3, "Barredestatus1Click", "ticked");
        Row("PopBarres", "PopIcone", "", "*", "", -3, "Barredicone1Click", "");
        Row("PopBarres", "PopMarge", "", "*", "", -3, "Barredesmarges1Click", "");
        Row("PopBarres", "PopNavigateur", "", "*", "F4", -3, "Voirnavigateur1Click", "");
        return r;
    }();
    return rows;
}

// One button of the tool bar. The button is described together with the action of the same name,
// and the toolBar test compares both with the row.
struct ToolRow
{
    // This name finds the action through Item and the button through ToolButton, so the two must
    // carry the same one.
    QString name;
    // An index into the tool pictures, which come in three lists of equal length (ilGray, ilHot
    // and ilDisabled). It does not match the image numbers of MenuRow.
    int image;
    // The hint is expected twice, as the action's tool tip and as the button's own hint.
    QString hint, handler;
    int helpContext;
};

// The rows stand in the order of the buttons from left to right. The toolBar test relies on it,
// since it compares the position of each button with that of the row before.
const QList<ToolRow> &ToolRows()
{
    static const QList<ToolRow> rows = [] {
        QList<ToolRow> r;
        // All names and hints here are plain ASCII, so Latin-1 is enough; a hint with an accented
        // letter would need the UTF-8 conversion that the menu table uses.
        auto Tool = [&r](const char *Name, int Image, const char *Hint, const char *Handler, int Help) {
            r.append({QLatin1String(Name), Image, QLatin1String(Hint), QLatin1String(Handler), Help});
        };
        Tool("SpeedButton9", 0, "New File", "FileNewItemClick", 734);
        Tool("OpenBtn", 1, "Open File", "FileOpenItemClick", 735);
        Tool("SaveBtn", 2, "Save File", "FileSaveItemClick", 736);
        Tool("SpeedButton7", 3, "Close File", "SpeedButton7Click", 737);
        Tool("NouvPrjBtn", 4, "New Project", "NouveauProjet1Click", 738);
        Tool("SpeedButton60", 5, "Open Project", "OuvrirProjet1Click", 739);
        Tool("SpeedButton61", 6, "Save Project", "SauvegarderProjet1Click", 740);
        Tool("FermerProjetBtn", 7, "Close Project", "FermerProjet1Click", 741);
        Tool("SpeedButton21", 8, "Print", "SpeedButton21Click", 742);
        Tool("SpeedButton22", 9, "Search", "SpeedButton22Click", 743);
        Tool("CutBtn", 10, "Cut", "CutBtnClick", 744);
        Tool("CopyBtn", 11, "Copy", "CopyBtnClick", 745);
        Tool("PasteBtn", 12, "Paste", "PasteBtnClick", 746);
        Tool("AnnulerBtn", 13, "Undo", "AnnulerBtnClick", 747);
        Tool("RefaireBtn", 14, "Redo", "RefaireBtnClick", 748);
        Tool("LancerIntBtn", 15, "Start Internal Browser", "SpeedButton1Click", 749);
        Tool("SpeedButton26", 16, "Start External Browser", "SpeedButton26Click", 750);
        // The one button that starts hidden. The position check passes over it, both as the button
        // looked at and as the neighbour on the left.
        Tool("BtnFTPStart", 17, "Start Tavrion FTP", "BtnFTPStartClick", 751);
        Tool("Explorerbtn", 18, "File Manager", "ExplorerbtnClick", 752);
        // The help numbers run from 734 to 752 without a gap up to the button before; this last
        // one, 849, stands outside that run, so it cannot be worked out from the row number.
        Tool("AideBtn", 19, "Help Contents", "AideBtnClick", 849);
        return r;
    }();
    return rows;
}

// Turns the name of a pop-up from the table into the window's menu. Any name other than the first
// two yields PopBarres, so the caller must not pass MainMenu1, which is a menu bar and is handled
// in ItemNames.
QMenu *RootMenu(TMainForm *F, const QString &Name)
{
    if (Name == QLatin1String("PopupMenu1"))
        return F->PopupMenu1;
    if (Name == QLatin1String("PopupMenu6"))
        return F->PopupMenu6;
    return F->PopBarres;
}

// The items directly under Parent of Menu, by name, in menu order.
QStringList ItemNames(TMainForm *F, const QString &Menu, const QString &Parent)
{
    // The parent is looked at first: a submenu is found by its own name, whichever menu it belongs
    // to. Menu matters just for the top level, where Parent is empty.
    QList<QAction *> actions;
    if (!Parent.isEmpty())
        actions = F->Submenu(Parent)->actions();
    else if (Menu == QLatin1String("MainMenu1"))
        actions = F->MainMenu1->actions();
    else
        actions = RootMenu(F, Menu)->actions();
    // Separators and hidden items are in the list too, as actions() returns them all. The tables
    // have rows for them for this reason.
    QStringList names;
    for (QAction *a : actions)
        names << a->objectName();
    return names;
}

// A main window reading its custom buttons from an INI file of Text.
std::unique_ptr<TMainForm> FormWithButtons(const QByteArray &Text)
{
    // The counter gives each call a file of its own, buttons1.ini, buttons2.ini and so on, so one
    // data row never reads the buttons of another.
    static int n = 0;
    // The INI file has to be named before the window is made, as its creation reads the buttons.
    // Right after it the name is changed to that of the file without buttons, so windows made
    // later in the run do not pick these up.
    SetProgramIniFile(WriteFile(QStringLiteral("menus/buttons%1.ini").arg(++n), Text));
    auto form = std::make_unique<TMainForm>();
    SetProgramIniFile(ScratchFolder() + QStringLiteral("/no-buttons.ini"));
    return form;
}

} // namespace

// Qt Test calls initTestCase once before the tests and cleanup after each data row, also after a
// failed one. Tests that only look share the window in fresh; tests that act take the one from
// Shown() or make their own, so that no row sees what another has done.
class TestMenus : public QObject
{
    Q_OBJECT

    // The main window as its creation leaves it, before its first showing.
    std::unique_ptr<TMainForm> fresh;
    // A shown main window of its own for each test (each row) that acts,
    // made when the test first asks for it: the rows that only look at the
    // fresh window, or make windows of their own, build none.
    std::unique_ptr<TMainForm> shown;

    // The first call in a row makes and shows the window, and later calls in the same row return
    // that one. The object keeps ownership; the pointer is valid until cleanup().
    TMainForm *Shown()
    {
        if (!shown) {
            shown = std::make_unique<TMainForm>();
            shown->show();
        }
        return shown.get();
    }

private Q_SLOTS:
    // This window serves all rows of everyItem and the test of the order, so those may read it but
    // not change it: a tick or a hidden item changed in one row would show up in the next.
    void initTestCase() { fresh = std::make_unique<TMainForm>(); }
    // The window is destroyed while the test run is still going, since widgets must not outlive
    // the application object.
    void cleanupTestCase() { fresh.reset(); }

    // Also runs when a check has failed and left its test early, so a shown window never reaches
    // the next row.
    void cleanup()
    {
        // The documents are closed while their main window still exists. A row that never called
        // Shown() has no window, and there is nothing to close.
        if (shown)
            CloseDocuments(shown.get());
        shown.reset();
    }

    // The data is just an index into MenuRows(); the row's label joins menu and name, as in
    // "MainMenu1.FileNewItem", so that a failure names its item and a single item can be run from
    // the command line.
    void everyItem_data()
    {
        QTest::addColumn<int>("row");
        const QList<MenuRow> &rows = MenuRows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(qPrintable(rows.at(i).menu + u'.' + rows.at(i).name)) << i;
    }

    // Compares one row of the table with its action in the fresh window. Text, shortcut and
    // handler are compared for commands and submenus, while place, picture, visibility and tick
    // are compared for separators as well.
    void everyItem()
    {
        QFETCH(int, row);
        const MenuRow &r = MenuRows().at(row);
        TMainForm *f = fresh.get();
        // A missing action ends the row at the next line with the name as its message; everything
        // after it uses the pointer.
        QAction *a = f->Item(r.name);
        QVERIFY2(a, qPrintable(r.name));
        // This proves the parent and not the position, which menusHoldTheirItemsInOrder compares.
        QVERIFY(ItemNames(f, r.menu, r.parent).contains(r.name));
        if (r.caption == QLatin1String("-")) {
            QVERIFY(a->isSeparator());
        } else {
            QVERIFY(!a->isSeparator());
            // Text that is set while the program runs is left alone, but the item must still have
            // its shortcut and handler from the table.
            if (r.caption != QLatin1String("*"))
                QCOMPARE(a->text(), r.caption);
            // An empty text gives an empty key sequence, which equals that of an action without a
            // shortcut. A row without a key therefore demands that the item has none.
            QCOMPARE(a->shortcut(), QKeySequence::fromString(r.shortcut));
            // A property that was never set reads as an empty string, so rows with an empty
            // handler match actions that were given none.
            QCOMPARE(a->property("handler").toString(), r.handler);
        }
        if (r.image != -3)
            QCOMPARE(a->property("imageIndex").toInt(), r.image);
        if (r.image >= 0)
            QVERIFY(!a->icon().isNull()); // the main menu shows its pictures

        // For an action this is its own flag and not a question of being on the screen, so it can
        // be checked though the window has not been shown.
        QCOMPARE(a->isVisible(), !r.state.contains(QLatin1String("hidden")));
        // Three things can make an item count as enabled: an empty handler, a submenu, or a
        // handler that the window knows. The word "disabled" beats them all. So File1 is expected
        // enabled through its submenu, DerniersFichiers1 disabled through its state, and
        // FileNewItem just as HasHandler("FileNewItemClick") answers.
        const bool submenu = a->menu() != nullptr;
        // A command not built yet shows disabled.
        const bool enabled = !r.state.contains(QLatin1String("disabled"))
                             && (r.handler.isEmpty() || submenu || f->HasHandler(r.handler));
        if (!a->isSeparator() && a->isVisible()) // a hidden action counts as disabled
            QCOMPARE(a->isEnabled(), enabled);
        // The comparison works both ways: a row without "ticked" demands an unticked action.
        QCOMPARE(a->isChecked(), r.state.contains(QLatin1String("ticked")));
        // A radio item needs a group in which one tick takes away the other. The group's pointer
        // is tested first, as an action outside a group has none.
        if (r.state.contains(QLatin1String("radio"))) {
            QVERIFY(a->isCheckable());
            QVERIFY(a->actionGroup() && a->actionGroup()->isExclusive());
        }
    }

    // Compares whole lists, so it also finds what everyItem cannot: an item in the window that has
    // no row, or two items that have changed places.
    void menusHoldTheirItemsInOrder()
    {
        TMainForm *f = fresh.get();
        // The key joins menu and parent, as in "MainMenu1|Commun1", and the value gathers the
        // names in table order. The map sorts its keys, but that changes only the order of the
        // comparisons.
        QMap<QString, QStringList> expected;
        for (const MenuRow &r : MenuRows())
            expected[r.menu + u'|' + r.parent] << r.name;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // For a top level the key ends in the bar, as in "PopupMenu1|". The split keeps empty
            // parts, so there are always two and the second one is the empty parent that ItemNames
            // expects.
            const QStringList key = it.key().split(u'|');
            QCOMPARE(ItemNames(f, key.at(0), key.at(1)), it.value());
        }
    }

    // The data holds the row number and not the row itself, because the test also needs the rows
    // before it to check the order.
    void toolBar_data()
    {
        QTest::addColumn<int>("row");
        const QList<ToolRow> &rows = ToolRows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(qPrintable(rows.at(i).name)) << i;
    }

    // Checks a button with its action in a shown window. Showing matters here, since visibility
    // and the positions in the layout are compared.
    void toolBar()
    {
        QFETCH(int, row);
        TMainForm *f = Shown();
        const ToolRow &r = ToolRows().at(row);
        QAction *a = f->Item(r.name);
        QVERIFY(a);
        QCOMPARE(a->toolTip(), r.hint);
        QCOMPARE(a->property("handler").toString(), r.handler);
        // The action and the button are different objects, so hint and name are checked on each.
        // The handler stands on the action alone.
        TFlatButton *b = f->ToolButton(r.name);
        QVERIFY(b);
        QCOMPARE(b->Hint(), r.hint);
        QCOMPARE(b->ImageIndex(), r.image);
        QCOMPARE(b->HelpContext(), r.helpContext);
        QCOMPARE(b->size(), QSize(28, 25));
        // These three compare pointers: the buttons must share the window's own picture lists and
        // not hold copies with the same pictures.
        QCOMPARE(b->Images(), f->ilGray);
        QCOMPARE(b->HotImages(), f->ilHot);
        QCOMPARE(b->DisabledImages(), f->ilDisabled);
        // Only the FTP button waits for its program.
        QCOMPARE(b->isVisible(), r.name != QLatin1String("BtnFTPStart"));
        // Left to right; the last two at the right edge.
        if (row > 0 && r.name != QLatin1String("BtnFTPStart")) {
            // The comparison in the brackets counts as 1 when the row before is the FTP button and
            // steps over it. For Explorerbtn, row 18, row 17 is that button, so 17 - 1 gives row
            // 16, SpeedButton26. For AideBtn, row 19, row 18 is another button and 18 - 0 stays.
            const QString before = ToolRows().at(row - 1 - (ToolRows().at(row - 1).name == "BtnFTPStart")).name;
            TFlatButton *previous = f->ToolButton(before);
            // Positions are taken relative to the window, so that buttons with different parent
            // widgets can be compared.
            QVERIFY(previous->mapTo(f, QPoint()).x() < b->mapTo(f, QPoint()).x());
        }
        // The last button ends 2 pixels before the right edge of the panel. With a width of 28 its
        // left side is therefore at the panel's width less 30. The sum compares window positions
        // with a panel width, which presumes that the panel begins at the window's left edge.
        if (r.name == QLatin1String("AideBtn"))
            QCOMPARE(b->mapTo(f, QPoint()).x() + b->width() + 2, f->Panel4->width());
    }

    void pictureLists()
    {
        TMainForm *f = Shown();
        // Twenty tool pictures in each look, twenty-four menu pictures.
        for (TImageList *list : {f->ilGray, f->ilHot, f->ilDisabled})
            QCOMPARE(list->Count(), 20);
        // The counts follow from the tables: the tool rows use pictures 0 to 19, the menu rows
        // none above 23. Adding a picture means changing the count here along with the rows.
        QCOMPARE(f->ilMenu->Count(), 24);
        QCOMPARE(f->ilMenuDisabled->Count(), 24);
        // The disabled look differs from the one at rest; the old olive
        // ground is transparent.
        QVERIFY(f->ilGray->Picture(13).toImage() != f->ilDisabled->Picture(13).toImage());
        QCOMPARE(f->ilHot->Picture(0).toImage().pixelColor(0, 0).alpha(), 0);
    }

    // Makes the action visible, as the program does with a hidden tool, and expects both the
    // button and the bevel beside it to follow.
    void ftpButtonAndItsBevelShowTogether()
    {
        TMainForm *f = Shown();
        QWidget *bevel = f->Panel4->findChild<QWidget *>(QStringLiteral("Bevel6"));
        // isHidden() tells that the bevel itself was hidden; a plain !isVisible() would also hold
        // if just some parent were not shown.
        QVERIFY(bevel && bevel->isHidden());
        // The action is the single switch; the test never touches the two widgets. That both
        // become visible at once also depends on the window being on the screen already.
        f->Item(QStringLiteral("BtnFTPStart"))->setVisible(true);
        QVERIFY(f->ToolButton(QStringLiteral("BtnFTPStart"))->isVisible());
        QVERIFY(bevel->isVisible());
    }

    // For each key, with the focus in the editor or outside it, the item it should reach; an empty
    // name means that no item takes the key.
    void keyGoesToOneItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("editorFocus");
        QTest::addColumn<QString>("item");
        QTest::newRow("cut in the editor") << "Ctrl+X" << true << "CouperPopup";
        QTest::newRow("cut elsewhere") << "Ctrl+X" << false << "Couper1";
        QTest::newRow("help on the tag") << "F1" << true << "Aidesurlacommande1";
        QTest::newRow("help contents") << "F1" << false << "Contenu1";
        QTest::newRow("convert in the editor") << "Ctrl+Shift+M" << true << "Reconversion1";
        QTest::newRow("quick image in the editor") << "Ctrl+G" << true << "ImageRapide1";
        // Ctrl+G is bound in the editor's pop-up and nowhere in the main menu, so outside the
        // editor it reaches nothing. Ctrl+Z is the opposite case: the pop-up lacks it, and the
        // main menu's item gets it even in the editor.
        QTest::newRow("quick image elsewhere") << "Ctrl+G" << false << "";
        QTest::newRow("undo, main menu only") << "Ctrl+Z" << true << "Undo1";
        QTest::newRow("browser panel") << "F4" << false << "Voirnavigateur1";
        QTest::newRow("heading 1") << "Ctrl+Shift+1" << false << "H11";
        QTest::newRow("unbound") << "Ctrl+Shift+F9" << true << "";
    }

    // Asks the window which item a key belongs to without pressing it, so no command runs and the
    // document stays as it was.
    void keyGoesToOneItem()
    {
        TMainForm *f = Shown();
        QFETCH(QString, key);
        QFETCH(bool, editorFocus);
        QFETCH(QString, item);
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("text"));
        // Keyboard focus is given to widgets of the active window, so the test has to wait for the
        // activation before it sets the focus.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        if (editorFocus)
            c->Memo1->setFocus();
        else
            f->Tabs->setFocus();
        // With the focus elsewhere the condition is merely that the editor does not have it; the
        // tab bar is one such place. The macro tries again for a while, as the change of focus may
        // come late.
        QTRY_COMPARE(QApplication::focusWidget() == c->Memo1, editorFocus);
        QAction *target = f->ShortcutTarget(QKeySequence::fromString(key));
        // Without a target the name is a null string, which compares equal to the empty text of
        // the table.
        QCOMPARE(target ? target->objectName() : QString(), item);
    }

    // Two rows for each visible main-menu item with a shortcut: once with the focus where the
    // start leaves it and once with the menu bar holding it. Pop-up items are left out, though
    // they share some of the keys.
    void everyKeyOnAFreshStart_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("menuBarFocus");
        for (const MenuRow &r : MenuRows()) {
            if (r.menu != QLatin1String("MainMenu1") || r.shortcut.isEmpty() || r.state.contains(QLatin1String("hidden")))
                continue;
            QTest::newRow(qPrintable(r.name + QStringLiteral(", as started"))) << r.name << false;
            QTest::newRow(qPrintable(r.name + QStringLiteral(", the menu bar in front"))) << r.name << true;
        }
    }

    void everyKeyOnAFreshStart()
    {
        // A new user's start: no settings, the browser control there (so the
        // first-run question is asked), the about box and the tip of the day.
        QFETCH(QString, item);
        QFETCH(bool, menuBarFocus);
        // Without its settings file the window starts as on its first run. The file has to go
        // before the window is created.
        QFile::remove(TRegIniFile::StorageFile(TMainForm::RegistryKey));
        auto form = std::make_unique<TMainForm>();
        // The destructor calls QuietStart() however the test ends, as a failing check returns at
        // once. It is declared after the window and so runs before the window is destroyed.
        struct Quiet
        {
            ~Quiet() { QuietStart(); }
        } quiet;
        // The browser control is replaced before show(), because the questions of the first run
        // depend on it. The old one is deleted first, and the new one is owned by the panel it is
        // given.
        delete form->WebBrowser;
        form->WebBrowser = new QuietBrowser(form->HTMLPnl);
        {
            DialogScript script;
            // The answers are used in the order in which the start asks: No to the question, then
            // OK to each of the two dialogs. The count of 3 below proves that all of them came up.
            script.answer(IDNO).modal([](QDialog *) { return int(mrOk); }).modal([](QDialog *) { return int(mrOk); });
            form->show();
            QCOMPARE(script.asked().size(), 3);
        }
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (menuBarFocus) {
            // Alt pressed alone: the menu bar takes the keys for its entries.
            QTest::keyClick(form.get(), Qt::Key_Alt, Qt::AltModifier);
            // The cast gives both sides of the comparison the same type, which QCOMPARE needs.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->MainMenu1));
        }
        QAction *a = form->Item(item);
        // The item's command is not run: what is looked at is which item the
        // key reaches, and that it reaches one.
        disconnect(a, &QAction::triggered, form.get(), nullptr);
        // The spy is made after the start and after the Alt key, so it counts just what the key
        // pressed below sets off.
        QSignalSpy dispatched(form.get(), &TMainForm::shortcutDispatched);
        // When two actions claim one key, Qt writes this warning and runs neither as usual. The
        // call turns it into a failure of the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        // The shortcuts of the table are single key presses, so the first combination of the
        // sequence is the whole shortcut.
        const QKeyCombination key = a->shortcut()[0];
        // The key goes where a user's key press would go. If no widget has the focus, the window
        // itself receives it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        // Exactly one dispatch: none would mean that the key was lost, for instance in the menu
        // bar, and two that it ran twice.
        QCOMPARE(dispatched.size(), 1);
        QCOMPARE(dispatched.first().first().value<QAction *>(), a);
        CloseDocuments(form.get());
    }

    // The custom button inserts "[1]", so the text afterwards shows which command ran and how
    // often.
    void customKeysRunOnce_data()
    {
        // Button 1's shortcut and text; where the key is pressed; what the
        // document holds after it ("x" with the caret at its end before).
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("editorFocus");
        QTest::addColumn<QString>("text");
        QTest::newRow("in the editor") << "CTRL+1" << true << "x[1]";
        QTest::newRow("elsewhere") << "CTRL+1" << false << "x[1]";
        // A key the main menu binds first: the editor's pop-up comes first
        // in the editor, the main menu's first item elsewhere.
        QTest::newRow("bold's key in the editor") << "CTRL+B" << true << "x[1]";
        // Outside the editor the main menu's order decides: Gras1 stands before the places for
        // custom buttons, so "x" becomes "x<B></B>". In the editor the pop-up comes first, and
        // bold has no item there.
        QTest::newRow("bold's key elsewhere") << "CTRL+B" << false << "x<B></B>";
    }

    // Presses the key for real, unlike keyGoesToOneItem, and judges by the document's text.
    void customKeysRunOnce()
    {
        QFETCH(QString, shortcut);
        QFETCH(bool, editorFocus);
        QFETCH(QString, text);
        // An INI file with a single button. The window is owned by the test and not by the class,
        // since Shown() makes windows without custom buttons.
        std::unique_ptr<TMainForm> form =
            FormWithButtons("[Button1]\r\nHint=One\r\nShortcut=" + shortcut.toLatin1() + "\r\nIcon=0\r\nContent=[1]\r\n");
        form->show();
        TMDIChild *c = form->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("x"));
        // Start 1 and length 0 put the caret behind the "x" with nothing selected, so the inserted
        // text is added and replaces nothing.
        c->Memo1->SetSel(1, 0);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The two widgets have different classes, and the choice needs a common type; the cast
        // supplies it.
        QWidget *focus = editorFocus ? static_cast<QWidget *>(c->Memo1) : form->Tabs;
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        // The text of the INI file is turned into a key by the program's own function, so the test
        // presses what the button is really bound to.
        const QKeySequence key = CustomTextToShortCut(shortcut);
        QTest::keyClick(focus, Qt::Key(key[0].key()), key[0].keyboardModifiers());
        // Comparing the whole text catches a double run: if both the pop-up item and the main-menu
        // item answered, it would be "x[1][1]".
        QCOMPARE(c->Memo1->Text(), text);
        CloseDocuments(form.get());
    }

    // Collects the commands first and then runs them one after another in the same window. After
    // each one the window must still be in order: a tab for each document, valid tab numbers, and
    // the colouring that the text calls for.
    void everyCommandWithEveryQuestionCancelled()
    {
        TMainForm *f = Shown();
        // Before each command: a modified document with a word selected in
        // its text. Then every command the user can choose, every question
        // answered Cancel (or No).
        f->resize(900, 600);
        const QString page = QStringLiteral("<HTML>\r\n<BODY>\r\n<P>one two</P>\r\n</BODY>\r\n</HTML>");
        // Run before each command, so each starts from the same text. A command may have closed
        // the last document, in which case a new one is opened. The modified mark and the
        // selection come after loading, as they belong to the new text; "two" begins at position
        // 23 of the page.
        auto prepare = [f, &page] {
            TMDIChild *c = f->ActiveMDIChild();
            if (!c)
                c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), page);
            f->LoadColouredText(c, page, false);
            c->Memo1->SetModified(true);
            c->Memo1->SetSel(int(page.indexOf(QLatin1String("two"))), 3);
        };
        DialogScript script;
        QStringList ran;
        // A check that fails in here leaves just this lambda, not the test, so the commands that
        // follow still run. The failure is recorded all the same, and the message names the
        // command where one is given.
        auto consistent = [f](const QString &Command) {
            QCOMPARE(f->TabSet2->count(), f->MDIChildCount());
            for (int i = 0; i < f->MDIChildCount(); ++i) {
                TMDIChild *c = f->MDIChildren(i);
                // Tag is the number of the document's tab, so it must lie between 0 and the count
                // less one, also after tabs have been closed.
                QVERIFY2(c->Tag >= 0 && c->Tag < f->TabSet2->count(), qPrintable(Command));
                // The colouring states kept while editing must equal those worked out anew from
                // the same text.
                QVERIFY2(States(f, c) == FreshStates(f, c->Memo1->Text()), qPrintable(Command));
            }
        };
        // Commands left out by object name, because running them would end the test before the
        // others had their turn.
        const QStringList leftOut = {
            QStringLiteral("FileExitItem"), // ends the program
        };
        QList<QAction *> items;
        // A std::function and not auto, because the lambda calls itself for submenus and needs a
        // name it can capture by reference. The action that opens a submenu is not collected, just
        // what is inside.
        std::function<void(QMenu *)> collect = [&](QMenu *Menu) {
            for (QAction *a : Menu->actions()) {
                if (a->menu())
                    collect(a->menu());
                else if (!a->isSeparator())
                    items << a;
            }
        };
        // Each entry of the menu bar has a submenu, so menu() is not null here; an entry without
        // one would have to be handled first.
        for (QAction *a : f->MainMenu1->actions())
            collect(a->menu());
        for (QMenu *m : {f->PopupMenu1, f->PopupMenu6, f->PopBarres})
            collect(m);
        // Many of these share a handler with a menu item and so run a second time, now from the
        // tool button's action.
        for (const ToolRow &r : ToolRows())
            items << f->Item(r.name);
        for (QAction *a : std::as_const(items)) {
            // Asked when the command's turn comes and not while collecting, since a command run
            // earlier can enable, disable, show or hide others.
            if (!a->isEnabled() || !a->isVisible() || leftOut.contains(a->objectName()))
                continue;
            prepare();
            a->trigger();
            // Lets work that the command has put off take place now, so that it is checked under
            // the right command and not during the next.
            QApplication::processEvents();
            // A command may have opened a pop-up menu; left open, it would take the input meant
            // for the next command.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu *>(w) && w->isVisible())
                    w->close();
            ran << a->objectName();
            consistent(a->objectName());
        }
        // The icon bar's buttons, page by page.
        for (int page = 0; page < f->Tabs->count(); ++page) {
            // The loop variable hides the page text of the same name within the loop, but
            // prepare() captured the text by reference and still loads it. Changing the page
            // decides which of the buttons below are hidden.
            f->Tabs->setCurrentIndex(page);
            for (TFlatButton *b : f->ExplorerButtons) {
                if (b->isHidden() || !b->isEnabled())
                    continue;
                prepare();
                b->Click();
                // The right button may bring up a menu of choices, which is why PopupMenu is
                // closed below. Not all buttons have such a handler, so it is tested before the
                // call.
                if (b->OnMouseUp)
                    b->OnMouseUp(b, Qt::RightButton, {}, 0, 0);
                f->PopupMenu->close();
                ran << b->Hint();
                consistent(b->Hint());
            }
        }
        // Guards against an empty success: if items were wrongly disabled or hidden, the loops
        // would skip them and the checks above would pass without having run much.
        QVERIFY(ran.size() > 60);
        CloseDocuments(f);
    }
};

// The class with Q_OBJECT stands in this source file and not in a header, so the code that moc
// generates for it has to be included here, after the class.
TAVRION_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
