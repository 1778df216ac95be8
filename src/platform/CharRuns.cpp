/*
 * Stores the character formats of a text as runs of a length and a format number, split into
 * chunks so that an edit rewrites only the chunks it touches. Three levels of length must agree:
 * each chunk's Length, the sums in m_groupLength over kGroup chunks, and m_length. Insert, Remove,
 * SetRange, SetRuns and MapRange all end in Splice, which rebuilds the touched chunks and updates
 * these sums. ChunkAt uses the sums to find a position, and Cursor walks forward run by run from
 * one.
 */
#include "platform/CharRuns.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kRunsChunkTarget = 128; // runs per chunk after a rebuild
// Twice the target, so a freshly cut chunk can take many edits before it is cut again.
constexpr int kRunsChunkMaximum = 256;

// Drops empty runs and lengthens the last run when the format is the same, so a list built only
// through here has no empty runs and no equal neighbours.
void AppendRun(std::vector<TCharRuns::Run> &Out, int Length, quint32 Format)
{
    if (Length <= 0)
        return;
    if (!Out.empty() && Out.back().Format == Format)
        Out.back().Length += Length;
    else
        Out.push_back({Length, Format});
}

} // namespace

void TCharRuns::Clear()
{
    m_chunks.clear();
    m_groupLength.clear();
    m_length = 0;
}

void TCharRuns::Assign(const std::vector<Run> &Runs)
{
    Clear();
    for (const Run &r : Runs)
        Append(r.Length, r.Format);
}

// A full last chunk still grows when the format continues its last run; a new chunk is begun only
// with a different format.
void TCharRuns::Append(int Length, quint32 Format)
{
    if (Length <= 0)
        return;
    if (m_chunks.empty() || (int(m_chunks.back().Runs.size()) >= kRunsChunkTarget
                             && m_chunks.back().Runs.back().Format != Format)) {
        m_chunks.emplace_back();
        m_chunks.back().Runs.reserve(kRunsChunkTarget);
        // The new chunk opens a new group when its index is a multiple of kGroup; the sum must
        // exist before m_groupLength.back() is raised below.
        if ((m_chunks.size() - 1) % kGroup == 0)
            m_groupLength.push_back(0);
    }
    Chunk &c = m_chunks.back();
    AppendRun(c.Runs, Length, Format);
    c.Length += Length;
    m_groupLength.back() += Length;
    m_length += Length;
}

void TCharRuns::RebuildGroups()
{
    // Rounds up, so a partly filled last group gets its sum too: 2 * kGroup + 1 chunks make three
    // groups.
    m_groupLength.assign((m_chunks.size() + kGroup - 1) / kGroup, 0);
    for (size_t c = 0; c < m_chunks.size(); ++c)
        m_groupLength[c / kGroup] += m_chunks[c].Length;
}

// Skips whole groups by their sums, then steps through single chunks. A position on a boundary
// belongs to the later chunk, and one at or past the end gives the last chunk, which lets Splice
// append. Only an empty store gives -1.
int TCharRuns::ChunkAt(int Position, int *ChunkStart) const
{
    const int n = int(m_chunks.size());
    if (n == 0) {
        *ChunkStart = 0;
        return -1;
    }
    int start = 0;
    int c = 0;
    const int groups = int(m_groupLength.size());
    for (int g = 0; g < groups; ++g) {
        if (Position < start + m_groupLength[size_t(g)] || g == groups - 1) {
            c = g * kGroup;
            break;
        }
        start += m_groupLength[size_t(g)];
    }
    for (; c < n; ++c) {
        const int len = m_chunks[size_t(c)].Length;
        if (Position < start + len || c == n - 1) {
            *ChunkStart = start;
            return c;
        }
        start += len;
    }
    *ChunkStart = 0;
    return -1;
}

quint32 TCharRuns::FormatAt(int Position) const
{
    if (Position < 0 || Position >= m_length)
        return 0;
    int start = 0;
    const int c = ChunkAt(Position, &start);
    int p = Position - start;
    for (const Run &r : m_chunks[size_t(c)].Runs) {
        if (p < r.Length)
            return r.Format;
        p -= r.Length;
    }
    return m_chunks[size_t(c)].Runs.empty() ? 0 : m_chunks[size_t(c)].Runs.back().Format;
}

