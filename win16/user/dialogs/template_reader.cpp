/*
 * Reads little-endian template fields in sequence from a byte span. Each read first asks Take
 * whether enough bytes remain, then moves the position itself. After a failure reads give zeros or
 * empty values, so a result counts only while Ok() holds.
 */
#include "win16/user/dialogs/template_reader.h"

#include "win16/unicode_1252.h"

namespace win16::user::dialogs {

bool TemplateReader::Take(size_t count) {
    // Alignment can leave the position beyond the end; testing that first keeps the subtraction
    // from wrapping.
    if (!ok_ || at_ > bytes_.size() || count > bytes_.size() - at_) {
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t TemplateReader::Byte() {
    if (!Take(1)) return 0;
    return bytes_[at_++];
}

WORD TemplateReader::Word() {
    if (!Take(2)) return 0;
    WORD w = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return w;
}

DWORD TemplateReader::Dword() {
    DWORD low = Word();
    DWORD high = Word();
    return low | (high << 16);
}

std::string TemplateReader::Text() {
    size_t start = at_;
    while (ok_) {
        // A failed read also returns 0, so the loop ends without a terminator too; ok_ then tells
        // the two apart.
        if (Word() == 0) break;
    }
    if (!ok_) return {};
    auto units = bytes_.subspan(start, at_ - start - 2);
    return kernel::Utf16LeTo1252({reinterpret_cast<const char*>(units.data()), units.size()});
}

NameOrOrdinal TemplateReader::NameOrOrdinalField() {
    NameOrOrdinal field;
    // Take only peeks here, so without the FF FF marker Text starts at the same two bytes. FF FF
    // 05 00 gives ordinal 5.
    if (Take(2) && bytes_[at_] == 0xFF && bytes_[at_ + 1] == 0xFF) {
        Word();
        field.isOrdinal = true;
        field.ordinal = Word();
        return field;
    }
    field.name = Text();
    return field;
}

std::vector<uint8_t> TemplateReader::Bytes(size_t count) {
    if (!Take(count)) return {};
    std::vector<uint8_t> out(bytes_.begin() + static_cast<ptrdiff_t>(at_),
                             bytes_.begin() + static_cast<ptrdiff_t>(at_ + count));
    at_ += count;
    return out;
}

void TemplateReader::AlignToDword() {
    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays.
    size_t aligned = (at_ + 3) & ~size_t{3};
    // Padding past the last byte is not there to read; it counts as missing
    // only when something is read after it.
    at_ = aligned;
}

}  // namespace win16::user::dialogs
