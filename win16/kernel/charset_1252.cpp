/*
 * Builds one table at compile time that gives every byte value a kind and an upper and lower
 * partner. The classifiers and case mappers are single lookups in it. Comparison and folding both
 * go through ToUpper1252, so two texts compare equal exactly when their folded forms are the same
 * bytes.
 */
#include "win16/kernel/charset_1252.h"

#include <array>

namespace win16::kernel {
namespace {

// Upper-case letters whose lower-case partner is not simply 0x20 above.
constexpr uint8_t kScaronUpper = 0x8A, kScaronLower = 0x9A;
constexpr uint8_t kOeUpper = 0x8C, kOeLower = 0x9C;
constexpr uint8_t kZcaronUpper = 0x8E, kZcaronLower = 0x9E;
constexpr uint8_t kYdiaeresisUpper = 0x9F, kYdiaeresisLower = 0xFF;
constexpr uint8_t kMultiply = 0xD7;   // its lower-case place, 0xF7, is the division sign
constexpr uint8_t kSharpS = 0xDF, kFHook = 0x83, kMicro = 0xB5;
constexpr uint8_t kFeminineOrdinal = 0xAA, kMasculineOrdinal = 0xBA;

// kOther must stay zero: the table starts zero-filled, so bytes MakeTable never marks count as
// non-letters.
enum Kind : uint8_t { kOther, kUpper, kLower, kCaseless };

struct Table {
    std::array<Kind, 256> kind{};
    std::array<uint8_t, 256> upper{};
    std::array<uint8_t, 256> lower{};
};

constexpr Table MakeTable() {
    Table t;
    // Every byte first maps to itself, so one without a partner passes through unchanged.
    for (int c = 0; c < 256; ++c) {
        t.upper[c] = static_cast<uint8_t>(c);
        t.lower[c] = static_cast<uint8_t>(c);
    }
    auto pair = [&t](int up, int low) {
        t.kind[up] = kUpper;
        t.kind[low] = kLower;
        t.lower[up] = static_cast<uint8_t>(low);
        t.upper[low] = static_cast<uint8_t>(up);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
    // The last pair is 0xDE with 0xFE, which leaves 0xFF free for its partner 0x9F below.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != kMultiply) pair(c, c + 0x20);
    pair(kScaronUpper, kScaronLower);
    pair(kOeUpper, kOeLower);
    pair(kZcaronUpper, kZcaronLower);
    pair(kYdiaeresisUpper, kYdiaeresisLower);
    // Only the kind is set, not a pair, so ToUpper1252(0xDF) stays 0xDF.
    t.kind[kSharpS] = kLower;
    t.kind[kFHook] = kLower;
    t.kind[kMicro] = kLower;
    t.kind[kFeminineOrdinal] = kCaseless;
    t.kind[kMasculineOrdinal] = kCaseless;
    return t;
}

constexpr Table kTable = MakeTable();

}  // namespace

bool IsUpper1252(uint8_t c) { return kTable.kind[c] == kUpper; }
bool IsLower1252(uint8_t c) { return kTable.kind[c] == kLower; }
bool IsAlpha1252(uint8_t c) { return kTable.kind[c] != kOther; }
uint8_t ToUpper1252(uint8_t c) { return kTable.upper[c]; }
uint8_t ToLower1252(uint8_t c) { return kTable.lower[c]; }

int CompareIgnoringCase1252(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int x = ToUpper1252(static_cast<uint8_t>(a[i]));
        const int y = ToUpper1252(static_cast<uint8_t>(b[i]));
        if (x != y) return x - y;
    }
    // The common prefix matched, so the shorter text sorts first: "AB" against "abc" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualIgnoringCase1252(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoringCase1252(a, b) == 0;
}

std::string FoldCase1252(std::string_view text) {
    std::string folded(text);
    // Each byte folds to one byte, so the length never changes.
    for (char& c : folded) c = static_cast<char>(ToUpper1252(static_cast<uint8_t>(c)));
    return folded;
}

}  // namespace win16::kernel
