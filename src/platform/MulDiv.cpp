/*
 * Divides the magnitudes as unsigned 64-bit numbers and puts the sign back at the end, so that
 * halves round alike for both signs: -7 x 1 / 2 gives (14 + 2) / 4 = 4, hence -4.
 */
#include "platform/MulDiv.h"

#include <cstdint>
#include <limits>

namespace platform {

int MulDiv(int Number, int Numerator, int Denominator)
{
    if (Denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t(Number) * std::int64_t(Numerator);
    const bool negative = (product < 0) != (Denominator < 0);
    const std::uint64_t p = product < 0 ? std::uint64_t(0) - std::uint64_t(product) : std::uint64_t(product);
    const std::uint64_t d = Denominator < 0 ? std::uint64_t(0) - std::uint64_t(std::int64_t(Denominator))
                                            : std::uint64_t(Denominator);
    // p < 2^62, so 2p + d cannot overflow
    const std::uint64_t q = (2 * p + d) / (2 * d);
    // A negative result may have one more in magnitude, so that the smallest int can be returned.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<int>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<int>::max());
    if (q > limit)
        return -1;
    return negative ? int(-std::int64_t(q)) : int(q);
}

} // namespace platform
