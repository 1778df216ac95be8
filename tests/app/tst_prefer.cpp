// The general preferences: the form shows the settings, Cancel keeps them
// whatever was changed, OK writes them back and they reach every open
// document at once (colours, styles, font, background, bars) and survive a
// restart as the settings store keeps them; the colours of text, tags and
// comments stay apart; a font this system lacks and a size that is no
// number are kept; the viewer choice; the search for browser programs.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "QuietBrowser.h"
#include "app/Childwin.h"
#include "app/Prefer.h"
#include "files/shell/ShellCombo.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace platform;

namespace {

// The settings the tests look at, as one value.
struct Snapshot
{
    // Values are told apart by position only, which works because both sides of a comparison are
    // filled by the same constructor.
    QStringList texts;
    QList<int> numbers;
    // Copies the values, so a snapshot stays as it was when the main form changes later. A setting
    // that is not listed here is not covered by the Cancel test, so a new preference has to be
    // added to one of the two lists.
    explicit Snapshot(const TMainForm *F)
    {
        texts = {F->BrowserPath, F->BrowserPath2, F->EditorFontName, F->TextColorText, F->BackColorText,
                 F->MarkupColorText, F->CommentColorText};
        numbers = {F->BrowserNumber, F->ShowIconBar, F->ShowStatusBar, F->MarginOn, F->ShowPreview,
                   F->SpecialCharBar, F->ShowAbout, F->ShowTips, F->AddProlog, F->AddHeaderComment,
                   F->MakeBackup, F->CheckFiles, F->NoRelativePaths, F->ExplorerOption, F->MaximizeViewer,
                   F->UseBuiltInViewer, F->ViewImages, F->EditorFontSize, F->MarkupBold, F->MarkupItalic,
                   F->CommentBold, F->CommentItalic, F->MarkupStyle, F->CommentStyle};
    }
    bool operator==(const Snapshot &O) const { return texts == O.texts && numbers == O.numbers; }
};

// Opens the preferences and hands the shown form to Handler, which closes it
// with OK or Cancel. Answers queues the answers to what the form asks while
// it is open; Handler reads what was asked from the script.
void WithPreferences(TMainForm *F, const std::function<void(DialogScript &)> &Answers,
                     const std::function<void(TPreferenceFrm *, DialogScript &)> &Handler)
{
    // The handler is queued before the click, because Prefer1Click shows the form modally and
    // comes back only after it is closed. The handler therefore runs in the middle of that call,
    // and it has to close the form itself so that result() holds the outcome the script passes on.
    DialogScript script;
    script.modal([&Handler, &script](QDialog *D) {
        // The cast is unchecked, so the first dialog opened by the click has to be the preferences
        // form.
        auto *p = static_cast<TPreferenceFrm *>(D);
        Handler(p, script);
        return p->result();
    });
    // An empty function means that the form is expected to ask nothing.
    if (Answers)
        Answers(script);
    F->Prefer1Click(F->Item(QStringLiteral("Prefer1")));
    // Both directions are checked: an answer that was queued but not used fails the test, and so
    // does a question nobody prepared for. A failed check returns from this helper only; the
    // calling test goes on, already marked as failed.
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.unexpected(), 0);
}

void WithPreferences(TMainForm *F, const std::function<void(TPreferenceFrm *)> &Handler)
{
    // For tests that expect no question: with no answers queued, a message box shown by the form
    // counts as unexpected.
    WithPreferences(F, nullptr, [&Handler](TPreferenceFrm *P, DialogScript &) { Handler(P); });
}

// Calls the click handler directly, so the button needs neither focus nor mouse events.
void Ok(TPreferenceFrm *P) { P->Button2Click(P->Button2); }

// The position of the first character of Text in the document.
int At(TMDIChild *Child, const QString &Text) { return int(Child->Memo1->Text().indexOf(Text)); }

void SeedStore()
{
    // The file goes before the store is opened, so nothing saved by an earlier test is left.
    // Settings not written here start at their defaults, and tests count on some of them, such as
    // the font size 9 and the red comments.
    QFile::remove(TRegIniFile::StorageFile(TMainForm::RegistryKey));
    TRegIniFile reg(TMainForm::RegistryKey);
    reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 22);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false);
}

