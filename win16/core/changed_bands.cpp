#include "win16/changed_bands.h"

#include <algorithm>
#include <cstring>

namespace win16::core {

std::span<const Run> RowComparer::Compare(const uint32_t* now, const uint32_t* before, int left, int right) {
    runs_.clear();
    if (right <= left) return runs_;
    // Most rows of a large area are unchanged: one comparison settles them.
    if (std::memcmp(now, before, static_cast<size_t>(right - left) * sizeof(uint32_t)) == 0) return runs_;
    for (int start = left; start < right;) {
        int end = std::min(right, (start / kChangeBlock + 1) * kChangeBlock);
        size_t at = static_cast<size_t>(start - left);
        if (std::memcmp(now + at, before + at, static_cast<size_t>(end - start) * sizeof(uint32_t)) != 0) {
            if (!runs_.empty() && runs_.back().right == start) runs_.back().right = end;
            else runs_.push_back({start, end});
        }
        start = end;
    }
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
