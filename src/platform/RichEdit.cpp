// The rich-edit control: text and positions, selection, formats, rich
// text, display lines and search. Keys, mouse and drags are in
// RichEditInput.cpp.

#include "platform/RichEdit.h"

#include "platform/CharClass.h"
#include "platform/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPointer>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

constexpr int kFormatsApplied = 1; // block user state: the display has the block's formats
constexpr int kEagerBlocks = 64;   // blocks given their formats at once after an edit
constexpr quint32 kMaximumFormats = 65536;

bool IsStructuralBreak(QChar C)
{
    const char16_t u = C.unicode();
    return u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

// Text for Qt's document: every kind of break as '\n'. Runs (when given)
// follow the characters, losing one for each CR LF pair made one break.
QString NormaliseBreaks(const QString &Text, std::vector<TCharRuns::Run> *Runs)
{
    bool plain = true;
    for (QChar c : Text)
        if (c == u'\r' || IsStructuralBreak(c)) {
            plain = false;
            break;
        }
    if (plain)
        return Text;
    QString out;
    out.reserve(Text.size());
    std::vector<int> dropped; // indexes of characters dropped
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == u'\r') {
            out.append(u'\n');
            if (i + 1 < Text.size() && Text.at(i + 1) == u'\n') {
                dropped.push_back(int(i + 1));
                ++i;
            }
        } else if (IsStructuralBreak(c)) {
            out.append(u'\n');
        } else {
            out.append(c);
        }
    }
    if (Runs && !dropped.empty()) {
        std::vector<TCharRuns::Run> runs;
        size_t d = 0;
        int pos = 0;
        for (const TCharRuns::Run &r : *Runs) {
            int len = r.Length;
            while (d < dropped.size() && dropped[d] < pos + r.Length) {
                --len;
                ++d;
            }
            pos += r.Length;
            if (len > 0) {
                if (!runs.empty() && runs.back().Format == r.Format)
                    runs.back().Length += len;
                else
                    runs.push_back({len, r.Format});
            }
        }
        Runs->swap(runs);
    }
    return out;
}

// The document's text with each paragraph break as CR LF, in one pass (a
// replace of one character by two moves the rest of a long text again and
// again).
QString FromRaw(const QString &Raw)
{
    const qsizetype breaks = Raw.count(QChar(0x2029));
    if (breaks == 0)
        return Raw;
    QString out(Raw.size() + breaks, Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : Raw) {
        if (c.unicode() == 0x2029) {
            *o++ = u'\r';
            *o++ = u'\n';
        } else {
            *o++ = c;
        }
    }
    return out;
}

} // namespace

// The display layout: gives each block its formats before it is laid out,
// and tells the control which blocks lost their lines.
class TRichEditLayout : public QPlainTextDocumentLayout
{
public:
    TRichEditLayout(QTextDocument *Document, TRichEdit *Owner) : QPlainTextDocumentLayout(Document), m_owner(Owner) {}

    QRectF blockBoundingRect(const QTextBlock &Block) const override
    {
        if (m_owner && Block.isValid() && Block.userState() != kFormatsApplied)
            m_owner->ApplyBlockFormats(Block);
        return QPlainTextDocumentLayout::blockBoundingRect(Block);
    }

    TRichEdit *m_owner;

protected:
    void documentChanged(int From, int Removed, int Added) override
    {
        QTextDocument *doc = document();
        const int count = doc->blockCount();
        const int start = std::max(0, doc->findBlock(From).blockNumber());
        const int end = doc->findBlock(std::max(0, From + Removed + Added - 1)).blockNumber();
        if (m_owner && (start != end || count != m_blockCount))
            m_owner->BlocksCleared(start);
        m_blockCount = count;
        QPlainTextDocumentLayout::documentChanged(From, Removed, Added);
    }

private:
    int m_blockCount = 1;
};

TRichEdit::TRichEdit(QWidget *Parent) : QPlainTextEdit(Parent)
{
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(false);
    setOverwriteMode(false);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    m_defaultFormat = FormatId(TCharAttributes());
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setSingleShot(true);
    connect(m_layoutTimer, &QTimer::timeout, this, [this] { ContinueLayout(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_editDepth == 0)
            m_typingValid = false;
        if (OnSelectionChange)
            OnSelectionChange();
    });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (m_editDepth == 0)
            m_typingValid = false;
        if (OnSelectionChange)
            OnSelectionChange();
    });
    ReplaceDocument(QString(), {});
    setTabStopDistance(logicalDpiX() / 2.0); // half an inch, as the old control had
    m_modified = false;
}

