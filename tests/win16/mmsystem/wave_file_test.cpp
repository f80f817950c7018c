/*
 * Exercises the RIFF/WAVE reader on files built in memory: a WaveSpec describes the sound,
 * BuildWave turns it into bytes, and ParseWave must return a sound or refuse. The accepted files
 * check the format, the frame count and which bytes become samples. The refused ones go through
 * one parameterized test fed from a table, where a damage is done to the spec before the bytes are
 * built or to the bytes afterwards. DeclaredWaveSize, which is given only a pointer, is checked
 * against the length of the built file.
 */
#include "win16/mmsystem/wave_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "test_support/win16/mmsystem/wave_builder.h"

using namespace win16::mmsystem;
using namespace wavetest;

namespace {

// The samples of the result point into `file`, so a caller that reads them must keep the vector
// alive and unresized.
std::optional<WaveSound> Parse(const std::vector<uint8_t>& file) { return ParseWave(file); }

TEST(WaveFile, ReadsOurSoundsFormat) {
    WaveSpec shape;
    shape.data = {0, 128, 255, 17, 3};
    auto file = BuildWave(shape);
    auto sound = Parse(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 11025u);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bitsPerSample, 8);
    EXPECT_EQ(sound->Frames(), 5u);
    EXPECT_EQ(sound->samples.data(), file.data() + kDataAt);
    EXPECT_EQ(DeclaredWaveSize(file.data()), file.size());   // the odd data chunk's pad byte included
}

TEST(WaveFile, SkipsOtherChunksIncludingOddSizedOnes) {
    WaveSpec shape;
    shape.channels = 2;
    shape.bits = 16;
    shape.rate = 22050;
    // LIST holds three bytes, which RIFF pads to four. A reader stepping by the size alone would
    // look for the next tag one byte early.
    shape.extraChunks = {{"LIST", {1, 2, 3}}, {"fact", {0, 0, 0, 0}}};
    shape.data = S16Bytes({-1, 2, 300, -400});
    auto file = BuildWave(shape);   // the sound's samples point into it
    auto sound = Parse(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Frames(), 2u);
    // Samples are raw bytes, low byte first: -1 fills bytes 0 and 1, 2 fills bytes 2 and 3, and
    // 300 (0x012C) starts at byte 4 with 0x2C.
    EXPECT_EQ(sound->samples[0], 0xFF);
    EXPECT_EQ(sound->samples[4], 300 & 0xFF);
}

TEST(WaveFile, DropsATrailingPartialFrame) {
    WaveSpec shape;
    shape.channels = 2;
    shape.bits = 16;
    // A frame is 2 channels of 2 bytes, so six bytes hold one frame and two bytes left over.
    shape.data = {1, 2, 3, 4, 5, 6};
    auto file = BuildWave(shape);   // the sound's samples point into it
    auto sound = Parse(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Frames(), 1u);
    EXPECT_EQ(sound->samples.size(), 4u);
}

TEST(WaveFile, IgnoresBytesPastTheDeclaredEnd) {
    WaveSpec shape;
    shape.data = {9, 9, 9, 9};
    auto file = BuildWave(shape);
    // A second, bigger data chunk after the end the header declares is not read.
    PutChunk(file, "data", std::vector<uint8_t>(100, 1));
    auto sound = Parse(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Frames(), 4u);
}

// One way to spoil a valid file. A row fills in the hook it needs and leaves the other empty.
struct Damage {
    const char* what;
    std::function<void(WaveSpec&)> shape;
    std::function<void(std::vector<uint8_t>&)> bytes;
};
// GoogleTest finds this by argument-dependent lookup and prints the name of the case instead of
// the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedWave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedWave, IsRefused) {
    WaveSpec shape;
    shape.data = std::vector<uint8_t>(64, 0x80);
    // Calling an empty std::function throws, hence the test before each hook.
    if (GetParam().shape) GetParam().shape(shape);
    auto file = BuildWave(shape);
    if (GetParam().bytes) GetParam().bytes(file);
    EXPECT_FALSE(Parse(file)) << GetParam().what;
}

