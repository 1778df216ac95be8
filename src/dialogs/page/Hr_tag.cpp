// The HR tag without the form: its reading and its writing.

#include "dialogs/page/Hr.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/StrUtils.h"

#include <algorithm>

using platform::StrToIntDef;

QString HrWidthText(const QString &Text, bool Percent)
{
    if (Text.isEmpty())
        return Text;
    const int value = StrToIntDef(Text, 0);
    return value <= 0 || value > (Percent ? 100 : 9999) ? QString() : Text;
}

QString HrSizeText(const QString &Text)
{
    const int value = StrToIntDef(Text, 0);
    return value < 1 || value > 10 ? QStringLiteral("1") : Text;
}

QStringList HrAttributeNames()
{
    static const QStringList names = DialogAttributeNames({"WIDTH", "SIZE", "ALIGN", "COLOR", "NOSHADE"}, scripting::PointerEvents());
    return names;
}

THrFields ReadHrTag(const QString &Text)
{
    THrFields f;
    // The rule's own attributes alone, each once, in double quotes: a name
    // in another attribute (a TITLE holding "SIZE=") is not taken.
    const QString Tag = NormalTag(ReadStartTag(Text), HrAttributeNames());
    // 1. and 2. The width's number is brought into the range of its
    // up-down, which writes it into the edit.
    f.Percent = IsAttributePercent(QStringLiteral("WIDTH="), Tag);
    int width = GetAttributeNumber(QStringLiteral("WIDTH="), Tag);
    if (width == -1)
        width = 100;
    width = std::clamp(width, 0, f.Percent ? 100 : 9999);
    f.Width = HrWidthText(QString::number(width), f.Percent);
    // 3.
    const QString size = GetAttributeValue(QStringLiteral("SIZE="), Tag, false);
    f.Size = HrSizeText(size.isEmpty() ? QStringLiteral("2") : size);
    // 4.
    const QString align = GetAttributeValue(QStringLiteral("ALIGN="), Tag, false).toLower();
    if (align == QLatin1String("center") || align.isEmpty())
        f.Align = 1;
    else if (align == QLatin1String("right"))
        f.Align = 2;
    else if (align == QLatin1String("left"))
        f.Align = 0;
    // 5.
    // By number or by name; a value that is no colour keeps black.
    bool ok = false;
    const TColor color = ReadColorValue(GetAttributeValue(QStringLiteral("COLOR="), Tag, true), &ok);
    if (ok)
        f.Color = color;
    // 6.
    QString upper = Tag;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    f.Shade = !upper.contains(QLatin1String("NOSHADE"));
    scripting::ReadEventCodes(Tag, scripting::PointerEvents(), f.Events);
    return f;
}

QString BuildHrTag(const THrFields &Fields, const QString &EventAttributes)
{
    // 1.
    QString t = QStringLiteral("<HR");
    // 2.
    if (!Fields.Width.isEmpty() && !(Fields.Width == QLatin1String("100") && Fields.Percent))
        t += QLatin1String(" WIDTH=") + Fields.Width + (Fields.Percent ? QStringLiteral("%") : QString());
    // 3.
    if (Fields.Align == 0)
        t += QLatin1String(" ALIGN=left");
    else if (Fields.Align == 2)
        t += QLatin1String(" ALIGN=right");
    // 4.
    const int size = StrToIntDef(Fields.Size, 2);
    if (size >= 1 && size <= 10 && size != 2)
        t += QLatin1String(" SIZE=") + QString::number(size);
    // 5.
    if (!Fields.Shade)
        t += QLatin1String(" NOSHADE");
    // 6.
    if (Fields.Color.rgb() != QColor(0, 0, 0).rgb())
        t += QLatin1String(" COLOR=") + QuoteValue(TMainForm::ColorToHtml(Fields.Color));
    // 7.
    return t + EventAttributes + u'>';
}
