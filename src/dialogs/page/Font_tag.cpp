// The FONT markup without the form: its reading, its writing, the re-edit of
// a span and the look of the sample.

#include "dialogs/page/Font.h"

#include "app/ElementSelection.h"
#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/StrUtils.h"

#include <QRegularExpression>

#include <algorithm>

using platform::StrToIntDef;

namespace {

const std::array<TFontStyleInfo, FontStyleCount> &FontStyleTable()
{
    static const std::array<TFontStyleInfo, FontStyleCount> table{{
        {"Bold <B>", "B", 1},
        {"Strong <STRONG>", "STRONG", 11},
        {"Underlined <U>", "U", 14},
        {"Emphasis <EM>", "EM", 6},
        {"Italic <I>", "I", 7},
        {"Blinking <BLINK>", "BLINK", 3},
        {"Strike <STRIKE>", "STRIKE", 10},
        {"Index <SUB>", "SUB", 12},
        {"Exponent <SUP>", "SUP", 13},
        {"Big <BIG>", "BIG", 2},
        {"Small <SMALL>", "SMALL", 9},
        {"Preformatted <PRE>", "PRE", 8},
        {"Variable <VAR>", "VAR", 23},
        {"Typewriter <TT>", "TT", 22},
        {"Literal characters <SAMP>", "SAMP", 21},
        {"Keyboard characters <KBD>", "KBD", 18},
        {"Code <CODE>", "CODE", 15},
        {"Address <ADDRESS>", "ADDRESS", 16},
        {"Block Quotation <BLOCKQUOTE>", "BLOCKQUOTE", 4},
        {"Citations <CITE>", "CITE", 5},
        {"Listing <LISTING>", "LISTING", 20},
        {"Example <XMP>", "XMP", 24},
        {"Plain text <PLAINTEXT>", "PLAINTEXT", 19},
        {"Definition <DFN>", "DFN", 17},
    }};
    return table;
}

// Style indices (CheckBox number - 1) by name, for the sample's groups.
enum : int {
    fsB = 0, fsSTRONG, fsU, fsEM, fsI, fsBLINK, fsSTRIKE, fsSUB, fsSUP, fsBIG, fsSMALL, fsPRE, fsVAR, fsTT, fsSAMP,
    fsKBD, fsCODE, fsADDRESS, fsBLOCKQUOTE, fsCITE, fsLISTING, fsXMP, fsPLAINTEXT, fsDFN
};

// The styles' tags, made once: every read and re-edit looks for each.
const QString &FontBeginTag(int Style)
{
    static const std::array<QString, FontStyleCount> tags = [] {
        std::array<QString, FontStyleCount> r;
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = u'<' + QLatin1String(FontStyleTable()[i].Tag) + u'>';
        return r;
    }();
    return tags[size_t(Style)];
}

const QString &FontEndTag(int Style)
{
    static const std::array<QString, FontStyleCount> tags = [] {
        std::array<QString, FontStyleCount> r;
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = QLatin1String("</") + QLatin1String(FontStyleTable()[i].Tag) + u'>';
        return r;
    }();
    return tags[size_t(Style)];
}

// The first FONT tag of a span, through its ">"; the whole span when the
// tag never ends.
QString FirstFontTag(const QString &Span)
{
    const qsizetype b = Span.indexOf(QLatin1String("<FONT"), 0, Qt::CaseInsensitive);
    if (b < 0)
        return Span;
    const qsizetype e = app::TagEnd(Span, b);
    return e < 0 ? Span.mid(b) : Span.mid(b, e + 1 - b);
}

// Removes from S the first run from Begin (any case) through the end of
// that tag; false when Begin is not there.
bool RemoveFontTag(QString &S, const QString &Begin)
{
    const qsizetype b = S.indexOf(Begin, 0, Qt::CaseInsensitive);
    if (b < 0)
        return false;
    const qsizetype e = app::TagEnd(S, b);
    if (e < 0)
        return false;
    S.remove(b, e + 1 - b);
    return true;
}

bool IsSignedSize(const QString &Text)
{
    static const QRegularExpression signedSize(QStringLiteral("^[+-][0-9]{1,9}$"));
    return signedSize.match(Text).hasMatch();
}

} // namespace

const TFontStyleInfo &FontStyleInfo(int Index) { return FontStyleTable().at(size_t(Index)); }

const std::array<int, FontStyleCount> &FontStyleReadOrder()
{
    static const std::array<int, FontStyleCount> order = [] {
        std::array<int, FontStyleCount> r{};
        for (int i = 0; i < FontStyleCount; ++i)
            r[size_t(FontStyleTable()[size_t(i)].Read - 1)] = i;
        return r;
    }();
    return order;
}

