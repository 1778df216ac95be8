// The table editor's grid without a window: real-world tables read into the
// expected grid and written back to text that reads to the same grid and
// writes the same text again; the limits; the exact markup of a new table;
// merging and the selection rectangle; and a seeded random run of the grid
// commands against a dense one-owner-per-position reference.

#include "TestSupport.h"

#include "dialogs/structure/TableGrid.h"

#include <QRandomGenerator>

#include <map>

using namespace tablegrid;

namespace {

// Turns the table-wide fields into one line for comparison. Border, padding and spacing are
// printed even at their defaults; the rest appears only when set, so an expected text without "
// w=" also checks that no width was read.
QString FieldsDump(const TTableFields &F)
{
    QString d;
    // The three values go in through one arg() call, which replaces the markers in a single pass,
    // so a "%2" inside a value read from HTML would stay text.
    d += QStringLiteral("border=%1 pad=%2 space=%3").arg(F.Border, F.CellPadding, F.CellSpacing);
    if (!F.Width.isEmpty())
        d += QStringLiteral(" w=%1%2").arg(F.Width, F.WidthPercent ? QStringLiteral("%") : QString());
    if (!F.Height.isEmpty())
        d += QStringLiteral(" h=%1%2").arg(F.Height, F.HeightPercent ? QStringLiteral("%") : QString());
    if (F.AlignRight)
        d += QStringLiteral(" right");
    if (F.TableVAlign)
        d += QStringLiteral(" v=%1").arg(F.TableVAlign);
    if (F.TableFrame)
        d += QStringLiteral(" frame=%1").arg(F.TableFrame);
    if (F.TableRules)
        d += QStringLiteral(" rules=%1").arg(F.TableRules);
    // An invalid QColor stands for no colour, so black, which is valid, would still be printed.
    if (F.TableBgColor.isValid())
        d += u' ' + TableColorText(F.TableBgColor);
    if (!F.CaptionText.isEmpty())
        d += QStringLiteral(" caption[%1] %2/%3/%4").arg(F.CaptionText).arg(F.CaptionExtensions).arg(F.CaptionAlign).arg(F.CaptionVAlign);
    if (!F.Extra.isEmpty())
        d += QStringLiteral(" x[%1]").arg(F.Extra);
    return d;
}

// Reads Html into G and F and returns both as one text, the grid's dump first and the fields' line
// after it. Ok and Corrected are not in that text, so a caller that cares about them passes Result
// and checks them itself.
QString Read(const QString &Html, TTableGrid &G, TTableFields &F, TTableReadResult *Result = nullptr)
{
    const TTableReadResult r = ReadTable(Html, G, F);
    if (Result)
        *Result = r;
    return G.Dump() + FieldsDump(F);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. Renaming one of such a pair without the other leaves the test
// without its rows.
class TestTableGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void writtenAsRead_data();
    void writtenAsRead();
    void changedAttributeOnly_data();
    void changedAttributeOnly();
    void newTableMarkup();
    void cellMarkup();
    void limits_data();
    void limits();
    void mergeOffTheDiagonal();
    void mergeKeepsEveryText();
    void removeColumnShortensSpans();
    void hint();
    void randomCommands();
};

// In the expected dumps a position is written (column,row) from 0, so (1,0) is the second cell of
// the first row. A position covered by another cell's span has no line of its own. The lines of a
// cell's text are joined with "|", and what a tag carries beyond the known attributes stands in
// x[...].
void TestTableGrid::roundTrip_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("dump");
    QTest::addColumn<bool>("corrected");
    // What a TABLE tag with no attributes reads as: no border, padding 1, spacing 2. Rows that use
    // it also check that nothing else was set.
    const QString plain = QStringLiteral("border=0 pad=1 space=2");
    QTest::newRow("2x2") << "<TABLE BORDER=1>\r\n<TR><TD>a</TD><TD>b</TD></TR>\r\n<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>"
                         << "2x2\n(0,0) TD {a}\n(1,0) TD {b}\n(0,1) TD {c}\n(1,1) TD {d}\nborder=1 pad=1 space=2" << false;
    // Cell a covers columns 0 and 1 and b holds column 2 in both rows. That leaves c and d columns
    // 0 and 1 of the second row, and the covered position (2,1) has no line.
    QTest::newRow("spans both ways")
        << "<table cellpadding=4 cellspacing=0><tr><td colspan=2>a</td><td rowspan=2>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
        << "3x2\n(0,0) TD cs2 {a}\n(2,0) TD rs2 {b}\n(0,1) TD {c}\n(1,1) TD {d}\nborder=0 pad=4 space=0" << false;
    // The inner table is the text of cell (0,0). Its own TR and TD must not count for the outer
    // grid, which stays 2x1.
    QTest::newRow("nested table")
        << "<TABLE><TR><TD><TABLE><TR><TD>x</TD></TR></TABLE></TD><TD>y</TD></TR></TABLE>"
        << "2x1\n(0,0) TD {<TABLE><TR><TD>x</TD></TR></TABLE>}\n(1,0) TD {y}\n" + plain << false;
    // An opening cell or row tag, or the end of the table, closes the cell before it. The TH gets
    // a2, centred, although it has no ALIGN; a plain TD shows no alignment.
    QTest::newRow("omitted end tags") << "<table>\n<tr><td>a\n<td>b\n<tr><th>c<td>d\n</table>"
                                      << "2x2\n(0,0) TD {a}\n(1,0) TD {b}\n(0,1) TH a2 {c}\n(1,1) TD {d}\n" + plain << false;
    // Row group tags are hung on the row that follows them, so both </thead> and <tbody> belong to
    // row1. The last </tbody> has no row after it and goes to the tail.
    QTest::newRow("row groups")
        << "<table><thead><tr><th>h</th></tr></thead><tbody><tr><td>x</td></tr></tbody></table>"
        << "1x2\nrow0 before[<thead>]\n(0,0) TH a2 {h}\nrow1 before[</thead>|<tbody>]\n(0,1) TD {x}\ntail[</tbody>]\n" + plain
        << false;
    QTest::newRow("odd case and quoting")
        << "<TaBlE BoRdEr=\"2\" width='50%'><tR AlIgN=\"Center\"><Td VaLiGn='top' bgcolor=\"#ff0000\">z</tD></Tr></tAbLe>"
        << "1x1\n(0,0) TD v1 #FF0000 {z}\nborder=2 pad=1 space=2 w=50%" << false;
    // BORDER without a value reads as 1, while a missing BORDER reads as 0.
    QTest::newRow("bare border") << "<TABLE BORDER><TR><TD></TD></TR></TABLE>"
                                 << "1x1\n(0,0) TD\nborder=1 pad=1 space=2" << false;
    // Blank lines at both ends of a cell's text are dropped, but the tab inside the line stays.
    QTest::newRow("tabs and blank lines") << "<TABLE><TR><TD>\r\n  \r\nA\tB\r\n\r\n</TD></TR></TABLE>"
                                          << "1x1\n(0,0) TD {A\tB}\n" + plain << false;
    // The three caption numbers are CaptionExtensions, CaptionAlign and CaptionVAlign. With the
    // first at 0, ALIGN=bottom is held in CaptionAlign as 1. In the next row VALIGN is present, so
    // the first number is 1, CaptionAlign 1 means left and CaptionVAlign 1 means bottom.
    QTest::newRow("caption at the bottom")
        << "<TABLE><CAPTION ALIGN=bottom>T</CAPTION><TR><TD>1</TD></TR></TABLE>"
        << "1x1\n(0,0) TD {1}\n" + plain + " caption[T] 0/1/0" << false;
    QTest::newRow("caption left and bottom")
        << "<TABLE><caption align=left valign=bottom>Sales 2024</caption><TR><TD>1</TD></TR></TABLE>"
        << "1x1\n(0,0) TD {1}\n" + plain + " caption[Sales 2024] 1/1/1" << false;
    // Attributes without a field are kept with their blank, case and quotes, in the order they
    // came. The ">" inside the quoted onclick value must not end the tag, or the cell's text would
    // begin at "0)".
    QTest::newRow("unknown attributes")
        << "<TABLE ID=\"t\" BORDER=0 class=x><TR style=\"color:red\"><TD onclick=\"f(1>0)\" ID=c>v</TD></TR></TABLE>"
        << "1x1\nrow0 x[ style=\"color:red\"]\n(0,0) TD x[ onclick=\"f(1>0)\" ID=c] {v}\n" + plain + " x[ ID=\"t\" class=x]"
        << false;
    // The table's ALIGN=center and the cell's ALIGN=justify and WIDTH=auto leave no trace in the
    // dump, and this does not count as a correction. A named colour is read, so red becomes
    // #FF0000.
    QTest::newRow("values the grid cannot hold")
        << "<TABLE ALIGN=center BGCOLOR=red><TR><TD ALIGN=justify WIDTH=auto BGCOLOR=\"#00FF00\">v</TD></TR></TABLE>"
        << "1x1\n(0,0) TD #00FF00 {v}\n" + plain + " #FF0000" << false;
    QTest::newRow("header cells") << "<TABLE><TR><TH>a</TH><TH ALIGN=right NOWRAP HEIGHT=20 WIDTH=\"30%\">b</TH></TR></TABLE>"
                                  << "2x1\n(0,0) TH a2 {a}\n(1,0) TH a3 nw w30% h20 {b}\n" + plain << false;
    QTest::newRow("frame, rules, sizes")
        << "<TABLE WIDTH=600 HEIGHT=\"80%\" FRAME=lhs RULES=\"cols\" VALIGN=bottom ALIGN=right BACKGROUND=\"a b.gif\"><TR><TD>x</TD></TR></TABLE>"
        << "1x1\n(0,0) TD {x}\nborder=0 pad=1 space=2 w=600 h=80% right v=2 frame=5 rules=4" << false;
    // The commented-out row is kept whole in front of row1 and adds no row, so the grid has two
    // rows and not three. In the last cell the </TD> inside the comment does not end the cell.
    QTest::newRow("comment between rows")
        << "<TABLE><TR><TD>a</TD></TR><!-- <TR><TD>b</TD></TR> --><TR><TD><!-- </TD> -->c</TD></TR></TABLE>"
        << "1x2\n(0,0) TD {a}\nrow1 before[<!-- <TR><TD>b</TD></TR> -->]\n(0,1) TD {<!-- </TD> -->c}\n" + plain << false;
    // A "<!--" never closed is text, and the tags after it count. Written
    // back, a tag ending in "--" (never closed, or a quote never closed)
    // must not close that comment and hide the rows after it.
    QTest::newRow("comment never closed before a tag ending in --")
        << "<TABLE><TR><TD>a</TD></TR><!-- <TR-- <TR><TD>b</TD></TR></TABLE>"
        << "1x3\n(0,0) TD {a}\nrow1 before[<!--] x[ --]\n(0,1) TD\n(0,2) TD {b}\n" + plain << false;
    // The open quote in the TR's class stops at the next "<", so the TD after it still makes cell
    // b. The id of the last cell stops at its ">" in the same way.
    QTest::newRow("comment never closed, then a quote never closed ending in --")
        << "<TABLE><TR><TD>a<!--</TD><TD></TD></TR><TR class=\"x--<TD>b</TD><TD ALIGN=-- id='y-- >c</TD></TR></TABLE>"
        << "2x2\n(0,0) TD {a<!--}\n(1,0) TD\nrow1 x[ class=\"x--]\n(0,1) TD {b}\n(1,1) TD x[ id='y--] {c}\n" + plain << false;
    // A tag kept as written that never ended, its quote left open, is ended:
    // else the quote would run on to the first one the writer puts in a
    // value (here the cell's ALIGN, written in double quotes).
    QTest::newRow("kept tag with a quote never closed")
        << "<TABLE><TR><TD>a</TD></TR><COLGROUP class=\"x<TR><TD ALIGN='right'>b</TD></TR></TABLE>"
        << "1x2\n(0,0) TD {a}\nrow1 before[<COLGROUP class=\"x>]\n(0,1) TD a3 {b}\n" + plain << true;
    // A row with too few cells is filled with empty ones up to the table's width. Corrected stays
    // false for this, unlike for a span that has to be cut.
    QTest::newRow("short row kept") << "<TABLE><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR><TR><TD>d</TD></TR></TABLE>"
                                    << "3x2\n(0,0) TD {a}\n(1,0) TD {b}\n(2,0) TD {c}\n(0,1) TD {d}\n(1,1) TD\n(2,1) TD\n" + plain
                                    << false;
    // The first row sets a width of 2, so COLSPAN=3 is cut to 2. ROWSPAN=9 starts in the last row
    // and is cut to 1, which the dump does not print. Either cut is reported through Corrected.
    QTest::newRow("span cut") << "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD COLSPAN=3>c</TD></TR><TR><TD ROWSPAN=9>d</TD></TR></TABLE>"
                              << "2x3\n(0,0) TD {a}\n(1,0) TD {b}\n(0,1) TD cs2 {c}\n(0,2) TD {d}\n(1,2) TD\n" + plain << true;
    // A span of 0 or less counts as 1 and is not reported as a correction.
    QTest::newRow("spans below 1") << "<TABLE><TR><TD COLSPAN=0 ROWSPAN=-3>a</TD></TR></TABLE>"
                                   << "1x1\n(0,0) TD {a}\n" + plain << false;
    // Tag names are compared whole: a match on the first letters alone would take THEAD for a
    // header cell.
    QTest::newRow("TH is not THEAD") << "<TABLE><THEAD><TR><TH>a</TH></TR></THEAD></TABLE>"
                                     << "1x1\nrow0 before[<THEAD>]\n(0,0) TH a2 {a}\ntail[</THEAD>]\n" + plain << false;
}

