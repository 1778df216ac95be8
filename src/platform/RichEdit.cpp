// The rich-edit control: text and positions, selection, formats, rich text,
// changes and search. Paragraphs, display lines and scrolling are in
// RichEdit_lines.cpp, drawing in RichEdit_paint.cpp, keys, mouse and drags
// in RichEditInput.cpp.

#include "platform/RichEdit.h"

#include "platform/CharClass.h"
#include "platform/RtfReader.h"

#include <QPalette>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Bounds the tables of formats that FormatId fills; ids run from 0 to 65535.
constexpr quint32 kMaximumFormats = 65536;

// Rich text as read: its paragraph marks (and any CR or LF) become CR LF
// breaks, each taking the format of the mark.
TFormattedText FormattedOf(const TRtfText &Read)
{
    TFormattedText t;
    t.Formats = Read.Formats;
    const QString &s = Read.Text;
    t.Text.reserve(s.size() + s.count(u'\n'));
    qsizetype i = 0;
    for (const TRtfRun &r : Read.Runs) {
        // A negative run length counts as 0, and a run reaching past the text is cut at its end.
        const qsizetype end = std::min(s.size(), i + qsizetype(std::max(0, r.Length)));
        int length = 0;
        for (; i < end; ++i) {
            const QChar c = s.at(i);
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < s.size() && s.at(i + 1) == u'\n') {
                    // With "a\r" in one run and "\nb" in the next, the CR is passed over here and
                    // the LF then makes the break, in the format of the second run.
                    if (i + 1 >= end) // the pair across two runs: one break
                        continue;
                    ++i;
                }
                t.Text.append(QLatin1String("\r\n"));
                length += 2;
            } else {
                t.Text.append(c);
                ++length;
            }
        }
        // length counts what was written, not what was read: a lone paragraph mark adds 2. So the
        // runs cover exactly the characters put into t.Text.
        t.Runs.Append(length, quint32(r.Format));
    }
    return t;
}

} // namespace

TRichEdit::TRichEdit(QWidget *Parent) : QAbstractScrollArea(Parent)
{
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The I-beam over the whole control, the strips beside the text area
    // included, which follow the mouse as the text does; the arrow over the
    // scroll bars.
    setCursor(Qt::IBeamCursor);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setCursor(Qt::ArrowCursor);
    horizontalScrollBar()->setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    m_wordWrap = true;
    // FormatOf falls back on the entry of m_defaultFormat, so that entry must exist before a
    // format is looked up.
    m_defaultFormat = FormatId(TCharAttributes());
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setSingleShot(true);
    connect(m_layoutTimer, &QTimer::timeout, this, [this] { ContinueLayout(); });
    m_startsCache.resize(64);
    // At 96 dots per inch this is 48 pixels.
    setTabStopDistance(logicalDpiX() / 2.0); // half an inch, as the old control had
    m_paras.Clear();
    m_modified = false;
}

TRichEdit::~TRichEdit() = default;

// ----- Formats -------------------------------------------------------------

quint32 TRichEdit::FormatId(const TCharAttributes &Attributes)
{
    // Equal attributes share one id, which is the index into both m_formats and m_charFormats. The
    // two must therefore grow together, and an entry must keep its place once runs refer to it.
    const auto it = m_formatIds.constFind(Attributes);
    if (it != m_formatIds.constEnd())
        return it.value();
    // When the table is full, a new combination takes the default format; combinations already
    // known are still found above.
    if (m_formats.size() >= kMaximumFormats)
        return m_defaultFormat;
    const quint32 id = quint32(m_formats.size());
    m_formats.push_back(Attributes);
    m_formatIds.insert(Attributes, id);
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(Attributes.Color));
    f.setFontWeight(Attributes.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Attributes.Italic);
    if (!Attributes.FontName.isEmpty())
        f.setFontFamilies(QStringList{Attributes.FontName});
    // Sizes are kept in half points, so 21 gives 10.5 points; 0 or less leaves the size unset.
    if (Attributes.SizeHalfPoints > 0)
        f.setFontPointSize(Attributes.SizeHalfPoints / 2.0);
    m_charFormats.push_back(f);
    // A format of a new font may change the measures of the lines.
    m_fontsValid = false;
    return id;
}

const TCharAttributes &TRichEdit::FormatOf(quint32 Id) const
{
    return Id < m_formats.size() ? m_formats[Id] : m_formats[m_defaultFormat];
}

void TRichEdit::SetDefaultAttributes(const TCharAttributes &Attributes) { m_defaultFormat = FormatId(Attributes); }

