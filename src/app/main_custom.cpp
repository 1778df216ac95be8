// The custom buttons' menu items.

#include "app/main.h"

#include "app/CustomButtons.h"

#include <QAction>

void TMainForm::UpdateCustomMenus()
{
    for (int k = 1; k <= 10; ++k) {
        Item(QStringLiteral("Custom%1").arg(k))->setVisible(false);
        Item(QStringLiteral("Custom2%1").arg(k))->setVisible(false);
    }
    if (CustomButtons[0].Title.isEmpty())
        return; // the separators are not hidden here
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
