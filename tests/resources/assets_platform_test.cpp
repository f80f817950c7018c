// The committed assets as the platform reads them: the sound player's WAVE
// reader, and the resources built into the module.
#include <gtest/gtest.h>

#include <cstring>

#include "assets_reading.h"
#include "resource_ids.h"
#include "test_support/win16/kernel/kernel_test_support.h"
#include "win16/mmsystem/wave_file.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

using namespace asset_test;

TEST(AssetsOnThePlatform, TheSoundPlayerReadsTheWholeSound) {
    const std::vector<uint8_t> file = ReadBytes(CommittedResource("sound.wav"));
    ASSERT_EQ(file.size(), 29156u);
    ASSERT_TRUE(win16::mmsystem::DeclaredWaveSize(file.data()).has_value());
    EXPECT_EQ(*win16::mmsystem::DeclaredWaveSize(file.data()), file.size());
    const auto sound = win16::mmsystem::ParseWave(file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, 11025u);
    EXPECT_EQ(sound->channels, 1u);
    EXPECT_EQ(sound->bitsPerSample, 8u);
    EXPECT_EQ(sound->Frames(), 29112u);
    EXPECT_EQ(sound->samples.data(), file.data() + 44);
}

// The bytes of a resource of the running module, empty when it is missing.
std::vector<uint8_t> ResourceBytes(LPCSTR name, LPCSTR type) {
    HINSTANCE inst = win16::ModuleInstance();
    HRSRC found = FindResource(inst, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(inst, found);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
    std::vector<uint8_t> copy;
    if (bytes) copy.assign(bytes, bytes + SizeofResource(inst, found));
    GlobalUnlock(loaded);
    FreeResource(loaded);
    return copy;
}

std::vector<uint8_t> Tail(const std::vector<uint8_t>& bytes, size_t from) {
    return from <= bytes.size() ? std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end())
                                : std::vector<uint8_t>{};
}

TEST(AssetsOnThePlatform, TheModuleCarriesTheCommittedFiles) {
    kernel_test::ScratchFolder folder;
    kernel_test::Platform platform(korvane::ModuleImage(), folder.Path());
    const struct {
        LPCSTR name;
        LPCSTR type;
        const char* file;
        size_t skip;   // what the resource compiler leaves out of the file
    } cases[] = {
        {"BounceDIB", RT_BITMAP, "bounce1.bmp", 14},   // the bitmap file header
        {"Bounce2DIB", RT_BITMAP, "bounce2.bmp", 14},
        {"Bounce3DIB", RT_BITMAP, "bounce3.bmp", 14},
        {"Sound", "WAVE", "sound.wav", 0},
        {MAKEINTRESOURCE(1), RT_ICON, "korvane.ico", 6 + 16},   // the icon directory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> embedded = ResourceBytes(c.name, c.type);
        ASSERT_FALSE(embedded.empty());
        EXPECT_TRUE(embedded == Tail(ReadBytes(CommittedResource(c.file)), c.skip))
            << "the module does not carry resources/" << c.file << " as committed";
    }

    // The group names image 1 and describes it as the .ico's directory does.
    const std::vector<uint8_t> group = ResourceBytes(MAKEINTRESOURCE(ICON_SAVER), RT_GROUP_ICON);
    const std::vector<uint8_t> ico = ReadBytes(CommittedResource("korvane.ico"));
    ASSERT_EQ(group.size(), 6u + 14u);
    EXPECT_EQ(U16(group, 4), 1u);
    EXPECT_TRUE(std::equal(group.begin(), group.begin() + 6 + 12, ico.begin()));   // all but the image's place
    EXPECT_EQ(U16(group, 6 + 12), 1u);
    EXPECT_EQ(win16::CurrentAccounting().lockedResources, 0);
}

}  // namespace
