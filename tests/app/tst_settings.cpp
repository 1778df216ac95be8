// The settings: what the first showing reads (with a clean store and with
// stored values), where the window goes, what the close writes, and that a
// cancelled shut-down writes nothing and keeps the documents.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "FileDialogSupport.h"
#include "QuietBrowser.h"
#include "ShellTestSupport.h"
#include "app/Childwin.h"
#include "app/RulerMarkers.h"
#include "app/WindowPlacement.h"
#include "app/main.h"
#include "files/FileMan.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"
#include "platform/shell/ShellNamespace.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

using namespace platform;

// Runs the main window through its start and its close and compares its fields, menus and the
// settings file. A typical test fills the store through TRegIniFile, shows a window that reads it
// at its first showing, and then looks at the window or closes it and reads the store back.
// Dialogs are answered by a DialogScript, which has to exist before the step that may ask. init()
// gives every test a fresh store, and tests that need no stored value at all remove it once more.
// The placement rule alone is tested without a window.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanStore();
    void firstRunQuestion_data();
    void firstRunQuestion();
    void storedValues();
    void recentProjectsGiveTheFolder();
    void placement_data();
    void placement();
    void placementOfTheWindow();
    void marginsFollowTheWindowsRealWidth_data();
    void marginsFollowTheWindowsRealWidth();
    void written();
    void surviveARestart();
    void recentNamesKeepTheirBytes();
    void shutDownQuestionsInOrder_data();
    void shutDownQuestionsInOrder();
    void cancelledShutDownWritesNothing_data();
    void cancelledShutDownWritesNothing();
    void commandLine();
    void commandLineFolders();
};

namespace {

// The path of the settings file the main window uses, so that tests can remove it, or compare its
// bytes before and after.
QString Store() { return TRegIniFile::StorageFile(TMainForm::RegistryKey); }

// A main window shown and closed within a test.
using Shown = testsupport::ShownMainWindow;

// Gives the tick of a menu entry found by its name. The tests check it beside the field it belongs
// to, since the two could come apart.
bool Checked(TMainForm *F, const char *Name) { return F->Item(QLatin1String(Name))->isChecked(); }

} // namespace

void TestSettings::init()
{
    // The old file goes first, so that what QuietStart() sets up is not mixed with values left by
    // the test before.
    QFile::remove(Store());
    testsupport::QuietStart();
}

void TestSettings::cleanStore()
{
    // Removed again after init() has run QuietStart(), so that this window starts with no stored
    // value and shows the plain defaults.
    QFile::remove(Store());
    // Without the browser control nothing is asked; the about box and then
    // the tip of the day show.
    DialogScript script;
    QStringList shown;
    // Notes the class of the dialog and answers OK at once. It is queued twice, for the two
    // dialogs expected, and the order of the names in the list is the order of showing.
    const auto record = [&shown](QDialog *D) {
        shown << QString::fromLatin1(D->metaObject()->className());
        return int(mrOk);
    };
    script.modal(record).modal(record);
    Shown f;
    QCOMPARE(shown, (QStringList{"TLoadingFrm", "TAstuceFrm"}));
    QCOMPARE(f->LeftMargin, 22);
    // The ruler holds the right margin within the window, which keeps the
    // 2000 set for a window wide enough for it.
    const int client = f->centralWidget()->width();
    // RightInd is placed by its left edge, while the margin is where its middle stands; hence half
    // its width is added on both sides of the comparison below.
    const int marker = f->RightInd->width();
    QCOMPARE(f->RightInd->x() + marker / 2, std::min(2000, app::MarkerLimit(client, marker) + marker / 2));
    // The field keeps the margin that was set, even where the marker had to stop earlier. The
    // close writes this field, so a narrow window must not change it.
    QCOMPARE(f->RightMargin, 2000);
    for (const char *tick : {"Barredicone1", "Barredestatus1", "Voirnavigateur1", "Barredesmarges1", "mnuCarSpeciaux"})
        QVERIFY2(Checked(f.get(), tick), tick);
    QVERIFY(f->ShowIconBar && f->ShowStatusBar && f->ShowPreview && f->MarginOn && f->SpecialCharBar);
    QVERIFY(f->ShowAbout && f->ShowTips && f->AddProlog && f->AddHeaderComment && f->ViewImages);
    QVERIFY(!f->MakeBackup && f->CheckFiles && !f->NoRelativePaths && !f->UseBuiltInViewer);
    QCOMPARE(f->EditorFontName, QStringLiteral("Arial"));
    QCOMPARE(int(f->EditorFontSize), 9);
    QCOMPARE(f->MarkupColor, QColor(0, 0, 0x80));
    // The style is a sum: bold counts 1 and italic 2. Markup is bold by default, which gives 1,
    // and comments are plain, which gives 0.
    QCOMPARE(int(f->MarkupStyle), 1);
    QCOMPARE(int(f->CommentStyle), 0);
    QCOMPARE(int(f->ViewerHeight), 160);
    QCOMPARE(f->TipNumber, 2); // tip 1 was shown: the next start shows tip 2
    QCOMPARE(f->ManagerBounds.Width, 418);
    QCOMPARE(f->ManagerBounds.Height, 176);
    // Either sign of a maximised window is accepted, the window's own answer or the flag in its
    // state.
    QVERIFY(f->isMaximized() || (f->windowState() & Qt::WindowMaximized));
    // With no stored resolution the preview takes the whole width; the label and the ticked menu
    // entry must both say so.
    QCOMPARE(f->LblRes->text(), QStringLiteral(" Maximum"));
    QVERIFY(Checked(f.get(), "NMax"));
    QVERIFY(!f->Item(QStringLiteral("DerniersFichiers1"))->isEnabled());
    QVERIFY(f->LastFolder.isEmpty());
    QVERIFY(f->Panel4->isVisible());
    // No dialog came beyond the two queued, and neither of the two was left unused.
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(script.pending(), 0);
}

