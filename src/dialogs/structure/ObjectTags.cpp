/*
 * Converts APPLET and OBJECT elements between page text and the dialog's field records. Reading
 * starts in SplitElement, which separates the start tag's attributes, the leading PARAM tags and
 * the remaining content; TFieldReader then moves each attribute into a field or, when the dialog
 * can't hold its value, keeps it as written. Building formats the fields again, passes them
 * through WriteAttributes with what was read, and appends the event text and the kept attributes.
 * An attribute the dialog handles must appear in the name list, in the reader and in the attribute
 * texts alike, so change these together.
 */
#include "dialogs/structure/ObjectTags.h"

#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>

namespace {

// The position is the item number that AlignWord and AlignItem exchange, so reordering changes the
// meaning of stored items. The empty word at 3 makes AlignWord return nothing, and then no ALIGN
// is written.
const std::array<const char *, 9> AlignWords = {"bottom", "middle", "top", "", "right", "texttop", "absmiddle", "absbottom", "baseline"};

// These lists decide which handlers are read into Events. A handler outside the element's list is
// not looked up.
const TEventId AppletEventList[] = {evAfterUpdate, evBeforeUpdate, evHelp, evKeyDown};
const TEventId ObjectEventList[] = {evAfterUpdate, evBeforeUpdate, evBlur,      evClick,     evDblClick,  evFocus,
                                    evHelp,        evKeyDown,      evKeyPress,  evKeyup,     evLoad,      evMouseDown,
                                    evMouseMove,   evMouseOut,     evMouseOver, evMouseUp,   evReadyStateChange};

// Changes only a to z, one character for one, so a position found in the result is valid in the
// original text too. QString::toUpper would not do: it can lengthen the text, for instance by
// turning a sharp s into SS.
QString TagUpper(QString S)
{
    for (QChar &c : S)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return S;
}

bool TagLetter(QChar C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// The first "<" + Name in Upper not followed by a letter; -1 when none.
qsizetype FindOpening(const QString &Upper, const QString &Name, qsizetype From = 0)
{
    // Upper must already be in upper case. In "<PARAMS><PARAM>" the match at 0 is refused because
    // a letter follows, and 8 is returned. A match at the end of the text counts.
    const QString key = u'<' + Name;
    for (qsizetype i = Upper.indexOf(key, From); i >= 0; i = Upper.indexOf(key, i + 1)) {
        const qsizetype after = i + key.size();
        if (after >= Upper.size() || !TagLetter(Upper.at(after)))
            return i;
    }
    return -1;
}

// Whether Key (upper case) opens a tag at I, before Limit.
bool OpensAt(const QString &Upper, const QString &Key, qsizetype I, qsizetype Limit)
{
    // The key must fit before Limit, but the character after it is read from the whole text, so a
    // longer name is still recognised when Limit falls right behind the key.
    const qsizetype after = I + Key.size();
    return after <= Limit && QStringView(Upper).mid(I, Key.size()) == Key
           && (after >= Upper.size() || !TagLetter(Upper.at(after)));
}

// Space, TAB, CR, LF and form feed: the blanks between the PARAM lines and
// around the fallback content. A no-break space or a control character is
// content.
bool IsBlank(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

QString TrimBlankChars(const QString &Text)
{
    qsizetype b = 0;
    qsizetype e = Text.size();
    while (b < e && IsBlank(Text.at(b)))
        ++b;
    while (e > b && IsBlank(Text.at(e - 1)))
        --e;
    return Text.mid(b, e - b);
}

// An attribute as it is written back: a quote never closed is closed, and
// a "=" without a value is given an empty one, so that the attribute keeps
// its meaning whatever is written after it.
void Mend(TTagAttribute &A)
{
    // Attributes without a value, and those properly quoted, are already complete.
    if (!A.HasValue || A.Quoted)
        return;
    const qsizetype eq = A.Raw.indexOf(u'=');
    // The blanks the attribute reader skips after "=" (a vertical tab is
    // none: the value starts with it).
    const QString value = TrimBlankChars(A.Raw.mid(eq + 1));
    // A value that opens with a quote although Quoted is false was never closed. It gets the same
    // quote character at its end, so a single quote is closed by a single quote.
    if (value.startsWith(u'"') || value.startsWith(u'\'')) {
        A.Raw += value.at(0);
        A.Quoted = true;
    } else if (A.Value.isEmpty()) {
        // Raw is cut right after the "=", which drops trailing blanks: "ALT=  " becomes ALT="".
        // Left bare, it would take the next attribute written for its value.
        A.Raw = A.Raw.left(eq + 1) + QStringLiteral("\"\"");
        A.Quoted = true;
    }
}

// The start tag's attributes and the body of the element Name in Text.
struct TSplitElement
{
    // Body is filled even when this stays false; the two Read functions then return with the body
    // and no attributes.
    bool Found = false;
    QList<TTagAttribute> Attributes;
    TObjectBody Body;
};

TSplitElement SplitElement(const QString &Text, const QString &Name)
{
    TSplitElement s;
    // Searches use the upper case copy and slices come from Text, which works because TagUpper
    // keeps every position.
    const QString upper = TagUpper(Text);
    const qsizetype n = Text.size();
    const qsizetype begin = FindOpening(upper, Name);
    // Without a start tag the whole text is the body: written back, it
    // follows a new start tag.
    qsizetype pos = 0;
    qsizetype closing = n;
    if (begin >= 0) {
        s.Found = true;
        // Parsing starts behind the "<" and the name, and the result is where it stopped: normally
        // at the ">", which is skipped below. If the tag never ends, the body starts where parsing
        // stopped.
        const qsizetype end = ParseTagAttributes(Text, begin + 1 + Name.size(), s.Attributes);
        for (TTagAttribute &a : s.Attributes)
            Mend(a);
        pos = end < n && Text.at(end) == u'>' ? end + 1 : end;
        // The last end tag is taken, so nested elements of the same name stay whole inside the
        // body. No end tag (-1), or one that stands before the body, lets the body run to the end
        // of the text.
        closing = upper.lastIndexOf(QStringLiteral("</") + Name);
        if (closing < pos)
            closing = n;
    }
    // Collects PARAM tags as long as only blanks stand between them. The first other content ends
    // the list, and any later PARAM stays in Rest: two PARAMs, a word and a third PARAM give two
    // entries and a Rest that starts with the word.
    for (;;) {
        qsizetype i = pos;
        while (i < closing && IsBlank(Text.at(i)))
            ++i;
        if (!OpensAt(upper, QStringLiteral("<PARAM"), i, closing))
            break;
        // The tag is parsed only to find its end; its attributes are not needed here.
        QList<TTagAttribute> unused;
        const qsizetype e = ParseTagAttributes(Text, i + 6, unused);
        // An unfinished PARAM is not split off and remains part of Rest. The order of the two
        // tests keeps Text.at within the text.
        if (e >= closing || Text.at(e) != u'>')
            break;
        s.Body.Params.append(Text.mid(i, e + 1 - i));
        pos = e + 1;
    }
    // pos still stands before any blanks the loop looked past, so they are trimmed here.
    s.Body.Rest = TrimBlankChars(Text.mid(pos, closing - pos));
    return s;
}

// A value the dialog can show and write back as it was: not empty, and
// in double quotes without a double quote or a tag opening in it.
bool Holdable(const TTagAttribute &A)
{
    // An empty value is refused because an empty field means "no attribute" to QuotedField; ALT=""
    // would otherwise be lost.
    return !A.Value.isEmpty() && !A.Value.contains(u'"') && !A.Value.contains(u'<');
}

// A number 0..9999 written without quotes, as its up-down writes it.
bool SizeNumber(const QString &Value, QString &Number)
{
    // Four digits at most keep the value within 9999 and out of reach of an overflow. "007" gives
    // "7", while "100%" and "12px" fail and leave Number unchanged.
    if (Value.isEmpty() || Value.size() > 4)
        return false;
    for (QChar c : Value)
        if (c < u'0' || c > u'9')
            return false;
    Number = QString::number(Value.toInt());
    return true;
}

bool TabNumber(const QString &Value)
{
    // Six characters at most, including a minus sign at the front: "-1" and "32767" pass, "-"
    // alone and "1-2" do not.
    if (Value.isEmpty() || Value.size() > 6)
        return false;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value.at(i);
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && c == u'-' && Value.size() > 1))
            return false;
    }
    return true;
}

