#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

// Reading and writing the documents the editor edits.
//
// A document is read as UTF-8 when its bytes are valid UTF-8 (with or without
// a byte-order mark), else as Windows-1252, and the end of each of its lines
// is noted; the text handed to the editor always has CR LF line breaks, and
// every other character as it is. Writing turns the text back into the same
// encoding, each line the user did not change with the end it came with, a
// line the user typed with the document's main style (the one its lines use
// most), so a document whose text was not changed is written back byte for
// byte. New documents are UTF-8 without a mark, with CR LF.
//
// Only regular files are read (links are followed): a pipe, a device or a
// socket is refused without waiting on it or reading from it, and so is a
// file too large for the editor to hold, before any of it is read. A file
// holding a NUL byte is a binary file, not a page: it is refused whole rather
// than opened in part.
//
// Writing never leaves a half-written file: the new bytes go to a temporary
// file in the same folder first; only when that file is complete does the
// new file take the document's name and the old version become the ".bak"
// backup (when asked). When a write fails or the program is stopped on the
// way, the document and its previous backup are left whole: each name holds
// either its old content or, once the step that replaces it is done, the new
// one, and never a part of either. The new file is on the disk before it
// takes the document's name; the bytes are made while they are written, and
// the disk takes them as they come.
//
// File names are spelt as the shell layer spells them (DecodeFileName in
// platform/shell/ShellNamespace.h): a name whose bytes are not UTF-8 (such as
// "caf\xE9.htm" from an older disk) is read, and written back, under those
// very bytes.
namespace platform {

// The text of a document as its file last held it, and the end of each of
// its lines (a TextFormat::LineEnd for each line break, in order).
struct FileLines
{
    QString text;
    std::vector<quint8> ends;
};

struct TextFormat
{
    enum Encoding { Utf8, Utf8Bom, Windows1252 };
    enum LineEnd { CrLf, Lf, Cr };
    Encoding encoding = Utf8;
    LineEnd lineEnd = CrLf; // the main style
    // Set when the lines do not all end in the main style.
    std::shared_ptr<const FileLines> lines;

    bool operator==(const TextFormat &o) const { return encoding == o.encoding && lineEnd == o.lineEnd; }
};

// Decodes a file's bytes: the text with CR LF line breaks, and its format.
// The main line-end style is the one the file uses most (CR LF on a tie or
// when the file has no line break).
QString DecodeDocument(const QByteArray &Bytes, TextFormat &Format);

// The same from a file's characters as they were decoded in Encoding.
QString DocumentText(QString Decoded, TextFormat::Encoding Encoding, TextFormat &Format);

// Encodes text (CR LF, lone CR or lone LF breaks) in Format: the lines that
// are lines of the text Format was read from (unchanged, or edited where they
// stood) keep their ends, the others get the main style. Lossless is cleared
// when a character has no byte in the format's encoding (it becomes "?");
// callers then write in UTF-8 instead. Written, when given, receives the
// format of the bytes made, from which the next save of the text starts.
QByteArray EncodeDocument(const QString &Text, const TextFormat &Format, bool *Lossless = nullptr,
                          TextFormat *Written = nullptr);

// Bytes to be written, handed out a slice at a time.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // At least as many bytes as there are, known without making them.
    virtual qint64 MaxSize() const = 0;
    // How many bytes there are (may make them all once).
    virtual qint64 Size() = 0;
    // The next slice, valid until the next call; empty after the last one.
    // Restart starts again from the first.
    virtual QByteArrayView Next() = 0;
    virtual void Restart() = 0;
};

// The characters of a text, read a part at a time (from an editor that does
// not hold them as one string), or held whole.
class TextSource
{
public:
    virtual ~TextSource() = default;
    virtual qsizetype Length() const = 0;
    // Copies the characters of [From, To) to Out.
    virtual void Read(qsizetype From, qsizetype To, QChar *Out) const = 0;
    // The whole text when it is held as one string, else null.
    virtual const QString *Whole() const { return nullptr; }
};

