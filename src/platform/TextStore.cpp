/*
 * Keeps an editable text as a row of pieces, each a stretch of either the loaded text or a buffer
 * that insertions are appended to. An edit changes the pieces and leaves the characters after it
 * where they are in their buffers. Pieces are grouped in chunks that know their total length, so a
 * lookup passes over whole chunks before it walks single pieces. Find remembers its last result in
 * m_last, which must be reset whenever pieces are moved or replaced. No piece or chunk is empty,
 * and an empty text has no chunks at all.
 */
#include "platform/TextStore.h"

#include "platform/LargeBuffer.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kPiecesChunkTarget = 256; // pieces per chunk after a rebuild
constexpr int kPiecesChunkMaximum = 512;

} // namespace

void TTextStore::Assign(const QString &Text)
{
    m_original = Text;
    m_added.clear();
    m_chunks.clear();
    m_length = int(Text.size());
    m_last = Where();
    if (m_length > 0) {
        Chunk c;
        c.Pieces.push_back({0, m_length, false});
        c.Length = m_length;
        m_chunks.push_back(std::move(c));
    }
}

int TTextStore::PieceCount() const
{
    int n = 0;
    for (const Chunk &c : m_chunks)
        n += int(c.Pieces.size());
    return n;
}

// Gives the chunk and piece that hold Position, with the position where each starts. A Position at
// or beyond the end gives the last piece, which is how an insertion at the end finds its place.
// Though const, it updates m_last.
TTextStore::Where TTextStore::Find(int Position) const
{
    if (m_chunks.empty())
        return Where();
    // Near the last place looked up: in its piece or the next one.
    if (m_last.ChunkIndex >= 0 && size_t(m_last.ChunkIndex) < m_chunks.size()) {
        const std::vector<Piece> &pieces = m_chunks[size_t(m_last.ChunkIndex)].Pieces;
        if (size_t(m_last.PieceIndex) < pieces.size()) {
            const int len = pieces[size_t(m_last.PieceIndex)].Length;
            if (Position >= m_last.PieceStart && Position < m_last.PieceStart + len)
                return m_last;
            if (Position >= m_last.PieceStart + len && size_t(m_last.PieceIndex) + 1 < pieces.size()
                && Position < m_last.PieceStart + len + pieces[size_t(m_last.PieceIndex) + 1].Length) {
                // The step stays within the chunk, so ChunkIndex and ChunkStart remain right. With
                // a piece from 10 to 15, looking up 15 moves PieceStart to 15.
                m_last.PieceStart += len;
                ++m_last.PieceIndex;
                return m_last;
            }
        }
    }
    Where w;
    int start = 0;
    const int n = int(m_chunks.size());
    // With chunks of 100 and 50 characters, position 120 passes the first and stops in the second,
    // with ChunkStart 100. The last chunk takes whatever is left, so an index is always found.
    for (int c = 0; c < n; ++c) {
        const int len = m_chunks[size_t(c)].Length;
        if (Position < start + len || c == n - 1) {
            w.ChunkIndex = c;
            w.ChunkStart = start;
            break;
        }
        start += len;
    }
    const std::vector<Piece> &pieces = m_chunks[size_t(w.ChunkIndex)].Pieces;
    int p = w.ChunkStart;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (Position < p + pieces[i].Length || i + 1 == pieces.size()) {
            w.PieceIndex = int(i);
            w.PieceStart = p;
            break;
        }
        p += pieces[i].Length;
    }
    m_last = w;
    return w;
}

QChar TTextStore::At(int Position) const
{
    // This also keeps an empty store away from the indexing below, as Find has no piece to give
    // there.
    if (Position < 0 || Position >= m_length)
        return QChar();
    const Where w = Find(Position);
    const Piece &p = m_chunks[size_t(w.ChunkIndex)].Pieces[size_t(w.PieceIndex)];
    return Data(p)[Position - w.PieceStart];
}

