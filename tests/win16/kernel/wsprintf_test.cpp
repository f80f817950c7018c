// wsprintf with the formats a Win16 module uses.
#include <gtest/gtest.h>

#include <cstring>

#include "windows.h"

namespace {

// Each call also checks that wsprintf returns the length it wrote, without the terminator, so the
// tests below need to compare only the text. The buffer is larger than the 1024 bytes wsprintf may
// fill.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[1100];
    const int n = wsprintf(buffer, format, args...);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer))) << format;
    return buffer;
}

TEST(Wsprintf, UnsignedTakesTheSixteenBitValue) {
    EXPECT_EQ(Format("%u", 0), "0");
    EXPECT_EQ(Format("%u", 1), "1");
    EXPECT_EQ(Format("%u", static_cast<WORD>(65535)), "65535");
    // Without "l" only the low 16 bits count: -1 becomes 0xFFFF = 65535, and 65536 = 0x10000
    // becomes 0. With "l" all 32 bits are used.
    EXPECT_EQ(Format("%u", -1), "65535");
    EXPECT_EQ(Format("%u", 65536), "0");
    EXPECT_EQ(Format("%lu", static_cast<DWORD>(4294967295u)), "4294967295");
    EXPECT_EQ(Format("%lu", static_cast<DWORD>(70000)), "70000");
}

TEST(Wsprintf, SignedDecimal) {
    EXPECT_EQ(Format("%d", -5), "-5");
    EXPECT_EQ(Format("%i", 123), "123");
    // 40000 has bit 15 set, so it reads as 40000 - 65536 = -25536.
    EXPECT_EQ(Format("%d", 40000), "-25536");   // a 16-bit int
    EXPECT_EQ(Format("%d", -32768), "-32768");
    EXPECT_EQ(Format("%ld", static_cast<LONG>(40000)), "40000");
    // Written as a difference because 2147483648 does not fit a 32-bit int before the minus is
    // applied.
    EXPECT_EQ(Format("%ld", static_cast<LONG>(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Format("%li", static_cast<LONG>(-1)), "-1");
}

TEST(Wsprintf, Hexadecimal) {
    EXPECT_EQ(Format("%x", 255), "ff");
    EXPECT_EQ(Format("%X", 0xBEEF), "BEEF");
    EXPECT_EQ(Format("%x", 0x12345), "2345");
    EXPECT_EQ(Format("%#x", 255), "0xff");
    EXPECT_EQ(Format("%#X", 255), "0XFF");
    EXPECT_EQ(Format("%lx", static_cast<DWORD>(0xDEADBEEF)), "deadbeef");
    EXPECT_EQ(Format("%lX", static_cast<DWORD>(0x0012ABCD)), "12ABCD");
}

// Sign and prefix count towards the width, and zeros go after them: -42 in "%05d" is "-0042", and
// 255 in "%#06x" is "0x" plus "00ff". A "-" flag overrides "0". Precision sets the digits before
// the width pads, so "%6.3d" turns -7 into "-007" and adds two spaces. A value wider than its
// field is never cut.
TEST(Wsprintf, WidthFlagsAndPrecision) {
    EXPECT_EQ(Format("[%5d]", 42), "[   42]");
    EXPECT_EQ(Format("[%-5d]", 42), "[42   ]");
    EXPECT_EQ(Format("[%05d]", 42), "[00042]");
    EXPECT_EQ(Format("[%05d]", -42), "[-0042]");
    EXPECT_EQ(Format("[%-05d]", 42), "[42   ]");
    EXPECT_EQ(Format("[%#06x]", 255), "[0x00ff]");
    EXPECT_EQ(Format("[%04X]", 0xA), "[000A]");
    EXPECT_EQ(Format("[%.3d]", 7), "[007]");
    EXPECT_EQ(Format("[%6.3d]", -7), "[  -007]");
    EXPECT_EQ(Format("[%2d]", 12345), "[12345]");
    EXPECT_EQ(Format("[%08lu]", static_cast<DWORD>(123456)), "[00123456]");
}

TEST(Wsprintf, CharactersAndTexts) {
    EXPECT_EQ(Format("%c", 'A'), "A");
    EXPECT_EQ(Format("[%3c]", 'A'), "[  A]");
    // 0xE9 is negative where char is signed, and must still come out as the same single byte.
    EXPECT_EQ(Format("[%-3c]", '\xE9'), "[\xE9  ]");
    EXPECT_EQ(Format("%s", "abc"), "abc");
    EXPECT_EQ(Format("[%5s]", "abc"), "[  abc]");
    EXPECT_EQ(Format("[%-5s]", "abc"), "[abc  ]");
    EXPECT_EQ(Format("[%.2s]", "abc"), "[ab]");
    // The precision cuts first, to "a", and the width then pads that to four places.
    EXPECT_EQ(Format("[%4.1s]", "abc"), "[   a]");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    // With a precision the text need not be NUL-terminated.
    const char unterminated[3] = {'x', 'y', 'z'};
    EXPECT_EQ(Format("%.3s", unterminated), "xyz");
    EXPECT_EQ(Format("%s=%u", "Sound", 1), "Sound=1");
}

TEST(Wsprintf, PercentUnknownTypesAndLoneTrailingPercent) {
    EXPECT_EQ(Format("100%%"), "100%");
    // An unknown type loses its "%" and keeps its letter, while a "%" at the very end disappears.
    EXPECT_EQ(Format("%y"), "y");
    EXPECT_EQ(Format("ab%"), "ab");
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("%d%%%s", 5, "x"), "5%x");
}

// The limit is 1023 characters and a NUL, so index 1023 holds the terminator and index 1024 must
// keep its '#'. It is reached in three ways, as each could overrun separately: by an inserted
// text, by padding and by the format's own characters.
TEST(Wsprintf, OutputStopsAtTheBufferLimit) {
    const std::string longText(2000, 't');
    char buffer[1100];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintf(buffer, "%s", longText.c_str()), 1023);
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], '#');
    EXPECT_EQ(std::string(buffer), longText.substr(0, 1023));

    std::memset(buffer, '#', sizeof buffer);
    // The padding alone is 1999 spaces, so the output ends before the digit, the bar or "after" is
    // reached.
    EXPECT_EQ(wsprintf(buffer, "%2000d|%s", 1, "after"), 1023);
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], '#');

    const std::string longFormat(1500, 'f');
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintf(buffer, longFormat.c_str()), 1023);
    EXPECT_EQ(buffer[1024], '#');
}

TEST(Wsprintf, NullArguments) {
    EXPECT_EQ(wsprintf(nullptr, "%d", 1), 0);
    // Starts filled, to show that a null format still leaves an empty text behind.
    char buffer[4] = "xyz";
    EXPECT_EQ(wsprintf(buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
