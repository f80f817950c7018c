/*
 * Feeds byte images to the resource file parser and checks that it returns either the full list of
 * entries or nothing. Images come from the builder or from the module's own resources, and damage
 * is applied to a private copy before parsing. Parsed entries point into the bytes they were read
 * from, so a test keeps its vector alive while it reads them. The last tests compare ids, as
 * stored in entries or made from caller arguments, where a name and a number share one
 * pointer-sized argument.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "test_support/win16/kernel/kernel_test_support.h"
#include "win16/kernel/resource_file.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

using kernel_test::ResBuilder;
using win16::kernel::ParseResourceFile;
using win16::kernel::ResourceId;
using win16::kernel::ResourceIdFromArgument;

// Covers three id shapes: name and name, number and name, number and number. The first entry's
// 48-byte header and 5 data bytes are what the offsets in the damage table count on.
std::vector<uint8_t> Sample() {
    return ResBuilder()
        .Add(u"WAVE", u"SOUND", {1, 2, 3, 4, 5})
        .Add(2, u"BOUNCEDIB", {9, 8, 7})
        .Add(5, 2003, {0xAA})
        .Bytes();
}

// Parses a copy that ends exactly where the bytes end, so that a read past
// the end is an overread the sanitizer run reports.
std::optional<std::vector<win16::kernel::ResourceEntry>> ParseExact(const std::vector<uint8_t>& bytes) {
    return ParseResourceFile(std::span<const uint8_t>(bytes.data(), bytes.size()));
}

TEST(ResourceFile, ReadsEveryEntryWithItsTypeNameAndData) {
    const std::vector<uint8_t> bytes = Sample();   // the entries point into it
    auto entries = ParseExact(bytes);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].type.Describe(), "WAVE");
    EXPECT_EQ((*entries)[0].name.Describe(), "SOUND");
    EXPECT_EQ(std::vector<uint8_t>((*entries)[0].data.begin(), (*entries)[0].data.end()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ((*entries)[1].type.Describe(), "#2");
    EXPECT_EQ((*entries)[1].name.Describe(), "BOUNCEDIB");
    EXPECT_EQ((*entries)[1].data.size(), 3u);
    EXPECT_EQ((*entries)[2].name.Describe(), "#2003");
    EXPECT_EQ((*entries)[2].language, 0x0409);
}

TEST(ResourceFile, ReadsTheModulesOwnStringTable) {
    auto entries = ParseResourceFile(korvane::ModuleImage().resources);
    ASSERT_TRUE(entries);
    // Strings 1000..1009 fall into blocks 63 (1008..1023 in 64).
    std::vector<std::string> stringBlocks;
    // Type 6 is the string table. Its entries are blocks of 16 strings numbered from 1, so string
    // id / 16 + 1 gives the block: 1000 / 16 + 1 = 63 and 1008 / 16 + 1 = 64.
    for (const auto& e : *entries) {
        if (e.type.Matches(ResourceIdFromArgument(MAKEINTRESOURCE(6)))) stringBlocks.push_back(e.name.Describe());
    }
    EXPECT_EQ(stringBlocks, (std::vector<std::string>{"#63", "#64"}));
}

struct Corruption {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
};

// Overwrites four bytes, lowest first, so 0x10000 becomes 00 00 01 00. There is no bounds check:
// at + 4 must not pass the end of b.
void PutDword(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The first real entry starts right after the 32-byte empty one.
constexpr size_t kFirst = 32;

TEST(ResourceFile, RefusesADamagedFileWhole) {
    // Offsets from kFirst: data size at 0, header size at 4, type at 8. "WAVE" with its terminator
    // takes 10 bytes, so the name starts at 18. Its 12 bytes end at 30, padding brings that to 32,
    // and 16 bytes of fixed fields make 48. Hence 36 is too small, 52 too large, and a cut at 50
    // leaves two of the five data bytes.
    const std::vector<Corruption> corruptions = {
        {"empty file", [](auto& b) { b.clear(); }},
        {"cut inside the empty entry", [](auto& b) { b.resize(20); }},
        {"cut inside an entry's sizes", [](auto& b) { b.resize(kFirst + 6); }},
        {"cut inside an entry's header", [](auto& b) { b.resize(kFirst + 20); }},
        {"cut inside an entry's data", [](auto& b) { b.resize(kFirst + 50); }},
        {"data size past the end", [](auto& b) { PutDword(b, kFirst, 0x10000); }},
        {"data size that wraps", [](auto& b) { PutDword(b, kFirst, 0xFFFFFFF0u); }},
        {"header size past the end", [](auto& b) { PutDword(b, kFirst + 4, 0x10000); }},
        {"header size off the DWORD grid", [](auto& b) { PutDword(b, kFirst + 4, 43); }},
        {"header size too small for its fields", [](auto& b) { PutDword(b, kFirst + 4, 36); }},
        {"header size larger than its fields", [](auto& b) { PutDword(b, kFirst + 4, 52); }},
        {"zero header size", [](auto& b) { PutDword(b, kFirst + 4, 0); }},
        {"type string without terminator",
         [](auto& b) {
             // Every unit from the type to the end of the 48-byte header.
             for (size_t at = kFirst + 8; at < kFirst + 48; at += 2) b[at] = b[at + 1] = 'X';
         }},
        {"name of no characters", [](auto& b) { b[kFirst + 8 + 10] = 0; }},
        {"no leading empty entry", [](auto& b) { b.erase(b.begin(), b.begin() + kFirst); }},
        {"leading entry with data", [](auto& b) { PutDword(b, 0, 4); }},
        {"a stray half entry at the end", [](auto& b) { b.insert(b.end(), {1, 0, 0, 0, 0x20}); }},
    };
    for (const Corruption& c : corruptions) {
        std::vector<uint8_t> bytes = Sample();
        c.damage(bytes);
        EXPECT_FALSE(ParseExact(bytes)) << c.what;
    }
}

TEST(ResourceFile, EveryCutOfTheModulesFileParsesOnlyAtAnEntryBoundary) {
    auto image = korvane::ModuleImage().resources;
    std::vector<uint8_t> whole(image.begin(), image.end());
    auto full = ParseExact(whole);
    ASSERT_TRUE(full);
    // Where each entry's data ends, and where the padding after it ends.
    std::set<size_t> boundaries;
    for (const auto& e : *full) {
        // The subtraction gives a file offset only because the entry's data points into whole
        // itself; entries holding copies would make it meaningless.
        size_t end = static_cast<size_t>(e.data.data() + e.data.size() - whole.data());
        // A cut anywhere in the padding is accepted too. Data ending at 85 allows 85, 86, 87 and
        // 88; data ending at 88 allows just 88.
        for (size_t b = end; b <= ((end + 3) & ~size_t{3}); ++b) boundaries.insert(b);
    }
    boundaries.insert(32);   // just the empty entry
    for (size_t length = 0; length <= whole.size(); ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        // Fails both ways: when a cut inside an entry parses, and when a cut at a boundary is
        // refused. Length 0 is no boundary, since the empty entry is required.
        EXPECT_EQ(ParseExact(cut).has_value(), boundaries.count(length) == 1) << "cut at " << length;
    }
}

TEST(ResourceFile, TheLastEntryMayLackItsPadding) {
    std::vector<uint8_t> bytes = ResBuilder().Add(10, 1, {1, 2, 3, 4, 5}).Bytes();
    // Five data bytes are padded with three to reach a multiple of four, so this removes the
    // padding and no data.
    bytes.resize(bytes.size() - 3);
    auto entries = ParseExact(bytes);
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[0].data.size(), 5u);
}

TEST(ResourceId, ANameBeyond1252MatchesNothing) {
    const std::vector<uint8_t> bytes = ResBuilder().Add(u"WAVE", u"A\u4E2DB", {1}).Add(u"WAVE", u"AB", {2}).Bytes();
    auto entries = ParseExact(bytes);
    ASSERT_TRUE(entries);
    const ResourceId& foreign = (*entries)[0].name;
    // These are what a lossy conversion of the name could yield: the foreign character dropped,
    // replaced by a question mark, or the name cut short there. None may match.
    for (LPCSTR caller : {"AB", "A?B", "A"}) EXPECT_FALSE(foreign.Matches(ResourceIdFromArgument(caller))) << caller;
    EXPECT_TRUE((*entries)[1].name.Matches(ResourceIdFromArgument("ab")));
}

TEST(ResourceId, MatchesOrdinalsExactlyAndNamesWithoutRegardToCase) {
    struct Case {
        LPCSTR a;
        LPCSTR b;
        bool match;
    };
    // Bytes above 0x7F are characters of code page 1252. A number after "#" must fit 16 bits:
    // "#70000" is not wrapped to 70000 & 0xFFFF = 4464. A lone "#" has no digits and stays a name.
    const Case cases[] = {
        {"Sound", "SOUND", true},
        {"sound", "SoUnD", true},
        {"Sound", "Sounds", false},
        {"\xE9t\xE9", "\xC9T\xC9", true},   // été, ÉTÉ: accented letters fold too
        {"\x9A", "\x8A", true},             // š, Š
        {"\xFF", "\x9F", true},             // ÿ, Ÿ
        {"\xDF", "SS", false},              // ß has no upper form
        {MAKEINTRESOURCE(100), MAKEINTRESOURCE(100), true},
        {MAKEINTRESOURCE(100), MAKEINTRESOURCE(101), false},
        {"#100", MAKEINTRESOURCE(100), true},
        {"100", MAKEINTRESOURCE(100), false},   // only "#" makes a number of a name
        {"#", "#", true},
        {"#70000", MAKEINTRESOURCE(70000 & 0xFFFF), false},
    };
    for (const Case& c : cases) {
        ResourceId a = ResourceIdFromArgument(c.a), b = ResourceIdFromArgument(c.b);
        // Prints through Describe because c.a may be a number packed in a pointer, which must not
        // be read as text.
        EXPECT_EQ(a.Matches(b), c.match) << a.Describe() << " / " << b.Describe();
        EXPECT_EQ(b.Matches(a), c.match) << b.Describe() << " / " << a.Describe();
    }
}

}  // namespace