// The range runs from From up to, but not including, To, and is clamped to the text.
QString TTextStore::Mid(int From, int To) const
{
    From = std::max(0, From);
    To = std::min(To, m_length);
    if (From >= To)
        return QString();
    // Within one piece of the loaded text: shared, not copied.
    const Where w = Find(From);
    const Piece &p = m_chunks[size_t(w.ChunkIndex)].Pieces[size_t(w.PieceIndex)];
    // The piece must span the whole of m_original, as only the full string can be handed out
    // shared; any other range is copied span by span.
    if (!p.Added && From == w.PieceStart && To - From == p.Length && p.Start == 0 && p.Length == m_original.size())
        return m_original;
    QString s;
    ReserveLarge(s, To - From);
    ForEachSpan(From, To, [&s](int, QStringView Span) {
        s.append(Span);
        return true;
    });
    return s;
}

// Joins the pieces into one string and makes that the loaded text, so that a second call without
// an edit between returns it without copying. The text stays the same, but the pieces are replaced
// even though the method is const.
QString TTextStore::Text() const
{
    if (m_length == 0)
        return QString();
    if (m_chunks.size() == 1 && m_chunks.front().Pieces.size() == 1) {
        const Piece &p = m_chunks.front().Pieces.front();
        if (!p.Added && p.Start == 0 && p.Length == m_original.size())
            return m_original;
    }
    // Has to come before the buffers are replaced, since the pieces still point into both.
    QString whole = Mid(0, m_length);
    // One piece again.
    m_original = whole;
    m_added = QString();
    m_chunks.clear();
    Chunk c;
    c.Pieces.push_back({0, m_length, false});
    c.Length = m_length;
    m_chunks.push_back(std::move(c));
    m_last = Where();
    return whole;
}

// Replaces Count characters at Position with Inserted. The chunks from the first to the last one
// touched are rewritten and the others stay as they are. The range must lie within the text;
// Insert and Remove clamp it.
void TTextStore::Splice(int Position, int Count, const std::vector<Piece> &Inserted)
{
    int added = 0;
    for (const Piece &p : Inserted)
        added += p.Length;
    if (m_chunks.empty()) {
        Chunk c;
        for (const Piece &p : Inserted)
            if (p.Length > 0) {
                c.Pieces.push_back(p);
                c.Length += p.Length;
            }
        if (!c.Pieces.empty())
            m_chunks.push_back(std::move(c));
        m_length = added;
        m_last = Where();
        return;
    }
    const Where first = Find(Position);
    // Looks up the last character removed, not the one after it, so that a chunk starting right
    // behind the cut is not rewritten.
    const Where last = Count > 0 ? Find(Position + Count - 1) : first;
    const int cut = Position + Count;

    std::vector<Piece> merged;
    const auto append = [&merged](const Piece &P) {
        if (P.Length <= 0)
            return;
        // Neighbours that follow each other in the same buffer become one piece. Once text
        // inserted into a loaded text of 12 characters at 5 is removed, the pieces 0..5 and 5..12
        // are again one of 12.
        if (!merged.empty()) {
            Piece &b = merged.back();
            if (b.Added == P.Added && b.Start + b.Length == P.Start) {
                b.Length += P.Length;
                return;
            }
        }
        merged.push_back(P);
    };
    bool inserted = false;
    const auto insertNew = [&] {
        // Every piece from Position on passes the test that calls this, but the new text may go in
        // just once.
        if (inserted)
            return;
        for (const Piece &p : Inserted)
            append(p);
        inserted = true;
    };
    int offset = first.ChunkStart;
    for (int c = first.ChunkIndex; c <= last.ChunkIndex; ++c) {
        for (const Piece &p : m_chunks[size_t(c)].Pieces) {
            const int ps = offset;
            const int pe = offset + p.Length;
            offset = pe;
            // A piece may give a part before the cut, a part after it, both or neither. For a
            // piece from 0 to 10 with Position 4 and Count 3, the first four characters are kept,
            // the new pieces follow, and the last three come from offset 7 of the piece.
            if (ps < Position) {
                Piece before = p;
                before.Length = std::min(pe, Position) - ps;
                append(before);
            }
            if (pe >= Position)
                insertNew();
            if (pe > cut) {
                const int s = std::max(ps, cut);
                append({p.Start + (s - ps), pe - s, p.Added});
            }
        }
    }
    insertNew();

    std::vector<Chunk> rebuilt;
    for (size_t i = 0; i < merged.size();) {
        // Cutting at the target only above the maximum leaves no tiny chunk at the end: 600 pieces
        // become chunks of 256 and 344, while 500 stay together.
        const size_t count = merged.size() - i <= size_t(kPiecesChunkMaximum) ? merged.size() - i
                                                                               : size_t(kPiecesChunkTarget);
        Chunk ch;
        ch.Pieces.assign(merged.begin() + qsizetype(i), merged.begin() + qsizetype(i + count));
        for (const Piece &p : ch.Pieces)
            ch.Length += p.Length;
        rebuilt.push_back(std::move(ch));
        i += count;
    }
    // When nothing is left of these chunks, rebuilt is empty and they simply go.
    m_chunks.erase(m_chunks.begin() + first.ChunkIndex, m_chunks.begin() + last.ChunkIndex + 1);
    m_chunks.insert(m_chunks.begin() + first.ChunkIndex, std::make_move_iterator(rebuilt.begin()),
                    std::make_move_iterator(rebuilt.end()));
    m_length += added - Count;
    m_last = Where();
}

