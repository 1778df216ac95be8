// The icon bar: its pages of buttons from the catalogue, the custom page,
// the drop-down lists of the list buttons, and the help mode.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/CaptionButton.h"
#include "controls/FlatButton.h"
#include "controls/ImageList.h"
#include "controls/ScrollPanel.h"
#include "platform/Bitmaps.h"
#include "platform/Help.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QWhatsThis>

using namespace testsupport;

namespace {

// Drives the icon bar as a user would and checks what appears. Choosing a tab fills one fixed row
// of buttons, ExplorerButtons, from the form's ButtonCatalogue and puts their pictures into
// ilTabs; unused buttons are hidden. The tests open an empty document first, since the commands
// write into it, then choose a page, find a button by its hint and click it. The outcome is read
// from the editor's text, from the one PopupMenu that the list buttons share, or from the shared
// Help object.
QList<TFlatButton *> ShownButtons(TMainForm *F)
{
    QList<TFlatButton *> shown;
    // isHidden asks whether the button itself was hidden. isVisible would be false for every
    // button of a window that has not been shown, such as the extra form in customPage.
    for (TFlatButton *b : F->ExplorerButtons)
        if (!b->isHidden())
            shown << b;
    return shown;
}

TFlatButton *ButtonWithHint(TMainForm *F, const QString &Hint)
{
    // Hidden buttons are passed over even when their hint fits. The result is null when the page
    // has no such button, so the right tab has to be chosen first.
    for (TFlatButton *b : F->ExplorerButtons)
        if (!b->isHidden() && b->Hint() == Hint)
            return b;
    return nullptr;
}

// The captions of the drop-down list's items that show.
QStringList ListCaptions(TMainForm *F)
{
    QStringList captions;
    // The menu keeps its items and hides those a shorter list does not need, so the hidden ones
    // must not be counted.
    for (QAction *a : F->PopupMenu->actions())
        if (a->isVisible())
            captions << a->text();
    return captions;
}

} // namespace

class TestIconBar : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *Document(const QString &Text)
    {
        // The name is the one an untitled document has, so no file is involved.
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), Text);
        // Start and length: the caret goes to the end of the text with nothing selected.
        c->Memo1->SetSel(int(Text.size()), 0);
        return c;
    }

