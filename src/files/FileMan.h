#pragma once

// The program's own open and save dialog. The caller sets the mode (see
// TFileManFrm::ModeInfo for the sixteen modes), creates the form, may put a
// proposed name into FileNameCombo, shows it modally and, on OK, reads the
// result: one full path in FileNameCombo's text, or in mode 0 one path per
// chosen file in FileNameCombo's items (the text empty); mode 12 (browsing
// only) gives no result.

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QStringList>

class QComboBox;
namespace platform {
class DialogScript;
}
class QLabel;
class QPushButton;
class QToolButton;
class QFrame;
class QProgressBar;
class TMediaPlayer;
class TGifAnimation;
class TPictureBox;
class TShellCombo;
class TShellList;
class TShellTree;
class QHBoxLayout;
class QMenu;
class QAction;
namespace renderer {
class TFramesetViewer;
}

// Whether Name matches Mask by the wildcard rules of the file dialog: "*"
// any run of characters, "?" any one character, everything else itself. The
// caller lowers the case of both. Runs in linear time: one backtrack point,
// the last star met.
bool MatchesMask(const QString &Name, const QString &Mask);

class TFileManFrm : public QDialog
{
    Q_OBJECT

public:
    // Mode: the dialog's mode; DocumentFolder and ResourceFolder: the
    // remembered folders a mode starts in.
    TFileManFrm(QWidget *Parent, quint8 Mode, const QString &DocumentFolder, const QString &ResourceFolder);
    ~TFileManFrm() override;

    // Reads the mode and prepares the form; may run again on a live form.
    void FormCreate();
    // Rebuilds Masks from the typed pattern or the chosen type; Refresh
    // fills the list again.
    void ApplyFileFilter(bool Refresh);
    // Full path of list item Index (empty for a virtual item).
    void GetItemPath(int Index, QString &Path) const;

    void OKBtnClick(QObject *Sender);
    void CancelBtnClick(QObject *Sender);
    void Button3Click(QObject *Sender);
    void UpOneLevelSpdBtnClick(QObject *Sender);
    void FileTypeComboChange(QObject *Sender);
    // Enter in the file-name box: OK for a plain save name, else the typed
    // pattern or path is applied.
    void FileNameComboEnter();
    // The folder a dialog starts in when its mode remembers none: the
    // active document's folder, else the user's home folder.
    static QString DefaultStartFolder();
    // "n item(s) found, m selected".
    void UpdateStatus();

    // Shows or hides the preview and properties panels from their buttons,
    // then brings the preview and the properties up to date.
    void UpdateViewPanels();
    void ShowPreview();
    void ShowProperties();
    // The selection moved: the preview follows when it shows another file.
    void SelectionChanged();
    // The text a preview panel shows when it has no picture.
    QString PreviewCaption() const;
    // The picture on show: a GIF's first frame, else the still picture;
    // null when none is shown.
    QImage PreviewPicture() const;

