// The image tag without the form: its reading, its writing, the rules of the
// size edits and the place of the picture in the preview.

#include "dialogs/page/Imgsrc.h"

#include "app/ElementSelection.h"
#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/StrUtils.h"

#include <algorithm>

using platform::StrToIntDef;

namespace {

const char *const kImgAlignValues[ImgAlignCount] = {"",         "middle",    "top",       "left",    "right",
                                                 "texttop",  "absmiddle", "absbottom", "baseline"};

QString ImgUpper(QString S)
{
    for (QChar &c : S)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return S;
}

bool ImgIsBlank(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

// Where attribute Name (upper case, with its "=" when it takes a value)
// stands in the upper-cased tag Upper as a name of its own: after a blank
// (or the tag's start), outside double quotes, and, for a name without "=",
// followed by a blank, ">" or the end. So LOWSRC= and DYNSRC= are not SRC=,
// and a file name or a text holding "ISMAP" or "ALIGN=" is not that
// attribute. -1 when absent.
qsizetype FindImgAttribute(const QString &Upper, QLatin1String Name)
{
    const bool flag = !Name.endsWith(u'=');
    bool quoted = false;
    for (qsizetype i = 0; i < Upper.size(); ++i) {
        const QChar c = Upper.at(i);
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted || (i > 0 && !ImgIsBlank(Upper.at(i - 1))) || !QStringView(Upper).mid(i).startsWith(Name))
            continue;
        const qsizetype after = i + Name.size();
        if (!flag || after >= Upper.size() || ImgIsBlank(Upper.at(after)) || Upper.at(after) == u'>')
            return i;
    }
    return -1;
}

// The value of attribute Name: a quoted value may hold blanks unless Plain,
// an unquoted one ends at the first blank. Empty when absent.
QString ImgAttribute(const QString &Tag, const QString &Upper, QLatin1String Name, bool Plain = false)
{
    const qsizetype p = FindImgAttribute(Upper, Name);
    if (p < 0)
        return QString();
    const QString from = Tag.mid(p);
    const bool quoted = from.size() > Name.size() && from.at(Name.size()) == u'"';
    return GetAttributeValue(Name, from, quoted && !Plain);
}

} // namespace

QString VideoSource;
int VideoLoop = 1;
quint8 VideoControls = 0;
quint8 VideoStartOnMouseOver = 0;

QString ImgAlignValue(int Align)
{
    return Align > iaBottom && Align < ImgAlignCount ? QLatin1String(kImgAlignValues[Align]) : QString();
}

int ImgAlignOf(const QString &Value)
{
    const QString v = Value.toLower();
    if (v == QLatin1String("bottom"))
        return iaBottom;
    for (int i = 1; i < ImgAlignCount; ++i)
        if (v == QLatin1String(kImgAlignValues[i]))
            return i;
    return -1;
}

std::span<const TEventId> ImgEvents()
{
    static const TEventId events[] = {evLoad,      evError,     evAbort,     evKeyDown,          evKeyPress,
                                      evKeyup,     evAfterUpdate, evBeforeUpdate, evBlur,         evClick,
                                      evDblClick,  evFocus,     evHelp,      evMouseDown,        evMouseMove,
                                      evMouseOut,  evMouseOver, evMouseUp,   evReadyStateChange};
    return events;
}

QString ImgOriginalTag(const QString &Tag)
{
    const QString upper = ImgUpper(Tag);
    qsizetype lt = upper.indexOf(QLatin1String("<IMG"));
    const qsizetype input = upper.indexOf(QLatin1String("<INPUT"));
    if (input >= 0 && (lt < 0 || input < lt))
        lt = input;
    if (lt < 0)
        return QString();
    const qsizetype end = app::TagEnd(Tag, lt);
    return end < 0 ? Tag.mid(lt) : Tag.mid(lt, end + 1 - lt);
}

QStringList ImgAttributeNames(bool FormImage)
{
    QStringList names = DialogAttributeNames({"SRC", "LOWSRC", "BORDER", "WIDTH", "HEIGHT", "NAME", "ALT", "HSPACE", "VSPACE",
                                       "ALIGN", "DYNSRC", "LOOP", "START", "CONTROLS", "ISMAP"},
                                      ImgEvents());
    if (FormImage)
        names << QStringLiteral("TYPE");
    return names;
}

