// A held press in virtual time: its code at once, again after 200 ms, then
// at the repeat period, and SB_ENDSCROLL at the release.
#include <ostream>

#include "spin_fixture.h"

namespace spin_test {
namespace {

using win16::MouseButton;

// The repeat asks for 50 ms; the platform's timers tick at 55 ms at the
// shortest, as the PC clock of the platform we replace does.
constexpr uint64_t kRepeatPeriod = 55;

struct RhythmCase {
    const char* name;
    MouseButton button;
    win16::IPoint at;
    UINT code;
};
void PrintTo(const RhythmCase& c, std::ostream* os) { *os << c.name; }

class SpinRhythm : public SpinTest, public ::testing::WithParamInterface<RhythmCase> {};

// The expected times are 0, 200, 255, 310, 365 and 420, then the end at 420. The last repeat falls
// in the same millisecond as the release and precedes it, because Run pumps after its final step;
// hence the loop's bound includes 420.
TEST_P(SpinRhythm, RepeatsAfterTheFirstDelayThenAtTheRepeatPeriodAndEndsAtTheRelease) {
    const RhythmCase& c = GetParam();
    Press(c.at, c.button);
    Run(420);
    Release(c.at, c.button);
    LPARAM lParam = MAKELONG(kSpinId, control);
    std::vector<Notification> expected = {{c.code, lParam, 0}, {c.code, lParam, 200}};
    for (uint64_t t = 200 + kRepeatPeriod; t <= 420; t += kRepeatPeriod) expected.push_back({c.code, lParam, t});
    expected.push_back({SB_ENDSCROLL, lParam, 420});
    EXPECT_EQ(Notifications(), expected);
    ExpectIdle();
    Run(500);
    EXPECT_EQ(Notifications().size(), expected.size()) << "nothing after the release";
}

INSTANTIATE_TEST_SUITE_P(Presses, SpinRhythm,
                         ::testing::Values(RhythmCase{"LeftOnTheUpperHalf", MouseButton::Left, kUpper, SB_LINEUP},
                                           RhythmCase{"LeftOnTheLowerHalf", MouseButton::Left, kLower, SB_LINEDOWN},
                                           RhythmCase{"RightOnTheUpperHalf", MouseButton::Right, kUpper, SB_PAGEUP},
                                           RhythmCase{"RightOnTheLowerHalf", MouseButton::Right, kLower,
                                                      SB_PAGEDOWN}),
                         korvane_test::CaseName());

TEST_F(SpinTest, TheRepeatTimerIsTheControlsOwnNamedByItsIdentifier) {
    Press(kUpper);
    // KillTimer succeeds only if this window owns a timer of that number, which proves both the
    // owner and the identifier. The release must then still clear the procedure instance, as
    // ExpectIdle checks, though its timer is already gone.
    EXPECT_TRUE(KillTimer(control, kSpinId));
    Run(300);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP})) << "no repeats without that timer";
    Release(kUpper);
    ExpectIdle();
}

TEST_F(SpinTest, APressOnTheMiddleRowSendsNothingUntilThePointerReachesAHalf) {
    Press(kMiddleRow);
    EXPECT_EQ(spinInvertedHalf, SPIN_HALF_NONE);
    EXPECT_EQ(GetCapture(), control) << "the press is tracked all the same";
    Run(300);
    EXPECT_TRUE(Notifications().empty());
    MoveTo({67, 106});
    EXPECT_EQ(spinInvertedHalf, SPIN_HALF_UPPER);
    // Row 106 is the last of the upper half. The move at 300 ms sends nothing itself; of the ticks
    // at 310 and 365 only the first falls within these 60 ms, so one code is expected.
    Run(60);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP}));
    Release({67, 106});
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
    ExpectIdle();
}

// The presses are 10 ms apart at the same point, close enough for Windows to report a double click
// to a class that asks for them. The second must give the full pair of codes again.
TEST_F(SpinTest, TwoQuickPressesAreTwoPressesNotADoubleClick) {
    Press(kUpper);
    Release(kUpper);
    Run(10);
    Press(kUpper);
    Release(kUpper);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
    ExpectIdle();
}

TEST_F(SpinTest, AReleaseWhileNothingIsTrackedDoesNothing) {
    // Sent straight to the window procedure, since no press came before. The move afterwards would
    // show an inversion if the stray release had started tracking.
    for (UINT message : {WM_LBUTTONUP, WM_RBUTTONUP}) SendMessage(control, message, 0, MAKELONG(5, 5));
    MoveTo(kLower);
    EXPECT_TRUE(Notifications().empty());
    ExpectIdle();
}

}  // namespace
}  // namespace spin_test
