/*
 * Turns style records into CSS text and wraps that text for its destination. StyleDeclarations
 * feeds one record through a TDeclarations collector, which drops unset properties and empty
 * groups. BuildStyleSheet runs it over the records in use, adds selectors, and frames the result
 * according to the caller. InlineSpanBegin and StylePreviewPage then place the text in a tag or a
 * page. Nothing is kept between calls, so the same input gives the same text.
 */
#include "scripting/StyleWriter.h"

#include <QStringList>

namespace {

const QLatin1String kCrLf("\r\n");

QString HtmlColour(const TColor &Color)
{
    // Each channel is padded to two hex digits, so (255, 128, 0) becomes #FF8000. Alpha is not
    // written.
    const QColor c = Color.toRgb();
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The keyword of choice Index among Words; empty outside them.
QString Word(int Index, std::initializer_list<const char *> Words)
{
    // The size is cast to int so that a negative index is compared as a signed number.
    if (Index < 0 || Index >= int(Words.size()))
        return QString();
    return QLatin1String(*(Words.begin() + Index));
}

// Collects the declarations of a record, group by group.
class TDeclarations
{
public:
    // Each declaration ends in "; ", so the next one can follow on the same line. Name must bring
    // its own colon.
    void Add(const char *Name, const QString &Value) { m_line += QLatin1String(Name) + Value + QLatin1String("; "); }
    // Adds no separator: the caller's text has to end in "; " itself.
    void AddRaw(const QString &Text) { m_line += Text; }
    void Choice(const char *Name, int Index, std::initializer_list<const char *> Words)
    {
        // Only -1 counts as unset here. The index is a position in Words, so each word list must
        // keep the order of the editor's list; with the weights below, FontWeight 9 writes
        // font-weight:700.
        if (Index != -1)
            Add(Name, Word(Index, Words));
    }
    void Text(const char *Name, const TCssText &T)
    {
        if (!T.Unset)
            Add(Name, T.Value + CssUnitName(T.Unit));
    }
    void Number(const char *Name, const TCssNumber &N)
    {
        if (!N.Unset)
            Add(Name, QString::number(N.Value) + CssUnitName(N.Unit));
    }
    void Colour(const char *Name, const TColor &C)
    {
        // An invalid colour is the unset state, which keeps it apart from a black that was really
        // chosen.
        if (C.isValid())
            Add(Name, HtmlColour(C));
    }
    void EndGroup()
    {
        // A group without declarations leaves no blank line. This also keeps the body of a wholly
        // unset record empty, which BuildStyleSheet relies on to skip the record.
        if (!m_line.isEmpty())
            m_body += QLatin1String("    ") + m_line + kCrLf;
        m_line.clear();
    }
    // Holds finished groups only: whatever was added after the last EndGroup is missing from it.
    const QString &Body() const { return m_body; }

private:
    QString m_line;
    QString m_body;
};

} // namespace

QString StyleDeclarations(const RBalise &R)
{
    TDeclarations d;
    // Box.
    static const char *const box[] = {"margin-top:",  "margin-bottom:",  "margin-left:",  "margin-right:",
                                      "padding-top:", "padding-bottom:", "padding-left:", "padding-right:"};
    // The order of the names must match the order of the Box array, margins first and then
    // padding, each top, bottom, left, right.
    for (size_t i = 0; i < 8; ++i)
        d.Text(box[i], R.Box[i]);
    d.Number("height:", R.Height);
    d.Number("width:", R.Width);
    // Float and clear have two special values: -2 is unset and -1 takes the number, so the test is
    // against -2. FloatChoice 1 gives float:left; FloatChoice -1 with FloatNumber 3 gives float:3.
    if (R.FloatChoice > -2)
        d.Add("float:", R.FloatChoice == -1 ? QString::number(R.FloatNumber) : Word(R.FloatChoice, {"none", "left", "right", "both"}));
    if (R.ClearChoice > -2)
        d.Add("clear:", R.ClearChoice == -1 ? QString::number(R.ClearNumber) : Word(R.ClearChoice, {"none", "left", "right", "both"}));
    d.EndGroup();
    // Font.
    if (!R.FontFamily.isEmpty())
        d.Add("font-family:", R.FontFamily);
    d.Choice("font-style:", R.FontStyle, {"normal", "italic", "oblique"});
    d.Choice("font-variant:", R.FontVariant, {"normal", "small-caps"});
    d.Choice("font-weight:", R.FontWeight,
             {"bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700", "800", "900"});
    // A size keyword wins over a typed size, so at most one font-size is written even when the
    // record holds both.
    if (R.FontSizeKeyword != -1)
        d.Add("font-size:", Word(R.FontSizeKeyword, {"larger", "smaller", "xx-small", "x-small", "small", "medium", "large",
                                                      "x-large", "xx-large"}));
    else if (!R.FontSizeUnset)
        d.Add("font-size:", R.FontSize + CssUnitName(R.FontSizeUnit));
    d.EndGroup();
    // Classification.
    d.Choice("display:", R.Display, {"block", "inline", "list-item", "none"});
    d.Choice("white-space:", R.WhiteSpace, {"normal", "pre"});
    d.Choice("list-style-type:", R.ListStyleType,
             {"disc", "circle", "square", "decimal", "lower-roman", "upper-roman", "lower-alpha", "upper-alpha", "none"});
    if (!R.ListStyleImage.isEmpty())
        d.AddRaw(QLatin1String("list-style-image:URL(") + R.ListStyleImage + QLatin1String("); "));
    d.Choice("list-style-position:", R.ListStylePosition, {"inside", "outside"});
    d.EndGroup();
    // Background and colour.
    if (!R.BackgroundImage.isEmpty())
        d.AddRaw(QLatin1String("background-image:URL(") + R.BackgroundImage + QLatin1String("); "));
    // The three repeating modes are looked up; whatever other index is set, such as 3, means
    // no-repeat.
    if (R.BackgroundRepeat != -1)
        d.Add("background-repeat:", R.BackgroundRepeat >= 0 && R.BackgroundRepeat <= 2
                                        ? Word(R.BackgroundRepeat, {"repeat", "repeat-x", "repeat-y"})
                                        : QStringLiteral("no-repeat"));
    d.Choice("background-attachment:", R.BackgroundAttachment, {"scroll", "fixed"});
    // The position is written only when both coordinates are given, always in pixels: 10 and 20
    // give "10px 20px".
    if (!R.BackgroundXUnset && !R.BackgroundYUnset)
        d.Add("background-position:", QStringLiteral("%1px %2px").arg(R.BackgroundX).arg(R.BackgroundY));
    d.Colour("background-color:", R.BackgroundColor);
    d.Colour("color:", R.Color);
    d.EndGroup();
    // Text.
    d.Choice("text-decoration:", R.TextDecoration, {"none", "underline", "overline", "line-through", "blink"});
    d.Choice("text-transform:", R.TextTransform, {"none", "capitalize", "uppercase", "lowercase"});
    d.Choice("vertical-align:", R.VerticalAlign,
             {"baseline", "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom"});
    d.Choice("text-align:", R.TextAlign, {"left", "right", "center", "justify"});
    d.Text("text-indent:", R.TextIndent);
    d.Text("letter-spacing:", R.LetterSpacing);
    d.Text("line-height:", R.LineHeight);
    d.EndGroup();
    // Border.
    static const char *const border[] = {"border-top:", "border-bottom:", "border-left:", "border-right:"};
    static const char *const borderWidth[] = {"border-top-width:", "border-bottom-width:", "border-left-width:",
                                              "border-right-width:"};
    for (size_t i = 0; i < 4; ++i)
        if (!R.Border[i].Unset)
            d.Add(border[i], QString::number(R.Border[i].Value) + (R.Border[i].Percent ? QStringLiteral("%") : QString()));
    for (size_t i = 0; i < 4; ++i)
        d.Number(borderWidth[i], R.BorderWidth[i]);
    d.Choice("border-style:", R.BorderStyle,
             {"none", "solid", "double", "inset", "outset", "groove", "ridge", "dotted", "dashed"});
    d.Colour("border-color:", R.BorderColor);
    d.EndGroup();
    // Positioning.
    if (!R.Clip.isEmpty())
        d.Add("clip:", R.Clip);
    d.Choice("position:", R.Position, {"absolute", "relative", "static"});
    d.Choice("visibility:", R.Visibility, {"visible", "hidden", "inherit"});
    d.Choice("overflow:", R.Overflow, {"none", "clip", "scroll"});
    d.Number("top:", R.Top);
    d.Number("left:", R.Left);
    // Zero is a valid z-index, so a separate flag marks the unset state.
    if (!R.ZIndexUnset)
        d.Add("z-index:", QString::number(R.ZIndex));
    d.EndGroup();
    // Others.
    d.Choice("cursor:", R.Cursor,
             {"crosshair", "default", "hand", "move", "e-resize", "ne-resize", "nw-resize", "n-resize", "se-resize",
              "sw-resize", "s-resize", "w-resize", "text", "wait", "help"});
    d.EndGroup();
    return d.Body();
}

QString BuildStyleSheet(const TStyleSheetSource &Sheet, TStyleCaller Caller)
{
    // Bare text goes inside a STYLE attribute, so it carries no selector, no braces and no STYLE
    // block. It is asked for by caller Ok only: saving an inline style still writes a class rule.
    const bool bare = Caller == TStyleCaller::Ok && Sheet.Inline;
    // With the inline box the loop runs for record -1 alone, leaving out tag rules that may have
    // been filled in earlier.
    const int limit = Sheet.Inline ? -1 : TBalises::Last;
    QStringList list;
    // Without records the text can still hold the reference to the external sheet.
    if (Sheet.Records) {
        for (int i = -1; i <= limit; ++i) {
            const RBalise &r = (*Sheet.Records)[i];
            QString body = StyleDeclarations(r);
            // Unset records disappear here, so a tag that only has a class name produces no rule.
            if (body.isEmpty())
                continue;
            if (!bare) {
                QString selector;
                if (i == -1) {
                    // A rule with neither tag nor class selects nothing: a
                    // browser drops it, it is not written.
                    if (Sheet.ClassText.isEmpty())
                        continue;
                    selector = u'.' + Sheet.ClassText;
                } else
                    selector = r.Class.isEmpty() ? r.Tag : r.Tag + u'.' + r.Class;
                // The body already ends in CR LF, so the closing brace gets its own line. Tag H1
                // with class big and a red colour gives "H1.big {", then the indented
                // "color:#FF0000; " line, then "}".
                list << selector + QLatin1String(" {");
                body += u'}';
                list << body;
            } else {
                list << body;
            }
        }
    }
    if (Caller == TStyleCaller::Save) {
        // CSS accepts @import only ahead of the rules, hence the prepend.
        if (!Sheet.Source.isEmpty())
            list.prepend(QLatin1String("@import url(") + Sheet.Source + QLatin1String(");"));
    } else {
        // The list is empty when no record gave a rule, and no empty STYLE block is written then.
        // Prepending reverses the order: "<!--" goes in first so that the STYLE tag ends up above
        // it.
        if (!list.isEmpty() && !bare) {
            list.prepend(QStringLiteral("<!--"));
            list.prepend(QStringLiteral("<STYLE TYPE=\"text/css\">"));
            list << QStringLiteral("-->") << QStringLiteral("</STYLE>");
        }
        // Comes after the wrapping above, so the external sheet lands in a block of its own before
        // the page's rules. In bare mode the external sheet is left out.
        if (!Sheet.Source.isEmpty() && !bare)
            list.prepend(QLatin1String("<STYLE TYPE=\"text/css\" SRC=\"") + Sheet.Source + QLatin1String("\">\r\n<!--\r\n@import url(")
                         + Sheet.Source + QLatin1String(");\r\n-->\r\n</STYLE>"));
    }
    QString text;
    for (const QString &line : list)
        text += line + kCrLf;
    return text;
}

QString CollapseStyleText(const QString &S)
{
    QString out;
    out.reserve(S.size());
    for (QChar c : S) {
        // Comparing with the end of the output, not with the previous input character, lets blanks
        // merge across a removed line break: "a; ", a break and "    b" give "a; b". A leading
        // indent shrinks to one blank, and tabs are kept.
        if (c == u'\r' || c == u'\n')
            continue;
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out += c;
    }
    return out;
}

QString InlineSpanBegin(const QString &ClassText, const QString &Text)
{
    // With neither class nor text the result is a plain "<SPAN>". The caller supplies the closing
    // tag.
    QString begin = QStringLiteral("<SPAN");
    if (!ClassText.isEmpty())
        begin += QLatin1String(" CLASS=\"") + ClassText + u'"';
    if (!Text.isEmpty())
        begin += QLatin1String(" STYLE=\"") + CollapseStyleText(Text) + u'"';
    return begin + u'>';
}

QString StylePreviewPage(const TStyleSheetSource &Sheet, const QString &DocumentText, const QString &SelectedText)
{
    if (Sheet.Inline) {
        // Caller Ok is used on purpose: with Preview the text would come with selector and STYLE
        // block, unfit for the STYLE attribute.
        const QString text = BuildStyleSheet(Sheet, TStyleCaller::Ok);
        return QLatin1String("<HTML><BODY>") + InlineSpanBegin(Sheet.ClassText, text) + SelectedText
               + QLatin1String("</SPAN></BODY></HTML>");
    }
    const QString sheet = BuildStyleSheet(Sheet, TStyleCaller::Preview);
    // The search is exact: a lower-case tag, or a HEAD tag with attributes, counts as not found
    // and takes the branch below.
    const qsizetype head = DocumentText.indexOf(QLatin1String("<HEAD>"));
    if (head < 0)
        return QLatin1String("<HTML><HEAD>") + sheet + DocumentText;
    QString page = DocumentText;
    // 6 is the length of "<HEAD>": found at 6 in "<HTML><HEAD>", the sheet goes in at 12.
    page.insert(head + 6, sheet);
    return page;
}
