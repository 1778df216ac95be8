#pragma once

// The page viewer: shows one HTML page, text file or picture from a file or
// from memory, scrolls it with its own bars and the keyboard, shows the hand
// over links and follows them (to anchors, pages and pictures) with a
// history, and selects text with the mouse, scrolling by itself when the
// mouse is held beyond the panel. It never touches the network: links are
// file names.
//
// Loads raise EInOutError, EParseError or EProcessError to their caller;
// what was read is shown all the same. Nothing is raised out of an event
// handler: a link that cannot be followed shows a message.

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"
#include "renderer/ParseFiber.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QPainter;
class QPrinter;
class QScrollBar;

namespace renderer {

enum THTMLBorderStyle : quint8 { htFocused, htNone, htSingle };
enum TScrollStyle : quint8 { ssNone, ssHorizontal, ssVertical, ssBoth };

class TPageViewer;

// A place in a page: (section index << 16) + the low 16 bits of the offset
// in that section of the top row shown. Wider than 32 bits: a long page has
// more than 65,536 sections.
using TPagePosition = quint64;

// The drawing panel: the page is painted here and the form controls are its
// children.
class TPaintPanel : public QWidget
{
public:
    explicit TPaintPanel(TPageViewer *Viewer);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;

private:
    TPageViewer *m_viewer;
};

class TPageViewer : public QWidget
{
public:
    // One entry of the history: where the page was and what it was.
    struct PositionObj
    {
        TPagePosition Pos = 0;
        int FileType = 0;
    };

    explicit TPageViewer(QWidget *Parent = nullptr);
    ~TPageViewer() override;

    // ----- Properties --------------------------------------------------------------
    bool ViewImages() const { return m_viewImages; }
    void SetViewImages(bool On);
    QColor DefBackground() const { return m_defBackground; }
    void SetDefBackground(const QColor &C);
    THTMLBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(THTMLBorderStyle S);
    int HistoryMaxCount() const { return m_historyMaxCount; }
    void SetHistoryMaxCount(int N);
    QString DefFontName() const { return m_defFontName; }
    void SetDefFontName(const QString &Name);
    QString DefPreFontName() const { return m_defPreFontName; }
    void SetDefPreFontName(const QString &Name);
    int DefFontSize() const { return m_defFontSize; }
    void SetDefFontSize(int Size);
    QColor DefFontColor() const { return m_defFontColor; }
    void SetDefFontColor(const QColor &C);
    QColor DefHotSpotColor() const { return m_defHotSpotColor; }
    void SetDefHotSpotColor(const QColor &C);
    // Kept for the stored layouts; fonts of this platform carry no character set.
    int CharSet() const { return m_charSet; }
    void SetCharSet(int C) { m_charSet = C; }
    int ImageCacheCount() const { return m_imageCacheCount; }
    void SetImageCacheCount(int N);
    bool NoSelect() const { return m_noSelect; }
    void SetNoSelect(bool On);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle S);
    double PrintMarginLeft = 2.0, PrintMarginRight = 2.0, PrintMarginTop = 2.0, PrintMarginBottom = 2.0;

    // ----- Events (Sender is the viewer) ---------------------------------------------
    std::function<void(QObject *Sender, const QString &Src)> OnHotSpotCovered;
    std::function<void(QObject *Sender, const QString &Src, bool &Handled)> OnHotSpotClick;
    std::function<void(QObject *Sender, const QString &Src, QImage &Bitmap, QColor &Color)> OnBitmapRequest;
    std::function<void(QObject *Sender, const QString &Src, QByteArray &Stream)> OnImageRequest;
    std::function<void(QObject *Sender, const QString &Language, const QString &Script)> OnScript;
    std::function<void(QObject *Sender, const QString &Action, const QString &Method, const QStringList &Results)>
        OnFormSubmit;
    std::function<void(QObject *Sender)> OnHistoryChange;
    std::function<void(QObject *Sender, bool ProcessingOn)> OnProcessing;
    // An error met while a page was read a slice at a time (the page shows
    // what could be read).
    std::function<void(QObject *Sender, const QString &Message)> OnLoadError;
    // Called on every printed page with the page's number, the page's width
    // and the height of the header (or footer) band, in screen pixels; the
    // painter's origin is the band's top-left.
    using TPagePrinted =
        std::function<void(QObject *Sender, QPainter &Canvas, int NumPage, int W, int H, bool &StopPrinting)>;
    TPagePrinted OnPrintHeader;
    TPagePrinted OnPrintFooter;

