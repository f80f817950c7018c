#include "win16/changed_bands.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win16::core {

namespace {

// Pixels are compared 32 at a time into a mask of those that differ: an
// unchanged stretch costs a few instructions a block, and only blocks that
// differ are looked into, bit by bit, without a call per pixel.
constexpr int kBlock = 32;

// Gathers the differing pixels, block by block left to right, into runs.
class RunCollector {
public:
    RunCollector(int left, std::vector<Run>& runs) : left_(left), runs_(runs) { runs_.clear(); }

    // Bit i of `differing` set where pixel x + i differs (x relative to the
    // stretch's start). A dithered block yields one run per joined stretch,
    // not one per differing pixel: a run ends only where kJoinGap alike
    // pixels follow.
    void Add(uint32_t differing, int x) {
        static_assert(kJoinGap == 8, "the gap test below looks 8 pixels ahead");
        uint32_t alike = ~differing;
        alike &= alike >> 1;
        alike &= alike >> 2;
        alike &= alike >> 4;   // bit i: pixels i to i + 7 all alike, within the block
        while (differing) {
            int first = std::countr_zero(differing);
            uint32_t gaps = alike & (~uint32_t{0} << first);
            int end = gaps ? std::countr_zero(gaps) : kBlock - std::countl_zero(differing);
            Segment(x + first, x + end);
            differing = end >= kBlock ? 0 : differing & (~uint32_t{0} << end);
        }
    }
    void Finish() {
        if (open_) runs_.push_back({left_ + start_, left_ + end_});
    }

private:
    // A run that goes on past a block, or a short gap, joins the one before.
    void Segment(int start, int end) {
        if (open_ && start - end_ < kJoinGap) {
            end_ = end;
            return;
        }
        if (open_) runs_.push_back({left_ + start_, left_ + end_});
        open_ = true;
        start_ = start;
        end_ = end;
    }

    int left_;
    std::vector<Run>& runs_;
    bool open_ = false;
    int start_ = 0, end_ = 0;
};

// From this many pixels on, a row is first compared whole (by the library,
// which reads wider than we do): most rows of a large area are unchanged.
constexpr int kLongRow = 256;

// Colours, a bitmap's: 4 to a compare, the few left over one by one.
uint32_t DifferingColours(const uint32_t* now, const uint32_t* before, int x, int count) {
    uint32_t differing = 0;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + x + i));
        differing |= (~static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, b)))) & 0xFu) << i;
    }
#endif
    for (; i < count; ++i) differing |= static_cast<uint32_t>(now[x + i] != before[x + i]) << i;
    return differing;
}

void FindColourRuns(const uint32_t* now, const uint32_t* before, int left, int right, std::vector<Run>& runs) {
    RunCollector found(left, runs);
    const int width = right - left;
    if (width <= 0) return;
    if (width >= kLongRow && std::memcmp(now, before, static_cast<size_t>(width) * sizeof(uint32_t)) == 0) return;
    for (int x = 0; x < width; x += kBlock) {
        uint32_t differing = DifferingColours(now, before, x, std::min(kBlock, width - x));
        if (differing) found.Add(differing, x);
    }
    found.Finish();
}

// Palette indices, the screen's. Bit i set where pixel x + i differs, for
// the `count` (1 to 32) pixels from x of a stretch `width` long: two
// 16-byte compares, the last of them ending at the stretch's end so that
// nothing past it is read.
uint32_t DifferingIndices(const uint8_t* now, const uint8_t* before, int x, int count, int width) {
#if defined(__SSE2__)
    auto differing16 = [&](int at) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + at));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + at));
        return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & 0xFFFFu;
    };
    if (count == kBlock) return differing16(x) | differing16(x + 16) << 16;
    if (count > 16) return differing16(x) | (differing16(x + count - 16) >> (kBlock - count)) << 16;
    if (width >= 16) return differing16(x + count - 16) >> (16 - count);
#endif
    uint32_t differing = 0;
    for (int i = 0; i < count; ++i) differing |= static_cast<uint32_t>(now[x + i] != before[x + i]) << i;
    return differing;
}

void FindIndexRuns(const uint8_t* now, const uint8_t* before, int left, int right, std::vector<Run>& runs) {
    RunCollector found(left, runs);
    const int width = right - left;
    if (width <= 0) return;
    if (width >= kLongRow && std::memcmp(now, before, static_cast<size_t>(width)) == 0) return;
    for (int x = 0; x < width; x += kBlock) {
        uint32_t differing = DifferingIndices(now, before, x, std::min(kBlock, width - x), width);
        if (differing) found.Add(differing, x);
    }
    found.Finish();
}

}  // namespace

std::span<const Run> RowComparer::Compare(const uint32_t* now, const uint32_t* before, int left, int right) {
    FindColourRuns(now, before, left, right, runs_);
    return runs_;
}

std::span<const Run> RowComparer::Compare(const uint8_t* now, const uint8_t* before, int left, int right) {
    FindIndexRuns(now, before, left, right, runs_);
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
