// The stored form of a password: hand-worked vectors and the properties the
// prompt and the change-password dialog rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "test_support/module_support/saver_driver.h"
#include "password/password.h"

namespace {

std::string Encoded(std::string text) {
    if (text.size() > PASSWORD_MAX_CHARS) text.resize(PASSWORD_MAX_CHARS);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(PASSWORD_BUFFER_BYTES, '\0');
    EncodePassword(buffer.data());
    return std::string(buffer.data());
}

std::string Hex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

// Worked out by hand from the algorithm with the mix byte 0x6B. "x ^ y = z"
// is one step; a step marked "no" has an inadmissible result and is refused.
struct Vector {
    const char* name;
    const char* typed;
    const char* stored;
};
void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }

const Vector kVectors[] = {
    {"Empty", "", ""},
    // "A" 41, n 1, one pass: 41^01=40, 40^6B=2B.
    {"OneLetter", "a", "\x2B"},
    // "É" C9 (é upper-cased), n 1: C9^01=C8, C8^6B=A3.
    {"AccentedLetter", "\xE9", "\xA3"},
    // DC4 14, n 1: 14^01=15 no, 14^6B=7F no; it survives though inadmissible.
    {"ByteNoStepMayChange", "\x14", "\x14"},
    // "AB" 41 42, n 2.
    // Pass 1: p0 41^02=43, 43^6B=28; p1 42^02=40, 40^01=41, 41^28(q)=69.
    // Pass 2: p1 69^02=6B, 6B^6B=00 no; p0 28^02=2A, 2A^00=2A, 2A^6B(q)=41.
    {"TwoLettersTheMixStepRefused", "ab", "\x41\x6B"},
    // "ABC" 41 42 43, n 3.
    // Pass 1: p0 41^03=42, 42^6B=29; p1 42^03=41, 41^01=40, 40^29=69;
    //         p2 43^03=40, 40^02=42, 42^69=2B (the rewritten 69, not 42).
    // Pass 2: p2 2B^03=28, 28^6B=43; p1 69^03=6A, 6A^01=6B, 6B^43=28
    //         (the rewritten 43, not 2B); p0 29^03=2A, 2A^28=02 no.
    {"NeighbourTakenAfterItsRewrite", "abc", "\x2A\x28\x43"},
    // "A?" 41 3F, n 2.
    // Pass 1: p0 -> 28 as above; p1 3F^02=3D ("=") no, 3F^01=3E, 3E^28=16 no.
    //   (With p before n the byte would become 3E^02=3C instead.)
    // Pass 2: p1 3E^02=3C, 3C^6B=57; p0 28^02=2A, 2A^57=7D.
    {"LengthThenPositionThenNeighbour", "a?", "\x7D\x57"},
    // "PASS" 50 41 53 53, n 4.
    // Pass 1: p0 50^04=54, 54^6B=3F; p1 41^04=45, 45^01=44, 44^3F=7B;
    //         p2 53^04=57, 57^02=55, 55^7B=2E; p3 53^04=57, 57^03=54, 54^2E=7A.
    // Pass 2: p3 7A^04=7E, 7E^6B=15 no; p2 2E^04=2A, 2A^02=28, 28^7E=56;
    //         p1 7B^04=7F no, 7B^01=7A, 7A^56=2C; p0 3F^04=3B, 3B^00=3B, 3B^2C=17 no.
    {"FourLetters", "pass", "\x3B\x2C\x56\x7E"},
    // Longer ones, worked the same way (after pass 1 in brackets).
    // [3C 6C 2D 7A 2C 76]
    {"SixLetters", "qwerty", "\x78\x42\x29\x22\x5E\x70"},
    // [39 71 3F 7D 27 65 39 3E]
    {"EightWithADigit", "Zadivor1", "\x31\x3B\x43\x76\x74\x5F\x37\x36"},
    // [34 7A 26 6C 21 66 4C 58 45 53 43 55]; the space is a byte like any other.
    {"TwelveWithASpace", "screen saver", "\x67\x5F\x28\x25\x46\x6F\x75\x33\x60\x21\x77\x32"},
    // [2E 67 24 66 46 62 49 5A 4A 56 4B 42 6E]
    {"ThirteenWithPunctuation", "Hello, World!", "\x48\x6B\x66\x4D\x25\x6A\x69\x2B\x7B\x34\x6B\x27\x63"},
    // [4B 4A 49 48 4F 4E 4D 4C 43 42 41 40 47 46 45 44 4B]: one letter over
    // and over, where many neighbour steps land on refused bytes.
    {"SeventeenOfOneLetter", "zzzzzzzzzzzzzzzzz", "\x5A\x4B\x5A\x5A\x5A\x5A\x5A\x7A\x31\x6B\x31\x6B\x31\x6B\x31\x6B\x31"},
    // [4F 6B 4F 6B 30 24 24 24 24 24 7B 2D 7A 2A 75 27 64 29 60 2D]
    {"TwentyTheLongest", "0123456789abcdefghij",
     "\x25\x6A\x63\x2E\x46\x62\x57\x61\x56\x6E\x57\x32\x3E\x5C\x6F\x64\x58\x38\x34\x52"},
};

class EncodingVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(EncodingVectors, MatchTheHandWorkedStoredForm) {
    const Vector& v = GetParam();
    EXPECT_EQ(Hex(Encoded(v.typed)), Hex(v.stored));
}

INSTANTIATE_TEST_SUITE_P(ByHand, EncodingVectors, ::testing::ValuesIn(kVectors), korvane_test::CaseName());