void TestSettings::firstRunQuestion_data()
{
    QTest::addColumn<int>("storedLeft"); // 0: none stored
    QTest::addColumn<bool>("storedTypeViewer");
    QTest::addColumn<int>("answer"); // 0: no question
    QTest::addColumn<bool>("builtInViewer");
    QTest::addColumn<int>("leftMargin");
    // In the rows that ask, the stored viewer choice is the opposite of the expected one. Yes must
    // give false although true is stored, and No must give true although false is stored, so the
    // result can only come from the answer.
    QTest::newRow("first run, the web engine") << 0 << true << int(IDYES) << false << 22;
    QTest::newRow("first run, the program's own viewer") << 0 << false << int(IDNO) << true << 22;
    // A left margin of -100 counts as none stored: the question is asked and the margin becomes
    // 22, not -100.
    QTest::newRow("stored -100 is a first run") << -100 << true << int(IDYES) << false << 22;
    // A usable left margin marks a later run. Nothing is asked, and both the stored viewer choice
    // and the margin of 30 are taken as they are.
    QTest::newRow("later run reads the choice") << 30 << true << 0 << true << 30;
}

void TestSettings::firstRunQuestion()
{
    QFETCH(int, storedLeft);
    QFETCH(bool, storedTypeViewer);
    QFETCH(int, answer);
    QFETCH(bool, builtInViewer);
    QFETCH(int, leftMargin);
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        // For 0 the value is left out altogether, which is not the same as storing a 0.
        if (storedLeft)
            reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), storedLeft);
        // Written in each row, also for a first run, to show that a stored choice does not replace
        // the question.
        reg.WriteBool(QStringLiteral("Navigator"), QStringLiteral("TypeViewer"), storedTypeViewer);
    }
    DialogScript script;
    // Without an answer queued, a question that came all the same would be counted as unexpected
    // below.
    if (answer)
        script.answer(answer);
    // The function given to Shown works on the form before its first showing. The browser has to
    // be exchanged that early, because the showing decides whether to ask.
    Shown f([](TMainForm *F) {
        delete F->WebBrowser;
        // A browser control that is there, so that the first run asks its
        // question.
        F->WebBrowser = new testsupport::QuietBrowser(F->HTMLPnl);
    });
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(script.asked().size(), answer ? 1 : 0);
    if (answer) {
        // The wording is checked in parts: its beginning, the note on a new line after the
        // question, and that the word Explorer does not occur.
        const DialogRequest q = script.asked().first();
        QCOMPARE(q.caption, QStringLiteral("Tavrion First Execution"));
        QCOMPARE(q.flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        QVERIFY(q.text.startsWith(QStringLiteral("Do you want to use the built-in web engine")));
        QVERIFY(q.text.contains(QStringLiteral("?\r\nNOTE: ")));
        QVERIFY(!q.text.contains(QStringLiteral("Explorer")));
    }
    QCOMPARE(f->UseBuiltInViewer, builtInViewer);
    QCOMPARE(f->LeftMargin, leftMargin);
}

