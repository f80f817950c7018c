// The screen's rows as the last present showed them, kept for the parts
// drawn into since: a frame put up and taken down again before the display
// saw it then damages nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "win16/changed_bands.h"
#include "win16/geometry.h"

namespace win16::gdi {

// Pixels of one row from pixel `left` on: pixels[0] is pixel `left`.
struct ShownPixels {
    const uint8_t* pixels = nullptr;
    int left = 0;
    explicit operator bool() const { return pixels != nullptr; }
    const uint8_t* From(int x) const { return pixels + (x - left); }
};

class ShownRows {
public:
    // At most this many bytes of rows are kept; rows written past it stay
    // damaged as drawn.
    static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

    // A screen `size` large that no present has shown yet.
    void Reset(ISize size);
    // Pixels [x0, x1) of row y, now `row`, are about to be written.
    void Writing(int y, int x0, int x1, const uint8_t* row);
    // What the display shows of row y is not known until the next present
    // (which sends what it is damaged in as it is).
    void Unknown(int y);
    // The display shows pixels [x0, x1) of row y as `row` holds them now,
    // whatever was kept of them.
    void Showing(int y, int x0, int x1, const uint8_t* row);
    // The stretches of row y kept as the last present showed them, and the
    // row's pixels there; nothing outside them was written since. Empty when
    // what the display shows of the row is not known.
    ShownPixels Shown(int y, std::vector<core::Run>& kept) const;
    // Row y is kept, or will be when written: what the display shows of it
    // is known.
    bool Keeps(int y) const { return y >= 0 && y < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(y)].at != kUnknown; }
    // The screen was presented: every row is as shown.
    void Presented();

private:
    static constexpr int32_t kUnknown = -1;     // what the display shows of it is not known
    static constexpr int32_t kUnwritten = -2;   // as shown, not written since
    struct Row {
        int32_t at = kUnknown;   // or kUnwritten, or where its span of blocks is kept
        int16_t first = 0;       // the span's first block
        int16_t count = 0;       // and how many blocks it holds
        uint64_t blocks = 0;     // the blocks kept, bit i for block i
    };

    int width_ = 0;
    int blockShift_ = 6;   // a block is 1 << blockShift_ pixels, at least 64: at most 64 blocks a row
    int BlockLeft(int block) const { return block << blockShift_; }
    int BlockRight(int block) const { return std::min(width_, (block + 1) << blockShift_); }
    // Room for `count` blocks in one piece; -1 when there is none left
    // before the next present.
    int32_t Allocate(int count);
    uint8_t* At(int32_t at) const;

    std::vector<Row> rows_;
    // Only the blocks written are kept, each row's side by side, so that a
    // tick's few hundred rows lie in a few pages, not one page for every
    // row or two. The room is made in chunks as it is needed and left unset
    // until written: only what is kept counts against the process's memory.
    static constexpr int kChunkShift = 18;   // 256 KiB
    int chunkShift_ = kChunkShift;           // a chunk holds at least one whole row
    size_t ChunkBytes() const { return size_t{1} << chunkShift_; }
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    size_t used_ = 0;   // bytes handed out since the last present
    // The rows no longer unwritten since the last present, so that a present
    // sets back only those; every row, until the first present.
    std::vector<int> written_;
    bool everPresented_ = false;
};

}  // namespace win16::gdi
