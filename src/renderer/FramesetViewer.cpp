/*
 * Shows a single page or a tree of frames in one widget, and handles its links, history, context
 * menu and printing. A load normally goes through LoadPage, which either refills the frame of a
 * lone page or throws the tree away and builds a new one; Loaded then enters the page in the
 * history. The tree at m_top, the lists of viewers and frames and the frame count belong to one
 * page and are reset together. New loads, clicks and history moves check Processing() first, so
 * that one does not cut into another.
 */
#include "renderer/FramesetViewer.h"

#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/StringTable.h"
#include "renderer/PagePrint.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTimer>

#include <algorithm>

namespace renderer {

namespace {

// Own processing on for the length of a load.
struct TProcessingScope
{
    // Set runs with true here and with false in the destructor, so an early return or an exception
    // cannot leave the flag on.
    explicit TProcessingScope(std::function<void(bool)> Set) : set(std::move(Set)) { set(true); }
    ~TProcessingScope() { set(false); }
    std::function<void(bool)> set;
};

} // namespace

TFramesetViewer::TFramesetViewer(QWidget *Parent) : QWidget(Parent)
{
    resize(150, 150);
    m_defBackground = palette().color(QPalette::Button);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::IBeamCursor);
}

TFramesetViewer::~TFramesetViewer() = default;

// ----- Properties handed to every viewer ------------------------------------------------------

void TFramesetViewer::SetHistoryMaxCount(int N)
{
    // A negative count is ignored. Zero is accepted and switches the history off, since Loaded
    // records nothing below 1.
    if (N < 0)
        return;
    m_historyMaxCount = N;
    // One index serves both lists, so they are emptied together and the index goes back to 0. The
    // page shown stays, but has no entry until another load adds one.
    History.clear();
    m_positionHistory.clear();
    HistoryIndex = 0;
}

void TFramesetViewer::SetDefBackground(const QColor &C)
{
    m_defBackground = C;
    QPalette p = palette();
    p.setColor(QPalette::Window, C);
    setPalette(p);
    setAutoFillBackground(true);
    for (TPageViewer *v : m_viewers)
        v->SetDefBackground(C);
}

void TFramesetViewer::SetDefFontSize(int Size)
{
    m_defFontSize = Size;
    for (TPageViewer *v : m_viewers)
        v->SetDefFontSize(Size);
}

void TFramesetViewer::SetViewImages(bool On)
{
    m_viewImages = On;
    // During a load just the setting is stored; the viewers present are not told of it.
    if (Processing())
        return;
    for (TPageViewer *v : m_viewers)
        v->SetViewImages(On);
}

// ----- Frames and viewers ---------------------------------------------------------------------

void TFramesetViewer::RegisterViewer(TPageViewer *Viewer)
{
    m_viewers.push_back(Viewer);
    Viewer->OnProcessing = [this](QObject *Sender, bool On) { ViewerProcessing(Sender, On); };
    // The sender passed in is ignored: the captured viewer is the one whose target and frame
    // HotSpotClick looks up.
    Viewer->OnHotSpotClick = [this, Viewer](QObject *, const QString &Url, bool &Handled) {
        HotSpotClick(Viewer, Url, Handled);
    };
}

void TFramesetViewer::ForgetViewer(TPageViewer *Viewer)
{
    // Removes the viewer from each place that refers to it. One that LoadPage has already dropped
    // from the list is simply not found.
    std::erase(m_viewers, Viewer);
    std::erase_if(m_processing, [Viewer](const QPointer<QObject> &P) { return !P || P == Viewer; });
    if (m_active == Viewer)
        m_active = nullptr;
}

void TFramesetViewer::RegisterFrame(TFrame *Frame) { m_frames.emplace_back(Frame); }

bool TFramesetViewer::TakeFrameSlot()
{
    // The limit holds for a whole tree, nested sets included if they ask here. LoadPage sets the
    // count back to 0 when it replaces the tree; nothing here lowers it when a single frame goes.
    if (m_framesMade >= TFrameNode::MaxFrames)
        return false;
    ++m_framesMade;
    return true;
}

