#pragma once

// The program's main window: the frame of the document windows, with its
// menus, bars, preview panel and the state every other part of the program
// reaches through the one global MainForm.
//
// The implementation is spread over main_<concern>.cpp files; each handler
// belongs to the concern that owns its command.

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "app/ButtonCatalogue.h"
#include "app/ElementSelection.h"
#include "controls/ImageTabs.h"
#include "platform/CharFormat.h"
#include "platform/DocumentFile.h"
#include "platform/FormattedText.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabBar;
class QTableWidget;
class QToolButton;
class QUrl;
class TMDIChild;
class TCaptionButton;
class TFileManFrm;
class TColorPickButton;
class TFlatButton;
class TGestionFrm;
class TImageMenu;
class TScrollingWindow;

namespace renderer {
class TFramesetViewer;
}

namespace app {
class TPreviewPageWriter;
} // namespace app

namespace platform {
class EditorUpdateLock;
class TTextStore;
class InputBlocker;
class TStatusBar;
class WebBrowserControl;
} // namespace platform

using TColor = QColor;

// One custom button, as read from the program's INI file.
struct RButton
{
    QString Glyph;        // bitmap resource name
    QString Title;        // hint and menu caption; empty ends the list
    QString ShortcutText; // "CTRL+" and/or "SHIFT+" and one character
    QString Content;      // begin text
    QString ContentEnd;   // end text
    int Icon = 0;         // 2: wraps the selection between Content and ContentEnd
};

// Bounds of the project manager window's client area (its frame aside).
struct TManagerBounds
{
    int Width = 418;
    int Height = 176;
    int Left = 0;
    int Top = 0;
    // The window has been placed before (bounds in the settings, or kept at
    // a hide): it shows there; else it is placed by the main window.
    bool Placed = false;
};