// Gives the format for text put in at the caret. A format chosen without a selection comes first,
// then the start of a selection, then the character before the caret, so that typing continues its
// look. With the caret at 5 that is the character at 4; at the very start it is the first
// character.
quint32 TRichEdit::TypingFormat() const
{
    if (m_typingValid && m_anchor == m_caret)
        return m_typingFormat;
    if (m_anchor != m_caret)
        return m_runs.FormatAt(SelStart());
    const int p = m_caret;
    if (p > 0)
        return m_runs.FormatAt(p - 1);
    if (m_text.Length() > 0)
        return m_runs.FormatAt(0);
    return m_defaultFormat;
}

void TRichEdit::SetRangeFormat(int From, int To, quint32 Format)
{
    if (To <= From)
        return;
    // BeginLongEdit gets the range before the runs change, and EndLongEdit the new length after
    // it. When EndLongEdit returns false, ParagraphsRestyled must deal with the range; otherwise a
    // repaint is enough.
    const LongEdit edit = BeginLongEdit(From, To);
    m_runs.SetRange(From, To - From, Format);
    NoteChange(From, To);
    ++m_stamp;
    if (!EndLongEdit(edit, To - From))
        ParagraphsRestyled(From, To);
    else
        viewport()->update();
}

void TRichEdit::MapRangeFormat(int From, int To, const std::function<quint32(quint32)> &Map)
{
    if (To <= From)
        return;
    const LongEdit edit = BeginLongEdit(From, To);
    // Map gets the format id of a run and returns the new one, so a range of mixed formats keeps
    // its differences, where SetRangeFormat would level them.
    m_runs.MapRange(From, To - From, Map);
    NoteChange(From, To);
    // document() compares this stamp with that of its copy, so a change of format also makes it
    // renew the copy.
    ++m_stamp;
    if (!EndLongEdit(edit, To - From))
        ParagraphsRestyled(From, To);
    else
        viewport()->update();
}

void TRichEdit::NoteChange(int From, int To)
{
    if (!m_watchValid) {
        m_watchValid = true;
        m_watchFrom = From;
        m_watchTo = To;
        return;
    }
    // One span is kept, gaps included: 10 to 20 joined with a change at 30 to 35 gives 10 to 35.
    m_watchFrom = std::min(m_watchFrom, From);
    m_watchTo = std::max(m_watchTo, To);
}

void TRichEdit::StartChangeWatch()
{
    m_watchValid = false;
    m_watchWhole = false;
}

bool TRichEdit::ChangedSpan(int &Start, int &End) const
{
    // False means either that nothing was noted since StartChangeWatch or that LoadFormatted
    // replaced the whole text. Start and End are then left as they were.
    if (!m_watchValid || m_watchWhole)
        return false;
    Start = std::clamp(m_watchFrom, 0, TextLength());
    End = std::clamp(m_watchTo, Start, TextLength());
    return true;
}

void TRichEdit::ForEachFormat(int Start, int End,
                              const std::function<void(int, int, const TCharAttributes &)> &Visit) const
{
    const int length = TextLength();
    Start = std::clamp(Start, 0, length);
    End = std::clamp(End, Start, length);
    if (Start >= End)
        return;
    // Neighbouring pieces of one format are given as one.
    int pendingStart = Start;
    int pendingLength = 0;
    quint32 pendingFormat = 0;
    // A piece is held back until the next one shows whether it goes on. Runs of 3 and 2 characters
    // in one format at 0 and 3, then 4 in another at 5, give two visits: 0 with length 5 and 5
    // with length 4. The last piece is given after the loop.
    m_runs.ForEachRun(Start, End, [&](int S, int L, quint32 F) {
        if (pendingLength > 0 && F == pendingFormat && pendingStart + pendingLength == S) {
            pendingLength += L;
            return;
        }
        if (pendingLength > 0)
            Visit(pendingStart, pendingLength, FormatOf(pendingFormat));
        pendingStart = S;
        pendingLength = L;
        pendingFormat = F;
    });
    if (pendingLength > 0)
        Visit(pendingStart, pendingLength, FormatOf(pendingFormat));
}

