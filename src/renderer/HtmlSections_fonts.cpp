// Fonts of the page and the margins that floats and list levels take.

#include "renderer/HtmlSections.h"

#include "platform/MulDiv.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace renderer {

// Turns the document's fonts into measured styles shared through a pool, stores the runs of text
// that use them, and works out the margins left by floats and list levels. TFontPool makes one
// TFontStyle for each distinct font and one look for each pair of style and link; a run holds just
// a pointer to its look, so runs must not be used after the pool is cleared. TFontList gathers
// runs in its own memory and then moves them to the chunks of a TRunStore. IndentManager answers
// fastest when rows are asked for from top to bottom.
int PointsToPixels(int Points) { return std::max(1, platform::MulDiv(Points, 96, 72)); }

int TextWidthOf(const QFontMetrics &Metrics, QStringView Text)
{
    if (Text.isEmpty())
        return 0;
    // The string made here borrows the characters and copies nothing, so it must not outlive Text;
    // it lasts for this one call.
    return Metrics.horizontalAdvance(QString::fromRawData(Text.data(), Text.size()));
}

// ---------------------------------------------------------------------------

void TMyFont::SetPointSize(const TSectionList &List, int Points)
{
    // PointSize keeps the size before scaling, so the font can be scaled again for another
    // BaseFontSize. With 10 points and a base of 18 the scaled size is 15 points, which gives 20
    // pixels.
    PointSize = Points;
    const int scaled = platform::MulDiv(Points, List.BaseFontSize, 12);
    Font.setPixelSize(std::clamp(PointsToPixels(scaled), 1, 2000));
}

// Sets family, size and colour anew and leaves bold, italic and underline alone. SetPointSize is
// called with the font's own PointSize to bring in the list's present base size.
void TMyFont::ApplyDocumentFont(const TSectionList &List, const QColor &NewColor)
{
    Font.setFamily(Fixed ? List.DefaultPreFont : List.DefaultFont);
    if (Fixed)
        Font.setStyleHint(QFont::TypeWriter);
    SetPointSize(List, PointSize);
    Color = NewColor;
}

// Bits only switch styles on; a bit that is not set leaves the font as it was.
void TMyFont::AddStyle(quint8 Bits)
{
    if (Bits & BoldBit)
        Font.setBold(true);
    if (Bits & ItalicBit)
        Font.setItalic(true);
    if (Bits & UnderlineBit)
        Font.setUnderline(true);
}

// ---------------------------------------------------------------------------

namespace {

// The font as text is drawn in it: no kerning pairs, and no shaping where
// the script needs none.
TMyFont DrawnAsMeasured(TMyFont F)
{
    // TextWidth adds up the advances of single characters. Kerning would move pairs closer in
    // drawing than that sum says, so it is off for measuring and drawing alike.
    F.Font.setKerning(false);
    F.Font.setStyleStrategy(QFont::StyleStrategy(F.Font.styleStrategy() | QFont::PreferNoShaping));
    return F;
}

// Whether C has one advance of its own whatever text it stands in: a
// character of a script set letter by letter, left to right, that is neither
// a mark, a control nor a format character.
bool MeasuredAlone(char16_t C)
{
    const QChar ch(C);
    // A surrogate is half a character and has no advance of its own.
    if (ch.isSurrogate())
        return false;
    switch (ch.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    // Letters of scripts not listed may join or change shape beside others, so their width has to
    // be taken from the whole text.
    switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        break;
    default:
        return false;
    }
    // Only left-to-right characters and those without a strong direction pass; right-to-left
    // letters and the marks that steer direction end in the default.
    switch (ch.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirB:
    case QChar::DirS:
        return true;
    default:
        return false;
    }
}

} // namespace

