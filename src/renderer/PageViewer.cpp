// The page viewer: properties, loading, layout, scroll bars, painting,
// position and history.

#include "renderer/PageViewer.h"

#include "platform/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <limits>

namespace renderer {

namespace {

// VScrolled takes a change of exactly this size as one step and shifts the pixels on screen
// instead of painting the whole panel.
constexpr int VSmallChange = 16;
constexpr int HSmallChange = 15;

// Restores the cursor and the processing mark however a load ends.
class TLoadGuard
{
public:
    TLoadGuard(bool Hourglass, const std::function<void(bool)> &SetProcessing)
        : m_hourglass(Hourglass), m_set(SetProcessing)
    {
        if (m_hourglass)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set(true);
    }
    ~TLoadGuard()
    {
        // The cursor goes back first, so an OnProcessing handler told of the end already runs
        // without the hourglass.
        if (m_hourglass)
            QGuiApplication::restoreOverrideCursor();
        m_set(false);
    }

private:
    bool m_hourglass;
    // A copy, not a reference: the callers pass a lambda that becomes a temporary std::function,
    // which is gone after the constructor.
    std::function<void(bool)> m_set;
};

// Whether the file looks like a binary file (it holds zero bytes early on).
bool LooksBinary(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only the first 65536 bytes are looked at. A file that cannot be opened counts as not binary
    // here.
    return f.read(65536).contains('\0');
}

} // namespace

TPageViewer::TPageViewer(QWidget *Parent)
    : QWidget(Parent), m_defBackground(ButtonFaceColor()), m_defFontColor(ButtonTextColor())
{
    resize(150, 150);
    setFocusPolicy(Qt::StrongFocus);
    PaintPanel = new TPaintPanel(this);
    PaintPanel->setCursor(Qt::IBeamCursor);
    // PaintPanelArea fills the background of the clip itself.
    PaintPanel->setAutoFillBackground(false);
    VScrollBar = new QScrollBar(Qt::Vertical, this);
    VScrollBar->setSingleStep(VSmallChange);
    VScrollBar->setFocusPolicy(Qt::NoFocus);
    VScrollBar->hide();
    HScrollBar = new QScrollBar(Qt::Horizontal, this);
    HScrollBar->setSingleStep(HSmallChange);
    HScrollBar->setFocusPolicy(Qt::NoFocus);
    HScrollBar->hide();
    ScrollTimer = new QTimer(this);
    ScrollTimer->setInterval(100);
    connect(ScrollTimer, &QTimer::timeout, this, &TPageViewer::AutoScrollTick);
    // Slices of a page read from memory run once the events waiting are
    // handled.
    m_sliceTimer = new QTimer(this);
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &TPageViewer::RunSlice);
    connect(VScrollBar, &QScrollBar::valueChanged, this, &TPageViewer::VScrolled);
    // This signal comes from use of the bar, not from setValue. A reader who scrolls by hand
    // thereby cancels the place the page was still to go to.
    connect(VScrollBar, &QScrollBar::actionTriggered, this, [this](int) {
        m_hasWanted = false;
        setFocus();
    });
    // The horizontal offset is read from the bar at each paint, so a repaint is all that a change
    // needs.
    connect(HScrollBar, &QScrollBar::valueChanged, PaintPanel, qOverload<>(&QWidget::update));

    m_doc.Viewer = this;
    // A page replaced goes a slice at a time between events.
    m_doc.DeferFree = true;
    m_doc.ControlParent = PaintPanel;
    m_doc.ImagesOn = m_viewImages;
    m_doc.ImageCache.SetMaxAge(m_imageCacheCount);
    m_doc.BackColorChanged = [this](TSectionList &List) {
        QPalette p = PaintPanel->palette();
        p.setColor(QPalette::Window, List.BackColor);
        PaintPanel->setPalette(p);
    };
    m_doc.ExpandSourceName = [this](const QString &Src) { return ExpandSourceName(Src); };
    m_doc.ScriptHandler = [this](const QString &Language, const QString &Script) {
        if (OnScript)
            OnScript(this, Language, Script);
    };
    m_doc.SubmitHandler = [this](const QString &Action, const QString &Method, const QStringList &Results) {
        if (!OnFormSubmit)
            return;
        // delivered once the click that submitted has finished
        QPointer<TPageViewer> self(this);
        // The lambda copies its arguments because it runs after this call has returned. By then
        // the viewer may be gone or its handler cleared, so both are tested again.
        QMetaObject::invokeMethod(
            this,
            [self, Action, Method, Results] {
                if (self && self->OnFormSubmit)
                    self->OnFormSubmit(self, Action, Method, Results);
            },
            Qt::QueuedConnection);
    };
    m_doc.SetBackColor(m_defBackground);
    ArrangeScrollBars();
}

