#include "win16/changed_bands.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win16::core {

namespace {

// Where pixels start to differ, or to be alike again, sixteen bytes at a
// time: a row of the screen is mostly alike, its changes short.
template <class Pixel>
int NextDiffering(const Pixel* now, const Pixel* before, int x, int width) {
#if defined(__SSE2__)
    constexpr int kLanes = 16 / static_cast<int>(sizeof(Pixel));
    auto alikeMask = [&](int at) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + at));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    };
    // Two blocks a step: the loop's own work is half of it.
    for (; x + 2 * kLanes <= width; x += 2 * kLanes) {
        unsigned both = alikeMask(x) | alikeMask(x + kLanes) << 16;
        if (both != 0xFFFFFFFF) return x + std::countr_zero(~both) / static_cast<int>(sizeof(Pixel));
    }
    for (; x + kLanes <= width; x += kLanes) {
        unsigned alike = alikeMask(x);
        if (alike != 0xFFFF) return x + std::countr_zero(~alike) / static_cast<int>(sizeof(Pixel));
    }
#endif
    while (x < width && now[x] == before[x]) ++x;
    return x;
}

template <class Pixel>
int NextAlike(const Pixel* now, const Pixel* before, int x, int width) {
#if defined(__SSE2__)
    constexpr int kLanes = 16 / static_cast<int>(sizeof(Pixel));
    for (; x + kLanes <= width; x += kLanes) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + x));
        __m128i same = sizeof(Pixel) == 4 ? _mm_cmpeq_epi32(a, b) : _mm_cmpeq_epi8(a, b);
        unsigned alike = static_cast<unsigned>(_mm_movemask_epi8(same));
        if (alike != 0) return x + std::countr_zero(alike) / static_cast<int>(sizeof(Pixel));
    }
#endif
    while (x < width && now[x] != before[x]) ++x;
    return x;
}

// From this many pixels on, a row is first compared whole.
constexpr int kLongRow = 256;

template <class Pixel>
void FindRuns(const Pixel* now, const Pixel* before, int left, int right, std::vector<Run>& runs) {
    runs.clear();
    const int width = right - left;
    if (width <= 0) return;
    // Most rows of a large area are unchanged: one comparison settles them
    // (the library's, which reads wider than ours).
    if (width >= kLongRow && std::memcmp(now, before, static_cast<size_t>(width) * sizeof(Pixel)) == 0) return;
    for (int x = NextDiffering(now, before, 0, width); x < width; x = NextDiffering(now, before, x, width)) {
        int start = x;
        x = NextAlike(now, before, x, width);
        if (!runs.empty() && left + start - runs.back().right < kJoinGap) runs.back().right = left + x;
        else runs.push_back({left + start, left + x});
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

void BandBuilder::AddRow(int y, std::span<const Run> runs) {
    if (!open_.empty() && y != lastRow_ + 1) Finish();
    lastRow_ = y;
    next_.clear();
    for (const Run& run : runs) {
        IRect band{run.left, y, run.right, y + 1};
        // Every open band this run touches joins it.
        for (auto it = open_.begin(); it != open_.end();) {
            if (it->left < band.right && band.left < it->right) {
                band = {std::min(band.left, it->left), std::min(band.top, it->top), std::max(band.right, it->right), y + 1};
                it = open_.erase(it);
            } else {
                ++it;
            }
        }
        // So does a band this row already made that it now reaches.
        for (auto it = next_.begin(); it != next_.end();) {
            if (it->left < band.right && band.left < it->right) {
                band = band.Union(*it);
                it = next_.erase(it);
            } else {
                ++it;
            }
        }
        next_.push_back(band);
    }
    out_.insert(out_.end(), open_.begin(), open_.end());   // no run of this row reached them
    open_.swap(next_);
}

void BandBuilder::Finish() {
    out_.insert(out_.end(), open_.begin(), open_.end());
    open_.clear();
}

}  // namespace win16::core
