#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

// The embeddable browser of the preview: created hidden, probed for
// availability, navigated to local pages. Without a browser engine in the
// build (or while tests keep it off) no control can be created.
//
// The control is light: the engine itself (a module of its own) is loaded
// and made only when a page is first to be shown, after the window it is in
// has painted what it shows. The engine shows in a window of its own inside
// the control, so that the window around it paints as without it.
namespace platform {

class WebBrowserControl : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    ~WebBrowserControl() override = default;

    // True while a page is loading. Throws std::runtime_error when the engine
    // behind the control is not usable.
    virtual bool Busy() const = 0;
    virtual void Navigate(const QUrl &Url) = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    virtual QUrl LocationURL() const = 0;
    virtual QString LocationName() const = 0; // the page's title
    // Scroll position of the page, kept across refreshes.
    virtual QPoint ScrollPosition() const = 0;
    virtual void SetScrollPosition(const QPoint &Pos) = 0;

Q_SIGNALS:
    void DocumentComplete(const QUrl &Url, bool Ok);
    // The engine stopped working (its render process died); the control is
    // unusable from now on.
    void EngineFailed();
};

// Creates a browser control, or returns nullptr when none can be made.
WebBrowserControl *CreateWebBrowserControl(QWidget *Parent);

// Whether CreateWebBrowserControl may make one. On in the program; tests that
// need the engine switch it on, the others leave it off.
void SetWebBrowserEnabled(bool Enabled);
bool WebBrowserEnabled();

// Whether this build has a browser engine at all (its module is there).
bool WebBrowserAvailable();

// Whether the engine has been loaded into the program.
bool WebEngineLoaded();

// Tests put a maker of controls of their own in place of the engine's (it is
// used whether or not the engine is enabled); an empty function restores the
// engine.
using WebBrowserFactory = std::function<WebBrowserControl *(QWidget *Parent)>;
void SetWebBrowserFactory(WebBrowserFactory Factory);

} // namespace platform
