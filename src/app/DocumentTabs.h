#pragma once

#include <QString>

namespace app {

// The text of a document's tab for the file name FileName (no folder): the
// name up to its first ".", cut to 8 characters followed by "~" when longer.
QString DocumentTabText(const QString &FileName);

} // namespace app