// Checks one table in three steps: the first reading against the expected dump, the written text
// read back and written again, and the same HTML read into a grid that was full before. The last
// step catches state that ReadTable leaves behind from an earlier table.
void TestTableGrid::roundTrip()
{
    QFETCH(QString, html);
    QFETCH(QString, dump);
    QFETCH(bool, corrected);
    TTableGrid g;
    TTableFields f;
    TTableReadResult r;
    QCOMPARE(Read(html, g, f, &r), dump);
    QVERIFY(r.Ok);
    QCOMPARE(r.Corrected, corrected);
    // CheckInvariants answers with a text that is empty when the grid is consistent, so a failed
    // comparison prints what it returned.
    QCOMPARE(g.CheckInvariants(), QString());
    const QString written = WriteTable(g, f).join(QString());
    TTableGrid g2;
    TTableFields f2;
    QCOMPARE(Read(written, g2, f2, &r), dump);
    // The writer's text must need no correction even when the source did: spans that were cut on
    // the first reading are written at their cut size.
    QVERIFY(!r.Corrected);
    // Equal dumps are not enough, as they leave out how an attribute was spelled. The second text
    // must match the first to the character.
    QCOMPARE(WriteTable(g2, f2).join(QString()), written);

    // A grid that held a full table, spans, attributes and a selection
    // reads the table as a new grid does.
    QString full = QStringLiteral("<TABLE BORDER=3>");
    // Fills the grid to both limits and gives each row and cell something that could be left over:
    // a comment before the cells, colour, alignment, width, NOWRAP, an unknown attribute and text
    // of two lines.
    for (int row = 0; row < MaxRows; ++row) {
        full += QStringLiteral("<TR BGCOLOR=red ALIGN=center><!-- row -->");
        for (int col = 0; col < MaxCols; ++col)
            full += QStringLiteral("<TH WIDTH=%1% NOWRAP CLASS=c>x\r\ny").arg(col + row);
    }
    full += QStringLiteral("</TABLE>");
    TTableGrid used;
    TTableFields usedFields;
    QVERIFY(ReadTable(full, used, usedFields).Ok);
    QCOMPARE(used.ColCount * used.RowCount, MaxCols * MaxRows);
    // The click leaves a selection, and AddColonne(5) cuts the table to six columns, so the next
    // reading starts from a grid that was also edited.
    used.ClickCell(3, 4);
    used.AddColonne(5);
    QCOMPARE(Read(html, used, usedFields), dump);
    QCOMPARE(used.CheckInvariants(), QString());
    QCOMPARE(WriteTable(used, usedFields).join(QString()), written);
}

