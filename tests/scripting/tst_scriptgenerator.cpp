// The library's writer over documents: each page's whole resulting text, the
// BODY tag merge, the undo steps, the refusals that keep the dialog open and
// a missing template.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"
#include "scripting/ScriptGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace platform;
using namespace scripting;
using namespace testsupport;

// Lets a TScriptInputs travel in a QVariant, which addColumn and QFETCH need for the "inputs"
// columns. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(scripting::TScriptInputs)

namespace {

// Line feeds written as the editor's CR LF.
QString L(const char *Text) { return QString::fromLatin1(Text).replace(QLatin1String("\n"), QLatin1String("\r\n")); }

// A program folder whose templates are one line each: their name, or for the
// libraries tested for presence their signature. ban2.scr ends with a bare
// LF, temps2.scr holds CR line ends only.
QString FixtureFolder()
{
    // Static, so the files are written on the first call and later calls return the same path. It
    // is set before the lambda runs, because the lambda builds its file names from it. Tests that
    // share the folder must leave its files as they are.
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    folder = NewFolder(QStringLiteral("program")) + u'/';
    QDir().mkpath(folder + QStringLiteral("EScripts/jscript"));
    // A lambda returning void, because QVERIFY leaves the enclosing function by a plain return,
    // which FixtureFolder could not do with its QString result. A failed open therefore ends just
    // that one write, and the test is marked as failed.
    auto write = [](const QString &Name, const QByteArray &Bytes) {
        QFile f(folder + QStringLiteral("EScripts/jscript/") + Name + QStringLiteral(".scr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    };
    // The content repeats the file's name, so an expected page shows which template went in and at
    // which place.
    for (const char *name : {"ban1", "ban3", "ban4", "ban5", "ban6", "temps1", "temps3", "temps4", "date1", "date2",
                             "date3", "date4", "date5", "News", "pub", "Pswd"})
        write(QLatin1String(name), QByteArray("<S>") + name + "</S>\r\n");
    write(QStringLiteral("ban2"), "<S>ban2</S>\n");
    write(QStringLiteral("temps2"), "<S>\rtemps2\r</S>");
    // Libraries that must go in once are recognised by their signature. With a bare name as
    // content, the writer could not find its own earlier insertion in the document.
    write(QStringLiteral("degrade"), QByteArray("<S>") + GradationSignature + "</S>\r\n");
    write(QStringLiteral("version"), QByteArray("<S>") + VersionSignature + "</S>\r\n");
    write(QStringLiteral("fenetre"), QByteArray("<S>") + NoteSignature + "</S>\r\n");
    write(QStringLiteral("flash"), QByteArray("<S>") + FlashSignature + "</S>\r\n");
    return folder;
}

// An empty HEAD and a BODY with the caret on a line of its own: the template, the handlers and the
// markup each land in a different place.
const char *const Page = "<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n|\n</BODY>\n</HTML>";

// Sets the page and leaves the other fields at the defaults of TScriptInputs. Expected texts rely
// on those defaults, such as the banner delay of 100 and the field width of 40.
TScriptInputs On(int P)
{
    TScriptInputs in;
    in.Page = P;
    return in;
}

// The French words of the names in Text: every identifier is split at its
// case changes ("startTime2" is "start", "time", "2") and each part looked
// up, so that a French name hides neither in a longer one nor behind a digit.
QStringList FrenchWords(const QString &Text)
{
    // Lower case, since the parts are lowered before the lookup, and without accents, since the
    // identifier pattern takes ASCII letters only.
    static const QStringList french = {
        "affiche", "afficher", "attente", "banniere", "blancs", "caracteres", "chiffres", "couleur", "creer",
        "debute", "degrade", "delai", "depart", "deux", "etape", "etapes", "fenetre", "fin", "fond", "heure",
        "largeur", "lettre", "liens", "liste", "maintenant", "mois", "mot", "multiligne", "navigateur", "nouv",
        "passe", "police", "pub", "pubs", "taille", "temps", "texte", "typepolice"};
    QStringList found;
    static const QRegularExpression identifier(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    // Tried in this order: a word with or without a leading capital, a run of capitals, a run of
    // digits. The lookahead gives the last capital of a run back to the word after it, so
    // "HTMLText" is "HTML" and "Text". Underscores match no part and simply separate.
    static const QRegularExpression part(QStringLiteral("[A-Z]?[a-z]+|[A-Z]+(?![a-z])|[0-9]+"));
    for (auto ids = identifier.globalMatch(Text); ids.hasNext();) {
        const QString id = ids.next().captured();
        for (auto parts = part.globalMatch(id); parts.hasNext();) {
            const QString word = parts.next().captured().toLower();
            // The whole identifier is reported, as that is what one has to search for, and just
            // once even if several of its parts are French.
            if (french.contains(word) && !found.contains(id))
                found << id;
        }
    }
    return found;
}

} // namespace

// The writer works on the main window's active document, so a test opens one with Document()
// before it calls Run. Write does this against the fixture templates; tests that need other
// templates set ProgramFolder themselves and build the generator on their own.
class TestScriptGenerator : public MainWindowTest
{
    Q_OBJECT

private:
    // Runs the writer on a document as Marked shows it; the text it leaves.
    QString Write(const QString &Marked, TScriptInputs &In, TScriptResult *Result = nullptr)
    {
        f->ProgramFolder = FixtureFolder();
        TMDIChild *c = Document(Marked);
        TScriptGenerator g(f);
        // In is handed on by reference, so what Run changes in the inputs reaches the caller of
        // Write; escapedTextsGoBackToTheDialog depends on it.
        const TScriptResult r = g.Run(In);
        if (Result)
            *Result = r;
        return c->Memo1->Text();
    }

private Q_SLOTS:
    void escapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("flat");
        // A double quote becomes an escaped single one, because the text ends up in a JavaScript
        // string in single quotes, inside an HTML attribute in double quotes.
        QTest::newRow("both quotes") << "say \"hi\" it's" << "say \\'hi\\' it\\'s" << "say \"hi\" it's";
        // EscapeQuotes leaves line breaks alone. FlattenLineBreaks turns a line feed into a blank
        // and drops a carriage return, so CR LF gives one blank and the lone CR between c and d
        // gives none.
        QTest::newRow("line breaks") << "a\r\nb\nc\rd" << "a\r\nb\nc\rd" << "a b cd";
        QTest::newRow("plain") << "abc" << "abc" << "abc";
    }

    void escapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(QString, flat);
        QCOMPARE(scripting::EscapeQuotes(text), escaped);
        QCOMPARE(FlattenLineBreaks(text), flat);
        // Paths keep both kinds of quote, as a changed character would name another file: the
        // single one gets a backslash, the double one becomes an entity. This does not depend on
        // the row.
        QCOMPARE(JsPathText(QStringLiteral("a'b\"c")), QStringLiteral("a\\'b&quot;c"));
    }

    void bodyMerge_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("merged");
        QTest::newRow("no handlers") << "<BODY>" << "<BODY onLoad=\"s()\" onUnload=\"e()\">";
        // Code already in the handler is kept and the new call goes in front of it, right after
        // the opening quote. The name is matched in either case and keeps its spelling. The tag
        // has no unload handler, so that one is added whole before the closing bracket.
        QTest::newRow("onload holding code") << "<body onload=\"init()\" bgcolor=red>"
                                             << "<body onload=\"S;init()\" bgcolor=red onUnload=\"e()\">";
        QTest::newRow("both handlers") << "<BODY onLoad=\"a()\" ONUNLOAD=\"b()\">"
                                       << "<BODY onLoad=\"S;a()\" ONUNLOAD=\"E;b()\">";
        // A handler is recognised by its name, equals sign and opening quote. Without the quote
        // there is no place to put the call, so the tag is treated as having no handler.
        QTest::newRow("onload without quotes gets a second one")
            << "<BODY onLoad=a()>" << "<BODY onLoad=a() onLoad=\"s()\" onUnload=\"e()\">";
        QTest::newRow("over lines") << "<BODY\r\n TEXT=black\r\n onLoad=\"x()\">"
                                    << "<BODY\r\n TEXT=black\r\n onLoad=\"S;x()\" onUnload=\"e()\">";
    }

    void bodyMerge()
    {
        QFETCH(QString, tag);
        QFETCH(QString, merged);
        // S; and E; are the short forms for a handler that exists, the two longer texts the whole
        // attributes for one that does not. The second comparison builds its expectation from a
        // merge without unload text: the closing bracket comes off, " U" is added unless the tag
        // itself has a quoted unload handler, and the bracket goes back on.
        QCOMPARE(MergeBodyEvents(tag, QStringLiteral("S;"), QStringLiteral(" onLoad=\"s()\""), QStringLiteral("E;"),
                                 QStringLiteral(" onUnload=\"e()\"")),
                 merged);
        // A call that reads like a handler is not taken for one.
        QCOMPARE(MergeBodyEvents(tag, QString(), QStringLiteral(" onLoad=\"ONUNLOAD=\""), QString(), QStringLiteral(" U")),
                 MergeBodyEvents(tag, QString(), QStringLiteral(" onLoad=\"ONUNLOAD=\""), QString(), QString())
                         .chopped(1)
                     + (tag.contains(QLatin1String("ONUNLOAD=\""), Qt::CaseInsensitive) ? QString() : QStringLiteral(" U"))
                     + u'>');
    }

    void templateText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << true << QString();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << true << QStringLiteral("a\r\nb\r\n");
        // Whatever line ends come in, the text leaves with CR LF, and a last line without an end
        // gets one. Empty input stays empty and gains no line.
        QTest::newRow("LF, no last end") << QByteArray("a\nb") << true << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("CR only") << QByteArray("a\rb\r") << true << QStringLiteral("a\r\nb\r\n");
        // The length is given because the array would otherwise end at the zero byte and the row
        // would test a plain "a". Refused input leaves the text empty.
        QTest::newRow("binary") << QByteArray("a\0b", 3) << false << QString();
        // The single byte E9 is an e with an acute accent in Windows-1252. Read as UTF-8 it would
        // be an incomplete sequence.
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9") << true << QStringLiteral("caf\u00e9\r\n");
        // Five megabytes of harmless letters, so it can only be the size that gets it refused.
        QTest::newRow("huge") << QByteArray(5 * 1024 * 1024, 'x') << false << QString();
    }

