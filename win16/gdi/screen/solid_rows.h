// What GDI knows of the screen's rows between fills: the one colour a fill
// across a whole row left it, and the few stretches drawn into since, the
// only places where the row may hold something else. A later fill of that
// colour then looks at those stretches alone, not at the whole row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/changed_bands.h"
#include "win16/geometry.h"

namespace win16::gdi {

class SolidRows {
public:
    // Beyond this many stretches a row's nearest two merge: a little more to
    // compare, nothing forgotten.
    static constexpr int kMaxStretches = 4;

    // Every row of a screen `height` rows tall, all of `colour`.
    void Reset(int height, uint32_t colour);
    // `area` was drawn into.
    void Drawn(const IRect& area);
    // Pixels [left, right) of row y were drawn into.
    void DrawnRow(int y, int left, int right) {
        if (y < 0 || y >= static_cast<int>(rows_.size()) || left >= right) return;
        Row& row = rows_[static_cast<size_t>(y)];
        if (row.colour) row.Add({left, right});
    }
    // Row y was filled across its whole width with `colour`.
    void Filled(int y, uint32_t colour);
    // Where a fill of `colour` across the whole of row y must look: nothing
    // when the row is known to be that colour, else the stretches drawn into
    // since; null when the row is not known at all.
    std::optional<std::span<const core::Run>> ToCompare(int y, uint32_t colour) const;

private:
    struct Row {
        std::optional<uint32_t> colour;
        // One spare, for the moment between adding a stretch and merging.
        std::array<core::Run, kMaxStretches + 1> stretches{};
        int count = 0;
        void Add(core::Run run);
    };
    std::vector<Row> rows_;
};

}  // namespace win16::gdi