class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // ----- Components -------------------------------------------------------
    QMenuBar *MainMenu1 = nullptr;
    QMenu *PopupMenu1 = nullptr;  // editor and document-tab pop-up
    QMenu *PopupMenu6 = nullptr;  // preview width
    QMenu *PopBarres = nullptr;   // bars
    QMenu *PopupMenu = nullptr;   // icon-bar drop-downs (pp1..pp14)

    QWidget *Panel4 = nullptr;          // tool bar
    QWidget *Panel6 = nullptr;          // right end of the tool bar
    QWidget *BarreIconesPnl = nullptr;  // icon bar
    QTabBar *Tabs = nullptr;            // icon-bar pages
    TScrollingWindow *ScrollingWindow1 = nullptr;
    QWidget *Panel3 = nullptr;          // document tabs and ruler
    TImageTabControl *TabSet2 = nullptr; // document tabs
    QWidget *Ruler = nullptr;
    QLabel *Image1 = nullptr;           // ruler picture
    QWidget *FirstInd = nullptr;
    QWidget *RightInd = nullptr;
    QWidget *ScrollingWindow2 = nullptr; // special-character bar
    QTableWidget *StringGrid1 = nullptr;
    QLabel *PnlChar1 = nullptr;
    QLabel *PnlChar2 = nullptr;
    QSplitter *Splitter = nullptr;      // documents above, preview below
    QMdiArea *MDIClient = nullptr;      // the document windows
    QWidget *BrowserPnl = nullptr;      // preview panel
    QWidget *Panel5 = nullptr;          // preview title strip
    QLabel *Image2 = nullptr;           // its drag area
    QLabel *LblRes = nullptr;           // preview width
    QWidget *Panel1 = nullptr;
    QToolButton *RefreshBtn = nullptr;
    QWidget *Panel2 = nullptr;
    QToolButton *MinBtn = nullptr;
    QToolButton *MaxBtn = nullptr;
    QToolButton *SpeedButton2 = nullptr; // close the preview
    QWidget *HTMLPnl = nullptr;         // preview client area
    QWidget *GaugePn = nullptr;
    QProgressBar *Gauge = nullptr;
    platform::TStatusBar *StatusBar1 = nullptr;

    // A menu item, pop-up item or tool button action by component name.
    QAction *Item(const QString &Name) const;
    // The menu of a submenu item by component name.
    QMenu *Submenu(const QString &Name) const;

    // ----- Shared fields (creation order) -----------------------------------
    platform::WebBrowserControl *WebBrowser = nullptr;
    QString LastFolder;
    QString LastResourceFolder;
    bool CancelRequested = false;
    QString ProgramFolder;
    QStringList LastBeginTags;
    QStringList LastEndTags;
    QString ExternalPreviewFile;
    QString InternalPreviewFile;
    // Writes the engine's temporary pages in the background.
    std::unique_ptr<app::TPreviewPageWriter> PreviewWriter;
    QString SelTextBuffer;
    QString SelectedText;
    QString TagScratch;
    std::unique_ptr<QByteArray> RtfStream; // exists only during a conversion
    QString RtfHeader;
    QString ProjectFileName;
    bool ProjectModified = false;
    bool ProjectOpen = false;
    int ProjectMainFileIndex = -1;
    std::array<RButton, 10> CustomButtons;

    // Settings block (read at the first showing, written at close).
    QString FtpProgramPath;
    QString ImagesFolder;
    QString SoundsFolder;
    QString BrowserPath;
    QString BrowserPath2;
    quint8 BrowserNumber = 0;
    bool SpecialCharBar = true;
    bool MarginOn = true;
    // The margins as the user set them (stored, dragged on the ruler).
    int LeftMargin = 22;
    int RightMargin = 2000;
    // The margins in use: as set, or held at the ruler's end while the window
    // is too narrow for them, without changing the ones set, which come back
    // when the window is wide enough again. The ruler's markers stand at them,
    // and they bound every editor's text area.
    int ShownLeftMargin = 22;
    int ShownRightMargin = 2000;
    bool ShowIconBar = true;
    bool ShowStatusBar = true;
    bool ShowPreview = true;
    bool ViewImages = true;
    bool ShowAbout = true;
    bool MaximizeViewer = true;
    bool MakeBackup = false;
    bool CheckFiles = true;
    bool NoRelativePaths = false;
    QString EditorFontName = QStringLiteral("Arial");
    quint8 EditorFontSize = 9;
    QString TextColorText = QStringLiteral("$000000");
    QString BackColorText = QStringLiteral("$FFFFFF");
    QString MarkupColorText = QStringLiteral("$000080");
    bool MarkupBold = true;
    bool MarkupItalic = false;
    QString CommentColorText = QStringLiteral("$FF0000");
    bool CommentBold = false;
    bool CommentItalic = false;
    bool ExplorerOption = false;
    bool UseBuiltInViewer = false;
    bool ShowTips = true;
    int TipNumber = 1;
    bool AddProlog = true;
    bool AddHeaderComment = true;
    quint16 ViewerHeight = 160;
    int PreviewResolution = 3;
    TManagerBounds ManagerBounds;

    bool InsertMode = true;
    quint8 ColourState = 0;
    quint8 MarkupStyle = 1;
    quint8 CommentStyle = 0;
    TColor MarkupColor = QColor(0x00, 0x00, 0x80);
    TColor CommentColor = QColor(0xFF, 0x00, 0x00);
    TColor TextColor = QColor(0x00, 0x00, 0x00);
    int SavedBrowserHeight = 0;
    QRect TabHintRect;
    quint8 FileDialogMode = 0;
    quint8 LoadColourState = 0;
    QString ContextTagName;
    bool CloseInProgress = false;
    bool OpeningProjectFiles = false;
    bool Closing = false;

    // ----- Creation (main.cpp) ----------------------------------------------
    void FormCreate(QObject *Sender);
    // The first showing: settings, then the command line's documents.
    void FormShow(QObject *Sender);
    void ReadCustomButtons();
    void CreateWebBrowser();

    // ----- Start-up and hand-over (main_startup.cpp) -------------------------
    // One request of a second instance: Msg holds the request's lines.
    void BigServerExecuteMacro(QObject *Sender, const QStringList &Msg);
    // A second instance asked to be brought to the front.
    void BigServerActivate();
    QString ExpandLongPath(const QString &Path) const;
    QString GetLongFileNamePart(const QString &Path) const;
    // Files dropped from the desktop's file manager, in the order it lists
    // them; the program's file dialog, when open, is cancelled first.
    void WMDropFiles(const QStringList &Files);
    // Items dragged from a list of the program onto the main window: Accept
    // when Source is the file dialog's list; the drop opens every selected
    // item of it in list order, up to the first that fails to open or an
    // interrupt asked for.
    void FormDragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept);
    void FormDragDrop(QObject *Sender, QObject *Source, int X, int Y);
    // The drop of such a drag, run once the drag has returned: the items open
    // in a later pass of the event loop, and only while Source (and the
    // window holding it) is still there.
    void PostDragDrop(QObject *Source, int X, int Y);

    // ----- Events and shared routines (main_events.cpp) ----------------------
    void BeginBusy();
    void EndBusy();
    bool IsBusy() const;
    static QString RemoveAmpersands(const QString &S);
    void ShowCaretPosition();
    // The caret of the active document moved (a dialog placed it, a text
    // went in before it): the status bar shows where it is once the work
    // under way is done, however many moves it makes.
    void ShowCaretPositionLater();
    static QString FormatCaretPosition(int Line, int Col);
    int GetEditorTextLength();
    bool CanUndo();
    bool CanRedo();
    void ReactivateActiveChild();

    // ----- Document windows (main_commands.cpp) ------------------------------
    TMDIChild *ActiveMDIChild() const;
    int MDIChildCount() const;
    TMDIChild *MDIChildren(int Index) const;
    // Creates a document window captioned Caption (a full path, or a bare
    // name while untitled) holding Text, coloured, unmodified, in front.
    TMDIChild *CreateDocumentWindow(const QString &Caption, const QString &Text);
    // The active editor's font and background from the settings.
    void ApplyEditorFont();
    // The whole text of the active document, and of document Index.
    QString GetEditorText();
    QString GetChildText(int Index);
    // The upper-cased word at the caret; with RequireTagOpen, only a word
    // directly after a '<'.
    QString GetWordAtCaret(bool RequireTagOpen);

    // ----- Coloured loading and recolouring (main_colour.cpp) ----------------
    // Appends the initial run, the body and the end for Text to RtfStream.
    virtual void HtmlToRtf(const QString &Text, bool ShowProgress);
    // Writes the header and the conversion of Text (or of the file named
    // Text) to RtfStream; nothing when RtfStream does not exist. False when
    // the file cannot be read whole (missing, locked or binary).
    bool BuildColouredRtf(const QString &Text, bool FromFile, bool ShowProgress);
    // The same conversion of Text, from LoadColourState, into the text and
    // formats the editor takes (what its rich-text reader reads back from
    // the RTF), with the progress display when asked; LoadColourState and
    // ColourState then hold the state reached. This is how whole texts and
    // inserted pieces go into the editor: a page loads without the rich
    // text ever being written.
    platform::TFormattedText BuildColouredText(const QString &Text, bool ShowProgress);
    void InsertColouredText(const QString &Text);
    void RecolourAfterEdit(const QString &Typed);
    void SetTagTypingAttributes(const QString &Text);
    void SetPlainTypingAttributes();
    // Converts Text and loads it as the whole text of Child's editor (the
    // steps every whole-text load takes: a fresh stream, state 0, the
    // conversion, the load, the stream freed).
    bool LoadColouredText(TMDIChild *Child, const QString &Text, bool ShowProgress);
    // The format of each colour state (0 text, 1 tag, 2 comment).
    TColor StateColor(quint8 State) const;
    quint8 StateStyle(quint8 State) const;
    // Whether A are the attributes of State; where tag and comment formats
    // are alike, they count as comment.
    bool AttributesHaveState(const platform::TCharAttributes &A, quint8 State) const;
    quint8 StateOfAttributes(const platform::TCharAttributes &A) const;

    // ----- Inserting markup (main_edit.cpp) -----------------------------------
    void InsertTagAroundSelection(const QString &BeginText, const QString &EndText, quint8 UndoKind,
                                  bool RememberAsLast, bool NewUndoStep);
    void SaveSelectedText();

    // ----- Editor helpers shared with the dialogs (main_helpers.cpp) ---------
    int GetEditorSelStart();
    void SetEditorSelStart(int Value);
    int GetEditorSelLength();
    void SetEditorSelLength(int Value);
    QString GetEditorSelText();
    // Whether a line break (CR LF) follows the selection: an element that
    // a dialog writes back in its place then needs no line end of its own.
    bool LineBreakAfterSelection();
    QString GetDocumentFileName();
    bool DocumentContains(const QString &Text);
    void MoveCaretToText(const QString &Text, bool AtStart);
    int FindTextBefore(const QString &Text);
    int FindTextAfter(const QString &Text);
    bool SelectBetween(const QString &BeginText, const QString &EndText, bool Inclusive);
    QString GetTextBetween(const QString &BeginText, const QString &EndText);
    bool RemoveFromSelectedText(const QString &BeginText, const QString &EndText, bool Inclusive);
    static QString RemoveBlanksOutsideQuotes(const QString &S);
    void ReplaceSelection(const QString &Text);
    void AddToComboHistory(QComboBox *Combo);
    QString CopyFileToDocumentFolder(const QString &Source);
    QString MakeRelativePath(const QString &Path);
    static QString ColorToHtml(const TColor &Color);
    static TColor HtmlToColor(const QString &S);
    static QString MakePlainName(const QString &S);

    // ----- Projects (main_project.cpp) -----------------------------------------
    // No project: no name, unmodified, no main file, the manager's list empty.
    void InitialiseValeursDuProjet();
    // Reads a project file into the manager's list and makes it the open
    // project; a file that cannot be read leaves the open project as it was.
    void LoadProject(const QString &FileName);
    // Closes the open documents of the project after one question; each
    // through its own close (which asks to save it). False when the user
    // cancelled the close of one: it and the rest stay open.
    bool CloseProjectDocuments();
    // Opens one project file in the editor, or brings it to the front when
    // it is open under that path; false when the caller must stop.
    bool OpenProjectDocument(const QString &FileName);
    // The size in bytes of FileName, 0 when there is no such file.
    int GetFileSize(const QString &FileName);
    // Brings document Child to the front, its tab selected.
    void SelectDocument(TMDIChild *Child);
    // A drag from the project manager's list dropped on the window: each
    // selected file is opened, stopping at the first failure or when the
    // user interrupts.
    void FormDragDrop(QObject *Source);

    // ----- Tag commands and element launchers (main_tags.cpp, main_launchers.cpp)
    // The colour chooser's colour, kept from one choice to the next.
    TColor ColorDialog1Color = QColor(0, 0, 0);
    // Wraps editor line Line in an anchor named Name; -1 does nothing.
    void AddAnchorAtLine(const QString &Name, int Line);
    // A launcher's narrowing: SelectedText := ''; with a selection, the
    // selection and SelectedText become the element of that kind found in
    // it, or, when it is not found, the selection shrinks or stays as the
    // kind says. Ends the pop-up edit command's editor update on every path.
    app::ElementMatch TakeElement(app::ElementKind Kind);
    // The body launcher's reading of the document's BODY tag (when it has
    // attributes) into SelectedText; the selection is not touched.
    bool TakeBodyTag();
    // The selected lines replaced by a list of Kind, in one undo step.
    void ConvertLinesToList(const QString &Kind);
    // Ends the editor update the pop-up edit command holds around its
    // launcher; nothing when none is held.
    void EndCommandUpdate();
    // Whether the pop-up edit command can open the dialog that edits a tag
    // of this upper-case name.
    bool CanEditTag(const QString &TagName) const;

    // ----- Command states (main_commands.cpp) --------------------------------
    void UpdateCommandStates();
    bool ClipboardHasText() const;

    // ----- Document tabs, ruler and character bar (main_tabs.cpp, main_bars.cpp)
    // Pictures of the document tabs: 0 the modified marker.
    TImageList *TabImages = nullptr;
    // Drag of a ruler marker: the mouse X at the press, in the marker.
    int RulerDragStartX = 0;
    bool RulerDragging = false;
    // Appends and selects the tab of a new document, showing the document
    // panels with the first one; returns the tab's index, the window's Tag.
    int AddDocumentTab(const QString &FileName);
    // Removes tab TabIndex before its window goes: the windows behind it
    // move up one place, and the document panels go with the last tab.
    void RemoveDocumentTab(int TabIndex);
    void TabSet2MouseMove(QObject *Sender, int X, int Y);
    void RulerItemMouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void RulerItemMouseMove(QObject *Sender, int X, int Y);
    void RightIndMouseUp(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void StringGrid1MouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void StringGrid1MouseMove(QObject *Sender, int X, int Y);
    void StringGrid1MouseUp(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    // A scroll arrow of the character bar: Kind 3 scrolls right, any other
    // left; AllowChange false when there is nothing on that side.
    void ScrollingWindow2Scrolling(QObject *Sender, bool &AllowChange, int Kind);
    // Shows the character bar's scroll arrows where there is more to see.
    void ShowCharacterArrows();

public Q_SLOTS:
    void TabSet2Change(QObject *Sender);
    void Barredesmarges1Click(QObject *Sender);
    void mnuCarSpeciauxClick(QObject *Sender);
    void StringGrid1DblClick(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);

public:
    // ----- Menus, tool bar and icon bar (main_menus.cpp, main_iconbar.cpp) ---
    // Tool-button pictures: disabled, at rest, under the mouse.
    TImageList *ilDisabled = nullptr;
    TImageList *ilGray = nullptr;
    TImageList *ilHot = nullptr;
    // Pictures of the icon bar's page, and their disabled looks.
    TImageList *ilTabs = nullptr;
    TImageList *ilTabsDisabled = nullptr;
    // Menu pictures, by the items' image index.
    TImageList *ilMenu = nullptr;
    TImageList *ilMenuDisabled = nullptr;
    TImageMenu *ImageMenu = nullptr;
    // The help button at the corner of the menu bar.
    TCaptionButton *CaptionBtnHelp = nullptr;
    // The icon bar's catalogue, and the strip buttons ExplorerButton1..20.
    std::array<TButtonInfo, app::CatalogueSlots> ButtonCatalogue;
    std::array<TFlatButton *, 20> ExplorerButtons{};
    // A tool button by its component name.
    TFlatButton *ToolButton(const QString &Name) const;
    // An icon-bar button's list (right button only): fills PopupMenu for the
    // sender's hint and drops it down under the sender.
    void PopupBtnMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A click in help mode at X, Y of the window: the clicked control's help
    // topic as a pop-up. Nothing for other buttons or without a topic.
    void FormMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Binds every menu shortcut to one dispatcher per key (see main_menus.cpp);
    // run again whenever shortcuts change.
    void RouteShortcuts();
    // The item a menu shortcut runs now: with the editor in focus its pop-up
    // menu's item, else the main menu's; null when none is bound to Key.
    QAction *ShortcutTarget(const QKeySequence &Key) const;

public Q_SLOTS:
    void H1H6Click(QObject *Sender);
    void CaptionBtnHelpClick(QObject *Sender);
    // Custom buttons (main_custom.cpp).
    void Custom1Click(QObject *Sender);
    // The custom-button editor.
    void BtnPersonalCfgClick(QObject *Sender);
    // The style-sheet editor.
    void StyleClick(QObject *Sender);

public:
    // ----- Routines of later concerns, called by name -----------------------
    // Each returns what a caller must see while its concern is not built: no
    // document is opened, nothing is reported as done.
    // A folder named in place of a file (on the command line, handed over,
    // dropped) offers the open dialog in that folder and opens the files
    // chosen there.
    bool OpenDocument(const QString &FileName);
    bool CloseActiveDocument();
    bool SaveActiveDocument(bool AskOverwrite, const QString &FileName);
    void AddRecentFile(const QString &FileName);
    void SetActiveTabCaption(const QString &FileName);
    void EnterDocumentFolder();
    void ActivateTabDocument();
    // The window's title: the product name, and the document in front in
    // brackets ("Tavrion - [path]"); the product name alone with no document.
    void ShowActiveCaption();
    bool IsProjectDocument(const QString &FileName);
    // What a caller does with the live file dialog: Prepare runs before it
    // shows (a start folder, a file type), Read after OK, before it is freed
    // (the preview's picture and size).
    struct FileDialogHooks
    {
        std::function<void(TFileManFrm &)> Prepare;
        std::function<void(TFileManFrm &)> Read;
        // Hooks that open the dialog in Folder (when it names one) with
        // file type FileType (-1 keeps the mode's own).
        static FileDialogHooks StartingIn(const QString &Folder, int FileType = -1);
    };
    // The folder of the document in front (without a trailing separator);
    // empty when no document is open or it has never been saved.
    QString ActiveDocumentFolder() const;
    // The open dialog in Folder; the files chosen there are opened. False
    // when the caller must stop (a file refused, or the user interrupted).
    bool OpenFromFolder(const QString &Folder);
    // Asks for files through the program's file dialog in mode Mode (kept in
    // FileDialogMode), proposing ProposedName: the dialog is created into
    // FileManFrm, shown modally, read and freed. Called while FileManFrm
    // lives (a path helper's save from a browse button), it runs that same
    // form again in the new mode and leaves it to its first caller. On OK the
    // mode's remembered folder (LastFolder or LastResourceFolder) becomes the
    // chosen folder. False when cancelled. Single-file modes give one path;
    // mode 0 gives several.
    bool ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QString &FileName,
                           const FileDialogHooks &Hooks = {});
    bool ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QStringList &Files,
                           const FileDialogHooks &Hooks = {});
    void UpdateCustomMenus();
    void FillButtonCatalogue();
    void UpdateRuler();
    void ApplyMargins();
    // Lets the user save a modified project; false when the user cancelled
    // (or the project could not be saved).
    bool QuerySaveProject(QObject *Sender);
    // The full path of the open project's main file; empty when the project
    // has none (or no project is open).
    QString ProjectMainFile();

    // ----- Preview panel and outside browser (main_preview.cpp, main_browser.cpp)
    // The built-in viewer of the preview panel, made with the window. Its Tag
    // keeps the active viewer's place across a refresh.
    renderer::TFramesetViewer *HTML1 = nullptr;
    // Whether the built-in viewer previews the page: it exists, and it is
    // chosen or there is no browser control.
    bool BuiltInViewerPreviews() const;
    // Empties the preview (when the last document goes, or the panel hides).
    void ClearPreview();
    // The engine that does not preview (the built-in viewer when BuiltIn is
    // false, the browser control when it is true) is hidden and emptied.
    void SetUnchosenEngineAside(bool BuiltIn);
    // Returns once the browser engine's temporary pages asked for are
    // written (they are written in the background, and the engine shown
    // each once it is).
    void WaitForPreviewPages();
    // Each engine fills the panel's height, as wide as the size menu says,
    // centred.
    void SizeBrowserControl();
    void SizeBuiltInViewer();
    // Shows the preview panel's parts as the bar and preview ticks ask (with
    // documents open), and refreshes the preview.
    void ArrangePreviewPanels();
    // The browser control cannot serve (it failed, or its engine died): it
    // goes, the preview hides, and the user is told.
    void BrowserControlFailed();
    // The drag of the preview panel's top edge (the splitter and the title
    // strip): while the left button is held, the panel's height follows the
    // mouse (Y from the dragged part's top) within its bounds. Y = 0 only
    // brings the height back within them.
    void Panel9MouseMove(QObject *Sender, Qt::MouseButtons Buttons, int X, int Y);
    // Closes the tool windows before an outside browser comes to the front.
    void CloseToolWindows();
    // Starts the outside browser Program with the page to show; false (after
    // telling the user) when the program is missing or does not start.
    bool StartBrowser(const QString &Program);