// m_metrics is built from the member Font, already adjusted, and not from NewFont. This needs Font
// to be declared before m_metrics in the class.
TFontStyle::TFontStyle(const TMyFont &NewFont, quint8 Script)
    : Font(DrawnAsMeasured(NewFont)), ScriptKind(Script), m_metrics(Font.Font)
{
    FontHeight = m_metrics.height();
    Descent = m_metrics.descent();
    Ascent = m_metrics.ascent();
    // A negative leading is ignored, so a line is never lower than the font's own height.
    LineHeight = FontHeight + std::max(0, m_metrics.leading());
    Overhang = 0;
}

int TFontObj::LineMetrics(int &OutDescent) const
{
    OutDescent = Look->Style->Descent;
    return Look->Style->LineHeight;
}

// Advances are kept in pages of 256, made when first needed: 0x0416 goes to page 4, slot 0x16. The
// result is in 64ths of a pixel, or -1 when the character can't be measured alone, and -1 is
// stored too, so the check is not repeated.
int TFontStyle::LookUpAdvance(char16_t C) const
{
    auto &page = m_advances[C >> 8];
    if (!page) {
        page = std::make_unique<int[]>(256);
        std::fill_n(page.get(), 256, Unknown);
    }
    int a = -1;
    if (MeasuredAlone(C)) {
        // a character the font lacks is drawn in another font, chosen with
        // the text around it
        if (!m_raw)
            m_raw = QRawFont::fromFont(Font.Font);
        if (m_raw->supportsCharacter(QChar(C))) {
            const qreal advance = QFontMetricsF(Font.Font).horizontalAdvance(QChar(C)) * 64;
            // Stays below 1 << 24, which is 262144 pixels in 64ths; anything larger or negative is
            // left to measuring the whole text.
            if (advance >= 0 && advance < 1 << 24)
                a = int(std::lround(advance));
        }
    }
    page[C & 0xFF] = a;
    return a;
}

int TFontStyle::TextWidth(QStringView Text) const
{
    qint64 sum = 0;
    for (const QChar c : Text) {
        const int a = Advance64(c.unicode());
        // One character without an advance of its own sends the whole text to Qt, since its width
        // depends on its neighbours.
        if (a < 0)
            return TextWidthOf(m_metrics, Text);
        sum += a;
    }
    // Brought to pixels once, at the end, so rounding does not build up. Three characters of 538
    // sum to 1614, about 25.2 pixels, while rounding each to 8 would give 24.
    return Pixels(sum);
}

int TFontObj::TextWidth(QStringView Text) const { return Look->Style->TextWidth(Text) - Look->Style->Overhang; }

TFontPool::TFontPool() = default;

size_t TFontPool::KeyHash::operator()(const Key &K) const
{
    // PointSize counts beside the font itself: two fonts may share a pixel size and differ in
    // points, and ApplyDocumentFonts later reads the points back from the style.
    return qHashMulti(0, K.Font, K.Color, K.PointSize, K.Fixed, K.Script);
}

size_t TFontPool::LinkHash::operator()(const TUrlTarget &L) const { return qHashMulti(0, L.Url, L.Target); }

// The style lives on the heap, so the pointer returned stays good while the map grows, until
// Clear. The key is the font as asked for, before kerning is switched off.
const TFontStyle *TFontPool::Style(const TMyFont &Font, quint8 ScriptKind)
{
    Key key{Font.Font, Font.Color.rgba(), Font.PointSize, Font.Fixed, ScriptKind};
    auto it = m_styles.find(key);
    if (it == m_styles.end())
        it = m_styles.emplace(std::move(key), std::make_unique<TFontStyle>(Font, ScriptKind)).first;
    return it->second.get();
}

const TUrlTarget *TFontPool::Link(const TUrlTarget &Link)
{
    // Runs without a link share m_noLink, which is outside the map and so is still there after
    // Clear.
    if (Link.Url.isEmpty() && Link.Target.isEmpty())
        return &m_noLink;
    auto it = m_links.find(Link);
    if (it == m_links.end())
        it = m_links.emplace(Link, std::make_unique<TUrlTarget>(Link)).first;
    return it->second.get();
}