// Expected texts are complete, line ends and indents included. Tag and attribute names the grid
// knows come out in capitals and in a fixed order, while their values keep the spelling they had.
void TestTableGrid::writtenAsRead_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("written");
    // Values that equal a default, such as COLSPAN="1", and values the grid cannot hold, such as
    // justify, 22px and 100.0%, must come back because they were in the source. Quoted values come
    // out in double quotes, so '1' becomes "1".
    QTest::newRow("empty and bare borders, odd values")
        << "<table border=\"\" width=\"100.0%\" cellpadding='1' cellspacing=\"2\" align=center valign=middle frame=border>"
           "<tr><td width=22px align=justify valign=middle nowrap=\"nowrap\" colspan=\"1\">a</td></tr></table>"
        << "<TABLE WIDTH=\"100.0%\" CELLPADDING=\"1\" BORDER=\"\" CELLSPACING=\"2\" ALIGN=center VALIGN=middle FRAME=border>\r\n"
           "  <TR>\r\n    <TD COLSPAN=\"1\" ALIGN=justify WIDTH=22px VALIGN=middle NOWRAP=\"nowrap\">\r\na\r\n    </TD>\r\n  </TR>\r\n"
           "</TABLE>\r\n";
    // The missing border reads as 0 but must not appear as BORDER=0. A table made by NewTable and
    // written with fresh fields does get BORDER=0; see newTableMarkup.
    QTest::newRow("no border written when there was none")
        << "<TABLE><TR><TD>x</TD></TR></TABLE>"
        << "<TABLE>\r\n  <TR>\r\n    <TD>\r\nx\r\n    </TD>\r\n  </TR>\r\n</TABLE>\r\n";
    // Cells and rows with omitted end tags are written with them. The parts the grid does not edit
    // keep their own spelling, each on a line of its own, in the order they had around the rows.
    QTest::newRow("every table part kept in its place")
        << "<table border><caption class=c align=bottom>T</caption><colgroup span=2><col width=\"30%\"></colgroup>"
           "<thead><tr class=h><th>a<th>b</thead><!-- body --><tbody><tr id=r1><td>1<td>2</tr></tbody>"
           "<tfoot><tr><td colspan=2>f</td></tr></tfoot></table>"
        << "<TABLE BORDER>\r\n  <CAPTION ALIGN=bottom class=c>T</CAPTION>\r\n"
           "  <colgroup span=2>\r\n  <col width=\"30%\">\r\n  </colgroup>\r\n  <thead>\r\n"
           "  <TR class=h>\r\n    <TH>\r\na\r\n    </TH>\r\n    <TH>\r\nb\r\n    </TH>\r\n  </TR>\r\n"
           "  </thead>\r\n  <!-- body -->\r\n  <tbody>\r\n"
           "  <TR id=r1>\r\n    <TD>\r\n1\r\n    </TD>\r\n    <TD>\r\n2\r\n    </TD>\r\n  </TR>\r\n"
           "  </tbody>\r\n  <tfoot>\r\n"
           "  <TR>\r\n    <TD COLSPAN=2>\r\nf\r\n    </TD>\r\n  </TR>\r\n  </tfoot>\r\n</TABLE>\r\n";
    // Trimming must not use a test for white space that includes U+00A0, as QChar::isSpace() does:
    // the cell would then become empty and the character between the rows would be lost.
    QTest::newRow("a no-break space is text, not a blank")
        << "<TABLE><TR><TD>\u00A0</TD></TR>\u00A0</TABLE>"
        << "<TABLE>\r\n  <TR>\r\n    <TD>\r\n\u00A0\r\n    </TD>\r\n  </TR>\r\n  \u00A0\r\n</TABLE>\r\n";
    QTest::newRow("a caption after the rows stays there")
        << "<table><tr><td>a</td></tr><caption>c</caption></table>"
        << "<TABLE>\r\n  <TR>\r\n    <TD>\r\na\r\n    </TD>\r\n  </TR>\r\n  <CAPTION>c</CAPTION>\r\n</TABLE>\r\n";
    // A table without rows gets the editor's one row where rows go.
    QTest::newRow("no rows: the row in the body, after the column groups")
        << "<table><colgroup><col></colgroup><tbody></tbody></table>"
        << "<TABLE>\r\n  <colgroup>\r\n  <col>\r\n  </colgroup>\r\n  <tbody>\r\n"
           "  <TR>\r\n    <TD></TD>\r\n  </TR>\r\n  </tbody>\r\n</TABLE>\r\n";
    // The head comes first here, but the new row has to go inside TBODY, between its opening and
    // closing tags.
    QTest::newRow("no rows: the body rather than the head")
        << "<TABLE><CAPTION>c</CAPTION><THEAD></THEAD><TBODY CLASS=b></TBODY></TABLE>"
        << "<TABLE>\r\n  <CAPTION>c</CAPTION>\r\n  <THEAD>\r\n  </THEAD>\r\n  <TBODY CLASS=b>\r\n"
           "  <TR>\r\n    <TD></TD>\r\n  </TR>\r\n  </TBODY>\r\n</TABLE>\r\n";
    // With no row group to hold it, the row goes after everything found in the table, the comment
    // included.
    QTest::newRow("no rows and no row group: the row after the column groups")
        << "<table><col width=10><!-- none yet --></table>"
        << "<TABLE>\r\n  <col width=10>\r\n  <!-- none yet -->\r\n  <TR>\r\n    <TD></TD>\r\n  </TR>\r\n</TABLE>\r\n";
    // What stands between cells keeps its place: the comment before the first cell, INPUT between
    // the two and "!" after the last. The blanks around INPUT are dropped. A table found outside
    // any cell is kept whole on one line, and its row does not join the grid.
    QTest::newRow("a form around the rows, text and comments between cells")
        << "<TABLE><FORM ACTION=x><TR><!-- a --><TD>1</TD> <INPUT TYPE=hidden NAME=h> <TD>2</TD>!</TR></FORM>"
           "<TABLE><TR><TD>kept</TD></TR></TABLE></TABLE>"
        << "<TABLE>\r\n  <FORM ACTION=x>\r\n  <TR>\r\n    <!-- a -->\r\n    <TD>\r\n1\r\n    </TD>\r\n"
           "    <INPUT TYPE=hidden NAME=h>\r\n    <TD>\r\n2\r\n    </TD>\r\n    !\r\n  </TR>\r\n"
           "  </FORM>\r\n  <TABLE><TR><TD>kept</TD></TR></TABLE>\r\n</TABLE>\r\n";
}