// Texts of every length up to the limit, over all non-NUL bytes, made by a
// small fixed generator so that the cases are the same at every run.
std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts;
    uint32_t state = 12345;
    for (int length = 0; length <= PASSWORD_MAX_CHARS; ++length)
        for (int sample = 0; sample < 40; ++sample) {
            std::string text;
            for (int i = 0; i < length; ++i) {
                state = state * 1103515245u + 12345u;
                text += static_cast<char>(1 + (state >> 16) % 255);
            }
            texts.push_back(text);
        }
    return texts;
}

std::string Upper(std::string text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    AnsiUpper(buffer.data());
    return std::string(buffer.data());
}

TEST(Encoding, KeepsTheLengthAndEachByteIsAdmissibleOrTheUpperCasedInput) {
    for (const std::string& text : SampleTexts()) {
        SCOPED_TRACE(Hex(text));
        const std::string upper = Upper(text);
        const std::string stored = Encoded(text);
        ASSERT_EQ(stored.size(), text.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            const auto b = static_cast<BYTE>(stored[i]);
            EXPECT_TRUE(IsAdmissiblePasswordByte(b) || stored[i] == upper[i]) << "position " << i;
        }
    }
}

TEST(Encoding, TwentyCharactersKeepTwenty) {
    const std::string text(PASSWORD_MAX_CHARS, 'z');
    const std::string stored = Encoded(text);
    EXPECT_EQ(stored.size(), 20u);
    EXPECT_NE(stored, Upper(text));
}

TEST(Encoding, IsBlindToLetterCaseIncludingAccentedLetters) {
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"secret", "SECRET"},
        {"MiXeD cAsE 42", "mIxEd CaSe 42"},
        {"\xE0\xE9\xEE\xF5\xFC\xE7\xF1", "\xC0\xC9\xCE\xD5\xDC\xC7\xD1"},   // àéîõüçñ
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},                           // šœžÿ
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.upper);
        EXPECT_EQ(Hex(Encoded(p.lower)), Hex(Encoded(p.upper)));
    }
    // Letters without an upper-case form (ß, µ) are scrambled as they are.
    for (const char* caseless : {"\xDF", "\xB5", "\xDF\xB5x"}) {
        char scrambled[PASSWORD_BUFFER_BYTES];
        std::strcpy(scrambled, Upper(caseless).c_str());
        ScramblePassword(scrambled);
        EXPECT_EQ(Hex(Encoded(caseless)), Hex(scrambled));
    }
    EXPECT_EQ(Upper("\xDF\xB5x"), "\xDF\xB5X");
}

TEST(Admissible, AreThe189BytesOfTheRule) {
    int count = 0;
    for (int b = 0; b < 256; ++b) count += IsAdmissiblePasswordByte(static_cast<BYTE>(b)) ? 1 : 0;
    EXPECT_EQ(count, 189);

    const struct {
        int byte;
        bool admissible;
    } edges[] = {
        {0x00, false}, {0x20, false}, {0x21, true},  {0x3C, true},  {0x3D, false}, {0x3E, true},
        {0x5A, true},  {0x5B, false}, {0x5C, true},  {0x5D, false}, {0x5E, true},  {0x7E, true},
        {0x7F, false}, {0x80, false}, {0x90, false}, {0x91, true},  {0x92, true},  {0x93, false},
        {0x9F, false}, {0xA0, true},  {0xFF, true},
    };
    for (const auto& e : edges)
        EXPECT_EQ(IsAdmissiblePasswordByte(static_cast<BYTE>(e.byte)) != 0, e.admissible) << std::hex << e.byte;
}

TEST(TryXorByte, TakesAnAdmissibleResultAndOnlyTheOperandsLowByte) {
    const struct {
        const char* name;
        BYTE before;
        WORD operand;
        BYTE after;
    } cases[] = {
        {"admissible", 0x41, 0x02, 0x43},
        {"high byte of the operand ignored", 0x41, 0x1702, 0x43},
        {"result below 0x21 refused", 0x41, 0x41, 0x41},
        {"result '=' refused", 0x3F, 0x02, 0x3F},
        {"result in 0x7F..0x90 refused", 0x41, 0xC1, 0x41},
        {"result 0x91 taken", 0xD1, 0x40, 0x91},
        {"an inadmissible byte may become admissible", 0x05, 0x44, 0x41},
    };
    for (const auto& c : cases) {
        BYTE value = c.before;
        TryXorByte(&value, c.operand);
        EXPECT_EQ(value, c.after) << c.name;
    }
}

TEST(ScramblePassword, DoesNotUpperCaseAndLeavesTheTerminator) {
    char text[PASSWORD_BUFFER_BYTES];
    std::memset(text, 'x', sizeof text);
    std::memcpy(text, "ab\0", 3);
    char upper[] = "AB";
    ScramblePassword(text);
    ScramblePassword(upper);
    EXPECT_NE(std::string(text), std::string(upper));
    EXPECT_EQ(text[2], '\0');
    EXPECT_EQ(text[3], 'x');
}

TEST(WipePassword, ClearsEveryByteItIsGiven) {
    char buffer[PASSWORD_BUFFER_BYTES + 1];
    std::memset(buffer, 'p', sizeof buffer);
    WipePassword(buffer, PASSWORD_BUFFER_BYTES);
    for (int i = 0; i < PASSWORD_BUFFER_BYTES; ++i) EXPECT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(buffer[PASSWORD_BUFFER_BYTES], 'p');
}

}  // namespace
