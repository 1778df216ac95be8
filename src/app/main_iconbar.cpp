// The icon bar: a tabbed strip of flat picture buttons re-labelled for each
// page from the button catalogue, the drop-down lists of its list buttons,
// the custom buttons' page, and the help mode that shows a control's help
// topic as a pop-up.

#include "app/main.h"

#include "app/CommandSender.h"
#include "controls/CaptionButton.h"
#include "controls/FlatButton.h"
#include "controls/ImageList.h"
#include "controls/ScrollPanel.h"
#include "platform/Help.h"
#include "platform/HelpMode.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>

using platform::LoadStr;

namespace {

// The pictures' old transparent colour, olive.
const QColor IconBarMask(0x80, 0x80, 0x00);

constexpr int IconBarButtonWidth = 30;
constexpr int IconBarButtonHeight = 27;

// A strip button whose command is not built is disabled, but its list still
// drops down: the right button's release reaches its handler all the same.
class IconBarDisabledDropDown : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        auto *b = qobject_cast<TFlatButton *>(Watched);
        if (b && !b->isEnabled() && Event->type() == QEvent::MouseButtonRelease && b->OnMouseUp) {
            const auto *m = static_cast<QMouseEvent *>(Event);
            if (m->button() == Qt::RightButton) {
                const QPoint at = m->position().toPoint();
                b->OnMouseUp(b, m->button(), m->modifiers(), at.x(), at.y());
                return true;
            }
        }
        return false;
    }
};

} // namespace

void TMainForm::BuildIconBar()
{
    ilTabs = new TImageList(21, 21, this);
    ilTabsDisabled = new TImageList(21, 21, this);
    ScrollingWindow1 = new TScrollingWindow(BarreIconesPnl);
    ScrollingWindow1->setObjectName(QStringLiteral("ScrollingWindow1"));
    auto *dropDowns = new IconBarDisabledDropDown(this);
    for (int k = 1; k <= 20; ++k) {
        auto *b = new TFlatButton(ScrollingWindow1);
        b->setObjectName(QStringLiteral("ExplorerButton%1").arg(k));
        b->setGeometry(2 + (k - 1) * IconBarButtonWidth, 4, IconBarButtonWidth, IconBarButtonHeight);
        b->SetOptions(TFlatButton::boShowBevel | TFlatButton::boShowDownPattern);
        b->SetImages(ilTabs);
        b->SetHotImages(ilTabs);
        b->SetDisabledImages(ilTabsDisabled);
        b->SetImageIndex(k - 1);
        b->hide();
        b->installEventFilter(dropDowns);
        ExplorerButtons[size_t(k - 1)] = b;
    }
}

void TMainForm::FillButtonCatalogue()
{
    for (int slot = 0; slot < app::CustomPage * app::CataloguePageSize; ++slot) {
        TButtonInfo info;
        info.Enabled = true;
        info.ImageIndex = slot % app::CataloguePageSize;
        ButtonCatalogue[size_t(slot)] = info;
    }
    for (int i = 0; i < app::CatalogueRowCount; ++i) {
        const app::CatalogueRow &row = app::CatalogueRows[i];
        TButtonInfo &info = ButtonCatalogue[size_t(row.slot)];
        info.Key = QLatin1String(row.key);
        info.Hint = QString::fromUtf8(row.hint);
        info.DropDown = row.dropDown ? PopupMenu : nullptr;
        info.ListAction = row.listAction;
        info.OnClick = QLatin1String(row.handler);
        info.HelpContext = row.helpContext;
    }
}

