#pragma once

// Which command a shared handler was called for. A handler that serves
// several commands is called with the menu item that was chosen, with the
// icon-bar button that was clicked, or with no sender at all (the editor's
// pop-up edit command). A menu item is known by its identity, a button by
// its hint text; no sender is neither, and gets the handler's default.

#include <QString>

class QObject;

namespace app {

// The hint of a sender: its "Hint" property when it has one, else its tool
// tip (widgets and actions); empty for no sender.
QString SenderHint(const QObject *Sender);

// Whether Sender is the menu item Item (when Item exists), or a button
// whose hint is Hint (when Hint is not empty).
bool IsCommand(const QObject *Sender, const QObject *Item, const QString &Hint = QString());

} // namespace app
