// The sections of replaced pages, freed a slice at a time between events.

#include "renderer/HtmlSections.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace renderer {

int TSectionDrop::SliceMilliseconds = 4;

namespace {

// What waits to be freed: sections, and rows of tables taken apart.
struct TDropped
{
    std::vector<std::unique_ptr<TSectionBase>> Sections;
    std::vector<std::unique_ptr<TCellList>> Rows;

    bool Empty() const { return Sections.empty() && Rows.empty(); }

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
        if (!Rows.empty()) {
            std::unique_ptr<TCellList> row = std::move(Rows.back());
            Rows.pop_back();
            for (TCellSlot &slot : row->Cells)
                TakeCell(slot.Cell.get());
            return; // the row goes here, its cells' sections later
        }
        std::unique_ptr<TSectionBase> s = std::move(Sections.back());
        Sections.pop_back();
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
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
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

QPointer<TDropper> g_dropper;

TDropper *Dropper(bool Make)
{
    QCoreApplication *app = QCoreApplication::instance();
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
    if (!d) {
        TDropped now;
        now.Sections = std::move(Sections);
        now.FreeAll();
        return;
    }
    if (d->Dropped.Sections.empty())
        d->Dropped.Sections = std::move(Sections);
    else
        for (auto &s : Sections)
            d->Dropped.Sections.push_back(std::move(s));
    d->Start();
}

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

qsizetype TSectionDrop::Pending()
{
    TDropper *d = Dropper(false);
    return d ? qsizetype(d->Dropped.Sections.size() + d->Dropped.Rows.size()) : 0;
}

} // namespace renderer
