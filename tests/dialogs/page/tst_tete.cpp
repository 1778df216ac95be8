// The head elements dialog: the line each element makes, the META forms,
// where the lines go (inside HEAD when the user agrees, asked once), and the
// pages and controls the commands open on.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "dialogs/page/tete.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

// Lets THeadFields travel through Qt Test's data tables, from lines_data() to the QFETCH in
// lines(). That test checks BuildHeadLines() without a window; the others go through THeaderFrm,
// opened by a command with a scripted modal step or created directly. In the marked texts | is the
// caret, or a pair of them the selection. Answers and file names are queued in a DialogScript
// before the click or command that asks for them, and its counters afterwards show whether a
// question was missed or came unexpectedly.
Q_DECLARE_METATYPE(THeadFields)

class TestTete : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<THeadFields>("fields");
        QTest::addColumn<QStringList>("lines");
        THeadFields none;
        // Untouched fields give no line at all, so each row below sets only what its element
        // needs.
        QTest::newRow("nothing filled") << none << QStringList();
        THeadFields base;
        base.Url = QStringLiteral("http://x.org/");
        // The space and the hyphen are dropped, which turns this into myframe1; the address is
        // written as it stands.
        base.Target = QStringLiteral("my frame-1");
        QTest::newRow("base, target made plain") << base << QStringList{"<BASE HREF=\"http://x.org/\" TARGET=\"myframe1\">"};
        THeadFields refresh;
        // MetaForm chooses how the same fields are read. In form 1 Content is the page to go to,
        // and the delay, not set here, comes out as 20.
        refresh.MetaForm = 1;
        refresh.Meta = QStringLiteral("Refresh");
        refresh.Content = QStringLiteral("next.htm");
        QTest::newRow("the refresh example")
            << refresh << QStringList{"<META HTTP-EQUIV=\"Refresh\" CONTENT=\"20;URL=next.htm\">"};
        // A copy of the row above with the page cleared: the ";URL=" part goes with it and only
        // the delay of 5 is left.
        THeadFields now = refresh;
        now.Content.clear();
        now.Delay = QStringLiteral("5");
        QTest::newRow("refresh without a page") << now << QStringList{"<META HTTP-EQUIV=\"Refresh\" CONTENT=\"5\">"};
        THeadFields plain;
        plain.Meta = QStringLiteral("Content-Type");
        QTest::newRow("plain form, nothing else") << plain << QStringList{"<META HTTP-EQUIV=\"Content-Type\">"};
        // A name brings CONTENT along even when there is nothing to put in it. The next row is the
        // reverse case, where a content alone does not bring NAME.
        THeadFields named = plain;
        named.Name = QStringLiteral("n");
        QTest::newRow("plain form with a name")
            << named << QStringList{"<META HTTP-EQUIV=\"Content-Type\" NAME=\"n\" CONTENT=\"\">"};
        THeadFields content = plain;
        content.Content = QStringLiteral("text/html");
        QTest::newRow("plain form keeps a content without a name")
            << content << QStringList{"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html\">"};
        THeadFields cache;
        cache.MetaForm = 2;
        cache.Meta = QStringLiteral("Ext-cache");
        cache.Content = QStringLiteral("name=c");
        // In this form Name does not become a NAME attribute; it is joined to the content after
        // ";instructions=".
        cache.Name = QStringLiteral("i");
        QTest::newRow("ext-cache")
            << cache << QStringList{"<META HTTP-EQUIV=\"Ext-cache\" CONTENT=\"name=c;instructions=i\">"};
        THeadFields reply;
        // Form 3 writes the Meta text as NAME, where the other forms use HTTP-EQUIV.
        reply.MetaForm = 3;
        reply.Meta = QStringLiteral("Reply-to");
        reply.Content = QStringLiteral("a@b.c");
        QTest::newRow("reply-to") << reply << QStringList{"<META NAME=\"Reply-to\" CONTENT=\"a@b.c\">"};
        THeadFields index;
        index.Action = QStringLiteral("/search");
        index.Prompt = QStringLiteral("Find:");
        QTest::newRow("isindex") << index << QStringList{"<ISINDEX ACTION=\"/search\" PROMPT=\"Find:\">"};
        THeadFields css;
        css.Link = QStringLiteral("style.css");
        css.StyleSheet = true;
        // The style-sheet switch fixes REL itself, so whatever is in Rel must not reach the line.
        css.Rel = QStringLiteral("ignored");
        QTest::newRow("the style-sheet example")
            << css << QStringList{"<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"style.css\">"};
        THeadFields link;
        link.Link = QStringLiteral("toc.htm");
        link.Rel = QStringLiteral("contents");
        link.Rev = QStringLiteral("made");
        // Without the switch, REL and REV are written as given and without quotes, while HREF
        // keeps its quotes.
        QTest::newRow("link") << link << QStringList{"<LINK REL=contents REV=made HREF=\"toc.htm\">"};
        // The order is BASE, META, ISINDEX, LINK. Only the action is copied from index, so PROMPT
        // stays out, and for the same reason the link has no REL or REV.
        THeadFields all = base;
        all.Meta = plain.Meta;
        all.Action = index.Action;
        all.Link = link.Link;
        QTest::newRow("all four, in order")
            << all
            << QStringList{"<BASE HREF=\"http://x.org/\" TARGET=\"myframe1\">", "<META HTTP-EQUIV=\"Content-Type\">",
                           "<ISINDEX ACTION=\"/search\">", "<LINK HREF=\"toc.htm\">"};
    }

    void lines()
    {
        QFETCH(THeadFields, fields);
        QFETCH(QStringList, lines);
        QCOMPARE(BuildHeadLines(fields), lines);
    }

    void insideTheHead_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("answer"); // 0: not asked
        QTest::addColumn<QString>("after");
        // The caret is in the body, well away from the head, so the result shows which of the two
        // places was used.
        const QString page = QStringLiteral("<HTML><HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>a|b</BODY></HTML>");
        // Each line brings its own line end, and the caret moves along to stand after the last
        // one, right before the closing tag.
        QTest::newRow("yes: before </HEAD>")
            << page << int(IDYES)
            << "<HTML><HEAD>\r\n<TITLE>t</TITLE>\r\n<BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|</HEAD>\r\n<BODY>ab</BODY></HTML>";
        QTest::newRow("no: at the caret")
            << page << int(IDNO)
            << "<HTML><HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>a<BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|b</BODY></HTML>";
        // An answer of 0 means the question must not come up: without a head there is only the
        // caret to insert at.
        QTest::newRow("no head: not asked") << "x|y" << 0 << "x<BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|y";
        // Tags broken before their ">" (DocBook) or with a tab: still the head.
        QTest::newRow("head over lines")
            << "<HTML\r\n><HEAD\r\n><TITLE\r\n>t</TITLE\r\n></HEAD\r\n><BODY\r\n>a|b</BODY\r\n></HTML\r\n>" << int(IDYES)
            << "<HTML\r\n><HEAD\r\n><TITLE\r\n>t</TITLE\r\n><BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|</HEAD\r\n>"
               "<BODY\r\n>ab</BODY\r\n></HTML\r\n>";
        QTest::newRow("head's end with a tab") << "<head>x</head\t>|y" << int(IDYES)
                                                << "<head>x<BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|</head\t>y";
        // The name begins with the same four letters as HEAD, so the search has to compare the
        // whole tag name.
        QTest::newRow("a header is no head") << "<header>x</header>|y" << 0
                                              << "<header>x</header><BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|y";
        // The lines go to the head while "sel" stays as plain text, no longer selected.
        QTest::newRow("a selection is not replaced") << "<head></head>|sel|" << int(IDYES)
                                                     << "<head><BASE HREF=\"u\">\r\n<META HTTP-EQUIV=\"m\">\r\n|</head>sel";
    }

    void insideTheHead()
    {
        QFETCH(QString, before);
        QFETCH(int, answer);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        DialogScript script;
        // Fills one BASE and one META field, which gives the two lines that every row expects.
        script.modal([](QDialog *D) {
            auto *h = static_cast<THeaderFrm *>(D);
            h->ComboBox3->setEditText(QStringLiteral("u"));
            h->Edit2->setText(QStringLiteral("m"));
            h->Button1->click();
            return h->result();
        });
        // Queued only where a question is due. An answer nobody asked for would stay in pending(),
        // and a question without an answer would count in unexpected().
        if (answer)
            script.answer(answer);
        f->Item(QStringLiteral("Base1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        if (answer) {
            // Exactly one message for two inserted lines: the place is asked for once and holds
            // for both.
            QCOMPARE(script.messages(), QStringList{LoadStr(56)});
            // Entry 0 is the dialog run by the modal step, so the question is entry 1. In
            // missingLinkFile() no modal step runs and the question is entry 0.
            QCOMPARE(script.asked().at(1).flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        }
        QCOMPARE(Marked(c), after);
        // Each element its own undo step.
        f->AnnulerBtnClick(nullptr);
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    void nothingFilledInsertsNothing()
    {
        TMDIChild *c = Document(QStringLiteral("<HEAD></HEAD>|"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *h = static_cast<THeaderFrm *>(D);
            h->Edit1->setText(QStringLiteral("a name alone is nothing"));
            h->Button1->click();
            return h->result();
        });
        f->Item(QStringLiteral("Meta1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // Even with a head in the document there is nothing to place, so the question is not asked
        // either.
        QCOMPARE(script.messages(), QStringList());
        QCOMPARE(Marked(c), QStringLiteral("<HEAD></HEAD>|"));
        // Inserting nothing must not leave an empty undo step behind.
        QVERIFY(!f->CanUndo());
    }

    void missingLinkFile()
    {
        TMDIChild *c = Document(QStringLiteral("|"));
        THeaderFrm h;
        h.show();
        h.ComboBox1->setEditText(QStringLiteral("no-such-file.css"));
        {
            // No: the dialog stays open with its values.
            DialogScript script;
            script.answer(IDNO);
            h.Button1->click();
            QCOMPARE(script.messages(), QStringList{LoadStr(75)});
            QCOMPARE(script.asked().at(0).flags, unsigned(MB_YESNO | MB_ICONINFORMATION));
            QCOMPARE(h.result(), int(mrNone));
            QCOMPARE(c->Memo1->Text(), QString());
        }
        {
            DialogScript script;
            script.answer(IDYES);
            // The same form is clicked again without being refilled, which also proves that the No
            // above kept the file name.
            h.Button1->click();
            QCOMPARE(script.pending(), 0);
            QCOMPARE(h.result(), int(mrOk));
            // After a Yes the link is written with the name as typed, though no such file exists.
            QCOMPARE(c->Memo1->Text(), QStringLiteral("<LINK HREF=\"no-such-file.css\">\r\n"));
        }
        // A file that is there asks nothing.
        const QString css = WriteFile(QStringLiteral("there.css"), "p {}");
        THeaderFrm g;
        g.show();
        g.ComboBox1->setEditText(css);
        DialogScript script;
        g.Button1->click();
        // The script has no answer queued, so this passes only if the existing file raised no
        // question.
        QCOMPARE(script.asked().size(), 0);
    }

    void commandsOpenTheirPage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focus");
        QTest::newRow("base") << "Base1" << "TabSheet1" << "ComboBox3";
        QTest::newRow("meta") << "Meta1" << "TabSheet2" << "Edit2";
        QTest::newRow("link") << "Lienderfrences1" << "TabSheet3" << "ComboBox1";
        QTest::newRow("isindex") << "Index1" << "TabSheet4" << "Edit8";
        // Rows with the hint: prefix take the toolbar's route, where the button's hint and not a
        // menu item says which element is wanted.
        QTest::newRow("meta button") << "hint:Meta" << "TabSheet2" << "Edit2";
        QTest::newRow("isindex button") << "hint:IsIndex" << "TabSheet4" << "Edit8";
    }

    void commandsOpenTheirPage()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        QFETCH(QString, focus);
        Document(QStringLiteral("a|b|"));
        DialogScript script;
        QString shownPage;
        QString focused;
        script.modal([&](QDialog *D) {
            auto *h = static_cast<THeaderFrm *>(D);
            // Noted here because the form is open only during this step; the comparisons wait
            // until the command has returned. With no FocusControl the name stays empty and the
            // comparison fails instead of reading through null.
            shownPage = h->EntetePgCtrl->ActivePage()->objectName();
            focused = h->FocusControl ? h->FocusControl->objectName() : QString();
            h->Button2->click();
            return h->result();
        });
        if (command.startsWith(QLatin1String("hint:"))) {
            TFlatButton button;
            // The first five characters are the prefix, so "hint:Meta" sets the hint to "Meta".
            // HeadClick() gets the button as its sender.
            button.SetHint(command.mid(5));
            f->HeadClick(&button);
        } else {
            f->Item(command)->trigger();
        }
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(shownPage, page);
        QCOMPARE(focused, focus);
        // The selection shrank to its start; nothing was inserted.
        QCOMPARE(Marked(f->ActiveMDIChild()), QStringLiteral("a|b"));
    }

    void browse()
    {
        const QString folder = NewFolder(QStringLiteral("browse"));
        // The folder is a full path, and WriteFile() is given a name relative to the scratch
        // folder.
        WriteFile(QDir(ScratchFolder()).relativeFilePath(folder + QStringLiteral("/css/site.css")), "p {}");
        WriteFile(QDir(ScratchFolder()).relativeFilePath(folder + QStringLiteral("/next.htm")), "x");
        // The document has to be a file in this folder, as the chosen files are written relative
        // to it.
        QVERIFY(OpenFile(f, folder + QStringLiteral("/index.html"), "<HTML></HTML>"));
        THeaderFrm h;
        h.show();
        {
            DialogScript script;
            script.files({folder + QStringLiteral("/next.htm")});
            h.SpeedButton1->click();
            QCOMPARE(script.pending(), 0);
        }
        // The mode tells which kind of file was asked for: 1 for a page here, 14 for a style sheet
        // further down.
        QCOMPARE(f->FileDialogMode, quint8(1));
        QCOMPARE(h.ComboBox3->currentText(), QStringLiteral("next.htm"));
        // The chosen file is also put at the top of the list.
        QCOMPARE(h.ComboBox3->itemText(0), QStringLiteral("next.htm"));
        {
            DialogScript script;
            script.files({folder + QStringLiteral("/next.htm")});
            // The refresh form comes first, because the browse button beside its page field is
            // hidden in the plain form.
            h.RadioGroup1->SetItemIndex(1);
            h.OuvrirBtn->click();
        }
        QCOMPARE(h.Edit11->text(), QStringLiteral("next.htm"));
        // Style sheets are chosen in their own mode; cancelled, nothing
        // changes.
        h.CheckBox1->click();
        {
            DialogScript script;
            script.files({folder + QStringLiteral("/css/site.css")});
            h.OuvrirBtn2->click();
        }
        QCOMPARE(f->FileDialogMode, quint8(14));
        QCOMPARE(h.ComboBox1->currentText(), QStringLiteral("css/site.css"));
        {
            DialogScript script;
            script.cancel();
            h.OuvrirBtn2->click();
        }
        QCOMPARE(h.ComboBox1->currentText(), QStringLiteral("css/site.css"));
        // The link is there, relative to the document: no question.
        DialogScript script;
        h.Button1->click();
        QCOMPARE(script.asked().size(), 0);
        // Looks for one line and not the whole text, since the page address and the refresh fields
        // filled above produce lines as well.
        QVERIFY(f->ActiveMDIChild()->Memo1->Text().contains(
            QLatin1String("<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"css/site.css\">")));
    }

    void metaForms()
    {
        THeaderFrm h;
        h.show();
        // isHidden() reads the control's own flag. isVisible() would also be false for a control
        // that merely sits on a page not in front.
        QVERIFY(!h.Edit1->isHidden());
        QVERIFY(h.Edit3->isHidden());
        QVERIFY(h.OuvrirBtn->isHidden());
        h.RadioGroup1->SetItemIndex(1);
        QCOMPARE(h.Edit2->text(), QStringLiteral("Refresh"));
        QVERIFY(!h.Edit3->isHidden() && !h.OuvrirBtn->isHidden() && h.Edit1->isHidden());
        QCOMPARE(h.Edit3->Text(), QStringLiteral("20"));
        // The delay does not go below 1: a 0 is changed as soon as it is set.
        h.Edit3->SetText(QStringLiteral("0"));
        QCOMPARE(h.Edit3->Text(), QStringLiteral("1"));
        h.RadioGroup1->SetItemIndex(2);
        QCOMPARE(h.Edit2->text(), QStringLiteral("Ext-cache"));
        // This form starts its content with "name="; form 4 below has to clear it again, or it
        // would end up in the Expires line.
        QCOMPARE(h.Edit11->text(), QStringLiteral("name="));
        QCOMPARE(h.Label4->text(), LoadStr(525));
        h.RadioGroup1->SetItemIndex(4);
        QCOMPARE(h.Edit2->text(), QStringLiteral("Expires"));
        QCOMPARE(h.Edit11->text(), QString());
        QVERIFY(h.Edit1->isHidden() && h.Label4->isHidden());
        h.RadioGroup1->SetItemIndex(0);
        QCOMPARE(h.Edit2->text(), QString());
        // The label was reworded for form 2 and hidden for form 4, so going back to the plain form
        // has to restore its first wording.
        QCOMPARE(h.Label4->text(), LoadStr(507));
        // Targets and the style-sheet switch.
        h.RadioGroup2->SetItemIndex(3);
        QCOMPARE(h.Edit5->text(), QStringLiteral("_parent"));
        // Choosing the first entry again empties the target instead of leaving "_parent" in place.
        h.RadioGroup2->SetItemIndex(0);
        QCOMPARE(h.Edit5->text(), QString());
        h.CheckBox1->click();
        QVERIFY(h.Edit7->isHidden() && h.Edit6->isHidden());
        h.CheckBox1->click();
        // Switching the style sheet off must bring both fields back, so the switch works in both
        // directions.
        QVERIFY(!h.Edit7->isHidden() && !h.Edit6->isHidden());
    }

    void help_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("topic");
        QTest::newRow("base") << 0 << 13;
        QTest::newRow("meta") << 1 << 14;
        // The topics do not follow the order of the pages: link, page 2, has 16 and isindex, page
        // 3, has 15, so adding 13 to the page number would mix up these two.
        QTest::newRow("link") << 2 << 16;
        QTest::newRow("isindex") << 3 << 15;
    }

    void help()
    {
        QFETCH(int, page);
        QFETCH(int, topic);
        THeaderFrm h;
        // The form is never shown here; the topic depends only on the current page.
        h.EntetePgCtrl->setCurrentIndex(page);
        h.BitBtn1->click();
        QVERIFY(MoravelTopicShown(topic));
    }
};

TAVRION_TEST_MAIN(TestTete)
#include "tst_tete.moc"