    // modes and result
    //   0  open documents (several at once)     8  a video or VRML file
    //   1  a page to link to                    9  a text or page to import
    //   2  the browser program                 10  a project
    //   3  save a document                     11  a Java class
    //   4  save a project                      12  browse files (no result)
    //   5  a picture                           13  a page or a picture
    //   6  a sound, VRML or video file         14  a style sheet
    //   7  a sound                             15  save a style sheet
    // Each mode has its file types (from the string table), its captions, and
    // says which remembered folder it starts in and updates on OK.
    struct ModeInfo
    {
        int filter;          // string number of the type list (0: none)
        int filter2;         // a second list joined to the first (0: none)
        bool multi;          // several files at once
        bool save;           // a save mode
        bool lastType;       // the last type is chosen at first
        int okCaption;       // string number of the OK button
        const char *caption; // window caption
        enum Folder { None, Documents, Resources } remembers; // which remembered folder OK updates
        Folder startsIn;
        int helpContext;     // topic of the help button
    };
    // The mode's entry; a value of 16 or more has no type list.
    static const ModeInfo &ModeOf(int Mode);
    // The filter text of a mode (joined lists for modes 12 and 13).
    static QString ModeFilter(int Mode);
    // The file types of a filter text ("desc|masks|desc|masks"): descriptions
    // and their masks, pair by pair; a last description without masks is
    // dropped.
    static void SplitFilter(const QString &Filter, QStringList &Descriptions, QStringList &Masks);
    // A save-mode name made complete as OK does: a name that is empty, or
    // nothing but an extension, gives an empty result; a full path is taken
    // whole, any other from Folder; a name without an extension gets the
    // type's: mode 4 ".proj", mode 15 ".css", mode 3 by type index (0 and 1
    // ".html", 2 ".htm", 3 ".shtml", 4 ".css", 5 ".asp", 6 ".cfm", 7 none).
    static QString CompleteSaveName(int Mode, const QString &Name, const QString &Folder, int TypeIndex);
    // Before the form shows: the folder it opens in (when it exists) and the
    // file type chosen (when in range).
    void StartIn(const QString &Folder, int FileType);
    // Answers the form from a test's script instead of showing it: a file
    // answer goes into the live form, as a typed name in the save modes,
    // else as the selection of the list (a file the list does not show is
    // typed in), and OK is pressed; while the form stays open (an invalid
    // name, nothing chosen) the next answer is taken. A cancelled or missing
    // answer cancels. Gives the modal result.
    int AnswerFromScript(platform::DialogScript &Script);
    // The rows of the list's selected items, in list order (a click in the
    // list selects an item's first column only).
    QList<int> SelectedRows() const;
    // A drag out of the list begins or ends; a drag that ends on the main
    // window (which a modal form keeps from taking drops) is handed to it.
    void ListDragStarted();
    void ListDragEnded(bool Accepted);
    // Enter (or the keypad's Enter) in the list: on a file it does what a
    // double-click does; false when the list is to take the key (a folder
    // is entered, a label edited).
    bool ListEnterPressed();

    quint8 Mode = 0;
    QString DocumentFolder;  // remembered folders given by the caller
    QString ResourceFolder;

    TShellCombo *FolderCombo = nullptr;
    QToolButton *UpOneLevelSpdBtn = nullptr;
    TShellList *FilesListView = nullptr;
    QComboBox *FileNameCombo = nullptr;
    QComboBox *FileTypeCombo = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *Button3 = nullptr;
    QLabel *StatusBar = nullptr;
    QToolButton *PreviewSpdBtn = nullptr;
    QToolButton *PropertiesSpdBtn = nullptr;
    QFrame *ViewsPanel = nullptr;
    QLabel *ViewsCaption = nullptr;
    TPictureBox *PictureView = nullptr;
    TGifAnimation *GIFImage = nullptr;
    renderer::TFramesetViewer *FrameViewer1 = nullptr; // pages and text files
    QFrame *PropertiesPanel = nullptr;
    QLabel *DimHead = nullptr;
    QLabel *DimensionsLabel = nullptr;
    QLabel *SizeLabel = nullptr;
    QLabel *DateLabel = nullptr;
    QString PreviewPath;    // the file on show; "~" while loading
    QString PreviewItem;    // the path of the item the preview belongs to

    QStringList Masks;      // lower-case masks items must match (empty: all)
    QStringList TypeMasks;  // per file type, its masks
    QString ChosenPath;
    QString StartFolder;
    QString CurrentFolder;  // the list's folder at OK, with a trailing separator
    bool FilterBusy = false;
    bool DraggingFiles = false;
    bool NameTyped = false; // a name was typed after the last choice in the list
    int ItemCount = 0;

