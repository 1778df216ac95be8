// The document: cells of sections, the section list with its shared state,
// and the spacing and rule sections.

#include "renderer/HtmlSections.h"

#include "platform/MulDiv.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace renderer {

// Stacks the sections of a page one below the other and then paints, searches and selects them
// from the positions that stacking gave. A cell lays out its sections in order, passing each the Y
// and the character position where the one before ended; the section list is itself the outermost
// cell and adds what the whole page shares, such as defaults, stored texts, pictures, scroll
// position and the layout pass number. Layout has to come first: painting, hit tests, carets and
// selection read the tops, heights and character positions it leaves, and look only at sections
// already laid out. Adding text hands it to the list's chunked store.
QColor ButtonFaceColor() { return QGuiApplication::palette().color(QPalette::Button); }
QColor ButtonTextColor() { return QGuiApplication::palette().color(QPalette::ButtonText); }
QColor ButtonShadowColor() { return QGuiApplication::palette().color(QPalette::Dark); }
QColor ButtonHighlightColor() { return QGuiApplication::palette().color(QPalette::Light); }

// ---------------------------------------------------------------------------
// TSectionBase

void TSectionBase::CollectSelection(SelTextCount &) {}

// Takes the height UpdateHeight left in FlowHeight and uses up no characters: Curs goes on
// unchanged, so the next section starts at the same position. MaxWidth reports the room between
// the margins at Y, which floating tables may have narrowed.
int TSectionBase::LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs)
{
    Top = Y;
    FirstChar = Curs;
    PaintHeight = FlowHeight;
    MaxWidth = Indents.RightMarginAt(Y) - Indents.LeftMarginAt(Y);
    return FlowHeight;
}

// Draws nothing, but notes where the section stands and returns the Y for the next one. Overrides
// call it first, so that this return value is ready on every early exit.
int TSectionBase::PaintAt(QPainter &, const QRect &, IndentManager &, int, int Y)
{
    Top = Y;
    return AddCoordinates(Y, FlowHeight);
}

// Paints nothing; when printing it pulls PageEnd up to the break. With a clip from 0 to 1000 and
// PageEnd at 1000, a break at 400 makes it 400, and a second break at 700 then changes nothing
// because only a smaller value is taken.
int TPage::PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y)
{
    const int next = TSectionBase::PaintAt(Canvas, ClipRect, Indents, X, Y);
    if (Document->ForPrinting) {
        // a break right under the page's top would only leave an empty page
        const int y = Y - Document->ScrollTop;
        if (y > ClipRect.top() + 5 && y < ClipRect.top() + ClipRect.height() && y < Document->PageEnd)
            Document->PageEnd = y;
    }
    return next;
}

// The base answers, false here and -1 below, mean "not found" and let the loops in TCell go on to
// the next section.
bool TSectionBase::HotSpotAt(int, int, TUrlTarget &) { return false; }
int TSectionBase::CharIndexAt(int, int, int &, int &, int &) { return -1; }
int TSectionBase::SearchText(int, const QString &, bool) { return -1; }
bool TSectionBase::CaretPoint(int, int &, int &) { return false; }
// Heights scale with the document's base font size, so they have to be worked out again when the
// defaults change.
void TSectionBase::DefaultsChanged() { UpdateHeight(); }

void TSectionBase::WidthRange(int &Min, int &Max)
{
    Min = 0;
    Max = 0;
}

void TParagraphSpace::CollectSelection(SelTextCount &Counter) { Counter.CountText(u"\r\n"); }

void TParagraphSpace::UpdateHeight()
{
    // Without a document there is no font size to scale by and the height stays as it was. With
    // one, size 12 gives 14 and size 18 gives 21.
    if (Document)
        FlowHeight = platform::MulDiv(14, Document->BaseFontSize, 12);
}

void THeadingSpace::CollectSelection(SelTextCount &Counter) { Counter.CountText(u"\r\n"); }