// Compares the written text with the expected one, then reads that text and writes it once more.
// None of these tables may count as corrected.
void TestTableGrid::writtenAsRead()
{
    QFETCH(QString, html);
    QFETCH(QString, written);
    TTableGrid g;
    TTableFields f;
    const TTableReadResult r = ReadTable(html, g, f);
    QVERIFY(r.Ok);
    QVERIFY(!r.Corrected);
    QCOMPARE(WriteTable(g, f).join(QString()), written);
    // Written again, the same text.
    TTableGrid g2;
    TTableFields f2;
    QVERIFY(ReadTable(written, g2, f2).Ok);
    QCOMPARE(WriteTable(g2, f2).join(QString()), written);
}

// The change column names a branch in changedAttributeOnly. A name that matches none of the
// comparisons there ends up in the last branch, the row's alignment, so a new row here needs a
// branch of its own.
void TestTableGrid::changedAttributeOnly_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("written");
    // Only Width is set to 50. The percent flag still comes from the original "100.0%", which is
    // why the result is 50% and not 50.
    QTest::newRow("table width") << "width" << "<TABLE WIDTH=50% BORDER=\"\" BGCOLOR=white summary=\"s &amp; t\">";
    QTest::newRow("table border") << "border" << "<TABLE WIDTH=\"100.0%\" BORDER=2 BGCOLOR=white summary=\"s &amp; t\">";
    // A changed colour is written as a quoted hex value, while the untouched ones in the other
    // rows stay the word white.
    QTest::newRow("table colour") << "table colour" << "<TABLE WIDTH=\"100.0%\" BORDER=\"\" BGCOLOR=\"#FFFF00\" summary=\"s &amp; t\">";
    QTest::newRow("cell colour") << "cell colour" << "    <TD WIDTH=22px BGCOLOR=\"#FF0000\" class=x>";
    QTest::newRow("cell alignment") << "cell align" << "    <TD ALIGN=right WIDTH=22px class=x>";
    // The row had no ALIGN before. The new one takes its place ahead of VALIGN, and the onclick
    // text stays as it was.
    QTest::newRow("row alignment") << "row align" << "  <TR ALIGN=center VALIGN=top onclick=\"go('r')\">";
}

