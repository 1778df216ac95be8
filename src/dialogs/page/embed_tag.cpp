// The EMBED and BGSOUND tags without the form, and the rules of the edits.

#include "dialogs/page/embed.h"

#include "dialogs/page/Reprise.h"
#include "platform/StrUtils.h"

using platform::StrToIntDef;

// Writes the attributes in a fixed order and leaves out the empty ones. Border "2" and volume "80"
// with the default size give BORDER=2 VOLUME=80 WIDTH=145 HEIGHT=60 after the source.
// EventAttributes is appended without a separator, so it has to bring its own leading space.
QString BuildEmbedTag(const TEmbedFields &Fields, const QString &EventAttributes)
{
    QString t = QStringLiteral("<EMBED SRC=") + QuoteValue(Fields.Source);
    if (!Fields.Border.isEmpty())
        t += QLatin1String(" BORDER=") + Fields.Border;
    // An emptied volume is the player's own: nothing is written.
    if (!Fields.Volume.isEmpty() && Fields.Volume != QLatin1String("60"))
        t += QLatin1String(" VOLUME=") + Fields.Volume;
    if (!Fields.Width.isEmpty())
        t += QLatin1String(" WIDTH=") + Fields.Width;
    if (!Fields.Height.isEmpty())
        t += QLatin1String(" HEIGHT=") + Fields.Height;
    // 0 writes nothing.
    if (Fields.Align == 1)
        t += QLatin1String(" ALIGN=\"middle\"");
    else if (Fields.Align == 2)
        t += QLatin1String(" ALIGN=\"top\"");
    if (Fields.Loop)
        t += QLatin1String(" LOOP=true");
    if (Fields.AutoStart)
        t += QLatin1String(" AUTOSTART=true");
    if (Fields.Hidden)
        t += QLatin1String(" HIDDEN=true");
    if (Fields.SmallConsole)
        t += QLatin1String(" CONTROLS=SMALLCONSOLE");
    return t + EventAttributes + u'>';
}

QString BuildBgSoundTag(const QString &Source, const QString &Loop)
{
    QString t = QStringLiteral("<BGSOUND SRC=") + QuoteValue(Source);
    // An empty loop, which is also what EmbedLoopText makes of a bad one, drops the attribute.
    if (!Loop.isEmpty())
        t += QLatin1String(" LOOP=") + Loop;
    return t + u'>';
}

QString EmbedSizeText(const QString &Text)
{
    if (Text.isEmpty())
        return Text;
    // The default of -1 lets one test catch both negative numbers and text that is no number.
    return StrToIntDef(Text, -1) < 0 ? QString() : Text;
}

QString EmbedVolumeText(const QString &Text)
{
    if (Text.isEmpty())
        return Text;
    const int value = StrToIntDef(Text, -1);
    if (value < 0)
        return QStringLiteral("0");
    if (value > 100)
        return QStringLiteral("100");
    return Text;
}

QString EmbedLoopText(const QString &Text)
{
    if (Text.isEmpty() || Text == QLatin1String("-1"))
        return Text;
    // Here the default is 0, which is itself refused: "abc", "0", "-5" and "10000" are cleared,
    // "12" is returned as typed.
    const int value = StrToIntDef(Text, 0);
    return value == 0 || value < -1 || value > 9999 ? QString() : Text;
}
