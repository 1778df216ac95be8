/*
 * Pure text and position helpers: they read or build pieces of HTML and shift positions after an
 * edit, without touching a document.
 */
#include "app/TagCommands.h"

#include "dialogs/page/Reprise.h"

#include <algorithm>

namespace app {

QString MetaContentOf(const QString &Element)
{
    const qsizetype p = Element.indexOf(QLatin1String("CONTENT=\""), 0, Qt::CaseInsensitive);
    if (p < 0) {
        if (Element.contains(QLatin1String("CONTENT="), Qt::CaseInsensitive))
            return GetAttributeValue(QStringLiteral("CONTENT="), Element, true);
        return QString();
    }
    // 9 is the length of CONTENT=" with its quote. Looking for the quote and ">" together first
    // lets the value contain quotes of its own.
    const QString rest = Element.mid(p + 9);
    qsizetype end = rest.indexOf(QLatin1String("\">"));
    if (end < 0)
        end = rest.indexOf(u'"');
    if (end < 0)
        end = rest.endsWith(u'>') ? rest.size() - 1 : rest.size();
    return rest.left(end);
}

bool IsHexDigits(const QString &S, int Count)
{
    if (S.size() != Count)
        return false;
    for (const QChar c : S) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

QString QuickImageTag(const QString &Source, const QString &Dimensions)
{
    QString width;
    QString height;
    const qsizetype x = Dimensions.indexOf(u'x');
    // "640x480" gives 640 and 480; without an "x" neither attribute is written.
    if (x >= 0) {
        width = Dimensions.left(x);
        height = Dimensions.mid(x + 1);
    }
    QString tag = QLatin1String("<IMG SRC=\"") + Source + QLatin1String("\" BORDER=0");
    if (!width.isEmpty())
        tag += QLatin1String(" WIDTH=") + width;
    if (!height.isEmpty())
        tag += QLatin1String(" HEIGHT=") + height;
    return tag + u'>';
}

int PositionAfterEdit(int Position, int Start, int Removed, int Inserted)
{
    if (Removed <= 0)
        return Position >= Start ? Position + Inserted : Position;
    if (Position <= Start)
        return Position;
    // With Start 10, Removed 5 and Inserted 2, position 20 becomes 17, while 13 lies in the
    // replaced text and is held at 12.
    if (Position >= Start + Removed)
        return Position + Inserted - Removed;
    return std::min(Position, Start + Inserted);
}

int PositionAfterAnchor(int Position, int LineStart, int LineEnd, int TagLength)
{
    int p = Position;
    if (Position > LineStart)
        p += TagLength;
    if (Position > LineEnd)
        p += 4;
    return p;
}

} // namespace app
