#pragma once

#include "platform/CharFormat.h"
#include "platform/CharRuns.h"
#include "platform/FormattedText.h"
#include "platform/LineLayoutCache.h"
#include "platform/Paragraphs.h"
#include "platform/TextMeasure.h"
#include "platform/TextStore.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextCharFormat>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QMimeData;
class QTextCursor;
class QTextDocument;
class QTextLayout;
class QTimer;

// The rich-edit control of the document windows.
//
// Positions are character positions from 0 in which a line break counts as
// two characters, CR and LF, as the program's rules expect; a position
// between the two halves of a break stands for the break's start. Lines are
// display lines: with word wrap on, a paragraph that wraps is several lines.
// Every other character is held as it is, the paragraph and line
// separators and the non-characters included.
//
// The text is held in a piece table (TTextStore) with CR LF breaks, so that
// positions are places in it; the paragraphs in an index of their lengths
// and display lines (TParagraphs); the format of each character in runs
// (TCharRuns). Only what is on the screen is laid out for drawing. The
// display lines of the whole text are counted by a fast measure of each
// paragraph (TTextMeasure): at once for what is shown and what is asked
// for, and in slices between the user's input for the rest, so that input
// never waits for a large text to be laid out and the line numbers asked
// for are always exact.
//
// Each character carries a format (colour, bold, italic, and optionally a
// font name and size).
//
// The control has no undo of its own and never overwrites by itself. Keys
// reach the program first, as the old platform delivered them: OnKeyDown
// with the virtual key (setting Key to 0 stops it; a key stopped there gives
// no character, but for Backspace), then the control's own action for the
// key (caret moves; Delete and Backspace delete here), then OnKeyPress with
// the character it types (setting it to 0 stops it) and the control's own
// action for the character; OnKeyUp on release. Shortcuts of the main
// window's menus (Ctrl+Z, Ctrl+X and the others) are left to the menus.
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

class TRichEdit : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *Parent = nullptr);
    ~TRichEdit() override;

    // ----- Text ----------------------------------------------------------
    QString Text() const;              // line breaks as CR LF
    // The characters as they stand now, kept apart from later edits without
    // a copy of the text (the pieces are shared).
    TTextStore TextSnapshot() const { return m_text; }
    int TextLength() const;            // in positions
    QString TextRange(int Start, int End) const;
    // Copies the characters of [Start, End) (within the text) to Out.
    void CopyText(int Start, int End, QChar *Out) const;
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
    // The same with a text whose formats are known already (what the
    // rich-text reader would give): whole, its text shared rather than
    // copied, or over the selection.
    void LoadFormatted(TFormattedText Text);
    void InsertFormatted(const TFormattedText &Text);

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
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool On);
    // EM_SETRECT: the text area runs from Rect.left() to Rect.right() in
    // client coordinates.
    void SetFormatRect(const QRect &Rect);
    QRect FormatRect() const { return m_formatRect; }
    void SetMaxLength(int Length) { m_maxLength = Length; }
    void SetColor(const QColor &Background);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool On) { m_readOnly = On; }
    qreal tabStopDistance() const { return m_tabStop; }
    void setTabStopDistance(qreal Distance);

    // The scroll position, to put the view back after edits.
    QPoint ScrollPosition() const;
    void SetScrollPosition(const QPoint &Position);
    // Scrolls as little as needed to show the caret.
    void ensureCursorVisible();
    // The caret's rectangle, in the coordinates of the viewport.
    QRect cursorRect() const;
    // The rectangle of the place Cursor stands for in a copy of the text
    // given by document() (its paragraph and offset in it).
    QRect cursorRect(const QTextCursor &Cursor) const;
    // A copy of the text as a document of the toolkit, one block per
    // paragraph, for code that walks blocks; made when asked, and brought
    // up to date when asked again after a change.
    QTextDocument *document() const;

    QMenu *PopupMenu = nullptr;

    // ----- Keys and mouse as the program sends them -----------------------
    // As a WM_KEYDOWN sent to the control: the key handlers run, then the
    // control's own action for the key (caret moves, Delete).
    void PerformKeyDown(int Key, TShiftState Shift);
    // As a key typed by the user: down, character, up.
    void TypeKey(int Key, TShiftState Shift, QChar Char = QChar());
    // As a press and release of the left button at a client point: the caret
    // goes there, and a selection or a drag the mouse had begun ends.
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

    // ----- Paragraphs and layout (for the platform, tests and measures) ----
    // Positions with each line break counted once (one place per paragraph
    // end), and back; the second half of a break maps to the break's start.
    int ToDocumentPosition(int Position) const;
    int FromDocumentPosition(int DocumentPosition) const;
    // Counts the display lines of the paragraphs up to BlockNumber (all for
    // -1) now, rather than in the background.
    void EnsureLaidOut(int BlockNumber);
    // Whether the display lines of every paragraph are counted.
    bool LaidOut() const;

    static TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);
    static int VirtualKeyOf(const QKeyEvent *Event);