void TMainForm::TabsChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1. The custom page follows the custom buttons.
    const int first = app::CustomPage * app::CataloguePageSize;
    for (int slot = first; slot < app::CatalogueSlots; ++slot) {
        TButtonInfo info;
        info.Enabled = true;
        info.OnClick = QStringLiteral("Custom1Click");
        info.ImageIndex = slot - first;
        const int n = slot - first; // 0: the configure button, 1..10: the custom buttons
        if (n == 0) {
            info.Key = QStringLiteral("custombuttonscript");
            info.Hint = QStringLiteral("Configure Custom Buttons");
            info.OnClick = QStringLiteral("BtnPersonalCfgClick");
            info.HelpContext = 817;
        } else if (n <= 10) {
            info.Key = CustomButtons[size_t(n - 1)].Glyph;
            info.Hint = CustomButtons[size_t(n - 1)].Title;
        }
        ButtonCatalogue[size_t(slot)] = info;
    }

    // 2.
    ilTabs->Clear();
    ilTabsDisabled->Clear();

    // 3. Position k shows slot 20 P + k - 1.
    const int page = std::max(0, Tabs->currentIndex());
    // A page ends at its first slot without a picture: no picture after it
    // is loaded, so that no button shows the picture of another.
    bool ended = false;
    for (int k = 1; k <= app::StripPositions; ++k) {
        const int slot = page * app::CataloguePageSize + k - 1;
        const TButtonInfo &info = ButtonCatalogue[size_t(slot)];
        TFlatButton *b = ExplorerButtons[size_t(k - 1)];
        // a. A slot without a picture adds none.
        if (!ended && ilTabs->AddResource(info.Key, IconBarMask) >= 0) {
            if (ilTabsDisabled->AddResource(info.Key + QStringLiteral("_Disabled"), IconBarMask) < 0)
                ilTabsDisabled->Add(ilTabs->Picture(ilTabs->Count() - 1));
        } else {
            ended = true;
        }
        // b. The command; a command not built yet leaves the button disabled.
        const QString handler = info.OnClick;
        const bool built = info.Enabled && HasHandler(handler);
        if (built)
            b->OnClick = [this, handler](TFlatButton *Button) { RunHandler(handler, Button); };
        else
            b->OnClick = nullptr;
        b->setEnabled(built);
        // c.
        if (info.DropDown)
            b->OnMouseUp = [this](TFlatButton *Button, Qt::MouseButton Mouse, Qt::KeyboardModifiers Shift, int X,
                                  int Y) { PopupBtnMouseDown(Button, Mouse, Shift, X, Y); };
        else
            b->OnMouseUp = nullptr;
        // d.
        b->SetHint(info.Hint);
        b->SetPopupMenu(info.DropDown);
        b->SetHelpContext(info.HelpContext);
        // The custom page's buttons stand for custom buttons 1..10.
        const int custom = page == app::CustomPage ? k - 1 : 0;
        b->setProperty("customButton", custom >= 1 && custom <= 10 ? QVariant(custom) : QVariant());
    }

    // 4. A page shows its buttons up to the first slot without a picture.
    for (TFlatButton *b : ExplorerButtons)
        b->setVisible(b->ImageIndex() < ilTabs->Count());
    ScrollingWindow1->UpdateButtons();
}

void TMainForm::PopupBtnMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                  int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != Qt::RightButton)
        return;
    const app::DropDownList *list = app::FindDropDownList(app::SenderHint(Sender));
    if (!list)
        return;
    // 1, 2.
    for (int i = 0; i < 14; ++i) {
        QAction *pp = Item(QStringLiteral("pp%1").arg(i + 1));
        if (!pp->property("bound").toBool()) {
            pp->setProperty("bound", true);
            connect(pp, &QAction::triggered, this, [this, pp] { RunHandler(pp->property("handler").toString(), pp); });
        }
        pp->setShortcut(QKeySequence());
        pp->setVisible(i < list->count);
        if (i >= list->count)
            continue;
        pp->setText(LoadStr(list->captions[i]));
        if (i < 6 && list->shortcuts[i])
            pp->setShortcut(QKeySequence::fromString(QLatin1String(list->shortcuts[i])));
        const QString handler = QLatin1String(list->handler);
        pp->setProperty("handler", handler);
        pp->setEnabled(HasHandler(handler));
    }
    // 3. Under the sender's bottom-left corner, wherever the mouse is.
    if (auto *w = qobject_cast<QWidget *>(Sender))
        PopupMenu->popup(w->mapToGlobal(QPoint(0, w->height())));
}

void TMainForm::H1H6Click(QObject *Sender)
{
    // A left click opens the heading list as a right click does.
    PopupBtnMouseDown(Sender, Qt::RightButton, Qt::NoModifier, 0, 0);
}

// ----- Help mode --------------------------------------------------------------------------

void TMainForm::CaptionBtnHelpClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    platform::HelpMode::Enter();
}

void TMainForm::FormMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    if (Button != Qt::LeftButton)
        return;
    // 1. The control under the click, disabled ones included: the innermost
    // one that has a help topic.
    QWidget *control = childAt(X, Y);
    while (control && control != this && !control->property("helpContext").isValid())
        control = control->parentWidget();
    platform::Help &help = platform::Help::Instance();
    // 2, 3.
    help.SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/help95.hlp"));
    if (control && control != this) {
        const int context = control->property("helpContext").toInt();
        if (context != 0)
            help.ContextPopup(context, mapToGlobal(QPoint(X, Y)));
    }
    // 4. The mode ends with the click.
    help.SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
    platform::HelpMode::Leave();
}
