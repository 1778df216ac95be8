// The page viewer: a long page read from memory is kept laid out only
// around the part shown. The sections far above and far below it are let
// go of (their places and heights stay), and the page is read again from
// its top when one of them is to be shown, or the page laid out anew.

#include "renderer/PageViewer.h"

#include <QSet>
#include <QScrollBar>

#include <algorithm>

namespace renderer {

qsizetype TPageViewer::KeepCharacters = 64 * 1024;

int TPageViewer::CharAtRow(int Y, bool End) const
{
    int top = 0, index = 0;
    const TSectionBase *s = m_doc.SectionAtY(std::max(0, Y), top, index);
    if (!s)
        return Y <= 0 ? 0 : m_doc.CharCount;
    return End ? s->FirstChar + s->CharCount : s->FirstChar;
}

void TPageViewer::DropFarSections()
{
    if (!m_sliced || KeepCharacters < 0)
        return;
    const int ready = m_doc.ReadyCount();
    if (ready < 3)
        return;
    // The characters of the part shown, or of the place asked for: while
    // the reading goes towards a place not laid out yet, all that is laid
    // out lies above it.
    int from = 0, to = 0;
    const int row = m_hasWanted ? WantedRow() : VScrollBar->value();
    if (row >= 0) {
        from = CharAtRow(row, false);
        to = CharAtRow(row + PanelHeight(), true);
    } else {
        from = to = m_doc.CharCount;
    }
    const qint64 lowest = qint64(from) - KeepCharacters;
    const qint64 highest = qint64(to) + KeepCharacters;
    const auto startOf = [this](int I) { return qint64(m_doc.At(I)->FirstChar); };
    const auto endOf = [this](int I) { return qint64(m_doc.At(I)->FirstChar) + m_doc.At(I)->CharCount; };
    // The first section that does not end before the lowest character
    // kept, and the first that starts beyond the highest.
    const auto first = [ready](auto &&Before) {
        int lo = 0, hi = ready;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (Before(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const int above = first([&](int I) { return endOf(I) < lowest; });
    const int below = std::max(above, first([&](int I) { return startOf(I) <= highest; }));
    // Sections are let go of a good number of characters at a time (those
    // let go of already are joined: few to look at).
    const auto held = [this](int From, int To) {
        qint64 n = 0;
        for (int i = From; i < To; ++i)
            if (m_doc.Droppable(i))
                n += m_doc.At(i)->CharCount + 1;
        return n;
    };
    const qint64 batch = std::max<qint64>(KeepCharacters / 4, 1);
    const bool dropAbove = above > 0 && held(0, above) >= batch;
    const bool dropBelow = below < ready && (held(below, ready) >= batch || !m_fiber);
    if (!dropAbove && !dropBelow)
        return;
    // The selection stays whole.
    const int selFrom = m_doc.SelFrom, selTo = m_doc.SelTo;
    const auto selected = [&](int I) { return selTo > selFrom && endOf(I) > selFrom && startOf(I) < selTo; };
    std::vector<std::unique_ptr<TSectionBase>> dropped;
    if (dropAbove)
        dropped = m_doc.DropSections(0, above, selected);
    if (dropBelow) {
        auto more = m_doc.DropSections(below, ready, selected);
        for (auto &d : more)
            dropped.push_back(std::move(d));
    }
    if (dropped.empty())
        return;
    ForgetDroppedNames(dropped);
    // (each section a read point begins with stays the first of its own,
    // so that the page can be read on from there)
    m_doc.JoinDropped([this](int Read) {
        const auto point = std::lower_bound(m_readPoints.begin(), m_readPoints.end(), Read,
                                            [](const TReadPoint &P, int R) { return P.Sections < R; });
        return point != m_readPoints.end() && point->Sections == Read;
    });
    TSectionDrop::Take(std::move(dropped));
}

void TPageViewer::ForgetDroppedNames(const std::vector<std::unique_ptr<TSectionBase>> &Dropped)
{
    // A name in a section let go of keeps the row it is at, and its place
    // among the names (without a section): the same name further down the
    // page does not take it.
    if (m_names.isEmpty())
        return;
    QSet<const TSectionBase *> sections;
    for (const auto &section : Dropped)
        ForEachTextSectionOf(*section, [&](TSection &S) { sections.insert(&S); });
    for (auto it = m_names.begin(); it != m_names.end(); ++it)
        if (it.value() && sections.contains(it.value())) {
            m_droppedNames.insert(it.key(), it.value()->Top);
            it.value() = nullptr;
        }
}

bool TPageViewer::ShowsDropped() const
{
    if (!m_sliced || !m_doc.HasDropped() || (m_rereading && m_hasWanted))
        return false;
    const int top = std::max(0, VScrollBar->value() - PanelHeight());
    const int bottom = VScrollBar->value() + 2 * PanelHeight();
    int sectionTop = 0, index = 0;
    if (!m_doc.SectionAtY(top, sectionTop, index))
        return false;
    const int ready = m_doc.ReadyCount();
    for (int i = index; i < ready && m_doc.At(i)->Top < bottom; ++i)
        if (m_doc.IsDropped(m_doc.At(i)))
            return true;
    return false;
}

void TPageViewer::CheckDroppedLater()
{
    // Looked at once the scroll (and the slice it came in) is over.
    if (m_checkQueued || !m_doc.HasDropped())
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkQueued = false;
            if (ShowsDropped())
                ReadAgain(TPlace{0, VScrollBar->value()});
        },
        Qt::QueuedConnection);
}

void TPageViewer::ReadAgain(TPlace Place, bool Relaid)
{
    if (!m_sliced || !m_source.Read)
        return;
    // A page read whole knows its height, and one read again keeps what it
    // knew: the scroll bar stays as it was.
    const int known = Relaid ? 0 : m_fiber ? m_knownHeight : DocHeight;
    m_rereadPosition = Position();
    // At the same width, what lies above stays as it is: the page is read
    // again from the last read point above the place.
    if (!Relaid && !Processing) {
        const TPlace at = Place.Index == 0 ? PlaceAt(Place.Offset) : Place;
        StopLoading();
        if (!Processing && ReadOnFrom(m_source, m_rereadText, at, m_source.Length + 1, at.Index, false))
            return;
    }
    const TTextSource source = m_source;
    const QString base = BaseName;
    const std::function<QString()> reread = m_rereadText;
    StartReading(source, base, reread, &Place, known);
}

} // namespace renderer