void THeadingSpace::UpdateHeight()
{
    static const int heights[] = {16, 12, 10, 8, 6, 4};
    // Levels outside 1 to 6 get 8, which also keeps the index inside the table. Level 1 at base
    // size 18 gives 16 * 18 / 12 = 24.
    const int h = Level >= 1 && Level <= 6 ? heights[Level - 1] : 8;
    if (Document)
        FlowHeight = platform::MulDiv(h, Document->BaseFontSize, 12);
}

THorzLine::THorzLine(const TAttributeList &Attributes)
{
    // A thickness outside 1 to 20 is not cut to the nearest limit but replaced by 2.
    if (const TAttribute *a = Attributes.FindAttribute(SizeAttr))
        Thickness = a->IntValue >= 1 && a->IntValue <= 20 ? a->IntValue : 2;
    if (const TAttribute *a = Attributes.FindAttribute(WidthAttr)) {
        // A width of zero or less is passed over. PaintAt takes RuleWidth above zero as the sign
        // that a width was given.
        if (a->IntValue > 0) {
            WidthIsPercent = a->Text.contains(u'%');
            RuleWidth = WidthIsPercent ? std::min(a->IntValue, 100) : a->IntValue;
        }
    }
}

void THorzLine::CollectSelection(SelTextCount &Counter) { Counter.CountText(u"\r\n"); }

void THorzLine::UpdateHeight()
{
    // The scaled part already includes a rule 2 thick, hence the - 2: at base size 12 a thickness
    // of 2 gives 20 and one of 5 gives 23.
    if (Document)
        FlowHeight = platform::MulDiv(20, Document->BaseFontSize, 12) - 2 + Thickness;
}

int THorzLine::LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs)
{
    // The margins are kept from layout because PaintAt does not ask Indents again; the rule stays
    // in the band that was free at its own Y.
    m_left = Indents.LeftMarginAt(Y);
    m_right = Indents.RightMarginAt(Y);
    return TSectionBase::LayOut(Y, Indents, MaxWidth, Curs);
}

int THorzLine::PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y)
{
    const int next = TSectionBase::PaintAt(Canvas, ClipRect, Indents, X, Y);
    const int top = Y - Document->ScrollTop;
    // QRect::bottom() is the last row inside the rectangle, so the + 1 makes the test compare with
    // the first row below it.
    if (top >= ClipRect.bottom() + 1 || top + FlowHeight <= ClipRect.top())
        return next;
    // A page break painted earlier may have moved PageEnd up; a rule at or below it is left out of
    // this page.
    if (Document->ForPrinting && top >= Document->PageEnd)
        return next;
    const qint64 band = qint64(m_right) - m_left;
    qint64 left, right;
    // A given width is centred in the band: a band of 600 at 50 percent gives 300, starting 150
    // in. A fixed width larger than the band makes (band - w) / 2 negative, so the rule sticks out
    // equally on both sides. Without a width it runs the whole band less 10 at each end.
    if (RuleWidth > 0) {
        const qint64 w = WidthIsPercent ? platform::MulDiv(int(std::clamp<qint64>(band, 0, 1 << 30)), RuleWidth, 100)
                                        : RuleWidth;
        left = qint64(X) + m_left + (band - w) / 2;
        right = left + w;
    } else {
        left = qint64(X) + m_left + 10;
        right = X + qint64(m_right) - 10;
    }
    // The sums are made in 64 bits and cut here, before they are narrowed to int for drawing.
    left = std::clamp<qint64>(left, -100000, 100000);
    right = std::clamp<qint64>(right, -100000, 100000);
    // A band of 20 or less leaves nothing between the two insets of 10.
    if (right <= left)
        return next;
    // Centres the rule in its height: FlowHeight 20 and Thickness 2 put it 9 below the top.
    const int y0 = top + (FlowHeight - Thickness) / 2;
    // In print and on a plain white page both edges get the same grey, so the rule looks flat;
    // elsewhere the palette's dark and light shades make it look sunken.
    const bool silver = Document->ForPrinting
                        || (Document->BackColor == QColor(Qt::white) && Document->BackgroundTile.isNull());
    const QColor dark = silver ? QColor(192, 192, 192) : ButtonShadowColor();
    const QColor light = silver ? QColor(192, 192, 192) : ButtonHighlightColor();
    // Lines are drawn up to and including their end points, so r and b are the last column and row
    // of the rule. With Thickness 1, b equals y0 and the light line, drawn later, covers the dark
    // one.
    const int l = int(left), r = int(right) - 1, b = y0 + Thickness - 1;
    Canvas.save();
    Canvas.setPen(dark);
    Canvas.drawLine(l, y0, r, y0);
    Canvas.drawLine(l, y0, l, b);
    Canvas.setPen(light);
    Canvas.drawLine(l, b, r, b);
    Canvas.drawLine(r, y0, r, b);
    Canvas.restore();
    return next;
}

