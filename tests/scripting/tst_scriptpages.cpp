// TAVRION_TEST_NEEDS_WEBENGINE
// The shipped script templates at work: each library script written into a
// page by the writer, the page loaded in the browser engine, no script error
// in its console, and the script doing its job.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "scripting/ScriptGenerator.h"

#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineProfile>

using namespace platform;
using namespace scripting;
using namespace testsupport;

// Lets TScriptInputs travel through the test's data table, since addColumn() and QFETCH look the
// type up by its metatype. The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(scripting::TScriptInputs)

namespace {

// A page that keeps its console's errors.
class WatchedPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    // One entry per error, as source:line: message. scriptWorks() reads the list once the script
    // has done its job.
    QStringList Errors;

protected:
    // The engine calls this for console messages, among them uncaught script exceptions, which
    // come in at error level. Warnings and plain log output are dropped, so a template may write
    // those without failing its row.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel Level, const QString &Message, int Line,
                                  const QString &Source) override
    {
        if (Level == ErrorMessageLevel)
            Errors << QStringLiteral("%1:%2: %3").arg(Source).arg(Line).arg(Message);
    }
};

// Gives inputs with the page chosen and the other fields at their defaults, so a row sets just
// what its template needs.
TScriptInputs On(int P)
{
    TScriptInputs in;
    in.Page = P;
    return in;
}

} // namespace

