// What ends a press besides its release, and what a parent's message loop
// during a notification does to it: nothing of the press outlives it.
#include <ostream>

#include "spin_fixture.h"

namespace spin_test {
namespace {

using win16::MouseButton;

TEST_F(SpinTest, AnotherWindowTakingTheCaptureEndsThePressWithItsEnd) {
    HWND other = CreateWindowEx(0, kParentClass, "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50, 0, 0, saverInstance,
                                nullptr);
    Press(kUpper);
    SetCapture(other);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), other) << "the control leaves the new capture alone";
    ReleaseCapture();
    ExpectIdle();
    Run(500);
    EXPECT_EQ(Notifications().size(), 2u);
}

struct EndingCase {
    const char* name;
    std::function<void(HWND parent, HWND control)> end;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class SpinEnding : public SpinTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SpinEnding, EndsThePressAsAReleaseWould) {
    Press(kLower);
    Run(260);
    GetParam().end(parent, control);
    Pump();
    ASSERT_FALSE(Notifications().empty());
    EXPECT_EQ(Notifications().back().code, static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(Notifications().size(), 4u) << "three SB_LINEDOWN, then the end";
    ExpectIdle();
    Run(500);
    EXPECT_EQ(Notifications().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SpinEnding,
    ::testing::Values(EndingCase{"DisablingTheParent", [](HWND p, HWND) { EnableWindow(p, FALSE); }},
                      EndingCase{"DisablingTheControl", [](HWND, HWND c) { EnableWindow(c, FALSE); }},
                      EndingCase{"HidingTheControl", [](HWND, HWND c) { ShowWindow(c, SW_HIDE); }},
                      EndingCase{"HidingTheParent", [](HWND p, HWND) { ShowWindow(p, SW_HIDE); }},
                      EndingCase{"DestroyingTheControl", [](HWND, HWND c) { DestroyWindow(c); }},
                      EndingCase{"DestroyingTheParent", [](HWND p, HWND) { DestroyWindow(p); }},
                      EndingCase{"CancelMode", [](HWND, HWND c) { SendMessage(c, WM_CANCELMODE, 0, 0); }}),
    korvane_test::CaseName());

// The parent let go of the capture itself: the control hears nothing of it,
// and ends the press at its next repeat.
TEST_F(SpinTest, ACaptureReleasedBehindTheControlsBackEndsThePressAtTheNextRepeat) {
    OnNotification() = [](UINT code) {
        if (code == SB_LINEUP) ReleaseCapture();
    };
    Press(kUpper);
    Run(300);
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{SB_LINEUP, MAKELONG(kSpinId, control), 0},
                                                          {SB_ENDSCROLL, MAKELONG(kSpinId, control), 200}}));
    ExpectIdle();
}

// Without the capture a release outside never reaches the control: the next
// press, on any control of the class, finds that press over and starts.
TEST_F(SpinTest, APressAfterACaptureLostWithoutAWordStartsAfresh) {
    HWND second = MakeControl(100, 40, 15, 15, 55);   // screen (140, 100)-(155, 115)
    Pump();
    OnNotification() = [](UINT code) {
        if (code == SB_TOP) ReleaseCapture();
    };
    Press(kUpper, MouseButton::Left, {.shift = true});
    Release(kOutside);
    EXPECT_NE(spinTrackButton, 0u) << "the release outside went elsewhere";
    Notifications().clear();
    OnNotification() = nullptr;
    Press({147, 111});
    EXPECT_EQ(GetCapture(), second);
    Release({147, 111});
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{SB_LINEDOWN, MAKELONG(55, second), Elapsed()},
                                                          {SB_ENDSCROLL, MAKELONG(55, second), Elapsed()}}));
    ExpectIdle();
}

TEST_F(SpinTest, AControlDestroyedWithoutTheCaptureForgetsItsPressSilently) {
    OnNotification() = [](UINT code) {
        if (code == SB_LINEUP) ReleaseCapture();
    };
    Press(kUpper);
    DestroyWindow(control);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP})) << "its parent may be going too";
    ExpectIdle();
}