// ---------------------------------------------------------------------------
// TCell

void TCell::Add(std::unique_ptr<TSectionBase> Section)
{
    if (auto *text = dynamic_cast<TSection *>(Section.get())) {
        // The blank has to go in before the text is handed to the store, as the text counts as
        // complete from then on.
        if (auto *pre = dynamic_cast<TPreFormated *>(text); pre && pre->IsEmpty())
            pre->AppendText(u" ");
        // The text is complete: it goes to the document's store.
        if (Document)
            Document->Keep(*text);
        else
            text->Buffer.squeeze();
    }
    // The document is set before UpdateHeight, which reads the base font size through it.
    // SectionAdded is called last, when the section is already in the list.
    Section->Document = Document;
    Section->UpdateHeight();
    Sections.push_back(std::move(Section));
    if (Document && Document->SectionAdded)
        Document->SectionAdded();
}

// Puts the cell back to "nothing laid out" and sets where the stack starts. LayOutNext then goes
// on from this state, so a layout can be done in one run or in slices.
void TCell::BeginLayOutAt(int Y, int Width, int Curs)
{
    Indents.Clear();
    Indents.Reset(0, Width);
    Top = Y;
    FirstChar = Curs;
    m_ready = 0;
    m_floating.clear();
    m_reach.clear();
    m_layTop = Y;
    m_layHeight = 0;
    m_layMaxWidth = 0;
    m_layCurs = Curs;
    CharCount = 0;
}

// Lays out one section below those already placed. The caller makes sure that one is left, as the
// index is not tested here.
void TCell::LayOutNext()
{
    const int i = m_ready;
    TSectionBase *s = At(i);
    int mw = 0;
    const int y = AddCoordinates(m_layTop, m_layHeight);
    m_layHeight = AddCoordinates(m_layHeight, s->LayOut(y, Indents, mw, m_layCurs));
    m_layMaxWidth = std::max(m_layMaxWidth, mw);
    // No flow height but something to paint marks a floating table, as ThtmlTable::LayOut leaves
    // it. CharIndexAt asks these first, since a search by flow height can't find them.
    if (s->FlowHeight == 0 && s->PaintHeight > 0)
        m_floating.push_back(i);
    // Holds the lowest bottom so far, not the section's own, so the list never falls and
    // FirstReaching can search it by halves. Bottoms of 100, 400 (a float) and 150 are stored as
    // 100, 400, 400.
    const int reach = AddCoordinates(y, std::max(s->PaintHeight, s->FlowHeight));
    m_reach.push_back(m_reach.empty() ? reach : std::max(m_reach.back(), reach));
    m_ready = i + 1;
    // Brought up to date after each section, so the count is right for a cell laid out only in
    // part.
    CharCount = m_layCurs - FirstChar;
}

int TCell::LayOut(int Y, int Width, int &MaxWidth, int &Curs)
{
    BeginLayOutAt(Y, Width, Curs);
    m_reach.reserve(Sections.size());
    while (m_ready < Count())
        LayOutNext();
    Curs = m_layCurs;
    // MaxWidth is only ever raised here, so the caller has to start it at a sensible value,
    // usually 0.
    MaxWidth = std::max(MaxWidth, m_layMaxWidth);
    // A float may hang below the last section; the cell is then as tall as the float needs, or it
    // would run into what follows.
    return std::max(m_layHeight, Indents.FloatsBottom() - Y);
}

