// The browser engine's module: one entry making a view over Qt WebEngine.
// Loaded by the program the first time a page is to be shown in the engine.

#include "platform/web/EngineView.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class TEngineView final : public platform::web::IEngineView
{
public:
    TEngineView(QWidget *Parent, platform::web::IEngineEvents *Events) : m_view(new QWebEngineView(Parent))
    {
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [Events] { Events->EngineLoadStarted(); });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view,
                         [this, Events](bool Ok) { Events->EngineLoadFinished(m_view->url(), Ok); });
        QObject::connect(m_view, &QWebEngineView::renderProcessTerminated, m_view,
                         [Events](QWebEnginePage::RenderProcessTerminationStatus Status, int) {
                             if (Status != QWebEnginePage::NormalTerminationStatus)
                                 Events->EngineFailed();
                         });
    }
    ~TEngineView() override { delete m_view; }

    QWidget *Widget() override { return m_view; }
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
    QWebEngineView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::web::IEngineView *TavrionCreateEngineView(QWidget *Parent,
                                                                             platform::web::IEngineEvents *Events)
{
    return new TEngineView(Parent, Events);
}
