#pragma once

// The browser engine's temporary pages, written on a thread of their own so
// that no command waits for the copy of a large page. The writes run one at
// a time, in the order they were asked for; a write asked for later makes
// the ones before it stale: a stale write not yet started is skipped, and
// what one finished reports is dropped.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace app {

class TPreviewPageWriter
{
public:
    TPreviewPageWriter();
    // Waits for the write under way; those not started are dropped.
    ~TPreviewPageWriter();
    TPreviewPageWriter(const TPreviewPageWriter &) = delete;
    TPreviewPageWriter &operator=(const TPreviewPageWriter &) = delete;

    // Deletes the file Path after the writes asked for before.
    void Remove(const QString &Path);
    // Runs Write(Path) on the writing thread unless stale by then, then
    // Done(written) in Context's thread unless the write is stale by then.
    // Every earlier write becomes stale. Context must live until Wait()
    // has returned or the writer is gone (an owner that holds the writer
    // as a member does).
    void Write(const QString &Path, std::function<bool(const QString &Path)> Write, QObject *Context,
               std::function<void(bool Written)> Done);
    // Makes every write asked for stale.
    void Cancel();
    // Returns once every write and removal asked for has run or been
    // skipped (what a write reports may still be on its way).
    void Wait();
    // Whether every write and removal asked for has run or been skipped,
    // and what each reported has been handled.
    bool Idle() const { return m_pending->load() == 0; }

private:
    std::unique_ptr<QThreadPool> m_pool;
    // Counts the writes asked for; a write is stale once it is not the last.
    std::shared_ptr<std::atomic<quint64>> m_turn;
    // Writes and removals asked for and not yet done with.
    std::shared_ptr<std::atomic<int>> m_pending;
};

} // namespace app
