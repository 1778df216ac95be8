/*
 * Reads and writes settings of the "[section]" and "key=value" kind by working on the whole text
 * as a list of lines. Each read loads the lines and lets Find locate the section and key; each
 * change loads them, edits the list and hands it to Save with the encoding that Load found, so
 * untouched lines keep their text. A file on disk is read anew on each call, while an in-memory
 * one keeps its split lines until the next Save. Section and key names match without regard to
 * case, and the first section of a name is the one used.
 */
#include "platform/IniFile.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The rules of the file's lines, on views: the search through a file's
// lines runs once a read or write and so allocates nothing.
QStringView TrimmedView(QStringView S)
{
    // The result points into the caller's text, which must outlive it. In a line of blanks b runs
    // up to e and the view is empty.
    qsizetype b = 0, e = S.size();
    while (b < e && IsBlank(S.at(b)))
        ++b;
    while (e > b && IsBlank(S.at(e - 1)))
        --e;
    return S.sliced(b, e - b);
}

QString Trimmed(const QString &S) { return TrimmedView(S).toString(); }

// Whether Line is a "[name]" line, and its name.
bool SectionNameView(QStringView Line, QStringView &Name)
{
    // The first "]" ends the name and whatever follows it is ignored: " [ Main ] x" gives "Main".
    // Name is left alone when the answer is false, and "[]" is a section with an empty name.
    const QStringView t = TrimmedView(Line);
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    Name = TrimmedView(t.sliced(1, close - 1));
    return true;
}

// The section name of a "[name]" line, or a null string.
QString SectionName(const QString &Line)
{
    QStringView name;
    if (!SectionNameView(Line, name))
        return QString();
    // Callers take a null string for "no section line", so an empty name has to come back empty
    // but not null.
    return name.isEmpty() ? QStringLiteral("") : name.toString();
}

// The key of a "key=value" line, and its value when asked; false for a line
// that holds no key.
bool KeyView(QStringView Line, QStringView &Key, QStringView *Value = nullptr)
{
    // A line whose first non-blank is ";" is a comment even if it holds "=". Otherwise the first
    // "=" splits it, so "path = a=b" gives "path" and "a=b". A line with nothing before the "="
    // counts as holding no key.
    if (TrimmedView(Line).startsWith(u';'))
        return false;
    const qsizetype eq = Line.indexOf(u'=');
    if (eq < 0)
        return false;
    Key = TrimmedView(Line.first(eq));
    if (Value)
        *Value = TrimmedView(Line.sliced(eq + 1));
    return !Key.isEmpty();
}

// Splits "key=value"; false for a line that holds no key.
bool SplitKey(const QString &Line, QString &Key, QString &Value)
{
    QStringView key, value;
    if (!KeyView(Line, key, &value))
        return false;
    Key = key.toString();
    Value = value.toString();
    return true;
}

// Takes off one pair of equal quotes, single or double. A lone quote or an unmatched pair stays,
// which is why the size is checked first.
QString Unquoted(const QString &V)
{
    if (V.size() >= 2) {
        const QChar f = V.front();
        if ((f == u'"' || f == u'\'') && V.back() == f)
            return V.mid(1, V.size() - 2);
    }
    return V;
}

} // namespace

TIniFile::TIniFile(const QString &FileName) : m_fileName(FileName) {}

TIniFile TIniFile::InMemory(const QByteArray &Bytes)
{
    TIniFile ini{QString()};
    ini.m_inMemory = true;
    ini.m_bytes = Bytes;
    return ini;
}

