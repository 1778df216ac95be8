// The rule dialog: the tag its fields make, the fields a tag gives, rules
// re-edited through the launcher in one undo step, and the width, size and
// sample rules of its controls.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Hr.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/FormParts.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

// Checks the rule dialog from the inside out. Data tables first drive BuildHrTag and ReadHrTag on
// plain THrFields values, with no window involved. Two tests then go through the main window f,
// where a DialogScript plays the user, and compare the document text before, after and, for a
// re-edited rule, after one undo. The last test works on a THrFrm directly and reads its sample
// panel. The metatype declared here is what lets THrFields travel through the test data columns.
Q_DECLARE_METATYPE(THrFields)

namespace {

// Align counts 0 left, 1 centre, 2 right. Width and Size stay text so that rows can hold empty or
// unreadable values. The default black is the colour for which no COLOR is written.
THrFields Rule(const char *Width, bool Percent, const char *Size, int Align, bool Shade, QColor Color = QColor(0, 0, 0))
{
    THrFields f;
    f.Width = QLatin1String(Width);
    f.Percent = Percent;
    f.Size = QLatin1String(Size);
    f.Align = Align;
    f.Shade = Shade;
    f.Color = Color;
    return f;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data by name alone, so the two
// must be renamed together.
class TestHr : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<THrFields>("fields");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("tag");
        // The defaults are 100 per cent, size 2, centred, shaded and black. A value equal to its
        // default is left out, so nothing but the bare tag remains.
        QTest::newRow("defaults") << THrFields() << "" << "<HR>";
        QTest::newRow("the example") << Rule("50", true, "4", 0, false, QColor(255, 0, 0)) << ""
                                     << "<HR WIDTH=50% ALIGN=left SIZE=4 NOSHADE COLOR=\"#FF0000\">";
        // Only 100 per cent is the default width. The same number in pixels means something else
        // and has to be written.
        QTest::newRow("100 pixels are written") << Rule("100", false, "2", 1, true) << "" << "<HR WIDTH=100>";
        QTest::newRow("no width") << Rule("", true, "2", 1, true) << "" << "<HR>";
        QTest::newRow("right") << Rule("100", true, "2", 2, true) << "" << "<HR ALIGN=right>";
        // A size the dialog would not accept drops the attribute when building, whereas reading
        // such a size gives 1 (see read_data).
        QTest::newRow("size outside 1..10") << Rule("100", true, "11", 1, true) << "" << "<HR>";
        QTest::newRow("size not a number") << Rule("100", true, "x", 1, true) << "" << "<HR>";
        QTest::newRow("size 10") << Rule("100", true, "10", 1, true) << "" << "<HR SIZE=10>";
        // The handlers arrive as ready text with their own leading blank and go in just before the
        // closing bracket.
        QTest::newRow("handlers") << THrFields() << " onClick=\"a()\"" << "<HR onClick=\"a()\">";
    }

    void build()
    {
        QFETCH(THrFields, fields);
        QFETCH(QString, events);
        QFETCH(QString, tag);
        QCOMPARE(BuildHrTag(fields, events), tag);
    }

