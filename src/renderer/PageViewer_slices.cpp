// The page viewer: a page held in memory read and laid out a slice at a
// time between events, the part shown first; a new page drops the one
// still being read.

#include "renderer/PageViewer.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <limits>

namespace renderer {

int TPageViewer::SliceMilliseconds = 8;
qsizetype TPageViewer::ReadAheadCharacters = 256 * 1024;

namespace {

QDeadlineTimer SliceDeadline(int Ms)
{
    return Ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(std::max(0, Ms));
}

QString MessageOf(const std::exception_ptr &Failure)
{
    try {
        std::rethrow_exception(Failure);
    } catch (const EParseError &e) {
        return e.Message();
    } catch (const EProcessError &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

void TPageViewer::LoadFromText(const QString &Text, const QString &BaseName, std::function<QString()> Reread)
{
    LoadFromSource(TextSourceOf(Text), BaseName, std::move(Reread));
}

void TPageViewer::LoadFromSource(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread)
{
    m_wantedName.clear();
    StartReading(Text, BaseName, std::move(Reread), nullptr);
}

void TPageViewer::StartReading(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread,
                               const TPlace *Place, int KnownHeight)
{
    StopLoading();
    if (Processing)
        return;
    SetProcessing(true);
    PrepareDocument();
    LoadedFile.clear();
    this->BaseName = BaseName;
    PageTitle.clear();
    PageBase.clear();
    PageBaseTarget.clear();
    m_sliceErrors.clear();
    m_hasWanted = Place != nullptr;
    m_wanted = Place ? *Place : TPlace();
    m_rereading = Place != nullptr;
    m_knownHeight = KnownHeight;
    StartFiber(Text, BaseName, std::move(Reread), nullptr);
    // Read again, it stays where it was shown; nothing shows until it is
    // laid out there.
    BeginSlicedLayout(Place != nullptr);
}

void TPageViewer::StartFiber(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread,
                             const TReadPoint *From)
{
    m_sliced = true;
    m_source = Text;
    this->BaseName = BaseName;
    m_rereadText = Reread;
    if (Reread)
        m_reparse = [Reread](TSectionList &Doc, TNameList &Names) { return ParseDocumentText(Doc, Names, Reread()); };
    else
        m_reparse = nullptr;
    m_fiberResult = TParseResult();
    m_textLength = Text.Length;
    const TReadPointTaken taken = [this](TReadPoint P) { m_readPoints.push_back(std::move(P)); };
    if (From)
        m_fiber = std::make_unique<TParseFiber>([this, Text, taken, from = *From] {
            m_fiberResult =
                ParseDocumentSourceFrom(m_doc, m_names, Text, from, taken, m_meeting ? &m_meeting->Reader : nullptr);
        });
    else
        m_fiber = std::make_unique<TParseFiber>(
            [this, Text, taken] { m_fiberResult = ParseDocumentSource(m_doc, m_names, Text, taken); });
    // The reading pauses after a section once its share of the slice is
    // spent, or once it has kept enough for the layout to catch up (and
    // let go of what is far from the part shown).
    m_doc.SectionAdded = [this] {
        if (m_fiber && TParseFiber::Current() == m_fiber.get()
            && (m_readDeadline.hasExpired() || m_doc.Texts.Used() >= m_yieldAt))
            m_fiber->Yield();
    };
}

void TPageViewer::StopLoading()
{
    m_sliceTimer->stop();
    const bool was = Loading();
    m_slicing = false;
    if (m_fiber) {
        m_fiber->Cancel();
        m_fiber.reset();
    }
    DropMeeting();
    m_doc.SectionAdded = nullptr;
    if (was)
        SetProcessing(false);
}

void TPageViewer::BeginSlicedLayout(bool KeepPlace)
{
    if (KeepPlace && !m_hasWanted && m_doc.ReadyCount() > 0) {
        m_wanted = PlaceAt(VScrollBar->value());
        m_hasWanted = true;
    }
    if (!KeepPlace) {
        m_doc.SetScrollTop(0);
        const QSignalBlocker vb(VScrollBar), hb(HScrollBar);
        VScrollBar->setValue(0);
        HScrollBar->setValue(0);
        m_lastVScroll = 0;
    }
    LastWidth = width();
    m_doc.BeginLayOut(LayoutWidth());
    DocHeight = 0;
    MaxWidth = 0;
    if (!Processing)
        SetProcessing(true);
    m_slicing = true;
    RunSlice();
}

void TPageViewer::RunSlice()
{
    m_sliceTimer->stop();
    if (!m_slicing)
        return;
    const QDeadlineTimer deadline = SliceDeadline(SliceMilliseconds);
    const int heightBefore = m_doc.ReadyCount() > 0 ? m_doc.LaidOutHeight() : 0;
    bool laidOut = false;
    bool read = false; // each slice reads on at least once
    int until = 0;
    for (int restarts = 0;;) {
        // At least the part shown (or the place asked for) is laid out.
        until = VScrollBar->value() + PanelHeight();
        if (m_hasWanted) {
            const int row = WantedRow();
            until = row >= 0 ? AddCoordinates(row, PanelHeight()) : 0;
        }
        try {
            laidOut = m_doc.LayOutMore(until, deadline);
        } catch (const EProcessError &e) {
            // The table at fault has emptied itself: the layout starts
            // again and shows the rest of the page.
            m_sliceErrors << e.Message();
            m_doc.BeginLayOut(LayoutWidth());
            if (++restarts < 3)
                continue;
            laidOut = false;
        }
        // A place asked for is taken as soon as it is laid out: the reading
        // then goes on only as far as below it.
        if (m_hasWanted && WantedLaidOut()) {
            ArrangeLaidOut();
            TakeWantedPosition(false);
        }
        DropFarSections();
        // All that is read is laid out: the page is read on while the
        // slice lasts, unless it reaches far enough below the part shown.
        // A first slice that does not fill the part shown goes on in the
        // next ones, the events waiting (a key typed) handled between them.
        if (!m_fiber || !laidOut || ReadFarEnough())
            break;
        if (read && deadline.hasExpired())
            break;
        read = true;
        m_readDeadline = SliceDeadline(SliceMilliseconds < 0 ? -1 : SliceMilliseconds / 2);
        m_yieldAt = KeepCharacters < 0 ? std::numeric_limits<qsizetype>::max()
                                       : m_doc.Texts.Used() + std::max<qsizetype>(KeepCharacters / 4, 1024);
        m_fiber->Resume();
        // A background named by what was read shows from the next paint.
        m_doc.BackgroundImage();
        if (m_fiber->Done() && m_meeting && m_meeting->Met >= 0 && !m_fiber->Failure()) {
            // The reading met the one before: it goes on from further down.
            JoinMeeting();
            continue;
        }
        if (m_fiber->Done()) {
            DropMeeting();
            TakeParseResult(m_fiberResult);
            if (const std::exception_ptr failure = m_fiber->Failure()) {
                m_sliceErrors << MessageOf(failure);
                // (a page cut short by an open comment has what was read)
                try {
                    std::rethrow_exception(failure);
                } catch (const EParseError &e) {
                    TakeParseResult(e.Read);
                } catch (...) {
                }
            }
            m_fiber.reset(); // the text goes with it
            m_doc.SectionAdded = nullptr;
            m_doc.BackgroundImage();
        }
    }
    ArrangeLaidOut();
    const bool done = !m_fiber && laidOut;
    const bool resting = m_fiber && laidOut && ReadFarEnough();
    const int shownTop = VScrollBar->value();
    TakeWantedPosition(done);
    // Painted again when what was laid out shows (or the place changed).
    if (heightBefore < shownTop + PanelHeight() || VScrollBar->value() != shownTop || done)
        PaintPanel->update();
    if (done)
        FinishSlices();
    else if (resting)
        Rest();
    else
        m_sliceTimer->start();
}

void TPageViewer::ArrangeLaidOut()
{
    MoveNamesWhenLaidOut();
    DocHeight = EstimatedHeight();
    MaxWidth = m_doc.LaidOutMaxWidth();
    ArrangeScrollBars();
}

int TPageViewer::WantedRow() const
{
    const int index = m_doc.IndexOfRead(m_wanted.Index);
    return index < m_doc.ReadyCount() ? AddCoordinates(m_doc.SectionTop(index), m_wanted.Offset) : -1;
}

bool TPageViewer::WantedLaidOut() const
{
    const int row = WantedRow();
    return row >= 0 && AddCoordinates(row, PanelHeight()) <= m_doc.LaidOutHeight();
}

bool TPageViewer::ShownPartLaidOut() const
{
    if (!m_slicing)
        return true;
    if (m_hasWanted)
        return false;
    return m_doc.ReadyCount() > 0 && m_doc.LaidOutHeight() >= VScrollBar->value() + PanelHeight();
}

bool TPageViewer::ReadFarEnough() const
{
    if (!m_fiber || m_hasWanted || m_wholeAsked || !m_doc.ReadSoFar)
        return false;
    qsizetype read = 0;
    QString title, base, target;
    m_doc.ReadSoFar(read, title, base, target);
    if (read < ReadAheadCharacters)
        return false;
    const int ahead = ReadAheadScreens * std::max(PanelHeight(), 100);
    return m_doc.LaidOutHeight() >= VScrollBar->value() + PanelHeight() + ahead;
}

int TPageViewer::EstimatedHeight() const
{
    const int height = m_doc.LaidOutHeight();
    if (m_fiber && m_knownHeight > 0)
        return std::max(height, m_knownHeight);
    if (!m_fiber || !m_doc.ReadSoFar || m_textLength <= 0)
        return height;
    qsizetype read = 0;
    QString title, base, target;
    m_doc.ReadSoFar(read, title, base, target);
    if (read <= 0 || read >= m_textLength)
        return height;
    // The rest of the page as high as what is read, for its length.
    return int(std::clamp<qint64>(qint64(height) * m_textLength / read, height, 1 << 30));
}

void TPageViewer::Rest()
{
    m_slicing = false;
    // The title and base found so far are the page's until it is read
    // whole.
    if (m_doc.ReadSoFar) {
        qsizetype read = 0;
        TParseResult r;
        m_doc.ReadSoFar(read, r.Title, r.Base, r.BaseTarget);
        TakeParseResult(r);
    }
    SetProcessing(false);
}

void TPageViewer::ReadOn()
{
    if (!m_fiber || m_slicing)
        return;
    m_slicing = true;
    SetProcessing(true);
    m_sliceTimer->start();
}

void TPageViewer::ReadWhole()
{
    if (!m_fiber)
        return;
    const int saved = SliceMilliseconds;
    SliceMilliseconds = -1;
    m_slicing = true;
    SetProcessing(true);
    // One slice without an end reads and lays out the rest.
    struct Restore
    {
        int value;
        ~Restore() { TPageViewer::SliceMilliseconds = value; }
    } restore{saved};
    m_wholeAsked = true;
    RunSlice();
    m_wholeAsked = false;
}

void TPageViewer::TakeWantedPosition(bool Last)
{
    if (!m_hasWanted)
        return;
    int y = WantedRow();
    // Taken once the part it shows is laid out, or at the end whatever
    // there is.
    if (y >= 0 && (Last || WantedLaidOut())) {
        m_hasWanted = false;
        // An anchor in a part read again is where its name now says.
        const auto name = m_names.constFind(m_wantedName);
        if (!m_wantedName.isEmpty() && name != m_names.constEnd() && name.value())
            y = name.value()->Top;
        m_wantedName.clear();
        ScrollTo(y);
    } else if (Last) {
        m_hasWanted = false;
        m_wantedName.clear();
    }
    if (!m_hasWanted && m_rereading) {
        m_rereading = false;
        PaintPanel->update();
    }
}

void TPageViewer::FinishSlices()
{
    m_slicing = false;
    SetProcessing(false);
    if (!m_sliceErrors.isEmpty()) {
        const QString message = m_sliceErrors.join(u'\n');
        m_sliceErrors.clear();
        ReportSliceError(message);
    }
}

void TPageViewer::ReportSliceError(const QString &Message)
{
    if (OnLoadError)
        OnLoadError(this, Message);
}

} // namespace renderer