    // ----- Loading -----------------------------------------------------------------
    // An HTML file; the name may end with "#" and an anchor name.
    void LoadFromFile(const QString &FileName);
    void LoadTextFile(const QString &FileName);
    void LoadImageFile(const QString &FileName);
    void LoadFromBuffer(const char *Buffer, int BufSize);
    void LoadStrings(const QStringList &Strings);
    void LoadFromStream(QIODevice *Stream);
    // An HTML page held in memory, read and laid out a slice at a time
    // between events: what the viewer shows first is there when this
    // returns (a small page whole), the rest follows, and the page is laid
    // out again the same way when the viewer's width changes. BaseName is
    // the file the text stands for: links and pictures are found from its
    // folder. Reread gives the text again for printing; nothing of Text is
    // kept once it is read. A page still being read this way is dropped for
    // the new one.
    void LoadFromText(const QString &Text, const QString &BaseName, std::function<QString()> Reread = {});
    // The same from a text read a piece at a time (the viewer holds a piece
    // of it at a time, never a copy of the whole).
    void LoadFromSource(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread = {});
    // The page read from memory, its text changed (a refresh), read again
    // to be shown at Place: the sections made of the text before its first
    // change stay as they are, and the page is read on from the last place
    // before the change where the reading can start again. False when the
    // page shown is not such a page; it is then to be loaded anew.
    bool ReadChangedText(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread,
                         TPagePosition Place);
    // Stops reading or laying out a page a slice at a time; what is laid
    // out stays shown.
    void StopLoading();
    // A page is being read or laid out a slice at a time (or waits to be
    // read on, see Resting).
    bool Loading() const { return m_slicing || m_fiber != nullptr; }
    // The page read from memory is read as far as the part shown and a few
    // screens below it; the rest is read when the view comes near it (or
    // when the whole is asked for). Meanwhile the viewer is not processing.
    bool Resting() const { return m_fiber != nullptr && !m_slicing; }
    // Reads and lays out the rest of such a page now.
    void ReadWhole();
    // The part shown of a page read a slice at a time is laid out (it may
    // take a few slices, events handled between them).
    bool ShownPartLaidOut() const;
    // A page read from memory rests once this many characters of it are
    // read and the layout reaches ReadAheadScreens screens below the part
    // shown; a smaller page is read whole.
    static qsizetype ReadAheadCharacters;
    static constexpr int ReadAheadScreens = 3;
    // Of a page read from memory, the viewer keeps laid out this many
    // characters above the part shown and below it; the sections beyond
    // are let go of (their height kept), and the page is read again from
    // its top when they are to be shown or laid out anew. -1: everything
    // is kept.
    static qsizetype KeepCharacters;
    // The length of a slice in milliseconds; -1: no slices, a page is read
    // and laid out whole at once.
    static int SliceMilliseconds;
    virtual void Clear();
    // Paints the background only until the next page is loaded (the page
    // shown is about to be replaced).
    void HideContent();
    bool ContentHidden() const { return m_contentHidden; }

    // See TPagePosition.
    TPagePosition Position() const;
    void SetPosition(TPagePosition Value);
    bool ScrollToName(const QString &Name);
    int SelLength();
    void SetSelLength(int N);
    int VScrollPosition() const;
    void ScrollTo(int Y);
    // The file name a link or picture source stands for.
    virtual QString ExpandSourceName(const QString &Name) const;

    // ----- Printing ----------------------------------------------------------------
    // Prints pages FromPage .. ToPage of the page shown on Printer, laid out
    // for the paper within the print margins; the page shown is untouched.
    // Printer errors raise EPrinter.
    void Print(QPrinter &Printer, int FromPage, int ToPage);
    // The last page processed by the last Print.
    int LastPrintedPage = 0;

    // ----- State -------------------------------------------------------------------
    QString LoadedFile;
    // The file the page stands for: the file read, or for a page read from
    // memory the file given (see LoadFromText); its folder is the base of
    // links and pictures while the page is read.
    QString BaseName;
    int LoadedKind = 0; // 0 HTML, 1 text, 2 picture
    QString PageTitle;
    QString PageBase, PageBaseTarget;
    QString LinkUnderMouse, TargetUnderMouse;
    bool Processing = false;
    bool LayingOut = false;
    int MaxWidth = 0;
    int DocHeight = 0;
    int CaretIndex = 0;
    int SelAnchor = -1;
    bool LeftDown = false;
    bool MouseScrolling = false;
    int HistoryCursor = 0;
    int LastWidth = -1;
    QStringList History;
    QStringList TitleHistory;
    std::vector<PositionObj> PositionHistory;