TPageViewer::~TPageViewer()
{
    // Whoever listens may be going too: a load stopped now tells nobody.
    OnProcessing = nullptr;
    OnLoadError = nullptr;
    StopLoading();
    ScrollTimer->stop();
    // The document is emptied while PaintPanel still exists; child widgets are deleted only
    // afterwards, by the QWidget destructor.
    m_doc.Clear();
}

// ---------------------------------------------------------------------------
// Properties

void TPageViewer::SetViewImages(bool On)
{
    // While a load runs the new value is dropped, not kept for later. The setters of the default
    // font names and size do the same.
    if (On == m_viewImages || Processing)
        return;
    m_viewImages = On;
    m_doc.ImagesOn = On;
    if (m_doc.Count() == 0)
        return;
    TLoadGuard guard(true, [this](bool P) { SetProcessing(P); });
    m_doc.RefetchPictures();
    m_doc.BackgroundImage();
    // The layout comes after the pictures and the background tile, so that it works with what was
    // just fetched.
    Relayout();
    PaintPanel->update();
}

void TPageViewer::SetDefBackground(const QColor &C)
{
    m_defBackground = C;
    m_doc.SetBackColor(C);
    PaintPanel->update();
}

void TPageViewer::SetBorderStyle(THTMLBorderStyle S)
{
    m_borderStyle = S;
    update();
}

void TPageViewer::SetHistoryMaxCount(int N)
{
    if (N < 0)
        return;
    // Lowering the limit empties the whole history instead of trimming it. AddToHistory removes at
    // most one entry past the limit and relies on the lists not being longer than that already.
    if (N < m_historyMaxCount)
        ClearHistory();
    m_historyMaxCount = N;
}

void TPageViewer::SetDefFontName(const QString &Name)
{
    if (Name.compare(m_defFontName, Qt::CaseInsensitive) == 0 || Processing)
        return;
    m_defFontName = Name;
    // The page's present background is passed, not the default one, so a change of font leaves the
    // page's own colour in place.
    m_doc.ApplyDefaults(m_defFontName, m_defPreFontName, m_doc.BackColor, m_defHotSpotColor, m_defFontColor,
                        m_defFontSize);
    Relayout();
}

void TPageViewer::SetDefPreFontName(const QString &Name)
{
    if (Name.compare(m_defPreFontName, Qt::CaseInsensitive) == 0 || Processing)
        return;
    m_defPreFontName = Name;
    m_doc.ApplyDefaults(m_defFontName, m_defPreFontName, m_doc.BackColor, m_defHotSpotColor, m_defFontColor,
                        m_defFontSize);
    Relayout();
}

void TPageViewer::SetDefFontSize(int Size)
{
    // Raised to 6 before the comparison, so asking for 3 when the size is already 6 does no
    // layout.
    Size = std::max(6, Size);
    if (Size == m_defFontSize || Processing)
        return;
    m_defFontSize = Size;
    m_doc.ApplyDefaults(m_defFontName, m_defPreFontName, m_doc.BackColor, m_defHotSpotColor, m_defFontColor,
                        m_defFontSize);
    Relayout();
}

void TPageViewer::SetDefFontColor(const QColor &C)
{
    m_defFontColor = C;
    PaintPanel->update();
}

void TPageViewer::SetDefHotSpotColor(const QColor &C)
{
    m_defHotSpotColor = C;
    PaintPanel->update();
}

void TPageViewer::SetImageCacheCount(int N)
{
    m_imageCacheCount = std::clamp(N, 0, 20);
    m_doc.ImageCache.SetMaxAge(m_imageCacheCount);
}

void TPageViewer::SetNoSelect(bool On)
{
    m_noSelect = On;
    if (On) {
        m_doc.SelFrom = m_doc.SelTo = -1;
        PaintPanel->update();
    }
}

