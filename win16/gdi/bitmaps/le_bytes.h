// Little-endian fields of resource data. Callers check the bounds first.
#pragma once

#include <cstdint>
#include <span>

namespace win16::gdi {

inline uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

inline uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline int32_t ReadI32(std::span<const uint8_t> b, size_t at) { return static_cast<int32_t>(ReadU32(b, at)); }

}  // namespace win16::gdi
