// The screen's rows as the last present showed them, kept for the rows
// drawn into since: a frame put up and taken down again before the display
// saw it then damages nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/geometry.h"

namespace win16::gdi {

class ShownRows {
public:
    // At most this many bytes of rows are kept; rows written past it stay
    // damaged as drawn.
    static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

    // A screen `size` large that no present has shown yet.
    void Reset(ISize size);
    // Row y, now `row`, is about to be written.
    void Writing(int y, const uint8_t* row) {
        if (y >= 0 && y < static_cast<int>(slot_.size()) && slot_[static_cast<size_t>(y)] == kUnwritten) Keep(y, row);
    }
    // Row y as the last present showed it; null when it was not kept.
    const uint8_t* Shown(int y) const;
    // The screen was presented: every row is as shown.
    void Presented();

private:
    static constexpr int32_t kUnknown = -1;     // what the display shows of it is not known
    static constexpr int32_t kUnwritten = -2;   // as shown, not written since
    void Keep(int y, const uint8_t* row);

    int width_ = 0;
    std::vector<int32_t> slot_;   // per row: kUnknown, kUnwritten or where in kept_
    std::vector<uint8_t> kept_;
    size_t used_ = 0;
};

}  // namespace win16::gdi
