#pragma once

// A piece of work that runs in slices on the caller's own thread, on a
// stack of its own: Resume runs it until it calls Yield (or ends), and the
// next Resume goes on from there. The page viewer reads a large page this
// way, a slice between two events, so that nothing waits for the page to be
// read whole.
//
// Cancel makes the Yield the work is stopped in throw TFiberCancelled: the
// work unwinds (its objects are freed as by any exception) and ends. The
// work's own exceptions are caught at its end and kept in Failure.

#include <exception>
#include <functional>
#include <memory>

namespace renderer {

// Thrown out of Yield when the fiber is cancelled; not a std::exception, so
// that no handler of ordinary errors takes it.
struct TFiberCancelled
{
};

class TParseFiber
{
public:
    explicit TParseFiber(std::function<void()> Work);
    // A fiber that has not ended is cancelled first.
    ~TParseFiber();
    TParseFiber(const TParseFiber &) = delete;
    TParseFiber &operator=(const TParseFiber &) = delete;

    // Runs the work until it yields or ends; true once it has ended. Not
    // to be called from inside a fiber.
    bool Resume();
    bool Done() const;
    // Unwinds the work and ends it; nothing when it has ended.
    void Cancel();
    bool Cancelled() const;
    // What the work raised, when it ended by an exception of its own.
    std::exception_ptr Failure() const;

    // The fiber whose work is running now, or nullptr.
    static TParseFiber *Current();
    // From inside the work: back to the caller of Resume. Throws
    // TFiberCancelled when the fiber is resumed to be cancelled. Inside an
    // exception handler it does nothing (the handler's exception belongs to
    // the thread, not to the fiber).
    void Yield();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace renderer
