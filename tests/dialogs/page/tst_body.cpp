// The body dialog: the tag its fields make, the fields a tag gives, tags
// re-edited through the launcher in one undo step, its questions, the
// family switch, the margins' rule and the preview page.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Body.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "renderer/PageViewer.h"
#include "scripting/events.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;
using namespace testsupport;

// The test tables carry their cells as metatypes, so TBodyFields must be declared as one before
// addColumn and QFETCH use it. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(TBodyFields)

namespace {

// Expected colours pass through the application's own converter, so they compare equal to what the
// dialog and the tag reader hold.
TColor C(const char *Html) { return TMainForm::HtmlToColor(QLatin1String(Html)); }

// The baseline of most expectations: the colours of the family chosen with false, and each other
// field as TBodyFields initialises it. A row changes just the fields its tag is meant to affect.
TBodyFields Netscape()
{
    TBodyFields f;
    f.Colors = BodyDefaultColors(false);
    return f;
}

// The tag that BuildBodyTag makes from Netscape(). Its one > is the last character, so rows append
// attributes by replacing that character. A second > in this text would make those replacements
// insert twice.
const QString DefaultTag = QStringLiteral(
    "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#000080\" VLINK=\"#800080\" ALINK=\"#FF0000\">");

} // namespace

// Three layers are tested here. BuildBodyTag and ReadBodyTag are checked as plain functions. The
// launcher tests queue their answers in a DialogScript and compare the document afterwards. The
// remaining tests show a TBodyFrm without a modal loop and work its controls directly.
class TestBody : public MainWindowTest
{
    Q_OBJECT

    // Queues the body dialog: Fill acts on it once it is shown, and its
    // result is the dialog's.
    static void QueueBody(DialogScript &Script, const std::function<void(TBodyFrm *)> &Fill)
    {
        // Fill is captured by value because the lambda runs later, when the dialog is shown, after
        // the caller's temporary function object is gone.
        Script.modal([Fill](QDialog *D) {
            auto *b = static_cast<TBodyFrm *>(D);
            // The cast above is unchecked, so the pointer is compared with the global BodyFrm
            // before any field is touched. On a mismatch, or without EventsFrm, Fill is not run
            // and the test fails on the document it compares.
            if (BodyFrm != b || !EventsFrm)
                return int(mrNone);
            Fill(b);
            return b->result();
        });
    }

    // Opens the body dialog through its menu item.
    void OpenBody()
    {
        // trigger() returns after the modal dialog has closed, so everything in the script must be
        // queued before this call. Both global form pointers must be null again by then.
        f->Item(QStringLiteral("Dfinitionducorps1"))->trigger();
        QCOMPARE(BodyFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
    }

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<TBodyFields>("fields");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("tag");
        QTest::newRow("defaults") << Netscape() << "" << DefaultTag;
        TBodyFields explorer = Netscape();
        explorer.Colors = BodyDefaultColors(true);
        QTest::newRow("Explorer's colours")
            << explorer << ""
            << "<BODY BGCOLOR=\"#C0C0C0\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#800080\" ALINK=\"#FF0000\">";
        // This row fixes the order of the attributes: background, the five colours, the
        // extensions, then the events. The events string brings its own leading blank, as it is
        // joined on directly before the >.
        TBodyFields all = Netscape();
        all.Background = QStringLiteral("img/my back.gif");
        all.FixedBackground = true;
        all.ScrollBar = false;
        // A margin of 0 is a value and is written as LEFTMARGIN=0. It differs from an empty
        // margin, which writes no attribute at all.
        all.LeftMargin = QStringLiteral("0");
        all.TopMargin = QStringLiteral("5");
        QTest::newRow("everything")
            << all << " onLoad=\"init()\""
            << "<BODY BACKGROUND=\"img/my back.gif\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#000080\" "
               "VLINK=\"#800080\" ALINK=\"#FF0000\" BGPROPERTIES=FIXED SCROLL=no LEFTMARGIN=0 TOPMARGIN=5 "
               "onLoad=\"init()\">";
        TBodyFields margins = Netscape();
        margins.LeftMargin = QStringLiteral("20");
        margins.TopMargin = QStringLiteral("10");
        QTest::newRow("margins the other way round")
            << margins << "" << QString(DefaultTag).replace(u'>', QLatin1String(" LEFTMARGIN=20 TOPMARGIN=10>"));
        TBodyFields empty = Netscape();
        empty.LeftMargin.clear();
        empty.TopMargin.clear();
        QTest::newRow("empty margins") << empty << "" << DefaultTag;
        TBodyFields quote = Netscape();
        quote.Background = QStringLiteral("a\"b.gif");
        // Position 5 is just behind the five characters of <BODY. The double quote is written as
        // &quot; since a bare one would end the attribute early.
        QTest::newRow("a quote in the background")
            << quote << "" << QString(DefaultTag).insert(5, QLatin1String(" BACKGROUND=\"a&quot;b.gif\""));
    }