void TestSettings::storedValues()
{
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        reg.WriteString(QStringLiteral("Icones"), QStringLiteral("Icones"), QStringLiteral("/pics"));
        reg.WriteString(QStringLiteral("Midi"), QStringLiteral("Midi"), QStringLiteral("/sounds"));
        reg.WriteString(QStringLiteral("Browser"), QStringLiteral("Name"), QStringLiteral("/usr/bin/firefox"));
        reg.WriteString(QStringLiteral("Browser"), QStringLiteral("Name2"), QStringLiteral("/usr/bin/other"));
        reg.WriteInteger(QStringLiteral("Browser"), QStringLiteral("Number"), 2);
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("1"), QStringLiteral("/site/new/one.html"));
        // An empty value between two filled ones, to show that a gap in the stored list is closed
        // when it is read.
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("2"), QString());
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("3"), QStringLiteral("/site/old/three.html"));
        reg.WriteString(QStringLiteral("Last Projects"), QStringLiteral("1"), QStringLiteral("/projects/a.proj"));
        reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("SpecialCar"), false);
        reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("Margin"), false);
        reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 40);
        reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("RightMargin"), 500);
        reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("ToolBar"), false);
        reg.WriteBool(QStringLiteral("Editor"), QStringLiteral("InternalViewer"), false);
        reg.WriteBool(QStringLiteral("File"), QStringLiteral("Backup"), true);
        reg.WriteString(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Courier"));
        reg.WriteInteger(QStringLiteral("Font"), QStringLiteral("Size"), 12);
        // Nine characters on purpose: only the first seven, "#102030", are kept as the colour's
        // text, and the colour is made from those.
        reg.WriteString(QStringLiteral("Font"), QStringLiteral("TextColor"), QStringLiteral("#102030ff"));
        reg.WriteString(QStringLiteral("Font"), QStringLiteral("MarkupColor"), QStringLiteral("#00FF00"));
        // Bold off and italic on for the markup, both on for the comments. With 1 for bold and 2
        // for italic, the styles expected below are 2 and 3.
        reg.WriteBool(QStringLiteral("Font"), QStringLiteral("MarkupBold"), false);
        reg.WriteBool(QStringLiteral("Font"), QStringLiteral("MarkupItalic"), true);
        reg.WriteBool(QStringLiteral("Font"), QStringLiteral("CommentBold"), true);
        reg.WriteBool(QStringLiteral("Font"), QStringLiteral("CommentItalic"), true);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Prolog"), false);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("TipsNum"), 7);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("HeightIntViewer"), 250);
        reg.WriteInteger(QStringLiteral("Navigator"), QStringLiteral("Resolution"), 1);
        reg.WriteInteger(QStringLiteral("Project"), QStringLiteral("ManagerLeft"), 33);
    }
    Shown f;
    QCOMPARE(f->ImagesFolder, QStringLiteral("/pics"));
    QCOMPARE(f->SoundsFolder, QStringLiteral("/sounds"));
    QCOMPARE(f->BrowserPath2, QStringLiteral("/usr/bin/other"));
    QCOMPARE(int(f->BrowserNumber), 2);
    // The recent files, "1" on top; the empty value is skipped.
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 /site/new/one.html"));
    // The file stored as "3" is the second entry and is numbered 2, because its number comes from
    // its place in the list and not from the name of the stored value.
    QCOMPARE(f->Item(QStringLiteral("L2"))->text(), QStringLiteral("&2 /site/old/three.html"));
    QVERIFY(!f->Item(QStringLiteral("L3"))->isVisible());
    QCOMPARE(f->Item(QStringLiteral("P1"))->text(), QStringLiteral("&1 /projects/a.proj"));
    // Both folders come from the topmost recent file, /site/new/one.html. The project list has an
    // entry as well, but its folder /projects is not taken while there are recent files.
    QCOMPARE(f->LastFolder, QStringLiteral("/site/new"));
    QCOMPARE(f->LastResourceFolder, QStringLiteral("/site/new"));
    QVERIFY(!f->SpecialCharBar && !Checked(f.get(), "mnuCarSpeciaux"));
    QVERIFY(!f->MarginOn && !Checked(f.get(), "Barredesmarges1"));
    QCOMPARE(f->LeftMargin, 40);
    QCOMPARE(f->RightMargin, 500);
    QVERIFY(!f->ShowIconBar && !Checked(f.get(), "Barredicone1"));
    QVERIFY(!f->ShowPreview && !Checked(f.get(), "Voirnavigateur1"));
    // Not stored above, so it keeps its default beside the stored values around it.
    QVERIFY(f->ShowStatusBar);
    QVERIFY(f->MakeBackup);
    QCOMPARE(f->EditorFontName, QStringLiteral("Courier"));
    QCOMPARE(int(f->EditorFontSize), 12);
    QCOMPARE(f->TextColorText, QStringLiteral("#102030")); // seven characters
    QCOMPARE(f->TextColor, QColor(0x10, 0x20, 0x30));
    QCOMPARE(f->MarkupColor, QColor(0, 0xFF, 0));
    QCOMPARE(int(f->MarkupStyle), 2);
    QCOMPARE(int(f->CommentStyle), 3);
    QVERIFY(!f->ShowAbout && !f->AddProlog);
    QCOMPARE(f->TipNumber, 7);
    QCOMPARE(int(f->ViewerHeight), 250);
    QCOMPARE(f->PreviewResolution, 1);
    // The stored resolution is an index: 1 stands for 800x600 and has its own menu entry, which
    // must be ticked instead of the one for the maximum.
    QCOMPARE(f->LblRes->text(), QStringLiteral(" 800x600"));
    QVERIFY(Checked(f.get(), "N800") && !Checked(f.get(), "NMax"));
    QCOMPARE(f->ManagerBounds.Left, 33);
    QVERIFY(!f->ScrollingWindow2->isVisibleTo(f.get()));
}

void TestSettings::recentProjectsGiveTheFolder()
{
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        // "2" is written before "1", so the order in the menu must follow the names of the values
        // and not the order of writing.
        reg.WriteString(QStringLiteral("Last Projects"), QStringLiteral("2"), QStringLiteral("/old/b.proj"));
        reg.WriteString(QStringLiteral("Last Projects"), QStringLiteral("1"), QStringLiteral("/projects/a.proj"));
    }
    Shown f;
    QVERIFY(!f->Item(QStringLiteral("DerniersFichiers1"))->isEnabled());
    QVERIFY(f->Item(QStringLiteral("Derniersprojets1"))->isEnabled());
    QCOMPARE(f->Item(QStringLiteral("P2"))->text(), QStringLiteral("&2 /old/b.proj"));
    // With no recent file the folder falls back to that of the topmost project, /projects/a.proj,
    // and not to that of the second one.
    QCOMPARE(f->LastFolder, QStringLiteral("/projects"));
}

void TestSettings::placement_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("placed");
    // One axis at a time: a window of 640 on a screen of 1024. The position may run from 4 - 640 =
    // -636 to 1024 - 4 = 1020, so that at least 4 pixels stay within reach on either side.
    QTest::newRow("on the screen") << 100 << 640 << 1024 << 100;
    QTest::newRow("far left: a 4-pixel strip stays") << -2000 << 640 << 1024 << -636;
    QTest::newRow("just enough left") << -636 << 640 << 1024 << -636;
    // The rows around each limit differ by a single pixel: -636 stays as it is and -637 is pulled
    // back to -636. On the far side 1020 stays, and 1021 becomes 1020.
    QTest::newRow("one pixel too far left") << -637 << 640 << 1024 << -636;
    QTest::newRow("far right") << 5000 << 640 << 1024 << 1020;
    QTest::newRow("at the last 4 pixels") << 1020 << 640 << 1024 << 1020;
    QTest::newRow("one beyond") << 1021 << 640 << 1024 << 1020;
}

void TestSettings::placement()
{
    QFETCH(int, stored);
    QFETCH(int, size);
    QFETCH(int, screen);
    QFETCH(int, placed);
    // The same function serves both directions, with a width or a height as the size; the next
    // test shows it at work on a real window.
    QCOMPARE(app::HoldOnScreen(stored, size, screen), placed);
}

