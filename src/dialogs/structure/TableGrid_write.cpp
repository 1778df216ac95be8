// Writing the grid back as TABLE markup, in the pieces the editor inserts.

#include "dialogs/structure/TableGrid.h"

namespace {

// Turns a grid and its dialog fields into a list of strings that, joined in order, give the whole
// table as markup. The four AttributeTexts functions each return name and text pairs in a fixed
// order, with an empty text where the attribute is not to be written. WriteTable passes each set,
// together with the attributes kept from reading, to WriteAttributes, then adds the Extra text and
// lets Closed end the tag. The grid and the fields are only read here.
const QString TableCrLf = QStringLiteral("\r\n");

// The leading blank belongs to the text, so results can be joined straight onto a tag name. Value
// is passed raw, as QuoteValue does the quoting.
QString TableQuoted(const char *Name, const QString &Value)
{
    return u' ' + QLatin1String(Name) + u'=' + QuoteValue(Value);
}

QString ColourText(const char *Name, const TColor &Colour)
{
    return Colour.isValid() ? TableQuoted(Name, TableColorText(Colour)) : QString();
}

// Text that is empty, not a whole number or too large for an int counts as Default, so "" and
// "abc" are treated alike, while " 2 " gives 2.
int WrittenNumberOr(const QString &Text, int Default)
{
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    return ok ? v : Default;
}

// Codes other than 1 to 3, 0 among them, write no attribute.
QString VAlignText(quint8 VAlign)
{
    switch (VAlign) {
    case 1:
        return QStringLiteral(" VALIGN=top");
    case 2:
        return QStringLiteral(" VALIGN=bottom");
    case 3:
        return QStringLiteral(" VALIGN=baseline");
    default:
        return QString();
    }
}

QString SizeText(const char *Name, qint32 Value, quint8 Percent)
{
    // Zero stands for no size given. Otherwise 50 with Percent set gives " WIDTH=50%", and without
    // it " WIDTH=50".
    if (Value == 0)
        return QString();
    return u' ' + QLatin1String(Name) + u'=' + QString::number(Value) + (Percent ? QStringLiteral("%") : QString());
}

// Pieces kept as written, each on a line of its own after Indent; the
// empty piece that marks the caption's place is Caption.
QString PieceLines(const QStringList &Pieces, const QString &Indent, const QString &Caption = QString())
{
    QString s;
    // Caption arrives with its own indent and line end, so it goes in bare. Where the caller
    // passes none, an empty piece leaves no trace, not even a blank line.
    for (const QString &p : Pieces)
        s += p.isEmpty() ? Caption : Indent + p + TableCrLf;
    return s;
}

// A start tag's text closed by its ">". Where the text ends in "--" (an
// attribute "--" of a tag never closed, a value ending so) a blank stands
// between: the writer's ">" never turns the user's text into the "-->" of a
// comment, which would close a "<!--" left open before it and hide the
// rows written between. (The reader takes that blank as the writer's.)
QString Closed(QString Tag)
{
    // For example "<TD --" becomes "<TD -- >". Only the end of the text is tested, so this must
    // run before any cell content is added.
    if (Tag.endsWith(QLatin1String("--")))
        Tag += u' ';
    return Tag + u'>';
}

} // namespace

