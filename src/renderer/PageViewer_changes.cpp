// The page viewer: a page read from memory, its text changed, read again
// from before the change. What lies before it stays as laid out; reading on
// from there, the reader may meet the reading before at one of its read
// points after the change, in the same state over the same text: the
// sections read before from there on are put back, and the reading goes on
// from the last read point before, without reading the text in between.

#include "renderer/PageViewer.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace renderer {

namespace {

constexpr qsizetype CompareBlock = 32 * 1024;

// The first character at which two texts differ, looked for up to Limit
// (Limit, or the shorter one's length, when they do not differ before).
qsizetype FirstDifference(const TTextSource &A, const TTextSource &B, qsizetype Limit)
{
    const qsizetype n = std::min({A.Length, B.Length, Limit});
    std::vector<QChar> a(size_t(std::min(n, CompareBlock))), b(a.size());
    for (qsizetype from = 0; from < n; from += CompareBlock) {
        const qsizetype length = std::min(n - from, CompareBlock);
        A.Read(from, from + length, a.data());
        B.Read(from, from + length, b.data());
        if (std::memcmp(a.data(), b.data(), size_t(length) * sizeof(QChar)) != 0)
            return from + (std::mismatch(a.begin(), a.begin() + length, b.begin()).first - a.begin());
    }
    return n;
}

// How many characters the two texts end with alike, at most Limit.
qsizetype SameEnd(const TTextSource &A, const TTextSource &B, qsizetype Limit)
{
    const qsizetype n = std::min({A.Length, B.Length, Limit});
    std::vector<QChar> a(size_t(std::min(n, CompareBlock))), b(a.size());
    for (qsizetype done = 0; done < n; done += CompareBlock) {
        const qsizetype length = std::min(n - done, CompareBlock);
        A.Read(A.Length - done - length, A.Length - done, a.data());
        B.Read(B.Length - done - length, B.Length - done, b.data());
        if (std::memcmp(a.data(), b.data(), size_t(length) * sizeof(QChar)) != 0) {
            qsizetype same = 0;
            while (same < length && a[size_t(length - 1 - same)] == b[size_t(length - 1 - same)])
                ++same;
            return done + same;
        }
    }
    return n;
}

// Of read point P, the index of the section it begins with, when that
// section stands by itself (not within sections let go of and joined).
int SectionOf(const TSectionList &Doc, const TReadPoint &P)
{
    const int i = Doc.IndexOfRead(P.Sections);
    return i <= Doc.Count() && Doc.ReadIndex(i) == P.Sections ? i : -1;
}

// The row at which section I starts (or the page's end, where it is not
// laid out).
int RowOf(const TSectionList &Doc, int I)
{
    return I < Doc.ReadyCount() ? Doc.At(I)->Top : Doc.LaidOutHeight();
}

void CollectTextSections(TSectionBase &Section, std::unordered_map<const TSectionBase *, int> &Into, int Index)
{
    ForEachTextSectionOf(Section, [&](TSection &T) { Into.emplace(&T, Index); });
}

} // namespace

bool TPageViewer::ReadChangedText(const TTextSource &Text, const QString &BaseName, std::function<QString()> Reread,
                                  TPagePosition Place)
{
    if (!m_sliced || !m_source.Read || !Text.Read || m_readPoints.empty() || BaseName != this->BaseName
        || (Place >> 16) > TPagePosition(std::numeric_limits<int>::max()))
        return false;
    StopLoading();
    if (Processing)
        return false;
    // The reader may have looked at the character after a read point.
    const qsizetype change = FirstDifference(m_source, Text, m_readPoints.back().Position + 1);
    m_wantedName.clear();
    m_rereadPosition = Place;
    return ReadOnFrom(Text, std::move(Reread), TPlace{int(Place >> 16), int(Place & 0xFFFFu)}, change,
                      std::numeric_limits<int>::max(), true);
}

