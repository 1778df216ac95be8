// Text sections: painting, hot spots, mapping between points and character
// indexes, search and the selection count.

#include "renderer/HtmlSections.h"

#include <QPainter>

#include <algorithm>

namespace renderer {

namespace {

// Draws the lines that layout has stored, and uses the same lines to turn points into links or
// character indexes and back. Layout therefore has to come first. PaintLine notes in PaintedX
// where each line was drawn, and the hit tests and CaretPoint measure from there. Indexes passed
// in and out count through the whole document, and subtracting FirstChar turns them into positions
// in Buffer. Search and the selection count work on the same characters without needing a painter.
bool IsMarkBackground(const QColor &C)
{
    return C == ButtonFaceColor() || C == QColor(Qt::white) || C == QColor(192, 192, 192);
}

// A solid pen of colour C; the painter's own when it is one already (a
// pen made for each run of text would cost an allocation each).
void SetPenColor(QPainter &Canvas, const QColor &C)
{
    const QPen &pen = Canvas.pen();
    // Setting a pen by colour gives a solid one of width 1 with square caps and bevel joins. All
    // of that has to match before the call can be left out.
    if (pen.style() == Qt::SolidLine && pen.widthF() == 1 && !pen.isCosmetic() && pen.capStyle() == Qt::SquareCap
        && pen.joinStyle() == Qt::BevelJoin && pen.brush().style() == Qt::SolidPattern && pen.color() == C)
        return;
    Canvas.setPen(C);
}

} // namespace

// Draws only what meets ClipRect, but returns the row below the section in any case, so the caller
// can go on to the next one. Y is a document row, and taking off the scroll position gives the
// painter's row.
int TSection::PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &, int X, int Y)
{
    Top = Y;
    const int scroll = Document->ScrollTop;
    const qint64 bandTop = qint64(Y) - scroll;
    // Tests PaintHeight, not FlowHeight, so that a float hanging below the text is still drawn
    // after the text has left the view.
    if (bandTop < ClipRect.bottom() + 1 && bandTop + PaintHeight > ClipRect.top()) {
        for (size_t i = 0; i < LineList.size(); ++i) {
            const LineRec &line = LineList[i];
            const qint64 lineTop = bandTop + line.LineTop;
            // Later lines lie lower still, so the loop can stop. A line above the view is merely
            // skipped.
            if (lineTop > ClipRect.bottom())
                break;
            if (lineTop + std::max(line.PaintReach, line.Height()) <= ClipRect.top())
                continue;
            if (Document->ForPrinting) {
                // a line that the page's end would cut goes to the next page,
                // unless it is taller than a page
                const int reach = std::max(line.PaintReach, line.Height());
                if (lineTop >= Document->PageEnd)
                    break;
                // With PageEnd at 1000, a line at 980 that reaches 40 down is not drawn, and
                // PageEnd moves up to 980. Lines tested afterwards stop at the new end. A line as
                // tall as the page is drawn cut, since no page could hold it whole.
                if (lineTop + reach > Document->PageEnd && reach < ClipRect.height()) {
                    Document->PageEnd = int(std::max<qint64>(lineTop, ClipRect.top()));
                    break;
                }
            }
            PaintLine(Canvas, LineList[i], X, Y + line.LineTop, i == 0 || (i == 1 && LineList[0].ByteCount == 0));
        }
    }
    return int(std::min<qint64>(qint64(Y) + FlowHeight, 1 << 30));
}

