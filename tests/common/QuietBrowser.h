#pragma once

// A browser control that is there but does nothing: never busy, goes
// nowhere. A test that needs to see what the control is asked derives from
// it and records the calls it looks at.

#include "platform/WebBrowser.h"

#include <QPoint>
#include <QString>
#include <QUrl>

namespace testsupport {

class QuietBrowser : public platform::WebBrowserControl
{
public:
    using platform::WebBrowserControl::WebBrowserControl;
    bool Busy() const override { return false; }
    void Navigate(const QUrl &) override {}
    void Refresh() override {}
    void Stop() override {}
    QUrl LocationURL() const override { return QUrl(); }
    QString LocationName() const override { return QString(); }
    QPoint ScrollPosition() const override { return QPoint(); }
    void SetScrollPosition(const QPoint &) override {}
};

} // namespace testsupport
