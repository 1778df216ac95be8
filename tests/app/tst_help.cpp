// Help from the main window: the help files opened at their contents, help
// on the tag under the caret (its reference topic, else a keyword search in
// the reference, else the main contents), the menu items and F1, the
// launch of the companion FTP program, and the maker's web pages; and the
// help button and Shift+F1 of every window that has one.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/CaptionButton.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"
#include "dialogs/page/embed.h"
#include "dialogs/page/map.h"
#include "dialogs/page/marquee.h"
#include "dialogs/structure/Table.h"
#include "files/FileMan.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/HelpMode.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/ShellLaunch.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QWhatsThis>

#include <memory>

using namespace platform;
using namespace testsupport;

namespace {

QString HelpPath(const char *Name) { return ProgramFolder() + QLatin1String(Name); }

// Help shows another file than any test before expects.
void ResetHelp()
{
    // Quit comes first so that no page of an earlier test stays open. The rows that expect
    // "help95" afterwards use this file as proof that a command left the current help file alone.
    Help::Instance().Quit();
    Help::Instance().SetHelpFile(HelpPath("help/help95.hlp"));
}

// A window goes as a dialog does after its command: hidden, then freed.
struct HideAndDelete
{
    void operator()(QWidget *W) const
    {
        W->hide();
        delete W;
    }
};
using MadeWindow = std::unique_ptr<QWidget, HideAndDelete>;

// A window with a help button, made and shown as its command shows it; the
// main window is the test's own.
MadeWindow MakeHelpWindow(const QString &Which)
{
    // The pointer stays empty for a name without a branch, such as "main window"; the caller then
    // takes the main window itself.
    MadeWindow w;
    if (Which == QLatin1String("image"))
        w.reset(new TImgSrcFrm(MainForm));
    else if (Which == QLatin1String("image map"))
        w.reset(new TMapFrm(MainForm));
    else if (Which == QLatin1String("table"))
        w.reset(new TTableFrm(MainForm));
    else if (Which.startsWith(QLatin1String("link"))) {
        // Both "link" and "link mail" come here, while "internal link" does not begin with "link"
        // and has its own branch. The window is owned by the pointer before anything else is done
        // with it.
        auto *link = new TlienFrm(MainForm);
        w.reset(link);
        if (Which.endsWith(QLatin1String("mail"))) {
            link->show();
            // Item 3 puts the window into its mail state, in which the same Edit1 has another help
            // text: popup:554 instead of popup:733.
            link->RadioGroup2->SetItemIndex(3);
        }
    } else if (Which == QLatin1String("internal link"))
        w.reset(new TLienIntFrm(MainForm));
    else if (Which == QLatin1String("marquee"))
        w.reset(new TMarqueeFrm(MainForm));
    else if (Which == QLatin1String("embed")) {
        auto *embed = new TEmbedFrm(MainForm);
        // The test accepts only a control that is visible, so the page holding the wanted
        // ComboBox1 has to be the active one.
        embed->SoundPgCtrl->SetActivePage(embed->TabSheet1);
        w.reset(embed);
    } else if (Which == QLatin1String("file dialog"))
        w.reset(new TFileManFrm(MainForm, 0, ScratchFolder(), ScratchFolder()));
    if (w) {
        // show() returns at once where exec() would wait for the window to close, so the test can
        // go on to click and type in it.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
    return w;
}

} // namespace

class TestHelpCommands : public MainWindowTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The hook set by the FTP test refers to local variables of that test, so it must be gone
        // before another test runs. Qt Test calls cleanup after every row, also after a failed
        // one.
        SetShellExecuteHook(nullptr);
        ResetHelp();
        MainWindowTest::cleanup();
    }

    void helpOnTheTagAtTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown");    // the page shown, or "index:" and the keyword searched
        QTest::addColumn<QString>("helpFile"); // the current help file afterwards
        // Offsets in this text: the name TABLE fills 1 to 5, BORDER 7 to 12, TD starts at 23 on
        // the second line, and the closing TABLE starts at 44. Each line break counts as two
        // characters.
        const QString table = QStringLiteral("<TABLE BORDER=1>\r\n<TR><TD>cell</TD></TR>\r\n</TABLE>");
        QTest::newRow("on the name of a start tag") << table << 3 << "refer/116.html" << "refer";
        // Caret 6 stands between the last letter of TABLE and the blank; the word that ends there
        // still counts.
        QTest::newRow("right after the name") << table << 6 << "refer/116.html" << "refer";
        QTest::newRow("at the start of the name") << table << 1 << "refer/116.html" << "refer";
        QTest::newRow("on an attribute: keyword search") << table << 9 << "index:BORDER" << "help95";
        QTest::newRow("a tag of a later line") << table << 23 << "refer/122.html" << "refer";
        QTest::newRow("a closing tag") << table << 45 << "refer/116.html" << "refer";
        QTest::newRow("a word of plain text") << QStringLiteral("a table of prices") << 4 << "refer/116.html"
                                              << "refer";
        QTest::newRow("lower case tag") << QStringLiteral("<strike>old</strike>") << 4 << "refer/92.html" << "refer";
        QTest::newRow("one letter") << QStringLiteral("<S>old</S>") << 1 << "refer/92.html" << "refer";
        // The page of the reference opens here, yet the current help file stays "help95", as it
        // does for the keyword searches and unlike the tags found directly.
        QTest::newRow("an attribute of one tag only opens its topic") << QStringLiteral("<HR NOSHADE>") << 6
                                                                      << "refer/157.html" << "help95";
        QTest::newRow("a word the reference lacks") << QStringLiteral("hello world") << 2 << "index:HELLO" << "help95";
        // The word ends at a digit: a heading tag is searched by its letter.
        QTest::newRow("a heading") << QStringLiteral("<H3>Title</H3>") << 2 << "index:H" << "help95";
        // Caret 4 stands between the two blanks and touches no letter on either side, so there is
        // no word to look up and the main contents open.
        QTest::newRow("blank between words") << QStringLiteral("one  two") << 4 << "moravel/index.html" << "Moravel";
        // Caret 3 follows the digit, which belongs to no word, so the H before it is not reached.
        // One place further left, in the row above, the H is searched.
        QTest::newRow("after a digit") << QStringLiteral("<H3>") << 3 << "moravel/index.html" << "Moravel";
        QTest::newRow("empty document") << QString() << 0 << "moravel/index.html" << "Moravel";
    }

    void helpOnTheTagAtTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, shown);
        QFETCH(QString, helpFile);
        ResetHelp();
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), text);
        c->Memo1->SetSelStart(caret);
        // The handler is run by its name and without a sender, so what it shows depends on the
        // caret and not on a menu item or button.
        QVERIFY(f->RunHandler(QStringLiteral("Contenu1Click"), nullptr));
        QVERIFY2(Help::Instance().LastShown().endsWith(shown), qPrintable(Help::Instance().LastShown()));
        QCOMPARE(QFileInfo(Help::Instance().HelpFile()).completeBaseName(), helpFile);
        HelpWindow *w = Help::Instance().Window();
        QVERIFY(w && w->isVisible());
        if (shown.startsWith(QLatin1String("index:"))) {
            // The search runs in the reference's index, whatever the current
            // help file: its matches are listed, and choosing one opens it.
            QCOMPARE(w->SearchEdit()->text(), shown.mid(6));
            QVERIFY(w->Folder().endsWith(QLatin1String("/help/refer/")));
            // A keyword may have no match at all, so an empty list is accepted. When there are
            // entries, the first must begin with the keyword, and activating it must lead to a
            // page of the reference.
            if (w->IndexList()->count() > 0) {
                QVERIFY(w->IndexList()->item(0)->text().startsWith(shown.mid(6), Qt::CaseInsensitive));
                emit w->IndexList()->itemActivated(w->IndexList()->item(0));
                QVERIFY(w->CurrentPage().contains(QLatin1String("/help/refer/")));
            }
        } else {
            QVERIFY(!w->Browser()->toPlainText().trimmed().isEmpty());
        }
    }

    void helpWithoutDocument()
    {
        // With no document window there is no caret to read. The command must cope with that and
        // open the main contents, just as for an empty document.
        ResetHelp();
        QVERIFY(f->RunHandler(QStringLiteral("Contenu1Click"), nullptr));
        QVERIFY(Help::Instance().LastShown().endsWith(QLatin1String("moravel/index.html")));
    }

    void F1InTheEditor()
    {
        ResetHelp();
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<BODY>\r\n"));
        // Caret 2 is inside the name BODY, so the key must open the topic of that tag and not the
        // general contents.
        c->Memo1->SetSelStart(2);
        c->Memo1->setFocus();
        QTest::keyClick(c->Memo1, Qt::Key_F1);
        QVERIFY2(Help::Instance().LastShown().endsWith(QLatin1String("refer/149.html")),
                 qPrintable(Help::Instance().LastShown()));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<BODY>\r\n")); // the key is not typed
    }

    void helpFilesAtTheirContents_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("help contents") << "Contenu1" << "Moravel";
        QTest::newRow("HTML reference") << "RfrenceHTML1" << "refer";
        QTest::newRow("predefined applets") << "Aidesurlesappletsprdfinis1" << "applets";
        QTest::newRow("tool bar button") << "AideBtn" << "Moravel";
    }

    void helpFilesAtTheirContents()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        ResetHelp();
        QAction *a = f->Item(item);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(QFileInfo(Help::Instance().HelpFile()).completeBaseName(), file);
        // The folder of a help file is its name in lower case: "Moravel" opens
        // /moravel/index.html. The slash in front makes the whole folder name count, not just its
        // end.
        QVERIFY2(Help::Instance().LastShown().endsWith(u'/' + file.toLower() + QStringLiteral("/index.html")),
                 qPrintable(Help::Instance().LastShown()));
        QVERIFY(!Help::Instance().Window()->Browser()->toPlainText().trimmed().isEmpty());
    }

    void javaScriptReferenceHasNoItem()
    {
        // Its item never shows, but its command opens the reference.
        QVERIFY(!f->Item(QStringLiteral("RfrenceJavascript1"))->isVisible());
        ResetHelp();
        QVERIFY(f->RunHandler(QStringLiteral("RfrenceJavascript1Click"), nullptr));
        QVERIFY(Help::Instance().LastShown().endsWith(QLatin1String("/javascr/index.html")));
    }

    void commandsOfTheHelpMenu()
    {
        // These commands must be usable without a document, as the test opens none.
        for (const char *name : {"Contenu1", "RfrenceHTML1", "Aidesurlesappletsprdfinis1", "Astucedujour1",
                                 "HelpAboutItem", "Aidesurlacommande1", "AideBtn"})
            QVERIFY2(f->Item(QLatin1String(name))->isEnabled(), name);
        // The FTP commands are built, but hidden (and so disabled) without
        // the program's path.
        for (const char *name : {"mnuStartFTP", "BtnFTPStart"})
            QVERIFY2(!f->Item(QLatin1String(name))->property("unbuilt").toBool(), name);
        // The file manager: the file dialog's browsing mode.
        for (const char *name : {"mnuFileManager", "Explorerbtn"}) {
            QVERIFY2(f->Item(QLatin1String(name))->isEnabled(), name);
            QVERIFY2(!f->Item(QLatin1String(name))->property("unbuilt").toBool(), name);
        }
    }

    void helpButtonAndShiftF1InEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown"); // the pop-up, or the end of the page's path
        // What is shown is written as "popup:" and a number for a pop-up text, or as the path of a
        // page. The first kind is compared whole and the second by its end, since the folder
        // before it depends on the installation.
        QTest::newRow("main window") << "main window" << "AideBtn" << "popup:849";
        QTest::newRow("image") << "image" << "ComboBox1" << "moravel/84.html";
        QTest::newRow("image map") << "image map" << "Edit5" << "moravel/90.html";
        QTest::newRow("table") << "table" << "SpeedButton1" << "popup:845";
        QTest::newRow("table's row count") << "table" << "Edit2" << "popup:843";
        QTest::newRow("link: hint") << "link" << "Edit1" << "popup:733";
        QTest::newRow("link: mail subject") << "link mail" << "Edit1" << "popup:554";
        QTest::newRow("link: address") << "link" << "ComboBox1" << "moravel/80.html";
        QTest::newRow("internal link") << "internal link" << "Edit1" << "moravel/82.html";
        QTest::newRow("marquee") << "marquee" << "EditWidth" << "moravel/18.html";
        QTest::newRow("embed") << "embed" << "ComboBox1" << "moravel/26.html";
        QTest::newRow("file dialog: a tool button") << "file dialog" << "LargeIconsSpdBtn" << "popup:867";
        QTest::newRow("file dialog: the list") << "file dialog" << "FilesListView" << "moravel/86.html";
    }

    void helpButtonAndShiftF1InEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        MadeWindow made = MakeHelpWindow(window);
        // The main window is not owned by the pointer, so it is used here but never freed by this
        // test.
        QWidget *form = made ? made.get() : f;
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto *button = form->findChild<TCaptionButton *>(QStringLiteral("CaptionBtnHelp"));
        QVERIFY(button);
        // The control of that name that shows (the window's event dialog
        // has controls of the same names).
        QWidget *target = nullptr;
        for (QWidget *w : form->findChildren<QWidget *>(control))
            if (!target && w->isVisible() && w->window() == form)
                target = w;
        QVERIFY(target);
        // The help button shows whole inside the window, over no control.
        QVERIFY(button->isVisible());
        const QRect place(button->mapTo(form, QPoint(0, 0)), button->size());
        QVERIFY(form->rect().contains(place));
        // A control lying over the button would be returned by childAt in its place and would take
        // the clicks meant for it.
        QCOMPARE(form->childAt(place.center()), button);

        // The same control is asked twice, first through the help button and then with Shift+F1;
        // both ways must give the same help.
        for (const bool byKey : {false, true}) {
            // Both rounds expect the same result, so what the first one showed is cleared away;
            // otherwise it could make the second pass.
            Help::Instance().Quit();
            Help::Instance().ContextPopup(0, QPoint()); // shows nothing
            if (byKey) {
                form->activateWindow();
                QTest::keyClick(form, Qt::Key_F1, Qt::ShiftModifier);
            } else {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            }
            // Help mode lasts for one click: the button stays down while it is on, and the click
            // on the control shows the help, ends the mode and releases the button.
            QVERIFY(HelpMode::Active());
            QVERIFY(button->Down());
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            QVERIFY(!HelpMode::Active());
            QVERIFY(!button->Down());
            const QString last = Help::Instance().LastShown();
            QVERIFY2(shown.startsWith(QLatin1String("popup:")) ? last == shown : last.endsWith(shown),
                     qPrintable(last));
            if (!shown.startsWith(QLatin1String("popup:")))
                QVERIFY(Help::Instance().Window()->isVisible());
            QVERIFY(form->isVisible()); // the click acted on nothing
        }
        // A pop-up of the last round may still be showing and would otherwise stay over the
        // windows of the next row.
        QWhatsThis::hideText();
    }

    void ftpCommandsShowWithTheStoredPath()
    {
        // Without the companion program's path (the window of init) they stay hidden.
        QVERIFY(!f->findChild<QWidget *>(QStringLiteral("BtnFTPStart"))->isVisibleTo(f));
        QVERIFY(!f->Item(QStringLiteral("mnuStartFTP"))->isVisible());
        {
            // The path is flushed, and the object freed at the end of this block, before the
            // second main window is made, since that window reads the path when it is constructed.
            TRegIniFile ftp(TMainForm::FtpRegistryKey);
            ftp.WriteString(QStringLiteral("FTPPath"), QStringLiteral("Path"), QStringLiteral("/opt/tavrion-ftp/tftp"));
            ftp.Flush();
        }
        {
            // The block ends the life of the second main window before MainForm is pointed back at
            // the test's own window.
            TMainForm form;
            form.show();
            QCOMPARE(form.FtpProgramPath, QStringLiteral("/opt/tavrion-ftp/tftp"));
            QVERIFY(form.findChild<QWidget *>(QStringLiteral("BtnFTPStart"))->isVisibleTo(&form));
            QVERIFY(form.Item(QStringLiteral("mnuStartFTP"))->isVisible());
            QVERIFY(form.Item(QStringLiteral("N40"))->isVisible());
        }
        MainForm = f; // the second window was the one main window while it lived
        // Without this the stored path would remain, and a main window made later would show the
        // FTP commands that this test first expects to be hidden.
        QFile::remove(TRegIniFile::StorageFile(TMainForm::FtpRegistryKey));
    }

    // The codes follow the ShellExecute convention: a result above 32 means started, and 32 or
    // less is an error. The rows 32 and 33 stand on both sides of that limit.
    void ftpStartsFromItsPath_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("message");
        QTest::newRow("started") << 42 << false;
        QTest::newRow("not found") << int(SE_ERR_FNF) << true;
        QTest::newRow("cannot start") << int(SE_ERR_ACCESSDENIED) << true;
        QTest::newRow("last failure code") << 32 << true;
        QTest::newRow("first success code") << 33 << false;
    }

    void ftpStartsFromItsPath()
    {
        QFETCH(int, result);
        QFETCH(bool, message);
        QList<ShellRequest> starts;
        // The hook takes the place of the real launch, records the request and returns the code of
        // the row, so no program is started.
        SetShellExecuteHook([&](const ShellRequest &R) {
            starts << R;
            return result;
        });
        f->FtpProgramPath = QStringLiteral("/opt/tavrion-ftp/tftp");
        DialogScript script;
        // An answer is prepared only where a message is due. In the other rows a message would
        // lack one and show up in the counts checked below.
        if (message)
            script.answer(IDOK);
        f->Item(QStringLiteral("mnuStartFTP"))->trigger();
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().file, QStringLiteral("/opt/tavrion-ftp/tftp"));
        QCOMPARE(starts.first().parameters, QString());
        // The program starts in its own folder, which is the stored path without its last part.
        QCOMPARE(starts.first().directory, QStringLiteral("/opt/tavrion-ftp"));
        QCOMPARE(starts.first().show, int(SW_SHOWNORMAL));
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.asked().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(script.asked().first().text, QStringLiteral("An error occurred when the program was started."));
            QCOMPARE(script.asked().first().caption, QStringLiteral("Tavrion"));
            QCOMPARE(script.asked().first().flags, unsigned(MB_OK | MB_ICONSTOP));
        }
    }

    void webLinksTellWhenNoBrowserShowsThem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("address");
        QTest::newRow("product news") << "ProductNews1" << "https://kestrova.example/tavrion/news.html";
        QTest::newRow("questions") << "FrequentlyAskedQuestions1" << "https://kestrova.example/tavrion/faq.html";
        QTest::newRow("feedback") << "SendFeedBack1" << "https://kestrova.example/tavrion/feedback.html";
        QTest::newRow("home page") << "Kestrova1" << "https://kestrova.example/";
    }

    void webLinksTellWhenNoBrowserShowsThem()
    {
        QFETCH(QString, item);
        QFETCH(QString, address);
        QStringList opened;
        std::function<void(const QString &)> report;
        // The hook keeps the failure function instead of calling it, so the test decides when the
        // browser gives up.
        SetWebAddressHook([&](const QString &Address, const std::function<void(const QString &)> &Failed) {
            opened << Address;
            report = Failed;
        });
        // The hook refers to local variables, so it is replaced by one that does nothing. A
        // destructor does this even when a check leaves the test early, and since it is declared
        // after those variables it runs before they go.
        struct Restore
        {
            ~Restore() { SetWebAddressHook([](const QString &, const std::function<void(const QString &)> &) {}); }
        } restore;
        DialogScript script;
        f->Item(item)->trigger();
        QCOMPARE(opened, QStringList{address});
        // A browser that shows the page says nothing; one that gives up
        // (later, as the browser runs on its own) is shown with its words.
        QCOMPARE(script.asked().size(), 0);
        // The command must hand over a function for failures; calling an empty one would throw.
        QVERIFY(report);
        script.answer(IDOK);
        report(QStringLiteral("Running as root without --no-sandbox is not supported."));
        // The message joins the text from the string table, the address and the browser's own
        // words, with a blank line between them, so the user can still copy the address by hand.
        QCOMPARE(script.messages(),
                 QStringList{LoadStr(147) + QStringLiteral("\n\n") + address
                             + QStringLiteral("\n\nRunning as root without --no-sandbox is not supported.")});
        QCOMPARE(script.asked().first().caption, QStringLiteral("Tavrion"));
        QCOMPARE(script.asked().first().flags, unsigned(MB_OK | MB_ICONSTOP));
    }
};

TAVRION_TEST_MAIN(TestHelpCommands)
#include "tst_help.moc"
