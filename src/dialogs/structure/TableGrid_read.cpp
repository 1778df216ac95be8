// Reading a TABLE element into the grid. The text is walked once, tag by
// tag, from the table's start tag: rows, cells and the caption at the
// table's own level; everything inside a cell (a table nested in it too) is
// the cell's text.

#include "dialogs/structure/AttributeKeeper.h"
#include "dialogs/structure/TableGrid.h"
#include "platform/StrUtils.h"

#include <cstring>

using namespace tablegrid;

namespace {

bool IsTagNameChar(QChar C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
}

QString UpperName(const QString &S)
{
    QString u = S;
    for (QChar &c : u)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return u;
}

// A tag's name upper-cased, kept without allocating: the names the reader
// looks for are short, and a longer one is none of them (it is kept empty).
struct TTagName
{
    char Upper[9] = {};

    void Set(QStringView Name)
    {
        Upper[0] = 0;
        if (Name.size() >= qsizetype(sizeof(Upper)))
            return;
        for (qsizetype i = 0; i < Name.size(); ++i) {
            const char16_t c = Name.at(i).unicode();
            Upper[i] = char(c >= u'a' && c <= u'z' ? c - 32 : c);
        }
        Upper[Name.size()] = 0;
    }
    bool operator==(QLatin1String Other) const
    {
        return Other.size() < qsizetype(sizeof(Upper)) && Upper[Other.size()] == 0
               && std::memcmp(Upper, Other.data(), size_t(Other.size())) == 0;
    }
};

struct TTagFound
{
    qsizetype Begin = -1;   // its "<"
    qsizetype NameEnd = -1; // just after its name
    qsizetype End = -1;     // comments: just after "-->"
    TTagName Name;
    bool Closing = false;
    bool Comment = false;
};

// Walks the tags and comments of a text.
class TTagWalker
{
public:
    explicit TTagWalker(const QString &Text) : m_text(Text), m_noCommentEndFrom(Text.size()) {}

