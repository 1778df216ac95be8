#pragma once

// The document model of the page renderer: a page is a list of sections (text
// blocks, preformatted blocks, list items, spaces, rules, page breaks), each a
// band of the page as wide as the text. The list lays itself out for a width,
// paints a clip rectangle at a scroll offset, and maps between points and
// character indexes for links, selection, caret and find.
//
// Coordinates are pixels, Y from the top of the document. Every character of
// every text section has one index in document order.

#include "renderer/HtmlUtils.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QRawFont>
#include <QWidget>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QRadioButton;
class QWidget;

namespace renderer {

class TSectionList;
class TSection;
class TFontObj;

// Style bits shared by the parser and the text sections.
enum TStyleBit : quint8 { BoldBit = 1, ItalicBit = 2, UnderlineBit = 4 };

// A font of the page: its size in points as if the document's base size were
// 12, and whether it is the document's fixed-pitch font.
struct TMyFont
{
    QFont Font;
    QColor Color = Qt::black;
    int PointSize = 12;
    bool Fixed = false;

    // PointSize := Points; the face gets Points x the list's base size / 12.
    void SetPointSize(const TSectionList &List, int Points);
    // The document's face (fixed or not), size and colour.
    void ApplyDocumentFont(const TSectionList &List, const QColor &NewColor);
    void AddStyle(quint8 Bits);
};

// Pixels of a size in points (96 pixels to the inch).
int PointsToPixels(int Points);

// Width of Text in the font.
int TextWidthOf(const QFontMetrics &Metrics, QStringView Text);

// The look of a run of text: its font and colour, its script kind and the
// font's measures. A document makes each look once (TFontPool) and every run
// of that look shares it.
//
// Text is drawn as the page's text extents measure it: each character at its
// own advance, without kerning pairs (nothing then moves a character by its
// neighbours), so the width of a piece of text is the sum of its characters'
// advances, each looked up once. Text that only shaping can set (scripts
// whose letters join or reorder, combining marks, controls, characters the
// font lacks) is measured whole, as drawn.
class TFontStyle
{
public:
    TFontStyle(const TMyFont &NewFont, quint8 Script);

    TMyFont Font;
    quint8 ScriptKind = 0; // 0 normal, 1 subscript, 2 superscript
    int LineHeight = 0;    // text height plus external leading
    int FontHeight = 0;    // text height
    int Overhang = 0;
    int Descent = 0;
    int Ascent = 0;

    const QFontMetrics &Metrics() const { return m_metrics; }
    // The width of Text in whole pixels, as drawn.
    int TextWidth(QStringView Text) const;
    // The advance of C in 64ths of a pixel; -1 when C is measured only with
    // the text around it.
    int Advance64(char16_t C) const
    {
        const auto &page = m_advances[C >> 8];
        if (page) {
            const int a = page[C & 0xFF];
            if (a != Unknown)
                return a;
        }
        return LookUpAdvance(C);
    }
    // Pixels of a sum of advances, rounded as a whole text's width is.
    static int Pixels(qint64 Sum64) { return int(std::min<qint64>((Sum64 + 32) >> 6, 1 << 30)); }

private:
    static constexpr int Unknown = INT_MIN;
    int LookUpAdvance(char16_t C) const;
    QFontMetrics m_metrics;
    // advances by character, 256 to a page, made as characters are met
    mutable std::unique_ptr<int[]> m_advances[256];
    mutable std::optional<QRawFont> m_raw; // the font itself, without the fonts it falls back on
};

// The look and link of a run (both shared with the document's other runs),
// made once for each pair that occurs.
struct TRunLook
{
    const TFontStyle *Style;
    const TUrlTarget *Link; // the document's empty link when there is none
};

// One font change inside a text section: where it starts, its look and its
// link. Small: a section keeps its runs by value.
class TFontObj
{
public:
    TFontObj(int Position, const TRunLook *Look) : Look(Look), Pos(Position) {}

    const TRunLook *Look;
    int Pos = 0;

