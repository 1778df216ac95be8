// Frames and frame sets: sizes of the cells, the split lines dragged with the
// mouse, a frame's document (or frame set of its own) with its error page
// and its short history.

#include "renderer/FramesetViewer.h"

#include "platform/MulDiv.h"
#include "platform/StringTable.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTimer>

namespace renderer {

using platform::MulDiv;

namespace {

// The newest entry is at index 0, so AddFrameHistory drops entries from the end when the list
// grows past this.
constexpr int MaxFrameHistory = 10;
// Levels 0 to 3 load. A level is added only when a frame's page is itself a frameset file, while
// sets nested within one file share theirs. The limit ends the nesting of a page that names itself
// as a frame.
constexpr int MaxFrameLevel = 4;

// A MulDiv that gives 0 rather than the error value for a zero divisor.
int Share(int Number, int Numerator, int Denominator)
{
    // This happens when a set has no percent entries or its cells add up to 0.
    if (Denominator == 0)
        return 0;
    return qMax(0, MulDiv(Number, Numerator, Denominator));
}

enum TFileKind { fkHtml, fkText, fkImage };

// Only the extension counts, in any case. A name with an unknown extension, or with none, is taken
// as HTML.
TFileKind KindOf(const QString &Name)
{
    const QString ext = QFileInfo(Name).suffix().toLower();
    if (ext == u"gif" || ext == u"jpg" || ext == u"jpeg" || ext == u"bmp" || ext == u"png")
        return fkImage;
    if (ext == u"txt")
        return fkText;
    return fkHtml;
}

// Pictures and text files are answered without being opened. For the rest a read error goes to the
// caller: LoadDocuments shows the error page for it, FrameNavigate takes it as no frameset.
bool IsFramesetFile(const QString &Name)
{
    if (KindOf(Name) != fkHtml)
        return false;
    THtmlTokenizer t;
    t.SetFileSource(Name); // raises for a file that cannot be read
    return TestFramesetDocument(t);
}

} // namespace

// ----- Sizes ----------------------------------------------------------------------------------

std::vector<int> ComputeCellSizes(const std::vector<int> &Entries, int Total)
{
    // With entries 100, -150, -1, -2 and a Total of 500: 100 pixels are fixed, 50 percent gives
    // 250, and the 150 left make 50 for each of the 3 shares, so the cells are 100, 250, 50, 100.
    std::vector<int> cells(Entries.size(), 0);
    Total = qMax(0, Total);
    int pixelTotal = 0, shareTotal = 0, percentTotal = 0;
    // The range of an entry tells its unit: above 0 it is pixels, from -1 to -99 a number of
    // shares, and from -100 down a percentage with 100 added before the sign (-150 is 50 percent).
    // A 0 falls in with the shares and adds nothing.
    for (int e : Entries) {
        if (e > 0)
            pixelTotal += e;
        else if (e >= -99)
            shareTotal += -e;
        else
            percentTotal += -e - 100;
    }
    const int remaining = Total - pixelTotal;
    if (remaining > 0) {
        // Percentages are of the whole Total, not of what the pixels leave, but together they get
        // no more than is left. With 300 pixels and 50 percent in 400, the percent cell asks for
        // 200 and gets 100.
        const int percentRoom = qMin(remaining, Share(Total, percentTotal, 100));
        // The division rounds down, so the cells may add up to slightly less than Total.
        // PlaceCells scales by their real sum afterwards.
        const int shareUnit = shareTotal > 0 ? (remaining - percentRoom) / shareTotal : 0;
        for (size_t i = 0; i < Entries.size(); ++i) {
            const int e = Entries[i];
            if (e > 0)
                cells[i] = e;
            else if (e >= -99)
                cells[i] = -e * shareUnit;
            else
                cells[i] = Share(-e - 100, percentRoom, percentTotal);
        }
    } else {
        // The pixel entries alone fill the set or overflow it: they shrink in proportion and
        // shares and percentages keep 0. Two entries of 300 in 400 become 200 each.
        for (size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i] > 0)
                cells[i] = Share(Entries[i], Total, pixelTotal);
    }
    return cells;
}

