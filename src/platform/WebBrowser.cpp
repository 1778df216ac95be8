/*
 * Decides which browser control a caller gets: an installed factory comes first, then the engine
 * if it is enabled and its module is found, else null. The switch and the factory are process-wide
 * state, read at each creation.
 */
#include "platform/WebBrowser.h"

namespace platform {

#ifdef TAVRION_HAVE_WEBENGINE
WebBrowserControl *CreateEngineBrowser(QWidget *Parent); // WebBrowser_engine.cpp
bool EngineModuleFound();
bool EngineModuleLoaded();
#endif

namespace {
bool g_enabled = true;
WebBrowserFactory g_factory;
} // namespace

void SetWebBrowserFactory(WebBrowserFactory Factory) { g_factory = std::move(Factory); }

void SetWebBrowserEnabled(bool Enabled) { g_enabled = Enabled; }
bool WebBrowserEnabled() { return g_enabled; }

bool WebBrowserAvailable()
{
#ifdef TAVRION_HAVE_WEBENGINE
    return EngineModuleFound();
#else
    return false;
#endif
}

bool WebEngineLoaded()
{
#ifdef TAVRION_HAVE_WEBENGINE
    return EngineModuleLoaded();
#else
    return false;
#endif
}

WebBrowserControl *CreateWebBrowserControl(QWidget *Parent)
{
    if (g_factory)
        return g_factory(Parent);
    // In a build without the engine WebBrowserAvailable() is false, so the function already ends
    // here.
    if (!g_enabled || !WebBrowserAvailable())
        return nullptr;
#ifdef TAVRION_HAVE_WEBENGINE
    return CreateEngineBrowser(Parent);
#else
    Q_UNUSED(Parent);
    return nullptr;
#endif
}

} // namespace platform
