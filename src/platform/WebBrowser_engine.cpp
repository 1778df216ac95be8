// The browser control over the engine's module: a light control that loads
// the module and makes the engine's view the first time a page is to be
// shown, once the window it is in has painted what it shows; until then it
// keeps the page it was asked for.

#include "platform/WebBrowser.h"

#ifdef TAVRION_HAVE_WEBENGINE

#include "platform/ProgramFolder.h"
#include "platform/TimeTrace.h"
#include "platform/web/EngineView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QHideEvent>
#include <QPalette>
#include <QShowEvent>
#include <QPointer>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <QWindow>

#include <stdexcept>

#ifndef TAVRION_WEB_MODULE_DIR
#define TAVRION_WEB_MODULE_DIR ""
#endif

namespace platform {

namespace {

// Where the module may be: the program folder, the executable's folder, the
// library folder it is installed in.
QString ModulePath()
{
    static const QString path = [] {
        QStringList folders{platform::ProgramFolder(), QCoreApplication::applicationDirPath() + u'/'};
        if (*TAVRION_WEB_MODULE_DIR)
            folders << QStringLiteral(TAVRION_WEB_MODULE_DIR "/");
        for (const QString &folder : folders) {
            const QString file =
                folder + QStringLiteral("lib") + QLatin1String(web::EngineModuleName) + QStringLiteral(".so");
            if (QFileInfo::exists(file))
                return file;
        }
        return QString();
    }();
    return path;
}

bool g_loaded = false;

} // namespace
} // namespace platform

// The context that every GPU-drawn surface of the program shares, which the
// engine needs before its module is loaded; Qt makes it at start when asked
// to, at a cost every start would pay, so it is made here, before the
// engine's first need.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace platform {
namespace {

void SetSharedContext(QOpenGLContext *Context)
{
    Context->setParent(qApp);
    if (QOpenGLContext::globalShareContext() == Context)
        return;
    qt_gl_set_global_share_context(Context);
    TraceTime("shared GPU context: made");
}

// The module's entry, once the module is loaded; never unloaded.
web::CreateEngineViewFunction g_entry = nullptr;
QLibrary *g_library = nullptr;

// What the engine needs before its view can be made, readied once: the
// shared GPU context (the graphics driver loaded and started) and the
// module loaded (the engine's libraries mapped and relocated). Both take
// long, the first much longer on a machine that draws without a GPU: they
// are done on a thread of their own where the platform allows it, so that
// the editor's keys are seen to meanwhile. Ready is called on the UI
// thread once both are done (at once when they are).
class EnginePreparation
{
public:
    static void Run(QObject *Receiver, std::function<void()> Ready)
    {
        static EnginePreparation *preparation = nullptr;
        if (QOpenGLContext::globalShareContext() && g_library) {
            Ready();
            return;
        }
        if (!preparation)
            preparation = new EnginePreparation;
        preparation->m_waiting.append({QPointer<QObject>(Receiver), std::move(Ready)});
        preparation->Start();
    }

private:
    void Start()
    {
        if (m_started)
            return;
        m_started = true;
        const QString path = ModulePath();
        // Asking the platform whether its GPU contexts may be made on
        // another thread would start its graphics driver here: X11's are
        // known to be, the others' are made here as they always were.
        const bool threaded = QGuiApplication::platformName() == QLatin1String("xcb");
        QOpenGLContext *context = nullptr;
        if (!QOpenGLContext::globalShareContext() && !threaded) {
            TraceTime("shared GPU context: making");
            context = new QOpenGLContext;
            context->setFormat(QSurfaceFormat::defaultFormat());
            context->create();
            SetSharedContext(context);
            context = nullptr;
        }
        const bool makeContext = !QOpenGLContext::globalShareContext();
        QThread *mainThread = qApp->thread();
        QThread *worker = QThread::create([this, path, makeContext, mainThread] {
            QOpenGLContext *made = nullptr;
            if (makeContext) {
                TraceTime("shared GPU context: making (beside the editor)");
                made = new QOpenGLContext;
                made->setFormat(QSurfaceFormat::defaultFormat());
                made->create();
                made->moveToThread(mainThread);
                // Shared before the module is loaded: the engine looks for
                // it as it loads.
                qt_gl_set_global_share_context(made);
                TraceTime("shared GPU context: made");
            }
            TraceTime("engine module: loading (beside the editor)");
            auto *library = new QLibrary(path);
            library->load();
            TraceTime("engine module: loaded");
            QMetaObject::invokeMethod(qApp, [this, made, library] { Finish(made, library); }, Qt::QueuedConnection);
        });
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
    }

