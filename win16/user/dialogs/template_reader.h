// A cursor over the bytes of a template: every read is checked against the
// end, and the first failure sticks, so a parser reads on and asks once.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "win16/user/dialogs/dialog_template.h"

namespace win16::user::dialogs {

class TemplateReader {
public:
    explicit TemplateReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }

    uint8_t Byte();
    WORD Word();
    DWORD Dword();
    SHORT Short() { return static_cast<SHORT>(Word()); }
    // NUL-terminated UTF-16, as Windows-1252.
    std::string Text();
    NameOrOrdinal NameOrOrdinalField();
    std::vector<uint8_t> Bytes(size_t count);
    // Items start on a four-byte boundary of the template.
    void AlignToDword();

private:
    bool Take(size_t count);

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace win16::user::dialogs