void TestSettings::placementOfTheWindow()
{
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        // Without this the window would start maximised, as it does by default, and the stored
        // position and size could not be seen.
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Maximize"), false);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenLeft"), -2000);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenWidth"), 640);
        // Too far down, while the left position is too far to the left, so both limits are tried
        // in one showing. The size itself is to be left unchanged.
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenTop"), 50000);
        reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenHeight"), 420);
    }
    Shown f;
    // The limits are counted on the whole screen, not on the part that panels leave free.
    const QSize screen = f->screen()->geometry().size();
    QVERIFY(!f->isMaximized());
    QCOMPARE(f->width(), 640);
    QCOMPARE(f->height(), 420);
    // -2000 is held at -636, which leaves the last 4 pixels of the window's width on the screen;
    // the top is held 4 pixels above the lower edge of the screen.
    QCOMPARE(f->x(), 4 - 640);
    QCOMPARE(f->y(), screen.height() - 4);
}

void TestSettings::marginsFollowTheWindowsRealWidth_data()
{
    QTest::addColumn<bool>("stored");     // RightMargin=2000 in the settings
    QTest::addColumn<int>("smallWidth"); // started in a window this wide, then maximised (0: maximised)
    QTest::newRow("clean settings, maximised") << false << 0;
    QTest::newRow("2000 stored, maximised") << true << 0;
    // The hardest case: the narrow window holds the marker back first, and maximising must then
    // bring it out again to the new end of the ruler.
    QTest::newRow("2000 stored, a small window, then maximised") << true << 640;
}

void TestSettings::marginsFollowTheWindowsRealWidth()
{
    // The window gets the size it is maximised to after its first showing,
    // where the settings are read: the margins follow the size it has, and
    // one held back by a narrow window is not taken for the one set.
    QFETCH(bool, stored);
    QFETCH(int, smallWidth);
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        // The clean rows leave both margins out, so the same 2000 has to come from the default.
        if (stored) {
            reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 22);
            reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("RightMargin"), 2000);
        }
        if (smallWidth) {
            reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Maximize"), false);
            reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenWidth"), smallWidth);
            reg.WriteInteger(QStringLiteral("Tavrion"), QStringLiteral("ScreenHeight"), 400);
        }
    }
    // The middle of the marker, which is the place that stands for the margin.
    const auto rightMarker = [](TMainForm *F) { return F->RightInd->x() + F->RightInd->width() / 2; };
    {
        Shown f;
        // The real size comes from the window system after the showing, so the test waits for it
        // before it measures anything.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        if (smallWidth) {
            QTRY_COMPARE(f->width(), smallWidth);
            // Held back to 24 pixels before the end of the central area: at a width of 640 the
            // middle of the marker would stand at 616, far short of the 2000 set.
            QCOMPARE(rightMarker(f.get()), f->centralWidget()->width() - 24);
            f->showMaximized();
        }
        // Maximising takes effect with a delay, hence the comparison that is tried again until the
        // frame is as wide as the free part of the screen.
        QTRY_COMPARE(f->frameGeometry().width(), f->screen()->availableGeometry().width());
        QString line;
        // 400 words of eight characters each, the blank included, make one line of 3200 characters
        // without a line break, long enough to have to wrap.
        for (int i = 0; i < 400; ++i)
            line += QStringLiteral("word%1 ").arg(i, 3, 10, QLatin1Char('0'));
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), line);
        TRichEdit *memo = c->Memo1;
        // The right marker at the ruler's end, and the editor's text area
        // ending there, by the editor's right edge.
        const int right = f->centralWidget()->width() - 24;
        QTRY_COMPARE(rightMarker(f.get()), right);
        // The format rectangle is the area the editor lays its text out in; its right edge must
        // agree with the marker on the ruler.
        QCOMPARE(memo->FormatRect().left() + memo->FormatRect().width(), right);
        // QRect::right() is the last pixel inside, left + width - 1, so 1 is added to get the edge
        // itself.
        const int textRight = memo->viewport()->geometry().right() + 1;
        // The visible text ends at the margin or at the scroll bar, whichever comes first.
        QCOMPARE(textRight, std::min(right, memo->width() - memo->verticalScrollBar()->width()));
        // Keeps the comparison above from being met by a text area that is much too narrow: it has
        // to end within 40 pixels of the editor's right edge.
        QVERIFY2(textRight > memo->width() - 40, qPrintable(QString::number(textRight)));
        // The long line wraps there: its first display line reaches within a
        // word of the text area's end.
        QVERIFY(memo->LineCount() > 1);
        // LineIndex(1) is the first character of the second display line. One before it is the
        // blank that ends the first line, so the caret stands right behind the last word there.
        memo->SetSelStart(memo->LineIndex(1) - 1);
        // cursorRect() counts from the viewport, so the viewport's own offset is added to compare
        // it with textRight, which counts from the editor.
        const int lineEnd = memo->cursorRect().x() + memo->viewport()->x();
        QVERIFY2(lineEnd > textRight - 80 && lineEnd <= textRight,
                 qPrintable(QStringLiteral("%1 of %2").arg(lineEnd).arg(textRight)));
        // Closed inside the block, so that the settings are written before the margin is read back
        // below.
        QVERIFY(f->close());
    }
    // The margin set is the one stored.
    QCOMPARE(TRegIniFile(TMainForm::RegistryKey).ReadInteger(QStringLiteral("Editor"), QStringLiteral("RightMargin"), 0),
             2000);
}

