// The rich-edit control's drawing: only the display lines in view are laid
// out, each on its own, with the formats of its characters; the caret, the
// selection and the place of a drop are drawn over them.

#include "platform/RichEdit.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimerEvent>

namespace platform {

namespace {

constexpr int kPaintMargin = 2; // as kTextMargin: between the viewport's edges and the text
constexpr int kLongLine = 2000;  // display lines longer than this are laid out only about what is shown
constexpr int kKeptLine = 4096;  // laid-out lines up to this length are kept for the next paints

} // namespace

// X is where the laid-out part starts, in pixels from the start of the whole display line, and the
// layout counts its characters from From. A position outside From..To gives the nearer edge: with
// From 100 and To 150, position 170 is asked for as index 50.
qreal TRichEdit::ShownLine::XOf(int Position) const
{
    const QTextLine line = Layout->lineAt(0);
    return X + (line.isValid() ? line.cursorToX(std::clamp(Position, From, To) - From) : 0);
}

// The inverse of XOf. LineX counts from the start of the display line, not from the viewport, so
// callers add the horizontal scroll first. A layout without a valid line gives From.
int TRichEdit::ShownLine::PositionAt(qreal LineX) const
{
    const QTextLine line = Layout->lineAt(0);
    return From + std::clamp(line.isValid() ? line.xToCursor(LineX - X) : 0, 0, To - From);
}

// Adds up character advances from the line's start, without laying anything out, until it reaches
// Stop or a character that would pass X. Returns that character's position and puts its left edge
// in Left; if nothing stops the walk, these are Span.End and the width of the line. Sums are kept
// in 64ths of a pixel. A negative X stops at the first character, with Left 0.
int TRichEdit::WalkLine(const LineSpan &Span, qreal X, int Stop, qreal *Left)
{
    UpdateFonts();
    const qint64 limit = qint64(X * 64);
    const qint64 tab = m_measure.TabStop();
    qint64 x = 0;
    int found = Span.End;
    // Stays -1 when the walk reaches the end of the line; x then holds the full width.
    qint64 foundX = -1;
    TCharRuns::Cursor formats(m_runs, Span.Start);
    m_text.ForEachSpan(Span.Start, Span.End, [&](int Start, QStringView Text) {
        const QChar *t = Text.data();
        const qsizetype n = Text.size();
        for (qsizetype i = 0; i < n;) {
            int units = 1;
            // Advance may take two units for one character, so i, and the format cursor with it,
            // move by units and not by one.
            qint64 a = m_measure.Advance(formats.Format(), t, i, n, &units);
            if (t[i] == u'\t')
                a = tab - x % tab;
            if (Start + int(i) >= Stop || x + a > limit) {
                found = Start + int(i);
                foundX = x;
                return false;
            }
            x += a;
            formats.Advance(units);
            i += units;
        }
        return true;
    });
    *Left = (foundX < 0 ? x : foundX) / 64.0;
    return found;
}

// A short line is laid out whole whatever stretch is asked for, so its layout answers at once. For
// a long one the walk finds the rough place first, with a limit of 1e12 so large that only
// Position stops it; then the text around that place is laid out for the exact x.
qreal TRichEdit::LineXOf(const LineSpan &Span, int Position)
{
    if (Span.End - Span.Start <= kLongLine)
        return ShowLine(Span, 0, 0).XOf(Position);
    qreal left = 0;
    WalkLine(Span, 1e12, Position, &left);
    return ShowLine(Span, left, left).XOf(Position);
}

// Left and Right are pixels from the start of the display line and matter only for lines over
// kLongLine. The result covers From..To, which for such a line is a part of Span, so callers must
// compare positions with shown.From and shown.To, not with the span.
TRichEdit::ShownLine TRichEdit::ShowLine(const LineSpan &Span, qreal Left, qreal Right)
{
    ShownLine shown;
    shown.From = Span.Start;
    shown.To = Span.End;
    if (Span.End - Span.Start > kLongLine) {
        // About the stretch asked for, with a view's width of room on
        // either side; tabs stand where they would in the whole line.
        const qreal room = std::max(200, viewport()->width());
        // In a view 600 wide showing 5000 to 5600, the part runs from about 4400 to 6200. The +1
        // takes in the character that crosses the right limit, and the step after it keeps a
        // surrogate pair whole.
        qreal right = 0;
        shown.From = WalkLine(Span, Left - room, Span.End, &shown.X);
        shown.To = std::min(Span.End, WalkLine(Span, Right + room, Span.End, &right) + 1);
        if (shown.To < Span.End && CharAt(shown.To).isLowSurrogate())
            ++shown.To;
    }
    QString text = m_text.Mid(shown.From, shown.To);
    // One character replaces one character, so indexes in the layout still match positions in the
    // text.
    for (QChar &c : text)
        c = TTextMeasure::Shown(c);
    // Flat triples of start within this part, length and format index. An index beyond
    // m_charFormats falls back to the default format, so the lookup below stays in range.
    TLineLayoutCache::Runs runs;
    m_runs.ForEachRun(shown.From, shown.To, [&](int S, int L, quint32 F) {
        runs.insert(runs.end(), {S - shown.From, L, int(F < m_charFormats.size() ? F : m_defaultFormat)});
    });
    // X belongs to the key because the tab stops depend on it: the same text starting elsewhere in
    // its line may need other stops.
    const bool kept = text.size() <= kKeptLine;
    if (kept && (shown.Layout = m_shownLines.Find(text, runs, shown.X)))
        return shown;
    auto layout = std::make_shared<QTextLayout>(text, font());
    layout->setCacheEnabled(true); // shaped once, drawn as often as shown
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_tabStop);
    if (shown.X > 0) {
        // The tab stops of the whole line, from where this part starts.
        QList<QTextOption::Tab> tabs;
        // An upper estimate of the part's width, each character taken as wide as the line is high.
        // With tab stops every 48 pixels and X at 100, the first stop is 144 in the whole line, so
        // 44 here.
        const qreal width = text.size() * qreal(m_lineHeight) + m_tabStop;
        for (qreal t = (std::floor(shown.X / m_tabStop) + 1) * m_tabStop; t - shown.X < width; t += m_tabStop)
            tabs.append(QTextOption::Tab(t - shown.X, QTextOption::LeftTab));
        option.setTabs(tabs);
    }
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(qsizetype(runs.size() / 3));
    for (size_t k = 0; k + 2 < runs.size(); k += 3) {
        QTextLayout::FormatRange r;
        r.start = runs[k];
        r.length = runs[k + 1];
        r.format = m_charFormats[size_t(runs[k + 2])];
        ranges.append(r);
    }
    layout->setFormats(ranges);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    shown.Layout = layout;
    // shown.Layout already shares the layout, so moving the local pointer into the cache leaves
    // the result intact.
    if (kept)
        m_shownLines.Add(std::move(text), std::move(runs), shown.X, std::move(layout));
    return shown;
}

