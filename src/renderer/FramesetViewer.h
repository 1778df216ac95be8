#pragma once

// The frame set viewer: the program's own browser for the preview panel. A
// page shows in one frame; a frameset page as a tree of frame sets that
// split their area in rows or columns (lines between them dragged with the
// mouse unless a frame forbids it), each frame with its own page viewer.
// Links follow their targets ("_self", "_top", "_parent", frame names). A
// load is refused while any viewer is busy; the viewers that are busy are
// kept in a list.

#include "renderer/HtmlParser.h"
#include "renderer/PageViewer.h"

#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QRubberBand;
class QTimer;

class QPrinter;

namespace renderer {

// Cell sizes of a set's entries (see ParseSizeEntries) in Total pixels.
std::vector<int> ComputeCellSizes(const std::vector<int> &Entries, int Total);
// Extents of the cells when the set is Extent pixels long.
std::vector<int> PlaceCells(const std::vector<int> &CellSizes, int Extent);

class TFramesetViewer;
class TSubFrameSet;

class TFrameBase : public QFrame
{
public:
    TFrameBase(TFramesetViewer *Master, TSubFrameSet *Owner, QWidget *Parent);
    virtual bool TestFixedSize() const = 0;
    TFramesetViewer *Master;
    TSubFrameSet *OwnerSet;
};

// One frame: its page viewer, or a frame set of its own.
class TFrame : public TFrameBase
{
public:
    TFrame(TFramesetViewer *Master, TSubFrameSet *Owner, const TFrameNode &Node, QWidget *Parent);
    bool TestFixedSize() const override { return NoResize; }
    // Loads Source at Level (frames nested 4 deep stay empty).
    void LoadDocuments(int Level);
    // Shows Text, the page Source stands for, instead of reading Source.
    void LoadText(const TTextSource &Text, const std::function<QString()> &Reread);
    // The same page, its text changed, read again from before the change
    // and shown at Position (see TPageViewer::ReadChangedText); false when
    // it is to be loaded anew.
    bool ReadChangedText(const TTextSource &Text, const std::function<QString()> &Reread, TPagePosition Position);
    // Shows another document here; Bump records it in the frame's history.
    void FrameNavigate(const QString &Name, const QString &Dest, bool Bump);
    // Moves in the frame's history (0 newest).
    void FrameHistoryMove(int Index);

    int Level = 0; // frames this one lies within
    QString Source, Destination, FrameName;
    bool NoResize = false;
    bool ScrollingOff = false;
    TPageViewer *Viewer = nullptr;
    TSubFrameSet *FrameSet = nullptr;
    QStringList FrameHistory;
    std::vector<TPagePosition> FramePositionHistory;
    int FrameHistoryIndex = 0;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void ShowError();
    void LoadInViewer(const QString &Name, const QString &Dest);
    void DropContent();
    void AddFrameHistory(const QString &OldName, TPagePosition OldPosition);
    void MakeViewer();
    int m_loads = 0; // pages loaded into the viewer so far
};

// A frame set: its cells in rows or columns.
class TSubFrameSet : public TFrameBase
{
public:
    TSubFrameSet(TFramesetViewer *Master, TSubFrameSet *Owner, QWidget *Parent);
    void Build(const TFrameNode &Node);
    void LoadDocuments(int Level);
    bool TestFixedSize() const override;
    void PlaceChildren();
    // Mouse events of the set or of a frame's edge (Over), in the set's
    // coordinates: the split lines are found, dragged and dropped.
    void SplitMouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons, QWidget *Over);
    // The split line that may be dragged within 5 pixels of Along, or -1.
    int SplitAt(int Along) const;

    bool Rows = false;
    std::vector<int> SizeEntries, CellSizes, SplitPositions;
    std::vector<bool> FixedSplits;
    std::vector<TFrameBase *> Frames;
    int DraggedSplit = -1;
    QString Base, BaseTarget;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void ComputeFixedSplits();
    int Along(const QPoint &P) const { return Rows ? P.y() : P.x(); }
    QRubberBand *m_band = nullptr;
    int m_lastWidth = -1, m_lastHeight = -1;
};

class TFramesetViewer : public QWidget
{
public:
    explicit TFramesetViewer(QWidget *Parent = nullptr);
    ~TFramesetViewer() override;

