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

} // namespace

std::unique_ptr<QTextLayout> TRichEdit::LayoutOf(const LineSpan &Span) const
{
    QString text = m_text.Mid(Span.Start, Span.End);
    for (QChar &c : text)
        c = TTextMeasure::Shown(c);
    auto layout = std::make_unique<QTextLayout>(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_tabStop);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> ranges;
    m_runs.ForEachRun(Span.Start, Span.End, [&](int S, int L, quint32 F) {
        QTextLayout::FormatRange r;
        r.start = S - Span.Start;
        r.length = L;
        r.format = m_charFormats[F < m_charFormats.size() ? F : m_defaultFormat];
        ranges.append(r);
    });
    layout->setFormats(ranges);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

QRect TRichEdit::CaretRect(int Position)
{
    UpdateFonts();
    const LineSpan span = LineOf(Position);
    const std::unique_ptr<QTextLayout> layout = LayoutOf(span);
    const QTextLine line = layout->lineAt(0);
    const qreal x = line.isValid() ? line.cursorToX(Snap(Position) - span.Start) : 0;
    const int y = kPaintMargin + (span.Line - verticalScrollBar()->value()) * m_lineHeight;
    return QRect(kPaintMargin - horizontalScrollBar()->value() + int(x), y, 1, m_lineHeight);
}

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
    const int textLength = m_paras.At(paragraph).Length - (paragraph + 1 < m_paras.Count() ? 2 : 0);
    return self->CaretRect(start + std::clamp(Cursor.positionInBlock(), 0, textLength));
}

int TRichEdit::PositionAt(const QPoint &ViewportPoint)
{
    UpdateFonts();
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
    const std::unique_ptr<QTextLayout> layout = LayoutOf(span);
    const QTextLine l = layout->lineAt(0);
    const qreal x = ViewportPoint.x() - kPaintMargin + horizontalScrollBar()->value();
    const int offset = l.isValid() ? l.xToCursor(x) : 0;
    return Snap(span.Start + std::clamp(offset, 0, span.End - span.Start));
}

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
    const int rows = viewport()->height() / m_lineHeight + 2;
    for (int i = 0; i < rows; ++i) {
        const int y = kPaintMargin + i * m_lineHeight;
        if (y > area.bottom())
            break;
        if (y + m_lineHeight < area.top())
            continue;
        const LineSpan span = LineAt(top + i);
        if (span.Line < 0)
            break;
        const std::unique_ptr<QTextLayout> layout = LayoutOf(span);
        const QTextLine line = layout->lineAt(0);
        const QPointF at(left, y + (line.isValid() ? m_ascent - line.ascent() : 0));
        QList<QTextLayout::FormatRange> selections;
        if (selEnd > selStart && selStart < span.End && selEnd > span.Start) {
            QTextLayout::FormatRange r;
            r.start = std::max(selStart, span.Start) - span.Start;
            r.length = std::min(selEnd, span.End) - span.Start - r.start;
            r.format.setBackground(pal.brush(QPalette::Highlight));
            r.format.setForeground(pal.brush(QPalette::HighlightedText));
            if (r.length > 0)
                selections << r;
        }
        layout->draw(&painter, at, selections);
        // A selected line break shows as a blank's width after the line.
        if (selStart <= span.End && selEnd > span.End && CharAt(span.End) == u'\r') {
            const qreal x = left + (line.isValid() ? line.naturalTextWidth() : 0);
            painter.fillRect(QRectF(x, y, fontMetrics().horizontalAdvance(u' '), m_lineHeight),
                             pal.brush(QPalette::Highlight));
        }
        if (span.Line == caretLine && line.isValid())
            layout->drawCursor(&painter, at, m_caret - span.Start, 1);
        if (span.Line == dropLine && line.isValid())
            layout->drawCursor(&painter, at, m_dropCaret - span.Start, 1);
    }
}

// ----- The caret -------------------------------------------------------------------------------

void TRichEdit::RestartCaretBlink()
{
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blinkTimer.start(flash / 2, this);
    else
        m_blinkTimer.stop();
    viewport()->update();
}

void TRichEdit::timerEvent(QTimerEvent *Event)
{
    if (Event->timerId() == m_blinkTimer.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update();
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
        const int at = PositionAt(p);
        if (at != m_caret) {
            const int anchor = m_anchor;
            SetCaret(anchor, at);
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

void TRichEdit::scrollContentsBy(int Dx, int Dy)
{
    Q_UNUSED(Dx);
    Q_UNUSED(Dy);
    viewport()->update();
}

} // namespace platform