bool TPageViewer::ReadOnFrom(const TTextSource &Text, std::function<QString()> Reread, TPlace Place, qsizetype Change,
                             int Before, bool Meet)
{
    if (m_namesMoving)
        return false;
    // The last read point before the change (and before section Before)
    // whose sections stand as they were read.
    int index = -1;
    auto point = m_readPoints.end();
    while (point != m_readPoints.begin()) {
        --point;
        if (point->Position < Change && point->Sections <= Before && (index = SectionOf(m_doc, *point)) >= 0)
            break;
    }
    if (index < 0)
        return false;
    const TReadPoint from = *point;
    std::vector<TReadPoint> after(point + 1, m_readPoints.end());
    m_readPoints.erase(point + 1, m_readPoints.end());
    SetProcessing(true);
    m_contentHidden = false;
    m_sliceErrors.clear();
    m_doc.SelFrom = m_doc.SelTo = 0;
    CaretIndex = 0;
    SelAnchor = -1;

    // The read points after the change where the reading may meet the one
    // before: the text from each on is the same, moved by the change. The
    // sections read from the first on are set aside until then, those read
    // from the last on go (the reading would go on from there), and so do
    // the forms made after the read point. A page with maps after the read
    // point is read on in full.
    auto meeting = std::make_unique<TMeeting>();
    meeting->Moved = Text.Length - m_source.Length;
    const qsizetype sameFrom =
        Meet ? m_source.Length - SameEnd(m_source, Text, m_source.Length - Change) : m_source.Length;
    if (m_doc.MapList.size() == size_t(from.Maps))
        for (const TReadPoint &p : after) {
            const int i = SectionOf(m_doc, p);
            if (p.Position >= sameFrom && p.Position < m_source.Length && i >= 0) {
                meeting->Points.push_back(p);
                meeting->Indexes.push_back(i);
                meeting->Tops.push_back(RowOf(m_doc, i));
            }
        }
    const int asideFrom = meeting->Points.empty() ? m_doc.Count() : meeting->Indexes.front();
    const int asideTo = meeting->Points.empty() ? m_doc.Count() : meeting->Indexes.back();
    const int cut = RowOf(m_doc, index), asideTop = RowOf(m_doc, asideFrom), asideBottom = RowOf(m_doc, asideTo);
    auto taken = m_doc.SetAsideFrom(index);
    // (taken: the sections from the read point; those between the first
    // and the last meeting place are kept aside, with their names)
    std::vector<std::unique_ptr<TSectionBase>> gone;
    std::unordered_map<const TSectionBase *, int> asideText, goneText;
    for (int i = 0; i < int(taken.size()); ++i) {
        const int at = index + i;
        CollectTextSections(*taken[size_t(i)], at >= asideFrom && at < asideTo ? asideText : goneText, at);
        (at >= asideFrom && at < asideTo ? meeting->Aside : gone).push_back(std::move(taken[size_t(i)]));
    }
    // Names in the sections set aside go with them; those of the part
    // between the read point and the first meeting place are noted (a
    // meeting is only kept where the new reading has them too).
    for (auto it = m_names.begin(); it != m_names.end();) {
        if (const auto a = asideText.find(it.value()); a != asideText.end()) {
            meeting->Names.push_back({it.key(), it.value(), a->second});
        } else if (const auto g = goneText.find(it.value()); g != goneText.end()) {
            if (g->second < asideFrom)
                meeting->NamesBefore.insert(it.key());
        } else {
            ++it;
            continue;
        }
        it = m_names.erase(it);
    }
    for (auto it = m_droppedNames.begin(); it != m_droppedNames.end();) {
        if (it.value() < cut) {
            ++it;
            continue;
        }
        if (it.value() < asideTop)
            meeting->NamesBefore.insert(it.key());
        else if (it.value() < asideBottom)
            meeting->DroppedNames.push_back({it.key(), it.value()});
        if (const auto named = m_names.find(it.key()); named != m_names.end() && !named.value())
            m_names.erase(named);
        it = m_droppedNames.erase(it);
    }
    m_doc.Release(gone);
    TSectionDrop::Take(std::move(gone));
    if (m_doc.MapList.size() > size_t(from.Maps))
        m_doc.MapList.resize(size_t(from.Maps));
    if (m_doc.Forms.size() > size_t(from.Forms)) {
        if (!meeting->Points.empty())
            std::move(m_doc.Forms.begin() + from.Forms, m_doc.Forms.end(), std::back_inserter(meeting->AsideForms));
        m_doc.Forms.resize(size_t(from.Forms));
    }
    meeting->StartIndex = index;
    meeting->Forms = from.Forms;
    meeting->Maps = from.Maps;
    if (!meeting->Points.empty()) {
        for (const TReadPoint &p : meeting->Points)
            meeting->Reader.At.push_back(p.Position + meeting->Moved);
        meeting->Reader.Met = [this](const TReadPoint &P) { return Meets(P); };
        m_meeting = std::move(meeting);
    }

    // The page stays where it was shown, as high as it was until it is
    // read; nothing shows until it is laid out there.
    m_wanted = Place;
    m_hasWanted = true;
    m_rereading = true;
    m_knownHeight = DocHeight;
    StartFiber(Text, BaseName, std::move(Reread), &from);
    BeginSlicedLayout(true);
    return true;
}

