// The library dialog: the page each command opens, the banner preview box,
// the item lists kept in step with their values, the GIF preview, and OK
// through the command with the shipped templates.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "FileDialogSupport.h"
#include "FontSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "dialogs/page/Lien.h"
#include "files/FileMan.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"
#include "scripting/javascr.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

namespace {

// The path is joined at compile time, so TAVRION_TEST_SOURCE_DIR has to expand to a string
// literal. The tests below expect this picture to measure 97 by 61 pixels.
QString Plasma() { return QStringLiteral(TAVRION_TEST_SOURCE_DIR "/controls/data/plasma.gif"); }

} // namespace

// The tests reach the dialog in two ways. Some build a TJavaScriptsFrm on the stack, pick a page
// through ScriptPgCtrl and work its controls directly. Others trigger a command, and then a
// DialogScript handler must be queued first, because the dialog is modal and trigger() returns
// only once the handler has dealt with it. Inside such handlers problems are signalled by values,
// since QCOMPARE and QVERIFY leave with a plain return and do not compile in a lambda that returns
// an int.
class TestJavascr : public MainWindowTest
{
    Q_OBJECT

private:
    // A titled page in a folder of its own, with a copy of the test GIF.
    TMDIChild *Page(const QString &Text, QString *Folder = nullptr)
    {
        // The GIF is copied beside index.htm so that a picture chosen from this folder can be
        // named relative to the page, as plain "plasma.gif". Tests that need the folder for a file
        // dialog get it through the optional pointer.
        const QString folder = NewFolder(QStringLiteral("site"));
        QFile::copy(Plasma(), folder + QStringLiteral("/plasma.gif"));
        if (Folder)
            *Folder = folder;
        // The text goes out as Latin-1, so it must not hold characters outside that set.
        return OpenFile(f, folder + QStringLiteral("/index.htm"), Text.toLatin1());
    }

private Q_SLOTS:
    // Each row pairs a command's name with its page, counted from 1, and with the string table
    // number of the tab's title.
    void commandOpensItsPage_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("title");
        QTest::newRow("banner") << "Bannire1" << 1 << 750;
        QTest::newRow("time") << "HeureDate1" << 2 << 761;
        QTest::newRow("URL menu") << "ListeJScript" << 3 << 786;
        QTest::newRow("gradation") << "CouleurScr" << 4 << 826;
        QTest::newRow("images") << "ImagesScr" << 5 << 829;
        QTest::newRow("rollover") << "LienScr" << 6 << 7715;
        QTest::newRow("note") << "BulleScr" << 7 << 7737;
        QTest::newRow("news") << "MultiScr" << 8 << 7758;
        QTest::newRow("rotating") << "PubScr" << 9 << 7764;
        QTest::newRow("flash") << "FlashScr" << 10 << 865;
        QTest::newRow("password") << "passwordScr" << 11 << 8008;
    }

    // The handler leaves its finding in shown, which is compared after the dialog has closed. The
    // page number means success, 0 that the handler never ran, -1 a wrong tab and -2 a wrong
    // title.
    void commandOpensItsPage()
    {
        QFETCH(QString, item);
        QFETCH(int, page);
        QFETCH(int, title);
        // The bars mark the ends of the selection and are not part of the text: the memo holds
        // "aselb" with "sel" selected.
        TMDIChild *c = Document(QStringLiteral("a|sel|b"));
        DialogScript script;
        int shown = 0;
        script.modal([&](QDialog *D) {
            auto *d = qobject_cast<TJavaScriptsFrm *>(D);
            // PageNumber() counts from 1 while TabSheets counts from 0, hence page - 1 in the
            // check of the active tab.
            shown = d->PageNumber();
            // One page shows.
            if (d->ScriptPgCtrl->count() != 1 || d->ScriptPgCtrl->ActivePage() != d->TabSheets[page - 1])
                shown = -1;
            // Page 3 is left out of the title check, so the 786 in its row is never looked up.
            if (page != 3 && d->ScriptPgCtrl->tabText(0) != LoadStr(title))
                shown = -2;
            // Button2 leaves without writing a script, which is why the memo must still read
            // "aselb" at the end. Only the selection may differ: the caret stays in front of "sel"
            // with nothing selected.
            d->Button2->click();
            return D->result();
        });
        QAction *a = f->Item(item);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(shown, page);
        QCOMPARE(script.unexpected(), 0);
        // The selection goes but for the note window, whose link may wrap it.
        QCOMPARE(Marked(c), page == 7 ? QStringLiteral("a|sel|b") : QStringLiteral("a|selb"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("aselb"));
    }

    // The box is 8 pixels wide for each character, with at most 72 characters: 40 gives 320, and
    // 300 is held at 72 * 8 = 576. The limit applies to the box alone, so the field still says
    // 300. A 0, however, is replaced in the field itself by 72.
    void bannerBox_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("kept");
        QTest::newRow("40") << "40" << 320 << "40";
        QTest::newRow("300 is at most 72 characters") << "300" << 576 << "300";
        QTest::newRow("0 becomes 72") << "0" << 576 << "72";
        QTest::newRow("1") << "1" << 8 << "1";
    }

    void bannerBox()
    {
        QFETCH(QString, width);
        QFETCH(int, pixels);
        QFETCH(QString, kept);
        // The calculation is checked by itself first, then the same figure is expected from the
        // box after typing in the field.
        QCOMPARE(BannerPreviewWidth(width), pixels);
        TJavaScriptsFrm d;
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[0]);
        d.show();
        // Showing the dialog on the banner page is enough to start the preview timer.
        QVERIFY(d.Timer1->isActive());
        d.EditWidth->SetText(width);
        QCOMPARE(d.EditWidth->Text(), kept);
        QCOMPARE(d.ScrollBox1->width(), pixels);
    }

    void bannerPreview()
    {
        // 30 characters: doubled 80 div 40 = 2 times.
        const QString t = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
        // Each doubling joins the text to itself with one space, so two doublings give four
        // copies: 30 characters become 61, then 123.
        QCOMPARE(BannerScrollText(t), t + u' ' + t + u' ' + t + u' ' + t);
        // A text of 80 characters is already long enough and comes back without any doubling.
        QCOMPARE(BannerScrollText(QString(80, u'x')), QString(80, u'x'));
        TJavaScriptsFrm d;
        d.show();
        d.Edit2->setText(QStringLiteral("abc"));
        // The preview counts 8 pixels a character. Three letters are doubled six times into 64
        // copies, which with the 63 spaces between them make 255 characters, or 2040 pixels.
        QCOMPARE(d.PreviewWidth, int(BannerScrollText(QStringLiteral("abc")).size()) * 8);
        QCOMPARE(BannerScrollText(QStringLiteral("abc")).count(QStringLiteral("abc")), 64);
        QVERIFY(d.Label4->text().startsWith(BannerScrollText(QStringLiteral("abc"))));
        // The typewriter adds a letter a tick and starts again.
        d.RadioGroup3->SetItemIndex(2);
        // Choosing an effect also writes that effect's own delay into the field, 100 for the
        // typewriter and 10 for the choice made further down.
        QCOMPARE(d.EditDelai->Text(), QStringLiteral("100"));
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            // The tick is called by hand, so the result does not depend on the clock. No events
            // are processed inside the loop, so the real timer cannot slip in an extra letter.
            d.Timer1Timer(nullptr);
            seen << d.Label4->text();
        }
        // After the whole text comes one tick with an empty label, and the next tick starts again
        // at the first letter.
        QCOMPARE(seen, (QStringList{"a", "ab", "abc", "", "a"}));
        d.RadioGroup3->SetItemIndex(1);
        QCOMPARE(d.EditDelai->Text(), QStringLiteral("10"));
        // The delay must reach the running timer too, not just the field.
        QCOMPARE(d.Timer1->interval(), 10);
    }

    // The samples use a fixed time and a fixed day, noon and 31 January 1997, so they can be
    // compared exactly. The words in them come from the string table and follow its language.
    void timeAndDateSamples()
    {
        TJavaScriptsFrm d;
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[1]);
        d.show();
        QCOMPARE(d.ComboBox1->count(), 4);
        QCOMPARE(d.Edit1->text(), QStringLiteral("12:00:00"));
        d.ComboBox1->setCurrentIndex(3);
        QCOMPARE(d.Edit1->text(), QStringLiteral("12 ") + LoadStr(8000) + QStringLiteral(" 00"));
        // Switching from time to date refills the format list, from four entries to five, and must
        // refresh the sample at once without waiting for a new choice.
        d.RadioButton2->setChecked(true);
        QCOMPARE(d.ComboBox1->count(), 5);
        QCOMPARE(d.Edit1->text(), QStringLiteral("31 ") + LoadStr(8001) + QStringLiteral(" 1997"));
        d.ComboBox1->setCurrentIndex(2);
        QCOMPARE(d.Edit1->text(), QStringLiteral("97/01/31"));
    }

    // The entry texts live in whichever control is showing, ComboBox2 or ListBox1, while their
    // URLs stay in ItemValues at the same index. Each step below checks that the two have not
    // drifted apart.
    void urlMenuKeepsEntriesAndUrls()
    {
        TJavaScriptsFrm d;
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[2]);
        d.show();
        DialogScript script;
        // Two answers are queued for the two refusals to come: Add with an empty URL, and Modify
        // with no entry selected.
        script.answer(IDOK).answer(IDOK);
        // Add needs both texts.
        d.ComboBox4->setEditText(QStringLiteral("One"));
        d.AjouterBtn->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(73)});
        for (const char *p : {"One|1.htm", "Two|2.htm", "Three|3.htm"}) {
            const QStringList s = QString::fromLatin1(p).split(u'|');
            d.ComboBox4->setEditText(s[0]);
            d.ComboBox3->setEditText(s[1]);
            d.AjouterBtn->click();
        }
        QCOMPARE(d.ComboBox2->count(), 3);
        // A successful Add empties the URL field but remembers the URL in its drop-down, the
        // newest first, so "3.htm" is at index 0.
        QCOMPARE(d.ComboBox3->currentText(), QString());
        QCOMPARE(d.ComboBox3->itemText(0), QStringLiteral("3.htm"));
        // Modify without a selection.
        d.ComboBox4->setEditText(QStringLiteral("x"));
        d.ComboBox3->setEditText(QStringLiteral("x"));
        d.ModifierBtn->click();
        QCOMPARE(script.messages().last(), LoadStr(72));
        // To the list box and back: every entry with its URL.
        d.RadioButton4->setChecked(true);
        // isVisible() is true only when the parents are visible as well, so these checks rely on
        // the dialog having been shown above.
        QVERIFY(d.ListBox1->isVisible());
        QVERIFY(!d.ComboBox2->isVisible());
        QVERIFY(d.Edit3->isVisible());
        QCOMPARE(d.ListBox1->count(), 3);
        // The entries are moved and not copied: the drop-down ends up empty, while ItemValues is
        // untouched by the change of control.
        QCOMPARE(d.ComboBox2->count(), 0);
        QCOMPARE(d.ItemValues, (QStringList{"1.htm", "2.htm", "3.htm"}));
        // The list box is sized to its entries: three rows of the font height plus 2, and 4 more
        // for the whole box.
        QCOMPARE(d.ListBox1->height(), (d.ListBox1->fontMetrics().height() + 2) * 3 + 4);
        d.ListBox1->setCurrentRow(1);
        // Erasing row 1 takes "Two" and "2.htm" together, so "Three" moves up to row 1 and "3.htm"
        // to index 1.
        d.EffacerBtn->click();
        QCOMPARE(d.ItemValues, (QStringList{"1.htm", "3.htm"}));
        d.ListBox1->setCurrentRow(1);
        // Copying puts the selected entry's text and URL back into the two edit fields.
        d.CopierBtn->click();
        QCOMPARE(d.ComboBox4->currentText(), QStringLiteral("Three"));
        QCOMPARE(d.ComboBox3->currentText(), QStringLiteral("3.htm"));
        d.RadioButton3->setChecked(true);
        QCOMPARE(d.ComboBox2->count(), 2);
        QCOMPARE(d.ComboBox2->itemText(1), QStringLiteral("Three"));
        // Inputs() gathers what the script is built from. ListForm is false here because the
        // drop-down was chosen again.
        const scripting::TScriptInputs in = d.Inputs();
        QCOMPARE(in.ItemTexts, (QStringList{"One", "Three"}));
        QCOMPARE(in.ItemValues, (QStringList{"1.htm", "3.htm"}));
        QVERIFY(!in.ListForm);
    }

    // The label is given 120 by 45, unlike the real 97 by 61, so the fields show which of the two
    // sizes was used.
    void firstPictureTakesTheDialogsSize()
    {
        QString folder;
        Page(QStringLiteral("<HTML></HTML>"), &folder);
        TJavaScriptsFrm d;
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[4]);
        d.show();
        DialogScript script;
        // The size the dialog's properties show is the one taken.
        const auto showSize = [](QDialog *D) {
            static_cast<TFileManFrm *>(D)->DimensionsLabel->setText(QStringLiteral("120x45"));
        };
        d.Edit16->setText(QStringLiteral("A"));
        // The file dialog is modal, so its handler is queued before the click that opens it.
        script.modal(ChooseInFileDialog(folder, QStringLiteral("plasma.gif"), showSize));
        d.Button7->click();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(d.ItemValues, QStringList{QStringLiteral("plasma.gif")});
        QCOMPARE(d.Edit7->Text(), QStringLiteral("120"));
        QCOMPARE(d.Edit8->Text(), QStringLiteral("45"));
        // The dialog's own reading of the picture.
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[5]);
        script.modal(ChooseInFileDialog(folder, QStringLiteral("plasma.gif")));
        d.SpeedButton4->click();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(d.Edit13->Text(), QStringLiteral("97"));
        QCOMPARE(d.Edit14->Text(), QStringLiteral("61"));
        // A size label left hidden from another file is not taken: the
        // fields stay as they were.
        d.Edit13->SetText(QStringLiteral("1"));
        // The marker 1 put in the field matches neither the hidden label's 5 nor the picture's 97,
        // so any write to the field would show.
        script.modal(ChooseInFileDialog(folder, QStringLiteral("plasma.gif"), [](QDialog *D) {
            auto *form = static_cast<TFileManFrm *>(D);
            form->DimensionsLabel->setText(QStringLiteral("5x5"));
            form->DimensionsLabel->hide();
        }));
        d.SpeedButton4->click();
        QCOMPARE(d.Edit13->Text(), QStringLiteral("1"));
    }

    // The test follows three pictures through adding, moving, renaming and deleting. Names sit in
    // ListBox2 or ComboBox5 and file names in ItemValues, and the two must keep the same order.
    void imageListMovesAndEdits()
    {
        QString folder;
        Page(QStringLiteral("<HTML></HTML>"), &folder);
        TJavaScriptsFrm d;
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[4]);
        d.show();
        // Adding is possible only once Edit16 holds a name.
        QVERIFY(!d.Button7->isEnabled());
        DialogScript script;
        d.CheckBox6->setChecked(true);
        for (const char *name : {"A", "B", "C"}) {
            d.Edit16->setText(QLatin1String(name));
            QVERIFY(d.Button7->isEnabled());
            // One chosen file is queued for each click. All three entries use the same GIF, so
            // they differ only by name.
            script.files({folder + QStringLiteral("/plasma.gif")});
            d.Button7->click();
        }
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(d.ListBox2->count(), 3);
        QCOMPARE(d.ItemValues.size(), 3);
        QCOMPARE(d.ItemValues.at(0), QStringLiteral("plasma.gif"));
        // The first picture gave its size; a GIF previews its first frame.
        QCOMPARE(d.Edit7->Text(), QStringLiteral("97"));
        QCOMPARE(d.Edit8->Text(), QStringLiteral("61"));
        QCOMPARE(d.ImageSel->Picture().size(), QSize(97, 61));
        // Both pictures are brought to the same pixel format first, so that the comparison is
        // about the pixels alone.
        QCOMPARE(d.ImageSel->Picture().convertToFormat(QImage::Format_RGB32),
                 QImage(Plasma()).convertToFormat(QImage::Format_RGB32));
        // The entry just added becomes the current one. Being the last, it can go up but not down.
        QCOMPARE(d.ListBox2->currentRow(), 2);
        QVERIFY(d.HautBtn->isEnabled());
        QVERIFY(!d.BasBtn->isEnabled());
        // Values follow the moves.
        d.ItemValues = QStringList{"a.gif", "b.gif", "c.gif"};
        // C changes places with B. The values were replaced by three different names just before,
        // as otherwise a wrong order could not be seen.
        d.HautBtn->click();
        QCOMPARE(d.ListBox2->item(1)->text(), QStringLiteral("C"));
        QCOMPARE(d.ItemValues, (QStringList{"a.gif", "c.gif", "b.gif"}));
        d.ListBox2->setCurrentRow(0);
        QVERIFY(!d.HautBtn->isEnabled());
        // A is moved down from row 0, so the list now reads C, A, B.
        d.BasBtn->click();
        QCOMPARE(d.ItemValues, (QStringList{"c.gif", "a.gif", "b.gif"}));
        // In-place edit: Enter keeps the text typed, Escape the old name.
        d.ListBox2->setCurrentRow(0);
        d.Button8->click();
        QVERIFY(d.EditEdit4->isVisible());
        // While the edit box is open its row is blank, and the delete button is off so that the
        // row cannot vanish under the edit.
        QCOMPARE(d.ListBox2->item(0)->text(), QString());
        QVERIFY(!d.Button9->isEnabled());
        d.EditEdit4->setText(QStringLiteral("Renamed"));
        QTest::keyClick(d.EditEdit4, Qt::Key_Return);
        QCOMPARE(d.ListBox2->item(0)->text(), QStringLiteral("Renamed"));
        QVERIFY(!d.EditEdit4->isVisible());
        d.Button8->click();
        d.EditEdit4->setText(QStringLiteral("Lost"));
        // Escape has to put the old name back itself, because the row was blanked when the edit
        // began.
        QTest::keyClick(d.EditEdit4, Qt::Key_Escape);
        QCOMPARE(d.ListBox2->item(0)->text(), QStringLiteral("Renamed"));
        // Back to the drop-down: the entries move with their values.
        d.CheckBox6->setChecked(false);
        QCOMPARE(d.ComboBox5->count(), 3);
        QCOMPARE(d.Inputs().ItemTexts, (QStringList{"Renamed", "A", "B"}));
        d.ComboBox5->setCurrentIndex(1);
        // Index 1 is "A", so "a.gif" goes and the other two values close up.
        d.Button9->click();
        QCOMPARE(d.ItemValues, (QStringList{"c.gif", "b.gif"}));
    }

    // A rollover without a link is refused and the dialog stays open. The checks inside the
    // handler return early when they fail, which skips later steps, so a message is missing from
    // the list compared at the end.
    void rolloverWithoutLinkStays()
    {
        QString folder;
        Page(QStringLiteral("<HTML><HEAD></HEAD><BODY></BODY></HTML>"), &folder);
        DialogScript script;
        script.modal([&](QDialog *D) {
            auto *d = qobject_cast<TJavaScriptsFrm *>(D);
            DialogScript::active()->files({Plasma()}).files({Plasma()});
            // The picture's path is stored relative to the page's folder. The check below resolves
            // both paths to canonical form, so parts such as ".." do not matter.
            d->Image1Btn->click();
            d->Image2Btn->click();
            // A GIF shows its first frame; the over picture takes the out one's place.
            if (d->Image1->Picture().size() != QSize(97, 61) || d->Image2->geometry() != d->Image1->geometry()
                || d->OutImageFile.startsWith(u'/')
                || QFileInfo(QDir(folder), d->OutImageFile).canonicalFilePath() != QFileInfo(Plasma()).canonicalFilePath())
                return -3;
            // The link chosen in the link dialog, its Script button off;
            // nothing after Cancel.
            DialogScript::active()->modal([](QDialog *L) {
                // This handler runs inside the outer one, as the link dialog opens on top of the
                // library dialog.
                auto *l = qobject_cast<TlienFrm *>(L);
                if (!l || l->BitBtn2->isEnabled() || l->CallerMode != 1)
                    return int(mrNone);
                l->ComboBox1->setEditText(QStringLiteral("next.htm"));
                // This answers the question that Button1 raises. The page's folder holds no
                // next.htm, only the page and the GIF.
                DialogScript::active()->answer(IDYES);
                l->Button1->click();
                return l->result();
            });
            d->LienExterne1->trigger();
            if (d->RolloverLink != QLatin1String("<A HREF=\"next.htm\">"))
                return -1;
            // Cancelling the second link dialog must clear the link chosen earlier, which leaves
            // the rollover without one for the OK below.
            DialogScript::active()->cancel();
            d->LienInterne1->trigger();
            if (!d->RolloverLink.isEmpty())
                return -4;
            DialogScript::active()->answer(IDOK);
            d->Button1->click();
            // Visible with result 0 means that OK was refused. The handler then returns a value of
            // its own to end the dialog.
            return d->isVisible() && d->result() == 0 ? 5 : -2;
        });
        f->Item(QStringLiteral("LienScr"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), (QStringList{LoadStr(75), LoadStr(88)}));
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QStringLiteral("<HTML><HEAD></HEAD><BODY></BODY></HTML>"));
    }

    // A JPEG is loaded by the picture box, which keeps its file name. A GIF goes through GIFImage1
    // instead, so the box shows the frame but has no name.
    void otherPicturesShowDirectly()
    {
        const QString jpeg = NewFolder(QStringLiteral("pictures")) + QStringLiteral("/p.jpg");
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(jpeg));
        TJavaScriptsFrm d;
        d.ShowPicture(d.Image1, jpeg);
        // The names are compared without regard to case.
        QCOMPARE(d.Image1->ImageName().toLower(), jpeg.toLower());
        QCOMPARE(d.Image1->Picture().size(), QSize(30, 20));
        d.ShowPicture(d.Image2, Plasma());
        QCOMPARE(d.Image2->ImageName(), QString());
        QCOMPARE(d.GIFImage1->FileName(), Plasma());
    }

    void okWritesWithTheShippedTemplates()
    {
        TMDIChild *c = Page(QStringLiteral("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>"));
        // The caret is placed just before </BODY>, since the script's form is inserted at the
        // caret while its function belongs in the head.
        c->Memo1->SetSelStart(int(c->Memo1->Text().indexOf(QLatin1String("</BODY>"))));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *d = qobject_cast<TJavaScriptsFrm *>(D);
            // Index 1 is the second time format, and the names written for it end in 2:
            // startTime2, timeTimer2 and timeForm2.
            d->ComboBox1->setCurrentIndex(1);
            d->Button1->click();
            return D->result();
        });
        f->Item(QStringLiteral("HeureDate1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        const QString text = c->Memo1->Text();
        QVERIFY(text.contains(QLatin1String("function startTime2(delay)")));
        // The existing BODY tag is rewritten with the two handlers and must not be joined by a
        // second one.
        QVERIFY(text.contains(QLatin1String("<BODY onLoad=\"startTime2(1000)\" onUnload=\"clearTimeout(timeTimer2)\">")));
        QVERIFY(text.contains(QLatin1String("<FORM NAME=\"timeForm2\">")));
        // The function has to be defined inside the head, so it must come before </HEAD>.
        QVERIFY(text.indexOf(QLatin1String("startTime2(delay)")) < text.indexOf(QLatin1String("</HEAD>")));
    }

    // The list column holds the object name of the font box on that command's page, used below to
    // find it.
    void familyFromTwoFoundries_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("written"); // %1: the family
        QTest::newRow("text gradation") << "CouleurScr" << "FontName" << "gradation('Hello',3,'%1',0)";
        QTest::newRow("explanation window") << "BulleScr" << "FontName2" << "','%1',3)\">";
    }

    void familyFromTwoFoundries()
    {
        // A family that two foundries offer is listed once by its plain
        // name, and the script names it so.
        QFETCH(QString, command);
        QFETCH(QString, list);
        QFETCH(QString, written);
        const QString family = FamilyFromTwoFoundries();
        // The case depends on the fonts of the machine, so without a suitable one it is skipped
        // and does not fail.
        if (family.isEmpty())
            QSKIP("no font file of this system could be loaded twice");
        TMDIChild *c = Page(QStringLiteral("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>"));
        c->Memo1->SetSelStart(int(c->Memo1->Text().indexOf(QLatin1String("</BODY>"))));
        DialogScript script;
        QStringList listed;
        script.modal([&](QDialog *D) {
            auto *d = qobject_cast<TJavaScriptsFrm *>(D);
            auto *combo = d->findChild<QComboBox *>(list);
            // Qt can list such a family as "Name [Foundry]". Those forms are collected along with
            // the plain name, so a duplicate would make the list longer than one.
            for (int i = 0; i < combo->count(); ++i) {
                const QString item = combo->itemText(i);
                if (item == family || item.startsWith(family + QLatin1String(" [")))
                    listed << item;
            }
            combo->setCurrentIndex(combo->findText(family));
            // Both pages' text fields are filled, so the same handler serves both rows. This Memo1
            // belongs to the dialog, not to the document.
            d->Edit4->setText(QStringLiteral("Hello"));
            d->Memo1->setPlainText(QStringLiteral("Hello"));
            d->Button1->click();
            return D->result();
        });
        f->Item(command)->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(listed, QStringList{family});
        // On failure the whole page text is printed, to show what was written instead.
        QVERIFY2(c->Memo1->Text().contains(written.arg(family)), qPrintable(c->Memo1->Text()));
    }

    // The width is 8 pixels a column plus 7, so 40 columns give 327. The height is 10 a row plus
    // 6, so 2 rows give 26. Rows are held between 1 and 9, and columns are at least 1.
    void newsBoxSize_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("size");
        QTest::newRow("40 by 8") << 40 << 8 << QSize(327, 10 * 8 + 6);
        QTest::newRow("56 columns") << 56 << 2 << QSize(455, 26);
        QTest::newRow("rows up to 9") << 1 << 20 << QSize(15, 10 * 9 + 6);
        QTest::newRow("below 1") << 0 << 0 << QSize(15, 16);
    }

    void newsBoxSize()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QSize, size);
        QCOMPARE(NewsBoxSize(cols, rows, -7), size);
    }

    // The topic depends on the page showing, here the sixth.
    void help()
    {
        TJavaScriptsFrm d;
        d.ScriptPgCtrl->SetActivePage(d.TabSheets[5]);
        d.show();
        d.BitBtn1->click();
        QVERIFY(MoravelTopicShown(177));
    }
};

// The .moc file has to be included after the class, because Q_OBJECT is used in a source file and
// the generated code needs the full definition.
TAVRION_TEST_MAIN(TestJavascr)
#include "tst_javascr.moc"