    void read_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<THrFields>("fields");
        QTest::newRow("bare") << "<HR>" << THrFields();
        QTest::newRow("the example") << "<HR WIDTH=50% ALIGN=left SIZE=4 NOSHADE COLOR=\"#FF0000\">"
                                     << Rule("50", true, "4", 0, false, QColor(255, 0, 0));
        QTest::newRow("pixels, quoted, lower case") << "<hr width=\"320\" align=\"right\" noshade>"
                                                    << Rule("320", false, "2", 2, false);
        // An unreadable width ends up empty and in pixels, not back at the default of 100 per
        // cent.
        QTest::newRow("width not a number is cleared") << "<HR WIDTH=abc>" << Rule("", false, "2", 1, true);
        // Too large a width is capped within its own unit: 150% becomes 100%, and 12345 pixels
        // become 9999.
        QTest::newRow("per cent above 100") << "<HR WIDTH=150%>" << Rule("100", true, "2", 1, true);
        QTest::newRow("pixels above 9999") << "<HR WIDTH=12345>" << Rule("9999", false, "2", 1, true);
        // A size that is present but unusable becomes 1, while a missing or empty one keeps the
        // default 2.
        QTest::newRow("size outside 1..10") << "<HR SIZE=20>" << Rule("100", true, "1", 1, true);
        QTest::newRow("size not a number") << "<HR SIZE=big>" << Rule("100", true, "1", 1, true);
        QTest::newRow("empty size") << "<HR SIZE=>" << Rule("100", true, "2", 1, true);
        QTest::newRow("other alignment leaves the centre") << "<HR ALIGN=justify>" << Rule("100", true, "2", 1, true);
        THrFields events;
        // The > inside the quoted code must not end the tag. The 300 characters of the second
        // handler check that long code is not cut, and onLoad is expected to leave no trace in the
        // fields.
        events.Events[evClick] = QStringLiteral("if (a > b) x()");
        events.Events[evMouseOver] = QString(300, u'm');
        QTest::newRow("handlers") << "<HR onclick=\"if (a > b) x()\" onMouseOver=\"" + QString(300, u'm')
                                         + "\" onLoad=\"not a rule event\">"
                                  << events;
        QTest::newRow("cut off") << "<HR WIDTH=" << Rule("", false, "2", 1, true);
    }

    // The fields are compared one at a time first, so that a failure names the field. The events
    // have no line of their own and rest on the final comparison of the whole.
    void read()
    {
        QFETCH(QString, tag);
        QFETCH(THrFields, fields);
        const THrFields r = ReadHrTag(tag);
        QCOMPARE(r.Percent, fields.Percent);
        QCOMPARE(r.Width, fields.Width);
        QCOMPARE(r.Size, fields.Size);
        QCOMPARE(r.Align, fields.Align);
        QCOMPARE(r.Shade, fields.Shade);
        QCOMPARE(r.Color, fields.Color);
        QVERIFY(r == fields);
    }

    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("back");
        QTest::newRow("the dialog's own") << "<HR WIDTH=50% ALIGN=left SIZE=4 NOSHADE COLOR=\"#FF0000\">"
                                          << "<HR WIDTH=50% ALIGN=left SIZE=4 NOSHADE COLOR=\"#FF0000\">";
        // Centre, 100% and black are defaults that BuildHrTag would leave out, yet here they stay
        // because the author wrote them. Values keep their spelling and quotes; the order of
        // attributes may change and the tag name becomes upper case.
        QTest::newRow("as written") << "<hr align=center size=\"3\" width=\"100%\" color=\"#000000\">"
                                    << "<HR size=\"3\" align=center width=\"100%\" color=\"#000000\">";
        QTest::newRow("attributes the dialog does not show") << "<hr class=\"footer\" style='margin: 0' id=x />"
                                                             << "<HR class=\"footer\" style='margin: 0' id=x />";
        // The SIZE=9 inside the title is text, not an attribute, and must neither be read as the
        // size nor be changed.
        QTest::newRow("a colour name") << "<HR COLOR=navy SIZE=1 title=\"SIZE=9\">"
                                       << "<HR SIZE=1 COLOR=navy title=\"SIZE=9\">";
        const QString handler = QStringLiteral("if (x > 1) { a(1, 2); } ") + QString(280, u'z');
        QTest::newRow("a long handler with a >") << "<HR onMouseOut=\"" + handler + "\">"
                                                 << "<HR onMouseOut=\"" + handler + "\">";
    }

    void reeditThroughTheLauncher()
    {
        QFETCH(QString, tag);
        QFETCH(QString, back);
        // The bars mark the selection, which is wider than the tag: x and y must survive, so only
        // the rule itself may be replaced.
        const QString page = QLatin1String("<P>a</P>\r\n|x ") + tag + QLatin1String(" y|\r\n<P>b</P>");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *h = static_cast<THrFrm *>(D);
            // The pointer is compared with HrFrm before anything is read through it, because the
            // static_cast above proves nothing about the dialog that opened.
            if (h != HrFrm || EventsFrm != h->Events())
                return int(mrNone);
            h->Button1->click();
            return h->result();
        });
        f->Item(QStringLiteral("Lignehorizontale1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // Both globals must be cleared when the dialog closes, or later code would follow pointers
        // to a dialog that is gone.
        QCOMPARE(HrFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
        QCOMPARE(Marked(c), QLatin1String("<P>a</P>\r\nx ") + back + QLatin1String("| y\r\n<P>b</P>"));
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // A single undo must restore the whole page and leave nothing more to undo, which proves
        // the replacement was one step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
    }

    void newRuleAtTheCaret()
    {
        TMDIChild *c = Document(QStringLiteral("a |words| b"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *h = static_cast<THrFrm *>(D);
            h->Edit1->SetText(QStringLiteral("75"));
            h->RadioGroup1->SetItemIndex(2);
            h->BitBtnScript->click();
            h->Button1->click();
            return h->result();
        });
        // This second script runs nested in the first one: the click on BitBtnScript opens the
        // event dialog and returns only after it has closed. The scripts must therefore be queued
        // in the order in which the dialogs open.
        script.modal([](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            for (int i = 0; i < EventCount; ++i) {
                const bool pointer = i == evClick || i == evDblClick || i == evHelp || i == evMouseDown
                                     || i == evMouseMove || i == evMouseOut || i == evMouseOver || i == evMouseUp;
                // A button must be enabled exactly for the events listed above, and its image must
                // hold a picture for those and none for the others.
                if (e->EventButtons[size_t(i)]->isEnabled() != pointer
                    || e->EventImages[size_t(i)]->pixmap().isNull() == pointer)
                    return int(mrNone);
            }
            e->EventButtons[evDblClick]->click();
            e->Edit1->setText(QStringLiteral("d()"));
            e->Button1->click();
            return e->result();
        });
        f->HRClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        // The words were not a rule: the selection shrank, nothing replaced.
        QCOMPARE(Marked(c), QStringLiteral("a <HR WIDTH=75% ALIGN=right onDblClick=\"d()\">|words b"));
    }

    void controlRules()
    {
        THrFrm h;
        h.show();
        QCOMPARE(h.Fields(), THrFields());
        // Width: 0 or outside the range clears it.
        h.Edit1->SetText(QStringLiteral("0"));
        QCOMPARE(h.Edit1->Text(), QString());
        h.Edit1->SetText(QStringLiteral("101"));
        QCOMPARE(h.Edit1->Text(), QString());
        h.Edit1->SetText(QStringLiteral("40"));
        // The sample has the panel's width less 3 to fill. With a panel 203 wide, 40 per cent
        // gives 200 * 40 / 100 = 80, and centred it starts at (203 - 80) / 2 = 61, rounded down.
        const int area = h.Panel2->width() - 3;
        QCOMPARE(h.Panel3->width(), area * 40 / 100);
        QCOMPARE(h.Panel3->x(), (h.Panel2->width() - h.Panel3->width()) / 2);
        h.RadioGroup1->SetItemIndex(2);
        QCOMPARE(h.Panel3->x() + h.Panel3->width(), h.Panel2->width());
        h.RadioGroup1->SetItemIndex(0);
        QCOMPARE(h.Panel3->x(), 1);
        // Pixels: up to 9999 and four characters; back to per cent, a
        // larger width becomes 100.
        h.LargeurCheck->click();
        QCOMPARE(h.Edit1->Max(), 9999);
        QCOMPARE(h.Edit1->MaxLength(), 4);
        h.Edit1->SetText(QStringLiteral("600"));
        QCOMPARE(h.Edit1->Text(), QStringLiteral("600"));
        // A width of 600 pixels is kept in the field, but the sample goes no further than its
        // area.
        QCOMPARE(h.Panel3->width(), area);
        h.LargeurCheck->click();
        QCOMPARE(h.Edit1->Text(), QStringLiteral("100"));
        QCOMPARE(h.Edit1->Max(), 100);
        // Size: outside 1..10 it is 1; the shade adds 2 to the sample.
        h.Edit2->SetText(QStringLiteral("12"));
        QCOMPARE(h.Edit2->Text(), QStringLiteral("1"));
        h.Edit2->SetText(QStringLiteral("5"));
        // Shaded, size 5 gives a height of 5 + 2 = 7. Without the shade the frame goes too and the
        // height is the size itself.
        QCOMPARE(h.Panel3->height(), 7);
        h.CheckBox2->click();
        QCOMPARE(h.Panel3->height(), 5);
        QCOMPARE(h.Panel3->frameShape(), QFrame::NoFrame);
        h.ColorButton1->SetColor(QColor(0, 0, 255));
        QCOMPARE(h.Panel3->palette().color(QPalette::Window), QColor(0, 0, 255));
        // The width was turned back to 100 per cent above, so no WIDTH appears although the field
        // was edited several times.
        QCOMPARE(BuildHrTag(h.Fields(), QString()), QStringLiteral("<HR ALIGN=left SIZE=5 NOSHADE COLOR=\"#0000FF\">"));
        h.BitBtn1->click();
        QVERIFY(MoravelTopicShown(78));
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included below or the class has
// no meta-object to link with.
TAVRION_TEST_MAIN(TestHr)
#include "tst_hr.moc"
