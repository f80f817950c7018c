/*
 * Converts text one code point at a time: Decode reads and checks a sequence and moves the
 * position on, then To1252 finds its byte. What either rejects is left out with no replacement
 * character, so the result may be empty.
 */
#include "win16/backend/sdl/text_1252.h"

#include <cstdint>
#include <optional>

namespace win16::sdl {
namespace {

// The code points of 0x80..0x9F in Windows-1252; 0 where 1252 has none.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

std::optional<uint8_t> To1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    // The table's zeros never match, as code point 0 has already returned above.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return static_cast<uint8_t>(0x80 + i);
    return std::nullopt;
}

// Decodes one code point at `at`, advancing it; nothing for a malformed
// sequence (which is skipped a byte at a time).
std::optional<char32_t> Decode(std::string_view s, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return std::nullopt;
    // Keeps the lead's payload bits. E2 82 AC: 0x02, then 0x82, then 0x20AC.
    char32_t c = lead & (0x7F >> length);
    size_t start = at;
    for (int i = 1; i < length; ++i) {
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) {
            // Back to just after the lead, so that the bytes tried are read afresh: in E2 82 41
            // the 41 still gives "A".
            at = start;
            return std::nullopt;
        }
        c = c << 6 | (byte(at++) & 0x3F);
    }
    // The least value each length may carry: C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

}  // namespace

std::string Utf8To1252(std::string_view utf8) {
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        auto c = Decode(utf8, at);
        if (!c) continue;
        if (auto b = To1252(*c)) out += static_cast<char>(*b);
    }
    return out;
}

}  // namespace win16::sdl