bool TPageViewer::Meets(const TReadPoint &P)
{
    TMeeting &m = *m_meeting;
    const auto at = std::lower_bound(m.Reader.At.begin(), m.Reader.At.end(), P.Position);
    if (at == m.Reader.At.end() || *at != P.Position)
        return false;
    const size_t j = size_t(at - m.Reader.At.begin());
    // (as many forms made between the read point and the place met either
    // way)
    if (!SameReaderState(P, m.Points[j]) || P.Forms != m.Points[j].Forms || P.Maps != m.Maps)
        return false;
    // Every name the part before had first, the new part has too (then
    // the names put back are the ones the page read whole would have).
    QSet<QString> before = m.NamesBefore;
    for (const TMeeting::TName &n : m.Names)
        if (n.Index < m.Indexes[j])
            before.insert(n.Name);
    for (const auto &[name, row] : m.DroppedNames)
        if (row < m.Tops[j])
            before.insert(name);
    if (!before.isEmpty()) {
        std::unordered_set<const TSectionBase *> read;
        for (int i = m.StartIndex; i < m_doc.Count(); ++i)
            ForEachTextSectionOf(*m_doc.At(i), [&read](TSection &T) { read.insert(&T); });
        for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
            if (read.count(it.value()))
                before.remove(it.key());
        // (and those of it let go of already)
        const int top = RowOf(m_doc, m.StartIndex);
        for (auto it = m_droppedNames.cbegin(); it != m_droppedNames.cend(); ++it)
            if (it.value() >= top)
                before.remove(it.key());
        if (!before.isEmpty())
            return false;
    }
    m.Met = int(j);
    m.MetAt = P;
    return true;
}

void TPageViewer::JoinMeeting()
{
    const std::unique_ptr<TMeeting> m = std::move(m_meeting);
    const size_t j = size_t(m->Met);
    const int sections = m->MetAt.Sections - m->Points[j].Sections;
    const int asideFrom = m->Indexes.front();
    // The sections read before from the place met on come back.
    std::vector<std::unique_ptr<TSectionBase>> gone, back;
    for (size_t i = 0; i < m->Aside.size(); ++i)
        (asideFrom + int(i) < m->Indexes[j] ? gone : back).push_back(std::move(m->Aside[i]));
    m_doc.Release(gone);
    TSectionDrop::Take(std::move(gone));
    // Their controls come after those read again in their forms; a form
    // made before the place met is the one read again in its place.
    const int formsMet = m->Points[j].Forms;
    std::unordered_map<const ThtmlForm *, ThtmlForm *> readAgain;
    for (int f = m->Forms; f < formsMet && size_t(f - m->Forms) < m->AsideForms.size() && size_t(f) < m_doc.Forms.size();
         ++f)
        readAgain.emplace(m->AsideForms[size_t(f - m->Forms)].get(), m_doc.Forms[size_t(f)].get());
    std::unordered_set<const TFormControlObj *> controls;
    for (const auto &s : back)
        ForEachTextSectionOf(*s, [&](TSection &T) {
            for (const auto &c : T.ControlObjs) {
                controls.insert(c.get());
                if (const auto f = readAgain.find(c->Form); f != readAgain.end()) {
                    c->Form->RemoveControl(c.get());
                    c->Form = f->second;
                    f->second->AddControl(c.get());
                }
            }
        });
    if (!controls.empty())
        for (const auto &form : m_doc.Forms)
            std::stable_partition(form->Controls.begin(), form->Controls.end(),
                                  [&controls](const TFormControlObj *C) { return !controls.count(C); });
    m_doc.PutBack(back);
    // So do the forms made in the part put back; those made further down
    // go.
    for (int f = formsMet; f < m->Points.back().Forms && size_t(f - m->Forms) < m->AsideForms.size(); ++f)
        m_doc.Forms.push_back(std::move(m->AsideForms[size_t(f - m->Forms)]));
    m->AsideForms.clear();
    for (const TMeeting::TName &n : m->Names)
        if (n.Index >= m->Indexes[j] && !m_names.contains(n.Name))
            m_names.insert(n.Name, const_cast<TSectionBase *>(n.Section));
    // Names in parts let go of move with the part once it is laid out.
    TNamesMoving moving;
    moving.ReadIndex = m->MetAt.Sections;
    moving.OldTop = m->Tops[j];
    for (const auto &[name, row] : m->DroppedNames)
        if (row >= m->Tops[j] && !m_names.contains(name)) {
            moving.Names.push_back({name, row});
            m_names.insert(name, nullptr); // (its row follows)
        }
    if (!moving.Names.empty())
        m_namesMoving = std::move(moving);
    for (size_t i = j; i < m->Points.size(); ++i)
        m_readPoints.push_back(MovedReadPoint(m->Points[i], m->Moved, sections));
    // Read on from the last of them.
    const TReadPoint from = m_readPoints.back();
    StartFiber(m_source, BaseName, m_rereadText, &from);
}

void TPageViewer::DropMeeting()
{
    if (!m_meeting)
        return;
    m_doc.Release(m_meeting->Aside);
    TSectionDrop::Take(std::move(m_meeting->Aside));
    // (their controls have left the forms made after the read point)
    m_meeting.reset();
}

void TPageViewer::MoveNamesWhenLaidOut()
{
    if (!m_namesMoving)
        return;
    const int i = m_doc.IndexOfRead(m_namesMoving->ReadIndex);
    if (i >= m_doc.ReadyCount() || m_doc.ReadIndex(i) != m_namesMoving->ReadIndex)
        return;
    const int moved = m_doc.At(i)->Top - m_namesMoving->OldTop;
    for (const auto &[name, row] : m_namesMoving->Names)
        m_droppedNames.insert(name, row + moved);
    m_namesMoving.reset();
}

} // namespace renderer