void TestTableGrid::changedAttributeOnly()
{
    // The one attribute changed takes its new text; the others stay as they
    // were written.
    QFETCH(QString, change);
    QFETCH(QString, written);
    TTableGrid g;
    TTableFields f;
    // The values are spelled in ways the writer would not choose itself (100.0%, an empty border,
    // 22px, &amp;), so rewriting an attribute that was not changed would show.
    QVERIFY(ReadTable(QStringLiteral("<table width=\"100.0%\" border=\"\" bgcolor=white summary=\"s &amp; t\">"
                                     "<tr valign=top onclick=\"go('r')\"><td width=22px class=x>a</td></tr></table>"),
                      g, f)
                .Ok);
    if (change == QLatin1String("width"))
        f.Width = QStringLiteral("50");
    else if (change == QLatin1String("border"))
        f.Border = QStringLiteral("2");
    else if (change == QLatin1String("table colour"))
        f.TableBgColor = QColor(255, 255, 0);
    else if (change == QLatin1String("cell colour"))
        g.Cell(0, 0).BgColor = QColor(255, 0, 0);
    else if (change == QLatin1String("cell align"))
        g.Cell(0, 0).Align = 3;
    else
        g.Row(0).Align = 1;
    const QString text = WriteTable(g, f).join(QString());
    // The expected text is one tag's line, so it is searched for in the whole output, which is
    // printed when the search fails.
    QVERIFY2(text.contains(written + QStringLiteral("\r\n")) || text.contains(written), qPrintable(text));
}

// A new table is 2x2 with empty cells. An empty cell is written on a single line, with no line end
// between its tags.
void TestTableGrid::newTableMarkup()
{
    TTableGrid g;
    g.NewTable();
    QCOMPARE(g.CheckInvariants(), QString());
    const QStringList pieces = WriteTable(g, TTableFields());
    const QString row = QStringLiteral("  <TR>\r\n    <TD></TD>\r\n    <TD></TD>\r\n  </TR>\r\n");
    QCOMPARE(pieces.join(QString()), "<TABLE BORDER=0>\r\n" + row + row + "</TABLE>\r\n");
    // WriteTable returns pieces and not lines: one for the opening tag, four per row (TR, two
    // empty cells, /TR) and one for the closing tag, ten in all.
    QCOMPARE(pieces.size(), 1 + 2 * 4 + 1);
}

// Sets fields directly and checks single pieces by index: 0 is the table tag, 1 the caption, 2 the
// first TR, 3 and 4 the cell with text, 5 the empty cell, 6 the row's end and 7 the second TR. A
// cell with text takes two pieces and an empty one takes one, so changing which cells have text
// moves the later indexes.
void TestTableGrid::cellMarkup()
{
    TTableGrid g;
    g.NewTable();
    TTableFields f;
    f.Border = QStringLiteral("3");
    // Padding 1 is the default and is missing from the expected tag, while spacing 5 differs from
    // its default of 2 and is written.
    f.CellPadding = QStringLiteral("1");
    f.CellSpacing = QStringLiteral("5");
    // The percent flag is not touched, yet 90% is expected: fresh fields count a width in percent.
    f.Width = QStringLiteral("90");
    f.CaptionText = QStringLiteral("T");
    // With the extensions on, the caption's two settings are written as separate attributes,
    // VALIGN=bottom and ALIGN=right.
    f.CaptionExtensions = 1;
    f.CaptionAlign = 2;
    f.CaptionVAlign = 1;
    f.TableFrame = 4;
    f.TableBgColor = QColor(1, 2, 3);
    TableCell &a = g.Cell(0, 0);
    a.Content = {QStringLiteral("a"), QStringLiteral("b")};
    // Kind 1 makes the cell a TH. Its Align of 0 means left and has to be written, as a TH without
    // ALIGN reads back as centred.
    a.Kind = 1;
    a.Align = 0;
    a.NoWrap = 1;
    // The quotes inside the value must be written as &quot;, or the first of them would end the
    // attribute.
    a.Background = QStringLiteral("say \"x\".gif");
    g.Cell(1, 0).Align = 2;
    g.Cell(1, 0).Height = 50;
    g.Cell(1, 0).HeightPercent = 1;
    // Rows number their alignment differently from cells: 2 is right here, but centre for the cell
    // above. Copying the number from one to the other would change its meaning.
    g.Row(1).Align = 2;
    g.Row(1).VAlign = 3;
    const QStringList p = WriteTable(g, f);
    QCOMPARE(p.at(0), QStringLiteral("<TABLE WIDTH=90% BORDER=3 CELLSPACING=5 FRAME=hsides BGCOLOR=\"#010203\">\r\n"));
    QCOMPARE(p.at(1), QStringLiteral("  <CAPTION VALIGN=bottom ALIGN=right>T</CAPTION>\r\n"));
    QCOMPARE(p.at(3), QStringLiteral("    <TH ALIGN=left BACKGROUND=\"say &quot;x&quot;.gif\" NOWRAP>\r\na\r\nb\r\n"));
    QCOMPARE(p.at(4), QStringLiteral("    </TH>\r\n"));
    QCOMPARE(p.at(5), QStringLiteral("    <TD ALIGN=center HEIGHT=50%></TD>\r\n"));
    QCOMPARE(p.at(7), QStringLiteral("  <TR ALIGN=right VALIGN=baseline>\r\n"));
}

