// The rich-edit control's paragraphs and display lines: the paragraph index
// kept in step with the text, the measuring of paragraphs (at once for what
// is shown or asked for, in slices between input for the rest), the line
// queries and the scroll bars.

#include "platform/RichEdit.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr int kTextMargin = 2;            // between the viewport's edges and the text
constexpr int kWrapAtOnce = 65536;        // characters of changed paragraphs measured at once
constexpr int kLayoutSliceMs = 8;         // one slice of measuring between input
// Paragraphs in one batch of ContinueLayout. The clock is read between batches, not inside one, so
// a larger number lets a slice overrun its milliseconds further.
constexpr int kLayoutSliceParagraphs = 1024;
constexpr int kLongParagraph = 4096;      // paragraphs whose line starts are kept from edit to edit

} // namespace

// ----- Fonts -------------------------------------------------------------------------

void TRichEdit::FontsChanged()
{
    // The flag must fall before UpdateFonts is called, which otherwise returns at once and keeps
    // the old font tables.
    m_fontsValid = false;
    // The long paragraph's starts are matched by index, start and width, not by the stamp, so a
    // font change has to drop them by hand.
    m_long.Index = -1;
    UpdateFonts();
    m_paras.ForgetLines(true);
    // Entries of m_startsCache carry the stamp they were made under; raising it makes them all
    // stale without touching them.
    ++m_stamp;
    ScheduleLayout();
    UpdateScrollBars();
    viewport()->update();
}

// Rebuilds the font list, one font per character format in the same order, and the shared line
// height. The measuring methods call it first, so it costs nothing while m_fontsValid holds.
void TRichEdit::UpdateFonts()
{
    if (m_fontsValid)
        return;
    m_fontsValid = true;
    m_shownLines.Clear();
    const QFont base = font();
    std::vector<QFont> fonts;
    fonts.reserve(m_charFormats.size());
    // The largest ascent and the largest descent are sought separately and may come from different
    // fonts: ascents 12 and 10 with descents 3 and 5 give a line of 12 + 5 = 17.
    qreal ascent = QFontMetricsF(base).ascent();
    qreal descent = QFontMetricsF(base).descent();
    for (const QTextCharFormat &f : m_charFormats) {
        // What the format leaves unset is taken from the control's own font.
        QFont font = f.font().resolve(base);
        fonts.push_back(font);
        const QFontMetricsF m(font);
        ascent = std::max(ascent, m.ascent());
        descent = std::max(descent, m.descent());
    }
    // The tables of the fonts already measured are kept: a format added
    // later changes no measure taken before.
    m_measure.SetFonts(fonts, m_tabStop);
    m_ascent = int(std::ceil(ascent));
    // Each part is rounded up by itself, so 11.2 and 3.1 make 12 + 4 = 16. The height is at least
    // 1 because VisibleLines divides by it.
    m_lineHeight = std::max(1, int(std::ceil(ascent)) + int(std::ceil(descent)));
}

// Pixels a line may fill: the viewport less both margins and one more pixel, so 300 gives 295. It
// stays at 1 or more however narrow the viewport gets.
float TRichEdit::WrapWidth() const
{
    return float(std::max(1, viewport()->width() - 2 * kTextMargin - 1));
}

void TRichEdit::WidthChanged()
{
    const float width = WrapWidth();
    if (width == m_wrapWidth)
        return;
    // The new width is stored before any measuring is scheduled, since WrapParagraphs reads
    // m_wrapWidth and asks WrapWidth itself just when the value is negative.
    m_wrapWidth = width;
    m_long.Index = -1;
    // Paragraphs narrower than the new width need no measuring again (the
    // width kept is rounded up, so one that fits does fit).
    m_paras.ForgetLinesBeyond(int(std::floor(width)));
    ++m_stamp;
    ScheduleLayout();
    UpdateScrollBars();
}

// ----- The paragraph index kept in step --------------------------------------------------

