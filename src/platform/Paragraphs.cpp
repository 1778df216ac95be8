/*
 * Keeps the paragraphs in chunks that carry sums over their items, and adds these up again for
 * each run of kGroup chunks and for the whole text. A lookup skips whole groups, then whole
 * chunks, then walks the items of a single chunk. Edits either add to the last chunk or rebuild
 * the chunks they touch, and must leave all three levels of sums in agreement, since lookups go by
 * them without checking. At least one paragraph is held at any time, so a lookup has a chunk and
 * an item to end on.
 */
#include "platform/Paragraphs.h"

namespace platform {

namespace {

// Replace cuts only what exceeds the maximum, and cuts it at the target: 512 paragraphs stay one
// chunk, 513 become 256 and 257. The gap between the two keeps a chunk that was just cut from
// being cut again after a few insertions.
constexpr size_t kParagraphsChunkTarget = 256;
constexpr size_t kParagraphsChunkMaximum = 512;

} // namespace

TParagraphs::TParagraphs() { Clear(); }

void TParagraphs::Sum(Chunk &C)
{
    C.Length = 0;
    C.Lines = 0;
    C.Unwrapped = 0;
    C.Unmeasured = 0;
    C.MaxWidth = -1;
    for (const Item &p : C.Items) {
        C.Length += p.Length;
        C.Lines += std::max(1, p.Lines);
        C.Unwrapped += p.Lines == 0 ? 1 : 0;
        C.Unmeasured += p.Width < 0 ? 1 : 0;
        C.MaxWidth = std::max(C.MaxWidth, p.Width);
    }
}

// Adds up the chunk sums as they stand, so Sum must have run on each changed chunk before. The
// number of groups is rounded up: 65 chunks make 2 groups.
void TParagraphs::RebuildGroups()
{
    m_groups.assign((m_chunks.size() + kGroup - 1) / kGroup, Group());
    m_count = 0;
    m_length = 0;
    m_lines = 0;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        Group &g = m_groups[c / kGroup];
        const Chunk &ch = m_chunks[c];
        g.Length += ch.Length;
        g.Lines += ch.Lines;
        g.Count += int(ch.Items.size());
        m_count += int(ch.Items.size());
        m_length += ch.Length;
        m_lines += ch.Lines;
    }
}

void TParagraphs::Clear()
{
    m_chunks.assign(1, Chunk());
    m_chunks.front().Items.push_back(Item{0, 0, -1});
    Sum(m_chunks.front());
    RebuildGroups();
}

// Adjusts the sums in place instead of rebuilding them, so that filling a long text does not walk
// the chunks again for each paragraph. Only a sole paragraph with neither length nor known lines
// is taken for the empty one; once its lines are set, P goes after it.
void TParagraphs::Append(const Item &P)
{
    // The empty paragraph of a cleared text is the first one.
    if (m_count == 1 && m_length == 0 && m_chunks.front().Items.front().Length == 0
        && m_chunks.front().Items.front().Lines == 0) {
        m_chunks.front().Items.front() = P;
        Sum(m_chunks.front());
        RebuildGroups();
        return;
    }
    if (m_chunks.back().Items.size() >= kParagraphsChunkTarget) {
        m_chunks.emplace_back();
        m_chunks.back().Items.reserve(kParagraphsChunkTarget);
        // The new chunk has index size - 1, so chunk 64 opens the second group. The sums below go
        // to m_groups.back(), which has to be the group of the last chunk.
        if ((m_chunks.size() - 1) % kGroup == 0)
            m_groups.push_back(Group());
    }
    Chunk &ch = m_chunks.back();
    ch.Items.push_back(P);
    ch.Length += P.Length;
    ch.Lines += std::max(1, P.Lines);
    ch.Unwrapped += P.Lines == 0 ? 1 : 0;
    ch.Unmeasured += P.Width < 0 ? 1 : 0;
    ch.MaxWidth = std::max(ch.MaxWidth, P.Width);
    Group &g = m_groups.back();
    g.Length += P.Length;
    g.Lines += std::max(1, P.Lines);
    g.Count += 1;
    ++m_count;
    m_length += P.Length;
    m_lines += std::max(1, P.Lines);
}

int TParagraphs::MaxWidth() const
{
    // Starting from 0 gives 0, not -1, while no width is known.
    int w = 0;
    for (const Chunk &c : m_chunks)
        w = std::max(w, c.MaxWidth);
    return w;
}