// The cell sizes serve only as proportions here, so cells that do not fill the set are stretched:
// 100 and 100 in an Extent of 400 give 200 each. When they add up to 0, every extent is 0.
std::vector<int> PlaceCells(const std::vector<int> &CellSizes, int Extent)
{
    int total = 0;
    for (int c : CellSizes)
        total += c;
    std::vector<int> out;
    out.reserve(CellSizes.size());
    for (int c : CellSizes)
        out.push_back(Share(c, qMax(0, Extent), total));
    return out;
}

// ----- Panels ---------------------------------------------------------------------------------

TFrameBase::TFrameBase(TFramesetViewer *Master, TSubFrameSet *Owner, QWidget *Parent)
    : QFrame(Parent), Master(Master), OwnerSet(Owner)
{
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // when the mouse merely passes over a split line.
    setMouseTracking(true);
}

TSubFrameSet::TSubFrameSet(TFramesetViewer *Master, TSubFrameSet *Owner, QWidget *Parent)
    : TFrameBase(Master, Owner, Parent)
{
}

// Builds the widgets for the node's children, nested sets at once with all their own, but loads no
// page; LoadDocuments does that afterwards.
void TSubFrameSet::Build(const TFrameNode &Node)
{
    Rows = Node.Rows;
    SizeEntries = Node.SizeEntries;
    for (const TFrameNode &child : Node.Children) {
        if (int(Frames.size()) >= TFrameNode::MaxEntries)
            break;
        if (child.IsSet) {
            auto *set = new TSubFrameSet(Master, this, this);
            set->Build(child);
            Frames.push_back(set);
        } else if (Master->TakeFrameSlot()) {
            Frames.push_back(new TFrame(Master, this, child, this));
        } else {
            // Past the limit an empty frame still takes the cell, so the later frames keep
            // matching their size entries. Its Source is empty, so LoadDocuments leaves it blank.
            Frames.push_back(new TFrame(Master, this, TFrameNode{}, this));
        }
    }
    // PlaceChildren indexes sizes and frames together, so both lists must be equally long. A frame
    // without an entry gets one share (-1), and surplus entries are cut off.
    while (SizeEntries.size() < Frames.size())
        SizeEntries.push_back(-1);
    SizeEntries.resize(Frames.size());
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    for (TFrameBase *f : Frames)
        f->show();
    ComputeFixedSplits();
}

// Nested sets pass Level on unchanged, since they come from the same file; a frame raises it for a
// set it loads.
void TSubFrameSet::LoadDocuments(int Level)
{
    for (TFrameBase *f : Frames) {
        if (auto *frame = dynamic_cast<TFrame *>(f))
            frame->LoadDocuments(Level);
        else if (auto *set = dynamic_cast<TSubFrameSet *>(f))
            set->LoadDocuments(Level);
    }
    ComputeFixedSplits();
}

// One fixed frame at any depth makes the whole set fixed, and so pins the lines on both sides of
// it in the owner too.
bool TSubFrameSet::TestFixedSize() const
{
    for (const TFrameBase *f : Frames)
        if (f->TestFixedSize())
            return true;
    return false;
}

void TSubFrameSet::ComputeFixedSplits()
{
    FixedSplits.assign(Frames.size() + 1, false);
    for (size_t i = 0; i < Frames.size(); ++i)
        if (Frames[i]->TestFixedSize())
            FixedSplits[i] = FixedSplits[i + 1] = true;
}

void TSubFrameSet::resizeEvent(QResizeEvent *Event)
{
    TFrameBase::resizeEvent(Event);
    PlaceChildren();
}