void TSection::PaintLine(QPainter &Canvas, const LineRec &ConstLine, int X, int LineTopY, bool FirstLine)
{
    // The cast serves to store PaintedX. Nothing else in the record is changed by painting.
    LineRec &line = const_cast<LineRec &>(ConstLine);
    if (line.ByteCount == 0)
        return;
    const TSectionList &doc = *Document;
    // A line at 100 with RaiseAbove 10, height 20 and descent 4 has its baseline at 126. Pictures
    // get this document row, while text is drawn at the row less the scroll position.
    const int baselineDoc =
        ClampCoordinate(qint64(LineTopY) + line.RaiseAbove + line.FontHeight - line.FontDescent);
    const int baseline = baselineDoc - doc.ScrollTop;

    // Pen, brush, font and render hint change below, and the restore at the end keeps them from
    // reaching the next line.
    Canvas.save();
    if (FirstLine && (MarkKind == 1 || (MarkKind == 2 && !NoMark))) {
        const int m = AddCoordinates(X, MarkX);
        const TFontObj *f = FontRuns.FontObjectAt(line.FirstByte);
        if (MarkKind == 1) {
            // Cut to seven characters, so the period is lost once the number itself has seven
            // digits.
            const QString text = (QString::number(ItemNumber) + u'.').left(7);
            Canvas.setFont(f->Font().Font);
            Canvas.setPen(doc.ForPrinting ? QColor(Qt::black) : f->Font().Color);
            // Text width is taken off, so numbers of any length end 5 pixels left of MarkX and
            // their periods line up.
            Canvas.drawText(QPoint(m - 5 - f->TextWidth(text), baseline), text);
        } else {
            // With m at 100, the baseline at 126 and a font height of 20, the 5 by 5 box starts at
            // 90, 114, about half a line above the baseline.
            const QRect disc(m - 8 - 2, baseline - line.FontHeight / 2 - 2, 5, 5);
            static const QColor colours[3] = {QColor(255, 0, 0), QColor(0, 0, 128), QColor(128, 0, 0)};
            Canvas.setRenderHint(QPainter::Antialiasing, false);
            // On a light page the bullet is a disc in its level's colour,
            // on any other an outline in the text colour; TYPE=DISC and
            // TYPE=CIRCLE choose the filled or the hollow shape.
            const bool light = IsMarkBackground(doc.BackColor) && NestLevel < 6;
            // The colours repeat every three levels: level 4 uses 4 % 3 = 1, as level 1 does. From
            // level 6 on the text colour is used.
            const QColor c = light ? colours[NestLevel % 3] : doc.TextColor;
            const bool filled = MarkShape == 1 || (MarkShape == 0 && light);
            Canvas.setPen(c);
            Canvas.setBrush(filled ? QBrush(c) : QBrush(Qt::NoBrush));
            // An outline one pixel wide covers one pixel more than its rectangle, hence the
            // smaller size.
            Canvas.drawEllipse(disc.adjusted(0, 0, -1, -1));
        }
    }

    int x = AddCoordinates(X, line.TextX);
    line.PaintedX = x;
    const int end = line.FirstByte + line.ByteCount;
    int i = line.FirstByte;
    // Each turn draws one placeholder, or one stretch of text that has a single font and is wholly
    // selected or wholly not.
    while (i < end) {
        const char16_t c = Buffer.at(i).unicode();
        if (c == ImageCode || c == ControlCode) {
            const TFontObj *f = FontRuns.FontObjectAt(i);
            if (c == ImageCode) {
                if (TImageObj *img = ImageObjs.ImageAt(i)) {
                    if (img->Floats()) {
                        // Layout has already fixed the place of a float, so x stays as it is for
                        // the text that follows.
                        const int fx = AddCoordinates(X, img->FloatX);
                        img->Paint(Canvas, doc, fx, f, img->FloatY, img->FloatY);
                    } else {
                        img->Paint(Canvas, doc, x, f, baselineDoc, LineTopY);
                        x = AddCoordinates(x, img->LayoutWidth());
                    }
                }
            } else if (TFormControlObj *ctl = ControlObjs.ControlAt(i)) {
                const int bottom = ctl->VAlignKind == 1 ? baseline - line.FontDescent : baseline;
                if (doc.ForPrinting) {
                    // on paper a control is its outline
                    const QRect box(x, bottom - ctl->Height(), ctl->Width() - 1, ctl->Height() - 1);
                    Canvas.setPen(Qt::black);
                    Canvas.setBrush(Qt::NoBrush);
                    if (dynamic_cast<TRadioButtonFormControlObj *>(ctl))
                        Canvas.drawEllipse(box);
                    else
                        Canvas.drawRect(box);
                } else {
                    ctl->PlaceAt(Canvas, x, bottom);
                }
                x = AddCoordinates(x, ctl->Width());
            }
            // Runs even when no object is found at this index, or the loop would not end.
            ++i;
            continue;
        }
        int fi = 0;
        const TFontObj *f = FontRuns.FontObjectAt(i, &fi);
        int runEnd = end;
        if (fi + 1 < FontRuns.Count())
            runEnd = std::min(runEnd, FontRuns.At(fi + 1)->Pos);
        const int index = FirstChar + i;
        const bool selected = index >= doc.SelFrom && index < doc.SelTo;
        int boundary = end;
        // The selection includes SelFrom and excludes SelTo. With FirstChar 100 and a selection
        // from 105 to 110, the text is drawn in the stretches 0 to 5, 5 to 10 and 10 to the end,
        // unless fonts or placeholders split it further.
        if (selected)
            boundary = doc.SelTo - FirstChar;
        else if (doc.SelTo > doc.SelFrom && doc.SelFrom > index)
            boundary = doc.SelFrom - FirstChar;
        // The limit of i + 1 makes every turn take at least one character.
        runEnd = std::min(runEnd, std::max(i + 1, boundary));
        int j = i;
        while (j < runEnd && Buffer.at(j).unicode() != ImageCode && Buffer.at(j).unicode() != ControlCode)
            ++j;
        // the run as a view of the section's characters, not a copy
        const QString text = QString::fromRawData(Buffer.constData() + i, j - i);
        const int w = f->TextWidth(text);
        int y = baseline;
        // Kind 1 is lowered and kind 2 raised: a descent of 4 moves the text 3 down, a height of
        // 15 moves it 5 up.
        if (f->ScriptKind() == 1)
            y += f->Descent() / 2 + 1;
        else if (f->ScriptKind() == 2)
            y -= f->FontHeight() / 3;
        Canvas.setFont(f->Font().Font);
        // Selected text is shown reversed, its own colour as the ground and the page's colour for
        // the letters. On paper the selection is not shown.
        if (selected && !doc.ForPrinting) {
            Canvas.fillRect(QRect(x, y - f->Ascent(), w, f->Ascent() + f->Descent()), f->Font().Color);
            SetPenColor(Canvas, doc.BackColor);
        } else {
            SetPenColor(Canvas, doc.ForPrinting ? QColor(Qt::black) : f->Font().Color);
        }
        Canvas.drawText(QPoint(x, y), text);
        x = AddCoordinates(x, w);
        i = j;
    }
    Canvas.restore();
}