    void Finish(QOpenGLContext *Context, QLibrary *Library)
    {
        if (Context)
            SetSharedContext(Context);
        g_library = Library;
        g_entry = reinterpret_cast<web::CreateEngineViewFunction>(Library->resolve(web::CreateEngineViewName));
        g_loaded = g_entry != nullptr;
        const auto waiting = std::move(m_waiting);
        m_waiting.clear();
        for (const auto &w : waiting)
            if (w.first)
                w.second();
    }

    bool m_started = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_waiting;
};

// The module's entry, once prepared.
web::CreateEngineViewFunction EngineEntry() { return g_entry; }

class EngineBrowser final : public WebBrowserControl, private web::IEngineEvents
{
public:
    explicit EngineBrowser(QWidget *Parent) : WebBrowserControl(Parent)
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        // White, as a page without a background is, while the engine's
        // window is not there.
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
        setAutoFillBackground(true);
        m_showView.setSingleShot(true);
        m_showView.setInterval(500);
        QObject::connect(&m_showView, &QTimer::timeout, this, [this] { ShowView(); });
    }
    ~EngineBrowser() override { delete m_view; }

    bool Busy() const override
    {
        if (m_failed || (m_view && !m_view->HasPage()))
            throw std::runtime_error("browser engine not available");
        return m_loading || m_hasPending;
    }
    void Navigate(const QUrl &Url) override
    {
        // Busy from the request on, as a control is, not only once the
        // engine says it has started.
        if (m_view) {
            m_hasPending = false;
            m_loading = true;
            m_view->Load(Url);
            if (isVisible())
                ShowView();
            return;
        }
        m_pending = Url;
        m_hasPending = true;
        ScheduleEngine();
    }
    void Refresh() override
    {
        if (m_view)
            m_view->Reload();
    }
    void Stop() override
    {
        // A stopped control is no longer busy, even before the engine
        // reports the end of the interrupted load.
        m_hasPending = false;
        if (m_view)
            m_view->Stop();
        m_loading = false;
    }
    QUrl LocationURL() const override { return m_view ? m_view->Url() : m_hasPending ? m_pending : QUrl(); }
    QString LocationName() const override { return m_view ? m_view->Title() : QString(); }
    QPoint ScrollPosition() const override { return m_view ? m_view->ScrollPosition() : QPoint(); }
    void SetScrollPosition(const QPoint &Pos) override
    {
        if (m_view)
            m_view->RunJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(Pos.x()).arg(Pos.y()));
    }
protected:
    void showEvent(QShowEvent *Event) override
    {
        WebBrowserControl::showEvent(Event);
        ScheduleEngine();
        if (ViewWaits())
            m_showView.start();
    }
    // Hidden with the panel it is in, the engine's window shows again with
    // the next page it is asked for (or after half a second without one),
    // not with the panel: its first frame after showing is drawn through
    // the GPU (in software on a machine without one) and would hold up the
    // paint of the window around it, for a page about to be replaced. A
    // window minimised by the user is not the panel hidden: it comes back as
    // it was.
    void hideEvent(QHideEvent *Event) override
    {
        WebBrowserControl::hideEvent(Event);
        if (!Event->spontaneous() && m_view)
            m_view->Widget()->hide();
    }

