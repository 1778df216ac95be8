// Text sections: building the text, measuring it and breaking it into lines.

#include "renderer/HtmlSections.h"

#include "platform/MulDiv.h"

#include <algorithm>

namespace renderer {

namespace {

// Holds a section's characters in Buffer, with pictures and controls standing in it as single
// placeholder characters, and breaks them into lines. Font runs, pictures and controls are found
// by their character position, so each is recorded at the buffer size of that moment. LayOutLines
// walks the buffer, asks for the count of characters that fits, moves that cut to a word edge and
// stores a LineRec for the line. WidthOf and FitCount do the measuring, stretch by stretch,
// between font changes and placeholders. Whatever alters the text or its fonts sets m_linesPass to
// -1, so that old lines are not reused.
bool IsLowSurrogate(QChar C) { return C.unicode() >= 0xDC00 && C.unicode() <= 0xDFFF; }

} // namespace

// The indent is 35 pixels for each level, so level 2 gives 70. The product is taken in 64 bits and
// capped at 1 << 20, which keeps a huge level from overflowing the later sums.
TSection::TSection(TSectionList &List, int Level, const TUrlTarget *Link, const TMyFont &Font, quint8 StyleBits,
                   quint8 Align)
    : NestLevel(Level), LevelIndent(int(std::min<qint64>(qint64(Level) * 35, 1 << 20))), LineAlign(Align)
{
    Document = &List;
    TMyFont f = Font;
    f.AddStyle(StyleBits);
    // A run at position 0 must exist from the start: measuring and painting use the run found for
    // an index without testing it for null.
    FontRuns.Add(
        TFontObj(0, List.Fonts.Look(List.Fonts.Style(f, 0), Link ? List.Fonts.Link(*Link) : List.Fonts.NoLink())));
}

// A leading blank is dropped where it would follow another blank or open the section, but just
// one: the rest of Text is taken as it comes. The size test looks at the buffer before the append,
// so the last piece can carry it beyond MaxText.
void TSection::AppendText(QStringView Text)
{
    m_linesPass = -1;
    if (Text.isEmpty() || Buffer.size() > MaxText)
        return;
    // Floating pictures leave placeholders in the buffer but take no room in the line, so a blank
    // after nothing but floats still counts as leading.
    if (Text.front() == u' ' && (Buffer.isEmpty() || Buffer.back() == u' ' || m_onlyFloats))
        Text = Text.mid(1);
    // Text that was a single dropped blank adds nothing, and the flag must then stay as it was.
    if (!Text.isEmpty())
        m_onlyFloats = false;
    Buffer += Text;
    CharCount = int(Buffer.size());
}

// Differs from the base method in keeping every blank, since blanks carry the layout of
// preformatted text.
void TPreFormated::AppendText(QStringView Text)
{
    m_linesPass = -1;
    if (Text.isEmpty() || Buffer.size() > MaxText)
        return;
    Buffer += Text;
    CharCount = int(Buffer.size());
}

void TSection::MarkFontChange(const TMyFont &Font, quint8 StyleBits, quint8 ScriptKind, const TUrlTarget *Link)
{
    m_linesPass = -1;
    TMyFont f = Font;
    f.AddStyle(StyleBits);
    // Script text is set at three quarters of the size: 12 points become 9.
    if (ScriptKind != 0)
        f.SetPointSize(*Document, platform::MulDiv(f.PointSize, 3, 4));
    const int pos = int(Buffer.size());
    const TFontStyle *style = Document->Fonts.Style(f, ScriptKind);
    const TUrlTarget *link = Link ? Document->Fonts.Link(*Link) : Document->Fonts.NoLink();
    const TRunLook *look = Document->Fonts.Look(style, link);
    TFontObj *last = FontRuns.Last();
    // Two changes with no text between them share a position. The later one replaces the look, so
    // the positions in FontRuns stay strictly rising and no run is empty.
    if (last && last->Pos == pos)
        last->Look = look;
    else
        FontRuns.Add(TFontObj(pos, look));
}

void TSection::InsertImage(std::unique_ptr<TImageObj> Image)
{
    m_linesPass = -1;
    // The position is read before the placeholder is appended, so it is the index that the
    // placeholder will have. ImageAt finds the picture again by that index.
    Image->Pos = int(Buffer.size());
    Image->FetchPicture(*Document, FontRuns.FontObjectAt(Image->Pos));
    // Has to be worked out before the placeholder goes in, while an empty buffer can still be
    // recognised. One picture that does not float clears the flag.
    m_onlyFloats = (Buffer.isEmpty() || m_onlyFloats) && Image->Floats();
    // Ownership passes to the list here and Image is null afterwards, so its position, picture and
    // float state are dealt with first.
    ImageObjs.Add(std::move(Image));
    Buffer += QChar(ImageCode);
    CharCount = int(Buffer.size());
}

// Without the attribute ClearKind keeps its value. A value other than left or right, an empty one
// included, clears both sides.
void TSection::ReadClear(const TAttributeList &Attributes)
{
    const TAttribute *a = Attributes.FindAttribute(ClearAttr);
    if (!a)
        return;
    const QString s = a->Text.toLower();
    ClearKind = s == u"left" ? 1 : s == u"right" ? 2 : 3;
}

// LayOutLines gives an empty buffer no line at all, just the room for clearing. One blank makes it
// produce a line with the height of its font.
void TSection::EnsureOneCharacter()
{
    m_linesPass = -1;
    if (Buffer.isEmpty()) {
        Buffer = QStringLiteral(" ");
        CharCount = 1;
        m_onlyFloats = false;
    }
}

TUListItem::TUListItem(TSectionList &List, int Level, const TUrlTarget *Link, const TMyFont &Font,
                       quint8 StyleBits, quint8 Align, bool Plain)
    : TSection(List, Level, Link, Font, StyleBits, Align)
{
    // PaintLine draws a bullet for kind 2, and NoMark suppresses it.
    MarkKind = 2;
    NoMark = Plain;
}

TDListItem::TDListItem(TSectionList &List, int Level, const TUrlTarget *Link, const TMyFont &Font,
                       quint8 StyleBits, quint8 Align)
    : TUListItem(List, Level, Link, Font, StyleBits, Align, true)
{
    // PaintLine has no branch for kind 3, so such an item keeps its place in the nesting without a
    // mark.
    MarkKind = 3;
}

TOListItem::TOListItem(TSectionList &List, int Level, int Number, const TUrlTarget *Link, const TMyFont &Font,
                       quint8 StyleBits, quint8 Align)
    : TUListItem(List, Level, Link, Font, StyleBits, Align, false)
{
    // Kind 1 makes PaintLine write ItemNumber and a period to the left of the first line.
    MarkKind = 1;
    ItemNumber = Number;
}

// ---------------------------------------------------------------------------
// Measuring

bool TSection::IsPlaceholder(int I) const
{
    // The character code alone is not enough: an object must also be recorded at this index.
    // Otherwise line breaking treats the character as text.
    const char16_t c = Buffer.at(I).unicode();
    return (c == ImageCode && ImageObjs.ImageAt(I)) || (c == ControlCode && ControlObjs.ControlAt(I));
}

// A floating picture counts as 0 because it narrows the margins instead of taking room in the
// line. A negative control width is raised to 0, so a placeholder of that kind cannot shrink a
// line.
int TSection::PlaceholderWidth(int I, const TFontObj *) const
{
    const char16_t c = Buffer.at(I).unicode();
    if (c == ImageCode) {
        const TImageObj *img = ImageObjs.ImageAt(I);
        return img && !img->Floats() ? img->LayoutWidth() : 0;
    }
    if (c == ControlCode) {
        const int w = ControlObjs.WidthAt(I);
        return std::max(0, w);
    }
    return 0;
}

// Adds up stretches that share one font and hold no placeholder. For "ab", a picture 20 wide and
// "cd" the result is the width of "ab" plus 20 plus the width of "cd". The sum is kept in 64 bits
// and capped at 1 << 30.
int TSection::WidthOf(int From, int To, bool SkipTrailingBlanks) const
{
    To = std::min(To, int(Buffer.size()));
    // Used for centred and right-aligned lines, where the blanks left at the break must not shift
    // the visible text.
    if (SkipTrailingBlanks)
        while (To > From && Buffer.at(To - 1) == u' ')
            --To;
    qint64 w = 0;
    int i = From;
    while (i < To) {
        const char16_t c = Buffer.at(i).unicode();
        if (c == ImageCode || c == ControlCode) {
            w += PlaceholderWidth(i, nullptr);
            ++i;
            continue;
        }
        int fi = 0;
        const TFontObj *f = FontRuns.FontObjectAt(i, &fi);
        int end = To;
        if (fi + 1 < FontRuns.Count())
            end = std::min(end, FontRuns.At(fi + 1)->Pos);
        int j = i;
        while (j < end && Buffer.at(j).unicode() != ImageCode && Buffer.at(j).unicode() != ControlCode)
            ++j;
        w += f->TextWidth(QStringView(Buffer).mid(i, j - i));
        i = j;
    }
    return int(std::min<qint64>(w, 1 << 30));
}

// Returns a count of characters from From, not an index. Each stretch of one font is tried first
// by adding single advances, and by measuring its text where an advance is not to be had. With
// AtLeastOne a non-empty range gives at least 1 even if nothing fits, which lets a caller that
// consumes the count move on.
int TSection::FitCount(int From, int To, int W, bool AtLeastOne) const
{
    To = std::min(To, int(Buffer.size()));
    qint64 room = W;
    int n = From;
    while (n < To) {
        const char16_t c = Buffer.at(n).unicode();
        if (c == ImageCode || c == ControlCode) {
            const int pw = PlaceholderWidth(n, nullptr);
            if (pw > room)
                break;
            room -= pw;
            ++n;
            continue;
        }
        int fi = 0;
        const TFontObj *f = FontRuns.FontObjectAt(n, &fi);
        int end = To;
        if (fi + 1 < FontRuns.Count())
            end = std::min(end, FontRuns.At(fi + 1)->Pos);
        // Characters with an advance of their own are added up until one
        // does not fit: each is looked at once.
        const TFontStyle &style = *f->Style();
        const int overhang = f->Overhang();
        qint64 sum = 0;
        int k = n;
        bool full = false;
        for (; k < end; ++k) {
            const char16_t ch = Buffer.at(k).unicode();
            const int a = ch == ImageCode || ch == ControlCode ? -1 : style.Advance64(ch);
            if (a < 0)
                break;
            // The sum stays in the units of Advance64 and is converted as a whole for each test,
            // so rounding does not pile up from character to character.
            if (TFontStyle::Pixels(sum + a) - overhang > room) {
                full = true;
                break;
            }
            sum += a;
        }
        if (full) {
            n = k;
            break;
        }
        // Here k stands at the run's end, at a placeholder or at the first character without an
        // advance. The segment is stretched to the next placeholder or run end, so that the
        // remaining text is measured together with what precedes it.
        int segEnd = k;
        while (segEnd < end && Buffer.at(segEnd).unicode() != ImageCode && Buffer.at(segEnd).unicode() != ControlCode)
            ++segEnd;
        const QStringView seg = QStringView(Buffer).mid(n, segEnd - n);
        const int len = int(seg.size());
        // From here k is relative to the segment. Its first k characters are known to fit and form
        // the lower bound of the search.
        k -= n;
        int lastFit = k > 0 ? TFontStyle::Pixels(sum) - overhang : 0; // the width of the prefix of lo characters
        int lo = k, hi = -1;
        if (k < len) {
            // The rest is measured with its text: galloping, then a binary
            // search, for the largest prefix that fits.
            auto width = [&](int K) { return f->TextWidth(seg.left(K)); };
            // Starting at 0 in a segment of 500, the probes are 32, 96, 224, 480 and 500 as long
            // as they fit. Doubling keeps the measured prefixes near the size of the answer when
            // the room is small.
            int step = 32;
            for (;;) {
                const int probe = int(std::min<qint64>(qint64(lo) + step, len));
                const int w = width(probe);
                if (w <= room) {
                    lo = probe;
                    lastFit = w;
                    if (probe == len)
                        break;
                    step *= 2;
                } else {
                    hi = probe;
                    break;
                }
            }
            // Throughout, lo characters fit and hi do not. The loop ends when they are neighbours,
            // which makes lo the answer.
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                if (width(mid) <= room)
                    lo = mid;
                else
                    hi = mid;
            }
        }
        // hi is still -1 if no probe failed, and also if the advances alone covered the segment.
        if (hi < 0) { // the whole segment fits
            room -= lastFit;
            n = segEnd;
            continue;
        }
        n += lo;
        break;
    }
    // never between the two halves of a surrogate pair
    if (n > From && n < int(Buffer.size()) && IsLowSurrogate(Buffer.at(n)))
        --n;
    int count = n - From;
    // The forced count takes both halves of a surrogate pair, giving 2 instead of 1.
    if (AtLeastOne && count < 1 && To > From) {
        count = 1;
        if (From + 1 < To && IsLowSurrogate(Buffer.at(From + 1)))
            count = 2;
    }
    return count;
}