void TRichEdit::RebuildParagraphs()
{
    m_long.Index = -1;
    m_paras.Clear();
    const int length = m_text.Length();
    int start = 0;
    int scanned = 0;
    // Each LF ends a paragraph (its CR before it).
    m_text.ForEachSpan(0, length, [&](int Start, QStringView Span) {
        qsizetype from = 0;
        for (;;) {
            // Searching for the LF alone means a CR and LF split between two spans still make one
            // break. `start` lives outside the callback because a paragraph may run over several
            // spans.
            const qsizetype lf = Span.indexOf(u'\n', from);
            if (lf < 0)
                break;
            const int end = Start + int(lf) + 1;
            // Zero lines and a width of -1 mark a paragraph as not yet measured; the timer picks
            // it up later.
            m_paras.Append(TParagraphs::Item{end - start, 0, -1});
            start = end;
            from = lf + 1;
        }
        scanned = Start + int(Span.size());
        return true;
    });
    Q_UNUSED(scanned);
    // What follows the last LF is a paragraph too, even when empty: "ab\r\n" gives lengths 4 and
    // 0.
    m_paras.Append(TParagraphs::Item{length - start, 0, -1});
    if (length == 0)
        m_paras.Clear();
    ScheduleLayout();
    UpdateScrollBars();
}

// Replaces the paragraphs an edit touched by those it leaves. The index must still describe the
// text before the edit, as Find looks up the old range, while m_text must already hold the new
// text, because WrapParagraphs reads it at the new positions.
void TRichEdit::ParagraphsChanged(int From, int Removed, QStringView Added)
{
    int first = 0;
    const int k1 = m_paras.Find(From, &first);
    int last = 0;
    const int k2 = m_paras.Find(From + Removed, &last);
    // Characters kept before and after the edit. With paragraphs of 5 and 4, removing 4 at 3 keeps
    // a prefix of 3 and a suffix of 5 + 4 - 7 = 2. Adding "x\r\ny" then makes paragraphs of 3 + 3
    // = 6 and 1 + 2 = 3.
    const int prefix = From - first;
    const int suffix = last + m_paras.At(k2).Length - (From + Removed);
    std::vector<TParagraphs::Item> items;
    int length = prefix;
    qsizetype from = 0;
    for (;;) {
        const qsizetype lf = Added.indexOf(u'\n', from);
        if (lf < 0)
            break;
        items.push_back(TParagraphs::Item{length + int(lf + 1 - from), 0, -1});
        // The prefix belongs to the first new paragraph alone.
        length = 0;
        from = lf + 1;
    }
    // This last item is added even without an LF in the new text, so at least one paragraph
    // replaces the old ones.
    items.push_back(TParagraphs::Item{length + int(Added.size() - from) + suffix, 0, -1});
    m_paras.Replace(k1, k2 - k1 + 1, items);
    // The long paragraph whose lines are kept moves with the text after it.
    if (m_long.Index > k2) {
        m_long.Index += int(items.size()) - (k2 - k1 + 1);
        m_long.Start += int(Added.size()) - Removed;
    } else if (m_long.Index >= k1) {
        // The kept long paragraph was itself among those replaced, so its line starts no longer
        // hold.
        m_long.Index = -1;
    }
    // The paragraphs made are measured now when they are small, so that the
    // lines of the text stay known.
    int size = 0;
    for (const TParagraphs::Item &p : items)
        size += p.Length;
    // The size counts the whole new paragraphs, prefix and suffix included, so one typed character
    // in a huge paragraph can still be left to the timer.
    if (size <= kWrapAtOnce)
        WrapParagraphs(k1, k1 + int(items.size()));
    ScheduleLayout();
    UpdateScrollBars();
}

// Marks the paragraphs from From up to To, To excluded, as unmeasured after a change of formats;
// the text and the paragraph lengths stay as they are.
void TRichEdit::ParagraphsRestyled(int From, int To)
{
    ++m_stamp;
    int start = 0;
    const int k1 = m_paras.Find(From, &start);
    // To - 1 keeps a range that ends right after a break from taking in the next paragraph; an
    // empty range falls back to the paragraph of From.
    const int k2 = m_paras.Find(std::max(From, To - 1), &start);
    // Read before the reset below, since UpdateParagraphFrom needs the former line count for its
    // repaint.
    const int linesBefore = k1 == k2 ? m_paras.At(k1).Lines : 0;
    if (m_long.Index >= k1 && m_long.Index <= k2)
        m_long.Index = -1;
    m_paras.Update(k1, k2 + 1, [](int, int, TParagraphs::Item &P) {
        P.Lines = 0;
        P.Width = -1;
        return true;
    });
    if (To - From <= kWrapAtOnce)
        WrapParagraphs(k1, k2 + 1);
    ScheduleLayout();
    UpdateScrollBars();
    if (k1 == k2)
        UpdateParagraphFrom(k1, From, linesBefore);
    else
        viewport()->update();
}