    const TFontStyle *Style() const { return Look->Style; }
    const TMyFont &Font() const { return Look->Style->Font; }
    quint8 ScriptKind() const { return Look->Style->ScriptKind; }
    int LineHeight() const { return Look->Style->LineHeight; }
    int FontHeight() const { return Look->Style->FontHeight; }
    int Overhang() const { return Look->Style->Overhang; }
    int Descent() const { return Look->Style->Descent; }
    int Ascent() const { return Look->Style->Ascent; }
    const TUrlTarget &UrlTarget() const { return *Look->Link; }
    int LineMetrics(int &OutDescent) const;
    const QFontMetrics &Metrics() const { return Look->Style->Metrics(); }
    int TextWidth(QStringView Text) const;
};

// The looks and links of a document's runs, each made once.
class TFontPool
{
public:
    TFontPool();
    const TFontStyle *Style(const TMyFont &Font, quint8 ScriptKind);
    const TUrlTarget *Link(const TUrlTarget &Link);
    const TUrlTarget *NoLink() const { return &m_noLink; }
    const TRunLook *Look(const TFontStyle *Style, const TUrlTarget *Link);
    void Clear();

private:
    struct Key
    {
        QFont Font;
        QRgb Color;
        int PointSize;
        bool Fixed;
        quint8 Script;
        bool operator==(const Key &O) const
        {
            return Color == O.Color && PointSize == O.PointSize && Fixed == O.Fixed && Script == O.Script
                   && Font == O.Font;
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key &K) const;
    };
    struct LinkHash
    {
        size_t operator()(const TUrlTarget &L) const;
    };
    std::unordered_map<Key, std::unique_ptr<TFontStyle>, KeyHash> m_styles;
    std::unordered_map<TUrlTarget, std::unique_ptr<TUrlTarget>, LinkHash> m_links;
    struct LookHash
    {
        size_t operator()(const std::pair<const TFontStyle *, const TUrlTarget *> &L) const;
    };
    std::unordered_map<std::pair<const TFontStyle *, const TUrlTarget *>, std::unique_ptr<TRunLook>, LookHash>
        m_looks;
    TUrlTarget m_noLink;
};

// The runs of a document's complete text sections, in one store: a
// section's font list lies here rather than in an allocation of its own.
class TRunStore
{
public:
    // Copies the Count runs of Items in; they stay in place until Clear
    // (or until their chunk is freed). Chunk: the chunk they went to (-1:
    // none).
    TFontObj *Keep(const TFontObj *Items, int Count, int *Chunk = nullptr);
    void Clear();
    // The chunks taken so far, and the one short lists go to now (a long
    // list has a chunk of its own, taken after it).
    int ChunkCount() const { return int(m_chunks.size()); }
    int FillingChunk() const { return m_filling; }
    // Frees chunk I, none of whose runs is used any more.
    void FreeChunk(int I);
    // Chunk I is there (not freed).
    bool Holds(int I) const { return I >= 0 && I < ChunkCount() && m_chunks[size_t(I)]; }

private:
    static constexpr int FirstChunkRuns = 64, ChunkRuns = 4096;
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte *m_free = nullptr;
    int m_room = 0; // runs
    int m_filling = 0;
};

// The font objects of one section, in ascending Pos: in room of their own
// while the section is read, in the document's run store once it is
// complete.
class TFontList
{
public:
    TFontList() = default;
    ~TFontList();
    TFontList(const TFontList &) = delete;
    TFontList &operator=(const TFontList &) = delete;

    void Add(const TFontObj &F);
    int Count() const { return m_count; }
    const TFontObj *At(int I) const { return m_items + I; }
    TFontObj *Last() { return m_count > 0 ? m_items + m_count - 1 : nullptr; }
    // The document's fonts, sizes and colours changed.
    void ApplyDocumentFonts(TSectionList &List);
    const TMyFont *FontAt(int Position) const;
    // Characters from Position to the next font change, or to Length.
    int CharsToNextFont(int Position, int Length) const;
    const TFontObj *FontObjectAt(int Position, int *Index = nullptr) const;
    // The section is complete: the runs go to Store (no room kept to grow),
    // to the chunk Chunk names (-1: none).
    void Keep(TRunStore &Store, int *Chunk = nullptr);

private:
    void Release();
    TFontObj *m_items = nullptr;
    int m_count = 0;
    int m_capacity = 0; // 0: the runs lie in a store (or there are none)
};

class TImageObj;

// A margin taken from the left or right of the band.
struct IndentRec
{
    int X = 0;      // left: width taken from the left edge; right: offset (<= 0) from the right edge
    int TopY = 0;   // first row where it applies
    int BottomY = 0; // first row below it
    int Level = 0;  // 0 for pictures and tables, else a list level
};

// The margins that floating pictures, tables and list levels take away from
// lines. Queries made at rows that only grow (as a layout pass makes them)
// cost a logarithm of the number of margins, so pages with many floating
// pictures lay out in time proportional to their size.
class IndentManager
{
public:
    int ListLevel = 0;
    int LeftEdge = 0;
    int RightEdge = 0;

    void Reset(int NewLeftEdge, int NewRightEdge);
    void Clear();
    int LeftMarginAt(int Y);
    int RightMarginAt(int Y);
    void AddFloatImage(int Y, TImageObj &Image);
    void AddFloatTable(int Y, int Width, int Justify, int Height);
    int FloatsBottom() const;
    void ClearRows(int &LeftY, int &RightY) const;
    int RowBelowDeeperLevels(int Y);
    void SetListLevel(int Y, int Level);
    int LeftCount() const { return int(m_left.Records.size()); }
    // No margin was ever taken: every row has the whole band.
    bool Plain() const { return m_left.Records.empty() && m_right.Records.empty(); }

private:
    struct Side
    {
        // The records, in the order added; they live in blocks of
        // BlockSize, so that a record costs no allocation of its own and
        // never moves.
        static constexpr size_t BlockSize = 16;
        std::vector<IndentRec *> Records;
        std::vector<std::unique_ptr<IndentRec[]>> Blocks;
        std::vector<IndentRec *> Heap; // by X, largest (left) or smallest (right) first; lazily pruned
        int Horizon = INT_MIN;         // the largest row asked so far
        int Level0Bottom = 0;          // largest BottomY of level-0 records
        bool HasLevel0 = false;
        bool Dirty = false;            // the heap is rebuilt before the next question
        std::vector<IndentRec *> Live; // records not yet known to have ended
    };
    IndentRec *Add(Side &S, const IndentRec &R);
    int Extreme(Side &S, int Y, bool Left);
    void Rebuild(Side &S, bool Left);

    Side m_left, m_right;
    std::vector<IndentRec *> m_levels; // the open list levels, outermost first
};

// One inline picture.
class TImageObj
{
public:
    TImageObj(const TAttributeList &Attributes, int Position);
    TImageObj(const TImageObj &Source);