TEST_F(SpinTest, WhileOneControlTracksAPressOnAnotherIsIgnored) {
    MakeControl(100, 40, 15, 15, 55);
    Pump();
    Press(kUpper);
    Press({147, 111}, MouseButton::Right);
    Release({147, 111}, MouseButton::Right);
    EXPECT_EQ(GetCapture(), control);
    Release({147, 111});
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(LOWORD(Notifications()[1].lParam), kSpinId);
    ExpectIdle();
}

// A parent that runs a message loop while it handles a notification (a
// message box, say) may see the release come in during it.
struct NestedCase {
    const char* name;
    size_t releaseAtNotification;   // 1: the press's own; 2: the first repeat
    std::vector<UINT> codes;
};
void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }

class SpinNestedRelease : public SpinTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(SpinNestedRelease, NoTimerOutlivesAPressReleasedDuringANotification) {
    const NestedCase& c = GetParam();
    win16::headless::Driver* d = driver.get();
    OnNotification() = [d, c](UINT) {
        if (Notifications().size() != c.releaseAtNotification) return;
        d->ButtonUp(kUpper);
        Pump();
    };
    Press(kUpper);
    Run(600);
    EXPECT_EQ(Codes(), c.codes);
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Releases, SpinNestedRelease,
    ::testing::Values(NestedCase{"DuringThePressNotification", 1, {SB_LINEUP, SB_ENDSCROLL}},
                      NestedCase{"DuringARepeatNotification", 2, {SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}}),
    korvane_test::CaseName());

// A modal box opened by the parent disables it: the press ends there, and
// the press that sent the notification arms no timer afterwards.
TEST_F(SpinTest, AModalBoxOpenedDuringThePressNotificationEndsThePress) {
    HWND p = parent;
    OnNotification() = [p](UINT code) {
        if (code != SB_LINEUP) return;
        EnableWindow(p, FALSE);
        Pump();
        EnableWindow(p, TRUE);
    };
    Press(kUpper);
    Run(400);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
    ExpectIdle();
    Release(kUpper);
    EXPECT_EQ(Codes().size(), 2u) << "the release after it finds nothing to end";
}

TEST_F(SpinTest, AControlDestroyedDuringThePressNotificationArmsNoTimer) {
    HWND c = control;
    OnNotification() = [c](UINT code) {
        if (code == SB_LINEUP) DestroyWindow(c);
    };
    Press(kUpper);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
    ExpectIdle();
}

struct FaultCase {
    const char* name;
    const char* operation;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SpinRepeatFault : public SpinTest, public ::testing::WithParamInterface<FaultCase> {};

// Without a procedure instance or a timer the press is held without
// repeats; its end still reaches the parent at the release.
TEST_P(SpinRepeatFault, HoldsThePressWithoutRepeatsAndStillEndsIt) {
    driver->InjectFault({GetParam().operation, "", 1});
    Press(kUpper);
    EXPECT_EQ(driver->CurrentAccounting().timers, 0);
    EXPECT_EQ(driver->CurrentAccounting().procInstances, 0);
    EXPECT_EQ(GetCapture(), control);
    Run(500);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP}));
    MoveTo(kLower);
    EXPECT_EQ(spinInvertedHalf, SPIN_HALF_LOWER);
    Release(kLower);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
    ExpectIdle();
    Press(kUpper);
    Run(200);
    EXPECT_EQ(Codes().size(), 4u) << "the next press repeats again";
    Release(kUpper);
}

INSTANTIATE_TEST_SUITE_P(Faults, SpinRepeatFault,
                         ::testing::Values(FaultCase{"NoProcedureInstance", "MakeProcInstance"},
                                           FaultCase{"NoTimer", "SetTimer"}),
                         korvane_test::CaseName());

}  // namespace
}  // namespace spin_test