// Gives the first section whose stored reach lies strictly below Y. With reaches 100, 400, 400, a
// Y of 100 gives 1 and a Y of 400 gives 3, which is past the end and means that nothing reaches so
// far.
int TCell::FirstReaching(int Y) const
{
    const int ready = std::min(ReadyCount(), int(m_reach.size()));
    return int(std::upper_bound(m_reach.begin(), m_reach.begin() + ready, Y) - m_reach.begin());
}

// Sections lie one under the other, so the cell needs the width of the widest one and not their
// sum.
void TCell::WidthRange(int &Min, int &Max)
{
    Min = 0;
    Max = 0;
    for (auto &s : Sections) {
        int mn = 0, mx = 0;
        s->WidthRange(mn, mx);
        Min = std::max(Min, mn);
        Max = std::max(Max, mx);
    }
}

int TCell::PaintAt(QPainter &Canvas, const QRect &ClipRect, int ClipWidth, int X, int Y)
{
    m_clipWidth = ClipWidth;
    int y = Y;
    const int ready = ReadyCount();
    for (int i = 0; i < ready; ++i)
        y = At(i)->PaintAt(Canvas, ClipRect, Indents, X, y);
    return y;
}

bool TCell::HotSpotAt(int X, int Y, TUrlTarget &UrlTarget)
{
    int top = Top;
    const int ready = ReadyCount();
    for (int i = 0; i < ready; ++i) {
        TSectionBase *s = At(i);
        if (top > Y)
            break;
        // The height to test is the painted one, so that a float is hit although the flow does not
        // move past it. Ranges can then overlap: a section that covers Y but finds no link at X
        // leaves the later ones their turn.
        if (Y < AddCoordinates(top, std::max(s->PaintHeight, s->FlowHeight)) && s->HotSpotAt(X, Y - top, UrlTarget))
            return true;
        top = AddCoordinates(top, s->FlowHeight);
    }
    return false;
}

int TCell::CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight)
{
    // a floating table takes no height in the flow: it is asked first
    for (int i : m_floating) {
        TSectionBase *f = At(i);
        if (Y < f->Top || Y >= AddCoordinates(f->Top, f->PaintHeight))
            continue;
        // Sections answer in their own coordinates, so the section's top is added to LineTop. A
        // float that covers Y but not X gives -1, and the search goes on to the text beside it.
        const int r = f->CharIndexAt(X, Y - f->Top, CaretX, LineTop, LineHeight);
        if (r >= 0) {
            LineTop += f->Top;
            return r;
        }
    }
    int top = 0, index = 0;
    TSectionBase *s = SectionAtY(Y, top, index);
    if (!s)
        return -1;
    const int r = s->CharIndexAt(X, Y - top, CaretX, LineTop, LineHeight);
    if (r >= 0)
        LineTop += top;
    return r;
}

int TCell::SearchText(int From, const QString &Text, bool MatchCase)
{
    const int ready = ReadyCount();
    for (int i = 0; i < ready; ++i) {
        TSectionBase *s = At(i);
        // Passes over sections that end at or before From: one with characters 100 to 149 is
        // skipped for From 150. Sections without characters of their own are still asked.
        if (s->CharCount > 0 && s->FirstChar + s->CharCount <= From)
            continue;
        const int r = s->SearchText(From, Text, MatchCase);
        if (r >= 0)
            return r;
    }
    return -1;
}

bool TCell::CaretPoint(int Index, int &X, int &Y)
{
    const int ready = ReadyCount();
    for (int i = 0; i < ready; ++i)
        if (At(i)->CaretPoint(Index, X, Y))
            return true;
    return false;
}

void TCell::CollectSelection(SelTextCount &Counter)
{
    const int from = Document->SelFrom, to = Document->SelTo;
    const int ready = ReadyCount();
    for (int i = 0; i < ready; ++i) {
        TSectionBase *s = At(i);
        // FirstChar never falls from one section to the next, so the first one at or past the end
        // of the selection ends the walk. The selection runs from SelFrom up to but not including
        // SelTo.
        if (s->FirstChar >= to)
            break;
        if (s->CharCount > 0 && s->FirstChar + s->CharCount > from)
            s->CollectSelection(Counter);
    }
}

