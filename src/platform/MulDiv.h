#pragma once

// Proportional sizes: Number x Numerator / Denominator through a 64-bit
// product, rounded to the nearest integer with halves away from zero. A zero
// divisor, or a result outside 32 bits, gives -1.
namespace platform {

int MulDiv(int Number, int Numerator, int Denominator);

} // namespace platform