    int Pos = 0;
    int BoxHeight = 0, BoxWidth = 0;
    int GivenHeight = 0, GivenWidth = 0;
    int DrawHeight = 0, DrawWidth = 0;
    QString Source;
    QString AltText;
    bool HasAltText = false;
    quint8 Placement = 2; // 0 top, 1 middle, 2 bottom, 3 left float, 4 right float
    bool BorderOff = false;
    QImage Picture;       // shared with the cache or the placeholder
    bool IsPlaceholder = true;
    TSectionList *Document = nullptr;
    quint8 TransparentKind = 0;
    bool ServerMap = false;
    bool HasClientMap = false;
    bool Framed = false;
    int DrawnX = 0, DrawnY = INT_MIN; // where it was last drawn (document rows); INT_MIN: not yet
    int FloatX = 0;
    int FloatY = 0; // the row at which a floating picture was placed
    QString ClientMapName;
    int SideSpace = 5;

    bool Floats() const { return Placement == 3 || Placement == 4; }
    void FetchPicture(TSectionList &List, const TFontObj *Font);
    // Width and height for layout (for the placeholder the given sizes when larger).
    int LayoutWidth() const;
    int LayoutHeight() const;
    void Paint(QPainter &Canvas, const TSectionList &List, int X, const TFontObj *Font, int BaselineY, int TopY);
};

// The pictures of one section, in ascending Pos.
// The objects of one kind of a text section, kept only by sections that
// have some (most have none).
template <class T>
class TSparseList
{
public:
    using Items = std::vector<std::unique_ptr<T>>;
    void Add(std::unique_ptr<T> I)
    {
        if (!m_items)
            m_items = std::make_unique<Items>();
        m_items->push_back(std::move(I));
    }
    int Count() const { return m_items ? int(m_items->size()) : 0; }
    auto begin() const { return List().begin(); }
    auto end() const { return List().end(); }

protected:
    const Items &List() const
    {
        static const Items none;
        return m_items ? *m_items : none;
    }

private:
    std::unique_ptr<Items> m_items;
};

class TImageList : public TSparseList<TImageObj>
{
public:
    TImageObj *At(int I) const { return List()[size_t(I)].get(); }
    TImageObj *ImageAt(int Position) const;
    int HeightAt(int Position, int &Align) const;
    int WidthAt(int Position, int &Align) const;
    int DistanceToNextImage(int Position) const;
    bool HitTest(int X, int Y, const TSectionList &Master, int &IX, int &IY, int &Position, bool &IsMap,
                 bool &UsesMap, const TMapItem *&Map) const;
};

class ThtmlForm;

// A form control placed in the text like a character: an INPUT, SELECT or
// TEXTAREA of the page with the real control that shows it on the viewer's
// drawing panel. The control is made with its top at -400, out of sight,
// until the paint pass places it.
class TFormControlObj
{
public:
    TFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes, ThtmlForm *&CurrentForm);
    virtual ~TFormControlObj();
    TFormControlObj(const TFormControlObj &) = delete;
    TFormControlObj &operator=(const TFormControlObj &) = delete;

    int Pos = 0;
    TSectionList *Document = nullptr;
    ThtmlForm *Form = nullptr;
    QString Value;
    QString Name;
    quint8 VAlignKind = 0; // 1 for check boxes and radio buttons
    QPointer<QWidget> Control; // owned (deleted here, or with the panel)
    bool Painted = false;       // placed by the current paint pass

    // Sets the control back to the state the page gave it.
    virtual void ResetToValue() {}
    // The Index-th pair of the control; false when there is none (the
    // enumeration stops); true with an empty Pair gives nothing and goes on.
    virtual bool GetSubmission(int Index, QString &Pair);
    // Sizes the control from its attributes and font.
    virtual void SetExtent() {}
    virtual int Width() const;
    virtual int Height() const;
    // Places the control with its left at X and its bottom at BottomY (window rows).
    virtual void PlaceAt(QPainter &Canvas, int X, int BottomY);
    void Hide();

protected:
    // Makes the control a child of the document's drawing panel, out of sight.
    void Adopt(QWidget *W, int W0, int H0);
    int m_width = 0, m_height = 0; // used when no control can be made
};

class THiddenFormControlObj : public TFormControlObj
{
public:
    using TFormControlObj::TFormControlObj;
    bool GetSubmission(int Index, QString &Pair) override;
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void PlaceAt(QPainter &, int, int) override {}
};

class TEditFormControlObj : public TFormControlObj
{
public:
    TEditFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes, ThtmlForm *&CurrentForm);
    int EditSize = 20;
    bool Password = false;
    void ResetToValue() override;
    bool GetSubmission(int Index, QString &Pair) override;
    void SetExtent() override;
};

class TButtonFormControlObj : public TFormControlObj
{
public:
    TButtonFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                          ThtmlForm *&CurrentForm);
    bool ResetKind = false;
    void SetExtent() override;
    void Click();
};

class TCheckBoxFormControlObj : public TFormControlObj
{
public:
    TCheckBoxFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                            ThtmlForm *&CurrentForm);
    bool IsChecked = false;
    bool Checked() const;
    void ResetToValue() override;
    bool GetSubmission(int Index, QString &Pair) override;
};

class TRadioButtonFormControlObj : public TFormControlObj
{
public:
    TRadioButtonFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                               ThtmlForm *&CurrentForm);
    bool IsChecked = false;
    QRadioButton *RadioControl = nullptr;
    bool Checked() const;
    void SetChecked(bool On);
    void ResetToValue() override;
    bool GetSubmission(int Index, QString &Pair) override;
};

struct TOptionObj
{
    QString Value;
    bool Selected = false;
};