TFrame *TFramesetViewer::FindFrame(const QString &Name) const
{
    // The first frame registered under the name wins, whatever the case of its letters. Frames
    // already destroyed are skipped, and an unnamed frame does not match even an empty name.
    for (const QPointer<TFrame> &f : m_frames)
        if (f && !f->FrameName.isEmpty() && f->FrameName.compare(Name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

TPageViewer *TFramesetViewer::ActiveViewer() const
{
    // A lone viewer is active without being chosen. With several, the result is the one last
    // chosen, which may be null, so callers have to check it.
    if (m_viewers.size() == 1)
        return m_viewers.front();
    return m_active;
}

// ----- Processing -----------------------------------------------------------------------------

void TFramesetViewer::ViewerProcessing(QObject *Sender, bool On)
{
    // The sender is taken out before it may be added again, so it stands in the list at most once
    // and a single Off ends any number of Ons. Entries of destroyed objects go at the same time.
    std::erase_if(m_processing, [Sender](const QPointer<QObject> &P) { return !P || P == Sender; });
    if (On)
        m_processing.emplace_back(Sender);
}

void TFramesetViewer::ClearProcessingList() { m_processing.clear(); }

// A plain flag and not a count: if two scopes were nested, the end of the inner one would switch
// it off for the outer one too.
void TFramesetViewer::SetOwnProcessing(bool On) { m_ownProcessing = On; }

// ----- Loading --------------------------------------------------------------------------------

void TFramesetViewer::LoadFromFile(const QString &FileName)
{
    if (Processing())
        return;
    QString name = FileName;
    QString dest;
    // The mark stays with the destination: "/docs/a.htm#top" gives the name "/docs/a.htm" and the
    // destination "#top". Follow relies on this when it joins the two again for a load of the
    // whole page.
    if (const qsizetype hash = name.indexOf(u'#'); hash >= 0) {
        dest = name.mid(hash);
        name.truncate(hash);
    }
    const QFileInfo info(name);
    // Thrown before anything is changed, so the page shown and the history stay as they are.
    if (!info.exists() || info.isDir())
        throw EInOutError(platform::LoadStr(1000) + name);
    ClearProcessingList();
    TProcessingScope scope([this](bool On) { SetOwnProcessing(On); });
    const QString expanded = info.absoluteFilePath();
    TPageViewer *single = m_viewers.size() == 1 ? m_viewers.front() : nullptr;
    // Taken before LoadPage replaces the viewer it is read from. With several frames there is no
    // one position to keep, and 0 is stored.
    const TPagePosition oldPosition = single ? single->Position() : 0;
    const QString oldFile = m_currentFile;
    const bool same = !m_currentFile.isEmpty() && expanded.compare(m_currentFile, Qt::CaseInsensitive) == 0;
    LoadPage(expanded, dest, 0, false);
    Loaded(oldFile, oldPosition, same);
}

void TFramesetViewer::LoadFromTextLater(std::function<bool(TTextSource &)> Text, const QString &Name,
                                        std::function<QString()> Reread, std::optional<TPagePosition> Position)
{
    // This also drops a load still waiting, so of several calls in a row the last one counts. It
    // has to come before m_pending is set, or it would throw away the new load.
    StopLoading();
    ClearProcessingList();
    m_pending = std::make_unique<TPendingLoad>(TPendingLoad{std::move(Text), Name, std::move(Reread), Position});
    // The page replaced is not shown any more, even if something paints
    // before the new one is read.
    for (TPageViewer *v : m_viewers)
        v->HideContent();
    // A timer rather than a posted call: what the events waiting ask for
    // (the paint of a key typed meanwhile) comes first.
    if (!m_pendingTimer) {
        m_pendingTimer = new QTimer(this);
        m_pendingTimer->setSingleShot(true);
        m_pendingTimer->setInterval(0);
        connect(m_pendingTimer, &QTimer::timeout, this, &TFramesetViewer::RunPendingLoad);
    }
    m_pendingTimer->start();
}

void TFramesetViewer::RunPendingLoad()
{
    // StopLoading drops the pending load but leaves the timer running, so the timer may fire with
    // nothing to do.
    if (!m_pending)
        return;
    // Moved to a local first: LoadFromSource calls StopLoading, which resets m_pending, while the
    // name and position are still needed here.
    const std::unique_ptr<TPendingLoad> load = std::move(m_pending);
    TTextSource text;
    // Without a text the viewers are emptied, but the current file and the history stay as they
    // were.
    if (!load->Text(text)) {
        for (TPageViewer *v : m_viewers)
            v->Clear();
        return;
    }
    // With a position given, the page is first offered to its present viewer as a changed text. If
    // that is refused, it is loaded in full and the position set afterwards.
    if (load->Position && ReadChangedText(text, load->Name, load->Reread, *load->Position))
        return;
    LoadFromSource(text, load->Name, load->Reread);
    if (load->Position)
        if (TPageViewer *v = ActiveViewer())
            v->SetPosition(*load->Position);
}

bool TFramesetViewer::ReadChangedText(const TTextSource &Text, const QString &Name,
                                      const std::function<QString()> &Reread, TPagePosition Position)
{
    const QString expanded = QFileInfo(Name).absoluteFilePath();
    TFrame *frame = SinglePageFrame();
    // Possible only if the same file is already shown in the one frame. The frame's own source is
    // compared too, as the frame may have moved on while m_currentFile still names the page first
    // loaded.
    if (!frame || m_currentFile.isEmpty() || expanded.compare(m_currentFile, Qt::CaseInsensitive) != 0
        || frame->Source != expanded)
        return false;
    // A text that is a frame set, or that cannot be tested, is left to the full load, which the
    // caller starts on false.
    try {
        if (TestFramesetSource(Text))
            return false;
    } catch (...) {
        return false;
    }
    StopLoading();
    ClearProcessingList();
    if (Processing() || !frame->ReadChangedText(Text, Reread, Position))
        return false;
    // The same state is reset as when LoadPage refills a frame. The history is not touched,
    // because the file is the same.
    m_active = nullptr;
    m_base.clear();
    m_baseTarget.clear();
    frame->Destination.clear();
    m_title = frame->Viewer->PageTitle;
    return true;
}

void TFramesetViewer::LoadFromText(const QString &Text, const QString &Name, std::function<QString()> Reread)
{
    LoadFromSource(TextSourceOf(Text), Name, std::move(Reread));
}

void TFramesetViewer::LoadFromSource(const TTextSource &Text, const QString &Name, std::function<QString()> Reread)
{
    StopLoading();
    ClearProcessingList();
    // Asked after the viewers are stopped and their list is emptied, so an entry left in that list
    // by the old page does not refuse the new one.
    if (Processing())
        return;
    TProcessingScope scope([this](bool On) { SetOwnProcessing(On); });
    const QString expanded = QFileInfo(Name).absoluteFilePath();
    TPageViewer *single = m_viewers.size() == 1 ? m_viewers.front() : nullptr;
    // Read before the viewers are cleared below, as the history needs the place in the old page.
    const TPagePosition oldPosition = single ? single->Position() : 0;
    const QString oldFile = m_currentFile;
    const bool same = !m_currentFile.isEmpty() && expanded.compare(m_currentFile, Qt::CaseInsensitive) == 0;
    // Nothing of the page replaced is kept while the new one is read.
    for (TPageViewer *v : m_viewers)
        v->Clear();
    LoadPage(expanded, QString(), 0, false, &Text, Reread);
    Loaded(oldFile, oldPosition, same);
}

void TFramesetViewer::StopLoading()
{
    // A load that is still waiting counts as loading too, and is dropped with its text source.
    m_pending.reset();
    for (TPageViewer *v : m_viewers)
        v->StopLoading();
}

QString TFramesetViewer::Title() const
{
    // A page read a slice at a time has its title once it is read.
    if (m_title.isEmpty() && m_viewers.size() == 1 && m_top && m_top->Frames.size() == 1)
        return m_viewers.front()->PageTitle;
    return m_title;
}

void TFramesetViewer::Loaded(const QString &OldFile, TPagePosition OldPosition, bool Same)
{
    // Loading the same file again makes no new entry; the place it had is noted in the present
    // one. The index is checked because the list is empty when the history is off or was just
    // reset.
    if (Same) {
        if (HistoryIndex < int(m_positionHistory.size()))
            m_positionHistory[size_t(HistoryIndex)] = OldPosition;
        return;
    }
    if (m_historyMaxCount < 1)
        return;
    // The place in the page being left goes into its own entry, before the entries are shifted
    // below.
    if (!OldFile.isEmpty() && HistoryIndex < History.size())
        m_positionHistory[size_t(HistoryIndex)] = OldPosition;
    // Index 0 is the newest entry, so those before the index are the ones a move forward would
    // reach, and a new page discards them. With C, B, A and B shown (index 1), loading D removes C
    // and gives D, B, A with index 0.
    for (int i = 0; i < HistoryIndex && !History.isEmpty(); ++i) {
        History.removeFirst();
        m_positionHistory.erase(m_positionHistory.begin());
    }
    History.insert(0, m_currentFile);
    m_positionHistory.insert(m_positionHistory.begin(), 0);
    HistoryIndex = 0;
    // The oldest entries go first, from both lists. With a maximum of 2, D, B, A becomes D, B.
    while (History.size() > m_historyMaxCount) {
        History.removeLast();
        m_positionHistory.pop_back();
    }
}

TFrame *TFramesetViewer::SinglePageFrame() const
{
    // Gives the frame only while it directly holds a page. A frame set, or a frame that has since
    // taken a nested set, gives null, and the caller then has to build a new tree.
    if (!m_singlePage || !m_top || m_top->Frames.size() != 1)
        return nullptr;
    auto *frame = dynamic_cast<TFrame *>(m_top->Frames.front());
    return frame && frame->Viewer && !frame->FrameSet ? frame : nullptr;
}

void TFramesetViewer::LoadPage(const QString &Name, const QString &Dest, TPagePosition Position, bool KeepPosition,
                               const TTextSource *Text, const std::function<QString()> &Reread)
{
    bool frameset = false;
    if (Text) {
        // A page in memory is HTML, whatever the file it stands for; its
        // start tells whether it is a frame set.
        try {
            // If the test throws, frameset stays false and the text is shown as an ordinary page.
            frameset = TestFramesetSource(*Text);
        } catch (...) {
        }
        // A page after a page: the frame and its viewer stay, and only the
        // page in them is replaced.
        if (!frameset)
            if (TFrame *frame = SinglePageFrame()) {
                // The viewer is stopped before its text is replaced. The tree, the lists and the
                // frame count remain valid, so none of them is reset on this path.
                frame->Viewer->StopLoading();
                m_active = nullptr;
                m_currentFile = Name;
                m_base.clear();
                m_baseTarget.clear();
                frame->Source = Name;
                frame->Destination.clear();
                frame->LoadText(*Text, Reread);
                m_title = frame->Viewer->PageTitle;
                if (KeepPosition)
                    frame->Viewer->SetPosition(Position);
                return;
            }
    }
    // The old tree goes once nothing of it runs any more.
    for (TPageViewer *v : m_viewers)
        v->StopLoading();
    if (m_top) {
        m_top->hide();
        m_top->deleteLater();
        m_top = nullptr;
    }
    // Emptied here and not left to the deferred deletion: the old viewers still exist for a while,
    // and counted with the new one they would make a single page look like several.
    m_viewers.clear();
    m_frames.clear();
    m_active = nullptr;
    m_framesMade = 0;
    m_currentFile = Name;
    m_title.clear();
    m_base.clear();
    m_baseTarget.clear();

    TFrameNode tree;
    try {
        if (!Text) {
            THtmlTokenizer t;
            t.SetFileSource(Name);
            // The suffix is tested first, so a txt file is taken as a page without its content
            // being examined.
            frameset = QFileInfo(Name).suffix().compare(u"txt", Qt::CaseInsensitive) != 0 && TestFramesetDocument(t);
        }
        if (frameset) {
            const TParseResult r = Text ? ParseFramesetText(tree, Text->Whole(), Name) : ParseFramesetFile(tree, Name);
            m_title = r.Title;
            m_base = r.Base;
            m_baseTarget = r.BaseTarget;
        }
    } catch (...) {
        frameset = false;
    }
    // Also true when parsing a frame set failed, since the file is then shown as one page.
    // SinglePageFrame depends on it.
    m_singlePage = !frameset;
    if (!frameset) {
        // A parse that threw may have left part of a tree, so it starts afresh. A plain page
        // becomes a set with one child, and both kinds are then built the same way.
        tree = TFrameNode{};
        tree.IsSet = true;
        TFrameNode page;
        page.Source = Name;
        page.Destination = Dest;
        tree.Children.push_back(page);
        CompleteSet(tree);
    }
    m_top = new TSubFrameSet(this, nullptr, this);
    m_top->Base = m_base;
    m_top->BaseTarget = m_baseTarget;
    m_top->Build(tree);
    m_top->setGeometry(rect());
    m_top->PlaceChildren();
    m_top->show();
    if (Text && !frameset) {
        // Framed as it will be shown before it reads: the page is laid out
        // once, for its own width.
        if (auto *frame = dynamic_cast<TFrame *>(m_top->Frames.front())) {
            frame->setFrameStyle(QFrame::NoFrame);
            frame->LoadText(*Text, Reread);
        }
    } else {
        m_top->LoadDocuments(0);
    }
    if (!frameset) {
        // Without its border the frame has more room inside, so the viewer is fitted to the
        // contents again. The title may still be empty here if the page is read in slices; Title()
        // then asks the viewer.
        if (auto *frame = dynamic_cast<TFrame *>(m_top->Frames.front()); frame && frame->Viewer) {
            frame->setFrameStyle(QFrame::NoFrame);
            frame->Viewer->setGeometry(frame->contentsRect());
            m_title = frame->Viewer->PageTitle;
        }
    }
    // Done last, when there is a page to scroll. Without an active viewer, as in a new set of
    // several frames, the position is dropped.
    if (KeepPosition)
        if (TPageViewer *v = ActiveViewer())
            v->SetPosition(Position);
}

void TFramesetViewer::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    if (m_top)
        m_top->setGeometry(rect());
}

// ----- Links ----------------------------------------------------------------------------------

QString TFramesetViewer::ExpandLinkName(const QString &Name) const
{
    QString n = UrlToDosPath(TrimBlanks(Name));
    n.replace(u'\\', u'/');
    // A colon in second place marks a path with a drive letter, which is complete already.
    if (n.size() >= 2 && n.at(1) == u':')
        return n;
    if (n.startsWith(u'/'))
        return QDir::cleanPath(n);
    QString base;
    // The page's own base goes before that of the frame set; without either, the folder of the
    // current file is used.
    if (TPageViewer *v = ActiveViewer())
        base = v->PageBase;
    if (base.isEmpty())
        base = m_base;
    if (base.compare(u"DosPath", Qt::CaseInsensitive) == 0)
        return n;
    QString folder;
    if (base.isEmpty()) {
        folder = QFileInfo(m_currentFile).absolutePath();
    } else {
        base = UrlToDosPath(base);
        base.replace(u'\\', u'/');
        // A base ending in a slash is itself the folder, otherwise its last part is cut off:
        // "/docs/lib/x.htm" gives "/docs/lib". With that folder, "../img/a.png" becomes
        // "/docs/img/a.png".
        folder = base.endsWith(u'/') ? base : QFileInfo(base).path();
    }
    return QDir::cleanPath(folder + u'/' + n);
}

void TFramesetViewer::HotSpotClick(TPageViewer *Viewer, const QString &Url, bool &Handled)
{
    // Set even when the click is then dropped because a load is running.
    Handled = true;
    if (Processing())
        return;
    // The link's own target comes first, then the page's base target, then that of the set holding
    // the frame. It is settled now and passed by value, since the viewer may have changed by the
    // time Follow runs.
    QString target = Viewer->TargetUnderMouse;
    if (target.isEmpty())
        target = Viewer->PageBaseTarget;
    if (target.isEmpty())
        if (auto *frame = dynamic_cast<TFrame *>(Viewer->parentWidget()); frame && frame->OwnerSet)
            target = frame->OwnerSet->BaseTarget;
    // Followed once the click is over: the viewer clicked may go.
    QTimer::singleShot(0, this, [this, v = QPointer<TPageViewer>(Viewer), Url, target] { Follow(v, Url, target); });
}

void TFramesetViewer::Follow(QPointer<TPageViewer> Viewer, QString Url, QString Target)
{
    // Between the click and this call the viewer may have been destroyed, which empties the
    // pointer, or another load may have begun.
    if (!Viewer || Processing())
        return;
    auto *frame = dynamic_cast<TFrame *>(Viewer->parentWidget());
    if (!frame)
        return;
    QString name = Url, dest;
    // "b.htm#x" splits into "b.htm" and "#x". A bare "#x" leaves the name empty, which stands for
    // the page already shown.
    if (const qsizetype hash = Url.indexOf(u'#'); hash >= 0) {
        dest = Url.mid(hash);
        name = Url.left(hash);
    }
    if (!name.isEmpty())
        name = Viewer->ExpandSourceName(name);
    const QString t = Target.trimmed();
    TFrame *into = nullptr;
    bool top = false;
    if (t.isEmpty() || t.compare(u"_self", Qt::CaseInsensitive) == 0) {
        into = frame;
    } else if (t.compare(u"_top", Qt::CaseInsensitive) == 0) {
        top = true;
    } else if (t.compare(u"_parent", Qt::CaseInsensitive) == 0) {
        // the frame holding the frame's set, or the whole page
        auto *holder = frame->OwnerSet ? dynamic_cast<TFrame *>(frame->OwnerSet->parentWidget()) : nullptr;
        if (holder)
            into = holder;
        else
            top = true;
    } else {
        into = FindFrame(t);
        if (!into)
            return; // no such frame, no new window
    }
    // A lone page that leads to another file is loaded as a whole, so that the move enters the
    // main history. A jump within the same file stays with the frame.
    if (into == frame && m_viewers.size() == 1 && !name.isEmpty()
        && name.compare(m_currentFile, Qt::CaseInsensitive) != 0)
        top = true;
    if (top) {
        try {
            LoadFromFile((name.isEmpty() ? m_currentFile : name) + dest);
        } catch (const std::exception &e) {
            platform::MessageBox(QString::fromUtf8(e.what()), platform::LoadStr(5000),
                                 platform::MB_OK | platform::MB_ICONSTOP);
        }
        return;
    }
    // Opened only on this path: LoadFromFile above has a scope of its own and checks Processing()
    // before it starts.
    TProcessingScope scope([this](bool On) { SetOwnProcessing(On); });
    into->FrameNavigate(name, dest, true);
}

// ----- History --------------------------------------------------------------------------------

void TFramesetViewer::ShowHistoryEntry(int Index)
{
    if (Index < 0 || Index >= History.size() || Index == HistoryIndex || Processing())
        return;
    // The place is saved under the old index before LoadPage replaces or refills the viewer.
    if (TPageViewer *v = m_viewers.size() == 1 ? m_viewers.front() : nullptr)
        m_positionHistory[size_t(HistoryIndex)] = v->Position();
    const QString name = History.at(Index);
    // If the file is gone, the page and the index stay as they are.
    if (!QFileInfo::exists(name))
        return;
    TProcessingScope scope([this](bool On) { SetOwnProcessing(On); });
    // LoadPage is called without Loaded, so no entry is added or removed and the way forward
    // remains. No text is passed: a page first shown from memory is read from its file here.
    LoadPage(name, QString(), m_positionHistory[size_t(Index)], true);
    HistoryIndex = Index;
}

namespace {

TFrame *FrameOf(TPageViewer *V) { return V ? dynamic_cast<TFrame *>(V->parentWidget()) : nullptr; }

} // namespace

bool TFramesetViewer::CanGoBack() const
{
    // The active frame's own history is asked first. The main history serves only while there is
    // at most one viewer. Older entries have higher indexes, so back means one more.
    const TFrame *f = FrameOf(ActiveViewer());
    if (f && f->FrameHistoryIndex + 1 < f->FrameHistory.size())
        return true;
    return m_viewers.size() <= 1 && HistoryIndex + 1 < History.size();
}

bool TFramesetViewer::CanGoForward() const
{
    const TFrame *f = FrameOf(ActiveViewer());
    if (f && f->FrameHistoryIndex > 0)
        return true;
    return m_viewers.size() <= 1 && HistoryIndex > 0;
}

void TFramesetViewer::GoBack()
{
    // The choice must follow the same order as CanGoBack, or the menu would offer a move that is
    // not made. ShowHistoryEntry checks the range itself.
    TFrame *f = FrameOf(ActiveViewer());
    if (f && f->FrameHistoryIndex + 1 < f->FrameHistory.size())
        f->FrameHistoryMove(f->FrameHistoryIndex + 1);
    else if (m_viewers.size() <= 1)
        ShowHistoryEntry(HistoryIndex + 1);
}

void TFramesetViewer::GoForward()
{
    TFrame *f = FrameOf(ActiveViewer());
    if (f && f->FrameHistoryIndex > 0)
        f->FrameHistoryMove(f->FrameHistoryIndex - 1);
    else if (m_viewers.size() <= 1)
        ShowHistoryEntry(HistoryIndex - 1);
}

void TFramesetViewer::contextMenuEvent(QContextMenuEvent *Event)
{
    // The viewer under the mouse is the one the menu is for.
    QWidget *under = childAt(Event->pos());
    while (under && !dynamic_cast<TPageViewer *>(under))
        under = under->parentWidget();
    // The choice outlasts the menu: later calls of ActiveViewer use it too. A click outside the
    // viewers leaves the earlier choice in place.
    if (auto *v = dynamic_cast<TPageViewer *>(under))
        m_active = v;
    QMenu menu(this);
    QAction *forward = menu.addAction(platform::LoadStr(1004));
    QAction *back = menu.addAction(platform::LoadStr(1005));
    menu.addSeparator();
    QAction *print = menu.addAction(platform::LoadStr(1009));
    // These depend on the active viewer, so they are asked after it was set above.
    forward->setEnabled(CanGoForward());
    back->setEnabled(CanGoBack());
    print->setEnabled(ActiveViewer() != nullptr);
    QAction *chosen = menu.exec(Event->globalPos());
    if (chosen == forward)
        GoForward();
    else if (chosen == back)
        GoBack();
    else if (chosen && chosen == print)
        PrintWithDialog();
}

void TFramesetViewer::Print(QPrinter &Printer, int FromPage, int ToPage)
{
    TPageViewer *v = ActiveViewer();
    if (!v)
        return;
    // Copied at each print, because viewers come and go with their pages while these settings are
    // kept here.
    v->PrintMarginLeft = PrintMarginLeft;
    v->PrintMarginRight = PrintMarginRight;
    v->PrintMarginTop = PrintMarginTop;
    v->PrintMarginBottom = PrintMarginBottom;
    v->OnPrintHeader = OnPrintHeader;
    v->OnPrintFooter = OnPrintFooter;
    v->Print(Printer, FromPage, ToPage);
}

void TFramesetViewer::PrintWithDialog()
{
    if (!ActiveViewer())
        return;
    QPrinter printer;
    if (!platform::ExecutePrintDialog(printer))
        return;
    int from = 1, to = 9999;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        // An end before the start is raised to it: from 4 to 2 prints page 4 alone.
        to = std::max(from, printer.toPage());
    }
    try {
        // Print lets errors through to its caller; started from the menu, they end here in a
        // message.
        Print(printer, from, to);
    } catch (const EPrinter &e) {
        platform::MessageBox(e.Message(), platform::LoadStr(5000), platform::MB_OK | platform::MB_ICONSTOP);
    } catch (const std::exception &e) {
        platform::MessageBox(QString::fromUtf8(e.what()), platform::LoadStr(5000), platform::MB_OK | platform::MB_ICONSTOP);
    }
}

} // namespace renderer
