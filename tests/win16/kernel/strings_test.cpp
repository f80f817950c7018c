// The string calls under Windows-1252 rules.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "windows.h"

namespace {

// Every case pair of the character set, upper first, as the code page
// defines them.
std::vector<std::pair<uint8_t, uint8_t>> CasePairs() {
    // These four pairs are listed by hand because their distance is not 32: 0x8A to 0x9A is 16,
    // and 0x9F to 0xFF is 96.
    std::vector<std::pair<uint8_t, uint8_t>> pairs = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
    for (int c = 'A'; c <= 'Z'; ++c) pairs.emplace_back(c, c + 32);
    // 0xD7 is the multiplication sign and 0xF7, 32 above it, the division sign; neither is a
    // letter, so the pair is left out. The highest partner is 0xDE + 32 = 0xFE.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pairs.emplace_back(c, c + 32);
    return pairs;
}

// Lower-case letters with no upper-case partner in the code page: ƒ µ ß.
const std::set<uint8_t> kLowerOnly = {0x83, 0xB5, 0xDF};
// Letters of neither case: ª º.
const std::set<uint8_t> kCaseless = {0xAA, 0xBA};

TEST(Strings, AnsiUpperAndLowerMapEveryByteOfTheCodePage) {
    uint8_t upper[256], lower[256];
    // Both tables start as the identity and only the pairs change them, so digits, signs and
    // letters without a partner, such as ß, must come back as they were. Index 0 stays unset
    // because a NUL would end the text.
    for (int c = 1; c < 256; ++c) upper[c] = lower[c] = static_cast<uint8_t>(c);
    for (auto [u, l] : CasePairs()) {
        upper[l] = u;
        lower[u] = l;
    }
    char all[256];
    // Byte c sits at index c - 1, which leaves the last of the 256 places for the terminator.
    for (int c = 1; c < 256; ++c) all[c - 1] = static_cast<char>(c);
    all[255] = '\0';

    char text[256];
    std::memcpy(text, all, sizeof text);
    EXPECT_EQ(AnsiUpper(text), text);
    for (int c = 1; c < 256; ++c) EXPECT_EQ(static_cast<uint8_t>(text[c - 1]), upper[c]) << "byte " << c;

    // The calls convert in place and return their argument, so the lower-case pass needs a fresh
    // copy.
    std::memcpy(text, all, sizeof text);
    EXPECT_EQ(AnsiLower(text), text);
    for (int c = 1; c < 256; ++c) EXPECT_EQ(static_cast<uint8_t>(text[c - 1]), lower[c]) << "byte " << c;

    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
    EXPECT_EQ(AnsiLower(nullptr), nullptr);
}

TEST(Strings, ClassifiesLettersAndTheirCase) {
    std::set<uint8_t> upper, lower;
    for (auto [u, l] : CasePairs()) {
        upper.insert(u);
        lower.insert(l);
    }
    lower.insert(kLowerOnly.begin(), kLowerOnly.end());
    // Single characters are passed here, so byte 0 can be tested too. The results are compared
    // with a bool, which means that true has to come back as exactly 1.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool isUpper = upper.count(c), isLower = lower.count(c);
        EXPECT_EQ(IsCharUpper(ch), isUpper) << "byte " << c;
        EXPECT_EQ(IsCharLower(ch), isLower) << "byte " << c;
        EXPECT_EQ(IsCharAlpha(ch), isUpper || isLower || kCaseless.count(c)) << "byte " << c;
    }
}

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

// Reduces a comparison result to -1, 0 or 1, since only its sign is checked: 7 gives 1 - 0 = 1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Strings, LstrcmpiComparesUpperCasedBytesUnsigned) {
    // A null pointer has to compare like an empty text. The literal for "straße" is split because
    // the "e" after \xDF would otherwise be read as another hex digit.
    const CompareCase cases[] = {
        {"Settings", "SETTINGS", 0},
        {"\xE9t\xE9", "\xC9T\xC9", 0},    // été, ÉTÉ
        {"\x9C\x9A\x9E\xFF", "\x8C\x8A\x8E\x9F", 0},   // œšžÿ, ŒŠŽŸ
        {"stra\xDF" "e", "STRASSE", 1},   // ß has no upper form; 0xDF sorts after 'S'
        {"\xDF", "\xFF", 1},              // ß against ÿ, which folds to Ÿ (0x9F)
        {"a", "b", -1},
        {"abc", "abcd", -1},
        {"abcd", "ABC", 1},
        {"[", "a", 1},                    // 0x5B after 'A' (0x41): folding is to upper case
        {"\x80", "z", 1},                 // unsigned: 0x80 after 'Z'
        {"", "", 0},
        {nullptr, "", 0},
        {nullptr, "a", -1},
        {"a", nullptr, 1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(Sign(lstrcmpi(c.a, c.b)), c.sign) << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
        // Swapping the arguments must flip the sign, which also tests null on either side.
        EXPECT_EQ(Sign(lstrcmpi(c.b, c.a)), -c.sign);
    }
}

TEST(Strings, LstrcmpComparesBytesUnsignedWithCase) {
    // "a" (0x61) sorts after "B" (0x42) here, while lstrcmpi would put it first.
    const CompareCase cases[] = {
        {"abc", "abc", 0}, {"a", "B", 1}, {"A", "b", -1}, {"ab", "abc", -1},
        {"\xE9", "e", 1}, {"\x80", "\x7F", 1}, {nullptr, "", 0}, {nullptr, "x", -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(Sign(lstrcmp(c.a, c.b)), c.sign) << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
        EXPECT_EQ(Sign(lstrcmp(c.b, c.a)), -c.sign);
    }
}

TEST(Strings, LengthCopyAndConcatenation) {
    EXPECT_EQ(lstrlen("Notepad"), 7);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrlen("\xE9t\xE9"), 3);

    char buffer[32];
    // The '#' filling exposes writes past the terminator: "Note" ends with its NUL at index 4, so
    // index 5 must survive, and "NoteBook" ends at 8, so index 9 must.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(lstrcpy(buffer, "Note"), buffer);
    EXPECT_STREQ(buffer, "Note");
    EXPECT_EQ(buffer[5], '#');
    EXPECT_EQ(lstrcat(buffer, "Book"), buffer);
    EXPECT_STREQ(buffer, "NoteBook");
    EXPECT_EQ(buffer[9], '#');
    EXPECT_EQ(lstrcat(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "NoteBook");
    // A null source empties the target when copied, but leaves it unchanged when appended.
    EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
    EXPECT_EQ(lstrcat(nullptr, "x"), nullptr);
}

}  // namespace
