// Writing the grid back as TABLE markup, in the pieces the editor inserts.

#include "dialogs/structure/TableGrid.h"

namespace {

const QString TableCrLf = QStringLiteral("\r\n");

QString TableQuoted(const char *Name, const QString &Value)
{
    return u' ' + QLatin1String(Name) + u'=' + QuoteValue(Value);
}

QString ColourAttributes(const TColor &Bg, const TColor &Border)
{
    QString s;
    if (Bg.isValid())
        s += TableQuoted("BGCOLOR", TableColorText(Bg));
    if (Border.isValid())
        s += TableQuoted("BORDERCOLOR", TableColorText(Border));
    return s;
}

int WrittenNumberOr(const QString &Text, int Default)
{
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    return ok ? v : Default;
}

const char *VAlignText(quint8 VAlign)
{
    switch (VAlign) {
    case 1:
        return " VALIGN=top";
    case 2:
        return " VALIGN=bottom";
    case 3:
        return " VALIGN=baseline";
    default:
        return "";
    }
}

} // namespace

QStringList WriteTable(const TTableGrid &Grid, const TTableFields &F)
{
    QStringList pieces;
    pieces.reserve(2 + Grid.RowCount * (2 + 2 * Grid.ColCount));
    // The start tag.
    QString s = QStringLiteral("<TABLE");
    if (!F.Width.isEmpty())
        s += QStringLiteral(" WIDTH=") + F.Width + (F.WidthPercent ? QStringLiteral("%") : QString());
    if (!F.Height.isEmpty())
        s += QStringLiteral(" HEIGHT=") + F.Height + (F.HeightPercent ? QStringLiteral("%") : QString());
    if (WrittenNumberOr(F.CellPadding, 1) != 1)
        s += QStringLiteral(" CELLPADDING=") + F.CellPadding;
    s += QStringLiteral(" BORDER=") + F.Border;
    if (WrittenNumberOr(F.CellSpacing, 2) != 2)
        s += QStringLiteral(" CELLSPACING=") + F.CellSpacing;
    if (F.AlignRight)
        s += QStringLiteral(" ALIGN=right");
    if (F.TableVAlign == 1)
        s += QStringLiteral(" VALIGN=top");
    else if (F.TableVAlign == 2)
        s += QStringLiteral(" VALIGN=bottom");
    if (!F.TableBackground.isEmpty())
        s += TableQuoted("BACKGROUND", F.TableBackground);
    static const char *const frames[] = {"", "void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box"};
    if (F.TableFrame >= 1 && F.TableFrame <= 8)
        s += QStringLiteral(" FRAME=") + QLatin1String(frames[F.TableFrame]);
    static const char *const rules[] = {"", "none", "groups", "rows", "cols"};
    if (F.TableRules >= 1 && F.TableRules <= 4)
        s += QStringLiteral(" RULES=") + QLatin1String(rules[F.TableRules]);
    s += ColourAttributes(F.TableBgColor, F.TableBorderColor);
    s += F.Extra + u'>' + TableCrLf;
    pieces.append(s);

    // The caption.
    if (!F.CaptionText.isEmpty()) {
        s = QStringLiteral("  <CAPTION");
        if (F.CaptionExtensions == 0) {
            if (F.CaptionAlign == 1)
                s += QStringLiteral(" ALIGN=bottom");
        } else {
            if (F.CaptionVAlign == 1)
                s += QStringLiteral(" VALIGN=bottom");
            if (F.CaptionAlign == 1)
                s += QStringLiteral(" ALIGN=left");
            else if (F.CaptionAlign == 2)
                s += QStringLiteral(" ALIGN=right");
        }
        pieces.append(s + u'>' + F.CaptionText + QStringLiteral("</CAPTION>") + TableCrLf);
    }

    for (int r = 0; r < Grid.RowCount; ++r) {
        const TableRow &row = Grid.Row(r);
        s = QStringLiteral("  <TR");
        if (row.Align == 1)
            s += QStringLiteral(" ALIGN=center");
        else if (row.Align == 2)
            s += QStringLiteral(" ALIGN=right");
        s += QLatin1String(VAlignText(row.VAlign));
        s += ColourAttributes(row.BgColor, row.BorderColor);
        pieces.append(s + row.Extra + u'>' + TableCrLf);
        for (int c = 0; c < Grid.ColCount; ++c) {
            const TableCell &cell = Grid.Cell(c, r);
            if (!cell.Shape)
                continue;
            const bool header = cell.Kind == 1;
            s = header ? QStringLiteral("    <TH") : QStringLiteral("    <TD");
            if (cell.ColSpan > 1)
                s += QStringLiteral(" COLSPAN=") + QString::number(cell.ColSpan);
            if (cell.RowSpan > 1)
                s += QStringLiteral(" ROWSPAN=") + QString::number(cell.RowSpan);
            if (header) {
                if (cell.Align == 0 || cell.Align == 1)
                    s += QStringLiteral(" ALIGN=left");
                else if (cell.Align == 3)
                    s += QStringLiteral(" ALIGN=right");
            } else {
                if (cell.Align == 1)
                    s += QStringLiteral(" ALIGN=left");
                else if (cell.Align == 2)
                    s += QStringLiteral(" ALIGN=center");
                else if (cell.Align == 3)
                    s += QStringLiteral(" ALIGN=right");
            }
            if (cell.Height != 0)
                s += QStringLiteral(" HEIGHT=") + QString::number(cell.Height) + (cell.HeightPercent ? QStringLiteral("%") : QString());
            if (cell.Width != 0)
                s += QStringLiteral(" WIDTH=") + QString::number(cell.Width) + (cell.WidthPercent ? QStringLiteral("%") : QString());
            s += QLatin1String(VAlignText(cell.VAlign));
            s += ColourAttributes(cell.BgColor, cell.BorderColor);
            if (!cell.Background.isEmpty())
                s += TableQuoted("BACKGROUND", cell.Background);
            if (cell.NoWrap)
                s += QStringLiteral(" NOWRAP");
            s += cell.Extra + u'>';
            const QString end = header ? QStringLiteral("</TH>") : QStringLiteral("</TD>");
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
        pieces.append(QStringLiteral("  </TR>") + TableCrLf);
    }
    pieces.append(QStringLiteral("</TABLE>") + TableCrLf);
    return pieces;
}
