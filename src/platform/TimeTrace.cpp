#include "platform/TimeTrace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace platform {

namespace {

bool g_on = false;
QElapsedTimer g_clock;

double NowMs() { return double(g_clock.nsecsElapsed()) / 1e6; }

// Notes the first paint of each kind of widget and each key, and times what
// windows do with their exposures and repaints, with the share of each kind
// of widget's painting in them.
class WindowTimes : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        const QEvent::Type type = Event->type();
        if (type == QEvent::Paint && Watched->isWidgetType()) {
            const QByteArray kind = Watched->metaObject()->className();
            if (!m_painted.contains(kind)) {
                m_painted.insert(kind);
                std::fprintf(stderr, "tavrion-time %9.1f first paint of %s\n", NowMs(), kind.constData());
            }
            if (m_painting || !m_inside)
                return false;
            // Within a repaint: each kind's share of it.
            const double start = NowMs();
            m_painting = true;
            QCoreApplication::sendEvent(Watched, Event);
            m_painting = false;
            m_shares[kind] += NowMs() - start;
            return true; // handed on above
        }
        if (type == QEvent::KeyPress && qobject_cast<QWindow *>(Watched)) {
            std::fprintf(stderr, "tavrion-time %9.1f key\n", NowMs());
            return false;
        }
        // A window's exposures and the repaints of a top-level widget's
        // window (posted to the widget, or to its window when it is drawn
        // through the GPU), handed on here between two readings of the clock.
        const bool window = Watched->isWindowType() && (type == QEvent::Expose || type == QEvent::UpdateRequest);
        const bool topLevel = type == QEvent::UpdateRequest && Watched->isWidgetType()
                              && static_cast<QWidget *>(Watched)->isWindow();
        if (m_inside || (!window && !topLevel))
            return false;
        const char *what = type == QEvent::Expose ? "exposure" : "repaint";
        const QByteArray name = Watched->objectName().toUtf8();
        const double start = NowMs();
        m_inside = true;
        m_shares.clear();
        QCoreApplication::sendEvent(Watched, Event);
        m_inside = false;
        QByteArray shares;
        for (auto it = m_shares.cbegin(); it != m_shares.cend(); ++it)
            if (it.value() >= 0.1)
                shares += ' ' + it.key() + ' ' + QByteArray::number(it.value(), 'f', 1);
        std::fprintf(stderr, "tavrion-time %9.1f %s of %s (%s) took %.1f ms%s%s\n", start, what, name.constData(),
                     Watched->metaObject()->className(), NowMs() - start, shares.isEmpty() ? "" : "; painting:",
                     shares.constData());
        return true; // handed on above
    }

private:
    bool m_inside = false;   // in a window's exposure or repaint
    bool m_painting = false; // in a widget's paint
    QSet<QByteArray> m_painted;
    QMap<QByteArray, double> m_shares; // milliseconds of painting by kind of widget, in this repaint
};

} // namespace

void StartTimeTrace()
{
    g_clock.start();
    g_on = !qEnvironmentVariableIsEmpty(TimeTraceVariable);
    // The steady clock's reading at the start, to match these times with
    // another program's (bench/startup_probe prints its own).
    if (g_on)
        std::fprintf(stderr, "tavrion-time %9.1f start, steady clock at %lld ns\n", 0.0,
                     (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count());
}

bool TimeTraceOn() { return g_on; }

void TraceTime(const char *What)
{
    if (g_on)
        std::fprintf(stderr, "tavrion-time %9.1f %s\n", NowMs(), What);
}

void WatchWindowTimes(QApplication &App)
{
    if (g_on)
        App.installEventFilter(new WindowTimes(&App));
}

} // namespace platform
