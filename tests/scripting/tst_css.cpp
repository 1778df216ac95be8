// The style-sheet dialog: a sheet built through the property editor goes
// into the page (a STYLE block in the head, or an inline SPAN), New starts
// again, and Save writes a style-sheet file.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "files/FileMan.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "scripting/css.h"
#include "scripting/cssProperty.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

namespace {

// Chooses tag Tag in the dialog as the user does.
void ChooseTag(TcssFrm *C, const char *Tag)
{
    // findText gives -1 for a text the list does not have, which would leave no tag chosen, so Tag
    // must be spelled as in the list. The handler is then called directly with the combo as its
    // sender, so the dialog takes up the new tag before the next step.
    C->ComboBox2->setCurrentIndex(C->ComboBox2->findText(QLatin1String(Tag)));
    C->ComboBox2Change(C->ComboBox2);
}

// Opens the property editor on group Page, Fill sets its controls, OK.
void EditProperties(DialogScript &Script, TcssFrm *C, int Page, std::function<void(TcssPropertyFrm *)> Fill)
{
    // Page is a row of ListBox1 and is set first, because the click below opens the editor on the
    // row that is current then.
    C->ListBox1->setCurrentRow(Page);
    // The step is queued before the click: the click opens the editor modally and comes back only
    // when it has closed, so what is to be done in it must be waiting by then.
    Script.modal([Fill](QDialog *D) {
        auto *p = static_cast<TcssPropertyFrm *>(D);
        Fill(p);
        p->BtnOk->click();
        return p->result();
    });
    C->BtnProperty->click();
}

// The two bars mark the selection, here the x. They are no part of the document's text, which is
// why the expected pages hold a bare x and why comparisons with the start go through Unmarked.
const char *const kPage = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n|x|\r\n</BODY>\r\n</HTML>";

} // namespace