// Message is 0 when the table was read, 58 for too many columns, 59 for too many rows and 90 for
// markup that does not give a usable table.
void TestTableGrid::limits_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    // Builds the cells of one row. First replaces the opening tag of the first cell, so 12 cells
    // beginning with COLSPAN=2 take 2 + 11 = 13 columns.
    const auto cells = [](int N, const QString &First = QStringLiteral("<TD>")) {
        QString s = First + QStringLiteral("x</TD>");
        for (int i = 1; i < N; ++i)
            s += QStringLiteral("<TD>x</TD>");
        return s;
    };
    const auto rows = [](int N) {
        QString s;
        for (int i = 0; i < N; ++i)
            s += QStringLiteral("<TR><TD>r</TD></TR>\r\n");
        return s;
    };
    QTest::newRow("12 columns") << "<TABLE><TR>" + cells(12) + "</TR></TABLE>" << 0 << 12 << 1;
    QTest::newRow("13 columns") << "<TABLE><TR>" + cells(13) + "</TR></TABLE>" << 58 << 0 << 0;
    QTest::newRow("12 with a span") << "<TABLE><TR>" + cells(12, QStringLiteral("<TD COLSPAN=2>")) + "</TR></TABLE>" << 58 << 0 << 0;
    // In the first row a wide span is refused and not cut, because that row sets the table's
    // width. The cut seen in roundTrip applies to a later row.
    QTest::newRow("huge span") << "<TABLE><TR><TD COLSPAN=300>x</TD></TR></TABLE>" << 58 << 0 << 0;
    QTest::newRow("40 rows") << "<TABLE>" + rows(40) + "</TABLE>" << 0 << 1 << 40;
    QTest::newRow("41 rows") << "<TABLE>" + rows(41) + "</TABLE>" << 59 << 0 << 0;
    // A row span is cut to the rows there are, here from 300 to 2, however large it is. The second
    // TR has no cells, as the span covers its one position.
    QTest::newRow("huge row span") << "<TABLE><TR><TD ROWSPAN=300>x</TD></TR><TR></TR></TABLE>" << 0 << 1 << 2;
    // More cells than the first row has columns make the reading fail, while a span that is too
    // wide in a later row is only shortened.
    QTest::newRow("later row wider") << "<TABLE><TR><TD>a</TD></TR><TR><TD>b</TD><TD>c</TD></TR></TABLE>" << 90 << 0 << 0;
    QTest::newRow("nested table never closed") << "<TABLE><TR><TD><TABLE><TR><TD>x</TD></TR></TD></TR>" << 90 << 0 << 0;
    QTest::newRow("no table") << "<TR><TD>x</TD></TR>" << 90 << 0 << 0;
}

void TestTableGrid::limits()
{
    QFETCH(QString, html);
    QFETCH(int, message);
    QFETCH(int, cols);
    QFETCH(int, rows);
    TTableGrid g;
    TTableFields f;
    const TTableReadResult r = ReadTable(html, g, f);
    QCOMPARE(r.Message, message);
    QCOMPARE(r.Ok, message == 0);
    // For a table that was refused, the column and row numbers in the data are not compared.
    if (message == 0) {
        QCOMPARE(g.ColCount, cols);
        QCOMPARE(g.RowCount, rows);
        QCOMPARE(g.CheckInvariants(), QString());
    }
    // Whatever was read, a new table can be started.
    g.NewTable();
    QCOMPARE(g.CheckInvariants(), QString());
}

void TestTableGrid::mergeOffTheDiagonal()
{
    // A 3 x 3 cell at (0,0) in a 4 x 4 table; (3,1) and (2,3) selected:
    // the rectangle must grow over the big cell.
    TTableGrid g;
    TTableFields f;
    QVERIFY(ReadTable(QStringLiteral("<TABLE><TR><TD COLSPAN=3 ROWSPAN=3>big</TD><TD>r0</TD></TR><TR><TD>r1</TD></TR>"
                                     "<TR><TD>r2</TD></TR><TR><TD>a</TD><TD>b</TD><TD>c</TD><TD>d</TD></TR></TABLE>"),
                      g, f)
                .Ok);
    QCOMPARE(g.CheckInvariants(), QString());
    // The flags are set directly because ClickCell would already select the whole rectangle, and
    // the growth in GetSelectionRect would not be tested on its own.
    g.Cell(3, 1).Selected = 1;
    g.Cell(2, 3).Selected = 1;
    // The two cells alone give columns 2 to 3 and rows 1 to 3. That cuts through the big cell,
    // which holds columns 0 to 2 and rows 0 to 2, so the rectangle has to reach back to (0,0) and
    // take in the whole table.
    const TSelectionRect s = g.GetSelectionRect();
    QCOMPARE(s.MinCol, 0);
    QCOMPARE(s.MinRow, 0);
    QCOMPARE(s.MaxCol, 3);
    QCOMPARE(s.MaxRow, 3);
    QCOMPARE(g.Merge(), 0);
    QCOMPARE(g.CheckInvariants(), QString());
    // Texts are joined row by row from the top left, so r0, r1 and r2 come before the cells of the
    // last row.
    QCOMPARE(g.Dump(), QStringLiteral("4x4\n(0,0) TD cs4 rs4 {big|r0|r1|r2|a|b|c|d}\n"));
}

