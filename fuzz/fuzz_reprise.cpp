// Random tag text through every tag-attribute reader: no reader fails or
// reads past the text, and each answer is one the text can give.
//
// The first byte picks the attribute name (one the dialogs use, an odd one,
// or the input's own first line) and whether the rest is read as UTF-8 or as
// raw UTF-16, so that lone surrogates and characters that change length when
// upper-cased reach the readers too.

#include "dialogs/page/Reprise.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

// Where Name stands in Tag with only ASCII letters upper-cased; -1 when
// absent or when Name is empty.
qsizetype Find(const QString &Name, const QString &Tag)
{
    if (Name.isEmpty())
        return -1;
    QString upper = Tag;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return upper.indexOf(Name);
}

bool IsStop(QChar C, bool AllowSpaces)
{
    return C == u'"' || C == u'>' || (!AllowSpaces && (C == u' ' || C == u'\n' || C == u'\r'));
}

void CheckValue(const QString &Name, const QString &Tag, qsizetype P, bool AllowSpaces)
{
    const QString value = GetAttributeValue(Name, Tag, AllowSpaces);
    if (P < 0) {
        Check(value.isEmpty());
        return;
    }
    qsizetype from = P + Name.size();
    if (from < Tag.size() && Tag.at(from) == u'"')
        ++from;
    Check(Tag.mid(from, value.size()) == value);
    for (const QChar c : value)
        Check(!IsStop(c, AllowSpaces));
    const qsizetype next = from + value.size();
    Check(next == Tag.size() || IsStop(Tag.at(next), AllowSpaces));
    (void)HexColorToColor(value);
    Check(HexColorToColor(value).isValid() == !value.isEmpty());
    // A colour read is written back as it was read.
    bool ok = false;
    const TColor c = ReadColorValue(value, &ok);
    Check(ok == c.isValid());
    if (ok)
        Check(ColorValueText(c, value) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 4 * 1024)
        return 0;
    static const QStringList Names{
        QStringLiteral("WIDTH="), QStringLiteral("HEIGHT="), QStringLiteral(" ALIGN="), QStringLiteral("ALIGN="),
        QStringLiteral("VALIGN="), QStringLiteral("SRC="), QStringLiteral(" SRC="), QStringLiteral("FACE="),
        QStringLiteral("COLOR="), QStringLiteral("LOOP="), QStringLiteral("START=MOUSEOVER"), QStringLiteral("ALT="),
        QString(), QStringLiteral("="), QStringLiteral("\""), QStringLiteral(" "), QStringLiteral("%"),
        QStringLiteral("width="), QStringLiteral("STRASSE=")};
    if (Size == 0)
        return 0;
    const uint8_t selector = Data[0];
    const char *rest = reinterpret_cast<const char *>(Data + 1);
    const qsizetype restSize = qsizetype(Size - 1);
    QString text = (selector & 0x80)
        ? QString(reinterpret_cast<const QChar *>(rest), restSize / 2)
        : QString::fromUtf8(rest, restSize);
    QString name;
    const int pick = (selector & 0x7F) % (Names.size() + 1);
    if (pick < Names.size()) {
        name = Names.at(pick);
    } else {
        const qsizetype line = text.indexOf(u'\n');
        name = line < 0 ? text : text.left(line);
        text = line < 0 ? QString() : text.mid(line + 1);
    }
    const QString &tag = text;
    const qsizetype p = Find(name, tag);

    CheckValue(name, tag, p, false);
    CheckValue(name, tag, p, true);
    Check(GetAttributeValue(name, tag, true).startsWith(GetAttributeValue(name, tag, false)));

    const int number = GetAttributeNumber(name, tag);
    Check((number == -1) == (p < 0));
    Check(number >= -1);
    if (number > 0) {
        qsizetype from = p + name.size();
        if (from < tag.size() && tag.at(from) == u'"')
            ++from;
        Check(tag.mid(from).contains(QString::number(number)));
    }

    const bool percent = IsAttributePercent(name, tag);
    Check(p >= 0 || percent);
    Check(!percent || p < 0 || tag.indexOf(u'%', p) >= 0);

    const quint8 v = GetVAlignValue(name, tag);
    const quint8 a = GetAlignValue(name, tag);
    const quint8 x = GetAlignIndex(name, tag);
    Check(v <= 3);
    Check(a == 1 || a == 2 || a == 3 || a == 255);
    Check(x <= 2);
    Check((a == 3) == (x == 2));
    if (p < 0)
        Check(v == 0 && a == 255 && x == 0);

    const QStringList items = GetAttributeList(name, tag);
    if (p < 0)
        Check(items.isEmpty());
    for (const QString &item : items)
        Check(!item.contains(u'"') && tag.contains(item));

    const QString quoted = ExtractQuotedValue(name, tag);
    Check(quoted.isEmpty() || quoted.endsWith(u'"') || quoted.endsWith(u'>'));
    Check(tag.contains(quoted));

    const QString clean = RemoveLineBreaks(tag);
    Check(!clean.contains(u'\r') && !clean.contains(u'\n') && !clean.endsWith(u' '));
    Check(clean.size() <= tag.size());
    return 0;
}