TRichEdit::~TRichEdit()
{
    if (auto *layout = dynamic_cast<TRichEditLayout *>(document()->documentLayout()))
        layout->m_owner = nullptr;
}

// ----- Formats -------------------------------------------------------------

quint32 TRichEdit::FormatId(const TCharAttributes &Attributes)
{
    const auto it = m_formatIds.constFind(Attributes);
    if (it != m_formatIds.constEnd())
        return it.value();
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
    if (Attributes.SizeHalfPoints > 0)
        f.setFontPointSize(Attributes.SizeHalfPoints / 2.0);
    m_charFormats.push_back(f);
    return id;
}

const TCharAttributes &TRichEdit::FormatOf(quint32 Id) const
{
    return Id < m_formats.size() ? m_formats[Id] : m_formats[m_defaultFormat];
}

void TRichEdit::SetDefaultAttributes(const TCharAttributes &Attributes) { m_defaultFormat = FormatId(Attributes); }

quint32 TRichEdit::TypingFormat(const QTextCursor &Cursor) const
{
    if (m_typingValid && !Cursor.hasSelection())
        return m_typingFormat;
    const int textLength = m_runs.Length() - 1; // the final separator is not text
    if (Cursor.hasSelection())
        return m_runs.FormatAt(Cursor.selectionStart());
    const int p = Cursor.position();
    if (p > 0)
        return m_runs.FormatAt(p - 1);
    if (textLength > 0)
        return m_runs.FormatAt(0);
    return m_defaultFormat;
}

QList<QTextLayout::FormatRange> TRichEdit::FormatRangesOf(const QTextBlock &Block) const
{
    const int start = Block.position();
    QList<QTextLayout::FormatRange> ranges;
    m_runs.ForEach(start, start + Block.length() - 1, [&](int S, int L, quint32 F) {
        QTextLayout::FormatRange r;
        r.start = S - start;
        r.length = L;
        r.format = m_charFormats[F < m_charFormats.size() ? F : m_defaultFormat];
        ranges.append(r);
    });
    return ranges;
}

void TRichEdit::ApplyBlockFormats(const QTextBlock &Block)
{
    QTextBlock b = Block;
    b.setUserState(kFormatsApplied);
    const int start = b.position();
    const QList<QTextLayout::FormatRange> ranges = FormatRangesOf(b);
    QTextLayout *tl = b.layout();
    const bool hadLines = tl->lineCount() > 0;
    tl->setFormats(ranges);
    if (hadLines)
        tl->clearLayout();
    // Setting formats records a change of the block in the document; let the
    // layout take it now, so that it does not join the next edit.
    const_cast<QTextDocument *>(b.document())->markContentsDirty(start, b.length());
}

void TRichEdit::MarkBlocksDirty(int From, int To)
{
    QTextDocument *doc = document();
    QTextBlock b = doc->findBlock(std::max(0, From));
    const QTextBlock last = doc->findBlock(std::clamp(To, 0, doc->characterCount() - 1));
    if (!b.isValid())
        return;
    const int count = (last.isValid() ? last.blockNumber() : doc->blockCount() - 1) - b.blockNumber() + 1;
    const bool eager = count <= kEagerBlocks;
    while (b.isValid()) {
        if (eager)
            ApplyBlockFormats(b);
        else
            b.setUserState(-1);
        if (b == last)
            break;
        b = b.next();
    }
    if (!eager)
        viewport()->update();
}

void TRichEdit::ApplyVisibleFormats()
{
    QTextBlock b = firstVisibleBlock();
    const int lineHeight = std::max(1, fontMetrics().height());
    int budget = viewport()->height() / lineHeight + 2;
    int from = -1;
    int to = -1;
    for (; b.isValid() && budget > 0; b = b.next(), --budget) {
        if (b.userState() == kFormatsApplied)
            continue;
        // Formats only; one notice to the layout for all of them below.
        QTextBlock w = b;
        w.setUserState(kFormatsApplied);
        const int start = w.position();
        w.layout()->setFormats(FormatRangesOf(w));
        w.layout()->clearLayout();
        if (from < 0)
            from = start;
        to = start + w.length();
    }
    if (from >= 0)
        document()->markContentsDirty(from, to - from);
}