private:
    void EngineLoadStarted() override
    {
        TraceTime("engine page: loading");
        m_loading = true;
    }
    void EngineLoadFinished(const QUrl &Url, bool Ok) override
    {
        TraceTime("engine page: loaded");
        m_loading = false;
        Q_EMIT DocumentComplete(Url, Ok);
    }
    void EngineFailed() override
    {
        m_failed = true;
        m_loading = false;
        Q_EMIT WebBrowserControl::EngineFailed();
    }

    // The engine is made once the window has shown what it has: it never
    // holds up the window's first paint.
    void ScheduleEngine()
    {
        if (m_view || m_failed || m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] { MakeEngineWhenPainted(); });
    }
    void MakeEngineWhenPainted()
    {
        QWindow *window = this->window()->windowHandle();
        if (window && this->window()->isVisible() && !window->isExposed()) {
            // Its first paint follows its first exposure.
            if (!m_watcher)
                m_watcher = new ExposeWatcher(window, this);
            return;
        }
        MakeEngine();
    }
    // The engine is made in steps, each of them long (the GPU readied and
    // the module loaded, beside the editor; the view made; its first page
    // begun), with the events that came meanwhile (keys in the editor) seen
    // to between them.
    void MakeEngine()
    {
        if (m_view || m_failed || m_making)
            return;
        m_making = true;
        if (ModulePath().isEmpty()) {
            EndMaking();
            EngineFailed();
            return;
        }
        EnginePreparation::Run(this, [this] {
            if (!EngineEntry()) {
                EndMaking();
                EngineFailed();
                return;
            }
            NextStep([this] {
                m_view = EngineEntry()(this, this);
                TraceTime("engine view: made");
                if (!m_view) {
                    EndMaking();
                    EngineFailed();
                    return;
                }
                m_layout->addWidget(m_view->Widget());
                NextStep([this] {
                    EndMaking();
                    if (m_hasPending) {
                        m_hasPending = false;
                        m_loading = true;
                        m_view->Load(m_pending);
                    }
                    TraceTime("engine page: asked for");
                });
            });
        });
    }
    // The engine's window is hidden only while it waits for its next page.
    bool ViewWaits() const { return m_view && m_view->Widget()->isHidden(); }
    void ShowView()
    {
        m_showView.stop();
        if (ViewWaits())
            m_view->Widget()->show();
    }
    template <typename Step> void NextStep(Step Next) { QTimer::singleShot(0, this, Next); }
    void EndMaking()
    {
        m_making = false;
        m_scheduled = false;
    }

    // Tells the control once its window has been exposed, after the paint
    // that follows.
    class ExposeWatcher : public QObject
    {
    public:
        ExposeWatcher(QWindow *Window, EngineBrowser *Browser) : QObject(Browser), m_browser(Browser)
        {
            Window->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *Watched, QEvent *Event) override
        {
            if (Event->type() == QEvent::Expose && static_cast<QWindow *>(Watched)->isExposed()) {
                Watched->removeEventFilter(this);
                QTimer::singleShot(0, m_browser, [b = m_browser] { b->MakeEngine(); });
                m_browser->m_watcher = nullptr;
                deleteLater();
            }
            return false;
        }

    private:
        EngineBrowser *m_browser;
    };

    QVBoxLayout *m_layout = nullptr;
    web::IEngineView *m_view = nullptr;
    ExposeWatcher *m_watcher = nullptr;
    QUrl m_pending;
    bool m_hasPending = false;
    bool m_loading = false;
    bool m_failed = false;
    bool m_scheduled = false;
    bool m_making = false; // between the steps of MakeEngine
    QTimer m_showView; // shows the engine's window when no page comes
};

} // namespace

bool EngineModuleFound() { return !ModulePath().isEmpty(); }

bool EngineModuleLoaded() { return g_loaded; }

WebBrowserControl *CreateEngineBrowser(QWidget *Parent) { return new EngineBrowser(Parent); }

} // namespace platform

#endif