// An attribute left at its default still gets its pair, with an empty text, so WriteAttributes is
// given all twelve names.
TAttributeTexts TableAttributeTexts(const TTableFields &F)
{
    TAttributeTexts t;
    t.reserve(12);
    t.append({QStringLiteral("WIDTH"),
              F.Width.isEmpty() ? QString() : QStringLiteral(" WIDTH=") + F.Width + (F.WidthPercent ? QStringLiteral("%") : QString())});
    t.append({QStringLiteral("HEIGHT"),
              F.Height.isEmpty() ? QString() : QStringLiteral(" HEIGHT=") + F.Height + (F.HeightPercent ? QStringLiteral("%") : QString())});
    // The number is only compared with the default of 1; what gets written is the field's own
    // text. A field that holds no number is taken as 1 and so left out.
    t.append({QStringLiteral("CELLPADDING"),
              WrittenNumberOr(F.CellPadding, 1) != 1 ? QStringLiteral(" CELLPADDING=") + F.CellPadding : QString()});
    // Unlike its neighbours, BORDER has no default that suppresses it, so a border of 0 is written
    // out too.
    t.append({QStringLiteral("BORDER"), QStringLiteral(" BORDER=") + F.Border});
    t.append({QStringLiteral("CELLSPACING"),
              WrittenNumberOr(F.CellSpacing, 2) != 2 ? QStringLiteral(" CELLSPACING=") + F.CellSpacing : QString()});
    t.append({QStringLiteral("ALIGN"), F.AlignRight ? QStringLiteral(" ALIGN=right") : QString()});
    t.append({QStringLiteral("VALIGN"), F.TableVAlign == 1   ? QStringLiteral(" VALIGN=top")
                                        : F.TableVAlign == 2 ? QStringLiteral(" VALIGN=bottom")
                                                             : QString()});
    t.append({QStringLiteral("BACKGROUND"), F.TableBackground.isEmpty() ? QString() : TableQuoted("BACKGROUND", F.TableBackground)});
    // The empty first entry lets the code serve directly as the index: 4 gives " FRAME=hsides".
    // The range test below must match the array's length.
    static const char *const frames[] = {"", "void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box"};
    t.append({QStringLiteral("FRAME"), F.TableFrame >= 1 && F.TableFrame <= 8
                                           ? QStringLiteral(" FRAME=") + QLatin1String(frames[F.TableFrame])
                                           : QString()});
    static const char *const rules[] = {"", "none", "groups", "rows", "cols"};
    t.append({QStringLiteral("RULES"), F.TableRules >= 1 && F.TableRules <= 4
                                           ? QStringLiteral(" RULES=") + QLatin1String(rules[F.TableRules])
                                           : QString()});
    t.append({QStringLiteral("BGCOLOR"), ColourText("BGCOLOR", F.TableBgColor)});
    t.append({QStringLiteral("BORDERCOLOR"), ColourText("BORDERCOLOR", F.TableBorderColor)});
    return t;
}

TAttributeTexts CaptionAttributeTexts(const TTableFields &F)
{
    QString valign;
    QString align;
    // CaptionAlign changes meaning here. Without extensions, 1 is bottom and goes into ALIGN; with
    // them, 1 is left and 2 is right, and the vertical place comes from CaptionVAlign.
    if (F.CaptionExtensions == 0) {
        if (F.CaptionAlign == 1)
            align = QStringLiteral(" ALIGN=bottom");
    } else {
        if (F.CaptionVAlign == 1)
            valign = QStringLiteral(" VALIGN=bottom");
        if (F.CaptionAlign == 1)
            align = QStringLiteral(" ALIGN=left");
        else if (F.CaptionAlign == 2)
            align = QStringLiteral(" ALIGN=right");
    }
    return {{QStringLiteral("VALIGN"), valign}, {QStringLiteral("ALIGN"), align}};
}

TAttributeTexts RowAttributeTexts(const TableRow &R)
{
    // Row codes differ from cell codes: 1 is centre here but left in a cell, and 2 is right here
    // but centre in a cell.
    return {{QStringLiteral("ALIGN"), R.Align == 1   ? QStringLiteral(" ALIGN=center")
                                      : R.Align == 2 ? QStringLiteral(" ALIGN=right")
                                                     : QString()},
            {QStringLiteral("VALIGN"), VAlignText(R.VAlign)},
            {QStringLiteral("BGCOLOR"), ColourText("BGCOLOR", R.BgColor)},
            {QStringLiteral("BORDERCOLOR"), ColourText("BORDERCOLOR", R.BorderColor)}};
}