TImgFields ReadImgTag(const QString &Tag, const TImgFields &Start, bool *Found)
{
    TImgFields f;
    f.FormImage = Start.FormImage;
    f.Align = Start.Align;
    if (Found)
        *Found = false;
    // 1. The tag: the first IMG or INPUT tag, from its name to its closing
    // ">" (one in a quoted value does not close it); a tag never closed runs
    // to the end of the text. Each attribute is taken once, its value in
    // double quotes: single quotes and unquoted values read alike.
    const TStartTag start = ReadStartTag(ImgOriginalTag(Tag));
    if (start.Name.isEmpty())
        return f;
    if (Found)
        *Found = true;
    const QString R = NormalTag(start).mid(1 + start.Name.size());
    const QString U = ImgUpper(R);
    // Every attribute is looked for as a name of its own, never inside a
    // value (a file called "ismap.gif", an ALT text holding "WIDTH=").
    // 2. and 3.
    f.Border = ImgAttribute(R, U, QLatin1String("BORDER="), true);
    if (f.Border.isEmpty())
        f.Border = QStringLiteral("0");
    f.VSpace = ImgAttribute(R, U, QLatin1String("VSPACE="), true);
    f.HSpace = ImgAttribute(R, U, QLatin1String("HSPACE="), true);
    // 4. The source is the SRC attribute itself, whatever LOWSRC or DYNSRC
    // come before it and in whatever case.
    f.Source = ImgAttribute(R, U, QLatin1String("SRC="));
    f.LowSource = ImgAttribute(R, U, QLatin1String("LOWSRC="));
    // 5.
    f.Video.Source = ImgAttribute(R, U, QLatin1String("DYNSRC="));
    const qsizetype loop = FindImgAttribute(U, QLatin1String("LOOP="));
    if (loop < 0)
        f.Video.Loop = 0;
    else if (ImgAttribute(R, U, QLatin1String("LOOP="), true).startsWith(QLatin1String("-1")))
        f.Video.Loop = -1;
    else
        f.Video.Loop = std::max(0, GetAttributeNumber(QStringLiteral("LOOP="), R.mid(loop)));
    f.Video.Controls = FindImgAttribute(U, QLatin1String("CONTROLS")) >= 0;
    f.Video.StartOnMouseOver =
        ImgAttribute(R, U, QLatin1String("START="), true).toUpper() == QLatin1String("MOUSEOVER");
    // 6.
    f.Width = ImgAttribute(R, U, QLatin1String("WIDTH="), true);
    if (f.Width.isEmpty())
        f.Width = QStringLiteral("0");
    f.Height = ImgAttribute(R, U, QLatin1String("HEIGHT="), true);
    if (f.Height.isEmpty())
        f.Height = QStringLiteral("0");
    f.Name = ImgAttribute(R, U, QLatin1String("NAME="), true);
    f.Alt = ImgAttribute(R, U, QLatin1String("ALT="));
    // 7. The ALIGN value as a whole word; one that names no alignment leaves
    // the alignment as it was.
    if (FindImgAttribute(U, QLatin1String("ALIGN=")) < 0) {
        f.Align = iaBottom;
    } else {
        const int align = ImgAlignOf(ImgAttribute(R, U, QLatin1String("ALIGN="), true));
        if (align >= 0)
            f.Align = align;
    }
    // 8.
    f.IsMap = FindImgAttribute(U, QLatin1String("ISMAP")) >= 0;
    // 9. The handlers, not taken from inside the other attributes' values.
    QString events = R;
    for (const char *name : {"SRC=", "LOWSRC=", "DYNSRC=", "ALT=", "NAME=", "BORDER=", "WIDTH=", "HEIGHT=", "VSPACE=",
                             "HSPACE=", "ALIGN=", "START=", "LOOP="}) {
        const QLatin1String n(name);
        const qsizetype p = FindImgAttribute(U, n);
        if (p < 0)
            continue;
        const bool quoted = p + n.size() < R.size() && R.at(p + n.size()) == u'"';
        const qsizetype from = p + n.size() + (quoted ? 1 : 0);
        const qsizetype length = ImgAttribute(R, U, n).size();
        for (qsizetype i = from; i < from + length && i < events.size(); ++i)
            events[i] = u'_';
    }
    scripting::ReadEventCodes(events, ImgEvents(), f.Events);
    return f;
}