void TestSettings::written()
{
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        // A stored second browser, which the window is going to clear; it shows what the close
        // does with an empty path.
        reg.WriteString(QStringLiteral("Browser"), QStringLiteral("Name2"), QStringLiteral("/kept/browser"));
        // Only slot 5 is filled. Read as the sole entry it becomes the first, and the two files
        // added later push it down to the third place.
        reg.WriteString(QStringLiteral("Last Files"), QStringLiteral("5"), QStringLiteral("/gone.html"));
        reg.WriteString(QStringLiteral("Icones"), QStringLiteral("Icones"), QStringLiteral("/pics"));
    }
    {
        Shown f;
        f->BrowserPath = QStringLiteral("/usr/bin/browser");
        // Emptied only in the window. An empty path is not written, so the stored one is still
        // there after the close.
        f->BrowserPath2.clear();
        f->BrowserNumber = 1;
        f->LeftMargin = 35;
        f->MakeBackup = true;
        f->ShowIconBar = false;
        // Changed in the window as well, but the close does not write this folder, so /pics stays
        // in the store.
        f->ImagesFolder = QStringLiteral("/changed");
        f->EditorFontName = QStringLiteral("Mono");
        // The colour is changed through its text, since the text is what the store holds.
        f->CommentColorText = QStringLiteral("#00FF00");
        f->UseBuiltInViewer = true;
        f->TipNumber = 4;
        f->ViewerHeight = 222;
        f->PreviewResolution = 2;
        f->ManagerBounds.Top = 12;
        f->AddRecentFile(QStringLiteral("/site/b.html"));
        f->AddRecentFile(QStringLiteral("/site/a.html"));
        f->AddRecentProject(QStringLiteral("/p/x.proj"));
        // Out of the maximised state first, because the size and the position set next are to be
        // those of a normal window. The store must then hold 0 for Maximize and these four
        // numbers.
        f->showNormal();
        f->resize(700, 500);
        f->move(30, 40);
        DialogScript script;
        QVERIFY(f->close());
        // Nothing is modified, so the close asks no question.
        QCOMPARE(script.asked().size(), 0);
        QVERIFY(f->Closing);
    }
    const TRegIniFile reg(TMainForm::RegistryKey);
    const auto s = [&](const char *Section, const char *Ident) {
        return reg.ReadString(QLatin1String(Section), QLatin1String(Ident), QStringLiteral("<none>"));
    };
    QCOMPARE(s("Browser", "Name"), QStringLiteral("/usr/bin/browser"));
    QCOMPARE(s("Browser", "Name2"), QStringLiteral("/kept/browser")); // empty: not written
    QCOMPARE(s("Browser", "Number"), QStringLiteral("1"));
    QCOMPARE(s("Editor", "LeftMargin"), QStringLiteral("35"));
    QCOMPARE(s("Editor", "ToolBar"), QStringLiteral("0"));
    QCOMPARE(s("Editor", "ViewImages"), QStringLiteral("1"));
    QCOMPARE(s("File", "Backup"), QStringLiteral("1"));
    QCOMPARE(s("Icones", "Icones"), QStringLiteral("/pics")); // never written
    QCOMPARE(s("Font", "Name"), QStringLiteral("Mono"));
    QCOMPARE(s("Font", "CommentColor"), QStringLiteral("#00FF00"));
    // Not touched by the test: the default colour goes to the store in the form its text has, with
    // "$" in front and not "#".
    QCOMPARE(s("Font", "TextColor"), QStringLiteral("$000000"));
    QCOMPARE(s("Navigator", "TypeViewer"), QStringLiteral("1"));
    QCOMPARE(s("Navigator", "Resolution"), QStringLiteral("2"));
    QCOMPARE(s("Tavrion", "TipsNum"), QStringLiteral("4"));
    QCOMPARE(s("Tavrion", "HeightIntViewer"), QStringLiteral("222"));
    QCOMPARE(s("Tavrion", "Maximize"), QStringLiteral("0"));
    QCOMPARE(s("Tavrion", "ScreenLeft"), QStringLiteral("30"));
    QCOMPARE(s("Tavrion", "ScreenTop"), QStringLiteral("40"));
    QCOMPARE(s("Tavrion", "ScreenWidth"), QStringLiteral("700"));
    QCOMPARE(s("Tavrion", "ScreenHeight"), QStringLiteral("500"));
    QCOMPARE(s("Project", "ManagerTop"), QStringLiteral("12"));
    // Only the top was changed; the other bounds are written too, here with the default width of
    // 418.
    QCOMPARE(s("Project", "ManagerWidth"), QStringLiteral("418"));
    QStringList files;
    for (int n = 1; n <= 8; ++n)
        files << s("Last Files", QByteArray::number(n).constData());
    // The stored file was read at start and moved down; the empty slots are
    // written empty (value "5" held it before).
    QCOMPARE(files, (QStringList{"/site/a.html", "/site/b.html", "/gone.html", "", "", "", "", ""}));
    QCOMPARE(s("Last Projects", "1"), QStringLiteral("/p/x.proj"));
    QCOMPARE(s("Last Projects", "4"), QString());
}

