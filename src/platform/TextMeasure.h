#pragma once

#include "platform/CharRuns.h"

#include <QFont>
#include <QHash>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// Widths of text and the display lines of a paragraph wrapped to a width,
// for the rich-edit control. Each character's advance comes from a table
// per font, filled as characters are met, so that measuring a paragraph is
// one pass adding numbers: the whole of a large page is wrapped in a small
// part of the time its loading takes. Lines break after the blanks of a
// word boundary, or anywhere in a word longer than the line; blanks at the
// end of a line may go beyond the width, as in the toolkit's own layout.
// Widths are kept in 64ths of a pixel.
namespace platform {

class TTextMeasure
{
public:
    // The font of each format number (the control's font for those it does
    // not give), and the distance between tab stops.
    void SetFonts(const std::vector<QFont> &Fonts, qreal TabStop);
    int FontCount() const { return int(m_tables.size()); }

    // The characters that stand in for others on the screen: the paragraph
    // and line separators and the two non-characters that the toolkit's
    // layout reserves would break or hide a line, so they show as blanks.
    static QChar Shown(QChar C)
    {
        const char16_t u = C.unicode();
        return (u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) ? QChar(u' ') : C;
    }

    struct Result
    {
        int Lines = 1;
        qint64 Width = 0; // unwrapped, in 64ths of a pixel
    };
    // Measures the paragraph Text, whose characters take their formats from
    // Formats (advanced past the paragraph), wrapped at Width pixels (no
    // wrapping when Width <= 0). With Starts, the offsets at which the
    // display lines after the first begin are appended to it; with Stop,
    // the measuring ends as soon as Stop returns true for such an offset.
    Result Wrap(QStringView Text, TCharRuns::Cursor &Formats, float Width, std::vector<int> *Starts = nullptr,
                const std::function<bool(int)> &Stop = {});
    // The advance of the character at I of Text in Format, in 64ths of a
    // pixel (Units is set to 2 for a pair of surrogates); a tab's is 0.
    qint32 Advance(quint32 Format, const QChar *Text, qsizetype I, qsizetype N, int *Units)
    {
        Table &t = TableOf(Format);
        const char16_t c = Text[I].unicode();
        *Units = 1;
        if (c == u'\t')
            return 0;
        if (QChar::isHighSurrogate(c) && I + 1 < N && Text[I + 1].isLowSurrogate()) {
            *Units = 2;
            return MeasurePair(t, QChar::surrogateToUcs4(c, Text[I + 1].unicode()));
        }
        const qint32 a = t.Advance[c];
        return a >= 0 ? a : Measure(t, c);
    }
    qint32 TabStop() const { return m_tabStop; }
    // The width of Text unwrapped, in 64ths of a pixel; Tab is set when it
    // holds a tab (whose width depends on where it stands).
    qint64 Width(QStringView Text, TCharRuns::Cursor &Formats, bool *Tab);

private:
    struct Table
    {
        QFont Font;
        std::unique_ptr<qint32[]> Advance; // per UTF-16 unit; negative until measured
        QHash<uint, qint32> Wide;          // characters beyond the first plane
    };
    // The table of a font, made once for all the editors of the program.
    static std::shared_ptr<Table> TableFor(const QFont &Font);
    qint32 Measure(Table &T, char16_t C);
    qint32 MeasurePair(Table &T, char32_t C);
    Table &TableOf(quint32 Format)
    {
        return *m_tables[size_t(Format < m_formatTable.size() ? m_formatTable[Format] : 0)];
    }

    std::vector<std::shared_ptr<Table>> m_tables;
    std::vector<int> m_formatTable; // the table of each format number
    qint32 m_tabStop = 40 * 64;
};

} // namespace platform
