// The marquee's markup without the form, the rules of its edits and the
// step of its preview.

#include "dialogs/page/marquee.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "platform/StrUtils.h"

#include <algorithm>

using platform::StrToIntDef;

// Leaves out what equals the defaults in TMarqueeFields, and empty numbers as well. Behavior 2,
// Amount "10" and Width "50" in per cent give BEHAVIOR=ALTERNATE SCROLLAMOUNT=10 WIDTH=50%.
// EventAttributes is joined on without a separator, so a non-empty one must bring its own leading
// space.
QString BuildMarqueeBegin(const TMarqueeFields &Fields, const QString &EventAttributes)
{
    QString t;
    // 1.
    if (Fields.TextColor.rgb() != QColor(0, 0, 0).rgb())
        t += QLatin1String("<FONT COLOR=") + QuoteValue(TMainForm::ColorToHtml(Fields.TextColor)) + u'>';
    // 2. and 3.
    t += QLatin1String("<MARQUEE");
    if (Fields.BackColor.rgb() != QColor(0xC0, 0xC0, 0xC0).rgb())
        t += QLatin1String(" BGCOLOR=") + QuoteValue(TMainForm::ColorToHtml(Fields.BackColor));
    // 4. and 5.
    if (Fields.Behavior == 1)
        t += QLatin1String(" BEHAVIOR=SLIDE");
    else if (Fields.Behavior == 2)
        t += QLatin1String(" BEHAVIOR=ALTERNATE");
    if (Fields.Direction == 1)
        t += QLatin1String(" DIRECTION=RIGHT");
    // 6.
    static const char *const aligns[] = {"", " ALIGN=right", " ALIGN=top", " ALIGN=bottom", " ALIGN=center"};
    if (Fields.Align > 0 && Fields.Align < 5)
        t += QLatin1String(aligns[Fields.Align]);
    // 7.
    if (!Fields.Amount.isEmpty() && Fields.Amount != QLatin1String("6"))
        t += QLatin1String(" SCROLLAMOUNT=") + Fields.Amount;
    if (!Fields.Delay.isEmpty() && Fields.Delay != QLatin1String("16"))
        t += QLatin1String(" SCROLLDELAY=") + Fields.Delay;
    // 8.
    if (!Fields.Loop.isEmpty())
        t += QLatin1String(" LOOP=") + Fields.Loop;
    // 9.
    if (!Fields.Width.isEmpty())
        t += QLatin1String(" WIDTH=") + Fields.Width + (Fields.WidthPercent ? QStringLiteral("%") : QString());
    if (!Fields.Height.isEmpty())
        t += QLatin1String(" HEIGHT=") + Fields.Height + (Fields.HeightPercent ? QStringLiteral("%") : QString());
    // 10.
    if (!Fields.HSpace.isEmpty())
        t += QLatin1String(" HSPACE=") + Fields.HSpace;
    if (!Fields.VSpace.isEmpty())
        t += QLatin1String(" VSPACE=") + Fields.VSpace;
    // 11.
    return t + EventAttributes + u'>';
}

// Must test the colour exactly as BuildMarqueeBegin does, or a FONT would be left open or closed
// without having been opened.
QString MarqueeEndText(const TMarqueeFields &Fields)
{
    return Fields.TextColor.rgb() != QColor(0, 0, 0).rgb() ? QStringLiteral("</MARQUEE></FONT>")
                                                          : QStringLiteral("</MARQUEE>");
}

QString MarqueeSizeText(const QString &Text, bool Percent)
{
    if (Text.isEmpty())
        return Text;
    // Text that is not a number reads as 0 and is cleared by the same test. "150" is cleared as a
    // percentage but kept in pixels.
    const int value = StrToIntDef(Text, 0);
    return value <= 0 || value > (Percent ? 100 : 9999) ? QString() : Text;
}

QString MarqueeLoopText(const QString &Text)
{
    if (Text.isEmpty())
        return Text;
    const int value = StrToIntDef(Text, 0);
    return value == 0 || value < -1 || value > 9999 ? QString() : Text;
}

QString MarqueeSpaceText(const QString &Text)
{
    if (Text.isEmpty())
        return Text;
    return StrToIntDef(Text, 0) <= 0 ? QString() : Text;
}

int MarqueeStep(TMarqueePreview &State, int Behavior, int Direction, const QString &Amount, int TextWidth,
                int BoxWidth)
{
    const int s = std::clamp(StrToIntDef(Amount, 4), 0, 50);
    // Bounce is true while the text moves back to the right. With a text of 100, a box of 300 and
    // an amount of 6, the offset falls from 640 to 40 (not above 44), turns, rises to 244, takes
    // one more step to 250 and falls again.
    if (Behavior == 2) {
        int step;
        if (State.Offset > TextWidth - 56 && !State.Bounce) {
            step = -s;
        } else {
            State.Bounce = true;
            step = s;
        }
        if (State.Offset < BoxWidth - 56 && State.Bounce)
            step = s;
        else
            State.Bounce = false;
        State.Offset += step;
    } else if (Direction == 1) {
        // The tick that wraps does not also move the text: 640 goes to 646, then to 6. Leftwards,
        // -2 comes back as 638.
        if (State.Offset > MarqueeRange)
            State.Offset -= MarqueeRange;
        else
            State.Offset += s;
    } else {
        if (State.Offset < 0)
            State.Offset += MarqueeRange;
        else
            State.Offset -= s;
    }
    return State.Offset;
}

int MarqueeInterval(const QString &Delay)
{
    const int delay = StrToIntDef(Delay, -1);
    if (delay < 0)
        return 80;
    // A delay of 16 gives 80 ms. A delay of 0 is raised to 1 ms, since a Qt timer of 0 fires
    // whenever the event loop is idle.
    return std::clamp(delay * 5, 1, 5 * 9999);
}