QRect TRichEdit::CaretRect(int Position)
{
    UpdateFonts();
    const LineSpan span = LineOf(Position);
    const qreal x = LineXOf(span, Snap(Position));
    const int y = kPaintMargin + (span.Line - verticalScrollBar()->value()) * m_lineHeight;
    return QRect(kPaintMargin - horizontalScrollBar()->value() + int(x), y, 1, m_lineHeight);
}

// The scroll comes first because the rectangle depends on the scroll bars' values. The cast is
// needed since CaretRect may lay out the line and add it to the cache.
QRect TRichEdit::cursorRect() const
{
    ResolvePendingScroll();
    return const_cast<TRichEdit *>(this)->CaretRect(m_caret);
}

QRect TRichEdit::cursorRect(const QTextCursor &Cursor) const
{
    ResolvePendingScroll();
    auto *self = const_cast<TRichEdit *>(this);
    const int paragraph = std::clamp(Cursor.blockNumber(), 0, m_paras.Count() - 1);
    const int start = m_paras.StartOf(paragraph);
    // Each paragraph but the last counts two characters of line break in its Length, and the caret
    // may not go past the text before them: Length 12 allows 0 to 10.
    const int textLength = m_paras.At(paragraph).Length - (paragraph + 1 < m_paras.Count() ? 2 : 0);
    return self->CaretRect(start + std::clamp(Cursor.positionInBlock(), 0, textLength));
}

int TRichEdit::PositionAt(const QPoint &ViewportPoint)
{
    UpdateFonts();
    // Division rounds toward zero, so a point just above the text would give row 0; -1 makes it
    // the line before the first one shown.
    const int row = (ViewportPoint.y() - kPaintMargin) < 0 ? -1 : (ViewportPoint.y() - kPaintMargin) / m_lineHeight;
    int line = std::max(0, verticalScrollBar()->value() + row);
    LineSpan span = LineAt(line);
    if (span.Line < 0) {
        // Below the last line: on the last line.
        const int count = DisplayLineCount();
        span = LineAt(std::max(0, count - 1));
        if (span.Line < 0)
            return TextLength();
    }
    const qreal x = ViewportPoint.x() - kPaintMargin + horizontalScrollBar()->value();
    const int at = Snap(ShowLine(span, x, x).PositionAt(x));
    // Beyond the end of a line that wraps: its last place, before the
    // character it wraps after; its end is the start of the next line.
    if (m_wordWrap && at == span.End && at > span.Start && LineOf(at).Line != span.Line)
        return PreviousCaretPosition(at, false);
    return at;
}

