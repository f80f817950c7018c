#include "win16/changed_bands.h"

#include <algorithm>
#include <cstring>

namespace win16::core {

namespace {

// Pixels skipped at once where a stretch is alike: one comparison of a long
// stretch, then of a short one, before the pixels one by one.
constexpr int kLongStride = 64;
constexpr int kShortStride = 8;

template <class Pixel>
bool Alike(const Pixel* now, const Pixel* before, int at, int count) {
    return std::memcmp(now + at, before + at, static_cast<size_t>(count) * sizeof(Pixel)) == 0;
}

template <class Pixel>
void FindRuns(const Pixel* now, const Pixel* before, int left, int right, std::vector<Run>& runs) {
    runs.clear();
    const int width = right - left;
    if (width <= 0) return;
    // Most rows of a large area are unchanged: one comparison settles them.
    if (Alike(now, before, 0, width)) return;
    for (int x = 0; x < width;) {
        while (x + kLongStride <= width && Alike(now, before, x, kLongStride)) x += kLongStride;
        while (x + kShortStride <= width && Alike(now, before, x, kShortStride)) x += kShortStride;
        while (x < width && now[x] == before[x]) ++x;
        if (x == width) return;
        int start = x;
        while (x < width && now[x] != before[x]) ++x;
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