    // tool buttons, tree and popup
    QToolButton *LargeIconsSpdBtn = nullptr;
    QToolButton *SmallIconsSpdBtn = nullptr;
    QToolButton *ListSpdBtn = nullptr;
    QToolButton *DetailsSpdBtn = nullptr;
    QToolButton *NewFolderSpdBtn = nullptr;
    QToolButton *FoldersSpdBtn = nullptr; // shares a group with PreviewSpdBtn
    QToolButton *SpeedButton1 = nullptr;  // the image or sound bank
    TShellTree *FolderTree = nullptr;     // made on first use, lives with the form
    QMenu *LvPopup = nullptr;
    QObject *ToolKeys = nullptr;          // hands the list's and tree's keys to the form
    QAction *LargeIcons1 = nullptr;
    QAction *SmallIcons1 = nullptr;
    QAction *List1 = nullptr;
    QAction *Details1 = nullptr;
    QAction *Paste1 = nullptr;
    QAction *Folder1 = nullptr;
    QAction *Properties1 = nullptr;
    QString ImagesFolder;                 // the banks (the main window's when there is one)
    QString SoundsFolder;
    QStringList DeleteList;               // paths Effacer deletes
    QString FirstDeletePath;
    int FirstDeleteIndex = -1;
    bool PreviewBusy = false;
    Qt::KeyboardModifiers ShiftState;     // of the last key or left press in the list or tree
    // Adds the tool buttons to Bar and builds the popup (form building).
    void BuildToolButtons(QHBoxLayout *Bar);
    // Buttons as a new mode wants them: views on List, tree up, the bank
    // button shown when the mode has a bank folder.
    void SetupToolButtons();
    // The view style (0 large icons, 1 small icons, 2 list, 3 details).
    void ViewStyleClick(int Style);
    // The preview and folders buttons: at most one down; the tree fills the
    // preview area while its button is down.
    void PreviewSpdBtnClick(QObject *Sender);
    void NewFolderSpdBtnClick(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void LvPopupPopup();
    void Paste1Click(QObject *Sender);
    void Properties1Click(QObject *Sender);
    // The tree's selection moved: the properties are emptied.
    void FolderTreeChange();
    // Shift+Delete: the selected items, or the tree's folder, go for good
    // once the user says Yes. True when everything asked for went.
    bool DeleteSelection();
    bool DeleteTreeFolder();
    // Deletes DeleteList for good after asking; false when the user said No
    // or something was left.
    bool Effacer();
    // The bank folder of the mode; empty when it has none.
    QString BankFolder() const;
    // First showing: mode 12 opens with the folder tree.
    void FormShowTools();

    // find panel and previews
    QFrame *FindPanel = nullptr;
    QComboBox *TextCombo = nullptr;      // text or property the files must hold
    QComboBox *ModifiedCombo = nullptr;  // last modified: yesterday ... anytime
    QPushButton *FindNowBtn = nullptr;
    QPushButton *NewSearchBtn = nullptr;
    TMediaPlayer *MediaPlayer1 = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QDateTime DateFrom;  // bounds of the date criterion, both inclusive
    QDateTime DateTo;
    // When valid, the day the date criterion takes for today.
    static inline QDate FixedToday;
    // The bounds of the date criterion's item Index (0 yesterday .. 6
    // anytime, which gives two null bounds), weeks running Monday to Sunday.
    static void DateRange(int Index, const QDate &Today, QDateTime &From, QDateTime &To);
    // True when Text (any case) is in FileName, or when FileName is a page
    // or a text file holding it; a file that cannot be read holds nothing.
    static bool FileContainsText(const QString &FileName, const QString &Text);
    // Whether the file at Path passes the date and text criteria.
    bool MeetsFindCriteria(const QString &Path) const;
    void ModifiedComboChange(QObject *Sender);
    // Moves to a typed folder or path, else filters by the typed pattern.
    void FindNowBtnClick(QObject *Sender);
    void NewSearchBtnClick(QObject *Sender);
    // Empties the criteria (the form is prepared again).
    void ResetFindPanel();
    // Load progress of a picture or a GIF: 1 to go on, 0 (the selection
    // moved away) to stop.
    int ImageProgress(int Percent);
    void BuildFindPanel();

private:
    bool m_selectionPending = false; // a selection change waits for the list's refresh
    bool IsSaveMode() const { return Mode == 3 || Mode == 4 || Mode == 15; }
    void BuildForm();
    void BuildViews();
    QString SelectedPath() const;
    void ListDblClick(bool &Handled);
    void ListPressed();
    void FillComplete();
    // Text made a full path from the list's folder (kept as typed when
    // absolute); empty for a relative text without a folder.
    QString TypedPath(const QString &Text) const;
    // OK or Enter on a typed name in an open mode: a pattern or a folder is
    // followed, an existing file chosen, anything else said not to exist.
    void OpenTypedName(const QString &Text);
    void TakeTypedFile(const QString &Path);
    void SayMissing(const QString &Path);
    static void EnterFolder(const QString &Folder);
};

extern TFileManFrm *FileManFrm;