void TCell::ShiftX(int Dx)
{
    // Sections not yet laid out have no place to move from; LayOutMore shifts those as it lays
    // them out.
    const int ready = ReadyCount();
    for (int i = 0; i < ready; ++i)
        At(i)->ShiftX(Dx);
}

TSectionBase *TCell::SectionAtY(int Y, int &SectionTop, int &Index) const
{
    const int ready = ReadyCount();
    if (Document == this && !Document->ForPrinting) {
        // The document's sections lie one below the other from their own
        // tops: the one holding Y is looked for by halves.
        int lo = 0, hi = ready;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const TSectionBase *s = At(mid);
            // Looks for the first section whose bottom lies below Y. Sections without flow height
            // end where they start and are stepped over, so a float is never the answer.
            if (AddCoordinates(s->Top, s->FlowHeight) <= Y)
                lo = mid + 1;
            else
                hi = mid;
        }
        for (int i = lo; i < ready; ++i) {
            const TSectionBase *s = At(i);
            if (s->Top > Y)
                break;
            if (Y < AddCoordinates(s->Top, s->FlowHeight)) {
                SectionTop = s->Top;
                Index = i;
                return At(i);
            }
        }
        // Y lies above the first or below the last section; SectionTop and Index are left
        // untouched.
        return nullptr;
    }
    // Cells inside tables, and the document when printing, add up the flow heights from the cell's
    // own top instead.
    int top = Top;
    for (int i = 0; i < ready; ++i) {
        const int next = AddCoordinates(top, At(i)->FlowHeight);
        if (Y >= top && Y < next) {
            SectionTop = top;
            Index = i;
            return At(i);
        }
        top = next;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// TSectionTexts

QString TSectionTexts::Keep(QStringView Text, int *Chunk)
{
    const qsizetype n = Text.size();
    if (Chunk)
        *Chunk = -1;
    // An empty text takes no room and belongs to no chunk, so Chunk stays -1, a number FreeChunk
    // ignores.
    if (n == 0)
        return QString();
    if (n > m_room) {
        // Chunks start small and double: a short page takes little room,
        // a long one few chunks. A long text has a chunk of its own; the
        // room left in the last chunk stays for the short ones that follow.
        const qsizetype next = std::min(ChunkLength, FirstChunkLength << std::min<size_t>(m_chunks.size(), 16));
        // If the next chunk would hold 4096 characters, a text of 1024 or more gets a chunk of
        // exactly its own length.
        const bool own = n >= next / 4;
        const qsizetype length = own ? n : next;
        m_chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(length)));
        m_lengths.push_back(length);
        m_reserved += length;
        char16_t *chunk = m_chunks.back().get();
        if (own) {
            std::copy(Text.utf16(), Text.utf16() + n, chunk);
            m_used += n;
            if (Chunk)
                *Chunk = ChunkCount() - 1;
            // The string points into the chunk and holds no copy. It is valid only while the chunk
            // lives, so a chunk may be freed only when no string into it is used any more.
            return QString::fromRawData(reinterpret_cast<const QChar *>(chunk), n);
        }
        m_free = chunk;
        m_room = length;
        m_filling = ChunkCount() - 1;
    }
    char16_t *at = m_free;
    std::copy(Text.utf16(), Text.utf16() + n, at);
    m_free += n;
    m_room -= n;
    m_used += n;
    if (Chunk)
        *Chunk = m_filling;
    return QString::fromRawData(reinterpret_cast<const QChar *>(at), n);
}

void TSectionTexts::FreeChunk(int I)
{
    // (the chunk filled now stays: texts still go there)
    if (I < 0 || I >= ChunkCount() || I == m_filling || !m_chunks[size_t(I)])
        return;
    // The slot stays as a null entry, because the other chunks are known by their numbers. The
    // null also makes a second call for the same chunk do nothing.
    m_chunks[size_t(I)].reset();
    m_reserved -= m_lengths[size_t(I)];
}

