/*
 * Matches the sender of a shared handler to one command, by object identity first and by hint text
 * after that.
 */
#include "app/CommandSender.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace app {

QString SenderHint(const QObject *Sender)
{
    if (!Sender)
        return QString();
    const QVariant hint = Sender->property("Hint");
    if (hint.isValid())
        return hint.toString();
    if (auto *w = qobject_cast<const QWidget *>(Sender))
        return w->toolTip();
    if (auto *a = qobject_cast<const QAction *>(Sender))
        return a->toolTip();
    return QString();
}

bool IsCommand(const QObject *Sender, const QObject *Item, const QString &Hint)
{
    if (!Sender)
        return false;
    if (Item && Sender == Item)
        return true;
    // An empty Hint has to fail here, as a sender without a hint would otherwise equal it.
    return !Hint.isEmpty() && SenderHint(Sender) == Hint;
}

} // namespace app
