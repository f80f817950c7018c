#include "win16/backend/sdl/changed_pixels.h"

#include <algorithm>
#include <cstring>

#include "win16/changed_bands.h"

namespace win16::sdl {
namespace {

// The exact stretches of [block.left, block.right) where `now` and
// `before` (both indexed by screen x) differ, gaps under kJoinGap joined.
void ExactRuns(const uint32_t* now, const uint32_t* before, core::Run block, std::vector<core::Run>& out) {
    constexpr int kStride = 8;   // pixels skipped at once where all are alike
    for (int x = block.left; x < block.right;) {
        while (x + kStride <= block.right && std::memcmp(now + x, before + x, kStride * sizeof(uint32_t)) == 0)
            x += kStride;
        while (x < block.right && now[x] == before[x]) ++x;
        if (x == block.right) return;
        int left = x;
        while (x < block.right && now[x] != before[x]) ++x;
        if (!out.empty() && left - out.back().right < kJoinGap) out.back().right = x;
        else out.push_back({left, x});
    }
}

// Pieces of successive rows with the same stretch are one piece.
class PieceBuilder {
public:
    explicit PieceBuilder(std::vector<IRect>& out) : out_(out) {}
    void AddRow(int y, const std::vector<core::Run>& runs) {
        next_.clear();
        size_t reach = 0;
        for (const core::Run& run : runs) {
            // Both lists go left to right, so the search moves on only.
            while (reach < open_.size() && out_[open_[reach]].left < run.left) ++reach;
            size_t i = reach;
            if (i < open_.size() && out_[open_[i]].left == run.left && out_[open_[i]].right == run.right &&
                out_[open_[i]].bottom == y) {
                out_[open_[i]].bottom = y + 1;
                next_.push_back(open_[i]);
            } else {
                next_.push_back(out_.size());
                out_.push_back({run.left, y, run.right, y + 1});
            }
        }
        open_.swap(next_);
    }

private:
    std::vector<IRect>& out_;
    std::vector<size_t> open_, next_;
};

}  // namespace

int64_t Patch::Pixels() const {
    int64_t n = 0;
    for (const IRect& p : pieces) n += int64_t(p.Width()) * p.Height();
    return n;
}

void CopyChangedPixels(const ScreenView& screen, const IRect& area, const Framebuffer& target,
                       std::vector<Patch>& changed) {
    IRect clip = area.Intersect(target.bounds).Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    if (clip.Empty()) return;
    static core::RowComparer comparer;
    static std::vector<core::Run> exact;
    std::vector<IRect> bands, pieces;   // screen coordinates
    {
        core::BandBuilder builder(bands);
        PieceBuilder rows(pieces);
        for (int y = clip.top; y < clip.bottom; ++y) {
            const uint32_t* from = screen.pixels.data() + static_cast<size_t>(y) * screen.size.width;
            uint32_t* to = target.pixels + static_cast<size_t>(y - target.bounds.top) * target.pitch - target.bounds.left;
            // Whole blocks settle most of it; only changed blocks are looked at pixel by pixel.
            exact.clear();
            for (const core::Run& block : comparer.Compare(from + clip.left, to + clip.left, clip.left, clip.right))
                ExactRuns(from, to, block, exact);
            for (const core::Run& run : exact)
                std::memcpy(to + run.left, from + run.left, static_cast<size_t>(run.right - run.left) * sizeof(uint32_t));
            builder.AddRow(y, exact);
            rows.AddRow(y, exact);
        }
    }
    // Every piece lies within the one patch its rows joined.
    size_t first = changed.size();
    for (const IRect& b : bands) changed.push_back({b.Offset(-target.bounds.left, -target.bounds.top), {}});
    for (const IRect& p : pieces) {
        IRect local = p.Offset(-target.bounds.left, -target.bounds.top);
        for (size_t i = first; i < changed.size(); ++i)
            if (changed[i].bounds.Intersect(local) == local) {
                changed[i].pieces.push_back(local);
                break;
            }
    }
}

}  // namespace win16::sdl