QString BuildImgTag(const TImgFields &Fields, const QString &EventAttributes)
{
    QString t = Fields.FormImage ? QStringLiteral("<INPUT TYPE=\"image\"") : QStringLiteral("<IMG");
    t += QLatin1String(" SRC=") + QuoteValue(Fields.Source);
    if (!Fields.LowSource.isEmpty())
        t += QLatin1String(" LOWSRC=") + QuoteValue(Fields.LowSource);
    t += QLatin1String(" BORDER=") + (Fields.Border.isEmpty() ? QStringLiteral("0") : PlainValue(Fields.Border));
    if (!Fields.Width.isEmpty() && Fields.Width != QLatin1String("0"))
        t += QLatin1String(" WIDTH=") + PlainValue(Fields.Width);
    if (!Fields.Height.isEmpty() && Fields.Height != QLatin1String("0"))
        t += QLatin1String(" HEIGHT=") + PlainValue(Fields.Height);
    const QString name = TMainForm::MakePlainName(Fields.Name);
    if (!name.isEmpty())
        t += QLatin1String(" NAME=") + QuoteValue(name);
    if (!Fields.Alt.isEmpty())
        t += QLatin1String(" ALT=") + QuoteValue(Fields.Alt);
    if (!Fields.HSpace.isEmpty() && Fields.HSpace != QLatin1String("1"))
        t += QLatin1String(" HSPACE=") + PlainValue(Fields.HSpace);
    if (!Fields.VSpace.isEmpty() && Fields.VSpace != QLatin1String("1"))
        t += QLatin1String(" VSPACE=") + PlainValue(Fields.VSpace);
    const QString align = ImgAlignValue(Fields.Align);
    if (!align.isEmpty())
        t += QLatin1String(" ALIGN=") + align;
    if (!Fields.FormImage && !Fields.Video.Source.isEmpty()) {
        t += QLatin1String(" DYNSRC=") + QuoteValue(Fields.Video.Source);
        t += QLatin1String(" LOOP=") + QString::number(Fields.Video.Loop);
        if (Fields.Video.StartOnMouseOver)
            t += QLatin1String(" START=MOUSEOVER");
        if (Fields.Video.Controls)
            t += QLatin1String(" CONTROLS");
    }
    if (Fields.IsMap)
        t += QLatin1String(" ISMAP");
    return t + EventAttributes + u'>';
}

QString ImgBorderText(const QString &Text)
{
    const int value = StrToIntDef(Text, -1);
    if (value < 0)
        return QStringLiteral("0");
    if (value > 999)
        return QStringLiteral("999");
    return Text;
}

QString ImgSizeText(const QString &Text, int Current)
{
    if (Text.isEmpty())
        return Text;
    if (Text.endsWith(u'%')) {
        const int percent = StrToIntDef(Text.left(Text.size() - 1), -1);
        if (percent >= 0 && percent <= 100)
            return Text;
    }
    const int value = StrToIntDef(Text, -1);
    if (value < 0)
        return QString::number(std::max(0, Current));
    if (value > 9999)
        return QStringLiteral("9999");
    return Text;
}

TImgPreview ImgPreviewGeometry(QSize Natural, const TImgFields &Fields)
{
    TImgPreview p;
    if (Natural.width() < 1 || Natural.height() < 1)
        return p;
    const int b = StrToIntDef(Fields.Border, 0) & 0xFF;
    const int hspace = std::clamp(StrToIntDef(Fields.HSpace, 0), 0, 9999);
    const int vspace = std::clamp(StrToIntDef(Fields.VSpace, 0), 0, 9999);
    const int width = StrToIntDef(Fields.Width, 0);
    const int height = StrToIntDef(Fields.Height, 0);
    QSize size = Natural;
    if (width > 0)
        size.setWidth(std::min(width, 9999));
    if (height > 0)
        size.setHeight(std::min(height, 9999));
    p.Image = QRect(QPoint(hspace + b + 1, vspace + b + 1), size);
    p.Frame = QRect(hspace + 1, vspace + 1, size.width() + 2 * b, size.height() + 2 * b);
    return p;
}
