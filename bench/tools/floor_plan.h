// What present_floor sends for each tick of a damage recording, worked out
// before the clock starts, so that the replay itself only copies pixels
// and makes requests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "bench/tools/damage_file.h"

namespace floor_plan {

// A rectangle of the drawable, as the X protocol carries it.
struct Box {
    int16_t x = 0, y = 0;
    uint16_t width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const Box&) const = default;
};

inline Box BoxOf(const damage_file::Rect& r) { return {int16_t(r.left), int16_t(r.top), r.width, r.height}; }

// One put: its rectangle of the drawable, the clip list that limits it
// (empty for none), and which of the tick's rectangles it carries.
struct Put {
    Box box;
    std::vector<Box> clip;
    std::vector<uint32_t> members;
};

// The union of `boxes` as a clip list the server may take as YXBanded:
// bands of equal top and height, sorted by top, their boxes sorted by left
// and apart; bands with the same boxes that touch are one. Overlaps in
// the input are welcome.
inline std::vector<Box> Banded(const std::vector<Box>& boxes) {
    std::vector<int> edges;
    for (const Box& b : boxes)
        if (b.width && b.height) edges.insert(edges.end(), {b.y, b.Bottom()});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Box> out;
    size_t lastBand = 0;   // where the band before this one starts in `out`
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        int top = edges[e], bottom = edges[e + 1];
        std::vector<std::pair<int, int>> spans;
        for (const Box& b : boxes)
            if (b.width && b.height && b.y <= top && b.Bottom() >= bottom) spans.push_back({b.x, b.Right()});
        std::sort(spans.begin(), spans.end());
        std::vector<Box> band;
        for (auto [left, right] : spans) {
            if (!band.empty() && left <= band.back().Right())
                band.back().width = uint16_t(std::max(band.back().Right(), right) - band.back().x);
            else
                band.push_back({int16_t(left), int16_t(top), uint16_t(right - left), uint16_t(bottom - top)});
        }
        // The band just before, if it ends here with the same spans, grows instead.
        bool same = !band.empty() && out.size() - lastBand == band.size() && out[lastBand].Bottom() == top;
        for (size_t i = 0; same && i < band.size(); ++i)
            same = out[lastBand + i].x == band[i].x && out[lastBand + i].width == band[i].width;
        if (same) {
            for (size_t i = lastBand; i < out.size(); ++i) out[i].height = uint16_t(bottom - out[i].y);
            continue;
        }
        lastBand = out.size();
        out.insert(out.end(), band.begin(), band.end());
    }
    return out;
}

inline Box Bounds(const std::vector<Box>& boxes) {
    int left = INT16_MAX, top = INT16_MAX, right = 0, bottom = 0;
    for (const Box& b : boxes)
        left = std::min<int>(left, b.x), top = std::min<int>(top, b.y), right = std::max(right, b.Right()),
        bottom = std::max(bottom, b.Bottom());
    return boxes.empty() ? Box{} : Box{int16_t(left), int16_t(top), uint16_t(right - left), uint16_t(bottom - top)};
}

// One put of the bounds of `members`, clipped to them unless it is one.
inline Put Clipped(const std::vector<damage_file::Rect>& rects, std::vector<uint32_t> members) {
    std::vector<Box> boxes;
    for (uint32_t i : members) boxes.push_back(BoxOf(rects[i]));
    return {Bounds(boxes), boxes.size() > 1 ? Banded(boxes) : std::vector<Box>{}, std::move(members)};
}

// Rectangles less than `gap` pixels apart gathered into patches, as the
// saver's presenting gathers them: each patch one put of its bounds,
// clipped to its rectangles (unclipped when it is one rectangle).
inline std::vector<Put> Patches(const std::vector<damage_file::Rect>& rects, int gap) {
    std::vector<size_t> group(rects.size());
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const damage_file::Rect &a = rects[i], &b = rects[j];
            bool near = a.left < b.left + b.width + gap && b.left < a.left + a.width + gap &&
                        a.top < b.top + b.height + gap && b.top < a.top + a.height + gap;
            if (near) group[root(i)] = root(j);
        }
    std::vector<std::vector<uint32_t>> members(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) members[root(i)].push_back(uint32_t(i));
    std::vector<Put> puts;
    for (std::vector<uint32_t>& m : members)
        if (!m.empty()) puts.push_back(Clipped(rects, std::move(m)));
    return puts;
}

}   // namespace floor_plan
