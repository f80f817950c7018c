// The whole saver run headless: the phases from load, where the frames land,
// and what the screen shows at each step.
#include <gtest/gtest.h>

#include <ostream>

#include "flash/flash.h"
#include "shell/saver_shell.h"
#include "test_support/module_support/frames.h"
#include "test_support/module_support/saver_driver.h"

namespace {

using korvane_test::CalendarWithSeed;
using korvane_test::FirstDifference;
using korvane_test::Frame;
using korvane_test::Image;
using korvane_test::kFrameSize;
using korvane_test::kTickMs;
using korvane_test::OffPalettePixels;
using korvane_test::ScreenModel;
using korvane_test::ScreenOptions;
using win16::headless::Driver;

struct Place {
    int x;
    int y;
};

::testing::AssertionResult PositionsAre(const Place (&expected)[3]) {
    for (int i = 0; i < 3; ++i)
        if (flashPositions[i].x != expected[i].x || flashPositions[i].y != expected[i].y)
            return ::testing::AssertionFailure()
                   << "position " << i + 1 << " is (" << flashPositions[i].x << ", " << flashPositions[i].y
                   << "), expected (" << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenShows(const Driver& driver, const ScreenModel& model) {
    std::string difference = FirstDifference(driver.ScreenPixels(), model.Pixels(), model.Width());
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

bool AllBlack(const Driver& driver) { return korvane_test::AllBlack(driver.ScreenPixels()); }

class SaverRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            frames_[i] = Frame(i + 1);
            ASSERT_EQ(frames_[i].width, kFrameSize) << "frame " << i + 1 << " missing from the resources";
            ASSERT_EQ(frames_[i].height, kFrameSize);
        }
    }
    void Run(win16::headless::Options options) {
        driver_ = std::make_unique<Driver>(options);
        driver_->Start(korvane::ModuleImage(), "/s");
        ASSERT_FALSE(driver_->Finished()) << "the saver ended at once, exit code " << driver_->ExitCode();
    }
    void Tick() { driver_->Advance(kTickMs); }
    // Creation ran phase 1 and the first tick runs phase 2: the second tick
    // is the first phase 0, the first strike.
    void TickToFirstStrike() {
        Tick();
        Tick();
        ASSERT_EQ(flashPhase, 0);
    }
    // Ends the run with a key and checks that it ended cleanly.
    void EndWithKey() {
        driver_->KeyPress(VK_SPACE);
        ASSERT_TRUE(driver_->Finished());
        EXPECT_EQ(driver_->ExitCode(), 0);
    }

    const Image& frame(int number) const { return frames_[number - 1]; }
    // A strike on a black screen: frame 1 at the three places, in order.
    ScreenModel Strike(const Place (&places)[3]) const {
        ScreenModel model(640, 480);
        for (const Place& p : places) model.Blit(frame(1), p.x, p.y);
        return model;
    }
    // The flare over it: frame 2 at positions 1 and 2.
    void Flare(ScreenModel& model, const Place (&places)[3]) const {
        model.Blit(frame(2), places[0].x, places[0].y);
        model.Blit(frame(2), places[1].x, places[1].y);
    }
    Driver& driver() { return *driver_; }

    Image frames_[3];
    std::unique_ptr<Driver> driver_;
};

