// The main window's command vocabulary as the user sees it: the tool bar,
// the pictures of the tool buttons and the menus, the captions and hints,
// and the menu shortcuts.
//
// Menu shortcuts: an item's own shortcut only shows in its menu; one
// dispatcher per key decides which item the key runs. While the editor has
// the focus its pop-up menu's items come first, otherwise (or when the pop-up
// has no item for the key) the main menu's; the first item in menu order
// bound to the key is the one. Before it runs, the menu it belongs to is
// brought up to date as opening that menu would, and a disabled item
// takes the key without running.
//
// The items' own shortcuts still come alive while the menu bar holds the
// keyboard focus (after Alt alone, or while its entries are walked with the
// keys): there the window system finds two owners for the key, the item and
// the dispatcher, and would run neither. Whichever of them the key reaches,
// it goes to the dispatcher, once.

#include "app/main.h"

#include "app/MenuLayout.h"
#include "controls/FlatButton.h"
#include "controls/ImageList.h"
#include "controls/ImageMenus.h"
#include "platform/Bitmaps.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QToolButton>

#include <functional>

using platform::LoadStr;

namespace {

// Base names of the tool-button pictures, by image index.
const char *const MenusToolPictures[20] = {
    "new", "ouvrir", "save", "close", "newprj", "openprj", "saveprj", "closeprj", "print", "find",
    "couper", "copier", "coller", "undo", "redo", "NavInterne", "navext", "ftp", "fileman", "help",
};
// Menu pictures, by image index (the items' Tag).
const char *const MenusMenuPictures[24] = {
    "mnu_nouveau", "mnu_ouvrir", "mnu_fermer", "mnu_sauve", "mnu_print", "mnu_undo", "mnu_redo",
    "mnu_couper", "mnu_copier", "mnu_coller", "mnu_rechercher", "mnu_nouvprj", "mnu_ouvrirprj",
    "mnu_fermerprj", "mnu_sauveprj", "mnu_ouvrirtous", "mnu_netscape", "mnu_explorer", "mnu_navinterne",
    "mnu_navexterne", "mnu_ftpbrenlo", "mnu_help", "mnu_filemanager", "mnu_helpcontext",
};

// The pictures' old transparent colours: olive, and red for "help_hot".
const QColor MenusMaskOlive(0x80, 0x80, 0x00);
const QColor MenusMaskRed(0xFF, 0x00, 0x00);

// The items of a menu layout bound to Key, in menu order, visible ones only.
QAction *FirstBoundItem(const TMainForm *F, const app::MenuItemLayout *Items, int Count, const QKeySequence &Key)
{
    for (int i = 0; i < Count; ++i) {
        QAction *a = F->Item(QLatin1String(Items[i].name));
        if (a && a->isVisible() && !a->isSeparator() && a->shortcut() == Key)
            return a;
    }
    return nullptr;
}

// The menu-bar entry an item of the main menu is under.
const app::MenuItemLayout *TopLevelEntry(const QString &Name)
{
    const app::MenuItemLayout *top = nullptr;
    for (int i = 0; i < app::MainMenu1LayoutCount; ++i) {
        const app::MenuItemLayout &it = app::MainMenu1Layout[i];
        if (it.depth == 0)
            top = &it;
        if (Name == QLatin1String(it.name))
            return top;
    }
    return nullptr;
}

// Hands the key of every shortcut event of the objects it watches to one
// routine.
class MenusShortcutFunnel : public QObject
{
public:
    MenusShortcutFunnel(QObject *Parent, std::function<void(const QKeySequence &)> Dispatch)
        : QObject(Parent), m_dispatch(std::move(Dispatch))
    {
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Shortcut)
            return QObject::eventFilter(Watched, Event);
        // A copy: the command may rebuild the menus, this object with them.
        const auto dispatch = m_dispatch;
        dispatch(static_cast<QShortcutEvent *>(Event)->key());
        return true;
    }

private:
    std::function<void(const QKeySequence &)> m_dispatch;
};

} // namespace

// ----- Tool bar ---------------------------------------------------------------------------

TFlatButton *TMainForm::ToolButton(const QString &Name) const { return Panel4->findChild<TFlatButton *>(Name); }