// Gives the distance from Y down to the rows reported for the sides to be cleared, never less than
// 0. With Y at 100, left at 140 and right at 180, kind 1 yields 40 and kind 3 yields 80.
int TSection::ClearSpace(IndentManager &Indents, int Y) const
{
    if (ClearKind == 0)
        return 0;
    int left = 0, right = 0;
    Indents.ClearRows(left, right);
    int space = 0;
    if (ClearKind == 1 || ClearKind == 3)
        space = std::max(space, left - Y);
    if (ClearKind == 2 || ClearKind == 3)
        space = std::max(space, right - Y);
    return space;
}

// ---------------------------------------------------------------------------
// Lines

int TSection::LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs)
{
    return LayOutLines(Y, Indents, MaxWidth, Curs, -1);
}

// The fixed band of 32000 replaces the margins, so a line does not wrap at the window's edge. The
// width from LayOutLines is thrown away and MaxWidth is the block's own width from WidthRange.
int TPreFormated::LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs)
{
    int unused = 0;
    const int h = LayOutLines(Y, Indents, unused, Curs, 32000);
    int mn = 0, mx = 0;
    WidthRange(mn, mx);
    MaxWidth = mx;
    return h;
}

// Fills LineList and returns the height by which the next section moves down. Curs comes in as the
// document index of the first character and leaves increased by CharCount, so sections must be
// laid out in document order. A BandWidth of 0 or less means that the margins at each row decide
// the width.
int TSection::LayOutLines(int Y, IndentManager &Indents, int &MaxWidth, int &Curs, int BandWidth)
{
    Top = Y;
    FirstChar = Curs;
    CharCount = int(Buffer.size());
    Indents.SetListLevel(Y, NestLevel);
    // Saved before FlowHeight is zeroed, because the path that reuses the lines needs the old
    // height.
    const int keptHeight = FlowHeight;
    FlowHeight = 0;
    // No characters means no lines, and Curs stays where it is. Only the room for clearing
    // remains.
    if (Buffer.isEmpty()) {
        LineList.clear();
        const int h = ClearSpace(Indents, Y);
        FlowHeight = PaintHeight = h;
        MaxWidth = 0;
        return h;
    }
    const int bandLeft = Indents.LeftMarginAt(Y), bandRight = Indents.RightMarginAt(Y);
    // Without nesting, clearing or anything special in Indents, the breaks do not depend on Y. The
    // old lines then hold as long as the pass, both margins and the band are the same. LineTop
    // counts from the section's top, so it needs no change either.
    const bool plain = NestLevel == 0 && ClearKind == 0 && Indents.Plain();
    if (plain && m_linesPass == Document->LayoutPass && m_linesLeft == bandLeft && m_linesRight == bandRight
        && m_linesBand == BandWidth && !LineList.empty()) {
        // the same lines as a moment ago, somewhere else
        MarkX = bandLeft;
        MaxWidth = m_linesMaxWidth;
        // Painting may have moved PaintedX, so it goes back to the laid-out position.
        for (LineRec &line : LineList)
            line.PaintedX = line.TextX;
        FlowHeight = PaintHeight = keptHeight;
        Curs = AddCoordinates(FirstChar, CharCount);
        return FlowHeight;
    }
    // Stays invalid until the end of the method, where it is set again only if the result can be
    // reused.
    m_linesPass = -1;
    LineList.clear();
    MarkX = bandLeft;
    MaxWidth = Indents.RightEdge - Indents.LeftEdge;
    for (const auto &img : ImageObjs)
        MaxWidth = std::max(MaxWidth, img->LayoutWidth() + LevelIndent);
    for (const auto &c : ControlObjs)
        MaxWidth = std::max(MaxWidth, c->Width() + LevelIndent);

    int y = Y;
    const int clear = ClearSpace(Indents, y);
    // The gap becomes a record with a ByteCount of 0. Users of LineList have to expect it:
    // PaintLine skips it, and PaintAt then gives the list mark to the second record.
    if (clear > 0) {
        LineRec empty;
        empty.FontHeight = clear;
        empty.PaintReach = clear;
        LineList.push_back(empty);
        y = AddCoordinates(y, clear);
        FlowHeight = AddCoordinates(FlowHeight, clear);
    }

    const int len = int(Buffer.size());
    int pos = 0;
    std::vector<TImageObj *> keptAside;
    while (pos < len) {
        const int lineStart = pos;
        int startFloatsReach = 0;
        // floating pictures at the start of the line take their place at once
        while (pos < len && Buffer.at(pos).unicode() == ImageCode) {
            // These floats must be added before the margins are read below, so that this very line
            // already runs beside them. Their placeholders still belong to the line, as lineStart
            // was taken earlier.
            TImageObj *img = ImageObjs.ImageAt(pos);
            if (!img || !img->Floats())
                break;
            Indents.AddFloatImage(y, *img);
            startFloatsReach = std::max(startFloatsReach, img->LayoutHeight());
            ++pos;
        }
        const int left = Indents.LeftMarginAt(y);
        const int right = Indents.RightMarginAt(y);
        const int w = BandWidth > 0 ? BandWidth : right - left;
        int end = len;
        if (pos < len) {
            // n has to be at least 1: the code below reads the character at cut - 1, and the outer
            // loop needs to advance.
            const int n = LineFitCount(pos, len, w);
            const int cut = pos + n;
            auto breakable = [&](int I) { return Buffer.at(I) == u' ' || IsPlaceholder(I); };
            if (cut >= len) {
                // Take "ab cd ef". If 5 characters fit, the cut meets the blank after "cd" and end
                // becomes 6. If 4 fit, the cut splits "cd", and the search backwards below ends
                // the line at 3, after "ab ".
                end = len;
            } else if (Buffer.at(cut - 1) == u' ' || Buffer.at(cut) == u' ') {
                // the cut falls between words: the blanks after it stay on the line
                end = cut;
                while (end < len && Buffer.at(end) == u' ')
                    ++end;
            } else if (IsPlaceholder(cut)) {
                end = cut;
            } else {
                // Looks back for the last blank or placeholder and breaks after it.
                int j = cut - 1;
                while (j >= pos && !breakable(j))
                    --j;
                if (j >= pos) {
                    end = j + 1;
                } else { // a word wider than the line runs on
                    // No break was found since pos, so the word is left whole and its line becomes
                    // wider than the band.
                    int k = cut;
                    while (k < len && !breakable(k))
                        ++k;
                    end = k;
                    while (end < len && Buffer.at(end) == u' ')
                        ++end;
                }
            }
        }

        // the line's fonts
        LineRec line;
        line.FirstByte = lineStart;
        line.ByteCount = end - lineStart;
        int fi = 0;
        const TFontObj *first = FontRuns.FontObjectAt(lineStart, &fi);
        const TFontObj *tallest = first;
        bool hasText = false;
        for (int i = lineStart; i < end && !hasText; ++i)
            hasText = !IsPlaceholder(i);
        // The tallest run that reaches into the line sets its height. A line of nothing but
        // placeholders takes the font at its start.
        if (hasText) {
            tallest = nullptr;
            for (int k = fi; k < FontRuns.Count() && FontRuns.At(k)->Pos < end; ++k) {
                const TFontObj *f = FontRuns.At(k);
                if (!tallest || f->FontHeight() > tallest->FontHeight())
                    tallest = f;
            }
        }
        line.FontHeight = tallest->FontHeight();
        line.FontDescent = tallest->Descent();
        // This is the part of the font above the baseline. With a height of 20 and a descent of 4
        // it is 16.
        const int a = line.FontHeight - line.FontDescent;
        int above = 0, below = 0;
        bool marker = false;
        for (int i = lineStart; i < end; ++i) {
            const char16_t c = Buffer.at(i).unicode();
            if (c == ImageCode) {
                const TImageObj *img = ImageObjs.ImageAt(i);
                if (!img || img->Floats())
                    continue;
                const int h = img->LayoutHeight();
                switch (img->Placement) {
                case 0:
                    below = std::max(below, h - a);
                    marker = false;
                    break;
                case 1:
                    marker = true;
                    below = std::max(below, h - a);
                    above = std::max(above, h / 2);
                    break;
                default:
                    if (below != 0) {
                        if (h <= below && marker)
                            below -= h;
                        else
                            below = 0;
                    }
                    // A picture on the baseline lifts the line by what the font does not cover: 40
                    // high over an ascent of 16 needs 24 more above.
                    above = std::max(above, h - a);
                    marker = false;
                    break;
                }
            } else if (c == ControlCode) {
                int kind = 0;
                const int h = ControlObjs.HeightAt(i, kind);
                // a control stands on the baseline (a check box or radio
                // button on the descent): the line rises to hold all of it
                if (h >= 0)
                    above = std::max(above, h - a);
            }
        }
        line.RaiseAbove = above;
        line.DropBelow = below;
        // (a line set at the left needs no measure)
        const int textWidth = LineAlign == 2 || LineAlign == 3 ? WidthOf(lineStart, end, true) : 0;
        switch (LineAlign) {
        // With margins 10 and 110 and text 40 wide the line starts at 40. Text wider than the band
        // starts at the left margin and not before it.
        case 2: line.TextX = std::max(left, int((qint64(left) + right - textWidth) / 2)); break;
        case 3: line.TextX = right - textWidth; break;
        default: line.TextX = left; break;
        }
        line.PaintedX = line.TextX;
        line.LineTop = y - Top;
        const int lineHeight = line.Height();
        // Floats may hang lower than the line they belong to. PaintAt tests this reach, so that
        // they are still drawn when the text itself has scrolled out.
        line.PaintReach = std::max(lineHeight, startFloatsReach);
        y = AddCoordinates(y, lineHeight);
        FlowHeight = AddCoordinates(FlowHeight, lineHeight);
        // floating pictures met inside the line take their place below it
        keptAside.clear();
        // Starts at pos and not at lineStart, since the floats before pos have been placed
        // already. The others wait until y has passed this line, whose breaks were made without
        // them.
        for (int i = pos; i < end; ++i)
            if (Buffer.at(i).unicode() == ImageCode)
                if (TImageObj *img = ImageObjs.ImageAt(i); img && img->Floats())
                    keptAside.push_back(img);
        for (TImageObj *img : keptAside) {
            Indents.AddFloatImage(y, *img);
            line.PaintReach = std::max(line.PaintReach, AddCoordinates(img->LayoutHeight(), lineHeight));
        }
        LineList.push_back(line);
        pos = end;
    }

    Curs = AddCoordinates(FirstChar, CharCount);
    // For a nested section Indents may report a lower row. The height can only grow here.
    if (NestLevel > 0) {
        const int bottom = Indents.RowBelowDeeperLevels(Top);
        if (bottom - Top > FlowHeight)
            FlowHeight = bottom - Top;
    }
    // Covers the floats that hang below the text. FlowHeight leaves them out, so the next section
    // can start beside them.
    PaintHeight = std::max(FlowHeight, Indents.FloatsBottom() - Top);
    if (plain && Indents.Plain()) { // no picture of its own floated either
        m_linesPass = Document->LayoutPass;
        m_linesLeft = bandLeft;
        m_linesRight = bandRight;
        m_linesBand = BandWidth;
        m_linesMaxWidth = MaxWidth;
    }
    return FlowHeight;
}

