#include "win16/backend/native/damage_patches.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace win16::native {
namespace {

// Whether a and b lie less than kJoinGap apart (or touch, or overlap).
bool Near(const IRect& a, const IRect& b) {
    return a.left < b.right + kJoinGap && b.left < a.right + kJoinGap && a.top < b.bottom + kJoinGap &&
           b.top < a.bottom + kJoinGap;
}

// The first pixel from `i` on that is not black, or n: most of a saver's
// screen is, so whole stretches are looked at at once.
int NextNotBlack(const uint32_t* row, int i, int n) {
    constexpr int kStretch = 16;
    for (; i + kStretch <= n; i += kStretch) {
        uint32_t any = 0;
        for (int k = 0; k < kStretch; ++k) any |= row[i + k];
        if (any & 0xFFFFFF) break;
    }
    while (i < n && (row[i] & 0xFFFFFF) == 0) ++i;
    return i;
}

// Which entries of an indexed screen's palette are black. The screen's
// palette has entries no colour has taken yet, black too, so black is
// known by its colour, not by being the only black entry.
struct BlackEntries {
    explicit BlackEntries(std::span<const uint32_t> palette) {
        for (size_t k = 0; k < palette.size() && k < black.size(); ++k) black[k] = (palette[k] & 0xFFFFFF) == 0;
    }
    std::array<bool, 256> black{};   // an index past the palette is sent
};

// A black stretch is mostly one index over and over: while it lasts, it is
// looked at eight pixels a step, with no colour looked up.
int NextNotBlack(const uint8_t* row, int i, int n, const BlackEntries& b) {
    while (i < n && b.black[row[i]]) {
        const uint8_t index = row[i];
        const uint64_t eightOf = 0x0101010101010101ull * index;
        for (uint64_t eight; i + 8 <= n; i += 8) {
            std::memcpy(&eight, row + i, sizeof eight);
            if (eight != eightOf) break;
        }
        while (i < n && row[i] == index) ++i;
    }
    return i;
}

// The runs of what is not black of pixels [left, left + n) of one row, found
// by NextNotBlack(i) and isBlack(i); short black gaps are sent with them.
template <typename NextNotBlackFrom, typename IsBlack>
void NonBlackRuns(int left, int n, NextNotBlackFrom next, IsBlack isBlack, std::vector<core::Run>& runs) {
    runs.clear();
    for (int i = 0; i < n;) {
        i = next(i);
        if (i == n) break;
        int from = i;
        while (i < n && !isBlack(i)) ++i;
        if (!runs.empty() && left + from - runs.back().right < kJoinGap) runs.back().right = left + i;
        else runs.push_back({left + from, left + i});
    }
}

}  // namespace

int64_t Patch::Pixels() const {
    int64_t n = 0;
    for (const IRect& p : pieces) n += int64_t(p.Width()) * p.Height();
    return n;
}

void PatchGrouper::Group(std::span<const IRect> damage, const IRect& shown, IPoint origin, std::vector<Patch>& out,
                         std::vector<IRect>* together) {
    auto recycle = [&](Patch& p) {
        p.pieces.clear();
        spare_.push_back(std::move(p.pieces));
        p.pieces = {};
    };
    auto begin = [&](const IRect& r) {
        Patch p{r, {}};
        if (!spare_.empty()) {
            p.pieces = std::move(spare_.back());
            spare_.pop_back();
        }
        p.pieces.push_back(r);
        out.push_back(std::move(p));
    };
    for (Patch& p : out) recycle(p);
    out.clear();

    std::vector<IRect>& pieces = together ? *together : rects_;
    pieces.clear();
    // GDI's damage comes row by row already: whether it still does is seen
    // on the way.
    bool sorted = true;
    for (const IRect& d : damage)
        if (IRect r = d.Intersect(shown); !r.Empty()) {
            r = r.Offset(-origin.x, -origin.y);
            if (!pieces.empty() && r.top < pieces.back().top) sorted = false;
            pieces.push_back(r);
        }
    auto byTop = [](const IRect& a, const IRect& b) { return a.top < b.top; };
    if (!sorted) std::stable_sort(pieces.begin(), pieces.end(), byTop);
    // A sweep from the top: a patch that ends well above the rectangle at
    // hand is near none of those still to come.
    open_.clear();
    for (const IRect& r : pieces) {
        std::erase_if(open_, [&](size_t i) { return out[i].bounds.bottom + kJoinGap <= r.top; });
        size_t into = SIZE_MAX;
        for (auto it = open_.begin(); it != open_.end();) {
            Patch& p = out[*it];
            if (!Near(p.bounds, r)) {
                ++it;
                continue;
            }
            if (into == SIZE_MAX) {
                into = *it;
                ++it;
                continue;
            }
            // r joins two patches: they become one.
            Patch& keep = out[into];
            keep.bounds = keep.bounds.Union(p.bounds);
            keep.pieces.insert(keep.pieces.end(), p.pieces.begin(), p.pieces.end());
            recycle(p);
            it = open_.erase(it);
        }
        if (into == SIZE_MAX) {
            open_.push_back(out.size());
            begin(r);
        } else {
            out[into].bounds = out[into].bounds.Union(r);
            out[into].pieces.push_back(r);
        }
    }
    // Bounds that grew over one another after they were compared: one
    // patch, so that no put writes where another's pieces lie.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                if (out[i].pieces.empty() || out[j].pieces.empty() || out[i].bounds.Intersect(out[j].bounds).Empty())
                    continue;
                out[i].bounds = out[i].bounds.Union(out[j].bounds);
                out[i].pieces.insert(out[i].pieces.end(), out[j].pieces.begin(), out[j].pieces.end());
                recycle(out[j]);
                merged = true;
            }
    }
    // The patches merged away are dropped, their lists already kept.
    std::erase_if(out, [](const Patch& p) { return p.pieces.empty(); });
}