    void templateText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QString t;
        QCOMPARE(TemplateText(bytes, t), ok);
        QCOMPARE(t, text);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<TScriptInputs>("inputs");
        QTest::addColumn<QString>("result");

        // Display 0 with behaviour 0 gives banner 1, and that digit runs through the template, the
        // variables, the form and the timer. The double quotes around "you" come out as escaped
        // single quotes, so they end neither the string nor the attribute.
        TScriptInputs banner = On(spBanner);
        banner.BannerText = QStringLiteral("Hi \"you\"");
        QTest::newRow("banner in a text box")
            << L(Page) << banner
            << L("<HTML>\n<HEAD>\n<S>ban1</S>\n</HEAD>\n<BODY onLoad=\"bannerText1='Hi \\'you\\''; banner1(100);\" "
                 "onUnload=\"clearTimeout(bannerTimer1)\">\n<FORM NAME=\"bannerForm1\">\n<INPUT TYPE=\"text\" NAME=\"bannerField1\" "
                 "SIZE=\"40\"><BR>\n</FORM>\n\n</BODY>\n</HTML>");

        // Display 1 with behaviour 1 gives banner 5. It writes to the status bar, so no form goes
        // in at the caret. The template goes directly before the closing HEAD tag, and the banner
        // call runs ahead of the page's own init().
        TScriptInputs status = On(spBanner);
        status.BannerText = QStringLiteral("a");
        status.BannerDisplay = 1;
        status.BannerBehaviour = 1;
        status.BannerDelay = 10;
        QTest::newRow("status bar banner, lower-case BODY over lines with code in onload")
            << L("<html><head></head>\n<body bgcolor=\"#FFFFFF\"\n onload=\"init()\">|\n</body></html>") << status
            << L("<html><head><S>ban5</S>\n</head>\n<body bgcolor=\"#FFFFFF\"\n onload=\"bannerText5='a'; banner5(10);init()\" "
                 "onUnload=\"clearTimeout(bannerTimer5)\">\n</body></html>");

