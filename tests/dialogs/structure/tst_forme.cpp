// The FORM tag dialog through the form command: it opens on the general
// page with POST and an HTTP sample, puts its FORM tag and </FORM> around
// the selection in one undo step, keeps a typed action in the list when the
// protocol changes, fills the target from the predefined ones, and Cancel
// changes nothing.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/structure/Forme.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

using FormFill = std::function<void(TFormeFrm *)>;
// QTest keeps test data as QVariants, so the std::function type must be known to the meta-type
// system before addColumn<FormFill> uses it. The macro has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(FormFill)

namespace {

// Opens the FORM dialog by its command and hands it to Fill, which closes it.
void WithFormDialog(TMainForm *F, const std::function<void(TFormeFrm *)> &Fill)
{
    DialogScript script;
    // The handler is registered before the command is triggered because it runs while the dialog
    // is open, inside trigger().
    script.modal([&Fill](QDialog *D) {
        auto *form = static_cast<TFormeFrm *>(D);
        Fill(form);
        // A Fill that leaves the dialog open, by design or because a failing QCOMPARE returned
        // early, would otherwise keep the command waiting. Cancelling here ends it, and a dialog
        // already closed by Fill is left alone.
        if (form->isVisible())
            form->Button2Click(form->Button2);
        return form->result();
    });
    F->Item(QStringLiteral("Formulaire1"))->trigger();
    QCOMPARE(script.unexpected(), 0);
    // Nothing pending means the handler was really used. Without this check a command that opened
    // no dialog would pass, as Fill and its comparisons would never run.
    QCOMPARE(script.pending(), 0);
    QCOMPARE(FormeFrm, nullptr);
}

void Ok(TFormeFrm *F) { F->Button1Click(F->Button1); }

} // namespace

class TestForme : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *Document(const QString &Marked)
    {
        // Bars in the text mark the selection: "a|b|c" is the text abc with b selected, and a
        // single bar is a bare caret. Unmarked strips them for the window and Place sets the
        // selection from them.
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), Unmarked(Marked));
        Place(c, Marked);
        return c;
    }

