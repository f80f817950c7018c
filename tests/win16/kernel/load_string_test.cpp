/*
 * Checks LoadString against two tables: the texts of a real module, and a hand-built table with
 * characters outside Windows-1252 and a damaged block. The fixture tests use the image from
 * korvane::ModuleImage; the plain tests feed ResBuilder's bytes to a Platform of their own. Either
 * way the instance handle is read once the platform is up, and the returned count is of converted
 * characters without the terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ResBuilder;
using kernel_test::ScratchFolder;

class ModuleStrings : public ::testing::Test {
protected:
    ScratchFolder folder;
    Platform platform{korvane::ModuleImage(), folder.Path()};
    // Initialised last, since the handle belongs to the platform constructed just above.
    HINSTANCE inst = win16::ModuleInstance();
};

TEST_F(ModuleStrings, AreTheTextsOfTheStringTable) {
    const std::pair<UINT, const char*> expected[] = {
        {1000, "PWProtected"},
        {1001, "control.ini"},
        {1002, "ScreenSaver"},
        {1003, "Password"},
        {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
        {1005, "Change Password"},
        {1006, "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
        {1007, "ScreenSaver.Zadivor"},
        {1008, "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
               "memory, and then try again."},
        {1009, "control.hlp"},
    };
    for (auto [id, text] : expected) {
        char buffer[256];
        int count = LoadString(inst, id, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, text) << id;
        EXPECT_EQ(count, static_cast<int>(std::string(text).size())) << id;
    }
}

TEST_F(ModuleStrings, ALineBreakIsOneLineFeed) {
    char buffer[256];
    LoadString(inst, 1004, buffer, sizeof buffer);
    std::string text = buffer;
    size_t at = text.find("match.");
    ASSERT_NE(at, std::string::npos);
    // Skips the six characters of "match." and takes four: two line feeds, then the "Tr" of "Try
    // again."
    EXPECT_EQ(text.substr(at + 6, 4), std::string("\x0A\x0ATr"));
    EXPECT_EQ(text.find('\\'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(ModuleStrings, ACutTextKeepsSizeLessOneCharactersAndItsTerminator) {
    struct Case {
        int size;
        const char* text;
        int count;
    };
    // The text has 19 characters, so a size of 20 holds it with its terminator, 19 cuts it to 18,
    // and 1 leaves room for the terminator alone.
    const Case cases[] = {
        {40, "ScreenSaver.Zadivor", 19},
        {20, "ScreenSaver.Zadivor", 19},   // exactly fits
        {19, "ScreenSaver.Zadivo", 18},
        {12, "ScreenSaver", 11},
        {2, "S", 1},
        {1, "", 0},
    };
    for (const Case& c : cases) {
        char buffer[48];
        // The filler makes a stray write visible; the largest size, 40, is below 48, so
        // buffer[c.size] is still inside the array.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(LoadString(inst, 1007, buffer, c.size), c.count) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
        EXPECT_EQ(buffer[c.size], '#') << "nothing written past the buffer of " << c.size;
    }
}

TEST_F(ModuleStrings, AMissingStringIsEmptyWithCountZero) {
    // Blocks hold 16 strings: 999 is a gap in 992..1007, beside 1000, and 1013, 1015 and 1016 are
    // gaps in 1008..1023, beside 1008 and 1009. The others fall in blocks with none of the texts
    // listed above.
    for (UINT id : {0u, 999u, 1013u, 1015u, 1016u, 4000u, 65535u}) {
        char buffer[16] = "untouched";
        EXPECT_EQ(LoadString(inst, id, buffer, sizeof buffer), 0) << id;
        EXPECT_STREQ(buffer, "") << id;
    }
}

TEST_F(ModuleStrings, NoBufferOrAForeignInstanceGivesNothing) {
    char buffer[16] = "untouched";
    EXPECT_EQ(LoadString(inst, 1007, buffer, 0), 0);
    EXPECT_STREQ(buffer, "untouched") << "a buffer of no bytes is not written";
    EXPECT_EQ(LoadString(inst, 1007, nullptr, 16), 0);
    // Unlike a size of zero, an instance of 0 with a usable buffer still clears it to an empty
    // string.
    EXPECT_EQ(LoadString(0, 1007, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

// Strings beyond 1252, and damaged blocks, in a module of the test's own.
const std::vector<uint8_t> kResources =
    ResBuilder()
        .Add(6, 1,   // strings 0..15
             ResBuilder::StringBlock({u"", u"caf\u00E9 \u20AC5", u"\u4E2D\u6587", u"a\U0001F600b\xD800"}))
        .Add(6, 2, {3, 0, 'a', 0})   // strings 16..: claims 3 units, holds half of one
        .Bytes();
const std::string kDefinition = Records({"NAME=KSTRINGS"});

TEST(LoadString, ConvertsToWindows1252AndDropsWhatItCannotShow) {
    ScratchFolder folder;
    Platform platform({kResources, kDefinition, {}, nullptr}, folder.Path());
    HINSTANCE inst = win16::ModuleInstance();
    char buffer[32];
    EXPECT_EQ(LoadString(inst, 1, buffer, sizeof buffer), 7);
    // The accented e becomes 0xE9 and the euro sign 0x80. The literal is split because the hex
    // escape would otherwise take the 5 as another digit.
    EXPECT_STREQ(buffer, "caf\xE9 \x80" "5");
    EXPECT_EQ(LoadString(inst, 2, buffer, sizeof buffer), 0) << "nothing of it is in 1252";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(inst, 3, buffer, sizeof buffer), 2) << "a surrogate pair and a lone surrogate dropped";
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(LoadString(inst, 0, buffer, sizeof buffer), 0) << "an empty slot is a missing string";
    EXPECT_EQ(LoadString(inst, 16, buffer, sizeof buffer), 0) << "a block cut short holds nothing";
    EXPECT_STREQ(buffer, "");
}

TEST(LoadString, CountsTheConvertedCharactersWhenCutting) {
    ScratchFolder folder;
    Platform platform({kResources, kDefinition, {}, nullptr}, folder.Path());
    char buffer[8];
    // "café €5" is 7 units in the table and 7 bytes in 1252.
    EXPECT_EQ(LoadString(win16::ModuleInstance(), 1, buffer, 6), 5);
    // Size 6 leaves five characters and the terminator, so the cut falls just before the euro
    // sign.
    EXPECT_STREQ(buffer, "caf\xE9 ");
}

}  // namespace