// ----- Measuring ---------------------------------------------------------------------------

void TRichEdit::WrapParagraphs(int From, int To)
{
    // Measures the paragraphs From up to To, To excluded, skipping those already measured. It does
    // not touch the scroll bars, so callers update them where the totals matter.
    UpdateFonts();
    if (m_wrapWidth < 0)
        m_wrapWidth = WrapWidth();
    const int count = m_paras.Count();
    std::unique_ptr<TCharRuns::Cursor> formats;
    int formatsAt = 0;
    QString scratch;
    m_paras.Update(From, To, [&](int Index, int Start, TParagraphs::Item &P) {
        if (P.Lines > 0 && P.Width >= 0)
            return true;
        // A break is taken to be the two characters CR LF, which are not measured. The last
        // paragraph has none.
        const int textLength = P.Length - (Index + 1 < count ? 2 : 0);
        // One format cursor serves the whole run. Skipped paragraphs leave it behind; a gap of up
        // to 4096 characters is stepped over, a larger one gets a new cursor.
        if (!formats || Start < formatsAt || Start - formatsAt > 4096) {
            formats = std::make_unique<TCharRuns::Cursor>(m_runs, Start);
        } else {
            formats->Advance(Start - formatsAt);
        }
        // The paragraph's characters: where they are held, or gathered when
        // they lie in several pieces.
        QStringView text;
        int spans = 0;
        m_text.ForEachSpan(Start, Start + textLength, [&](int, QStringView Span) {
            // The first span is used in place. When a second one comes, the first is copied into
            // scratch, which also overwrites what an earlier paragraph left there, and later spans
            // are appended.
            if (spans++ == 0) {
                text = Span;
            } else {
                if (spans == 2)
                    scratch = text.toString();
                scratch += Span;
            }
            return true;
        });
        if (spans > 1)
            text = scratch;
        // A long paragraph keeps its line starts, to measure only the lines
        // about an edit inside it.
        const bool isLong = textLength >= kLongParagraph;
        if (isLong) {
            // There is a single place for a long paragraph, so the last one measured takes it
            // over.
            m_long.Index = Index;
            m_long.Start = Start;
            m_long.Width = m_wrapWidth;
            // Starts are offsets from the paragraph's start. The 0 of the first line is put in
            // here because Wrap appends just the lines after it.
            m_long.Starts.assign(1, 0);
        }
        const TTextMeasure::Result r = m_measure.Wrap(text, *formats, m_wrapWidth, isLong ? &m_long.Starts : nullptr);
        P.Lines = r.Lines;
        // Wrap's width is in 64ths of a pixel and is rounded up to whole pixels: 6401 becomes 101.
        // The cap keeps a huge width within an int.
        P.Width = int(std::min<qint64>((r.Width + 63) / 64, std::numeric_limits<int>::max()));
        // Wrap has moved the cursor through the text, so the break is all that is left to step
        // over before the next paragraph.
        formats->Advance(P.Length - textLength);
        formatsAt = Start + P.Length;
        return true;
    });
}

// Measures what is still unknown up to and including paragraph Index, or everything when Index is
// negative. Earlier paragraphs matter as well, because a line number is the sum of the lines
// before it.
void TRichEdit::EnsureWrapped(int Index)
{
    const int last = Index < 0 ? m_paras.Count() - 1 : std::min(Index, m_paras.Count() - 1);
    const int first = m_paras.NextUnwrapped(0);
    if (first < 0 || first > last)
        return;
    WrapParagraphs(first, last + 1);
    UpdateScrollBars();
}

void TRichEdit::EnsureLaidOut(int BlockNumber) { EnsureWrapped(BlockNumber); }

bool TRichEdit::LaidOut() const { return m_paras.NextUnwrapped(0) < 0; }

void TRichEdit::ContinueLayout()
{
    QElapsedTimer t;
    t.start();
    int next = m_paras.NextUnwrapped(0);
    while (next >= 0 && t.elapsed() < kLayoutSliceMs) {
        WrapParagraphs(next, next + kLayoutSliceParagraphs);
        // The search goes on from `next`, as everything before it has been measured.
        next = m_paras.NextUnwrapped(next);
    }
    UpdateScrollBars();
    // A zero timeout hands control back to the event loop, so waiting input is handled before the
    // next slice.
    if (next >= 0)
        m_layoutTimer->start(0);
}