size_t TFontPool::LookHash::operator()(const std::pair<const TFontStyle *, const TUrlTarget *> &L) const
{
    // Addresses are enough to tell looks apart, because Style and Link return the same pointer for
    // equal values.
    return qHashMulti(0, quintptr(L.first), quintptr(L.second));
}

const TRunLook *TFontPool::Look(const TFontStyle *Style, const TUrlTarget *Link)
{
    const std::pair<const TFontStyle *, const TUrlTarget *> key(Style, Link);
    auto it = m_looks.find(key);
    if (it == m_looks.end())
        it = m_looks.emplace(key, std::make_unique<TRunLook>(TRunLook{Style, Link})).first;
    return it->second.get();
}

// Looks point at styles and links, so all three go together. Pointers handed out before are dead
// after this, except the one to m_noLink.
void TFontPool::Clear()
{
    m_looks.clear();
    m_styles.clear();
    m_links.clear();
}

// ---------------------------------------------------------------------------
// Runs

static_assert(std::is_trivially_copyable_v<TFontObj> && std::is_trivially_destructible_v<TFontObj>);

// Copies the runs into a chunk and returns where they now stand; they don't move again, as only
// the list of chunks grows. Chunk gets the number needed later to free it, or -1 when there was
// nothing to copy.
TFontObj *TRunStore::Keep(const TFontObj *Items, int Count, int *Chunk)
{
    if (Chunk)
        *Chunk = -1;
    if (Count <= 0)
        return nullptr;
    if (Count > m_room) {
        // Chunks start small and double: a short page takes little room,
        // a long one few chunks.
        const int next = std::min(ChunkRuns, FirstChunkRuns << std::min<size_t>(m_chunks.size(), 16));
        // Sizes follow the number of chunks made so far: the first has FirstChunkRuns, the fourth
        // eight times that, up to ChunkRuns. The shift stops at 16 so that it can't overflow on a
        // long page.
        const int runs = std::max(Count, next);
        m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(size_t(runs) * sizeof(TFontObj)));
        // A list as large as the next chunk gets one of its own, exactly its size. m_free and
        // m_filling are not touched, so the room left in the chunk being filled is still used.
        if (Count >= next) {
            std::memcpy(m_chunks.back().get(), Items, size_t(Count) * sizeof(TFontObj));
            if (Chunk)
                *Chunk = ChunkCount() - 1;
            return reinterpret_cast<TFontObj *>(m_chunks.back().get());
        }
        // What room the former chunk had left is given up, and filling goes on in the new one.
        m_free = m_chunks.back().get();
        m_room = runs;
        m_filling = ChunkCount() - 1;
    }
    auto *at = reinterpret_cast<TFontObj *>(m_free);
    std::memcpy(m_free, Items, size_t(Count) * sizeof(TFontObj));
    m_free += size_t(Count) * sizeof(TFontObj);
    m_room -= Count;
    if (Chunk)
        *Chunk = m_filling;
    return at;
}

// Only the memory goes; the empty slot stays, so the numbers sections hold for later chunks remain
// right.
void TRunStore::FreeChunk(int I)
{
    // (the chunk filled now stays: runs still go there)
    if (I >= 0 && I < ChunkCount() && I != m_filling)
        m_chunks[size_t(I)].reset();
}

void TRunStore::Clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_free = nullptr;
    m_room = 0;
    m_filling = 0;
}

TFontList::~TFontList() { Release(); }

void TFontList::Release()
{
    // A capacity of 0 means the runs belong to a store, or there are none, and the list must not
    // free them. Only memory from Add is its own.
    if (m_capacity > 0)
        std::free(m_items);
    m_items = nullptr;
    m_count = m_capacity = 0;
}