        // The file ban2.scr ends in a bare line feed, yet the page must receive CR LF. The BODY
        // tag here has no end tag, which the merge does not need.
        TScriptInputs drag = On(spBanner);
        drag.BannerText = QStringLiteral("x");
        drag.BannerBehaviour = 1;
        drag.BannerWidth = 12;
        QTest::newRow("template with a bare line feed")
            << L("<HEAD></HEAD><BODY>|") << drag
            << L("<HEAD><S>ban2</S>\n</HEAD><BODY onLoad=\"bannerText2='x'; banner2(100);\" onUnload=\"clearTimeout(bannerTimer2)\">"
                 "<FORM NAME=\"bannerForm2\">\n<INPUT TYPE=\"text\" NAME=\"bannerField2\" SIZE=\"12\"><BR>\n</FORM>\n");

        // Without a HEAD the template goes in at the caret, after the form. The sample text sets
        // the field size: 8 characters give 12, while the 5 characters of the next row give 9.
        TScriptInputs time = On(spTimeDate);
        time.StyleIndex = 0;
        time.StyleText = QStringLiteral("HH:MM:SS");
        QTest::newRow("time of 8 characters, no HEAD")
            << L("<BODY>\n|\n</BODY>") << time
            << L("<BODY onLoad=\"startTime1(1000)\" onUnload=\"clearTimeout(timeTimer1)\">\n<FORM NAME=\"timeForm1\">\n"
                 "<INPUT TYPE=\"text\" NAME=\"time\" SIZE=\"12\"><BR></FORM>\n<S>temps1</S>\n\n</BODY>");

