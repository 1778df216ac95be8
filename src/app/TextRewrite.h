#pragma once

// What the whole-text rewrites share: the progress they report while they
// work, and the text they give back.

#include <QString>

#include <functional>
#include <limits>

namespace app {

// Told the percentage done now and then; returns false to stop the work.
using TProgress = std::function<bool(int Percent)>;

// The result of a rewrite: the new text and the number of changes made.
// A rewrite stopped by its progress function is not Completed, and its Text
// is then the text it was given, untouched.
struct TTextRewrite
{
    QString Text;
    int Count = 0;
    bool Completed = true;
};

// Reports Done * 100 div Divisor to a progress function each time that
// percentage changes; between changes a step costs one comparison.
class TProgressTicker
{
public:
    TProgressTicker(const TProgress &Progress, qsizetype Divisor)
        : m_progress(Progress), m_divisor(Divisor > 0 ? Divisor : 1)
    {
        if (!m_progress)
            m_next = std::numeric_limits<qsizetype>::max();
    }

    // False when the progress function asked to stop.
    bool At(qsizetype Done)
    {
        if (Done < m_next)
            return true;
        return Report(Done);
    }

private:
    bool Report(qsizetype Done)
    {
        const int percent = int(Done * 100 / m_divisor);
        // The first position at which the percentage goes past this one.
        m_next = ((qsizetype(percent) + 1) * m_divisor + 99) / 100;
        if (percent == m_last)
            return true;
        m_last = percent;
        return m_progress(percent);
    }

    TProgress m_progress;
    qsizetype m_divisor;
    qsizetype m_next = 0;
    int m_last = -1;
};

} // namespace app