void TSubFrameSet::PlaceChildren()
{
    // The sizes are worked out from SizeEntries only when the set's size or its number of frames
    // has changed. A call after a drag therefore keeps the dragged sizes, while a resize returns
    // to those of the page.
    if (width() != m_lastWidth || height() != m_lastHeight || CellSizes.size() != Frames.size()) {
        m_lastWidth = width();
        m_lastHeight = height();
        CellSizes = ComputeCellSizes(SizeEntries, Rows ? height() : width());
    }
    const std::vector<int> extents = PlaceCells(CellSizes, Rows ? height() : width());
    SplitPositions.assign(Frames.size() + 1, 0);
    const int length = Rows ? height() : width();
    int at = 0;
    for (size_t i = 0; i < Frames.size(); ++i) {
        // rounded shares never reach past the set
        const int extent = qBound(0, extents[i], length - at);
        if (Rows)
            Frames[i]->setGeometry(0, at, width(), extent);
        else
            Frames[i]->setGeometry(at, 0, extent, height());
        at += extent;
        // The positions are those really used after rounding and clamping, so SplitAt finds the
        // lines where they are seen.
        SplitPositions[i + 1] = at;
        // a nested set is laid out now, shown or not
        if (auto *set = dynamic_cast<TSubFrameSet *>(Frames[i]))
            set->PlaceChildren();
    }
}

int TSubFrameSet::SplitAt(int Along) const
{
    int best = -1, distance = 5;
    // The outer edges are left out. Writing i + 1 on the left keeps the test right for an empty
    // list, where size() - 1 would wrap around.
    for (size_t i = 1; i + 1 < SplitPositions.size(); ++i) {
        const int d = qAbs(SplitPositions[i] - Along);
        if (d < distance && !(i < FixedSplits.size() && FixedSplits[i])) {
            distance = d;
            best = int(i);
        }
    }
    return best;
}

void TSubFrameSet::mousePressEvent(QMouseEvent *Event)
{
    SplitMouse(QEvent::MouseButtonPress, Event->position().toPoint(), Event->buttons(), this);
}

void TSubFrameSet::mouseMoveEvent(QMouseEvent *Event)
{
    SplitMouse(QEvent::MouseMove, Event->position().toPoint(), Event->buttons(), this);
}

void TSubFrameSet::mouseReleaseEvent(QMouseEvent *Event)
{
    SplitMouse(QEvent::MouseButtonRelease, Event->position().toPoint(), Event->buttons(), this);
}

// A drag in progress comes first, then events near the set's edge go up to the owner, and only the
// rest are matched against this set's own lines.
void TSubFrameSet::SplitMouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons, QWidget *Over)
{
    const int along = Along(At);
    const int n = int(Frames.size());
    if (DraggedSplit > 0) {
        // held between its neighbours, one pixel inside each
        const int lo = SplitPositions[size_t(DraggedSplit - 1)] + 1;
        const int hi = SplitPositions[size_t(DraggedSplit + 1)] - 1;
        // qBound needs its lower limit not above the upper one, which fails when the neighbours
        // are less than 2 pixels apart. With neighbours at 0 and 300 the line stays within 1 to
        // 299.
        const int pos = qBound(lo, along, qMax(lo, hi));
        // Only the band follows the mouse; the frames are laid out once, on release.
        if (Type == QEvent::MouseMove) {
            if (m_band)
                m_band->setGeometry(Rows ? QRect(0, pos - 1, width(), 2) : QRect(pos - 1, 0, 2, height()));
            return;
        }
        if (Type == QEvent::MouseButtonRelease) {
            releaseMouse();
            if (m_band)
                m_band->hide();
            SplitPositions[size_t(DraggedSplit)] = pos;
            DraggedSplit = -1;
            // The sum is taken before the loop below overwrites CellSizes.
            const int total = [this] {
                int t = 0;
                for (int c : CellSizes)
                    t += c;
                return t;
            }();
            // Turns pixel positions back into proportions with about the same sum. With a sum of
            // 100 and lines at 0, 100 and 400, the cells become 25 and 75.
            for (int i = 0; i < n; ++i)
                CellSizes[size_t(i)] = Share(SplitPositions[size_t(i + 1)] - SplitPositions[size_t(i)], total,
                                              SplitPositions[size_t(n)]);
            PlaceChildren();
            update();
        }
        return;
    }
    // Near its own edge, the line may be the owner's.
    const bool nearEdge = At.x() < 4 || At.y() < 4 || At.x() >= width() - 4 || At.y() >= height() - 4;
    if (nearEdge && OwnerSet) {
        // Over is passed up unchanged, so the cursor is set on the widget under the mouse,
        // whichever set owns the line.
        OwnerSet->SplitMouse(Type, mapTo(OwnerSet, At), Buttons, Over);
        return;
    }
    const int line = nearEdge ? -1 : SplitAt(along);
    if (Type == QEvent::MouseMove) {
        if (line > 0)
            Over->setCursor(Rows ? Qt::SplitVCursor : Qt::SplitHCursor);
        else
            Over->unsetCursor();
    } else if (Type == QEvent::MouseButtonPress && (Buttons & Qt::LeftButton) && line > 0) {
        DraggedSplit = line;
        // With the mouse grabbed, moves and the release reach this set even when the pointer is
        // over another frame or outside the window.
        grabMouse(Rows ? Qt::SplitVCursor : Qt::SplitHCursor);
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Line, this);
        const int pos = SplitPositions[size_t(line)];
        m_band->setGeometry(Rows ? QRect(0, pos - 1, width(), 2) : QRect(pos - 1, 0, 2, height()));
        m_band->show();
        m_band->raise();
    }
}