protected:
    bool event(QEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dragLeaveEvent(QDragLeaveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void timerEvent(QTimerEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    // Edits of the text, keeping formats and notifications right: the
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

    // ----- The text (RichEdit.cpp) -----
    // A position moved off the second half of a break.
    int Snap(int Position) const;
    // Replaces [From, To) by Text (breaks as CR LF), its characters in
    // Format, or in the formats of Runs (over Text) when given.
    void ReplaceRange(int From, int To, QStringView Text, quint32 Format, const TCharRuns *Runs = nullptr);
    // Text with every kind of break as CR LF.
    static QString WithCrLf(const QString &Text);
    void SetCaret(int Anchor, int Caret);
    quint32 TypingFormat() const;
    quint32 FormatId(const TCharAttributes &Attributes);
    const TCharAttributes &FormatOf(quint32 Id) const;
    void SetRangeFormat(int From, int To, quint32 Format);
    void MapRangeFormat(int From, int To, const std::function<quint32(quint32)> &Map);
    void NoteChange(int From, int To);
    // The format numbers of Text's runs in this control's registry.
    TCharRuns RunsOf(const TFormattedText &Text);

    // ----- Keys, mouse and drags (RichEditInput.cpp) -----
    void ProcessKey(int Key, TShiftState Shift, const QString &Text, bool Typed);
    void DefaultKeyDown(int Key, TShiftState Shift);
    void DefaultChar(QChar Char);
    void DeleteForward();
    void DeleteBackward();
    bool WantsKey(const QKeyEvent *Event) const;
    void MoveCaret(int Key, TShiftState Shift);
    int NextCaretPosition(int Position, bool Word) const;
    int PreviousCaretPosition(int Position, bool Word) const;
    void SelectWordAt(int Position);
    // The mouse, the wheel and drags over the strips beside the text area,
    // handled as over the text; false for any other event.
    bool MarginEvent(QEvent *Event);
    int ClientX(const QMouseEvent *Event) const;
    int ClientY(const QMouseEvent *Event) const;

    // ----- Paragraphs, display lines and the view (RichEdit_lines.cpp) -----
    // Brings the paragraph index in step after [From, From + Removed) was
    // replaced by Added characters.
    void ParagraphsChanged(int From, int Removed, QStringView Added);
    // Paragraphs whose formats changed: measured again.
    void ParagraphsRestyled(int From, int To);
    void RebuildParagraphs();
    void FontsChanged();
    void UpdateFonts();
    // The width paragraphs are wrapped to.
    float WrapWidth() const;
    void WidthChanged();
    // Measures the paragraphs of [From, To) whose lines are unknown.
    void WrapParagraphs(int From, int To);
    // Every paragraph up to Index (all for -1) measured.
    void EnsureWrapped(int Index);
    // The paragraph holding display line Line, measured with all before it,
    // and its first line; -1 beyond the text.
    int ParagraphOfLine(int Line, int *FirstLine);
    // The offsets in paragraph Index (starting at Start) at which its
    // display lines begin, the first being 0.
    const std::vector<int> &LineStarts(int Index, int Start);
    // An edit inside the long paragraph whose lines are kept (m_long): the
    // width of what it replaces, measured before the edit, so that after it
    // only the lines about the edit are measured again.
    struct LongEdit
    {
        bool Active = false;
        int Index = 0;
        int From = 0;
        int Removed = 0;
        qint64 OldWidth = 0;
        bool Tab = false;
    };
    LongEdit BeginLongEdit(int From, int To);
    bool EndLongEdit(const LongEdit &Edit, int Added);
    void UpdateLongLines(int From, int Removed, int Added, int TextLength);
    // The display line holding Position, and that line's start and end
    // (without its break).
    struct LineSpan
    {
        int Line = 0;
        int Start = 0;
        int End = 0;
    };
    LineSpan LineOf(int Position);
    LineSpan LineAt(int Line);
    int DisplayLineCount();
    void ContinueLayout();
    void ScheduleLayout();
    void UpdateScrollBars();
    int VisibleLines() const;
    int LineHeight() const { return m_lineHeight; }

    // ----- Drawing (RichEdit_paint.cpp) -----
    // The laid-out part of a display line: its characters from From, drawn
    // X pixels after the line's start. A short line is laid out whole; of a
    // long one (a page of one line, unwrapped), only the characters about
    // the stretch asked for, placed by the measure of those before them.
    struct ShownLine
    {
        std::shared_ptr<QTextLayout> Layout;
        int From = 0;
        int To = 0;
        qreal X = 0;
        // The x of a position in [From, To], from the line's start.
        qreal XOf(int Position) const;
        // The position at x from the line's start.
        int PositionAt(qreal LineX) const;
    };
    ShownLine ShowLine(const LineSpan &Span, qreal Left, qreal Right);
    // The x of Position from the start of its display line.
    qreal LineXOf(const LineSpan &Span, int Position);
    // Walks a display line from its start to the first character whose
    // right edge lies beyond X (the end when none), giving its position and
    // its left edge.
    int WalkLine(const LineSpan &Span, qreal X, int Stop, qreal *Left);
    QRect CaretRect(int Position);
    // The position at a point of the viewport.
    int PositionAt(const QPoint &ViewportPoint);
    void UpdateMargins();
    void RestartCaretBlink();
    // Asks for the display lines First to Last to be drawn again (those in
    // view), or the whole view.
    void UpdateLines(int First, int Last);
    // Asks for what a move of the caret changes on the screen: the line it
    // was drawn in and the line it now stands in; the whole view when a
    // selection is or was shown or the view will scroll to the caret.
    void UpdateCaretLines();
    // The view is to show the caret at the next paint; when that scrolls
    // it, the whole view is drawn again.
    void ScrollToCaretLater();
    // What a change of the text or its formats in [From, To] of paragraph
    // Index changes on the screen, the paragraph having had LinesBefore
    // display lines (0 when unknown): its lines from From's on, or the whole
    // view when its line count changed or is not known.
    void UpdateParagraphFrom(int Index, int From, int LinesBefore);
    void ResolvePendingScroll() const;
    void ShowPosition(int Position);

    // The text.
    TTextStore m_text;
    TParagraphs m_paras;
    TCharRuns m_runs; // over positions, both halves of a break alike
    int m_anchor = 0;
    int m_caret = 0;

    // Formats.
    std::vector<TCharAttributes> m_formats;
    QHash<TCharAttributes, quint32> m_formatIds;
    std::vector<QTextCharFormat> m_charFormats;
    quint32 m_defaultFormat = 0;
    quint32 m_typingFormat = 0;
    bool m_typingValid = false;

    bool m_modified = false;
    bool m_readOnly = false;
    int m_maxLength = 2048000000;
    int m_editDepth = 0;
    bool m_changePending = false;
    int m_updateDepth = 0;
    QRect m_formatRect;
    bool m_inViewportEvent = false;
    quint64 m_stamp = 0; // counts changes of the text and its formats

    // Layout.
    TTextMeasure m_measure;
    bool m_fontsValid = false;
    TLineLayoutCache m_shownLines; // the display lines laid out for the last paints
    int m_caretDrawnLine = -1;      // the display line whose caret is on the screen, or -1
    bool m_selectionDrawn = false;  // whether a selection may be on the screen
    bool m_wordWrap = false;
    float m_wrapWidth = -1;
    qreal m_tabStop = 48;
    int m_lineHeight = 16;
    int m_ascent = 12;
    QTimer *m_layoutTimer = nullptr;
    struct StartsCache
    {
        int Index = -1;
        int Start = -1;
        quint64 Stamp = 0;
        float Width = 0;
        std::vector<int> Starts;
    };
    std::vector<StartsCache> m_startsCache;
    size_t m_startsNext = 0;
    // The line starts of the last long paragraph measured, kept in step
    // with the edits made inside it.
    struct LongLines
    {
        int Index = -1;
        int Start = -1;
        float Width = -1;
        std::vector<int> Starts;
    };
    LongLines m_long;
    mutable bool m_scrollPending = false; // the caret is to be shown at the next look at the view
    int m_goalX = -1; // where Up and Down keep the caret

    // The watch of changes.
    bool m_watchValid = false;
    bool m_watchWhole = false;
    int m_watchFrom = 0;
    int m_watchTo = 0;
    int m_keyDepth = 0;

    // Caret and mouse.
    QBasicTimer m_blinkTimer;
    QBasicTimer m_autoScrollTimer;
    bool m_caretShown = true;
    bool m_selecting = false;
    QPoint m_lastMousePoint;
    bool m_dragCandidate = false;
    QPoint m_pressPoint;
    int m_dropCaret = -1;
    bool m_dropping = false;
    bool m_lastDropCopy = false;

    mutable std::unique_ptr<QTextDocument> m_documentCopy;
    mutable quint64 m_documentStamp = ~quint64(0);
};

} // namespace platform
