#pragma once

// What the program asks of the browser engine. The engine lives in a
// module of its own (libtavrion_web, beside the program or in its library
// folder), loaded only when a page is first to be shown in it: the program
// starts without it. Both sides see only this header.

#include <QPoint>
#include <QString>
#include <QUrl>

class QWidget;

namespace platform::web {

// What the engine tells the control that holds it.
class IEngineEvents
{
public:
    virtual void EngineLoadStarted() = 0;
    virtual void EngineLoadFinished(const QUrl &Url, bool Ok) = 0;
    // The engine's render process died: the view is unusable from now on.
    virtual void EngineFailed() = 0;

protected:
    ~IEngineEvents() = default;
};

// One view of the engine, a child of the widget it was made in.
class IEngineView
{
public:
    virtual ~IEngineView() = default; // the view's widget goes with it
    virtual QWidget *Widget() = 0;
    virtual void Load(const QUrl &Url) = 0;
    virtual void Reload() = 0;
    virtual void Stop() = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    virtual bool HasPage() const = 0;
    virtual QPoint ScrollPosition() const = 0;
    virtual void RunJavaScript(const QString &Script) = 0;
};

// The module's one entry: a view made in Parent, telling Events. The
// program makes the GPU context that the engine shares (see
// qt_gl_set_global_share_context) before it loads the module.
using CreateEngineViewFunction = IEngineView *(*)(QWidget *Parent, IEngineEvents *Events);
inline constexpr char CreateEngineViewName[] = "TavrionCreateEngineView";
// The module's base name (the platform adds its prefix and suffix).
inline constexpr char EngineModuleName[] = "tavrion_web";

} // namespace platform::web