// May be called after any change: it does nothing without a timer, with one already running, or
// with nothing left to measure.
void TRichEdit::ScheduleLayout()
{
    if (m_layoutTimer && !m_layoutTimer->isActive() && m_paras.NextUnwrapped(0) >= 0)
        m_layoutTimer->start(0);
}

// Returns the offsets of a paragraph's line starts, the first being 0. The reference points into
// m_long or a cache entry that later measuring may overwrite, so use it before asking for another
// paragraph.
const std::vector<int> &TRichEdit::LineStarts(int Index, int Start)
{
    if (m_long.Index == Index && m_long.Start == Start && m_long.Width == m_wrapWidth)
        return m_long.Starts;
    for (const StartsCache &c : m_startsCache)
        if (c.Index == Index && c.Start == Start && c.Stamp == m_stamp && c.Width == m_wrapWidth)
            return c.Starts;
    UpdateFonts();
    if (m_wrapWidth < 0)
        m_wrapWidth = WrapWidth();
    StartsCache &c = m_startsCache[m_startsNext];
    // The entries are reused in turn, the oldest filled first.
    m_startsNext = (m_startsNext + 1) % m_startsCache.size();
    c.Index = Index;
    c.Start = Start;
    c.Stamp = m_stamp;
    c.Width = m_wrapWidth;
    c.Starts.assign(1, 0);
    const TParagraphs::Item &p = m_paras.At(Index);
    const int textLength = p.Length - (Index + 1 < m_paras.Count() ? 2 : 0);
    QString scratch;
    QStringView text;
    int spans = 0;
    m_text.ForEachSpan(Start, Start + textLength, [&](int, QStringView Span) {
        if (spans++ == 0) {
            text = Span;
        } else {
            if (spans == 2)
                scratch = text.toString();
            scratch += Span;
        }
        return true;
    });
    if (spans > 1)
        text = scratch;
    TCharRuns::Cursor formats(m_runs, Start);
    if (textLength >= kLongParagraph) {
        m_long.Index = Index;
        m_long.Start = Start;
        m_long.Width = m_wrapWidth;
        m_long.Starts.assign(1, 0);
        m_measure.Wrap(text, formats, m_wrapWidth, &m_long.Starts);
        // A long paragraph is kept in m_long instead, so the cache entry just claimed is marked
        // empty and cannot match a later query.
        c.Index = -1;
        return m_long.Starts;
    }
    m_measure.Wrap(text, formats, m_wrapWidth, &c.Starts);
    return c.Starts;
}

// ----- Edits inside a long paragraph ----------------------------------------------------------

TRichEdit::LongEdit TRichEdit::BeginLongEdit(int From, int To)
{
    // Call it before the text changes: it measures the characters about to be removed, with their
    // formats, and EndLongEdit compares that width with the new one. It applies to an edit wholly
    // inside the long paragraph whose starts are kept at the current width.
    LongEdit e;
    if (m_long.Index < 0 || m_long.Width != m_wrapWidth)
        return e;
    int start = 0;
    const int k = m_paras.Find(From, &start);
    if (k != m_long.Index || start != m_long.Start)
        return e;
    const TParagraphs::Item &p = m_paras.At(k);
    const int textLength = p.Length - (k + 1 < m_paras.Count() ? 2 : 0);
    if (To > start + textLength || p.Lines <= 0 || p.Width < 0)
        return e; // the edit reaches the paragraph's break, or it is to be measured whole anyway
    UpdateFonts();
    e.Active = true;
    e.Index = k;
    e.From = From;
    e.Removed = To - From;
    TCharRuns::Cursor formats(m_runs, From);
    e.OldWidth = m_measure.Width(m_text.Mid(From, To), formats, &e.Tab);
    return e;
}

