// The user's settings: read once at the first showing of the main window
// (with the first-run question and the documents of the command line), and
// written once at its close, after the project and the documents have been
// saved or left.

#include "app/main.h"

#include "app/AcceptedTypes.h"
#include "app/PreviewPageWriter.h"
#include "app/RecentFiles.h"
#include "app/WindowPlacement.h"
#include "files/Gestion.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "platform/TimeTrace.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

using namespace platform;

// Carries the options between the registry and the form's fields and menu ticks, once in each
// direction. The first show event leads through FormShow to ReadSettings, and then to the about
// box and tips or to the documents of the command line. The close event leads to FormClose, which
// lets the user cancel, removes the preview files and then calls WriteSettings. Reader and writer
// must agree on every section and value name they share, or an option falls back to its default at
// the next start.
const QString TMainForm::RegistryKey = QStringLiteral("\\Software\\Kestrova Media\\Tavrion");
// A key of its own: ReadSettings takes the companion program's path from it, and WriteSettings
// leaves it alone.
const QString TMainForm::FtpRegistryKey = QStringLiteral("\\Software\\Kestrova Media\\TavrionFTP");

namespace {

void SetTick(QAction *A, bool On)
{
    if (!A)
        return;
    // A QAction reports itself checked only while it is checkable, so this comes before the tick.
    A->setCheckable(true);
    A->setChecked(On);
}

// A missing action counts as not ticked, so callers may pass the result of a failed look-up.
bool Ticked(const QAction *A) { return A && A->isChecked(); }

// The folder of the path a recent-list item holds.
QString RecentFolder(const QAction *A)
{
    return A ? QFileInfo(app::RecentPath(A->text())).absolutePath() : QString();
}

} // namespace

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again. The flag is raised before
    // FormShow, so that an event arriving while its message boxes run does not read the settings
    // twice.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The close goes ahead unless FormClose changes this to caNone.
    TCloseAction action = caFree;
    FormClose(this, action);
    if (action == caNone)
        event->ignore();
    else
        event->accept();
}

// ----- Reading ------------------------------------------------------------------------------