void TMainForm::BuildToolBar()
{
    ilDisabled = new TImageList(21, 21, this);
    ilGray = new TImageList(21, 21, this);
    ilHot = new TImageList(21, 21, this);
    auto *tools = static_cast<QHBoxLayout *>(Panel4->layout());
    auto *right = static_cast<QHBoxLayout *>(Panel6->layout());
    int pos = 0;
    int group = 0;
    QFrame *ftpBevel = nullptr;
    for (int i = 0; i < app::ToolBarLayoutCount; ++i) {
        const app::ToolButtonLayout &b = app::ToolBarLayout[i];
        if (group < app::ToolBarGroupStartCount && i == app::ToolBarGroupStarts[group]) {
            ++group;
            auto *bevel = new QFrame(Panel4);
            bevel->setObjectName(QStringLiteral("Bevel%1").arg(group));
            bevel->setFrameShape(QFrame::VLine);
            bevel->setFrameShadow(QFrame::Sunken);
            bevel->setFixedSize(2, 23);
            tools->insertSpacing(pos++, 3);
            tools->insertWidget(pos++, bevel);
            tools->insertSpacing(pos++, 3);
            if (QLatin1String(b.name) == QLatin1String("BtnFTPStart"))
                ftpBevel = bevel;
        }
        const QString name = QLatin1String(b.name);
        auto *action = new QAction(QString::fromUtf8(b.hint), this);
        action->setObjectName(name);
        action->setToolTip(QString::fromUtf8(b.hint));
        action->setProperty("imageIndex", b.image);
        action->setProperty("helpContext", b.helpContext);
        BindAction(action, QLatin1String(b.handler));
        m_actions.insert(name, action);
        const bool atRight = name == QLatin1String("Explorerbtn") || name == QLatin1String("AideBtn");
        auto *button = new TFlatButton(atRight ? Panel6 : Panel4);
        button->setObjectName(name);
        button->setFixedSize(28, 25);
        button->SetOptions(TFlatButton::boShowBevel | TFlatButton::boShowDownPattern);
        button->SetImages(ilGray);
        button->SetHotImages(ilHot);
        button->SetDisabledImages(ilDisabled);
        button->SetImageIndex(b.image);
        button->SetHelpContext(b.helpContext);
        button->SetAction(action);
        if (atRight)
            right->addWidget(button);
        else
            tools->insertWidget(pos++, button);
    }
    // The FTP button and its bevel show once an FTP program is configured.
    QAction *ftp = Item(QStringLiteral("BtnFTPStart"));
    ftp->setVisible(false);
    if (ftpBevel) {
        ftpBevel->hide();
        connect(ftp, &QAction::changed, ftpBevel, [ftp, ftpBevel] { ftpBevel->setVisible(ftp->isVisible()); });
    }
}

// ----- Pictures ---------------------------------------------------------------------------

void TMainForm::LoadImageLists()
{
    // The tool buttons: grey at rest, coloured under the mouse, embossed
    // when disabled. A missing picture leaves its list shorter.
    ilDisabled->Clear();
    ilGray->Clear();
    ilHot->Clear();
    for (const char *name : MenusToolPictures)
        ilDisabled->AddResource(QLatin1String(name) + QStringLiteral("_Disabled"), MenusMaskOlive);
    for (const char *name : MenusToolPictures)
        ilGray->AddResource(QLatin1String(name) + QStringLiteral("_Grayed"), MenusMaskOlive);
    for (const char *name : MenusToolPictures) {
        const QString base = QLatin1String(name);
        ilHot->AddResource(base + QStringLiteral("_hot"), base == QLatin1String("help") ? MenusMaskRed : MenusMaskOlive);
    }
    // The preview strip's maximise button.
    MaxBtn->setIcon(QIcon(platform::LoadBitmapResource(QStringLiteral("BMP_MAXIMIZE"))));
    MaxBtn->setProperty("glyph", QStringLiteral("BMP_MAXIMIZE"));

    // The menus.
    if (!ilMenu) {
        ilMenu = new TImageList(16, 16, this);
        ilMenuDisabled = new TImageList(16, 16, this);
    }
    ilMenu->Clear();
    ilMenuDisabled->Clear();
    for (const char *name : MenusMenuPictures)
        ilMenu->AddResource(QLatin1String(name), MenusMaskOlive);
    for (int i = 0; i < 24; ++i) {
        const QString name = QLatin1String(MenusMenuPictures[i]);
        ilMenuDisabled->AddResource(i == 23 ? name : name + QStringLiteral("_disabled"), MenusMaskOlive);
    }
    if (!ImageMenu) {
        ImageMenu = new TImageMenu(this);
        ImageMenu->SetImages(ilMenu);
        ImageMenu->SetDisabledImages(ilMenuDisabled);
        ImageMenu->SetMenu(MainMenu1);
    }
}

// ----- Captions and shortcuts ------------------------------------------------------------------

