// The APPLET and OBJECT elements read into the dialogs' fields and written
// back: the fields each element gives, the exact text OK writes, and a
// second reading that finds the same fields, nothing of the element lost.

#include "TestSupport.h"

#include "dialogs/structure/ObjectTags.h"

using namespace Qt::StringLiterals;

// The field structures travel as QTest data columns, which are stored by meta-type. The macro has
// to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(TAppletFields)
Q_DECLARE_METATYPE(TObjectFields)

namespace {

// Puts the whole element together: the handlers become attribute text first, because
// BuildAppletTag takes them as a ready string, and the end tag is passed in because
// BuildObjectElement serves both kinds of element.
QString WriteApplet(const TAppletFields &F)
{
    return BuildObjectElement(BuildAppletTag(F, scripting::EventAttributes(F.Events)), F.Body, u"</APPLET>"_s);
}

QString WriteObject(const TObjectFields &F)
{
    return BuildObjectElement(BuildObjectTag(F, scripting::EventAttributes(F.Events)), F.Body, u"</OBJECT>"_s);
}

} // namespace

// The two round-trip tests share one shape: a row holds a source element, the fields it must give
// and the exact text written from them. The test reads the element, compares, writes it and reads
// the result again. The remaining tests change one field of a read element, or check the helpers
// for PARAM lines, alignment words and the preview page on their own.
class TestObjectTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row sets just the fields its element fills. The others stay at their defaults, so the
    // comparison of the whole structure also shows that nothing landed in a field where it does
    // not belong.
    void applet_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<TAppletFields>("fields");
        QTest::addColumn<QString>("written");

        TAppletFields a;
        a.Code = u"a.class"_s;
        a.Width = u"100"_s;
        // Each PARAM is held as its source text, with its own case and quotes; the two blanks of
        // indent belong to the writer and are not part of the entry.
        a.Body.Params = QStringList{u"<PARAM NAME=\"speed\" VALUE=\"3\">"_s, u"<param name=text value='Hello you'>"_s};
        // "To the left" writes no ALIGN, but an ALIGN=left the user wrote
        // stays while the choice is not changed.
        QTest::newRow("left is the no-alignment choice")
            << u"<APPLET CODE=\"a.class\" WIDTH=100 ALIGN=left>\r\n<PARAM NAME=\"speed\" VALUE=\"3\">\r\n"
               "<param name=text value='Hello you'>\r\n</APPLET>"_s
            << a
            << u"<APPLET CODE=\"a.class\" ALIGN=left WIDTH=100>\r\n  <PARAM NAME=\"speed\" VALUE=\"3\">\r\n"
               "  <param name=text value='Hello you'>\r\n</APPLET>\r\n"_s;

        TAppletFields b;
        b.Code = u"My Applet.class"_s;
        b.Alt = u"no Java, sorry"_s;
        b.Name = u"tick"_s;
        // Item 4 of the alignment list is "right", as the alignment() test shows.
        b.Align = 4;
        // The source says 007 and the field holds 7, yet 007 is written back: while the field is
        // unchanged, the spelling that was read is used.
        b.Width = u"7"_s;
        b.Height = u"0"_s;
        b.HSpace = u"2"_s;
        b.MayScript = true;
        // The handler contains a ">" inside its quotes, which must not be taken for the end of the
        // tag.
        b.Events[evKeyDown] = u"k(event); if (a > b) c()"_s;
        // Attributes without a field are gathered here in source order, each with a leading blank
        // and its own quoting, and are written after the known ones. For an APPLET onclick is
        // among them, while object_data() finds it in Events.
        b.Kept = u" ARCHIVE=\"t.jar\" id=x class='big' STYLE=\"color: red\" onclick=\"go()\""_s;
        QTest::newRow("blanks, unknown attributes and handlers")
            << u"<applet ARCHIVE=\"t.jar\" id=x code=\"My Applet.class\" class='big' alt=\"no Java, sorry\" NAME=tick "
               "align=RIGHT width=007 height=0 hspace=2 STYLE=\"color: red\" mayscript onclick=\"go()\" "
               "onKeyDown=\"k(event); if (a > b) c()\"></applet>"_s
            << b
            << u"<APPLET CODE=\"My Applet.class\" ALT=\"no Java, sorry\" NAME=tick ALIGN=RIGHT WIDTH=007 HEIGHT=0 "
               "HSPACE=2 MAYSCRIPT onKeyDown=\"k(event); if (a > b) c()\" ARCHIVE=\"t.jar\" id=x class='big' "
               "STYLE=\"color: red\" onclick=\"go()\">\r\n</APPLET>\r\n"_s;

        TAppletFields c;
        c.Code = u"c.class"_s;
        c.Body.Params = QStringList{u"<PARAM NAME=a VALUE=1>"_s};
        // PARAM lines count as parameters up to the first other content. From "Your browser" on,
        // everything is one text, including the nested OBJECT and the PARAM named late, and it is
        // written back without indent.
        c.Body.Rest = u"Your browser runs no Java.\r\n<OBJECT DATA=\"x.swf\"><PARAM NAME=b VALUE=2></OBJECT>\r\n"
                      "<PARAM NAME=late VALUE=3>"_s;
        QTest::newRow("fallback and nested elements kept")
            << u"<APPLET CODE=c.class>\r\n<PARAM NAME=a VALUE=1>\r\nYour browser runs no Java.\r\n"
               "<OBJECT DATA=\"x.swf\"><PARAM NAME=b VALUE=2></OBJECT>\r\n<PARAM NAME=late VALUE=3>\r\n</APPLET>"_s
            << c
            << u"<APPLET CODE=c.class>\r\n  <PARAM NAME=a VALUE=1>\r\nYour browser runs no Java.\r\n"
               "<OBJECT DATA=\"x.swf\"><PARAM NAME=b VALUE=2></OBJECT>\r\n<PARAM NAME=late VALUE=3>\r\n</APPLET>\r\n"_s;

        TAppletFields d;
        // A percentage, a name with a blank, an unknown alignment word and a code with quotes in
        // it fit no field. Each is kept as the whole attribute and its field stays empty, so OK
        // cannot drop the value.
        d.Kept = u" WIDTH=50% NAME=\"my applet\" ALIGN=justify CODE='say \"hi\"'"_s;
        QTest::newRow("values the dialog cannot hold are kept")
            << u"<APPLET WIDTH=50% NAME=\"my applet\" ALIGN=justify CODE='say \"hi\"'></APPLET>"_s << d
            << u"<APPLET WIDTH=50% NAME=\"my applet\" ALIGN=justify CODE='say \"hi\"'>\r\n</APPLET>\r\n"_s;

        TAppletFields e;
        e.Code = u"x"_s;
        // The apostrophe after ID= is never closed. The value stops before the "<" of <P>, takes
        // in the double quote on its way, and gets its closing apostrophe when it is kept.
        e.Kept = u" ID='open ALT=\"never closed'"_s;
        // Without an end tag the body runs to the end of the text; the writer adds the missing
        // </APPLET>.
        e.Body.Rest = u"<P>after"_s;
        QTest::newRow("unclosed quote and no end tag")
            << u"<APPLET CODE=x ID='open ALT=\"never closed<P>after"_s << e
            << u"<APPLET CODE=x ID='open ALT=\"never closed'>\r\n<P>after\r\n</APPLET>\r\n"_s;

        TAppletFields g;
        // An attribute with "=" and nothing after it is kept with an explicit empty value, so X=
        // comes back as X="".
        g.Kept = u" CODEBASE=\"\" X=\"\""_s;
        QTest::newRow("empty values") << u"<APPLET CODEBASE=\"\" X=></APPLET>"_s << g
                                      << u"<APPLET CODEBASE=\"\" X=\"\">\r\n</APPLET>\r\n"_s;
        TAppletFields h;
        // Here the tag's own ">" ends the open quote, and the blank and line break before it stay
        // in the value.
        h.Alt = u"a \r\n"_s;
        QTest::newRow("a quote closed by the tag's end") << u"<APPLET ALT=\"a \r\n></APPLET>"_s << h
                                                          << u"<APPLET ALT=\"a \r\n\">\r\n</APPLET>\r\n"_s;
    }

    void applet()
    {
        QFETCH(QString, element);
        QFETCH(TAppletFields, fields);
        QFETCH(QString, written);
        const TAppletFields read = ReadAppletElement(element);
        // Comparing a few fields one by one first makes a failure name the field and its values;
        // the check of the whole structure below could just say that something differs.
        QCOMPARE(read.Code, fields.Code);
        QCOMPARE(read.Width, fields.Width);
        QCOMPARE(read.Align, fields.Align);
        QCOMPARE(read.Kept, fields.Kept);
        QCOMPARE(read.Body.Params, fields.Body.Params);
        QCOMPARE(read.Body.Rest, fields.Body.Rest);
        TAppletFields expected = fields;
        // The rows do not fill Read, so it is copied from the reading itself and the comparison
        // rests on the other fields.
        expected.Read = read.Read; // shown by what is written
        QVERIFY(read == expected);
        QCOMPARE(WriteApplet(read), written);
        // What was written must read back to the same fields. This would catch, for instance, the
        // indent put before a PARAM creeping into the parameter's text.
        QVERIFY(ReadAppletElement(written) == read);
    }

    void object_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<TObjectFields>("fields");
        QTest::addColumn<QString>("written");
        // An OBJECT without BORDER reads as border 0, so the rows start from that value instead of
        // an empty one.
        const auto base = [] {
            TObjectFields f;
            f.Border = u"0"_s;
            return f;
        };

        TObjectFields a = base();
        a.ClassId = u"clsid:1"_s;
        a.CodeType = u"application/java"_s;
        QTest::newRow("CODETYPE without TYPE")
            << u"<OBJECT CLASSID=\"clsid:1\" CODETYPE=\"application/java\"></OBJECT>"_s << a
            << u"<OBJECT CODETYPE=\"application/java\" CLASSID=\"clsid:1\">\r\n</OBJECT>\r\n"_s;

        TObjectFields b = base();
        b.ClassId = u"c"_s;
        b.NoTab = true;
        // With NOTAB present the TABINDEX does not go into its field: TabIndex stays empty and the
        // attribute is kept, so it is still written after NOTAB.
        b.Kept = u" TABINDEX=4"_s;
        QTest::newRow("NOTAB with a TABINDEX") << u"<OBJECT CLASSID=c TABINDEX=4 NOTAB></OBJECT>"_s << b
                                               << u"<OBJECT CLASSID=c NOTAB TABINDEX=4>\r\n</OBJECT>\r\n"_s;

        TObjectFields c = base();
        c.ClassId = u"c"_s;
        c.TabIndex = u"-1"_s;
        c.Declare = true;
        // The Border field is 0 here as in the rows without the attribute, but BORDER=0 is written
        // because the source had it. The field alone does not decide whether the attribute
        // appears.
        QTest::newRow("border 0, a TABINDEX, DECLARE")
            << u"<object classid=c border=0 tabindex=-1 declare></object>"_s << c
            << u"<OBJECT CLASSID=c BORDER=0 TABINDEX=-1 DECLARE>\r\n</OBJECT>\r\n"_s;

        TObjectFields d = base();
        d.ClassId = u"c"_s;
        d.Standby = u"Loading, please wait... (1/2)!"_s;
        d.Border = u"3"_s;
        d.Width = u"20"_s;
        d.Height = u"10"_s;
        d.VSpace = u"5"_s;
        // Handlers with an event of their own are written with the list's spelling and double
        // quotes: onclick becomes onClick, and ONREADYSTATECHANGE='r()' becomes
        // onReadyStateChange="r()".
        d.Events[evClick] = u"play()"_s;
        d.Events[evReadyStateChange] = u"r()"_s;
        QTest::newRow("STANDBY with blanks, an onclick")
            << u"<OBJECT CLASSID=c STANDBY=\"Loading, please wait... (1/2)!\" BORDER=3 WIDTH=20 HEIGHT=10 VSPACE=5 "
               "onclick=\"play()\" ONREADYSTATECHANGE='r()'></OBJECT>"_s
            << d
            << u"<OBJECT CLASSID=c STANDBY=\"Loading, please wait... (1/2)!\" WIDTH=20 HEIGHT=10 VSPACE=5 BORDER=3 "
               "onClick=\"play()\" onReadyStateChange=\"r()\">\r\n</OBJECT>\r\n"_s;

        TObjectFields e = base();
        e.ClassId = u"outer"_s;
        e.Type = u"video/x"_s;
        e.Body.Params = QStringList{u"<PARAM NAME=\"src\" VALUE=\"a b.avi\">"_s};
        // The first </OBJECT> ends the element even though it would belong to the nested one. The
        // nested start tag therefore stays in the body without an end tag, and one end tag is
        // written after it.
        e.Body.Rest = u"<OBJECT DATA=\"inner.swf\">\r\n<EMBED SRC=\"inner.swf\">"_s;
        e.Kept = u" ID=\"o1\" onerror=\"e()\""_s;
        QTest::newRow("nested object up to the first end tag")
            << u"<OBJECT ID=\"o1\" CLASSID=outer TYPE=video/x onerror=\"e()\">\r\n  <PARAM NAME=\"src\" VALUE=\"a b.avi\">\r\n"
               "<OBJECT DATA=\"inner.swf\">\r\n<EMBED SRC=\"inner.swf\">\r\n</OBJECT>"_s
            << e
            << u"<OBJECT TYPE=video/x CLASSID=outer ID=\"o1\" onerror=\"e()\">\r\n"
               "  <PARAM NAME=\"src\" VALUE=\"a b.avi\">\r\n<OBJECT DATA=\"inner.swf\">\r\n<EMBED SRC=\"inner.swf\">\r\n"
               "</OBJECT>\r\n"_s;
    }

    // The same steps as applet(), with the fields compared first being those the OBJECT rows vary
    // most.
    void object()
    {
        QFETCH(QString, element);
        QFETCH(TObjectFields, fields);
        QFETCH(QString, written);
        const TObjectFields read = ReadObjectElement(element);
        QCOMPARE(read.ClassId, fields.ClassId);
        QCOMPARE(read.Type, fields.Type);
        QCOMPARE(read.TabIndex, fields.TabIndex);
        QCOMPARE(read.Kept, fields.Kept);
        QCOMPARE(read.Body.Rest, fields.Body.Rest);
        TObjectFields expected = fields;
        expected.Read = read.Read;
        QVERIFY(read == expected);
        QCOMPARE(WriteObject(read), written);
        QVERIFY(ReadObjectElement(written) == read);
    }

    void oneFieldChanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        // The quotes, the leading zero and the value given to mayscript are there to show whether
        // an untouched attribute keeps its spelling when another one changes.
        const QString applet = u"<applet code='Clock.class' archive=clock.jar width=\"0150\" height=80 align=left mayscript=\"true\">"_s;
        // The new width is written plainly as WIDTH=300, while ALIGN=left and MAYSCRIPT="true"
        // return as they were read. In the next row the width is untouched and keeps its "0150".
        QTest::newRow("applet width") << applet << u"Width"_s
                                      << u"<APPLET CODE=\"Clock.class\" ALIGN=left WIDTH=300 HEIGHT=80 MAYSCRIPT=\"true\" archive=clock.jar>"_s;
        QTest::newRow("applet alignment") << applet << u"Align"_s
                                          << u"<APPLET CODE=\"Clock.class\" ALIGN=right WIDTH=\"0150\" HEIGHT=80 MAYSCRIPT=\"true\" archive=clock.jar>"_s;
        // The width of 100% does not fit the field, so it is kept in lower case behind the known
        // attributes, whichever field is changed.
        const QString object = u"<object data=\"map.svg\" type=\"image/svg+xml\" border=\"0\" width=\"100%\" align=Middle class=map>"_s;
        QTest::newRow("object border") << object << u"Border"_s
                                       << u"<OBJECT TYPE=\"image/svg+xml\" DATA=\"map.svg\" ALIGN=Middle BORDER=2 width=\"100%\" class=map>"_s;
        QTest::newRow("object name") << object << u"Name"_s
                                     << u"<OBJECT TYPE=\"image/svg+xml\" NAME=\"m\" DATA=\"map.svg\" ALIGN=Middle BORDER=\"0\" width=\"100%\" class=map>"_s;
    }

    void oneFieldChanged()
    {
        QFETCH(QString, element);
        QFETCH(QString, field);
        QFETCH(QString, written);
        // The row's text decides which kind it is. The test is case-sensitive, so an applet row
        // has to begin with a lower-case "<applet" or it would be read as an OBJECT.
        if (element.startsWith(u"<applet"_s)) {
            // The rows hold a start tag alone; the end tag is added to make a complete element for
            // the reader.
            TAppletFields f = ReadAppletElement(element + u"</applet>"_s);
            if (field == u"Width"_s)
                f.Width = u"300"_s;
            else
                f.Align = 4;
            // The start tag is compared by itself, without handlers or a body, so the expected
            // text has no line breaks.
            QCOMPARE(BuildAppletTag(f, QString()), written);
        } else {
            TObjectFields f = ReadObjectElement(element + u"</object>"_s);
            if (field == u"Border"_s)
                f.Border = u"2"_s;
            else
                f.Name = u"m"_s;
            QCOMPARE(BuildObjectTag(f, QString()), written);
        }
    }

    void paramLines()
    {
        // A double quote in a value would end the attribute early, so it is written as &quot;.
        QCOMPARE(ParamLine(u"text"_s, u"say \"hi\""_s), u"<PARAM NAME=\"text\" VALUE=\"say &quot;hi&quot;\">"_s);
        QCOMPARE(ParamName(u"<param name=speed value='a b'>"_s), u"speed"_s);
        QCOMPARE(ParamValue(u"<param name=speed value='a b'>"_s), u"a b"_s);
        // A PARAM without VALUE gives an empty string, the same as an empty value would.
        QCOMPARE(ParamValue(u"<PARAM NAME=x>"_s), QString());
    }

    void alignment()
    {
        // The position in this list is the item number the dialog uses. The empty word at 3 is the
        // choice that writes no ALIGN.
        const QStringList words{u"bottom"_s, u"middle"_s, u"top"_s, QString(), u"right"_s,
                                u"texttop"_s, u"absmiddle"_s, u"absbottom"_s, u"baseline"_s};
        for (int i = 0; i < words.size(); ++i) {
            QCOMPARE(AlignWord(i), words.at(i));
            // The way back is tested in capitals, since the word may be written in any case. The
            // default item has no word to look up here; "Left" is tried for it below.
            if (i != DefaultAlignItem)
                QCOMPARE(AlignItem(words.at(i).toUpper()), i);
        }
        QCOMPARE(AlignItem(u"Left"_s), DefaultAlignItem);
        // A word that matches no item gives -1, which keeps it apart from the default choice.
        QCOMPARE(AlignItem(u"center"_s), -1);
    }

    void previewPage()
    {
        // The ">" in the code must not end the tag, and the "&" of the parameter must stay raw in
        // the PARAM line but be escaped in the visible text. There is no HEIGHT, and the box drawn
        // is 240 pixels high.
        TAppletFields f = ReadAppletElement(u"<APPLET CODE=\"t>1.class\" WIDTH=200><PARAM NAME=\"a\" VALUE=\"x&y\"></APPLET>"_s);
        const QString tag = BuildAppletTag(f, QString());
        QCOMPARE(AppletPreviewPage(f, tag, false),
                 u"<HTML><BODY>\r\n<APPLET CODE=\"t>1.class\" WIDTH=200>\r\n<PARAM NAME=\"a\" VALUE=\"x&y\">\r\n"
                 "<DIV STYLE=\"width:200px;height:240px;overflow:auto;box-sizing:border-box;border:1px solid #808080;"
                 "background:#F0F0F0;color:#000000;font:12px sans-serif;padding:6px\">\r\n"
                 "<B>t&gt;1.class</B><BR>\r\nThe class file is not beside the page.<BR>\r\na = x&amp;y<BR>\r\n"
                 "</DIV>\r\n</APPLET></BODY></HTML>\r\n"_s);
        // The last argument just selects the sentence about the class file.
        QVERIFY(AppletPreviewPage(f, tag, true).contains(u"The class file is beside the page."_s));
    }
};

TAVRION_TEST_MAIN(TestObjectTags)
#include "tst_objecttags.moc"