void TMainForm::ReadSettings()
{
    // The result may be null for an unknown name; SetTick, Ticked and RecentFolder accept that,
    // other uses test it.
    auto item = [this](const char *Name) { return Item(QLatin1String(Name)); };

    // 2. The companion FTP program.
    {
        const TRegIniFile ftp(FtpRegistryKey);
        FtpProgramPath = ftp.ReadString(QStringLiteral("FTPPath"), QStringLiteral("Path"), QString());
        // Without a stored path the three actions keep the visibility they had.
        if (!FtpProgramPath.isEmpty()) {
            for (const char *name : {"BtnFTPStart", "mnuStartFTP", "N40"})
                if (QAction *a = item(name))
                    a->setVisible(true);
        }
    }

    // 3.
    const TRegIniFile reg(RegistryKey);
    // The qualifier is needed: inside the class the bare name means the field, not the function.
    ProgramFolder = platform::ProgramFolder();

    // 4. The rows, in order.
    const auto str = [&reg](const char *Section, const char *Ident, const QString &Default) {
        return reg.ReadString(QLatin1String(Section), QLatin1String(Ident), Default);
    };
    const auto integer = [&reg](const char *Section, const char *Ident, int Default) {
        return reg.ReadInteger(QLatin1String(Section), QLatin1String(Ident), Default);
    };
    const auto boolean = [&reg](const char *Section, const char *Ident, bool Default) {
        return reg.ReadBool(QLatin1String(Section), QLatin1String(Ident), Default);
    };
    ImagesFolder = str("Icones", "Icones", QString());
    SoundsFolder = str("Midi", "Midi", QString());
    BrowserPath = str("Browser", "Name", QString());
    BrowserPath2 = str("Browser", "Name2", QString());
    BrowserNumber = quint8(integer("Browser", "Number", 0));
    // Counts down so that entry 1 is added last, as the file used most recently would be. Counting
    // up would hand in entry 8 as the latest. The projects below follow the same order.
    for (int n = 8; n >= 1; --n) {
        const QString path = reg.ReadFileName(QStringLiteral("Last Files"), QString::number(n), QString());
        if (!path.isEmpty())
            AddRecentFile(path);
    }
    // SetRecentItems enables the menu when a path is added, so its state serves here as the sign
    // that a recent file was restored.
    const bool recentFiles = item("DerniersFichiers1") && item("DerniersFichiers1")->isEnabled();
    if (recentFiles)
        LastFolder = RecentFolder(item("L1"));
    for (int n = 4; n >= 1; --n) {
        const QString path = reg.ReadFileName(QStringLiteral("Last Projects"), QString::number(n), QString());
        if (!path.isEmpty())
            AddRecentProject(path);
    }
    // The newest project supplies the starting folder only when no recent file has done so.
    if (!recentFiles && item("Derniersprojets1") && item("Derniersprojets1")->isEnabled())
        LastFolder = RecentFolder(item("P1"));
    LastResourceFolder = LastFolder;

    SpecialCharBar = boolean("Editor", "SpecialCar", true);
    SetTick(item("mnuCarSpeciaux"), SpecialCharBar);
    MarginOn = boolean("Editor", "Margin", true);
    SetTick(item("Barredesmarges1"), MarginOn);
    // The default -100 marks a first run. With no stored value LeftMargin becomes 22;
    // WriteSettings stores the margin at the close, so the next start reads 22 and is not taken
    // for a first run. A stored margin must therefore never be -100.
    const int storedLeft = integer("Editor", "LeftMargin", -100);
    const bool firstRun = storedLeft == -100;
    LeftMargin = firstRun ? 22 : storedLeft;
    RightMargin = integer("Editor", "RightMargin", 2000);
    SetTick(item("Barredicone1"), boolean("Editor", "ToolBar", true));
    // Read back from the tick rather than from the registry, so the field and the menu agree. The
    // status bar and the preview are handled alike.
    ShowIconBar = Ticked(item("Barredicone1"));
    SetTick(item("Barredestatus1"), boolean("Editor", "StatusBar", true));
    ShowStatusBar = Ticked(item("Barredestatus1"));
    SetTick(item("Voirnavigateur1"), boolean("Editor", "InternalViewer", true));
    ShowPreview = Ticked(item("Voirnavigateur1"));
    ViewImages = boolean("Editor", "ViewImages", true);
    if (HTML1)
        HTML1->SetViewImages(ViewImages);
    ShowAbout = boolean("Tavrion", "About", true);
    MaximizeViewer = boolean("Navigator", "Maximize", true);
    MakeBackup = boolean("File", "Backup", false);
    CheckFiles = boolean("File", "Check", true);
    NoRelativePaths = boolean("File", "NoRelative", false);
    EditorFontName = str("Font", "Name", QStringLiteral("Arial"));
    EditorFontSize = quint8(integer("Font", "Size", 9));
    // Seven characters hold the "$" and six digits, as in the default.
    TextColorText = str("Font", "TextColor", QStringLiteral("$000000")).left(7);
    BackColorText = str("Font", "BackColor", QStringLiteral("$FFFFFF"));
    MarkupColorText = str("Font", "MarkupColor", QStringLiteral("$000080"));
    MarkupBold = boolean("Font", "MarkupBold", true);
    MarkupItalic = boolean("Font", "MarkupItalic", false);
    CommentColorText = str("Font", "CommentColor", QStringLiteral("$FF0000"));
    CommentBold = boolean("Font", "CommentBold", false);
    CommentItalic = boolean("Font", "CommentItalic", false);
    ExplorerOption = boolean("Navigator", "Explorer", false);
    // On the first run with the browser control, the first-run answer
    // chooses the viewer.
    if (!(firstRun && WebBrowser))
        UseBuiltInViewer = boolean("Navigator", "TypeViewer", false);
    ShowTips = boolean("Tavrion", "Tips", true);
    TipNumber = integer("Tavrion", "TipsNum", 1);
    AddProlog = boolean("Tavrion", "Prolog", true);
    AddHeaderComment = boolean("Tavrion", "Comment", true);
    ViewerHeight = quint16(integer("Tavrion", "HeightIntViewer", 160));
    // Kept as stored, even out of range; step 7 picks a valid row without changing the field.
    PreviewResolution = integer("Navigator", "Resolution", 3);
    // These four defaults are repeated in the Placed test below and must change together with it.
    // 418 by 176 at 0, 0 counts as not placed; a Left of 10 alone makes it placed.
    ManagerBounds.Width = integer("Project", "ManagerWidth", 418);
    ManagerBounds.Height = integer("Project", "ManagerHeight", 176);
    ManagerBounds.Top = integer("Project", "ManagerTop", 0);
    ManagerBounds.Left = integer("Project", "ManagerLeft", 0);
    // Bounds still at their defaults (absent, or written at an exit before
    // the window ever showed) were never chosen: the window is placed by
    // the main window when it first shows.
    ManagerBounds.Placed = ManagerBounds.Left != 0 || ManagerBounds.Top != 0 || ManagerBounds.Width != 418
                           || ManagerBounds.Height != 176;
    // The four bounds matter only when Maximize is stored as false; without a stored value the
    // window opens maximised.
    const int screenWidth = integer("Tavrion", "ScreenWidth", 640);
    const int screenHeight = integer("Tavrion", "ScreenHeight", 400);
    const int screenTop = integer("Tavrion", "ScreenTop", 0);
    const int screenLeft = integer("Tavrion", "ScreenLeft", 0);
    const bool maximized = boolean("Tavrion", "Maximize", true);

    // Bold is bit 0 and italic bit 1, so both together give 3. The defaults give 1 for markup and
    // 0 for comments.
    MarkupStyle = quint8((MarkupBold ? 1 : 0) + (MarkupItalic ? 2 : 0));
    CommentStyle = quint8((CommentBold ? 1 : 0) + (CommentItalic ? 2 : 0));
    // Derived from the texts, which stay in their fields because WriteSettings stores the texts
    // and not these colours.
    MarkupColor = HtmlToColor(MarkupColorText);
    CommentColor = HtmlToColor(CommentColorText);
    TextColor = HtmlToColor(TextColorText);

    // 5. The first run: which viewer previews the pages.
    if (firstRun && WebBrowser) {
        const int answer = MessageBox(LoadStr(127) + QStringLiteral("\r\n") + LoadStr(128), LoadStr(129),
                                      MB_YESNO | MB_ICONQUESTION);
        // Only Yes selects the browser control. The answer is stored as TypeViewer at the close,
        // and later starts read it from there.
        UseBuiltInViewer = answer != IDYES;
    }

    // 6. The window: maximised, or where it was, with at least a strip of it
    // on the screen.
    if (maximized) {
        // Adds the flag to the present state instead of replacing the other state flags.
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // The fixed size stands in when no screen is reported, so that the position can still be
        // worked out.
        const QSize area = screen ? screen->geometry().size() : QSize(1024, 768);
        resize(screenWidth, screenHeight);
        move(app::HoldOnScreen(screenLeft, screenWidth, area.width()),
             app::HoldOnScreen(screenTop, screenHeight, area.height()));
    }

    // 7. The preview width.
    static const char *const sizes[] = {"N640", "N800", "N1024", "NMax"};
    // The index picks both the label and the menu item, so the order of sizes must match strings
    // 846 to 849. A value of 2 gives string 848 and N1024; a value of 7 is treated as 3, which
    // gives 849 and NMax.
    const int size = PreviewResolution >= 0 && PreviewResolution <= 3 ? PreviewResolution : 3;
    LblRes->setText(u' ' + LoadStr(846 + size));
    SetTick(item(sizes[size]), true);
}

