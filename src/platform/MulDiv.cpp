#include "platform/MulDiv.h"

#include <cstdint>
#include <limits>

namespace platform {

int MulDiv(int Number, int Numerator, int Denominator)
{
    if (Denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t(Number) * std::int64_t(Numerator);
    const std::int64_t divisor = Denominator;
    std::int64_t quotient = product / divisor;
    const std::int64_t remainder = product % divisor;
    // Rounded away from zero once the remainder is at least half the
    // divisor; both magnitudes fit in 64 bits.
    const std::int64_t r = remainder < 0 ? -remainder : remainder;
    const std::int64_t d = divisor < 0 ? -divisor : divisor;
    if (2 * r >= d && r != 0)
        quotient += (product < 0) == (divisor < 0) ? 1 : -1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return int(quotient);
}

} // namespace platform