void TSectionTexts::Clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_lengths.clear();
    m_lengths.shrink_to_fit();
    m_free = nullptr;
    // No room left makes the next Keep start a new chunk instead of writing through m_free.
    m_room = 0;
    m_filling = 0;
    m_used = m_reserved = 0;
}

// ---------------------------------------------------------------------------
// TSectionList

TSectionList::TSectionList() : TCell(this) {}

TSectionList::~TSectionList()
{
    // Sections belong to the base class and would otherwise be destroyed after this class's own
    // members, the forms and stores among them. They are dropped here while those still exist.
    Dropping = true;
    Sections.clear();
    Forms.clear();
}

void TSectionList::Clear()
{
    if (DeferFree && !Sections.empty()) {
        // The controls leave their forms and the sight now; the sections go
        // a slice at a time between events.
        for (const auto &f : Forms)
            for (TFormControlObj *c : f->Controls) {
                // The sections, and with them the controls, outlive the forms when they are freed
                // later, so the pointer to the form must go before the forms do.
                c->Form = nullptr;
                c->Hide();
            }
        Forms.clear();
        TSectionDrop::Take(std::move(Sections));
    }
    Dropping = true;
    Sections.clear();
    Sections.shrink_to_fit();
    Forms.clear();
    Dropping = false;
    // The layout state describes the sections just dropped; a count left over from them would lead
    // the walks past the end of the new list.
    m_ready = 0;
    m_reach.clear();
    m_reach.shrink_to_fit();
    m_floating.clear();
    m_layHeight = m_layMaxWidth = m_layCurs = 0;
    m_extendedControls = 0;
    CharCount = 0;
    Fonts.Clear();
    Texts.Clear();
    Runs.Clear();
    MapList.clear();
    BackgroundFile.clear();
    BackgroundTile = QImage();
    SelFrom = SelTo = 0;
    Indents.Clear();
    m_textsLive.clear();
    m_textsLive.shrink_to_fit();
    m_runsLive.clear();
    m_runsLive.shrink_to_fit();
    m_droppedCount = 0;
    m_joined.clear();
    // (a picture missing from the last page may be there for the next)
    m_missingPictures.clear();
}

void TSectionList::SetBackColor(const QColor &C)
{
    BackColor = C;
    if (BackColorChanged)
        BackColorChanged(*this);
}

void TSectionList::ApplyDefaults(const QString &FontName, const QString &PreFontName, const QColor &Background,
                                 const QColor &Link, const QColor &Text, int FontSize)
{
    DefaultFont = FontName.left(32);
    DefaultPreFont = PreFontName.left(32);
    LinkColor = Link;
    TextColor = Text;
    // Sizes under 6 are raised to 6. The sections are told last because they read the new values;
    // their tops do not move until the next layout.
    BaseFontSize = std::max(6, FontSize);
    SetBackColor(Background);
    for (auto &s : Sections)
        s->DefaultsChanged();
}

void TSectionList::SetBackgroundName(const QString &Name)
{
    BackgroundFile = Name;
    BackgroundTile = QImage();
}

QImage TSectionList::BackgroundImage()
{
    // The picture is looked up on first use. Its name is cleared even when nothing was found, so a
    // failing look-up is not repeated at every call. While images are off the name is kept for
    // later.
    if (ImagesOn && !BackgroundFile.isEmpty() && BackgroundTile.isNull()) {
        quint8 kind = 0;
        bool mask = false;
        BackgroundTile = LookUpImage(BackgroundFile, kind, mask);
        BackgroundFile.clear();
    }
    return BackgroundTile;
}