class TListBoxFormControlObj : public TFormControlObj
{
public:
    TListBoxFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                           ThtmlForm *&CurrentForm, bool MakeList = true);
    int RowCount = -1;
    int LongestText = 3;
    bool Multiple = false;
    QStringList Options;
    std::vector<TOptionObj> OptionObjs;
    void AddOption(const QString &Text, const QString &Value, bool Selected);
    void ResetToValue() override;
    bool GetSubmission(int Index, QString &Pair) override;
    void SetExtent() override;
    // The option whose pair is given for Index (the value, or the text without one).
    QString OptionValue(int Index) const;
};

class TComboFormControlObj : public TListBoxFormControlObj
{
public:
    TComboFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes, ThtmlForm *&CurrentForm);
    void ResetToValue() override;
    bool GetSubmission(int Index, QString &Pair) override;
    void SetExtent() override;
};

class TTextAreaFormControlObj : public TFormControlObj
{
public:
    TTextAreaFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                            ThtmlForm *&CurrentForm);
    int RowCount = 5;
    int ColCount = 30;
    QStringList Lines;
    void AddLine(const QString &Line) { Lines.append(Line); }
    void ResetToValue() override;
    bool GetSubmission(int Index, QString &Pair) override;
    void SetExtent() override;
};

class TFormControlList : public TSparseList<TFormControlObj>
{
public:
    TFormControlObj *ControlAt(int Position) const;
    int HeightAt(int Position, int &VAlignKind) const;
    int WidthAt(int Position) const;
    int DistanceToNextControl(int Position) const;
};

// A form of the page: its controls, reset and submission.
class ThtmlForm
{
public:
    ThtmlForm(TSectionList &Doc, const TAttributeList *Attributes);

    TSectionList *Document;
    QString Method = QStringLiteral("Get");
    QString Action;
    std::vector<TFormControlObj *> Controls; // in document order; the sections own them
    int VisibleCount = 0;

    void AddControl(TFormControlObj *Control);
    void RemoveControl(TFormControlObj *Control);
    void ResetControls();
    void UncheckOtherRadios(TRadioButtonFormControlObj *Radio);
    // Enter in a one-field form submits it; Page Up, Page Down, End and Home
    // go to the viewer. True when the key was taken.
    bool ControlKeyDown(QWidget *Sender, int Key);
    void Submit(const QString &ButtonPair);
    void SetExtents();
};

// ---------------------------------------------------------------------------
// Sections

class TSectionBase
{
public:
    virtual ~TSectionBase() = default;

    TSectionList *Document = nullptr;
    int FlowHeight = 0;
    int PaintHeight = 0;
    int Top = 0;
    int FirstChar = 0;
    int CharCount = 0;

    virtual void CollectSelection(SelTextCount &Counter);
    virtual int LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs);
    virtual int PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y);
    virtual bool HotSpotAt(int X, int Y, TUrlTarget &UrlTarget);
    virtual int CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight);
    virtual int SearchText(int From, const QString &Text, bool MatchCase);
    virtual bool CaretPoint(int Index, int &X, int &Y);
    virtual void DefaultsChanged();
    virtual void UpdateHeight() {}
    virtual void WidthRange(int &Min, int &Max);
    // Moves where the section counts itself placed across by Dx: a table
    // places its cells' contents so before they are first painted.
    virtual void ShiftX(int) {}
};

// A list of sections with its own margins: a table cell, a caption, or the
// whole document.
class TCell
{
public:
    explicit TCell(TSectionList *Doc) : Document(Doc) {}
    virtual ~TCell() = default;

    TSectionList *Document;
    int Top = 0;
    int FirstChar = 0;
    int CharCount = 0;
    IndentManager Indents;
    std::vector<std::unique_ptr<TSectionBase>> Sections;

    int Count() const { return int(Sections.size()); }
    TSectionBase *At(int I) const { return Sections[size_t(I)].get(); }
    void Add(std::unique_ptr<TSectionBase> Section);
    // The sections laid out by the last layout: the first ReadyCount. A page
    // read or laid out a slice at a time has more sections for a while;
    // nothing else sees them (painting, the mouse, find, the selection)
    // until they are laid out.
    int ReadyCount() const { return std::min(m_ready, Count()); }

    virtual int LayOut(int Y, int Width, int &MaxWidth, int &Curs);
    void WidthRange(int &Min, int &Max);
    virtual int PaintAt(QPainter &Canvas, const QRect &ClipRect, int ClipWidth, int X, int Y);
    bool HotSpotAt(int X, int Y, TUrlTarget &UrlTarget);
    int CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight);
    int SearchText(int From, const QString &Text, bool MatchCase);
    bool CaretPoint(int Index, int &X, int &Y);
    void CollectSelection(SelTextCount &Counter);
    TSectionBase *SectionAtY(int Y, int &SectionTop, int &Index) const;
    void ShiftX(int Dx);

protected:
    // A layout a slice at a time: Begin starts it at row Y and character
    // Curs in Width; Step lays out the next section.
    void BeginLayOutAt(int Y, int Width, int Curs);
    void LayOutNext();
    // The first laid-out section whose band (painted part included) can
    // reach row Y.
    int FirstReaching(int Y) const;

    int m_clipWidth = 0;
    int m_ready = 0;
    std::vector<int> m_floating; // sections painted beside the flow (floating tables)
    // Of a layout under way: its top row, the height and the widest line so
    // far, the next character's index; and for each laid-out section the
    // lowest row any section up to it paints.
    int m_layTop = 0, m_layHeight = 0, m_layMaxWidth = 0, m_layCurs = 0;
    std::vector<int> m_reach;
};

