#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Text encodings of files: UTF-8 when the bytes are valid UTF-8 (with or
// without a byte-order mark), Windows-1252 otherwise. Windows-1252 here maps
// all 256 byte values, the five undefined ones (81, 8D, 8F, 90, 9D) to the
// control characters of the same number, so every byte sequence survives a
// decode and encode unchanged.
namespace platform {

bool IsValidUtf8(QByteArrayView Data);

// How many bytes of Data, from its start, end where a character ends: all of
// them, but for a last character of UTF-8 cut short (its bytes follow).
qsizetype WholeUtf8Length(QByteArrayView Data);

// Decodes Data; Utf8 and Bom (when given) tell what was found. A BOM is not
// part of the text.
QString DecodeText(const QByteArray &Data, bool *Utf8 = nullptr, bool *Bom = nullptr);

QString DecodeWindows1252(const QByteArray &Data);

// Append the characters of Data to Text: valid UTF-8 of whole characters
// (a mark at its start is a character too), or Windows-1252 (one a byte).
void AppendDecodedUtf8(QString &Text, QByteArrayView Data);
void AppendDecodedWindows1252(QString &Text, QByteArrayView Data);

// Encodes Text in Windows-1252; characters it cannot hold become "?" and
// clear *Lossless.
QByteArray EncodeWindows1252(const QString &Text, bool *Lossless = nullptr);

// Appends the Windows-1252 bytes of Text at Out (one byte a character) and
// returns the end of what was written; characters it cannot hold become "?"
// and clear *Lossless.
char *AppendWindows1252(char *Out, QStringView Text, bool *Lossless = nullptr);

// Whether every character of Text has a Windows-1252 byte.
bool FitsWindows1252(QStringView Text);

} // namespace platform