// The tests work in two ways: some trigger the menu item and drive the dialog from a modal step,
// others build a TcssFrm on the stack and click its buttons. In both, answers and file names are
// queued in the order the dialogs will ask for them, ahead of the click that brings them up.
class TestCss : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    // Goes the whole way from the menu item: a tag, one property, the question about the head, and
    // the text that results. Then it undoes the insertion.
    void sheetGoesIntoTheHead()
    {
        TMDIChild *c = Document(QLatin1String(kPage));
        DialogScript script;
        script.modal([&script](QDialog *D) {
            auto *css = static_cast<TcssFrm *>(D);
            // The step has to return an int, so the QVERIFY macros, which leave with a bare
            // return, cannot be used in it. Leaving early with mrNone skips the insertion instead,
            // and the text comparison after the dialog then fails.
            if (css != cssFrm || css->windowTitle() != QLatin1String("noname.css") || css->BtnProperty->isEnabled())
                return int(mrNone);
            ChooseTag(css, "P");
            if (!css->BtnProperty->isEnabled())
                return int(mrNone);
            EditProperties(script, css, 0, [](TcssPropertyFrm *p) {
                // Edit6 holds the amount and ComboBox4 its unit: 10 with row 0 comes out as
                // "margin-top:10pt".
                p->Control<QLineEdit>("Edit6")->setText(QStringLiteral("10"));
                p->Control<QComboBox>("ComboBox4")->setCurrentIndex(0);
            });
            // Queued only now, after the property editor has used up its own step and just before
            // OK asks where the sheet should go.
            script.answer(IDYES); // into the head
            css->BtnOk->click();
            return css->result();
        });
        // The trigger returns once the dialog has closed, so the checks after it see the finished
        // document and a cssFrm that is null again.
        f->Item(QStringLiteral("StyleSheet11"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(cssFrm, nullptr);
        QCOMPARE(c->Memo1->Text(),
                 QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\nP {\r\n"
                                "    margin-top:10pt; \r\n}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\nx\r\n</BODY>\r\n</HTML>"));
        // One undo must take back the whole STYLE block and leave the page as it was before the
        // dialog.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(QLatin1String(kPage)));
    }

    // Each row gives the class typed, whether a colour is set, and the text expected. The bars in
    // the result show that the word itself stays selected, inside the new SPAN. With a class and
    // no colour there must be no STYLE attribute at all.
    void inlineStyleWrapsTheSelection_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("result");
        QTest::newRow("colour") << "" << true << "a <SPAN STYLE=\" color:#FF0000; \">|word|</SPAN> b";
        QTest::newRow("class and colour") << "k" << true << "a <SPAN CLASS=\"k\" STYLE=\" color:#FF0000; \">|word|</SPAN> b";
        QTest::newRow("class only") << "k" << false << "a <SPAN CLASS=\"k\">|word|</SPAN> b";
    }

    // Runs the dialog in inline mode on a selected word, where the style goes into a SPAN around
    // the selection and not into a rule for a tag.
    void inlineStyleWrapsTheSelection()
    {
        QFETCH(QString, className);
        QFETCH(bool, colour);
        QFETCH(QString, result);
        TMDIChild *c = Document(QStringLiteral("a |word| b"));
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *css = static_cast<TcssFrm *>(D);
            ChooseTag(css, "P");
            css->ChkInline->click();
            // Ticking the box moves the dialog from the record of P to record -1: the tag list is
            // switched off, yet properties can be edited although no tag applies.
            if (css->ComboBox2->isEnabled() || css->CurrentIndex != -1 || !css->BtnProperty->isEnabled())
                return int(mrNone);
            css->Edit18->setText(className);
            // The "class only" row skips the editor, so the record has no property and the class
            // alone has to produce the SPAN.
            if (colour)
                EditProperties(script, css, 2, [](TcssPropertyFrm *p) {
                    p->Control<TColorPickButton>("Color1")->SetColor(QColor(255, 0, 0));
                });
            css->BtnOk->click();
            return css->result();
        });
        f->Item(QStringLiteral("StyleSheet11"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(Marked(c), result);
    }

    // Gives H1 a centred alignment, switches to inline and sets a cursor there, then switches
    // back. The two modes keep separate records, so neither edit may overwrite the other.
    void uncheckingInlineBringsBackTheWholeSheet()
    {
        Document(QStringLiteral("<P>|x|</P>"));
        TcssFrm css;
        DialogScript script;
        ChooseTag(&css, "H1");
        // Row 2 of ComboBox17 is written as "text-align:center"; on the other page, row 1 of
        // ComboBox42 is written as "cursor:default".
        EditProperties(script, &css, 4, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox17")->setCurrentIndex(2); });
        css.ChkInline->click();
        EditProperties(script, &css, 7, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox42")->setCurrentIndex(1); });
        // The inline text holds record -1 alone.
        QCOMPARE(BuildStyleSheet(css.Sheet(), TStyleCaller::Ok), QStringLiteral("    cursor:default; \r\n\r\n"));
        // The second click unticks the box, after which the same call to BuildStyleSheet has to
        // give rules with their tags again.
        css.ChkInline->click();
        QVERIFY(css.ComboBox2->isEnabled());
        const QString sheet = BuildStyleSheet(css.Sheet(), TStyleCaller::Ok);
        // Looks only for the H1 rule within the sheet, so it makes no claim about what else the
        // text holds.
        QVERIFY(sheet.contains(QLatin1String("H1 {\r\n    text-align:center; \r\n}")));
        QCOMPARE(script.unexpected(), 0);
    }

    // The class is typed key by key and confirmed with Return while the edit still has the focus.
    // If the class were stored only when the edit loses the focus, the rule would come out as "H1"
    // and not "H1.big".
    void classReachesTheRecordAtOnce()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *css = static_cast<TcssFrm *>(D);
            ChooseTag(css, "H1");
            EditProperties(script, css, 3, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox6")->setCurrentIndex(1); });
            css->Edit18->setFocus();
            QTest::keyClicks(css->Edit18, QStringLiteral("big"));
            QTest::keyClick(css->Edit18, Qt::Key_Return); // OK, the focus still in the edit
            return css->result();
        });
        f->Item(QStringLiteral("StyleSheet11"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QVERIFY2(c->Memo1->Text().contains(QLatin1String("H1.big {\r\n    font-style:italic; \r\n}")), qPrintable(c->Memo1->Text()));
    }

    void classOnlyRuleKeepsItsClass()
    {
        // A rule without tag keeps the class it was given when another tag
        // is chosen: the sheet saved and the page both get the .note rule
        // and the BODY rule, each with its own properties.
        TMDIChild *c = Document(QLatin1String(kPage));
        // WriteFile is used for its path and folder; the file itself is removed again, so the save
        // below meets no existing file and asks no question about saving over one.
        const QString file = testsupport::WriteFile(QStringLiteral("class-only/site.css"), "");
        QFile::remove(file);
        DialogScript script;
        QString classShown;
        script.modal([&](QDialog *D) {
            auto *css = static_cast<TcssFrm *>(D);
            css->ComboBox2->setFocus();
            // With the tag emptied, the class typed next belongs to the rule without a tag, and so
            // does the italic style set after it.
            QTest::keyClick(css->ComboBox2, Qt::Key_Delete); // the tag emptied
            css->Edit18->setFocus();
            QTest::keyClicks(css->Edit18, QStringLiteral("note"));
            EditProperties(script, css, 3, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox6")->setCurrentIndex(1); });
            ChooseTag(css, "BODY");
            // Read here and compared after the dialog has closed. BODY was given no class, so the
            // box must be empty: "note" still showing would mean the class had moved along to the
            // new tag.
            classShown = css->Edit18->text();
            EditProperties(script, css, 3, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox8")->setCurrentIndex(0); });
            // The save uses up the file name and the insertion uses up the answer, so each is
            // queued right before its own click.
            script.files({file});
            css->Button3->click();
            script.answer(IDYES); // into the head
            css->BtnOk->click();
            return css->result();
        });
        f->Item(QStringLiteral("StyleSheet11"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(classShown, QString());
        // One text serves both comparisons: the file holds just these rules, while the page has
        // them between the comment marks of the STYLE block. The rule without a tag comes first,
        // then BODY.
        const QString rules = QStringLiteral(".note {\r\n    font-style:italic; \r\n}\r\nBODY {\r\n    font-weight:bold; \r\n}\r\n");
        QCOMPARE(QString::fromLatin1(testsupport::ReadFile(file)), rules);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n")
                                       + rules + QStringLiteral("-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\nx\r\n</BODY>\r\n</HTML>"));
    }

    void classOnlyRuleWithoutClass()
    {
        // Back to no tag, the box shows the rule's class again; a rule left
        // with neither tag nor class is not written.
        Document(QStringLiteral("|"));
        TcssFrm css;
        DialogScript script;
        // A new dialog starts with no tag chosen, so this class goes to the rule without a tag.
        css.Edit18->setText(QStringLiteral("note"));
        EditProperties(script, &css, 7, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox42")->setCurrentIndex(14); });
        ChooseTag(&css, "H2");
        css.Edit18->setText(QStringLiteral("big"));
        EditProperties(script, &css, 7, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox42")->setCurrentIndex(1); });
        // ChooseTag cannot be used to go back to no tag, so the index is set to -1 and the handler
        // called by hand.
        css.ComboBox2->setCurrentIndex(-1);
        css.ComboBox2Change(css.ComboBox2);
        QCOMPARE(css.Edit18->text(), QStringLiteral("note"));
        QCOMPARE(BuildStyleSheet(css.Sheet(), TStyleCaller::Save),
                 QStringLiteral(".note {\r\n    cursor:help; \r\n}\r\nH2.big {\r\n    cursor:default; \r\n}\r\n"));
        // The rule still has its cursor, but with the class gone there is nothing to write as its
        // selector, so the sheet shrinks to the H2 rule.
        css.Edit18->clear();
        QCOMPARE(BuildStyleSheet(css.Sheet(), TStyleCaller::Save), QStringLiteral("H2.big {\r\n    cursor:default; \r\n}\r\n"));
        // Emptying the box must have changed the rule without a tag only: H2 still shows the class
        // it was given.
        ChooseTag(&css, "H2");
        QCOMPARE(css.Edit18->text(), QStringLiteral("big"));
        QCOMPARE(script.unexpected(), 0);
    }

    // Sends a real key to the list, so the dialog's own key handling has to clear both the list
    // and CurrentIndex and switch the property button off.
    void backspaceClearsTheTag()
    {
        Document(QStringLiteral("|"));
        TcssFrm css;
        ChooseTag(&css, "EM");
        QVERIFY(css.BtnProperty->isEnabled());
        QTest::keyClick(css.ComboBox2, Qt::Key_Backspace);
        QCOMPARE(css.CurrentIndex, -1);
        QCOMPARE(css.ComboBox2->currentIndex(), -1);
        QVERIFY(!css.BtnProperty->isEnabled());
        // A class alone makes a rule.
        css.Edit18->setText(QStringLiteral("note"));
        QVERIFY(css.BtnProperty->isEnabled());
    }

    void nothingToInsertOrSave()
    {
        Document(QStringLiteral("|"));
        TcssFrm css;
        DialogScript script;
        // One OK for each of the two messages expected, the first from the insert button and the
        // second from the save button.
        script.answer(IDOK).answer(IDOK);
        css.BtnOk->click();
        css.Edit18->setText(QStringLiteral("k")); // a class-only rule without properties
        css.Button3->click();
        QCOMPARE(script.messages(), (QStringList{QStringLiteral("There is no Style Sheet to insert."),
                                                 QStringLiteral("There is no Style Sheet to save.")}));
        // The result is still 0, so the refused insertion did not accept the dialog.
        QCOMPARE(css.result(), 0);
    }

    void newStartsAgain()
    {
        Document(QStringLiteral("|"));
        TcssFrm css;
        DialogScript script;
        ChooseTag(&css, "B");
        EditProperties(script, &css, 3, [](TcssPropertyFrm *p) { p->Control<QComboBox>("ComboBox8")->setCurrentIndex(0); });
        // No must leave the rule in place, so the same button is tried twice: first the sheet is
        // still there, then, after Yes, it is empty and no tag is chosen.
        script.answer(IDNO);
        css.Button4->click();
        QVERIFY(!BuildStyleSheet(css.Sheet(), TStyleCaller::Save).isEmpty());
        script.answer(IDYES);
        css.Button4->click();
        QCOMPARE(script.messages().last(), QStringLiteral("Are you sure to restart a new Style Sheet?"));
        QCOMPARE(BuildStyleSheet(css.Sheet(), TStyleCaller::Save), QString());
        QCOMPARE(css.CurrentIndex, -1);
        QVERIFY(!css.BtnProperty->isEnabled());
        QCOMPARE(script.unexpected(), 0);
    }

    // Saves three times from one dialog: over a file with the answer No, over it with Yes, and to
    // a path that cannot be created. The title follows only the save that succeeded.
    void saveWritesACssFile()
    {
        Document(QStringLiteral("|"));
        const QString file = testsupport::WriteFile(QStringLiteral("sheets/site.css"), "old");
        TcssFrm css;
        DialogScript script;
        ChooseTag(&css, "P");
        EditProperties(script, &css, 2, [](TcssPropertyFrm *p) {
            p->Control<TColorPickButton>("Color1")->SetColor(QColor(0, 0, 255));
        });
        // The import has to come out ahead of the rules in the file, as "@import url(base.css);".
        css.EditSource->setText(QStringLiteral("base.css"));
        // Over a file: No writes nothing.
        script.files({file});
        script.answer(IDNO);
        css.Button3->click();
        QCOMPARE(script.unexpected(), 0);
        // Nothing pending means that both the file name and the No were used, so the question was
        // really asked and the unchanged file is the result of the answer.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.messages().value(0), QStringLiteral("Do you want to save over the document [site.css]?"));
        QCOMPARE(testsupport::ReadFile(file), QByteArray("old"));
        QCOMPARE(css.windowTitle(), QStringLiteral("noname.css"));
        script.files({file});
        script.answer(IDYES);
        css.Button3->click();
        QCOMPARE(testsupport::ReadFile(file), QByteArray("@import url(base.css);\r\nP {\r\n    color:#0000FF; \r\n}\r\n"));
        QCOMPARE(css.windowTitle(), file);
        QCOMPARE(f->FileDialogMode, quint8(15));
        // The last thing asked is the question about the existing file, which comes after the file
        // dialog.
        QCOMPARE(script.asked().last().kind == DialogRequest::Message, true);
        // A folder that cannot be written: the reason, nothing else.
        const QString blocked = testsupport::WriteFile(QStringLiteral("css-blocker"), "x") + QStringLiteral("/a.css");
        script.files({blocked});
        script.answer(IDOK);
        css.Button3->click();
        QVERIFY(script.messages().last().startsWith(blocked));
        // After the failed save the title still names the file of the last good one.
        QCOMPARE(css.windowTitle(), file);
        QCOMPARE(script.unexpected(), 0);
    }

    void saveStartsBesideTheDocument()
    {
        // The sheet goes beside the page in front, whatever folder a dialog
        // used last; once saved, a new save starts where it went.
        const QString page = testsupport::WriteFile(QStringLiteral("css-beside/site/page.html"), "x");
        const QString elsewhere = QFileInfo(testsupport::WriteFile(QStringLiteral("css-beside/other/x.htm"), "y")).path();
        const QString sheets = QFileInfo(testsupport::WriteFile(QStringLiteral("css-beside/sheets/old.css"), "z")).path();
        QVERIFY(OpenFile(f, page, "<P>page</P>"));
        TcssFrm css;
        DialogScript script;
        ChooseTag(&css, "P");
        EditProperties(script, &css, 2, [](TcssPropertyFrm *p) {
            p->Control<TColorPickButton>("Color1")->SetColor(QColor(0, 0, 255));
        });
        QStringList seen; // each dialog's folder and proposed name
        // Makes a step for the save dialog that notes where it opened, types Name and presses OK.
        // Name is captured by value because the step runs after this call has returned; seen
        // outlives the steps and is captured by reference.
        const auto save = [&seen](const QString &Name) {
            return [&seen, Name](QDialog *Dialog) {
                auto *form = static_cast<TFileManFrm *>(Dialog);
                seen << form->FilesListView->CurrentPath() + u'|' + form->FileNameCombo->currentText();
                form->FileNameCombo->setEditText(Name);
                form->OKBtnClick(form->OKBtn);
                return form->result();
            };
        };
        script.modal(save(sheets + QStringLiteral("/new.css")));
        // Points the last folder somewhere else before each save, so a dialog that started from it
        // would show up in seen.
        f->LastFolder = elsewhere;
        css.Button3->click();
        QCOMPARE(css.windowTitle(), sheets + QStringLiteral("/new.css"));
        // A bare name this time: it has to land in the folder the dialog opened on, which gives
        // "again.css" beside "new.css".
        script.modal(save(QStringLiteral("again.css")));
        f->LastFolder = elsewhere;
        css.Button3->click();
        QCOMPARE(seen, (QStringList{QFileInfo(page).path() + QStringLiteral("|noname.css"),
                                    sheets + QStringLiteral("|new.css")}));
        QCOMPARE(css.windowTitle(), sheets + QStringLiteral("/again.css"));
        QCOMPARE(script.messages(), QStringList());
        QCOMPARE(script.unexpected(), 0);
    }

    // The paths are relative to the page in browse/site. The sheet lies in browse/styles and
    // becomes "../styles/main.css"; the picture lies below the page's own folder and becomes
    // "img/dot.gif".
    void browseGivesARelativePath()
    {
        const QString page = testsupport::WriteFile(QStringLiteral("browse/site/page.html"), "<P>x</P>");
        const QString sheet = testsupport::WriteFile(QStringLiteral("browse/styles/main.css"), "P {}");
        const QString picture = testsupport::WriteFile(QStringLiteral("browse/site/img/dot.gif"), "GIF89a");
        f->CreateDocumentWindow(page, QStringLiteral("<P>x</P>"));
        TcssFrm css;
        DialogScript script;
        script.files({sheet});
        css.SpeedButton4->click();
        QCOMPARE(f->FileDialogMode, quint8(14));
        QCOMPARE(css.EditSource->text(), QStringLiteral("../styles/main.css"));
        ChooseTag(&css, "UL");
        css.ListBox1->setCurrentRow(5);
        script.modal([&script, picture](QDialog *D) {
            auto *p = static_cast<TcssPropertyFrm *>(D);
            // Queued from inside the editor's step, since the click on the next line opens a file
            // dialog on top of the editor.
            script.files({picture});
            p->Control<QToolButton>("SpeedButton1")->click();
            p->BtnOk->click();
            return p->result();
        });
        css.BtnProperty->click();
        QCOMPARE(f->FileDialogMode, quint8(5));
        // Checked in the dialog's records rather than in the editor's control, so the path must
        // have been stored by OK.
        QCOMPARE(css.Balises()[css.CurrentIndex].ListStyleImage, QStringLiteral("img/dot.gif"));
        QCOMPARE(script.unexpected(), 0);
    }

    void helpTopic()
    {
        TcssFrm css;
        css.BtnHelp->click();
        QVERIFY(MoravelTopicShown(351));
    }
};

TAVRION_TEST_MAIN(TestCss)
#include "tst_css.moc"