    // An HTML, frameset, picture or text file; the name may end with "#" and
    // an anchor name. Ignored while a viewer processes; a missing file
    // raises EInOutError.
    void LoadFromFile(const QString &FileName);
    // A page held in memory, standing for the file Name (which is not
    // read): a frameset page shows its frames from Name's folder; a page is
    // read and laid out a slice at a time between events
    // (TPageViewer::LoadFromText), Reread giving its text again for
    // printing. It replaces a page still being read.
    void LoadFromText(const QString &Text, const QString &Name, std::function<QString()> Reread = {});
    // The same from a text read a piece at a time (see TTextSource).
    void LoadFromSource(const TTextSource &Text, const QString &Name, std::function<QString()> Reread = {});
    // The same, once the events waiting are handled: the caller returns at
    // once, and its command with it. Text gives the page's text then (false:
    // there is no page any more, and the viewers are emptied). Until then
    // the viewers show no page at all (never the one being replaced) and
    // count as processing; a later load replaces this one. With a Position
    // the active viewer goes there (as SetPosition).
    void LoadFromTextLater(std::function<bool(TTextSource &Text)> Text, const QString &Name,
                           std::function<QString()> Reread = {}, std::optional<TPagePosition> Position = {});
    // A load asked for with LoadFromTextLater has not run yet.
    bool LoadPending() const { return m_pending != nullptr; }
    // The place that load goes to.
    std::optional<TPagePosition> PendingPosition() const { return m_pending ? m_pending->Position : std::nullopt; }
    // Runs that load now, when there is one.
    void RunPendingLoad();
    // Stops the viewers reading or laying out a page a slice at a time, and
    // forgets a load not yet run.
    void StopLoading();
    // The viewer of the current frame: the only one, or the last one
    // focused; nullptr when there is none.
    TPageViewer *ActiveViewer() const;
    void ClearProcessingList();
    bool Processing() const { return m_ownProcessing || !m_processing.empty() || m_pending; }
    // Where a link's name leads, against the base or the page's folder.
    virtual QString ExpandLinkName(const QString &Name) const;

    int HistoryMaxCount() const { return m_historyMaxCount; }
    void SetHistoryMaxCount(int N);
    QColor DefBackground() const { return m_defBackground; }
    void SetDefBackground(const QColor &C);
    int DefFontSize() const { return m_defFontSize; }
    void SetDefFontSize(int Size);
    bool ViewImages() const { return m_viewImages; }
    void SetViewImages(bool On);

    // The page shown and the frames of it.
    QString CurrentFile() const { return m_currentFile; }
    QString Title() const;
    const std::vector<TPageViewer *> &Viewers() const { return m_viewers; }
    TFrame *FindFrame(const QString &Name) const;
    TSubFrameSet *TopSet() const { return m_top; }
    // History of pages (0 newest), moved in by Back and Forward.
    QStringList History;
    int HistoryIndex = 0;
    void GoBack();
    void GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;

    // Printing: margins in centimetres and the page events, handed to the
    // viewer that prints.
    double PrintMarginLeft = 2.0, PrintMarginRight = 2.0, PrintMarginTop = 2.0, PrintMarginBottom = 2.0;
    TPageViewer::TPagePrinted OnPrintHeader;
    TPageViewer::TPagePrinted OnPrintFooter;
    // The active viewer prints pages FromPage .. ToPage on Printer.
    void Print(QPrinter &Printer, int FromPage, int ToPage);
    // The Print command: the print dialog, then the pages it names (all
    // without a range); printer errors are shown.
    void PrintWithDialog();

    // Kept by the preview panel across a refresh: the active viewer's place.
    TPagePosition Tag = 0;

    // ----- Used by the frames -----------------------------------------------------
    void RegisterViewer(TPageViewer *Viewer);
    void ForgetViewer(TPageViewer *Viewer);
    void RegisterFrame(TFrame *Frame);
    bool TakeFrameSlot(); // false past the limit of frames in one tree
    int NestingLevel = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void ViewerProcessing(QObject *Sender, bool On);
    void HotSpotClick(TPageViewer *Viewer, const QString &Url, bool &Handled);
    void Follow(QPointer<TPageViewer> Viewer, QString Url, QString Target);
    // Text, when given, is the page Name stands for.
    void LoadPage(const QString &Name, const QString &Dest, TPagePosition Position, bool KeepPosition,
                  const TTextSource *Text = nullptr, const std::function<QString()> &Reread = {});
    // The history's bookkeeping of a page loaded after OldFile (shown at
    // OldPosition); Same: the page loaded again.
    void Loaded(const QString &OldFile, TPagePosition OldPosition, bool Same);
    void AddHistory(const QString &Name);
    void ShowHistoryEntry(int Index);
    void SetOwnProcessing(bool On);
    // The one frame of a page that is no frame set, when it shows a page in
    // its viewer (a page read next goes into it).
    TFrame *SinglePageFrame() const;
    // A load of the page shown, its text changed, to be shown at Position:
    // what is read before the change is kept; false when the page is to be
    // loaded anew.
    bool ReadChangedText(const TTextSource &Text, const QString &Name, const std::function<QString()> &Reread,
                         TPagePosition Position);

    struct TPendingLoad
    {
        std::function<bool(TTextSource &)> Text;
        QString Name;
        std::function<QString()> Reread;
        std::optional<TPagePosition> Position;
    };
    std::unique_ptr<TPendingLoad> m_pending;
    QTimer *m_pendingTimer = nullptr;

    TSubFrameSet *m_top = nullptr;
    QString m_currentFile, m_title, m_base, m_baseTarget;
    std::vector<TPageViewer *> m_viewers;
    std::vector<QPointer<TFrame>> m_frames;
    QPointer<TPageViewer> m_active;
    std::vector<QPointer<QObject>> m_processing;
    std::vector<TPagePosition> m_positionHistory;
    bool m_ownProcessing = false;
    bool m_singlePage = false; // the tree was made for one page, not a frame set
    int m_framesMade = 0;
    int m_historyMaxCount = 0;
    QColor m_defBackground;
    int m_defFontSize = 12;
    bool m_viewImages = true;

    friend class TFrame;
};

} // namespace renderer