// A small executable file.
void MakeProgram(const QString &Path)
{
    // The folders are made on the way, so callers can name a path such as /b/bin/firefox-esr in an
    // empty tree. A file that cannot be opened is not reported here; it shows up later as a
    // missing search hit.
    QDir().mkpath(QFileInfo(Path).path());
    QFile f(Path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/sh\n");
        f.close();
        // The execute rights are added to the present ones, so the file stays readable and
        // writable for its owner.
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
}

} // namespace

// Each test gets a main form of its own, started from a freshly seeded store, and an own folder
// for its documents. The tests set fields of the main form, drive the preferences through
// WithPreferences and then look at the main form again. The handlers of the form are called
// directly, and the DialogScript takes the place of the user in message boxes and choosers.
class TestPrefer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheSettings();
    void cancelKeepsEverything();
    void reachesEveryOpenDocumentAndSurvivesARestart();
    void barsFollow();
    void coloursStayApart_data();
    void coloursStayApart();
    void sampleFollowsTheChoices();
    void fontKeptWhenNotInstalled();
    void fontSize_data();
    void fontSize();
    void viewerChoice_data();
    void viewerChoice();
    void browserSearch();
    void searchStartsAtTheVolumeRoot();
    void browseForTheProgram();

private:
    TMDIChild *Open(const QString &Name, const QByteArray &Bytes);
    // Owned by the fixture: init makes it and cleanup deletes it. The restart test replaces it
    // midway, so cleanup deletes whichever form is current.
    TMainForm *f = nullptr;
    QString m_dir;
};

void TestPrefer::init()
{
    // The store has to be seeded before the main form is built, because the form takes its
    // settings from there.
    SeedStore();
    f = new TMainForm;
    f->show();
    // The bar tests ask isVisible(), which is true only when the parent windows are shown too.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    m_dir = testsupport::NewFolder(QStringLiteral("prefer"));
}

void TestPrefer::cleanup()
{
    // Documents are closed while the main form they belong to still exists.
    testsupport::CloseDocuments(f);
    delete f;
    f = nullptr;
}

TMDIChild *TestPrefer::Open(const QString &Name, const QByteArray &Bytes)
{
    // The file is written under the test's own folder, so opening the same name again, as the
    // restart test does, starts from the new bytes.
    return testsupport::OpenFile(f, m_dir + u'/' + Name, Bytes);
}

