/*
 * Turns dialog units into pixels with a single rounding rule: MapDialogRect goes through the
 * inline helpers, and they go through MulDiv. The base is a constant, so the result is the same
 * for every dialog.
 */
#include "win16/user/dialogs/dialog_units.h"

#include <cstdint>
#include <cstdlib>

using namespace win16::user::dialogs;

extern "C" {

// Rounds half away from zero; an overflow or a zero divisor gives -32768.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -32768;
    // Widened before multiplying, so the product can't overflow int.
    int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    int64_t half = std::llabs(static_cast<long long>(nDenominator)) / 2;
    bool negative = (product < 0) != (nDenominator < 0);
    // Works on magnitudes and puts the sign back afterwards, since integer division cuts toward
    // zero. For 5 * 6 / 4: (30 + 2) / 4 = 8, and -5 gives -8.
    int64_t quotient = (std::llabs(static_cast<long long>(product)) + half) / std::llabs(static_cast<long long>(nDenominator));
    if (negative) quotient = -quotient;
    if (quotient < -32768 || quotient > 32767) return -32768;
    return static_cast<int>(quotient);
}

DWORD WINAPI GetDialogBaseUnits(void) { return static_cast<DWORD>(MAKELONG(kBaseUnitX, kBaseUnitY)); }

void WINAPI MapDialogRect(HWND hwndDlg, LPRECT lprc) {
    if (!lprc) return;
    // The edges are converted, not the sizes, so rectangles that share an edge still share it
    // afterwards.
    lprc->left = static_cast<SHORT>(UnitsToPixelsX(lprc->left));
    lprc->right = static_cast<SHORT>(UnitsToPixelsX(lprc->right));
    lprc->top = static_cast<SHORT>(UnitsToPixelsY(lprc->top));
    lprc->bottom = static_cast<SHORT>(UnitsToPixelsY(lprc->bottom));
}

}  // extern "C"
