/*
 * Builds the main window and brings it to its starting state. The constructor runs BuildLayout,
 * BuildMenus and FormCreate in that order, because the last uses the widgets of the first and the
 * actions of the second. BuildMenu turns flat layout tables into menus and enters their items by
 * name in m_actions and m_menus, where Item and Submenu find them. Commands are bound by handler
 * name through the meta-object, so a table can name a handler the class does not have.
 * CreateWebBrowser leaves WebBrowser null when the engine cannot serve.
 */
#include "app/main.h"

#include "app/CharacterBar.h"
#include "app/CustomButtons.h"
#include "app/MenuLayout.h"
#include "app/PreviewPageWriter.h"
#include "controls/CaptionButton.h"
#include "controls/FlatButton.h"
#include "controls/ScrollPanel.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/HelpMode.h"
#include "platform/IniFile.h"
#include "platform/InputBlocker.h"
#include "platform/ProgramFolder.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/TimeTrace.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPainter>
#include <QProgressBar>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using platform::LoadStr;

TMainForm *MainForm = nullptr;

namespace {

// A negative Height leaves the height to the layout; zero or more fixes it, so 0 would give a
// panel of no height rather than a free one.
QWidget *Panel(QWidget *Parent, const char *Name, int Height = -1)
{
    auto *w = new QWidget(Parent);
    w->setObjectName(QLatin1String(Name));
    if (Height >= 0)
        w->setFixedHeight(Height);
    return w;
}

// The small glyphs of the preview strip's buttons, drawn here: the style's
// own pictures are files whose reading, the first time, loads every image
// format module of the toolkit, at a cost to the start that the strip does
// not need.
QIcon TitleGlyph(QStyle::StandardPixmap Icon, const QColor &Colour)
{
    // The picture has 24 by 24 pixels but is drawn in units of 12 by 12, doubled by the scale
    // below. With the pixel ratio of 2 set at the end it measures 24 / 2 = 12, the icon size
    // TitleButton asks for.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    QPen pen(Colour, 1.4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    switch (Icon) {
    case QStyle::SP_TitleBarMinButton:
        p.drawLine(QPointF(3, 9), QPointF(9, 9));
        break;
    case QStyle::SP_TitleBarMaxButton:
        p.drawRect(QRectF(2.5, 2.5, 7, 7));
        p.drawLine(QPointF(2.5, 3.5), QPointF(9.5, 3.5));
        break;
    case QStyle::SP_TitleBarCloseButton:
        p.drawLine(QPointF(3, 3), QPointF(9, 9));
        p.drawLine(QPointF(9, 3), QPointF(3, 9));
        break;
    default: { // reload: a circle's arrow
        // Angles are in sixteenths of a degree, counter-clockwise: the arc starts at 80 degrees
        // and sweeps 290, ending at 370, that is 10. The gap of 70 degrees at the upper right
        // leaves room for the arrow head, which sits on the arc's start.
        p.drawArc(QRectF(2.5, 2.5, 7, 7), 80 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Colour);
        const QPointF head[] = {QPointF(6.2, 0.6), QPointF(9.4, 2.9), QPointF(6.2, 5.0)};
        p.drawPolygon(head, 3);
        break;
    }
    }
    p.end();
    // Set only after the drawing: a painter opened on a pixmap of ratio 2 scales by itself, and
    // p.scale(2, 2) would then double the glyph once more.
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

QToolButton *TitleButton(QWidget *Parent, const char *Name, QStyle::StandardPixmap Icon, const QString &Tip)
{
    auto *b = new QToolButton(Parent);
    b->setObjectName(QLatin1String(Name));
    b->setAutoRaise(true);
    // The glyph's colour is taken from the parent's palette at this moment and becomes part of the
    // picture.
    b->setIcon(TitleGlyph(Icon, Parent->palette().color(QPalette::ButtonText)));
    b->setIconSize(QSize(12, 12));
    b->setFixedSize(18, 16);
    b->setToolTip(Tip);
    return b;
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    // Set before anything is built, so that code called during the construction can already reach
    // the window through the global.
    MainForm = this;
    PreviewWriter = std::make_unique<app::TPreviewPageWriter>();
    setObjectName(QStringLiteral("MainForm"));
    setGeometry(160, 92, 640, 480);
    BuildLayout();
    platform::TraceTime("main window: layout built");
    BuildMenus();
    platform::TraceTime("main window: menus built");
    FormCreate(this);
}

TMainForm::~TMainForm()
{
    // The preview's writes may still call back into the window.
    PreviewWriter.reset();
    m_blocker.reset();
    // Cleared only while it still points here: a main window constructed later has put itself in
    // the global and must stay there.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::BuildLayout()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Tool bar.
    Panel4 = Panel(central, "Panel4", 29);
    auto *tools = new QHBoxLayout(Panel4);
    tools->setContentsMargins(2, 1, 2, 1);
    tools->setSpacing(0);
    tools->addStretch(1);
    Panel6 = Panel(Panel4, "Panel6");
    auto *right = new QHBoxLayout(Panel6);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    tools->addWidget(Panel6);
    Panel4->setContextMenuPolicy(Qt::CustomContextMenu);
    // PopBarres is still null when this is connected. The lambda captures the window and reads the
    // member at the click, by which time BuildMenus has filled it. The position arrives in
    // Panel4's coordinates, while popup wants those of the screen.
    connect(Panel4, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopBarresPopup(PopBarres);
        PopBarres->popup(Panel4->mapToGlobal(pos));
    });
    v->addWidget(Panel4);