void TestPrefer::showsTheSettings()
{
    // The fields are set directly, without the store. Those left alone, such as the background
    // colour and the icon bar, are checked below at their defaults.
    f->BrowserPath = QStringLiteral("/usr/bin/firefox");
    f->BrowserPath2 = QStringLiteral("/usr/bin/chromium");
    f->BrowserNumber = 2;
    f->ShowStatusBar = false;
    f->AddProlog = false;
    f->MakeBackup = true;
    f->ExplorerOption = true;
    f->EditorFontSize = 12;
    // Both notations are covered, and both read as red, green, blue: $102030 must arrive at the
    // button as 0x10, 0x20, 0x30.
    f->TextColorText = QStringLiteral("$102030");
    f->MarkupColorText = QStringLiteral("#008000");
    f->MarkupBold = false;
    f->CommentItalic = true;
    WithPreferences(f, [this](TPreferenceFrm *p) {
        // A failed check returns from the function around it. With the checks in this inner
        // lambda, such a return still reaches the Cancel below, so the form is closed and the
        // modal call can end.
        [&] {
            QCOMPARE(p->windowTitle(), QStringLiteral("General preferences"));
            QCOMPARE(p->Edit2->text(), f->BrowserPath);
            QCOMPARE(p->Edit4->text(), f->BrowserPath2);
            QVERIFY(p->RadioButton2->isChecked() && !p->RadioButton1->isChecked());
            QVERIFY(!p->BarreStatutCB->isChecked() && p->BarreIconesCB->isChecked());
            QVERIFY(!p->CBProlog->isChecked() && p->CBComment->isChecked());
            QVERIFY(p->BackupCB->isChecked() && p->VerificationCB->isChecked());
            QVERIFY(p->Exp30CB->isChecked());
            QCOMPARE(p->FontName->currentText(), f->EditorFontName);
            QCOMPARE(p->ComboBox8->currentText(), QStringLiteral("12"));
            QCOMPARE(p->ColorButton2->Color(), QColor(0x10, 0x20, 0x30));
            QCOMPARE(p->ColorButton3->Color(), QColor(0, 0x80, 0));
            QCOMPARE(p->ColorButton1->Color(), QColor(Qt::white));
            QCOMPARE(p->ColorButton4->Color(), QColor(Qt::red));
            QCOMPARE(p->ColorButton4->ButtonCaption(), LoadStr(922));
            QVERIFY(!p->CheckBox3->isChecked() && !p->CheckBox4->isChecked());
            QVERIFY(!p->CheckBox1->isChecked() && p->CheckBox2->isChecked());
            // The sample line shows the settings at once: Label12 is drawn as text and Label7 as a
            // tag, on a panel in the background colour.
            QCOMPARE(p->Label12->palette().color(QPalette::WindowText), QColor(0x10, 0x20, 0x30));
            QCOMPARE(p->Label7->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
            QCOMPARE(p->Panel2->palette().color(QPalette::Window), QColor(Qt::white));
            // The result list, its label and the stop button belong to the browser search and stay
            // out of use until one runs.
            QVERIFY(p->ListBox1->isHidden() && p->Label6->isHidden() && !p->Button3->isEnabled());
            QCOMPARE(p->PageControl1->currentIndex(), 0);
            // Filling the controls with the settings must not count as a change by the user.
            QVERIFY(!p->AppearanceChanged);
        }();
        p->CancelBtnClick(p->CancelBtn);
    });
    // The global pointer to the form must be null again once the form is closed.
    QVERIFY(!PreferenceFrm);
}

void TestPrefer::cancelKeepsEverything()
{
    // A machine with the browser control (without one, showing the form
    // makes the built-in viewer the choice).
    f->WebBrowser = new testsupport::QuietBrowser(f->HTMLPnl);
    QVERIFY(Open(QStringLiteral("a.html"), "<P>a</P>"));
    // Taken after the browser control and the document are in place, so only what happens in the
    // form lies between the two snapshots.
    const Snapshot before(f);
    WithPreferences(f, [](TPreferenceFrm *p) {
        p->Edit2->setText(QStringLiteral("/elsewhere/firefox"));
        p->RadioButton1->setChecked(true);
        p->MargeCB->setChecked(false);
        p->BackupCB->setChecked(true);
        p->ComboBox8->setCurrentText(QStringLiteral("20"));
        p->CheckBox3->setChecked(false);
        p->ColorButton3->SetColor(QColor(0x11, 0x22, 0x33));
        p->ColorButton1->SetColor(QColor(0x44, 0x55, 0x66));
        p->RadioButton2->setChecked(true);
        p->Exp30CB->setChecked(true);
        p->CancelBtnClick(p->CancelBtn);
    });
    QVERIFY(Snapshot(f) == before);
    // The margin box was cleared in the form, yet the menu item of the margins must still be
    // checked after Cancel.
    QVERIFY(f->Item(QStringLiteral("Barredesmarges1"))->isChecked());
}

// Follows one set of choices all the way: from the form into the fields of the main form, on to
// two open documents, into the store at close, and back into a second main form. One document is
// untouched and the other is modified with a selection, so that side effects of the recolouring
// show.
void TestPrefer::reachesEveryOpenDocumentAndSurvivesARestart()
{
    TMDIChild *a = Open(QStringLiteral("a.html"), "<P>one</P>\r\n<!-- note -->\r\n");
    TMDIChild *b = Open(QStringLiteral("b.html"), "<B>two</B>");
    QVERIFY(a && b);
    b->Memo1->SetSelStart(b->Memo1->TextLength());
    testsupport::Type(b, QStringLiteral("x"));
    // The second argument is a length: this selects the two characters "B>" of the opening tag,
    // and the same 1 and 2 are expected after OK.
    b->Memo1->SetSel(1, 2);
    const QColor tag(0x80, 0, 0x80), comment(0, 0x80, 0x80), text(0x40, 0x40, 0x40), back(0xFF, 0xFF, 0xE0);
    WithPreferences(f, [&](TPreferenceFrm *p) {
        p->ColorButton3->SetColor(tag);
        p->ColorButton4->SetColor(comment);
        p->ColorButton2->SetColor(text);
        p->ColorButton1->SetColor(back);
        p->CheckBox3->setChecked(false); // tags not bold
        p->CheckBox4->setChecked(true);  // tags italic
        p->CheckBox1->setChecked(true);  // comments bold
        p->ComboBox8->setCurrentText(QStringLiteral("14"));
        p->Exp30CB->setChecked(true);
        p->BackupCB->setChecked(true);
        Ok(p);
    });
    QCOMPARE(f->MarkupColorText, QStringLiteral("#800080"));
    QCOMPARE(f->CommentColorText, QStringLiteral("#008080"));
    QCOMPARE(f->TextColorText, QStringLiteral("#404040"));
    QCOMPARE(f->BackColorText, QStringLiteral("#FFFFE0"));
    // Bold counts 1 and italic 2. Tags lost bold and gained italic, which gives 2; comments gained
    // bold only, which gives 1.
    QCOMPARE(int(f->MarkupStyle), 2);
    QCOMPARE(int(f->CommentStyle), 1);
    QCOMPARE(int(f->EditorFontSize), 14);
    // Every document, in front or not, shows its text in the new colours and
    // font, and keeps its text, its modified state and its selection.
    for (TMDIChild *child : {a, b}) {
        TRichEdit *memo = child->Memo1;
        // Position 0 is the "<" of the first tag in both documents, so it must have the tag colour
        // and style 2.
        QVERIFY(memo->AttributesAt(0).Matches(tag, 2));
        // Both words start at position 3, behind a tag of three characters, and must have the text
        // colour with no style.
        const int inner = At(child, child == a ? QStringLiteral("one") : QStringLiteral("two"));
        QVERIFY(memo->AttributesAt(inner).Matches(text, 0));
        QCOMPARE(memo->font().pointSize(), 14);
        QCOMPARE(memo->palette().color(QPalette::Base), back);
    }
    QVERIFY(a->Memo1->AttributesAt(At(a, QStringLiteral("note"))).Matches(comment, 1));
    QCOMPARE(a->Memo1->Text(), QStringLiteral("<P>one</P>\r\n<!-- note -->\r\n"));
    // Setting new colours and fonts goes through the editor, but must not mark an unchanged
    // document as modified.
    QVERIFY(!a->Memo1->Modified());
    QCOMPARE(b->Memo1->Text(), QStringLiteral("<B>two</B>x"));
    QVERIFY(b->Memo1->Modified());
    QCOMPARE(b->Memo1->SelStart(), 1);
    QCOMPARE(b->Memo1->SelLength(), 2);

    // The close writes them; the next start reads them back.
    {
        DialogScript script;
        // One answer is enough: only the second document has unsaved text, and No lets the close
        // go on without writing it.
        script.answer(IDNO);
        QVERIFY(f->close());
    }
    // Opened only after the close, since the settings are written at that point.
    const TRegIniFile store(TMainForm::RegistryKey);
    QCOMPARE(store.ReadString(QStringLiteral("Font"), QStringLiteral("MarkupColor"), QString()), QStringLiteral("#800080"));
    QCOMPARE(store.ReadString(QStringLiteral("Font"), QStringLiteral("BackColor"), QString()), QStringLiteral("#FFFFE0"));
    QCOMPARE(store.ReadInteger(QStringLiteral("Font"), QStringLiteral("Size"), 0), 14);
    QVERIFY(store.ReadBool(QStringLiteral("Font"), QStringLiteral("MarkupItalic"), false));
    QVERIFY(store.ReadBool(QStringLiteral("Navigator"), QStringLiteral("Explorer"), false));
    QVERIFY(store.ReadBool(QStringLiteral("File"), QStringLiteral("Backup"), false));
    // The old form is gone before the new one starts, so the new one can get the values from the
    // store alone.
    delete f;
    f = new TMainForm;
    f->show();
    // The store keeps the colours as text, so this also checks the way back from "#800080" to the
    // colour that was picked.
    QCOMPARE(f->MarkupColor, tag);
    QCOMPARE(f->CommentColor, comment);
    QCOMPARE(f->TextColor, text);
    QCOMPARE(int(f->MarkupStyle), 2);
    QCOMPARE(int(f->EditorFontSize), 14);
    QVERIFY(f->ExplorerOption && f->MakeBackup);
    TMDIChild *again = Open(QStringLiteral("a.html"), "<P>one</P>");
    QVERIFY(again);
    QVERIFY(again->Memo1->AttributesAt(0).Matches(tag, 2));
    QCOMPARE(again->Memo1->palette().color(QPalette::Base), back);
}

// Switches the bars off and on in three rounds of the form. Each round starts from what the one
// before left, so their order matters; the icon bar, for example, is switched off in the first and
// stays off.
void TestPrefer::barsFollow()
{
    QVERIFY(Open(QStringLiteral("a.html"), "<P>a</P>"));
    QVERIFY(f->ScrollingWindow2->isVisible() && f->Ruler->isVisible());
    WithPreferences(f, [](TPreferenceFrm *p) {
        p->ChkCarSpeciaux->setChecked(false); // the margins stay on
        p->BarreIconesCB->setChecked(false);
        p->CheckBox5->setChecked(false);
        Ok(p);
    });
    QVERIFY(!f->ScrollingWindow2->isVisible());
    QVERIFY(f->Ruler->isVisible());
    QVERIFY(!f->Item(QStringLiteral("mnuCarSpeciaux"))->isChecked());
    QVERIFY(!f->BarreIconesPnl->isVisible());
    QVERIFY(!f->Item(QStringLiteral("Barredicone1"))->isChecked());
    QVERIFY(!f->HTMLPnl->isVisible());
    QVERIFY(f->StatusBar1->isVisible());
    // With the viewer off, the panel that holds both shrinks to the height of the status bar
    // instead of disappearing.
    QCOMPARE(f->BrowserPnl->height(), f->StatusBar1->height());
    QVERIFY(!f->Item(QStringLiteral("Voirnavigateur1"))->isChecked());
    // The status bar off as well: the panel goes; both back on.
    WithPreferences(f, [](TPreferenceFrm *p) {
        p->BarreStatutCB->setChecked(false);
        p->MargeCB->setChecked(false);
        Ok(p);
    });
    QVERIFY(!f->BrowserPnl->isVisible());
    QVERIFY(!f->Ruler->isVisible());
    WithPreferences(f, [](TPreferenceFrm *p) {
        p->BarreStatutCB->setChecked(true);
        p->CheckBox5->setChecked(true);
        p->ChkCarSpeciaux->setChecked(true);
        Ok(p);
    });
    QVERIFY(f->HTMLPnl->isVisible() && f->StatusBar1->isVisible());
    // When the viewer returns, the panel must get back its remembered height, not the low one it
    // had with the status bar alone.
    QCOMPARE(f->BrowserPnl->height(), int(f->ViewerHeight));
    QVERIFY(f->Ruler->isVisible() && f->ScrollingWindow2->isVisible());
}

// Text, tags and comments must differ from one another, or they could not be told apart in the
// editor. The background is free of this rule in both directions, so its two rows keep the picked
// colour.
void TestPrefer::coloursStayApart_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sameAs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("tags as the text") << "ColorButton3" << "ColorButton2" << false;
    QTest::newRow("comments as the tags") << "ColorButton4" << "ColorButton3" << false;
    QTest::newRow("text as the comments") << "ColorButton2" << "ColorButton4" << false;
    QTest::newRow("background as the text") << "ColorButton1" << "ColorButton2" << true;
    QTest::newRow("tags as the background") << "ColorButton3" << "ColorButton1" << true;
}

