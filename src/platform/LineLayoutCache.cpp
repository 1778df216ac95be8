/*
 * Looks lines up by a linear scan over a vector, comparing hash and x first so that texts are
 * compared only on a likely hit; each hit or addition stamps the line with the current paint
 * number, and NextPaint drops lines by that stamp.
 */
#include "platform/LineLayoutCache.h"

#include <QHashFunctions>

#include <algorithm>

namespace platform {

size_t TLineLayoutCache::HashOf(const QString &Text, const Runs &FormatRuns, qreal X)
{
    size_t h = qHash(Text);
    for (const int n : FormatRuns)
        h = qHashMulti(h, n);
    return qHashMulti(h, X);
}

std::shared_ptr<QTextLayout> TLineLayoutCache::Find(const QString &Text, const Runs &FormatRuns, qreal X)
{
    const size_t h = HashOf(Text, FormatRuns, X);
    for (Line &l : m_lines)
        if (l.Hash == h && l.X == X && l.Text == Text && l.FormatRuns == FormatRuns) {
            l.Used = m_paint;
            return l.Layout;
        }
    return nullptr;
}

void TLineLayoutCache::Add(QString Text, Runs FormatRuns, qreal X, std::shared_ptr<QTextLayout> Layout)
{
    Line l;
    // Must come before the moves below, which take the contents out of Text and FormatRuns.
    l.Hash = HashOf(Text, FormatRuns, X);
    l.Text = std::move(Text);
    l.FormatRuns = std::move(FormatRuns);
    l.X = X;
    l.Layout = std::move(Layout);
    l.Used = m_paint;
    m_lines.push_back(std::move(l));
}

void TLineLayoutCache::NextPaint(int Keep)
{
    if (int(m_lines.size()) > Keep) {
        // With m_paint at 7, lines stamped 6 or 7 stay and those stamped 5 or less go.
        const quint64 oldest = m_paint > 0 ? m_paint - 1 : 0;
        std::erase_if(m_lines, [oldest](const Line &L) { return L.Used < oldest; });
        // A paint that showed more lines than are kept keeps its own.
        if (int(m_lines.size()) > 2 * Keep)
            std::erase_if(m_lines, [this](const Line &L) { return L.Used < m_paint; });
    }
    ++m_paint;
}

} // namespace platform