// The scroll bars are read only after the pending scroll is resolved, as each position below is
// reckoned from them. Each row is then laid out and drawn with its selection, caret and drop mark,
// and what was drawn is noted in m_caretDrawnLine and m_selectionDrawn for UpdateCaretLines.
void TRichEdit::paintEvent(QPaintEvent *Event)
{
    ResolvePendingScroll();
    UpdateFonts();
    QPainter painter(viewport());
    const QRect area = Event->rect();
    const QPalette &pal = palette();
    const int top = verticalScrollBar()->value();
    const int left = kPaintMargin - horizontalScrollBar()->value();
    const int selStart = SelStart();
    const int selEnd = selStart + SelLength();
    const bool caretOn = m_caretShown && hasFocus() && isEnabled() && !m_readOnly;
    const int caretLine = caretOn ? LineOf(m_caret).Line : -1;
    const int dropLine = m_dropCaret >= 0 ? LineOf(m_dropCaret).Line : -1;
    // Two more than fit whole, for the rows cut off at the edges: 100 pixels at a line height of
    // 18 give 5 + 2.
    const int rows = viewport()->height() / m_lineHeight + 2;
    m_shownLines.NextPaint(2 * rows);
    if (!m_wordWrap && m_paras.NextUnwrapped(top) >= 0 && m_paras.NextUnwrapped(top) < top + rows) {
        // The paragraphs shown measured, for the width to scroll over.
        WrapParagraphs(top, top + rows);
        UpdateScrollBars();
    }
    // What this paint leaves on the screen of the caret and the selection.
    if (area.contains(viewport()->rect()))
        m_selectionDrawn = false;
    for (int i = 0; i < rows; ++i) {
        const int y = kPaintMargin + i * m_lineHeight;
        if (y > area.bottom())
            break;
        if (y + m_lineHeight < area.top())
            continue;
        const LineSpan span = LineAt(top + i);
        if (span.Line < 0)
            break;
        // Drawing the line again wipes its caret; the number is set again below if the caret is
        // drawn.
        if (span.Line == m_caretDrawnLine)
            m_caretDrawnLine = -1;
        const qreal shownLeft = horizontalScrollBar()->value() - kPaintMargin;
        const ShownLine shown = ShowLine(span, shownLeft, shownLeft + viewport()->width());
        QTextLayout *layout = shown.Layout.get();
        const QTextLine line = layout->lineAt(0);
        // Lines share one baseline: where m_ascent is 20 and this line's ascent 14, it is drawn 6
        // pixels lower.
        const QPointF at(left + shown.X, y + (line.isValid() ? m_ascent - line.ascent() : 0));
        QList<QTextLayout::FormatRange> selections;
        if (selEnd > selStart && selStart < shown.To && selEnd > shown.From) {
            QTextLayout::FormatRange r;
            r.start = std::max(selStart, shown.From) - shown.From;
            r.length = std::min(selEnd, shown.To) - shown.From - r.start;
            r.format.setBackground(pal.brush(QPalette::Highlight));
            r.format.setForeground(pal.brush(QPalette::HighlightedText));
            // An empty line within the selection passes the test above with length 0.
            if (r.length > 0) {
                selections << r;
                m_selectionDrawn = true;
            }
        }
        layout->draw(&painter, at, selections);
        // A selected line break shows as a blank's width after the line.
        if (shown.To == span.End && selStart <= span.End && selEnd > span.End && CharAt(span.End) == u'\r') {
            const qreal x = at.x() + (line.isValid() ? line.naturalTextWidth() : 0);
            painter.fillRect(QRectF(x, y, fontMetrics().horizontalAdvance(u' '), m_lineHeight),
                             pal.brush(QPalette::Highlight));
        }
        if (span.Line == caretLine && line.isValid() && m_caret >= shown.From && m_caret <= shown.To) {
            layout->drawCursor(&painter, at, m_caret - shown.From, 1);
            m_caretDrawnLine = span.Line;
        }
        if (span.Line == dropLine && line.isValid() && m_dropCaret >= shown.From && m_dropCaret <= shown.To)
            layout->drawCursor(&painter, at, m_dropCaret - shown.From, 1);
    }
}

// ----- What to draw again ----------------------------------------------------------------------

void TRichEdit::UpdateLines(int First, int Last)
{
    if (First < 0 || Last < First)
        return;
    const int top = verticalScrollBar()->value();
    const int rows = viewport()->height() / std::max(1, m_lineHeight) + 2;
    if (Last < top || First >= top + rows)
        return;
    const int y1 = kPaintMargin + (std::max(First, top) - top) * m_lineHeight;
    const int y2 = kPaintMargin + (std::min(Last, top + rows) - top + 1) * m_lineHeight;
    // from the viewport's top edge when the first line shown is asked for:
    // the margin above it belongs to it
    viewport()->update(QRect(0, First <= top ? 0 : y1, viewport()->width(), y2 - (First <= top ? 0 : y1)));
}

