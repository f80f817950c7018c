#include "win16/backend/sdl/changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace win16::sdl {

namespace {

// Columns are compared separately, so that changes far apart in the same
// rows (three small images across a wide screen) make small bands, not one
// band as wide as the screen.
constexpr int kColumnWidth = 128;

const uint32_t* ScreenRow(const ScreenView& screen, const IRect& clip, int y) {
    return screen.pixels.data() + static_cast<size_t>(y) * screen.size.width + clip.left;
}

uint32_t* TargetRow(const Framebuffer& target, const IRect& clip, int y) {
    return target.pixels + static_cast<size_t>(y - target.bounds.top) * target.pitch + (clip.left - target.bounds.left);
}

void CopyChangedBands(const ScreenView& screen, const IRect& clip, const Framebuffer& target,
                      std::vector<IRect>& changed) {
    IRect band;   // the open band, target coordinates
    auto closeBand = [&] {
        if (!band.Empty()) changed.push_back(band);
        band = {};
    };
    const size_t width = static_cast<size_t>(clip.Width());
    for (int y = clip.top; y < clip.bottom; ++y) {
        const uint32_t* from = ScreenRow(screen, clip, y);
        uint32_t* to = TargetRow(target, clip, y);
        if (std::memcmp(from, to, width * sizeof(uint32_t)) == 0) {
            closeBand();
            continue;
        }
        size_t first = 0, last = width;
        while (from[first] == to[first]) ++first;
        while (from[last - 1] == to[last - 1]) --last;
        std::memcpy(to + first, from + first, (last - first) * sizeof(uint32_t));
        int left = clip.left - target.bounds.left + static_cast<int>(first);
        int right = clip.left - target.bounds.left + static_cast<int>(last);
        int row = y - target.bounds.top;
        if (band.Empty()) band = {left, row, right, row + 1};
        else band = {std::min(band.left, left), band.top, std::max(band.right, right), row + 1};
    }
    closeBand();
}

// Joins bands of neighbouring columns that span the same rows.
void JoinNeighbours(std::vector<IRect>& rects, size_t from) {
    for (size_t i = from; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size();) {
            IRect& a = rects[i];
            const IRect& b = rects[j];
            if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
                a = a.Union(b);
                rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
}

}  // namespace

void CopyChangedPixels(const ScreenView& screen, const IRect& area, const Framebuffer& target,
                       std::vector<IRect>& changed) {
    IRect clip = area.Intersect(target.bounds).Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    if (clip.Empty()) return;
    size_t first = changed.size();
    // Whole rows first, in memory order: most of a large damaged area is
    // usually unchanged, and one pass over it is all that costs.
    const size_t width = static_cast<size_t>(clip.Width());
    for (int y = clip.top; y < clip.bottom;) {
        if (std::memcmp(ScreenRow(screen, clip, y), TargetRow(target, clip, y), width * 4) == 0) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < clip.bottom && std::memcmp(ScreenRow(screen, clip, end), TargetRow(target, clip, end), width * 4) != 0)
            ++end;
        // Rows y..end all differ somewhere: look at them column by column.
        for (int left = clip.left; left < clip.right;) {
            int right = std::min(clip.right, (left / kColumnWidth + 1) * kColumnWidth);
            CopyChangedBands(screen, {left, y, right, end}, target, changed);
            left = right;
        }
        y = end;
    }
    JoinNeighbours(changed, first);
}

}  // namespace win16::sdl