void TestTableGrid::mergeKeepsEveryText()
{
    TTableGrid g;
    g.NewTable();
    // Merge answers 60 when fewer than two cells are selected: here none, and after the click
    // below one.
    QCOMPARE(g.Merge(), 60);
    g.ClickCell(1, 1);
    QCOMPARE(g.Merge(), 60);
    // Cell (0,1) is left empty on purpose: it must not add a blank line to the merged text.
    g.Cell(0, 0).Content = {QStringLiteral("1")};
    g.Cell(1, 0).Content = {QStringLiteral("2")};
    g.Cell(1, 1).Content = {QStringLiteral("4")};
    g.ClickCell(0, 0);
    // Clicking selects the whole rectangle.
    QCOMPARE(g.SelectedCount(), 4);
    QCOMPARE(g.Merge(), 0);
    QCOMPARE(g.Dump(), QStringLiteral("2x2\n(0,0) TD cs2 rs2 {1|2|4}\n"));
    // The second row no longer owns a cell but is still written as an empty TR. Without it,
    // ROWSPAN=2 would reach past the last row and be cut on the next reading.
    QCOMPARE(WriteTable(g, TTableFields()).join(QString()),
             QStringLiteral("<TABLE BORDER=0>\r\n  <TR>\r\n    <TD COLSPAN=2 ROWSPAN=2>\r\n1\r\n2\r\n4\r\n    </TD>\r\n  </TR>\r\n"
                            "  <TR>\r\n  </TR>\r\n</TABLE>\r\n"));
    // Clicking a selected cell clears the selection.
    g.ClickCell(0, 0);
    QCOMPARE(g.SelectedCount(), 0);
}

void TestTableGrid::removeColumnShortensSpans()
{
    TTableGrid g;
    TTableFields f;
    QVERIFY(ReadTable(QStringLiteral("<TABLE><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR><TR><TD COLSPAN=3 ROWSPAN=1>d</TD></TR></TABLE>"), g, f).Ok);
    // The argument is the index of the column that becomes the last one: 1 leaves two columns.
    // Cell c is gone and the span of d shrinks from 3 to 2.
    g.AddColonne(1);
    QCOMPARE(g.Dump(), QStringLiteral("2x2\n(0,0) TD {a}\n(1,0) TD {b}\n(0,1) TD cs2 {d}\n"));
    // AddRangee works the same way for rows: 0 leaves only the first row and drops d, and the 1
    // below adds a second row with empty cells.
    g.AddRangee(0);
    QCOMPARE(g.CheckInvariants(), QString());
    g.AddRangee(1);
    g.AddColonne(2);
    // After the growth b has its text, which the replace() puts into the otherwise empty expected
    // dump. The cell d does not come back with its row.
    QCOMPARE(g.Dump(), QStringLiteral("3x2\n(0,0) TD {a}\n(1,0) TD\n(2,0) TD\n(0,1) TD\n(1,1) TD\n(2,1) TD\n").replace(QStringLiteral("(1,0) TD\n"), QStringLiteral("(1,0) TD {b}\n")));
    QCOMPARE(g.CheckInvariants(), QString());
}

void TestTableGrid::hint()
{
    TTableGrid g;
    TTableFields f;
    QVERIFY(ReadTable(QStringLiteral("<TABLE><TR><TD></TD><TD></TD></TR><TR><TD></TD><TD></TD></TR>"
                                     "<TR><TD></TD><TD>  \r\nA\tB\r\n\r\n</TD></TR></TABLE>"),
                      g, f)
                .Ok);
    // The hint counts columns and rows from 1, so (1,2) shows as (2,3). The tab becomes 16 blanks,
    // and the blank lines around the text are gone.
    QCOMPARE(g.CellHint(1, 2), "(2,3)\r\nA" + QString(16, u' ') + "B\r\n");
    QCOMPARE(g.CellHint(0, 0), QStringLiteral("(1,1)\r\nEmpty cell"));
}

