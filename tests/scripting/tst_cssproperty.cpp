// The CSS property editor: each page's controls show and store their
// fields, the editing aids, and the preview of the page with the values on
// screen, which leaves the record as it was.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "FontSupport.h"
#include "QuietBrowser.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/WebBrowser.h"
#include "scripting/css.h"
#include "scripting/cssProperty.h"
#include "scripting/StyleWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

namespace {

// Every property of every page given.
RBalise FullRecord()
{
    // The eight Box entries differ in both text and unit, from "1.5" with unit 0 to "8.5" with
    // unit 7, so two of them swapped on a page would break the comparison with the original.
    RBalise r;
    r.Tag = QStringLiteral("P");
    r.Class = QStringLiteral("c");
    for (size_t i = 0; i < 8; ++i)
        r.Box[i] = TCssText{QString::number(i + 1) + QStringLiteral(".5"), false, int(i)};
    r.Height = TCssNumber{20, false, 5};
    r.Width = TCssNumber{-3, false, 8};
    r.FloatChoice = 2;
    // A choice of -1 goes with a number typed in place of a row, here 12. FloatChoice above is an
    // ordinary row, so the two ways of giving a value are both covered.
    r.ClearChoice = -1;
    r.ClearNumber = 12;
    for (size_t i = 0; i < 4; ++i) {
        // The amounts run 0, 10, 20, 30 and the percent flag is set on the second and fourth, so
        // the zero has to survive as a given value.
        r.Border[i] = TCssBorder{int(i) * 10, i % 2 == 1, false};
        r.BorderWidth[i] = TCssNumber{int(i) + 1, false, int(i) + 3};
    }
    r.BorderStyle = 8;
    r.BorderColor = QColor(1, 2, 3);
    r.BackgroundImage = QStringLiteral("images/back.png");
    r.BackgroundRepeat = 3;
    r.BackgroundAttachment = 1;
    r.BackgroundX = -7;
    r.BackgroundXUnset = false;
    r.BackgroundY = 9;
    r.BackgroundYUnset = false;
    r.BackgroundColor = QColor(0, 255, 0);
    r.Color = QColor(255, 0, 0);
    // The names are one comma-separated text, as they are written in the style. One that the
    // system lacks may bring up a question when the font page is stored.
    r.FontFamily = QStringLiteral("Arial,Times New Roman,My Font");
    r.FontStyle = 1;
    r.FontVariant = 1;
    r.FontWeight = 11;
    r.FontSizeKeyword = 5;
    r.FontSize = QStringLiteral("medium");
    r.FontSizeUnset = false;
    r.FontSizeUnit = 0;
    r.TextDecoration = 4;
    r.TextTransform = 3;
    r.VerticalAlign = 7;
    r.TextAlign = 3;
    r.TextIndent = TCssText{QStringLiteral("2"), false, 3};
    r.LetterSpacing = TCssText{QStringLiteral("-1"), false, 5};
    r.LineHeight = TCssText{QStringLiteral("120"), false, 8};
    r.Display = 3;
    r.WhiteSpace = 1;
    r.ListStyleType = 8;
    r.ListStyleImage = QStringLiteral("dot.gif");
    r.ListStylePosition = 1;
    r.Clip = QStringLiteral("rect(0, 0, 5, 5)");
    r.Position = 2;
    r.Visibility = 2;
    r.Overflow = 2;
    r.Top = TCssNumber{10, false, 5};
    r.Left = TCssNumber{-4, false, 2};
    r.ZIndex = 3;
    r.ZIndexUnset = false;
    r.Cursor = 14;
    return r;
}

// Opens the editor on page Page of record 0 of Records and runs Act on it.
int RunEditor(TcssFrm *Sheet, TBalises &Records, int Page, std::function<void(TcssPropertyFrm *)> Act)
{
    // The editor is shown and not executed, so Act runs at once on the visible form and its clicks
    // have been dealt with before the result is read. Records is passed by reference: what OK
    // stores is there for the caller afterwards. A check that fails inside Act leaves only Act,
    // and the code here goes on.
    TcssPropertyFrm p(Sheet, Records, 0, Page);
    p.show();
    Act(&p);
    return p.result();
}

// A browser that records the pages it is sent to and what they held.
class RecordingBrowser : public QuietBrowser
{
public:
    using QuietBrowser::QuietBrowser;
    // Static, because the editor makes its browser through the factory and the test gets hold of
    // no object. The values are shared by all instances and last from one test to the next, so a
    // test that reads one clears it first.
    static inline QStringList pages;
    static inline QStringList texts;
    static inline bool busy = false;
    static inline int stops = 0;
    bool Busy() const override { return busy; }
    void Stop() override { ++stops; }
    void Navigate(const QUrl &Url) override
    {
        // The page is read at the moment it is shown, because the editor deletes its preview file
        // when it goes away.
        pages << Url.toLocalFile();
        texts << QString::fromUtf8(testsupport::ReadFile(Url.toLocalFile()));
    }
};

} // namespace