// ----- Frames ---------------------------------------------------------------------------------

TFrame::TFrame(TFramesetViewer *Master, TSubFrameSet *Owner, const TFrameNode &Node, QWidget *Parent)
    : TFrameBase(Master, Owner, Parent), Source(Node.Source), Destination(Node.Destination),
      FrameName(Node.Name), NoResize(Node.NoResize), ScrollingOff(Node.ScrollingOff)
{
    // The edge lies outside contentsRect, so the viewer does not cover it. Mouse events there come
    // to the frame, which hands them to its set for the split lines.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    Master->RegisterFrame(this);
}

void TFrame::resizeEvent(QResizeEvent *Event)
{
    TFrameBase::resizeEvent(Event);
    if (Viewer)
        Viewer->setGeometry(contentsRect());
    if (FrameSet)
        FrameSet->setGeometry(contentsRect());
}

bool TFrame::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Viewer && Event->type() == QEvent::FocusIn)
        Master->m_active = Viewer;
    // The frame turned with the wheel is the one whose place is kept, as
    // one scrolled by its bar (which takes the focus; the wheel does not).
    if (Viewer && Watched == Viewer->PaintPanel && Event->type() == QEvent::Wheel)
        Master->m_active = Viewer;
    // The events are only observed; false lets them go on to the viewer and its panel.
    return false;
}

void TFrame::mousePressEvent(QMouseEvent *Event)
{
    if (OwnerSet)
        OwnerSet->SplitMouse(QEvent::MouseButtonPress, mapTo(OwnerSet, Event->position().toPoint()),
                             Event->buttons(), this);
}

void TFrame::mouseMoveEvent(QMouseEvent *Event)
{
    // A fixed frame passes no moves on, so its edge never shows a split cursor. Presses are still
    // passed, but SplitAt refuses the lines beside it.
    if (OwnerSet && !NoResize)
        OwnerSet->SplitMouse(QEvent::MouseMove, mapTo(OwnerSet, Event->position().toPoint()), Event->buttons(),
                             this);
}

void TFrame::mouseReleaseEvent(QMouseEvent *Event)
{
    if (OwnerSet)
        OwnerSet->SplitMouse(QEvent::MouseButtonRelease, mapTo(OwnerSet, Event->position().toPoint()),
                             Event->buttons(), this);
}

// Gives the frame a viewer if it has none, and otherwise keeps the present one, so callers may use
// it before any load.
void TFrame::MakeViewer()
{
    if (Viewer) {
        // A viewer kept for the next page shows its pictures as the frame
        // viewer now says (a change made while it read waited for this).
        Viewer->SetViewImages(Master->m_viewImages);
        return;
    }
    Viewer = new TPageViewer(this);
    Viewer->SetDefBackground(Master->m_defBackground);
    Viewer->SetDefFontSize(Master->m_defFontSize);
    Viewer->SetViewImages(Master->m_viewImages);
    // The frame keeps the history of its pages itself, in FrameHistory.
    Viewer->SetHistoryMaxCount(0);
    if (ScrollingOff)
        Viewer->SetScrollBars(ssNone);
    Viewer->installEventFilter(this);
    Viewer->PaintPanel->installEventFilter(this);
    Viewer->setGeometry(contentsRect());
    Viewer->show();
    // A page read a slice at a time that fails shows the error page, as
    // one read at once does.
    // (Unless another page has come into the viewer meanwhile.)
    Viewer->OnLoadError = [this](QObject *, const QString &) {
        // The timer lets the viewer's own call return before ShowError loads into that same
        // viewer, and drops the call if the frame is deleted first. An error noted at load 3 is
        // ignored once m_loads is 4.
        QTimer::singleShot(0, this, [this, load = m_loads] {
            if (load == m_loads)
                ShowError();
        });
    };
    Master->RegisterViewer(Viewer);
}

