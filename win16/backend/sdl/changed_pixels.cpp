#include "win16/backend/sdl/changed_pixels.h"

#include <cstring>

#include "win16/changed_bands.h"

namespace win16::sdl {

void CopyChangedPixels(const ScreenView& screen, const IRect& area, const Framebuffer& target,
                       std::vector<IRect>& changed) {
    IRect clip = area.Intersect(target.bounds).Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    if (clip.Empty()) return;
    static core::RowComparer comparer;
    std::vector<IRect> bands;   // screen coordinates
    {
        core::BandBuilder builder(bands);
        for (int y = clip.top; y < clip.bottom; ++y) {
            const uint32_t* from = screen.pixels.data() + static_cast<size_t>(y) * screen.size.width;
            uint32_t* to = target.pixels + static_cast<size_t>(y - target.bounds.top) * target.pitch - target.bounds.left;
            auto runs = comparer.Compare(from + clip.left, to + clip.left, clip.left, clip.right);
            for (const core::Run& run : runs)
                std::memcpy(to + run.left, from + run.left, static_cast<size_t>(run.right - run.left) * sizeof(uint32_t));
            builder.AddRow(y, runs);
        }
    }
    for (const IRect& b : bands) changed.push_back(b.Offset(-target.bounds.left, -target.bounds.top));
}

}  // namespace win16::sdl