void TFontList::Add(const TFontObj &F)
{
    if (m_count == m_capacity || m_capacity == 0) {
        // (runs in a store are copied out before they grow)
        const int capacity = std::max(4, m_count * 2);
        auto *items = static_cast<TFontObj *>(std::malloc(size_t(capacity) * sizeof(TFontObj)));
        // Thrown before anything is changed, so the list keeps its runs when memory runs out.
        if (!items)
            throw std::bad_alloc();
        if (m_count > 0)
            std::memcpy(static_cast<void *>(items), m_items, size_t(m_count) * sizeof(TFontObj));
        // Release sets the count to 0, so it is saved first.
        const int count = m_count;
        Release();
        m_items = items;
        m_count = count;
        m_capacity = capacity;
    }
    std::memcpy(static_cast<void *>(m_items + m_count), &F, sizeof(TFontObj));
    ++m_count;
}

void TFontList::Keep(TRunStore &Store, int *Chunk)
{
    if (Chunk)
        *Chunk = -1;
    // Nothing here is the list's own, so nothing is moved and Chunk stays -1.
    if (m_capacity == 0)
        return;
    TFontObj *kept = Store.Keep(m_items, m_count, Chunk);
    const int count = m_count;
    // Frees the list's own copy and leaves the capacity at 0, which marks the runs as the store's
    // from here on.
    Release();
    m_items = kept;
    m_count = count;
}

void TFontList::ApplyDocumentFonts(TSectionList &List)
{
    for (int i = 0; i < m_count; ++i) {
        TFontObj &f = m_items[i];
        // A copy is changed, since the style is shared with other runs; the pool then gives the
        // style for the changed font. The run is updated where it stands, in a store or not.
        TMyFont font = f.Style()->Font;
        font.ApplyDocumentFont(List, f.Look->Link->Url.isEmpty() ? List.TextColor : List.LinkColor);
        f.Look = List.Fonts.Look(List.Fonts.Style(font, f.Style()->ScriptKind), f.Look->Link);
    }
}

// Needs the runs in rising order of Pos. With Pos 0, 5 and 9, position 7 finds 9 as the first one
// after it and steps back to index 1. A position before the first run gets the first run; an empty
// list gives null and index -1.
const TFontObj *TFontList::FontObjectAt(int Position, int *Index) const
{
    // the last object whose Pos is not after Position
    const TFontObj *begin = m_items, *end = m_items + m_count;
    const TFontObj *it = std::upper_bound(begin, end, Position, [](int P, const TFontObj &F) { return P < F.Pos; });
    if (it == begin) {
        if (Index)
            *Index = m_count == 0 ? -1 : 0;
        return m_count == 0 ? nullptr : begin;
    }
    --it;
    if (Index)
        *Index = int(it - begin);
    return it;
}

// Null only when the list is empty.
const TMyFont *TFontList::FontAt(int Position) const
{
    const TFontObj *f = FontObjectAt(Position);
    return f ? &f->Font() : nullptr;
}

// With Pos 0, 5 and 9 and a Length of 20, position 7 gives 9 - 7 = 2, and position 12, in the last
// run, gives 8. An empty list gives all that is left up to Length.
int TFontList::CharsToNextFont(int Position, int Length) const
{
    int i = 0;
    if (!FontObjectAt(Position, &i) || i + 1 >= Count())
        return Length - Position;
    return std::min(Length, At(i + 1)->Pos) - Position;
}

// ---------------------------------------------------------------------------
// Margins

namespace {

bool LeftOrder(const IndentRec *A, const IndentRec *B) { return A->X < B->X; }  // largest X on top
bool RightOrder(const IndentRec *A, const IndentRec *B) { return A->X > B->X; } // smallest X on top


} // namespace

// Changes the edges only; the records stay, as their X is an offset from the edge.
void IndentManager::Reset(int NewLeftEdge, int NewRightEdge)
{
    LeftEdge = NewLeftEdge;
    RightEdge = NewRightEdge;
    ListLevel = 0;
}

void IndentManager::Clear()
{
    m_left = Side();
    m_right = Side();
    m_levels.clear();
    ListLevel = 0;
}

