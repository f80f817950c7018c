/*
 * Holds for each row a colour and an ordered list of stretches that may differ from it. Reset and
 * Filled set the colour and empty the list, Drawn adds to the list, and ToCompare reads it for a
 * fill of the same colour. A fill of another colour gets null and learns nothing from the row.
 */
#include "win16/gdi/screen/solid_rows.h"

#include <algorithm>

namespace win16::gdi {

void SolidRows::Reset(int height, uint32_t colour) {
    rows_.assign(static_cast<size_t>(std::max(height, 0)), Row{colour});
}

void SolidRows::Drawn(const IRect& area) {
    int top = std::max(area.top, 0), bottom = std::min(area.bottom, static_cast<int>(rows_.size()));
    for (int y = top; y < bottom; ++y) DrawnRow(y, area.left, area.right);
}

void SolidRows::Filled(int y, uint32_t colour) {
    if (y < 0 || y >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(y)] = Row{colour};
}

std::optional<std::span<const core::Run>> SolidRows::ToCompare(int y, uint32_t colour) const {
    if (y < 0 || y >= static_cast<int>(rows_.size())) return std::nullopt;
    const Row& row = rows_[static_cast<size_t>(y)];
    if (row.colour != colour) return std::nullopt;
    // The span points into the row itself, so it must be used before the row is drawn into or
    // filled again.
    return std::span<const core::Run>(row.stretches.data(), static_cast<size_t>(row.count));
}

void SolidRows::Row::Add(core::Run run) {
    // Kept in order and apart: whatever the new stretch overlaps or touches
    // joins it.
    auto* begin = stretches.data();
    auto* end = begin + count;
    // Adding [8, 22) to [0, 10), [20, 30), [40, 50) starts at the first, passes two and leaves [0,
    // 30), [40, 50).
    auto* first = std::find_if(begin, end, [&](const core::Run& s) { return s.right >= run.left; });
    auto* last = first;
    while (last != end && last->left <= run.right) {
        run.left = std::min(run.left, last->left);
        run.right = std::max(run.right, last->right);
        ++last;
    }
    // first..last are replaced by the one stretch.
    int removed = static_cast<int>(last - first);
    std::move(last, end, first + 1);
    *first = run;
    count += 1 - removed;
    if (count <= kMaxStretches) return;
    // One too many: the two with the smallest gap between them merge.
    int best = 0;
    for (int i = 1; i + 1 < count; ++i)
        if (stretches[i + 1].left - stretches[i].right < stretches[best + 1].left - stretches[best].right) best = i;
    // Of the gaps 6, 2, 20 and 16 the second is smallest, so stretches 1 and 2 become one,
    // covering the gap too.
    stretches[best].right = stretches[best + 1].right;
    std::move(begin + best + 2, begin + count, begin + best + 1);
    --count;
}

}  // namespace win16::gdi