    // The next tag or comment at or after From.
    bool Next(qsizetype From, TTagFound &T)
    {
        const QString &Text = m_text;
        const qsizetype n = Text.size();
        for (qsizetype i = Text.indexOf(u'<', From); i >= 0; i = Text.indexOf(u'<', i + 1)) {
            T = TTagFound();
            T.Begin = i;
            if (QStringView(Text).sliced(i).startsWith(QLatin1String("<!--"))) {
                // A comment never closed is plain text: the tags after it
                // count. (Once no "-->" follows a place, none follows any
                // later one: the text is searched once.)
                const qsizetype e = i + 4 >= m_noCommentEndFrom ? -1 : Text.indexOf(QLatin1String("-->"), i + 4);
                if (e < 0) {
                    m_noCommentEndFrom = std::min(m_noCommentEndFrom, i + 4);
                    continue;
                }
                T.Comment = true;
                T.End = e + 3;
                return true;
            }
            qsizetype j = i + 1;
            if (j < n && Text.at(j) == u'/') {
                T.Closing = true;
                ++j;
            }
            qsizetype k = j;
            while (k < n && IsTagNameChar(Text.at(k)))
                ++k;
            if (k == j)
                continue;
            T.Name.Set(QStringView(Text).sliced(j, k - j));
            T.NameEnd = k;
            return true;
        }
        return false;
    }

private:
    const QString &m_text;
    qsizetype m_noCommentEndFrom; // no "-->" at or after it
};

// After the ">" of a tag whose attributes ParseTagAttributes stopped at E.
qsizetype AfterTag(const QString &Text, qsizetype E)
{
    return (E < Text.size() && Text.at(E) == u'>') ? E + 1 : E;
}

// Colour attributes whose value reads as no colour ("transparent", a typing
// error) stay as written; names and numbers are read.
void KeepOddColours(TAttributeKeeper &Keeper)
{
    for (const QString &name : {QStringLiteral("BGCOLOR"), QStringLiteral("BORDERCOLOR")}) {
        const TTagAttribute *a = Keeper.Find(name);
        bool ok = false;
        if (a && !a->Value.isEmpty())
            ReadColorValue(a->Value, &ok);
        if (a && !a->Value.isEmpty() && !ok)
            Keeper.Keep(TTagAttribute(*a));
    }
}

// The attributes the grid does not model, as written. A value whose quote
// never closed runs on to the tag's ">"; blanks between its closing "--"
// and the ">" are the writer's (it puts one there) and are dropped.
QString KeptText(const TAttributeKeeper &Keeper)
{
    QString kept = Keeper.Kept();
    qsizetype end = kept.size();
    while (end > 0 && (kept.at(end - 1) == u' ' || kept.at(end - 1) == u'\t' || kept.at(end - 1) == u'\r' || kept.at(end - 1) == u'\n'
                       || kept.at(end - 1) == u'\f'))
        --end;
    if (end < kept.size() && QStringView(kept).first(end).endsWith(QLatin1String("--")))
        kept.truncate(end);
    return kept;
}

QStringList Names(std::initializer_list<const char *> List)
{
    QStringList l;
    for (const char *n : List)
        l.append(QLatin1String(n));
    return l;
}


// The first N characters after Name in the upper-cased tag text.
QString Window(const QString &Own, const QString &Name, int N)
{
    const QString upper = UpperName(Own);
    const qsizetype p = upper.indexOf(Name);
    if (p < 0)
        return QString();
    return upper.mid(p + Name.size(), N);
}

// One modelled attribute alone as a tag text for the attribute readers, so
// that a name inside another attribute's value is never taken for it.
QString AttrTag(const TAttributeKeeper &Keeper, const QString &Name)
{
    const TTagAttribute *a = Keeper.Find(Name);
    return a ? AttributeAsRead(*a) + u'>' : QStringLiteral(">");
}

int NumberOr(const QString &Value, int Default)
{
    bool ok = false;
    const int v = Value.trimmed().toInt(&ok);
    return ok ? v : Default;
}

const QStringList TableNames = Names({"BORDER", "CELLPADDING", "CELLSPACING", "WIDTH", "HEIGHT", "ALIGN", "VALIGN",
                                      "BACKGROUND", "BGCOLOR", "BORDERCOLOR", "RULES", "FRAME"});
const QStringList CaptionNames = Names({"ALIGN", "VALIGN"});
const QStringList RowNames = Names({"BGCOLOR", "BORDERCOLOR", "VALIGN", "ALIGN"});
const QStringList CellNames = Names({"BGCOLOR", "BORDERCOLOR", "WIDTH", "HEIGHT", "BACKGROUND", "VALIGN", "ALIGN", "NOWRAP",
                                     "COLSPAN", "ROWSPAN"});

void ReadTableAttributes(const QList<TTagAttribute> &Attributes, TTableFields &F)
{
    TAttributeKeeper k(TableNames);
    k.Split(Attributes);
    KeepOddColours(k);
    F.Extra = KeptText(k);

    // Border, padding and spacing as their boxes keep them.
    if (const TTagAttribute *b = k.Find(QStringLiteral("BORDER"))) {
        const QString v = GetAttributeValue(QStringLiteral("BORDER="), AttrTag(k, QStringLiteral("BORDER")), false);
        if (!b->HasValue)
            F.Border = QStringLiteral("1");
        else if (v.isEmpty())
            F.Border = QStringLiteral("0");
        else {
            const int n = NumberOr(v, -1);
            F.Border = (n < 0 || n > 100) ? QStringLiteral("0") : QString::number(n);
        }
    }
    {
        const QString v = GetAttributeValue(QStringLiteral("CELLPADDING="), AttrTag(k, QStringLiteral("CELLPADDING")), false);
        const int n = NumberOr(v, -1);
        F.CellPadding = (v.isEmpty() || n < 0) ? QStringLiteral("1") : QString::number(std::min(n, 999));
    }
    {
        const QString v = GetAttributeValue(QStringLiteral("CELLSPACING="), AttrTag(k, QStringLiteral("CELLSPACING")), false);
        const int n = NumberOr(v, -1);
        F.CellSpacing = (v.isEmpty() || n < 0) ? QStringLiteral("2") : QString::number(std::min(n, 999));
    }
    F.WidthPercent = IsAttributePercent(QStringLiteral("WIDTH="), AttrTag(k, QStringLiteral("WIDTH")));
    {
        const int n = std::clamp(GetAttributeNumber(QStringLiteral("WIDTH="), AttrTag(k, QStringLiteral("WIDTH"))), 0, F.WidthPercent ? 100 : 9999);
        F.Width = n ? QString::number(n) : QString();
    }
    F.HeightPercent = IsAttributePercent(QStringLiteral("HEIGHT="), AttrTag(k, QStringLiteral("HEIGHT")));
    {
        const int n = std::clamp(GetAttributeNumber(QStringLiteral("HEIGHT="), AttrTag(k, QStringLiteral("HEIGHT"))), 0, F.HeightPercent ? 100 : 9999);
        F.Height = n ? QString::number(n) : QString();
    }
    F.AlignRight = Window(AttrTag(k, QStringLiteral("ALIGN")), QStringLiteral(" ALIGN="), 8).contains(QLatin1String("RIGHT"));
    F.TableVAlign = GetVAlignValue(QStringLiteral("VALIGN="), AttrTag(k, QStringLiteral("VALIGN")));
    F.TableBackground = GetAttributeValue(QStringLiteral("BACKGROUND="), AttrTag(k, QStringLiteral("BACKGROUND")), true);
    F.TableBgColor = HexColorToColor(GetAttributeValue(QStringLiteral("BGCOLOR="), AttrTag(k, QStringLiteral("BGCOLOR")), false));
    F.TableBorderColor = HexColorToColor(GetAttributeValue(QStringLiteral("BORDERCOLOR="), AttrTag(k, QStringLiteral("BORDERCOLOR")), false));
    const QString rules = Window(AttrTag(k, QStringLiteral("RULES")), QStringLiteral("RULES="), 7);
    F.TableRules = 0;
    const char *ruleWords[] = {"NONE", "GROUPS", "ROWS", "COLS"};
    for (int i = 0; i < 4; ++i) {
        if (rules.contains(QLatin1String(ruleWords[i]))) {
            F.TableRules = quint8(i + 1);
            break;
        }
    }
    const QString frame = Window(AttrTag(k, QStringLiteral("FRAME")), QStringLiteral("FRAME="), 7);
    F.TableFrame = 0;
    const std::pair<const char *, int> frameWords[] = {{"VOID", 1}, {"ABOVE", 2}, {"BELOW", 3},  {"LHS", 5},
                                                       {"RHS", 6},  {"HSIDES", 4}, {"VSIDES", 7}, {"BOX", 8}};
    for (const auto &[w, code] : frameWords) {
        if (frame.contains(QLatin1String(w))) {
            F.TableFrame = quint8(code);
            break;
        }
    }
    F.TableRead = ReadTagOf(k, TableNames, TableAttributeTexts(F));
}

void ReadCaption(const QList<TTagAttribute> &Attributes, const QString &Text, TTableFields &F)
{
    TAttributeKeeper k(CaptionNames);
    k.Split(Attributes);
    F.CaptionAlign = 0;
    F.CaptionExtensions = 0;
    F.CaptionVAlign = 0;
    const QString align = Window(AttrTag(k, QStringLiteral("ALIGN")), QStringLiteral(" ALIGN="), 8);
    if (align.contains(QLatin1String("RIGHT"))) {
        F.CaptionAlign = 2;
        F.CaptionExtensions = 1;
    } else if (align.contains(QLatin1String("LEFT"))) {
        F.CaptionAlign = 1;
        F.CaptionExtensions = 1;
    } else if (align.contains(QLatin1String("BOTTOM"))) {
        F.CaptionAlign = 1;
    }
    const TTagAttribute *valign = k.Find(QStringLiteral("VALIGN"));
    if (valign && valign->HasValue) {
        F.CaptionExtensions = 1;
        F.CaptionVAlign = Window(AttrTag(k, QStringLiteral("VALIGN")), QStringLiteral("VALIGN="), 8).contains(QLatin1String("BOTTOM")) ? 1 : 0;
    }
    F.CaptionText = Text;
    F.CaptionExtra = KeptText(k);
    F.CaptionRead = ReadTagOf(k, CaptionNames, CaptionAttributeTexts(F));
}

void ReadRowAttributes(const QList<TTagAttribute> &Attributes, TableRow &R)
{
    TAttributeKeeper k(RowNames);
    k.Split(Attributes);
    KeepOddColours(k);
    R.BgColor = HexColorToColor(GetAttributeValue(QStringLiteral("BGCOLOR="), AttrTag(k, QStringLiteral("BGCOLOR")), false));
    R.BorderColor = HexColorToColor(GetAttributeValue(QStringLiteral("BORDERCOLOR="), AttrTag(k, QStringLiteral("BORDERCOLOR")), false));
    R.VAlign = GetVAlignValue(QStringLiteral("VALIGN="), AttrTag(k, QStringLiteral("VALIGN")));
    R.Align = GetAlignIndex(QStringLiteral(" ALIGN="), AttrTag(k, QStringLiteral("ALIGN")));
    R.Extra = KeptText(k);
    R.Read = ReadTagOf(k, RowNames, RowAttributeTexts(R));
}

// Reads a cell's attributes; its spans come back in ColSpan and RowSpan.
void ReadCellAttributes(const QList<TTagAttribute> &Attributes, TableCell &C, int &ColSpan, int &RowSpan)
{
    TAttributeKeeper k(CellNames);
    k.Split(Attributes);
    KeepOddColours(k);
    C.BgColor = HexColorToColor(GetAttributeValue(QStringLiteral("BGCOLOR="), AttrTag(k, QStringLiteral("BGCOLOR")), false));
    C.BorderColor = HexColorToColor(GetAttributeValue(QStringLiteral("BORDERCOLOR="), AttrTag(k, QStringLiteral("BORDERCOLOR")), false));
    C.Width = std::max(0, GetAttributeNumber(QStringLiteral("WIDTH="), AttrTag(k, QStringLiteral("WIDTH"))));
    C.Height = std::max(0, GetAttributeNumber(QStringLiteral("HEIGHT="), AttrTag(k, QStringLiteral("HEIGHT"))));
    C.WidthPercent = IsAttributePercent(QStringLiteral("WIDTH="), AttrTag(k, QStringLiteral("WIDTH"))) ? 1 : 0;
    C.HeightPercent = IsAttributePercent(QStringLiteral("HEIGHT="), AttrTag(k, QStringLiteral("HEIGHT"))) ? 1 : 0;
    C.Background = GetAttributeValue(QStringLiteral("BACKGROUND="), AttrTag(k, QStringLiteral("BACKGROUND")), true);
    C.VAlign = GetVAlignValue(QStringLiteral("VALIGN="), AttrTag(k, QStringLiteral("VALIGN")));
    const quint8 align = GetAlignValue(QStringLiteral(" ALIGN="), AttrTag(k, QStringLiteral("ALIGN")));
    C.Align = align != 255 ? align : (C.Kind == 1 ? 2 : 0);
    C.NoWrap = k.Has(QStringLiteral("NOWRAP")) ? 1 : 0;
    ColSpan = std::max(1, GetAttributeNumber(QStringLiteral("COLSPAN="), AttrTag(k, QStringLiteral("COLSPAN"))));
    RowSpan = std::max(1, GetAttributeNumber(QStringLiteral("ROWSPAN="), AttrTag(k, QStringLiteral("ROWSPAN"))));
    C.Extra = KeptText(k);
    // The spans as written, before the grid cuts them to the table.
    TableCell asRead = C;
    asRead.ColSpan = qint8(std::min(ColSpan, 127));
    asRead.RowSpan = qint8(std::min(RowSpan, 127));
    C.Read = ReadTagOf(k, CellNames, CellAttributeTexts(asRead));
}

bool IsRowGroup(const TTagName &Name)
{
    return Name == QLatin1String("THEAD") || Name == QLatin1String("TBODY") || Name == QLatin1String("TFOOT");
}

// Whether a piece kept as written is the start tag Name (upper case).
bool IsStartTagPiece(const QString &Piece, QLatin1String Name)
{
    if (Piece.size() < Name.size() + 1 || Piece.at(0) != u'<')
        return false;
    TTagName name;
    name.Set(QStringView(Piece).sliced(1, Name.size()));
    if (!(name == Name))
        return false;
    if (Piece.size() == Name.size() + 1)
        return true;
    const QChar after = Piece.at(Name.size() + 1);
    return after == u'>' || after == u'/' || after == u' ' || after == u'\t' || after == u'\r' || after == u'\n'
           || after == u'\f';
}

// Where, among the pieces of a table without rows, the editor's first row
// goes: where rows go, inside the first row group (a TBODY rather than a
// THEAD or TFOOT), else after everything (the column groups, a comment).
qsizetype FirstRowPlace(const QStringList &Pieces)
{
    for (const char *group : {"TBODY", "THEAD", "TFOOT"})
        for (qsizetype i = 0; i < Pieces.size(); ++i)
            if (IsStartTagPiece(Pieces.at(i), QLatin1String(group)))
                return i + 1;
    return Pieces.size();
}

class TTableReader
{
public:
    TTableReader(const QString &Text, TTableGrid &Grid, TTableFields &Fields)
        : m_text(Text), m_tags(Text), m_grid(Grid), m_fields(Fields)
    {
    }

