// The browser engine's module: one entry making a view over Qt WebEngine.
// Loaded by the program the first time a page is to be shown in it.
//
// The engine draws through the GPU, and a window holding a GPU-drawn widget
// is put on the screen through the GPU as a whole: every repaint of it,
// however small, is composed again (in software, on a machine without a
// graphics card). The view therefore lives in a window of its own, embedded
// where the program places it: only that window is drawn through the GPU,
// the program's own window keeps painting as before.

#include "platform/web/EngineView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

namespace {

// A click in the page gives it the keyboard, as in any window. The click
// lands in the engine's own window, which the window manager does not know:
// it keeps the keyboard with the program's window. The container therefore
// takes the focus there, and hands the keys it is given to the page.
class TPageKeys final : public QObject
{
public:
    TPageKeys(QWidget *Container, QWidget *View) : QObject(View), m_container(Container), m_view(View) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == m_container) {
            if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) {
                if (QWidget *target = m_view->focusProxy() ? m_view->focusProxy() : m_view)
                    QCoreApplication::sendEvent(target, Event);
                return true;
            }
            return false;
        }
        if (Event->type() == QEvent::MouseButtonPress)
            m_container->setFocus(Qt::MouseFocusReason);
        return false;
    }

private:
    QWidget *m_container;
    QWidget *m_view;
};

// The engine's pop-ups (its context menu, a list's drop-down, a page's
// message box or file chooser, a tool tip) are made as windows of the widget
// they come from, and a window stays above the window of its parent. The
// view's own window is embedded in the program's, so it can be no such
// window: a pop-up of the view is handed to the container before its window
// is made, and stays above the program's window.
class TPopupOwner final : public QObject
{
public:
    TPopupOwner(QWidget *Host, QWidget *Container) : QObject(Container), m_host(Host), m_container(Container)
    {
        qApp->installEventFilter(this);
    }
    ~TPopupOwner() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // A widget becomes a window when its parent or flags are set (a
        // menu is polished before it shows): both come before its window
        // is made.
        if ((Event->type() != QEvent::ParentChange && Event->type() != QEvent::Polish) || !Watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(Watched);
        if (widget == m_host || !widget->isWindow() || widget->testAttribute(Qt::WA_WState_Created))
            return false;
        QWidget *parent = widget->parentWidget();
        if (parent && parent->window() == m_host)
            widget->setParent(m_container, widget->windowFlags());
        return false;
    }

private:
    QWidget *m_host;
    QWidget *m_container;
};

class TEngineView final : public platform::web::IEngineView
{
public:
    TEngineView(QWidget *Parent, platform::web::IEngineEvents *Events)
        : m_host(new QWidget), m_view(new QWebEngineView(m_host))
    {
        m_host->setObjectName(QStringLiteral("EngineWindow"));
        auto *layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        // The window is made GPU-drawn from the start (where the GPU can
        // draw): made raster, it would be made again when the view's first
        // page shows, and lost to the window it is embedded in.
        if (const QOpenGLContext *shared = QOpenGLContext::globalShareContext(); shared && shared->isValid())
            (new QOpenGLWidget(m_host))->hide();
        // Sized by the container from now on, never by its own contents
        // (which it would be at every showing, before the container's next
        // resize).
        m_host->resize(Parent ? Parent->size() : QSize(640, 480));
        m_host->winId();
        m_container = QWidget::createWindowContainer(m_host->windowHandle(), Parent);
        m_container->setFocusPolicy(Qt::ClickFocus);
        new TPopupOwner(m_host, m_container);
        auto *keys = new TPageKeys(m_container, m_view);
        m_container->installEventFilter(keys);
        m_host->windowHandle()->installEventFilter(keys);

        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [Events] { Events->EngineLoadStarted(); });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view,
                         [this, Events](bool Ok) { Events->EngineLoadFinished(m_view->url(), Ok); });
        QObject::connect(m_view, &QWebEngineView::renderProcessTerminated, m_view,
                         [Events](QWebEnginePage::RenderProcessTerminationStatus Status, int) {
                             if (Status != QWebEnginePage::NormalTerminationStatus)
                                 Events->EngineFailed();
                         });
    }
    ~TEngineView() override
    {
        // The window goes with its widget, before the container (which
        // would otherwise destroy the window under the widget).
        delete m_host;
        delete m_container;
    }

    QWidget *Widget() override { return m_container; }
    void Load(const QUrl &Url) override { m_view->load(Url); }
    void Reload() override { m_view->reload(); }
    void Stop() override { m_view->stop(); }
    QUrl Url() const override { return m_view->url(); }
    QString Title() const override { return m_view->title(); }
    bool HasPage() const override { return m_view->page() != nullptr; }
    QPoint ScrollPosition() const override
    {
        return m_view->page() ? m_view->page()->scrollPosition().toPoint() : QPoint();
    }
    void RunJavaScript(const QString &Script) override
    {
        if (m_view->page())
            m_view->page()->runJavaScript(Script);
    }

private:
    QWidget *m_host;
    QWebEngineView *m_view;
    QWidget *m_container = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::web::IEngineView *TavrionCreateEngineView(QWidget *Parent,
                                                                             platform::web::IEngineEvents *Events)
{
    return new TEngineView(Parent, Events);
}