QImage TSectionList::LookUpImage(const QString &Src, quint8 &Transparent, bool &HasMask)
{
    // The cache keeps a picture under its name in upper case: pictures
    // whose names differ in case alone are one picture. The source is asked
    // for the name as written (files are found by it), and the first answer
    // for a name holds for every picture of that name in the page, a
    // missing one too: the page then shows one picture for a name whatever
    // the order its pictures are met in.
    const QString name = TrimBlanks(Src);
    const QString key = name.toUpper();
    if (TBitmapItem *item = ImageCache.TakeImage(key)) {
        // A picture stored as kind 2 hands that kind to the caller, which also keeps the step
        // below from making a second mask.
        if (item->TransparentKind == 2)
            Transparent = 2;
        // The picture was first met without a mask and is now wanted with one. The mask is made
        // once and kept in the cached item, so later callers get it too.
        if (Transparent == 1 && !item->HasMask) {
            item->Image = MakeMaskBitmap(item->Image, false, QColor());
            item->HasMask = true;
            item->TransparentKind = 1;
        }
        HasMask = item->HasMask;
        return item->Image;
    }
    QImage bitmap;
    HasMask = false;
    if (m_missingPictures.contains(key))
        return bitmap;
    // When BitmapRequest is set it is the only source: an empty answer counts as missing and no
    // file is tried. A colour it names wins over the kind the caller asked for.
    if (BitmapRequest) {
        QColor color; // invalid: no transparent colour named
        BitmapRequest(name, bitmap, color);
        if (!bitmap.isNull()) {
            if (color.isValid()) {
                bitmap = MakeMaskBitmap(bitmap, true, color);
                Transparent = 2;
                HasMask = true;
            } else if (Transparent == 1) {
                bitmap = MakeMaskBitmap(bitmap, false, QColor());
                HasMask = true;
            }
        }
    } else {
        const QString file = ExpandSourceName ? ExpandSourceName(Src) : UrlToDosPath(TrimBlanks(Src));
        if (!file.isEmpty())
            bitmap = LoadImageAndMask(file, Transparent, HasMask);
    }
    if (bitmap.isNull()) {
        m_missingPictures.insert(key);
        return bitmap;
    }
    auto item = std::make_unique<TBitmapItem>();
    item->Image = bitmap;
    item->TransparentKind = Transparent;
    item->HasMask = HasMask;
    ImageCache.Add(key, std::move(item));
    return bitmap;
}

int TSectionList::LayOut(int Y, int Width, int &MaxWidth, int &Curs)
{
    // A new pass number makes tables and cells discard the measures they keep. Controls get their
    // size before any section is laid out, and all positions are made for X 0, from where PaintAt
    // shifts them.
    ++LayoutPass;
    m_extendedControls = 0;
    ExtendNewControls();
    m_placedX = 0;
    return TCell::LayOut(Y, Width, MaxWidth, Curs);
}

int TSectionList::LayOutWhole(int Y, int Width, int &MaxWidth, int &Curs, QString &Fault)
{
    Fault.clear();
    const int curs = Curs;
    for (;;) {
        try {
            // Each failed try leaves one more table empty, so the loop ends. The first message is
            // the one reported; width and character position go back to their start because the
            // broken run may have changed them.
            return LayOut(Y, Width, MaxWidth, Curs);
        } catch (const EProcessError &e) {
            // the table at fault is empty now and cannot fail again
            if (Fault.isEmpty())
                Fault = e.Message();
            MaxWidth = 0;
            Curs = curs;
        }
    }
}

void TSectionList::ExtendNewControls()
{
    // The reader only ever adds controls to its last form: the controls not
    // sized yet in this pass are the last ones.
    int index = 0;
    for (auto &f : Forms) {
        for (TFormControlObj *c : f->Controls) {
            // With 3 controls sized before and 5 there now, only those numbered 3 and 4 are sized.
            if (index++ >= m_extendedControls)
                c->SetExtent();
        }
    }
    m_extendedControls = index;
}

void TSectionList::BeginLayOut(int Width)
{
    ++LayoutPass;
    m_extendedControls = 0;
    m_placedX = 0;
    BeginLayOutAt(0, Width, 0);
}

bool TSectionList::LayOutMore(int UntilY, const QDeadlineTimer &Deadline)
{
    // Controls come only with what the reader adds, which it does not do
    // while this runs.
    ExtendNewControls();
    bool first = true;
    while (m_ready < Count()) {
        // Stops only when the wanted height is reached and the time is up. The first section of a
        // call is laid out regardless, so repeated calls always get on; true means that nothing is
        // left.
        if (!first && m_layHeight >= UntilY && Deadline.hasExpired())
            return false;
        first = false;
        LayOutNext();
        if (m_placedX != 0) // where the sections above it were painted
            At(m_ready - 1)->ShiftX(m_placedX);
    }
    return true;
}