    TTableReadResult Read();

private:
    enum State { BetweenRows, InRow, InCell };

    bool StartRow(const QList<TTagAttribute> &Attributes);
    void EndRow();
    bool StartCell(quint8 Kind, const QList<TTagAttribute> &Attributes, qsizetype ContentStart);
    void EndCell(qsizetype End);
    // Something the grid does not model, kept where it stood: at the
    // table's level before the next row, or in the row before its next cell.
    // (Blanks around it are the writer's: a tag never closed ends before
    // the next one's "<".)
    void Piece(const QString &Text)
    {
        const QString piece = platform::TrimBlanks(Text);
        if (!piece.isEmpty())
            (m_state == InRow ? m_rowPieces : m_tablePieces).append(piece);
    }
    void TextPiece(qsizetype From, qsizetype To) { Piece(m_text.mid(From, To - From)); }
    // A tag kept as written, from Begin to End: after its ">", or where the
    // next tag begins when it never ended. One that never ended with a
    // quote left open gets the ">" it lacked: written back before the
    // grid's own tags, its value would run on through them to the next
    // quote of its kind (the writer quotes values), taking rows and cells.
    void TagPiece(qsizetype Begin, qsizetype End, const QList<TTagAttribute> &Attributes)
    {
        if (End > Begin && m_text.at(End - 1) != u'>' && !Attributes.isEmpty() && QuoteLeftOpen(Attributes.back())) {
            Piece(platform::TrimBlanks(m_text.mid(Begin, End - Begin)) + u'>');
            m_result.Corrected = true;
            return;
        }
        Piece(m_text.mid(Begin, End - Begin));
    }
    bool Fail(int Message)
    {
        m_result.Ok = false;
        m_result.Message = Message;
        return false;
    }
    qsizetype ReadAttributes(const TTagFound &T, QList<TTagAttribute> &Attributes)
    {
        return AfterTag(m_text, ParseTagAttributes(m_text, T.NameEnd, Attributes));
    }
    void ReadCaptionAt(const TTagFound &T, qsizetype &Pos);

