#pragma once

// The page reader: a single-pass tokenizer over one of four sources (a file,
// a memory buffer, a string list, a stream; all decoded as UTF-8 or
// Windows-1252 first), the tag, entity, attribute, colour and font-size
// tables, the value readers, and the element handlers that turn the tokens
// into a document (TSectionList).
//
// All state of one parse lives in one THtmlParser object.

#include "renderer/HtmlUtils.h"

#include <QColor>
#include <QMap>
#include <QString>

#include <functional>
#include <QStringList>

#include <exception>
#include <memory>
#include <vector>

class QIODevice;

namespace renderer {

class TSectionList;
class TSectionBase;
class TCell;
class TSection;
struct TMyFont;

// Token kinds. The start symbols of the 60 tags in table order, the end
// symbols of the first 45, then the others.
enum TSymbol : int {
    HtmlSy, TitleSy, BodySy, HeadSy, BSy, ISy, HSy, EmSy, StrongSy, USy, CiteSy, VarSy, TTSy, CodeSy,
    KbdSy, SampSy, OLSy, ULSy, DirSy, MenuSy, DLSy, ASy, AddressSy, BlockQuoteSy, PreSy, CenterSy,
    TableSy, TDSy, THSy, CaptionSy, FormSy, TextAreaSy, SelectSy, OptionSy, FontSy, SubSy, SupSy,
    BigSy, SmallSy, PSy, MapSy, FrameSetSy, NoFramesSy, ScriptSy, DivSy,
    LISy, BRSy, HRSy, DDSy, DTSy, ImageSy, BaseSy, TRSy, ButtonSy, InputSy, SelectedTagSy, BaseFontSy,
    AreaSy, FrameSy, PageSy,
    TagCount,
    EndTagBase = 64, // EndTagBase + start symbol, for the first 45 tags
    TextSy = 128, UnknownSy, EofSy, OtherCharSy, EolSy, TextAreaEndSy, ScriptEndSy
};
inline constexpr int EndTagCount = 45;
constexpr int EndOf(int StartSymbol) { return EndTagBase + StartSymbol; }

// The name of a tag of the table (upper case), by its start symbol.
QString TagName(int StartSymbol);
// Whether the attributes of the tag are kept in the attribute list.
bool TagKeepsAttributes(int StartSymbol);

// The document being read, with the results the viewer takes after a parse.
struct TParseResult
{
    QString Title;
    QString Base;
    QString BaseTarget;
};

// End of input inside a comment or declaration.
class EParseError : public std::exception
{
public:
    explicit EParseError(QString Message) : m_message(std::move(Message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &Message() const { return m_message; }
    // Raised by a parse: the title and base read before the end.
    TParseResult Read;

private:
    QString m_message;
    QByteArray m_utf8;
};

// A file that cannot be read.
class EInOutError : public std::exception
{
public:
    explicit EInOutError(QString Message) : m_message(std::move(Message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &Message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Value readers.
bool ReadColor(const QString *Value, QColor &Color);
quint8 ReadCellAlign(const TAttributeList &Attributes);
quint8 ReadCellVAlign(const TAttributeList &Attributes, quint8 Default);
int FindFontSize(bool Preformatted, int Points);
// Points of HTML size 1 to 7, of the normal or the preformatted table.
int FontSizePoints(bool Preformatted, int HtmlSize);
// The font of a heading of that level, made from Base.
TMyFont HeadingFont(int Level, const TMyFont &Base, const TSectionList &List);

// The character and token layer.
// A text read a piece at a time: Length characters, Read copying those of
// [From, To) to Out. The reader holds a piece of it at a time, never the
// whole.
struct TTextSource
{
    qsizetype Length = 0;
    std::function<void(qsizetype From, qsizetype To, QChar *Out)> Read;

    // The text whole (a page that must be read whole: a frame set).
    QString Whole() const;
};

// A source reading Text (shared, not copied).
TTextSource TextSourceOf(const QString &Text);

class THtmlTokenizer
{
public:
    static constexpr char16_t EofChar = 26;
    static constexpr int MaxTokenText = 150;
    static constexpr int MaxTextRun = 100;

    THtmlTokenizer();
    virtual ~THtmlTokenizer();

    // Sources; the text is decoded (UTF-8 when valid, else Windows-1252).
    void SetFileSource(const QString &FileName); // EInOutError when unreadable
    void SetBufferSource(const char *Buffer, qsizetype Length);
    void SetStringsSource(const QStringList &Strings);
    void SetStreamSource(QIODevice *Stream);
    void SetTextSource(const QString &Text);
    void SetChunkedSource(const TTextSource &Source);
    // The length of the pieces a chunked source is read in.
    static qsizetype ChunkLength;

    // Reads the first character.
    void Start();
    // How far the text is read.
    qsizetype SourcePosition() const { return m_pos; }
    // Tokens read so far.
    qint64 TokenCount() const { return m_tokens; }

    // What the tokenizer holds at a place of its text: the current
    // character and token, and how far it has read. Restored over the same
    // source (or one with the same text up to there), it reads on as it did.
    struct TState
    {
        char16_t Ch = 0, UCh = 0;
        int Sy = EofSy;
        QString LexToken;
        int HeadingLevel = 0;
        TAttributeList Attributes;
        bool StripComments = true, Preformatted = false;
        QString PendingText;
        qsizetype Pos = 0;
        int Pushed = -1;
        bool InComment = false, ScriptPending = false;
    };
    TState SaveState() const;
    void RestoreState(const TState &S);

    char16_t ReadRawChar();
    void ReadCharNormalized();
    void NextChar();
    void SkipBlanks();
    void NextToken();
    void NextTextAreaToken();
    void NextScriptToken();
    void ReadTag();
    QString ReadEntity();

    // Current state.
    char16_t Ch = 0;      // the current character
    char16_t UCh = 0;     // the same, upper case (ASCII letters)
    int Sy = EofSy;       // the current token
    QString LexToken;     // its text
    int HeadingLevel = 0; // 1 to 6 after "H1" to "H6"
    TAttributeList Attributes;
    bool StripComments = true;
    bool Preformatted = false;
    // Text of a run that an unclosed comment cut short.
    QString PendingText;
    // ALIGN of the current tag ("left" 1, "center" 2, "right" 3), else Current.
    quint8 ReadParagraphAlign(quint8 Current) const;

private:
    bool ReadAttribute(bool Keep);
    void SkipConstruct();
    void CollectRun(bool ScriptRun);
    // Passes over the raw content of an element up to its end tag (EndName
    // in upper case) and past that tag.
    void SkipRawText(QStringView EndName);

    // Moves on to the next piece of a chunked source; false at its end.
    bool NextChunk();

    QString m_src;     // the text, or the piece of a chunked source read now
    qsizetype m_base = 0; // where m_src starts in the text
    qsizetype m_pos = 0;  // in the text
    TTextSource m_chunked;
    int m_pushed = -1; // a character read ahead, -1 for none
    QString m_attrName, m_attrValue; // rooms of ReadAttribute
    bool m_inComment = false;
    bool m_scriptPending = false; // a SCRIPT start tag was the last token
    qint64 m_tokens = 0;
};

// Named anchors: upper-case name -> the section that holds it.
using TNameList = QMap<QString, TSectionBase *>;

// Entry points. Each fills Master (which the caller has cleared and given its
// defaults) and Names. An unclosed comment raises EParseError after what was
// read before it has been kept in the document.
TParseResult ParseDocumentFile(TSectionList &Master, TNameList &Names, const QString &FileName);
TParseResult ParseDocumentBuffer(TSectionList &Master, TNameList &Names, const char *Buffer, qsizetype Length);
TParseResult ParseDocumentStrings(TSectionList &Master, TNameList &Names, const QStringList &Strings);
TParseResult ParseDocumentStream(TSectionList &Master, TNameList &Names, QIODevice *Stream);
TParseResult ParseDocumentText(TSectionList &Master, TNameList &Names, const QString &Text);
// A place between two sections of a page where its reading can start again
// as it went on from there, in a text the same up to Position and the
// character there: the text before Position read, the document's
// first Sections sections (counted as read), first Maps maps and first Forms
// forms made. The reader takes one about every Spacing characters, where it
// reads at the page's own level (or inside divisions only), outside forms
// or in the last one made.
struct TReaderState;
struct TReadPoint
{
    qsizetype Position = 0;
    int Sections = 0;
    int Maps = 0;
    int Forms = 0;
    std::shared_ptr<const TReaderState> State;
    static qsizetype Spacing;
};
using TReadPointTaken = std::function<void(TReadPoint)>;

TParseResult ParseDocumentSource(TSectionList &Master, TNameList &Names, const TTextSource &Source,
                                 const TReadPointTaken &Taken = {});
// Places where a reading may meet one read before (see
// ParseDocumentSourceFrom): the reader takes a read point at each of these
// positions (ascending) that it reaches where it can take one, and stops
// reading there, its open section dropped, when Met returns true.
struct TReadMeeting
{
    std::vector<qsizetype> At;
    std::function<bool(const TReadPoint &)> Met;
};

// Reads on from From in Source: Master holds the sections read before it
// and no others, Names their names.
TParseResult ParseDocumentSourceFrom(TSectionList &Master, TNameList &Names, const TTextSource &Source,
                                     const TReadPoint &From, const TReadPointTaken &Taken = {},
                                     const TReadMeeting *Meeting = nullptr);
// Whether the reader was in the same state at two read points (their
// positions and counts aside): the same text after them reads the same.
bool SameReaderState(const TReadPoint &A, const TReadPoint &B);
// The read point P of a text whose characters from there on have moved by
// Chars, and whose sections before it number Sections more.
TReadPoint MovedReadPoint(const TReadPoint &P, qsizetype Chars, int Sections);
TParseResult ParsePlainTextFile(TSectionList &Master, TNameList &Names, const QString &FileName);
TParseResult ParsePlainTextStrings(TSectionList &Master, TNameList &Names, const QStringList &Strings);

// Whether the document is a frameset document (its first deciding tag is
// FRAMESET).
bool TestFramesetDocument(THtmlTokenizer &Source);
bool TestFramesetText(const QString &Text);
bool TestFramesetSource(const TTextSource &Source);

// A frameset page as read: a tree of frame sets splitting their area in rows
// or columns, and of frames naming the document each shows.
struct TFrameNode
{
    static constexpr int MaxEntries = 20;  // cells of one set
    static constexpr int MaxFrames = 256;  // frames of one tree
    bool IsSet = false;
    // a frame
    QString Name, Source, Destination;
    bool NoResize = false;
    bool ScrollingOff = false;
    // a set
    bool Rows = false;
    std::vector<int> SizeEntries; // see ParseSizeEntries
    std::vector<TFrameNode> Children;
};

// The entries of ROWS or COLS, at most 20: n pixels (1..5000) as n, n* as
// -min(n, 99), * or nothing as -1, n% as -min(n + 100, 1000).
std::vector<int> ParseSizeEntries(const QString &Text);
// The FRAMESET attributes: ROWS, unless it has fewer than two entries and
// COLS is there.
void ApplyFramesetAttributes(TFrameNode &Set, const TAttributeList &Attributes);
// Pads the set with empty frames up to its entries, or gives the extra
// children a share of 1 each.
void CompleteSet(TFrameNode &Set);

// Reads a frameset document into Set (whose Children it replaces): its
// title, base and target into Result. Frame sources are made absolute
// against the base or the document's folder. Bounded: 20 cells a set,
// 256 frames a tree, the rest skipped.
TParseResult ParseFramesetDocument(TFrameNode &Set, THtmlTokenizer &Source, const QString &FileName);
TParseResult ParseFramesetFile(TFrameNode &Set, const QString &FileName);
TParseResult ParseFramesetText(TFrameNode &Set, const QString &Text, const QString &FileName);

} // namespace renderer