// Records are made in blocks so that their addresses never change: the heap, the live list and
// m_levels all point at them, and a plain vector of records would move them when growing.
IndentRec *IndentManager::Add(Side &S, const IndentRec &R)
{
    const size_t slot = S.Records.size() % Side::BlockSize;
    if (slot == 0)
        S.Blocks.push_back(std::make_unique<IndentRec[]>(Side::BlockSize));
    IndentRec *rec = &S.Blocks.back()[slot];
    *rec = R;
    S.Records.push_back(rec);
    const bool left = &S == &m_left;
    S.Heap.push_back(rec);
    std::push_heap(S.Heap.begin(), S.Heap.end(), left ? LeftOrder : RightOrder);
    S.Live.push_back(rec);
    // Level 0 marks floats, and also list levels that have ended; open list levels have a number
    // above 0 and don't count for the bottom.
    if (rec->Level == 0) {
        S.Level0Bottom = std::max(S.Level0Bottom, rec->BottomY);
        S.HasLevel0 = true;
    }
    return rec;
}

void IndentManager::Rebuild(Side &S, bool Left)
{
    S.Heap.clear();
    S.Heap.assign(S.Records.begin(), S.Records.end());
    std::make_heap(S.Heap.begin(), S.Heap.end(), Left ? LeftOrder : RightOrder);
    // The heap has all records back, those already taken off included, so it can answer for any
    // row again.
    S.Horizon = INT_MIN;
    S.Dirty = false;
}

int IndentManager::Extreme(Side &S, int Y, bool Left)
{
    // The bottom row is not part of a record: one from 10 to 30 holds for rows 10 to 29.
    auto applies = [Y](const IndentRec *R) { return R->TopY <= Y && Y < R->BottomY; };
    if (S.Dirty)
        Rebuild(S, Left);
    // At or below the last row asked, the heap gives the answer, and each record is taken off it
    // once at most. The first one still in force has the furthest X, so it decides.
    if (Y >= S.Horizon) {
        // Rows only grow: a record that has ended stays ended.
        S.Horizon = Y;
        while (!S.Heap.empty()) {
            IndentRec *top = S.Heap.front();
            if (top->BottomY <= Y) {
                std::pop_heap(S.Heap.begin(), S.Heap.end(), Left ? LeftOrder : RightOrder);
                S.Heap.pop_back();
                continue;
            }
            if (top->TopY <= Y)
                return Left ? std::max(0, top->X) : std::min(0, top->X);
            break; // a record that begins below Y: ask every record
        }
        if (S.Heap.empty())
            return 0;
    }
    // Above the horizon the heap may lack records that were still in force there, so all of them
    // are looked at. Starting at 0 means a record can narrow the row but not widen it past the
    // edge.
    int best = 0;
    for (const IndentRec *r : S.Records)
        if (applies(r))
            best = Left ? std::max(best, r->X) : std::min(best, r->X);
    return best;
}

int IndentManager::LeftMarginAt(int Y) { return LeftEdge + Extreme(m_left, Y, true); }

// X is 0 or less on the right side, so adding it moves the margin inwards.
int IndentManager::RightMarginAt(int Y) { return RightEdge + Extreme(m_right, Y, false); }

void IndentManager::AddFloatImage(int Y, TImageObj &Image)
{
    const int width = Image.LayoutWidth() + 5;
    const int height = Image.LayoutHeight();
    IndentRec r;
    r.TopY = Y;
    r.BottomY = ClampCoordinate(qint64(Y) + height);
    r.Level = 0;
    Image.FloatY = Y;
    if (Image.Placement == 3) {
        // The margin is read before the image's own record is added, or the image would be placed
        // beside itself. With no float yet, an image 100 wide gets FloatX 0 and X 105; the next
        // one at that row starts at 105.
        Image.FloatX = LeftMarginAt(Y) - LeftEdge;
        r.X = ClampCoordinate(qint64(Image.FloatX) + width);
        Add(m_left, r);
    } else if (Image.Placement == 4) {
        // The mirror of the left side: with RightEdge 600 and an image 100 wide, X is -105 and the
        // right margin becomes 495.
        r.X = ClampCoordinate(qint64(RightMarginAt(Y)) - RightEdge - width);
        Add(m_right, r);
        Image.FloatX = ClampCoordinate(qint64(RightEdge) + r.X + Image.SideSpace);
    }
}

