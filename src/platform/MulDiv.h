#pragma once

// Scaling of one integer by a ratio of two others, as the old platform's
// MulDiv does it: the product is taken in 64 bits, so that it never
// overflows, and the quotient is rounded to the nearest integer, halves away
// from zero (5 * 1 / 2 gives 3, -5 * 1 / 2 gives -3).
namespace platform {

// Number * Numerator / Denominator, rounded; -1 when Denominator is 0 or
// when the result does not fit in 32 bits.
int MulDiv(int Number, int Numerator, int Denominator);

} // namespace platform