// Applies the same random command to the grid and to a simple model, then compares them after each
// step. The model stores an owner id for each position and knows nothing of spans, so an error in
// the grid's span handling is not repeated in it.
void TestTableGrid::randomCommands()
{
    // The reference: one owner id per position, and each id's text.
    QRandomGenerator rng(20261212);
    // The fixed seed gives the same commands on every run, so a failure can be repeated. Adding or
    // removing a call to rng changes all the commands after it.
    for (int run = 0; run < 40; ++run) {
        TTableGrid g;
        g.NewTable();
        // Indexed by column and then row, as in the grid's own calls. Positions with the same id
        // form one merged cell.
        std::array<std::array<int, MaxRows>, MaxCols> owner{};
        // An id without an entry has no text: text[id] then gives an empty list, which equals the
        // content of an empty cell.
        std::map<int, QStringList> text;
        int nextId = 0;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 2; ++r)
                owner[size_t(c)][size_t(r)] = nextId++;
        int cols = 2;
        int rows = 2;
        for (int step = 0; step < 60; ++step) {
            // When a limit forbids the command drawn, the step changes nothing, but the
            // comparisons below still run.
            const int op = int(rng.bounded(7));
            if (op == 0 && cols < MaxCols) {
                g.AddColonne(cols);
                for (int r = 0; r < rows; ++r)
                    owner[size_t(cols)][size_t(r)] = nextId++;
                ++cols;
            } else if (op == 1 && rows < MaxRows) {
                g.AddRangee(rows);
                for (int c = 0; c < cols; ++c)
                    owner[size_t(c)][size_t(rows)] = nextId++;
                ++rows;
            } else if (op == 2 && cols > 1) {
                // cols - 2 is the index of the last column that remains, so exactly one column
                // goes.
                g.AddColonne(cols - 2);
                // Lowered before the loop, so that owner[cols] is the removed column and the
                // search below covers just the columns that remain.
                --cols;
                for (int r = 0; r < rows; ++r) {
                    const int id = owner[size_t(cols)][size_t(r)];
                    // A merged cell that reached into the removed column still owns positions
                    // further left and keeps its text. An id found nowhere else is gone, and its
                    // text goes with it.
                    bool elsewhere = false;
                    for (int c = 0; c < cols; ++c)
                        for (int k = 0; k < rows; ++k)
                            elsewhere = elsewhere || owner[size_t(c)][size_t(k)] == id;
                    if (!elsewhere)
                        text.erase(id);
                }
            } else if (op == 3 && rows > 1) {
                g.AddRangee(rows - 2);
                --rows;
                for (int c = 0; c < cols; ++c) {
                    const int id = owner[size_t(c)][size_t(rows)];
                    bool elsewhere = false;
                    for (int i = 0; i < cols; ++i)
                        for (int k = 0; k < rows; ++k)
                            elsewhere = elsewhere || owner[size_t(i)][size_t(k)] == id;
                    if (!elsewhere)
                        text.erase(id);
                }
            } else if (op == 4 || op == 5) {
                // Select two positions and merge.
                const int c1 = int(rng.bounded(cols)), r1 = int(rng.bounded(rows));
                const int c2 = int(rng.bounded(cols)), r2 = int(rng.bounded(rows));
                g.ClearSelection();
                int oc = 0, orow = 0;
                // The position drawn may be covered by a merged cell. The selection flag has to go
                // on the cell that owns it, at that cell's top left corner.
                QVERIFY(g.OwnerOf(c1, r1, oc, orow));
                g.Cell(oc, orow).Selected = 1;
                QVERIFY(g.OwnerOf(c2, r2, oc, orow));
                g.Cell(oc, orow).Selected = 1;
                // The reference rectangle: grown until no owner crosses it.
                int minC = std::min(c1, c2), maxC = std::max(c1, c2), minR = std::min(r1, r2), maxR = std::max(r1, r2);
                // A position outside the rectangle with the same id as one inside means a cell
                // crosses the edge, so the rectangle is widened to take it in. Widening can cut
                // through another cell, hence the repeat until a pass changes nothing.
                for (bool grown = true; grown;) {
                    grown = false;
                    for (int c = 0; c < cols; ++c)
                        for (int r = 0; r < rows; ++r) {
                            const bool in = c >= minC && c <= maxC && r >= minR && r <= maxR;
                            if (in)
                                continue;
                            for (int i = minC; i <= maxC; ++i)
                                for (int k = minR; k <= maxR; ++k)
                                    if (owner[size_t(i)][size_t(k)] == owner[size_t(c)][size_t(r)]) {
                                        minC = std::min(minC, c), maxC = std::max(maxC, c);
                                        minR = std::min(minR, r), maxR = std::max(maxR, r);
                                        grown = true;
                                    }
                        }
                }
                // The top left cell survives the merge. Once the rectangle has stopped growing,
                // that cell lies wholly inside it and starts at this corner.
                const int keep = owner[size_t(minC)][size_t(minR)];
                // Ids are collected row by row, each once, because this order decides the order of
                // the merged text.
                QList<int> ids;
                for (int r = minR; r <= maxR; ++r)
                    for (int c = minC; c <= maxC; ++c)
                        if (!ids.contains(owner[size_t(c)][size_t(r)]))
                            ids.append(owner[size_t(c)][size_t(r)]);
                const int result = g.Merge();
                // Both draws can hit the same cell, even at different positions. Then there is one
                // id and Merge has to refuse with 60, leaving the model as it is.
                QCOMPARE(result, ids.size() < 2 ? 60 : 0);
                if (result == 0) {
                    QStringList merged;
                    for (int id : ids) {
                        merged += text[id];
                        if (id != keep)
                            text.erase(id);
                    }
                    // Assigned after the loop, as the loop still reads the old text of the
                    // surviving cell.
                    text[keep] = merged;
                    for (int r = minR; r <= maxR; ++r)
                        for (int c = minC; c <= maxC; ++c)
                            owner[size_t(c)][size_t(r)] = keep;
                }
                g.ClearSelection();
            } else if (op == 6) {
                // A property edit and a text.
                const int c = int(rng.bounded(cols)), r = int(rng.bounded(rows));
                int oc = 0, orow = 0;
                QVERIFY(g.OwnerOf(c, r, oc, orow));
                TableCell &cell = g.Cell(oc, orow);
                // Draws 1 or 2, so header and ordinary cells both occur. These properties are not
                // in the model; the comparison of the dumps after rereading is what checks them.
                cell.Kind = quint8(1 + rng.bounded(2));
                cell.Align = quint8(rng.bounded(4));
                cell.VAlign = quint8(rng.bounded(4));
                cell.Width = int(rng.bounded(3)) * 25;
                cell.WidthPercent = 1;
                cell.Height = 0;
                cell.HeightPercent = 1;
                cell.BgColor = rng.bounded(2) ? QColor(int(rng.bounded(256)), 0, 9) : clNone;
                const QString line = QStringLiteral("t%1").arg(step);
                cell.Content = {line};
                // The model is looked up by the position drawn and the grid by its owner. Both
                // must mean the same cell, also when the position lies inside a merged one.
                text[owner[size_t(c)][size_t(r)]] = {line};
            }
            // One owner per position, matching the reference.
            QCOMPARE(g.ColCount, cols);
            QCOMPARE(g.RowCount, rows);
            QCOMPARE(g.CheckInvariants(), QString());
            // Maps each id to the grid cell found to own it. A second position with the same id
            // must lead to the same cell.
            std::map<int, std::pair<int, int>> seen;
            for (int c = 0; c < cols; ++c) {
                for (int r = 0; r < rows; ++r) {
                    int oc = 0, orow = 0;
                    QVERIFY(g.OwnerOf(c, r, oc, orow));
                    const int id = owner[size_t(c)][size_t(r)];
                    if (seen.count(id))
                        QCOMPARE(seen[id], std::make_pair(oc, orow));
                    seen[id] = {oc, orow};
                    QCOMPARE(g.Cell(oc, orow).Content, text[id]);
                }
            }
            // The number of ids must equal the number of cells with a Shape other than 0, so the
            // grid has no owning cell that the model does not know.
            QCOMPARE(int(seen.size()), [&] {
                int n = 0;
                for (int c = 0; c < cols; ++c)
                    for (int r = 0; r < rows; ++r)
                        n += g.Cell(c, r).Shape ? 1 : 0;
                return n;
            }());
            // What is written reads back as the same grid.
            const QString written = WriteTable(g, TTableFields()).join(QString());
            TTableGrid back;
            TTableFields f;
            // The grid is written with fresh table fields, and only the grids' dumps are compared,
            // not the fields read back.
            const TTableReadResult rr = ReadTable(written, back, f);
            QVERIFY(rr.Ok);
            QCOMPARE(back.Dump(), g.Dump());
        }
    }
}

// The .moc file has to be included after the class because a Q_OBJECT class declared in a .cpp has
// its generated code compiled as part of that file. Without it the meta-object is missing and the
// test does not link.
TAVRION_TEST_MAIN(TestTableGrid)
#include "tst_tablegrid.moc"