// Holds the same names as AppletAttributeTexts, just as ObjectNames matches ObjectAttributeTexts;
// a new attribute belongs in both places.
const std::initializer_list<const char *> AppletNames = {"CODEBASE", "CODE", "ALT",    "NAME",   "ALIGN",
                                                         "WIDTH",    "HEIGHT", "HSPACE", "VSPACE", "MAYSCRIPT"};
const std::initializer_list<const char *> ObjectNames = {"CODEBASE", "CODETYPE", "TYPE",   "CLASSID", "STANDBY", "NAME",
                                                         "DATA",     "ALIGN",    "WIDTH",  "HEIGHT",  "HSPACE",  "VSPACE",
                                                         "BORDER",   "NOTAB",    "TABINDEX", "DECLARE"};

QStringList ModelledNames(std::initializer_list<const char *> Names, std::span<const TEventId> Events)
{
    QStringList l;
    for (const char *name : Names)
        l.append(QLatin1String(name));
    // Handler names are put in upper case here and in TFieldReader::Events alike, so both sides
    // use the same spelling. With an empty Events only the plain attributes are listed.
    for (TEventId e : Events)
        l.append(TagUpper(QLatin1String(scripting::EventInfo(e).Attribute)));
    return l;
}

// Reads what the two elements share: a text field, a size field, the
// alignment and the handlers. Each returns false after keeping the value
// it cannot hold.
class TFieldReader
{
public:
    TFieldReader(const TSplitElement &Split, QStringList Modelled) : m_keeper(std::move(Modelled))
    {
        // The keeper gets the attributes at once, so the methods below can look them up in any
        // order.
        m_keeper.Split(Split.Attributes);
    }

