/*
 * Checks the conversion between Windows-1252 bytes and Unicode, first byte by byte in both
 * directions and then for whole UTF-8 and UTF-16LE texts. A single value without a counterpart is
 * reported to the caller, while the text conversions leave it out and keep what surrounds it.
 */
#include <gtest/gtest.h>

#include "win16/unicode_1252.h"

namespace {

using namespace win16::kernel;

TEST(Unicode1252, EveryAssignedByteRoundTripsThroughUnicode) {
    int unassigned = 0;
    for (int b = 0; b < 256; ++b) {
        char32_t c = UnicodeFrom1252(static_cast<uint8_t>(b));
        // Byte 0 properly maps to 0, so a result of 0 means "unassigned" only for the other bytes.
        if (b != 0 && c == 0) {
            ++unassigned;
            continue;
        }
        auto back = To1252(c);
        ASSERT_TRUE(back) << b;
        EXPECT_EQ(*back, b);
    }
    EXPECT_EQ(unassigned, 5);   // 0x81, 0x8D, 0x8F, 0x90, 0x9D
    EXPECT_EQ(UnicodeFrom1252(0x80), U'\u20AC');
    EXPECT_EQ(UnicodeFrom1252(0x9F), U'\u0178');
    EXPECT_EQ(UnicodeFrom1252(0xE9), U'\u00E9');
}

TEST(Unicode1252, CharactersBeyondItHaveNoByte) {
    // U+0081 has the number of an unassigned byte, so small values must not simply be passed
    // through.
    for (char32_t c : {U'\u0081', U'\u0100', U'\u4E2D', U'\U0001F600', U'\u2028'}) EXPECT_FALSE(To1252(c)) << static_cast<uint32_t>(c);
}

TEST(Unicode1252, Utf8IsConvertedAndWhatDoesNotFitDropped) {
    struct Case {
        std::string utf8;
        std::string text;
    };
    // A bad lead byte must not take the "b" after it along. 0xC1 0x81 would decode to (1 << 6) + 1
    // = 0x41, yet has to be refused.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC" "5", "\x80" "5"},
        {"a\xE4\xB8\xAD" "b", "ab"},              // beyond 1252
        {"a\xF0\x9F\x98\x80" "b", "ab"},          // beyond the BMP
        {"a\xC3" "b", "ab"},                       // a lead byte without its follower
        {"a\x80" "b", "ab"},                       // a stray follower
        {"a\xC1\x81" "b", "ab"},                   // an overlong 'A'
        {"a\xE2\x82", "a"},                        // cut at the end
        {"\xFF\xFE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8To1252(c.utf8), c.text) << c.utf8;
}

TEST(Unicode1252, Utf16IsConvertedAndWhatDoesNotFitDropped) {
    // The length is given because the text contains NULs. The six bytes make the units 0x0041,
    // 0x00E9 and 0x20AC, low byte first.
    EXPECT_EQ(Utf16LeTo1252(std::string("A\0\xE9\0\xAC\x20", 6)), "A\xE9\x80");
    EXPECT_EQ(Utf16LeTo1252(std::string("\x3D\xD8\x00\xDEx\0", 6)), "x") << "a surrogate pair";
    EXPECT_EQ(Utf16LeTo1252(std::string("A\0B", 3)), "A") << "half a unit at the end";
}

}  // namespace