void TMainForm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 2. to 7.
    ReadSettings();
    TraceTime("settings read");
    // 8.
    UpdateCommandStates();
    UpdateRuler();
    QApplication::restoreOverrideCursor();
    Panel4->show();
    // Depends on ReadSettings having run, as do the two tests of ShowAbout and ShowTips below.
    ScrollingWindow2->setVisible(SpecialCharBar);

    // The about box and the tip appear only when no document was named at the start.
    if (CommandLine.isEmpty()) {
        // 9.
        if (ShowAbout)
            RunHandler(QStringLiteral("HelpAboutItemClick"), this);
        if (ShowTips)
            ShowTipOfTheDay();
        return;
    }
    // 10. The documents named on the command line.
    for (const QString &p : CommandLine) {
        // A name that cannot be opened is passed over, while a failed open below ends the whole
        // list.
        if (!IsOpenableName(p))
            continue;
        if (!OpenDocument(ExpandLongPath(p)))
            break;
        if (CancelRequested) {
            // The request is used up here; left standing, it would also stop the next run of
            // Ou1Click, which tests the same flag.
            CancelRequested = false;
            break;
        }
    }
    TraceTime("documents opened");
}

// ----- Shut-down and writing ----------------------------------------------------------------

void TMainForm::WriteSettings()
{
    auto item = [this](const char *Name) { return Item(QLatin1String(Name)); };
    TRegIniFile reg(RegistryKey);
    const auto str = [&reg](const char *Section, const char *Ident, const QString &Value) {
        reg.WriteString(QLatin1String(Section), QLatin1String(Ident), Value);
    };
    const auto integer = [&reg](const char *Section, const char *Ident, int Value) {
        reg.WriteInteger(QLatin1String(Section), QLatin1String(Ident), Value);
    };
    const auto boolean = [&reg](const char *Section, const char *Ident, bool Value) {
        reg.WriteBool(QLatin1String(Section), QLatin1String(Ident), Value);
    };
    // Browser; the second browser only when one is set, so that a stored one
    // survives.
    str("Browser", "Name", BrowserPath);
    if (!BrowserPath2.isEmpty())
        str("Browser", "Name2", BrowserPath2);
    integer("Browser", "Number", BrowserNumber);
    // Editor.
    boolean("Editor", "SpecialCar", SpecialCharBar);
    boolean("Editor", "Margin", MarginOn);
    integer("Editor", "LeftMargin", LeftMargin);
    integer("Editor", "RightMargin", RightMargin);
    boolean("Editor", "ToolBar", ShowIconBar);
    boolean("Editor", "StatusBar", ShowStatusBar);
    boolean("Editor", "InternalViewer", ShowPreview);
    boolean("Editor", "ViewImages", ViewImages);
    // The main window maximised, the viewer maximised, the about box.
    boolean("Tavrion", "Maximize", isMaximized());
    boolean("Navigator", "Maximize", MaximizeViewer);
    boolean("Tavrion", "About", ShowAbout);
    // File.
    boolean("File", "Backup", MakeBackup);
    boolean("File", "Check", CheckFiles);
    boolean("File", "NoRelative", NoRelativePaths);
    // The recent files and projects; a hidden item is an empty slot.
    const auto recent = [&](const char *Section, const char *Prefix, int Count) {
        for (int n = 1; n <= Count; ++n) {
            const QAction *a = Item(QLatin1String(Prefix) + QString::number(n));
            // An empty slot is written as an empty path, which replaces an older entry there;
            // ReadSettings skips empty paths.
            reg.WriteFileName(QLatin1String(Section), QString::number(n),
                              a && a->isVisible() ? app::RecentPath(a->text()) : QString());
        }
    };
    recent("Last Files", "L", 8);
    recent("Last Projects", "P", 4);
    // Font.
    str("Font", "Name", EditorFontName);
    integer("Font", "Size", EditorFontSize);
    str("Font", "TextColor", TextColorText);
    str("Font", "BackColor", BackColorText);
    str("Font", "MarkupColor", MarkupColorText);
    boolean("Font", "MarkupBold", MarkupBold);
    boolean("Font", "MarkupItalic", MarkupItalic);
    str("Font", "CommentColor", CommentColorText);
    boolean("Font", "CommentBold", CommentBold);
    boolean("Font", "CommentItalic", CommentItalic);
    // Navigator, tips, the new page's parts, the preview width.
    boolean("Navigator", "Explorer", ExplorerOption);
    boolean("Navigator", "TypeViewer", UseBuiltInViewer);
    boolean("Tavrion", "Tips", ShowTips);
    integer("Tavrion", "TipsNum", TipNumber);
    boolean("Tavrion", "Prolog", AddProlog);
    boolean("Tavrion", "Comment", AddHeaderComment);
    integer("Navigator", "Resolution", PreviewResolution);
    // The window's bounds now, the project manager's bounds.
    integer("Tavrion", "ScreenWidth", width());
    integer("Tavrion", "ScreenHeight", height());
    integer("Tavrion", "ScreenTop", y());
    integer("Tavrion", "ScreenLeft", x());
    // These are the bounds held in ManagerBounds, so the manager must have been hidden before this
    // point to have its latest ones stored.
    integer("Project", "ManagerWidth", ManagerBounds.Width);
    integer("Project", "ManagerHeight", ManagerBounds.Height);
    integer("Project", "ManagerTop", ManagerBounds.Top);
    integer("Project", "ManagerLeft", ManagerBounds.Left);
    // The preview's height: the panel's own while the preview shows.
    const bool previewShown = BrowserPnl->isVisible() && HTMLPnl->isVisible() && Ticked(item("Voirnavigateur1"));
    // While the preview is hidden the panel's height says nothing useful, so the remembered
    // ViewerHeight is written instead.
    integer("Tavrion", "HeightIntViewer", previewShown ? BrowserPnl->height() : ViewerHeight);
    reg.Flush();
}

