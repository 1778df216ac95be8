#pragma once

// The stored layout of the main window's menus and tool bar: every item's
// name, caption, shortcut, image index, handler and initial state, in menu
// order. The main window builds its menus from these tables and binds each
// item to the handler method of that name.

namespace app {

struct MenuItemLayout
{
    enum Kind { Item, Separator, RunTime };
    int depth;            // 0 = menu-bar entry (or top level of a pop-up)
    const char *name;     // component name
    Kind kind;            // RunTime: caption set by the program while it runs
    const char *caption;  // "&" marks the access key
    const char *shortcut; // as QKeySequence reads it, empty for none
    int image;            // image index (Tag): -1 menu-bar entry, -2 check or radio mark
    const char *handler;  // handler method name, empty for none
    const char *state;    // "disabled", "hidden", "ticked", "radio", "group 1", combined with ", "
};

struct ToolButtonLayout
{
    const char *name;
    int image;
    const char *hint;
    const char *handler;
    int helpContext;
};

extern const MenuItemLayout MainMenu1Layout[];
extern const int MainMenu1LayoutCount;
extern const MenuItemLayout PopupMenu1Layout[];
extern const int PopupMenu1LayoutCount;
extern const MenuItemLayout PopupMenu6Layout[];
extern const int PopupMenu6LayoutCount;
extern const MenuItemLayout PopupMenuLayout[];
extern const int PopupMenuLayoutCount;
extern const MenuItemLayout PopBarresLayout[];
extern const int PopBarresLayoutCount;
extern const ToolButtonLayout ToolBarLayout[];
extern const int ToolBarLayoutCount;

// The tool bar's groups: a bevel stands before the button at each of these
// positions of ToolBarLayout, named Bevel1.. in order.
extern const int ToolBarGroupStarts[];
extern const int ToolBarGroupStartCount;

// Captions that are numbered texts of the string table; the others are the
// program's own literals in the tables above.
struct CaptionString
{
    const char *name;
    int id;
};
extern const CaptionString MenuCaptionStrings[];
extern const int MenuCaptionStringCount;

} // namespace app
