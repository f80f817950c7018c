/*
 * Answers two lookups on a US layout: which key and Shift state type a character, and which scan
 * code a virtual key has. A character can go through both, since the key KeyForChar finds is what
 * ScanCodeOf takes. The tables are constant, so neither function keeps state, and a miss shows in
 * the result as nullopt or zero.
 */
#include "win16/backend/headless/us_keyboard.h"

#include <array>
#include <string_view>

namespace win16::headless {
namespace {

struct ScanEntry {
    uint8_t vk;
    uint8_t scan;
};

// Scan code set 1, the PC keyboard's.
constexpr std::array<ScanEntry, 52> kScanCodes = {{
    {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x13, 0x45},
    {0x14, 0x3A}, {0x1B, 0x01}, {0x20, 0x39}, {0x21, 0x49}, {0x22, 0x51}, {0x23, 0x4F}, {0x24, 0x47},
    {0x25, 0x4B}, {0x26, 0x48}, {0x27, 0x4D}, {0x28, 0x50}, {0x2D, 0x52}, {0x2E, 0x53}, {0x70, 0x3B},
    {0x71, 0x3C}, {0x72, 0x3D}, {0x73, 0x3E}, {0x74, 0x3F}, {0x75, 0x40}, {0x76, 0x41}, {0x77, 0x42},
    {0x78, 0x43}, {0x79, 0x44}, {0x7A, 0x57}, {0x7B, 0x58}, {0x90, 0x45}, {0x91, 0x46}, {0xBA, 0x27},
    {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A},
    {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28}, {0x6A, 0x37}, {0x6B, 0x4E}, {0x6D, 0x4A}, {0x6E, 0x53},
    {0x6F, 0x35}, {0x60, 0x52}, {0x2C, 0x37},
}};

// Letter keys from Q to P, A to L and Z to M, as rows of the keyboard.
constexpr std::string_view kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// First scan code of each row; codes run on from there, so S, second in its row, gets 0x1E + 1 =
// 0x1F.
constexpr uint8_t kLetterRowStart[] = {0x10, 0x1E, 0x2C};
constexpr std::string_view kDigits = "1234567890";

struct Punctuation {
    char plain;
    char shifted;
    uint8_t vk;
};
constexpr std::array<Punctuation, 11> kPunctuation = {{
    {';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD}, {'.', '>', 0xBE}, {'/', '?', 0xBF},
    {'`', '~', 0xC0}, {'[', '{', 0xDB}, {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
}};
// Kept in step with kDigits by index: @ at index 1 is Shift with 2.
constexpr std::string_view kShiftedDigits = "!@#$%^&*()";

}  // namespace

uint8_t ScanCodeOf(uint8_t vk) {
    for (size_t row = 0; row < 3; ++row) {
        // The rows hold capitals only, so 0x70, a lower-case p as a char, falls through to its
        // entry in kScanCodes.
        auto at = kLetterRows[row].find(static_cast<char>(vk));
        if (at != std::string_view::npos) return static_cast<uint8_t>(kLetterRowStart[row] + at);
    }
    auto digit = kDigits.find(static_cast<char>(vk));
    // Zero comes last in kDigits: 1 gives 0x02 and 0 gives 0x02 + 9 = 0x0B.
    if (vk >= '0' && vk <= '9' && digit != std::string_view::npos) return static_cast<uint8_t>(0x02 + digit);
    // Codes repeat, as with 0x2E and 0x6E both giving 0x53, so the table cannot be read backwards.
    for (const ScanEntry& e : kScanCodes) {
        if (e.vk == vk) return e.scan;
    }
    return 0;
}

std::optional<KeyStroke> KeyForChar(char c) {
    // Letter keys carry the capital's code, so a and A differ only in shift.
    if (c >= 'a' && c <= 'z') return KeyStroke{static_cast<uint8_t>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return KeyStroke{static_cast<uint8_t>(c), true};
    if (c >= '0' && c <= '9') return KeyStroke{static_cast<uint8_t>(c), false};
    if (auto at = kShiftedDigits.find(c); at != std::string_view::npos) {
        return KeyStroke{static_cast<uint8_t>(kDigits[at]), true};
    }
    switch (c) {
    case ' ': return KeyStroke{0x20, false};
    case '\r':
    case '\n': return KeyStroke{0x0D, false};
    case '\t': return KeyStroke{0x09, false};
    case '\b': return KeyStroke{0x08, false};
    default: break;
    }
    for (const Punctuation& p : kPunctuation) {
        if (c == p.plain) return KeyStroke{p.vk, false};
        if (c == p.shifted) return KeyStroke{p.vk, true};
    }
    return std::nullopt;
}

}  // namespace win16::headless