// Most tests open the editor directly on a set of records and look at the records afterwards. The
// preview tests also need a browser, set in f->WebBrowser and in the factory before the editor is
// built.
class TestCssProperty : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test and each data row. The factory and the browser pointer
    // are reset before the inherited cleanup runs, so a later test starts without a browser unless
    // it sets one.
    void cleanup()
    {
        SetWebBrowserFactory(nullptr);
        if (f)
            f->WebBrowser = nullptr;
        MainWindowTest::cleanup();
    }

    // One row for each of the pages 0 to 7, so a failure names its page.
    void pagesShowAndStoreTheirFields_data()
    {
        QTest::addColumn<int>("page");
        for (int k = 0; k < 8; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }

    // Opens one page and presses OK without touching a control. The whole record is compared, so
    // the page must give back its own fields exactly and leave those of the other seven alone.
    void pagesShowAndStoreTheirFields()
    {
        QFETCH(int, page);
        // A record with every property set comes back as it went in.
        TBalises records;
        records[0] = FullRecord();
        DialogScript script;
        script.answer(IDYES); // the family that is not installed, if asked
        QCOMPARE(RunEditor(nullptr, records, page, [](TcssPropertyFrm *p) { p->BtnOk->click(); }), int(mrOk));
        QVERIFY(records[0] == FullRecord());
        // An empty page stores nothing: the rule gets no line.
        records[0] = RBalise();
        // The reverse case: empty controls must be stored as "not given" and not as zeros,
        // otherwise the record would differ from a new one and lines would appear in the rule.
        QCOMPARE(RunEditor(nullptr, records, page, [](TcssPropertyFrm *p) { p->BtnOk->click(); }), int(mrOk));
        QVERIFY(records[0] == RBalise());
        QCOMPARE(StyleDeclarations(records[0]), QString());
    }

    void choicesReadAsTheyAreWritten()
    {
        // No list of any page holds a blank row.
        for (int page = 0; page < 8; ++page) {
            TBalises records;
            RunEditor(nullptr, records, page, [page](TcssPropertyFrm *p) {
                // findChildren searches the whole tree below the form, so lists nested in group
                // boxes or tab pages are checked too.
                for (QComboBox *combo : p->findChildren<QComboBox *>()) {
                    if (combo->objectName() == QLatin1String("FontCmbBox"))
                        continue; // the installed families
                    for (int i = 0; i < combo->count(); ++i)
                        QVERIFY2(!combo->itemText(i).trimmed().isEmpty(),
                                 qPrintable(QStringLiteral("page %1, %2, row %3").arg(page).arg(combo->objectName()).arg(i)));
                }
                p->BtnCancel->click();
            });
        }
        // Each weight chosen is written as its row reads.
        TBalises records;
        QStringList rows;
        RunEditor(nullptr, records, 3, [&rows](TcssPropertyFrm *p) {
            auto *weight = p->Control<QComboBox>("ComboBox8");
            for (int i = 0; i < weight->count(); ++i)
                rows << weight->itemText(i);
            p->BtnCancel->click();
        });
        // Checked before the loop below: with no rows read, the loop would pass without comparing
        // anything.
        QCOMPARE(rows.size(), 12);
        for (int i = 0; i < rows.size(); ++i) {
            RBalise r;
            r.FontWeight = i;
            const QString written = StyleDeclarations(r).trimmed();
            // Only the part of the row up to its first space is compared, so a row may carry an
            // explanation after the value. Row 0, for example, reads "bold" and must give
            // "font-weight:bold;".
            QCOMPARE(written, QStringLiteral("font-weight:%1;").arg(rows.at(i).section(u' ', 0, 0)));
        }
    }

    // Sets single controls and checks the exact fields they reach, which a round trip cannot show:
    // two controls exchanged both when shown and when stored would still bring the record back
    // unchanged.
    void controlsToFields()
    {
        TBalises records;
        RunEditor(nullptr, records, 0, [](TcssPropertyFrm *p) {
            p->Control<QLineEdit>("Edit10")->setText(QStringLiteral("4"));
            p->Control<QComboBox>("ComboBox29")->setCurrentIndex(5);
            p->Control<QLineEdit>("Edit14")->setText(QStringLiteral("abc"));
            // Typed and not picked: "12" is no row of the list, so it is stored as choice -1 with
            // 12 in FloatNumber. ComboBox23 on the next line takes a row and stores its index, 3.
            p->Control<QComboBox>("ComboBox24")->setEditText(QStringLiteral("12"));
            p->Control<QComboBox>("ComboBox23")->setCurrentIndex(3);
            p->BtnOk->click();
        });
        QCOMPARE(records[0].Box[5], (TCssText{QStringLiteral("4"), false, 5})); // padding bottom
        // The -1 is the unit: no row was chosen for it.
        QCOMPARE(records[0].Height, (TCssNumber{0, false, -1}));               // not a number: 0
        QCOMPARE(records[0].FloatChoice, -1);
        QCOMPARE(records[0].FloatNumber, 12);
        QCOMPARE(records[0].ClearChoice, 3);
        RunEditor(nullptr, records, 0, [](TcssPropertyFrm *p) {
            // Reopening must show the number typed before. If it does not, the step leaves without
            // OK, FloatChoice stays -1 and the check for -2 fails.
            if (p->Control<QComboBox>("ComboBox24")->currentText() != QLatin1String("12"))
                return;
            p->Control<QComboBox>("ComboBox24")->setEditText(QString());
            p->BtnOk->click();
        });
        // An emptied box is -2, which keeps "nothing given" apart from -1, a typed number.
        QCOMPARE(records[0].FloatChoice, -2);

        RunEditor(nullptr, records, 1, [](TcssPropertyFrm *p) {
            // Edit22 and CheckBox16 belong to the same side: 25 with the percent box ticked is
            // stored in Border[3] and written as "border-right:25%".
            p->Control<TUpDownEdit>("Edit22")->SetText(QStringLiteral("25"));
            p->Control<QCheckBox>("CheckBox16")->setChecked(true);
            p->BtnOk->click();
        });
        QCOMPARE(records[0].Border[3], (TCssBorder{25, true, false}));
        QCOMPARE(StyleDeclarations(records[0]).contains(QLatin1String("border-right:25%; ")), true);
    }

    // The list starts on row 4 from the record. Backspace must leave it without a row, and OK must
    // store that as -1, so that a property once set can be taken away again.
    void backspaceClearsAChoice()
    {
        TBalises records;
        records[0].Cursor = 4;
        RunEditor(nullptr, records, 7, [](TcssPropertyFrm *p) {
            auto *combo = p->Control<QComboBox>("ComboBox42");
            QCOMPARE(combo->currentIndex(), 4);
            QTest::keyClick(combo, Qt::Key_Backspace);
            QCOMPARE(combo->currentIndex(), -1);
            p->BtnOk->click();
        });
        QCOMPARE(records[0].Cursor, -1);
    }

    void cancelKeepsTheRecord()
    {
        TBalises records;
        records[0] = FullRecord();
        RunEditor(nullptr, records, 4, [](TcssPropertyFrm *p) {
            // The full record has row 3 here, so row 0 is a real change that Cancel has to drop.
            p->Control<QComboBox>("ComboBox17")->setCurrentIndex(0);
            p->BtnCancel->click();
        });
        QVERIFY(records[0] == FullRecord());
    }

    void familyFromTwoFoundries()
    {
        // A family that two foundries offer is listed once by its plain
        // name, added without a question, and the style names it so.
        const QString family = FamilyFromTwoFoundries();
        // The case needs a font loaded twice under different foundries; where the system cannot
        // provide that, the test is skipped and not failed.
        if (family.isEmpty())
            QSKIP("no font file of this system could be loaded twice");
        TBalises records;
        DialogScript script;
        QStringList listed;
        RunEditor(nullptr, records, 3, [&](TcssPropertyFrm *p) {
            for (int i = 0; i < p->FontCmbBox->count(); ++i) {
                const QString item = p->FontCmbBox->itemText(i);
                // Qt tells such families apart as "Name [Foundry]". Those forms are collected as
                // well, so a list with both entries, or with a bracketed name, fails the
                // comparison below.
                if (item == family || item.startsWith(family + QLatin1String(" [")))
                    listed << item;
            }
            p->FontCmbBox->setEditText(family);
            p->AjouterBtn->click();
            p->BtnOk->click();
        });
        QCOMPARE(listed, QStringList{family});
        // No message means that the plain name was recognised as installed.
        QCOMPARE(script.messages(), QStringList());
        QCOMPARE(records[0].FontFamily, family);
        QVERIFY(StyleDeclarations(records[0]).contains(QLatin1String("font-family:") + family));
    }

    // Follows the list through its steps: the installed family is added once in spite of two
    // clicks, the unknown one is refused with No and added with Yes, which puts it in row 1, and
    // the up button then moves it in front of the installed one.
    void fontFamilies()
    {
        TBalises records;
        const QString installed = QFontDatabase::families().value(0);
        DialogScript script;
        RunEditor(nullptr, records, 3, [&](TcssPropertyFrm *p) {
            QVERIFY(p->FontCmbBox->count() > 0);
            // Nothing can be added until a name has been entered.
            QVERIFY(!p->AjouterBtn->isEnabled());
            p->FontCmbBox->setEditText(installed);
            p->AjouterBtn->click();
            p->AjouterBtn->click(); // listed once
            p->FontCmbBox->setEditText(QStringLiteral("No Such Font Anywhere"));
            // Each answer is queued for the click that follows it: No must leave the list as it
            // was, so that the same name can be asked about again and accepted.
            script.answer(IDNO);
            p->AjouterBtn->click();
            script.answer(IDYES);
            p->AjouterBtn->click();
            p->FontList->setCurrentRow(1);
            p->HautBtn->click();
            p->BtnOk->click();
        });
        QCOMPARE(script.messages().first(),
                 QStringLiteral("The font [No Such Font Anywhere] is not available on this system. Do you want to use it regardless?"));
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(records[0].FontFamily, QStringLiteral("No Such Font Anywhere,") + installed);
        QVERIFY(StyleDeclarations(records[0]).contains(QLatin1String("font-family:No Such Font Anywhere,")));
    }

    void previewShowsThePageAndPutsTheRecordBack()
    {
        const QString folder = NewFolder(QStringLiteral("preview"));
        const QString document = folder + QStringLiteral("/page.html");
        f->CreateDocumentWindow(document, QStringLiteral("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><P>x</P></BODY></HTML>"));
        // Both browsers have to be in place before the editor is built: f->WebBrowser, and the
        // factory from which the editor gets the recording one.
        f->WebBrowser = new QuietBrowser(f->HTMLPnl);
        SetWebBrowserFactory([](QWidget *Parent) { return new RecordingBrowser(Parent); });
        RecordingBrowser::pages.clear();
        RecordingBrowser::texts.clear();
        RecordingBrowser::busy = true;
        RecordingBrowser::stops = 0;
        TcssFrm sheet;
        // 55 is the row of P and also the key of its record, which is why the same number is used
        // for records and for the editor below.
        sheet.ComboBox2->setCurrentIndex(55); // P
        sheet.ComboBox2Change(sheet.ComboBox2);
        TBalises &records = sheet.Balises();
        // A copy and not a reference, since records changes underneath it.
        const RBalise before = records[55];
        {
            TcssPropertyFrm p(&sheet, records, 55, 2);
            p.show();
            QVERIFY(p.PreviewBrowser);
            p.Control<TColorPickButton>("Color1")->SetColor(QColor(255, 0, 0));
            // Turning to the preview page is what writes the file and sends the browser to it.
            p.cssPageCtrl->setCurrentWidget(p.TabSheet9);
            QCOMPARE(RecordingBrowser::pages.size(), 1);
            // The preview is written into the document's own folder.
            QCOMPARE(RecordingBrowser::pages.first(), folder + QStringLiteral("/wexp0002.htm"));
            QCOMPARE(RecordingBrowser::stops, 1); // a page still loading is stopped first
            // The colour is only on screen at this point, yet the page already has it: the preview
            // is built from the controls and not from the stored record.
            QVERIFY(RecordingBrowser::texts.first().startsWith(
                QLatin1String("<HTML><HEAD><STYLE TYPE=\"text/css\">\r\n<!--\r\nP {\r\n    color:#FF0000; \r\n}\r\n")));
            QVERIFY(records[55] == before); // only OK keeps the values
            QVERIFY(QFile::exists(folder + QStringLiteral("/wexp0002.htm")));
            p.BtnCancel->click();
        }
        QVERIFY(records[55] == before);
        // Checked after the block, when the editor has been destroyed and must have taken its file
        // with it.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/wexp0002.htm")));
    }

    void inlinePreviewUsesTheDeclarations()
    {
        const QString folder = NewFolder(QStringLiteral("inline"));
        TMDIChild *c = f->CreateDocumentWindow(folder + QStringLiteral("/a.html"), QStringLiteral("one two"));
        // Only the selected word "two" is previewed, so "one" must be missing from the page
        // expected below.
        Place(c, QStringLiteral("one |two|"));
        f->WebBrowser = new QuietBrowser(f->HTMLPnl);
        SetWebBrowserFactory([](QWidget *Parent) { return new RecordingBrowser(Parent); });
        RecordingBrowser::texts.clear();
        RecordingBrowser::busy = false;
        TcssFrm sheet;
        sheet.ChkInline->click();
        // Called with the check box as the sender, so the dialog is in inline mode before its
        // record -1 is opened.
        sheet.ComboBox2Change(sheet.ChkInline);
        TcssPropertyFrm p(&sheet, sheet.Balises(), -1, 7);
        p.show();
        p.Control<QComboBox>("ComboBox42")->setCurrentIndex(13);
        p.cssPageCtrl->setCurrentWidget(p.TabSheet9);
        // Inline, the page has no STYLE block: the declarations stand in a SPAN around the
        // selection. Row 13 of the list is written as "cursor:wait".
        QCOMPARE(RecordingBrowser::texts, QStringList{QStringLiteral("<HTML><BODY><SPAN STYLE=\" cursor:wait; \">two</SPAN></BODY></HTML>")});
    }

    // Two cases share one dialog: a document without a name, where the preview stays silent, and
    // one whose folder cannot be written, where a single message gives the reason. The browser is
    // sent nowhere in either.
    void noPreviewWithoutAFolder()
    {
        f->WebBrowser = new QuietBrowser(f->HTMLPnl);
        SetWebBrowserFactory([](QWidget *Parent) { return new RecordingBrowser(Parent); });
        RecordingBrowser::pages.clear();
        // Untitled: nothing is written or shown.
        Document(QStringLiteral("<P>|</P>"));
        TcssFrm sheet;
        {
            TcssPropertyFrm p(&sheet, sheet.Balises(), 3, 0);
            p.show();
            p.cssPageCtrl->setCurrentWidget(p.TabSheet9);
            QVERIFY(RecordingBrowser::pages.isEmpty());
            QVERIFY(p.PreviewFolder.isEmpty());
        }
        // A folder that cannot be written: the reason, and the record back.
        const QString blocked = testsupport::WriteFile(QStringLiteral("preview-blocker"), "x");
        f->CreateDocumentWindow(blocked + QStringLiteral("/b.html"), QStringLiteral("<P>x</P>"));
        TBalises &records = sheet.Balises();
        DialogScript script;
        script.answer(IDOK);
        {
            TcssPropertyFrm p(&sheet, records, 3, 7);
            p.show();
            p.Control<QComboBox>("ComboBox42")->setCurrentIndex(2);
            p.cssPageCtrl->setCurrentWidget(p.TabSheet9);
            QCOMPARE(script.messages().size(), 1);
            QVERIFY(script.messages().first().startsWith(blocked));
            // The list shows row 2, but the record must be back at -1: a failed preview has to
            // restore it just as a successful one does.
            QCOMPARE(records[3].Cursor, -1);
            QVERIFY(RecordingBrowser::pages.isEmpty());
        }
        QCOMPARE(testsupport::ReadFile(blocked), QByteArray("x"));
    }

    // No browser is set here, so the editor has a single page: the one it was opened on, page 5,
    // "Classification".
    void withoutABrowserThereIsNoPreviewPage()
    {
        Document(QStringLiteral("|"));
        TcssFrm sheet;
        TcssPropertyFrm p(&sheet, sheet.Balises(), 0, 5);
        QCOMPARE(p.cssPageCtrl->count(), 1);
        QCOMPARE(p.cssPageCtrl->tabText(0), QStringLiteral("Classification"));
    }

    void helpTopic()
    {
        TBalises records;
        TcssPropertyFrm p(nullptr, records, 0, 0);
        p.BtnHelp->click();
        QVERIFY(MoravelTopicShown(362));
    }
};

TAVRION_TEST_MAIN(TestCssProperty)
#include "tst_cssproperty.moc"
