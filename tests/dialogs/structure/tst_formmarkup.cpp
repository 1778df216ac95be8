// The markup of form controls and of the FORM tag, written from the
// dialogs' values: each kind of control, names made plain, values as typed
// with their double quotes escaped, the omission rules, the checks that
// refuse a page, and the preview sizes and number rules of the pages.

#include "TestSupport.h"

#include "dialogs/structure/FormMarkup.h"

using namespace structure;

// Both structures travel through QTest columns as QVariants, so they are declared here at global
// scope with their full names, ahead of the first addColumn.
Q_DECLARE_METATYPE(structure::TFormElementFields)
Q_DECLARE_METATYPE(structure::TFormTagFields)

namespace {

// Fields not set here keep the defaults of the structure, and many rows rely on them: a text box
// or button with SubKind untouched is the plain kind.
TFormElementFields Element(FormElementKind Kind, const QString &Name)
{
    TFormElementFields f;
    f.Kind = Kind;
    f.Name = Name;
    return f;
}

// Builds the value list from caption and checked pairs. Captions are read as UTF-8, and their
// order is the order of the lines expected in the markup.
QList<TFormValue> Values(std::initializer_list<std::pair<const char *, bool>> List)
{
    QList<TFormValue> r;
    for (const auto &[caption, checked] : List)
        r << TFormValue{QString::fromUtf8(caption), checked};
    return r;
}

} // namespace

