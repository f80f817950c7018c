// Rectangle arithmetic: right and bottom lie outside the rectangle.
#include <algorithm>

#include "windows.h"

namespace {

// Zero and negative extents both count as empty: {5, 5, 5, 9} is empty although it is 4 high.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

extern "C" {

// Coordinates are narrowed to 16 bits here. OffsetRect and InflateRect store through this
// function, so their sums wrap: 32760 moved by 10 becomes -32766.
void WINAPI SetRect(LPRECT lprc, int nLeft, int nTop, int nRight, int nBottom) {
    if (!lprc) return;
    *lprc = RECT{static_cast<SHORT>(nLeft), static_cast<SHORT>(nTop), static_cast<SHORT>(nRight),
                 static_cast<SHORT>(nBottom)};
}

void WINAPI SetRectEmpty(LPRECT lprc) { SetRect(lprc, 0, 0, 0, 0); }

void WINAPI CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (lprcDst && lprcSrc) *lprcDst = *lprcSrc;
}

BOOL WINAPI IsRectEmpty(LPCRECT lprc) { return !lprc || Empty(*lprc); }

BOOL WINAPI PtInRect(LPCRECT lprc, POINT pt) {
    // With {0, 0, 10, 10} the point (9, 9) is inside and (10, 9) is not, so adjoining rectangles
    // never share a point.
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

void WINAPI OffsetRect(LPRECT lprc, int x, int y) {
    if (lprc) SetRect(lprc, lprc->left + x, lprc->top + y, lprc->right + x, lprc->bottom + y);
}

// Negative amounts shrink. Shrinking {0, 0, 10, 10} by 6 leaves {6, 6, 4, 4}, which Empty accepts
// as empty.
void WINAPI InflateRect(LPRECT lprc, int xAmt, int yAmt) {
    if (lprc) SetRect(lprc, lprc->left - xAmt, lprc->top - yAmt, lprc->right + xAmt, lprc->bottom + yAmt);
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    // The result is built in a local, so the destination may be one of the sources. Rectangles
    // that only touch, such as {0, 0, 10, 10} and {10, 0, 20, 10}, get left = right = 10 and count
    // as empty.
    RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
           std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (Empty(r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

// An empty rectangle adds nothing to the union.
BOOL WINAPI UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    bool empty1 = Empty(*lprcSrc1);
    bool empty2 = Empty(*lprcSrc2);
    if (empty1 && empty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Without this case {0, 0, 0, 0} joined with {50, 50, 60, 60} would stretch to {0, 0, 60, 60}.
    if (empty1 || empty2) {
        *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

// Coordinates are compared, not areas: two empty rectangles at different places are unequal.
BOOL WINAPI EqualRect(LPCRECT lprc1, LPCRECT lprc2) {
    return lprc1 && lprc2 && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
           lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}

}  // extern "C"
