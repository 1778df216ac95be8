// The applet dialog: an APPLET re-edited through its launcher with nothing
// lost, the predefined applets of a scratch program folder with their class
// files, the preview page, and the parameter commands.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "MarkupCompare.h"
#include "ReEditSupport.h"
#include "QuietBrowser.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/structure/ParamPage.h"
#include "dialogs/structure/applet.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace platform;
using namespace testsupport;
using namespace Qt::StringLiterals;

namespace {

// Keeps each address passed to Navigate instead of loading it, so preview can check which page the
// dialog asked for without showing anything.
class RecordingBrowser : public QuietBrowser
{
public:
    using QuietBrowser::QuietBrowser;
    void Navigate(const QUrl &Url) override { navigated.append(Url); }
    QList<QUrl> navigated;
};

// Set by the factory in preview. A new dialog with a preview page replaces it, so it should be
// read only while the dialog it was made for still exists.
RecordingBrowser *g_browser = nullptr;

void Write(const QString &Path, const QByteArray &Bytes)
{
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile file(Path);
    // A failed open marks the test as failed but returns only from this helper; the calling test
    // carries on. On success the bytes are flushed when file goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

// A program folder with a catalogue of two applets, one of them with its
// template and class files.
QString ScratchProgram()
{
    // The trailing slash lets the tests append relative paths directly and compare them with the
    // paths shown in messages.
    const QString p = NewFolder(u"program"_s) + u'/';
    // A leading tab makes an entry a child of the line above. This gives Text with the children
    // Ticker and Gone, then Time with none, and SelectNode numbers them in that order from 0 to 3.
    Write(p + u"ref/appletse.ref"_s, "Text\r\n\tTicker\r\n\tGone\r\nTime\r\n");
    // A template has a number on its first line, the class files separated by semicolons on its
    // second, and then the markup. The folder stands only before the first class file, yet
    // Ticker$1.class is found in ticker as well. The 7 is the help topic checked at the end of
    // predefinedApplets.
    Write(p + u"EScripts/java/Ticker.scr"_s,
          "7\r\nticker/Ticker.class;Ticker$1.class\r\n<APPLET CODE=\"Ticker.class\" WIDTH=400 HEIGHT=30>\r\n"
          "<PARAM NAME=\"text\" VALUE=\"Hello\">\r\n</APPLET>\r\n");
    // The class files hold different bytes, so a test can tell from the contents that each was
    // copied to its own name.
    Write(p + u"EJava/ticker/Ticker.class"_s, "one");
    Write(p + u"help/applets/7.html"_s, "<HTML><BODY>Ticker</BODY></HTML>");
    Write(p + u"EJava/ticker/Ticker$1.class"_s, "two");
    // Gone has a template but its class file is deliberately not written, which gives
    // predefinedApplets its failing case.
    Write(p + u"EScripts/java/Gone.scr"_s, "3\r\ngone/Gone.class\r\n<APPLET CODE=\"Gone.class\"></APPLET>\r\n");
    return p;
}

} // namespace

// Tests the APPLET dialog through the editor's commands and as a form built directly. The program
// folder and the browser factory are global state, so tests set them before building a dialog and
// cleanup puts them back. Most tests queue answers in a DialogScript, then check both the messages
// shown and that none came unexpectedly.
class TestApplet : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, even a failed one, so a
    // scratch folder or recording factory cannot leak into the next test.
    void cleanup()
    {
        SetProgramFolder(QStringLiteral(TAVRION_TEST_PROGRAM_FOLDER));
        SetWebBrowserFactory(nullptr);
        // This slot takes the place of the base class's one, so the base has to be called
        // explicitly.
        MainWindowTest::cleanup();
    }

