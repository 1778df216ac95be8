#include "platform/TextMeasure.h"

#include <QFontMetricsF>

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Characters after which a line may break (the blank and the tab are
// tested first, on their own).
inline bool IsBreakingBlank(char16_t C)
{
    return C == u' ' || C == u'\t' || (C >= 0x2000 && C <= 0x200A) || C == 0x3000 || C == 0x2028 || C == 0x2029;
}

inline qint32 Fixed(qreal Pixels) { return qint32(std::lround(std::max<qreal>(0, Pixels) * 64)); }

} // namespace

std::shared_ptr<TTextMeasure::Table> TTextMeasure::TableFor(const QFont &Font)
{
    static QHash<QString, std::shared_ptr<Table>> tables;
    const QString key = Font.key();
    if (const auto it = tables.constFind(key); it != tables.constEnd())
        return it.value();
    auto t = std::make_shared<Table>();
    t->Font = Font;
    t->Advance.reset(new qint32[65536]);
    std::fill_n(t->Advance.get(), 65536, -1);
    // The printable characters of ASCII, which the measuring loop reads
    // without asking whether they are known.
    const QFontMetricsF metrics(Font);
    for (char16_t c = 0x20; c < 0x80; ++c)
        t->Advance[c] = Fixed(metrics.horizontalAdvance(QChar(c)));
    tables.insert(key, t);
    return t;
}

void TTextMeasure::SetFonts(const std::vector<QFont> &Fonts, qreal TabStop)
{
    m_tabStop = std::max(1, Fixed(TabStop > 0 ? TabStop : 40));
    m_tables.clear();
    m_formatTable.assign(Fonts.size(), 0);
    for (size_t f = 0; f < Fonts.size(); ++f) {
        std::shared_ptr<Table> table = TableFor(Fonts[f]);
        int found = -1;
        for (size_t t = 0; t < m_tables.size() && found < 0; ++t)
            if (m_tables[t] == table)
                found = int(t);
        if (found < 0) {
            m_tables.push_back(std::move(table));
            found = int(m_tables.size()) - 1;
        }
        m_formatTable[f] = found;
    }
    if (m_tables.empty())
        m_tables.push_back(TableFor(QFont()));
}

qint32 TTextMeasure::Measure(Table &T, char16_t C)
{
    const qint32 a = Fixed(QFontMetricsF(T.Font).horizontalAdvance(Shown(QChar(C))));
    T.Advance[C] = a;
    return a;
}

qint32 TTextMeasure::MeasurePair(Table &T, char32_t C)
{
    const auto it = T.Wide.constFind(uint(C));
    if (it != T.Wide.constEnd())
        return it.value();
    const char32_t one[] = {C};
    const qint32 a = Fixed(QFontMetricsF(T.Font).horizontalAdvance(QString::fromUcs4(one, 1)));
    T.Wide.insert(uint(C), a);
    return a;
}

TTextMeasure::Result TTextMeasure::Wrap(QStringView Text, TCharRuns::Cursor &Formats, float Width,
                                        std::vector<int> *Starts, const std::function<bool(int)> &Stop)
{
    Result r;
    const int n = int(Text.size());
    const char16_t *t = reinterpret_cast<const char16_t *>(Text.data());
    const qint64 limit = Width > 0 ? qint64(Width * 64) : std::numeric_limits<qint64>::max() / 2;
    const qint64 tab = m_tabStop;
    qint64 x = 0;       // the width of the line so far
    qint64 natural = 0; // the width of the paragraph so far, unwrapped
    int lineStart = 0;
    int breakAt = -1;   // where the line may break: after its last blank
    qint64 xAtBreak = 0; // the width of the line up to there
    int i = 0;
    while (i < n) {
        int left = Formats.Left();
        if (left <= 0)
            left = n - i;
        Table &table = TableOf(Formats.Format());
        const qint32 *advance = table.Advance.get();
        const int end = std::min(n, i + left);
        const int from = i;
        while (i < end) {
            const char16_t c = t[i];
            qint64 a;
            qint64 an;
            int units = 1;
            bool blank;
            if (c > 0x20 && c < 0x80) {
                a = an = advance[c];
                blank = false;
            } else if (c == u' ') {
                a = an = advance[c];
                blank = true;
            } else if (c == u'\t') {
                a = tab - x % tab;
                an = tab - natural % tab;
                blank = true;
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(t[i + 1])) {
                a = an = MeasurePair(table, QChar::surrogateToUcs4(c, t[i + 1]));
                units = 2;
                blank = false;
            } else {
                a = advance[c];
                if (a < 0)
                    a = Measure(table, c);
                an = a;
                blank = IsBreakingBlank(c);
            }
            if (!blank && x + a > limit && i > lineStart) {
                // The character does not fit: the line ends after its last
                // blank, or here when it has none, and what follows moves to
                // the next line. No tab lies after the last blank (a tab is a
                // blank itself), so the width moved is what the line grew by
                // since.
                if (breakAt > lineStart) {
                    lineStart = breakAt;
                    x -= xAtBreak;
                } else {
                    lineStart = i;
                    x = 0;
                }
                ++r.Lines;
                if (Starts)
                    Starts->push_back(lineStart);
                breakAt = -1;
                if (Stop && Stop(lineStart)) {
                    Formats.Advance(i - from);
                    r.Width = natural;
                    return r;
                }
            }
            x += a;
            natural += an;
            i += units;
            if (blank) {
                breakAt = i;
                xAtBreak = x;
            }
        }
        Formats.Advance(i - from);
    }
    r.Width = natural;
    return r;
}

qint64 TTextMeasure::Width(QStringView Text, TCharRuns::Cursor &Formats, bool *Tab)
{
    qint64 x = 0;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        int left = Formats.Left();
        if (left <= 0)
            left = int(n - i);
        Table &table = TableOf(Formats.Format());
        const qsizetype end = std::min(n, i + left);
        const qsizetype from = i;
        while (i < end) {
            const char16_t c = Text.at(i).unicode();
            if (c == u'\t') {
                *Tab = true;
                x += m_tabStop;
                ++i;
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && Text.at(i + 1).isLowSurrogate()) {
                x += MeasurePair(table, QChar::surrogateToUcs4(c, Text.at(i + 1).unicode()));
                i += 2;
            } else {
                const qint32 a = table.Advance[c];
                x += a >= 0 ? a : Measure(table, c);
                ++i;
            }
        }
        Formats.Advance(int(i - from));
    }
    return x;
}

} // namespace platform
