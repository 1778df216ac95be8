// The lists of the last files and the last projects in the menus.

#include "app/main.h"

#include "app/RecentFiles.h"

#include <QAction>

// Keeps each recent list in the menu actions themselves: captions and visibility of the numbered
// items are copied out, app::AddRecent works the new name in, and the result is written back. One
// missing item ends the call before a caption changes, though the menu is already enabled. L1Click
// takes the path back out of the clicked caption.
void TMainForm::SetRecentItems(const char *Prefix, const char *Menu, int Count, const QString &FileName)
{
    if (QAction *menu = Item(QLatin1String(Menu)))
        menu->setEnabled(true);
    QList<QAction *> actions;
    QVector<app::TRecentItem> items;
    for (int k = 1; k <= Count; ++k) {
        QAction *a = Item(QLatin1String(Prefix) + QString::number(k));
        if (!a)
            return;
        actions << a;
        items.append({a->text(), a->isVisible()});
    }
    app::AddRecent(items, FileName);
    for (int k = 0; k < Count; ++k) {
        if (actions.at(k)->text() != items.at(k).Caption)
            actions.at(k)->setText(items.at(k).Caption);
        actions.at(k)->setVisible(items.at(k).Visible);
    }
}

void TMainForm::AddRecentFile(const QString &FileName) { SetRecentItems("L", "DerniersFichiers1", 8, FileName); }

void TMainForm::AddRecentProject(const QString &FileName)
{
    SetRecentItems("P", "Derniersprojets1", 4, FileName);
}

void TMainForm::L1Click(QObject *Sender)
{
    if (const auto *item = qobject_cast<QAction *>(Sender))
        OpenDocument(app::RecentPath(item->text()));
}