void TRichEdit::SetRangeFormat(int From, int To, quint32 Format)
{
    if (To <= From)
        return;
    m_runs.SetRange(From, To - From, Format);
    NoteChange(From, To);
    MarkBlocksDirty(From, To);
}

void TRichEdit::MapRangeFormat(int From, int To, const std::function<quint32(quint32)> &Map)
{
    if (To <= From)
        return;
    m_runs.MapRange(From, To - From, Map);
    NoteChange(From, To);
    MarkBlocksDirty(From, To);
}

void TRichEdit::NoteChange(int From, int To)
{
    if (!m_watchValid) {
        m_watchValid = true;
        m_watchFrom = From;
        m_watchTo = To;
        return;
    }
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
    if (!m_watchValid || m_watchWhole)
        return false;
    Start = FromDocumentPosition(m_watchFrom);
    End = std::max(Start, FromDocumentPosition(m_watchTo));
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
    auto add = [&](int S, int L, quint32 F) {
        if (pendingLength > 0 && F == pendingFormat && pendingStart + pendingLength == S) {
            pendingLength += L;
            return;
        }
        if (pendingLength > 0)
            Visit(pendingStart, pendingLength, FormatOf(pendingFormat));
        pendingStart = S;
        pendingLength = L;
        pendingFormat = F;
    };
    for (QTextBlock b = PlaceOf(Start).Block; b.isValid(); b = b.next()) {
        const int start = BlockStart(b);
        if (start >= End)
            break;
        const int textLength = b.length() - 1;
        const int documentStart = b.position();
        const int from = std::max(Start, start);
        const int to = std::min(End, start + textLength);
        if (from < to)
            m_runs.ForEach(documentStart + (from - start), documentStart + (to - start),
                           [&](int S, int L, quint32 F) { add(start + (S - documentStart), L, F); });
        if (b.next().isValid()) {
            const int breakFrom = std::max(Start, start + textLength);
            const int breakTo = std::min(End, start + textLength + 2);
            if (breakFrom < breakTo)
                add(breakFrom, breakTo - breakFrom, m_runs.FormatAt(documentStart + textLength));
        }
    }
    if (pendingLength > 0)
        Visit(pendingStart, pendingLength, FormatOf(pendingFormat));
}

void TRichEdit::SetRangeColorStyle(int Start, int Length, const QColor &Color, quint8 Style)
{
    if (Length <= 0)
        return;
    const int from = ToDocumentPosition(Start);
    int to = ToDocumentPosition(Start + Length);
    if (CharAt(Start + Length) == u'\n')
        ++to; // ends after the first half of a break: the break is in
    MapRangeFormat(from, to, [this, &Color, Style](quint32 F) {
        TCharAttributes a = FormatOf(F);
        a.SetColor(Color);
        a.SetStyle(Style);
        return FormatId(a);
    });
}

TCharAttributes TRichEdit::SelAttributes() const { return FormatOf(TypingFormat(textCursor())); }

void TRichEdit::SetSelAttributes(const TCharAttributes &Attributes)
{
    const QTextCursor c = textCursor();
    const quint32 id = FormatId(Attributes);
    if (c.hasSelection()) {
        SetRangeFormat(c.selectionStart(), c.selectionEnd(), id);
    } else {
        m_typingFormat = id;
        m_typingValid = true;
    }
}

void TRichEdit::SetSelColorStyle(const QColor &Color, quint8 Style)
{
    const QTextCursor c = textCursor();
    auto change = [this, &Color, Style](quint32 F) {
        TCharAttributes a = FormatOf(F);
        a.SetColor(Color);
        a.SetStyle(Style);
        return FormatId(a);
    };
    if (c.hasSelection()) {
        MapRangeFormat(c.selectionStart(), c.selectionEnd(), change);
    } else {
        m_typingFormat = change(TypingFormat(c));
        m_typingValid = true;
    }
}

TCharAttributes TRichEdit::AttributesAt(int Position) const
{
    return FormatOf(m_runs.FormatAt(ToDocumentPosition(Position)));
}

// ----- Positions ---------------------------------------------------------------

