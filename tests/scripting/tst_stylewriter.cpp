// The CSS writer: the rules of the style records for the page, the inline
// SPAN and a style-sheet file, with every property's spelling.

#include "TestSupport.h"

#include "scripting/StyleWriter.h"

namespace {

// Gives the index of a tag's record, or -1 if the table lacks the name; case counts. Record -1 is
// in use too, for the class or inline style, so a misspelled name would silently pick that one.
int Tag(const char *Name)
{
    for (int i = 0; i < CssTagCount; ++i)
        if (qstrcmp(CssTagNames()[size_t(i)], Name) == 0)
            return i;
    return -1;
}

// The value stays text and is written as typed. The unit is an index for CssUnitName():
// Length("1.5", 6) comes out as 1.5em, and a unit of -1 adds nothing.
TCssText Length(const char *Value, int Unit)
{
    return TCssText{QLatin1String(Value), false, Unit};
}

} // namespace

// The expected texts are compared in full, down to the four blanks of indent, the blank after each
// semicolon and the CRLF line ends. A change in the writer's spacing therefore fails here even
// where a browser would see no difference.
class TestStyleWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the positions other code relies on as plain numbers. Record 0 takes the first name,
    // while the records at -1 and 84 have an empty tag. Unit numbers outside the list give an
    // empty string, which is how a length without a unit is written.
    void tagList()
    {
        QCOMPARE(CssTagNames().front(), "ALL");
        QCOMPARE(CssTagNames()[55], "P");
        QCOMPARE(CssTagNames().back(), "XMP");
        TBalises b;
        QCOMPARE(b[-1].Tag, QString());
        QCOMPARE(b[0].Tag, QStringLiteral("ALL"));
        QCOMPARE(b[84].Tag, QString());
        QCOMPARE(CssUnitName(-1), QString());
        QCOMPARE(CssUnitName(8), QStringLiteral("%"));
        QCOMPARE(CssUnitName(9), QString());
    }

    // One record and three ways of writing it: in a STYLE block for the page, bare for a file, and
    // as an inline style.
    void onlyPWithATopMargin()
    {
        TBalises b;
        b[Tag("P")].Box[0] = Length("10", 0);
        TStyleSheetSource s{&b, false, QString(), QString()};
        QCOMPARE(BuildStyleSheet(s, TStyleCaller::Ok),
                 QStringLiteral("<STYLE TYPE=\"text/css\">\r\n<!--\r\nP {\r\n    margin-top:10pt; \r\n}\r\n-->\r\n</STYLE>\r\n"));
        // A file holds the rule alone.
        QCOMPARE(BuildStyleSheet(s, TStyleCaller::Save), QStringLiteral("P {\r\n    margin-top:10pt; \r\n}\r\n"));
        // Inline mode looks at record -1 alone, and that is unset here, so the result is empty and
        // not an empty STYLE block.
        QCOMPARE(BuildStyleSheet(TStyleSheetSource{&b, true, QString(), QString()}, TStyleCaller::Ok), QString());
    }

    // There are two sources of a class name. Record -1 takes the one in the source's third field
    // and becomes .note; a tag's record adds its own, giving H1.big. Record -1 is written first.
    void selectors()
    {
        TBalises b;
        b[Tag("H1")].Class = QStringLiteral("big");
        b[Tag("H1")].TextAlign = 2;
        b[-1].Cursor = 14;
        TStyleSheetSource s{&b, false, QStringLiteral("note"), QString()};
        const QString text = BuildStyleSheet(s, TStyleCaller::Save);
        QCOMPARE(text, QStringLiteral(".note {\r\n    cursor:help; \r\n}\r\nH1.big {\r\n    text-align:center; \r\n}\r\n"));
    }

    // The group number selects the case in declarations() that fills the record, so the two must
    // be changed together. The order within a line is the writer's own, whatever order the fields
    // are set in.
    void declarations_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("line");
        QTest::newRow("box") << 0 << "margin-bottom:1.5em; padding-right:3; height:20px; width:50%; float:right; clear:12; ";
        QTest::newRow("font") << 1 << "font-family:Arial,Times New Roman; font-style:oblique; font-variant:small-caps; "
                                      "font-weight:900; font-size:medium; ";
        QTest::newRow("classification") << 2 << "display:none; white-space:pre; list-style-type:upper-alpha; "
                                                "list-style-image:URL(dot.gif); list-style-position:inside; ";
        QTest::newRow("background") << 3 << "background-image:URL(back.png); background-repeat:no-repeat; "
                                            "background-attachment:fixed; background-position:5px 7px; "
                                            "background-color:#00FF00; color:#FF0000; ";
        QTest::newRow("text") << 4 << "text-decoration:line-through; text-transform:uppercase; vertical-align:text-bottom; "
                                      "text-align:justify; text-indent:2cm; letter-spacing:1px; line-height:120%; ";
        QTest::newRow("border") << 5 << "border-top:3; border-right:50%; border-left-width:2mm; border-style:dashed; "
                                        "border-color:#0000FF; ";
        QTest::newRow("positioning") << 6 << "clip:rect(0, 0, 10, 10); position:absolute; visibility:hidden; "
                                             "overflow:scroll; top:10px; left:-4in; z-index:3; ";
        QTest::newRow("others") << 7 << "cursor:ne-resize; ";
    }

    // Starts from a fresh record and fills the fields of one group. The groups left alone write
    // nothing, so the result must be that group's single line, indent and line end included.
    void declarations()
    {
        QFETCH(int, group);
        QFETCH(QString, line);
        RBalise r;
        switch (group) {
        case 0:
            // The sides run top, bottom, left, right and not in the CSS order: Box[1] is
            // margin-bottom and Box[7] is padding-right. Border and BorderWidth below follow the
            // same order.
            r.Box[1] = Length("1.5", 6);
            r.Box[7] = Length("3", -1);
            r.Height = TCssNumber{20, false, 5};
            r.Width = TCssNumber{50, false, 8};
            r.FloatChoice = 2;
            // A choice of -1 hands over to the number, giving clear:12.
            r.ClearChoice = -1;
            r.ClearNumber = 12;
            break;
        case 1:
            r.FontFamily = QStringLiteral("Arial,Times New Roman");
            r.FontStyle = 2;
            r.FontVariant = 1;
            r.FontWeight = 11;
            r.FontSizeKeyword = 5;
            r.FontSize = QStringLiteral("12"); // the keyword wins
            r.FontSizeUnset = false;
            break;
        case 2:
            r.Display = 3;
            r.WhiteSpace = 1;
            r.ListStyleType = 7;
            r.ListStyleImage = QStringLiteral("dot.gif");
            // Zero is a real choice, here "inside"; it does not mean unset. The same goes for
            // Position further down, where 0 gives "absolute".
            r.ListStylePosition = 0;
            break;
        case 3:
            r.BackgroundImage = QStringLiteral("back.png");
            r.BackgroundRepeat = 3;
            r.BackgroundAttachment = 1;
            r.BackgroundX = 5;
            r.BackgroundXUnset = false;
            r.BackgroundY = 7;
            r.BackgroundYUnset = false;
            r.BackgroundColor = QColor(0, 255, 0);
            r.Color = QColor(255, 0, 0);
            break;
        case 4:
            r.TextDecoration = 3;
            r.TextTransform = 2;
            r.VerticalAlign = 7;
            r.TextAlign = 3;
            r.TextIndent = Length("2", 3);
            r.LetterSpacing = Length("1", 5);
            r.LineHeight = Length("120", 8);
            break;
        case 5:
            r.Border[0] = TCssBorder{3, false, false};
            // The second member turns the number into a percentage: 50 with true gives 50%, while
            // the 3 with false above stays a bare 3.
            r.Border[3] = TCssBorder{50, true, false};
            r.BorderWidth[2] = TCssNumber{2, false, 4};
            r.BorderStyle = 8;
            r.BorderColor = QColor(0, 0, 255);
            break;
        case 6:
            r.Clip = QStringLiteral("rect(0, 0, 10, 10)");
            r.Position = 0;
            r.Visibility = 1;
            r.Overflow = 2;
            r.Top = TCssNumber{10, false, 5};
            r.Left = TCssNumber{-4, false, 2};
            r.ZIndex = 3;
            // The number alone cannot say that it is unset, so a separate flag does, and it must
            // be cleared for z-index to be written.
            r.ZIndexUnset = false;
            break;
        default:
            r.Cursor = 5;
            break;
        }
        QCOMPARE(StyleDeclarations(r), QLatin1String("    ") + line + QLatin1String("\r\n"));
    }

    // Values without their switch must leave no trace, and an untouched record must give an empty
    // string, not an indented empty line.
    void unsetGivesNothing()
    {
        RBalise r;
        r.FontSize = QStringLiteral("12"); // typed, but unset
        r.BackgroundX = 4;
        r.BackgroundXUnset = false; // x without y: no position
        // The number counts only when the choice is -1, as for ClearChoice in declarations().
        r.FloatNumber = 3;          // choice -2
        QCOMPARE(StyleDeclarations(r), QString());
        QCOMPARE(StyleDeclarations(RBalise()), QString());
    }

    // Two steps make the tag: BuildStyleSheet() gives the declarations of record -1, and
    // InlineSpanBegin() puts them on one line in a STYLE attribute. The external sheet is left out
    // as well.
    void inlineSpan()
    {
        TBalises b;
        b[-1].Color = QColor(255, 0, 0);
        b[Tag("P")].Color = QColor(0, 0, 255); // not part of the inline style
        TStyleSheetSource s{&b, true, QString(), QStringLiteral("ext.css")};
        const QString text = BuildStyleSheet(s, TStyleCaller::Ok);
        QCOMPARE(InlineSpanBegin(QString(), text), QStringLiteral("<SPAN STYLE=\" color:#FF0000; \">"));
        QCOMPARE(InlineSpanBegin(QStringLiteral("c"), text), QStringLiteral("<SPAN CLASS=\"c\" STYLE=\" color:#FF0000; \">"));
        // With no style text the STYLE attribute is dropped altogether.
        QCOMPARE(InlineSpanBegin(QStringLiteral("c"), QString()), QStringLiteral("<SPAN CLASS=\"c\">"));
        // Unticked, every rule is back.
        s.Inline = false;
        // Only a part is looked for, because the import of ext.css is back in the text too.
        QVERIFY(BuildStyleSheet(s, TStyleCaller::Ok).contains(QLatin1String("P {\r\n    color:#0000FF; \r\n}")));
    }

    // An external sheet is written even when no record is set. In a file its @import line comes
    // before the rules, as CSS ignores an import that follows them.
    void externalSheet()
    {
        TBalises b;
        TStyleSheetSource s{&b, false, QString(), QStringLiteral("site.css")};
        QCOMPARE(BuildStyleSheet(s, TStyleCaller::Ok),
                 QStringLiteral("<STYLE TYPE=\"text/css\" SRC=\"site.css\">\r\n<!--\r\n@import url(site.css);\r\n-->\r\n</STYLE>\r\n"));
        QCOMPARE(BuildStyleSheet(s, TStyleCaller::Save), QStringLiteral("@import url(site.css);\r\n"));
        // The source holds a pointer to the records, so this rule shows up in the next call
        // without s being built again.
        b[Tag("B")].FontWeight = 0;
        QCOMPARE(BuildStyleSheet(s, TStyleCaller::Save), QStringLiteral("@import url(site.css);\r\nB {\r\n    font-weight:bold; \r\n}\r\n"));
        const QString page = BuildStyleSheet(s, TStyleCaller::Ok);
        QVERIFY(page.startsWith(QLatin1String("<STYLE TYPE=\"text/css\" SRC=\"site.css\">")));
        // On a page the own rules get a second STYLE block, without SRC, after the one that does
        // the import.
        QVERIFY(page.endsWith(QLatin1String("</STYLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\nB {\r\n    font-weight:bold; \r\n}\r\n-->\r\n</STYLE>\r\n")));
    }

    // Each run of blanks and line ends becomes one blank, at the start and end as well. The four
    // blanks before a:1 shrink to one, and so does the blank, CRLF and indent between the two
    // declarations.
    void collapse()
    {
        QCOMPARE(CollapseStyleText(QStringLiteral("    a:1; \r\n    b:2; \r\n")), QStringLiteral(" a:1; b:2; "));
        QCOMPARE(CollapseStyleText(QString()), QString());
    }

    // The sheet goes right after the first HEAD tag, and a later one is left alone. A page without
    // any HEAD gets an opening HTML and HEAD put in front.
    void previewPage()
    {
        TBalises b;
        b[Tag("P")].Color = QColor(255, 0, 0);
        TStyleSheetSource s{&b, false, QString(), QString()};
        const QString sheet = BuildStyleSheet(s, TStyleCaller::Preview);
        QCOMPARE(StylePreviewPage(s, QStringLiteral("<HTML><HEAD><TITLE>t</TITLE></HEAD><head></html>"), QString()),
                 QLatin1String("<HTML><HEAD>") + sheet + QLatin1String("<TITLE>t</TITLE></HEAD><head></html>"));
        QCOMPARE(StylePreviewPage(s, QStringLiteral("<p>x"), QString()), QLatin1String("<HTML><HEAD>") + sheet + QLatin1String("<p>x"));
        b[-1].FontStyle = 1;
        s.Inline = true;
        s.ClassText = QStringLiteral("k");
        // In inline mode the preview is a small page built round the selected text. The red P rule
        // is absent, as only record -1 counts.
        QCOMPARE(StylePreviewPage(s, QStringLiteral("<HTML>"), QStringLiteral("sel")),
                 QStringLiteral("<HTML><BODY><SPAN CLASS=\"k\" STYLE=\" font-style:italic; \">sel</SPAN></BODY></HTML>"));
    }
};

TAVRION_TEST_MAIN(TestStyleWriter)
#include "tst_stylewriter.moc"