        // The carriage returns inside temps2.scr become full line ends, so its one run of bytes
        // arrives as three lines.
        TScriptInputs time5 = On(spTimeDate);
        time5.StyleIndex = 1;
        time5.StyleText = QStringLiteral("HH:MM");
        QTest::newRow("time of 5 characters, template with CR ends")
            << L(Page) << time5
            << L("<HTML>\n<HEAD>\n<S>\ntemps2\n</S>\n</HEAD>\n<BODY onLoad=\"startTime2(1000)\" "
                 "onUnload=\"clearTimeout(timeTimer2)\">\n<FORM NAME=\"timeForm2\">\n<INPUT TYPE=\"text\" NAME=\"time\" "
                 "SIZE=\"9\"><BR>\n</FORM>\n\n</BODY>\n</HTML>");

        // With no BODY tag there is nowhere to put the start call, and the page gets just the
        // template and the form. The 13 characters of the sample give a field size of 18.
        TScriptInputs date = On(spTimeDate);
        date.DateStyle = true;
        date.StyleIndex = 0;
        date.StyleText = QStringLiteral("DD month YYYY");
        QTest::newRow("date without BODY")
            << L("<HEAD>\n</HEAD>\n|") << date
            << L("<HEAD>\n<S>date1</S>\n</HEAD>\n<FORM NAME=\"dateForm1\">\n<INPUT TYPE=\"text\" NAME=\"date\" "
                 "SIZE=\"18\"><BR></FORM>\n");

        // The title becomes a first option with an empty value, which is why the button checks
        // that selectedIndex is not 0 before it goes anywhere. The target turns the plain location
        // into that of the named frame. The quote in the second address is written as an entity,
        // or it would end the VALUE attribute.
        TScriptInputs menu = On(spUrlMenu);
        menu.ItemTexts = {QStringLiteral("One"), QStringLiteral("Two")};
        menu.ItemValues = {QStringLiteral("a.htm"), QStringLiteral("b\".htm")};
        menu.MenuTitle = QStringLiteral("--M--");
        menu.MenuTarget = QStringLiteral("main");
        QTest::newRow("URL menu, drop-down with a target")
            << L("<BODY>|</BODY>") << menu
            << L("<BODY><FORM>\n<SELECT NAME=\"urlMenu1\" SIZE=1>\n  <OPTION SELECTED VALUE=\"\">--M--\n"
                 "  <OPTION VALUE=\"a.htm\">One\n  <OPTION VALUE=\"b&quot;.htm\">Two\n</SELECT>\n"
                 "<INPUT TYPE=\"button\" VALUE=\"OK\" onClick=\"if (form.urlMenu1.selectedIndex != 0) "
                 "parent.frames['main'].location = form.urlMenu1.options[form.urlMenu1.selectedIndex].value; "
                 "else alert('Please choose from menu.')\">\n</FORM>\n</BODY>");

        // As a list box the menu has no title line: the first entry is selected and the button
        // needs no check for index 0. The plain word urlMenu1 in the text is enough to make this
        // one number 2, and the SELECT and the button's code must carry the same number.
        TScriptInputs list = menu;
        list.ListForm = true;
        list.MenuTarget.clear();
        list.MenuLines = 4;
        QTest::newRow("URL menu, list box, a urlMenu1 already there")
            << L("urlMenu1|") << list
            << L("urlMenu1<FORM>\n<SELECT NAME=\"urlMenu2\" SIZE=4>\n  <OPTION VALUE=\"a.htm\" SELECTED>One\n"
                 "  <OPTION VALUE=\"b&quot;.htm\">Two\n</SELECT>\n<BR><BR>\n<INPUT TYPE=\"button\" VALUE=\"OK\" "
                 "onClick=\"location = form.urlMenu2.options[form.urlMenu2.selectedIndex].value;\">\n</FORM>\n");

        // An empty menu writes nothing and still counts as done, as pages() expects Done of each
        // row. An empty image list is refused instead, see refusals_data.
        QTest::newRow("URL menu without items") << L("<BODY>|</BODY>") << On(spUrlMenu) << L("<BODY></BODY>");

        // The library goes into the HEAD and the call into a script block at the caret. The size 3
        // is the default of the inputs.
        TScriptInputs grad = On(spGradation);
        grad.GradationText = QStringLiteral("It's");
        grad.GradationFont = QStringLiteral("Arial");
        grad.GradationColour = 2;
        QTest::newRow("gradation")
            << L("<HEAD></HEAD>|") << grad
            << L("<HEAD><S>gradation(text, size, face, color)</S>\n</HEAD><SCRIPT LANGUAGE=\"JavaScript\">\n"
                 "<!-- begin script\ngradation('It\\'s',3,'Arial',2)\n//  End script -->\n</SCRIPT>\n");

