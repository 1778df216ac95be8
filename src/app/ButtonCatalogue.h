#pragma once

// The icon bar's button catalogue: eight pages of twenty slots, each naming
// a button's picture, hint, command, drop-down list and help topic. The
// fixed pages are filled once from the table below; the custom page follows
// the user's custom buttons.

#include <QString>

class QMenu;

// One slot of the catalogue.
struct TButtonInfo
{
    QString Key;           // picture resource name, also the slot's name; empty: a free slot
    QString Hint;          // tool tip; several commands know their button by it
    QMenu *DropDown = nullptr; // the drop-down list of the buttons that have one
    bool ListAction = false;   // a list button whose plain click also inserts something
    bool Enabled = false;      // the button gets the slot's command
    QString OnClick;           // the main window's handler, by name
    int ImageIndex = 0;        // the slot's place in its page
    int HelpContext = 0;       // help topic (0: none)
};

namespace app {

constexpr int CataloguePages = 8;
constexpr int CataloguePageSize = 20;
constexpr int CatalogueSlots = CataloguePages * CataloguePageSize;
constexpr int CustomPage = 7;
// The strip shows positions 1..19 of a page; its twentieth button is never used.
constexpr int StripPositions = 19;

// A filled slot of the fixed pages.
struct CatalogueRow
{
    int slot;
    const char *key;
    const char *hint;
    const char *handler;
    int helpContext;
    bool dropDown;
    bool listAction;
};

extern const CatalogueRow CatalogueRows[];
extern const int CatalogueRowCount;

// The string numbers of the icon bar's page names, in page order.
extern const int CataloguePageNames[CataloguePages];

// A drop-down list of the icon bar: the hint of the button that opens it,
// the string numbers of its items' captions, the shortcuts of its first
// items, and the handler its items run.
struct DropDownList
{
    const char *hint;
    int count;
    int captions[14];
    const char *shortcuts[6];
    const char *handler;
};

extern const DropDownList DropDownLists[];
extern const int DropDownListCount;

// The list of the button whose hint is Hint; null for a button without one.
const DropDownList *FindDropDownList(const QString &Hint);

} // namespace app
