// Little-endian fields into a byte buffer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assets {

// Gathers bytes in a growing vector, wider integers going down through U16 to U8 low byte first,
// so U16 of 0x1234 appends 34 then 12 whatever the host's byte order.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    // Appends exactly the characters given; the length is neither checked nor padded.
    void Tag(std::string_view fourCharacters) {
        for (char c : fourCharacters) U8(static_cast<uint8_t>(c));
    }
    void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace assets
