// The sections of replaced pages, freed a slice at a time between events.

#include "renderer/HtmlSections.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace renderer {

// Frees the sections of replaced pages a slice at a time, and lets a long page swap laid-out
// sections for light places that keep only their measures. Take hands sections to one dropper on
// the application's thread, whose timer runs slices until nothing waits; tables are taken apart on
// the way. In TSectionList, DropSections puts a place where each section stood, and JoinDropped
// then merges neighbouring places. The list counts the users of each text and run chunk, so Keep
// and Release have to balance. After joining, an index in the list and an index as read differ,
// and ReadIndex and IndexOfRead convert between them.
int TSectionDrop::SliceMilliseconds = 4;

namespace {

// What waits to be freed: sections, and rows of tables taken apart.
struct TDropped
{
    std::vector<std::unique_ptr<TSectionBase>> Sections;
    std::vector<std::unique_ptr<TCellList>> Rows;

    bool Empty() const { return Sections.empty() && Rows.empty(); }

    // The cell's sections are moved out and not freed here, so a table nested in the cell waits
    // its turn like any other section and a single call never has to go down through it.
    void TakeCell(TCellObj *Cell)
    {
        if (!Cell || !Cell->Content)
            return;
        for (auto &s : Cell->Content->Sections)
            Sections.push_back(std::move(s));
        Cell->Content->Sections.clear();
    }

    // Frees one thing; a table or a row first hands over what it holds.
    void FreeOne()
    {
        // Rows go before sections, so the rows of one table are used up before another table is
        // opened. At least one of the two lists must hold something, as back() is called without a
        // check.
        if (!Rows.empty()) {
            std::unique_ptr<TCellList> row = std::move(Rows.back());
            Rows.pop_back();
            for (TCellSlot &slot : row->Cells)
                TakeCell(slot.Cell.get());
            return; // the row goes here, its cells' sections later
        }
        std::unique_ptr<TSectionBase> s = std::move(Sections.back());
        Sections.pop_back();
        // The table object itself dies at the end of this call, by then without its rows and its
        // caption's sections.
        if (auto *table = dynamic_cast<ThtmlTable *>(s.get())) {
            for (auto &r : table->Rows)
                Rows.push_back(std::move(r));
            table->Rows.clear();
            TakeCell(table->Caption.get());
        }
    }

    void FreeAll()
    {
        while (!Empty())
            FreeOne();
        Sections.shrink_to_fit();
        Rows.shrink_to_fit();
    }
};

// The sections waiting and the timer that frees them, owned by the
// application: what is left goes with it.
class TDropper : public QObject
{
public:
    explicit TDropper(QObject *Parent) : QObject(Parent)
    {
        // Single shot, and started again only while something is left, so an idle program gets no
        // timeouts. The interval of 0 lets each slice run once the waiting events are handled.
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // A negative number of milliseconds would make a deadline that never expires, hence
            // the floor of 0. Even with 0 a slice frees up to 16 things before it looks at the
            // time.
            if (!Slice(QDeadlineTimer(std::max(0, TSectionDrop::SliceMilliseconds))))
                m_timer.start();
        });
    }
    ~TDropper() override { Dropped.FreeAll(); }

    bool Slice(const QDeadlineTimer &Deadline)
    {
        // Time is looked at every few sections only.
        for (int n = 0; !Dropped.Empty(); ++n) {
            Dropped.FreeOne();
            // True for n = 15, 31, 47 and so on, that is after each 16 things freed. The deadline
            // may therefore be overrun by the time those 16 take.
            if ((n & 15) == 15 && Deadline.hasExpired())
                break;
        }
        if (!Dropped.Empty())
            return false;
        // Nothing is kept of the pages freed, the lists' room included.
        Dropped = TDropped();
        return true;
    }

    void Start()
    {
        if (!Dropped.Empty() && !m_timer.isActive())
            m_timer.start();
    }

    TDropped Dropped;

private:
    QTimer m_timer;
};

// Becomes null by itself when the application deletes the dropper, so a later call finds no stale
// pointer.
QPointer<TDropper> g_dropper;

TDropper *Dropper(bool Make)
{
    QCoreApplication *app = QCoreApplication::instance();
    // The thread is checked before g_dropper is touched: the pointer has no lock, and the timer
    // has to be started from the thread it lives in. Without an application, or on another thread,
    // the caller gets null.
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    if (!g_dropper && Make)
        g_dropper = new TDropper(app);
    return g_dropper;
}

} // namespace