private Q_SLOTS:
    void pages_data()
    {
        // The three lists run in parallel: position k in each describes the button at position k
        // of the page. They must be of equal length, as the test reads them with one index.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<QStringList>("handlers");
        QTest::addColumn<QList<int>>("help");
        QTest::newRow("common") << 0
            << QStringList{"Font", "Heading Styles", "Bold", "Italic", "Underline", "Align Left", "Center", "Aligner Right", "Justify", "Preformatted", "Block Quotation", "Line Break", "Paragraph", "Comment", "Font Color"}
            << QStringList{"FontClick", "H1H6Click", "BoldClick", "ItaliqueClick", "SouligneClick", "AlignLeftClick", "AlignLeftClick", "AlignLeftClick", "JustifierClick", "PreClick", "QuoteClick", "BrClick", "PClick", "CommentClick", "CouleurClick"}
            << QList<int>{753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 763, 764, 765, 766, 767};
        // Two buttons may share one handler, as both internal link buttons do here; hint and help
        // number still tell them apart.
        QTest::newRow("specialized") << 1
            << QStringList{"Image", "Image Map", "Document Body", "External Link", "Internal Link", "Existing Internal Destination", "Horizontal Line", "Style Sheets", "Java Applet", "Embedded Module", "Special Characters", "HTML Tags Summary"}
            << QStringList{"ImgClick", "MapClick", "BodyClick", "ELinkClick", "IlinkClick", "IlinkClick", "HRClick", "StyleClick", "JavaClick", "EmbedClick", "CharSetClick", "TagsClick"}
            << QList<int>{768, 769, 770, 771, 772, 773, 851, 852, 774, 832, 853, 775};
        QTest::newRow("tables, frames and lists") << 2
            << QStringList{"Insert a Table", "Insert Frames", "Unordered List", "Ordered List", "Definition List", "Menu List"}
            << QStringList{"TableClick", "FrameClick", "OLsClick", "OLsClick", "OLsClick", "OLsClick"}
            << QList<int>{777, 778, 779, 780, 781, 782};
        // The help numbers do not simply follow the position: after 785 comes 887 and then 787, so
        // each one is written out.
        QTest::newRow("forms") << 3
            << QStringList{"Form Definition", "CheckBox", "RadioButton", "ListBox", "ComboBox", "Text", "Password", "TextArea", "Button", "Submit Button", "Reset Button", "Hidden Entry", "File Attach", "Form Image"}
            << QStringList{"FormClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ElementsClick", "ImgClick"}
            << QList<int>{783, 784, 785, 887, 787, 788, 789, 790, 791, 792, 793, 794, 900, 795};
        QTest::newRow("header") << 4
            << QStringList{"Document Headers Properties", "Base", "Meta", "Relation Link", "IsIndex"}
            << QStringList{"TitleClick", "HeadClick", "HeadClick", "HeadClick", "HeadClick"}
            << QList<int>{796, 797, 798, 799, 800};
        QTest::newRow("extensions") << 5
            << QStringList{"ActiveX (Explorer)", "Marquee (Explorer)", "Background Sound (Explorer)", "3D Table (Explorer)", "Spacer (Netscape)"}
            << QStringList{"ActiveXClick", "MarqueeClick", "EmbedClick", "Table3dClick", "SpacerClick"}
            << QList<int>{801, 802, 803, 804, 805};
        QTest::newRow("javascript") << 6
            << QStringList{"Define a Script", "JavaScript Commands Summury", "Banner (script)", "Time/Date (script)", "Scrolling List of URLs (script)", "Text Gradation (script)", "Select Images (script)", "Alternatives Link Images (script)", "Rotating Images (script)", "Explanation Window (script)", "News Box (script)", "Screen Flash (script)", "Password (script)"}
            << QStringList{"ScriptClick", "ScriptbrefClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick", "JavaScriptsClick"}
            << QList<int>{806, 807, 850, 808, 809, 810, 811, 812, 813, 814, 815, 816, 899};
    }

    // Covers the first seven tabs, whose content is fixed; the custom tab depends on the settings
    // and has its own test.
    void pages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, hints);
        QFETCH(QStringList, handlers);
        QFETCH(QList<int>, help);
        Document(QString());
        f->Tabs->setCurrentIndex(page);
        // Its buttons up to the first slot without a picture.
        const QList<TFlatButton *> shown = ShownButtons(f);
        QVERIFY(f->ScrollingWindow1->SecondButton()->isHidden()); // a wide window needs no arrow
        QCOMPARE(shown.size(), hints.size());
        // The picture list is rebuilt for the page and holds one picture per shown button, with
        // none left from another page.
        QCOMPARE(f->ilTabs->Count(), hints.size());
        for (int k = 0; k < shown.size(); ++k) {
            TFlatButton *b = shown.at(k);
            // The shown buttons are the first ones of the row, without a gap, so button k can use
            // picture k.
            QCOMPARE(b, f->ExplorerButtons[size_t(k)]);
            QCOMPARE(b->ImageIndex(), k);
            QCOMPARE(b->Hint(), hints.at(k));
            QCOMPARE(b->HelpContext(), help.at(k));
            // A command not built yet leaves its button disabled.
            QCOMPARE(b->isEnabled(), f->HasHandler(handlers.at(k)));
        }
        // The longest page listed above has fifteen buttons, so the one at index 19 has to stay
        // hidden on each of them.
        QVERIFY(f->ExplorerButtons[19]->isHidden());
    }

    void aSlotWithoutPictureEndsThePage()
    {
        Document(QString());
        // Index 3 is the fourth slot of the first page, Italic. With no picture for it, Font,
        // Heading Styles and Bold remain, and the slots after it are not shown even though their
        // pictures exist.
        f->ButtonCatalogue[3].Key = QStringLiteral("no such picture");
        // The tab does not change, so no signal would refresh the page; the handler is called
        // directly.
        f->TabsChange(f->Tabs);
        QCOMPARE(ShownButtons(f).size(), 3);
        // The buttons shown keep their own pictures.
        QCOMPARE(f->ilTabs->Picture(2).toImage(),
                 platform::LoadBitmapResource(QStringLiteral("bold")).toImage().convertToFormat(
                     f->ilTabs->Picture(2).toImage().format()));
        // Another page and back: the catalogue still holds the change.
        f->Tabs->setCurrentIndex(1);
        QCOMPARE(ShownButtons(f).size(), 12);
        f->Tabs->setCurrentIndex(0);
        QCOMPARE(ShownButtons(f).size(), 3);
    }

    void customPage_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("no button") << QByteArray() << QStringList{"Configure Custom Buttons"};
        // The list of custom buttons ends at the first empty hint: Button4 has none, so Button5 is
        // not shown although it has one. The button that opens the configuration comes first in
        // both rows.
        QTest::newRow("three buttons")
            << QByteArray("[Button1]\r\nHint=One\r\nIcon=0\r\n[Button2]\r\nHint=Two\r\nIcon=1\r\n"
                          "[Button3]\r\nHint=Three\r\nIcon=2\r\n[Button4]\r\nHint=\r\n[Button5]\r\nHint=Five\r\n")
            << QStringList{"Configure Custom Buttons", "One", "Two", "Three"};
    }

    void customPage()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, hints);
        // The settings have to be in place before the form is created, as it reads its custom
        // buttons then. Each row writes a file named after its tag, so the rows do not share
        // settings.
        platform::SetProgramIniFile(WriteFile(QStringLiteral("iconbar/%1.ini").arg(QTest::currentDataTag()), ini));
        TMainForm form;
        // Points the program at settings without buttons again, so that forms created later start
        // without these. The form above keeps what it has already read.
        platform::SetProgramIniFile(ScratchFolder() + QStringLiteral("/no-buttons.ini"));
        form.Tabs->setCurrentIndex(7);
        QStringList shown;
        for (TFlatButton *b : ShownButtons(&form))
            shown << b->Hint();
        QCOMPARE(shown, hints);
        // Their pictures come from the buttons' glyph names.
        for (int k = 1; k < hints.size(); ++k) {
            const QString glyph = form.CustomButtons[size_t(k - 1)].Glyph;
            const QImage expected = platform::LoadBitmapResource(glyph).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage picture = form.ilTabs->Picture(k).toImage().convertToFormat(QImage::Format_ARGB32);
            // A picture in the list may be larger than the glyph, so only the area the glyph
            // covers is compared.
            QCOMPARE(picture.copy(expected.rect()), expected);
            QVERIFY(form.ExplorerButtons[size_t(k)]->isEnabled());
        }
    }

    // The shortcuts list may be shorter than the captions; an item beyond its end is expected to
    // have no shortcut. An "&" in a caption marks the letter that picks the item.
    void dropDownLists_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("shortcuts");
        QTest::newRow("font sizes") << "Font"
                                    << QStringList{"Font Size -7", "Font Size -6", "Font Size -5", "Font Size -4",
                                                   "Font Size -3", "Font Size -2", "Font Size -1", "Font Size +1",
                                                   "Font Size +2", "Font Size +3", "Font Size +4", "Font Size +5",
                                                   "Font Size +6", "Font Size +7"}
                                    << QStringList();
        QTest::newRow("headings") << "Heading Styles"
                                  << QStringList{"Heading Style 1", "Heading Style 2", "Heading Style 3",
                                                 "Heading Style 4", "Heading Style 5", "Heading Style 6"}
                                  << QStringList{"Ctrl+Shift+1", "Ctrl+Shift+2", "Ctrl+Shift+3", "Ctrl+Shift+4",
                                                 "Ctrl+Shift+5", "Ctrl+Shift+6"};
        QTest::newRow("widths") << "Preformatted"
                                << QStringList{"Use &80 Columns (default)", "Use &40 Columns", "Use &132 Columns"}
                                << QStringList();
        QTest::newRow("breaks") << "Line Break"
                                << QStringList{"&Without Verifying Margin (default)", "At the Next Full &Right Margin",
                                               "At the Next Full &Left Margin",
                                               "At the Next Full Left &and Right Margins",
                                               "&Turn Off Line Breaking (NOBR)"}
                                << QStringList{"Ctrl+R"};
        QTest::newRow("paragraphs") << "Paragraph"
                                    << QStringList{"Align L&eft (default)", "Align &Left (forced)", "&Center",
                                                   "Align &Right", "&Justify"}
                                    << QStringList{"Ctrl+P"};
    }

    void dropDownLists()
    {
        QFETCH(QString, hint);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, shortcuts);
        f->move(0, 0); // room for the lists below the buttons
        Document(QString());
        // A longer list first, so that a shorter one shows it hides the rest.
        f->PopupBtnMouseDown(ButtonWithHint(f, QStringLiteral("Font")), Qt::RightButton, {}, 0, 0);
        f->PopupMenu->close();
        TFlatButton *b = ButtonWithHint(f, hint);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::RightButton, {}, QPoint(20, 5)); // the mouse position does not matter
        // The menu is given time to appear, with events being handled while the test waits.
        QTRY_VERIFY(f->PopupMenu->isVisible());
        // The menu opens at the button's lower left corner, not at the point (20, 5) that was
        // clicked.
        QCOMPARE(f->PopupMenu->pos(), b->mapToGlobal(QPoint(0, b->height())));
        QCOMPARE(ListCaptions(f), captions);
        // The items are named from "pp1" on, so item i of the list is "pp" with i + 1. value(i)
        // gives an empty text past the end of the list, and that is an empty key sequence.
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(f->Item(QStringLiteral("pp%1").arg(i + 1))->shortcut(),
                     QKeySequence::fromString(shortcuts.value(i)));
        f->PopupMenu->close();
    }

    // The item number is the one in the "pp" name and counts from 1. For Font, items 1 to 7 are -7
    // to -1 and item 8 is +1, so item 9 is +2.
    void listItemsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("font size +2") << "Font" << 9 << "<FONT SIZE=+2></FONT>";
        QTest::newRow("heading 2") << "Heading Styles" << 2 << "<H2></H2>";
        QTest::newRow("40 columns") << "Preformatted" << 2 << "<PRE WIDTH=40></PRE>";
        QTest::newRow("no break") << "Line Break" << 5 << "<NOBR></NOBR>";
        QTest::newRow("centred paragraph") << "Paragraph" << 3 << "<P ALIGN=center></P>";
    }

    void listItemsRunTheirCommands()
    {
        QFETCH(QString, hint);
        QFETCH(int, item);
        QFETCH(QString, text);
        TMDIChild *c = Document(QString());
        TFlatButton *b = ButtonWithHint(f, hint);
        // A disabled button would not react to the click, and the wait for the menu would fail
        // without showing the cause.
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::RightButton, {}, QPoint(5, 5));
        QTRY_VERIFY(f->PopupMenu->isVisible());
        // trigger runs the item's command as a choice in the menu would, without needing the
        // item's place on the screen. The menu is closed separately afterwards.
        f->Item(QStringLiteral("pp%1").arg(item))->trigger();
        f->PopupMenu->close();
        // The document was empty, so its whole text is what the command inserted.
        QCOMPARE(c->Memo1->Text(), text);
    }

    // The list column tells the two kinds of button apart: most run their command at once,
    // although a right click offers them a list, while the headings button has no command of its
    // own and opens the list instead.
    void leftClicks_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("list");
        QTest::newRow("bold") << "Bold" << "<B></B>" << false;
        QTest::newRow("pre inserts plain PRE tags") << "Preformatted" << "<PRE></PRE>" << false;
        QTest::newRow("line break") << "Line Break" << "<BR>" << false;
        QTest::newRow("headings open their list") << "Heading Styles" << "" << true;
    }

    void leftClicks()
    {
        QFETCH(QString, hint);
        QFETCH(QString, text);
        QFETCH(bool, list);
        TMDIChild *c = Document(QString());
        TFlatButton *b = ButtonWithHint(f, hint);
        b->Click();
        QCOMPARE(c->Memo1->Text(), text);
        // For a button that ran its command the menu must stay closed; for the headings button the
        // text above must still be empty.
        QCOMPARE(f->PopupMenu->isVisible(), list);
        if (list) {
            // Under the button, wherever the mouse is on it.
            QCOMPARE(f->PopupMenu->pos(), b->mapToGlobal(QPoint(0, b->height())));
            // The menu is shared by the list buttons, so being open is not enough; its first
            // caption shows that it holds the headings.
            QCOMPARE(ListCaptions(f).first(), QStringLiteral("Heading Style 1"));
            f->PopupMenu->close();
        }
        // A right click on a button without a list does nothing more.
        if (hint == QLatin1String("Bold")) {
            QTest::mouseClick(b, Qt::RightButton, {}, QPoint(5, 5));
            QCOMPARE(f->PopupMenu->isVisible(), false);
            QCOMPARE(c->Memo1->Text(), text);
        }
    }

    void helpMode_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("context");
        QTest::newRow("bold") << 0 << "Bold" << 755;
        // The help mode has to work for a disabled button too, whose command cannot run.
        QTest::newRow("a disabled button") << 1 << "Image Map" << 769;
    }

    void helpMode()
    {
        QFETCH(int, page);
        QFETCH(QString, hint);
        QFETCH(int, context);
        Document(QString());
        f->Tabs->setCurrentIndex(page);
        TFlatButton *b = ButtonWithHint(f, hint);
        platform::Help &help = platform::Help::Instance();
        // The help file is cleared first, so the name found at the end must have been set by the
        // help mode and not be left from before.
        help.SetHelpFile(QString());
        // The caption's help button starts the mode; the next click shows the
        // clicked button's topic as a pop-up from the program's main help
        // file, and the help file is the dialogs' one again afterwards.
        f->CaptionBtnHelpClick(f->CaptionBtnHelp);
        // The mode has to be on before the click, or the left click would run the button's
        // command.
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        // The Help object records what it showed last, so for Bold this reads "popup:755".
        QCOMPARE(help.LastShown(), QStringLiteral("popup:%1").arg(context));
        QCOMPARE(help.HelpFile(), platform::ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QString()); // the click ran no command
    }

    void helpModeFromTheCaptionButton()
    {
        f->activateWindow();
        // Here a real click goes to the caption button, while helpMode calls its handler directly.
        QTest::mouseClick(f->CaptionBtnHelp, Qt::LeftButton, {}, f->CaptionBtnHelp->rect().center());
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // The mode belongs to the whole application, so it is left here before another test clicks
        // anything. Leaving it must also release the caption button, which is checked next.
        QWhatsThis::leaveWhatsThisMode();
        QVERIFY(!f->CaptionBtnHelp->Down());
    }
};

// As in the other tests, the moc code is included after the class because the class is declared in
// this source file.
TAVRION_TEST_MAIN(TestIconBar)
#include "tst_iconbar.moc"