void TestPrefer::coloursStayApart()
{
    QFETCH(QString, button);
    QFETCH(QString, sameAs);
    QFETCH(bool, kept);
    WithPreferences(
        f,
        [kept](DialogScript &Script) {
            // The answer is queued only for rows that expect the warning; in the others it would
            // be left over and fail the pending check of WithPreferences.
            if (!kept)
                Script.answer(IDOK);
        },
        [&](TPreferenceFrm *p, DialogScript &Script) {
            // The rows hold object names, so each string must match a colour button of the form.
            auto *b = p->findChild<TColorPickButton *>(button);
            auto *other = p->findChild<TColorPickButton *>(sameAs);
            const QColor before = b->Color();
            // The user opens the button's palette, then picks the other's colour.
            b->Click();
            // The click leaves its palette window in this global. It is deleted here, and the pick
            // itself is made through SetColor.
            QVERIFY(PopUpColorBox);
            delete PopUpColorBox;
            b->SetColor(other->Color());
            if (kept) {
                QVERIFY(Script.messages().isEmpty());
                QCOMPARE(b->Color(), other->Color());
            } else {
                QCOMPARE(Script.messages(), QStringList{LoadStr(104)});
                QCOMPARE(Script.asked().last().flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
                // After the warning the button goes back to the colour it had before the click,
                // not to a default.
                QCOMPARE(b->Color(), before);
            }
            Ok(p);
        });
}

void TestPrefer::sampleFollowsTheChoices()
{
    // Used up by the colour chooser near the end of the test; without that double click the answer
    // would stay pending.
    const auto answers = [](DialogScript &Script) { Script.color(QColor(0x12, 0x34, 0x56)); };
    WithPreferences(f, answers, [](TPreferenceFrm *p, DialogScript &) {
        QVERIFY(!p->AppearanceChanged);
        // Flipping the box, rather than setting a fixed state, makes sure that there is a change
        // whatever the default is.
        p->CheckBox1->setChecked(!p->CheckBox1->isChecked());
        QVERIFY(p->AppearanceChanged);
        p->CheckBox3->setChecked(true);
        p->CheckBox4->setChecked(true);
        p->ComboBox8->setCurrentText(QStringLiteral("20"));
        // Label7 and Label13 stand for the tags on both sides of the text in Label12, so the tag
        // styles must reach these two and leave the middle one plain.
        QVERIFY(p->Label7->font().bold() && p->Label7->font().italic() && p->Label13->font().bold());
        QVERIFY(!p->Label12->font().bold());
        QCOMPARE(p->Label12->font().pointSize(), 20);
        // Side by side, centred in the sample panel.
        QCOMPARE(p->Label12->x(), p->Label7->x() + p->Label7->width() + 2);
        QCOMPARE(p->Label13->x(), p->Label12->x() + p->Label12->width() + 4);
        const int left = p->Label7->x();
        const int right = p->Panel2->width() - (p->Label13->x() + p->Label13->width());
        // One pixel is allowed because an odd rest cannot be halved: 101 free pixels give 50 on
        // one side and 51 on the other.
        QVERIFY(qAbs(left - right) <= 1);
        // The colour chooser of a double click.
        p->ColorButton3DblClick(p->ColorButton3);
        QCOMPARE(p->ColorButton3->Color(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(p->Label13->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
        p->CancelBtnClick(p->CancelBtn);
    });
}

void TestPrefer::fontKeptWhenNotInstalled()
{
    f->EditorFontName = QStringLiteral("No Such Family Here");
    WithPreferences(f, [](TPreferenceFrm *p) {
        // The missing family must still be shown as the current text, since OK writes back what
        // the box holds and would otherwise replace the user's font.
        QCOMPARE(p->FontName->currentText(), QStringLiteral("No Such Family Here"));
        Ok(p);
    });
    QCOMPARE(f->EditorFontName, QStringLiteral("No Such Family Here"));
}

// A typed size need not be in the list. Text that gives no usable size keeps the old one, and 0
// belongs to these although it is a number.
void TestPrefer::fontSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::newRow("a listed size") << "16" << 16;
    QTest::newRow("a typed size") << "13" << 13;
    QTest::newRow("not a number") << "x" << 9;
    QTest::newRow("nothing") << "" << 9;
    QTest::newRow("zero") << "0" << 9;
}

void TestPrefer::fontSize()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    // The last three rows expect 9 as the size that was kept, so they prove something only if the
    // test starts from 9.
    QCOMPARE(int(f->EditorFontSize), 9);
    WithPreferences(f, [&](TPreferenceFrm *p) {
        p->ComboBox8->setCurrentText(typed);
        Ok(p);
    });
    QCOMPARE(int(f->EditorFontSize), size);
}

// Without a browser control the built-in viewer is the outcome even when the stored setting says
// otherwise: the first row stores false and ends with true. With the control present, the stored
// value decides.
void TestPrefer::viewerChoice_data()
{
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("builtInAfter");
    QTest::newRow("no browser control") << false << false << true;
    QTest::newRow("browser control") << true << false << false;
    QTest::newRow("built-in viewer stored") << true << true << true;
}

void TestPrefer::viewerChoice()
{
    QFETCH(bool, control);
    QFETCH(bool, stored);
    QFETCH(bool, builtInAfter);
    if (control)
        f->WebBrowser = new testsupport::QuietBrowser(f->HTMLPnl);
    f->UseBuiltInViewer = stored;
    WithPreferences(f, [&](TPreferenceFrm *p) {
        QCOMPARE(p->RadioExplorer->isEnabled(), control);
        // The built-in viewer is always there to be chosen.
        QVERIFY(p->RadioOrvanel->isEnabled());
        QCOMPARE(p->RadioExplorer->isChecked(), !builtInAfter);
        QCOMPARE(p->RadioOrvanel->isChecked(), builtInAfter);
        // The images option goes with the built-in viewer, so it can be used only while that one
        // is chosen.
        QCOMPARE(p->ImagesCB->isEnabled(), builtInAfter);
        Ok(p);
    });
    QCOMPARE(f->UseBuiltInViewer, builtInAfter);
}

// Runs several searches in one opening of the form over a small tree with two programs of one
// family and one of the other. Each step builds on the state left by the step before, such as the
// chosen radio button and the folder in the combo.
void TestPrefer::browserSearch()
{
    const QString root = testsupport::NewFolder(QStringLiteral("disk"));
    MakeProgram(root + QStringLiteral("/a/firefox"));
    MakeProgram(root + QStringLiteral("/b/bin/firefox-esr"));
    MakeProgram(root + QStringLiteral("/c/chromium"));
    // One answer for the whole test: only the search without a chosen browser shows a message, and
    // searches that find nothing report in the label.
    const auto answers = [](DialogScript &Script) { Script.answer(IDOK); };
    WithPreferences(f, answers, [&](TPreferenceFrm *p, DialogScript &Script) {
        // The folder to search, chosen in the folder combo.
        p->ComboDrive->Folder()->SetPath(root);
        QString chosen;
        p->ComboDrive->Folder()->GetPath(chosen);
        QCOMPARE(chosen, root);
        QCOMPARE(p->ComboDrive->Items(p->ComboDrive->currentIndex())->Caption, QFileInfo(root).fileName());
        // No browser chosen.
        p->SpeedButton1Click(p->SpeedButton1);
        QCOMPARE(Script.messages(), QStringList{LoadStr(57)});
        // A refused search must leave the buttons as they were at rest: search and browse usable,
        // stop disabled.
        QVERIFY(p->SpeedButton1->isEnabled() && p->BitBtn2->isEnabled() && !p->Button3->isEnabled());
        // The Netscape line.
        p->RadioButton1->setChecked(true);
        p->SpeedButton1Click(p->SpeedButton1);
        // Names that go on after the family name count too: firefox and firefox-esr make 2, while
        // chromium is left out.
        QCOMPARE(p->ListBox1->count(), 2);
        QVERIFY(p->ListBox1->isVisible() && p->Label6->isVisible());
        QCOMPARE(p->Label6->text(), LoadStr(551) + QStringLiteral(" 2 ") + LoadStr(552));
        QVERIFY(p->SpeedButton1->isEnabled() && !p->Button3->isEnabled());
        // A hit goes to the edit of its family.
        p->ListBox1->setCurrentRow(1);
        p->ListBox1DblClick(p->ListBox1);
        QCOMPARE(p->Edit2->text(), root + QStringLiteral("/b/bin/firefox-esr"));
        // Stopped after the first entry: the hit found so far stays.
        QTimer::singleShot(0, p, [p] { p->Button3Click(p->Button3); });
        // The click returns only when the search is over, so the stop had to be scheduled before
        // it. The timer fires when the search lets events through. A count of 1, after the 2 of
        // the last run, also shows that the list is emptied first.
        p->SpeedButton1Click(p->SpeedButton1);
        QCOMPARE(p->ListBox1->count(), 1);
        QCOMPARE(p->Label6->text(), LoadStr(551) + QStringLiteral(" 1 ") + LoadStr(552));
        // The Explorer line.
        p->RadioButton2->setChecked(true);
        p->SpeedButton1Click(p->SpeedButton1);
        QCOMPARE(p->ListBox1->count(), 1);
        p->ListBox1->setCurrentRow(0);
        p->ListBox1DblClick(p->ListBox1);
        QCOMPARE(p->Edit4->text(), root + QStringLiteral("/c/chromium"));
        // Nothing of the family there.
        MakeProgram(root + QStringLiteral("/d/mybrowser"));
        // The Explorer line is still chosen and /a holds only firefox, so the search ends without
        // a hit.
        p->ComboDrive->Folder()->SetPath(root + QStringLiteral("/a"));
        p->SpeedButton1Click(p->SpeedButton1);
        QCOMPARE(p->Label6->text(), LoadStr(550));
        Ok(p);
    });
    // OK takes over both paths that the double clicks filled in, and the number of the radio
    // button chosen last.
    QCOMPARE(f->BrowserPath, root + QStringLiteral("/b/bin/firefox-esr"));
    QCOMPARE(f->BrowserPath2, root + QStringLiteral("/c/chromium"));
    QCOMPARE(int(f->BrowserNumber), 2);
}

void TestPrefer::searchStartsAtTheVolumeRoot()
{
    const QString folder = testsupport::NewFolder(QStringLiteral("last"));
    f->LastFolder = folder;
    // The expected root is worked out at run time, because the volume that holds the test folder
    // differs from one machine to another. The shell functions take encoded file names, hence the
    // conversion on the way in and out.
    const QString root = platform::shell::DecodeFileName(platform::shell::VolumeOf(platform::shell::EncodeFileName(folder)).MountPoint);
    WithPreferences(f, [&](TPreferenceFrm *p) {
        QString start;
        p->ComboDrive->Folder()->GetPath(start);
        QCOMPARE(start, root);
        // The volume's entry is chosen, under Computer, under the desktop.
        auto *item = p->ComboDrive->Items(p->ComboDrive->currentIndex());
        QVERIFY(item);
        // The indent is the depth in the tree: 0 for the desktop, 1 for Computer and 2 for a
        // volume.
        QCOMPARE(item->Indent, 2);
        QCOMPARE(p->ComboDrive->Items(0)->Indent, 0);
        // Going up reaches Computer, then the desktop.
        p->ComboDrive->GoUp(1);
        QCOMPARE(p->ComboDrive->Items(p->ComboDrive->currentIndex())->Indent, 1);
        p->ComboDrive->GoUp(1);
        QCOMPARE(p->ComboDrive->currentIndex(), 0);
        p->CancelBtnClick(p->CancelBtn);
    });
}

void TestPrefer::browseForTheProgram()
{
    const QString chosen = testsupport::WriteFile(QStringLiteral("web/chromium"), "#!");
    // The order matters: the first answer is for the message about the missing choice, the second
    // for the file chooser.
    const auto answers = [&](DialogScript &Script) { Script.answer(IDOK).files({chosen}); };
    WithPreferences(f, answers, [&](TPreferenceFrm *p, DialogScript &Script) {
        p->BitBtn2Click(p->BitBtn2);
        // Without a chosen browser the button shows the same message as the search and opens no
        // file chooser.
        QCOMPARE(Script.messages(), QStringList{LoadStr(57)});
        p->RadioButton2->setChecked(true);
        p->Edit4->setText(QStringLiteral("/usr/bin/chromium"));
        p->BitBtn2Click(p->BitBtn2);
        QCOMPARE(Script.asked().last().kind, DialogRequest::File);
        QCOMPARE(Script.asked().last().text, QStringLiteral("2"));
        // The chooser starts in the folder of the path already in the edit: /usr/bin/chromium
        // gives /usr/bin.
        QCOMPARE(Script.asked().last().value.toString(), QStringLiteral("/usr/bin"));
        QCOMPARE(p->Edit4->text(), chosen);
        // The chosen file goes only to the edit of the selected radio button; the other one stays
        // empty.
        QVERIFY(p->Edit2->text().isEmpty());
        p->CancelBtnClick(p->CancelBtn);
    });
}

TAVRION_TEST_MAIN(TestPrefer)
#include "tst_prefer.moc"