// Min is the widest word or unfloated picture, Max the text on one line, and both add the indent
// and every float with 5 pixels to spare. With a float of 100, words of 30 and 50, a blank of 4
// and no indent, Min is 155 and Max 189.
void TSection::WidthRange(int &Min, int &Max)
{
    qint64 floats = 0;
    int minImage = 0;
    for (const auto &img : ImageObjs) {
        if (img->Floats())
            floats += img->LayoutWidth() + 5;
        else
            minImage = std::max(minImage, img->LayoutWidth());
    }
    int widest = 0;
    const int len = int(Buffer.size());
    int start = 0;
    int whole = -1; // the width of the whole text, when it is one word
    for (int i = 0; i <= len; ++i) {
        // The test for len comes first because Buffer.at(len) would be out of range. A picture
        // does not split, so its width counts towards the word around it.
        const bool split = i == len || Buffer.at(i) == u' ' || Buffer.at(i).unicode() == ControlCode;
        if (split) {
            if (i > start) {
                const int w = WidthOf(start, i);
                widest = std::max(widest, w);
                if (start == 0 && i == len)
                    whole = w;
            }
            start = i + 1;
        }
    }
    Max = int(std::min<qint64>(floats + (whole >= 0 ? whole : WidthOf(0, len)) + LevelIndent, 1 << 30));
    Min = int(std::min<qint64>(std::max(widest, minImage) + floats + LevelIndent, 1 << 30));
}

