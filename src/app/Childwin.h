#pragma once

#include "platform/DocumentFile.h"
#include "platform/RichEdit.h"

#include <QString>
#include <QWidget>

// One step of a document's undo ring.
struct TUndo
{
    quint8 Kind = 0;
    qint32 Position = 0;
    QString Text;
    qint32 Position2 = 0;
    QString Text2;
    TUndo *Next = nullptr; // newer; the newest record's Next is the oldest
    TUndo *Prev = nullptr; // older; the oldest record's Prev is the newest
};

// A document window: one open file, shown in the main window's document
// area, with its rich-edit control Memo1 and its undo ring.
//
// The implementation is spread over Childwin.cpp (window, mouse, changes),
// Childwin_keys.cpp (the keyboard), Childwin_colour.cpp (colouring as the
// user types) and Childwin_undo.cpp (the undo writer).
class TMDIChild : public QWidget
{
    Q_OBJECT
public:
    explicit TMDIChild(QWidget *Parent = nullptr);
    ~TMDIChild() override;

    platform::TRichEdit *Memo1 = nullptr;

    // The document's full path, or its bare name while untitled.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &Caption) { setWindowTitle(Caption); }

    // The document's index in the main window's tab bar.
    int Tag = 0;

    // The encoding and line-end style of the document's file, kept for
    // writing it back; a new document is UTF-8 with CR LF.
    platform::TextFormat FileFormat;

    // ----- Fields -----------------------------------------------------------
    platform::TShiftState LastShift = 0;
    TUndo *UndoHead = nullptr;
    TUndo *UndoCurrent = nullptr;
    quint8 UndoFlag = 0;
    quint8 UndoCount = 0;
    quint8 LastUndoKind = 0; // 1 Backspace, 2 Enter, 3 Delete, 5 typing, 6 overwrite typing
    bool TrackChanges = true;
    int MouseDownPos = 0;
    bool HasSelection = false;
    bool NotifyChanges = true;
    bool BackspaceAsDelete = false;
    QString TextWindow;

    // ----- Handlers -----------------------------------------------------------
    void FormCreate();
    void FormClose();
    void FormResize();
    void FormKeyDown(int &Key, platform::TShiftState Shift);
    void FormKeyUp(int &Key, platform::TShiftState Shift);
    void Memo1KeyDown(int &Key, platform::TShiftState Shift);
    void Memo1KeyPress(QChar &Key);
    void Memo1KeyUp(int &Key, platform::TShiftState Shift);
    void Memo1MouseDown(Qt::MouseButton Button, platform::TShiftState Shift, int X, int Y);
    void Memo1MouseMove(platform::TShiftState Shift, int X, int Y);
    void Memo1SelectionChange();
    void Memo1Change();

    // ----- Colouring as the user types ----------------------------------------
    // The characters at Position + Count up to Position + |Count| - 1 (Count
    // negative), one per position: the two positions of a line break read
    // CR and LF; positions outside the text read as #0.
    QString ReadTextWindow(int Position, int Count) const;
    int OffsetToPreviousText() const;
    void SetTypingColours();
    void ColourRange(quint8 State, int Start, int Length);
    void RecolourFromCaret(quint8 State);
    void RecolourToCommentBoundary();
    // Checks the colours of what the editor's change watch saw change, and
    // of the text after it, against the colour states, and mends those that
    // differ. Run at the end of every edit whose colouring is meant to be
    // that of a whole load: keys, drops, insertions at the caret, undo.
    void RecolourChanges();

    // ----- Undo ring -------------------------------------------------------------
    void AddUndoRecord(const QString &Text, const QString &Text2, quint8 Kind);
    bool CanUndo() const;
    bool CanRedo() const;
    // Frees every record of the ring.
    void ClearUndoRing();

protected:
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    // Colouring helpers.
    bool HasStateAttributes(quint8 State) const;
    void CutAndReinsert(int Start, int End, quint8 State);
    void TypingRules(QChar &Key);
    // Records a typed character for undo (runs of typing extend one record);
    // returns the text it replaced.
    QString RecordTyped(QChar Key);
    void EnterRules(const QString &Before, const QString &After, int S);
    void BackspaceStateRule(const QString &Before, const QString &Deleted, int S);
    void RecolourAfterDeletion();
    // The recolouring after Removed was taken away at the caret.
    void RecolourAfterRemoval(const QString &Removed);
    bool RecolourFormedComment(const QString &Before, const QString &After, int S);
    bool RecolourBrokenOpener(const QString &Left, const QString &Deleted, const QString &Right, int S);
    bool RecolourBrokenCloser(const QString &Left, const QString &Deleted, const QString &Right, int S);
    void RecolourAfterDrag();
    void SetTypingState(quint8 State);
    // Keys.
    bool RunContinues(quint8 Marker) const;
    void WordDeleteRight();

    bool m_closeAllowed = false;
    QString m_backspaceDeleted; // what the last Backspace removed

public:
    // Lets the program close the window without asking (after the close
    // question was answered).
    void AllowClose() { m_closeAllowed = true; }
};