// Replaces Count characters at Position by Runs; the two lengths may differ. With runs 10 A, 10 B,
// replacing 10 characters at 5 by 3 C leaves 5 A, 3 C, 5 B, and the length goes from 20 to 13.
void TCharRuns::Splice(int Position, int Count, const std::vector<Run> &Runs)
{
    Position = std::clamp(Position, 0, m_length);
    Count = std::clamp(Count, 0, m_length - Position);
    int added = 0;
    for (const Run &r : Runs)
        added += std::max(0, r.Length);
    if (Count == 0 && added == 0)
        return;

    // An empty placeholder chunk gives ChunkAt something to find; without it, index -1 would be
    // used below.
    if (m_chunks.empty()) {
        m_chunks.push_back(Chunk());
        RebuildGroups();
    }

    // The chunks touched: from the one holding Position to the one holding
    // the last removed character (or Position itself).
    int firstStart = 0;
    const int first = ChunkAt(Position, &firstStart);
    int lastStart = 0;
    const int last = Count > 0 ? ChunkAt(Position + Count - 1, &lastStart) : first;

    std::vector<Run> merged;
    int offset = firstStart; // position of the next run read
    bool inserted = false;
    const int cut = Position + Count;
    // Several runs may reach Position, so the flag makes sure that the new runs go in only once.
    auto insertNew = [&] {
        if (inserted)
            return;
        for (const Run &r : Runs)
            AppendRun(merged, r.Length, r.Format);
        inserted = true;
    };
    for (int c = first; c <= last; ++c) {
        for (const Run &r : m_chunks[size_t(c)].Runs) {
            const int rs = offset;
            const int re = offset + r.Length;
            offset = re;
            // The part before Position.
            if (rs < Position)
                AppendRun(merged, std::min(re, Position) - rs, r.Format);
            // With >= the new runs follow directly on a run that ends at Position, and join it if
            // the format is the same.
            if (re >= Position)
                insertNew();
            // The part after the removed range.
            if (re > cut)
                AppendRun(merged, re - std::max(rs, cut), r.Format);
        }
    }
    // Takes effect when the loop met no run at all, as with the placeholder chunk.
    insertNew();

    // Merge with the neighbours' edge runs so that no two adjacent runs share
    // a format across a chunk boundary.
    int from = first;
    int to = last;
    if (from > 0 && !merged.empty() && !m_chunks[size_t(from - 1)].Runs.empty()
        && m_chunks[size_t(from - 1)].Runs.back().Format == merged.front().Format) {
        // The whole neighbouring chunk joins the rebuilt range, so from moves with it and its runs
        // go in front of the merged ones.
        --from;
        std::vector<Run> prev = m_chunks[size_t(from)].Runs;
        for (const Run &r : merged)
            AppendRun(prev, r.Length, r.Format);
        merged.swap(prev);
    }
    if (to + 1 < int(m_chunks.size()) && !merged.empty() && !m_chunks[size_t(to + 1)].Runs.empty()
        && m_chunks[size_t(to + 1)].Runs.front().Format == merged.back().Format) {
        ++to;
        for (const Run &r : m_chunks[size_t(to)].Runs)
            AppendRun(merged, r.Length, r.Format);
    }

    std::vector<Chunk> rebuilt;
    // Up to 256 runs stay one chunk; 300 are cut into 128, 128 and 44. When nothing is left no
    // chunk is made, and the old ones are erased below.
    if (int(merged.size()) <= kRunsChunkMaximum) {
        Chunk ch;
        ch.Runs = std::move(merged);
        for (const Run &r : ch.Runs)
            ch.Length += r.Length;
        if (!ch.Runs.empty())
            rebuilt.push_back(std::move(ch));
    } else {
        for (size_t i = 0; i < merged.size(); i += kRunsChunkTarget) {
            Chunk ch;
            const size_t end = std::min(merged.size(), i + kRunsChunkTarget);
            ch.Runs.assign(merged.begin() + qsizetype(i), merged.begin() + qsizetype(end));
            for (const Run &r : ch.Runs)
                ch.Length += r.Length;
            rebuilt.push_back(std::move(ch));
        }
    }
    if (int(rebuilt.size()) == to - from + 1) {
        // As many chunks as before: replaced in place, the group sums moved
        // by the change of each.
        for (int c = from; c <= to; ++c) {
            Chunk &old = m_chunks[size_t(c)];
            m_groupLength[size_t(c) / kGroup] += rebuilt[size_t(c - from)].Length - old.Length;
            old = std::move(rebuilt[size_t(c - from)]);
        }
    } else {
        m_chunks.erase(m_chunks.begin() + from, m_chunks.begin() + to + 1);
        m_chunks.insert(m_chunks.begin() + from, std::make_move_iterator(rebuilt.begin()),
                        std::make_move_iterator(rebuilt.end()));
        // Chunks behind the edit have changed their index and perhaps their group, so adjusting
        // single sums is not enough.
        RebuildGroups();
    }
    m_length += added - Count;
}

void TCharRuns::Insert(int Position, int Count, quint32 Format)
{
    if (Count > 0)
        Splice(Position, 0, {{Count, Format}});
}

void TCharRuns::Remove(int Position, int Count)
{
    if (Count > 0)
        Splice(Position, Count, {});
}