    void reeditUnchanged_data()
    {
        QTest::addColumn<QString>("element");
        const QList<FixtureCase> cases = ReadFixture(u"reedit-applet.html"_s);
        // As with any data table here, an empty fixture must fail rather than leave nothing to
        // compare.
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
        QCOMPARE(r.dialog, u"TAppletFrm"_s);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written);
        QVERIFY2(c.kept(), qPrintable(c.report() + u"\n-- written:\n"_s + r.written));
    }

    void reeditOneFieldChanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("change");
        // Both rows share an element with a zero-padded width, bare values and a handler. The
        // first replaces the width "0150" with 300; the second changes only the alignment and
        // leaves the width field alone.
        QTest::newRow("width") << u"<applet code=\"Clock.class\" archive=clock.jar width=\"0150\" height=80 align=left name=clock mayscript=\"true\" onkeydown=\"k()\">\r\n<param name=a value=1>\r\n</applet>"_s << u"width"_s << 0;
        QTest::newRow("alignment") << u"<applet code=\"Clock.class\" archive=clock.jar width=\"0150\" height=80 align=left name=clock mayscript=\"true\" onkeydown=\"k()\">\r\n<param name=a value=1>\r\n</applet>"_s << u"align"_s << 1;
    }

    void reeditOneFieldChanged()
    {
        // One field changed: that attribute alone changes.
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(int, change);
        const auto edit = [change](QDialog *D) {
            auto *a = static_cast<TAppletFrm *>(D);
            switch (change) {
            case 0:
                a->EditWidth->SetText(u"300"_s);
                break;
            case 1:
                // Index 3 is left, as reeditThroughTheLauncher shows, so 4 is sure to differ from
                // the element's own alignment.
                a->ComboBox2->setCurrentIndex(4);
                break;
            }
        };
        const ReEditResult r = ReEdit(f, element, edit);
        QVERIFY(r.offered);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written);
        QVERIFY2(c.onlyAttributeChanged(u"APPLET"_s, attribute), qPrintable(c.report() + u"\n-- written:\n"_s + r.written));
    }

    void reeditThroughTheLauncher()
    {
        const QString element = u"<applet code=\"My Applet.class\" width=100 align=left id=t1>\r\n"
                                "<param name=\"a\" value=\"1\">\r\n<PARAM NAME=b VALUE='x y'>\r\nNo Java here.\r\n</applet>"_s;
        // The selection is wider than the element: it also takes in the x before it and the y
        // after it. Only the APPLET may be replaced, and both letters have to survive.
        TMDIChild *c = Document(u"<P>a</P>\r\n|x "_s + element + u" y|\r\n"_s);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *a = static_cast<TAppletFrm *>(D);
            if (a != AppletFrm || EventsFrm != a->Events() || a->ComboBox1->currentText() != u"My Applet.class"_s
                || a->EditWidth->Text() != u"100"_s || a->ComboBox2->currentIndex() != 3
                || a->Params->ListBox1->count() != 2)
                return int(mrNone);
            // Moving the second parameter up reverses the two lines, so the written order proves
            // that the list, not the old text, supplies them.
            a->Params->ListBox1->setCurrentRow(1);
            a->Params->HautBtn->click();
            a->Button1->click();
            return a->result();
        });
        script.answer(IDYES); // the class file is not beside the page
        f->JavaClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(75)});
        QCOMPARE(AppletFrm, nullptr);
        // Each parameter keeps its own quoting and case after the move, and the text for browsers
        // without Java stays behind them. The id, left as typed, follows the attributes the dialog
        // writes.
        QCOMPARE(Marked(c), u"<P>a</P>\r\nx <APPLET CODE=\"My Applet.class\" ALIGN=left WIDTH=100 id=t1>\r\n"
                            "  <PARAM NAME=b VALUE='x y'>\r\n  <param name=\"a\" value=\"1\">\r\nNo Java here.\r\n"
                            "</APPLET>\r\n| y\r\n"_s);
        // A single undo has to restore the page, including the original parameter order.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), u"<P>a</P>\r\nx "_s + element + u" y\r\n"_s);
    }

    void okRules()
    {
        const QString folder = NewFolder(u"page"_s);
        // Only a.class lies beside the page, so b.class raises the question and a.class passes
        // without one.
        Write(folder + u"/a.class"_s, "x");
        TMDIChild *c = OpenFile(f, folder + u"/page.htm"_s, "<P></P>");
        QVERIFY(c);
        // Position 3 with no length puts the caret just after the opening P tag, where the applet
        // is expected.
        c->Memo1->SetSel(3, 0);
        DialogScript script;
        // OK is clicked three times in one run. The first two attempts are refused and must leave
        // the dialog open with its fields still editable; the third closes it.
        script.modal([](QDialog *D) {
            auto *a = static_cast<TAppletFrm *>(D);
            a->Button1->click(); // no CODE: message 41
            a->ComboBox1->setEditText(u"b.class"_s);
            a->Button1->click(); // not beside the page, and No
            a->ComboBox1->setEditText(u"a.class"_s);
            // Spaces and hyphens are removed from the name, so "my tick-er" is written as
            // "myticker".
            a->Edit1->setText(u"my tick-er"_s);
            // Text that is not a number gives no VSPACE at all, while the 4 below is written as
            // HSPACE=4.
            a->VspaceEdit->setText(u"x"_s);
            a->HSpaceEdit->setText(u"4"_s);
            a->CheckBox1->setChecked(true);
            a->Button1->click();
            return a->result();
        });
        // The answers are used in order: OK for the message about the empty CODE, then No to the
        // question about b.class.
        script.answer(IDOK).answer(IDNO);
        f->JavaClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), (QStringList{LoadStr(41), LoadStr(75)}));
        QCOMPARE(Marked(c), u"<P><APPLET CODE=\"a.class\" NAME=\"myticker\" WIDTH=320 HEIGHT=240 HSPACE=4 MAYSCRIPT>\r\n"
                                   "</APPLET>\r\n|</P>"_s);
    }

    void predefinedApplets()
    {
        // The scratch folder must be in place before the form is built, because the tree is filled
        // from its catalogue.
        SetProgramFolder(ScratchProgram());
        const QString program = ProgramFolder();
        const QString folder = NewFolder(u"site"_s);
        // The page needs a folder of its own, as that is where the class files are copied.
        QVERIFY(OpenFile(f, folder + u"/index.htm"_s, "<P>"));
        TAppletFrm a(f);
        a.show();
        QCOMPARE(a.TreeView1->topLevelItemCount(), 2);
        QCOMPARE(a.TreeView1->topLevelItem(0)->childCount(), 2);
        // Text is only a heading with children, so there is nothing to insert and the button stays
        // disabled.
        a.SelectNode(0);
        QVERIFY(!a.InsererBtn->isEnabled());
        a.SelectNode(3); // Time, no children: an applet without a template
        QVERIFY(a.InsererBtn->isEnabled());
        {
            // Each step has its own script, so its message list starts empty and a leftover answer
            // cannot serve the next step.
            DialogScript script;
            script.answer(IDOK);
            a.InsererBtn->click();
            QCOMPARE(script.unexpected(), 0);
            QVERIFY(script.messages().value(0).endsWith(LoadStr(11)));
            QCOMPARE(a.ComboBox1->currentText(), QString());
        }
        a.SelectNode(2); // Gone: its class file is missing
        {
            DialogScript script;
            script.answer(IDOK);
            a.InsererBtn->click();
            QCOMPARE(script.unexpected(), 0);
            // The message names the full path of the class file, and the dialog's fields stay
            // empty: a failed insert changes nothing.
            QCOMPARE(script.messages().value(0), u'[' + program + u"EJava/gone/Gone.class]"_s + LoadStr(11));
            QCOMPARE(a.ComboBox1->currentText(), QString());
        }
        a.SelectNode(1);
        {
            DialogScript script;
            // No refuses the copy, and OK closes the notice that then tells where the class files
            // are. The applet is still inserted, with its width and parameter, but nothing is
            // written beside the page.
            script.answer(IDNO).answer(IDOK);
            a.InsererBtn->click();
            QCOMPARE(script.unexpected(), 0);
            QCOMPARE(script.messages(),
                     (QStringList{LoadStr(110) + u"\n\nTicker.class;Ticker$1.class\n\n"_s + LoadStr(111),
                                  LoadStr(112) + u"\n\n"_s + program + u"EJava/ticker/\n\n"_s + LoadStr(113)}));
            QVERIFY(!QFile::exists(folder + u"/Ticker.class"_s));
            QCOMPARE(a.ComboBox1->currentText(), u"Ticker.class"_s);
            QCOMPARE(a.EditWidth->Text(), u"400"_s);
            QCOMPARE(a.Params->Lines(), QStringList{u"<PARAM NAME=\"text\" VALUE=\"Hello\">"_s});
        }
        {
            DialogScript script;
            script.answer(IDYES);
            // A double click does the same as the insert button. Yes copies both class files, and
            // one message is enough because no notice follows.
            a.TreeView1DblClick(a.TreeView1);
            QCOMPARE(script.unexpected(), 0);
            QFile one(folder + u"/Ticker.class"_s), two(folder + u"/Ticker$1.class"_s);
            QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
            // Joining the two contents in a fixed order checks both files at once: swapped or
            // incomplete copies would not give "onetwo".
            QCOMPARE(one.readAll() + two.readAll(), QByteArray("onetwo"));
        }
        // Ticker is still selected, so its template's number, 7, picks the page in the applets'
        // help. HelpFile must still name the main help file afterwards.
        a.AideAppletBtn->click();
        QCOMPARE(Help::Instance().LastShown(), Help::TopicPage(program + u"help/applets.hlp"_s, 7));
        QCOMPARE(Help::Instance().HelpFile(), program + u"help/help95.hlp"_s);
        Help::Instance().Quit();
    }

    void untitledPageOnlyWarns()
    {
        SetProgramFolder(ScratchProgram());
        Document(u"|"_s);
        TAppletFrm a(f);
        a.show();
        a.SelectNode(1);
        DialogScript script;
        // An untitled page has no folder to copy to, so the copy question is skipped. The only
        // message is the notice that predefinedApplets sees after No, and the fields are filled
        // all the same.
        script.answer(IDOK);
        a.InsererBtn->click();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{LoadStr(112) + u"\n\n"_s + ProgramFolder() + u"EJava/ticker/\n\n"_s + LoadStr(113)});
        QCOMPARE(a.ComboBox1->currentText(), u"Ticker.class"_s);
    }

    void preview()
    {
        // The factory has to be set before a dialog is built, since the dialog creates its preview
        // browser through it.
        SetWebBrowserFactory([](QWidget *Parent) -> WebBrowserControl * { return g_browser = new RecordingBrowser(Parent); });
        QuietBrowser main;
        // The preview page exists only if the main window has a browser. The pointer refers to a
        // local object, so it is cleared again before this test ends.
        f->WebBrowser = &main;
        const QString folder = NewFolder(u"preview"_s);
        QVERIFY(OpenFile(f, folder + u"/p.htm"_s, "x"));
        const QString page = folder + u"/wexp0002.htm"_s;
        {
            TAppletFrm a(f);
            a.show();
            // Three pages with the preview and two without it, as the last part of this test
            // confirms.
            QCOMPARE(a.AppletPgCtrl->count(), 3);
            a.ComboBox1->setEditText(u"t.class"_s);
            a.EditWidth->SetText(u"50"_s);
            a.Params->SetLines({u"<PARAM NAME=\"p\" VALUE=\"1\">"_s});
            // Showing the preview page is what writes the temporary file and sends the browser to
            // it, so the fields have to be filled in first.
            a.AppletPgCtrl->SetActivePage(a.TabSheet3);
            QCOMPARE(g_browser->navigated, QList<QUrl>{QUrl::fromLocalFile(page)});
            QFile file(page);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // HEIGHT=240 was never typed and comes from the dialog's starting values. The DIV
            // inside the applet takes the same 50 by 240 size, and as t.class does not exist it
            // carries the notice checked next.
            QVERIFY(text.startsWith(u"<HTML><BODY>\r\n<APPLET CODE=\"t.class\" WIDTH=50 HEIGHT=240>\r\n"
                                    "<PARAM NAME=\"p\" VALUE=\"1\">\r\n<DIV STYLE=\"width:50px;height:240px;"_s));
            QVERIFY(text.contains(u"The class file is not beside the page."_s));
            QVERIFY(text.endsWith(u"</APPLET></BODY></HTML>\r\n"_s));
            // Closing the dialog must delete the temporary page; the check runs while the form
            // still exists, so its destructor cannot be what removed it.
            a.Button2->click();
            QVERIFY(!QFile::exists(page));
        }
        // An untitled page gets none.
        Document(u"|"_s);
        {
            TAppletFrm a(f);
            a.show();
            a.AppletPgCtrl->SetActivePage(a.TabSheet3);
            // The factory has made a new browser for this form, so the list is empty only if this
            // dialog did not navigate.
            QVERIFY(g_browser->navigated.isEmpty());
            QVERIFY(a.PreviewFolder.isEmpty());
        }
        // No preview page without the main window's browser.
        f->WebBrowser = nullptr;
        TAppletFrm a(f);
        QCOMPARE(a.AppletPgCtrl->count(), 2);
        QVERIFY(!a.PreviewBrowser);
    }

    void parameters()
    {
        const QString folder = NewFolder(u"params"_s);
        const QString picture = NewFolder(u"pictures"_s) + u"/sky.gif"_s;
        Write(picture, "GIF89a");
        QVERIFY(OpenFile(f, folder + u"/p.htm"_s, "x"));
        TAppletFrm a(f);
        a.show();
        TParamPage *p = a.Params;
        // A parameter can be added only when both its name and its value are filled in, so the
        // button stays off after the name alone.
        QVERIFY(!p->Button7->isEnabled());
        p->Edit18->setText(u"text"_s);
        QVERIFY(!p->Button7->isEnabled());
        p->Edit5->setText(u"say \"hi\""_s);
        p->Button7->click();
        p->Edit18->setText(u"color"_s);
        p->Edit5->setText(u"000000"_s);
        p->Button7->click();
        QCOMPARE(p->Lines(), (QStringList{u"<PARAM NAME=\"text\" VALUE=\"say &quot;hi&quot;\">"_s,
                                          u"<PARAM NAME=\"color\" VALUE=\"000000\">"_s}));
        // Adding clears the entry fields and leaves no line selected, which is why the edit button
        // is disabled.
        QVERIFY(p->Edit18->text().isEmpty() && !p->Button15->isEnabled());
        p->ListBox1->setCurrentRow(1);
        // With two lines and the last one selected, only moving up is possible. After the move the
        // selection follows the line to row 0 and the two buttons swap states.
        QVERIFY(p->HautBtn->isEnabled() && !p->BasBtn->isEnabled());
        p->HautBtn->click();
        QCOMPARE(p->ListBox1->currentRow(), 0);
        QVERIFY(!p->HautBtn->isEnabled() && p->BasBtn->isEnabled());
        DialogScript script;
        // The colour command on the line: pure red.
        script.color(QColor(255, 0, 0));
        a.PopupMenu2->findChild<QAction *>(u"Slectionnercouleur1"_s)->trigger();
        // The colour box opens with the line's current value: "000000" is read as black. The
        // chosen red is written back as FF0000, without a number sign.
        QCOMPARE(script.asked().last().value.value<QColor>(), QColor(0, 0, 0));
        QCOMPARE(p->Lines().value(0), u"<PARAM NAME=\"color\" VALUE=\"FF0000\">"_s);
        // As text, through the input box.
        script.value(u"blue sky"_s);
        a.PopupMenu2->findChild<QAction *>(u"EditerTexte1"_s)->trigger();
        QCOMPARE(script.asked().last().caption, LoadStr(896));
        QCOMPARE(script.asked().last().text, LoadStr(897) + u"color"_s);
        QCOMPARE(p->Lines().value(0), u"<PARAM NAME=\"color\" VALUE=\"blue sky\">"_s);
        // One cancel is queued for two actions, and nothing unexpected is asked, so the button
        // does not prompt by itself. A cancelled edit leaves the line as it was.
        script.cancel();
        p->Button15->click();
        a.PopupMenu2->findChild<QAction *>(u"EditerTexte1"_s)->trigger();
        a.PopupMenu2->hide();
        QCOMPARE(p->Lines().value(0), u"<PARAM NAME=\"color\" VALUE=\"blue sky\">"_s);
        // A file, from the value field's button: copied beside the page.
        script.files({picture});
        // Pressing the value field's button first makes the field the target: the same menu
        // command would otherwise act on the selected line. The chosen name therefore lands in
        // Edit5 and the list is unchanged.
        p->EditBtn->click();
        a.PopupMenu2->hide();
        a.PopupMenu2->findChild<QAction *>(u"Ouvrirfichier1"_s)->trigger();
        // Only the bare file name is entered, which works because the picture was copied into the
        // page's folder.
        QCOMPARE(p->Edit5->text(), u"sky.gif"_s);
        QVERIFY(QFile::exists(folder + u"/sky.gif"_s));
        QCOMPARE(f->FileDialogMode, quint8(13));
        // Erase.
        p->ListBox1->setCurrentRow(1);
        p->Button8->click();
        QCOMPARE(p->Lines(), QStringList{u"<PARAM NAME=\"color\" VALUE=\"blue sky\">"_s});
        QVERIFY(!p->Button8->isEnabled());
        QCOMPARE(script.unexpected(), 0);
    }

    void scriptAndHelp()
    {
        Document(u"|"_s);
        TAppletFrm a(f);
        a.show();
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            for (int i = 0; i < EventCount; ++i) {
                // Exactly these four events are enabled for an applet. Comparing every button with
                // the expected state catches one too many as well as one too few.
                const bool on = i == evAfterUpdate || i == evBeforeUpdate || i == evHelp || i == evKeyDown;
                if (e->EventButtons[size_t(i)]->isEnabled() != on)
                    return int(mrNone);
            }
            // The handler text belongs to the event whose button was pressed last, so evHelp is
            // chosen before typing, and OK keeps it.
            e->EventButtons[evHelp]->click();
            e->Edit1->setText(u"h()"_s);
            e->Button1->click();
            return e->result();
        });
        a.BitBtnScript->click();
        QCOMPARE(script.unexpected(), 0);
        a.ComboBox1->setEditText(u"a.class"_s);
        // The tag is built from the fields and the handlers without inserting anything in the
        // page. It shows that the accepted handler reached the form, after the attributes and with
        // the starting size of 320 by 240.
        QCOMPARE(BuildAppletTag(a.Fields(), a.Events()->GetEventAttributes()),
                 u"<APPLET CODE=\"a.class\" WIDTH=320 HEIGHT=240 onHelp=\"h()\">"_s);
        a.BitBtn1->click();
        QVERIFY(MoravelTopicShown(25));
    }
};

// As the test class with Q_OBJECT is defined in this source file, its moc output has to be
// included below.
TAVRION_TEST_MAIN(TestApplet)
#include "tst_applet.moc"
