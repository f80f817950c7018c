// Damaged control.ini files: reads stay sane and within their buffers, and
// writes keep every byte they do not own.
#include <gtest/gtest.h>

#include <random>

#include "profile_fixture.h"
#include "win16/kernel/profile_file.h"
#include "windows.h"

namespace {

using namespace profile_test;
using namespace std::string_literals;
using win16::kernel::profile::kMaxProfileBytes;

class DamagedProfile : public ProfileFolder {
protected:
    // The buffer has one byte more than the call is told of, and its '#' must survive. The count
    // leaves out the NUL, so it must stay below size even when the value is cut.
    std::string Get(LPCSTR section, LPCSTR key, int size = 21) {
        std::string buffer(static_cast<size_t>(size) + 1, '#');
        const int n = GetPrivateProfileString(section, key, "default", buffer.data(), size, "control.ini");
        EXPECT_GE(n, 0);
        EXPECT_LT(n, size);
        EXPECT_EQ(buffer[static_cast<size_t>(size)], '#') << "wrote past the buffer";
        return buffer.substr(0, static_cast<size_t>(n));
    }
};

TEST_F(DamagedProfile, BinaryGarbageReadsAsDefaultsAndSurvivesAWrite) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(77);
    std::string garbage(256 * 1024, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    WriteBytes(Ini(), garbage);
    EXPECT_EQ(Get("Settings", "Password"), "default");
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "Sound", 1, "control.ini"), 1u);
    char list[64];
    EXPECT_LT(GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "control.ini"), 64);

    ASSERT_TRUE(WritePrivateProfileString("Clock.Options", "Sound", "0", "control.ini"));
    const std::string after = ReadBytes(Ini());
    // The new section is added behind the garbage, so the old bytes must still be there as an
    // unbroken prefix.
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "Sound", 1, "control.ini"), 0u);
}

TEST_F(DamagedProfile, TheLargestFileReadAndRewriteOneLine) {
    const std::string tail = "[After]\r\nlast=1\r\n";
    const std::string last = "[Settings]\r\nPassword=SECRET\r\n";
    std::string big = "[Big]\r\n";
    // A line takes at most 23 bytes while its number has up to seven digits. Stopping 40 bytes
    // short therefore leaves room for the padding below, whose length would wrap around if it went
    // negative.
    while (big.size() + 40 + last.size() + tail.size() < kMaxProfileBytes)
        big += "key" + std::to_string(big.size()) + "=some value\r\n";
    // One comment line of semicolons brings the file to exactly kMaxProfileBytes.
    big += std::string(kMaxProfileBytes - big.size() - last.size() - tail.size() - 2, ';') + "\r\n";
    big += last;
    ASSERT_EQ(big.size() + tail.size(), kMaxProfileBytes);
    WriteBytes(Ini(), big + tail);

    EXPECT_EQ(Get("Settings", "Password"), "SECRET");
    // "[Big]\r\n" is 7 bytes long, so the first key added is key7.
    EXPECT_EQ(Get("Big", "key7"), "some value");
    EXPECT_EQ(GetPrivateProfileInt("After", "last", 0, "control.ini"), 1u);
    // NEWER is a byte shorter than SECRET, so the result stays within the limit.
    ASSERT_TRUE(WritePrivateProfileString("Settings", "Password", "NEWER", "control.ini")) << "one byte shorter";
    const std::string expected = big.substr(0, big.size() - "SECRET\r\n"s.size()) + "NEWER\r\n" + tail;
    EXPECT_TRUE(ReadBytes(Ini()) == expected);   // not EXPECT_EQ: a failure would print a megabyte
}

TEST_F(DamagedProfile, NulBytesEndValuesButNotTheFile) {
    // The s suffix keeps the embedded NULs; a plain literal would end at the first one.
    const std::string before = "[a\0b]\nk=1\n[S]\nk=ab\0cd\nafter=2\n\0\0"s;
    WriteBytes(Ini(), before);
    // The NUL does not cut the section name down to "a", so that section is not found. A value
    // does end at its NUL, as the next line shows.
    EXPECT_EQ(Get("a", "k"), "default");
    EXPECT_EQ(Get("S", "k"), "ab");
    EXPECT_EQ(Get("S", "after"), "2");
    ASSERT_TRUE(WritePrivateProfileString("S", "after", "3", "control.ini"));
    EXPECT_EQ(ReadBytes(Ini()), "[a\0b]\nk=1\n[S]\nk=ab\0cd\nafter=3\n\0\0"s);
}

TEST_F(DamagedProfile, LinesLongerThanAnyBuffer) {
    const std::string longValue(256 * 1024, 'v');
    const std::string longJunk(256 * 1024, 'j');   // one line, no '=', no line end
    // The section name is longer than a 16-bit length can count.
    WriteBytes(Ini(), "[S]\nlong=" + longValue + "\n[" + std::string(70000, 'n') + "]\nx=1\n" + longJunk);
    EXPECT_EQ(Get("S", "long"), std::string(20, 'v'));
    EXPECT_EQ(Get(std::string(70000, 'n').c_str(), "x"), "1");
    std::string keys(16, '#');
    // "long" and its NUL make 5.
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", keys.data(), 16, "control.ini"), 5);
    ASSERT_TRUE(WritePrivateProfileString("S", "new", "1", "control.ini"));
    EXPECT_EQ(ReadBytes(Ini()),
              "[S]\nlong=" + longValue + "\nnew=1\n[" + std::string(70000, 'n') + "]\nx=1\n" + longJunk);
}

TEST_F(DamagedProfile, CrOnlyMixedAndUnterminatedLines) {
    // Each kind of line end occurs here. The "\n\r" before [c] is an LF and then an empty line
    // ended by a CR, and the last line has no end.
    const std::string before = "[a]\rx=1\r\n[b]\ny=2\rz=3\n\r[c]\r\nw=4";
    WriteBytes(Ini(), before);
    EXPECT_EQ(Get("a", "x"), "1");
    EXPECT_EQ(Get("b", "y"), "2");
    EXPECT_EQ(Get("b", "z"), "3");
    EXPECT_EQ(Get("c", "w"), "4");
    ASSERT_TRUE(WritePrivateProfileString("c", "w", "5", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("b", "n", "6", "control.ini"));
    // w=5 is the last line and has no end, so it is given one before v=7 is added. v=7 then stays
    // open in its turn.
    ASSERT_TRUE(WritePrivateProfileString("c", "v", "7", "control.ini"));
    // Added lines take the file's first line end, a lone CR.
    EXPECT_EQ(ReadBytes(Ini()), "[a]\rx=1\r\n[b]\ny=2\rz=3\nn=6\r\r[c]\r\nw=5\rv=7");
}

}  // namespace
