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
