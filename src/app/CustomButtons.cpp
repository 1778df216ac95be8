/*
 * Moves the custom buttons between their records and INI entries, and turns a shortcut text into a
 * key sequence. On writing, a content text is split by TextLines and joined by CommaText; on
 * reading, CommaTextLines splits the raw value and DecodedCustomText joins the items again. Titles
 * and shortcuts take another path, quoted by ProfileValue on writing and reduced to one line on
 * reading. Both directions name sections and keys through the same string table numbers, so these
 * must change together.
 */
#include "app/CustomButtons.h"

#include "platform/IniFile.h"
#include "platform/StringTable.h"

using platform::LoadStr;

namespace {

bool NeedsCommaQuotes(const QString &Item)
{
    // Unquoted, a list of one empty line would be stored as an empty value, which CommaTextLines
    // reads as no lines.
    if (Item.isEmpty())
        return true;
    for (QChar c : Item)
        if (c.unicode() <= u' ' || c == u'"' || c == u',')
            return true;
    return false;
}

bool IsProfileBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString CustomGlyphOf(int Icon)
{
    return Icon == 1 ? QStringLiteral("BMP_CUSTOM2") : Icon == 2 ? QStringLiteral("BMP_CUSTOM3") : QStringLiteral("BMP_CUSTOM1");
}

// A text as the button holds it: its lines joined by CR LF (a line break
// that a stored item holds is one more break); a wrapping button's texts
// are their first line.
QString DecodedCustomText(const QString &Value, int Icon)
{
    const QStringList lines = TextLines(CommaTextLines(Value).join(QLatin1String("\r\n")));
    if (Icon == 2)
        return lines.value(0);
    return lines.join(QLatin1String("\r\n"));
}

// A title or shortcut: a value holds no line break.
QString OneLineValue(QString Value)
{
    Value.replace(u'\r', u' ');
    Value.replace(u'\n', u' ');
    return Value;
}

} // namespace

QString CommaText(const QStringList &Lines)
{
    QStringList items;
    items.reserve(Lines.size());
    for (const QString &line : Lines) {
        if (!NeedsCommaQuotes(line)) {
            items << line;
            continue;
        }
        QString quoted = line;
        // The line a "b" is stored as "a ""b""".
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        items << u'"' + quoted + u'"';
    }
    return items.join(u',');
}

QStringList CommaTextLines(const QString &Value)
{
    QStringList lines;
    const qsizetype n = Value.size();
    if (n == 0)
        return lines;
    qsizetype i = 0;
    while (true) {
        QString item;
        if (i < n && Value.at(i) == u'"') {
            // A quoted item: up to the quote that is not doubled; what
            // follows it up to the next comma belongs to it too.
            ++i;
            // The value "a,""b",c gives the two items a,"b and c: the doubled quote stays as one,
            // the single quote ends the quoted part.
            while (i < n) {
                if (Value.at(i) == u'"') {
                    if (i + 1 < n && Value.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += Value.at(i++);
            }
            while (i < n && Value.at(i) != u',')
                item += Value.at(i++);
        } else {
            while (i < n && Value.at(i) != u',')
                item += Value.at(i++);
        }
        lines << item;
        if (i >= n)
            break;
        ++i; // the comma; an item follows it, even an empty last one
    }
    return lines;
}

QStringList TextLines(const QString &Text)
{
    QStringList lines;
    if (Text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << Text.mid(start, i - start);
        // CR LF is one break; taking its LF separately would add an empty line.
        if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << Text.mid(start);
    return lines;
}

QString ProfileValue(const QString &Value)
{
    if (Value.isEmpty())
        return Value;
    const bool blankAtEnd = IsProfileBlank(Value.front()) || IsProfileBlank(Value.back());
    const QChar f = Value.front();
    // A lone quote character is both first and last, so the size test keeps it from counting as a
    // pair.
    const bool quoted = Value.size() >= 2 && (f == u'"' || f == u'\'') && Value.back() == f;
    return blankAtEnd || quoted ? u'"' + Value + u'"' : Value;
}

void ReadCustomButtonsFrom(const TIniFile &Ini, std::array<RButton, 10> &Buttons)
{
    for (int i = 0; i < 10; ++i) {
        const QString section = LoadStr(954) + QString::number(i + 1);
        RButton &b = Buttons[size_t(i)];
        b.Title = OneLineValue(Ini.ReadString(section, LoadStr(955), QString()));
        // The title is already overwritten here, so this record ends up untitled while its other
        // fields keep their old values.
        if (b.Title.isEmpty())
            break;
        b.ShortcutText = OneLineValue(Ini.ReadString(section, LoadStr(956), QString()));
        b.Icon = Ini.ReadInteger(section, LoadStr(957), 0);
        // The icon must be settled first: it picks the glyph and decides whether only the first
        // line of each text is kept.
        if (b.Icon < 0 || b.Icon > 2)
            b.Icon = 0;
        b.Glyph = CustomGlyphOf(b.Icon);
        // Read raw because a leading double quote tells CommaTextLines that the commas inside
        // belong to the item.
        b.Content = DecodedCustomText(Ini.ReadRawString(section, LoadStr(958), QString()), b.Icon);
        b.ContentEnd = DecodedCustomText(Ini.ReadRawString(section, LoadStr(959), QString()), b.Icon);
    }
}

bool WriteCustomButtons(TIniFile &Ini, const std::array<RButton, 10> &Buttons, QString *Error)
{
    QList<TIniFile::Entry> entries;
    bool ended = false;
    for (int i = 0; i < 10; ++i) {
        const QString section = LoadStr(954) + QString::number(i + 1);
        RButton b = Buttons[size_t(i)];
        // Once set this stays set, so titled buttons behind a gap are blanked too, matching the
        // reader, which stops at the gap.
        ended = ended || b.Title.isEmpty();
        if (ended)
            b = RButton();
        entries << TIniFile::Entry{section, LoadStr(7997), b.Glyph};
        entries << TIniFile::Entry{section, LoadStr(955), ProfileValue(b.Title)};
        entries << TIniFile::Entry{section, LoadStr(956), ProfileValue(b.ShortcutText)};
        entries << TIniFile::Entry{section, LoadStr(957), QString::number(b.Icon)};
        entries << TIniFile::Entry{section, LoadStr(958), CommaText(TextLines(b.Content))};
        entries << TIniFile::Entry{section, LoadStr(959), CommaText(TextLines(b.ContentEnd))};
    }
    const bool ok = Ini.WriteEntries(entries);
    if (!ok && Error)
        *Error = Ini.LastError();
    return ok;
}

QKeySequence CustomTextToShortCut(const QString &S)
{
    if (S.isEmpty())
        return QKeySequence();
    int modifiers = 0;
    if (S.contains(QLatin1String("SHIFT")))
        modifiers |= Qt::SHIFT;
    if (S.contains(QLatin1String("CTRL")))
        modifiers |= Qt::CTRL;
    if (modifiers == 0)
        return QKeySequence();
    // "CTRL+k" has "+" before its last character, so the key is "k"; "k+CTRL" does not, so its
    // first character is taken. Qt's letter key codes are the upper-case ones.
    const QChar key = (S.size() >= 2 && S.at(S.size() - 2) == u'+') ? S.back() : S.front();
    return QKeySequence(modifiers | int(key.toUpper().unicode()));
}
