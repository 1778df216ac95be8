/*
 * Keeps a list of fixed length whose paths live only inside the numbered captions, so each move
 * extracts a path and rebuilds its caption for the new place.
 */
#include "app/RecentFiles.h"

namespace app {

// Skips a prefix such as "&1 ", which is three characters only while the number has one digit.
QString RecentPath(const QString &Caption) { return Caption.mid(3); }

QString RecentCaption(int Index, const QString &Path)
{
    return u'&' + QString::number(Index + 1) + u' ' + Path;
}

void AddRecent(QVector<TRecentItem> &Items, const QString &FileName)
{
    if (Items.isEmpty())
        return;
    int found = -1;
    for (int k = 0; k < Items.size(); ++k)
        if (RecentPath(Items.at(k).Caption) == FileName) {
            found = k;
            break;
        }
    if (found == 0)
        return;
    if (found > 0) {
        // Runs upwards so each caption is read before it is overwritten; the first overwrite
        // replaces FileName's old entry.
        for (int j = found - 1; j >= 0; --j)
            Items[j + 1].Caption = RecentCaption(j + 1, RecentPath(Items.at(j).Caption));
    } else {
        for (int j = int(Items.size()) - 2; j >= 0; --j) {
            // An empty slot is not moved, or it would become a visible item with a number and no
            // path.
            if (Items.at(j).Caption.isEmpty())
                continue;
            Items[j + 1].Caption = RecentCaption(j + 1, RecentPath(Items.at(j).Caption));
            Items[j + 1].Visible = true;
        }
    }
    Items[0].Caption = RecentCaption(0, FileName);
    Items[0].Visible = true;
}

} // namespace app
