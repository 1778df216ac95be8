/*
 * Reserves room in Qt byte arrays and strings and, where MADV_HUGEPAGE exists, asks the kernel to
 * back large new blocks with huge pages.
 */
#include "platform/LargeBuffer.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

void AdviseLargeBuffer(const void *Data, std::size_t Size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!Data || Size < kLargeBufferBytes)
        return;
    constexpr std::uintptr_t large = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(Data);
    // Rounds inward to 2 MiB boundaries, keeping the advice inside the buffer: 4 MiB starting at 3
    // MiB gives the range 4 to 6 MiB.
    const std::uintptr_t from = (start + large - 1) & ~(large - 1);
    const std::uintptr_t to = (start + Size) & ~(large - 1);
    // Only advice: where it is refused, the buffer works as any other.
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    (void)Data;
    (void)Size;
#endif
}

void ReserveLarge(QByteArray &Buffer, qsizetype Count)
{
    // Taken before reserve changes the capacity; a buffer with enough room is not advised again.
    const bool fresh = Buffer.capacity() < Count;
    Buffer.reserve(Count);
    if (fresh)
        AdviseLargeBuffer(Buffer.constData(), std::size_t(Buffer.capacity()));
}

void ReserveLarge(QString &Buffer, qsizetype Count)
{
    const bool fresh = Buffer.capacity() < Count;
    Buffer.reserve(Count);
    if (fresh)
        AdviseLargeBuffer(Buffer.constData(), std::size_t(Buffer.capacity()) * sizeof(QChar));
}

} // namespace platform