void TRichEdit::SetRangeColorStyle(int Start, int Length, const QColor &Color, quint8 Style)
{
    if (Length <= 0)
        return;
    const int from = Snap(Start);
    // In "ab\r\ncd", Start 1 and Length 2 end at 3, on the LF, so the end moves to 4 and the break
    // is not split between two formats.
    int to = std::clamp(Start + Length, from, TextLength());
    if (CharAt(to) == u'\n')
        ++to; // ends after the first half of a break: the break is in
    MapRangeFormat(from, to, [this, &Color, Style](quint32 F) {
        // Works on a copy, since the entry in m_formats is shared by all text with that id;
        // FormatId then finds or adds the changed one.
        TCharAttributes a = FormatOf(F);
        a.SetColor(Color);
        a.SetStyle(Style);
        return FormatId(a);
    });
}

TCharAttributes TRichEdit::SelAttributes() const { return FormatOf(TypingFormat()); }

void TRichEdit::SetSelAttributes(const TCharAttributes &Attributes)
{
    const quint32 id = FormatId(Attributes);
    if (m_anchor != m_caret) {
        SetRangeFormat(SelStart(), SelStart() + SelLength(), id);
    } else {
        // Without a selection no text changes. The format waits for the next insertion and is
        // dropped when the caret moves outside an edit or the text changes.
        m_typingFormat = id;
        m_typingValid = true;
    }
}

void TRichEdit::SetSelColorStyle(const QColor &Color, quint8 Style)
{
    auto change = [this, &Color, Style](quint32 F) {
        TCharAttributes a = FormatOf(F);
        a.SetColor(Color);
        a.SetStyle(Style);
        return FormatId(a);
    };
    if (m_anchor != m_caret) {
        MapRangeFormat(SelStart(), SelStart() + SelLength(), change);
    } else {
        // Starts from the format that typing would have now, so its font and size carry over.
        m_typingFormat = change(TypingFormat());
        m_typingValid = true;
    }
}

TCharAttributes TRichEdit::AttributesAt(int Position) const
{
    const int length = TextLength();
    // With no text the upper bound of the clamp below would be -1, less than its lower bound,
    // which std::clamp does not allow.
    if (length == 0)
        return FormatOf(m_defaultFormat);
    // The end of the text has the format of the last character.
    return FormatOf(m_runs.FormatAt(std::clamp(Snap(Position), 0, length - 1)));
}

// ----- Positions ---------------------------------------------------------------

int TRichEdit::TextLength() const { return m_text.Length(); }

// Brings a position into 0 to the text length and out of the middle of a CR LF pair. In "a\r\nb"
// position 2 becomes 1. A text passed through WithCrLf has no lone LF, so an LF found here is the
// second half of a break.
int TRichEdit::Snap(int Position) const
{
    Position = std::clamp(Position, 0, m_text.Length());
    if (Position > 0 && m_text.At(Position) == u'\n')
        --Position; // the second half of a break stands for its start
    return Position;
}

int TRichEdit::ToDocumentPosition(int Position) const
{
    const int p = Snap(Position);
    int start = 0;
    // A break is two characters here and one in a document position, so one is taken off for each
    // earlier paragraph. In "ab\r\ncd" position 4 lies in paragraph 1 and gives 3.
    return p - m_paras.Find(p, &start);
}

int TRichEdit::FromDocumentPosition(int DocumentPosition) const
{
    const int count = m_paras.Count();
    // Each break counts once: the 6 characters of "ab\r\ncd" in 2 paragraphs make a document
    // length of 5.
    const int documentLength = TextLength() - (count - 1);
    const int d = std::clamp(DocumentPosition, 0, documentLength);
    // The paragraph whose start, with each earlier break counted once, is
    // the last at or before d.
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        // Rounds up so that lo = mid always makes progress; rounded down, lo 0 and hi 1 would
        // repeat for ever. For d = 3 in "ab\r\ncd", paragraph 1 starts at 4 - 1 = 3, so lo becomes
        // 1 and the result is 4.
        const int mid = (lo + hi + 1) / 2;
        if (m_paras.StartOf(mid) - mid <= d)
            lo = mid;
        else
            hi = mid - 1;
    }
    return d + lo;
}

QChar TRichEdit::CharAt(int Position) const { return m_text.At(Position); }

QString TRichEdit::Text() const { return m_text.Text(); }

void TRichEdit::CopyText(int Start, int End, QChar *Out) const
{
    // The range is not clamped here as in TextRange, and Out must have room for all the characters
    // copied.
    m_text.ForEachSpan(Start, End, [&](int, QStringView Span) {
        Out = std::copy(Span.begin(), Span.end(), Out);
        return true;
    });
}

QString TRichEdit::TextRange(int Start, int End) const
{
    const int length = TextLength();
    Start = std::clamp(Start, 0, length);
    End = std::clamp(End, Start, length);
    return m_text.Mid(Start, End);
}