    // Icon bar.
    BarreIconesPnl = Panel(central, "BarreIconesPnl", 56);
    auto *icons = new QVBoxLayout(BarreIconesPnl);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(0);
    Tabs = new QTabBar(BarreIconesPnl);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->setFixedHeight(21);
    Tabs->setExpanding(false);
    Tabs->setDrawBase(false);
    icons->addWidget(Tabs);
    // Has to run before the next line, which puts ScrollingWindow1 into the layout.
    BuildIconBar();
    icons->addWidget(ScrollingWindow1, 1);
    connect(Tabs, &QTabBar::currentChanged, this, [this] { TabsChange(Tabs); });
    v->addWidget(BarreIconesPnl);

    // Document tabs, ruler and special-character bar.
    Panel3 = Panel(central, "Panel3", 45);
    auto *docs = new QVBoxLayout(Panel3);
    docs->setContentsMargins(0, 0, 0, 0);
    docs->setSpacing(0);
    TabSet2 = new TImageTabControl(Panel3);
    TabSet2->setObjectName(QStringLiteral("TabSet2"));
    TabSet2->setFixedHeight(22);
    TabSet2->setExpanding(false);
    TabSet2->setContextMenuPolicy(Qt::CustomContextMenu);
    TabSet2->setMouseTracking(true);
    TabSet2->installEventFilter(this);
    docs->addWidget(TabSet2);
    Ruler = Panel(Panel3, "Ruler", 23);
    // A plain child widget does not paint its palette's background unless this is on, so the white
    // set below needs it to show.
    Ruler->setAutoFillBackground(true);
    QPalette rp = Ruler->palette();
    rp.setColor(QPalette::Window, Qt::white);
    Ruler->setPalette(rp);
    docs->addWidget(Ruler);
    v->addWidget(Panel3);

    // PnlChar1 and PnlChar2 belong to no layout: they keep the size given here and can lie over
    // the other widgets wherever they are moved.
    PnlChar1 = new QLabel(central);
    PnlChar1->setObjectName(QStringLiteral("PnlChar1"));
    PnlChar1->setGeometry(0, 0, 32, 35);
    PnlChar1->hide();
    PnlChar2 = new QLabel(central);
    PnlChar2->setObjectName(QStringLiteral("PnlChar2"));
    PnlChar2->setGeometry(0, 0, 32, 35);
    PnlChar2->hide();

    // Documents above, preview panel (with the status bar) below.
    Splitter = new QSplitter(Qt::Vertical, central);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    MDIClient = new QMdiArea(Splitter);
    MDIClient->setObjectName(QStringLiteral("MDIClient"));
    MDIClient->setBackground(QColor(Qt::gray));
    MDIClient->setViewMode(QMdiArea::SubWindowView);

