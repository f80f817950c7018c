#include "win16/gdi/screen/damage.h"

#include <algorithm>

namespace win16::gdi {

DamageList::DamageList(IRect screen)
    : screen_(screen),
      rows_(static_cast<size_t>(std::max(screen.Height(), 0))),
      exact_(rows_.size(), false),
      top_(screen.bottom),
      bottom_(screen.top) {}

void DamageList::Mark(int y, bool exact) {
    exact_[static_cast<size_t>(y - screen_.top)] = exact;
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y + 1);
}

void DamageList::Add(const IRect& r) {
    IRect piece = r.Intersect(screen_);
    for (int y = piece.top; y < piece.bottom; ++y) AddRun(y, piece.left, piece.right);
}

void DamageList::AddRun(int y, int left, int right) {
    if (y < screen_.top || y >= screen_.bottom) return;
    left = std::max(left, screen_.left);
    right = std::min(right, screen_.right);
    if (left >= right) return;
    Mark(y, false);
    auto& runs = rows_[static_cast<size_t>(y - screen_.top)];
    // Drawing mostly goes left to right: the new run often lies well past
    // the last one.
    if (runs.empty() || left - runs.back().right >= core::kJoinGap) {
        runs.push_back({left, right});
        return;
    }
    // The first run the new one reaches, and every later one it reaches.
    auto first = std::find_if(runs.begin(), runs.end(), [&](const core::Run& s) { return left - s.right < core::kJoinGap; });
    auto last = first;
    core::Run joined{left, right};
    while (last != runs.end() && last->left - joined.right < core::kJoinGap) {
        joined.left = std::min(joined.left, last->left);
        joined.right = std::max(joined.right, last->right);
        ++last;
    }
    if (first == last) {
        runs.insert(first, joined);
        return;
    }
    *first = joined;
    runs.erase(first + 1, last);
}

void DamageList::AddRuns(int y, std::span<const core::Run> runs) {
    if (runs.empty() || y < screen_.top || y >= screen_.bottom) return;
    auto& row = rows_[static_cast<size_t>(y - screen_.top)];
    // Most rows take their first runs of a present this way, in one go.
    if (row.empty() && runs.front().left >= screen_.left && runs.back().right <= screen_.right) {
        row.assign(runs.begin(), runs.end());
        Mark(y, true);
        return;
    }
    for (const core::Run& run : runs) AddRun(y, run.left, run.right);
}

void DamageList::KeepChanged(const ShownRows& shown, const Framebuffer& screen) {
    for (int y = top_; y < bottom_; ++y) {
        auto& runs = rows_[static_cast<size_t>(y - screen_.top)];
        if (runs.empty() || exact_[static_cast<size_t>(y - screen_.top)]) continue;
        ShownPixels before = shown.Shown(y, kept_);
        if (!before) continue;
        const uint8_t* now = screen.IndexRow(y);
        changed_.clear();
        // Outside what was kept nothing was written: only inside can the
        // row differ from what was shown. Between the runs nothing changed
        // either, so the stretch from the first run to the last is compared
        // at once, not run by run.
        const int first = runs.front().left, last = runs.back().right;
        for (const core::Run& k : kept_) {
            int left = std::max(first, k.left), right = std::min(last, k.right);
            if (left >= right) continue;
            auto exact = comparer_.Compare(now + left, before.From(left), left, right);
            changed_.insert(changed_.end(), exact.begin(), exact.end());
        }
        runs.assign(changed_.begin(), changed_.end());
    }
}

std::vector<IRect> DamageList::Take() {
    std::vector<IRect> out;
    // Room for about two rectangles a damaged row at once, rather than
    // growing step by step.
    if (top_ < bottom_) out.reserve(static_cast<size_t>(bottom_ - top_) * 2);
    core::RowRects rects(out);
    for (int y = top_; y < bottom_; ++y) {
        auto& runs = rows_[static_cast<size_t>(y - screen_.top)];
        rects.AddRow(y, runs);
        runs.clear();
    }
    top_ = screen_.bottom;
    bottom_ = screen_.top;
    return out;
}

}  // namespace win16::gdi
