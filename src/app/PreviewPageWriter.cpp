#include "app/PreviewPageWriter.h"

#include <QFile>
#include <QMetaObject>
#include <QThreadPool>

namespace app {

TPreviewPageWriter::TPreviewPageWriter()
    : m_pool(std::make_unique<QThreadPool>()), m_turn(std::make_shared<std::atomic<quint64>>(0)),
      m_pending(std::make_shared<std::atomic<int>>(0))
{
    // One thread: the writes and removals of one file keep their order.
    m_pool->setMaxThreadCount(1);
    m_pool->setObjectName(QStringLiteral("preview pages"));
}

TPreviewPageWriter::~TPreviewPageWriter()
{
    Cancel();
    Wait();
}

void TPreviewPageWriter::Remove(const QString &Path)
{
    if (Path.isEmpty())
        return;
    ++*m_pending;
    m_pool->start([Path, pending = m_pending] {
        QFile::remove(Path);
        --*pending;
    });
}

void TPreviewPageWriter::Write(const QString &Path, std::function<bool(const QString &)> Write, QObject *Context,
                               std::function<void(bool)> Done)
{
    const quint64 turn = ++*m_turn;
    ++*m_pending;
    m_pool->start([turn, turns = m_turn, pending = m_pending, Path, Write = std::move(Write), Context,
                   Done = std::move(Done)] {
        if (turns->load() != turn) {
            --*pending;
            return;
        }
        const bool written = Write(Path);
        if (turns->load() != turn) {
            --*pending;
            return;
        }
        // Context is alive here (see the header); should it go before the
        // posted call runs, the call goes with it.
        QMetaObject::invokeMethod(
            Context,
            [turn, turns, pending, written, Done] {
                if (turns->load() == turn)
                    Done(written);
                --*pending;
            },
            Qt::QueuedConnection);
    });
}

void TPreviewPageWriter::Cancel() { ++*m_turn; }

void TPreviewPageWriter::Wait() { m_pool->waitForDone(); }

} // namespace app