void TPageViewer::SetScrollBars(TScrollStyle S)
{
    if (S == m_scrollBars)
        return;
    m_scrollBars = S;
    if (Processing)
        return;
    Relayout();
    PaintPanel->update();
}

void TPageViewer::SetProcessing(bool On)
{
    if (On == Processing)
        return;
    // Set before the handler is called, so a load started from inside it finds Processing on and
    // is turned away. Calls that change nothing are not reported.
    Processing = On;
    if (OnProcessing)
        OnProcessing(this, On);
}

// ---------------------------------------------------------------------------
// Loading

void TPageViewer::HideContent()
{
    if (m_contentHidden)
        return;
    m_contentHidden = true;
    // The controls are widgets of their own and would stay on view over the blank panel, which
    // PaintPanelArea leaves at the plain background while the flag is set.
    m_doc.ForEachControl([](TFormControlObj &Control) { Control.Hide(); });
    PaintPanel->update();
}

void TPageViewer::PrepareDocument()
{
    m_contentHidden = false;
    m_rereading = false;
    m_doc.Clear();
    // Each new page ages the cache once. With a limit of 2, a picture that is not taken again is
    // freed as the third page after it loads.
    m_doc.ImageCache.AgeAll();
    m_doc.BitmapRequest = nullptr;
    // The handler is looked up once per load; one set in the middle of a page serves from the next
    // page on.
    if (OnBitmapRequest)
        m_doc.BitmapRequest = [this](const QString &Src, QImage &Bitmap, QColor &Color) {
            OnBitmapRequest(this, Src, Bitmap, Color);
        };
    // Here the default background is passed, unlike in the font setters, so the colour of the page
    // before does not carry over.
    m_doc.ApplyDefaults(m_defFontName, m_defPreFontName, m_defBackground, m_defHotSpotColor, m_defFontColor,
                        m_defFontSize);
    m_names.clear();
    m_droppedNames.clear();
    m_readPoints.clear();
    m_namesMoving.reset();
    CaretIndex = 0;
    SelAnchor = -1;
    LinkUnderMouse.clear();
    TargetUnderMouse.clear();
}

void TPageViewer::TakeParseResult(const TParseResult &R)
{
    PageTitle = R.Title;
    PageBase = R.Base;
    PageBaseTarget = R.BaseTarget;
}

