#pragma once

// The project manager: a small tool window over the main window that lists
// the files of the open project with their folder, date and size. It marks
// the main file, adds files through the program's file dialog or dropped
// from other programs, removes them, opens them in the editor and saves the
// project. The list is the project's file list: one row per file, in the
// order of the project file.
//
// A row of TreeView1 (columns in order):
//   0 Name   the file name without folder; ImageIndexRole 1 marks the main
//            file, 0 every other file;
//   1 Path   the folder with its trailing separator, letters as given;
//   2 Date   the file's last-write time as text (locale's short date and
//            long time);
//   3 Size   the size in bytes, decimal.
// The full path of a row is always Path + Name.

#include "files/shell/ShellTreeList.h"

#include <QSet>
#include <QWidget>

#include <memory>

class QAction;
class QFileInfo;
class QFrame;
class QMenu;
class QMimeData;
class QStandardItem;
class QToolButton;
class TImageList;
class TMainForm;

class QLabel;
class QStatusBar;

// The list of the project manager: a drag source for the main window (a
// drag of its selected rows) and a target for files dropped from other
// programs.
class TGestionList : public TShCustomListView
{
    Q_OBJECT

public:
    explicit TGestionList(QWidget *Parent = nullptr);

    // The Tag of the list: 1 while an open of the selected files runs.
    int Tag = 0;

    // Key presses (Insert adds, Delete removes) and drags go to these.
    std::function<bool(QKeyEvent *Event)> OnKeyDown;
    std::function<void(const QStringList &Files)> OnFilesDropped;
    // Called when a drag of the list's rows ends; Dropped when a target took it.
    std::function<void(bool Dropped)> OnEndDrag;
    // Whether a left-button press may start a drag.
    std::function<bool()> CanStartDrag;
    // A mouse button pressed on the list.
    std::function<void(Qt::MouseButton Button)> OnMouseDown;

    // The format of a drag of the list's rows: their full paths, one a line.
    static const QString DragFormat;
    // The full paths of the selected rows, in list order.
    QStringList SelectedPaths() const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool KeyDownHook(QKeyEvent *Event) override;
    void BeginDrag(Qt::MouseButton Button, Qt::DropActions Actions,
                   const std::function<void(Qt::DropActions)> &Default) override;
    bool DragHook(QEvent *Event) override;
};

// The refusals of TGestionFrm::AddFile over one batch (a project loaded,
// files dropped or chosen together): each kind is told once, after the
// batch, naming the first file it refused.
class TAddRefusals
{
public:
    // Keeps Text as the message of kind StringNumber unless that kind has one.
    void Refuse(int StringNumber, const QString &Text);
    // Shows the messages, in the order their kinds were first met.
    void Tell() const;

private:
    QList<QPair<int, QString>> m_messages;
};

class TGestionFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TGestionFrm(QWidget *Parent = nullptr);
    ~TGestionFrm() override;

    // ----- Components -------------------------------------------------------
    QFrame *Panel2 = nullptr; // the tool strip
    QToolButton *SpeedButton1 = nullptr; // mark as main file
    QToolButton *SpeedButton3 = nullptr; // remove
    QToolButton *SpeedButton4 = nullptr; // open the selected files
    QToolButton *SpeedButton2 = nullptr; // add
    QToolButton *SpeedButton5 = nullptr; // open all
    QFrame *Bevel1 = nullptr;
    QToolButton *LargeBtn = nullptr;
    QToolButton *SmallBtn = nullptr;
    QToolButton *ListBtn = nullptr;
    QToolButton *DetailsBtn = nullptr;
    QFrame *Panel1 = nullptr; // client area
    TGestionList *TreeView1 = nullptr;
    QStatusBar *NomProjetPnl = nullptr; // one panel, its text cut at the window's edge

    QMenu *PopupMenu1 = nullptr;
    QAction *Maitre1 = nullptr;
    QAction *Enlever1 = nullptr;
    QAction *Ouvrir1 = nullptr;
    QAction *Ouvrirtouslesfichiers1 = nullptr;
    QAction *Ajouter1 = nullptr;
    QAction *Sauverprojet1 = nullptr;
    QAction *Sauvegarderprojetcomme1 = nullptr;

    TImageList *LargeImages() const { return m_largeImages.get(); }
    TImageList *SmallImages() const { return m_smallImages.get(); }

    // ----- The project's items --------------------------------------------------
    int Count() const;
    QString ItemName(int Index) const;   // column 0
    QString ItemFolder(int Index) const; // column 1
    QString ItemDate(int Index) const;   // column 2
    QString ItemSizeText(int Index) const; // column 3
    int ItemImageIndex(int Index) const; // 1: the main file
    void SetItemImageIndex(int Index, int ImageIndex);
    // Folder + name.
    QString ItemPath(int Index) const;
    // The full paths in list order.
    QStringList ItemPaths() const;
    // The row of the item whose full path equals Path exactly (after both
    // are cleaned); -1 when there is none.
    int IndexOfPath(const QString &Path) const;

    // Appends one item (image 0) and marks the project modified; refuses,
    // with its message, a file already in the list (same name and folder) or
    // of a type the program does not open: then -1. With Refusals the
    // message goes there instead, to be told once after a batch. The status
    // text and the main-file index are left alone.
    int AddFile(const QString &Name, const QString &Folder, qint64 Size, const QString &Date,
                TAddRefusals *Refusals = nullptr);
    // Adds the file at Path with its size and date read from the disk.
    int AddPath(const QString &Path, TAddRefusals *Refusals = nullptr);
    // Whether an item's full path equals Path exactly (after both are
    // cleaned); the same test as IndexOfPath, without the search.
    bool ContainsPath(const QString &Path) const;
    // The refusal of a file named Name that is in the list already.
    static QString AlreadyIncludedText(const QString &Name);
    // Deletes item Index; the project becomes modified, the status text is
    // rebuilt and the main-file index follows the mark.
    void RemoveFile(int Index);
    // Deletes every item (no other state is changed).
    void Clear();
    // The first item carrying the main-file mark; -1 when none.
    int MainFileIndex() const;
    // Puts the main-file mark on item Index alone (-1: on none).
    void SetMainFile(int Index);

    // Selection (row numbers in list order).
    QList<int> SelectedIndexes() const;
    void SetSelected(int Index, bool Selected);
    void ClearSelection();

    // The status bar's text.
    QString StatusText() const;
    void SetStatusText(const QString &Text);
    // The project (its file's path, or "Unnamed project"), ", ", the count
    // and " File(s)"; after a removal one more blank before " File(s)".
    void UpdateStatusText(bool AfterRemoval = false);

    // Sorts the list by column Column (ascending; the size as a number, the
    // others as text ignoring case); the main-file index follows the mark.
    void SortByColumn(int Column);
    // Ordering of two rows by Column: negative, 0, positive.
    int CompareItems(int Row1, int Row2, int Column) const;

    // The view style of the list (through the four view buttons).
    TViewStyle ViewStyle() const;

    // Whether a left-button press may start a drag.
    bool DragArmed() const { return m_dragArmed; }

    // Where a window of the stored bounds shows on a screen of ScreenSize:
    // at least 4 pixels of it stay on the screen.
    static QRect RestoredBounds(const QRect &Stored, const QRect &Screen);
    // Where a window of Size first shows: beside the main window Main (on
    // its right, else its left) when Screen has room there, else inside
    // Documents (the main window's document area) at its bottom right,
    // clear of the menus, bars and tabs; always on Screen.
    static QRect FirstBounds(const QSize &Size, const QRect &Main, const QRect &Documents, const QRect &Screen);

public Q_SLOTS:
    // Handlers (each takes its Sender).
    void BitBtn3Click(QObject *Sender);    // mark or unmark the main file
    void BitBtn2Click(QObject *Sender);    // remove the selected items
    void BitBtn1Click(QObject *Sender);    // add through the file dialog
    void TreeView1DblClick(QObject *Sender); // open the selected files
    void SpeedButton5Click(QObject *Sender);
    void Ouvrirtouslesfichiers1Click(QObject *Sender);
    void Sauverprojet1Click(QObject *Sender);
    void Sauvegarderprojetcomme1Click(QObject *Sender);
    void LargeBtnClick(QObject *Sender);
    void PopupMenu1Popup(QObject *Sender);
    void TreeView1ColumnClick(int Column);

public:
    // Files dropped from other programs: those of the accepted types are
    // added, the others skipped silently.
    void AddDroppedFiles(const QStringList &Files);

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    void FormCreate();
    void FormShow();
    void FormHide();
    bool TreeView1KeyDown(QKeyEvent *Event);
    void TreeView1EndDrag(bool Dropped);
    void AfterAdding();
    QStandardItem *Cell(int Row, int Column) const;

    // The cleaned full paths of the items, for the duplicate test.
    const QSet<QString> &PathSet() const;
    mutable QSet<QString> m_paths;

    QLabel *m_statusPanel = nullptr;
    std::unique_ptr<TImageList> m_largeImages;
    std::unique_ptr<TImageList> m_smallImages;
    bool m_dragArmed = false;
};

extern TGestionFrm *GestionFrm;

// The date text of a project item: the file's last-write time with the
// locale's short date and long time; empty when the file does not exist.
QString ProjectFileDateText(const QString &Path);
QString ProjectFileDateText(const QFileInfo &Info);
// The size in bytes of the file at Path; 0 when it does not exist.
qint64 ProjectFileSize(const QString &Path);
