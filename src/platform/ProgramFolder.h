#pragma once

#include <QString>

// Where the program lives: the program folder holds help/, ref/ and
// EScripts/. It is the folder of the program file when that folder holds
// them (the build tree lays them out there), else the installed data folder
// (<prefix>/share/tavrion/ beside <prefix>/bin/), else the source tree's
// resources/ (a program run from an unusual place during development).
namespace platform {

// The program folder, with a trailing "/".
QString ProgramFolder();

// The full path of the program file, and its name without folder and extension.
QString ProgramFilePath();
QString ProgramBaseName();

// The file of the custom buttons: the program's name with ".ini", beside the
// program when that folder is writable, else in the user's configuration
// folder ("<config>/Kestrova Media/<name>.ini").
QString ProgramIniFile();
// The same for a program in ProgramDir.
QString ProgramIniFileFor(const QString &ProgramDir);

// Tests point these elsewhere; an empty text restores the default.
void SetProgramFolder(const QString &Folder);
void SetProgramIniFile(const QString &File);

} // namespace platform
