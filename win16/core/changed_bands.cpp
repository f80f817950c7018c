#include "win16/changed_bands.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win16::core {

namespace {

// Pixels looked at together: a mask of which of them differ settles an
// unchanged stretch at once, and a dithered one without a call per pixel.
constexpr int kMaskPixels = 64;

// Bit i set where pixel `x + i` differs, for `count` (at most 64) pixels.
template <class Pixel>
uint64_t DifferingMask(const Pixel* now, const Pixel* before, int x, int count) {
    uint64_t alike = 0;
    int i = 0;
#if defined(__SSE2__)
    constexpr int kLanes = 16 / static_cast<int>(sizeof(Pixel));
    for (; i + kLanes <= count; i += kLanes) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + x + i));
        uint64_t lanes;
        if constexpr (sizeof(Pixel) == 4)
            lanes = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, b))));
        else
            lanes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
        alike |= lanes << i;
    }
#endif
    for (; i < count; ++i)
        if (now[x + i] == before[x + i]) alike |= uint64_t{1} << i;
    uint64_t all = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return ~alike & all;
}

// From this many pixels on, a row is first compared whole (by the library,
// which reads wider than we do).
constexpr int kLongRow = 256;

template <class Pixel>
void FindRuns(const Pixel* now, const Pixel* before, int left, int right, std::vector<Run>& runs) {
    runs.clear();
    const int width = right - left;
    if (width <= 0) return;
    // Most rows of a large area are unchanged: one comparison settles them.
    if (width >= kLongRow && std::memcmp(now, before, static_cast<size_t>(width) * sizeof(Pixel)) == 0) return;
    for (int x = 0; x < width; x += kMaskPixels) {
        uint64_t differing = DifferingMask(now, before, x, std::min(kMaskPixels, width - x));
        while (differing) {
            int first = std::countr_zero(differing);
            int length = std::countr_one(differing >> first);
            int start = left + x + first, end = start + length;
            // A run that goes on past the mask, or a short gap, joins the one before.
            if (!runs.empty() && start - runs.back().right < kJoinGap) runs.back().right = end;
            else runs.push_back({start, end});
            differing = first + length >= 64 ? 0 : differing & (~uint64_t{0} << (first + length));
        }
    }
}

}  // namespace

std::span<const Run> RowComparer::Compare(const uint32_t* now, const uint32_t* before, int left, int right) {
    FindRuns(now, before, left, right, runs_);
    return runs_;
}

std::span<const Run> RowComparer::Compare(const uint8_t* now, const uint8_t* before, int left, int right) {
    FindRuns(now, before, left, right, runs_);
    return runs_;
}

void RowRects::AddRow(int y, std::span<const Run> runs) {
    next_.clear();
    size_t reach = 0;
    for (const Run& run : runs) {
        // Both lists go left to right, so the search moves on only.
        while (reach < open_.size() && out_[open_[reach]].left < run.left) ++reach;
        if (reach < open_.size()) {
            IRect& above = out_[open_[reach]];
            if (above.left == run.left && above.right == run.right && above.bottom == y) {
                above.bottom = y + 1;
                next_.push_back(open_[reach]);
                continue;
            }
        }
        next_.push_back(out_.size());
        out_.push_back({run.left, y, run.right, y + 1});
    }
    open_.swap(next_);
}

}  // namespace win16::core