// These tests call the markup functions directly with filled structures. No dialog or document is
// opened, so a failure here lies in the text rules and not in the windows.
class TestFormMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Streaming f into a row copies it, so changing f afterwards leaves earlier rows alone. What a
    // block has set does carry over to its later rows unless it is cleared or overwritten.
    void elementLines_data()
    {
        QTest::addColumn<TFormElementFields>("fields");
        QTest::addColumn<QStringList>("lines");

        {
            auto f = Element(FormElementKind::CheckBox, QStringLiteral("opt"));
            f.Values = Values({{"a", true}, {"b", false}});
            // LineBreaks puts <BR> after the caption, ahead of the CR LF that ends the line in any
            // case. The radio row leaves it off and gets the bare line end.
            f.LineBreaks = true;
            QTest::newRow("check boxes with carriage returns")
                << f
                << QStringList{"<INPUT TYPE=\"checkbox\" NAME=\"opt\" VALUE=\"a\" CHECKED> a<BR>\r\n",
                               "<INPUT TYPE=\"checkbox\" NAME=\"opt\" VALUE=\"b\"> b<BR>\r\n"};
        }
        {
            // The name is reduced to plain characters: the accented letter becomes e, and the
            // space and the exclamation mark go, which leaves mareponse.
            auto f = Element(FormElementKind::Radio, QString::fromUtf8("ma r\u00e9ponse!"));
            f.Values = Values({{"oui", false}, {"non", true}});
            // Events come as ready attribute text with its own leading space. It is appended
            // unchanged as the last attribute, after CHECKED where that is present.
            f.Events = QStringLiteral(" onClick=\"go()\"");
            QTest::newRow("radio buttons, a plain name and an event")
                << f
                << QStringList{"<INPUT TYPE=\"radio\" NAME=\"mareponse\" VALUE=\"oui\" onClick=\"go()\"> oui\r\n",
                               "<INPUT TYPE=\"radio\" NAME=\"mareponse\" VALUE=\"non\" CHECKED onClick=\"go()\"> non\r\n"};
        }
        {
            auto f = Element(FormElementKind::CheckBox, QStringLiteral("q"));
            // The same text is written twice by different rules: the quotes become &quot; inside
            // the VALUE attribute but stay as typed in the caption after the tag.
            f.Values = Values({{"say \"hi\"", false}});
            QTest::newRow("a quote in a value")
                << f << QStringList{"<INPUT TYPE=\"checkbox\" NAME=\"q\" VALUE=\"say &quot;hi&quot;\"> say \"hi\"\r\n"};
        }
        {
            auto f = Element(FormElementKind::ListBox, QStringLiteral("colours"));
            f.Values = Values({{"red", false}, {"green", false}});
            // The number of lines is kept as the text of its field. A usable number goes into SIZE
            // even when it differs from the number of values, here 4 against 2.
            f.LinesDisplayed = QStringLiteral("4");
            f.Multiple = true;
            QTest::newRow("list box") << f
                                      << QStringList{"<SELECT NAME=\"colours\" SIZE=4 MULTIPLE>\r\n",
                                                     "  <OPTION VALUE=\"red\"> red\r\n",
                                                     "  <OPTION VALUE=\"green\"> green\r\n", "</SELECT>\r\n"};
            // With the field empty, SIZE falls back to the number of values, which is 2 here.
            f.LinesDisplayed.clear();
            f.Multiple = false;
            f.Events = QStringLiteral(" onChange=\"c()\"");
            QTest::newRow("list box sized by its values")
                << f
                << QStringList{"<SELECT NAME=\"colours\" SIZE=2 onChange=\"c()\">\r\n", "  <OPTION VALUE=\"red\"> red\r\n",
                               "  <OPTION VALUE=\"green\"> green\r\n", "</SELECT>\r\n"};
            // Text that is no number is treated like an empty field, so SIZE is again 2 and the
            // word never reaches the markup.
            f.LinesDisplayed = QStringLiteral("three");
            f.Events.clear();
            QTest::newRow("list box with lines that are no number")
                << f
                << QStringList{"<SELECT NAME=\"colours\" SIZE=2>\r\n", "  <OPTION VALUE=\"red\"> red\r\n",
                               "  <OPTION VALUE=\"green\"> green\r\n", "</SELECT>\r\n"};
        }
        {
            auto f = Element(FormElementKind::ComboBox, QStringLiteral("size"));
            // A combo box gets no SIZE. An empty value still makes an OPTION with VALUE="" and the
            // space before the missing caption, so it is not skipped.
            f.Values = Values({{"S", false}, {"", false}, {"1\" wide", false}});
            QTest::newRow("combo box, every value in the VALUE form")
                << f
                << QStringList{"<SELECT NAME=\"size\">\r\n", "  <OPTION VALUE=\"S\"> S\r\n", "  <OPTION VALUE=\"\"> \r\n",
                               "  <OPTION VALUE=\"1&quot; wide\"> 1\" wide\r\n", "</SELECT>\r\n"};
        }
        {
            // An empty text area still has a line of its own, a lone CR LF, between the opening
            // and the closing tag.
            auto f = Element(FormElementKind::TextArea, QStringLiteral("note"));
            f.Columns = QStringLiteral("40");
            f.Rows = QStringLiteral("2");
            QTest::newRow("text area, empty")
                << f << QStringList{"<TEXTAREA NAME=\"note\" COLS=40 ROWS=2>\r\n", "\r\n", "</TEXTAREA>\r\n"};
            // A column count of 0 leaves COLS out instead of writing COLS=0. ROWS, still 2 from
            // the row before, is written.
            f.Columns = QStringLiteral("0");
            f.Wrap = 1;
            // Bare line feeds become CR LF. The text already ends in a line break, so no second
            // one is added to it; the separate blank line follows as for an empty area.
            f.InitialText = QStringLiteral("first\nsecond\n");
            QTest::newRow("text area without columns, wrapped, with text")
                << f
                << QStringList{"<TEXTAREA NAME=\"note\" ROWS=2 WRAP=virtual>\r\n", "first\r\nsecond\r\n", "\r\n",
                               "</TEXTAREA>\r\n"};
            f.Rows = QStringLiteral("0");
            f.Wrap = 2;
            // This text has CR LF already, which is not doubled, and no final line break, so one
            // is added. Its quotes stay unescaped because it is element content and not an
            // attribute.
            f.InitialText = QStringLiteral("a \"quote\"\r\nb");
            f.Events = QStringLiteral(" onSelect=\"s()\"");
            QTest::newRow("text area physical, text as typed")
                << f
                << QStringList{"<TEXTAREA NAME=\"note\" WRAP=physical onSelect=\"s()\">\r\n", "a \"quote\"\r\nb\r\n",
                               "\r\n", "</TEXTAREA>\r\n"};
        }
        {
            auto f = Element(FormElementKind::TextBox, QStringLiteral("user name"));
            f.DisplayedLength = QStringLiteral("40");
            // A maximum length of 0 means no limit and writes no MAXLENGTH. The next row turns it
            // round: displayed length 0 leaves out SIZE and 12 gives MAXLENGTH=12.
            f.MaximumLength = QStringLiteral("0");
            QTest::newRow("text box") << f << QStringList{"<INPUT TYPE=\"text\" NAME=\"username\" SIZE=40>\r\n"};
            f.SubKind = 1;
            f.DisplayedLength = QStringLiteral("0");
            f.MaximumLength = QStringLiteral("12");
            f.Value = QStringLiteral("a\"b");
            f.Events = QStringLiteral(" onBlur=\"b()\"");
            QTest::newRow("password box")
                << f
                << QStringList{"<INPUT TYPE=\"password\" NAME=\"username\" MAXLENGTH=12 VALUE=\"a&quot;b\" onBlur=\"b()\">\r\n"};
            // A kind of -1 stands for no choice made. The result is an empty list although name,
            // value and events are still filled in.
            f.SubKind = -1;
            QTest::newRow("text box of no kind") << f << QStringList();
        }
        {
            // A button needs no name, and NAME is then left out altogether. SubKind picks the
            // type: 0 is button, 1 is reset and 2 is submit.
            auto f = Element(FormElementKind::Button, QString());
            f.ButtonText = QStringLiteral("Go");
            QTest::newRow("button") << f << QStringList{"<INPUT TYPE=\"button\" VALUE=\"Go\">\r\n"};
            f.SubKind = 1;
            QTest::newRow("reset button") << f << QStringList{"<INPUT TYPE=\"reset\" VALUE=\"Go\">\r\n"};
            f.SubKind = 2;
            f.ButtonText = QStringLiteral("Send \"now\"");
            f.Events = QStringLiteral(" onClick=\"x()\"");
            QTest::newRow("submit button")
                << f << QStringList{"<INPUT TYPE=\"submit\" VALUE=\"Send &quot;now&quot;\" onClick=\"x()\">\r\n"};
        }
        {
            auto f = Element(FormElementKind::Hidden, QStringLiteral("id"));
            f.Value = QStringLiteral("42");
            // Hidden entries have no events, so the text set here must not turn up in this row or
            // in the one without a name.
            f.Events = QStringLiteral(" onClick=\"never()\"");
            QTest::newRow("hidden entry, no events")
                << f << QStringList{"<INPUT TYPE=\"hidden\" NAME=\"id\" VALUE=\"42\">\r\n"};
            // A hidden entry can do with a value alone. Once the value is cleared too there is
            // nothing to write, and the list is empty.
            f.Name.clear();
            QTest::newRow("hidden entry without a name") << f << QStringList{"<INPUT TYPE=\"hidden\" VALUE=\"42\">\r\n"};
            f.Value.clear();
            QTest::newRow("hidden entry without anything") << f << QStringList();
        }
        {
            auto f = Element(FormElementKind::File, QStringLiteral("upload"));
            QTest::newRow("file field") << f << QStringList{"<INPUT TYPE=\"file\" NAME=\"upload\">\r\n"};
            // The accepted types are one comma-separated text that goes into ACCEPT as it stands.
            // Left empty, as in the row before, the attribute is omitted.
            f.AcceptedTypes = QStringLiteral("image/gif,image/png");
            f.Events = QStringLiteral(" onChange=\"c()\"");
            QTest::newRow("file field with types")
                << f
                << QStringList{"<INPUT TYPE=\"file\" NAME=\"upload\" ACCEPT=\"image/gif,image/png\" onChange=\"c()\">\r\n"};
        }
        {
            // Check boxes without a name write nothing even though a value is there, unlike the
            // hidden entry and the button above.
            auto f = Element(FormElementKind::CheckBox, QString());
            f.Values = Values({{"a", true}});
            QTest::newRow("no name writes nothing") << f << QStringList();
        }
    }

    void elementLines()
    {
        QFETCH(TFormElementFields, fields);
        QFETCH(QStringList, lines);
        // The lists are compared item by item, so the way the markup is cut into lines counts as
        // well as the text they make together.
        QCOMPARE(FormElementLines(fields), lines);
    }

    // The check returns 0 for a page that may be written, or else the number of the message that
    // refuses it: 25 or 76, depending on what is missing and on the kind.
    void elementCheck_data()
    {
        QTest::addColumn<TFormElementFields>("fields");
        QTest::addColumn<int>("message");

        const QList<TFormValue> one = Values({{"a", false}});
        for (FormElementKind k : {FormElementKind::CheckBox, FormElementKind::Radio, FormElementKind::ListBox,
                                  FormElementKind::ComboBox}) {
            // The kind's number goes into the row names so that the rows of the four kinds can be
            // told apart in a report.
            const QByteArray page = QByteArray::number(int(k));
            auto f = Element(k, QString());
            // The values are filled in while the name is missing, and the other way round further
            // down. A row lacks a single thing, so its message can have one cause only.
            f.Values = one;
            QTest::newRow("page " + page + " without a name") << f << 25;
            f.Name = QStringLiteral("n");
            f.Values.clear();
            QTest::newRow("page " + page + " without values") << f << 76;
            f.Values = one;
            QTest::newRow("page " + page + " complete") << f << 0;
        }
        QTest::newRow("text area without a name") << Element(FormElementKind::TextArea, QString()) << 25;
        QTest::newRow("text area") << Element(FormElementKind::TextArea, QStringLiteral("t")) << 0;
        QTest::newRow("text box without a name") << Element(FormElementKind::TextBox, QString()) << 25;
        QTest::newRow("button without text") << Element(FormElementKind::Button, QString()) << 76;
        // For a hidden entry the value decides: a name without a value is refused with 76, while a
        // value without a name passes with 0. This agrees with the lines written for it.
        auto hidden = Element(FormElementKind::Hidden, QStringLiteral("n"));
        QTest::newRow("hidden entry without a value") << hidden << 76;
        hidden.Name.clear();
        hidden.Value = QStringLiteral("v");
        QTest::newRow("hidden entry with only a value") << hidden << 0;
        // A file field without a name gives 76, not the 25 that the text fields give.
        QTest::newRow("file field without a name") << Element(FormElementKind::File, QString()) << 76;
    }

    void elementCheck()
    {
        QFETCH(TFormElementFields, fields);
        QFETCH(int, message);
        QCOMPARE(FormElementCheck(fields), message);
    }

    void formTag_data()
    {
        QTest::addColumn<TFormTagFields>("fields");
        QTest::addColumn<QString>("tag");

        // An untouched structure gives the bare tag. Its default method is POST, which shows only
        // once there is an action, as in the next row.
        TFormTagFields f;
        QTest::newRow("nothing") << f << "<FORM>";
        f.Action = QStringLiteral("/cgi-bin/x");
        QTest::newRow("an action alone") << f << "<FORM ACTION=\"/cgi-bin/x\" METHOD=POST>";
        // Method 0 is GET. Encoding 1 is the URL-encoded type and 2, used below, is text/plain;
        // the default writes no ENCTYPE.
        f.Method = 0;
        f.Encoding = 1;
        QTest::newRow("GET, URL-encoded")
            << f << "<FORM ACTION=\"/cgi-bin/x\" METHOD=GET ENCTYPE=\"application/x-www-form-urlencoded\">";
        f.Encoding = 2;
        f.Target = QStringLiteral("_top");
        // With all fields filled the order of the attributes is fixed: NAME, ACTION, METHOD,
        // ENCTYPE, TARGET and then the events, whatever order they were set in.
        f.Name = QStringLiteral("my form");
        f.Events = QStringLiteral(" onSubmit=\"return check()\"");
        QTest::newRow("everything")
            << f
            << "<FORM NAME=\"myform\" ACTION=\"/cgi-bin/x\" METHOD=GET ENCTYPE=\"text/plain\" TARGET=\"_top\" "
               "onSubmit=\"return check()\">";
        // A fresh structure is needed because f still holds an action. Without one, target,
        // encoding and method are all held back and the plain tag remains.
        TFormTagFields t;
        t.Target = QStringLiteral("_blank");
        t.Encoding = 2;
        t.Method = 0;
        QTest::newRow("a target without an action is not written") << t << "<FORM>";
        // Target and action follow different rules. The target is made plain, losing its accent
        // and space, while the action stays as typed except that its quotes become &quot;.
        t.Target = QString::fromUtf8("fen\u00eatre 2");
        t.Action = QStringLiteral("mailto:a@b.c?subject=\"x\"");
        QTest::newRow("a plain target, a quote in the action")
            << t << "<FORM ACTION=\"mailto:a@b.c?subject=&quot;x&quot;\" METHOD=GET ENCTYPE=\"text/plain\" TARGET=\"fenetre2\">";
    }

    void formTag()
    {
        QFETCH(TFormTagFields, fields);
        QFETCH(QString, tag);
        QCOMPARE(FormTagText(fields), tag);
    }

    // The text stays when it is a number of at least the minimum. Otherwise the replacement is
    // returned, also as text, ready for the field.
    void numberRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("replacement");
        QTest::addColumn<QString>("guarded");

        QTest::newRow("a number stays") << "12" << 1 << 1 << "12";
        QTest::newRow("0 lines") << "0" << 1 << 1 << "1";
        QTest::newRow("empty") << "" << 1 << 1 << "1";
        QTest::newRow("not a number") << "abc" << 1 << 1 << "1";
        QTest::newRow("negative") << "-4" << 1 << 1 << "1";
        // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. It ends like text
        // that is no number and is not cut down to the largest value.
        QTest::newRow("too large for a number") << "99999999999" << 1 << 1 << "1";
        // The replacement need not equal the minimum: 0 is below 1, and the field gets 10.
        QTest::newRow("maximum length below 1") << "0" << 1 << 10 << "10";
    }

    void numberRules()
    {
        QFETCH(QString, text);
        QFETCH(int, minimum);
        QFETCH(int, replacement);
        QFETCH(QString, guarded);
        QCOMPARE(GuardedNumberText(text, minimum, replacement), guarded);
    }

    void previewSizes()
    {
        // The width is 8 pixels a column plus 7, with at most 60 columns counted. 80 columns would
        // give 647 but stop at 60 * 8 + 7 = 487; 59 is the last count below the limit and gives
        // 479.
        QCOMPARE(TextAreaPreviewWidth(80), 487);
        QCOMPARE(TextAreaPreviewWidth(60), 487);
        QCOMPARE(TextAreaPreviewWidth(59), 59 * 8 + 7);
        // With 13 as the first argument a row takes 16 pixels, and 6 are added for the whole. Two
        // rows give 38, while 40 rows are counted as 9 and give 150.
        QCOMPARE(TextAreaPreviewHeight(13, 2), 16 * 2 + 6);
        QCOMPARE(TextAreaPreviewHeight(13, 40), 16 * 9 + 6);
        // A text box adds 6 instead of 7: 40 * 8 + 6 = 326. A length of 200 is again counted as
        // 60, which gives 486.
        QCOMPARE(TextBoxPreviewWidth(40), 326);
        QCOMPARE(TextBoxPreviewWidth(200), 486);
        QCOMPARE(ListBoxPreviewHeight(16, 3), 54);
        // A list box shows at most 8 lines, so 999 lines give 16 * 8 + 6 = 134.
        QCOMPARE(ListBoxPreviewHeight(16, 999), 16 * 8 + 6);
        QCOMPARE(ButtonPreviewWidth(2), 44);
        // Lengths 0 and 2 give the same 44, the least width of a button, so a button without text
        // can still be seen.
        QCOMPARE(ButtonPreviewWidth(0), 44);
        QCOMPARE(ButtonPreviewWidth(80), 458);
        // The button is centred between margins of 16 pixels: (500 - 32 - 44) / 2 + 16 = 228. Its
        // right edge is then at 272, which leaves 228 on the other side as well.
        QCOMPARE(ButtonPreviewLeft(500, 44), (500 - 32 - 44) / 2 + 16);
    }
};

TAVRION_TEST_MAIN(TestFormMarkup)
#include "tst_formmarkup.moc"