// Lines end in LF or CR LF; a CR elsewhere stays in its line. The last line needs no break, and a
// final break adds no empty line: "a", CR LF, "b" gives two lines, and "a", CR LF gives one.
QStringList TIniFile::SplitLines(const QByteArray &Data, bool *Utf8, bool *Bom)
{
    const QString text = platform::DecodeText(Data, Utf8, Bom);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n') {
            qsizetype end = i;
            // The test against start keeps an empty line from looking back into the line before
            // it.
            if (end > start && text.at(end - 1) == u'\r')
                --end;
            lines << text.mid(start, end - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// A missing file is no error: it gives no lines and the preset encoding, UTF-8 without a mark,
// which a first write then uses. A file that exists but cannot be opened also gives no lines, but
// sets m_error, and the writing methods test that to tell the two apart.
QStringList TIniFile::Load(Encoding *Found) const
{
    Encoding found;
    bool *utf8 = Found ? &Found->utf8 : &found.utf8;
    bool *bom = Found ? &Found->bom : &found.bom;
    *utf8 = true;
    *bom = false;
    m_error.clear();
    if (m_inMemory) {
        // The bytes are decoded once and the lines kept with their encoding; Save clears the flag.
        if (!m_parsed) {
            m_lines = SplitLines(m_bytes, &m_linesEncoding.utf8, &m_linesEncoding.bom);
            m_parsed = true;
        }
        *utf8 = m_linesEncoding.utf8;
        *bom = m_linesEncoding.bom;
        return m_lines;
    }
    QFile f(m_fileName);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return {};
    }
    return SplitLines(f.readAll(), utf8, bom);
}

// Every line gets CR LF, the last one included, whatever break it was read with.
QByteArray TIniFile::EncodeLines(const QStringList &Lines, bool Utf8, bool Bom)
{
    QString text;
    for (const QString &l : Lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    if (!Utf8) {
        bool lossless = true;
        const QByteArray bytes = platform::EncodeWindows1252(text, &lossless);
        // Windows-1252 bytes that are all valid UTF-8 would be read as
        // UTF-8 next time: those texts go out in UTF-8.
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
        // For example, "Ã©" is the bytes C3 A9 in Windows-1252, which read back as UTF-8 would be
        // "é". Plain ASCII is valid UTF-8 too, but means the same in both, so it needs no switch.
        // A character that Windows-1252 lacks makes the text go out in UTF-8 as well.
        if (lossless && (ascii || !platform::IsValidUtf8(bytes)))
            return bytes;
    }
    // A text that starts with what reads as a byte-order mark keeps it
    // behind a mark of its own.
    const bool mark = Bom || text.startsWith(QChar(0xFEFF));
    return (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

bool TIniFile::Save(const QStringList &Lines, const Encoding &Enc)
{
    const QByteArray bytes = EncodeLines(Lines, Enc.utf8, Enc.bom);
    if (m_inMemory) {
        m_bytes = bytes;
        // The kept lines belong to the old bytes; the next Load splits the new ones.
        m_parsed = false;
        m_error.clear();
        return true;
    }
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = f.errorString();
        return false;
    }
    // The bytes go to a temporary file that replaces the old one at commit, so a write that fails
    // or falls short leaves the old contents in place.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        m_error = f.errorString();
        f.cancelWriting();
        return false;
    }
    m_error.clear();
    return true;
}

TIniFile::Located TIniFile::Find(const QStringList &Lines, const QString &Section, const QString &Ident, int From) const
{
    Located r;
    bool inSection = false;
    for (int i = From; i < Lines.size(); ++i) {
        const QStringView line = Lines.at(i);
        if (!inSection) {
            // Until the section starts, only a line whose first non-blank
            // is "[" counts: the others are passed over at once.
            qsizetype b = 0;
            while (b < line.size() && IsBlank(line.at(b)))
                ++b;
            if (b == line.size() || line.at(b) != u'[')
                continue;
        }
        QStringView name;
        if (SectionNameView(line, name)) {
            if (inSection)
                break; // only the first section of that name counts
            if (name.compare(Section, Qt::CaseInsensitive) == 0) {
                inSection = true;
                r.sectionLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        QStringView key;
        if (KeyView(line, key)) {
            r.lastKeyLine = i;
            // The first of several equal keys counts. The loop still runs to the section's end,
            // because Put needs its last used line.
            if (r.keyLine < 0 && key.compare(Ident, Qt::CaseInsensitive) == 0)
                r.keyLine = i;
        } else if (!TrimmedView(line).isEmpty()) {
            r.lastKeyLine = i; // comments and odd lines stay with their section
        }
    }
    return r;
}

// A key with nothing after its "=" gives an empty string, not Default, which stands just for a
// missing key.
QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const QStringList lines = Load();
    const Located at = Find(lines, Section, Ident);
    if (at.keyLine < 0)
        return Default;
    QString key, value;
    SplitKey(lines.at(at.keyLine), key, value);
    return Unquoted(value);
}

// Differs from ReadString in leaving the quotes around a value.
QString TIniFile::ReadRawString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const QStringList lines = Load();
    const Located at = Find(lines, Section, Ident);
    if (at.keyLine < 0)
        return Default;
    QString key, value;
    SplitKey(lines.at(at.keyLine), key, value);
    return value;
}

// Accepts decimal and, after "$" or "0x", hexadecimal: "$1F" and "0x1F" both give 31. A missing or
// empty value, other text such as "12abc" and a number too large for an int give Default.
int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    const QString s = Trimmed(ReadString(Section, Ident, QString()));
    if (s.isEmpty())
        return Default;
    bool ok = false;
    int v = 0;
    if (s.startsWith(u'$'))
        v = s.mid(1).toInt(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toInt(&ok, 16);
    else
        v = s.toInt(&ok, 10);
    return ok ? v : Default;
}

// Any number but 0 is true. A word such as "yes" is no number and so gives Default.
bool TIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString &Section) const
{
    // The empty key name matches nothing, since KeyView refuses empty keys; the section line is
    // all that is asked for.
    return Find(Load(), Section, QString()).sectionLine >= 0;
}

bool TIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    return Find(Load(), Section, Ident).keyLine >= 0;
}

