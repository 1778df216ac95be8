#pragma once

// The tree-text format of the reference files: one node per line, its text
// after the line's leading indentation. Each leading blank or tab is one
// level; a node indented several levels deeper than the node before it hangs
// one level below that node; lines holding only blanks are skipped.

#include <QList>
#include <QString>

namespace platform {

struct TTreeTextNode
{
    QString Text;
    int Parent = -1; // index of the parent node, -1 for a top-level node
    int Level = 0;   // 0 for a top-level node

    bool operator==(const TTreeTextNode &) const = default;
};

// The nodes of Text in file order (a parent always before its children).
// Lines may end with CR LF, LF or CR; the last needs no line end.
QList<TTreeTextNode> ReadTreeText(const QString &Text);

// The text of a reference file: UTF-8 when valid, else Windows-1252. False
// when the file is missing, unreadable, a folder or larger than MaxBytes.
bool ReadReferenceFile(const QString &FileName, QString &Text, qint64 MaxBytes = 16 * 1024 * 1024);

} // namespace platform
