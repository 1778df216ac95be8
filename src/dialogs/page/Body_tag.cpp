// The BODY tag without the form: its reading, its writing and the preview
// page.

#include "dialogs/page/Body.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

namespace {

// Where Name (upper case) first stands in Tag, ASCII letters compared
// without regard to case; the text after it in After. False when absent.
bool BodyAttributeAfter(const QString &Name, const QString &Tag, QString &After)
{
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i + n <= Tag.size(); ++i) {
        qsizetype k = 0;
        while (k < n) {
            char16_t c = Tag.at(i + k).unicode();
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - 32);
            if (c != Name.at(k).unicode())
                break;
            ++k;
        }
        if (k == n) {
            After = Tag.mid(i + n);
            return true;
        }
    }
    return false;
}

bool BodyHas(const QString &Name, const QString &Tag)
{
    QString after;
    return BodyAttributeAfter(Name, Tag, after);
}

// A plain value: one leading double quote dropped, the text before the next
// double quote, blank, line break or ">"; empty when none of them follows.
QString BodyPlainValue(const QString &S)
{
    const qsizetype from = S.startsWith(u'"') ? 1 : 0;
    for (qsizetype i = from; i < S.size(); ++i) {
        const char16_t c = S.at(i).unicode();
        if (c == u'"' || c == u' ' || c == u'>' || c == u'\r' || c == u'\n' || c == u'\t')
            return S.mid(from, i - from);
    }
    return QString();
}

} // namespace

std::span<const TEventId> BodyEvents()
{
    static const TEventId events[] = {evLoad,        evUnload,       evBlur,      evFocus,     evResize,   evDragDrop,
                                      evError,       evMove,         evAfterUpdate, evBeforeUpdate, evClick, evDblClick,
                                      evHelp,        evKeyDown,      evKeyPress,  evKeyup,     evMouseDown, evMouseUp,
                                      evMouseMove,   evMouseOut,     evMouseOver, evScroll};
    return events;
}

std::array<TColor, BodyColorCount> BodyDefaultColors(bool Explorer)
{
    return {TMainForm::HtmlToColor(Explorer ? QStringLiteral("#C0C0C0") : QStringLiteral("#FFFFFF")),
            TMainForm::HtmlToColor(QStringLiteral("#000000")),
            TMainForm::HtmlToColor(Explorer ? QStringLiteral("#0000FF") : QStringLiteral("#000080")),
            TMainForm::HtmlToColor(QStringLiteral("#FF0000")), TMainForm::HtmlToColor(QStringLiteral("#800080"))};
}

QString BodyMarginText(const QString &Text)
{
    return platform::StrToIntDef(Text, 0) < 1 ? QStringLiteral("0") : Text;
}

TBodyFields ReadBodyTag(const QString &Tag)
{
    TBodyFields f;
    f.Colors = BodyDefaultColors(false);
    QString after;
    // A quoted background runs to its closing quote, blanks and all.
    if (BodyAttributeAfter(QStringLiteral("BACKGROUND="), Tag, after)) {
        const qsizetype close = after.startsWith(u'"') ? after.indexOf(u'"', 1) : -1;
        f.Background = close > 0 ? after.mid(1, close - 1) : BodyPlainValue(after);
    }
    const struct
    {
        const char *name;
        TBodyColor color;
    } colors[] = {{"BGCOLOR=", bcBackground}, {"TEXT=", bcText},         {" LINK=", bcLink},
                  {"VLINK=", bcVisitedLink},  {"ALINK=", bcActiveLink}};
    for (const auto &c : colors)
        if (BodyAttributeAfter(QLatin1String(c.name), Tag, after))
            f.Colors[size_t(c.color)] = TMainForm::HtmlToColor(BodyPlainValue(after));
    if (BodyAttributeAfter(QStringLiteral("TOPMARGIN="), Tag, after))
        f.TopMargin = BodyMarginText(BodyPlainValue(after));
    if (BodyAttributeAfter(QStringLiteral("LEFTMARGIN="), Tag, after))
        f.LeftMargin = BodyMarginText(BodyPlainValue(after));
    f.FixedBackground = BodyHas(QStringLiteral("BGPROPERTIES=FIXED"), Tag);
    f.ScrollBar = !BodyHas(QStringLiteral("SCROLL=NO"), Tag) && !BodyHas(QStringLiteral("SCROLL=\"NO\""), Tag);
    scripting::ReadEventCodes(Tag, BodyEvents(), f.Events);
    return f;
}

QString BuildBodyTag(const TBodyFields &Fields, const QString &EventAttributes)
{
    QString t = QStringLiteral("<BODY");
    if (!Fields.Background.isEmpty())
        t += QLatin1String(" BACKGROUND=") + QuoteValue(Fields.Background);
    const struct
    {
        const char *name;
        TBodyColor color;
    } colors[] = {{" BGCOLOR=", bcBackground}, {" TEXT=", bcText},         {" LINK=", bcLink},
                  {" VLINK=", bcVisitedLink},  {" ALINK=", bcActiveLink}};
    for (const auto &c : colors)
        t += QLatin1String(c.name) + QuoteValue(TMainForm::ColorToHtml(Fields.Colors[size_t(c.color)]));
    if (Fields.FixedBackground)
        t += QLatin1String(" BGPROPERTIES=FIXED");
    if (!Fields.ScrollBar)
        t += QLatin1String(" SCROLL=no");
    if (!Fields.LeftMargin.isEmpty() && Fields.LeftMargin != QLatin1String("10"))
        t += QLatin1String(" LEFTMARGIN=") + Fields.LeftMargin;
    if (!Fields.TopMargin.isEmpty() && Fields.TopMargin != QLatin1String("20"))
        t += QLatin1String(" TOPMARGIN=") + Fields.TopMargin;
    return t + EventAttributes + u'>';
}

QString BodyPreviewText(const TBodyFields &Fields)
{
    using platform::LoadStr;
    const auto color = [&Fields](TBodyColor C) { return TMainForm::ColorToHtml(Fields.Colors[size_t(C)]); };
    const QChar dq = u'"';
    return QLatin1String("<HTML><BODY BACKGROUND=") + dq + EscapeQuotes(Fields.Background) + dq
           + QLatin1String(" BGCOLOR=") + dq + color(bcBackground) + dq + QLatin1String(" TEXT=") + dq
           + color(bcText) + dq + QLatin1String("><CENTER>") + LoadStr(818) + QLatin1String("<BR><U><FONT COLOR=")
           + dq + color(bcLink) + dq + u'>' + LoadStr(819) + QLatin1String("</FONT><BR>") + QLatin1String("<FONT COLOR=")
           + dq + color(bcActiveLink) + dq + u'>' + LoadStr(820) + QLatin1String("</FONT><BR>")
           + QLatin1String("<FONT COLOR=") + dq + color(bcVisitedLink) + dq + u'>' + LoadStr(821);
}