// Everything the user can cancel comes before Closing is set; after that the shut-down runs to its
// end. The settings are written after the documents and the manager are dealt with, because both
// affect the values.
void TMainForm::FormClose(QObject *Sender, TCloseAction &Action)
{
    // 1.
    if (!ExternalPreviewFile.isEmpty()) {
        QFile::remove(ExternalPreviewFile);
        // Forgotten at once, since a Cancel further down leaves the program running without this
        // file.
        ExternalPreviewFile.clear();
    }
    // 2. and 3. Cancel keeps the program running with what is still open,
    // and nothing is written.
    if (!QuerySaveProject(Sender)) {
        Action = caNone;
        return;
    }
    // Runs until no document is active. A Cancel on the third document leaves the first two closed
    // and the third and the rest open.
    while (ActiveMDIChild()) {
        if (!CloseActiveDocument()) {
            Action = caNone;
            return;
        }
    }
    // 4. Hiding the project manager stores its bounds for the settings.
    Closing = true;
    if (GestionFrm && GestionFrm->isVisible())
        GestionFrm->hide();
    if (!InternalPreviewFile.isEmpty()) {
        // Not to be written again once gone.
        PreviewWriter->Cancel();
        // The order is cancel, wait, remove: a page still being written could otherwise bring the
        // file back after its removal.
        WaitForPreviewPages();
        QFile::remove(InternalPreviewFile);
        InternalPreviewFile.clear();
    }
    // 5.
    WriteSettings();
    // 6.
    Help::Instance().Quit();
    // 7.
    if (WebBrowser) {
        UpdateCommandStates();
        WebBrowser->Stop();
        delete WebBrowser;
        // Other code tests this pointer to learn whether the browser control exists, so it must
        // not outlive the object.
        WebBrowser = nullptr;
    }
    // 8.
    setAcceptDrops(false);
    // 9. The tab images are the tab bar's own.
    LastBeginTags.clear();
    LastEndTags.clear();
    // 10. Pictures are read by the toolkit itself: nothing to unload.
    Action = caFree;
}