const Damage kDamage[] = {
    {"not PCM", [](WaveSpec& s) { s.formatTag = 3; }, {}},
    {"three channels", [](WaveSpec& s) { s.channels = 3; }, {}},
    {"no channels", [](WaveSpec& s) { s.channels = 0; }, {}},
    {"12 bits", [](WaveSpec& s) { s.bits = 12; }, {}},
    {"24 bits", [](WaveSpec& s) { s.bits = 24; }, {}},
    {"rate 0", [](WaveSpec& s) { s.rate = 0; }, {}},
    {"empty data", [](WaveSpec& s) { s.data.clear(); }, {}},
    {"less than one frame", [](WaveSpec& s) { s.bits = 16; s.channels = 2; s.data = {1, 2, 3}; }, {}},
    {"file shorter than declared", {}, [](auto& f) { f.resize(f.size() - 10); }},
    {"header only", {}, [](auto& f) { f.resize(12); }},
    {"shorter than a header", {}, [](auto& f) { f.resize(8); }},
    {"not RIFF", {}, [](auto& f) { f[0] = 'X'; }},
    {"not WAVE", {}, [](auto& f) { f[8] = 'A'; }},
    {"RIFF size below the form type", {}, [](auto& f) { Poke32(f, kRiffSizeAt, 2); }},
    {"RIFF size beyond any sound", {}, [](auto& f) { Poke32(f, kRiffSizeAt, 0xFFFFFFF0u); }},
    {"data chunk runs past the end", {}, [](auto& f) { Poke32(f, kDataSizeAt, 65); }},
    {"data chunk size wraps", {}, [](auto& f) { Poke32(f, kDataSizeAt, 0xFFFFFFFFu); }},
    {"fmt chunk too short", {}, [](auto& f) { Poke32(f, kFmtSizeAt, 14); }},
    {"fmt chunk runs past the end", {}, [](auto& f) { Poke32(f, kFmtSizeAt, 0x7FFFFFFF); }},
    {"block align disagrees", {}, [](auto& f) { Poke16(f, kBlockAlignAt, 2); }},
    {"byte rate disagrees", {}, [](auto& f) { Poke32(f, 28, 1); }},
    {"no fmt chunk", {}, [](auto& f) { std::copy_n("junk", 4, f.begin() + 12); }},
    {"no data chunk", {}, [](auto& f) { std::copy_n("junk", 4, f.begin() + 36); }},
    {"data before fmt",
     {},
     [](auto& f) {
         // Rebuild as WAVE, data, fmt.
         WaveSpec s;
         s.data = {1, 2};
         std::vector<uint8_t> body;
         PutTag(body, "WAVE");
         PutChunk(body, "data", s.data);
         PutChunk(body, "fmt ", FormatBody(s));
         f.clear();
         PutTag(f, "RIFF");
         // The size counts the form type and both chunks, so it agrees with the bytes that follow
         // and only the order of the chunks is wrong.
         Put32(f, uint32_t(body.size()));
         f.insert(f.end(), body.begin(), body.end());
     }},
    {"two fmt chunks",
     [](WaveSpec& s) {
         // The second format is well formed in itself, so the refusal has to come from there being
         // two.
         WaveSpec other;
         other.rate = 8000;
         s.extraChunks = {{"fmt ", FormatBody(other)}};
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedWave, ::testing::ValuesIn(kDamage));

TEST(WaveFile, DeclaredSizeNeedsAWaveHeader) {
    EXPECT_FALSE(DeclaredWaveSize(nullptr));
    // Twelve bytes are as many as the RIFF tag, the size and the form type take up together.
    const uint8_t text[12] = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0};
    EXPECT_FALSE(DeclaredWaveSize(text));
    WaveSpec shape;
    shape.data = {1, 2, 3, 4};
    auto file = BuildWave(shape);
    EXPECT_EQ(DeclaredWaveSize(file.data()), file.size());
}

}  // namespace
