#pragma once

#include <QString>

// The documents the program opens: ".html .htm .shtml .asp .cfm .txt .css ".
// A name is of an accepted type when its extension (from the last "." of the
// name, dot included; empty when there is none), lower-cased and followed by
// one blank, occurs anywhere in that list. So a name without extension is
// accepted too.
extern const QString AcceptedExtensions;

// The extension of a file name as the program sees it: from the last "."
// after the last folder separator ("/", "\" or ":"), dot included.
QString ExtractFileExt(const QString &FileName);

bool IsAcceptedType(const QString &FileName);

// Whether a path named where documents are asked for (the command line, a
// running instance's hand-over, a drop) is taken: a name of an accepted
// type, or an existing folder, in which the open dialog is offered.
bool IsOpenableName(const QString &Path);

// Whether Path names an existing folder, its own bytes asked (a name need
// not be UTF-8), links followed.
bool NamesFolder(const QString &Path);