    // An empty result means either that the attribute is absent or that its value could not be
    // held; in the second case it has gone to the kept ones.
    QString Text(const char *Name)
    {
        const TTagAttribute *a = m_keeper.Find(QLatin1String(Name));
        if (!a)
            return QString();
        if (!Holdable(*a)) {
            Keep(*a);
            return QString();
        }
        return a->Value;
    }
    QString Size(const char *Name)
    {
        const TTagAttribute *a = m_keeper.Find(QLatin1String(Name));
        QString number;
        if (!a)
            return QString();
        // The field gets the number without leading zeros. A percentage or a unit is kept as
        // written and the field stays empty.
        if (!SizeNumber(a->Value, number)) {
            Keep(*a);
            return QString();
        }
        return number;
    }
    int Align()
    {
        const TTagAttribute *a = m_keeper.Find(QStringLiteral("ALIGN"));
        if (!a)
            return DefaultAlignItem;
        // An unknown word, for which AlignItem gives -1, shows as the default item while the
        // attribute itself is kept. "left" is known and is therefore not kept.
        const int item = AlignItem(a->Value);
        if (item < 0 || !Holdable(*a)) {
            Keep(*a);
            return DefaultAlignItem;
        }
        return item;
    }
    bool Flag(const char *Name) { return m_keeper.Has(QLatin1String(Name)); }
    const TTagAttribute *Find(const char *Name) { return m_keeper.Find(QLatin1String(Name)); }
    void Keep(const TTagAttribute &A) { m_keeper.Keep(TTagAttribute(A)); }
    void Events(std::span<const TEventId> Events, TEventCodes &Codes)
    {
        // Codes gets an entry only for a handler that is present and can be held; a handler with a
        // double quote in it, for example, is kept instead.
        for (TEventId e : Events) {
            const TTagAttribute *a = m_keeper.Find(TagUpper(QLatin1String(scripting::EventInfo(e).Attribute)));
            if (!a)
                continue;
            if (!Holdable(*a))
                Keep(*a);
            else
                Codes[e] = a->Value;
        }
    }
    QString Kept() const { return m_keeper.Kept(); }
    const TAttributeKeeper &Keeper() const { return m_keeper; }

private:
    TAttributeKeeper m_keeper;
};

QString QuotedField(const char *Name, const QString &Value)
{
    // Starts with a blank so that fields can be joined directly; an empty value writes nothing.
    return Value.isEmpty() ? QString() : u' ' + QLatin1String(Name) + u'=' + QuoteValue(Value);
}

QString SizeField(const char *Name, const QString &Value)
{
    if (Value.isEmpty())
        return QString();
    // Empty writes nothing, but "0" is written. Text that isn't a number counts as 0, and "12000"
    // is limited to 9999.
    const int n = std::clamp(platform::StrToIntDef(Value, 0), 0, 9999);
    return u' ' + QLatin1String(Name) + u'=' + QString::number(n);
}

} // namespace