    BrowserPnl = Panel(Splitter, "BrowserPnl");
    auto *bp = new QVBoxLayout(BrowserPnl);
    bp->setContentsMargins(0, 0, 0, 0);
    bp->setSpacing(0);
    Panel5 = Panel(BrowserPnl, "Panel5", 18);
    auto *strip = new QHBoxLayout(Panel5);
    strip->setContentsMargins(2, 0, 2, 0);
    strip->setSpacing(2);
    Image2 = new QLabel(Panel5);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setCursor(Qt::SizeVerCursor);
    Image2->setAutoFillBackground(true);
    Image2->installEventFilter(this);
    LblRes = new QLabel(Panel5);
    LblRes->setObjectName(QStringLiteral("LblRes"));
    LblRes->setCursor(Qt::PointingHandCursor);
    LblRes->installEventFilter(this);
    Panel1 = Panel(Panel5, "Panel1");
    auto *p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    RefreshBtn = TitleButton(Panel1, "RefreshBtn", QStyle::SP_BrowserReload, QString());
    p1->addWidget(RefreshBtn);
    Panel2 = Panel(Panel5, "Panel2");
    auto *p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->setSpacing(0);
    MinBtn = TitleButton(Panel2, "MinBtn", QStyle::SP_TitleBarMinButton, QString());
    MaxBtn = TitleButton(Panel2, "MaxBtn", QStyle::SP_TitleBarMaxButton, QString());
    SpeedButton2 = TitleButton(Panel2, "SpeedButton2", QStyle::SP_TitleBarCloseButton, QString());
    p2->addWidget(MinBtn);
    p2->addWidget(MaxBtn);
    p2->addWidget(SpeedButton2);
    strip->addWidget(Image2, 1);
    strip->addWidget(LblRes);
    strip->addWidget(Panel1);
    strip->addWidget(Panel2);
    connect(MinBtn, &QToolButton::clicked, this, [this] { MinBtnMouseUp(MinBtn); });
    connect(MaxBtn, &QToolButton::clicked, this, [this] { MinBtnMouseUp(MaxBtn); });
    bp->addWidget(Panel5);

    HTMLPnl = Panel(BrowserPnl, "HTMLPnl");
    auto *html = new QVBoxLayout(HTMLPnl);
    html->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the viewer area all the height left by the title strip (18), the
    // status bar (19) and, while it shows, the gauge panel (19).
    bp->addWidget(HTMLPnl, 1);
    // The built-in viewer, placed by the size menu rather than a layout.
    HTML1 = new renderer::TFramesetViewer(HTMLPnl);
    HTML1->setObjectName(QStringLiteral("HTML1"));
    HTML1->SetHistoryMaxCount(5);
    HTML1->SetDefBackground(QColor(0xC0, 0xC0, 0xC0));
    HTML1->hide();

    GaugePn = Panel(BrowserPnl, "GaugePn", 19);
    auto *gauge = new QHBoxLayout(GaugePn);
    gauge->setContentsMargins(2, 1, 2, 1);
    gauge->addStretch(1);
    Gauge = new QProgressBar(GaugePn);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setFixedWidth(254);
    gauge->addWidget(Gauge);
    GaugePn->hide();
    bp->addWidget(GaugePn);

    StatusBar1 = new platform::TStatusBar(BrowserPnl);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->AddPanel(140);
    StatusBar1->AddPanel(60, platform::TStatusBar::Center);
    StatusBar1->AddPanel(60, platform::TStatusBar::Center);
    StatusBar1->AddPanel(50);
    bp->addWidget(StatusBar1);

    // Both widgets already have the splitter as parent; adding a widget again moves it to the end.
    // Adding the two in this order fixes the documents at index 0 and the preview at index 1, the
    // indexes the stretch factors use.
    Splitter->addWidget(MDIClient);
    Splitter->addWidget(BrowserPnl);
    // A change of the window's height goes to the documents; the preview keeps its own height.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // The splitter reports moves of its handle here, and the new height becomes the stored
    // ViewerHeight. While SavedBrowserHeight is not 0, or the panel is hidden, the present height
    // is not recorded and ViewerHeight keeps its earlier value.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        if (BrowserPnl->isVisible() && SavedBrowserHeight == 0)
            ViewerHeight = quint16(BrowserPnl->height());
    });
    v->addWidget(Splitter, 1);
    setCentralWidget(central);
    BuildDocumentBars();

    // All panels start hidden; the settings and the first document show them.
    Panel4->hide();
    BarreIconesPnl->hide();
    Panel3->hide();
    BrowserPnl->hide();
    // The preview's title strip and engine panel show when the preview does.
    Panel5->hide();
    HTMLPnl->hide();
    setAcceptDrops(true);
}

