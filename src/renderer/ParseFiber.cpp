#include "renderer/ParseFiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>

// The address sanitizer is told of each switch of stacks, so that it keeps
// the two apart.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRION_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRION_FIBER_ASAN 1
#endif
#endif
#ifdef TAVRION_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace renderer {

namespace {

// Room enough for the deepest nesting the page reader allows, with the
// sanitizers' larger frames; only the pages touched are ever taken.
constexpr size_t StackSize = 16u << 20;

thread_local TParseFiber *t_current = nullptr;

void StartSwitch(void **FakeStack, const void *Bottom, size_t Size)
{
#ifdef TAVRION_FIBER_ASAN
    __sanitizer_start_switch_fiber(FakeStack, Bottom, Size);
#else
    (void)FakeStack;
    (void)Bottom;
    (void)Size;
#endif
}

void FinishSwitch(void *FakeStack, const void **Bottom, size_t *Size)
{
#ifdef TAVRION_FIBER_ASAN
    __sanitizer_finish_switch_fiber(FakeStack, Bottom, Size);
#else
    (void)FakeStack;
    (void)Bottom;
    (void)Size;
#endif
}

} // namespace

struct TParseFiber::Impl
{
    std::function<void()> Work;
    ucontext_t Caller{};
    ucontext_t Self{};
    void *Stack = nullptr;
    bool Started = false;
    bool Finished = false;
    bool Cancelling = false;
    std::exception_ptr Failure;
    // Where the caller's stack lies, as the sanitizer reports it.
    const void *CallerBottom = nullptr;
    size_t CallerSize = 0;

    static void Entry(unsigned Low, unsigned High)
    {
        auto *fiber = reinterpret_cast<TParseFiber *>((std::uintptr_t(High) << 32) | std::uintptr_t(Low));
        Impl &d = *fiber->d;
        FinishSwitch(nullptr, &d.CallerBottom, &d.CallerSize);
        try {
            d.Work();
        } catch (const TFiberCancelled &) {
        } catch (...) {
            d.Failure = std::current_exception();
        }
        // What the work holds goes now, on its own stack.
        d.Work = nullptr;
        d.Finished = true;
        StartSwitch(nullptr, d.CallerBottom, d.CallerSize);
        setcontext(&d.Caller);
    }
};

TParseFiber::TParseFiber(std::function<void()> Work) : d(std::make_unique<Impl>())
{
    d->Work = std::move(Work);
}

TParseFiber::~TParseFiber()
{
    Cancel();
    if (d->Stack) {
#ifdef TAVRION_FIBER_ASAN
        // The frames the fiber left (its entry never returns) keep their
        // marks in the sanitizer's shadow; memory mapped later at these
        // addresses (a font file, say) must not be taken for them.
        __asan_unpoison_memory_region(d->Stack, StackSize);
#endif
        munmap(d->Stack, StackSize);
    }
}

TParseFiber *TParseFiber::Current() { return t_current; }

bool TParseFiber::Done() const { return d->Finished; }

bool TParseFiber::Cancelled() const { return d->Cancelling; }

std::exception_ptr TParseFiber::Failure() const { return d->Failure; }

bool TParseFiber::Resume()
{
    if (d->Finished)
        return true;
    if (t_current)
        return false; // one fiber at a time, never one inside another
    if (!d->Started) {
        d->Stack = mmap(nullptr, StackSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (d->Stack == MAP_FAILED) {
            d->Stack = nullptr;
            throw std::bad_alloc();
        }
        // A page that may not be touched below the stack: an overflow
        // stops there.
        mprotect(d->Stack, size_t(sysconf(_SC_PAGESIZE)), PROT_NONE);
        getcontext(&d->Self);
        d->Self.uc_stack.ss_sp = d->Stack;
        d->Self.uc_stack.ss_size = StackSize;
        d->Self.uc_link = nullptr;
        const auto self = std::uintptr_t(this);
        makecontext(&d->Self, reinterpret_cast<void (*)()>(&Impl::Entry), 2, unsigned(self & 0xFFFFFFFFu),
                    unsigned(self >> 32));
        d->Started = true;
    }
    t_current = this;
    void *fake = nullptr;
    StartSwitch(&fake, d->Stack, StackSize);
    swapcontext(&d->Caller, &d->Self);
    FinishSwitch(fake, nullptr, nullptr);
    t_current = nullptr;
    return d->Finished;
}

void TParseFiber::Yield()
{
    if (t_current != this || std::current_exception())
        return;
    void *fake = nullptr;
    StartSwitch(&fake, d->CallerBottom, d->CallerSize);
    swapcontext(&d->Self, &d->Caller);
    FinishSwitch(fake, &d->CallerBottom, &d->CallerSize);
    if (d->Cancelling)
        throw TFiberCancelled();
}

void TParseFiber::Cancel()
{
    if (d->Finished)
        return;
    d->Cancelling = true;
    if (!d->Started) {
        d->Work = nullptr;
        d->Finished = true;
        return;
    }
    if (t_current == this)
        return; // from inside: the next Yield throws
    while (!d->Finished)
        if (!Resume())
            if (t_current)
                return; // inside another fiber: it is unwound when resumed
}

} // namespace renderer