// Viewers are taken off the master's list before they go. Deletion is deferred, as the call may
// come from within the widget being dropped, so each is hidden at once.
void TFrame::DropContent()
{
    if (Viewer) {
        Master->ForgetViewer(Viewer);
        Viewer->hide();
        Viewer->deleteLater();
        Viewer = nullptr;
    }
    if (FrameSet) {
        // The search goes through all depths, so viewers in nested sets and their frames are
        // forgotten too.
        for (QWidget *w : FrameSet->findChildren<QWidget *>())
            if (auto *v = dynamic_cast<TPageViewer *>(w))
                Master->ForgetViewer(v);
        FrameSet->hide();
        FrameSet->deleteLater();
        FrameSet = nullptr;
    }
}

void TFrame::ShowError()
{
    // A set that failed while loading would otherwise remain in the same area as the viewer.
    if (FrameSet)
        DropContent();
    MakeViewer();
    // The cut applies to the whole page text, so a long Source loses its end.
    const QString page = (QStringLiteral("<p><img src=\"qw%&.bmp\" alt=\"Error\">") + platform::LoadStr(1003) + Source)
                             .left(255);
    const QByteArray bytes = page.toUtf8();
    // ShowError runs from catch blocks and from a timer, where nothing further would handle a
    // second failure; the frame then stays as it is.
    try {
        Viewer->LoadFromBuffer(bytes.constData(), int(bytes.size()));
    } catch (...) {
    }
}

// Needs a viewer already made, and lets load errors through to the caller. Counting first makes an
// error still waiting from the page before count as outdated.
void TFrame::LoadInViewer(const QString &Name, const QString &Dest)
{
    ++m_loads;
    switch (KindOf(Name)) {
    case fkImage:
        Viewer->LoadImageFile(Name);
        break;
    case fkText:
        Viewer->LoadTextFile(Name);
        break;
    case fkHtml:
        Viewer->LoadFromFile(Name + Dest);
        if (Dest.isEmpty())
            Viewer->SetPosition(0);
        break;
    }
}

void TFrame::LoadDocuments(int Level)
{
    this->Level = Level;
    if (Source.isEmpty() || Level >= MaxFrameLevel)
        return;
    try {
        if (IsFramesetFile(Source)) {
            TFrameNode tree;
            const TParseResult r = ParseFramesetFile(tree, Source);
            // The new set gets this frame's owner as its own, so mouse events at its edge reach
            // the lines of the surrounding set.
            FrameSet = new TSubFrameSet(Master, OwnerSet, this);
            FrameSet->Base = r.Base;
            FrameSet->BaseTarget = r.BaseTarget;
            FrameSet->Build(tree);
            // Must come before the geometry is set: without the edge, contentsRect is the whole
            // frame.
            setFrameStyle(QFrame::NoFrame);
            FrameSet->setGeometry(contentsRect());
            FrameSet->show();
            FrameSet->LoadDocuments(Level + 1);
        } else {
            MakeViewer();
            LoadInViewer(Source, Destination);
            FrameHistory = QStringList{Source};
            FramePositionHistory = {0};
            FrameHistoryIndex = 0;
        }
    } catch (...) {
        ShowError();
    }
}

// For a page that fills the viewer by itself, hence Level 0. Its history starts again with this
// one entry.
void TFrame::LoadText(const TTextSource &Text, const std::function<QString()> &Reread)
{
    Level = 0;
    MakeViewer();
    ++m_loads;
    Viewer->LoadFromSource(Text, Source, Reread);
    FrameHistory = QStringList{Source};
    FramePositionHistory = {0};
    FrameHistoryIndex = 0;
}