// A menu as a flat list in display order, where an item's children are the deeper items directly
// after it. The type must stay in the global namespace: main.h names it in BuildMenu's parameter,
// which declares it there, and a struct inside the unnamed namespace would be a different type.
struct MenuBuildSource
{
    const app::MenuItemLayout *items;
    int count;
};

// Null for an unknown name. FormCreate uses the result for mnuCarSpeciaux without a check, so that
// name has to stay in the layouts.
QAction *TMainForm::Item(const QString &Name) const { return m_actions.value(Name); }

// Finds only items that had children when they were built; for a plain item the result is null,
// although Item knows it.
QMenu *TMainForm::Submenu(const QString &Name) const { return m_menus.value(Name); }

bool TMainForm::HasHandler(const QString &Handler) const
{
    if (Handler.isEmpty())
        return false;
    // The meta-object is searched by normalised signature, such as "File1Click(QObject*)", without
    // blanks. It lists slots, signals and invokable methods only, so a handler moved out of the
    // slots sections of main.h would count as not built.
    const QByteArray sig = Handler.toLatin1() + "(QObject*)";
    return metaObject()->indexOfMethod(sig.constData()) >= 0;
}

bool TMainForm::RunHandler(const QString &Handler, QObject *Sender)
{
    if (!HasHandler(Handler))
        return false;
    // The direct connection runs the handler before this returns. The result tells that the call
    // was made, not whether the command achieved anything.
    return QMetaObject::invokeMethod(this, Handler.toLatin1().constData(), Qt::DirectConnection,
                                     Q_ARG(QObject *, Sender));
}

void TMainForm::BindAction(QAction *Action, const QString &Handler)
{
    if (Handler.isEmpty())
        return;
    // Stored before the check, so an action whose handler does not exist still carries the
    // handler's name.
    Action->setProperty("handler", Handler);
    if (!HasHandler(Handler)) {
        // Its command is not built: the item shows, but cannot be chosen.
        Action->setEnabled(false);
        Action->setProperty("unbuilt", true);
        return;
    }
    // The action itself is passed as Sender, which lets one handler serve several items. With the
    // window as context, the connection ends when the window goes.
    connect(Action, &QAction::triggered, this, [this, Action, Handler] { RunHandler(Handler, Action); });
}

QMenu *TMainForm::BuildMenu(QWidget *Owner, const MenuBuildSource &Source)
{
    auto *root = new QMenu(Owner);
    // Position d of the stack holds the menu that receives items of depth d; the root is at 0 and
    // is never removed, as long as no depth is negative.
    QList<QMenu *> stack{root};
    QHash<QMenu *, QActionGroup *> radioGroups;
    for (int i = 0; i < Source.count; ++i) {
        const app::MenuItemLayout &it = Source.items[i];
        const QString name = QLatin1String(it.name);
        const QString state = QLatin1String(it.state);
        // Closes the submenus that ended before this item. After an item of depth 2 the stack
        // holds three menus; an item of depth 0 then removes two and lands in the root. Depth may
        // grow by only one step at a time, or the item would land in the nearest open menu.
        while (stack.size() > it.depth + 1)
            stack.removeLast();
        QMenu *parentMenu = stack.last();
        // Nothing in the table marks a submenu: an item becomes one when the next item lies
        // deeper. The bound check comes first, so the last item never reads past the table.
        const bool hasChildren = i + 1 < Source.count && Source.items[i + 1].depth > it.depth;
        QAction *action = nullptr;
        if (it.kind == app::MenuItemLayout::Separator) {
            action = parentMenu->addSeparator();
        } else if (hasChildren) {
            QMenu *sub = parentMenu->addMenu(QString::fromUtf8(it.caption));
            sub->setObjectName(name);
            m_menus.insert(name, sub);
            action = sub->menuAction();
            // Tests the first character, so the table's handler and shortcut strings must be
            // empty, not null, when there is none.
            if (*it.handler)
                action->setProperty("handler", QLatin1String(it.handler));
            stack << sub;
            // Choosing a submenu's title runs no command, so its handler is normally only recorded
            // as a property. These three run each time their submenu is about to open, before it
            // is shown.
            if (QLatin1String(it.handler) == QLatin1String("File1Click")
                || QLatin1String(it.handler) == QLatin1String("Options1Click")
                || QLatin1String(it.handler) == QLatin1String("PopupMenu1Popup")) {
                const QString handler = QLatin1String(it.handler);
                connect(sub, &QMenu::aboutToShow, this, [this, sub, handler] { RunHandler(handler, sub); });
            }
        } else {
            action = parentMenu->addAction(QString::fromUtf8(it.caption));
            BindAction(action, QLatin1String(it.handler));
        }
        action->setObjectName(name);
        action->setProperty("imageIndex", it.image);
        if (*it.shortcut)
            action->setShortcut(QKeySequence::fromString(QLatin1String(it.shortcut)));
        // States are looked for as parts of the text, so one item can combine several, such as
        // hidden and radio. They only ever disable: an item that BindAction switched off for want
        // of a handler is not enabled again here.
        if (state.contains(QLatin1String("disabled")))
            action->setEnabled(false);
        if (state.contains(QLatin1String("hidden")))
            action->setVisible(false);
        // A radio item without "ticked" is made checkable too, but starts unchecked.
        if (state.contains(QLatin1String("ticked")) || state.contains(QLatin1String("radio"))) {
            action->setCheckable(true);
            action->setChecked(state.contains(QLatin1String("ticked")));
        }
        if (state.contains(QLatin1String("radio"))) {
            // The reference creates a null entry at a menu's first radio item, which is then
            // filled. There is one exclusive group per menu, so radio items separated by a
            // separator still switch each other off.
            QActionGroup *&g = radioGroups[parentMenu];
            if (!g)
                g = new QActionGroup(parentMenu);
            g->addAction(action);
        }
        // Names share one table across all the menus built: an item whose name was used before
        // replaces the earlier one for Item.
        m_actions.insert(name, action);
    }
    return root;
}