void TPageViewer::LoadDocument(const QString &FullName, int Kind)
{
    TLoadGuard guard(true, [this](bool P) { SetProcessing(P); });
    QString name = FullName;
    QString anchor;
    bool hasAnchor = false;
    // "page.htm#sec2" is split at the first "#" into the file "page.htm" and the anchor "sec2".
    if (const qsizetype hash = name.indexOf(u'#'); hash >= 0) {
        anchor = name.mid(hash + 1);
        name = name.left(hash);
        hasAnchor = true;
    }
    const QFileInfo info(name);
    // The checks come before anything of the old page is touched. LoadFileKeepingHistory relies on
    // this: it takes EInOutError to mean that nothing was loaded.
    if (!info.exists() || info.isDir())
        throw EInOutError(platform::LoadStr(1001) + u'[' + name + u']');
    // a file that cannot be shown leaves the page as it is
    const bool unreadable = Kind == 2 ? renderer::LoadImageFile(name).isNull() : LooksBinary(name);
    if (unreadable)
        throw EInOutError(platform::LoadStr(1003).trimmed() + QStringLiteral(" [") + name + u']');

    const QString expanded = info.absoluteFilePath();
    // Compared before LoadedFile is overwritten, and the scroll position is likewise read before
    // the page is emptied. Both serve the choice of position at the end.
    const bool sameFile = expanded == LoadedFile;
    const int oldScroll = VScrollBar->value();
    m_sliced = false;
    // The page's pictures are found from its folder as it is read.
    BaseName = expanded;
    PrepareDocument();
    // A failure is held back, so that what was read is still laid out, scrolled and shown; it is
    // thrown again at the very end. If both reading and layout fail, the one from reading is
    // reported.
    std::exception_ptr failure;
    try {
        TParseResult r;
        if (Kind == 0) {
            r = ParseDocumentFile(m_doc, m_names, name);
        } else if (Kind == 1) {
            r = ParsePlainTextFile(m_doc, m_names, name);
        } else {
            const QString tag = (QStringLiteral("<img src=\"") + name + QStringLiteral("\">")).left(255);
            r = ParseDocumentText(m_doc, m_names, tag);
        }
        TakeParseResult(r);
    } catch (...) {
        failure = std::current_exception();
    }
    // the page is printed as it was read, whatever becomes of its file
    QByteArray bytes;
    if (Kind == 0) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    // Everything is captured by value, since the function is kept and called after this load has
    // returned.
    m_reparse = [name, Kind, bytes](TSectionList &Doc, TNameList &Names) {
        if (Kind == 0)
            return ParseDocumentBuffer(Doc, Names, bytes.constData(), bytes.size());
        if (Kind == 1)
            return ParsePlainTextFile(Doc, Names, name);
        return ParseDocumentText(Doc, Names, (QStringLiteral("<img src=\"") + name + QStringLiteral("\">")).left(255));
    };
    LoadedFile = expanded;
    LoadedKind = Kind;
    m_doc.BackgroundImage();
    try {
        ArrangeDocument();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Scrolling waits for the layout, because rows have no position before it. An anchor wins; a
    // different file starts at the top left; the same file loaded again goes back to where it was,
    // so 400 stays 400 if the page is still long enough.
    if (hasAnchor) {
        ScrollToName(anchor);
    } else if (!sameFile) {
        ScrollTo(0);
        HScrollBar->setValue(0);
    } else {
        ScrollTo(oldScroll);
    }
    PaintPanel->update();
    if (failure)
        std::rethrow_exception(failure);
}

void TPageViewer::LoadFileKeepingHistory(const QString &FileName, int Kind)
{
    if (Processing)
        return;
    // Taken before the load, which overwrites these members and the position.
    const QString oldFile = LoadedFile;
    const QString oldTitle = PageTitle;
    const int oldKind = LoadedKind;
    const TPagePosition oldPos = Position();
    std::exception_ptr failure;
    try {
        LoadDocument(FileName, Kind);
    } catch (const EInOutError &) {
        throw; // nothing was loaded
    } catch (...) {
        failure = std::current_exception();
    }
    // A page that failed part way is on show, so it enters the history too. Loading the same file
    // as the same kind adds nothing, even with another anchor.
    if (oldFile != LoadedFile || oldKind != LoadedKind)
        AddToHistory(oldFile, oldTitle, oldKind, oldPos);
    if (failure)
        std::rethrow_exception(failure);
}

void TPageViewer::LoadFromFile(const QString &FileName) { LoadFileKeepingHistory(FileName, 0); }

void TPageViewer::LoadTextFile(const QString &FileName) { LoadFileKeepingHistory(FileName, 1); }

void TPageViewer::LoadImageFile(const QString &FileName) { LoadFileKeepingHistory(FileName, 2); }

template <class Parse> void TPageViewer::LoadFromMemory(Parse &&Run)
{
    if (Processing)
        return;
    // No hourglass here, unlike a load from a file.
    TLoadGuard guard(false, [this](bool P) { SetProcessing(P); });
    m_sliced = false;
    BaseName.clear();
    PrepareDocument();
    // An empty name marks a page without a file; AddToHistory makes no entry for such a page.
    LoadedFile.clear();
    TakeParseResult(Run());
    m_doc.BackgroundImage();
    std::exception_ptr failure;
    try {
        ArrangeDocument();
    } catch (...) {
        failure = std::current_exception();
    }
    ScrollTo(0);
    HScrollBar->setValue(0);
    PaintPanel->update();
    if (failure)
        std::rethrow_exception(failure);
}

void TPageViewer::LoadFromBuffer(const char *Buffer, int BufSize)
{
    // Tested here as well as in LoadFromMemory: otherwise m_reparse would be replaced while the
    // old page stays on show, and the two would no longer match.
    if (Processing)
        return;
    // A copy of the bytes, because the caller's buffer may be gone when m_reparse is called.
    const QByteArray bytes(Buffer, Buffer ? std::max(0, BufSize) : 0);
    m_reparse = [bytes](TSectionList &Doc, TNameList &Names) {
        return ParseDocumentBuffer(Doc, Names, bytes.constData(), bytes.size());
    };
    LoadFromMemory([&] { return ParseDocumentBuffer(m_doc, m_names, Buffer, std::max(0, BufSize)); });
}

void TPageViewer::LoadStrings(const QStringList &Strings)
{
    if (Processing)
        return;
    m_reparse = [Strings](TSectionList &Doc, TNameList &Names) { return ParseDocumentStrings(Doc, Names, Strings); };
    LoadFromMemory([&] { return ParseDocumentStrings(m_doc, m_names, Strings); });
}

void TPageViewer::LoadFromStream(QIODevice *Stream)
{
    if (Processing)
        return;
    // the bytes are kept so that the page can be read again for printing
    const QByteArray bytes = Stream ? Stream->readAll() : QByteArray();
    m_reparse = [bytes](TSectionList &Doc, TNameList &Names) {
        // QBuffer wants a QByteArray it may change, while the captured one is const inside the
        // lambda. The copy shares its data until written to, so it costs little.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return ParseDocumentStream(Doc, Names, &buffer);
    };
    LoadFromMemory([&] {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return ParseDocumentStream(m_doc, m_names, &buffer);
    });
}

void TPageViewer::Clear()
{
    StopLoading();
    // If Processing is still on after StopLoading, the call does nothing more and the page stays.
    if (Processing)
        return;
    m_sliced = false;
    m_contentHidden = false;
    m_rereading = false;
    m_source = TTextSource();
    m_rereadText = nullptr;
    BaseName.clear();
    m_doc.Clear();
    m_doc.SetBackColor(m_defBackground);
    m_names.clear();
    m_droppedNames.clear();
    m_readPoints.clear();
    m_namesMoving.reset();
    m_reparse = nullptr;
    PageTitle.clear();
    PageBase.clear();
    PageBaseTarget.clear();
    LoadedFile.clear();
    // Both sizes go to 0 before ArrangeScrollBars, which works out the bars and their ranges from
    // them.
    DocHeight = 0;
    MaxWidth = 0;
    CaretIndex = 0;
    SelAnchor = -1;
    m_doc.SetScrollTop(0);
    VScrollBar->setValue(0);
    HScrollBar->setValue(0);
    VScrollBar->hide();
    HScrollBar->hide();
    ArrangeScrollBars();
    PaintPanel->update();
}

// ---------------------------------------------------------------------------
// Layout and scroll bars

int TPageViewer::LayoutWidth() const
{
    const int border = m_borderStyle == htNone ? 0 : 2;
    const int client = width() - border;
    if (m_scrollBars == ssNone || m_scrollBars == ssHorizontal)
        return client - 20;
    // Room for the vertical bar is set aside even when it is hidden, so its appearing does not
    // change the width and call for another layout. A viewer 800 wide with a border of 2 and a bar
    // of 17 gives 800 - 2 - 17 - 20 = 761.
    return client - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 20;
}

void TPageViewer::ArrangeDocument()
{
    // While this is on, PaintPanelArea draws nothing and VScrolled does not shift old pixels, as
    // rows and heights do not match yet.
    LayingOut = true;
    MaxWidth = 0;
    int curs = 0;
    const int w = LayoutWidth();
    // resizeEvent compares with this to tell a change of width, which needs a layout, from one of
    // height.
    LastWidth = width();
    // a table at fault empties itself: the rest of the page is shown, and
    // the fault reported
    QString fault;
    DocHeight = m_doc.LayOutWhole(0, w, MaxWidth, curs, fault);
    ArrangeScrollBars();
    LayingOut = false;
    // Thrown last, when the scroll bars are arranged and painting is allowed again, so a caller
    // that catches it has a page fit to show.
    if (!fault.isEmpty())
        throw EProcessError(fault);
}

void TPageViewer::Relayout()
{
    if (m_sliced && m_doc.HasDropped()) {
        // What was let go of is laid out anew as it is read again.
        ReadAgain(m_hasWanted ? m_wanted : PlaceAt(VScrollBar->value()), true);
        return;
    }
    if (m_sliced) {
        BeginSlicedLayout(true);
        return;
    }
    // The place is kept as a section and an offset in it, not as pixels from the top, because a
    // new width moves the sections.
    const TPagePosition pos = Position();
    try {
        ArrangeDocument();
    } catch (const EProcessError &) {
        // reported when the page was loaded
    }
    SetPosition(pos);
}

void TPageViewer::ArrangeScrollBars()
{
    const int b = m_borderStyle == htNone ? 0 : 1;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int clientW = width() - 2 * b, clientH = height() - 2 * b;
    const bool vAllowed = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    const bool hAllowed = m_scrollBars == ssHorizontal || m_scrollBars == ssBoth;
    bool vShow = vAllowed && DocHeight > clientH;
    // Each bar takes room from the other. With a client of 300 by 200, a bar of 17, DocHeight 190
    // and MaxWidth 290, the height fits at first; 310 > 300 brings the horizontal bar, and then
    // 190 > 183 brings the vertical one as well.
    bool hShow = hAllowed && MaxWidth + 20 > clientW - (vShow ? bar : 0);
    if (hShow && !vShow)
        vShow = vAllowed && DocHeight > clientH - bar;
    const int panelW = std::max(0, clientW - (vShow ? bar : 0));
    const int panelH = std::max(0, clientH - (hShow ? bar : 0));
    PaintPanel->setGeometry(b, b, panelW, panelH);
    VScrollBar->setGeometry(b + panelW, b, bar, panelH);
    HScrollBar->setGeometry(b, b + panelH, panelW, bar);
    VScrollBar->setVisible(vShow);
    HScrollBar->setVisible(hShow);

    // A new range can change a bar's value and would run VScrolled in the middle of this. With the
    // signals blocked, the document's scroll top and m_lastVScroll are brought up to date by hand
    // below.
    const QSignalBlocker vb(VScrollBar), hb(HScrollBar);
    HScrollBar->setPageStep(std::max(1, panelW - 20));
    HScrollBar->setRange(0, std::max(0, MaxWidth + 20 - panelW));
    VScrollBar->setPageStep(std::max(1, panelH - VSmallChange));
    // The last position puts the end of the page at the panel's bottom: 1000 pixels in a panel of
    // 300 scroll to 700.
    VScrollBar->setRange(0, std::max(0, DocHeight - panelH));
    m_doc.SetScrollTop(VScrollBar->value());
    m_lastVScroll = VScrollBar->value();
}

int TPageViewer::PanelHeight() const { return PaintPanel->height(); }

int TPageViewer::PanelWidth() const { return PaintPanel->width(); }

// A page shorter than the panel makes the inner value negative; the outer max turns it into 0.
int TPageViewer::ClampedTop(int Y) const { return std::max(0, std::min(Y, DocHeight - PanelHeight())); }

bool TPageViewer::ScrollAcross(int Delta)
{
    const int h = HScrollBar->value();
    const int x = std::clamp(h + Delta, 0, std::max(0, HScrollBar->maximum()));
    HScrollBar->setValue(x);
    // False tells the caller that the bar was already at its end, or that Delta was 0.
    return x != h;
}

void TPageViewer::ScrollTo(int Y)
{
    Y = ClampedTop(Y);
    // setValue would cut Y to the bar's maximum, so a maximum that lags behind DocHeight is raised
    // first, without a signal.
    if (VScrollBar->maximum() < Y) {
        const QSignalBlocker b(VScrollBar);
        VScrollBar->setMaximum(Y);
    }
    // Setting a bar to the value it has sends no signal, so VScrolled would not run; its basic
    // work is done here instead.
    if (VScrollBar->value() == Y) {
        m_doc.SetScrollTop(Y);
        m_lastVScroll = Y;
        PaintPanel->update();
        return;
    }
    VScrollBar->setValue(Y);
}

void TPageViewer::VScrolled(int Value)
{
    // The signal carries only the new value, so the old one is remembered to tell how far the page
    // moved.
    const int old = m_lastVScroll;
    m_lastVScroll = Value;
    m_doc.SetScrollTop(Value);
    // Near the end of what is read, the page is read on.
    if (Resting() && Value + PanelHeight() * (1 + ReadAheadScreens) > m_doc.LaidOutHeight())
        ReadOn();
    // From 100 to 116 the panel's pixels move by -16, that is up, and only the strip laid bare is
    // painted. During a layout the old pixels are stale and must not be reused.
    if (std::abs(Value - old) == VSmallChange && !LayingOut)
        PaintPanel->scroll(0, old - Value);
    else
        PaintPanel->update();
    CheckDroppedLater();
}

void TPageViewer::ScrollBy(int Delta) { ScrollTo(VScrollBar->value() + Delta); }

int TPageViewer::VScrollPosition() const { return VScrollBar->value(); }

TPageViewer::TPlace TPageViewer::PlaceAt(int Y) const
{
    int top = 0, index = 0;
    if (!m_doc.SectionAtY(Y, top, index))
        return TPlace();
    // The index is counted in the page as read, not in the list of sections held now; SetPosition
    // turns it back with IndexOfRead.
    return TPlace{m_doc.ReadIndex(index), Y - top};
}

TPagePosition TPageViewer::Position() const
{
    // (a page read again is where it is going back to)
    if (m_rereading && m_hasWanted)
        return m_rereadPosition;
    const TPlace place = PlaceAt(VScrollBar->value());
    // The section goes above bit 16 and the offset below: section 3 at offset 40 is 3 * 65536 + 40
    // = 196648.
    return (TPagePosition(place.Index) << 16) + (TPagePosition(place.Offset) & 0xFFFFu);
}

void TPageViewer::SetPosition(TPagePosition Value)
{
    // A larger index would not survive the cast to int below.
    if ((Value >> 16) > TPagePosition(std::numeric_limits<int>::max()))
        return; // no such section
    const TPlace place{int(Value >> 16), int(Value & 0xFFFFu)};
    if (Loading()) {
        // The place may not be laid out yet: it is taken when it is.
        m_wanted = place;
        m_hasWanted = true;
        TakeWantedPosition(false);
        // If the place was not taken just now, m_hasWanted is still set and more of the page has
        // to be read to reach it.
        if (m_hasWanted)
            ReadOn();
        return;
    }
    const int index = m_doc.IndexOfRead(place.Index);
    if (index < m_doc.Count())
        ScrollTo(AddCoordinates(m_doc.SectionTop(index), place.Offset));
}

bool TPageViewer::ScrollToName(const QString &Name)
{
    QString n = Name;
    if (n.startsWith(u'#'))
        n.remove(0, 1);
    n = n.toUpper();
    auto it = m_names.constFind(n);
    // The iterator is captured by reference, so the same test gives a fresh answer after the name
    // is looked up again below. A name counts as known if it has a row now or had one in a part
    // let go of.
    const auto known = [&] { return (it != m_names.constEnd() && it.value()) || m_droppedNames.contains(n); };
    if (!known() && Resting()) {
        // The name may be in the part not read yet.
        ReadWhole();
        it = m_names.constFind(n);
    }
    if (!known())
        return false;
    HScrollBar->setValue(0);
    if (it == m_names.constEnd() || !it.value()) {
        // Its part was let go of: the page is read again as far as its row,
        // and shown there.
        m_wantedName = n;
        // True is returned although the page may not be there yet; the jump is completed by the
        // rereading.
        ReadAgain(TPlace{0, m_droppedNames.value(n)});
        return true;
    }
    ScrollTo(it.value()->Top);
    return true;
}

int TPageViewer::SelLength() { return m_doc.SelectionLength(); }

void TPageViewer::SetSelLength(int N)
{
    // Only 0 is accepted. It collapses the selection to its start; other lengths are ignored.
    if (N != 0)
        return;
    m_doc.SelTo = m_doc.SelFrom;
    PaintPanel->update();
}

// ---------------------------------------------------------------------------
// History

void TPageViewer::AddToHistory(const QString &OldFile, const QString &OldTitle, int OldKind, TPagePosition OldPosition)
{
    if (m_historyMaxCount <= 0 || LoadedFile.isEmpty())
        return;
    if (OldFile == LoadedFile && OldKind == LoadedKind && OldPosition == Position())
        return;
    if (!History.isEmpty() && !OldFile.isEmpty()) {
        // The entry being left is updated first, so going back returns to the place where the
        // reader was, not where the page first opened.
        History[HistoryCursor] = OldFile;
        TitleHistory[HistoryCursor] = OldTitle;
        PositionHistory[size_t(HistoryCursor)] = {OldPosition, OldKind};
        // Index 0 is the newest page, so the entries before the cursor are those ahead of it. With
        // E, D, C, B and the cursor on C, loading F drops E and D and gives F, C, B. The three
        // lists must change together, as one index serves them all.
        for (int i = 0; i < HistoryCursor; ++i) {
            History.removeFirst();
            TitleHistory.removeFirst();
            PositionHistory.erase(PositionHistory.begin());
        }
    }
    HistoryCursor = 0;
    History.insert(0, LoadedFile);
    TitleHistory.insert(0, PageTitle);
    PositionHistory.insert(PositionHistory.begin(), {Position(), LoadedKind});
    if (History.size() > m_historyMaxCount) {
        History.removeAt(m_historyMaxCount);
        TitleHistory.removeAt(m_historyMaxCount);
        PositionHistory.erase(PositionHistory.begin() + m_historyMaxCount);
    }
    if (OnHistoryChange)
        OnHistoryChange(this);
}

void TPageViewer::ClearHistory()
{
    const bool had = !History.isEmpty();
    History.clear();
    TitleHistory.clear();
    PositionHistory.clear();
    HistoryCursor = 0;
    if (had && OnHistoryChange)
        OnHistoryChange(this);
}

// ---------------------------------------------------------------------------
// Painting

void TPageViewer::PaintPanelArea(QPaintEvent *Event)
{
    if (LayingOut)
        return;
    QPainter p(PaintPanel);
    const QRect clip = Event->rect();
    p.fillRect(clip, m_doc.BackColor);
    if (m_contentHidden || (m_rereading && m_hasWanted))
        return;
    // The tile as read with the page: a paint reads no picture.
    const QImage tile = m_viewImages && !m_doc.ForPrinting ? m_doc.BackgroundTile : QImage();
    if (!tile.isNull() && tile.width() > 0 && tile.height() > 0) {
        // The tiles are tied to the page, not to the panel: scrolled by 130 with a tile 50 high,
        // y0 is -30. For a clip from 100 the loop starts at -30 + 2 * 50 = 70, the last tile edge
        // at or above the clip.
        const int x0 = -(HScrollBar->value() % tile.width());
        const int y0 = -(VScrollBar->value() % tile.height());
        for (int y = y0 + ((clip.top() - y0) / tile.height()) * tile.height(); y <= clip.bottom(); y += tile.height())
            for (int x = x0 + ((clip.left() - x0) / tile.width()) * tile.width(); x <= clip.right(); x += tile.width())
                p.drawImage(x, y, tile);
    }
    DrawDocument(p, clip);
}

void TPageViewer::DrawDocument(QPainter &Canvas, const QRect &Clip)
{
    // The page starts 10 pixels in from the left, which is part of the 20 that LayoutWidth takes
    // off.
    m_doc.PaintAt(Canvas, Clip, 1300, 10 - HScrollBar->value(), 0);
}

void TPageViewer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool visible = m_borderStyle == htSingle || (m_borderStyle == htFocused && hasFocus());
    if (m_borderStyle == htNone)
        return;
    // A border not on view is still drawn, in the window colour, which wipes out a frame left from
    // when the viewer had the focus.
    p.setPen(visible ? ButtonTextColor() : palette().color(QPalette::Window));
    p.drawRect(0, 0, width() - 1, height() - 1);
}

void TPageViewer::resizeEvent(QResizeEvent *)
{
    if (width() != LastWidth && m_doc.Count() > 0) {
        Relayout();
        PaintPanel->update();
    } else {
        ArrangeScrollBars();
    }
    // A panel that grew may reach past the end of the page. Passing the present value through
    // ScrollTo clamps it to the new height.
    if (PanelHeight() > DocHeight)
        ScrollTo(0);
    else
        ScrollTo(VScrollBar->value());
    HScrollBar->setValue(std::min(HScrollBar->value(), HScrollBar->maximum()));
}

void TPageViewer::focusInEvent(QFocusEvent *Event)
{
    QWidget::focusInEvent(Event);
    // The frame depends on the focus when the style is htFocused, so gaining or losing it needs a
    // repaint.
    update();
}

void TPageViewer::focusOutEvent(QFocusEvent *Event)
{
    QWidget::focusOutEvent(Event);
    update();
}

} // namespace renderer
