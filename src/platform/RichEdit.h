#pragma once

#include "platform/CharFormat.h"
#include "platform/CharRuns.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <functional>
#include <vector>

class QMenu;
class QTimer;

// The rich-edit control of the document windows.
//
// Positions are character positions from 0 in which a line break counts as
// two characters, CR and LF, as the program's rules expect; a position
// between the two halves of a break stands for the break's start. Lines are
// display lines: with word wrap on, a paragraph that wraps is several lines.
// The text holds any character except the three that Qt's text document
// uses for its own structure (U+2029, U+FDD0 and U+FDD1), which become line
// breaks.
//
// Each character carries a format (colour, bold, italic, and optionally a
// font name and size). The formats are kept beside the text and given to
// the display block by block as blocks come into view, so that loading a
// large coloured text costs little more than loading its characters.
//
// The control has no undo of its own and never overwrites by itself. Keys
// reach the program first, as the old platform delivered them: OnKeyDown
// with the virtual key (setting Key to 0 stops it; a key stopped there gives
// no character, but for Backspace), then the control's own action for the
// key (caret moves; Delete and Backspace delete here), then OnKeyPress with
// the character it types (setting it to 0 stops it) and the control's own
// action for the character; OnKeyUp on release. Shortcuts of the main window's menus (Ctrl+Z, Ctrl+X and the
// others) are left to the menus.
namespace platform {

using TShiftState = quint8;
enum : TShiftState {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};

// Virtual key codes, as the old platform numbered them.
enum TVirtualKey : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F2 = 113,
    VK_F3 = 114,
    VK_F4 = 115,
    VK_F5 = 116,
    VK_F6 = 117,
    VK_F7 = 118,
    VK_F8 = 119,
    VK_F9 = 120,
    VK_F10 = 121,
    VK_F11 = 122,
    VK_F12 = 123,
};

// Options of FindText.
enum TSearchOption : unsigned { stWholeWord = 1, stMatchCase = 2 };

class TRichEditLayout;

class TRichEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *Parent = nullptr);
    ~TRichEdit() override;

    // ----- Text ----------------------------------------------------------
    QString Text() const;              // line breaks as CR LF
    int TextLength() const;            // in positions
    QString TextRange(int Start, int End) const;
    // The character at Position: '\r' and '\n' for the two positions of a
    // break, a null character outside the text.
    QChar CharAt(int Position) const;
    void ClearAll();

    // ----- Selection (EM_EXGETSEL, EM_EXSETSEL) --------------------------
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int Position);    // collapses the selection there
    void SetSelLength(int Length);     // from SelStart, caret at the end
    void SetSel(int Start, int Length);
    QString SelText() const;           // EM_GETSELTEXT
    // EM_REPLACESEL: the text replaces the selection in the typing format;
    // the caret ends after it. "\r\n", "\r" and "\n" each make one break.
    void ReplaceSel(const QString &Text);
    void ClearSel();                   // WM_CLEAR

    // ----- Lines (display lines when word wrap is on) --------------------
    int LineCount();
    int LineFromChar(int Position);    // EM_EXLINEFROMCHAR
    int LineIndex(int Line);           // EM_LINEINDEX; -1 stands for the caret's line
    int LineLength(int Position);      // EM_LINELENGTH of the line holding Position
    QString Line(int Line);            // EM_GETLINE, without the break
    int FirstVisibleLine();            // EM_GETFIRSTVISIBLELINE

    // ----- Search (EM_FINDTEXT) -------------------------------------------
    // The first occurrence of Text starting within [Start, End) and ending by
    // End; -1 when there is none.
    int FindText(const QString &Text, int Start, int End, unsigned Options) const;

    // ----- Character formats ---------------------------------------------
    // With a selection: the format of its first character. Without: the
    // typing format, which is the one last set without a selection, or else
    // the format of the character before the caret (of the first character
    // at the start of the text).
    TCharAttributes SelAttributes() const;
    void SetSelAttributes(const TCharAttributes &Attributes);
    // Sets colour and style only, keeping each character's font.
    void SetSelColorStyle(const QColor &Color, quint8 Style);
    TCharAttributes AttributesAt(int Position) const;
    // Calls Visit(Start, Length, Attributes) for each stretch of one format
    // within [Start, End); the two positions of a line break share its format.
    void ForEachFormat(int Start, int End,
                       const std::function<void(int, int, const TCharAttributes &)> &Visit) const;
    // Gives Length characters from Start the colour and style, keeping each
    // one's font; the caret, the selection and the typing format stay.
    void SetRangeColorStyle(int Start, int Length, const QColor &Color, quint8 Style);
    // The format new text takes when nothing else is said.
    void SetDefaultAttributes(const TCharAttributes &Attributes);

    // ----- Rich text ------------------------------------------------------
    // Replaces the whole text (LoadFromStream of the lines); false when the
    // data is not rich text.
    bool LoadRtf(const QByteArray &Rtf);
    // EM_STREAMIN with SFF_SELECTION: the text read replaces the selection,
    // the caret ends after it.
    bool StreamInSelection(const QByteArray &Rtf);

    // ----- Changes --------------------------------------------------------
    // The stretch of text whose characters or formats changed since
    // StartChangeWatch, from Start to End (equal where text was only taken
    // away). False when nothing changed, or when the whole text was replaced
    // since. Each key typed, and each drop of text, starts a new watch.
    void StartChangeWatch();
    bool ChangedSpan(int &Start, int &End) const;

    // ----- State ----------------------------------------------------------
    bool Modified() const { return m_modified; }
    void SetModified(bool Value) { m_modified = Value; }
    void BeginUpdate();                // no drawing until the matching EndUpdate
    void EndUpdate();
    bool WordWrap() const;
    void SetWordWrap(bool On);
    // EM_SETRECT: the text area runs from Rect.left() to Rect.right() in
    // client coordinates.
    void SetFormatRect(const QRect &Rect);
    QRect FormatRect() const { return m_formatRect; }
    void SetMaxLength(int Length) { m_maxLength = Length; }
    void SetColor(const QColor &Background);

    // The scroll position, to put the view back after edits.
    QPoint ScrollPosition() const;
    void SetScrollPosition(const QPoint &Position);

    QMenu *PopupMenu = nullptr;

    // ----- Keys and mouse as the program sends them -----------------------
    // As a WM_KEYDOWN sent to the control: the key handlers run, then the
    // control's own action for the key (caret moves, Delete).
    void PerformKeyDown(int Key, TShiftState Shift);
    // As a key typed by the user: down, character, up.
    void TypeKey(int Key, TShiftState Shift, QChar Char = QChar());
    // As a press and release of the left button at a client point.
    void ClickAt(const QPoint &ClientPos);
    // Drops the selected text at Position (moved, or copied when Copy); the
    // dropped text ends selected. False when nothing changed (a drop onto
    // the selection itself).
    bool MoveSelectionTo(int Position, bool Copy);
    // While a drop of text made in this control is being applied (OnChange
    // then sees the dropped text selected), and whether it was a copy.
    bool IsDropping() const { return m_dropping; }
    bool LastDropWasCopy() const { return m_lastDropCopy; }

    std::function<void(int &Key, TShiftState Shift)> OnKeyDown;
    std::function<void(QChar &Key)> OnKeyPress;
    std::function<void(int &Key, TShiftState Shift)> OnKeyUp;
    std::function<void()> OnChange;
    std::function<void()> OnSelectionChange;
    std::function<void(Qt::MouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(const QStringList &Files)> OnDropFiles;
    std::function<void(const QString &Text)> OnDropText; // text from another program
    // Once a key, or text from an input method, has been handled whole: its
    // handlers, the control's own action and the characters it typed.
    std::function<void()> OnKeyHandled;

    // ----- Mapping to Qt's document (for the platform and tests) ----------
    int ToDocumentPosition(int Position) const;
    int FromDocumentPosition(int DocumentPosition) const;
    // Lays out the display lines up to the block BlockNumber (all for -1).
    void EnsureLaidOut(int BlockNumber);

    static TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);
    static int VirtualKeyOf(const QKeyEvent *Event);