TAttributeTexts CellAttributeTexts(const TableCell &C)
{
    TAttributeTexts t;
    t.reserve(10);
    // A span of 1 or less is left unwritten.
    t.append({QStringLiteral("COLSPAN"), C.ColSpan > 1 ? QStringLiteral(" COLSPAN=") + QString::number(C.ColSpan) : QString()});
    t.append({QStringLiteral("ROWSPAN"), C.RowSpan > 1 ? QStringLiteral(" ROWSPAN=") + QString::number(C.RowSpan) : QString()});
    QString align;
    // A header cell with code 0 gets an explicit left, since leaving ALIGN out would centre it. A
    // data cell with code 0 writes nothing.
    if (C.Kind == 1) {
        // Centre is a header cell's own default.
        if (C.Align == 0 || C.Align == 1)
            align = QStringLiteral(" ALIGN=left");
        else if (C.Align == 3)
            align = QStringLiteral(" ALIGN=right");
    } else if (C.Align >= 1 && C.Align <= 3) {
        static const char *const words[] = {"", " ALIGN=left", " ALIGN=center", " ALIGN=right"};
        align = QLatin1String(words[C.Align]);
    }
    t.append({QStringLiteral("ALIGN"), align});
    t.append({QStringLiteral("HEIGHT"), SizeText("HEIGHT", C.Height, C.HeightPercent)});
    t.append({QStringLiteral("WIDTH"), SizeText("WIDTH", C.Width, C.WidthPercent)});
    t.append({QStringLiteral("VALIGN"), VAlignText(C.VAlign)});
    t.append({QStringLiteral("BGCOLOR"), ColourText("BGCOLOR", C.BgColor)});
    t.append({QStringLiteral("BORDERCOLOR"), ColourText("BORDERCOLOR", C.BorderColor)});
    t.append({QStringLiteral("BACKGROUND"), C.Background.isEmpty() ? QString() : TableQuoted("BACKGROUND", C.Background)});
    t.append({QStringLiteral("NOWRAP"), C.NoWrap ? QStringLiteral(" NOWRAP") : QString()});
    return t;
}

QStringList WriteTable(const TTableGrid &Grid, const TTableFields &F)
{
    QStringList pieces;
    // Counts the start and end tags, two pieces per row and up to two per cell: 2 rows of 3
    // columns give 2 + 2 * 8 = 18. It is only a capacity, so a separate caption piece may exceed
    // it.
    pieces.reserve(2 + Grid.RowCount * (2 + 2 * Grid.ColCount));
    // The start tag.
    pieces.append(Closed(QStringLiteral("<TABLE") + WriteAttributes(TableAttributeTexts(F), F.TableRead) + F.Extra) + TableCrLf);

    // The caption, first unless it stood elsewhere.
    QString caption;
    // Without caption text no CAPTION element is written, whatever its attributes hold.
    if (!F.CaptionText.isEmpty())
        caption = Closed(QStringLiteral("  <CAPTION") + WriteAttributes(CaptionAttributeTexts(F), F.CaptionRead) + F.CaptionExtra)
                  + F.CaptionText + QStringLiteral("</CAPTION>") + TableCrLf;
    if (!F.CaptionInPlace && !caption.isEmpty())
        pieces.append(caption);
    // Cleared once it has been written, so that an empty piece met further down cannot insert it a
    // second time. An in-place caption stays set for the rows and the tail.
    if (!F.CaptionInPlace)
        caption.clear();

    for (int r = 0; r < Grid.RowCount; ++r) {
        const TableRow &row = Grid.Row(r);
        pieces.append(PieceLines(row.Before, QStringLiteral("  "), caption)
                      + Closed(QStringLiteral("  <TR") + WriteAttributes(RowAttributeTexts(row), row.Read) + row.Extra) + TableCrLf);
        for (int c = 0; c < Grid.ColCount; ++c) {
            const TableCell &cell = Grid.Cell(c, r);
            // A position without a Shape writes no tag, so a row may hold fewer cells than
            // ColCount.
            if (!cell.Shape)
                continue;
            const bool header = cell.Kind == 1;
            QString s = PieceLines(cell.Before, QStringLiteral("    ")) + (header ? QStringLiteral("    <TH") : QStringLiteral("    <TD"));
            s = Closed(s + WriteAttributes(CellAttributeTexts(cell), cell.Read) + cell.Extra);
            const QString end = header ? QStringLiteral("</TH>") : QStringLiteral("</TD>");
            // Content lines go out without indent, and the end tag becomes a piece of its own. An
            // empty cell stays one piece with both tags on one line, so no line break gets between
            // them.
            if (!cell.Content.isEmpty()) {
                s += TableCrLf;
                for (const QString &line : cell.Content)
                    s += line + TableCrLf;
                pieces.append(s);
                pieces.append(QStringLiteral("    ") + end + TableCrLf);
            } else {
                pieces.append(s + end + TableCrLf);
            }
        }
        // No caption is passed for After, so an empty piece there is dropped.
        pieces.append(PieceLines(row.After, QStringLiteral("    ")) + QStringLiteral("  </TR>") + TableCrLf);
    }
    // The caption's place may also lie after the last row. A grid without rows still gets this
    // closing piece.
    pieces.append(PieceLines(Grid.Tail, QStringLiteral("  "), caption) + QStringLiteral("</TABLE>") + TableCrLf);
    return pieces;
}
