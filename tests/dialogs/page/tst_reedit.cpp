// Re-editing tags that other tools and people wrote (the fixtures of
// tests/dialogs/data/, taken from Debian's documentation packages): each
// opened by the pop-up's "&Edit " command with the caret in it, OK pressed
// unchanged, comes back as it was but for what its dialog adds on purpose;
// and a change of one field changes that attribute alone.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "MarkupCompare.h"
#include "ReEditSupport.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Body.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Hr.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/liste.h"
#include "dialogs/page/map.h"
#include "platform/FormParts.h"

#include <QComboBox>
#include <QLineEdit>

using namespace testsupport;

namespace {

// The page around a BODY tag; other elements in a plain page.
QString Before(const QString &Element)
{
    return Element.startsWith(QLatin1String("<body"), Qt::CaseInsensitive)
               ? QStringLiteral("<HTML>\r\n<HEAD><TITLE>t</TITLE></HEAD>\r\n")
               : QStringLiteral("<P>Before.</P>\r\n");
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
};

TAVRION_TEST_MAIN(TestReedit)
#include "tst_reedit.moc"
