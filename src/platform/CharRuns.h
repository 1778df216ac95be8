#pragma once

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <vector>

// The character formats of a text, kept as runs of equal format numbers
// over character positions. Runs are held in chunks of a few hundred, and
// the chunks in groups whose lengths are summed, so that finding a
// position, inserting and removing characters cost the size of one chunk
// plus a walk over the group and chunk lengths, whatever the length of the
// text. Adjacent runs of one format are merged.
namespace platform {

class TCharRuns
{
public:
    struct Run
    {
        int Length = 0;
        quint32 Format = 0;
    };

    int Length() const { return m_length; }
    void Clear();

    // Replaces everything by the given runs.
    void Assign(const std::vector<Run> &Runs);
    // Adds Length characters of Format at the end (building a text's runs
    // from its start, without a list of them first).
    void Append(int Length, quint32 Format);

    // The format of the character at Position (0 <= Position < Length()).
    quint32 FormatAt(int Position) const;

    void Insert(int Position, int Count, quint32 Format);
    void Remove(int Position, int Count);
    // Gives Count characters from Position the one format.
    void SetRange(int Position, int Count, quint32 Format);
    // Gives the characters from Position the formats of Runs, run by run.
    void SetRuns(int Position, const std::vector<Run> &Runs);
    // Replaces the format of each run within [Position, Position + Count).
    void MapRange(int Position, int Count, const std::function<quint32(quint32)> &Map);
    // Every format F becomes Map[F] (0 beyond Map), in place.
    void Renumber(const std::vector<quint32> &Map);

    // The runs covering [From, To), clipped to that range.
    std::vector<Run> Slice(int From, int To) const;
    // Calls Visit(start, length, format) for each run piece within [From, To).
    void ForEach(int From, int To, const std::function<void(int, int, quint32)> &Visit) const
    {
        if (Visit)
            ForEachRun(From, To, Visit);
    }
    template <typename F>
    void ForEachRun(int From, int To, F &&Visit) const;

    // Number of runs (for tests and measurements).
    int RunCount() const;

    // Walks the formats from a position on, one run at a time, for passes
    // over long stretches of text. Any change of the runs ends a cursor.
    class Cursor
    {
    public:
        Cursor(const TCharRuns &Runs, int Position);
        // The format at the position, and how many characters from it on
        // share it (0 at the end).
        quint32 Format() const { return m_format; }
        int Left() const { return m_left; }
        void Advance(int Count);

    private:
        void Load();
        const TCharRuns *m_runs;
        size_t m_chunk = 0;
        size_t m_run = 0;
        int m_left = 0;
        quint32 m_format = 0;
    };

private:
    struct Chunk
    {
        std::vector<Run> Runs;
        int Length = 0;
    };

    // Replaces [Position, Position + Count) by Runs.
    void Splice(int Position, int Count, const std::vector<Run> &Runs);
    // The chunk holding Position (the last chunk for the end), and its start.
    int ChunkAt(int Position, int *ChunkStart) const;
    // The group sums, after chunks were added or taken away.
    void RebuildGroups();

    std::vector<Chunk> m_chunks;
    std::vector<int> m_groupLength; // lengths of groups of kGroup chunks
    int m_length = 0;
    static constexpr int kGroup = 64;
};

template <typename F>
void TCharRuns::ForEachRun(int From, int To, F &&Visit) const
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

} // namespace platform