QString AlignWord(int Item)
{
    if (Item < 0 || Item >= int(AlignWords.size()))
        return QString();
    return QLatin1String(AlignWords[size_t(Item)]);
}

int AlignItem(const QString &Word)
{
    // Case is ignored. The default item is left out of the comparison and can be reached only
    // through "left".
    const QString w = Word.toLower();
    if (w == QLatin1String("left"))
        return DefaultAlignItem;
    for (int i = 0; i < int(AlignWords.size()); ++i)
        if (i != DefaultAlignItem && w == QLatin1String(AlignWords[size_t(i)]))
            return i;
    return -1;
}

std::span<const TEventId> AppletEvents()
{
    return AppletEventList;
}

std::span<const TEventId> ObjectEvents()
{
    return ObjectEventList;
}

TAppletFields ReadAppletElement(const QString &Text)
{
    TAppletFields f;
    const TSplitElement s = SplitElement(Text, QStringLiteral("APPLET"));
    f.Body = s.Body;
    if (!s.Found)
        return f;
    // The handlers are in this list although AppletAttributeTexts does not format them, because
    // they are read into fields too.
    TFieldReader r(s, ModelledNames(AppletNames, AppletEvents()));
    f.CodeBase = r.Text("CODEBASE");
    f.Code = r.Text("CODE");
    f.Alt = r.Text("ALT");
    // A name counts as plain when MakePlainName leaves it unchanged. AppletAttributeTexts runs the
    // same function again on writing, so another name would not come back as it was.
    if (const TTagAttribute *name = r.Find("NAME")) {
        // The dialog writes a name as a plain identifier: another one is
        // kept as written.
        if (Holdable(*name) && TMainForm::MakePlainName(name->Value) == name->Value)
            f.Name = name->Value;
        else
            r.Keep(*name);
    }
    f.Align = r.Align();
    f.Width = r.Size("WIDTH");
    f.Height = r.Size("HEIGHT");
    f.VSpace = r.Size("VSPACE");
    f.HSpace = r.Size("HSPACE");
    f.MayScript = r.Flag("MAYSCRIPT");
    r.Events(AppletEvents(), f.Events);
    // Must follow the last reading call, since each of them may still add to the kept attributes.
    f.Kept = r.Kept();
    // Comes last because it formats the finished fields, with the function BuildAppletTag uses
    // later. The name list has no handlers here, as those texts contain none.
    f.Read = ReadTagOf(r.Keeper(), ModelledNames(AppletNames, {}), AppletAttributeTexts(f));
    return f;
}

TObjectFields ReadObjectElement(const QString &Text)
{
    TObjectFields f;
    // Set before the early return, so a new object starts with this border as well.
    // ObjectAttributeTexts writes no BORDER for 0.
    f.Border = QStringLiteral("0");
    const TSplitElement s = SplitElement(Text, QStringLiteral("OBJECT"));
    f.Body = s.Body;
    if (!s.Found)
        return f;
    TFieldReader r(s, ModelledNames(ObjectNames, ObjectEvents()));
    f.ClassId = r.Text("CLASSID");
    f.CodeBase = r.Text("CODEBASE");
    f.Type = r.Text("TYPE");
    f.Standby = r.Text("STANDBY");
    f.Name = r.Text("NAME");
    f.CodeType = r.Text("CODETYPE");
    f.Data = r.Text("DATA");
    f.Align = r.Align();
    f.Width = r.Size("WIDTH");
    f.Height = r.Size("HEIGHT");
    f.VSpace = r.Size("VSPACE");
    f.HSpace = r.Size("HSPACE");
    // Size gives an empty text for an absent or unusable BORDER, and the "0" set above then
    // stands.
    const QString border = r.Size("BORDER");
    if (!border.isEmpty())
        f.Border = border;
    // Has to be read before TABINDEX, whose handling below depends on it.
    f.NoTab = r.Flag("NOTAB");
    f.Declare = r.Flag("DECLARE");
    if (const TTagAttribute *tab = r.Find("TABINDEX")) {
        // With NOTAB the dialog writes no TABINDEX: one written beside it
        // is kept as it was.
        if (!f.NoTab && TabNumber(tab->Value))
            f.TabIndex = tab->Value;
        else
            r.Keep(*tab);
    }
    r.Events(ObjectEvents(), f.Events);
    // As for the applet, Kept comes after all reading calls, and Read after every field is set.
    f.Kept = r.Kept();
    f.Read = ReadTagOf(r.Keeper(), ModelledNames(ObjectNames, {}), ObjectAttributeTexts(f));
    return f;
}