// The characters of a document's text sections, in one store: a complete
// section's Buffer is a view of its characters here (QString::fromRawData),
// not an allocation of its own. What is kept stays in place until Clear; a
// Buffer changed afterwards makes a copy of its own, as any QString would.
class TSectionTexts
{
public:
    // Chunk: the chunk the characters went to (-1: none).
    QString Keep(QStringView Text, int *Chunk = nullptr);
    void Clear();
    // Characters kept so far, and the room held for them now.
    qsizetype Used() const { return m_used; }
    qsizetype Reserved() const { return m_reserved; }
    // The chunks taken so far, and the one short texts go to now (a long
    // text has a chunk of its own, taken after it).
    int ChunkCount() const { return int(m_chunks.size()); }
    int FillingChunk() const { return m_filling; }
    // Frees chunk I, none of whose characters is used any more.
    void FreeChunk(int I);
    // Chunk I is there (not freed).
    bool Holds(int I) const { return I >= 0 && I < ChunkCount() && m_chunks[size_t(I)]; }

private:
    static constexpr qsizetype FirstChunkLength = 1024, ChunkLength = 32 * 1024;
    std::vector<std::unique_ptr<char16_t[]>> m_chunks;
    std::vector<qsizetype> m_lengths; // of each chunk
    char16_t *m_free = nullptr; // the room left in the filling chunk
    qsizetype m_room = 0;
    int m_filling = 0;
    qsizetype m_used = 0, m_reserved = 0;
};

// The whole document and its shared state.
class TSectionList : public TCell
{
public:
    TSectionList();
    ~TSectionList() override;

    int BaseFontSize = 12; // the default size in points, at least 6
    bool ImagesOn = true;
    bool ForPrinting = false;
    // On the print copy, while a page is painted: the document row where the
    // page ends (lowered by page breaks, tables and lines that would be cut).
    int PageEnd = 0;
    int ScrollTop = 0;
    bool ControlsStale = false;
    int SelFrom = 0, SelTo = 0;
    QString DefaultFont = QStringLiteral("Times New Roman");
    QString DefaultPreFont = QStringLiteral("Courier New");
    QColor TextColor = Qt::black;
    QColor LinkColor = Qt::blue;
    QColor BackColor = Qt::white;
    TStringBitmapList ImageCache;
    // The looks and links of the runs of text.
    TFontPool Fonts;
    // The characters and the runs of the text sections.
    TSectionTexts Texts;
    TRunStore Runs;
    QImage BackgroundTile;
    QString BackgroundFile;
    std::vector<std::unique_ptr<ThtmlForm>> Forms;
    std::vector<std::unique_ptr<TMapItem>> MapList;

    // The viewer's picture source: called on a cache miss with SRC trimmed
    // of blanks and control characters (as written otherwise: a file is
    // found by it); it may fill Bitmap and name a transparent Color. It is
    // asked once a page for a name in any case: its answer, or its lack of
    // one, holds for every picture of the page whose SRC differs in case or
    // blanks alone.
    std::function<void(const QString &Src, QImage &Bitmap, QColor &Color)> BitmapRequest;
    // Turns a picture's SRC into a file name (the viewer's); without it SRC
    // is read as a path.
    std::function<QString(const QString &Src)> ExpandSourceName;
    // Called whenever BackColor is set.
    std::function<void(TSectionList &List)> BackColorChanged;
    // A SCRIPT element's language and text.
    std::function<void(const QString &Language, const QString &Script)> ScriptHandler;
    // A form was submitted: its ACTION, METHOD and the pairs.
    std::function<void(const QString &Action, const QString &Method, const QStringList &Results)> SubmitHandler;
    // The viewer and the panel the form controls are children of (none: the
    // controls are made without a parent and never shown).
    QWidget *Viewer = nullptr;
    QWidget *ControlParent = nullptr;
    // Counts layout passes; tables keep their measures for one pass.
    int LayoutPass = 0;
    // Called after each section the reader adds, to any cell (the viewer
    // reading a page a slice at a time pauses there).
    std::function<void()> SectionAdded;
    // Set by the reader while it reads into this list: how far it has read
    // its text, and the title, base and base target found so far.
    std::function<void(qsizetype &Read, QString &Title, QString &Base, QString &BaseTarget)> ReadSoFar;
    // Set while the whole page is freed: its controls need not leave their forms.
    bool Dropping = false;
    // Clear hands the sections to TSectionDrop rather than freeing them
    // there and then (a viewer's page, replaced by the next one).
    bool DeferFree = false;

    void Clear();
    void ApplyDefaults(const QString &FontName, const QString &PreFontName, const QColor &Background,
                       const QColor &Link, const QColor &Text, int FontSize);
    void SetBackColor(const QColor &C);
    void SetBackgroundName(const QString &Name);
    // Reads the background tile when it is named and not read yet; the
    // tile read.
    QImage BackgroundImage();
    QImage LookUpImage(const QString &Src, quint8 &Transparent, bool &HasMask);
    int LayOut(int Y, int Width, int &MaxWidth, int &Curs) override;
    // The same; a table past the column limit empties itself and the layout
    // starts again, once for each such table, so that the rest of the page
    // is laid out whatever it holds. Fault is the message of the first such
    // table, empty when there was none.
    int LayOutWhole(int Y, int Width, int &MaxWidth, int &Curs, QString &Fault);
    // The same layout a slice at a time, from the top: BeginLayOut starts it
    // for Width; LayOutMore lays out the sections read so far that follow,
    // at least until the document reaches row UntilY, then until the
    // Deadline passes (one section at least), and tells whether every
    // section read so far is laid out. The height, widest line and
    // characters so far are LaidOutHeight, MaxWidth and CharCount.
    void BeginLayOut(int Width);
    bool LayOutMore(int UntilY, const QDeadlineTimer &Deadline);
    int LaidOutHeight() const;
    int LaidOutMaxWidth() const { return m_layMaxWidth; }
    int PaintAt(QPainter &Canvas, const QRect &ClipRect, int ClipWidth, int X, int Y) override;
    void SetScrollTop(int Y);
    int SelectionLength();
    int SectionTop(int Index) const;
    TSectionBase *SectionAtPosition(int Y, int &SectionTop, int &Index) const;
    const TMapItem *FindMap(const QString &Name) const;
    // Every control of every form.
    void ForEachControl(const std::function<void(TFormControlObj &)> &Action) const;
    // Every text section, through the cells of tables.
    void ForEachTextSection(const std::function<void(TSection &)> &Action) const;
    // Pictures shown or not (ImagesOn): each picture is fetched again.
    void RefetchPictures();