protected:
    bool event(QEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void insertFromMimeData(const QMimeData *Source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    friend class TRichEditLayout;

    // A block and the offset in it of a position.
    struct Place
    {
        QTextBlock Block;
        int Offset = 0;
    };
    Place PlaceOf(int Position) const;
    int BlockStart(const QTextBlock &Block) const; // in positions

    // Edits of the document, keeping formats and notifications right: the
    // change handler runs once, when the outermost edit ends.
    struct EditScope
    {
        explicit EditScope(TRichEdit *Editor) : e(Editor) { ++e->m_editDepth; }
        ~EditScope()
        {
            if (--e->m_editDepth == 0 && e->m_changePending) {
                e->m_changePending = false;
                if (e->OnChange)
                    e->OnChange();
            }
        }
        EditScope(const EditScope &) = delete;
        EditScope &operator=(const EditScope &) = delete;
        TRichEdit *e;
    };
    void InsertAt(QTextCursor &Cursor, const QString &Text, quint32 Format);
    void InsertRuns(QTextCursor &Cursor, const QString &Text, const std::vector<TCharRuns::Run> &Runs);
    quint32 TypingFormat(const QTextCursor &Cursor) const;
    quint32 FormatId(const TCharAttributes &Attributes);
    const TCharAttributes &FormatOf(quint32 Id) const;
    void SetRangeFormat(int From, int To, quint32 Format);
    void NoteChange(int From, int To);
    void MapRangeFormat(int From, int To, const std::function<quint32(quint32)> &Map);

    // Keys.
    void ProcessKey(int Key, TShiftState Shift, const QString &Text, bool Typed);
    void DefaultKeyDown(int Key, TShiftState Shift);
    void DefaultChar(QChar Char);
    void DeleteForward();
    void DeleteBackward();
    bool WantsKey(const QKeyEvent *Event) const;

    // Display of formats.
    void ApplyBlockFormats(const QTextBlock &Block);
    QList<QTextLayout::FormatRange> FormatRangesOf(const QTextBlock &Block) const;
    void MarkBlocksDirty(int From, int To);
    void ApplyVisibleFormats();
    void DocumentContentsChange(int From, int Removed, int Added);
    void DocumentContentsChanged();
    void ConnectDocument();
    void ReplaceDocument(const QString &Text, const std::vector<TCharRuns::Run> &Runs);
    void BlocksCleared(int FirstBlock);
    void ContinueLayout();
    void UpdateMargins();
    int ClientX(const QMouseEvent *Event) const;
    int ClientY(const QMouseEvent *Event) const;

    TCharRuns m_runs; // over Qt's document positions, final separator included
    std::vector<TCharAttributes> m_formats;
    QHash<TCharAttributes, quint32> m_formatIds;
    std::vector<QTextCharFormat> m_charFormats;
    quint32 m_defaultFormat = 0;
    quint32 m_typingFormat = 0;
    bool m_typingValid = false;

    // The format for the characters the next change inserts, when known.
    bool m_pendingValid = false;
    quint32 m_pendingFormat = 0;
    std::vector<TCharRuns::Run> m_pendingRuns;
    bool m_loading = false;

    bool m_modified = false;
    int m_maxLength = 2048000000;
    int m_editDepth = 0;
    bool m_changePending = false;
    int m_updateDepth = 0;
    QRect m_formatRect;
    bool m_inViewportEvent = false;

    // Layout bookkeeping: blocks below m_laidOut have their display lines.
    int m_laidOut = 0;
    qreal m_layoutWidth = -1;
    int m_blockCount = 1;
    QTimer *m_layoutTimer = nullptr;

    // The watch of changes, over Qt's document positions.
    bool m_watchValid = false;
    bool m_watchWhole = false;
    int m_watchFrom = 0;
    int m_watchTo = 0;
    int m_keyDepth = 0;

    // Dragging text.
    bool m_dragCandidate = false;
    QPoint m_pressPoint;
    bool m_dropping = false;
    bool m_lastDropCopy = false;
};

} // namespace platform
