#pragma once

#include <QString>
#include <QStringList>

// A private-profile file: the INI reader and writer of the program's own
// settings files (the custom buttons). It behaves as the classic profile
// functions do, not as QSettings' INI format:
//  - section and key names are matched without regard to case;
//  - blanks around names and values are ignored when reading, and a value
//    enclosed in one pair of double (or single) quotes comes back without them;
//  - commas, quotes and backslashes are stored as they are, with no escaping;
//  - a write replaces the value of an existing key in place (the key keeps its
//    spelling), appends a new key after the last key of its section, or
//    appends a new section at the end of the file; everything else in the file
//    (comments, other sections, their order) is kept byte for byte;
//  - lines end with CR LF; each write reaches the disk at once, replacing the
//    file as a whole so that an interrupted write never leaves half a file.
// Unlike the classic functions, values are not cut at a buffer size.
// The file is read as UTF-8 when its bytes are valid UTF-8, else as
// Windows-1252, and written back in the encoding it was read in (new files
// in UTF-8; a UTF-8 file keeps its byte-order mark). Whatever is written
// reads back as written: a Windows-1252 file whose text no longer fits that
// encoding, or whose bytes would now pass for UTF-8, is written in UTF-8.
class TIniFile
{
public:
    explicit TIniFile(const QString &FileName);
    // A file held in memory (tests, fuzz targets): read from Bytes, and
    // every write replaces Bytes() instead of a file on disk.
    static TIniFile InMemory(const QByteArray &Bytes);
    const QByteArray &Bytes() const { return m_bytes; }

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    // The value as stored: blanks around it ignored, enclosing quotes kept.
    QString ReadRawString(const QString &Section, const QString &Ident, const QString &Default) const;
    // Decimal, or hexadecimal with a leading "$" or "0x"; Default otherwise.
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    QStringList ReadSection(const QString &Section) const; // key names in file order
    QStringList ReadSections() const;

    // Writers return false when the file could not be written; the file on
    // disk is then unchanged.
    bool WriteString(const QString &Section, const QString &Ident, const QString &Value);
    bool WriteInteger(const QString &Section, const QString &Ident, int Value);
    bool WriteBool(const QString &Section, const QString &Ident, bool Value);
    bool DeleteKey(const QString &Section, const QString &Ident);
    bool EraseSection(const QString &Section);

    // Several writes that reach the disk together: each entry is written as
    // WriteString would, in order, and the file is replaced once. False when
    // it could not be written (or read first); the file is then unchanged.
    struct Entry
    {
        QString Section;
        QString Ident;
        QString Value;
    };
    bool WriteEntries(const QList<Entry> &Entries);

    // The last read or write error, empty when there was none.
    const QString &LastError() const { return m_error; }

    // Parsing of a file's text, for the fuzz target and tests: the lines as the
    // reader sees them. Never fails; lines it cannot read are kept untouched.
    static QStringList SplitLines(const QByteArray &Data, bool *Utf8, bool *Bom = nullptr);
    // The bytes of Lines, each ended by CR LF, for a file that was read as
    // Utf8 (with a byte-order mark when Bom): SplitLines gives Lines back.
    static QByteArray EncodeLines(const QStringList &Lines, bool Utf8, bool Bom);

private:
    struct Located { int sectionLine = -1; int keyLine = -1; int lastKeyLine = -1; };
    struct Encoding { bool utf8 = true; bool bom = false; };
    QStringList Load(Encoding *Found = nullptr) const;
    bool Save(const QStringList &Lines, const Encoding &Enc);
    // The search starts at line From, which must lie at or before the
    // section's first line.
    Located Find(const QStringList &Lines, const QString &Section, const QString &Ident, int From = 0) const;
    // Writes the entry as WriteString does; returns the line of its section.
    int Put(QStringList &Lines, const QString &Section, const QString &Ident, const QString &Value, int From = 0) const;

    QString m_fileName;
    bool m_inMemory = false;
    QByteArray m_bytes;
    // In memory, the lines of m_bytes are read once.
    mutable bool m_parsed = false;
    mutable QStringList m_lines;
    mutable Encoding m_linesEncoding;
    mutable QString m_error;
};