// Measured once in a layout pass and kept, because both the line breaking and WidthRange ask for
// it.
int TPreFormated::WholeWidth()
{
    if (m_wholePass != Document->LayoutPass) {
        m_wholeWidth = WidthOf(0, int(Buffer.size()));
        m_wholePass = Document->LayoutPass;
    }
    return m_wholeWidth;
}

int TPreFormated::LineFitCount(int From, int To, int W)
{
    // Since From is 0, To is also the count. A block that fits as a whole needs no further
    // measuring.
    if (From == 0 && To == int(Buffer.size()) && WholeWidth() <= W)
        return To;
    // Pieces are measured in turn while they fit; the first one that does
    // not is searched for the cut.
    constexpr int Piece = 256;
    // Measuring stops soon after the cut. If W is 2000 and each piece is 900 wide, two pieces use
    // up 512 characters, and the third is searched with the remaining 200.
    qint64 room = W;
    int at = From;
    while (at < To) {
        int end = std::min(To, at + Piece);
        // A piece takes one more character rather than end inside a surrogate pair.
        if (end < To && IsLowSurrogate(Buffer.at(end)))
            ++end;
        const int w = WidthOf(at, end);
        if (w > room) {
            const int n = at - From + FitCount(at, end, int(room), false);
            // Nothing fitted at all, so the count is forced to one character for the line to
            // advance.
            return n > 0 ? n : FitCount(From, To, W, true);
        }
        room -= w;
        at = end;
    }
    return To - From;
}

void TPreFormated::WidthRange(int &Min, int &Max)
{
    // the widest line of the block, with its pictures
    Max = int(std::min<qint64>(qint64(WholeWidth()) + LevelIndent, 1 << 30));
    // A wide block asks for no more than 500: 1200 gives 500, while 300 stays 300.
    Min = std::min(500, Max);
}

int TSection::LineAtY(int Y) const
{
    auto it = std::upper_bound(LineList.begin(), LineList.end(), Y,
                               [](int V, const LineRec &L) { return V < L.LineTop; });
    if (it == LineList.begin())
        return -1;
    --it;
    if (Y >= it->LineTop + it->Height())
        return -1;
    return int(it - LineList.begin());
}

} // namespace renderer
