#pragma once

#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace platform {

// The laid-out display lines of the last paints, found again by what they
// show: the same text in the same formats at the same place is drawn from
// the layout made for it before instead of being shaped again. Typing in
// one line then lays out that line alone, not every line in view.
//
// A line is known by its text, its format runs (start, length and format
// number, three numbers a run) and the x it is drawn from. The owner clears
// the cache when the fonts, the formats behind the numbers or the tab stops
// change.
class TLineLayoutCache
{
public:
    using Runs = std::vector<int>;

    // The layout of a line shown as Text with Runs from X, or none.
    std::shared_ptr<QTextLayout> Find(const QString &Text, const Runs &FormatRuns, qreal X);
    void Add(QString Text, Runs FormatRuns, qreal X, std::shared_ptr<QTextLayout> Layout);
    // Starts a new paint: the lines not used in this one or the one before
    // go when more than Keep are held.
    void NextPaint(int Keep);
    void Clear() { m_lines.clear(); }
    int Count() const { return int(m_lines.size()); }

private:
    struct Line
    {
        size_t Hash = 0;
        QString Text;
        Runs FormatRuns;
        qreal X = 0;
        std::shared_ptr<QTextLayout> Layout;
        quint64 Used = 0;
    };
    static size_t HashOf(const QString &Text, const Runs &FormatRuns, qreal X);
    std::vector<Line> m_lines;
    quint64 m_paint = 1;
};

} // namespace platform
