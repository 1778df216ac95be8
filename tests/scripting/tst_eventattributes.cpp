// The event attributes without the dialog: the text an element dialog puts
// into its tag, the handlers read back from a tag, and the texts of the
// function generator.

#include "TestSupport.h"

#include "scripting/EventAttributes.h"

#include <QRegularExpression>

#include <map>

using Codes = std::map<int, QString>;
// Lets a QVariant carry the map through the test tables. The alias is needed because the comma in
// std::map<int, QString> would split the macro's argument.
Q_DECLARE_METATYPE(Codes)

namespace {

// Events missing from the map keep their default, empty code. The codes are stored by event
// number, so the order in which a row lists them is lost here.
TEventCodes Filled(const Codes &C)
{
    TEventCodes codes;
    for (const auto &[id, code] : C)
        codes[size_t(id)] = code;
    return codes;
}

// Whether "function " + Header + " {}" is a declaration JavaScript reads: a
// name, then a parameter list of distinct identifiers, none of them a
// reserved word.
bool IsDeclarationHeader(const QString &Header)
{
    // Group 1 is the name and group 2 the parameter list. Neither may hold a parenthesis, so a
    // nested call such as "f(g(1))" fails.
    static const QRegularExpression shape(QStringLiteral("^([A-Za-z_$][A-Za-z0-9_$]*)\\(([^()]*)\\)$"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    static const QStringList reserved = QStringLiteral(
        "break case catch class const continue debugger default delete do else enum export extends false finally for "
        "function if import in instanceof new null return super switch this throw true try typeof var void while with "
        "yield let static implements interface package private protected public await eval arguments").split(u' ');
    const QRegularExpressionMatch m = shape.match(Header);
    if (!m.hasMatch() || reserved.contains(m.captured(1)))
        return false;
    // Handled before the split, since splitting an empty string yields one empty part, which would
    // fail the identifier check.
    if (m.captured(2).isEmpty())
        return true;
    QStringList seen;
    for (const QString &p : m.captured(2).split(u',')) {
        // Blanks are not trimmed: "f(a, b)" gives the part " b" and is refused, so a header must
        // come without blanks.
        if (!identifier.match(p).hasMatch() || reserved.contains(p) || seen.contains(p))
            return false;
        seen << p;
    }
    return true;
}

} // namespace

// These tests call the scripting functions with plain strings and need no window. EventAttributes
// and ReadEventCode are the two directions between codes and tag text; FunctionHeader,
// FunctionCall and FunctionSkeleton make the declaration, the handler's call and the script block
// from what was typed.
class TestEventAttributes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void attributes_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<QString>("text");
        // No codes give an empty string, without even a blank, so the result can be appended to a
        // tag as it is. Otherwise each attribute brings its own leading blank.
        QTest::newRow("none") << Codes{} << "";
        QTest::newRow("one") << Codes{{evClick, "alert('x')"}} << " onClick=\"alert('x')\"";
        // Listed backwards on purpose: the order of the output comes from EventAttributes and not
        // from the order in which codes are given.
        QTest::newRow("in the dialog's order") << Codes{{evUnload, "u()"}, {evLoad, "l()"}, {evClick, "c()"}}
                                               << " onClick=\"c()\" onLoad=\"l()\" onUnload=\"u()\"";
        QTest::newRow("key up with a small u") << Codes{{evKeyup, "k()"}} << " onKeyup=\"k()\"";
        // A bare double quote would end the attribute's value early, so it is written as &quot;.
        QTest::newRow("a quote in the code") << Codes{{evMouseOver, "say(\"hi\")"}}
                                             << " onMouseOver=\"say(&quot;hi&quot;)\"";
        QTest::newRow("first and last") << Codes{{evAbort, "a"}, {evUnload, "b"}} << " onAbort=\"a\" onUnload=\"b\"";
    }