void TestSettings::surviveARestart()
{
    // Every setting away from its default, through a close and a new start.
    const auto change = [](TMainForm *F) {
        F->BrowserPath = QStringLiteral("/usr/bin/one");
        F->BrowserPath2 = QStringLiteral("/usr/bin/two");
        F->BrowserNumber = 2;
        F->AddRecentFile(QStringLiteral("/site/old.html"));
        F->AddRecentFile(QStringLiteral("/site/new.html"));
        F->AddRecentProject(QStringLiteral("/p/a.proj"));
        F->SpecialCharBar = false;
        F->MarginOn = false;
        // Any usable left margin also makes the next start a later run, which has no first-run
        // question to ask.
        F->LeftMargin = 40;
        F->RightMargin = 300;
        F->ShowIconBar = false;
        F->ShowStatusBar = false;
        F->ShowPreview = false;
        F->ViewImages = false;
        F->ShowAbout = false;
        F->MaximizeViewer = false;
        F->MakeBackup = true;
        F->CheckFiles = false;
        F->NoRelativePaths = true;
        F->EditorFontName = QStringLiteral("Courier");
        F->EditorFontSize = 14;
        F->TextColorText = QStringLiteral("#102030");
        F->BackColorText = QStringLiteral("#FFFFF0");
        F->MarkupColorText = QStringLiteral("#008000");
        // Bold and italic are set as separate flags; the combined styles, 2 for the markup and 3
        // for the comments, are worked out by the next start.
        F->MarkupBold = false;
        F->MarkupItalic = true;
        F->CommentColorText = QStringLiteral("#808080");
        F->CommentBold = true;
        F->CommentItalic = true;
        F->ExplorerOption = true;
        F->UseBuiltInViewer = true;
        F->ShowTips = false;
        F->TipNumber = 9;
        F->AddProlog = false;
        F->AddHeaderComment = false;
        F->ViewerHeight = 210;
        F->PreviewResolution = 0;
        // The order is width, height, left, top, as the four comparisons at the end show.
        F->ManagerBounds = {500, 300, 7, 8};
        F->showNormal();
        F->resize(800, 600);
        F->move(20, 30);
    };
    {
        // The first window is closed and destroyed within the block, so the second one can get the
        // values from the settings only.
        Shown f;
        change(f.get());
        DialogScript script;
        QVERIFY(f->close());
        QCOMPARE(script.asked().size(), 0);
    }
    // Set up before the second window, so that a question asked during its start would be
    // recorded.
    DialogScript script;
    Shown f;
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(f->BrowserPath, QStringLiteral("/usr/bin/one"));
    QCOMPARE(f->BrowserPath2, QStringLiteral("/usr/bin/two"));
    QCOMPARE(int(f->BrowserNumber), 2);
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 /site/new.html"));
    QCOMPARE(f->Item(QStringLiteral("L2"))->text(), QStringLiteral("&2 /site/old.html"));
    QVERIFY(!f->Item(QStringLiteral("L3"))->isVisible());
    QCOMPARE(f->Item(QStringLiteral("P1"))->text(), QStringLiteral("&1 /p/a.proj"));
    // The folder is not set by the test; it follows from the topmost recent file, /site/new.html.
    QCOMPARE(f->LastFolder, QStringLiteral("/site"));
    QVERIFY(!f->SpecialCharBar && !Checked(f.get(), "mnuCarSpeciaux"));
    QVERIFY(!f->MarginOn && !Checked(f.get(), "Barredesmarges1"));
    QCOMPARE(f->LeftMargin, 40);
    QCOMPARE(f->RightMargin, 300);
    QVERIFY(!f->ShowIconBar && !Checked(f.get(), "Barredicone1"));
    QVERIFY(!f->ShowStatusBar && !Checked(f.get(), "Barredestatus1"));
    QVERIFY(!f->ShowPreview && !Checked(f.get(), "Voirnavigateur1"));
    QVERIFY(!f->ViewImages && !f->ShowAbout && !f->MaximizeViewer);
    QVERIFY(f->MakeBackup && !f->CheckFiles && f->NoRelativePaths);
    QCOMPARE(f->EditorFontName, QStringLiteral("Courier"));
    QCOMPARE(int(f->EditorFontSize), 14);
    QCOMPARE(f->TextColorText, QStringLiteral("#102030"));
    QCOMPARE(f->BackColorText, QStringLiteral("#FFFFF0"));
    QCOMPARE(f->MarkupColorText, QStringLiteral("#008000"));
    QCOMPARE(f->CommentColorText, QStringLiteral("#808080"));
    // The colours are compared besides their texts, since the start has to make them anew from the
    // stored texts.
    QCOMPARE(f->MarkupColor, QColor(0, 0x80, 0));
    QCOMPARE(f->CommentColor, QColor(0x80, 0x80, 0x80));
    QCOMPARE(f->TextColor, QColor(0x10, 0x20, 0x30));
    QCOMPARE(int(f->MarkupStyle), 2);
    QCOMPARE(int(f->CommentStyle), 3);
    QVERIFY(f->ExplorerOption && f->UseBuiltInViewer && !f->ShowTips);
    QCOMPARE(f->TipNumber, 9);
    QVERIFY(!f->AddProlog && !f->AddHeaderComment);
    QCOMPARE(int(f->ViewerHeight), 210);
    QCOMPARE(f->PreviewResolution, 0);
    // Index 0 is the smallest preview size. It is a real choice and must not be taken for a value
    // that is missing.
    QCOMPARE(f->LblRes->text(), QStringLiteral(" 640x480"));
    QCOMPARE(f->ManagerBounds.Width, 500);
    QCOMPARE(f->ManagerBounds.Height, 300);
    QCOMPARE(f->ManagerBounds.Left, 7);
    QCOMPARE(f->ManagerBounds.Top, 8);
    QVERIFY(!f->isMaximized());
    QCOMPARE(f->geometry().size(), QSize(800, 600));
    QCOMPARE(f->pos(), QPoint(20, 30));
}