void TRichEdit::ClearAll()
{
    EditScope scope(this);
    ReplaceRange(0, TextLength(), QStringView(), m_defaultFormat);
}

// ----- Selection ---------------------------------------------------------------

int TRichEdit::SelStart() const { return std::min(m_anchor, m_caret); }

int TRichEdit::SelLength() const { return std::abs(m_caret - m_anchor); }

void TRichEdit::SetCaret(int Anchor, int Caret)
{
    // A call that moves nothing leaves the typing format alone and gives no selection notice.
    if (Anchor == m_anchor && Caret == m_caret)
        return;
    m_anchor = Anchor;
    m_caret = Caret;
    // During an edit the typing format is left to ReplaceRange, which ends it when the text
    // changes.
    if (m_editDepth == 0)
        m_typingValid = false;
    m_goalX = -1;
    ScrollToCaretLater();
    RestartCaretBlink();
    if (OnSelectionChange)
        OnSelectionChange();
}

void TRichEdit::SetSel(int Start, int Length)
{
    // SetSel(10, -4) becomes start 6 and length 4, so the caret ends at 10 and the anchor at 6,
    // whichever way the length was given.
    if (Length < 0) {
        Start += Length;
        Length = -Length;
    }
    SetCaret(Snap(Start), Snap(Start + Length));
}

void TRichEdit::SetSelStart(int Position) { SetSel(Position, 0); }

void TRichEdit::SetSelLength(int Length) { SetSel(SelStart(), Length); }

QString TRichEdit::SelText() const { return m_text.Mid(SelStart(), SelStart() + SelLength()); }