    void build()
    {
        QFETCH(TBodyFields, fields);
        QFETCH(QString, events);
        QFETCH(QString, tag);
        QCOMPARE(BuildBodyTag(fields, events), tag);
    }

    void read_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<TBodyFields>("fields");
        // An empty handler reads as no handler, so the result equals the plain defaults.
        QTest::newRow("nothing") << "<BODY onFocus=\"\">" << Netscape();
        TBodyFields colours = Netscape();
        // The list follows the index order of the colours: background, text, link, active link,
        // visited link. The tag names them in another order, with VLINK before ALINK and LINK
        // last, so a reader that went by position would fail here.
        colours.Colors = {C("#102030"), C("#405060"), C("#708090"), C("#A0B0C0"), C("#D0E0F0")};
        QTest::newRow("colours, any case and quoting")
            << "<body bgcolor=#102030 text=\"#405060\" vlink=#D0E0F0 alink=\"#A0B0C0\" link=#708090>" << colours;
        // VLINK ends in LINK. A search for the bare name would take #123456 for the ordinary link
        // as well, which must keep its default.
        TBodyFields link = Netscape();
        link.Colors[bcVisitedLink] = C("#123456");
        QTest::newRow("LINK needs its blank") << "<BODY VLINK=\"#123456\">" << link;
        TBodyFields named = Netscape();
        named.Colors[bcBackground] = QColor(0xF5, 0xF5, 0xDC);
        named.Colors[bcText] = QColor(0x00, 0x00, 0x80);
        QTest::newRow("colour names") << "<BODY BGCOLOR=beige Text=\"Navy\">" << named;
        QTest::newRow("white on black stays so") << "<body bgcolor=\"white\" text=\"black\">" << Netscape();
        // TEXT also stands inside the quoted title and as the tail of CONTEXT. Just the separate
        // attribute text=#405060 may count.
        TBodyFields attributes = Netscape();
        attributes.Colors[bcText] = C("#405060");
        QTest::newRow("names inside other attributes") << "<BODY title=\"TEXT=#FFFFFF\" CONTEXT=x text=#405060>"
                                                       << attributes;
        // Between quotes a blank belongs to the value. The unquoted row further down ends its
        // value at the first blank.
        TBodyFields back = Netscape();
        back.Background = QStringLiteral("my pictures/back.gif");
        QTest::newRow("a quoted background to its quote") << "<BODY BACKGROUND=\"my pictures/back.gif\">" << back;
        // A double quote as the writer's "a quote in the background" wrote
        // it, or as a page wrote it without quotes around.
        TBodyFields quoted = Netscape();
        quoted.Background = QStringLiteral("a\"b.gif");
        QTest::newRow("a quote in the background, as written") << "<BODY BACKGROUND=\"a&quot;b.gif\">" << quoted;
        QTest::newRow("a quote in an unquoted background") << "<BODY BACKGROUND=a\"b.gif>" << quoted;
        TBodyFields plain = Netscape();
        plain.Background = QStringLiteral("back.gif");
        QTest::newRow("an unquoted background to its blank") << "<BODY BACKGROUND=back.gif TEXT=x>"
                                                             << [&] {
                                                                    // TEXT=x names no colour, so the text is expected
                                                                    // black, which is also its default.
                                                                    TBodyFields p = plain;
                                                                    p.Colors[bcText] = QColor(0, 0, 0);
                                                                    return p;
                                                                }();
        TBodyFields extensions = Netscape();
        extensions.FixedBackground = true;
        extensions.ScrollBar = false;
        // The tag says leftmargin=abc, and text that is no number reads as 0. The quoted topmargin
        // keeps its 7.
        extensions.LeftMargin = QStringLiteral("0");
        extensions.TopMargin = QStringLiteral("7");
        QTest::newRow("extensions") << "<BODY bgproperties=fixed scroll=\"No\" leftmargin=abc topmargin=\"7\">"
                                    << extensions;
        // Just the left margin changes. The top margin is not in the tag and keeps its default.
        TBodyFields negative = Netscape();
        negative.LeftMargin = QStringLiteral("0");
        QTest::newRow("a negative margin is 0") << "<BODY LEFTMARGIN=-5>" << negative;
        // Handler names match in any case. The > in the onKeyUp text is inside quotes and must not
        // end the tag, and the 300 characters of onScroll must come back uncut. onSubmit is not
        // taken, so its entry stays empty.
        TBodyFields events = Netscape();
        events.Events[evLoad] = QStringLiteral("a()");
        events.Events[evHelp] = QStringLiteral("h()");
        events.Events[evKeyup] = QStringLiteral("if (k > 2) go()");
        events.Events[evScroll] = QString(300, u's');
        QTest::newRow("handlers, help and a long one too")
            << "<BODY ONLOAD=\"a()\" onhelp=\"h()\" onKeyUp=\"if (k > 2) go()\" onScroll=\"" + QString(300, u's')
                   + "\" onSubmit=\"not a body event\">"
            << events;
        // The tag breaks off before a value and has no closing >. Reading it must end quietly with
        // the defaults.
        QTest::newRow("cut off") << "<BODY BGCOLOR=" << Netscape();
        // A word that is no known colour and a number with too few digits both leave the default
        // in place.
        QTest::newRow("no colour") << "<BODY BGCOLOR=\"transparent\" TEXT=#12>" << Netscape();
    }

    // The fields are compared one by one first, so that a failure points at the field. The
    // comparison of the whole at the end also exercises the equality operator.
    void read()
    {
        QFETCH(QString, tag);
        QFETCH(TBodyFields, fields);
        const TBodyFields r = ReadBodyTag(tag);
        QCOMPARE(r.Background, fields.Background);
        for (int i = 0; i < BodyColorCount; ++i)
            QCOMPARE(r.Colors[size_t(i)], fields.Colors[size_t(i)]);
        QCOMPARE(r.FixedBackground, fields.FixedBackground);
        QCOMPARE(r.ScrollBar, fields.ScrollBar);
        QCOMPARE(r.LeftMargin, fields.LeftMargin);
        QCOMPARE(r.TopMargin, fields.TopMargin);
        for (int i = 0; i < EventCount; ++i)
            QCOMPARE(r.Events[size_t(i)], fields.Events[size_t(i)]);
        QVERIFY(r == fields);
    }

    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("back");
        // This tag has the form the dialog itself writes, so it must come back character for
        // character. The &gt; in onClick has to stay escaped and must not be decoded on the way
        // into the document.
        const QString full = QStringLiteral(
            "<BODY BACKGROUND=\"back.gif\" BGCOLOR=\"#C0C0C0\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#800080\" "
            "ALINK=\"#FF0000\" BGPROPERTIES=FIXED SCROLL=no LEFTMARGIN=0 TOPMARGIN=5 onClick=\"a &gt; b\" "
            "onLoad=\"init()\">");
        QTest::newRow("the dialog's own tag") << full << full;
        // A colour that was not changed keeps the page's own spelling, here bgcolor=#FFFFFF
        // without quotes. The four missing colours are added with their defaults, and the scroll
        // and onload attributes follow as the page wrote them.
        QTest::newRow("as written, with the designed colours") << "<body bgcolor=#FFFFFF scroll=\"no\" onload=\"x()\">"
                                    << QString(DefaultTag).replace(QLatin1String("BGCOLOR=\"#FFFFFF\""), QLatin1String("bgcolor=#FFFFFF"))
                                           .replace(QLatin1String(">"), QLatin1String(" scroll=\"no\" onload=\"x()\">"));
        // Attributes unknown to the dialog move behind the colours, in their old order and with
        // their old quoting. Even data-x, which has no value, survives.
        QTest::newRow("attributes the dialog does not show")
            << "<body class=\"home page\" bgcolor=\"white\" id=top text=\"black\" role='document' data-x>"
            << "<BODY bgcolor=\"white\" text=\"black\" LINK=\"#000080\" VLINK=\"#800080\" ALINK=\"#FF0000\" "
               "class=\"home page\" id=top role='document' data-x>";
        // The handler is over 300 characters long and holds a bare > inside its quotes. Taking
        // that > for the end of the tag would leave the rest of the handler behind as page text.
        const QString handler = QStringLiteral("if (a > b) { go(1, 2); } ") + QString(280, u'x');
        QTest::newRow("a long handler with a >") << "<BODY onMouseOver=\"" + handler + "\">"
                                                 << QString(DefaultTag).replace(u'>', " onMouseOver=\"" + handler + "\">");
        // The line break inside the old tag is not kept: the new tag stands on one line.
        QTest::newRow("over two lines") << "<BODY BGCOLOR=\"#FFFFFF\"\r\nTEXT=\"#000000\" onHelp=\"h()\">"
                                        << QString(DefaultTag).replace(u'>', QLatin1String(" onHelp=\"h()\">"));
    }

    void reeditThroughTheLauncher()
    {
        QFETCH(QString, tag);
        QFETCH(QString, back);
        const QString folder = NewFolder(QStringLiteral("body"));
        // An empty file is enough. The picture has to exist beside the page, or the dialog would
        // ask about the missing background and the script has no answer for that.
        QFile picture(folder + QLatin1String("/back.gif"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        const QString page = QLatin1String("<HTML>\r\n<HEAD></HEAD>\r\n") + tag + QLatin1String("\r\nText\r\n</BODY>");
        TMDIChild *c = OpenFile(f, folder + QLatin1String("/page.html"), page.toUtf8());
        QVERIFY(c);
        // The first two lines take 8 + 15 characters, so the tag starts at 23 and position 32 lies
        // inside it. The whole old tag must be replaced, wherever in it the caret stands.
        c->Memo1->SetSel(32, 2);
        DialogScript script;
        QueueBody(script, [](TBodyFrm *b) { b->Button1->click(); });
        script.answer(IDYES); // replace the current BODY
        OpenBody();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(36)});
        QCOMPARE(c->Memo1->Text(), QLatin1String("<HTML>\r\n<HEAD></HEAD>\r\n") + back + QLatin1String("\r\nText\r\n</BODY>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // One undo brings back the old page exactly, and nothing is left to undo. Taking out the
        // old tag and putting in the new one must therefore form a single step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), page);
        QVERIFY(!f->CanUndo());
    }

    void newBodyAtTheCaret()
    {
        // No body yet: the tag goes in at the caret in place of the
        // selection, no question asked.
        TMDIChild *c = Document(QStringLiteral("<HTML>\r\n|x|\r\n</HTML>"));
        DialogScript script;
        QueueBody(script, [](TBodyFrm *b) { b->Button1->click(); });
        // The script holds the dialog and no answers, so a question asked here would count as
        // unexpected.
        OpenBody();
        QCOMPARE(script.unexpected(), 0);
        // The caret ends directly behind the new tag. The undo below also restores the selection
        // around x.
        QCOMPARE(Marked(c), QLatin1String("<HTML>\r\n") + DefaultTag + QLatin1String("|\r\n</HTML>"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(Marked(c), QStringLiteral("<HTML>\r\n|x|\r\n</HTML>"));
    }

    void bareBodyStartsFromTheDefaults()
    {
        TMDIChild *c = Document(QStringLiteral("<BODY>\r\n|x"));
        DialogScript script;
        TBodyFields shown;
        QueueBody(script, [&shown](TBodyFrm *b) {
            // The fields are copied while the dialog is alive, since OpenBody checks that it is
            // gone after closing. They are read before the click, so they show what <BODY> without
            // attributes gave.
            shown = b->Fields();
            b->Button1->click();
        });
        script.answer(IDYES);
        OpenBody();
        QVERIFY(shown == Netscape());
        // The caret stood on the second line, but after the replacement it is found directly
        // behind the new tag.
        QCOMPARE(Marked(c), DefaultTag + QLatin1String("|\r\nx"));
    }

    void questions_data()
    {
        // Answers: to question 75 (0 when not asked), to question 36.
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("answer75");
        QTest::addColumn<int>("answer36");
        QTest::addColumn<bool>("written");
        // With No to the missing picture the click ends there, so question 36 is not reached and
        // its answer is 0.
        QTest::newRow("missing picture, No: the dialog stays") << "nothere.gif" << int(IDNO) << 0 << false;
        QTest::newRow("missing picture, Yes") << "nothere.gif" << int(IDYES) << int(IDYES) << true;
        QTest::newRow("keep the old body") << "" << 0 << int(IDNO) << false;
    }

    void questions()
    {
        QFETCH(QString, background);
        QFETCH(int, answer75);
        QFETCH(int, answer36);
        QFETCH(bool, written);
        const QString page = QStringLiteral("<BODY TEXT=red>|x");
        TMDIChild *c = Document(page);
        DialogScript script;
        bool open = false;
        // QueueBody is not used here because the test must look at the dialog after the click on
        // Button1. A result of 0 means it is still open, and Button2 then closes it so that the
        // modal call can return.
        script.modal([&](QDialog *D) {
            auto *b = static_cast<TBodyFrm *>(D);
            b->ComboBox1->setEditText(background);
            b->Button1->click();
            open = b->result() == 0;
            if (open)
                b->Button2->click();
            return b->result();
        });
        // Answers are queued just for the questions the row expects. An extra question shows up in
        // unexpected(), a missing one in pending().
        if (answer75)
            script.answer(answer75);
        if (answer36)
            script.answer(answer36);
        f->BodyClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        // This holds for all three rows, so No to question 36 keeps the dialog open just as No to
        // question 75 does. Both are asked while the click on Button1 is still running.
        QCOMPARE(open, !written);
        QStringList asked;
        if (answer75) {
            asked << LoadStr(75);
            // Entry 0 of asked() is the body dialog itself, so the first question is entry 1.
            QCOMPARE(script.asked().at(1).flags, unsigned(MB_YESNO | MB_ICONINFORMATION));
        }
        if (answer36)
            asked << LoadStr(36);
        QCOMPARE(script.messages(), asked);
        QCOMPARE(c->Memo1->Text().startsWith(QLatin1String("<BODY BACKGROUND=\"nothere.gif\"")), written);
        QCOMPARE(f->CanUndo(), written);
    }

    void oldBodyWithoutItsEnd()
    {
        // The old tag cannot be taken: said so, and the new one goes in at
        // the caret.
        TMDIChild *c = Document(QStringLiteral("<BODY BGCOLOR=red <P>a|b"));
        DialogScript script;
        QueueBody(script, [](TBodyFrm *b) { b->Button1->click(); });
        // The answers are used in this order: Yes to replacing the body, then OK to the message
        // that the old tag cannot be taken.
        script.answer(IDYES).answer(IDOK);
        OpenBody();
        QCOMPARE(script.messages(), (QStringList{LoadStr(36), LoadStr(37)}));
        QCOMPARE(script.asked().at(2).flags, unsigned(MB_OK | MB_ICONERROR));
        // The < of <P> comes before any >, so the old tag has no end of its own and its text stays
        // untouched.
        QCOMPARE(Marked(c), QLatin1String("<BODY BGCOLOR=red <P>a") + DefaultTag + QLatin1String("|b"));
    }

    void familiesAndDefaults()
    {
        TBodyFrm b;
        // Declared after b, so it is destroyed before b.
        ScopedEventsFrm events;
        b.show();
        QVERIFY(b.Fields() == Netscape());
        // A custom background stays through the switch; the link follows.
        b.ColorButtons[bcBackground]->SetColor(C("#112233"));
        // The link still had its family's default #000080 and therefore changes to #0000FF. The
        // background had been set by hand and is left alone.
        b.Explorer->click();
        QCOMPARE(b.ColorButtons[bcBackground]->Color(), C("#112233"));
        QCOMPARE(b.ColorButtons[bcLink]->Color(), C("#0000FF"));
        b.Netscape->click();
        QCOMPARE(b.ColorButtons[bcLink]->Color(), C("#000080"));
        // Back to Explorer before erasing, so that the expected colours differ from those the
        // dialog opened with.
        b.Explorer->click();
        // Erase: the defaults of the chosen family; the scroll bar stays.
        b.CheckBox2->setChecked(false);
        b.Edit2->SetText(QStringLiteral("33"));
        b.ComboBox1->setEditText(QStringLiteral("x.gif"));
        b.BitBtn3->click();
        TBodyFields expected = Netscape();
        expected.Colors = BodyDefaultColors(true);
        expected.ScrollBar = false;
        // Erasing resets the custom background colour, the margin 33 and the picture name.
        // ScrollBar is the one setting expected to keep its changed value.
        QVERIFY(b.Fields() == expected);
    }

    void marginsAndPreview()
    {
        TBodyFrm b;
        ScopedEventsFrm events;
        b.show();
        // The sample page colours its three link lines with FONT tags instead of LINK attributes.
        // The text is compared whole, so any change to the sample must be made here too.
        QCOMPARE(b.PreviewText,
                 QStringLiteral("<HTML><BODY BACKGROUND=\"\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\"><CENTER>Normal text"
                                "<BR><U><FONT COLOR=\"#000080\">Link</FONT><BR><FONT COLOR=\"#FF0000\">Active link"
                                "</FONT><BR><FONT COLOR=\"#800080\">Visited link"));
        b.ColorButtons[bcText]->SetColor(C("#00FF00"));
        QVERIFY(b.PreviewText.contains(QLatin1String("TEXT=\"#00FF00\"")));
        b.ComboBox1->setEditText(QStringLiteral("a.gif"));
        QVERIFY(b.PreviewText.startsWith(QLatin1String("<HTML><BODY BACKGROUND=\"a.gif\"")));
        // A margin below 1, or no number, is 0.
        b.Edit2->SetText(QString());
        // The rule acts on each keystroke: a lone minus, the start of a negative number, turns
        // into 0 at once.
        QTest::keyClicks(b.Edit2->findChild<QLineEdit *>(), QStringLiteral("-"));
        QCOMPARE(b.Edit2->Text(), QStringLiteral("0"));
        b.Edit1->SetText(QStringLiteral("x"));
        QCOMPARE(b.Edit1->Text(), QStringLiteral("0"));
        b.Edit1->SetText(QStringLiteral("12"));
        QCOMPARE(b.Edit1->Text(), QStringLiteral("12"));
        QCOMPARE(b.Edit1->MaxLength(), 4);
        b.BitBtn2->click();
        QVERIFY(MoravelTopicShown(87));
    }

    void previewShowsTheSamplePage()
    {
        TBodyFrm b;
        ScopedEventsFrm events;
        b.show();
        renderer::TPageViewer *v = b.HTML1;
        QVERIFY(v && v->parentWidget() == b.GroupBox4);
        QVERIFY(v->NoSelect() && v->ViewImages());
        QCOMPARE(v->ScrollBars(), renderer::ssNone);
        QCOMPARE(v->ImageCacheCount(), 0);
        QCOMPARE(v->HistoryMaxCount(), 0);
        // The reference is taken once and read again after each colour change, so the viewer has
        // to refill this same document object and not replace it.
        renderer::TSectionList &doc = v->Document();
        QCOMPARE(doc.BackColor, QColor(255, 255, 255));
        QVERIFY(doc.SearchText(0, QStringLiteral("Visited link"), true) >= 0);
        QVERIFY(v->DocHeight > 0);
        // each change is shown at once: background, text and link colours
        b.ColorButtons[bcBackground]->SetColor(C("#000080"));
        QCOMPARE(doc.BackColor, QColor(0, 0, 128));
        b.ColorButtons[bcText]->SetColor(C("#00FF00"));
        QCOMPARE(doc.TextColor, QColor(0, 255, 0));
        b.ColorButtons[bcLink]->SetColor(C("#FF00FF"));
        // The capital L matters: the sample also has "Active link" and "Visited link", and the
        // colour must be looked up on the plain link line.
        const int at = doc.SearchText(0, QStringLiteral("Link"), true);
        bool linkColoured = false;
        // The sections are searched for the one whose range, from FirstChar up to but not
        // including FirstChar + CharCount, holds the found position. The font is then asked for by
        // the offset within that section. Sections of other types fail the cast and are passed
        // over.
        for (const auto &s : doc.Sections)
            if (auto *t = dynamic_cast<renderer::TSection *>(s.get()); t && t->FirstChar <= at && at < t->FirstChar + t->CharCount)
                linkColoured = t->FontRuns.FontAt(at - t->FirstChar)->Color == QColor(255, 0, 255);
        QVERIFY(linkColoured);
        // the preview takes no selection
        QTest::mouseClick(v->PaintPanel, Qt::LeftButton, {}, QPoint(20, 10));
        // A drag across the sample text, which would select it in a viewer that allows selection.
        QTest::mousePress(v->PaintPanel, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseMove(v->PaintPanel, QPoint(200, 30));
        QTest::mouseRelease(v->PaintPanel, Qt::LeftButton, {}, QPoint(200, 30));
        QCOMPARE(v->SelLength(), 0);
        const QImage shot = v->grab().toImage();
        // A point four pixels above the bottom edge, in the middle, must show the navy set above.
        // The background colour thus has to fill the preview down to its end and not just behind
        // the text.
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() - 4), QColor(0, 0, 128));
    }

    void scriptAndColourChooser()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        DialogScript script;
        // The steps nest: the click on BitBtn1 opens the events dialog while this function is
        // still running, and the double click then asks for a colour. The script must hold the
        // second dialog and the colour in that same order.
        QueueBody(script, [](TBodyFrm *b) {
            b->BitBtn1->click();
            b->ColorButtonDblClick(b->ColorButtons[bcText]);
            b->Button1->click();
        });
        script.modal([](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            // Help and load can be chosen for a body, submit cannot. If any of these states is
            // wrong, the dialog is left without a handler and the comparison of the tag at the end
            // fails.
            const bool ok = e->EventButtons[evHelp]->isEnabled() && e->EventButtons[evLoad]->isEnabled()
                            && !e->EventButtons[evSubmit]->isEnabled()
                            && !e->EventImages[evClick]->pixmap().isNull()
                            && e->EventImages[evLoad]->pixmap().isNull();
            if (!ok)
                return int(mrNone);
            // The event is chosen first, so that the text typed next belongs to onLoad. Button1
            // then accepts it.
            e->EventButtons[evLoad]->click();
            e->Edit1->setText(QStringLiteral("start()"));
            e->Button1->click();
            return e->result();
        });
        script.color(QColor(0x11, 0x22, 0x33));
        OpenBody();
        QCOMPARE(script.unexpected(), 0);
        // Just two things differ from the default tag: the chosen text colour, and the handler
        // added at the end. The other colours must come through both inner dialogs unchanged.
        QCOMPARE(Marked(c), QString(DefaultTag)
                                .replace(QLatin1String("TEXT=\"#000000\""), QLatin1String("TEXT=\"#112233\""))
                                .replace(u'>', QLatin1String(" onLoad=\"start()\">"))
                                + u'|');
    }
};

TAVRION_TEST_MAIN(TestBody)
#include "tst_body.moc"
