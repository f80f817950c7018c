/*
 * Builds packed DIBs field by field, decodes them with DecodeDib and compares size, palette and
 * pixels with values worked out by hand. The first tests cover the accepted layouts: one, four,
 * eight and 24 bits, and both row orders. The parameterized test then starts from the small
 * four-bit image that the first test decodes, breaks it in one way and expects a refusal. Each
 * input passes through a heap block of its exact size, so under the address sanitizer a read past
 * the end fails the test even when the result looks right.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>

#include "dib_builder.h"
#include "win16/gdi/bitmaps/dib.h"

namespace {

using gdi_test::BuildDib;
using gdi_test::DibFields;
using win16::gdi::DecodeDib;

// A heap block of exactly the DIB's size, so a read past its end is caught
// by the address sanitizer.
struct ExactBytes {
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    explicit ExactBytes(const std::vector<uint8_t>& v) : size(v.size()), data(std::make_unique<uint8_t[]>(v.size())) {
        if (!v.empty()) std::memcpy(data.get(), v.data(), v.size());
    }
    // The span borrows the block. The tests pass it from a temporary that lives until DecodeDib
    // has returned, and read the result afterwards, so the result has to own its pixels.
    std::span<const uint8_t> Span() const { return {data.get(), size}; }
    size_t size;
    std::unique_ptr<uint8_t[]> data;
};

// 5 × 3 at four bits: the top row holds indexes 1..5, the middle 6..10, the
// bottom 11..15. Rows are stored bottom first, padded to four bytes; the
// padding holds junk that must not show.
DibFields FiveByThree() {
    DibFields s;
    s.width = 5;
    s.height = 3;
    s.bitCount = 4;
    // Five pixels of four bits are 20 bits, padded to 32: four bytes a row, 12 for three rows.
    s.imageSize = 12;
    s.coloursUsed = 16;
    s.palette = gdi_test::SixteenColours();
    // The high nibble is the left pixel, so 0xBC is 11 then 12.
    s.bits = {0xBC, 0xDE, 0xFF, 0xEE,    // bottom row: 11 12 13 14 15, junk nibble and byte
              0x67, 0x89, 0xAF, 0x77,    // middle row: 6 7 8 9 10
              0x12, 0x34, 0x5F, 0x11};   // top row: 1 2 3 4 5
    return s;
}

// The indexes come out as 1 to 15 only if the rows are reversed, since the stored bytes begin with
// 11, and if the padding after each fifth pixel is skipped.
TEST(DibDecoder, FourBitRowsComeOutTopFirstThroughThePalette) {
    auto dib = DecodeDib(ExactBytes(BuildDib(FiveByThree())).Span());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->size, (win16::ISize{5, 3}));
    EXPECT_EQ(dib->bitCount, 4);
    EXPECT_EQ(dib->palette, gdi_test::SixteenColours());
    auto colours = gdi_test::SixteenColours();
    std::vector<uint32_t> expected;
    for (int index = 1; index <= 15; ++index) expected.push_back(colours[index]);
    EXPECT_EQ(dib->pixels, expected);
}

// The bytes are those of FiveByThree and only the sign differs, so index 11 is now first and index
// 5, the end of the last stored row, comes last. The reported height stays positive.
TEST(DibDecoder, NegativeHeightStoresTheTopRowFirst) {
    DibFields s = FiveByThree();
    s.height = -3;
    auto dib = DecodeDib(ExactBytes(BuildDib(s)).Span());
    ASSERT_TRUE(dib);
    auto colours = gdi_test::SixteenColours();
    EXPECT_EQ(dib->size, (win16::ISize{5, 3}));
    EXPECT_EQ(dib->pixels[0], colours[11]);    // the first stored row is now the top
    EXPECT_EQ(dib->pixels[14], colours[5]);
}

// coloursUsed stays 0, which stands for the full table of the depth, here two entries; imageSize
// may be 0 too.
TEST(DibDecoder, OneBitTakesTheHighBitFirst) {
    DibFields s;
    s.width = 10;   // two bytes of bits, two of padding
    s.height = 2;
    s.bitCount = 1;
    s.palette = {0x102030, 0xA0B0C0};
    s.bits = {0b10110000, 0b01000000, 0, 0,    // bottom: 1 0 1 1 0 0 0 0 0 1
              0b00000001, 0b10000000, 0, 0};   // top:    0 0 0 0 0 0 0 1 1 0
    auto dib = DecodeDib(ExactBytes(BuildDib(s)).Span());
    ASSERT_TRUE(dib);
    const uint32_t a = 0x102030, b = 0xA0B0C0;
    std::vector<uint32_t> expected = {a, a, a, a, a, a, a, b, b, a,    // top
                                      b, a, b, b, a, a, a, a, a, b};   // bottom
    EXPECT_EQ(dib->pixels, expected);
}

// With three colours the pixels start at byte 40 + 3 * 4 = 52, so a decoder that assumed 256
// entries would look past the end. Index 200 has no entry and gives black; 0xAA is padding.
TEST(DibDecoder, EightBitUsesAShortTableAndReadsIndexesPastItAsBlack) {
    DibFields s;
    s.width = 3;
    s.height = 1;
    s.bitCount = 8;
    s.coloursUsed = 3;
    s.palette = {0x111111, 0x222222, 0x333333};
    s.bits = {2, 0, 200, 0xAA};
    auto dib = DecodeDib(ExactBytes(BuildDib(s)).Span());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->palette.size(), 3u);
    EXPECT_EQ(dib->pixels, (std::vector<uint32_t>{0x333333, 0x111111, 0x000000}));
}

TEST(DibDecoder, TwentyFourBitReadsBlueGreenRed) {
    DibFields s;
    s.width = 2;
    s.height = 1;
    s.bitCount = 24;
    s.bits = {0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C, 0, 0};   // two pixels, two bytes of padding
    auto dib = DecodeDib(ExactBytes(BuildDib(s)).Span());
    ASSERT_TRUE(dib);
    EXPECT_TRUE(dib->palette.empty());
    EXPECT_EQ(dib->pixels, (std::vector<uint32_t>{0x030201, 0x0C0B0A}));
}

TEST(DibDecoder, TheFramesFormatDecodes) {
    // 148 × 148 at four bits: rows of 76 bytes, 11248 bytes of pixels.
    DibFields s;
    // 148 * 4 bits are 74 bytes, padded to 76, and 76 * 148 = 11248.
    s.width = s.height = 148;
    s.bitCount = 4;
    s.imageSize = 11248;
    s.coloursUsed = 16;
    s.palette = gdi_test::SixteenColours();
    s.bits.assign(11248, 0x00);
    s.bits[0] = 0xF0;   // bottom-left pixel white
    auto dib = DecodeDib(ExactBytes(BuildDib(s)).Span());
    ASSERT_TRUE(dib);
    EXPECT_EQ(win16::gdi::DibStride(148, 4), 76u);
    // The first stored byte belongs to the bottom row, which begins at pixel 147 * 148 of the
    // output. Its high nibble is index 15, white, and its low nibble index 0, black.
    EXPECT_EQ(dib->pixels[147 * 148], 0xFFFFFFu);
    EXPECT_EQ(dib->pixels[147 * 148 + 1], 0u);
    EXPECT_EQ(dib->pixels[0], 0u);
}

// Damage done either to the description before building or to the built bytes.
struct Damage {
    const char* what;
    // Either function may be empty; the test calls only those that are set.
    std::function<void(DibFields&)> reshape;
    std::function<void(std::vector<uint8_t>&)> bytes;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the object's raw
// bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedDib : public ::testing::TestWithParam<Damage> {};

// The order matters: reshape changes the fields BuildDib will write, while bytes edits or cuts the
// finished block. As the untouched image decodes, a refusal comes from the one change.
TEST_P(DamagedDib, IsRefusedWithoutReadingPastTheEnd) {
    DibFields s = FiveByThree();
    if (GetParam().reshape) GetParam().reshape(s);
    std::vector<uint8_t> bytes = BuildDib(s);
    if (GetParam().bytes) GetParam().bytes(bytes);
    EXPECT_FALSE(DecodeDib(ExactBytes(bytes).Span())) << GetParam().what;
}

using Bytes = std::vector<uint8_t>;

Damage OnSpec(const char* what, std::function<void(DibFields&)> f) { return {what, std::move(f), nullptr}; }
Damage OnBytes(const char* what, std::function<void(Bytes&)> f) { return {what, nullptr, std::move(f)}; }

// The intact block has 40 + 64 + 12 = 116 bytes. Setting b[1] to 0x10 turns the header size 0x28
// into 0x1028, or 4136, far past that end. INT32_MIN has no positive counterpart in 32 bits, so it
// cannot simply be negated. A height of 4 needs 16 bytes of rows where 12 exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDib,
    ::testing::Values(
        OnBytes("no bytes", [](Bytes& b) { b.clear(); }),
        OnBytes("header cut short", [](Bytes& b) { b.resize(39); }),
        OnSpec("core header", [](DibFields& s) { s.headerSize = 12; }),
        OnBytes("header size past the end", [](Bytes& b) { b[1] = 0x10; }),
        OnSpec("two planes", [](DibFields& s) { s.planes = 2; }),
        OnSpec("two bits", [](DibFields& s) { s.bitCount = 2; }),
        OnSpec("sixteen bits", [](DibFields& s) { s.bitCount = 16; }),
        OnSpec("zero bits", [](DibFields& s) { s.bitCount = 0; }),
        OnSpec("run-length compressed", [](DibFields& s) { s.compression = 2; }),
        OnSpec("zero width", [](DibFields& s) { s.width = 0; }),
        OnSpec("negative width", [](DibFields& s) { s.width = -5; }),
        OnSpec("zero height", [](DibFields& s) { s.height = 0; }),
        OnSpec("most negative height", [](DibFields& s) { s.height = INT32_MIN; }),
        OnSpec("absurd width", [](DibFields& s) { s.width = 1'000'000; }),
        // Complete DIBs that are simply too large to be taken.
        OnSpec("wider than any bitmap",
               [](DibFields& s) {
                   // All 10000 bytes of the row are present, and 20000 pixels are fewer than the
                   // 21904 of the 148 × 148 image that decodes, so the width alone is the reason
                   // to refuse.
                   s.width = 20000;
                   s.height = 1;
                   s.imageSize = 0;
                   s.bits.assign(win16::gdi::DibStride(20000, 4), 0);
               }),
        OnSpec("more pixels than any bitmap",
               [](DibFields& s) {
                   // 4100 * 4100 is 16,810,000 pixels. One bit each keeps the block near 2 MB, at
                   // 516 bytes a row.
                   s.width = s.height = 4100;
                   s.bitCount = 1;
                   s.coloursUsed = 2;
                   s.palette.resize(2);
                   // Clears the 12 inherited from FiveByThree, which would not fit these rows.
                   s.imageSize = 0;
                   s.bits.assign(win16::gdi::DibStride(4100, 1) * 4100, 0);
               }),
        OnSpec("more colours than bits allow", [](DibFields& s) { s.coloursUsed = 17; }),
        OnSpec("colour table cut short",
               [](DibFields& s) {
                   // Sixteen colours are still declared, so the table should reach byte 104, but
                   // the block ends at 80.
                   s.bits.clear();
                   s.palette.resize(10);
               }),
        OnBytes("last row one byte short", [](Bytes& b) { b.pop_back(); }),
        OnSpec("image size past the end", [](DibFields& s) { s.imageSize = 13; }),
        OnSpec("rows taller than the bits", [](DibFields& s) { s.height = 4; })),
    [](const ::testing::TestParamInfo<Damage>& param) {
        // Test names may hold only letters, digits and underscores, so "no bytes" becomes
        // no_bytes. Descriptions must stay distinct after this replacement, because GoogleTest
        // rejects duplicate names.
        std::string name;
        for (const char* c = param.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
