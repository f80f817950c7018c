// The looping sound: the switch in control.ini, and silence at the end.
#include <gtest/gtest.h>

#include <ostream>

#include "flash/flash.h"
#include "test_support/module_support/saver_driver.h"

namespace {

using korvane_test::ScreenOptions;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// Runs the saver once for each control.ini variant and checks the sound in two ways, by the
// driver's playing flag and by the recorded samples, against one expected answer. The settings are
// written before the start. After the clock has moved on, Escape ends the saver, and the final
// accounting must show the sound stopped and no resource still locked.
bool AnyAudio(const Driver& driver) {
    for (int16_t sample : driver.RecordedAudio())
        if (sample != 0) return true;
    return false;
}

struct SoundCase {
    const char* name;
    const char* controlIni;  // nullptr: no file at all
    bool plays;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SaverSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SaverSound, PlaysWhenTheSwitchIsNotZero) {
    const SoundCase& c = GetParam();
    Driver driver(ScreenOptions(640, 480));
    if (c.controlIni) WriteControlIni(driver, c.controlIni);
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    // Checked in every case, so the sound data must be there even when the switch keeps it from
    // playing.
    ASSERT_NE(soundData, nullptr);

    // Longer than one pass of the 2.64-second sound: it loops.
    driver.Advance(3000);
    // A single pass would have ended 360 ms before this point (3000 - 2640), so a flag still set
    // here means the sound started over.
    EXPECT_EQ(driver.CurrentAccounting().soundPlaying, c.plays);
    EXPECT_EQ(AnyAudio(driver), c.plays);

    driver.KeyPress(VK_ESCAPE);
    ASSERT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.FinalAccounting().soundPlaying);
    EXPECT_EQ(driver.FinalAccounting().lockedResources, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, SaverSound,
    ::testing::Values(SoundCase{"NoFile", nullptr, true},
                      SoundCase{"Off", "[ScreenSaver.Zadivor]\nSound=0\n", false},
                      SoundCase{"On", "[ScreenSaver.Zadivor]\nSound=1\n", true},
                      SoundCase{"AnyOtherValue", "[ScreenSaver.Zadivor]\nSound=7\n", true},
                      SoundCase{"OtherSectionOnly", "[ScreenSaver]\nSound=0\n", true}),
    korvane_test::CaseName());

}  // namespace
