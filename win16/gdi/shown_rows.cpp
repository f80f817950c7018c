#include "win16/gdi/shown_rows.h"

#include <algorithm>
#include <cstring>

namespace win16::gdi {

void ShownRows::Reset(ISize size) {
    width_ = std::max(size.width, 0);
    slot_.assign(static_cast<size_t>(std::max(size.height, 0)), kUnknown);
    kept_.clear();
    used_ = 0;
}

void ShownRows::Keep(int y, const uint8_t* row) {
    size_t bytes = static_cast<size_t>(width_);
    if (used_ + bytes > kMaxBytes) {
        slot_[static_cast<size_t>(y)] = kUnknown;
        return;
    }
    if (kept_.size() < used_ + bytes) kept_.resize(used_ + bytes);
    std::memcpy(kept_.data() + used_, row, bytes);
    slot_[static_cast<size_t>(y)] = static_cast<int32_t>(used_ / bytes);
    used_ += bytes;
}

const uint8_t* ShownRows::Shown(int y) const {
    if (y < 0 || y >= static_cast<int>(slot_.size())) return nullptr;
    int32_t slot = slot_[static_cast<size_t>(y)];
    return slot < 0 ? nullptr : kept_.data() + static_cast<size_t>(slot) * static_cast<size_t>(width_);
}

void ShownRows::Presented() {
    std::fill(slot_.begin(), slot_.end(), kUnwritten);
    used_ = 0;
}

}  // namespace win16::gdi
