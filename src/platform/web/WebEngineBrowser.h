/*
 * Forwards the browser control's calls to a Qt WebEngine view made as its child, and keeps its
 * busy and failed state from that view's signals.
 */
#pragma once

#include "platform/WebBrowser.h"

class QWebEngineView;

namespace platform {

// The browser control over Qt WebEngine.
class WebEngineBrowser : public WebBrowserControl
{
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWidget *Parent);

    bool Busy() const override;
    void Navigate(const QUrl &Url) override;
    void Refresh() override;
    void Stop() override;
    QUrl LocationURL() const override;
    QString LocationName() const override;
    QPoint ScrollPosition() const override;
    void SetScrollPosition(const QPoint &Pos) override;

    QWebEngineView *View() const { return m_view; }

private:
    QWebEngineView *m_view = nullptr;
    bool m_loading = false;
    // Set when the render process ends abnormally and not cleared again; Busy() then throws.
    bool m_failed = false;
};

} // namespace platform
