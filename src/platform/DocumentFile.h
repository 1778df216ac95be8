#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing the documents the editor edits.
//
// A document is read as UTF-8 when its bytes are valid UTF-8 (with or without
// a byte-order mark), else as Windows-1252, and its line-end style is noted;
// the text handed to the editor always has CR LF line breaks. Writing turns
// the text back into the same encoding and line-end style, so a document
// whose text was not changed is written back byte for byte. New documents are
// UTF-8 without a mark, with CR LF.
//
// Writing never leaves a half-written file: the new bytes go to a temporary
// file in the same folder first; only when that file is complete does the
// old version become the ".bak" backup (when asked) and the new file take the
// document's name. When anything fails, the document and its previous backup
// are left as they were.
namespace platform {

struct TextFormat
{
    enum Encoding { Utf8, Utf8Bom, Windows1252 };
    enum LineEnd { CrLf, Lf, Cr };
    Encoding encoding = Utf8;
    LineEnd lineEnd = CrLf;

    bool operator==(const TextFormat &o) const { return encoding == o.encoding && lineEnd == o.lineEnd; }
};

// Decodes a file's bytes: the text with CR LF line breaks, and its format.
// The line-end style is the one the file uses most (CR LF on a tie or when
// the file has no line break).
QString DecodeDocument(const QByteArray &Bytes, TextFormat &Format);

// Encodes text (CR LF, lone CR or lone LF breaks) in Format. Lossless is
// cleared when a character has no byte in the format's encoding (it becomes
// "?"); callers then write in UTF-8 instead.
QByteArray EncodeDocument(const QString &Text, const TextFormat &Format, bool *Lossless = nullptr);

// Whether Bytes hold a NUL byte (a binary file rather than a text).
bool HoldsNul(const QByteArray &Bytes);

// Reads and decodes the document FileName. The editor holds no text past a
// NUL byte, so the text ends there. False (with the system's reason in
// Error) when the file cannot be read.
bool ReadDocument(const QString &FileName, QString &Text, TextFormat &Format, QString *Error = nullptr);

// Whether FileName exists and is read-only: it has no write permission for
// its owner, or this user may not write it.
bool IsReadOnlyFile(const QString &FileName);

struct WriteResult
{
    enum Status { Written, NoSpace, Failed };
    Status status = Failed;
    QString error;      // the system's reason when Failed
    qint64 needed = 0;  // bytes needed when NoSpace
    qint64 available = 0;
    bool ok() const { return status == Written; }
};

// Writes Bytes to FileName as described above. With Backup, the previous
// version of FileName (when there is one) becomes FileName with its
// extension changed to ".bak", replacing an older backup. The free space of
// the target folder's volume is checked first for the whole size.
WriteResult WriteFileSafely(const QString &FileName, const QByteArray &Bytes, bool Backup);

// The backup name of a file: its extension changed to ".bak".
QString BackupFileName(const QString &FileName);

// A hook for tests: called between the steps of WriteFileSafely with the
// step's name ("temp-written", "backup-made"); returning false makes the
// write fail at that point as an interrupted one would.
void SetWriteStepHook(bool (*Hook)(const char *Step));

} // namespace platform