    TSectionList &Document() { return m_doc; }
    TNameList &NameList() { return m_names; }
    TPaintPanel *PaintPanel = nullptr;
    QScrollBar *VScrollBar = nullptr;
    QScrollBar *HScrollBar = nullptr;
    QTimer *ScrollTimer = nullptr;

    // Scrolls by the mouse held beyond the panel (one tick of the timer).
    void AutoScrollTick();

protected:
    friend class TPaintPanel;
    virtual void DrawDocument(QPainter &Canvas, const QRect &Clip);
    virtual void PanelMouseDown(QMouseEvent *Event);
    virtual void PanelMouseMove(QMouseEvent *Event);
    virtual void PanelMouseUp(QMouseEvent *Event);
    virtual void FollowLink();

    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    // The wheel scrolls the page by the desktop's lines of the arrow keys'
    // step; a fine wheel or a touchpad by its pixels, or by its part of a
    // step. Shift turns the wheel sideways.
    void wheelEvent(QWheelEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;

private:
    void SetProcessing(bool On);
    void LoadDocument(const QString &Name, int Kind);
    void LoadFileKeepingHistory(const QString &FileName, int Kind);
    template <class Parse> void LoadFromMemory(Parse &&Run);
    void PrepareDocument();
    void TakeParseResult(const TParseResult &R);
    void ArrangeDocument();
    void Relayout();
    // A layout a slice at a time (the page read from memory); KeepPlace
    // comes back to the place shown.
    void BeginSlicedLayout(bool KeepPlace);
    void RunSlice();
    void FinishSlices();
    // The reading has gone far enough below the part shown to rest.
    bool ReadFarEnough() const;
    // The page's height: what is laid out, and while the page is still read
    // the rest of it as high for its length.
    int EstimatedHeight() const;
    void Rest();
    void ReadOn();
    void ReportSliceError(const QString &Message);
    // A place in the page: a section (its index as read) and a row in it.
    struct TPlace
    {
        int Index = 0;
        int Offset = 0;
    };
    TPlace PlaceAt(int Y) const;
    // Place: the page is read again, to be shown there; KnownHeight: its
    // height, when known from the reading before at the same width.
    void StartReading(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread,
                      const TPlace *Place, int KnownHeight = 0);
    // The reading of Text a slice at a time, from its top or from a read
    // point.
    void StartFiber(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread,
                    const TReadPoint *From);
    // Reads Text on from the last read point before character Change and
    // section Before (as read), to be shown at Place; Meet: the reading
    // may meet the one before after the change. False when there is no
    // such read point.
    bool ReadOnFrom(const TTextSource &Text, std::function<QString()> Reread, TPlace Place, qsizetype Change,
                    int Before, bool Meet);
    // The reading after a change meets the one before at P (see
    // ReadChangedText): true when it may stop there.
    bool Meets(const TReadPoint &P);
    // Puts back the sections read before from the place met on, and reads
    // on from the last read point before.
    void JoinMeeting();
    // Lets go of the sections set aside for a meeting.
    void DropMeeting();
    // Names in parts let go of that were put back take their rows once
    // their part is laid out.
    void MoveNamesWhenLaidOut();
    // Lets go of the sections far above and far below the part shown (or
    // the place asked for).
    void DropFarSections();
    // Names in sections let go of are kept with their rows.
    void ForgetDroppedNames(const std::vector<std::unique_ptr<TSectionBase>> &Dropped);
    // The character at the top (or the end of the section at) row Y.
    int CharAtRow(int Y, bool End) const;
    // The part shown, or the screens beside it, meets a section let go of.
    bool ShowsDropped() const;
    void CheckDroppedLater();
    // Reads the page again from its top, to be shown at Place; Relaid: to
    // be laid out anew (its height is not known).
    void ReadAgain(TPlace Place, bool Relaid = false);
    // The place asked for while the part of the page it is in was not laid
    // out yet: taken when it is, forgotten when the user scrolls first.
    void TakeWantedPosition(bool Last);
    // The row of the place asked for, once its section is laid out (else
    // -1); and whether the part it shows is laid out.
    int WantedRow() const;
    bool WantedLaidOut() const;
    // The page's height and width as laid out so far, and the scroll bars.
    void ArrangeLaidOut();
    void ArrangeScrollBars();
    void AddToHistory(const QString &OldFile, const QString &OldTitle, int OldKind, TPagePosition OldPosition);
    void ClearHistory();
    void ExtendSelection(int X, int Y);
    void PaintPanelArea(QPaintEvent *Event);
    void VScrolled(int Value);
    void ScrollBy(int Delta);
    // Y held to the rows the view can start at.
    int ClampedTop(int Y) const;
    // Moves the view sideways by Delta within the page's width; false when
    // it is at that end already.
    bool ScrollAcross(int Delta);
    int PanelHeight() const;
    int PanelWidth() const;
    int LayoutWidth() const;
    void ShowError(const QString &Message);

    // Reads the page shown again into a fresh document (the print copy).
    std::function<TParseResult(TSectionList &, TNameList &)> m_reparse;
    void MakePrintCopy(TSectionList &Copy);

    TSectionList m_doc;
    TNameList m_names;
    bool m_viewImages = false;
    QColor m_defBackground;
    THTMLBorderStyle m_borderStyle = htFocused;
    int m_historyMaxCount = 0;
    QString m_defFontName = QStringLiteral("Times New Roman");
    QString m_defPreFontName = QStringLiteral("Courier New");
    int m_defFontSize = 12;
    QColor m_defFontColor;
    QColor m_defHotSpotColor = Qt::blue;
    int m_charSet = 1;
    int m_imageCacheCount = 5;
    bool m_noSelect = false;
    TScrollStyle m_scrollBars = ssBoth;
    int m_lastVScroll = 0;
    QPoint m_lastMouse;
    // Of the wheel's turns, the pixels not scrolled yet (parts of a pixel).
    QPointF m_wheelRest;

    std::unique_ptr<TParseFiber> m_fiber; // the page being read a slice at a time
    TParseResult m_fiberResult;
    QTimer *m_sliceTimer = nullptr;
    QDeadlineTimer m_readDeadline;      // the reading yields once it passes
    bool m_sliced = false;              // the page is laid out a slice at a time
    bool m_slicing = false;             // slices remain
    bool m_hasWanted = false;
    TPlace m_wanted;
    bool m_contentHidden = false;
    bool m_wholeAsked = false;  // ReadWhole runs
    qsizetype m_textLength = 0; // of the page being read
    TTextSource m_source;       // of the page read from memory
    std::function<QString()> m_rereadText;
    qsizetype m_yieldAt = 0;      // the reading yields once this many characters are kept
    bool m_rereading = false;     // read again: nothing shows until the place asked for does
    QString m_wantedName;         // the anchor asked for in a part read again
    QHash<QString, int> m_droppedNames; // names in sections let go of, and their rows
    bool m_checkQueued = false;
    int m_knownHeight = 0;        // of the page read again, as read before
    TPagePosition m_rereadPosition = 0; // the place it is read again for (see Position)
    QStringList m_sliceErrors;
    // Where the reading of the page read from memory can start again.
    std::vector<TReadPoint> m_readPoints;
    // A page read again after a change, and the reading before it that it
    // may meet after the change.
    struct TMeeting
    {
        struct TName
        {
            QString Name;
            const TSectionBase *Section = nullptr;
            int Index = 0; // of its section among the page's, as it was
        };
        std::vector<TReadPoint> Points; // the read points before, after the change
        std::vector<int> Indexes;       // and the indexes and rows their sections had
        std::vector<int> Tops;
        std::vector<std::unique_ptr<TSectionBase>> Aside; // the sections from the first on, to the last
        std::vector<std::unique_ptr<ThtmlForm>> AsideForms; // the forms made after the read point
        std::vector<TName> Names;                         // names in them
        std::vector<std::pair<QString, int>> DroppedNames; // names in their parts let go of, by row
        QSet<QString> NamesBefore; // names of the part between the read point and the first of them
        int StartIndex = 0;        // of the first section read again
        int Forms = 0, Maps = 0;   // of the page before it
        qsizetype Moved = 0;       // characters the text after the change moved by
        TReadMeeting Reader;
        int Met = -1; // the point met, and the reader's point there
        TReadPoint MetAt;
    };
    std::unique_ptr<TMeeting> m_meeting;
    struct TNamesMoving
    {
        int ReadIndex = 0; // the section, as read, whose move they follow
        int OldTop = 0;
        std::vector<std::pair<QString, int>> Names;
    };
    std::optional<TNamesMoving> m_namesMoving;
};

} // namespace renderer