void TSectionDrop::Take(std::vector<std::unique_ptr<TSectionBase>> Sections)
{
    TDropper *d = Dropper(true);
    // With no dropper to hand them to, the sections are freed here, on the caller's thread, before
    // Take returns.
    if (!d) {
        TDropped now;
        now.Sections = std::move(Sections);
        now.FreeAll();
        return;
    }
    // With no sections waiting the whole vector is taken over without moving its items one by one.
    // Rows may still wait at this point, and they stay.
    if (d->Dropped.Sections.empty())
        d->Dropped.Sections = std::move(Sections);
    else
        for (auto &s : Sections)
            d->Dropped.Sections.push_back(std::move(s));
    d->Start();
}

// Returns true when nothing is left to free, which includes the case that no dropper was ever
// made.
bool TSectionDrop::FreeSome(const QDeadlineTimer &Deadline)
{
    TDropper *d = Dropper(false);
    return !d || d->Slice(Deadline);
}

void TSectionDrop::FreeAll()
{
    if (TDropper *d = Dropper(false))
        d->Dropped.FreeAll();
}

// Counts things waiting, not all they contain: a table is 1 until it is opened and then counts as
// its rows, so the number can rise while freeing goes on.
qsizetype TSectionDrop::Pending()
{
    TDropper *d = Dropper(false);
    return d ? qsizetype(d->Dropped.Sections.size() + d->Dropped.Rows.size()) : 0;
}

} // namespace renderer

// ---------------------------------------------------------------------------
// Sections of a long page let go of