// Lists the keys in file order, repeated ones included, up to the next section line of any name.
// Comments and blank lines are left out.
QStringList TIniFile::ReadSection(const QString &Section) const
{
    const QStringList lines = Load();
    const Located at = Find(lines, Section, QString());
    QStringList keys;
    if (at.sectionLine < 0)
        return keys;
    for (int i = at.sectionLine + 1; i < lines.size(); ++i) {
        if (!SectionName(lines.at(i)).isNull())
            break;
        QString key, value;
        if (SplitKey(lines.at(i), key, value))
            keys << key;
    }
    return keys;
}

// A name that occurs twice in the file is listed twice.
QStringList TIniFile::ReadSections() const
{
    QStringList r;
    for (const QString &l : Load()) {
        const QString name = SectionName(l);
        if (!name.isNull())
            r << name;
    }
    return r;
}

// Changes the list in place and returns the section's line, which the caller may pass as From for
// the next key of that section.
int TIniFile::Put(QStringList &Lines, const QString &Section, const QString &Ident, const QString &Value, int From) const
{
    // A value cannot span lines in this format: line breaks become blanks.
    QString value = Value;
    // The pair goes first, so that CR LF becomes one blank and not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    const Located at = Find(Lines, Section, Ident, From);
    if (at.keyLine >= 0) {
        QString key, old;
        SplitKey(Lines.at(at.keyLine), key, old);
        // The key keeps the spelling it has in the file; blanks around the "=" are dropped.
        Lines[at.keyLine] = key + u'=' + value;
    } else if (at.sectionLine >= 0) {
        // A new key goes below the section's last line that is not blank, so the blank lines
        // before the next section stay there. In a section without such lines it goes right below
        // the name.
        const int after = at.lastKeyLine >= 0 ? at.lastKeyLine : at.sectionLine;
        Lines.insert(after + 1, Ident + u'=' + value);
    } else {
        Lines << u'[' + Section + u']';
        Lines << Ident + u'=' + value;
        // The section line is the last but one: added to five lines it has number 5, and the size
        // is then 7.
        return int(Lines.size()) - 2;
    }
    return at.sectionLine;
}

bool TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    return WriteEntries({Entry{Section, Ident, Value}});
}

// All entries share one load and one save, so they reach the file together or not at all.
bool TIniFile::WriteEntries(const QList<Entry> &Entries)
{
    Encoding enc;
    QStringList lines = Load(&enc);
    // Saving after a failed read would replace the whole file with the new entries alone.
    if (!m_error.isEmpty() && QFile::exists(m_fileName))
        return false;
    // A write changes no line before its section's first line: the next
    // entry of the same section is looked for from there, so that writing a
    // section's keys reads the lines before it once, not once a key.
    const QString *section = nullptr;
    int sectionLine = 0;
    for (const Entry &e : Entries) {
        // The comparison minds case, unlike Find. A section spelled differently is just searched
        // for from the top again, with the same result.
        const int from = section && *section == e.Section ? sectionLine : 0;
        sectionLine = Put(lines, e.Section, e.Ident, e.Value, from);
        section = &e.Section;
    }
    return Save(lines, enc);
}

bool TIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    return WriteString(Section, Ident, QString::number(Value));
}

bool TIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    return WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    Encoding enc;
    QStringList lines = Load(&enc);
    if (!m_error.isEmpty())
        return false; // a file that cannot be read is not rewritten
    const Located at = Find(lines, Section, Ident);
    // A key that is not there counts as deleted, and the file is not written.
    if (at.keyLine < 0)
        return true;
    lines.removeAt(at.keyLine);
    return Save(lines, enc);
}

bool TIniFile::EraseSection(const QString &Section)
{
    Encoding enc;
    QStringList lines = Load(&enc);
    if (!m_error.isEmpty())
        return false;
    const Located at = Find(lines, Section, QString());
    if (at.sectionLine < 0)
        return true;
    int end = at.sectionLine + 1;
    while (end < lines.size() && SectionName(lines.at(end)).isNull())
        ++end;
    lines.erase(lines.begin() + at.sectionLine, lines.begin() + end);
    return Save(lines, enc);
}