void TMainForm::SetMenuCaptions()
{
    // The tool buttons' hints replace whatever the buttons held.
    for (int i = 0; i < app::ToolBarLayoutCount; ++i) {
        const app::ToolButtonLayout &b = app::ToolBarLayout[i];
        if (QAction *a = Item(QLatin1String(b.name)))
            a->setToolTip(QString::fromUtf8(b.hint));
    }
    // The captions that are texts of the string table.
    for (int i = 0; i < app::MenuCaptionStringCount; ++i) {
        const app::CaptionString &c = app::MenuCaptionStrings[i];
        if (QAction *a = Item(QLatin1String(c.name)))
            a->setText(LoadStr(c.id));
    }
}

void TMainForm::SetMenuShortcuts()
{
    const struct
    {
        const char *item;
        const char *key;
    } keys[] = {
        {"Gras1", "Ctrl+B"},
        {"BR11", "Ctrl+R"},
        {"ImageRapide1", "Ctrl+G"},
        {"Lienexternerapide1", "Ctrl+Shift+G"},
        {"AlignLeft1", "Ctrl+Shift+L"},
        {"AlignRight1", "Ctrl+Shift+R"},
    };
    for (const auto &k : keys)
        Item(QLatin1String(k.item))->setShortcut(QKeySequence::fromString(QLatin1String(k.key)));
    Item(QStringLiteral("RfrenceJavascript1"))->setVisible(false);
    RouteShortcuts();
}

bool TMainForm::EditorHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (MDIClient->isAncestorOf(focus) || focus == TabSet2);
}

QAction *TMainForm::ShortcutTarget(const QKeySequence &Key) const
{
    if (Key.isEmpty())
        return nullptr;
    if (EditorHasFocus())
        if (QAction *a = FirstBoundItem(this, app::PopupMenu1Layout, app::PopupMenu1LayoutCount, Key))
            return a;
    return FirstBoundItem(this, app::MainMenu1Layout, app::MainMenu1LayoutCount, Key);
}

void TMainForm::RunShortcut(const QKeySequence &Key)
{
    QAction *item = ShortcutTarget(Key);
    if (!item)
        return;
    Q_EMIT shortcutDispatched(item);
    // The menu the item belongs to is brought up to date first.
    QPointer<QAction> target = item;
    if (FirstBoundItem(this, app::PopupMenu1Layout, app::PopupMenu1LayoutCount, Key) == item && EditorHasFocus())
        RunHandler(QStringLiteral("PopupMenu1Popup"), PopupMenu1);
    else if (const app::MenuItemLayout *top = TopLevelEntry(item->objectName()))
        RunHandler(QLatin1String(top->handler), Submenu(QLatin1String(top->name)));
    if (target && target->isEnabled())
        target->trigger();
}

void TMainForm::RouteShortcuts()
{
    if (!m_shortcutFunnel)
        m_shortcutFunnel = new MenusShortcutFunnel(this, [this](const QKeySequence &Key) { RunShortcut(Key); });
    QObject *funnel = m_shortcutFunnel;
    QStringList keys;
    auto collect = [&](const app::MenuItemLayout *Items, int Count) {
        for (int i = 0; i < Count; ++i) {
            QAction *a = Item(QLatin1String(Items[i].name));
            if (!a || a->shortcut().isEmpty())
                continue;
            // Shown in the menu; the dispatcher of its key runs it.
            a->setShortcutContext(Qt::WidgetShortcut);
            a->removeEventFilter(funnel);
            a->installEventFilter(funnel);
            const QString key = a->shortcut().toString(QKeySequence::PortableText);
            if (!keys.contains(key))
                keys << key;
        }
    };
    collect(app::MainMenu1Layout, app::MainMenu1LayoutCount);
    collect(app::PopupMenu1Layout, app::PopupMenu1LayoutCount);
    collect(app::PopBarresLayout, app::PopBarresLayoutCount);

    for (auto it = m_shortcutRoutes.begin(); it != m_shortcutRoutes.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        removeAction(it.value());
        delete it.value();
        it = m_shortcutRoutes.erase(it);
    }
    for (const QString &key : std::as_const(keys)) {
        if (m_shortcutRoutes.contains(key))
            continue;
        auto *route = new QAction(this);
        route->setObjectName(QStringLiteral("ShortcutRoute"));
        const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
        route->setShortcut(sequence);
        route->setShortcutContext(Qt::WindowShortcut);
        connect(route, &QAction::triggered, this, [this, sequence] { RunShortcut(sequence); });
        route->installEventFilter(funnel);
        addAction(route);
        m_shortcutRoutes.insert(key, route);
    }
}
