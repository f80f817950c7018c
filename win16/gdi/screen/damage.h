// The pixels of the screen drawn into since the backend last presented it,
// kept as runs per row.
#pragma once

#include <span>
#include <vector>

#include "win16/changed_bands.h"
#include "win16/gdi/screen/framebuffer.h"
#include "win16/gdi/screen/shown_rows.h"
#include "win16/geometry.h"

namespace win16::gdi {

class DamageList {
public:
    DamageList() = default;
    explicit DamageList(IRect screen);

    // Every pixel of `r`, clipped to the screen.
    void Add(const IRect& r);
    // Pixels [left, right) of row y, clipped to the screen. Runs of a row
    // that overlap, or lie less than kJoinGap apart, become one.
    void AddRun(int y, int left, int right);
    // Runs of row y, left to right and apart, found by comparing what a
    // drawing writes with what the row held. When they are the row's first
    // damage since the last present they are exactly where it differs from
    // what that present showed, and KeepChanged has nothing to do there.
    void AddRuns(int y, std::span<const core::Run> runs);
    // The damage as rectangles that do not overlap: each row's runs, and
    // successive rows with the same run as one rectangle, top to bottom and
    // left to right. The list is empty afterwards.
    std::vector<IRect> Take();
    // Before taking: each damaged row that `shown` kept as the display shows
    // it keeps only the runs where `screen` differs from it now.
    void KeepChanged(const ShownRows& shown, const Framebuffer& screen);
    bool Empty() const { return top_ >= bottom_; }
    // Row y was damaged since the last present.
    bool Damaged(int y) const {
        return y >= screen_.top && y < screen_.bottom && !rows_[static_cast<size_t>(y - screen_.top)].empty();
    }

private:
    IRect screen_;
    std::vector<std::vector<core::Run>> rows_;   // row y - screen_.top
    // A row's runs are exact: its only damage since the last present came
    // from one comparing drawing (AddRuns into the empty row). Set by every
    // first damage of a row, so nothing need clear it.
    std::vector<bool> exact_;
    void Mark(int y, bool exact);
    int top_ = 0, bottom_ = 0;                    // the rows holding runs lie within
    // KeepChanged's scratch, kept so that its rows allocate nothing.
    core::RowComparer comparer_;
    std::vector<core::Run> changed_, kept_;
};

}  // namespace win16::gdi