private Q_SLOTS:
    void opensWithItsDefaults()
    {
        Document(QStringLiteral("|x|"));
        WithFormDialog(f, [](TFormeFrm *form) {
            QCOMPARE(form->windowTitle(), LoadStr(661));
            QVERIFY(form->PageControlDeFormulaire->ActivePage() == form->TabSheet1);
            // Index 1 of RadioGroup2 brings string 7956 into the action field. The later indexes
            // tried in this class, 2 and 4, bring 7957 and 7960, and 0 empties the field.
            QCOMPARE(form->RadioGroup2->ItemIndex(), 1);
            QCOMPARE(form->ComboBox1->currentText(), LoadStr(7956));
            QCOMPARE(form->Labele->text(), LoadStr(632));
            QCOMPARE(form->RadioGroup1->ItemIndex(), 1);
            QCOMPARE(form->RadioGroup4->ItemIndex(), 0);
            QCOMPARE(form->RadioGroup3->ItemIndex(), 0);
            QCOMPARE(form->Edit2->text(), QString());
            // The sample put in at opening does not count as typed, so a change of protocol
            // straight away would not store it in the list.
            QCOMPARE(int(form->ActionEdited), 0);
            // hasFocus() is true only in the active window, and a test run may never get its
            // window activated. In that case the focus check is waived.
            QVERIFY(form->ComboBox1->hasFocus() || !form->isActiveWindow());
        });
    }

    // A row starts from a freshly opened dialog and sets just what differs from the defaults. The
    // rest of the expected tag, such as METHOD=POST, comes from the opening state.
    void wrapsTheSelection_data()
    {
        QTest::addColumn<FormFill>("fill");
        QTest::addColumn<QString>("tag");

        using Fill = FormFill;
        // The lambda is wrapped in FormFill explicitly, because the value streamed into a row must
        // have exactly the type given to addColumn.
        QTest::newRow("an action alone") << Fill([](TFormeFrm *F) {
            F->ComboBox1->setEditText(QStringLiteral("/cgi-bin/x"));
        }) << "<FORM ACTION=\"/cgi-bin/x\" METHOD=POST>";
        // Protocol 0 leaves the action empty. Target 1 would fill in _blank, but without an action
        // neither TARGET nor METHOD is written, and the space in the name is dropped.
        QTest::newRow("no action: no method, no target") << Fill([](TFormeFrm *F) {
            F->RadioGroup2->SetItemIndex(0);
            F->RadioGroup3->SetItemIndex(1);
            F->Edit8->setText(QStringLiteral("my form"));
        }) << "<FORM NAME=\"myform\">";
        QTest::newRow("everything") << Fill([](TFormeFrm *F) {
            F->RadioGroup2->SetItemIndex(3);
            F->RadioGroup1->SetItemIndex(0);
            F->RadioGroup4->SetItemIndex(2);
            F->RadioGroup3->SetItemIndex(4);
        }) << "<FORM ACTION=\"mailto:someone@example.com\" METHOD=GET ENCTYPE=\"text/plain\" TARGET=\"_top\">";
        // The action is not touched here, so the sample from the opening goes into the tag as it
        // is. The space in the typed target is removed.
        QTest::newRow("a target of its own, made plain") << Fill([](TFormeFrm *F) {
            F->RadioGroup4->SetItemIndex(1);
            F->Edit2->setText(QStringLiteral("main frame"));
        }) << "<FORM ACTION=\"http://www.example.com/\" METHOD=POST ENCTYPE=\"application/x-www-form-urlencoded\" "
              "TARGET=\"mainframe\">";
    }

    void wrapsTheSelection()
    {
        QFETCH(FormFill, fill);
        QFETCH(QString, tag);
        // The selection runs over a line break, so the test also shows that several lines are
        // wrapped as one block.
        TMDIChild *c = Document(QStringLiteral("<P>|a\r\nb|</P>"));
        QString built;
        WithFormDialog(f, [&](TFormeFrm *form) {
            fill(form);
            Ok(form);
            QCOMPARE(form->result(), int(mrOk));
            // The tag is copied while the dialog still exists. Once the command has returned,
            // FormeFrm is null and there is no form left to ask.
            built = form->FormTag;
        });
        QCOMPARE(built, tag);
        // The selection still covers the old text afterwards, without the tags or the line breaks
        // put around it.
        QCOMPARE(Marked(c), QStringLiteral("<P>") + tag + QStringLiteral("\r\n|a\r\nb|\r\n</FORM></P>"));
        QCOMPARE(f->LastBeginTags, QStringList{tag + QStringLiteral("\r\n")});
        QCOMPARE(f->LastEndTags, QStringList{QStringLiteral("\r\n</FORM>")});
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>a\r\nb</P>"));
        // Nothing left to undo after a single undo proves that the opening and closing tags went
        // in as one step.
        QVERIFY(!f->CanUndo());
    }

    void cancelChangesNothing()
    {
        TMDIChild *c = Document(QStringLiteral("a|b|c"));
        WithFormDialog(f, [](TFormeFrm *form) {
            form->ComboBox1->setEditText(QStringLiteral("/x"));
            form->Button2Click(form->Button2);
        });
        QCOMPARE(Marked(c), QStringLiteral("a|b|c"));
        QVERIFY(!f->CanUndo());
    }

    void typedActionKeptInTheList()
    {
        Document(QStringLiteral("|"));
        WithFormDialog(f, [](TFormeFrm *form) {
            // The field already shows a sample, yet the list is empty: the sample is edit text and
            // not an item.
            QCOMPARE(form->ComboBox1->count(), 0);
            // A sample put by the protocol is not kept.
            form->RadioGroup2->SetItemIndex(2);
            QCOMPARE(form->ComboBox1->currentText(), LoadStr(7957));
            QCOMPARE(form->Labele->text(), LoadStr(634));
            QCOMPARE(form->ComboBox1->count(), 0);
            // A typed one is, when the protocol changes.
            form->ComboBox1->lineEdit()->selectAll();
            // Keys are sent to the line edit instead of setting its text, since the dialog has to
            // tell the user's typing from text it puts there itself.
            QTest::keyClicks(form->ComboBox1->lineEdit(), QStringLiteral("/cgi-bin/mine"));
            QCOMPARE(int(form->ActionEdited), 1);
            form->RadioGroup2->SetItemIndex(4);
            // Storing the typed action clears the flag. The next change, to protocol 0, therefore
            // adds nothing and the count stays at 1.
            QCOMPARE(int(form->ActionEdited), 0);
            QCOMPARE(form->ComboBox1->currentText(), LoadStr(7960));
            QCOMPARE(form->Labele->text(), LoadStr(640));
            QCOMPARE(form->ComboBox1->count(), 1);
            QCOMPARE(form->ComboBox1->itemText(0), QStringLiteral("/cgi-bin/mine"));
            form->RadioGroup2->SetItemIndex(0);
            QCOMPARE(form->ComboBox1->currentText(), QString());
            QCOMPARE(form->Labele->text(), LoadStr(631));
            QCOMPARE(form->ComboBox1->count(), 1);
        });
    }

    void predefinedTargets()
    {
        Document(QStringLiteral("|"));
        WithFormDialog(f, [](TFormeFrm *form) {
            const char *targets[] = {"", "_blank", "_self", "_parent", "_top"};
            // Index 0 comes last because the target is empty at opening. After _top, an empty
            // field proves that it was cleared.
            for (int i : {1, 2, 3, 4, 0}) {
                form->RadioGroup3->SetItemIndex(i);
                QCOMPARE(form->Edit2->text(), QLatin1String(targets[i]));
            }
        });
    }

    void help()
    {
        Document(QStringLiteral("|"));
        WithFormDialog(f, [](TFormeFrm *form) {
            form->BitBtn1->click();
            QCOMPARE(Help::Instance().LastShown(), Help::TopicPage(ProgramFolder() + "help/Moravel.hlp", 28));
            QVERIFY(QFile::exists(Help::Instance().LastShown()));
            // Showing a topic from Moravel.hlp must not leave that file as the current help file.
            QVERIFY(Help::Instance().HelpFile().endsWith(QLatin1String("help/help95.hlp")));
        });
        Help::Instance().Quit();
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file. It
// must come after the class.
TAVRION_TEST_MAIN(TestForme)
#include "tst_forme.moc"