bool BoundsApart(std::span<const Patch> patches) {
    for (size_t i = 0; i < patches.size(); ++i)
        for (size_t j = i + 1; j < patches.size(); ++j)
            if (!patches[i].bounds.Intersect(patches[j].bounds).Empty()) return false;
    return true;
}

void NonBlackPieces(const ScreenView& screen, const IRect& area, std::vector<IRect>& out) {
    // What was never written is black already.
    IRect clip = screen.MayShow(area.Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height)));
    if (clip.Empty()) return;
    const int n = clip.Width();
    std::vector<core::Run> runs;
    core::RowRects pieces(out);
    if (!screen.palette.empty()) {
        // The indices as they are: a first present reads the whole screen.
        const BlackEntries entries(screen.palette);
        for (int y = clip.top; y < clip.bottom; ++y) {
            const uint8_t* row = screen.indices.data() + size_t(y) * size_t(screen.size.width) + size_t(clip.left);
            NonBlackRuns(
                clip.left, n, [&](int i) { return NextNotBlack(row, i, n, entries); },
                [&](int i) { return entries.black[row[i]]; }, runs);
            pieces.AddRow(y, runs);
        }
        return;
    }
    std::vector<uint32_t> row(static_cast<size_t>(n));
    for (int y = clip.top; y < clip.bottom; ++y) {
        screen.ReadRow(y, clip.left, clip.right, row.data());
        NonBlackRuns(
            clip.left, n, [&](int i) { return NextNotBlack(row.data(), i, n); },
            [&](int i) { return (row[size_t(i)] & 0xFFFFFF) == 0; }, runs);
        pieces.AddRow(y, runs);
    }
}

void StagePatch(const ScreenView& screen, IPoint origin, const Patch& patch, uint32_t* room) {
    const IRect& b = patch.bounds;
    const size_t width = static_cast<size_t>(b.Width());
    for (const IRect& piece : patch.pieces)
        for (int y = piece.top; y < piece.bottom; ++y)
            screen.ReadRow(y + origin.y, piece.left + origin.x, piece.right + origin.x,
                           room + static_cast<size_t>(y - b.top) * width + static_cast<size_t>(piece.left - b.left));
}

void SplitToFit(const Patch& patch, int64_t mostPixels, std::vector<Patch>& out) {
    const IRect& b = patch.bounds;
    if (int64_t(b.Width()) * b.Height() <= mostPixels) {
        out.push_back(patch);
        return;
    }
    const int tileWidth = static_cast<int>(std::min<int64_t>(b.Width(), std::max<int64_t>(mostPixels, 1)));
    const int tileHeight = static_cast<int>(std::max<int64_t>(1, mostPixels / tileWidth));
    for (int top = b.top; top < b.bottom; top += tileHeight)
        for (int left = b.left; left < b.right; left += tileWidth) {
            IRect tile{left, top, std::min(left + tileWidth, b.right), std::min(top + tileHeight, b.bottom)};
            Patch part;
            for (const IRect& piece : patch.pieces)
                if (IRect r = piece.Intersect(tile); !r.Empty()) {
                    part.pieces.push_back(r);
                    part.bounds = part.bounds.Union(r);
                }
            if (!part.pieces.empty()) out.push_back(std::move(part));
        }
}

}  // namespace win16::native