// Pairs each name with its finished text, leading blank included; an empty text means the
// attribute is not written. It runs both when an element is read and when its tag is built.
TAttributeTexts AppletAttributeTexts(const TAppletFields &Fields)
{
    // OK refuses an empty CODE; a CODE the dialog could not hold is among
    // the kept ones.
    return {{QStringLiteral("CODEBASE"), QuotedField("CODEBASE", Fields.CodeBase)},
            {QStringLiteral("CODE"), QuotedField("CODE", Fields.Code)},
            {QStringLiteral("ALT"), QuotedField("ALT", Fields.Alt)},
            {QStringLiteral("NAME"), QuotedField("NAME", TMainForm::MakePlainName(Fields.Name))},
            {QStringLiteral("ALIGN"), AlignWord(Fields.Align).isEmpty() ? QString() : QLatin1String(" ALIGN=") + AlignWord(Fields.Align)},
            {QStringLiteral("WIDTH"), SizeField("WIDTH", Fields.Width)},
            {QStringLiteral("HEIGHT"), SizeField("HEIGHT", Fields.Height)},
            {QStringLiteral("HSPACE"), SizeField("HSPACE", Fields.HSpace)},
            {QStringLiteral("VSPACE"), SizeField("VSPACE", Fields.VSpace)},
            {QStringLiteral("MAYSCRIPT"), Fields.MayScript ? QStringLiteral(" MAYSCRIPT") : QString()}};
}

// BORDER is left out when it is 0 or not a number, unlike WIDTH and the other sizes, where "0" is
// written. TABINDEX is written without quotes and gives way to NOTAB.
TAttributeTexts ObjectAttributeTexts(const TObjectFields &Fields)
{
    const int border = std::clamp(platform::StrToIntDef(Fields.Border, 0), 0, 9999);
    return {{QStringLiteral("CODEBASE"), QuotedField("CODEBASE", Fields.CodeBase)},
            {QStringLiteral("CODETYPE"), QuotedField("CODETYPE", Fields.CodeType)},
            {QStringLiteral("TYPE"), QuotedField("TYPE", Fields.Type)},
            {QStringLiteral("CLASSID"), QuotedField("CLASSID", Fields.ClassId)},
            {QStringLiteral("STANDBY"), QuotedField("STANDBY", Fields.Standby)},
            {QStringLiteral("NAME"), QuotedField("NAME", Fields.Name)},
            {QStringLiteral("DATA"), QuotedField("DATA", Fields.Data)},
            {QStringLiteral("ALIGN"), AlignWord(Fields.Align).isEmpty() ? QString() : QLatin1String(" ALIGN=") + AlignWord(Fields.Align)},
            {QStringLiteral("WIDTH"), SizeField("WIDTH", Fields.Width)},
            {QStringLiteral("HEIGHT"), SizeField("HEIGHT", Fields.Height)},
            {QStringLiteral("HSPACE"), SizeField("HSPACE", Fields.HSpace)},
            {QStringLiteral("VSPACE"), SizeField("VSPACE", Fields.VSpace)},
            {QStringLiteral("BORDER"), border != 0 ? QLatin1String(" BORDER=") + QString::number(border) : QString()},
            {QStringLiteral("NOTAB"), Fields.NoTab ? QStringLiteral(" NOTAB") : QString()},
            {QStringLiteral("TABINDEX"), !Fields.NoTab && !Fields.TabIndex.isEmpty() ? QLatin1String(" TABINDEX=") + Fields.TabIndex : QString()},
            {QStringLiteral("DECLARE"), Fields.Declare ? QStringLiteral(" DECLARE") : QString()}};
}

// The handlers come from EventAttributes alone; Fields.Events is not written here, so the caller
// has to turn it into text first.
QString BuildAppletTag(const TAppletFields &Fields, const QString &EventAttributes)
{
    return QStringLiteral("<APPLET") + WriteAttributes(AppletAttributeTexts(Fields), Fields.Read) + EventAttributes + Fields.Kept + u'>';
}