QString TRichEdit::WithCrLf(const QString &Text)
{
    // Every CR followed by an LF and every LF after a CR: the text as it
    // is (looked over with the toolkit's quick search for a character).
    const qsizetype n = Text.size();
    bool plain = true;
    for (qsizetype p = Text.indexOf(u'\r'); plain && p >= 0; p = Text.indexOf(u'\r', p + 2))
        plain = p + 1 < n && Text.at(p + 1) == u'\n';
    for (qsizetype p = Text.indexOf(u'\n'); plain && p >= 0; p = Text.indexOf(u'\n', p + 1))
        plain = p > 0 && Text.at(p - 1) == u'\r';
    if (plain)
        return Text;
    // Each lone CR or LF makes the text one character longer, while a pair keeps its size. Callers
    // rely on this: an equal size means the text is unchanged and format runs made for it still
    // fit.
    QString out;
    out.reserve(n + n / 8);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text.at(i);
        if (c == u'\r' || c == u'\n') {
            out.append(QLatin1String("\r\n"));
            if (c == u'\r' && i + 1 < n && Text.at(i + 1) == u'\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

// The common route for ClearAll, ReplaceSel, ClearSel and InsertFormatted. It looks up the
// paragraph while the old text still stands, changes text and runs together, has the layout
// follow, and then moves the caret and gives the notices. Text must already have CR LF breaks, as
// it is put in unchanged. Runs, when given, are laid over Format.
void TRichEdit::ReplaceRange(int From, int To, QStringView Text, quint32 Format, const TCharRuns *Runs)
{
    From = Snap(From);
    To = Snap(To);
    if (To < From)
        std::swap(From, To);
    const int removed = To - From;
    const int added = int(Text.size());
    // Nothing to do: the modified mark, the stamp and a waiting typing format stay as they are.
    if (removed == 0 && added == 0)
        return;
    m_modified = true;
    // Any change of the text ends a typing format set before it.
    m_typingValid = false;
    ++m_stamp;
    if (m_watchValid) {
        // What was watched moves with the text.
        auto moved = [From, removed, added](int P, int Inside) {
            // With 10 to 20 watched, replacing 3 characters at 12 by 5 gives 10 to 22. A border
            // inside the removed part goes to the start or the end of the new text.
            return P <= From ? P : P >= From + removed ? P - removed + added : Inside;
        };
        m_watchFrom = moved(m_watchFrom, From);
        m_watchTo = moved(m_watchTo, From + added);
    }
    NoteChange(From, From + added);

    // A change inside one paragraph, breaks neither removed nor added,
    // redraws that paragraph's lines only (as long as they stay as many).
    int paragraph = -1;
    int paragraphLines = 0;
    if (!m_selectionDrawn && !Text.contains(u'\n') && !Text.contains(u'\r')) {
        int start = 0;
        const int k = m_paras.Find(From, &start);
        // The length of a paragraph includes its CR LF, except for the last, which has none. The
        // edit must end before the break to count as inside the paragraph.
        const int textLength = m_paras.At(k).Length - (k + 1 < m_paras.Count() ? 2 : 0);
        if (To <= start + textLength) {
            paragraph = k;
            paragraphLines = m_paras.At(k).Lines;
        }
    }

    // An edit inside a long paragraph without a line break measures only
    // the lines about it again.
    const LongEdit edit = Text.contains(u'\n') ? LongEdit() : BeginLongEdit(From, To);
    // Text and runs are cut and filled at the same places, which keeps each character matched with
    // its format.
    m_text.Remove(From, removed);
    m_text.Insert(From, Text);
    m_runs.Remove(From, removed);
    m_runs.Insert(From, added, Format);
    // Runs longer than the new text are cut; where they are shorter, the rest keeps Format.
    if (Runs && Runs->Length() > 0)
        m_runs.SetRuns(From, Runs->Slice(0, std::min(added, Runs->Length())));
    if (!EndLongEdit(edit, added))
        ParagraphsChanged(From, removed, Text);

    // The caret and the anchor move with the text after them; inside what
    // was replaced they go after the new text.
    const auto move = [From, removed, added](int P) { return P < From ? P : std::max(From, P - removed) + added; };
    // Replacing 3 characters at 5 by 2 moves a caret at 10 to 9 and one at 6 to 7. A caret exactly
    // at 5 also goes to 7, after the new text.
    const int anchor = move(m_anchor);
    const int caret = move(m_caret);
    if (anchor != m_anchor || caret != m_caret) {
        // Set directly rather than through SetCaret, so no scrolling is asked for here; callers
        // that want it ask themselves.
        m_anchor = anchor;
        m_caret = caret;
        if (OnSelectionChange)
            OnSelectionChange();
    }
    if (paragraph < 0) {
        viewport()->update();
    } else {
        UpdateLines(m_caretDrawnLine, m_caretDrawnLine);
        UpdateParagraphFrom(paragraph, From, paragraphLines);
    }
    // Inside an edit the change is just noted in m_changePending, so OnChange is not called
    // between the steps.
    if (m_editDepth > 0)
        m_changePending = true;
    else if (OnChange)
        OnChange();
}

void TRichEdit::ReplaceSel(const QString &Text)
{
    EditScope scope(this);
    // Must be read before ReplaceRange, which removes the selection and ends the typing format
    // that it may come from.
    const quint32 format = TypingFormat();
    const QString text = WithCrLf(Text);
    const int s = SelStart();
    ReplaceRange(s, s + SelLength(), text, format);
    SetCaret(s + int(text.size()), s + int(text.size()));
    // ReplaceRange has normally moved the anchor and caret here already, so SetCaret returns early
    // and the scroll must be asked for separately.
    ScrollToCaretLater();
}

void TRichEdit::ClearSel()
{
    if (m_anchor == m_caret)
        return;
    const int s = SelStart();
    {
        EditScope scope(this);
        ReplaceRange(s, s + SelLength(), QStringView(), m_defaultFormat);
        SetCaret(s, s);
    }
    ScrollToCaretLater();
}

// ----- Rich text -------------------------------------------------------------------

TCharRuns TRichEdit::RunsOf(const TFormattedText &Text)
{
    // ids[n] is this control's id for format n of Text. Renumber swaps the one for the other in a
    // copy of the runs, so Text stays as it was.
    std::vector<quint32> ids;
    ids.reserve(Text.Formats.size());
    for (const TCharAttributes &a : Text.Formats)
        ids.push_back(FormatId(a));
    TCharRuns runs = Text.Runs;
    runs.Renumber(ids);
    return runs;
}

void TRichEdit::LoadFormatted(TFormattedText Text)
{
    std::vector<quint32> ids;
    ids.reserve(Text.Formats.size());
    for (const TCharAttributes &a : Text.Formats)
        ids.push_back(FormatId(a));
    const QString text = WithCrLf(Text.Text);
    m_text.Assign(text);
    // If WithCrLf lengthened the text, the runs no longer fit its positions. They are dropped, and
    // the fill below then gives the whole text the default format.
    if (text.size() == Text.Text.size()) {
        m_runs = std::move(Text.Runs);
        m_runs.Renumber(ids);
    } else {
        m_runs.Clear();
    }
    // Runs that do not cover the text exactly: the rest in the last format.
    const int length = m_text.Length();
    if (m_runs.Length() > length)
        m_runs.Remove(length, m_runs.Length() - length);
    else if (m_runs.Length() < length)
        m_runs.Append(length - m_runs.Length(), m_runs.Length() > 0 ? m_runs.FormatAt(m_runs.Length() - 1)
                                                                    : m_defaultFormat);
    ++m_stamp;
    RebuildParagraphs();
    // The lines of the whole text are counted with the load, which they
    // add little to: the line of any place is known at once.
    EnsureWrapped(-1);
    m_typingValid = false;
    m_modified = true;
    // Makes ChangedSpan return false, since no span describes a load.
    m_watchWhole = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    SetCaret(0, 0);
    // Drops the scroll that SetCaret may have asked for; both bars already stand at the start.
    m_scrollPending = false;
    viewport()->update();
}

void TRichEdit::InsertFormatted(const TFormattedText &Text)
{
    const TCharRuns runs = RunsOf(Text);
    const QString text = WithCrLf(Text.Text);
    EditScope scope(this);
    const int s = SelStart();
    // Runs are passed on only when WithCrLf left the text as it was; otherwise the text goes in
    // with the default format.
    ReplaceRange(s, s + SelLength(), text, m_defaultFormat, text.size() == Text.Text.size() ? &runs : nullptr);
    SetCaret(s + int(text.size()), s + int(text.size()));
    ScrollToCaretLater();
}

bool TRichEdit::LoadRtf(const QByteArray &Rtf)
{
    TRtfText read;
    // Reads into a local value first, so rich text that cannot be read leaves the control
    // untouched. FormattedOf gives CR LF breaks alone, so LoadFormatted keeps the runs.
    if (!ReadRtf(Rtf, read))
        return false;
    LoadFormatted(FormattedOf(read));
    return true;
}

bool TRichEdit::StreamInSelection(const QByteArray &Rtf)
{
    TRtfText read;
    if (!ReadRtf(Rtf, read))
        return false;
    InsertFormatted(FormattedOf(read));
    return true;
}

// ----- Search ------------------------------------------------------------------------

int TRichEdit::FindText(const QString &Text, int Start, int End, unsigned Options) const
{
    const int length = TextLength();
    if (Text.isEmpty())
        return -1;
    // A negative End means the end of the text.
    if (End < 0 || End > length)
        End = length;
    Start = std::clamp(Start, 0, length);
    if (End - Start < Text.size())
        return -1;
    const Qt::CaseSensitivity cs = (Options & stMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool whole = (Options & stWholeWord) != 0;
    auto boundary = [](QChar C) { return C.isNull() || !IsLetterOrDigit(C); };
    for (int from = Start;;) {
        const int at = m_text.IndexOf(Text, from, End, cs);
        if (at < 0)
            return -1;
        // A null character counts as a boundary just as a space or a punctuation mark does.
        if (!whole || (boundary(CharAt(at - 1)) && boundary(CharAt(at + int(Text.size())))))
            return at;
        // Goes on one character later, not after the whole hit, as hits may overlap. Searching
        // "xa-a-a" for the whole word "a-a" rejects the hit at 1 because of the "x" and finds the
        // one at 3.
        from = at + 1;
    }
}

// ----- State -------------------------------------------------------------------------

void TRichEdit::BeginUpdate()
{
    // Calls may nest: painting stops with the first BeginUpdate and resumes with the matching last
    // EndUpdate.
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TRichEdit::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the count cannot fall below 0.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

void TRichEdit::SetFormatRect(const QRect &Rect)
{
    m_formatRect = Rect;
    UpdateMargins();
}

void TRichEdit::SetColor(const QColor &Background)
{
    QPalette p = palette();
    // The constructor has both the control and its viewport fill their background from the Base
    // role.
    p.setColor(QPalette::Base, Background);
    p.setColor(QPalette::Window, Background);
    setPalette(p);
}

void TRichEdit::setTabStopDistance(qreal Distance)
{
    // An unchanged distance returns here and spares the work of FontsChanged; 0 or less is
    // ignored.
    if (Distance <= 0 || Distance == m_tabStop)
        return;
    m_tabStop = Distance;
    FontsChanged();
}

QTextDocument *TRichEdit::document() const
{
    if (!m_documentCopy)
        m_documentCopy = std::make_unique<QTextDocument>();
    if (m_documentStamp != m_stamp) {
        QString text = Text();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_documentCopy->setPlainText(text);
        m_documentStamp = m_stamp;
    }
    return m_documentCopy.get();
}

} // namespace platform
