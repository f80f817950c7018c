/*
 * Converts text between code page 1252 and UTF-16LE or UTF-8 by way of single code points. One
 * table serves both directions, and the string functions wrap their decoding or encoding around
 * the two single-character lookups. Input that is malformed or has no 1252 byte is dropped without
 * a substitute, so a result can hold fewer characters than its source.
 */
#include "win16/unicode_1252.h"

#include <array>

namespace win16::kernel {
namespace {

// 0x80..0x9F: the one range where 1252 differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t UnicodeFrom1252(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

std::optional<uint8_t> To1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    if (c < 0xA0) return std::nullopt;
    // The table's zero entries cannot match, since c is above 0xFF here. 0x20AC is found at index
    // 0 and gives 0x80.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

std::string Utf16LeTo1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    // Units are read low byte first, so AC 20 is 0x20AC; an odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                              (static_cast<uint8_t>(bytes[i + 1]) << 8));
        // A surrogate is half of a character beyond the code page.
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        if (auto b = To1252(unit)) out += static_cast<char>(*b);
    }
    return out;
}

std::string Utf8To1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t lead = static_cast<uint8_t>(utf8[i]);
        // Zero marks a byte that cannot start a character: 0x80 to 0xBF, or 0xF8 and up.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;   // a stray or truncated byte
            continue;
        }
        // The mask keeps the lead byte's payload bits: E2 has length 3, so 0x0F leaves 2, and 82
        // AC then bring c to 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool wellFormed = true;
        for (size_t k = 1; k < length; ++k) {
            uint8_t next = static_cast<uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                wellFormed = false;
                // Resume at the byte that broke the sequence, as it may start the next character.
                length = k;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms would smuggle in bytes the text did not say.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (wellFormed && c >= kSmallest[length]) {
            if (auto b = To1252(c)) out += static_cast<char>(*b);
        }
        i += length;
    }
    return out;
}

std::string Utf8From1252(std::string_view text1252) {
    std::string out;
    out.reserve(text1252.size());
    for (unsigned char byte : text1252) {
        char32_t c = UnicodeFrom1252(byte);
        // Zero stands for the five bytes 1252 leaves undefined, such as 0x81, and for NUL itself;
        // both are left out.
        if (c == 0) continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {   // the code page holds nothing beyond the first plane
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace win16::kernel
