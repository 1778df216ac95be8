// The BODY tag without the form: its reading, its writing and the preview
// page.

#include "dialogs/page/Body.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

namespace {

// The value of attribute Name of the tag, null when it has none.
QString BodyValue(const TStartTag &Tag, const char *Name)
{
    const TTagAttribute *a = Tag.Find(QLatin1String(Name));
    // An attribute written without a value still gives a string that is not null, so the isNull
    // tests in ReadBodyTag can tell it from one that is missing.
    return a ? (a->Value.isNull() ? QStringLiteral("") : a->Value) : QString();
}

} // namespace

std::span<const TEventId> BodyEvents()
{
    // The array is static because the returned span only points into it and must stay valid after
    // the call.
    static const TEventId events[] = {evLoad,        evUnload,       evBlur,      evFocus,     evResize,   evDragDrop,
                                      evError,       evMove,         evAfterUpdate, evBeforeUpdate, evClick, evDblClick,
                                      evHelp,        evKeyDown,      evKeyPress,  evKeyup,     evMouseDown, evMouseUp,
                                      evMouseMove,   evMouseOut,     evMouseOver, evScroll};
    return events;
}

namespace {

// The order must follow TBodyColor, as callers index the result with it: background, text, link,
// active link, visited link. The two families differ only in background and link, which are thus
// the only colours SwapFamily can change.
std::array<TColor, BodyColorCount> BodyDefaultColorsRead(bool Explorer)
{
    return {TMainForm::HtmlToColor(Explorer ? QStringLiteral("#C0C0C0") : QStringLiteral("#FFFFFF")),
            TMainForm::HtmlToColor(QStringLiteral("#000000")),
            TMainForm::HtmlToColor(Explorer ? QStringLiteral("#0000FF") : QStringLiteral("#000080")),
            TMainForm::HtmlToColor(QStringLiteral("#FF0000")), TMainForm::HtmlToColor(QStringLiteral("#800080"))};
}

} // namespace

std::array<TColor, BodyColorCount> BodyDefaultColors(bool Explorer)
{
    // Read once: every BODY tag read starts from them.
    static const std::array<std::array<TColor, BodyColorCount>, 2> colors = [] {
        std::array<std::array<TColor, BodyColorCount>, 2> r;
        // Slot 0 takes the Netscape colours and slot 1 the Explorer ones, matching the index used
        // in the return below.
        for (bool explorer : {false, true})
            r[explorer ? 1 : 0] = BodyDefaultColorsRead(explorer);
        return r;
    }();
    return colors[Explorer ? 1 : 0];
}

QString BodyMarginText(const QString &Text)
{
    // A text that passes is returned unchanged, not rewritten from its number: 12 stays 12, while
    // abc and -3 become 0.
    return platform::StrToIntDef(Text, 0) < 1 ? QStringLiteral("0") : Text;
}

QStringList BodyAttributeNames()
{
    // An attribute that ReadBodyTag reads and BuildBodyTag writes has to be named here too,
    // because Button1Click passes this list to KeepUntouched as the dialog's own attributes.
    static const QStringList names = DialogAttributeNames(
        {"BACKGROUND", "BGCOLOR", "TEXT", "LINK", "VLINK", "ALINK", "BGPROPERTIES", "SCROLL", "LEFTMARGIN", "TOPMARGIN"},
        BodyEvents());
    return names;
}