int TSectionList::LaidOutHeight() const { return std::max(m_layHeight, Indents.FloatsBottom() - m_layTop); }

int TSectionList::PaintAt(QPainter &Canvas, const QRect &ClipRect, int ClipWidth, int X, int Y)
{
    // The page ends at the bottom of the clip unless a page break met while painting moves this
    // up.
    PageEnd = ClipRect.top() + ClipRect.height();
    if (X != m_placedX) {
        // Only the difference is applied: with contents placed at 10, an X of 4 shifts them by -6.
        ShiftX(X - m_placedX);
        m_placedX = X;
    }
    int r = Y;
    if (ForPrinting) {
        r = TCell::PaintAt(Canvas, ClipRect, ClipWidth, X, Y);
    } else {
        // Only the sections that reach into the clip are painted: those
        // above end before it, those below start after it.
        m_clipWidth = ClipWidth;
        const int ready = ReadyCount();
        // Turns the clip into document coordinates: a clip top of 0 with ScrollTop 500 and Y 0
        // gives 500.
        const int top = ClipRect.top() + ScrollTop - Y;
        const int bottom = ClipRect.top() + ClipRect.height() + ScrollTop - Y;
        int i = FirstReaching(top);
        r = i < ready ? AddCoordinates(Y, At(i)->Top) : AddCoordinates(Y, m_layHeight);
        for (; i < ready; ++i) {
            if (At(i)->Top >= bottom)
                break;
            r = At(i)->PaintAt(Canvas, ClipRect, Indents, X, r);
        }
        // The result is the bottom of all that is laid out, not the place where painting stopped.
        r = AddCoordinates(Y, m_layHeight);
    }
    // SetScrollTop took the Painted mark from all controls; those still without it after this
    // paint are out of sight at the new position and are hidden.
    if (ControlsStale) {
        ForEachControl([](TFormControlObj &C) {
            if (!C.Painted)
                C.Hide();
        });
        ControlsStale = false;
    }
    return r;
}

void TSectionList::ForEachControl(const std::function<void(TFormControlObj &)> &Action) const
{
    for (const auto &f : Forms)
        for (TFormControlObj *c : f->Controls)
            Action(*c);
}

void TSectionList::SetScrollTop(int Y)
{
    if (Y != ScrollTop) {
        ScrollTop = Y;
        ControlsStale = true;
        ForEachControl([](TFormControlObj &C) { C.Painted = false; });
    }
}

int TSectionList::SelectionLength()
{
    if (SelTo <= SelFrom)
        return 0;
    SelTextCount counter;
    CollectSelection(counter);
    return counter.Total();
}

int TSectionList::SectionTop(int Index) const
{
    const int last = std::min(Index, Count() - 1);
    if (last <= 0)
        return 0;
    // Laid out sections know their top. Otherwise the flow heights above are added up, and an
    // Index past the end counts as the last section.
    if (last < ReadyCount() && !ForPrinting)
        return At(last)->Top;
    int top = 0;
    for (int i = 0; i < last; ++i)
        top = AddCoordinates(top, At(i)->FlowHeight);
    return top;
}

TSectionBase *TSectionList::SectionAtPosition(int Y, int &SectionTopY, int &Index) const
{
    TSectionBase *s = SectionAtY(Y, SectionTopY, Index);
    // For text the answer is narrowed from the section's top to the top of the line at Y.
    if (auto *t = dynamic_cast<TSection *>(s)) {
        const int line = t->LineAtY(Y - SectionTopY);
        if (line >= 0)
            SectionTopY += t->LineList[size_t(line)].LineTop;
    }
    return s;
}

const TMapItem *TSectionList::FindMap(const QString &Name) const
{
    for (const auto &m : MapList)
        if (m->MapName.compare(Name, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}

} // namespace renderer