QString BuildObjectTag(const TObjectFields &Fields, const QString &EventAttributes)
{
    return QStringLiteral("<OBJECT") + WriteAttributes(ObjectAttributeTexts(Fields), Fields.Read) + EventAttributes + Fields.Kept + u'>';
}

QString BuildObjectElement(const QString &StartTag, const TObjectBody &Body, const QString &EndTag, bool LineEnd)
{
    // SplitElement strips the blanks around each PARAM and around Rest, so the indent and breaks
    // added here do not pile up when an element is read and written again. The break after the end
    // tag is optional, for an element that has text following on its line.
    QString t = StartTag + QLatin1String("\r\n");
    for (const QString &line : Body.Params)
        t += QLatin1String("  ") + line + QLatin1String("\r\n");
    if (!Body.Rest.isEmpty())
        t += Body.Rest + QLatin1String("\r\n");
    return t + EndTag + (LineEnd ? QLatin1String("\r\n") : QLatin1String());
}

QString ParamLine(const QString &Name, const QString &Value)
{
    return QStringLiteral("<PARAM NAME=") + QuoteValue(Name) + QStringLiteral(" VALUE=") + QuoteValue(Value) + u'>';
}

namespace {

QString ParamAttribute(const QString &Line, const QString &Name)
{
    QList<TTagAttribute> attributes;
    const qsizetype begin = FindOpening(TagUpper(Line), QStringLiteral("PARAM"));
    if (begin < 0)
        return QString();
    // The 6 is the length of "<PARAM". The first attribute of that name wins, and the caller can't
    // tell an absent attribute from an empty one.
    ParseTagAttributes(Line, begin + 6, attributes);
    for (const TTagAttribute &a : std::as_const(attributes))
        if (a.Name == Name)
            return a.Value;
    return QString();
}

} // namespace

QString ParamName(const QString &Line)
{
    return ParamAttribute(Line, QStringLiteral("NAME"));
}

QString ParamValue(const QString &Line)
{
    return ParamAttribute(Line, QStringLiteral("VALUE"));
}

// Text that passes is returned unchanged, so "007" stays "007"; anything SizeNumber refuses gives
// an empty text.
QString SizeFieldText(const QString &Text)
{
    QString number;
    return Text.isEmpty() || SizeNumber(Text, number) ? Text : QString();
}

// Builds a page around the applet's own start tag and PARAM lines, with a description box as the
// element's content. A browser that does not run applets shows that box in the applet's place.
QString AppletPreviewPage(const TAppletFields &Fields, const QString &StartTag, bool ClassFound)
{
    const QString crlf = QStringLiteral("\r\n");
    QString t = QStringLiteral("<HTML><BODY>") + crlf + StartTag + crlf;
    for (const QString &line : Fields.Body.Params)
        t += line + crlf;
    // An empty or unreadable size falls back to 320 by 240, and numbers are limited to 0..9999.
    // This affects only the box; StartTag keeps what it says.
    const int width = Fields.Width.isEmpty() ? 320 : std::clamp(platform::StrToIntDef(Fields.Width, 320), 0, 9999);
    const int height = Fields.Height.isEmpty() ? 240 : std::clamp(platform::StrToIntDef(Fields.Height, 240), 0, 9999);
    t += QStringLiteral("<DIV STYLE=\"width:%1px;height:%2px;overflow:auto;box-sizing:border-box;border:1px solid #808080;"
                        "background:#F0F0F0;color:#000000;font:12px sans-serif;padding:6px\">")
             .arg(width)
             .arg(height)
        + crlf;
    // The class name is escaped, as are the parameter names and values below, so a "<" in them
    // shows as text and can't break up the box.
    t += QStringLiteral("<B>") + Fields.Code.toHtmlEscaped() + QStringLiteral("</B><BR>") + crlf;
    t += (ClassFound ? QStringLiteral("The class file is beside the page.")
                     : QStringLiteral("The class file is not beside the page."))
        + QStringLiteral("<BR>") + crlf;
    // The second pass over the same lines lists them for reading, so NAME="speed" with VALUE="5"
    // shows as "speed = 5".
    for (const QString &line : Fields.Body.Params)
        t += ParamName(line).toHtmlEscaped() + QStringLiteral(" = ") + ParamValue(line).toHtmlEscaped() + QStringLiteral("<BR>")
            + crlf;
    return t + QStringLiteral("</DIV>") + crlf + QStringLiteral("</APPLET></BODY></HTML>") + crlf;
}
