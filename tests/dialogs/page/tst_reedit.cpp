// Re-editing tags that other tools and people wrote (the fixtures of
// tests/dialogs/data/, taken from Debian's documentation packages): each
// opened by the pop-up's "&Edit " command with the caret in it, OK pressed
// unchanged, comes back as it was but for what its dialog adds on purpose,
// however long its texts; OK pressed again leaves the page as one OK did,
// for every kind; a change of one field changes that attribute alone; an
// element the page never closes is refused, nothing written; and the
// document headers, written over lines, come back as they were.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "MarkupCompare.h"
#include "ReEditSupport.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Body.h"
#include "dialogs/page/Etiquet.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Hr.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/liste.h"
#include "dialogs/page/map.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

using namespace testsupport;

namespace {

// The page around a BODY tag; other elements in a plain page.
QString Before(const QString &Element)
{
    return Element.startsWith(QLatin1String("<body"), Qt::CaseInsensitive)
               ? QStringLiteral("<HTML>\r\n<HEAD><TITLE>t</TITLE></HEAD>\r\n")
               : QStringLiteral("<P>Before.</P>\r\n");
}

// Text of about Length characters as a long item of a real page holds it:
// words on lines ended by CR LF, with, when Pre, preformatted blocks whose
// line breaks and indents are part of the text.
QString LongText(int Length, bool Pre = false)
{
    QString t;
    t.reserve(Length + 200);
    int word = 0;
    while (t.size() < Length) {
        if (Pre && (word % 2500 == 1200))
            t += QStringLiteral("<pre>\r\nint main()\r\n{\r\n    return %1;\r\n}\r\n</pre>\r\n").arg(word);
        t += QStringLiteral("word%1").arg(word);
        ++word;
        t += word % 11 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return t;
}

// Lists and tags whose texts are longer than a line edit holds by default.
struct LongCase
{
    const char *name;
    QString element;
    const char *dialog;
};

QList<LongCase> LongCases()
{
    const QString huge = LongText(40000).replace(QLatin1String("\r\n"), QLatin1String(" "));
    return {
        {"an OL whose first item holds 45,000 characters",
         "<ol start=\"2\">\r\n<li>" + LongText(45000) + "</li>\r\n<li>second</li>\r\n</ol>", "TListeFrm"},
        {"a UL item of 100,000 characters with line breaks and PRE blocks",
         "<ul class=\"details-list\">\r\n<li>\r\n<h3>Method Details</h3>\r\n" + LongText(100000, true)
             + "</li>\r\n<li><a href=\"#b\">b</a></li>\r\n</ul>",
         "TListeFrm"},
        {"a DL whose term and definition hold 40,000 characters each",
         "<dl compact>\r\n<dt>" + LongText(40000) + "</dt>\r\n<dd>" + LongText(40000)
             + "</dd>\r\n<dt>next<dd>short\r\n</dl>",
         "TListeFrm"},
        {"a link's address and title of 40,000 characters",
         "<a href=\"data:text/plain," + huge + "\" title=\"" + huge + "\">x</a>", "TlienFrm"},
        {"an image's source and text of 40,000 characters",
         "<img src=\"data:image/png;base64," + huge + "\" alt=\"" + huge + "\" width=10>", "TImgSrcFrm"},
        {"a map's name and a zone of 40,000 characters",
         "<map name=\"" + huge + "\"><area shape=\"rect\" coords=\"1,2,3,4\" href=\"" + huge + "\" alt=\"a\"></map>",
         "TMapFrm"},
    };
}

// The fields of the document-headers dialog: title, description, author,
// keywords, apart by "|".
QString HeaderFields(QDialog *D)
{
    auto *form = static_cast<TEtiquetteFrm *>(D);
    return QStringList{form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->Edit4->text()}.join(u'|');
}

} // namespace

class TestReedit : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void unchanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("dialog");
        const struct
        {
            const char *file;
            const char *dialog;
        } kinds[] = {{"reedit-a.html", "TlienFrm"},  {"reedit-img.html", "TImgSrcFrm"}, {"reedit-body.html", "TBodyFrm"},
                     {"reedit-font.html", "TFontFrm"}, {"reedit-hr.html", "THrFrm"},    {"reedit-list.html", "TListeFrm"},
                     {"reedit-map.html", "TMapFrm"}};
        for (const auto &k : kinds) {
            const QList<FixtureCase> cases = ReadFixture(QLatin1String(k.file));
            QVERIFY2(!cases.isEmpty(), k.file);
            for (int i = 0; i < cases.size(); ++i)
                QTest::addRow("%s %d", k.file, i + 1) << cases.at(i).markup << QString::fromLatin1(k.dialog);
        }
        // Every text of any length comes back whole.
        for (const LongCase &c : LongCases())
            QTest::addRow("%s", c.name) << c.element << QString::fromLatin1(c.dialog);
    }

    void unchanged()
    {
        QFETCH(QString, element);
        QFETCH(QString, dialog);
        const ReEditResult r = ReEdit(f, element, nullptr, Before(element));
        QVERIFY(r.offered);
        QCOMPARE(r.dialog, dialog);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written, DesignedAdditions());
        QVERIFY2(c.kept(), qPrintable(c.report() + QStringLiteral("\n-- written:\n") + r.written));
    }

    void okAgainChangesNothing_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("formImage");
        // Every case of the elements written with a line break after them,
        // the first ones of the others.
        const struct
        {
            const char *file;
            int cases;
        } kinds[] = {{"reedit-a.html", 3},     {"reedit-img.html", 3},    {"reedit-body.html", 3},
                     {"reedit-font.html", 3},  {"reedit-hr.html", 3},     {"reedit-list.html", 3},
                     {"reedit-map.html", 3},   {"reedit-formimage.html", 3}, {"reedit-table.html", 1000},
                     {"reedit-applet.html", 1000}, {"reedit-object.html", 1000}};
        for (const auto &k : kinds) {
            const QList<FixtureCase> cases = ReadFixture(QLatin1String(k.file));
            QVERIFY2(!cases.isEmpty(), k.file);
            for (int i = 0; i < cases.size() && i < k.cases; ++i)
                QTest::addRow("%s %d", k.file, i + 1)
                    << cases.at(i).markup << (QLatin1String(k.file) == QLatin1String("reedit-formimage.html"));
        }
        QTest::newRow("a list item of 100,000 characters") << LongCases().at(1).element << false;
        QTest::newRow("a table without rows") << "<table><colgroup><col></colgroup><tbody></tbody></table>" << false;
    }

    void okAgainChangesNothing()
    {
        // OK pressed again, the element re-edited anew, leaves the page as
        // one OK did: nothing added after the element, nothing moved. (The
        // same page re-edited the same way gives the same page: so does
        // every further OK.)
        QFETCH(QString, element);
        QFETCH(bool, formImage);
        const QString before = formImage ? QStringLiteral("<FORM ACTION=\"/s\">\r\n") : Before(element);
        const QString after = formImage ? QStringLiteral("\r\n</FORM>\r\n") : QStringLiteral("\r\n<P>After.</P>\r\n");
        const QStringList pages =
            ReEditRepeatedly(f, before + element + after, int(before.size() + element.indexOf(u'<')), 2, formImage);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages.at(0).startsWith(before) && pages.at(0).endsWith(after), qPrintable(pages.at(0)));
        QCOMPARE(pages.at(1), pages.at(0));
    }

    void unclosedElementRefused_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("endTag");
        QTest::newRow("table") << "<TABLE BORDER=1>\r\n<TR><TD>a</TD></TR>\r\n" << "</TABLE>";
        QTest::newRow("unordered list") << "<UL TYPE=DISC>\r\n<LI>a\r\n<LI>b" << "</UL>";
        QTest::newRow("ordered list") << "<ol start=3><li>c</li><li>d</li>" << "</OL>";
        QTest::newRow("definition list") << "<dl><dt>t<dd>d" << "</DL>";
        QTest::newRow("menu") << "<MENU>\r\n<LI>m" << "</MENU>";
        QTest::newRow("font") << "<FONT SIZE=2 COLOR=\"#808080\">small print" << "</FONT>";
        QTest::newRow("link") << "<a href=\"x.html\">x" << "</A>";
        QTest::newRow("applet") << "<APPLET CODE=\"a.class\" WIDTH=10 HEIGHT=10>\r\n<PARAM NAME=a VALUE=b>" << "</APPLET>";
        QTest::newRow("object") << "<object data=\"a.svg\" type=\"image/svg+xml\">" << "</OBJECT>";
        QTest::newRow("map") << "<map name=\"m\"><area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.html\">" << "</MAP>";
    }

    void unclosedElementRefused()
    {
        // The edit command on an element whose end tag the page lacks says
        // so; no dialog opens and nothing is written, not even a new element
        // in front of the old one.
        QFETCH(QString, element);
        QFETCH(QString, endTag);
        const QString page = QStringLiteral("<P>Before.</P>\r\n") + element + QStringLiteral("\r\n<P>After.</P>\r\n");
        const ReEditResult r = ReEdit(f, element);
        QVERIFY(r.offered);
        QCOMPARE(r.dialog, QString());
        QCOMPARE(r.messages, QStringList{platform::LoadStr(156) + endTag + platform::LoadStr(157)});
        QCOMPARE(r.document, page);
    }

    void formImageUnchanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("inForm");
        const QList<FixtureCase> cases = ReadFixture(QStringLiteral("reedit-formimage.html"));
        QVERIFY(!cases.isEmpty());
        for (int i = 0; i < cases.size(); ++i) {
            QTest::addRow("form image %d in a form", i + 1) << cases.at(i).markup << true;
            QTest::addRow("form image %d alone", i + 1) << cases.at(i).markup << false;
        }
    }

    void formImageUnchanged()
    {
        // The pop-up offers no command for an INPUT tag: the user selects it
        // and runs the form-image command. One outside every form gets no
        // FORM around it: it is edited, not inserted.
        QFETCH(QString, element);
        QFETCH(bool, inForm);
        const QString before = inForm ? QStringLiteral("<FORM ACTION=\"/s\">\r\n") : QStringLiteral("<P>Go:\r\n");
        const QString page = before + element + (inForm ? QStringLiteral("\r\n</FORM>\r\n") : QStringLiteral("</P>\r\n"));
        const ReEditResult r = ReEditByCommand(f, page, int(before.size()), int(element.size()), QStringLiteral("ImgClick"),
                                               QStringLiteral("Imagedeformulaire1"));
        QCOMPARE(r.dialog, QStringLiteral("TImgSrcFrm"));
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written, DesignedAdditions());
        QVERIFY2(c.kept(), qPrintable(c.report() + QStringLiteral("\n-- written:\n") + r.written));
    }

    void formImageOneFieldChanged()
    {
        const QString element = QStringLiteral("<input name=\"imageField\" type=\"image\" src=\"images/search.gif\" "
                                               "width=\"24\" height=\"24\" border=\"0\" onClick='go()'>");
        const QString before = QStringLiteral("<FORM ACTION=\"/s\">\r\n");
        const QString page = before + element + QStringLiteral("\r\n</FORM>\r\n");
        const ReEditResult r = ReEditByCommand(
            f, page, int(before.size()), int(element.size()), QStringLiteral("ImgClick"),
            QStringLiteral("Imagedeformulaire1"),
            [](QDialog *D) { static_cast<TImgSrcFrm *>(D)->EditWidth->SetText(QStringLiteral("48")); });
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written, DesignedAdditions());
        QVERIFY2(c.onlyAttributeChanged(QStringLiteral("INPUT"), QStringLiteral("width")),
                 qPrintable(c.report() + QStringLiteral("\n-- written:\n") + r.written));
    }

    void oneFieldChanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("change");
        QTest::newRow("link address") << "<a class=\"el\" href=\"a.html\" title=\"A\" accesskey=\"n\">x</a>" << "href" << 0;
        QTest::newRow("image width") << "<img class=\"formulaInl\" alt=\"\" src=\"f.png\" width=\"34\" height=\"13\"/>"
                                     << "width" << 1;
        QTest::newRow("rule size") << "<hr class=\"footer\" size=3 width=\"50%\"/>" << "size" << 2;
        QTest::newRow("body text colour") << "<body bgcolor=\"white\" text=\"black\" link=\"#0000FF\" vlink=\"#840084\" "
                                             "alink=\"#0000FF\" id=\"page\">"
                                          << "text" << 3;
        QTest::newRow("font size") << "<font size=\"-1\" color=\"#82140F\" class=x>small <b>text</b></font>" << "size" << 4;
        QTest::newRow("list start") << "<ol start=\"3\" class=\"steps\"><li class=\"a\">three</li><li>four</li></ol>"
                                    << "start" << 5;
        QTest::newRow("list start, an item of 45,000 characters")
            << "<ol start=\"3\">\r\n<li>" + LongText(45000) + "</li>\r\n<li>four</li>\r\n</ol>" << "start" << 5;
        QTest::newRow("map name") << "<map name=\"top\" id=\"nav\"><area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.html\" "
                                     "alt=\"A\"/></map>"
                                  << "name" << 6;
    }

    void oneFieldChanged()
    {
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(int, change);
        const auto edit = [change](QDialog *D) {
            switch (change) {
            case 0: static_cast<TlienFrm *>(D)->ComboBox1->setEditText(QStringLiteral("b.html")); break;
            case 1: static_cast<TImgSrcFrm *>(D)->EditWidth->SetText(QStringLiteral("68")); break;
            case 2: static_cast<THrFrm *>(D)->Edit2->SetText(QStringLiteral("5")); break;
            case 3: static_cast<TBodyFrm *>(D)->ColorButtons[bcText]->SetColor(QColor(0x80, 0, 0)); break;
            case 4: static_cast<TFontFrm *>(D)->Edit1->setText(QStringLiteral("+2")); break;
            case 5: static_cast<TListeFrm *>(D)->Edit1->SetText(QStringLiteral("7")); break;
            default: static_cast<TMapFrm *>(D)->Edit5->setText(QStringLiteral("bottom")); break;
            }
        };
        const ReEditResult r = ReEdit(f, element, edit, Before(element));
        QVERIFY(r.offered);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const QString name = markup::Tokenize(element).first().name;
        const markup::Comparison c = markup::Compare(element, r.written, DesignedAdditions());
        QVERIFY2(c.onlyAttributeChanged(name, attribute), qPrintable(c.report() + QStringLiteral("\n-- written:\n") + r.written));
    }

    // The document headers as other tools write them (tests/dialogs/data/
    // reedit-title.html, from Debian's documentation packages and by hand):
    // tags broken over lines, in any case, with tabs.
    void titleOverLinesUnchanged_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fields");
        const QList<FixtureCase> cases = ReadFixture(QStringLiteral("reedit-title.html"));
        QVERIFY(!cases.isEmpty());
        for (int i = 0; i < cases.size(); ++i) {
            const QString &note = cases.at(i).note;
            const qsizetype at = note.indexOf(QLatin1String("Fields: "));
            QVERIFY2(at >= 0, qPrintable(note));
            QTest::addRow("reedit-title.html %d", i + 1) << cases.at(i).markup << note.mid(at + 8);
        }
    }

    void titleOverLinesUnchanged()
    {
        // The pop-up's "&Edit TITLE" with the caret in the title's name, OK
        // unchanged: every field read, the page as it was.
        QFETCH(QString, page);
        QFETCH(QString, fields);
        QString read;
        const ReEditResult r = ReEditIn(f, page, int(page.indexOf(QLatin1String("<title"), 0, Qt::CaseInsensitive)), 6,
                                        [&read](QDialog *D) { read = HeaderFields(D); });
        QVERIFY(r.offered);
        QCOMPARE(r.dialog, QStringLiteral("TEtiquetteFrm"));
        QCOMPARE(read, fields);
        QCOMPARE(r.document, page);
    }

    void titleOverLinesChanged_data() { titleOverLinesUnchanged_data(); }

    void titleOverLinesChanged()
    {
        // A new title and author: the title element, from its start tag
        // through its end tag wherever their ">" stand, and the author's
        // META are replaced (a missing one goes in after the title); the
        // rest of the page stays as it was.
        QFETCH(QString, page);
        const ReEditResult r =
            ReEditIn(f, page, int(page.indexOf(QLatin1String("<title"), 0, Qt::CaseInsensitive)), 6, [](QDialog *D) {
                auto *form = static_cast<TEtiquetteFrm *>(D);
                form->Edit1->setText(QStringLiteral("New title"));
                form->Edit3->setText(QStringLiteral("Bob"));
            });
        const QRegularExpression::PatternOptions any =
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
        QString expected = page;
        const QString title = QStringLiteral("<TITLE>New title</TITLE>");
        const QString author = QStringLiteral("<META NAME=\"Author\" CONTENT=\"Bob\">");
        expected.replace(QRegularExpression(QStringLiteral("<title\\b[^>]*>.*?</title\\s*>"), any), title);
        const QRegularExpression oldAuthor(QStringLiteral("<meta\\s+name=\"author\"[^>]*>"), any);
        if (expected.contains(oldAuthor))
            expected.replace(oldAuthor, author);
        else
            expected.insert(expected.indexOf(title) + title.size(), QStringLiteral("\r\n") + author);
        QCOMPARE(r.document, expected);
    }
};

TAVRION_TEST_MAIN(TestReedit)
// Each row opens its dialog on a page of its own, twice over: the rows
// run in two parts.
TAVRION_TEST_ROW_GROUPS(unchanged, 2)
TAVRION_TEST_ROW_GROUPS(okAgainChangesNothing, 2)
#include "tst_reedit.moc"