    const QString &m_text;
    TTagWalker m_tags;
    TTableGrid &m_grid;
    TTableFields &m_fields;
    TTableReadResult m_result;
    State m_state = BetweenRows;
    int m_row = -1;
    int m_col = 0;
    int m_cellCol = 0;
    qsizetype m_contentStart = 0;
    bool m_caption = false;
    QStringList m_tablePieces;
    QStringList m_rowPieces;
};

bool TTableReader::StartRow(const QList<TTagAttribute> &Attributes)
{
    ++m_row;
    if (m_row >= MaxRows)
        return Fail(59);
    if (m_row > 0)
        m_grid.AddRangee(m_row);
    TableRow &row = m_grid.Row(m_row);
    ReadRowAttributes(Attributes, row);
    row.Before = m_tablePieces;
    m_tablePieces.clear();
    m_col = 0;
    m_state = InRow;
    return true;
}

void TTableReader::EndRow()
{
    if (m_state != InRow)
        return;
    m_grid.Row(m_row).After = m_rowPieces;
    m_rowPieces.clear();
    m_state = BetweenRows;
}

bool TTableReader::StartCell(quint8 Kind, const QList<TTagAttribute> &Attributes, qsizetype ContentStart)
{
    if (m_state == BetweenRows && !StartRow({}))
        return false;
    if (m_row == 0) {
        if (m_col >= MaxCols)
            return Fail(58);
        if (m_col >= m_grid.ColCount)
            m_grid.AddColonne(m_col);
    } else {
        while (m_col < m_grid.ColCount && m_grid.Cell(m_col, m_row).ColSpan == SpanCovered)
            ++m_col;
        if (m_col >= m_grid.ColCount)
            return Fail(90);
    }
    const int first = m_col;
    TableCell &cell = m_grid.Cell(first, m_row);
    cell.Kind = Kind;
    int colSpan = 1;
    int rowSpan = 1;
    ReadCellAttributes(Attributes, cell, colSpan, rowSpan);
    cell.Before = m_rowPieces;
    m_rowPieces.clear();
    if (rowSpan > MaxRows - m_row) {
        rowSpan = MaxRows - m_row;
        m_result.Corrected = true;
    }
    for (int k = 1; k < colSpan; ++k) {
        const int next = m_col + 1;
        if (m_row == 0) {
            if (next >= MaxCols)
                return Fail(58);
            m_grid.AddColonne(next);
        } else if (next >= MaxCols || m_grid.Cell(next, m_row).ColSpan == SpanCovered) {
            // Past the grid, or into a cell spanning down from above.
            m_result.Corrected = true;
            break;
        }
        m_col = next;
        m_grid.Cell(m_col, m_row).ColSpan = SpanCovered;
        m_grid.Cell(m_col, m_row).RowSpan = SpanCovered;
    }
    cell.ColSpan = qint8(m_col - first + 1);
    cell.RowSpan = qint8(rowSpan);
    for (int r = m_row + 1; r < m_row + rowSpan; ++r) {
        for (int c = first; c <= m_col; ++c) {
            m_grid.Cell(c, r).ColSpan = SpanCovered;
            m_grid.Cell(c, r).RowSpan = SpanCovered;
        }
    }
    m_cellCol = first;
    m_contentStart = ContentStart;
    m_state = InCell;
    return true;
}

void TTableReader::EndCell(qsizetype End)
{
    if (m_state != InCell)
        return;
    m_grid.Cell(m_cellCol, m_row).Content = CellLines(m_text.mid(m_contentStart, std::max<qsizetype>(0, End - m_contentStart)));
    ++m_col;
    m_state = InRow;
}

void TTableReader::ReadCaptionAt(const TTagFound &T, qsizetype &Pos)
{
    QList<TTagAttribute> attributes;
    Pos = ReadAttributes(T, attributes);
    qsizetype end = -1;
    TTagFound e;
    for (qsizetype p = Pos; m_tags.Next(p, e); p = e.Comment ? e.End : e.NameEnd) {
        if (e.Comment)
            continue;
        if ((e.Closing && e.Name == QLatin1String("CAPTION")) || e.Name == QLatin1String("TR") || e.Name == QLatin1String("TD")
            || e.Name == QLatin1String("TH") || e.Name == QLatin1String("TABLE") || IsRowGroup(e.Name)) {
            end = e.Begin;
            break;
        }
    }
    if (end < 0)
        end = m_text.size();
    if (platform::TrimBlanks(m_text.mid(Pos, end - Pos)).isEmpty()) {
        // A caption without a text is no title to edit: its tags stay as
        // they were written.
        TagPiece(T.Begin, Pos, attributes);
        return;
    }
    ReadCaption(attributes, m_text.mid(Pos, end - Pos), m_fields);
    m_caption = true;
    if (m_row >= 0 || !m_tablePieces.isEmpty()) {
        // Not first in the table: it stays where it stood.
        m_tablePieces.append(QString());
        m_fields.CaptionInPlace = true;
    }
    Pos = end;
    if (m_tags.Next(end, e) && e.Begin == end && e.Closing && e.Name == QLatin1String("CAPTION")) {
        QList<TTagAttribute> none;
        Pos = AfterTag(m_text, ParseTagAttributes(m_text, e.NameEnd, none));
    }
}

TTableReadResult TTableReader::Read()
{
    m_grid.Release();
    m_grid.Clear();
    m_grid.CreateFirstCell();
    TTagFound t;
    qsizetype pos = 0;
    // The table's start tag.
    for (;;) {
        if (!m_tags.Next(pos, t)) {
            Fail(90);
            return m_result;
        }
        if (!t.Comment && !t.Closing && t.Name == QLatin1String("TABLE"))
            break;
        pos = t.Comment ? t.End : t.NameEnd;
    }
    {
        QList<TTagAttribute> attributes;
        pos = ReadAttributes(t, attributes);
        ReadTableAttributes(attributes, m_fields);
    }
    int depth = 0;
    qsizetype nestedStart = -1; // a table opened outside any cell
    bool ended = false;
    while (!ended && m_tags.Next(pos, t)) {
        if (depth == 0 && m_state != InCell)
            TextPiece(pos, t.Begin);
        if (t.Comment) {
            if (depth == 0 && m_state != InCell)
                Piece(m_text.mid(t.Begin, t.End - t.Begin));
            pos = t.End;
            continue;
        }
        const TTagName &name = t.Name;
        if (depth > 0) {
            pos = t.NameEnd;
            if (name != QLatin1String("TABLE"))
                continue;
            depth += t.Closing ? -1 : 1;
            if (depth == 0 && nestedStart >= 0) {
                QList<TTagAttribute> none;
                pos = AfterTag(m_text, ParseTagAttributes(m_text, t.NameEnd, none));
                TagPiece(nestedStart, pos, none);
                nestedStart = -1;
            }
            continue;
        }
        QList<TTagAttribute> attributes;
        if (name == QLatin1String("TABLE")) {
            if (t.Closing) {
                EndCell(t.Begin);
                EndRow();
                ended = true;
                break;
            }
            // A table inside a cell is its text; one outside any cell is
            // kept as written where it stood.
            if (m_state != InCell)
                nestedStart = t.Begin;
            depth = 1;
            pos = t.NameEnd;
        } else if (name == QLatin1String("TR")) {
            // An end tag with no row open is kept where it stood.
            const bool stray = t.Closing && m_state == BetweenRows;
            EndCell(t.Begin);
            EndRow();
            pos = ReadAttributes(t, attributes);
            if (stray)
                TagPiece(t.Begin, pos, attributes);
            else if (!t.Closing && !StartRow(attributes))
                return m_result;
        } else if (name == QLatin1String("TD") || name == QLatin1String("TH")) {
            const bool stray = t.Closing && m_state != InCell;
            EndCell(t.Begin);
            pos = ReadAttributes(t, attributes);
            if (stray)
                TagPiece(t.Begin, pos, attributes);
            if (t.Closing)
                continue;
            if (!StartCell(name == QLatin1String("TH") ? 1 : 2, attributes, pos))
                return m_result;
        } else if (m_state == InCell && !IsRowGroup(name)) {
            pos = t.NameEnd;
        } else if (name == QLatin1String("CAPTION") && !t.Closing && !m_caption && m_state == BetweenRows) {
            ReadCaptionAt(t, pos);
        } else {
            // Row groups end the row they follow; they, column groups and
            // anything else outside the cells stay where they stood.
            if (IsRowGroup(name)) {
                EndCell(t.Begin);
                EndRow();
            }
            pos = ReadAttributes(t, attributes);
            TagPiece(t.Begin, pos, attributes);
        }
    }
    if (depth > 0) {
        // A table opened inside the table is never closed.
        Fail(90);
        return m_result;
    }
    if (!ended) {
        EndCell(m_text.size());
        EndRow();
    }
    if (m_row < 0) {
        // No row was read: the grid's one row stands where rows go.
        const qsizetype place = FirstRowPlace(m_tablePieces);
        m_grid.Row(0).Before = m_tablePieces.first(place);
        m_grid.Tail = m_tablePieces.sliced(place);
    } else {
        m_grid.Tail = m_tablePieces;
    }

    // Spans that run past the last column or row are cut.
    for (int c = 0; c < m_grid.ColCount; ++c) {
        for (int r = 0; r < m_grid.RowCount; ++r) {
            TableCell &cell = m_grid.Cell(c, r);
            if (!cell.Shape || !cell.IsReal())
                continue;
            if (c + cell.ColSpan > m_grid.ColCount) {
                cell.ColSpan = qint8(m_grid.ColCount - c);
                m_result.Corrected = true;
            }
            if (r + cell.RowSpan > m_grid.RowCount) {
                cell.RowSpan = qint8(m_grid.RowCount - r);
                m_result.Corrected = true;
            }
        }
    }
    // Nothing outside the table stays marked.
    m_grid.ClearOutside();
    m_grid.RefreshCells();
    return m_result;
}

} // namespace

QStringList CellLines(const QString &Source)
{
    // A CR alone ends a line too, so that dropping it never joins what it
    // kept apart ("<" CR "TD" is no tag).
    QString Text = Source;
    Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text.replace(u'\r', u'\n');
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = Text.indexOf(u'\n', start);
        QString line = Text.mid(start, lf < 0 ? -1 : lf - start);
        lines.append(line);
        if (lf < 0)
            break;
        start = lf + 1;
    }
    while (!lines.isEmpty() && platform::TrimBlanks(lines.front()).isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && platform::TrimBlanks(lines.back()).isEmpty())
        lines.removeLast();
    return lines;
}

TTableReadResult ReadTable(const QString &Text, TTableGrid &Grid, TTableFields &Fields)
{
    Fields = TTableFields();
    TTableReader reader(Text, Grid, Fields);
    return reader.Read();
}
