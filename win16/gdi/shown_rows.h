// The screen's rows as the last present showed them, kept for the parts
// drawn into since: a frame put up and taken down again before the display
// saw it then damages nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win16/changed_bands.h"
#include "win16/geometry.h"

namespace win16::gdi {

class ShownRows {
public:
    // At most this many bytes of rows are kept; rows written past it stay
    // damaged as drawn.
    static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

    // A screen `size` large that no present has shown yet.
    void Reset(ISize size);
    // Pixels [x0, x1) of row y, now `row`, are about to be written.
    void Writing(int y, int x0, int x1, const uint8_t* row);
    // The stretches of row y kept as the last present showed them, and the
    // row's pixels there (indexed by x); nothing outside them was written
    // since. Null when what the display shows of the row is not known.
    const uint8_t* Shown(int y, std::vector<core::Run>& kept) const;
    // Row y is kept, or will be when written: what the display shows of it
    // is known.
    bool Keeps(int y) const { return y >= 0 && y < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(y)].slot != kUnknown; }
    // The screen was presented: every row is as shown.
    void Presented();

private:
    static constexpr int32_t kUnknown = -1;     // what the display shows of it is not known
    static constexpr int32_t kUnwritten = -2;   // as shown, not written since
    struct Row {
        int32_t slot = kUnknown;   // or kUnwritten, or where the row is kept
        uint64_t blocks = 0;       // the blocks kept, bit i for block i
    };

    int width_ = 0;
    int blockShift_ = 6;   // a block is 1 << blockShift_ pixels, at least 64: at most 64 blocks a row
    uint8_t* Slot(int32_t slot) const;

    std::vector<Row> rows_;
    // Rows are kept in chunks made as they are needed and left unset until
    // written: only what is kept counts against the process's memory (one
    // large block would be given whole pages of the largest size at once).
    static constexpr size_t kChunkBytes = 256 * 1024;
    int rowsPerChunk_ = 1;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    int32_t slots_ = 0;   // rows kept since the last present
    // The rows no longer unwritten since the last present, so that a present
    // sets back only those; every row, until the first present.
    std::vector<int> written_;
    bool everPresented_ = false;
};

}  // namespace win16::gdi