// Runs at each blink, so it draws again just the line the caret was last drawn on and the one it
// is on now. A selection or drop mark can touch other lines. m_selectionDrawn covers a selection
// that has just been dropped: caret and anchor are equal again, but its highlight is still on the
// screen.
void TRichEdit::UpdateCaretLines()
{
    if (m_selectionDrawn || m_anchor != m_caret || m_dropCaret >= 0) {
        viewport()->update();
        return;
    }
    UpdateFonts();
    const int line = LineOf(m_caret).Line;
    UpdateLines(m_caretDrawnLine, m_caretDrawnLine);
    UpdateLines(line, line);
}

// Only notes the wish; ResolvePendingScroll, called by paintEvent and cursorRect, deals with it,
// so several moves can share one scroll. A paint is asked for here only if the caret is out of
// view.
void TRichEdit::ScrollToCaretLater()
{
    m_scrollPending = true;
    // Whether the caret is out of view, as the scroll to it reckons.
    UpdateFonts();
    const int line = LineOf(m_caret).Line;
    const int top = verticalScrollBar()->value();
    bool out = line < top || line >= top + VisibleLines();
    if (!out && !m_wordWrap) {
        // CaretRect and not cursorRect, which would resolve the pending scroll right here.
        const int x = CaretRect(m_caret).x();
        out = x < kPaintMargin || x >= viewport()->width() - kPaintMargin;
    }
    if (out)
        viewport()->update();
}

// LinesBefore is the paragraph's count of display lines before the change. If the count is the
// same, nothing below has moved and the lines from From to the paragraph's last are enough;
// otherwise the whole view is drawn. An Index past the end counts as 0 lines and so also draws
// all.
void TRichEdit::UpdateParagraphFrom(int Index, int From, int LinesBefore)
{
    if (!m_wordWrap) {
        const int line = LineOf(From).Line;
        UpdateLines(line, line);
        return;
    }
    const int lines = Index < m_paras.Count() ? m_paras.At(Index).Lines : 0;
    if (LinesBefore <= 0 || lines != LinesBefore) {
        viewport()->update();
        return;
    }
    UpdateLines(LineOf(From).Line, m_paras.LinesBefore(Index) + lines - 1);
}

// ----- The caret -------------------------------------------------------------------------------

void TRichEdit::RestartCaretBlink()
{
    m_caretShown = true;
    // One flash is a shown and a hidden phase, so 1000 ms gives a tick each 500. A flash time of
    // zero or less leaves the caret steadily shown.
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blinkTimer.start(flash / 2, this);
    else
        m_blinkTimer.stop();
    UpdateCaretLines();
}

void TRichEdit::timerEvent(QTimerEvent *Event)
{
    if (Event->timerId() == m_blinkTimer.timerId()) {
        m_caretShown = !m_caretShown;
        UpdateCaretLines();
        return;
    }
    if (Event->timerId() == m_autoScrollTimer.timerId()) {
        // The selection follows the mouse held beyond the view.
        const QPoint p = m_lastMousePoint;
        QScrollBar *v = verticalScrollBar();
        if (p.y() < 0)
            v->setValue(v->value() - 1);
        else if (p.y() > viewport()->height())
            v->setValue(v->value() + 1);
        if (!m_wordWrap) {
            QScrollBar *h = horizontalScrollBar();
            if (p.x() < 0)
                h->setValue(h->value() - h->singleStep());
            else if (p.x() > viewport()->width())
                h->setValue(h->value() + h->singleStep());
        }
        // After the scroll bars have moved, so that the position under the mouse is that of the
        // new view.
        const int at = PositionAt(p);
        if (at != m_caret) {
            const int anchor = m_anchor;
            SetCaret(anchor, at);
            // This tick has scrolled already; a scroll to the caret left pending would be resolved
            // at the next paint.
            m_scrollPending = false;
        }
        return;
    }
    QAbstractScrollArea::timerEvent(Event);
}

void TRichEdit::focusInEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    RestartCaretBlink();
}

void TRichEdit::focusOutEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    // paintEvent draws no caret without focus, so ticks would be wasted; RestartCaretBlink starts
    // them again when focus returns.
    m_blinkTimer.stop();
    viewport()->update();
}

// ----- Size and fonts ---------------------------------------------------------------------------

void TRichEdit::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateMargins();
    WidthChanged();
    UpdateScrollBars();
}

void TRichEdit::changeEvent(QEvent *Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        FontsChanged();
}

// No pixels are shifted: paintEvent reckons each place from the scroll bars, so a fresh paint is
// enough.
void TRichEdit::scrollContentsBy(int Dx, int Dy)
{
    Q_UNUSED(Dx);
    Q_UNUSED(Dy);
    viewport()->update();
}

} // namespace platform