void IndentManager::AddFloatTable(int Y, int Width, int Justify, int Height)
{
    IndentRec r;
    r.TopY = Y;
    r.BottomY = ClampCoordinate(qint64(Y) + Height);
    // Tables take their width as given, without the 5 added for images. A Justify other than 1 or
    // 3 adds no record.
    if (Justify == 1) {
        r.X = ClampCoordinate(qint64(LeftMarginAt(Y)) - LeftEdge + Width);
        Add(m_left, r);
    } else if (Justify == 3) {
        r.X = ClampCoordinate(qint64(RightMarginAt(Y)) - RightEdge - Width);
        Add(m_right, r);
    }
}

int IndentManager::FloatsBottom() const { return std::max(m_left.Level0Bottom, m_right.Level0Bottom); }

void IndentManager::ClearRows(int &LeftY, int &RightY) const
{
    // HasLevel0 tells a side without floats, which gives 0, from one whose lowest float ends at
    // some row, which gives the row after it.
    auto below = [](const Side &S) { return S.HasLevel0 ? S.Level0Bottom + 1 : 0; };
    LeftY = below(m_left);
    RightY = below(m_right);
}

int IndentManager::RowBelowDeeperLevels(int Y)
{
    // the X of the current list level
    const int levelX = ListLevel > 0 && !m_levels.empty() ? m_levels.back()->X : 0;
    // records that ended above Y cannot reach below it: they are dropped
    // from the live list so that long lists with many floats stay linear
    int bottom = 0;
    // Only the live list is thinned; Records keeps them all, so margins for earlier rows can still
    // be found.
    auto &live = m_left.Live;
    live.erase(std::remove_if(live.begin(), live.end(), [Y](const IndentRec *R) { return R->BottomY <= Y; }),
               live.end());
    for (const IndentRec *r : live)
        if (r->X > levelX && r->BottomY < (1 << 30))
            bottom = std::max(bottom, r->BottomY);
    // Gives 1 when no deeper record is found.
    return bottom + 1;
}

void IndentManager::SetListLevel(int Y, int Level)
{
    if (Level > ListLevel) {
        for (int l = ListLevel + 1; l <= Level; ++l) {
            IndentRec r;
            r.Level = l;
            r.TopY = Y;
            r.BottomY = 9999999;
            // Each level is added before the margin is read for the next, so they stack: from an
            // empty margin, levels 1 and 2 get X 35 and 70. A float in force at Y pushes them
            // further in.
            r.X = ClampCoordinate(qint64(LeftMarginAt(Y)) - LeftEdge + 35);
            m_levels.push_back(Add(m_left, r));
        }
    } else if (Level < ListLevel && ListLevel >= 1) {
        for (const IndentRec *c : m_left.Live) {
            auto *r = const_cast<IndentRec *>(c);
            // Ending a level turns its record into one of level 0 that stops just above Y, so
            // ClearRows then counts it. X is not touched, so the order of the heap still holds.
            if (r->Level > Level) {
                r->Level = 0;
                r->BottomY = Y - 1;
                m_left.Level0Bottom = std::max(m_left.Level0Bottom, r->BottomY);
                m_left.HasLevel0 = true;
            }
        }
        // Only the pointers go; the records stay with the left side and still answer for the rows
        // above.
        while (int(m_levels.size()) > Level)
            m_levels.pop_back();
    }
    ListLevel = Level;
}

} // namespace renderer