void TestSettings::recentNamesKeepTheirBytes()
{
    // A page and a project whose names are not UTF-8 (Windows-1252), beside
    // ones that are: after a restart each entry still names its own file.
    const QByteArray folder = shelltest::NewTree(QStringLiteral("recent-bytes"));
    // Both names read "café": the byte E9 is the letter in Windows-1252 and not valid as UTF-8
    // here, while C3 A9 is the same letter in UTF-8. If the bytes were lost, the two entries could
    // no longer be told apart.
    const QByteArray odd = folder + "/caf\xe9.html", plain = folder + "/caf\xc3\xa9.html";
    shelltest::MakeFile(odd, "<P>odd\r\n");
    shelltest::MakeFile(plain, "<P>plain\r\n");
    // The names go through the program's own decoding into a QString, the form in which the lists
    // and captions carry them.
    const QString oddPath = shell::DecodeFileName(odd), plainPath = shell::DecodeFileName(plain);
    const QString oddProject = shell::DecodeFileName(folder + "/site\xe9.proj");
    {
        Shown f;
        // Added first, so it ends up second in the list; the store is checked for it under "2"
        // further down.
        f->AddRecentFile(plainPath);
        f->AddRecentFile(oddPath);
        f->AddRecentProject(oddProject);
        QVERIFY(f->close());
    }
    // A new start reads the file anew (this process keeps what it wrote).
    const QByteArray stored = testsupport::ReadFile(Store());
    QVERIFY(QFile::remove(Store()));
    QFile file(Store());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(stored + "\n");
    file.close();
    {
        // The name in UTF-8 is stored as text, as it always was.
        const TRegIniFile reg(TMainForm::RegistryKey);
        QCOMPARE(reg.ReadString(QStringLiteral("Last Files"), QStringLiteral("2"), QString()), plainPath);
    }
    DialogScript script;
    Shown f;
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 ") + oddPath);
    QCOMPARE(f->Item(QStringLiteral("L2"))->text(), QStringLiteral("&2 ") + plainPath);
    QCOMPARE(f->Item(QStringLiteral("P1"))->text(), QStringLiteral("&1 ") + oddProject);
    // Compared as bytes, so the folder taken from the odd name must also lead back to the real
    // one.
    QCOMPARE(shell::EncodeFileName(f->LastFolder), folder);
    // Chosen, each opens its own file.
    f->Item(QStringLiteral("L1"))->trigger();
    QCOMPARE(script.messages(), QStringList());
    QVERIFY(f->ActiveMDIChild());
    // The caption must be the odd name itself and not the similar one; the second entry is checked
    // the same way.
    QCOMPARE(f->ActiveMDIChild()->Caption(), oddPath);
    f->Item(QStringLiteral("L2"))->trigger();
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(f->ActiveMDIChild()->Caption(), plainPath);
    // Two windows: the second choice opened a document of its own and did not just bring the first
    // to the front.
    QCOMPARE(f->MDIChildCount(), 2);
}

void TestSettings::shutDownQuestionsInOrder_data()
{
    // The project is asked about first, then each document from the one in
    // front; every answer but Cancel lets the shut-down go on.
    QTest::addColumn<bool>("projectModified");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions"); // how each question begins
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("onDisk"); // the titled document's file after
    const QString project = QStringLiteral("Do you want to save the project changes[");
    const QString untitled = QStringLiteral("Do you want to save the document changes - [NoName.html]?");
    const QString titled = QStringLiteral("Do you want to save the document changes - [");
    const QString over = QStringLiteral("Do you want to save over the document [page.html]?");
    // The untitled document was created last and is in front, so its question comes before that of
    // the titled one. No to both closes the window and leaves the file as it was.
    QTest::newRow("no project, both documents left") << false << QList<int>{IDNO, IDNO}
                                                     << QStringList{untitled, titled} << true << QByteArray("page");
    QTest::newRow("project left, documents left") << true << QList<int>{IDNO, IDNO, IDNO}
                                                  << QStringList{project, untitled, titled} << true
                                                  << QByteArray("page");
    // Saving the titled document takes two answers, one for saving at all and one for writing over
    // the file that is there.
    QTest::newRow("the titled document saved") << false << QList<int>{IDNO, IDYES, IDYES}
                                               << QStringList{untitled, titled, over} << true
                                               << QByteArray("edited page");
    // Yes to the project does not save anything here and stops the shut-down, so no document is
    // asked about.
    QTest::newRow("project saved, which cannot be done yet") << true << QList<int>{IDYES} << QStringList{project}
                                                             << false << QByteArray("page");
    QTest::newRow("Cancel at the project") << true << QList<int>{IDCANCEL} << QStringList{project} << false
                                           << QByteArray("page");
    // The project was already answered with No when the Cancel comes; that answer must not let the
    // close go on.
    QTest::newRow("Cancel at the first document") << true << QList<int>{IDNO, IDCANCEL}
                                                  << QStringList{project, untitled} << false << QByteArray("page");
    // No to writing over the file leads on to the choice of another name. The 0 at the end of the
    // answers cancels that, and with it the whole shut-down.
    QTest::newRow("not over the file, then Cancel at the name") << false << QList<int>{IDNO, IDYES, IDNO, 0}
                                                                << QStringList{untitled, titled, over, "3"} << false
                                                                << QByteArray("page");
}

void TestSettings::shutDownQuestionsInOrder()
{
    QFETCH(bool, projectModified);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, closed);
    QFETCH(QByteArray, onDisk);
    // The row's name is part of the path, so each row has a page of its own and a saved one cannot
    // affect the next.
    const QString page = testsupport::WriteFile(QStringLiteral("shutdown/%1/page.html").arg(QTest::currentDataTag()), "page");
    // Taken before the window opens; after a refused close the file must still hold exactly these
    // bytes.
    const QByteArray before = testsupport::ReadFile(Store());
    Shown f;
    QVERIFY(f->OpenDocument(page));
    TMDIChild *titledDoc = f->ActiveMDIChild();
    titledDoc->Memo1->SetSelStart(0);
    // Inserted at the caret, which was set to 0: "page" becomes "edited page", and the document is
    // modified by a real edit.
    f->InsertTagAroundSelection(QStringLiteral("edited "), QString(), 1, true, true);
    // Text given at creation does not count as a change, so the flag is set by hand to have the
    // document asked about.
    f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("new"))->Memo1->SetModified(true);
    f->ProjectModified = projectModified;
    // A mark for the store: 31 may appear there only if the close went through.
    f->LeftMargin = 31;
    DialogScript script;
    testsupport::QueueAnswers(script, answers);
    QCOMPARE(f->close(), closed);
    // All answers were used and no question came without one, so the row lists the complete
    // dialogue.
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(script.asked().size(), questions.size());
    for (int i = 0; i < questions.size(); ++i)
        QVERIFY2(script.asked().at(i).text.startsWith(questions.at(i)), qPrintable(script.asked().at(i).text));
    QCOMPARE(testsupport::ReadFile(page), onDisk);
    QCOMPARE(f->Closing, closed);
    if (closed) {
        // A close that went through has closed the documents and written the settings, with the
        // margin of 31 among them.
        QCOMPARE(f->MDIChildCount(), 0);
        QCOMPARE(TRegIniFile(TMainForm::RegistryKey).ReadInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 0),
                 31);
    } else {
        // Documents closed before the Cancel stay closed, so the test asks only that some are left
        // and not how many.
        QVERIFY(f->MDIChildCount() > 0);
        QCOMPARE(testsupport::ReadFile(Store()), before);
    }
}