public Q_SLOTS:
    void SpeedButton1Click(QObject *Sender);
    void Voirnavigateur1Click(QObject *Sender);
    void N640Click(QObject *Sender);
    void SpeedButton26Click(QObject *Sender);
    void Options1Click(QObject *Sender);
    void Netscape1Click(QObject *Sender);
    // ----- Preferences (main_prefer.cpp) -------------------------------------
    void Prefer1Click(QObject *Sender);

public:
    // ----- File commands (main_files.cpp, main_recent.cpp) -------------------
    // A new page from the template, after the headers form; FileName is its
    // caption.
    void NewDocument(const QString &FileName);
    // Writes document ChildIndex to the file its caption names (asking for a
    // name while it is untitled).
    void SaveDocument(int ChildIndex);
    void AddRecentProject(const QString &FileName);
    bool FileCanBeRead(const QString &FileName);
    // Opens FileName for writing, creating or emptying it.
    static bool FileCanBeWritten(const QString &FileName);
    // Brings the "LAST MODIFIED: " line of Child's header comment to today.
    void UpdateLastModified(TMDIChild *Child);

    // ----- Find and replace (main_find.cpp, the find window in Recherch) -----
    // ----- and the whole-text rewrites (main_convert.cpp) --------------------
    // Searches the active document for Text (Options: platform::stWholeWord,
    // platform::stMatchCase) and selects what it finds; see the find window
    // for Globally and the search it continues. Unless Quiet, the windows
    // are brought to the front and the find window moved off the match.
    bool FindInDocument(const QString &Text, bool Globally, bool InSelection, bool Quiet, unsigned Options);
    // Replaces every occurrence in the active document (Mode 0; only after
    // the caret unless WholeDocument), in every open document (1) or in the
    // open documents of the project (2); each document changed is one undo
    // step. Reports the number of replacements.
    void ReplaceAll(const QString &FindText, const QString &ReplaceText, int Mode, bool WholeWord,
                    bool CaseSensitive, bool WholeDocument);
    // The entity conversions of a whole text, with the progress gauge; Count
    // receives the number of conversions, 0 when stopped.
    QString ConvertCharsToEntities(const QString &Text, int &Count);
    QString ConvertEntitiesToChars(const QString &Text, int &Count);
    // Whether the open project lists FileName (the same path, letter case
    // included), and how many files it lists.
    bool ProjectContainsFile(const QString &FileName);
    int ProjectFileCount();