    void attributes()
    {
        QFETCH(Codes, codes);
        QFETCH(QString, text);
        QCOMPARE(scripting::EventAttributes(Filled(codes)), text);
    }

    void eventTable()
    {
        // Each event is found by its attribute in any case; the radio
        // buttons keep their own spelling.
        for (int i = 0; i < EventCount; ++i) {
            const auto &info = scripting::EventInfo(TEventId(i));
            // Upper-casing the name proves that the lookup ignores case. Getting i back also
            // proves that no earlier event answers to the same attribute.
            QCOMPARE(scripting::FindEvent(QString::fromLatin1(info.Attribute).toUpper()), i);
        }
        QCOMPARE(scripting::FindEvent(QStringLiteral("onkeyup")), int(evKeyup));
        // Control is the spelling on the radio button, Attribute the one written into tags; for
        // this event they differ, "onKeyUp" against "onKeyup".
        QCOMPARE(QLatin1String(scripting::EventInfo(evKeyup).Control), QLatin1String("onKeyUp"));
        QCOMPARE(QLatin1String(scripting::EventInfo(evDragDrop).Control), QLatin1String("onDragdrop"));
        QCOMPARE(scripting::FindEvent(QStringLiteral("onWhatever")), -1);
    }

    void readCode_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("code");
        QTest::newRow("quoted") << "<BODY onLoad=\"init()\">" << int(evLoad) << "init()";
        QTest::newRow("any case") << "<body ONLOAD=\"a\">" << int(evLoad) << "a";
        // A > inside a closed quote belongs to the code and does not end the tag.
        QTest::newRow("a > in the code") << "<HR onClick=\"if (a > b) go()\">" << int(evClick) << "if (a > b) go()";
        // Without quotes the value ends at the first blank, so SIZE is not taken along.
        QTest::newRow("unquoted") << "<HR onclick=go() SIZE=2>" << int(evClick) << "go()";
        QTest::newRow("absent") << "<HR SIZE=2>" << int(evClick) << "";
        // The name must begin where an attribute begins; the match inside "xonLoad" is passed over
        // and the search goes on to the real one.
        QTest::newRow("not inside a longer name") << "<BODY xonLoad=\"a\" onLoad=\"b\">" << int(evLoad) << "b";
        QTest::newRow("unload is not load") << "<BODY onUnload=\"u()\">" << int(evLoad) << "";
        QTest::newRow("empty") << "<BODY onLoad=\"\" onClick=\"c\">" << int(evLoad) << "";
        // When the closing quote is missing the value stops at the >, which gives "a b" and leaves
        // out the text behind the tag.
        QTest::newRow("quote never closed") << "<BODY onLoad=\"a b> x" << int(evLoad) << "a b";
        // With neither a closing quote nor a > there is no end to trust, and the result is empty.
        QTest::newRow("quote never closed nor the tag") << "<BODY onLoad=\"a b" << int(evLoad) << "";
        QTest::newRow("the name at the very end") << "<BODY onLoad=" << int(evLoad) << "";
        // Values have to be skipped as a whole: a plain search would stop at x.onClick=f inside
        // the first handler and return the wrong code.
        QTest::newRow("a name inside another handler's code") << "<HR onMouseOver=\"x.onClick=f\" onClick=\"g()\">"
                                                              << int(evClick) << "g()";
        QTest::newRow("a name inside a single-quoted value") << "<IMG ALT='onLoad=no' onLoad=yes>" << int(evLoad)
                                                             << "yes";
        QTest::newRow("a name inside a value only") << "<HR TITLE=\"onClick=x\">" << int(evClick) << "";
        // After a comma the next quoted text still belongs to FACE, so the name in it is no
        // attribute.
        QTest::newRow("a name inside a list of values") << "<FONT FACE=\"A\", \"onClick=x\">" << int(evClick) << "";
        // The = before the closing quote of "B=" must not be read as an attribute's equals sign,
        // or the text up to the next quote would pass for a value and the real onClick would be
        // lost.
        QTest::newRow("after a list whose value ends in =")
            << "<FONT FACE=\"A\",\"B=\" onClick=\"c()\">" << int(evClick) << "c()";
        QTest::newRow("over lines") << "<HR onClick=\"a();\r\nb()\">" << int(evClick) << "a();\r\nb()";
        // Longer than the 255 characters that can be typed into the event dialog, so reading must
        // not apply that limit.
        const QString handler(300, u'x');
        QTest::newRow("a long handler stays whole") << "<HR onMouseOver=\"" + handler + "\">" << int(evMouseOver)
                                                    << handler;
    }

    void readCode()
    {
        QFETCH(QString, tag);
        QFETCH(int, event);
        QFETCH(QString, code);
        QCOMPARE(scripting::ReadEventCode(tag, TEventId(event)), code);
    }

    void readCodesClearsTheAbsent()
    {
        TEventCodes codes;
        codes[evClick] = QStringLiteral("old");
        codes[evLoad] = QStringLiteral("kept: not asked for");
        // The list decides what is touched: onClick is listed but absent and gets emptied,
        // onMouseOut is filled, and onLoad is not listed and keeps its old code.
        scripting::ReadEventCodes(QStringLiteral("<HR onMouseOut=\"o()\">"), {evClick, evMouseOut}, codes);
        QCOMPARE(codes[evClick], QString());
        QCOMPARE(codes[evMouseOut], QStringLiteral("o()"));
        QCOMPARE(codes[evLoad], QStringLiteral("kept: not asked for"));
    }

    void written_then_read()
    {
        // What the dialogs write reads back the same.
        TEventCodes codes;
        codes[evClick] = QStringLiteral("if (a > b) say(\"x\")");
        codes[evKeyup] = QStringLiteral("k(1, 2)");
        const QString tag = QLatin1String("<HR") + scripting::EventAttributes(codes) + u'>';
        TEventCodes back;
        scripting::ReadEventCodes(tag, scripting::PointerEvents(), back);
        // Reading does not turn &quot; back into a quote. The code therefore differs from what was
        // stored, but writing it again gives the same tag, without a second round of escaping.
        QCOMPARE(back[evClick], QStringLiteral("if (a > b) say(&quot;x&quot;)"));
        // A second read into the same codes adds this event and leaves onClick as it was, so both
        // are there for the final comparison.
        scripting::ReadEventCodes(tag, {evKeyup}, back);
        QCOMPARE(back[evKeyup], QStringLiteral("k(1, 2)"));
        QCOMPARE(QLatin1String("<HR") + scripting::EventAttributes(back) + u'>', tag);
    }

    void functionHeader_data()
    {
        // The header a declaration is written with ("" when there is no name
        // to declare) and the call the handler keeps.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("call");
        QTest::newRow("blanks go") << "calc (a, b)" << "calc(a,b)" << "calc (a, b)";
        QTest::newRow("bare name") << "init" << "init()" << "init()";
        // Blanks inside a name are dropped too, and the call follows suit so that it matches the
        // declared function.
        QTest::newRow("bare name with a blank") << "my func" << "myfunc()" << "myfunc()";
        // "this" cannot name a parameter, so the declaration gets arg1 while the call still passes
        // this.
        QTest::newRow("this") << "checkName(this)" << "checkName(arg1)" << "checkName(this)";
        QTest::newRow("fields of a form") << "calculation(formu1.subtotal, formu1.taxes)" << "calculation(arg1,arg2)"
                                          << "calculation(formu1.subtotal, formu1.taxes)";
        QTest::newRow("the dialog's example") << "calculation (formu1.subtotal, formu1.taxes)" << "calculation(arg1,arg2)"
                                              << "calculation (formu1.subtotal, formu1.taxes)";
        QTest::newRow("a string and a number") << "f(\"x\", 3)" << "f(arg1,arg2)" << "f(\"x\", 3)";
        // Commas and parentheses inside either kind of quotes are text; counting them would give
        // more than two arguments or end the list early.
        QTest::newRow("a string with a comma and a parenthesis") << "say (\"a, b)\", 'c,(')" << "say(arg1,arg2)"
                                                                 << "say (\"a, b)\", 'c,(')";
        // Only commas outside inner brackets separate arguments: the call, the array and the
        // object count as one each, and the plain name x is kept.
        QTest::newRow("calls and arrays inside") << "f(g(1, 2), [3, 4], {a: 1, b: 2}, x)" << "f(arg1,arg2,arg3,x)"
                                                 << "f(g(1, 2), [3, 4], {a: 1, b: 2}, x)";
        // A replacement name starts from the argument's position and moves on while it is taken.
        // The second a would be arg2, but that name is typed further on, so it becomes arg3; the 1
        // in fourth place becomes arg4.
        QTest::newRow("names kept, repeats renamed") << "g(a, a, arg2, 1)" << "g(a,arg3,arg2,arg4)" << "g(a, a, arg2, 1)";
        QTest::newRow("reserved words") << "h(new Date(), true, null, typeof x)" << "h(arg1,arg2,arg3,arg4)"
                                        << "h(new Date(), true, null, typeof x)";
        // The leading return is no part of the function's name, yet it has to stay in the handler.
        QTest::newRow("a returned call") << "return check(this.form, mode)" << "check(arg1,mode)"
                                         << "return check(this.form, mode)";
        // A function declaration cannot have a dotted name, so only the part after the last dot is
        // declared.
        QTest::newRow("a method") << "window.go(1)" << "go(arg1)" << "window.go(1)";
        QTest::newRow("no arguments") << "start( )" << "start()" << "start( )";
        // The header gets its closing parenthesis, but the call is handed back exactly as typed.
        QTest::newRow("half a parenthesis is closed") << "f(a" << "f(a)" << "f(a";
        QTest::newRow("nothing typed") << "" << "" << "";
        QTest::newRow("no name") << "(a)" << "" << "(a)";
        // An empty header tells the caller that there is nothing to declare; FunctionCall is not
        // checked for such rows.
        QTest::newRow("a reserved name") << "if(a)" << "" << "if(a)";
        QTest::newRow("a bare number") << "12" << "" << "";
    }

    void functionHeader()
    {
        QFETCH(QString, typed);
        QFETCH(QString, header);
        QFETCH(QString, call);
        QCOMPARE(scripting::FunctionHeader(typed), header);
        if (!header.isEmpty()) {
            // A check independent of the table: it also catches a row whose expected header would
            // not be valid JavaScript.
            QVERIFY2(IsDeclarationHeader(header), qPrintable(header));
            QCOMPARE(scripting::FunctionCall(typed), call);
        }
    }

    void skeleton()
    {
        const QString s = scripting::FunctionSkeleton(QStringLiteral("init()"), QString());
        // An empty body still leaves a blank line between the braces, giving the caret a place to
        // go.
        QCOMPARE(s, QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!-- begin script\r\nfunction init() {\r\n\r\n}\r\n"
                                   "//  End script -->\r\n</SCRIPT>\r\n"));
        // The body's end lies before the line break that precedes the closing brace, so text
        // inserted there stays on a line of its own.
        QCOMPARE(s.mid(scripting::FunctionBodyEnd(s), 3), QStringLiteral("\r\n}"));
        const QString body = scripting::FunctionSkeleton(QStringLiteral("f()"), QStringLiteral("a();\r\nb();"));
        QVERIFY(body.contains(QLatin1String("function f() {\r\na();\r\nb();\r\n}\r\n")));
        QVERIFY(body.left(scripting::FunctionBodyEnd(body)).endsWith(QLatin1String("b();")));
    }
};

TAVRION_TEST_MAIN(TestEventAttributes)
#include "tst_eventattributes.moc"