        // The signature as plain text counts as the library being in, so no template is added
        // although the page has no HEAD either. The picture and the list share the number 2, since
        // the list's code sets the picture by name. The first entry is also the picture shown at
        // the start.
        TScriptInputs images = On(spImageList);
        images.ItemTexts = {QStringLiteral("Sea"), QStringLiteral("Sky")};
        images.ItemValues = {QStringLiteral("sea.gif"), QStringLiteral("sky.jpg")};
        images.ImageWidth = 100;
        images.ImageHeight = 50;
        QTest::newRow("image list, version already in")
            << L("browserAtLeast(netscape, explorer)\nimageList1|") << images
            << L("browserAtLeast(netscape, explorer)\nimageList1<FORM>\n<IMG NAME=\"imageListPicture2\" SRC=\"sea.gif\" "
                 "BORDER=0 WIDTH=100 HEIGHT=50>\n<SELECT NAME=\"imageList2\" SIZE=1 onChange =\"if "
                 "(browserAtLeast(3.0,4.0)) imageListPicture2.src=form.imageList2.options[form.imageList2.selectedIndex]."
                 "value;\">\n  <OPTION VALUE=\"sea.gif\">Sea\n  <OPTION VALUE=\"sky.jpg\">Sky\n</SELECT>\n</FORM>\n");

        // The given link tag is opened up again: handlers and target go in before its closing
        // bracket. The quote in the path is escaped in the handler's string but stays as it is in
        // SRC, which is a double-quoted attribute and no script.
        TScriptInputs roll = On(spRollover);
        roll.RolloverLink = QStringLiteral("<A HREF=\"next.htm\">");
        roll.OutImageFile = QStringLiteral("o'ut.gif");
        roll.OverImageFile = QStringLiteral("over.gif");
        roll.RolloverTarget = QStringLiteral("_top");
        roll.ImageWidth = 20;
        roll.ImageHeight = 10;
        QTest::newRow("rollover, a quote in a path")
            << L("<HEAD></HEAD>|") << roll
            << L("<HEAD><S>browserAtLeast(netscape, explorer)</S>\n</HEAD><A HREF=\"next.htm\" onMouseOver=\"if "
                 "(browserAtLeast(3.0,4.0))  rolloverImage1.src='over.gif' \" onMouseOut=\"rolloverImage1.src='o\\'ut.gif' \" "
                 "TARGET=\"_top\">\n<IMG NAME=\"rolloverImage1\" WIDTH=20 HEIGHT=10 BORDER=0 SRC=\"o'ut.gif\" "
                 "onLoad=\"preloadImage=new Image(0,0); preloadImage.src='over.gif'\"></A>\n");

        // The line break in the note becomes one blank, because a JavaScript string cannot run
        // over lines. The colour 255, 255, 0 is written as #FFFF00. The selected word is kept and
        // becomes the text of the link.
        TScriptInputs note = On(spNoteWindow);
        note.NoteText = QStringLiteral("Two\r\nlines");
        note.NoteFont = QStringLiteral("Arial");
        note.NoteImage = QStringLiteral("b.gif");
        note.NoteBackColour = QColor(255, 255, 0);
        QTest::newRow("note window around a selection")
            << L("<HEAD></HEAD>|word|") << note
            << L("<HEAD><S>showNote(message, backColor, backImage, textColor, fontFace, fontSize)</S>\n"
                 "</HEAD><A HREF=\"\" onClick=\"return showNote('Two lines','#FFFF00','b.gif','#000000','Arial',3)\">"
                 "word</A>");

        TScriptInputs news = On(spNewsBox);
        news.NewsText = QStringLiteral("A\nB");
        news.NewsColumns = 30;
        news.NewsRows = 5;
        QTest::newRow("news box")
            << L("<HEAD></HEAD>\n<BODY>|</BODY>") << news
            << L("<HEAD><S>News</S>\n</HEAD>\n<BODY onLoad=\"newsMessage='A B'; newsTicker(100);\" "
                 "onUnload=\"clearTimeout(newsTimer)\"><FORM NAME=\"newsForm\">\n<TEXTAREA NAME=\"newsBox\" WRAP=PHYSICAL "
                 "COLS=\"30\" ROWS=\"5\"></TEXTAREA>\n</FORM>\n</BODY>");