namespace renderer {

// Copies the position, heights and character range, so the sections after the place neither move
// nor change their character positions. The section must have been laid out, or there is nothing
// right to copy.
TDroppedSection::TDroppedSection(const TSectionBase &Dropped)
{
    Document = Dropped.Document;
    FlowHeight = Dropped.FlowHeight;
    PaintHeight = Dropped.PaintHeight;
    Top = Dropped.Top;
    FirstChar = Dropped.FirstChar;
    CharCount = Dropped.CharCount;
}

// The height stays that of the section dropped, whatever the margins are now. Curs moves on by the
// same count of characters, which keeps the positions of all that follows.
int TDroppedSection::LayOut(int Y, IndentManager &, int &, int &Curs)
{
    Top = Y;
    FirstChar = Curs;
    Curs += CharCount;
    return FlowHeight;
}

int TDroppedSection::PaintAt(QPainter &, const QRect &, IndentManager &, int, int Y)
{
    Top = Y;
    return AddCoordinates(Y, FlowHeight);
}

// Moves the text and runs of the section into the shared stores and counts it as a user of the
// chunks they went to. A chunk number below 0 means no chunk, and nothing is counted.
void TSectionList::Keep(TSection &Section)
{
    Section.Buffer = Texts.Keep(Section.Buffer, &Section.TextChunk);
    Section.FontRuns.Keep(Runs, &Section.RunsChunk);
    const auto note = [](std::vector<int> &Live, int Chunk) {
        if (Chunk < 0)
            return;
        if (Live.size() <= size_t(Chunk))
            Live.resize(size_t(Chunk) + 1, 0);
        ++Live[size_t(Chunk)];
    };
    note(m_textsLive, Section.TextChunk);
    note(m_runsLive, Section.RunsChunk);
}

// Takes back what Keep counted. The section's chunk numbers are left as they are, so a second call
// for the same section would count it down twice.
void TSectionList::Unkeep(const TSection &Section)
{
    if (Section.TextChunk >= 0 && size_t(Section.TextChunk) < m_textsLive.size())
        --m_textsLive[size_t(Section.TextChunk)];
    if (Section.RunsChunk >= 0 && size_t(Section.RunsChunk) < m_runsLive.size())
        --m_runsLive[size_t(Section.RunsChunk)];
}

// Sections not laid out yet have no measures a place could copy, and a place is not dropped again.
bool TSectionList::Droppable(int I) const
{
    return I >= 0 && I < ReadyCount() && !dynamic_cast<const TDroppedSection *>(At(I));
}

bool TSectionList::IsDropped(const TSectionBase *Section) const
{
    return dynamic_cast<const TDroppedSection *>(Section) != nullptr;
}

std::vector<std::unique_ptr<TSectionBase>> TSectionList::DropSections(int From, int To,
                                                                    const std::function<bool(int)> &Keep)
{
    std::vector<std::unique_ptr<TSectionBase>> dropped;
    From = std::max(From, 0);
    To = std::min(To, Count());
    for (int i = From; i < To; ++i) {
        if (!Droppable(i) || (Keep && Keep(i)))
            continue;
        std::unique_ptr<TSectionBase> &slot = Sections[size_t(i)];
        // Release comes first, while the section still stands in the list; the place is then built
        // from it before the two are exchanged. Chunks are looked at once, after the loop, so the
        // text of the sections returned may already be gone.
        Release(*slot);
        auto place = std::make_unique<TDroppedSection>(*slot);
        dropped.push_back(std::exchange(slot, std::move(place)));
        ++m_droppedCount;
    }
    if (!dropped.empty())
        FreeUnusedChunks();
    return dropped;
}

void TSectionList::Release(TSectionBase &Section)
{
    ForEachTextSectionOf(Section, [this](TSection &S) {
        Unkeep(S);
        for (const auto &c : S.ControlObjs) {
            c->Hide();
            if (!c->Form)
                continue;
            c->Form->RemoveControl(c.get());
            c->Form = nullptr;
            // (it was sized in this layout: the controls sized are one fewer)
            m_extendedControls = std::max(0, m_extendedControls - 1);
        }
    });
}

std::vector<std::unique_ptr<TSectionBase>> TSectionList::TakeSectionsFrom(int Index)
{
    // Set aside first and released after, so the list no longer contains the sections when their
    // controls are hidden and their chunks freed.
    std::vector<std::unique_ptr<TSectionBase>> taken = SetAsideFrom(Index);
    Release(taken);
    return taken;
}

void TSectionList::Release(std::vector<std::unique_ptr<TSectionBase>> &Taken)
{
    for (const auto &s : Taken)
        if (s && !IsDropped(s.get()))
            Release(*s);
    if (!Taken.empty())
        FreeUnusedChunks();
}

void TSectionList::PutBack(std::vector<std::unique_ptr<TSectionBase>> &Taken)
{
    for (auto &s : Taken) {
        // A joined place brings its extra sections back into m_joined. Count() is read before the
        // push, so it is the index the place is about to get, and m_joined stays in rising order.
        if (auto *place = dynamic_cast<const TDroppedSection *>(s.get()); place && place->Stands > 1)
            m_joined.emplace_back(Count(), place->Stands - 1);
        Sections.push_back(std::move(s));
    }
    Taken.clear();
}

// Cuts the list at Index without releasing anything: chunk counts and controls stay as they are,
// which is what lets PutBack return the same sections. All that is noted by index from there on is
// forgotten.
std::vector<std::unique_ptr<TSectionBase>> TSectionList::SetAsideFrom(int Index)
{
    std::vector<std::unique_ptr<TSectionBase>> taken;
    Index = std::clamp(Index, 0, Count());
    taken.reserve(size_t(Count() - Index));
    for (int i = Index; i < Count(); ++i)
        taken.push_back(std::move(Sections[size_t(i)]));
    Sections.resize(size_t(Index));
    std::erase_if(m_joined, [Index](const std::pair<int, int> &J) { return J.first >= Index; });
    std::erase_if(m_floating, [Index](int I) { return I >= Index; });
    // m_reach has one entry for each section laid out, so it is cut together with m_ready.
    if (m_ready > Index) {
        m_ready = Index;
        m_reach.resize(size_t(Index));
    }
    m_extendedControls = 0;
    return taken;
}

// Merges each place into the place just before it, unless Apart, asked with the index as read,
// says to start a new one.
void TSectionList::JoinDropped(const std::function<bool(int)> &Apart)
{
    // One pass over the laid-out sections, moving each down to where it now
    // goes; the sections not laid out yet follow.
    const int ready = ReadyCount();
    std::vector<int> floating;
    size_t nextFloating = 0;
    std::vector<std::pair<int, int>> joined;
    int kept = 0;
    int read = 0; // the index as read of section i
    for (int i = 0; i < Count(); ++i) {
        auto *place = i < ready ? dynamic_cast<TDroppedSection *>(At(i)) : nullptr;
        auto *last = kept > 0 && i < ready ? dynamic_cast<TDroppedSection *>(At(kept - 1)) : nullptr;
        const int readHere = read;
        const auto *any = place ? place : dynamic_cast<const TDroppedSection *>(At(i));
        // A place moves the read index on by all it stands for, also among sections not laid out
        // yet, so that Apart gets the right index for what follows.
        read += any ? any->Stands : 1;
        while (nextFloating < m_floating.size() && m_floating[nextFloating] < i)
            ++nextFloating;
        if (place && last && !(Apart && Apart(readHere))) {
            const int reach = AddCoordinates(place->Top, std::max(place->PaintHeight, place->FlowHeight));
            last->Stands += place->Stands;
            // Worked out from the tops and not by adding heights, so a gap between the two is
            // included. Last at Top 100 and a place at Top 150 with FlowHeight 30 give 180 - 100 =
            // 80.
            last->FlowHeight = AddCoordinates(place->Top, place->FlowHeight) - last->Top;
            last->PaintHeight = std::max(last->PaintHeight, reach - last->Top);
            last->CharCount = place->FirstChar + place->CharCount - last->FirstChar;
            m_reach[size_t(kept) - 1] = m_reach[size_t(i)];
            Sections[size_t(i)].reset();
            continue;
        }
        if (kept != i) {
            Sections[size_t(kept)] = std::move(Sections[size_t(i)]);
            if (i < ready)
                m_reach[size_t(kept)] = m_reach[size_t(i)];
        }
        // Both lists run in rising order, so one pass is enough. The index is noted as the new
        // one, and a place is no longer listed as floating.
        if (nextFloating < m_floating.size() && m_floating[nextFloating] == i && !place)
            floating.push_back(kept);
        ++kept;
    }
    const int removed = Count() - kept;
    if (removed == 0)
        return;
    Sections.resize(size_t(kept));
    // Only laid-out sections are merged, so the number removed comes off the laid-out count in
    // full.
    m_reach.resize(size_t(ready - removed));
    m_ready = ready - removed;
    m_floating = std::move(floating);
    // (sections put back after a change are not laid out yet, and may
    // stand for many)
    for (int i = 0; i < Count(); ++i)
        if (auto *place = dynamic_cast<const TDroppedSection *>(At(i)); place && place->Stands > 1)
            joined.emplace_back(i, place->Stands - 1);
    m_joined = std::move(joined);
}

// With m_joined holding (2, 3), the place at 2 stands for four sections: index 2 gives 2, and
// index 3 gives 6.
int TSectionList::ReadIndex(int Index) const
{
    int extra = 0;
    for (const auto &[at, more] : m_joined) {
        if (at >= Index)
            break;
        extra += more;
    }
    return Index + extra;
}

// The way back from ReadIndex. With (2, 3) in m_joined, the read indexes 2 to 5 all give the place
// at 2, and 6 gives 3.
int TSectionList::IndexOfRead(int ReadIndex) const
{
    int extra = 0;
    for (const auto &[at, more] : m_joined) {
        const int first = at + extra; // its index as read
        if (ReadIndex < first)
            break;
        if (ReadIndex <= first + more)
            return at;
        extra += more;
    }
    return ReadIndex - extra;
}

void TSectionList::FreeUnusedChunks()
{
    // A chunk no kept section uses is freed, but the one being filled (the
    // store frees none of those).
    for (size_t c = 0; c < m_textsLive.size(); ++c)
        if (m_textsLive[c] == 0)
            Texts.FreeChunk(int(c));
    for (size_t c = 0; c < m_runsLive.size(); ++c)
        if (m_runsLive[c] == 0)
            Runs.FreeChunk(int(c));
}

// Goes down into table cells, and into tables within those cells, so Action reaches text at every
// depth. Sections of other kinds are passed over.
void ForEachTextSectionOf(TSectionBase &Section, const std::function<void(TSection &)> &Action)
{
    if (auto *t = dynamic_cast<TSection *>(&Section)) {
        Action(*t);
    } else if (auto *table = dynamic_cast<ThtmlTable *>(&Section)) {
        table->VisitCells([&](TCellObj &C) {
            for (auto &s : C.Content->Sections)
                ForEachTextSectionOf(*s, Action);
            return false;
        });
    }
}

} // namespace renderer
