/*
 * Shortens a file name for its tab: "index.html" gives "index", "documentation.html" gives
 * "document~".
 */
#include "app/DocumentTabs.h"

namespace app {

QString DocumentTabText(const QString &FileName)
{
    const qsizetype dot = FileName.indexOf(u'.');
    QString text = dot >= 0 ? FileName.left(dot) : FileName;
    if (text.size() > 8)
        text = text.left(8) + u'~';
    return text;
}

} // namespace app
