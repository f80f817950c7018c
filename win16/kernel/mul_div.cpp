// MulDiv: KERNEL's arithmetic helper, a product and a quotient through 32
// bits that a 16-bit module cannot do in one step.
#include <cstdint>
#include <cstdlib>

#include "windows.h"

extern "C" {

// Rounds half away from zero; an overflow or a zero divisor gives -32768.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -32768;
    int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    int64_t half = std::llabs(static_cast<long long>(nDenominator)) / 2;
    bool negative = (product < 0) != (nDenominator < 0);
    int64_t quotient = (std::llabs(static_cast<long long>(product)) + half) / std::llabs(static_cast<long long>(nDenominator));
    if (negative) quotient = -quotient;
    if (quotient < -32768 || quotient > 32767) return -32768;
    return static_cast<int>(quotient);
}

}  // extern "C"
