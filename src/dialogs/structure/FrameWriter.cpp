/*
 * Turns a frame design into HTML and splices it into a page's text. WriteFrameSet walks the panel
 * tree through WriteNode, PlaceFrameSet searches the page for the spot, and FrameSetInsertion
 * combines both results; InsertFrameSet runs the whole sequence. The placement has to come first,
 * because its HasBody decides whether the outermost FRAMESET is left open for a NOFRAMES section.
 * The attribute helpers return either nothing or text with a leading blank, so their results can
 * simply be joined. The Missing flag is raised here but never cleared, so a caller must set it to
 * false beforehand.
 */
#include "dialogs/structure/FrameWriter.h"

#include "app/MarkupKeys.h"

#include <algorithm>

namespace frames {

namespace {

const char *const YesNo[2] = {"No", "Yes"};

// A value of 1 writes nothing, 0 writes "No", and anything else, such as 2, writes "Yes".
QString FrameBorderText(quint8 FrameBorder)
{
    if (FrameBorder == 1)
        return QString();
    return QStringLiteral(" FRAMEBORDER=\"%1\"").arg(QLatin1String(YesNo[FrameBorder == 0 ? 0 : 1]));
}

QString BorderColorText(const TColor &Color)
{
    if (!Color.isValid())
        return QString();
    return QStringLiteral(" BORDERCOLOR=\"#%1\"").arg(ColorText(Color));
}

// 0 writes nothing, 1 writes "Yes", and any other value writes "No".
QString ScrollingText(quint8 Scrolling)
{
    if (Scrolling == 0)
        return QString();
    return QStringLiteral(" SCROLLING=\"%1\"").arg(QLatin1String(Scrolling == 1 ? "Yes" : "No"));
}

QString MarginsText(const TFrameProperties &R)
{
    // Only 10 and 16 are left out. A margin of 0 is a real setting and is written, as in
    // MARGINWIDTH=0.
    QString s;
    if (R.MarginWidth != 10)
        s += QStringLiteral(" MARGINWIDTH=%1").arg(R.MarginWidth);
    if (R.MarginHeight != 16)
        s += QStringLiteral(" MARGINHEIGHT=%1").arg(R.MarginHeight);
    return s;
}

// Panel must be a split node; WriteFrameSet and the recursion below both test IsLeaf first.
// Indent, Events, Lines and Missing are shared by the whole recursion, so each call must leave
// Indent as it found it.
void WriteNode(const TFrameDesign &D, int Panel, int &Indent, bool NoFrames, QString &Events, QStringList &Lines,
               bool &Missing)
{
    const TFrameNode &n = D.Node(Panel);
    const TFrameProperties r1 = D.GetFrameRecord(n.First);
    const TFrameProperties r2 = D.GetFrameRecord(n.Second);
    QString size;
    QString kind;
    if (n.Split == sdColumns) {
        // A fixed first child gives "150,*" and a fixed second one "*,150"; if both are fixed, the
        // first wins and the second takes the rest. With neither fixed, the first child's share of
        // the panel is written as a percentage, such as "30%,*".
        kind = QStringLiteral("COLS");
        if (r1.FixedWidth != 0)
            size = QStringLiteral("%1,*").arg(r1.FixedWidth);
        else if (r2.FixedWidth != 0)
            size = QStringLiteral("*,%1").arg(r2.FixedWidth);
        else
            size = QStringLiteral("%1%,*").arg(SharePercent(D.Width(n.First), D.Width(Panel)));
    } else {
        kind = QStringLiteral("ROWS");
        if (r1.FixedHeight != 0)
            size = QStringLiteral("%1,*").arg(r1.FixedHeight);
        else if (r2.FixedHeight != 0)
            size = QStringLiteral("*,%1").arg(r2.FixedHeight);
        else
            size = QStringLiteral("%1%,*").arg(SharePercent(D.Height(n.First), D.Height(Panel)));
    }
    // The events go on the first FRAMESET written, the outermost one.
    Lines << QStringLiteral("%1<FRAMESET %2=\"%3\"%4%5>")
                 .arg(QString(Indent, u' '), kind, size, FrameSetAttributes(D.GetFrameRecord(Panel)), Events);
    // Events is shared with the nested calls, so emptying it here keeps the handlers from being
    // repeated on inner FRAMESET lines.
    Events.clear();
    Indent += 2;
    for (int child : {n.First, n.Second}) {
        if (D.IsLeaf(child))
            Lines << FrameLine(QString(Indent, u' '), D.GetFrameRecord(child), Missing);
        else
            WriteNode(D, child, Indent, NoFrames, Events, Lines, Missing);
    }
    Indent -= 2;
    // Indent is back at 0 only in the outermost call, which is how that call is recognised. Its
    // closing tag is then replaced by the NOFRAMES line, and FrameSetClosing supplies the end tags
    // after the old body.
    if (Indent == 0 && NoFrames)
        Lines << QStringLiteral("<NOFRAMES>");
    else
        Lines << QStringLiteral("%1</FRAMESET>").arg(QString(Indent, u' '));
}

bool IsBreak(QChar C)
{
    return C == u'\r' || C == u'\n';
}

bool IsNameChar(QChar C)
{
    return C.isLetterOrNumber() || C == u'-' || C == u'_' || C == u':' || C == u'.';
}

// Position P moved out of a tag it falls in: a "<" before it that no ">"
// closes yet means it is inside one; it then goes after that tag's ">", or
// before its "<" when the tag never ends.
int OutOfTag(const QString &Text, int P)
{
    // The scan starts before P, so a position right at a "<" counts as outside. In "ab<p x>cd", P
    // = 4 finds the "<" at 2 and moves to 7, after the ">"; P = 2 stays. Without the ">" the
    // result for P = 4 would be 2.
    int q = P - 1;
    while (q >= 0 && Text.at(q) != u'<' && Text.at(q) != u'>')
        --q;
    if (q < 0 || Text.at(q) == u'>')
        return P;
    const qsizetype r = Text.indexOf(u'>', P);
    return r >= 0 ? int(r) + 1 : q;
}

// The position after the line that holds position P (after its break), or
// the end of the text.
int AfterLine(const QString &Text, int P)
{
    const int n = int(Text.size());
    while (P < n && !IsBreak(Text.at(P)))
        ++P;
    // CR LF is skipped as one break, and a lone CR or LF also counts as one. If P is already at a
    // break, only that break is passed.
    if (P < n && Text.at(P) == u'\r') {
        ++P;
        if (P < n && Text.at(P) == u'\n')
            ++P;
    } else if (P < n) {
        ++P;
    }
    return P;
}

// The first "<HEAD" tag (not a longer name such as "<HEADER").
int FindHeadTag(const QString &Text)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype h = Text.indexOf(QLatin1String("<HEAD"), from, Qt::CaseInsensitive);
        if (h < 0)
            return -1;
        // The 5 is the length of "<HEAD". In "<HEADER><HEAD>" the match at 0 is followed by a name
        // character and rejected, and the search goes on to return 8. A match at the very end of
        // the text is accepted.
        if (h + 5 >= Text.size() || !IsNameChar(Text.at(h + 5)))
            return int(h);
        from = h + 1;
    }
}

} // namespace