bool TRichEdit::EndLongEdit(const LongEdit &Edit, int Added)
{
    // Call it once the text and its formats hold the edit. Added must contain no break, since a
    // single item is updated here. True means that the item has its new length.
    if (!Edit.Active)
        return false;
    UpdateFonts();
    // Starting from the flag of the removed text makes a tab on either side of the edit count.
    bool tab = Edit.Tab;
    TCharRuns::Cursor formats(m_runs, Edit.From);
    const qint64 added = m_measure.Width(m_text.Mid(Edit.From, Edit.From + Added), formats, &tab);
    TParagraphs::Item p = m_paras.At(Edit.Index);
    p.Length += Added - Edit.Removed;
    const int textLength = p.Length - (Edit.Index + 1 < m_paras.Count() ? 2 : 0);
    if (tab) {
        // A tab came or went, whose width depends on where it stands: the
        // paragraph is measured anew.
        p.Lines = 0;
        p.Width = -1;
        m_long.Index = -1;
        m_paras.Set(Edit.Index, p);
        ScheduleLayout();
        UpdateScrollBars();
        return true;
    }
    UpdateLongLines(Edit.From, Edit.Removed, Added, textLength);
    p.Lines = int(m_long.Starts.size());
    // The width unwrapped moves by what the edit changed.
    p.Width = std::max(0, p.Width + int((added - Edit.OldWidth) / 64));
    m_paras.Set(Edit.Index, p);
    UpdateScrollBars();
    return true;
}

void TRichEdit::UpdateLongLines(int From, int Removed, int Added, int TextLength)
{
    // The lines are measured again from the line before the one the edit
    // begins in (a word made shorter may move up to it), until a line
    // starts where one started before the edit, beyond it: from there on
    // the text and the lines are the old ones, moved.
    const std::vector<int> &old = m_long.Starts;
    const int start = m_long.Start;
    const int o = From - start;
    const int delta = Added - Removed;
    // The first start is 0 and so never beyond o, which makes the subtraction sound. With starts
    // 0, 50, 100, 150, 200 and an edit at 110, j is 2 and measuring begins at r = 1, offset 50.
    const size_t j = size_t(std::upper_bound(old.begin(), old.end(), o) - old.begin()) - 1;
    const size_t r = j > 0 ? j - 1 : 0;
    const int s = old[r];
    std::vector<int> fresh;
    // Text up to 4096 characters past the edit is tried first, then four times as much, so most of
    // a long paragraph need not be read if the lines soon fall into step.
    for (int window = 4096;; window *= 4) {
        const int end = std::min(TextLength, o + Added + window);
        const QString text = m_text.Mid(start + s, start + end);
        TCharRuns::Cursor formats(m_runs, start + s);
        fresh.clear();
        size_t next = size_t(std::lower_bound(old.begin(), old.end(), o + Removed) - old.begin());
        size_t met = old.size();
        m_measure.Wrap(text, formats, m_wrapWidth, &fresh, [&](int Relative) {
            const int before = s + Relative - delta; // where that start stood before the edit
            // Starts before the end of the removed text cannot vouch for the rest, as the edit
            // still lies ahead of them or within them.
            if (before < o + Removed)
                return false;
            // Both lists rise, so `next` moves forward only and is not reset between calls.
            while (next < old.size() && old[next] < before)
                ++next;
            if (next < old.size() && old[next] == before) {
                met = next;
                return true;
            }
            return false;
        });
        // Without a meeting, the result counts only if the window reached the end of the text;
        // otherwise its last line was cut short and a wider window is tried.
        if (met < old.size() || end >= TextLength) {
            // For 5 characters added at 110 in the example, 0 and 50 are kept and fresh gives 100
            // and 155. As 155 was 150 before, it is popped, and 150 and 200 follow as 155 and 205.
            std::vector<int> starts(old.begin(), old.begin() + qsizetype(r) + 1);
            for (const int f : fresh)
                starts.push_back(s + f);
            if (met < old.size()) {
                starts.pop_back(); // the old start met, moved, follows
                for (size_t k = met; k < old.size(); ++k)
                    starts.push_back(old[k] + delta);
            }
            // `old` refers to m_long.Starts, so the new list is built apart and swapped in at the
            // end.
            m_long.Starts.swap(starts);
            return;
        }
    }
}

// ----- Display lines ------------------------------------------------------------------------

int TRichEdit::ParagraphOfLine(int Line, int *FirstLine)
{
    // Looks the line up again after each measuring, since new line counts can move it to another
    // paragraph. Each further round measures something, so the loop ends.
    for (;;) {
        int before = 0;
        const int k = m_paras.FindLine(Line, &before);
        const int unknown = m_paras.NextUnwrapped(0);
        if (k < 0) {
            if (unknown < 0)
                return -1;
            EnsureWrapped(-1); // the line may lie in paragraphs not yet measured
            continue;
        }
        // An unmeasured paragraph at or before k makes the answer provisional: its lines are not
        // yet counted rightly.
        if (unknown >= 0 && unknown <= k) {
            WrapParagraphs(unknown, k + 1);
            continue;
        }
        *FirstLine = before;
        return k;
    }
}