// Each row of scriptWorks_data() pairs generator inputs with a JavaScript expression.
// scriptWorks() runs the generator on a small document, saves the result as a file, loads it in
// the engine and asks the expression again and again until it holds. Console errors are judged
// last, so those raised while the script was running count too.
class TestScriptPages : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    // A check may be evaluated many times, about every 100 ms, so it must stand being repeated
    // even where it calls a handler of the page.
    void scriptWorks_data()
    {
        QTest::addColumn<TScriptInputs>("inputs");
        QTest::addColumn<QString>("check"); // a JavaScript expression true once the script has worked

        // Each behaviour gives two rows from the same inputs. Behaviour 0 makes "banner 1", which
        // looks for bannerForm1, and "status banner 4", which looks for banner4, so the numbers
        // run from 1 to 3 and from 4 to 6.
        for (int behaviour = 0; behaviour < 3; ++behaviour) {
            TScriptInputs in = On(spBanner);
            // Both kinds of quote are in the text, so whichever kind the script puts round it, the
            // other must pass and its own must be escaped.
            in.BannerText = QStringLiteral("It's \"news\"");
            in.BannerBehaviour = behaviour;
            in.BannerDelay = 10;
            const QString c = QString::number(behaviour + 1);
            QTest::addRow("banner %d", behaviour + 1)
                << in << QStringLiteral("document.forms['bannerForm%1'].bannerField%1.value.length > 0").arg(c);
            // The row above already holds its own copy of the inputs, so this change reaches the
            // status banner row alone.
            in.BannerDisplay = 1;
            QTest::addRow("status banner %d", behaviour + 4) << in << QStringLiteral("typeof banner%1 == 'function' && bannerText%1.length > 0").arg(behaviour + 4);
        }
        // The pattern wants two pairs of digits with anything between them: "12:05" passes, "1:05"
        // does not. StyleIndex counts from 0 while the form names count from 1.
        for (int f = 0; f < 4; ++f) {
            TScriptInputs in = On(spTimeDate);
            in.StyleIndex = f;
            QTest::addRow("time %d", f + 1) << in << QStringLiteral("/[0-9][0-9].*[0-9][0-9]/.test(document.forms['timeForm%1'].time.value)").arg(f + 1);
        }
        // The same page makes dates once DateStyle is set. A four-digit year is enough for the
        // pattern, as its two halves are the two pairs.
        for (int f = 0; f < 5; ++f) {
            TScriptInputs in = On(spTimeDate);
            in.DateStyle = true;
            in.StyleIndex = f;
            QTest::addRow("date %d", f + 1) << in << QStringLiteral("/[0-9][0-9].*[0-9][0-9]/.test(document.forms['dateForm%1'].date.value)").arg(f + 1);
        }
        TScriptInputs menu = On(spUrlMenu);
        menu.ItemTexts = {QStringLiteral("One"), QStringLiteral("Two")};
        menu.ItemValues = {QStringLiteral("one.htm"), QStringLiteral("two.htm")};
        menu.MenuTitle = QStringLiteral("--");
        // Two items and the title make the three options.
        QTest::newRow("URL menu") << menu << QStringLiteral("document.forms[0].urlMenu1.options.length == 3");
        TScriptInputs grad = On(spGradation);
        grad.GradationText = QStringLiteral("a<b");
        grad.GradationFont = QStringLiteral("Arial");
        // The text has three characters and the check wants three FONT elements, one for each.
        // Finding a<b in innerText shows that the < was written as text and did not open a tag.
        QTest::newRow("gradation") << grad << QStringLiteral("document.getElementsByTagName('font').length == 3 && document.body.innerText.indexOf('a<b') >= 0");
        TScriptInputs images = On(spImageList);
        images.ItemTexts = {QStringLiteral("A"), QStringLiteral("B")};
        images.ItemValues = {QStringLiteral("a.gif"), QStringLiteral("b.gif")};
        // There is no title here, so the two items are the whole list. browserAtLeast() must also
        // exist and accept this engine.
        QTest::newRow("image list") << images << QStringLiteral("browserAtLeast(3.0,4.0) && document.forms[0].imageList1.options.length == 2");
        TScriptInputs roll = On(spRollover);
        roll.RolloverLink = QStringLiteral("<A HREF=\"next.htm\">");
        roll.OutImageFile = QStringLiteral("out.gif");
        roll.OverImageFile = QStringLiteral("over.gif");
        // The check fires the handler itself. An image's src reads back as an absolute URL, so the
        // file name is searched for in it and not compared with the whole.
        QTest::newRow("rollover") << roll << QStringLiteral("(function(){var a=document.links[0]; a.onmouseover(); return document.images['rolloverImage1'].src.indexOf('over.gif') >= 0;})()");
        TScriptInputs note = On(spNoteWindow);
        // The line break matters: left raw inside a quoted JavaScript string it would be a syntax
        // error.
        note.NoteText = QStringLiteral("Hello\r\nthere");
        note.NoteFont = QStringLiteral("Arial");
        // The comparison with false is strict because a click handler must return exactly that to
        // keep the browser from following the link.
        QTest::newRow("note window") << note << QStringLiteral("typeof showNote == 'function' && document.links[0].onclick() === false");
        TScriptInputs news = On(spNewsBox);
        news.NewsText = QStringLiteral("Breaking");
        QTest::newRow("news box") << news << QStringLiteral("document.forms['newsForm'].newsBox.value.length > 0");
        TScriptInputs pub = On(spRotatingImages);
        pub.ItemTexts = {QStringLiteral("1.gif"), QStringLiteral("2.gif")};
        pub.ItemValues = {QStringLiteral("a.htm"), QStringLiteral("b.htm")};
        pub.RotateSeconds = 1;
        // The index counts from 0, so 1 belongs to the second image, 2.gif. Both are asked for
        // together, so the counter and the picture shown must agree.
        QTest::newRow("rotating images") << pub << QStringLiteral("rotateIndex == 1 && document.images['rotateImage'].src.indexOf('2.gif') >= 0");
        TScriptInputs flash = On(spScreenFlash);
        flash.FlashSteps = 4;
        // A hex colour set by script reads back in the rgb() form, which is why the check is
        // spelled so.
        QTest::newRow("screen flash") << flash << QStringLiteral("document.body.style.backgroundColor == 'rgb(0, 0, 0)'");
        TScriptInputs pswd = On(spPassword);
        pswd.PasswordExtension = QStringLiteral(".htm");
        // This row shows that the function and the field are there; it does not call
        // checkPassword(). Comparing with null also catches undefined, which a missing field
        // gives.
        QTest::newRow("password") << pswd << QStringLiteral("typeof checkPassword == 'function' && document.forms['passwordForm'].password != null");
    }

    void scriptWorks()
    {
        QFETCH(TScriptInputs, inputs);
        QFETCH(QString, check);
        TMDIChild *c = Document(QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n|\r\n</BODY>\r\n</HTML>"));
        TScriptGenerator g(f);
        QCOMPARE(g.Run(inputs), TScriptResult::Done);
        const QString text = c->Memo1->Text();
        // The row's name makes the file name, with blanks turned to underscores: "status banner 4"
        // is written to pages/status_banner_4.htm, so rows do not overwrite each other.
        const QString path = WriteFile(QStringLiteral("pages/%1.htm").arg(QTest::currentDataTag()).replace(u' ', u'_'), text.toUtf8());

        WatchedPage page;
        // The spy has to be in place before load(), or a quick loadFinished could be missed.
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.load(QUrl::fromLocalFile(path));
        QVERIFY(loaded.wait(60000));
        // The signal's argument tells whether the load succeeded; its arrival alone does not.
        QVERIFY(loaded.first().first().toBool());
        bool worked = false;
        QElapsedTimer clock;
        clock.start();
        // Some scripts work on timers after the page has loaded, so a check that fails at first is
        // asked again for up to 15 seconds.
        while (!worked && clock.elapsed() < 15000) {
            bool answered = false;
            // An object that is not there yet throws; the catch turns that into "not yet" and
            // keeps it out of the console errors. The double negation makes the answer a plain
            // boolean.
            page.runJavaScript(QStringLiteral("(function(){try{return !!(%1);}catch(e){return false;}})()").arg(check),
                               [&](const QVariant &v) {
                                   worked = v.toBool();
                                   answered = true;
                               });
            // The answer comes through the event loop, which this wait keeps running. The callback
            // writes to locals of this round, so the next question must not be put before it.
            QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
            if (!worked)
                QTest::qWait(100);
        }
        QVERIFY2(worked, qPrintable(text));
        QVERIFY2(page.Errors.isEmpty(), qPrintable(page.Errors.join(u'\n')));
    }
};

TAVRION_TEST_MAIN(TestScriptPages)
#include "tst_scriptpages.moc"
