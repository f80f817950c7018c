/*
 * Checks a text buffer that is edited by replacing ranges and that zeroes the bytes it gives up.
 * The tests compare the visible text after each edit, then look past its end for remains of what
 * was there.
 */
#include "win16/user/controls/secure_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using win16::user::SecureText;

// The bytes past the text, up to where it once reached.
std::string Leftover(const SecureText& t, size_t reached) { return std::string(t.View().data() + t.Size(), reached - t.Size()); }

TEST(SecureText, ReplacingKeepsTheRestInPlace) {
    struct Case {
        size_t from, to;
        const char* with;
        const char* result;
    };
    // Out-of-range bounds are clamped: 6 to 99 stops at the size, 8, and 9 to 3 becomes an empty
    // range at the end, so "+" is appended.
    const Case cases[] = {
        {0, 0, "<", "<password"}, {8, 8, ">", "password>"}, {4, 8, "", "pass"},
        {0, 4, "cross", "crossword"}, {2, 6, "", "pard"}, {6, 99, "!", "passwo!"}, {9, 3, "+", "password+"},
    };
    for (const Case& c : cases) {
        SecureText t;
        t.Replace(0, 0, "password");
        t.Replace(c.from, c.to, c.with);
        EXPECT_EQ(t.View(), c.result) << c.from << ".." << c.to << " <- " << c.with;
    }
}

TEST(SecureText, TheBytesItStopsUsingAreWiped) {
    SecureText t;
    t.Replace(0, 0, "correct horse");
    t.Replace(3, 13, "");
    EXPECT_EQ(t.View(), "cor");
    // Of 13 bytes 3 remain in use, so the 10 behind them must be zero.
    EXPECT_EQ(Leftover(t, 13), std::string(10, '\0'));
    t.Clear();
    EXPECT_EQ(t.Size(), 0u);
    EXPECT_EQ(Leftover(t, 3), std::string(3, '\0'));
}

TEST(SecureText, GrowingKeepsTheText) {
    SecureText t;
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        char c = static_cast<char>('a' + i % 26);
        t.Replace(t.Size(), t.Size(), std::string_view(&c, 1));
        expected += c;
    }
    EXPECT_EQ(t.View(), expected);
}

}  // namespace