// Y counts from the section's top, and Top is added for the pictures. These are asked first
// because a float can lie outside every line. A hit on a picture settles the answer, even if it
// carries no link.
bool TSection::HotSpotAt(int X, int Y, TUrlTarget &UrlTarget)
{
    int ix = 0, iy = 0, pos = 0;
    bool isMap = false, usesMap = false;
    const TMapItem *map = nullptr;
    if (ImageObjs.HitTest(X, Top + Y, *Document, ix, iy, pos, isMap, usesMap, map)) {
        if (usesMap)
            return map->FindUrl(ix, iy, UrlTarget);
        const TFontObj *f = FontRuns.FontObjectAt(pos);
        if (f && !f->UrlTarget().Url.isEmpty()) {
            UrlTarget = f->UrlTarget();
            // The point inside the picture is appended to the address, so 12, 34 adds "?12,34".
            if (isMap)
                UrlTarget.Url += u'?' + QString::number(ix) + u',' + QString::number(iy);
            return true;
        }
        return false;
    }
    const int li = LineAtY(Y);
    if (li < 0)
        return false;
    const LineRec &line = LineList[size_t(li)];
    if (X < line.PaintedX || line.ByteCount == 0)
        return false;
    // The count of characters wholly left of the point is also the offset of the one under it: at
    // 10 pixels each, a point 25 into the line gives 2, the third character. A full count means
    // that the point lies past the text.
    const int n = FitCount(line.FirstByte, line.FirstByte + line.ByteCount, X - line.PaintedX, false);
    if (n >= line.ByteCount)
        return false;
    const TFontObj *f = FontRuns.FontObjectAt(line.FirstByte + n);
    if (!f || f->UrlTarget().Url.isEmpty())
        return false;
    UrlTarget = f->UrlTarget();
    return true;
}

