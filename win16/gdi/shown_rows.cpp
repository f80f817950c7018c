/*
 * Saves the shown pixels of a row before they are drawn over, in a slot as wide as the whole row.
 * Writing gives a row its slot on the first write after a present and fills in just the blocks
 * touched. Shown lists those blocks for comparing, and Presented frees all slots together. Writing
 * therefore has to come before the drawing it announces.
 */
#include "win16/gdi/shown_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace win16::gdi {

void ShownRows::Reset(ISize size) {
    width_ = std::max(size.width, 0);
    blockShift_ = 6;
    while ((width_ + (1 << blockShift_) - 1) >> blockShift_ > 64) ++blockShift_;
    rows_.assign(static_cast<size_t>(std::max(size.height, 0)), Row{});
    // A row wider than a chunk's usual size still gets a chunk of its own.
    rowsPerChunk_ = std::max<int>(1, static_cast<int>(kChunkBytes / static_cast<size_t>(std::max(width_, 1))));
    chunks_.clear();
    slots_ = 0;
    written_.clear();
    everPresented_ = false;
}

void ShownRows::Writing(int y, int x0, int x1, const uint8_t* row) {
    if (y < 0 || y >= static_cast<int>(rows_.size()) || x0 >= x1) return;
    Row& r = rows_[static_cast<size_t>(y)];
    if (r.slot == kUnknown) return;
    int first = std::max(x0, 0) >> blockShift_, last = (std::min(x1, width_) - 1) >> blockShift_;
    // Blocks 1 to 3 give 7 << 1, binary 1110; a full 64 is handled apart, as a shift by 64 is
    // undefined.
    uint64_t wanted = (last - first == 63 ? ~uint64_t{0} : ((uint64_t{1} << (last - first + 1)) - 1)) << first;
    if ((r.blocks & wanted) == wanted) return;
    if (r.slot == kUnwritten) {
        written_.push_back(y);
        // Past the limit the row becomes unknown and later writes to it return early; being on
        // written_ already, it recovers at the next present.
        if (static_cast<size_t>(slots_ + 1) * static_cast<size_t>(width_) > kMaxBytes) {
            r.slot = kUnknown;
            return;
        }
        size_t chunk = static_cast<size_t>(slots_ / rowsPerChunk_);
        // Slots are handed out in order, so at most one chunk is lacking, and none where an
        // earlier round already made it.
        if (chunk == chunks_.size())
            chunks_.emplace_back(new uint8_t[static_cast<size_t>(rowsPerChunk_) * static_cast<size_t>(width_)]);
        r.slot = slots_++;
    }
    uint8_t* copy = Slot(r.slot);
    // Each stretch of blocks not kept yet is copied at once.
    for (uint64_t missing = wanted & ~r.blocks; missing;) {
        int b = std::countr_zero(missing);
        int count = std::countr_one(missing >> b);
        int left = b << blockShift_, right = std::min(width_, (b + count) << blockShift_);
        // A slot holds a full row, so a pixel has the same offset in the copy as on the screen.
        std::memcpy(copy + left, row + left, static_cast<size_t>(right - left));
        missing = b + count >= 64 ? 0 : missing & (~uint64_t{0} << (b + count));
    }
    r.blocks |= wanted;
}

const uint8_t* ShownRows::Shown(int y, std::vector<core::Run>& kept) const {
    kept.clear();
    if (y < 0 || y >= static_cast<int>(rows_.size())) return nullptr;
    const Row& r = rows_[static_cast<size_t>(y)];
    if (r.slot == kUnknown) return nullptr;
    for (uint64_t blocks = r.blocks; blocks;) {
        int first = std::countr_zero(blocks);
        int count = std::countr_one(blocks >> first);
        kept.push_back({first << blockShift_, std::min(width_, (first + count) << blockShift_)});
        blocks = first + count >= 64 ? 0 : blocks & (~uint64_t{0} << (first + count));
    }
    // An unwritten row has no blocks, so `kept` is empty here as well.
    if (r.slot < 0) return nullptr;   // nothing written: nothing kept
    return Slot(r.slot);
}

uint8_t* ShownRows::Slot(int32_t slot) const {
    // With 100 rows a chunk, slot 250 is row 50 of chunk 2.
    return chunks_[static_cast<size_t>(slot / rowsPerChunk_)].get() +
           static_cast<size_t>(slot % rowsPerChunk_) * static_cast<size_t>(width_);
}

void ShownRows::Presented() {
    if (!everPresented_)
        for (Row& r : rows_) r = Row{kUnwritten, 0};
    else
        for (int y : written_) rows_[static_cast<size_t>(y)] = Row{kUnwritten, 0};
    everPresented_ = true;
    written_.clear();
    // Numbering starts again at 0 and the existing chunks are reused, so pointers from Shown must
    // not be kept past this.
    slots_ = 0;
}

}  // namespace win16::gdi
