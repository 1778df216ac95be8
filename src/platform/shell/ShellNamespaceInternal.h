#pragma once

// What the units of the namespace layer share among themselves.

#include "platform/shell/ShellNamespace.h"

namespace platform::shell {

// Walks an absolute list: the path of its last item (empty for Computer and
// items below no path) and that item; false when the list is not one of ours.
bool ResolveIdList(const ItemIdList &Absolute, QByteArray &Path, ItemInfo *Last);
// The item of the entry Name whose full path is FullPath, read from the disk.
bool MakeFileItemAt(const QByteArray &FullPath, const QByteArray &Name, ItemIdList &Item);
// The home folder (or the tests' stand-in).
QString HomePath();
// "/a//b/./c/" -> "/a/b/c", ".." stepping back; empty for a relative path.
QByteArray CleanFilePath(const QByteArray &Path);

} // namespace platform::shell