void TestSettings::cancelledShutDownWritesNothing_data()
{
    QTest::addColumn<bool>("projectModified");
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("Cancel at the project") << true << QList<int>{IDCANCEL};
    // No closes the first document without saving and Cancel stops at the second, so two of the
    // three remain.
    QTest::newRow("Cancel at the second document") << false << QList<int>{IDNO, IDCANCEL};
}

void TestSettings::cancelledShutDownWritesNothing()
{
    QFETCH(bool, projectModified);
    QFETCH(QList<int>, answers);
    {
        TRegIniFile reg(TMainForm::RegistryKey);
        // A known value in the store, different from the 99 the window is given later, so that a
        // write would change the file.
        reg.WriteInteger(QStringLiteral("Editor"), QStringLiteral("LeftMargin"), 30);
    }
    const QByteArray before = testsupport::ReadFile(Store());
    Shown f;
    for (int i = 0; i < 3; ++i)
        f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("doc %1").arg(i))->Memo1->SetModified(true);
    f->ProjectModified = projectModified;
    f->LeftMargin = 99;
    DialogScript script;
    for (int a : answers)
        script.answer(a);
    QVERIFY(!f->close());
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.unexpected(), 0);
    // Cancel at the project comes before any document is touched and keeps all three; in the other
    // row one has already gone.
    QCOMPARE(f->MDIChildCount(), projectModified ? 3 : 2);
    QVERIFY(f->isVisible());
    // The flag must be down again after the refused close, as the window goes on being used.
    QVERIFY(!f->Closing);
    QCOMPARE(testsupport::ReadFile(Store()), before);
    if (projectModified)
        QVERIFY(script.asked().first().text.startsWith(QStringLiteral("Do you want to save the project changes[")));
}

void TestSettings::commandLine()
{
    const QString dir = testsupport::NewFolder(QStringLiteral("cmd"));
    // The content of each file is its own name, which lets the test see below that the right one
    // was loaded. The three cover an upper-case extension, a type that is not opened, and a style
    // sheet.
    for (const char *name : {"a.HTM", "b.doc", "c.css"})
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(dir + u'/' + QLatin1String(name)),
                               name);
    // The store goes after init() as well, so no stored setting can be what keeps the about box
    // and the tip away; the files on the command line have to do it.
    QFile::remove(Store());
    DialogScript script; // no about box nor tip with files to open
    Shown f([&](TMainForm *F) {
        F->CommandLine = {dir + QStringLiteral("/a.HTM"), dir + QStringLiteral("/b.doc"), dir + QStringLiteral("/c.css")};
    });
    // b.doc is passed over without a message. The others keep the order of the command line, and
    // the last one opened is the active one.
    QCOMPARE(f->MDIChildCount(), 2);
    QCOMPARE(f->MDIChildren(0)->Caption(), dir + QStringLiteral("/a.HTM"));
    QCOMPARE(f->MDIChildren(1)->Caption(), dir + QStringLiteral("/c.css"));
    QCOMPARE(f->MDIChildren(1)->Memo1->Text(), QStringLiteral("c.css"));
    QCOMPARE(f->ActiveMDIChild(), f->MDIChildren(1));
    QCOMPARE(script.unexpected(), 0);
}

void TestSettings::commandLineFolders()
{
    // A folder named on the command line (its name with a dot or without)
    // offers the open dialog in it; the files chosen there open in their
    // place among the others, and a dialog cancelled opens nothing.
    const QString dir = testsupport::NewFolder(QStringLiteral("cmd-folders"));
    // WriteFile() takes a path relative to the scratch folder, so the full one is turned into that
    // first. It gives back the path that the captions are compared with.
    const auto write = [&dir](const QString &Name) {
        return testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(dir + u'/' + Name),
                                      Name.toUtf8());
    };
    const QString a = write(QStringLiteral("a.html"));
    const QString inner = write(QStringLiteral("pages.v2/inner.htm"));
    write(QStringLiteral("site/other.htm"));
    const QString c = write(QStringLiteral("c.css"));
    QFile::remove(Store());
    QStringList folders; // where each dialog opened
    DialogScript script;
    // Makes an answer for one open dialog: it notes the folder the dialog shows and then chooses
    // the name given. An empty name cancels the dialog.
    const auto choose = [&folders](const QString &Name) { return NoteFolderAndChoose(folders, Name); };
    script.modal(choose(QStringLiteral("inner.htm"))).modal(choose(QString()));
    Shown f([&](TMainForm *F) {
        // Set before the showing, which works through the list. One folder has a dot in its name,
        // which must not be taken for a file's extension, and the other ends with a slash.
        F->CommandLine = {a, dir + QStringLiteral("/pages.v2"), dir + QStringLiteral("/site/"), c};
    });
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(script.unexpected(), 0);
    // Both dialogs opened in their own folder, in the order given; the slash at the end of the
    // second is gone.
    QCOMPARE(folders, (QStringList{dir + QStringLiteral("/pages.v2"), dir + QStringLiteral("/site")}));
    QStringList opened;
    for (int i = 0; i < f->MDIChildCount(); ++i)
        opened << f->MDIChildren(i)->Caption();
    // The page chosen in the dialog stands between the two files, where its folder was named, and
    // the cancelled dialog leaves no gap or empty window.
    QCOMPARE(opened, (QStringList{a, inner, c}));
}

TAVRION_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
