#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

// The character formats of a text, kept as runs of equal format numbers
// over character positions. Runs are held in chunks of a few hundred, so
// that finding a position, inserting and removing characters cost the size
// of one chunk plus a walk over the chunk lengths, whatever the length of
// the text. Adjacent runs of one format are merged.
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

    // The runs covering [From, To), clipped to that range.
    std::vector<Run> Slice(int From, int To) const;
    // Calls Visit(start, length, format) for each run piece within [From, To).
    void ForEach(int From, int To, const std::function<void(int, int, quint32)> &Visit) const;

    // Number of runs (for tests and measurements).
    int RunCount() const;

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

    std::vector<Chunk> m_chunks;
    int m_length = 0;
};

} // namespace platform