TEST_F(SaverRun, PhasesFromLoadShowTheFirstRandomPlacesOnTheSecondTick) {
    Run(ScreenOptions(640, 480, CalendarWithSeed(1)));

    // Creation ran phase 1 while the window was invisible: frame 2 at (0, 0)
    // never reached the screen.
    EXPECT_EQ(flashPhase, 1);
    EXPECT_TRUE(PositionsAre({{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(AllBlack(driver()));

    // The first tick: frame 3 three times at (0, 0), then the whole window black.
    Tick();
    EXPECT_EQ(flashPhase, 2);
    EXPECT_TRUE(PositionsAre({{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(AllBlack(driver()));

    // The second tick: the first phase 0, seeded with 1.
    Tick();
    EXPECT_EQ(flashPhase, 0);
    const Place seeded[3] = {{41, 153}, {292, 288}, {53, 193}};
    ASSERT_TRUE(PositionsAre(seeded));
    ScreenModel model = Strike(seeded);
    // The strips from the previous position 1 at (0, 0): the columns left of
    // the new image, then the rows above it.
    model.FillBlack(0, 0, 41, 148);
    model.FillBlack(0, 0, 148, 153);
    EXPECT_TRUE(ScreenShows(driver(), model));

    // Phase 1: frame 2 over positions 1 and 2, covering position 3's frame 1
    // where position 1 overlaps it.
    Tick();
    EXPECT_EQ(flashPhase, 1);
    Flare(model, seeded);
    EXPECT_TRUE(ScreenShows(driver(), model));

    // Phase 2 ends black again, and the cycle starts over.
    Tick();
    EXPECT_EQ(flashPhase, 2);
    EXPECT_TRUE(AllBlack(driver()));
    Tick();
    EXPECT_EQ(flashPhase, 0);

    EndWithKey();
}

TEST_F(SaverRun, WhileRunningItHoldsItsFramesSoundTimerAndHookAndAtTheEndNothing) {
    Run(ScreenOptions(640, 480));
    driver().Advance(7 * kTickMs);
    const win16::Accounting held = driver().CurrentAccounting();
    EXPECT_EQ(held.windows, 1);
    EXPECT_EQ(held.gdiObjects, 3) << "the three frames";
    EXPECT_EQ(held.deviceContexts, 0) << "every step releases its contexts";
    EXPECT_EQ(held.timers, 1);
    EXPECT_EQ(held.lockedResources, 1) << "the sound";
    EXPECT_EQ(held.procInstances, 1) << "the help hook";
    EXPECT_EQ(held.hooks, 1);
    EXPECT_TRUE(held.soundPlaying);

    EndWithKey();
    korvane_test::ExpectAllReleased(driver().FinalAccounting());
}

TEST_F(SaverRun, EveryPixelOfEveryStepIsAPaletteColour) {
    Run(ScreenOptions(640, 480, CalendarWithSeed(777)));
    for (int step = 0; step < 30; ++step) {
        ASSERT_EQ(OffPalettePixels(driver().ScreenPixels()), 0u) << "after step " << step;
        if (step % 3 == 2) driver().AdvanceCalendar(1);
        Tick();
    }
    EndWithKey();
}

TEST_F(SaverRun, PhaseZeroStepsWithinOneCalendarSecondRepeatTheirPlaces) {
    Run(ScreenOptions(640, 480, CalendarWithSeed(1)));
    ASSERT_NO_FATAL_FAILURE(TickToFirstStrike());
    const std::vector<uint32_t> firstStrike = driver().ScreenPixels();

    // Three more ticks (165 ms): the next phase 0, same calendar second.
    Tick();
    Tick();
    Tick();
    ASSERT_EQ(flashPhase, 0);
    EXPECT_TRUE(PositionsAre({{41, 153}, {292, 288}, {53, 193}}));
    EXPECT_EQ(FirstDifference(driver().ScreenPixels(), firstStrike, 640), "");

    // A new second brings new places.
    driver().AdvanceCalendar(1);
    Tick();
    Tick();
    Tick();
    ASSERT_EQ(flashPhase, 0);
    EXPECT_FALSE(PositionsAre({{41, 153}, {292, 288}, {53, 193}}));
    EndWithKey();
}

// A client just one frame across on one axis leaves a single place on it.
struct NarrowClient {
    const char* name;
    int width;
    int height;
};
void PrintTo(const NarrowClient& c, std::ostream* os) { *os << c.name; }

class SaverOnANarrowClient : public SaverRun, public ::testing::WithParamInterface<NarrowClient> {};

TEST_P(SaverOnANarrowClient, GivesZeroOnTheNarrowAxisForEveryPick) {
    const NarrowClient& client = GetParam();
    Run(ScreenOptions(client.width, client.height, CalendarWithSeed(3)));
    ASSERT_NO_FATAL_FAILURE(TickToFirstStrike());
    for (const POINT& p : flashPositions) {
        if (client.width == kFrameSize) {
            EXPECT_EQ(p.x, 0);
        }
        if (client.height == kFrameSize) {
            EXPECT_EQ(p.y, 0);
        }
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, client.width - kFrameSize);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, client.height - kFrameSize);
    }
    EndWithKey();
}

INSTANTIATE_TEST_SUITE_P(OneFrameAcross, SaverOnANarrowClient,
                         ::testing::Values(NarrowClient{"Wide", kFrameSize, 480},
                                           NarrowClient{"High", 640, kFrameSize}),
                         korvane_test::CaseName());

TEST_F(SaverRun, AScreenSmallerThanAFramePutsEveryFrameInTheCorner) {
    Run(ScreenOptions(100, 80, CalendarWithSeed(9)));
    ASSERT_NO_FATAL_FAILURE(TickToFirstStrike());
    EXPECT_TRUE(PositionsAre({{0, 0}, {0, 0}, {0, 0}}));
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(driver().ScreenPixel(x, y), frame(1).At(x, y)) << x << ", " << y;
    EndWithKey();
}

TEST_F(SaverRun, TheFrameTimerIsTwoHundredAtTheShortestPeriod) {
    Run(ScreenOptions(640, 480));
    driver().Advance(kTickMs - 1);
    EXPECT_EQ(flashPhase, 1) << "no tick before 55 ms";
    driver().Advance(1);
    EXPECT_EQ(flashPhase, 2);
    driver().Advance(kTickMs);
    EXPECT_EQ(flashPhase, 0);

    EXPECT_TRUE(KillTimer(saverWindow, 200));
    driver().Advance(10 * kTickMs);
    EXPECT_EQ(flashPhase, 0) << "no other timer drives the animation";
    EndWithKey();
    korvane_test::ExpectAllReleased(driver().FinalAccounting());
}

TEST_F(SaverRun, LaterBlitsCoverEarlierOnesWhereThePlacesOverlap) {
    // Seed 5 puts all three places over one another.
    Run(ScreenOptions(640, 480, CalendarWithSeed(5)));
    ASSERT_NO_FATAL_FAILURE(TickToFirstStrike());
    const Place overlapping[3] = {{54, 267}, {30, 193}, {75, 245}};
    ASSERT_TRUE(PositionsAre(overlapping));
    ScreenModel model = Strike(overlapping);
    // The second strip, down to the new position 1, cuts into position 2.
    model.FillBlack(0, 0, 54, 148);
    model.FillBlack(0, 0, 148, 267);
    EXPECT_TRUE(ScreenShows(driver(), model));

    Tick();
    Flare(model, overlapping);
    EXPECT_TRUE(ScreenShows(driver(), model));
    EndWithKey();
}

// Two phase-0 steps in consecutive seconds: the strips from the old position 1
// cut into the new images at positions 2 and 3, never into position 1.
struct StripScene {
    const char* name;
    uint16_t seed;
    Place before[3];
    Place after[3];
    RECT first;
    RECT second;
};
void PrintTo(const StripScene& c, std::ostream* os) { *os << c.name; }

class SaverStrips : public SaverRun, public ::testing::WithParamInterface<StripScene> {};

TEST_P(SaverStrips, CutIntoPositionsTwoAndThreeButNeverOne) {
    const StripScene& scene = GetParam();
    Run(ScreenOptions(640, 480, CalendarWithSeed(scene.seed)));
    ASSERT_NO_FATAL_FAILURE(TickToFirstStrike());
    ASSERT_TRUE(PositionsAre(scene.before));
    Tick();
    Tick();
    ASSERT_TRUE(AllBlack(driver()));
    driver().AdvanceCalendar(1);
    Tick();
    ASSERT_TRUE(PositionsAre(scene.after));

    const ScreenModel uncut = Strike(scene.after);
    ScreenModel model = uncut;
    model.FillBlack(scene.first.left, scene.first.top, scene.first.right, scene.first.bottom);
    model.FillBlack(scene.second.left, scene.second.top, scene.second.right, scene.second.bottom);
    ASSERT_NE(FirstDifference(model.Pixels(), uncut.Pixels(), 640), "") << "the scene shows no cut";
    EXPECT_TRUE(ScreenShows(driver(), model));

    // Position 1 shows frame 1 whole wherever no later image lies over it.
    const Place one = scene.after[0];
    for (int y = 0; y < kFrameSize; ++y)
        for (int x = 0; x < kFrameSize; ++x) {
            bool covered = false;
            for (int i = 1; i < 3; ++i) {
                const Place p = scene.after[i];
                covered = covered || (one.x + x >= p.x && one.x + x < p.x + kFrameSize && one.y + y >= p.y &&
                                      one.y + y < p.y + kFrameSize);
            }
            if (!covered) {
                ASSERT_EQ(driver().ScreenPixel(one.x + x, one.y + y), frame(1).At(x, y)) << x << ", " << y;
            }
        }
    EndWithKey();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SaverStrips,
    ::testing::Values(
        // Position 1 moves left and up: the first strip right of the new image in
        // the old rows, the second one frame wide from there, below the new image.
        StripScene{"LeftAndUp", 19574, {{492, 265}, {356, 296}, {419, 258}}, {{233, 18}, {383, 283}, {375, 263}},
                   {381, 265, 640, 413}, {381, 166, 529, 413}},
        // Right and down: the columns left of the new image, then the rows above it.
        StripScene{"RightAndDown", 14855, {{334, 42}, {310, 87}, {47, 94}}, {{477, 294}, {309, 19}, {332, 45}},
                   {334, 42, 477, 190}, {334, 42, 482, 294}}),
    korvane_test::CaseName());

}  // namespace