QString FontSizeText(const QString &Text)
{
    if (IsSignedSize(Text))
        return Text;
    const int n = StrToIntDef(Text, 0);
    if (n >= 8)
        return QStringLiteral("7");
    if (n < 1)
        return QStringLiteral("1");
    return Text;
}

int FontSampleSize(const QString &Text)
{
    if (IsSignedSize(Text))
        return int(std::clamp<qint64>(3 + Text.toLongLong(), 1, 7));
    return std::clamp(StrToIntDef(Text, 0), 1, 7);
}

QStringList FontAttributeNames()
{
    static const QStringList names = DialogAttributeNames({"FACE", "SIZE", "COLOR"}, scripting::PointerEvents());
    return names;
}

QString FontStartTag(const QString &Span)
{
    const qsizetype b = Span.indexOf(QLatin1String("<FONT"), 0, Qt::CaseInsensitive);
    if (b < 0)
        return QString();
    const qsizetype e = app::TagEnd(Span, b);
    return e < 0 ? Span.mid(b) : Span.mid(b, e + 1 - b);
}

TFontFields ReadFontSpan(const QString &Span)
{
    TFontFields f;
    // The font's own attributes alone, each once, in double quotes: a single
    // quoted face reads as a quoted one, a name in another attribute is not
    // taken.
    const TStartTag start = ReadStartTag(FirstFontTag(Span));
    const QString tag = NormalTag(start, FontAttributeNames());
    // 1. to 3. The faces as the dialog writes them, each in double quotes;
    // a face list in one value (single quotes, no quotes) is one item.
    // A double quote in a face is read from the &quot; it is written as, so
    // that a face holding one reads back the same once written.
    if (const TTagAttribute *face = start.Find(QStringLiteral("FACE"))) {
        f.Faces = GetAttributeList(QStringLiteral("FACE="), face->Raw);
        if (f.Faces.isEmpty() && !face->Value.trimmed().isEmpty())
            f.Faces << face->Value;
        for (QString &name : f.Faces)
            name = UnescapeQuotes(name);
    }
    const QString size = GetAttributeValue(QStringLiteral("SIZE="), tag, false);
    if (!size.isEmpty())
        f.Size = FontSizeText(size);
    // By number or by name; a value that is no colour is none.
    bool ok = false;
    const TColor color = ReadColorValue(GetAttributeValue(QStringLiteral("COLOR="), tag, true), &ok);
    if (ok)
        f.Color = color;
    // 4.
    for (int i = 0; i < FontStyleCount; ++i)
        f.Styles[size_t(i)] = Span.contains(FontBeginTag(i), Qt::CaseInsensitive)
                              && Span.contains(FontEndTag(i), Qt::CaseInsensitive);
    scripting::ReadEventCodes(tag, scripting::PointerEvents(), f.Events);
    return f;
}

QString FontFaceAttribute(const QStringList &Faces)
{
    if (Faces.isEmpty())
        return QString();
    QStringList quoted;
    for (const QString &face : Faces)
        quoted << QuoteValue(face);
    return QLatin1String(" FACE=") + quoted.join(u',');
}

void BuildFontText(const TFontFields &Fields, const QString &EventAttributes, QString &BeginText, QString &EndText)
{
    // 1. to 3.
    BeginText = FontFaceAttribute(Fields.Faces);
    EndText.clear();
    if (Fields.Size != QLatin1String("3"))
        BeginText += QLatin1String(" SIZE=") + Fields.Size;
    if (Fields.Color.isValid())
        BeginText += QLatin1String(" COLOR=") + QuoteValue(TMainForm::ColorToHtml(Fields.Color));
    // 4.
    if (Fields.BaseFont) {
        if (!BeginText.isEmpty())
            BeginText = QLatin1String("<BASEFONT") + BeginText + u'>';
        return;
    }
    // Handlers alone make a FONT tag too.
    if (!BeginText.isEmpty() || !EventAttributes.isEmpty()) {
        BeginText = QLatin1String("<FONT") + BeginText + EventAttributes + u'>';
        EndText = QStringLiteral("</FONT>");
    }
    for (int i = 0; i < FontStyleCount; ++i) {
        if (!Fields.Styles[size_t(i)])
            continue;
        BeginText += FontBeginTag(i);
        EndText.prepend(FontEndTag(i));
    }
}

