#pragma once

// The lists of the last files and the last projects: menu items whose
// caption is "&" + number + " " + full path, most recent first; hidden items
// are empty slots.

#include <QString>
#include <QVector>

namespace app {

struct TRecentItem
{
    QString Caption;
    bool Visible = false;
};

// The path an item's caption holds: from its fourth character on.
QString RecentPath(const QString &Caption);

// The caption of item Index (0-based) for Path.
QString RecentCaption(int Index, const QString &Path);

// Puts FileName at the top of Items: already first, nothing changes; further
// down, the items above it move down one place; absent, every item moves
// down one place and the last path drops off.
void AddRecent(QVector<TRecentItem> &Items, const QString &FileName);

} // namespace app