public Q_SLOTS:
    // The project commands (main_project.cpp).
    void NouveauProjet1Click(QObject *Sender);
    void OuvrirProjet1Click(QObject *Sender);
    void SauvegarderProjet1Click(QObject *Sender);
    void SauvegarderProjetcomme1Click(QObject *Sender);
    void FermerProjet1Click(QObject *Sender);
    void P4Click(QObject *Sender);
    void Ou1Click(QObject *Sender);
    void Ajouterauprojet1Click(QObject *Sender);
    void Enleverduprojet1Click(QObject *Sender);
    void Gestionnairedeprojet1Click(QObject *Sender);

    void SpeedButton22Click(QObject *Sender);
    void RpterEncore1Click(QObject *Sender);
    void Conversioncaractres1Click(QObject *Sender);
    void Retourverscaractres1Click(QObject *Sender);
    void Compact1Click(QObject *Sender);
    void MnuSupprimerBaliseClick(QObject *Sender);

private:
    // The progress panel in place of the status bar, captioned with a size.
    void ShowGauge(qsizetype Length);
    void HideGauge();
    // A progress function for a rewrite: it moves the gauge, lets the
    // interface breathe every few hundredths of a second, and stops the work
    // when the user asks to interrupt or the program closes.
    std::function<bool(int)> GaugeProgress();
    // Records a whole-text step (undo kind 13) from OldText to NewText in
    // Child and loads NewText into its editor, coloured and modified.
    void LoadRewrittenText(TMDIChild *Child, const QString &OldText, const QString &NewText);
    // The two entity commands.
    void RunEntityConversion(bool ToEntities);