// Finds the gap between characters nearest to X and reports its place in CaretX. Left of the line
// the answer is its first character. Off the lines it is -1 and the output values stay untouched.
int TSection::CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight)
{
    const int li = LineAtY(Y);
    if (li < 0)
        return -1;
    const LineRec &line = LineList[size_t(li)];
    LineTop = line.LineTop;
    LineHeight = line.FontHeight;
    const int lineX = line.PaintedX;
    if (X < lineX) {
        CaretX = lineX;
        return FirstChar + line.FirstByte;
    }
    const int end = line.FirstByte + line.ByteCount;
    int n = FitCount(line.FirstByte, end, X - lineX, false);
    CaretX = AddCoordinates(lineX, WidthOf(line.FirstByte, line.FirstByte + n));
    if (n < line.ByteCount) {
        int step = 1;
        const QChar c = Buffer.at(line.FirstByte + n);
        // Both halves of a surrogate pair are stepped over together, so the caret never lands
        // between them.
        if (c.isHighSurrogate() && line.FirstByte + n + 1 < end)
            step = 2;
        const int cw = WidthOf(line.FirstByte + n, line.FirstByte + n + step);
        // Past the middle of a character the caret goes behind it. With 10 pixels each, a point at
        // 27 gives 2 characters and a caret at 20, and as 27 is more than 25 it moves to 30 and
        // the count to 3.
        if (X > qint64(CaretX) + cw / 2) {
            CaretX = AddCoordinates(CaretX, cw);
            n += step;
        }
    }
    return FirstChar + line.FirstByte + n;
}

bool TSection::CaretPoint(int Index, int &X, int &Y)
{
    // The index just after the last character is refused, because it is where the next section's
    // characters begin.
    if (Buffer.isEmpty() || Index < FirstChar || Index >= FirstChar + CharCount)
        return false;
    const int i = Index - FirstChar;
    for (const LineRec &line : LineList) {
        if (line.ByteCount > 0 && i >= line.FirstByte && i < line.FirstByte + line.ByteCount) {
            // where the line was last painted, so that the point maps back
            // to the index through CharIndexAt
            X = AddCoordinates(line.PaintedX, WidthOf(line.FirstByte, i));
            // Top is added, so this is a document row, whereas CharIndexAt takes and returns rows
            // counted from the section's top.
            Y = AddCoordinates(Top, line.LineTop);
            return true;
        }
    }
    return false;
}

int TSection::SearchText(int From, const QString &Text, bool MatchCase)
{
    if (Buffer.isEmpty() || Text.isEmpty() || From >= FirstChar + int(Buffer.size()))
        return -1;
    // A start before this section becomes 0, which lets one document index be passed to section
    // after section.
    const int start = std::max(0, From - FirstChar);
    // Without case matching, only the first 255 characters of Text are compared.
    const qsizetype at = MatchCase ? Buffer.indexOf(Text, start, Qt::CaseSensitive)
                                   : Buffer.indexOf(QStringView(Text).left(255), start, Qt::CaseInsensitive);
    return at < 0 ? -1 : FirstChar + int(at);
}

void TSection::CollectSelection(SelTextCount &Counter)
{
    const int from = Document->SelFrom - FirstChar, to = Document->SelTo - FirstChar;
    for (const LineRec &line : LineList) {
        if (line.ByteCount == 0)
            continue;
        const int ls = line.FirstByte, le = line.FirstByte + line.ByteCount;
        // Cuts the selection down to this line. An empty overlap is passed over.
        const int a = std::max(ls, from), b = std::min(le, to);
        if (a >= b)
            continue;
        // Only a line selected from its first character gets its indent, three blanks per level: a
        // LevelIndent of 70 gives six.
        if (a == ls)
            for (int k = 0; k < LevelIndent / 35; ++k)
                Counter.CountText(u"   ");
        Counter.CountText(QStringView(Buffer).mid(a, b - a));
        // Each line whose end is selected adds a line break, also where the text was merely
        // wrapped.
        if (b == le)
            Counter.CountText(u"\r\n");
    }
}

// Moves the painted positions alone, so hit tests follow the shift at once. TextX keeps the
// laid-out value, from which the next painting starts again.
void TSection::ShiftX(int Dx)
{
    for (LineRec &line : LineList)
        line.PaintedX = AddCoordinates(line.PaintedX, Dx);
}

void TSection::DefaultsChanged()
{
    // Other fonts mean other widths, so the stored breaks no longer hold. The runs receive their
    // new fonts before UpdateHeight is called.
    m_linesPass = -1;
    FontRuns.ApplyDocumentFonts(*Document);
    UpdateHeight();
}

} // namespace renderer
