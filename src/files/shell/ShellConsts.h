#pragma once

// The user texts of the shell controls, in their order.

#include <QString>

namespace ShellConsts {

inline QString SShSizeFmtKB() { return QStringLiteral("%sKB"); }
inline QString SShNewFolder() { return QStringLiteral("New Folder"); }
inline QString SShCreateFolderError() { return QStringLiteral("Unable to create the folder '%2'\n\n%1"); }
inline QString SShColName() { return QStringLiteral("Name"); }
inline QString SShColSize() { return QStringLiteral("Size"); }
inline QString SShColType() { return QStringLiteral("Type"); }
inline QString SShColModified() { return QStringLiteral("Modified"); }
inline QString SShSystemFolder() { return QStringLiteral("System Folder"); }

// The default keys of the shell controls, in the order of their table.
inline QString SShKeySelectAll() { return QStringLiteral("Ctrl+A"); }
inline QString SShKeyDelete() { return QStringLiteral("Del"); }
inline QString SShKeyCopy() { return QStringLiteral("Ctrl+C"); }
inline QString SShKeyCut() { return QStringLiteral("Ctrl+X"); }
inline QString SShKeyPaste() { return QStringLiteral("Ctrl+V"); }
inline QString SShKeyRefresh() { return QStringLiteral("F5"); }
inline QString SShKeyRename() { return QStringLiteral("F2"); }

} // namespace ShellConsts