public:
    // ----- Settings (main_settings.cpp) ---------------------------------------
    enum TCloseAction { caNone, caFree };
    // The user's parameters of the command line (the program's own name not
    // included); the first showing opens the documents among them.
    QStringList CommandLine;
    // The shut-down: the project and the documents may be saved (Cancel at
    // either keeps the program running and writes nothing), then the
    // settings are written.
    void FormClose(QObject *Sender, TCloseAction &Action);
    // The settings store's key of this program, and the companion FTP
    // program's key (read only).
    static const QString RegistryKey;
    static const QString FtpRegistryKey;

    // Runs the handler bound to a menu item or button (Sender), by its
    // method name; false when no such handler is built.
    bool RunHandler(const QString &Handler, QObject *Sender);
    // Whether the handler of that name is built.
    bool HasHandler(const QString &Handler) const;

    // Log of hand-over requests received, for tests and the log file named
    // by TAVRION_HANDOVER_LOG.
    const QStringList &HandOverLog() const { return m_handOverLog; }

public Q_SLOTS:
    // Handlers bound by name from the menu layout; each takes its Sender.
    void File1Click(QObject *Sender);
    void TabsChange(QObject *Sender);
    void FormResize(QObject *Sender);
    void MinBtnMouseUp(QObject *Sender);
    void LblResClick(QObject *Sender);
    void PopupMenu6Popup(QObject *Sender);
    void PopBarresPopup(QObject *Sender);
    void MnuWhatisitClick(QObject *Sender);
    void ProductNews1Click(QObject *Sender);
    void FileExitItemClick(QObject *Sender);
    void Barredestatus1Click(QObject *Sender);
    void Barredicone1Click(QObject *Sender);
    // Edit commands (main_edit.cpp).
    void CopyBtnClick(QObject *Sender);
    void CutBtnClick(QObject *Sender);
    void EffacerClick(QObject *Sender);
    void PasteBtnClick(QObject *Sender);
    void Selectionnertout1Click(QObject *Sender);
    void Rpterdernirecommande1Click(QObject *Sender);
    void PopupMenu1Popup(QObject *Sender);
    // Undo and redo (main_undo.cpp).
    void AnnulerBtnClick(QObject *Sender);
    void RefaireBtnClick(QObject *Sender);
    // Recolor Tags (main_colour.cpp).
    void BitBtn1Click(QObject *Sender);
    // Simple tag commands (main_tags.cpp).
    void BoldClick(QObject *Sender);
    void ItaliqueClick(QObject *Sender);
    void SouligneClick(QObject *Sender);
    void AlignLeftClick(QObject *Sender);
    void JustifierClick(QObject *Sender);
    void QuoteClick(QObject *Sender);
    void PreClick(QObject *Sender);
    void PClick(QObject *Sender);
    void BrClick(QObject *Sender);
    void CommentClick(QObject *Sender);
    void H1Click(QObject *Sender);
    void PRE1Click(QObject *Sender);
    void BR1Click(QObject *Sender);
    void PMenu1Click(QObject *Sender);
    void Police71Click(QObject *Sender);
    void CouleurClick(QObject *Sender);
    void ImageRapide1Click(QObject *Sender);
    void Lienexternerapide1Click(QObject *Sender);
    void TitleClick(QObject *Sender);
    // Element launchers (main_launchers.cpp); the launcher of a dialog
    // comes with its dialog.
    void OLsClick(QObject *Sender);
    void Commande1Click(QObject *Sender);
    void BodyClick(QObject *Sender);
    void FontClick(QObject *Sender);
    void HRClick(QObject *Sender);
    void JavaClick(QObject *Sender);
    void ActiveXClick(QObject *Sender);
    // The table editor, and the shadowed box (or the editor on a table
    // selected whole).
    void TableClick(QObject *Sender);
    void Table3dClick(QObject *Sender);
    // The head elements (BASE, META, LINK, ISINDEX) and the spacer.
    void HeadClick(QObject *Sender);
    void SpacerClick(QObject *Sender);
    // The special-character window and the tag reference, each opened or
    // closed by its command.
    void CharSetClick(QObject *Sender);
    void TagsClick(QObject *Sender);
    // The image and form-image dialog, the media dialog (embedded module
    // and background sound) and the marquee dialog.
    void ImgClick(QObject *Sender);
    void EmbedClick(QObject *Sender);
    void MarqueeClick(QObject *Sender);
    // The external link dialog, the internal link dialog (on its new or
    // existing destination page) and the image map editor.
    void ELinkClick(QObject *Sender);
    void IlinkClick(QObject *Sender);
    void MapClick(QObject *Sender);
    // The event dialog as a free script box: a function skeleton for the page.
    void ScriptClick(QObject *Sender);
    // The frameset designer (Insert Frames).
    void FrameClick(QObject *Sender);
    // The JavaScript library on the page of the script chosen, and the
    // JavaScript reference window, shown or closed.
    void JavaScriptsClick(QObject *Sender);
    void ScriptbrefClick(QObject *Sender);
    // Form controls and the FORM tag (main_forms.cpp).
    void ElementsClick(QObject *Sender);
    void FormClick(QObject *Sender);

    // ----- Help, about box, tip of the day and launchers (main_help.cpp) -----
    // Help contents of the main help file (AideBtn, Contenu1).
    void AideBtnClick(QObject *Sender);
    // The contents of the HTML reference, the JavaScript reference and the
    // predefined applets' help.
    void RfrenceHTML1Click(QObject *Sender);
    void RfrenceJavascript1Click(QObject *Sender);
    void Aidesurlesappletsprdfinis1Click(QObject *Sender);
    // Help on the tag under the caret (Aidesurlacommande1, F1 in the editor):
    // its topic of the HTML reference, else a keyword search there, else the
    // main help's contents.
    void Contenu1Click(QObject *Sender);
    void HelpAboutItemClick(QObject *Sender);
    void Astucedujour1Click(QObject *Sender);
    // Starts the companion FTP program (BtnFTPStart, mnuStartFTP).
    void BtnFTPStartClick(QObject *Sender);

    // File commands (main_files.cpp, main_recent.cpp).
    void FileNewItemClick(QObject *Sender);
    void FileOpenItemClick(QObject *Sender);
    // The file manager: the file dialog in its browsing mode.
    void ExplorerbtnClick(QObject *Sender);
    void FileSaveItemClick(QObject *Sender);
    void FileSaveAsItemClick(QObject *Sender);
    void SauverTout1Click(QObject *Sender);
    void SpeedButton7Click(QObject *Sender);
    void FermerTouslesFichiers1Click(QObject *Sender);
    void ReouvrirFichier1Click(QObject *Sender);
    void L1Click(QObject *Sender);
    void Importationdefichier1Click(QObject *Sender);
    void SpeedButton21Click(QObject *Sender);