void TTextStore::Insert(int Position, QStringView Text)
{
    const int n = int(Text.size());
    if (n == 0)
        return;
    Position = std::clamp(Position, 0, m_length);
    // Where the new text will start in m_added; it must be taken before the append.
    const int start = int(m_added.size());
    // Typing goes on where the last insertion ended: the piece grows.
    if (Position > 0 && !m_chunks.empty()) {
        const Where w = Find(Position - 1);
        Piece &p = m_chunks[size_t(w.ChunkIndex)].Pieces[size_t(w.PieceIndex)];
        // The piece can grow only if it ends both at Position and at the end of m_added, so that
        // the appended characters directly follow its own in the buffer.
        if (p.Added && w.PieceStart + p.Length == Position && p.Start + p.Length == start) {
            m_added.append(Text);
            p.Length += n;
            m_chunks[size_t(w.ChunkIndex)].Length += n;
            m_length += n;
            // The pieces after this one have moved.
            if (m_last.ChunkIndex != w.ChunkIndex || m_last.PieceIndex != w.PieceIndex)
                m_last = Where();
            return;
        }
    }
    // Pieces hold offsets, not pointers, so they stay right if the buffer is reallocated here.
    m_added.append(Text);
    Splice(Position, 0, {{start, n, true}});
}

// Only pieces are cut; the removed characters stay in their buffer until Text joins the pieces or
// Assign replaces the text.
void TTextStore::Remove(int Position, int Count)
{
    Position = std::clamp(Position, 0, m_length);
    Count = std::clamp(Count, 0, m_length - Position);
    if (Count > 0)
        Splice(Position, Count, {});
}

// Returns the position in the whole text of the first occurrence that lies entirely between From
// and To, or -1. An empty Needle is not found.
int TTextStore::IndexOf(QStringView Needle, int From, int To, Qt::CaseSensitivity Case) const
{
    const int n = int(Needle.size());
    From = std::max(0, From);
    To = std::min(To, m_length);
    if (n == 0 || To - From < n)
        return -1;
    int found = -1;
    // For "abc" in the spans "xxab" and "cyy", the seam is "ab" from position 2; joined with "cy"
    // it holds the match at 0, so 2 is returned.
    QString seam; // the end of the last span, for occurrences across two spans
    int seamStart = 0;
    ForEachSpan(From, To, [&](int Start, QStringView Span) {
        if (!seam.isEmpty()) {
            // Occurrences that start in the previous span and end in this one.
            QString joined = seam;
            joined += Span.left(n - 1);
            // Searched before the span itself, because a match that starts in the seam comes
            // earlier. One that starts beyond the seam is left to the search of the span.
            const qsizetype i = joined.indexOf(Needle, 0, Case);
            if (i >= 0 && i < seam.size()) {
                found = seamStart + int(i);
                return false;
            }
        }
        const qsizetype i = Span.indexOf(Needle, 0, Case);
        if (i >= 0) {
            found = Start + int(i);
            return false;
        }
        // The last n - 1 characters read, which end where this span ends.
        seam += Span.right(std::min<qsizetype>(n - 1, Span.size()));
        // Spans may be shorter than the needle, so the seam can gather characters from several of
        // them. It is kept below the needle's length and so never holds a whole occurrence.
        if (seam.size() > n - 1)
            seam = seam.right(n - 1);
        seamStart = Start + int(Span.size()) - int(seam.size());
        return true;
    });
    return found;
}

} // namespace platform