// The bytes of a document as EncodeDocument makes them, made a slice at a
// time while they are written: a large page is never held whole in its
// file's encoding as well as in the editor.
class DocumentBytes : public ByteSource
{
public:
    // The text (which must outlive the bytes) in Format.
    DocumentBytes(const QString &Text, const TextFormat &Format);
    DocumentBytes(const TextSource &Text, const TextFormat &Format);
    ~DocumentBytes() override;
    Q_DISABLE_COPY_MOVE(DocumentBytes)
    // Whether every character has a byte in the format's encoding (else it
    // is written as "?").
    bool Lossless() const { return m_lossless; }
    // The format of the bytes made, from which the next save of the text
    // starts.
    const TextFormat &Written() const { return m_written; }

    qint64 MaxSize() const override;
    qint64 Size() override;
    QByteArrayView Next() override;
    void Restart() override;

private:
    void Prepare();
    // The next part of the text from m_position on; false at its end.
    bool NextWindow();

    std::unique_ptr<TextSource> m_own;
    const TextSource *m_source = nullptr;
    QString m_whole;               // the text read whole, when it had to be
    const QString *m_wholeText = nullptr;
    TextFormat m_format;
    TextFormat m_written;
    bool m_lossless = true;
    // The end of each line break, when they are not all the main style.
    const std::vector<quint8> *m_ends = nullptr;
    std::vector<quint8> m_carried;
    QByteArray m_buffer;
    qsizetype m_slice = 0;         // bytes a call fills at least, unless at the end
    QString m_windowBuffer;
    QStringView m_window;          // the part of the text at hand
    qsizetype m_windowStart = 0;
    qsizetype m_position = 0;
    size_t m_break = 0;
    qsizetype m_nextCr = -1;       // in the window
    qsizetype m_nextLf = -1;
    bool m_markDue = false;
    qint64 m_size = -1;
};

// Whether Bytes hold a NUL byte (a binary file rather than a text).
bool HoldsNul(QByteArrayView Bytes);

enum class ReadStatus {
    Read,       // Text and Format hold the document
    Unreadable, // missing, a folder, or refused by the system (its reason in Error)
    Binary,     // the file holds a NUL byte; nothing is read
    NotAFile,   // a device, a pipe or a socket; nothing is read
    TooLarge,   // larger than MaxDocumentBytes; nothing is read
};

// Files are read this many bytes at a time.
constexpr qsizetype kReadSlice = 256 * 1024;
// The slice the reader takes: kReadSlice, unless a test sets fewer bytes (at
// least 4, the longest character) to have slices end all over a short file.
inline qsizetype ReadSliceBytes = kReadSlice;

// Reads and decodes the document FileName. Error receives the reason of any
// status but Read.
ReadStatus ReadDocument(const QString &FileName, QString &Text, TextFormat &Format, QString *Error = nullptr);

// The size of the largest file a document can be read from: the editor holds
// at most 2,048,000,000 characters, and a page in the editor takes about
// sixteen times its file's size in memory, which the memory the system has
// available (and the process's own limit) must hold.
qint64 MaxDocumentBytes();

// Whether FileName can be opened for reading, without waiting: a named pipe
// with no writer is not waited on.
bool CanOpenForReading(const QString &FileName);

// Whether something exists under FileName (its links followed).
bool FileExists(const QString &FileName);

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
// the target folder's volume is checked first for the whole size. A write
// that fails says why in the system's words ("File too large" beyond the
// process's file-size limit, whose signal is ignored from the first write
// on). What a save of the same document that was stopped on the way left
// beside the backup (the old version's second name) is removed.
WriteResult WriteFileSafely(const QString &FileName, const QByteArray &Bytes, bool Backup);
// The same with bytes made while they are written.
WriteResult WriteFileSafely(const QString &FileName, ByteSource &Bytes, bool Backup);

// The backup name of a file: its extension changed to ".bak".
QString BackupFileName(const QString &FileName);

// A hook for tests: called between the steps of WriteFileSafely with the
// step's name: "temp-written" (the new text complete beside the document),
// "backup-made" (the old version linked under a temporary name beside the
// backup, with Backup), "replaced" (the new text under the document's name,
// the old backup not yet replaced, with Backup). Returning false makes the
// write fail at that point as an interrupted one would (after "replaced",
// the old version takes the document's name again); a hook may also end the
// process there.
void SetWriteStepHook(bool (*Hook)(const char *Step));

} // namespace platform
