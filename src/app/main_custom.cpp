// The custom buttons' commands: their items in the two menus, the
// insertion of a button's texts and the button editor; and the style-sheet
// editor.

#include "app/main.h"

#include "app/CommandSender.h"
#include "app/CustomButtons.h"
#include "platform/Dialogs.h"
#include "scripting/CustomCommands.h"
#include "scripting/css.h"
#include "scripting/macro.h"

#include <QAction>

void TMainForm::UpdateCustomMenus()
{
    for (int k = 1; k <= 10; ++k) {
        Item(QStringLiteral("Custom%1").arg(k))->setVisible(false);
        Item(QStringLiteral("Custom2%1").arg(k))->setVisible(false);
    }
    if (!CustomButtons[0].Title.isEmpty()) {
        // The separators are not hidden here.
        Item(QStringLiteral("N38"))->setVisible(true);
        Item(QStringLiteral("N39"))->setVisible(true);
        for (int k = 1; k <= 10; ++k) {
            const RButton &b = CustomButtons[size_t(k - 1)];
            if (b.Title.isEmpty())
                break;
            const QKeySequence shortcut = CustomTextToShortCut(b.ShortcutText);
            for (const QString &name : {QStringLiteral("Custom%1").arg(k), QStringLiteral("Custom2%1").arg(k)}) {
                QAction *a = Item(name);
                a->setText(b.Title);
                a->setVisible(true);
                a->setShortcut(shortcut);
            }
        }
    }
    RouteShortcuts();
}

void TMainForm::Custom1Click(QObject *Sender)
{
    if (!Sender || !ActiveMDIChild())
        return;
    // A menu item or a button of the custom page stands for its own button;
    // any other sender is known by its hint.
    int number = 0;
    QString hint;
    for (int k = 1; k <= 10 && number == 0; ++k)
        if (Sender == Item(QStringLiteral("Custom%1").arg(k)) || Sender == Item(QStringLiteral("Custom2%1").arg(k)))
            number = k;
    if (number == 0) {
        const QVariant custom = Sender->property("customButton");
        if (custom.isValid())
            number = custom.toInt();
        else
            hint = app::SenderHint(Sender);
    }
    const int index = scripting::FindCustomButton(CustomButtons, number, hint);
    if (index < 0)
        return;
    const scripting::CustomInsertion texts = scripting::InsertionOf(CustomButtons[size_t(index)]);
    InsertTagAroundSelection(texts.BeginText, texts.EndText, texts.UndoKind, true, true);
}

void TMainForm::BtnPersonalCfgClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TMacroFrm> form(new TMacroFrm(this));
    MacroFrm = form.get();
    platform::ShowModal(form.get());
    form.reset();
    MacroFrm = nullptr;
}

void TMainForm::StyleClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    std::unique_ptr<TcssFrm> form(new TcssFrm(this));
    cssFrm = form.get();
    platform::ShowModal(form.get());
    form.reset();
    cssFrm = nullptr;
}