void TMainForm::BuildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // This root menu is never shown itself, but it must live as long as the window. The menu bar
    // only refers to its actions and does not own them; the window, as parent, frees the root.
    QMenu *main = BuildMenu(this, {app::MainMenu1Layout, app::MainMenu1LayoutCount});
    for (QAction *a : main->actions())
        MainMenu1->addAction(a);

    PopupMenu1 = BuildMenu(this, {app::PopupMenu1Layout, app::PopupMenu1LayoutCount});
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // A pop-up's root has no entry in its own layout table, so BuildMenu cannot connect its
    // opening; that is done here.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { RunHandler(QStringLiteral("PopupMenu1Popup"), PopupMenu1); });
    PopupMenu6 = BuildMenu(this, {app::PopupMenu6Layout, app::PopupMenu6LayoutCount});
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    connect(PopupMenu6, &QMenu::aboutToShow, this, [this] { PopupMenu6Popup(PopupMenu6); });
    PopBarres = BuildMenu(this, {app::PopBarresLayout, app::PopBarresLayoutCount});
    PopBarres->setObjectName(QStringLiteral("PopBarres"));
    PopupMenu = BuildMenu(this, {app::PopupMenuLayout, app::PopupMenuLayoutCount});
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));

    BuildToolBar();

    // The help button beside the window's title: at the menu bar's corner.
    CaptionBtnHelp = TCaptionButton::HelpButton(this);
    CaptionBtnHelp->PlaceInMenuBar(MainMenu1);
    CaptionBtnHelp->OnClick = [this](QObject *Sender) { CaptionBtnHelpClick(Sender); };
    // The help mode's click in this window is FormMouseDown's.
    platform::HelpMode::SetClickHandler(this, [this](const QPoint &At) {
        // The help mode gives only a position, so the click is passed on as a left press without
        // modifiers.
        FormMouseDown(this, Qt::LeftButton, Qt::NoModifier, At.x(), At.y());
    });
}