    // A long page can let go of sections far from the part shown: each
    // leaves a TDroppedSection in its place that keeps its place and
    // height, and the characters and runs it alone held are freed. Such a
    // page is read again to be shown there or laid out anew.
    //
    // Section I is laid out and not let go of yet.
    bool Droppable(int I) const;
    bool IsDropped(const TSectionBase *Section) const;
    bool HasDropped() const { return m_droppedCount > 0; }
    // Lets go of the droppable sections among [From, To), but those Keep
    // tells to keep, and gives them back to be freed by the caller. Their
    // form controls leave their forms and the sight now (read again, they
    // come back as the page gives them).
    std::vector<std::unique_ptr<TSectionBase>> DropSections(int From, int To,
                                                            const std::function<bool(int)> &Keep = {});
    // Sections let go of that follow each other become one, standing for
    // them all: the indexes of the sections that follow change, not their
    // indexes as read (below). Apart tells, of a section's index as read,
    // whether it stays the first of one.
    void JoinDropped(const std::function<bool(int)> &Apart = {});
    // The index that section Index had as the page was read, and the
    // section that now holds the one read as ReadIndex.
    int ReadIndex(int Index) const;
    int IndexOfRead(int ReadIndex) const;

    // Takes the sections from Index on out of the page (it is read again
    // from there) and gives them back to be freed by the caller: their
    // characters and runs are freed, their controls leave their forms and
    // the sight. The page is laid out again from its top (BeginLayOut).
    std::vector<std::unique_ptr<TSectionBase>> TakeSectionsFrom(int Index);
    // The same, the sections still holding their characters, runs and
    // controls: they go back to the page's end with PutBack, or are let
    // go of with Release.
    std::vector<std::unique_ptr<TSectionBase>> SetAsideFrom(int Index);
    void PutBack(std::vector<std::unique_ptr<TSectionBase>> &Sections);
    void Release(std::vector<std::unique_ptr<TSectionBase>> &Sections);

    // A complete text section's characters and runs go to the stores.
    void Keep(TSection &Section);

private:
    // A text section let go of: its chunks of the stores count it no more.
    void Unkeep(const TSection &Section);
    // The same for each text section of Section, whose controls leave
    // their forms and the sight.
    void Release(TSectionBase &Section);
    void FreeUnusedChunks();
    // For each chunk of the text and run stores, the text sections whose
    // characters (runs) lie there.
    std::vector<int> m_textsLive, m_runsLive;
    int m_droppedCount = 0;
    // The joined sections let go of, by index: how many more sections
    // each stands for than itself.
    std::vector<std::pair<int, int>> m_joined;
    // The pictures of this page that could not be had, by their cache name.
    QSet<QString> m_missingPictures;

    // Sizes the form controls read since the last time, before the sections
    // holding them are laid out.
    void ExtendNewControls();
    int m_extendedControls = 0;
    // The X from which the laid-out sections count where they are (their
    // lines, tables' rows and cells): a layout places them as a paint at X
    // 0 would; a paint at another X moves them all there, painted or not, so
    // that a point maps to the same character wherever the paint reached.
    int m_placedX = 0;
};

// The sections of pages that were replaced, freed a slice at a time between
// events: a large page goes without holding up the next one. Tables are
// taken apart as they go, so that no one slice frees a whole large table.
class TSectionDrop
{
public:
    // Takes Sections to be freed later (their form controls out of their
    // forms already). Without an event loop to free them in (no
    // application, or another thread) they are freed at once.
    static void Take(std::vector<std::unique_ptr<TSectionBase>> Sections);
    // Frees until Deadline passes (a few sections at least); true once
    // nothing is left.
    static bool FreeSome(const QDeadlineTimer &Deadline);
    static void FreeAll();
    // Sections (and table rows) waiting to be freed.
    static qsizetype Pending();
    // The length of a slice in milliseconds.
    static int SliceMilliseconds;
};

// The picture shown for pictures that are not shown or cannot be read.
const QImage &PlaceholderPicture();

// Colours of the system as the application's palette gives them.
QColor ButtonFaceColor();
QColor ButtonTextColor();
QColor ButtonShadowColor();
QColor ButtonHighlightColor();

// The place of a section a long page has let go of: its height and its
// characters' count, nothing to paint or find.
class TDroppedSection : public TSectionBase
{
public:
    explicit TDroppedSection(const TSectionBase &Dropped);
    int Stands = 1; // the sections of the page it stands for
    int LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs) override;
    int PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y) override;
};

// Each text section of Section, through the cells of its tables.
void ForEachTextSectionOf(TSectionBase &Section, const std::function<void(TSection &)> &Action);

class TPage : public TSectionBase
{
public:
    int PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y) override;
};