bool TFrame::ReadChangedText(const TTextSource &Text, const std::function<QString()> &Reread,
                             TPagePosition Position)
{
    // Only a page at the top level that already has a viewer can keep what was read.
    if (!Viewer || Level != 0)
        return false;
    Viewer->SetViewImages(Master->m_viewImages);
    if (!Viewer->ReadChangedText(Text, Source, Reread, Position))
        return false;
    // Counted only on success. After a refusal the history and count are untouched, and the caller
    // can load the page anew.
    ++m_loads;
    FrameHistory = QStringList{Source};
    FramePositionHistory = {0};
    FrameHistoryIndex = 0;
    return true;
}

// Called once Source names the new page. The entry being left gets its last place, the newer ones
// are dropped and the new page goes in front: at B in the list C, B, A, going to D gives D, B, A.
// Both lists must change together, as they share their indexes.
void TFrame::AddFrameHistory(const QString &OldName, TPagePosition OldPosition)
{
    if (FrameHistoryIndex < FrameHistory.size()) {
        FrameHistory[FrameHistoryIndex] = OldName;
        FramePositionHistory[size_t(FrameHistoryIndex)] = OldPosition;
    }
    for (int i = 0; i < FrameHistoryIndex && !FrameHistory.isEmpty(); ++i) {
        FrameHistory.removeFirst();
        FramePositionHistory.erase(FramePositionHistory.begin());
    }
    FrameHistory.insert(0, Source);
    FramePositionHistory.insert(FramePositionHistory.begin(), Viewer ? Viewer->Position() : 0);
    FrameHistoryIndex = 0;
    while (FrameHistory.size() > MaxFrameHistory) {
        FrameHistory.removeLast();
        FramePositionHistory.pop_back();
    }
}

void TFrame::FrameNavigate(const QString &Name, const QString &Dest, bool Bump)
{
    // An empty name stands for the page already shown, as in a link that is only an anchor.
    const QString name = Name.isEmpty() ? Source : Name;
    const QString oldName = Source;
    // Read before anything is loaded, since the viewer is reused and its position then belongs to
    // the new page.
    const TPagePosition oldPosition = Viewer ? Viewer->Position() : 0;
    if (Viewer && name.compare(Source, Qt::CaseInsensitive) == 0) {
        Viewer->ScrollToName(Dest.startsWith(u'#') ? Dest.mid(1) : Dest);
        // A jump that does not move the page adds no entry.
        if (Bump && Viewer->Position() != oldPosition)
            AddFrameHistory(oldName, oldPosition);
        return;
    }
    bool frameset = false;
    // A file that cannot be read counts as no frameset here; the load below meets the error again
    // and shows the error page.
    try {
        frameset = IsFramesetFile(name);
    } catch (...) {
    }
    // Set before loading, because LoadDocuments, ShowError and AddFrameHistory all work from
    // Source.
    Source = name;
    Destination = Dest;
    if (!Viewer || frameset) {
        // LoadDocuments does not remove old content, so it is dropped first. The edge is put back
        // in case a frame set had taken it away.
        DropContent();
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        LoadDocuments(Level);
        return;
    }
    try {
        LoadInViewer(name, Dest);
    } catch (...) {
        ShowError();
    }
    if (Bump)
        AddFrameHistory(oldName, oldPosition);
}

void TFrame::FrameHistoryMove(int Index)
{
    if (Index < 0 || Index >= FrameHistory.size() || Index == FrameHistoryIndex)
        return;
    // The place on the page being left is stored before navigating, so that a later move back
    // returns to it.
    if (Viewer)
        FramePositionHistory[size_t(FrameHistoryIndex)] = Viewer->Position();
    FrameHistory[FrameHistoryIndex] = Source;
    // Neighbouring entries may be places on one page, and then only the position changes. Bump is
    // false because moving through the history must not add to it.
    if (FrameHistory.at(Index) != Source)
        FrameNavigate(FrameHistory.at(Index), QString(), false);
    // Comes after the load, which puts a page without an anchor at its start.
    if (Viewer)
        Viewer->SetPosition(FramePositionHistory[size_t(Index)]);
    FrameHistoryIndex = Index;
}

} // namespace renderer