public:
    // ----- Help, about box, tip of the day and launchers (main_help.cpp) -----
    // The path of a help file of the program folder ("help/refer.hlp").
    static QString HelpFilePath(const char *Name);
    // The tip of the day (the menu command, and the start without files).
    void ShowTipOfTheDay();

Q_SIGNALS:
    void handOverReceived(const QString &Request);
    void shortcutDispatched(QAction *Item);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void closeEvent(QCloseEvent *event) override; // FormClose (main_settings.cpp)
    void changeEvent(QEvent *event) override;

private:
    void BuildLayout();
    void BuildDocumentBars();
    // The keys of the document windows themselves: Ctrl+F4 and Ctrl+F6.
    void BuildDocumentWindowKeys();
    // Menus, tool bar and icon bar.
    void BuildToolBar();
    void BuildIconBar();
    void SetMenuCaptions();
    void SetMenuShortcuts();
    void RunShortcut(const QKeySequence &Key);
    bool EditorHasFocus() const;
    QHash<QString, QAction *> m_shortcutRoutes;
    QObject *m_shortcutFunnel = nullptr; // hands the keys of the items and routes to RunShortcut
    void SetPanel3Height(bool WithRuler);
    void LoadImageLists();
    void BuildMenus();
    QMenu *BuildMenu(QWidget *Owner, const struct MenuBuildSource &Source);
    void BindAction(QAction *Action, const QString &Handler);
    void Image2MouseDown();
    void Image2MouseUp();
    void LogHandOver(const QString &Line);
    // Preview panel: its buttons, the engine following the panel's size, the
    // drag of the splitter.
    void SetUpPreviewPanel();
    void SetPreviewHeight(int Height);
    void ReplaceBusyBrowserControl();
    // The engine's page of the document in front, written in the background
    // and then shown; ShowEmptyEnginePage empties the page the same way.
    void ShowEnginePage(const platform::TTextStore &Text, const platform::TextFormat &Format);
    void ShowEmptyEnginePage();
    void NavigateEngine(const QUrl &Url);

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    std::unique_ptr<platform::InputBlocker> m_blocker;
    int m_busyDepth = 0;
    QStringList m_handOverLog;
    bool m_shown = false;
    QString m_title; // the title ShowActiveCaption gave
    bool m_settingTitle = false;
    bool m_caretShowQueued = false; // a ShowCaretPositionLater is on its way
    bool m_draggingTitle = false;
    bool m_documentCommandsOn = true; // the document-command group is enabled (until the first refresh)
    platform::EditorUpdateLock *m_commandUpdate = nullptr; // held by the pop-up edit command
    // File commands and settings.
    TMDIChild *AddChildWindow(const QString &Caption);
    void SetRecentItems(const char *Prefix, const char *Menu, int Count, const QString &FileName);
    bool SaveDocumentText(TMDIChild *Child, const QString &FileName);
    bool RunSaveAs();
    bool ReloadFromFile(TMDIChild *Child);
    // Projects: the manager window (created when first needed), and the
    // project file written under ProjectFileName (false, after telling the
    // user, when it could not be).
    TGestionFrm *ProjectManager();
    bool WriteProjectFile();
    void ReadSettings();
    void WriteSettings();
    void OpenHandedFiles();
    QStringList m_handedFiles; // handed over by later starts, opened in turn
    bool m_openingHandedFiles = false;
};

// The one main window.
extern TMainForm *MainForm;

// A colour button's double click: the colour chooser opens on Start; a colour
// chosen is kept by the main window as the chooser's last colour and shown by
// Button. False when cancelled.
bool ChooseButtonColour(TColorPickButton *Button, const QColor &Start);
