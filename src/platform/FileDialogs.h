#pragma once

#include <QString>
#include <QStringList>

// Asking the user for files, in the modes the program's commands use:
//   0  open documents (several at once)     8  a video or VRML file
//   1  a page to link to                    9  a text or page to import
//   2  the browser program                 10  a project
//   3  save a document                     11  a Java class
//   4  save a project                      12  browse files (no result)
//   5  a picture                           13  a page or a picture
//   6  a sound, VRML or video file         14  a style sheet
//   7  a sound                             15  save a style sheet
// Each mode has its file types (from the string table), its captions, and
// says which remembered folder it starts in and updates on OK.
namespace platform {

struct FileModeInfo
{
    int filter;          // string number of the type list (0: none)
    int filter2;         // a second list joined to the first (0: none)
    bool multi;          // several files at once
    bool save;           // a save mode
    bool lastType;       // the last type is chosen at first
    int okCaption;       // string number of the OK button
    const char *caption; // window caption
    enum Folder { None, Documents, Resources } remembers; // which remembered folder OK updates
    Folder startsIn;
};

const FileModeInfo &FileMode(int Mode);

// The file types of a filter text ("desc|masks|desc|masks"): descriptions and
// their masks, pair by pair; a last description without masks is dropped.
void SplitFilter(const QString &Filter, QStringList &Descriptions, QStringList &Masks);

// The filter text of a mode (joined lists for modes 12 and 13).
QString ModeFilter(int Mode);

// A save-mode name made complete as the dialog's OK does: a name that is
// empty, or nothing but an extension, gives an empty result (the caller shows
// "Choose a valid filename to save."); a full path is taken whole, any other
// path from Folder; a name without an extension gets the type's: mode 4 ".proj", mode 15
// ".css", mode 3 by type index (0 and 1 ".html", 2 ".htm", 3 ".shtml",
// 4 ".css", 5 ".asp", 6 ".cfm", 7 none).
QString CompleteSaveName(int Mode, const QString &Name, const QString &Folder, int TypeIndex);

struct FileRequest
{
    int mode = 0;
    QString proposedName; // the name proposed in the file-name box
    QString startFolder;  // the remembered folder the mode starts in
    int fileType = -1;    // the file type chosen at first; -1: the mode's own
};

struct FileAnswer
{
    bool ok = false;
    QStringList files; // full paths: several in mode 0, else one
    QString folder;    // the folder the files were chosen in
};

// Asks for files as Request says. Tests script the answer with
// DialogScript::files() (kind DialogRequest::File; its text is the mode
// number, its caption the proposed name).
FileAnswer AskFileNames(const FileRequest &Request);

} // namespace platform
