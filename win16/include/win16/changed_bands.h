// Finding what changed between two images of the same pixels, row by row:
// GDI uses it so that a drawing writes and damages only what it changes, the
// display backend so that it sends only what the screen really changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/geometry.h"

namespace win16::core {

// Unchanged stretches of a row shorter than this count with the changes
// around them: a rectangle more costs more than a few pixels resent.
inline constexpr int kJoinGap = 8;

struct Run {
    int left = 0;    // screen x, inclusive
    int right = 0;   // screen x, exclusive
    friend bool operator==(const Run&, const Run&) = default;
};

// The stretches of `now` that differ from `before`, where both are the
// pixels of columns [left, right) of a row (now[0] is column `left`):
// exactly the pixels that differ, gaps shorter than kJoinGap joined. Pixels
// are 32-bit colours or 8-bit palette indices. The span lives until the
// next call.
class RowComparer {
public:
    std::span<const Run> Compare(const uint32_t* now, const uint32_t* before, int left, int right);
    std::span<const Run> Compare(const uint8_t* now, const uint8_t* before, int left, int right);

private:
    std::vector<Run> runs_;
};

// Gathers the runs of rows into rectangles that do not overlap: a run the
// row just above had exactly extends that row's rectangle down, any other
// begins a rectangle of its own. Rows come top to bottom, each row's runs
// left to right; rectangles are appended to `out`.
class RowRects {
public:
    explicit RowRects(std::vector<IRect>& out) : out_(out) {}

    void AddRow(int y, std::span<const Run> runs);

private:
    std::vector<IRect>& out_;
    std::vector<size_t> open_, next_;   // indices in out_ of the row above's rectangles, and this row's
};

}  // namespace win16::core