// The last group and the last chunk are taken without comparing, so an Index past the end lands in
// the last chunk. The three sums cover the chunks before the one returned; callers walk its items
// for the rest.
int TParagraphs::ChunkOfIndex(int Index, int *Before, int *Start, int *Lines) const
{
    int before = 0;
    int start = 0;
    int lines = 0;
    size_t c = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (Index < before + m_groups[g].Count || g + 1 == m_groups.size()) {
            c = g * kGroup;
            break;
        }
        before += m_groups[g].Count;
        start += m_groups[g].Length;
        lines += m_groups[g].Lines;
    }
    for (; c + 1 < m_chunks.size(); ++c) {
        const Chunk &ch = m_chunks[c];
        if (Index < before + int(ch.Items.size()))
            break;
        before += int(ch.Items.size());
        start += ch.Length;
        lines += ch.Lines;
    }
    *Before = before;
    *Start = start;
    *Lines = lines;
    return int(c);
}

const TParagraphs::Item &TParagraphs::At(int Index) const
{
    // An index out of range gives the nearest paragraph. The reference points into a chunk, so it
    // must not be kept across a change of the list.
    Index = std::clamp(Index, 0, m_count - 1);
    int before = 0;
    int start = 0;
    int lines = 0;
    const int c = ChunkOfIndex(Index, &before, &start, &lines);
    return m_chunks[size_t(c)].Items[size_t(Index - before)];
}

int TParagraphs::StartOf(int Index) const
{
    Index = std::clamp(Index, 0, m_count - 1);
    int before = 0;
    int start = 0;
    int lines = 0;
    const int c = ChunkOfIndex(Index, &before, &start, &lines);
    const std::vector<Item> &items = m_chunks[size_t(c)].Items;
    for (int i = before; i < Index; ++i)
        start += items[size_t(i - before)].Length;
    return start;
}

int TParagraphs::LinesBefore(int Index) const
{
    // Unlike in StartOf, the index one past the last paragraph is valid here and gives the lines
    // of the whole text.
    Index = std::clamp(Index, 0, m_count);
    if (Index == m_count)
        return m_lines;
    int before = 0;
    int start = 0;
    int lines = 0;
    const int c = ChunkOfIndex(Index, &before, &start, &lines);
    const std::vector<Item> &items = m_chunks[size_t(c)].Items;
    for (int i = before; i < Index; ++i)
        lines += std::max(1, items[size_t(i - before)].Lines);
    return lines;
}

// With lengths 5, 3 and 4, position 5 belongs to the second paragraph, which starts at 5, and
// position 12 or beyond to the last, which starts at 8. A negative position gives the first
// paragraph.
int TParagraphs::Find(int Position, int *Start) const
{
    int index = 0;
    int start = 0;
    size_t c = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (Position < start + m_groups[g].Length || g + 1 == m_groups.size()) {
            c = g * kGroup;
            break;
        }
        index += m_groups[g].Count;
        start += m_groups[g].Length;
    }
    for (; c + 1 < m_chunks.size(); ++c) {
        if (Position < start + m_chunks[c].Length)
            break;
        index += int(m_chunks[c].Items.size());
        start += m_chunks[c].Length;
    }
    const std::vector<Item> &items = m_chunks[c].Items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (Position < start + items[i].Length || i + 1 == items.size()) {
            *Start = start;
            return index + int(i);
        }
        start += items[i].Length;
    }
    *Start = start;
    return index;
}

int TParagraphs::FindLine(int Line, int *LinesBefore) const
{
    // LinesBefore is left unwritten here, so callers must test for -1 before they use it.
    if (Line < 0 || Line >= m_lines)
        return -1;
    int index = 0;
    int lines = 0;
    size_t c = 0;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (Line < lines + m_groups[g].Lines || g + 1 == m_groups.size()) {
            c = g * kGroup;
            break;
        }
        index += m_groups[g].Count;
        lines += m_groups[g].Lines;
    }
    for (; c + 1 < m_chunks.size(); ++c) {
        if (Line < lines + m_chunks[c].Lines)
            break;
        index += int(m_chunks[c].Items.size());
        lines += m_chunks[c].Lines;
    }
    const std::vector<Item> &items = m_chunks[c].Items;
    for (size_t i = 0; i < items.size(); ++i) {
        const int n = std::max(1, items[i].Lines);
        if (Line < lines + n || i + 1 == items.size()) {
            *LinesBefore = lines;
            return index + int(i);
        }
        lines += n;
    }
    *LinesBefore = lines;
    return index;
}

