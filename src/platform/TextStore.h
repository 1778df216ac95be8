#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The characters of the rich-edit control: a piece table. The text handed
// over whole (a loaded page) is kept as it is, shared and never copied;
// what is typed or inserted later goes to a second buffer that only grows,
// and the text is the sequence of pieces of the two, held in chunks. An
// edit costs the size of one chunk of pieces, whatever the length of the
// text; nothing is ever moved in the buffers.
namespace platform {

class TTextStore
{
public:
    int Length() const { return m_length; }

    // The whole text becomes Text (shared with the caller).
    void Assign(const QString &Text);
    void Insert(int Position, QStringView Text);
    void Remove(int Position, int Count);

    // The character at Position, a null character outside the text.
    QChar At(int Position) const;
    // The characters of [From, To), clipped to the text.
    QString Mid(int From, int To) const;
    // The whole text. Read whole, the pieces become one again, so that the
    // next reading of the whole text costs nothing.
    QString Text() const;

    // Calls Visit(Start, Span) for each stretch of [From, To) that is held
    // in one piece, in order; Visit returns false to stop.
    template <typename F>
    void ForEachSpan(int From, int To, F &&Visit) const;

    // The first occurrence of Needle that lies whole within [From, To), -1
    // when there is none.
    int IndexOf(QStringView Needle, int From, int To, Qt::CaseSensitivity Case) const;

    int PieceCount() const;

private:
    struct Piece
    {
        int Start = 0;
        int Length = 0;
        bool Added = false;
    };
    struct Chunk
    {
        std::vector<Piece> Pieces;
        int Length = 0;
    };
    // Where a position lies: its chunk and piece, and their starts. A
    // position at the end of the text lies at the end of the last piece.
    struct Where
    {
        int ChunkIndex = -1;
        int ChunkStart = 0;
        int PieceIndex = 0;
        int PieceStart = 0;
    };
    Where Find(int Position) const;
    const QChar *Data(const Piece &P) const
    {
        return (P.Added ? m_added.constData() : m_original.constData()) + P.Start;
    }
    // Replaces the pieces of [Position, Position + Count) by Inserted.
    void Splice(int Position, int Count, const std::vector<Piece> &Inserted);

    mutable QString m_original;
    mutable QString m_added;
    mutable std::vector<Chunk> m_chunks;
    int m_length = 0;
    // The place of the last position looked up, which the next one is often
    // near.
    mutable Where m_last;
};

template <typename F>
void TTextStore::ForEachSpan(int From, int To, F &&Visit) const
{
    From = std::max(0, From);
    To = std::min(To, m_length);
    if (From >= To)
        return;
    Where w = Find(From);
    int pieceStart = w.PieceStart;
    for (size_t c = size_t(w.ChunkIndex); c < m_chunks.size(); ++c) {
        const std::vector<Piece> &pieces = m_chunks[c].Pieces;
        for (size_t i = (c == size_t(w.ChunkIndex) ? size_t(w.PieceIndex) : 0); i < pieces.size(); ++i) {
            const Piece &p = pieces[i];
            const int s = std::max(From, pieceStart);
            const int e = std::min(To, pieceStart + p.Length);
            if (s < e && !Visit(s, QStringView(Data(p) + (s - pieceStart), e - s)))
                return;
            pieceStart += p.Length;
            if (pieceStart >= To)
                return;
        }
    }
}

} // namespace platform