TRichEdit::LineSpan TRichEdit::LineOf(int Position)
{
    // Without word wrap a line is a paragraph and nothing needs measuring.
    const int p = Snap(Position);
    int start = 0;
    const int k = m_paras.Find(p, &start);
    const int textLength = m_paras.At(k).Length - (k + 1 < m_paras.Count() ? 2 : 0);
    LineSpan s;
    if (!m_wordWrap) {
        s.Line = k;
        s.Start = start;
        s.End = start + textLength;
        return s;
    }
    // Must come before LinesBefore below, which adds up the lines of all earlier paragraphs.
    EnsureWrapped(k);
    const std::vector<int> &starts = LineStarts(k, start);
    const int offset = p - start;
    // A position where the text wraps belongs to the later line: with starts 0, 40, 80, offset 40
    // gives j = 1. An offset within the break falls on the last line.
    const size_t j = size_t(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    s.Line = m_paras.LinesBefore(k) + int(j);
    s.Start = start + starts[j];
    s.End = start + (j + 1 < starts.size() ? starts[j + 1] : textLength);
    return s;
}

TRichEdit::LineSpan TRichEdit::LineAt(int Line)
{
    LineSpan s;
    // A line of -1 tells the caller that no such line exists.
    s.Line = -1;
    if (Line < 0)
        return s;
    if (!m_wordWrap) {
        if (Line >= m_paras.Count())
            return s;
        const int start = m_paras.StartOf(Line);
        s.Line = Line;
        s.Start = start;
        s.End = start + m_paras.At(Line).Length - (Line + 1 < m_paras.Count() ? 2 : 0);
        return s;
    }
    int first = 0;
    const int k = ParagraphOfLine(Line, &first);
    if (k < 0)
        return s;
    const int start = m_paras.StartOf(k);
    const int textLength = m_paras.At(k).Length - (k + 1 < m_paras.Count() ? 2 : 0);
    const std::vector<int> &starts = LineStarts(k, start);
    // Held to the last start, so the lookup stays inside the list.
    const size_t j = size_t(std::min(Line - first, int(starts.size()) - 1));
    s.Line = first + int(j);
    s.Start = start + starts[j];
    s.End = start + (j + 1 < starts.size() ? starts[j + 1] : textLength);
    return s;
}

int TRichEdit::DisplayLineCount()
{
    if (!m_wordWrap)
        return m_paras.Count();
    // An exact count needs every paragraph measured, so this can be slow on a large text just
    // loaded.
    EnsureWrapped(-1);
    return m_paras.TotalLines();
}

int TRichEdit::LineCount() { return DisplayLineCount(); }

int TRichEdit::LineFromChar(int Position) { return LineOf(Position).Line; }

// Start of a line as a text position, or -1 if there is none; a negative Line means the line of
// the selection's start.
int TRichEdit::LineIndex(int Line)
{
    if (Line < 0)
        Line = LineFromChar(SelStart());
    const LineSpan s = LineAt(Line);
    return s.Line < 0 ? -1 : s.Start;
}

// Takes a character position, not a line number; the break is not counted.
int TRichEdit::LineLength(int Position)
{
    const LineSpan s = LineOf(Position);
    return s.End - s.Start;
}

QString TRichEdit::Line(int LineNumber)
{
    const int index = LineIndex(LineNumber);
    if (index < 0)
        return QString();
    // A negative number is resolved again here, because LineAt, unlike LineIndex, refuses it.
    const LineSpan s = LineAt(LineNumber < 0 ? LineFromChar(SelStart()) : LineNumber);
    return m_text.Mid(s.Start, s.End);
}

int TRichEdit::FirstVisibleLine()
{
    ResolvePendingScroll();
    return verticalScrollBar()->value();
}

// ----- Scrolling ------------------------------------------------------------------------------

int TRichEdit::VisibleLines() const { return std::max(1, (viewport()->height() - kTextMargin) / m_lineHeight); }

// The vertical bar counts lines, the horizontal one pixels.
void TRichEdit::UpdateScrollBars()
{
    const int visible = VisibleLines();
    // With word wrap this total covers what has been measured so far, so the range changes as
    // ContinueLayout proceeds.
    const int total = m_wordWrap ? m_paras.TotalLines() : m_paras.Count();
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, std::max(0, total - visible));
    v->setPageStep(visible);
    v->setSingleStep(1);
    QScrollBar *h = horizontalScrollBar();
    if (m_wordWrap) {
        h->setRange(0, 0);
    } else {
        // The same margins and extra pixel as in WrapWidth: a widest paragraph of 500 needs 505,
        // which leaves 205 to scroll in a viewport of 300.
        const int width = m_paras.MaxWidth() + 2 * kTextMargin + 1;
        h->setRange(0, std::max(0, width - viewport()->width()));
        h->setPageStep(std::max(1, viewport()->width()));
        h->setSingleStep(20);
    }
}