class TParagraphSpace : public TSectionBase
{
public:
    void CollectSelection(SelTextCount &Counter) override;
    void UpdateHeight() override;
};

class THeadingSpace : public TSectionBase
{
public:
    explicit THeadingSpace(int HeadingLevel) : Level(HeadingLevel) {}
    int Level;
    void CollectSelection(SelTextCount &Counter) override;
    void UpdateHeight() override;
};

class THorzLine : public TSectionBase
{
public:
    explicit THorzLine(const TAttributeList &Attributes);
    int Thickness = 2;
    int RuleWidth = -1;
    bool WidthIsPercent = false;
    void CollectSelection(SelTextCount &Counter) override;
    int LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs) override;
    int PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y) override;
    void UpdateHeight() override;

private:
    int m_left = 0, m_right = 0; // the band at the last layout
};

// One line of a text section.
struct LineRec
{
    int FirstByte = 0;
    int RaiseAbove = 0;
    int DropBelow = 0;
    int FontHeight = 0;
    int PaintReach = 0;
    int ByteCount = 0;
    int FontDescent = 0;
    int TextX = 0;
    int PaintedX = 0;
    int LineTop = 0; // from the section's top
    int Height() const { return RaiseAbove + FontHeight + DropBelow; }
};

// Running text: a paragraph, heading, address, list item or cell line.
class TSection : public TSectionBase
{
public:
    static constexpr int MaxText = 20000;

    TSection(TSectionList &List, int Level, const TUrlTarget *Link, const TMyFont &Font, quint8 StyleBits,
             quint8 Align);

    QString Buffer;
    TFontList FontRuns;
    TImageList ImageObjs;
    TFormControlList ControlObjs;
    int NestLevel = 0;
    int LevelIndent = 0;
    int ItemNumber = 0;
    std::vector<LineRec> LineList;
    // Where its characters and runs lie in the document's stores (-1: in
    // none).
    int TextChunk = -1, RunsChunk = -1;
    quint8 MarkKind = 0; // 0 plain, 1 numbered, 2 bullet, 3 definition
    quint8 LineAlign = 1;
    quint8 ClearKind = 0;
    int MarkX = 0;
    bool NoMark = false;
    quint8 MarkShape = 0; // bullet: 0 as the page's colours ask, 1 a filled disc, 2 a hollow circle

    virtual void AppendText(QStringView Text);
    void MarkFontChange(const TMyFont &Font, quint8 StyleBits, quint8 ScriptKind, const TUrlTarget *Link);
    void InsertImage(std::unique_ptr<TImageObj> Image);
    // The control of an INPUT, SELECT or TEXTAREA tag (Tag is its symbol)
    // joins the text; CurrentForm is the reader's open form, made when none is.
    TFormControlObj *InsertControl(int Tag, const TAttributeList &Attributes, ThtmlForm *&CurrentForm);
    void ReadClear(const TAttributeList &Attributes);
    void EnsureOneCharacter();
    bool IsEmpty() const { return Buffer.isEmpty(); }

    void CollectSelection(SelTextCount &Counter) override;
    int LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs) override;
    int PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y) override;
    bool HotSpotAt(int X, int Y, TUrlTarget &UrlTarget) override;
    int CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight) override;
    int SearchText(int From, const QString &Text, bool MatchCase) override;
    bool CaretPoint(int Index, int &X, int &Y) override;
    void DefaultsChanged() override;
    void WidthRange(int &Min, int &Max) override;
    void ShiftX(int Dx) override;

    // Width of the characters From .. To (floating pictures count 0).
    int WidthOf(int From, int To, bool SkipTrailingBlanks = false) const;
    // How many characters from From fit in W pixels, up to To; at least 1
    // when AtLeastOne.
    int FitCount(int From, int To, int W, bool AtLeastOne) const;
    // The line holding document row Y (relative to the section's top), or -1.
    int LineAtY(int Y) const;

protected:
    bool m_onlyFloats = false; // the text holds floating pictures only
    // The lines of the last layout, kept for a layout of the same pass in
    // the same plain band (a table measures its cells, then places them).
    int m_linesPass = -1, m_linesLeft = 0, m_linesRight = 0, m_linesBand = 0, m_linesMaxWidth = 0;
    int LayOutLines(int Y, IndentManager &Indents, int &MaxWidth, int &Curs, int BandWidth);
    // How many characters from From a line takes in W pixels, at least one.
    virtual int LineFitCount(int From, int To, int W) { return FitCount(From, To, W, true); }
    void PaintLine(QPainter &Canvas, const LineRec &Line, int X, int LineTopY, bool FirstLine);
    int ClearSpace(IndentManager &Indents, int Y) const;
    bool IsPlaceholder(int I) const;
    int PlaceholderWidth(int I, const TFontObj *Font) const;
};

class TPreFormated : public TSection
{
public:
    using TSection::TSection;
    void AppendText(QStringView Text) override;
    int LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs) override;
    void WidthRange(int &Min, int &Max) override;

protected:
    // Each character is measured about once: the whole text when it fits,
    // else piece by piece up to the piece that overflows.
    int LineFitCount(int From, int To, int W) override;

private:
    // The width of the whole text, measured once a layout pass (a table
    // asks for it and lays the block out several times).
    int WholeWidth();
    int m_wholePass = -1, m_wholeWidth = 0;
};

class TUListItem : public TSection
{
public:
    TUListItem(TSectionList &List, int Level, const TUrlTarget *Link, const TMyFont &Font, quint8 StyleBits,
               quint8 Align, bool Plain);
};

