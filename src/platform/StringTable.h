#pragma once

#include <QString>

// The program's string table: captions, hints and messages numbered as the
// program quotes them, loaded once from the resource ":/strings.txt".
namespace platform {

// The text of string Id; an empty string when the table has no such number.
QString LoadStr(int Id);

// Whether the table holds string Id.
bool HasStr(int Id);

// Parses one table text ("number<TAB>text" lines, '#' comments); exposed for tests.
// Returns false and sets Error (line number and reason) on a malformed line.
bool ParseStringTable(const QByteArray &Data, QHash<int, QString> &Out, QString *Error = nullptr);

} // namespace platform
