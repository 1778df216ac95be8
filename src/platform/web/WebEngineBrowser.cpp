#include "platform/web/WebEngineBrowser.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <stdexcept>

namespace platform {

WebEngineBrowser::WebEngineBrowser(QWidget *Parent) : WebBrowserControl(Parent)
{
    // The engine draws through its window's GPU surface, which it otherwise
    // asks for when its first page shows: the window is then made again and
    // a window manager forgets its state (maximised) and place. A hidden
    // GPU-drawn child tells the window before its first showing.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        (new QOpenGLWidget(this))->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        Q_EMIT DocumentComplete(m_view->url(), ok);
    });
    connect(m_view, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus) {
                    m_failed = true;
                    m_loading = false;
                    Q_EMIT EngineFailed();
                }
            });
}

bool WebEngineBrowser::Busy() const
{
    if (m_failed || !m_view->page())
        throw std::runtime_error("browser engine not available");
    return m_loading;
}

void WebEngineBrowser::Navigate(const QUrl &Url) { m_view->load(Url); }
void WebEngineBrowser::Refresh() { m_view->reload(); }
void WebEngineBrowser::Stop()
{
    // A stopped control is no longer busy, even before the engine reports
    // the end of the interrupted load.
    m_view->stop();
    m_loading = false;
}
QUrl WebEngineBrowser::LocationURL() const { return m_view->url(); }
QString WebEngineBrowser::LocationName() const { return m_view->title(); }

QPoint WebEngineBrowser::ScrollPosition() const
{
    return m_view->page() ? m_view->page()->scrollPosition().toPoint() : QPoint();
}

void WebEngineBrowser::SetScrollPosition(const QPoint &Pos)
{
    if (m_view->page())
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(Pos.x()).arg(Pos.y()));
}

WebBrowserControl *CreateWebEngineBrowser(QWidget *Parent)
{
    return new WebEngineBrowser(Parent);
}

} // namespace platform