        // This page needs two libraries, its own first and the version test after it. The 10
        // seconds become 10000 milliseconds. Pictures and addresses are written as two arrays in
        // the same order, since rotateIndex picks the address that belongs to the picture on show.
        TScriptInputs pub = On(spRotatingImages);
        pub.ItemTexts = {QStringLiteral("1.gif"), QStringLiteral("2.gif"), QStringLiteral("3.gif")};
        pub.ItemValues = {QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("c.htm")};
        pub.RotateSeconds = 10;
        QTest::newRow("rotating images")
            << L("<HEAD></HEAD>\n<BODY>|</BODY>") << pub
            << L("<HEAD><S>pub</S>\n<S>browserAtLeast(netscape, explorer)</S>\n</HEAD>\n<BODY onLoad=\"if "
                 "(browserAtLeast(3.0,4.0)) {rotateImages=new MakeArray('1.gif','2.gif','3.gif'); showRotatingImage(rotateImages,10000);}\" "
                 "onUnload=\"clearTimeout(rotateTimer)\"><A HREF=\"a.htm\" onClick=\"rotateLinks=new "
                 "MakeArray('a.htm','b.htm','c.htm'); location=rotateLinks[rotateIndex]; return false\"><IMG NAME=\"rotateImage\" "
                 "SRC=\"1.gif\" WIDTH=\"320\" HEIGHT=\"240\" BORDER=\"0\"></A>\n</BODY>");

        QTest::newRow("screen flash")
            << L("<HEAD></HEAD>|") << On(spScreenFlash)
            << L("<HEAD><S>fade(red1, green1, blue1, red2, green2, blue2, steps)</S>\n</HEAD><SCRIPT LANGUAGE=\"JavaScript\">\n"
                 "<!-- begin script\nfade(255,255,255,0,0,0,64);\n//  End script -->\n</SCRIPT>\n");

