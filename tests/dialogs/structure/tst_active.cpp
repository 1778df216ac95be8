// The ActiveX object dialog: an OBJECT re-edited through its launcher with
// nothing lost, the CLASSID rule, the NOTAB rule, its handlers and help.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "MarkupCompare.h"
#include "ReEditSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/structure/ParamPage.h"
#include "dialogs/structure/active.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace platform;
using namespace testsupport;
using namespace Qt::StringLiterals;

// Drives the OBJECT dialog from both ends: through the editor, where an element goes in and the
// rewritten page text is compared, and as a form built directly. The re-edit tests hand an
// element, and in one case a change, to ReEdit and compare what comes back. The scripted tests
// queue their answers in a DialogScript before they trigger a command, because the modal dialog
// runs inside that call. Each of them then checks that nothing unexpected was asked.
class TestActive : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void reeditUnchanged_data()
    {
        // Each row is named by the last part of the fixture's note after ". ", so a note like "4.
        // Nested object" would give the row "Nested object".
        QTest::addColumn<QString>("element");
        const QList<FixtureCase> cases = ReadFixture(u"reedit-object.html"_s);
        // An empty fixture has to fail here, since a table without rows would compare nothing.
        QVERIFY(!cases.isEmpty());
        for (const FixtureCase &c : cases)
            QTest::newRow(qPrintable(c.note.section(u". "_s, -1))) << c.markup;
    }

    void reeditUnchanged()
    {
        // Elements other tools and people wrote, opened by the pop-up's edit
        // command with the caret in the tag, OK pressed unchanged (Yes to a
        // class file missing beside the page): they come back as they were.
        QFETCH(QString, element);
        const ReEditResult r = ReEdit(f, element);
        QVERIFY(r.offered);
        QCOMPARE(r.dialog, u"TActiveFrm"_s);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written);
        QVERIFY2(c.kept(), qPrintable(c.report() + u"\n-- written:\n"_s + r.written));
    }

    void reeditOneFieldChanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("change");
        // Both rows use the same element, which mixes quoted and bare values, so a writer that
        // normalised its neighbours would be noticed. The number selects the edit made in the
        // dialog: 0 turns height 80 into 120, 1 turns border 0 into 3.
        QTest::newRow("height") << u"<object classid=\"clsid:1\" data=\"map.svg\" type=\"image/svg+xml\" border=\"0\" width=\"100%\" height=80 align=Middle class=map onclick=\"go()\">\r\n<param name=src value=\"a b\">\r\n</object>"_s << u"height"_s << 0;
        QTest::newRow("border") << u"<object classid=\"clsid:1\" data=\"map.svg\" type=\"image/svg+xml\" border=\"0\" width=\"100%\" height=80 align=Middle class=map onclick=\"go()\">\r\n<param name=src value=\"a b\">\r\n</object>"_s << u"border"_s << 1;
    }

    void reeditOneFieldChanged()
    {
        // One field changed: that attribute alone changes.
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(int, change);
        // The change is captured by value and applied to the open dialog. The cast relies on an
        // OBJECT opening TActiveFrm, which reeditUnchanged checks.
        const auto edit = [change](QDialog *D) {
            auto *a = static_cast<TActiveFrm *>(D);
            switch (change) {
            case 0:
                a->EditHeight->SetText(u"120"_s);
                break;
            case 1:
                a->Edit7->SetText(u"3"_s);
                break;
            }
        };
        const ReEditResult r = ReEdit(f, element, edit);
        QVERIFY(r.offered);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written);
        QVERIFY2(c.onlyAttributeChanged(u"OBJECT"_s, attribute), qPrintable(c.report() + u"\n-- written:\n"_s + r.written));
    }

    void reeditThroughTheLauncher()
    {
        const QString element = u"<object classid=\"clsid:D27CDB6E\" codetype=\"application/x\" notab tabindex=2 "
                                "style=\"float:left\" onclick=\"play()\">\r\n<param name=\"movie\" value=\"a.swf\">\r\n"
                                "<embed src=\"a.swf\">\r\n</object>"_s;
        TMDIChild *c = Document(u"<P>|"_s + element + u"|</P>"_s);
        DialogScript script;
        // QVERIFY and QCOMPARE return without a value, so they cannot be used in a callback that
        // returns int. A failed check returns mrNone instead of the dialog's own result.
        script.modal([](QDialog *D) {
            auto *a = static_cast<TActiveFrm *>(D);
            if (a != ActiveFrm || EventsFrm != a->Events() || a->Edit4->text() != u"clsid:D27CDB6E"_s
                || !a->Edit2->text().isEmpty() || a->Edit10->text() != u"application/x"_s || !a->CheckBox1->isChecked()
                || a->Edit9->isEnabled() || a->Events()->EventCode[evClick] != u"play()"_s
                || a->Params->ListBox1->count() != 1)
                return int(mrNone);
            // The input box edits the line's value.
            a->Params->ListBox1->setCurrentRow(0);
            a->Params->Button15->click();
            a->Button1->click();
            return a->result();
        });
        // This answers the input box that Button15 opens, so it must be queued before the action
        // is triggered. Its quotes come back as &quot; in the written VALUE.
        script.value(u"b \"c\".swf"_s);
        f->Item(u"Active1"_s)->trigger();
        QCOMPARE(script.unexpected(), 0);
        // value(1) yields an empty entry when fewer prompts were recorded, so a prompt that never
        // came fails the comparison instead of asserting.
        QCOMPARE(script.asked().value(1).text, LoadStr(897) + u"movie"_s);
        QCOMPARE(ActiveFrm, nullptr);
        QCOMPARE(EventsFrm, nullptr);
        // Attributes the dialog handles are rewritten in its own order and case. The tabindex and
        // style follow as they were typed, tabindex even though NOTAB disables Edit9, and the
        // EMBED child is kept.
        QCOMPARE(Marked(c), u"<P><OBJECT CODETYPE=\"application/x\" CLASSID=\"clsid:D27CDB6E\" NOTAB onClick=\"play()\" "
                            "tabindex=2 style=\"float:left\">\r\n  <PARAM NAME=\"movie\" VALUE=\"b &quot;c&quot;.swf\">\r\n"
                            "<embed src=\"a.swf\">\r\n</OBJECT>\r\n|</P>"_s);
        // One undo must bring back the element exactly, so the replacement has to count as a
        // single step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), u"<P>"_s + element + u"</P>"_s);
    }

    void newObject()
    {
        TMDIChild *c = Document(u"a|b"_s);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *a = static_cast<TActiveFrm *>(D);
            a->Button1->click(); // no CLASSID: message 114, the dialog stays
            a->Edit4->setText(u"clsid:1"_s);
            a->Edit1->setText(u"Wait, \"please\"..."_s);
            a->ComboBox2->setCurrentIndex(6);
            // A border of 0 is left out of the new tag, as the expected text below shows.
            a->Edit7->SetText(u"0"_s);
            // The 3 is typed before NOTAB is checked. Checking it disables the field, and no
            // TABINDEX is written.
            a->Edit9->setText(u"3"_s);
            a->CheckBox1->setChecked(true);
            if (a->Edit9->isEnabled())
                return int(mrNone);
            a->CheckBox2->setChecked(true);
            // The negative spacing is dropped: the result has no HSPACE.
            a->HSpaceEdit->setText(u"-2"_s);
            a->Params->Edit18->setText(u"n"_s);
            a->Params->Edit5->setText(u"v"_s);
            a->Params->Button7->click();
            a->Button1->click();
            return a->result();
        });
        script.answer(IDOK);
        f->ActiveXClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(114)});
        // WIDTH=320 and HEIGHT=240 were never entered, so they are the values a new dialog starts
        // with. The caret ends up after the inserted line break, before the b.
        QCOMPARE(Marked(c), u"a<OBJECT CLASSID=\"clsid:1\" STANDBY=\"Wait, &quot;please&quot;...\" ALIGN=absmiddle WIDTH=320 "
                            "HEIGHT=240 NOTAB DECLARE>\r\n  <PARAM NAME=\"n\" VALUE=\"v\">\r\n</OBJECT>\r\n|b"_s);
    }

    void scriptAndHelp()
    {
        Document(u"|"_s);
        TActiveFrm a(f);
        a.show();
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            int on = 0;
            // Counting the enabled buttons catches an event added or lost anywhere in the list,
            // while the two named ones below pin one button on each side.
            for (int i = 0; i < EventCount; ++i)
                on += e->EventButtons[size_t(i)]->isEnabled() ? 1 : 0;
            if (on != 17 || e->EventButtons[evChange]->isEnabled() || !e->EventButtons[evReadyStateChange]->isEnabled())
                return int(mrNone);
            e->Button2->click();
            return e->result();
        });
        a.BitBtnScript->click();
        QCOMPARE(script.unexpected(), 0);
        a.BitBtn1->click();
        QVERIFY(MoravelTopicShown(372));
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file
// itself.
TAVRION_TEST_MAIN(TestActive)
#include "tst_active.moc"