// Copies the touched chunks into one list with Items in place of the paragraphs replaced, then
// cuts that list into chunks again. Count 0 inserts, and empty Items removes.
void TParagraphs::Replace(int Index, int Count, const std::vector<Item> &Items)
{
    Index = std::clamp(Index, 0, m_count);
    Count = std::clamp(Count, 0, m_count - Index);
    int before = 0;
    int start = 0;
    int lines = 0;
    // Index may equal m_count, to add at the end; no paragraph has that index, so the last chunk
    // is taken.
    const int first = ChunkOfIndex(std::min(Index, m_count - 1), &before, &start, &lines);
    int last = first;
    int lastBefore = before;
    // The chunk holding the last paragraph replaced.
    while (size_t(last) + 1 < m_chunks.size()
           && Index + Count > lastBefore + int(m_chunks[size_t(last)].Items.size())) {
        lastBefore += int(m_chunks[size_t(last)].Items.size());
        ++last;
    }
    std::vector<Item> merged;
    int at = before;
    for (int c = first; c <= last; ++c) {
        for (const Item &p : m_chunks[size_t(c)].Items) {
            if (at == Index)
                merged.insert(merged.end(), Items.begin(), Items.end());
            if (at < Index || at >= Index + Count)
                merged.push_back(p);
            ++at;
        }
    }
    // Reached with at == Index only when adding at the end of the text, where the loop met no
    // paragraph to insert before.
    if (at == Index)
        merged.insert(merged.end(), Items.begin(), Items.end());
    std::vector<Chunk> rebuilt;
    for (size_t i = 0; i < merged.size();) {
        const size_t n = merged.size() - i <= kParagraphsChunkMaximum ? merged.size() - i : kParagraphsChunkTarget;
        Chunk ch;
        ch.Items.assign(merged.begin() + qsizetype(i), merged.begin() + qsizetype(i + n));
        Sum(ch);
        rebuilt.push_back(std::move(ch));
        i += n;
    }
    // With as many chunks as before, each stays in its group, and adding the differences is
    // enough. Otherwise the later chunks may move to other groups, and the group sums are made
    // anew.
    if (int(rebuilt.size()) == last - first + 1) {
        for (int c = first; c <= last; ++c) {
            Chunk &old = m_chunks[size_t(c)];
            Chunk &now = rebuilt[size_t(c - first)];
            Group &g = m_groups[size_t(c) / kGroup];
            // The differences must be taken before the old chunk is overwritten below.
            g.Length += now.Length - old.Length;
            g.Lines += now.Lines - old.Lines;
            g.Count += int(now.Items.size()) - int(old.Items.size());
            m_length += now.Length - old.Length;
            m_lines += now.Lines - old.Lines;
            m_count += int(now.Items.size()) - int(old.Items.size());
            old = std::move(now);
        }
    } else {
        m_chunks.erase(m_chunks.begin() + first, m_chunks.begin() + last + 1);
        m_chunks.insert(m_chunks.begin() + first, std::make_move_iterator(rebuilt.begin()),
                        std::make_move_iterator(rebuilt.end()));
        // All paragraphs were removed and none put in their place.
        if (m_chunks.empty())
            Clear();
        else
            RebuildGroups();
    }
}

// Chunks whose Unwrapped count is 0 are passed without looking at their items. The first chunk may
// begin before From, hence the test of the index.
int TParagraphs::NextUnwrapped(int From) const
{
    From = std::max(0, From);
    int before = 0;
    int start = 0;
    int lines = 0;
    if (From >= m_count)
        return -1;
    size_t c = size_t(ChunkOfIndex(From, &before, &start, &lines));
    for (; c < m_chunks.size(); ++c) {
        const Chunk &ch = m_chunks[c];
        if (ch.Unwrapped > 0)
            for (size_t i = 0; i < ch.Items.size(); ++i)
                if (before + int(i) >= From && ch.Items[i].Lines == 0)
                    return before + int(i);
        before += int(ch.Items.size());
    }
    return -1;
}

// The same walk as NextUnwrapped, led by the Unmeasured counts.
int TParagraphs::NextUnmeasured(int From) const
{
    From = std::max(0, From);
    int before = 0;
    int start = 0;
    int lines = 0;
    if (From >= m_count)
        return -1;
    size_t c = size_t(ChunkOfIndex(From, &before, &start, &lines));
    for (; c < m_chunks.size(); ++c) {
        const Chunk &ch = m_chunks[c];
        if (ch.Unmeasured > 0)
            for (size_t i = 0; i < ch.Items.size(); ++i)
                if (before + int(i) >= From && ch.Items[i].Width < 0)
                    return before + int(i);
        before += int(ch.Items.size());
    }
    return -1;
}

void TParagraphs::ForgetLines(bool Widths)
{
    for (Chunk &ch : m_chunks) {
        for (Item &p : ch.Items) {
            p.Lines = 0;
            if (Widths)
                p.Width = -1;
        }
        // The chunk sums come first, as RebuildGroups reads them.
        Sum(ch);
    }
    RebuildGroups();
}

void TParagraphs::ForgetLinesBeyond(int Width)
{
    for (Chunk &ch : m_chunks) {
        // For Width 100, paragraphs 80, 150 and -1 wide get 1, 0 and 0 lines; NextUnwrapped then
        // finds the last two.
        for (Item &p : ch.Items)
            p.Lines = p.Width >= 0 && p.Width <= Width ? 1 : 0;
        Sum(ch);
    }
    RebuildGroups();
}

} // namespace platform