        TScriptInputs pswd = On(spPassword);
        pswd.PasswordExtension = QStringLiteral(".htm");
        QTest::newRow("password")
            << L("<HEAD></HEAD>|") << pswd
            << L("<HEAD><S>Pswd</S>\n</HEAD><FORM NAME=\"passwordForm\">\n<INPUT TYPE=\"password\" NAME=\"password\" SIZE=24 "
                 "MAXLENGTH=40>\n<INPUT TYPE=\"button\" VALUE=\"Ok\" onClick=\"checkPassword('.htm')\">\n</FORM>\n");
    }

    void pages()
    {
        QFETCH(QString, document);
        QFETCH(TScriptInputs, inputs);
        QFETCH(QString, result);
        DialogScript script;
        // Starts as Stay, so the Done below must come from Run.
        TScriptResult r = TScriptResult::Stay;
        QCOMPARE(Write(document, inputs, &r), result);
        QCOMPARE(r, TScriptResult::Done);
        // The rows succeed without a question to the user, so a dialog here is a failure even if
        // the text is right.
        QCOMPARE(script.unexpected(), 0);
        // Each step undone in turn gives the document back.
        while (f->CanUndo())
            f->AnnulerBtnClick(nullptr);
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), Unmarked(document));
    }

    void escapedTextsGoBackToTheDialog()
    {
        TScriptInputs in = On(spBanner);
        in.BannerText = QStringLiteral("\"q\"");
        Write(L(Page), in);
        // Run writes the escaped text back into its inputs. They are not the same after a run as
        // before it.
        QCOMPARE(in.BannerText, QStringLiteral("\\'q\\'"));
    }

    void markupIsOneUndoStep_data()
    {
        QTest::addColumn<TScriptInputs>("inputs");
        TScriptInputs roll = On(spRollover);
        roll.RolloverLink = QStringLiteral("<A HREF=\"n.htm\">");
        roll.OutImageFile = QStringLiteral("a.gif");
        roll.OverImageFile = QStringLiteral("b.gif");
        QTest::newRow("rollover with a target") << roll;
        // newRow has already stored its own copy, so the change reaches the second row only.
        roll.RolloverTarget = QStringLiteral("_self");
        QTest::newRow("rollover without") << roll;
        TScriptInputs time = On(spTimeDate);
        QTest::newRow("time") << time;
    }

    void markupIsOneUndoStep()
    {
        QFETCH(TScriptInputs, inputs);
        // Every library is in already and there is no BODY: only the markup goes in.
        const QString doc = L("browserAtLeast(netscape, explorer)\n|");
        QVERIFY(Write(doc, inputs) != Unmarked(doc));
        f->AnnulerBtnClick(nullptr);
        if (inputs.Page == spTimeDate)
            f->AnnulerBtnClick(nullptr); // its template
        // After exactly this number of steps the document must be back and the undo list empty.
        // The time page takes two: with no HEAD its template goes in at the caret, as a step apart
        // from the form.
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), Unmarked(doc));
        QVERIFY(!f->CanUndo());
    }

    void librariesGoInOnce()
    {
        TScriptInputs in = On(spImageList);
        in.ItemTexts = {QStringLiteral("a")};
        in.ItemValues = {QStringLiteral("a.gif")};
        const QString first = Write(L("<HEAD></HEAD>|"), in);
        QCOMPARE(first.count(QLatin1String(VersionSignature)), 1);
        // A second generator on the same document, so what it knows of the library can come just
        // from the text. The library stays single while the list and its picture move on to number
        // 2.
        TScriptGenerator g(f);
        g.Run(in);
        const QString text = f->ActiveMDIChild()->Memo1->Text();
        QCOMPARE(text.count(QLatin1String(VersionSignature)), 1);
        QVERIFY(text.contains(QLatin1String("imageListPicture2")));
        QVERIFY(text.contains(QLatin1String("imageList2")));
    }

    void writtenNamesAreEnglish_data()
    {
        QTest::addColumn<TScriptInputs>("inputs");
        // Two displays by three behaviours give the six banners; BannerDigit puts the template's
        // digit into the row name, so a failure points to its file.
        for (int display = 0; display < 2; ++display)
            for (int behaviour = 0; behaviour < 3; ++behaviour) {
                TScriptInputs in = On(spBanner);
                in.BannerText = QStringLiteral("Hello");
                in.BannerDisplay = display;
                in.BannerBehaviour = behaviour;
                QTest::addRow("banner %d", BannerDigit(display, behaviour)) << in;
            }
        for (int style = 0; style < 4; ++style) {
            TScriptInputs in = On(spTimeDate);
            in.StyleIndex = style;
            QTest::addRow("time %d", style + 1) << in;
        }
        for (int style = 0; style < 5; ++style) {
            TScriptInputs in = On(spTimeDate);
            in.DateStyle = true;
            in.StyleIndex = style;
            QTest::addRow("date %d", style + 1) << in;
        }
        for (bool listForm : {false, true}) {
            TScriptInputs in = On(spUrlMenu);
            in.ItemTexts = {QStringLiteral("One")};
            in.ItemValues = {QStringLiteral("one.htm")};
            in.ListForm = listForm;
            QTest::addRow("URL menu%s", listForm ? " as a list" : "") << in;
        }
        TScriptInputs grad = On(spGradation);
        grad.GradationText = QStringLiteral("Hello");
        grad.GradationFont = QStringLiteral("Arial");
        QTest::newRow("gradation") << grad;
        TScriptInputs images = On(spImageList);
        images.ItemTexts = {QStringLiteral("Sea")};
        images.ItemValues = {QStringLiteral("sea.gif")};
        QTest::newRow("image list") << images;
        TScriptInputs roll = On(spRollover);
        roll.RolloverLink = QStringLiteral("<A HREF=\"next.htm\">");
        roll.OutImageFile = QStringLiteral("out.gif");
        roll.OverImageFile = QStringLiteral("over.gif");
        QTest::newRow("rollover") << roll;
        TScriptInputs note = On(spNoteWindow);
        note.NoteText = QStringLiteral("Hello");
        QTest::newRow("note window") << note;
        TScriptInputs news = On(spNewsBox);
        news.NewsText = QStringLiteral("Hello");
        QTest::newRow("news box") << news;
        TScriptInputs rotate = On(spRotatingImages);
        rotate.ItemTexts = {QStringLiteral("1.gif"), QStringLiteral("2.gif")};
        rotate.ItemValues = {QStringLiteral("a.htm"), QStringLiteral("b.htm")};
        QTest::newRow("rotating images") << rotate;
        QTest::newRow("screen flash") << On(spScreenFlash);
        TScriptInputs password = On(spPassword);
        password.PasswordExtension = QStringLiteral(".htm");
        QTest::newRow("password") << password;
    }

    void writtenNamesAreEnglish()
    {
        // The shipped templates, and the markup and calls written around them.
        QFETCH(TScriptInputs, inputs);
        // The real program folder in place of the fixture, whose one-line templates have no names
        // worth checking.
        f->ProgramFolder = platform::ProgramFolder();
        TMDIChild *c = Document(L(Page));
        DialogScript script;
        TScriptGenerator g(f);
        QCOMPARE(g.Run(inputs), TScriptResult::Done);
        const QString text = c->Memo1->Text();
        // Proves that something was written, or the check for French words would pass on the bare
        // page. The URL menu is left out because it writes a form with no script block.
        QVERIFY2(text.contains(QLatin1String("</SCRIPT>")) || inputs.Page == spUrlMenu, qPrintable(text));
        QCOMPARE(FrenchWords(text), QStringList());
        QCOMPARE(script.asked().size(), 0);
    }

    void templatesUseEnglishNames()
    {
        // Every template of the program folder, the applets' too.
        QDirIterator it(platform::ProgramFolder() + QStringLiteral("EScripts"), {QStringLiteral("*.scr")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int templates = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Latin-1 gives one character for each byte, so an accented letter in a comment cannot
            // spoil the reading of the rest.
            const QStringList found = FrenchWords(QString::fromLatin1(file.readAll()));
            QVERIFY2(found.isEmpty(), qPrintable(file.fileName() + QStringLiteral(": ") + found.join(u' ')));
            ++templates;
        }
        // A wrong folder would give no files, and the loop above would pass without having looked
        // at one.
        QVERIFY(templates > 0);
        // The check itself finds a French name inside a longer one.
        QCOMPARE(FrenchWords(QStringLiteral("var x = deuxChiffresT1(debuteTemps1);")),
                 (QStringList{QStringLiteral("deuxChiffresT1"), QStringLiteral("debuteTemps1")}));
    }

    void refusals_data()
    {
        QTest::addColumn<TScriptInputs>("inputs");
        QTest::addColumn<int>("message");
        // The lambda is called on the spot, so a row can fill several fields without a variable
        // left over for the next one.
        QTest::newRow("rollover without its link") << [] {
            TScriptInputs in = On(spRollover);
            in.OutImageFile = QStringLiteral("a.gif");
            in.OverImageFile = QStringLiteral("b.gif");
            return in;
        }() << 88;
        QTest::newRow("image list with no entry") << On(spImageList) << 89;
        // One picture has nothing to rotate with. The smallest number accepted in these tests is
        // two, in writtenNamesAreEnglish_data.
        QTest::newRow("one rotating image") << [] {
            TScriptInputs in = On(spRotatingImages);
            in.ItemTexts = {QStringLiteral("a.gif")};
            in.ItemValues = {QStringLiteral("a.htm")};
            return in;
        }() << 98;
    }

    void refusals()
    {
        QFETCH(TScriptInputs, inputs);
        QFETCH(int, message);
        DialogScript script;
        script.answer(IDOK);
        // Starts as Done, the opposite of what is expected, so Stay must have come from Run.
        TScriptResult r = TScriptResult::Done;
        QCOMPARE(Write(L(Page), inputs, &r), Unmarked(L(Page)));
        QCOMPARE(r, TScriptResult::Stay);
        QCOMPARE(script.messages(), QStringList{LoadStr(message)});
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONWARNING));
        // A refusal leaves no trace: no undo step, no wait cursor and a main window that still
        // repaints. Each early way out of Run has to restore these.
        QVERIFY(!f->CanUndo());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(f->updatesEnabled());
    }

    void missingTemplate()
    {
        f->ProgramFolder = NewFolder(QStringLiteral("empty")) + u'/';
        TMDIChild *c = Document(L(Page));
        DialogScript script;
        script.answer(IDOK);
        TScriptInputs in = On(spNewsBox);
        in.NewsText = QStringLiteral("m");
        TScriptGenerator g(f);
        // A missing template is told to the user, yet the run ends as Done, not as a refusal,
        // since the markup has gone in.
        QCOMPARE(g.Run(in), TScriptResult::Done);
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(script.messages().at(0).contains(QLatin1String("News.scr")));
        // The markup stays; the BODY tag is left alone.
        QCOMPARE(c->Memo1->Text(), L("<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n<FORM NAME=\"newsForm\">\n<TEXTAREA NAME=\"newsBox\" "
                                     "WRAP=PHYSICAL COLS=\"40\" ROWS=\"8\"></TEXTAREA>\n</FORM>\n\n</BODY>\n</HTML>"));
        // The message in the middle of the run must not leave the wait cursor on or the window's
        // updates off.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(f->updatesEnabled());
    }

    void bodyWithoutItsEnd()
    {
        // StyleText stays empty here, which gives the field size 9 in the expected text.
        TScriptInputs in = On(spTimeDate);
        DialogScript script;
        script.answer(IDOK);
        // The BODY tag has no closing bracket, so there is no complete tag to merge into. Message
        // 69 reports it as an error and the tag stays as it was, while the template and the form
        // are written all the same.
        const QString text = Write(L("<HEAD></HEAD>|<BODY onLoad=\"x()\""), in);
        QCOMPARE(script.messages(), QStringList{LoadStr(69)});
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONERROR));
        QCOMPARE(text, L("<HEAD><S>temps1</S>\n</HEAD><FORM NAME=\"timeForm1\">\n<INPUT TYPE=\"text\" NAME=\"time\" "
                         "SIZE=\"9\"><BR>\n</FORM>\n<BODY onLoad=\"x()\""));
    }
};

TAVRION_TEST_MAIN(TestScriptGenerator)
#include "tst_scriptgenerator.moc"