TBodyFields ReadBodyTag(const QString &Tag)
{
    TBodyFields f;
    f.Colors = BodyDefaultColors(false);
    // The attributes by name, each once: a name inside another one (VLINK,
    // CONTEXT) or inside a value is not taken for it.
    const TStartTag tag = ReadStartTag(Tag);
    const QString background = BodyValue(tag, "BACKGROUND");
    // A double quote in it from the &quot; it is written as.
    if (!background.isNull())
        f.Background = UnescapeQuotes(background.trimmed());
    // Each name carries its own index, so the rows need not follow the enum: VLINK stands before
    // ALINK here, though bcActiveLink comes before bcVisitedLink.
    const struct
    {
        const char *name;
        TBodyColor color;
    } colors[] = {{"BGCOLOR", bcBackground}, {"TEXT", bcText},         {"LINK", bcLink},
                  {"VLINK", bcVisitedLink},  {"ALINK", bcActiveLink}};
    // Colours by number or by name; one that reads as no colour keeps the
    // default (and is written back as it was, unless changed).
    for (const auto &c : colors) {
        bool ok = false;
        const TColor color = ReadColorValue(BodyValue(tag, c.name), &ok);
        if (ok)
            f.Colors[size_t(c.color)] = color;
    }
    // A missing margin keeps the initial value from TBodyFields. One that is present goes through
    // the same rule as typed text, so TOPMARGIN=-5 is shown as 0.
    const QString top = BodyValue(tag, "TOPMARGIN");
    if (!top.isNull())
        f.TopMargin = BodyMarginText(top.trimmed());
    const QString left = BodyValue(tag, "LEFTMARGIN");
    if (!left.isNull())
        f.LeftMargin = BodyMarginText(left.trimmed());
    // The two tests lean opposite ways, so that a missing attribute gives the default: the
    // background is fixed only for FIXED, while the scroll bar is there for everything but NO.
    f.FixedBackground = BodyValue(tag, "BGPROPERTIES").trimmed().compare(QLatin1String("FIXED"), Qt::CaseInsensitive) == 0;
    f.ScrollBar = BodyValue(tag, "SCROLL").trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
    scripting::ReadEventCodes(NormalTag(tag), BodyEvents(), f.Events);
    return f;
}

// The five colours are written even when they are defaults, but the other attributes only when
// they say something. ReadBodyTag fills in what is left out, so the fields survive the round trip:
// a left margin of 10 writes nothing and reads back as 10, while 0 writes LEFTMARGIN=0.
QString BuildBodyTag(const TBodyFields &Fields, const QString &EventAttributes)
{
    QString t = QStringLiteral("<BODY");
    if (!Fields.Background.isEmpty())
        t += QLatin1String(" BACKGROUND=") + QuoteValue(Fields.Background);
    // The names begin with a space, which separates each attribute from the one before.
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
    // Nothing is put in between, so EventAttributes has to bring its own leading space when it is
    // not empty.
    return t + EventAttributes + u'>';
}

// The sample lines are plain text, not real links, so the three link colours are set with FONT
// instead of LINK, ALINK and VLINK. Margins, scroll bar, fixed background and events do not enter
// the page, so changing them leaves the preview as it is.
QString BodyPreviewText(const TBodyFields &Fields)
{
    using platform::LoadStr;
    const auto color = [&Fields](TBodyColor C) { return TMainForm::ColorToHtml(Fields.Colors[size_t(C)]); };
    const QChar dq = u'"';
    // The background is escaped because a double quote in it would otherwise end the attribute
    // early and spoil the rest of the tag.
    return QLatin1String("<HTML><BODY BACKGROUND=") + dq + EscapeQuotes(Fields.Background) + dq
           + QLatin1String(" BGCOLOR=") + dq + color(bcBackground) + dq + QLatin1String(" TEXT=") + dq
           + color(bcText) + dq + QLatin1String("><CENTER>") + LoadStr(818) + QLatin1String("<BR><U><FONT COLOR=")
           + dq + color(bcLink) + dq + u'>' + LoadStr(819) + QLatin1String("</FONT><BR>") + QLatin1String("<FONT COLOR=")
           + dq + color(bcActiveLink) + dq + u'>' + LoadStr(820) + QLatin1String("</FONT><BR>")
           + QLatin1String("<FONT COLOR=") + dq + color(bcVisitedLink) + dq + u'>' + LoadStr(821);
}