// Clamped here although Splice clamps too, because Count is also the length of the new run. At
// position 15 of 20, a Count of 10 becomes 5; otherwise 5 characters would be replaced by 10 and
// the text would grow.
void TCharRuns::SetRange(int Position, int Count, quint32 Format)
{
    Position = std::clamp(Position, 0, m_length);
    Count = std::clamp(Count, 0, m_length - Position);
    if (Count > 0)
        Splice(Position, Count, {{Count, Format}});
}

// Overwrites formats without changing the total length: runs reaching past the end are cut, and
// text beyond the last run keeps its format.
void TCharRuns::SetRuns(int Position, const std::vector<Run> &Runs)
{
    Position = std::clamp(Position, 0, m_length);
    int total = 0;
    for (const Run &r : Runs)
        total += std::max(0, r.Length);
    total = std::min(total, m_length - Position);
    // Clip the runs to what the text holds.
    std::vector<Run> clipped;
    int left = total;
    for (const Run &r : Runs) {
        if (left <= 0)
            break;
        const int len = std::min(std::max(0, r.Length), left);
        AppendRun(clipped, len, r.Format);
        left -= len;
    }
    if (total > 0)
        Splice(Position, total, clipped);
}

// Map is called once per run, not per character, and nothing is written when it leaves every
// format as it was.
void TCharRuns::MapRange(int Position, int Count, const std::function<quint32(quint32)> &Map)
{
    std::vector<Run> runs = Slice(Position, Position + Count);
    if (runs.empty())
        return;
    std::vector<Run> mapped;
    bool changed = false;
    for (const Run &r : runs) {
        const quint32 f = Map(r.Format);
        changed = changed || f != r.Format;
        AppendRun(mapped, r.Length, f);
    }
    if (changed)
        SetRuns(Position, mapped);
}

// Map is indexed by the old format number: with {0, 2, 1}, formats 1 and 2 change places and 7,
// being outside, becomes 0. Runs may join within a chunk but no length changes, so the sums stay
// valid.
void TCharRuns::Renumber(const std::vector<quint32> &Map)
{
    for (Chunk &c : m_chunks) {
        std::vector<Run> runs;
        runs.reserve(c.Runs.size());
        for (const Run &r : c.Runs)
            AppendRun(runs, r.Length, r.Format < Map.size() ? Map[r.Format] : 0);
        c.Runs.swap(runs);
    }
}

// AppendRun rejoins runs of one format that meet at a chunk boundary.
std::vector<TCharRuns::Run> TCharRuns::Slice(int From, int To) const
{
    std::vector<Run> out;
    ForEachRun(From, To, [&out](int, int Length, quint32 Format) { AppendRun(out, Length, Format); });
    return out;
}

int TCharRuns::RunCount() const
{
    int n = 0;
    for (const Chunk &c : m_chunks)
        n += int(c.Runs.size());
    return n;
}

// ----- Cursor --------------------------------------------------------------------------------

TCharRuns::Cursor::Cursor(const TCharRuns &Runs, int Position) : m_runs(&Runs)
{
    if (Runs.m_chunks.empty() || Position >= Runs.m_length)
        return; // at the end
    int start = 0;
    const int c = Runs.ChunkAt(std::max(0, Position), &start);
    m_chunk = size_t(c);
    int p = std::max(0, Position) - start;
    const std::vector<Run> &runs = Runs.m_chunks[m_chunk].Runs;
    for (m_run = 0; m_run < runs.size(); ++m_run) {
        if (p < runs[m_run].Length)
            break;
        p -= runs[m_run].Length;
    }
    Load();
    // Load counts the whole run, so the part before Position is taken off: position 7 in runs of 5
    // and 10 leaves 8.
    m_left -= p;
}

// Moves on over used-up chunks to the next run. At the end m_left becomes 0, which is what stops
// Advance, and m_format keeps its last value.
void TCharRuns::Cursor::Load()
{
    const std::vector<Chunk> &chunks = m_runs->m_chunks;
    while (m_chunk < chunks.size() && m_run >= chunks[m_chunk].Runs.size()) {
        ++m_chunk;
        m_run = 0;
    }
    if (m_chunk >= chunks.size()) {
        m_left = 0;
        return;
    }
    const Run &r = chunks[m_chunk].Runs[m_run];
    m_left = r.Length;
    m_format = r.Format;
}

// A Count that just uses up the run moves to the start of the next one. With 8 left, advancing by
// 10 loads the next run and takes 2 off it; steps past the end are ignored.
void TCharRuns::Cursor::Advance(int Count)
{
    while (Count > 0 && m_left > 0) {
        if (Count < m_left) {
            m_left -= Count;
            return;
        }
        Count -= m_left;
        ++m_run;
        Load();
    }
}

} // namespace platform
