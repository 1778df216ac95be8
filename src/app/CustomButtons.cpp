#include "app/CustomButtons.h"

#include "platform/IniFile.h"
#include "platform/StringTable.h"

using platform::LoadStr;

void SplitQuotedList(QString &S, QStringList &List)
{
    // Doubled quotes become single again, except where they stand for an
    // empty item (next to a comma).
    QString acc;
    for (qsizetype p = S.indexOf(QLatin1String("\"\"")); p >= 0; p = S.indexOf(QLatin1String("\"\""))) {
        // p is 0-based here; the character before is at p - 1, after at p + 2.
        const bool commaBefore = p >= 1 && S.at(p - 1) == u',';
        const bool commaAfter = p + 2 < S.size() && S.at(p + 2) == u',';
        acc += S.left(commaBefore || commaAfter ? p + 2 : p + 1);
        S.remove(0, p + 2);
    }
    S = acc + S;

    const QLatin1String sep("\",");
    if (!S.contains(sep)) {
        List << S;
        S.clear();
        return;
    }
    for (qsizetype p = S.indexOf(sep); p >= 0; p = S.indexOf(sep)) {
        // In 1-based terms the pair stands at p + 1; the item is the first
        // p characters when p + 1 > 2.
        const QString item = p + 1 > 2 ? S.left(p) : QString();
        S.remove(0, p + 3);
        List << item;
    }
    List << S;
    S.clear();
}

namespace {
QString Decoded(const QString &Value, int Icon)
{
    QStringList list;
    QString s = Value;
    SplitQuotedList(s, list);
    if (Icon == 2)
        return list.isEmpty() ? QString() : list.first();
    return list.join(QLatin1String("\r\n"));
}
} // namespace

void ReadCustomButtonsFrom(const TIniFile &Ini, std::array<RButton, 10> &Buttons)
{
    for (int i = 0; i < 10; ++i) {
        const QString section = LoadStr(954) + QString::number(i + 1);
        RButton &b = Buttons[size_t(i)];
        b.Title = Ini.ReadString(section, LoadStr(955), QString());
        if (b.Title.isEmpty())
            break;
        b.ShortcutText = Ini.ReadString(section, LoadStr(956), QString());
        b.Icon = Ini.ReadInteger(section, LoadStr(957), 0);
        b.Glyph = b.Icon == 1 ? QStringLiteral("BMP_CUSTOM2")
                  : b.Icon == 2 ? QStringLiteral("BMP_CUSTOM3")
                                : QStringLiteral("BMP_CUSTOM1");
        b.Content = Decoded(Ini.ReadString(section, LoadStr(958), QString()), b.Icon);
        b.ContentEnd = Decoded(Ini.ReadString(section, LoadStr(959), QString()), b.Icon);
    }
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
    const QChar key = (S.size() >= 2 && S.at(S.size() - 2) == u'+') ? S.back() : S.front();
    return QKeySequence(modifiers | int(key.toUpper().unicode()));
}