void TMainForm::FormCreate(QObject *Sender)
{
    // 1. The special-character bar.
    PnlChar1->setProperty("Tag", 0);
    StringGrid1->setProperty("Tag", 0);
    // Fills row 0 with the texts of positions 0 to 95. The table takes the cells over but does not
    // grow for them, so it must already have that row and 96 columns.
    for (int k = 0; k < 96; ++k) {
        auto *cell = new QTableWidgetItem(app::CharacterBarText(k));
        cell->setTextAlignment(Qt::AlignCenter);
        StringGrid1->setItem(0, k, cell);
    }
    // 2.
    Closing = false;
    CancelRequested = false;
    // 3. Files dropped from the file manager (setAcceptDrops in the layout).
    OpeningProjectFiles = false;
    // 4. The document tabs' pictures.
    TabImages = new TImageList(11, 11, this);
    TabImages->AddResource(QStringLiteral("BMP_BULLET"), QColor(0x80, 0x80, 0x80));
    TabSet2->SetImages(TabImages);
    // The character bar's switch shows a tick when on (stored without one).
    Item(QStringLiteral("mnuCarSpeciaux"))->setCheckable(true);
    // 5. Hints: shown by the event filter below the mouse cursor.
    qApp->installEventFilter(this);
    // 6.
    CloseInProgress = false;
    // Stays null until CreateWebBrowser near the end, so the steps between see a window without an
    // engine.
    WebBrowser = nullptr;
    // 7, 12, 17, 18. Pictures of the tool buttons, the menus and the preview
    // strip; the main menu shows its pictures.
    LoadImageLists();
    platform::TraceTime("main window: pictures loaded");
    // 8. The icon-bar pages.
    for (int id : app::CataloguePageNames)
        Tabs->addTab(LoadStr(id));
    // 9.
    FillButtonCatalogue();
    // Adding the first tab made it current and so already ran TabsChange, before the catalogue was
    // filled. This call runs it again with the buttons in place; moved above FillButtonCatalogue
    // it would gain nothing.
    TabsChange(Sender);
    platform::TraceTime("main window: icon bar filled");
    // 10.
    SetMenuShortcuts();
    // 11. The icon-bar buttons' cursor.
    for (TFlatButton *b : ExplorerButtons)
        b->setCursor(platform::LoadCursorResource(QStringLiteral("CURSOR_1")));
    // 13.
    setWindowTitle(QStringLiteral("Tavrion"));
    // 14, 16. Tool-button hints and menu captions.
    SetMenuCaptions();
    // 15.
    StatusBar1->SetPanelText(2, LoadStr(7684));
    // 19.
    InsertMode = true;
    ExternalPreviewFile.clear();
    InternalPreviewFile.clear();
    // 20.
    InitialiseValeursDuProjet();
    // 21.
    LastBeginTags.clear();
    LastEndTags.clear();
    // 22.
    ReadCustomButtons();
    platform::TraceTime("main window: custom buttons read");
    // 23.
    CreateWebBrowser();
    // Comes after CreateWebBrowser, when WebBrowser is settled: either null or a control that
    // passed its probe.
    SetUpPreviewPanel();
    // The help file of the main window.
    platform::Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/help95.hlp"));
}

void TMainForm::ReadCustomButtons()
{
    const TIniFile ini(platform::ProgramIniFile());
    ReadCustomButtonsFrom(ini, CustomButtons);
    // The error can be asked for only after the reading. It is reported but does not end the
    // start: the menus below are updated in either case, from whatever CustomButtons then holds.
    if (!ini.LastError().isEmpty())
        platform::MessageBox(QStringLiteral("%1\n%2").arg(platform::ProgramIniFile(), ini.LastError()),
                             LoadStr(5000), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    UpdateCustomMenus();
}

void TMainForm::CreateWebBrowser()
{
    // Declared outside the try block so that the catch can free a control that was made but failed
    // its probe; when the creation itself threw, this is still null and the delete does nothing.
    platform::WebBrowserControl *browser = nullptr;
    try {
        browser = platform::CreateWebBrowserControl(HTMLPnl);
        if (!browser) {
            WebBrowser = nullptr;
            return;
        }
        // In the preview panel, placed by the size menu rather than a layout.
        browser->setVisible(false);
        (void)browser->Busy(); // probe: throws when the engine cannot serve
        // Assigned only after the probe, so that other code does not find a control here that
        // failed it.
        WebBrowser = browser;
        // An engine that dies hands the preview over; told after the engine's
        // own report is done.
        connect(browser, &platform::WebBrowserControl::EngineFailed, browser, [this, browser] {
            // The call is queued, so WebBrowser may have changed by the time it runs; a report
            // from a control no longer in use is ignored. With the control as context, a report
            // still waiting is dropped when the control is deleted.
            if (WebBrowser == browser)
                BrowserControlFailed();
        }, Qt::QueuedConnection);
    } catch (...) {
        // Whatever was thrown ends here, and the window's start goes on without a browser control.
        delete browser;
        WebBrowser = nullptr;
    }
}