class TDListItem : public TUListItem
{
public:
    TDListItem(TSectionList &List, int Level, const TUrlTarget *Link, const TMyFont &Font, quint8 StyleBits,
               quint8 Align);
};

class TOListItem : public TUListItem
{
public:
    TOListItem(TSectionList &List, int Level, int Number, const TUrlTarget *Link, const TMyFont &Font,
               quint8 StyleBits, quint8 Align);
};

// ---------------------------------------------------------------------------
// Tables

// The error of a table that cannot be laid out (too many columns).
class EProcessError : public std::exception
{
public:
    explicit EProcessError(QString Message) : m_message(std::move(Message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &Message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

// One cell of a table; a grid position covered by a span holds a dummy (a
// null slot of the row).
class TCellObj
{
public:
    TCellObj(TSectionList &Doc, const TAttributeList &Attributes, quint8 VAlign);

    int SpanColumns = 1;
    int SpanRows = 1;
    int SpanWidth = 0;
    int SpanHeight = 0;
    int ContentHeight = 0;
    int ContentShift = 0;
    quint8 VerticalAlign = 1; // 0 top, 1 middle, 2 bottom
    int GivenWidth = 0;
    bool GivenIsPercent = false;
    std::unique_ptr<TCell> Content;
    bool HasCellColor = false;
    QColor CellColor;

    // The content's width range, measured once per layout pass.
    void ContentRange(int &Min, int &Max);

private:
    int m_rangePass = -1;
    int m_min = 0, m_max = 0;
};

// One grid position of a row: a cell, or a dummy standing in for a span.
struct TCellSlot
{
    std::unique_ptr<TCellObj> Cell; // null: a dummy
    int DummySpanRows = 0;          // a dummy made for a column span copies the cell's rows
    int SpanRows() const { return Cell ? Cell->SpanRows : DummySpanRows; }
};

class TCellList
{
public:
    std::vector<TCellSlot> Cells;
    int RowHeight = 0;
    int RowReach = 0;
    bool HasRowColor = false;
    QColor RowColor;
    void Add(std::unique_ptr<TCellObj> Cell);
};

class ThtmlTable : public TSectionBase
{
public:
    static constexpr int MaxColumns = 100;

    // Align is the paragraph alignment the reader is at (1 left, 2 centre, 3 right).
    ThtmlTable(TSectionList &Doc, const TAttributeList &Attributes, quint8 Align);

    std::vector<std::unique_ptr<TCellList>> Rows;
    std::unique_ptr<TCellObj> Caption;
    bool ColumnsReady = false;
    bool Border = false;
    bool CaptionOnTop = true;
    int BodyIndent = 0;
    int Indent = 0;
    quint8 TableAlign = 0;
    bool Floating = false;
    int ColumnCount = 0;
    int TableWidth = 0;
    int OuterWidth = 0;
    int GivenWidth = 0;
    bool GivenIsPercent = false;
    bool PixelWidthsOnly = false;
    int CaptionHeight = 0;
    int BodyHeight = 0;
    int CellPadding = 2;
    int CellSpacing = 3;
    int CaptionMin = 0;
    std::vector<int> ColumnWidths;   // MaxColumns + 1 entries
    std::vector<int> ColumnPercents; // MaxColumns + 1 entries
    int FloatSpace = 5;
    int PaintLeft = 0, PaintTop = 0;
    bool HasTableColor = false, HasBorderColor = false;
    QColor TableColor, BorderColor;

    void AddRow(std::unique_ptr<TCellList> Row) { Rows.push_back(std::move(Row)); }
    int CellOverhead() const { return 2 * CellPadding + CellSpacing - 1; }
    // Puts the dummies of the spans in place; EProcessError past MaxColumns.
    void Normalise();

    void CollectSelection(SelTextCount &Counter) override;
    int LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs) override;
    int PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &Indents, int X, int Y) override;
    bool HotSpotAt(int X, int Y, TUrlTarget &UrlTarget) override;
    int CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight) override;
    int SearchText(int From, const QString &Text, bool MatchCase) override;
    bool CaretPoint(int Index, int &X, int &Y) override;
    void DefaultsChanged() override;
    void WidthRange(int &Min, int &Max) override;
    void ShiftX(int Dx) override;

    // Calls Visit for the caption (when on top), the real cells row by row,
    // then a bottom caption, until Visit returns true.
    bool VisitCells(const std::function<bool(TCellObj &)> &Visit) const;

private:
    struct Measure
    {
        std::vector<qint64> Min, Max;
        qint64 TotalMin = 0, TotalMax = 0;
    };
    void PixelPass(Measure &M);
    void WeightedPass(Measure &M);
    void ColumnWidthsFor(int W);
    void RowHeights(std::vector<int> &Heights);
    // The cell under (X, Y relative to the rows), with the top of its row;
    // with Nearest, outside the cells the one left of X (or the first).
    TCellObj *CellAt(int X, int Y, int &RowTop, bool Nearest) const;
    // The cells whose rows hold Y (relative to the rows), the nearest to X
    // first (those whose columns hold it before all others).
    std::vector<TCellObj *> CellsBeside(int X, int Y) const;
    void PaintFrame(QPainter &Canvas, const QRect &R, bool Raised) const;

    // measures kept for one layout pass
    int m_rangePass = -1, m_rangeMin = 0, m_rangeMax = 0;
    int m_heightsPass = -1, m_heightsAvail = INT_MIN;
    std::vector<int> m_heights;
    std::vector<int> m_rowTops; // rows' tops relative to the rows' top, one more than rows
    int m_maxRowSpan = 1;
};

} // namespace renderer