QString ColorText(const TColor &Color)
{
    // Each part is padded to two digits, so red 10, green 0, blue 255 gives "0A00FF". Alpha is
    // dropped, and the "#" is left to the caller.
    const QRgb c = Color.rgb();
    return QStringLiteral("%1%2%3")
        .arg(qRed(c), 2, 16, QLatin1Char('0'))
        .arg(qGreen(c), 2, 16, QLatin1Char('0'))
        .arg(qBlue(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString FrameSetAttributes(const TFrameProperties &R)
{
    QString s;
    if (R.FrameSpacing != 2)
        s += QStringLiteral(" FRAMESPACING=%1").arg(R.FrameSpacing);
    if (R.Border != 8)
        s += QStringLiteral(" BORDER=%1").arg(R.Border);
    return s + FrameBorderText(R.FrameBorder) + BorderColorText(R.BorderColor);
}

// A FRAME without a name or source is still written, just without that attribute; Missing tells
// the caller.
QString FrameLine(const QString &Indent, const TFrameProperties &R, bool &Missing)
{
    QString s = Indent + QStringLiteral("<FRAME");
    if (R.Name.isEmpty())
        Missing = true;
    else
        s += QStringLiteral(" NAME=\"%1\"").arg(R.Name);
    if (R.Src.isEmpty())
        Missing = true;
    else
        s += QStringLiteral(" SRC=\"%1\"").arg(R.Src);
    s += ScrollingText(R.Scrolling) + MarginsText(R);
    if (R.NoResize)
        s += QStringLiteral(" NORESIZE");
    return s + FrameBorderText(R.FrameBorder) + BorderColorText(R.BorderColor) + u'>';
}

QStringList WriteFrameSet(const TFrameDesign &Design, const QString &EventAttributes, bool NoFrames, bool &Missing)
{
    QStringList lines;
    // An unsplit design gives an empty list and leaves Missing as it was.
    if (Design.IsLeaf(TFrameDesign::RootPanel))
        return lines;
    // WriteNode takes an indent of 0 as the sign of the outermost FRAMESET, so this start value
    // matters. The events are copied because WriteNode empties its argument.
    int indent = 0;
    QString events = EventAttributes;
    WriteNode(Design, TFrameDesign::RootPanel, indent, NoFrames, events, lines, Missing);
    return lines;
}

QString JoinLines(const QStringList &Lines)
{
    QString s;
    for (const QString &l : Lines)
        s += l + QStringLiteral("\r\n");
    return s;
}

QString FrameSetClosing()
{
    // Pairs with the NOFRAMES line that WriteNode leaves last. There is no break at the end;
    // FrameSetInsertion adds one when text follows on the same line.
    return QStringLiteral("\r\n</NOFRAMES>\r\n</FRAMESET>");
}

QString FloatingFrameTag(const TFrameProperties &R, bool &Missing)
{
    if (R.Name.isEmpty() || R.Src.isEmpty())
        Missing = true;
    // Both values go through one arg call, which substitutes in a single pass. With chained calls,
    // a source such as "my%20page.htm" would have its "%2" taken for a place marker. Unlike
    // FrameLine, this writes SRC and NAME even when they are empty.
    QString s = QStringLiteral("<IFRAME SRC=\"%1\" NAME=\"%2\"").arg(R.Src, R.Name);
    s += ScrollingText(R.Scrolling) + MarginsText(R);
    if (R.FrameBorder == 0)
        s += QStringLiteral(" FRAMEBORDER=\"No\"");
    static const char *const aligns[5] = {"top", "middle", "bottom", "left", "right"};
    // The range test also guards the array index; any other value writes no ALIGN.
    if (R.Align >= 0 && R.Align <= 4)
        s += QStringLiteral(" ALIGN=%1").arg(QLatin1String(aligns[R.Align]));
    if (R.Width != 0)
        s += QStringLiteral(" WIDTH=%1%2").arg(R.Width).arg(R.WidthPercent ? QStringLiteral("%") : QString());
    if (R.Height != 0)
        s += QStringLiteral(" HEIGHT=%1%2").arg(R.Height).arg(R.HeightPercent ? QStringLiteral("%") : QString());
    if (R.VSpace != 0)
        s += QStringLiteral(" VSPACE=%1").arg(R.VSpace);
    if (R.HSpace != 0)
        s += QStringLiteral(" HSPACE=%1").arg(R.HSpace);
    return s + u'>';
}

// ----- Placement -------------------------------------------------------------------------------------

TFramePlacement PlaceFrameSet(const QString &Text, int Caret)
{
    TFramePlacement p;
    const int n = int(Text.size());
    // The tags as the page writes them, their ">" on the next line or not.
    const app::MarkupMatch body = app::FindMarkupKey(Text, QStringLiteral("<BODY"));
    // The search for the end tag starts past the five characters of "<BODY", so a "</BODY>" that
    // stands earlier is ignored. A BODY that is never closed is treated like a page without one.
    const app::MarkupMatch close =
        body.found() ? app::FindMarkupKey(Text, QStringLiteral("</BODY>"), body.at + 5) : app::MarkupMatch();
    if (close.found()) {
        p.HasBody = true;
        p.Start = int(body.at);
        p.End = int(close.end());
        p.BreakAfterEnd = p.End < n && !IsBreak(Text.at(p.End));
    } else {
        const app::MarkupMatch headEnd = app::FindMarkupKey(Text, QStringLiteral("</HEAD>"));
        const int head = headEnd.found() ? -1 : FindHeadTag(Text);
        // A HEAD tag that has no ">" is of no use as a place, so the caret is used instead.
        const qsizetype headClose = head >= 0 ? Text.indexOf(u'>', head) : -1;
        int at = 0;
        if (headEnd.found()) {
            at = AfterLine(Text, int(headEnd.end()));
        } else if (headClose >= 0) {
            at = int(headClose) + 1;
        } else {
            at = std::clamp(Caret, 0, n);
            // Not between the two halves of a line break.
            if (at > 0 && at < n && Text.at(at - 1) == u'\r' && Text.at(at) == u'\n')
                --at;
        }
        // All three choices pass through here, since even the start of the line after "</HEAD>"
        // can lie inside a tag that spans lines.
        p.Start = OutOfTag(Text, at);
    }
    p.BreakBeforeStart = p.Start > 0 && !IsBreak(Text.at(p.Start - 1));
    return p;
}

TFrameSetInsertion FrameSetInsertion(const TFramePlacement &Placement, const QStringList &Lines)
{
    // Lines must have been written with NoFrames equal to Placement.HasBody; otherwise the closing
    // tags added here would not match the opening ones.
    TFrameSetInsertion i;
    if (Placement.BreakBeforeStart)
        i.Begin = QStringLiteral("\r\n");
    i.Begin += JoinLines(Lines);
    if (Placement.HasBody) {
        i.End = FrameSetClosing();
        if (Placement.BreakAfterEnd)
            i.End += QStringLiteral("\r\n");
    }
    return i;
}

QString InsertFrameSet(const QString &Text, int Caret, const TFrameDesign &Design, const QString &EventAttributes,
                       bool &Missing)
{
    const TFramePlacement p = PlaceFrameSet(Text, Caret);
    const TFrameSetInsertion i = FrameSetInsertion(p, WriteFrameSet(Design, EventAttributes, p.HasBody, Missing));
    if (!p.HasBody)
        return Text.left(p.Start) + i.Begin + Text.mid(p.Start);
    // All slices come from the unchanged Text, so End needs no shift by the length of Begin.
    return Text.left(p.Start) + i.Begin + Text.mid(p.Start, p.End - p.Start) + i.End + Text.mid(p.End);
}

} // namespace frames
