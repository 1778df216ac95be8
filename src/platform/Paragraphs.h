#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// The paragraphs of the rich-edit control's text: for each, its length in
// positions (its line break included), its number of display lines at the
// width the text is wrapped to (0 while not yet known) and its width
// unwrapped (-1 while not yet known). Held in chunks whose sums, and the
// sums of groups of chunks, make finding the paragraph of a position or of
// a display line, and the counts before it, cost a walk over the sums
// rather than over the paragraphs.
namespace platform {

class TParagraphs
{
public:
    struct Item
    {
        int Length = 0; // positions, its line break (CR LF) included
        int Lines = 0;  // display lines, 0 while unknown
        int Width = -1; // pixels unwrapped, -1 while unknown
    };

    TParagraphs();

    int Count() const { return m_count; }
    int TotalLength() const { return m_length; }
    // Display lines, each paragraph whose lines are unknown counted as one.
    int TotalLines() const { return m_lines; }
    // The widest known paragraph.
    int MaxWidth() const;

    // Replaces everything by one empty paragraph.
    void Clear();
    // Adds a paragraph at the end (after Clear, the first one replaces the
    // empty paragraph).
    void Append(const Item &P);

    const Item &At(int Index) const;
    // The paragraph holding Position (the last one for the end of the
    // text), and its start.
    int Find(int Position, int *Start) const;
    int StartOf(int Index) const;
    // The paragraph holding display line Line and the lines before it; -1
    // when the text has fewer lines.
    int FindLine(int Line, int *LinesBefore) const;
    int LinesBefore(int Index) const;

    // Replaces Count paragraphs from Index by Items.
    void Replace(int Index, int Count, const std::vector<Item> &Items);
    void Set(int Index, const Item &P) { Replace(Index, 1, {P}); }

    // The first paragraph from From on whose lines (or width) are unknown,
    // -1 when there is none.
    int NextUnwrapped(int From) const;
    int NextUnmeasured(int From) const;
    // Every paragraph's lines become unknown (and, with Widths, its width).
    void ForgetLines(bool Widths);
    // For a new width to wrap to: a paragraph whose width is known and at
    // most Width is one line; the lines of the others become unknown.
    void ForgetLinesBeyond(int Width);

    // Calls Visit(Index, Start, Item &) for the paragraphs of [From, To),
    // letting it change their lines and widths (not their lengths); Visit
    // returns false to stop after the paragraph it was given.
    template <typename F>
    void Update(int From, int To, F &&Visit);

private:
    struct Chunk
    {
        std::vector<Item> Items;
        int Length = 0;
        int Lines = 0;
        int Unwrapped = 0;
        int Unmeasured = 0;
        int MaxWidth = -1;
    };
    struct Group
    {
        int Length = 0;
        int Lines = 0;
        int Count = 0;
    };
    static void Sum(Chunk &C);
    void RebuildGroups();
    // The chunk of paragraph Index, with the paragraphs, positions and
    // lines before it.
    int ChunkOfIndex(int Index, int *Before, int *Start, int *Lines) const;

    std::vector<Chunk> m_chunks;
    std::vector<Group> m_groups; // of kGroup chunks each
    int m_count = 0;
    int m_length = 0;
    int m_lines = 0;
    static constexpr int kGroup = 64;
};

template <typename F>
void TParagraphs::Update(int From, int To, F &&Visit)
{
    From = std::max(0, From);
    To = std::min(To, m_count);
    if (From >= To)
        return;
    int before = 0;
    int start = 0;
    int lines = 0;
    size_t c = size_t(ChunkOfIndex(From, &before, &start, &lines));
    int index = before;
    bool going = true;
    for (; c < m_chunks.size() && going && index < To; ++c) {
        Chunk &ch = m_chunks[c];
        const int oldLines = ch.Lines;
        for (Item &p : ch.Items) {
            if (index >= From && index < To && going) {
                going = Visit(index, start, p);
            }
            start += p.Length;
            ++index;
        }
        Sum(ch);
        m_lines += ch.Lines - oldLines;
        m_groups[c / kGroup].Lines += ch.Lines - oldLines;
    }
}

} // namespace platform
