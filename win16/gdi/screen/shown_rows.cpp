/*
 * Keeps a copy of what the display shows for just the blocks of a row about to be overwritten.
 * Reset leaves every row unknown, and the first Presented makes them unwritten. From then on
 * Writing must run before the pixels change, as it copies the old ones out of the row. Shown hands
 * the copies back for comparing, and the next Presented drops them all at once.
 */
#include "win16/gdi/screen/shown_rows.h"

#include <bit>
#include <cstring>

namespace win16::gdi {

namespace {

// Blocks [first, last] as bits.
uint64_t BlockBits(int first, int last) {
    // Blocks 2 to 4 give 7 << 2, binary 11100. All 64 blocks are a case apart because shifting a
    // 64-bit value by 64 is undefined.
    return (last - first == 63 ? ~uint64_t{0} : ((uint64_t{1} << (last - first + 1)) - 1)) << first;
}

// f(first, count) for each stretch of neighbouring blocks in `blocks`.
template <class F>
void ForEachStretch(uint64_t blocks, F f) {
    while (blocks) {
        int first = std::countr_zero(blocks);
        int count = std::countr_one(blocks >> first);
        f(first, count);
        // Clears the stretch just handled; one that reaches block 63 ends the loop without a shift
        // by 64.
        blocks = first + count >= 64 ? 0 : blocks & (~uint64_t{0} << (first + count));
    }
}

}  // namespace

void ShownRows::Reset(ISize size) {
    width_ = std::max(size.width, 0);
    // Blocks double in width until 64 bits cover the row: 1920 pixels make 30 blocks of 64, while
    // 5000 would make 79 and so take 40 blocks of 128.
    blockShift_ = 6;
    while ((width_ + (1 << blockShift_) - 1) >> blockShift_ > 64) ++blockShift_;
    rows_.assign(static_cast<size_t>(std::max(size.height, 0)), Row{});
    chunkShift_ = std::max(kChunkShift, blockShift_ + 6);
    chunks_.clear();
    used_ = 0;
    written_.clear();
    everPresented_ = false;
}

int32_t ShownRows::Allocate(int count) {
    size_t bytes = static_cast<size_t>(count) << blockShift_;
    // A span lies within one chunk.
    if ((used_ & (ChunkBytes() - 1)) + bytes > ChunkBytes()) used_ = ((used_ >> chunkShift_) + 1) << chunkShift_;
    // With 64-byte blocks and used_ at 262080, two blocks would cross the 256 KiB chunk's end, so
    // used_ has moved on to 262144 by here.
    if (used_ + bytes > kMaxBytes) return -1;
    size_t chunk = used_ >> chunkShift_;
    while (chunks_.size() <= chunk) chunks_.emplace_back(new uint8_t[ChunkBytes()]);
    auto at = static_cast<int32_t>(used_);
    used_ += bytes;
    return at;
}

uint8_t* ShownRows::At(int32_t at) const {
    auto bytes = static_cast<size_t>(at);
    return chunks_[bytes >> chunkShift_].get() + (bytes & (ChunkBytes() - 1));
}

void ShownRows::Writing(int y, int x0, int x1, const uint8_t* row) {
    if (y < 0 || y >= static_cast<int>(rows_.size()) || x0 >= x1) return;
    Row& r = rows_[static_cast<size_t>(y)];
    if (r.at == kUnknown) return;
    // The last block comes from the last pixel, x1 - 1: with 64-pixel blocks, [60, 130) touches
    // blocks 0 to 2.
    int first = std::max(x0, 0) >> blockShift_, last = (std::min(x1, width_) - 1) >> blockShift_;
    uint64_t wanted = BlockBits(first, last);
    // Blocks already kept must not be copied again: the row may hold newer drawing there than the
    // display shows.
    if ((r.blocks & wanted) == wanted) return;
    // Listed before Allocate can fail, so that a row given up as unknown is still set back by the
    // next present.
    if (r.at == kUnwritten) written_.push_back(y);
    // The row's span grows to take the new blocks; what it kept moves along.
    int spanFirst = r.blocks ? std::min<int>(first, r.first) : first;
    int spanLast = r.blocks ? std::max<int>(last, r.first + r.count - 1) : last;
    // A row keeping block 5 that is now written in block 2 gets a new span of blocks 2 to 5.
    // Blocks 3 and 4 have room in it but no bit set, so their bytes stay unset and must not be
    // read. The old span's room is not reused before the next present.
    if (!r.blocks || spanFirst < r.first || spanLast >= r.first + r.count) {
        int32_t at = Allocate(spanLast - spanFirst + 1);
        if (at < 0) {
            r.at = kUnknown;
            r.blocks = 0;
            return;
        }
        if (r.blocks) {
            const uint8_t* from = At(r.at);
            uint8_t* to = At(at);
            ForEachStretch(r.blocks, [&](int b, int count) {
                std::memcpy(to + (BlockLeft(b) - BlockLeft(spanFirst)), from + (BlockLeft(b) - BlockLeft(r.first)),
                            static_cast<size_t>(BlockRight(b + count - 1) - BlockLeft(b)));
            });
        }
        r.at = at;
        r.first = static_cast<int16_t>(spanFirst);
        r.count = static_cast<int16_t>(spanLast - spanFirst + 1);
    }
    uint8_t* span = At(r.at);
    // Each stretch of blocks not kept yet is copied at once.
    ForEachStretch(wanted & ~r.blocks, [&](int b, int count) {
        int left = BlockLeft(b), right = BlockRight(b + count - 1);
        std::memcpy(span + (left - BlockLeft(r.first)), row + left, static_cast<size_t>(right - left));
    });
    r.blocks |= wanted;
}

void ShownRows::Unknown(int y) {
    if (y < 0 || y >= static_cast<int>(rows_.size())) return;
    Row& r = rows_[static_cast<size_t>(y)];
    // The next present sets it back; a row not written since the last one
    // is not on its list yet.
    if (r.at == kUnwritten) written_.push_back(y);
    r = Row{};
}

void ShownRows::Showing(int y, int x0, int x1, const uint8_t* row) {
    if (y < 0 || y >= static_cast<int>(rows_.size()) || x0 >= x1) return;
    const Row& r = rows_[static_cast<size_t>(y)];
    if (r.at < 0) return;   // nothing kept: the row is taken as it is when first written
    uint8_t* span = At(r.at);
    ForEachStretch(r.blocks, [&](int b, int count) {
        int left = std::max(x0, BlockLeft(b)), right = std::min(x1, BlockRight(b + count - 1));
        if (left < right) std::memcpy(span + (left - BlockLeft(r.first)), row + left, static_cast<size_t>(right - left));
    });
}

// The pointer leads to the row's span, which may have unset gaps, so only pixels inside `kept` may
// be read. They hold until the next Presented or Reset.
ShownPixels ShownRows::Shown(int y, std::vector<core::Run>& kept) const {
    kept.clear();
    if (y < 0 || y >= static_cast<int>(rows_.size())) return {};
    const Row& r = rows_[static_cast<size_t>(y)];
    if (r.at < 0) return {};   // not known, or nothing written: nothing kept
    ForEachStretch(r.blocks, [&](int b, int count) { kept.push_back({BlockLeft(b), BlockRight(b + count - 1)}); });
    return {At(r.at), BlockLeft(r.first)};
}

void ShownRows::Presented() {
    // Rows still unknown from Reset are not on written_, so the first present has to visit each
    // row.
    if (!everPresented_)
        for (Row& r : rows_) r = Row{kUnwritten};
    else
        for (int y : written_) rows_[static_cast<size_t>(y)] = Row{kUnwritten};
    everPresented_ = true;
    written_.clear();
    // The chunks stay allocated, and later spans overwrite them from the start.
    used_ = 0;
}

}  // namespace win16::gdi
