#include "platform/CharRuns.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kChunkTarget = 128; // runs per chunk after a rebuild
constexpr int kChunkMaximum = 256;

void Append(std::vector<TCharRuns::Run> &Out, int Length, quint32 Format)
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
    m_length = 0;
}

void TCharRuns::Assign(const std::vector<Run> &Runs)
{
    Clear();
    Splice(0, 0, Runs);
}

int TCharRuns::ChunkAt(int Position, int *ChunkStart) const
{
    int start = 0;
    const int n = int(m_chunks.size());
    for (int c = 0; c < n; ++c) {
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

void TCharRuns::Splice(int Position, int Count, const std::vector<Run> &Runs)
{
    Position = std::clamp(Position, 0, m_length);
    Count = std::clamp(Count, 0, m_length - Position);
    int added = 0;
    for (const Run &r : Runs)
        added += std::max(0, r.Length);
    if (Count == 0 && added == 0)
        return;

    if (m_chunks.empty())
        m_chunks.push_back(Chunk());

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
    auto insertNew = [&] {
        if (inserted)
            return;
        for (const Run &r : Runs)
            Append(merged, r.Length, r.Format);
        inserted = true;
    };
    for (int c = first; c <= last; ++c) {
        for (const Run &r : m_chunks[size_t(c)].Runs) {
            const int rs = offset;
            const int re = offset + r.Length;
            offset = re;
            // The part before Position.
            if (rs < Position)
                Append(merged, std::min(re, Position) - rs, r.Format);
            if (re >= Position)
                insertNew();
            // The part after the removed range.
            if (re > cut)
                Append(merged, re - std::max(rs, cut), r.Format);
        }
    }
    insertNew();

    // Merge with the neighbours' edge runs so that no two adjacent runs share
    // a format across a chunk boundary.
    int from = first;
    int to = last;
    if (from > 0 && !merged.empty() && !m_chunks[size_t(from - 1)].Runs.empty()
        && m_chunks[size_t(from - 1)].Runs.back().Format == merged.front().Format) {
        --from;
        std::vector<Run> prev = m_chunks[size_t(from)].Runs;
        for (const Run &r : merged)
            Append(prev, r.Length, r.Format);
        merged.swap(prev);
    }
    if (to + 1 < int(m_chunks.size()) && !merged.empty() && !m_chunks[size_t(to + 1)].Runs.empty()
        && m_chunks[size_t(to + 1)].Runs.front().Format == merged.back().Format) {
        ++to;
        for (const Run &r : m_chunks[size_t(to)].Runs)
            Append(merged, r.Length, r.Format);
    }

    std::vector<Chunk> rebuilt;
    if (int(merged.size()) <= kChunkMaximum) {
        Chunk ch;
        ch.Runs = std::move(merged);
        for (const Run &r : ch.Runs)
            ch.Length += r.Length;
        if (!ch.Runs.empty())
            rebuilt.push_back(std::move(ch));
    } else {
        for (size_t i = 0; i < merged.size(); i += kChunkTarget) {
            Chunk ch;
            const size_t end = std::min(merged.size(), i + kChunkTarget);
            ch.Runs.assign(merged.begin() + qsizetype(i), merged.begin() + qsizetype(end));
            for (const Run &r : ch.Runs)
                ch.Length += r.Length;
            rebuilt.push_back(std::move(ch));
        }
    }
    m_chunks.erase(m_chunks.begin() + from, m_chunks.begin() + to + 1);
    m_chunks.insert(m_chunks.begin() + from, std::make_move_iterator(rebuilt.begin()),
                    std::make_move_iterator(rebuilt.end()));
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

void TCharRuns::SetRange(int Position, int Count, quint32 Format)
{
    Position = std::clamp(Position, 0, m_length);
    Count = std::clamp(Count, 0, m_length - Position);
    if (Count > 0)
        Splice(Position, Count, {{Count, Format}});
}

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
        Append(clipped, len, r.Format);
        left -= len;
    }
    if (total > 0)
        Splice(Position, total, clipped);
}

void TCharRuns::MapRange(int Position, int Count, const std::function<quint32(quint32)> &Map)
{
    std::vector<Run> runs = Slice(Position, Position + Count);
    if (runs.empty())
        return;
    std::vector<Run> mapped;
    for (const Run &r : runs)
        Append(mapped, r.Length, Map(r.Format));
    SetRuns(Position, mapped);
}

void TCharRuns::ForEach(int From, int To, const std::function<void(int, int, quint32)> &Visit) const
{
    From = std::clamp(From, 0, m_length);
    To = std::clamp(To, From, m_length);
    if (From >= To)
        return;
    int start = 0;
    const int c0 = ChunkAt(From, &start);
    int offset = start;
    for (size_t c = size_t(c0); c < m_chunks.size(); ++c) {
        for (const Run &r : m_chunks[c].Runs) {
            const int rs = offset;
            const int re = offset + r.Length;
            offset = re;
            if (re <= From)
                continue;
            if (rs >= To)
                return;
            const int s = std::max(rs, From);
            const int e = std::min(re, To);
            Visit(s, e - s, r.Format);
        }
    }
}

std::vector<TCharRuns::Run> TCharRuns::Slice(int From, int To) const
{
    std::vector<Run> out;
    ForEach(From, To, [&out](int, int Length, quint32 Format) { Append(out, Length, Format); });
    return out;
}

int TCharRuns::RunCount() const
{
    int n = 0;
    for (const Chunk &c : m_chunks)
        n += int(c.Runs.size());
    return n;
}

} // namespace platform