QString RebuildFontSpan(const QString &Span, const QString &BeginText, const QString &EndText,
                        const std::array<bool, FontStyleCount> &Remove)
{
    QString rest = Span;
    RemoveFontTag(rest, QStringLiteral("<FONT"));
    // The span's own closing tag is its last: a font inside it keeps its own.
    const qsizetype close = rest.lastIndexOf(QLatin1String("</FONT"), -1, Qt::CaseInsensitive);
    if (close >= 0) {
        const qsizetype e = app::TagEnd(rest, close);
        if (e >= 0)
            rest.remove(close, e + 1 - close);
    }
    // The styles are taken out as they are read: any case, when both tags
    // are there.
    for (int i : FontStyleReadOrder()) {
        if (!Remove[size_t(i)])
            continue;
        const QString begin = FontBeginTag(i);
        const QString end = FontEndTag(i);
        if (!rest.contains(begin, Qt::CaseInsensitive) || !rest.contains(end, Qt::CaseInsensitive))
            continue;
        rest.remove(rest.indexOf(begin, 0, Qt::CaseInsensitive), begin.size());
        rest.remove(rest.indexOf(end, 0, Qt::CaseInsensitive), end.size());
    }
    return BeginText + rest + EndText;
}

QString RebuildFontSpan(const QString &Span, const QString &BeginText, const QString &EndText)
{
    // Every style the span holds goes, so that a style unchecked in the
    // dialog goes.
    std::array<bool, FontStyleCount> all{};
    all.fill(true);
    return RebuildFontSpan(Span, BeginText, EndText, all);
}

QString ReeditFontSpan(const QString &Span, const TFontFields &Shown, const TFontFields &Fields,
                       const QString &EventAttributes, const QString &ShownEventAttributes)
{
    // The styles the user checked are added around the whole text, the
    // ones unchecked taken out; the others stay where they stand.
    TFontFields added = Fields;
    std::array<bool, FontStyleCount> removed{};
    for (size_t i = 0; i < size_t(FontStyleCount); ++i) {
        added.Styles[i] = Fields.Styles[i] && !Shown.Styles[i];
        removed[i] = Shown.Styles[i] && !Fields.Styles[i];
    }
    QString begin;
    QString end;
    BuildFontText(added, EventAttributes, begin, end);
    TFontFields shownTag = Shown;
    shownTag.Styles.fill(false);
    QString shownBegin;
    QString shownEnd;
    BuildFontText(shownTag, ShownEventAttributes, shownBegin, shownEnd);
    // The FONT tag as the page wrote it where the user left it alone; one
    // with attributes the dialog does not show stays a FONT tag.
    const QString original = FontStartTag(Span);
    if (!original.isEmpty() && !Fields.BaseFont) {
        const QString shownTagText = shownBegin.isEmpty() ? QStringLiteral("<FONT>") : shownBegin;
        if (begin.startsWith(QLatin1String("<FONT"))) {
            begin = KeepUntouched(begin, shownTagText, original, FontAttributeNames());
        } else {
            const QString kept = KeepUntouched(QStringLiteral("<FONT>"), shownTagText, original, FontAttributeNames());
            if (kept != QLatin1String("<FONT>")) {
                begin = kept + begin;
                end += QLatin1String("</FONT>");
            }
        }
    }
    return RebuildFontSpan(Span, begin, end, removed);
}

TFontSampleLook FontSampleLook(const QString &Face, const QString &SizeText, const std::array<bool, FontStyleCount> &Styles)
{
    static const int points[7] = {6, 8, 10, 12, 14, 18, 24};
    const auto on = [&Styles](int Style) { return Styles[size_t(Style)]; };
    TFontSampleLook look;
    look.Family = Face;
    look.PointSize = points[FontSampleSize(SizeText) - 1];
    if (on(fsPRE) || on(fsKBD)) {
        look.Family = QStringLiteral("FixedSys");
        look.Monospace = true;
    } else if (on(fsCODE) || on(fsSAMP) || on(fsTT) || on(fsXMP) || on(fsPLAINTEXT)) {
        look.Family = QStringLiteral("Courrier New");
        look.Monospace = true;
        look.PointSize = 8;
    } else if (on(fsLISTING)) {
        look.Family = QStringLiteral("Courrier New");
        look.Monospace = true;
        look.PointSize = 6;
    }
    if (on(fsBIG))
        look.PointSize += 4;
    if (on(fsSMALL))
        look.PointSize = std::max(1, look.PointSize - 4);
    if (on(fsSUB) || on(fsSUP)) {
        look.PointSize = 6;
        look.Offset = on(fsSUB) ? 8 : -8;
    }
    look.Bold = on(fsB) || on(fsSTRONG);
    look.Italic = on(fsEM) || on(fsI) || on(fsVAR) || on(fsADDRESS) || on(fsCITE) || on(fsDFN);
    look.Underline = on(fsU);
    look.StrikeOut = on(fsSTRIKE);
    look.RightAligned = on(fsBLOCKQUOTE);
    return look;
}