int TRichEdit::TextLength() const
{
    const QTextDocument *doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int TRichEdit::BlockStart(const QTextBlock &Block) const { return Block.position() + Block.blockNumber(); }

int TRichEdit::ToDocumentPosition(int Position) const
{
    const QTextDocument *doc = document();
    Position = std::clamp(Position, 0, TextLength());
    // A document position is never beyond the position, so the block holding
    // the position read as a document position bounds the search.
    int hi = doc->findBlock(std::min(Position, doc->characterCount() - 1)).blockNumber();
    if (hi < 0)
        hi = doc->blockCount() - 1;
    int lo = 0;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= Position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int offset = std::min(Position - (b.position() + lo), b.length() - 1);
    return b.position() + offset;
}

int TRichEdit::FromDocumentPosition(int DocumentPosition) const
{
    const QTextDocument *doc = document();
    DocumentPosition = std::clamp(DocumentPosition, 0, doc->characterCount() - 1);
    return DocumentPosition + std::max(0, doc->findBlock(DocumentPosition).blockNumber());
}

TRichEdit::Place TRichEdit::PlaceOf(int Position) const
{
    const int q = ToDocumentPosition(Position);
    Place p;
    p.Block = document()->findBlock(q);
    p.Offset = q - p.Block.position();
    return p;
}

QChar TRichEdit::CharAt(int Position) const
{
    if (Position < 0 || Position >= TextLength())
        return QChar();
    const Place p = PlaceOf(Position);
    const int start = BlockStart(p.Block);
    const int col = Position - start;
    const int len = p.Block.length() - 1;
    if (col < len)
        return p.Block.text().at(col);
    return col == len ? QChar(u'\r') : QChar(u'\n');
}

QString TRichEdit::Text() const { return FromRaw(document()->toRawText()); }

QString TRichEdit::TextRange(int Start, int End) const
{
    const int length = TextLength();
    Start = std::clamp(Start, 0, length);
    End = std::clamp(End, Start, length);
    if (Start >= End)
        return QString();
    QTextCursor c(document());
    c.setPosition(ToDocumentPosition(Start));
    c.setPosition(ToDocumentPosition(End), QTextCursor::KeepAnchor);
    QString s = FromRaw(c.selectedText());
    if (CharAt(Start) == u'\n')
        s.remove(0, 1); // the range starts on the second half of a break
    if (CharAt(End) == u'\n')
        s.append(u'\r'); // and ends after its first half
    return s;
}

void TRichEdit::ClearAll()
{
    EditScope scope(this);
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
}

// ----- Selection ---------------------------------------------------------------

int TRichEdit::SelStart() const { return FromDocumentPosition(textCursor().selectionStart()); }

int TRichEdit::SelLength() const
{
    const QTextCursor c = textCursor();
    return FromDocumentPosition(c.selectionEnd()) - FromDocumentPosition(c.selectionStart());
}

void TRichEdit::SetSel(int Start, int Length)
{
    if (Length < 0) {
        Start += Length;
        Length = -Length;
    }
    const int a = ToDocumentPosition(Start);
    const int b = ToDocumentPosition(Start + Length);
    QTextCursor c = textCursor();
    if (c.anchor() == a && c.position() == b)
        return;
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TRichEdit::SetSelStart(int Position) { SetSel(Position, 0); }

void TRichEdit::SetSelLength(int Length) { SetSel(SelStart(), Length); }

QString TRichEdit::SelText() const { return FromRaw(textCursor().selectedText()); }

void TRichEdit::InsertAt(QTextCursor &Cursor, const QString &Text, quint32 Format)
{
    EditScope scope(this);
    m_pendingValid = true;
    m_pendingFormat = Format;
    Cursor.insertText(NormaliseBreaks(Text, nullptr));
    m_pendingValid = false;
}

void TRichEdit::InsertRuns(QTextCursor &Cursor, const QString &Text, const std::vector<TCharRuns::Run> &Runs)
{
    EditScope scope(this);
    m_pendingRuns = Runs;
    m_pendingValid = true;
    m_pendingFormat = Runs.empty() ? m_defaultFormat : Runs.front().Format;
    Cursor.insertText(Text);
    m_pendingValid = false;
    m_pendingRuns.clear();
}

void TRichEdit::ReplaceSel(const QString &Text)
{
    QTextCursor c = textCursor();
    InsertAt(c, Text, TypingFormat(c));
    setTextCursor(c);
}

void TRichEdit::ClearSel()
{
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    {
        EditScope scope(this);
        c.removeSelectedText();
    }
    setTextCursor(c);
}

// ----- Document and formats kept in step ---------------------------------------

void TRichEdit::DocumentContentsChange(int From, int Removed, int Added)
{
    m_modified = true;
    // Any change of the text ends a typing format set before it.
    m_typingValid = false;
    if (m_watchValid) {
        // What was watched moves with the text.
        auto moved = [From, Removed, Added](int P, int Inside) {
            return P <= From ? P : P >= From + Removed ? P - Removed + Added : Inside;
        };
        m_watchFrom = moved(m_watchFrom, From);
        m_watchTo = moved(m_watchTo, From + Added);
    }
    NoteChange(From, From + Added);
    if (m_loading)
        return;
    quint32 format;
    if (m_pendingValid)
        format = m_pendingFormat;
    else
        format = TypingFormat(textCursor());
    m_runs.Remove(From, Removed);
    m_runs.Insert(From, Added, format);
    if (!m_pendingRuns.empty()) {
        m_runs.SetRuns(From, m_pendingRuns);
        m_pendingRuns.clear();
    }
    const int docLength = document()->characterCount();
    if (m_runs.Length() < docLength)
        m_runs.Insert(m_runs.Length(), docLength - m_runs.Length(), m_defaultFormat);
    else if (m_runs.Length() > docLength)
        m_runs.Remove(docLength, m_runs.Length() - docLength);
    MarkBlocksDirty(From, From + Added);
    if (m_editDepth > 0)
        m_changePending = true;
}

void TRichEdit::DocumentContentsChanged()
{
    if (m_editDepth == 0 && !m_loading && OnChange)
        OnChange();
}

void TRichEdit::ConnectDocument()
{
    connect(document(), &QTextDocument::contentsChange, this, &TRichEdit::DocumentContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &TRichEdit::DocumentContentsChanged);
}

void TRichEdit::ReplaceDocument(const QString &Text, const std::vector<TCharRuns::Run> &Runs)
{
    const qreal tabStop = tabStopDistance();
    const QTextOption option = document() ? document()->defaultTextOption() : QTextOption();
    auto *doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font());
    doc->setDocumentMargin(2);
    doc->setDefaultTextOption(option);
    auto *layout = new TRichEditLayout(doc, nullptr); // no formats until the text is ours
    doc->setDocumentLayout(layout);
    m_loading = true;
    doc->setPlainText(Text);
    m_loading = false;
    std::vector<TCharRuns::Run> runs = Runs;
    int covered = 0;
    for (const TCharRuns::Run &r : runs)
        covered += r.Length;
    const int docLength = doc->characterCount();
    if (covered < docLength)
        runs.push_back({docLength - covered, runs.empty() ? m_defaultFormat : runs.back().Format});
    m_runs.Assign(runs);
    if (m_runs.Length() > docLength)
        m_runs.Remove(docLength, m_runs.Length() - docLength);

    // The control frees a document of its own when it takes another.
    const QPointer<QTextDocument> old = document();
    if (old) {
        old->disconnect(this);
        if (auto *oldLayout = dynamic_cast<TRichEditLayout *>(old->documentLayout()))
            oldLayout->m_owner = nullptr;
    }
    {
        EditScope scope(this);
        setDocument(doc);
    }
    layout->m_owner = this;
    doc->setUndoRedoEnabled(false);
    setTabStopDistance(tabStop > 0 ? tabStop : logicalDpiX() / 2.0);
    if (old && old != doc && old->parent() == this)
        delete old;
    ConnectDocument();
    m_laidOut = 0;
    m_layoutWidth = -1;
    m_typingValid = false;
    m_modified = true;
    m_watchWhole = true;
    if (WordWrap())
        m_layoutTimer->start(0);
}

void TRichEdit::BlocksCleared(int FirstBlock) { m_laidOut = std::min(m_laidOut, FirstBlock); }

// ----- Rich text -------------------------------------------------------------------

bool TRichEdit::LoadRtf(const QByteArray &Rtf)
{
    TRtfText read;
    if (!ReadRtf(Rtf, read))
        return false;
    std::vector<quint32> ids;
    ids.reserve(read.Formats.size());
    for (const TCharAttributes &a : read.Formats)
        ids.push_back(FormatId(a));
    std::vector<TCharRuns::Run> runs;
    runs.reserve(read.Runs.size());
    for (const TRtfRun &r : read.Runs)
        runs.push_back({r.Length, ids[size_t(r.Format)]});
    const QString text = NormaliseBreaks(read.Text, &runs);
    ReplaceDocument(text, runs);
    return true;
}

bool TRichEdit::StreamInSelection(const QByteArray &Rtf)
{
    TRtfText read;
    if (!ReadRtf(Rtf, read))
        return false;
    std::vector<quint32> ids;
    ids.reserve(read.Formats.size());
    for (const TCharAttributes &a : read.Formats)
        ids.push_back(FormatId(a));
    std::vector<TCharRuns::Run> runs;
    runs.reserve(read.Runs.size());
    for (const TRtfRun &r : read.Runs)
        runs.push_back({r.Length, ids[size_t(r.Format)]});
    const QString text = NormaliseBreaks(read.Text, &runs);
    QTextCursor c = textCursor();
    InsertRuns(c, text, runs);
    setTextCursor(c);
    return true;
}

// ----- Lines -------------------------------------------------------------------------

bool TRichEdit::WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

void TRichEdit::SetWordWrap(bool On)
{
    if (On == WordWrap())
        return;
    setLineWrapMode(On ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(On ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_laidOut = 0;
    if (On)
        m_layoutTimer->start(0);
}

void TRichEdit::EnsureLaidOut(int BlockNumber)
{
    if (!WordWrap())
        return;
    auto *layout = static_cast<QPlainTextDocumentLayout *>(document()->documentLayout());
    // A new width lays every block out afresh.
    if (viewport()->width() != m_layoutWidth) {
        m_layoutWidth = viewport()->width();
        m_laidOut = 0;
    }
    QTextDocument *doc = document();
    const int target = BlockNumber < 0 ? doc->blockCount() - 1 : std::min(BlockNumber, doc->blockCount() - 1);
    while (m_laidOut <= target) {
        // Give the next stretch of blocks their formats with one notice to the
        // layout, then lay them out.
        const int first = m_laidOut;
        const int last = std::min(target, first + 511);
        QTextBlock b = doc->findBlockByNumber(first);
        int from = -1;
        int to = -1;
        for (QTextBlock w = b; w.isValid() && w.blockNumber() <= last; w = w.next()) {
            if (w.userState() == kFormatsApplied)
                continue;
            w.setUserState(kFormatsApplied);
            const int start = w.position();
            w.layout()->setFormats(FormatRangesOf(w));
            w.layout()->clearLayout();
            if (from < 0)
                from = start;
            to = start + w.length();
        }
        if (from >= 0)
            doc->markContentsDirty(from, to - from);
        for (QTextBlock w = doc->findBlockByNumber(first); w.isValid() && w.blockNumber() <= last; w = w.next())
            if (w.layout()->lineCount() == 0)
                layout->blockBoundingRect(w);
        m_laidOut = std::max(m_laidOut, last + 1);
    }
}

void TRichEdit::ContinueLayout()
{
    if (!WordWrap())
        return;
    QElapsedTimer t;
    t.start();
    const int count = document()->blockCount();
    while (m_laidOut < count && t.elapsed() < 8)
        EnsureLaidOut(m_laidOut + 127);
    if (m_laidOut < count)
        m_layoutTimer->start(0);
}

int TRichEdit::LineCount()
{
    if (!WordWrap())
        return document()->blockCount();
    EnsureLaidOut(-1);
    return document()->lineCount();
}

int TRichEdit::LineFromChar(int Position)
{
    const Place p = PlaceOf(Position);
    if (!WordWrap())
        return p.Block.blockNumber();
    EnsureLaidOut(p.Block.blockNumber());
    const QTextLine line = p.Block.layout()->lineForTextPosition(p.Offset);
    return p.Block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}

int TRichEdit::LineIndex(int Line)
{
    if (Line < 0)
        Line = LineFromChar(SelStart());
    QTextDocument *doc = document();
    if (!WordWrap()) {
        const QTextBlock b = doc->findBlockByNumber(Line);
        return b.isValid() ? BlockStart(b) : -1;
    }
    QTextBlock b = doc->findBlockByLineNumber(Line);
    EnsureLaidOut(b.isValid() ? b.blockNumber() : -1);
    b = doc->findBlockByLineNumber(Line);
    if (!b.isValid())
        return -1;
    const QTextLine tl = b.layout()->lineAt(Line - b.firstLineNumber());
    return BlockStart(b) + (tl.isValid() ? tl.textStart() : 0);
}

int TRichEdit::LineLength(int Position)
{
    const Place p = PlaceOf(Position);
    if (!WordWrap())
        return p.Block.length() - 1;
    EnsureLaidOut(p.Block.blockNumber());
    const QTextLine tl = p.Block.layout()->lineForTextPosition(p.Offset);
    return tl.isValid() ? tl.textLength() : p.Block.length() - 1;
}

QString TRichEdit::Line(int LineNumber)
{
    const int index = LineIndex(LineNumber);
    if (index < 0)
        return QString();
    const Place p = PlaceOf(index);
    if (!WordWrap())
        return p.Block.text();
    const QTextLine tl = p.Block.layout()->lineForTextPosition(p.Offset);
    return tl.isValid() ? p.Block.text().mid(tl.textStart(), tl.textLength()) : p.Block.text();
}

int TRichEdit::FirstVisibleLine()
{
    const QTextCursor c = cursorForPosition(QPoint(0, 0));
    return LineFromChar(FromDocumentPosition(c.position()));
}

QPoint TRichEdit::ScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TRichEdit::SetScrollPosition(const QPoint &Position)
{
    verticalScrollBar()->setValue(Position.y());
    horizontalScrollBar()->setValue(Position.x());
}

// ----- Search ------------------------------------------------------------------------

int TRichEdit::FindText(const QString &Text, int Start, int End, unsigned Options) const
{
    const int length = TextLength();
    if (Text.isEmpty())
        return -1;
    if (End < 0 || End > length)
        End = length;
    Start = std::clamp(Start, 0, length);
    if (End - Start < Text.size())
        return -1;
    const Qt::CaseSensitivity cs = (Options & stMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool whole = (Options & stWholeWord) != 0;
    auto boundary = [](QChar C) { return C.isNull() || !IsLetterOrDigit(C); };

    if (Text.contains(u'\r') || Text.contains(u'\n')) {
        const QString s = TextRange(Start, End);
        for (qsizetype i = s.indexOf(Text, 0, cs); i >= 0; i = s.indexOf(Text, i + 1, cs)) {
            const int at = Start + int(i);
            if (!whole || (boundary(CharAt(at - 1)) && boundary(CharAt(at + int(Text.size())))))
                return at;
        }
        return -1;
    }
    Place p = PlaceOf(Start);
    QTextBlock b = p.Block;
    int offset = std::min(p.Offset, b.length() - 1);
    if (CharAt(Start) == u'\n')
        offset = b.length(); // starts on the second half of a break: nothing of this line
    while (b.isValid()) {
        const int blockStart = BlockStart(b);
        if (blockStart >= End)
            break;
        const QString line = b.text();
        const int limit = std::min(int(line.size()), End - blockStart);
        if (limit - offset >= Text.size()) {
            const QString part = line.left(limit);
            for (qsizetype i = part.indexOf(Text, offset, cs); i >= 0 && i + Text.size() <= limit;
                 i = part.indexOf(Text, i + 1, cs)) {
                const int at = blockStart + int(i);
                if (!whole
                    || (boundary(i > 0 ? line.at(i - 1) : QChar())
                        && boundary(i + Text.size() < line.size() ? line.at(i + Text.size()) : QChar())))
                    return at;
            }
        }
        b = b.next();
        offset = 0;
    }
    return -1;
}

// ----- State -------------------------------------------------------------------------

void TRichEdit::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TRichEdit::EndUpdate()
{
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

void TRichEdit::UpdateMargins()
{
    if (!m_formatRect.isValid()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int w = width() - (verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0);
    const int left = std::clamp(m_formatRect.left(), 0, std::max(0, w - 20));
    int right = std::max(0, w - (m_formatRect.left() + m_formatRect.width()));
    if (w - left - right < 20)
        right = std::max(0, w - left - 20);
    setViewportMargins(left, 0, right, 0);
}

void TRichEdit::SetColor(const QColor &Background)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, Background);
    p.setColor(QPalette::Window, Background);
    setPalette(p);
}

// ----- Display -------------------------------------------------------------------------

void TRichEdit::paintEvent(QPaintEvent *Event)
{
    ApplyVisibleFormats();
    QPlainTextEdit::paintEvent(Event);
}

void TRichEdit::resizeEvent(QResizeEvent *Event)
{
    QPlainTextEdit::resizeEvent(Event);
    UpdateMargins();
    if (WordWrap())
        m_layoutTimer->start(0);
}

void TRichEdit::changeEvent(QEvent *Event)
{
    QPlainTextEdit::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        m_laidOut = 0;
}

} // namespace platform
