// The saver with parts of its equipment missing: a frame, the sound, the timer.
#include <gtest/gtest.h>

#include "flash/flash.h"
#include "test_support/module_support/frames.h"
#include "test_support/module_support/saver_driver.h"

namespace {

using korvane_test::AllBlack;
using korvane_test::CalendarWithSeed;
using korvane_test::ExpectAllReleased;
using korvane_test::FirstDifference;
using korvane_test::kTickMs;
using korvane_test::ScreenOptions;
using win16::headless::Driver;
using win16::headless::Fault;

// The screen after each of the first three visible phases: strike, flare, fade.
struct Phases {
    std::vector<uint32_t> strike, flare, fade;
};

// Needs a freshly started saver that has not ticked yet. Creation leaves flashPhase at 1, so the
// ticks run phases 2, 0, 1 and 2, and the screen is captured after the last three.
Phases RunThreePhases(Driver& driver) {
    Phases seen;
    driver.Advance(2 * kTickMs);  // the first tick fades; the second strikes
    seen.strike = driver.ScreenPixels();
    driver.Advance(kTickMs);
    seen.flare = driver.ScreenPixels();
    driver.Advance(kTickMs);
    seen.fade = driver.ScreenPixels();
    return seen;
}

// A saver started with one operation failing.
std::unique_ptr<Driver> SaverWith(const Fault& fault) {
    auto driver = std::make_unique<Driver>(ScreenOptions(640, 480, CalendarWithSeed(1)));
    // The fault has to be in place before Start, because the frames, the sound and the timer are
    // all acquired while the saver starts.
    driver->InjectFault(fault);
    driver->Start(korvane::ModuleImage(), "/s");
    // A missing part must not end the saver. EXPECT is used because ASSERT cannot return from a
    // function with a result.
    EXPECT_FALSE(driver->Finished());
    return driver;
}

// Called last in each test, since it ends the saver. The accounting then shows that a partly
// equipped saver also gives back what it holds.
void EndWithKey(Driver& driver) {
    driver.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    ExpectAllReleased(driver.FinalAccounting());
}

TEST(FlashFaults, WithoutFrameOneTheStrikeDrawsNothingAndKeepsThePlaces) {
    auto saver = SaverWith(Fault{"LoadBitmap", "BounceDIB"});
    Driver& driver = *saver;
    EXPECT_EQ(frameBitmaps[0], 0);
    EXPECT_NE(frameBitmaps[1], 0);

    Phases seen = RunThreePhases(driver);
    EXPECT_TRUE(AllBlack(seen.strike));
    // With seed 1 a complete strike moves the places to (41, 153), (292, 288) and (53, 193), so
    // zeros here mean they were left alone.
    for (const POINT& p : flashPositions) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    // The flare then shows frame 2 at the unchanged places, (0, 0).
    korvane_test::ScreenModel model(640, 480);
    // One blit is enough for the model: the flare draws at positions 1 and 2, and both are (0, 0).
    model.Blit(korvane_test::Frame(2), 0, 0);
    EXPECT_EQ(FirstDifference(seen.flare, model.Pixels(), 640), "");
    EXPECT_TRUE(AllBlack(seen.fade));
    EndWithKey(driver);
}

TEST(FlashFaults, WithoutFrameTwoTheFlareDrawsNothing) {
    auto saver = SaverWith(Fault{"LoadBitmap", "Bounce2DIB"});
    Driver& driver = *saver;

    Phases seen = RunThreePhases(driver);
    // Rules out a black strike, which would let the comparison below pass with nothing drawn.
    EXPECT_FALSE(AllBlack(seen.strike));
    EXPECT_EQ(FirstDifference(seen.flare, seen.strike, 640), "");
    EXPECT_TRUE(AllBlack(seen.fade));
    EndWithKey(driver);
}

TEST(FlashFaults, WithoutFrameThreeTheFadeDrawsNothingNotEvenBlack) {
    auto saver = SaverWith(Fault{"LoadBitmap", "Bounce3DIB"});
    Driver& driver = *saver;

    Phases seen = RunThreePhases(driver);
    EXPECT_FALSE(AllBlack(seen.flare));
    // The fade's black fill is skipped along with frame 3, so the flare stays on screen.
    EXPECT_EQ(FirstDifference(seen.fade, seen.flare, 640), "");
    EndWithKey(driver);
}

// Each step of getting the sound can fail; the saver is then silent and
// releases only what it got.
class FlashSoundFault : public ::testing::TestWithParam<const char*> {};

TEST_P(FlashSoundFault, LeavesTheSaverSilentAndReleasesWhatItGot) {
    auto saver = SaverWith(Fault{GetParam(), ""});
    Driver& driver = *saver;
    EXPECT_EQ(soundData, nullptr);
    EXPECT_FALSE(driver.CurrentAccounting().soundPlaying);

    driver.Advance(10 * kTickMs);
    // Creation leaves phase 1 and each tick adds one modulo 3, so ten ticks give 11 % 3 = 2.
    EXPECT_EQ(flashPhase, (1 + 10) % 3) << "the animation goes on";
    for (int16_t sample : driver.RecordedAudio()) ASSERT_EQ(sample, 0);
    EndWithKey(driver);
}

INSTANTIATE_TEST_SUITE_P(Steps, FlashSoundFault, ::testing::Values("FindResource", "LoadResource", "LockResource"));

TEST(FlashFaults, WithoutATimerNoTickEverComesAndTheScreenStaysBlack) {
    auto saver = SaverWith(Fault{"SetTimer", ""});
    Driver& driver = *saver;
    EXPECT_EQ(frameTimer, 0u);
    EXPECT_EQ(driver.CurrentAccounting().timers, 0);

    driver.Advance(2000);
    EXPECT_EQ(flashPhase, 1) << "only the invisible creation step ran";
    // With a running timer, 36 ticks of 55 ms would also end in phase 1, as 37 % 3 = 1, but with
    // frame 2 showing. The black screen tells the two apart.
    EXPECT_TRUE(AllBlack(driver.ScreenPixels()));
    EndWithKey(driver);
}

}  // namespace