QPoint TRichEdit::ScrollPosition() const
{
    ResolvePendingScroll();
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TRichEdit::SetScrollPosition(const QPoint &Position)
{
    // An explicit position overrides a scroll to the caret still waiting.
    m_scrollPending = false;
    // The ranges come first, as a scroll bar clamps its value to the range it has.
    UpdateScrollBars();
    verticalScrollBar()->setValue(Position.y());
    horizontalScrollBar()->setValue(Position.x());
}

void TRichEdit::ResolvePendingScroll() const
{
    if (!m_scrollPending)
        return;
    // Cleared before the caret is shown, so a scroll query made on the way does not start this
    // again.
    m_scrollPending = false;
    const_cast<TRichEdit *>(this)->ShowPosition(m_caret);
}

void TRichEdit::ensureCursorVisible()
{
    m_scrollPending = false;
    ShowPosition(m_caret);
}

void TRichEdit::ShowPosition(int Position)
{
    const LineSpan s = LineOf(Position);
    if (!m_wordWrap) {
        // Its paragraph measured, the width to scroll over is known.
        int start = 0;
        const int k = m_paras.Find(Snap(Position), &start);
        WrapParagraphs(k, k + 1);
    }
    UpdateScrollBars();
    QScrollBar *v = verticalScrollBar();
    const int visible = VisibleLines();
    if (s.Line < v->value())
        v->setValue(s.Line);
    else if (s.Line >= v->value() + visible)
        v->setValue(s.Line - visible + 1);
    if (!m_wordWrap) {
        QScrollBar *h = horizontalScrollBar();
        const QRect caret = CaretRect(Position);
        const int x = caret.x() + h->value(); // in the text's own coordinates
        const int room = viewport()->width();
        if (x < h->value() + kTextMargin)
            h->setValue(std::max(0, x - room / 4));
        else if (x >= h->value() + room - kTextMargin)
            h->setValue(x - room + room / 4);
    }
}

void TRichEdit::SetWordWrap(bool On)
{
    if (On == m_wordWrap)
        return;
    // The paragraph at the top stays there.
    const int top = verticalScrollBar()->value();
    int paragraph = top;
    if (m_wordWrap) {
        int first = 0;
        // Worked out while the old mode still holds, as the bar's value is a display line with
        // word wrap and a paragraph without it.
        paragraph = std::max(0, ParagraphOfLine(top, &first));
    }
    m_wordWrap = On;
    setHorizontalScrollBarPolicy(On ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setValue(0);
    // The paragraphs up to this one must be measured before LinesBefore can give its display line.
    if (On)
        EnsureWrapped(paragraph);
    UpdateScrollBars();
    verticalScrollBar()->setValue(On ? m_paras.LinesBefore(paragraph) : paragraph);
    viewport()->update();
}

// Turns the left and right edges of the format rectangle into viewport margins; its top and bottom
// are not used.
void TRichEdit::UpdateMargins()
{
    if (!m_formatRect.isValid()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int w = width() - (verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0);
    // Stops 20 pixels short of the right side, so that some room for text remains where the
    // control is wide enough.
    const int left = std::clamp(m_formatRect.left(), 0, std::max(0, w - 20));
    int right = std::max(0, w - (m_formatRect.left() + m_formatRect.width()));
    if (w - left - right < 20)
        right = std::max(0, w - left - 20);
    setViewportMargins(left, 0, right, 0);
}

} // namespace platform
