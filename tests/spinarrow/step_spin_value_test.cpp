// StepSpinValue: one scroll code applied to a value within two limits.
#include <cstring>

#include "spin_fixture.h"

namespace spin_test {
namespace {

// One call and what it must give: code and value go in, result is the returned value, and status
// is what the record holds afterwards.
struct StepCase {
    const char* name;
    UINT code;
    SHORT value;
    SHORT result;
    BYTE status;
};

// The two thumb values differ from each other and from the limits the tests pass, so a result
// shows which field it was read from.
SpinStepRecord Steps(SHORT upper, SHORT lower) {
    SpinStepRecord r{};
    r.lineUpStep = 1;
    r.lineDownStep = -1;
    r.pageUpStep = 10;
    r.pageDownStep = -10;
    r.upperLimit = upper;
    r.lowerLimit = lower;
    r.thumbPositionValue = 50;
    r.thumbTrackValue = 25;
    r.status = 0xEE;   // every call writes it
    return r;
}

// The record comes by value, so each case starts from the caller's untouched copy and never sees a
// status left by the case before it.
void ExpectStep(SpinStepRecord record, const StepCase& c) {
    SCOPED_TRACE(c.name);
    SpinStepRecord before = record;
    EXPECT_EQ(StepSpinValue(c.code, c.value, &record), c.result);
    EXPECT_EQ(record.status, c.status);
    // Copying the new status into the snapshot takes the one permitted difference out. The byte
    // comparison then catches a write to a step, a limit or a thumb value.
    before.status = record.status;
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0) << "only the status is written";
}

TEST(StepSpinValue, EachCodeWithinLimitsZeroToHundred) {
    // The status tells whether the value was clamped, not whether it lies at a limit. 95 + 10 =
    // 105 is cut to 100 and reports the upper limit, while SB_TOP also gives 100 but reports
    // within. Codes without a step of their own keep the value and still pass through the clamp.
    const StepCase cases[] = {
        {"LineUp", SB_LINEUP, 5, 6, SPIN_STATUS_WITHIN},
        {"LineUpAtTheTop", SB_LINEUP, 100, 100, SPIN_STATUS_UPPER_LIMIT},
        {"LineDown", SB_LINEDOWN, 5, 4, SPIN_STATUS_WITHIN},
        {"LineDownAtTheBottom", SB_LINEDOWN, 0, 0, SPIN_STATUS_LOWER_LIMIT},
        {"PageUp", SB_PAGEUP, 5, 15, SPIN_STATUS_WITHIN},
        {"PageUpPastTheTop", SB_PAGEUP, 95, 100, SPIN_STATUS_UPPER_LIMIT},
        {"PageDownPastTheBottom", SB_PAGEDOWN, 5, 0, SPIN_STATUS_LOWER_LIMIT},
        {"TopTakesTheLimitWithoutClamping", SB_TOP, 37, 100, SPIN_STATUS_WITHIN},
        {"BottomTakesTheLimitWithoutClamping", SB_BOTTOM, 37, 0, SPIN_STATUS_WITHIN},
        {"ThumbPosition", SB_THUMBPOSITION, 37, 50, SPIN_STATUS_WITHIN},
        {"ThumbTrack", SB_THUMBTRACK, 37, 25, SPIN_STATUS_WITHIN},
        {"EndScrollKeepsTheValue", SB_ENDSCROLL, 37, 37, SPIN_STATUS_WITHIN},
        {"EndScrollStillClamps", SB_ENDSCROLL, 120, 100, SPIN_STATUS_UPPER_LIMIT},
        {"EndScrollClampsBelowToo", SB_ENDSCROLL, -3, 0, SPIN_STATUS_LOWER_LIMIT},
        {"CodeNineActsAsEndScroll", 9, 37, 37, SPIN_STATUS_WITHIN},
        {"CodeFFFFActsAsEndScroll", 0xFFFF, 37, 37, SPIN_STATUS_WITHIN},
        {"CodeFFFFStillClamps", 0xFFFF, 101, 100, SPIN_STATUS_UPPER_LIMIT},
    };
    for (const StepCase& c : cases) ExpectStep(Steps(100, 0), c);
}

// Upper limit 0 below lower limit 10: the upper limit is tested first.
TEST(StepSpinValue, CrossedLimitsGiveTheUpperLimitAboveItAndTheLowerOneOtherwise) {
    // Only one clamp is applied. 5 is above 0, becomes 0 and stays there, although 0 is below the
    // lower limit 10. SB_TOP starts from the upper limit 0, which is not above itself but is below
    // 10, so it ends at 10; SB_BOTTOM starts from 10 and ends at 0.
    const StepCase cases[] = {
        {"OneAboveTheUpperLimit", SB_ENDSCROLL, 1, 0, SPIN_STATUS_UPPER_LIMIT},
        {"BetweenTheLimits", SB_ENDSCROLL, 5, 0, SPIN_STATUS_UPPER_LIMIT},
        {"AboveBoth", SB_LINEUP, 20, 0, SPIN_STATUS_UPPER_LIMIT},
        {"AtTheUpperLimit", SB_ENDSCROLL, 0, 10, SPIN_STATUS_LOWER_LIMIT},
        {"BelowBoth", SB_LINEDOWN, -5, 10, SPIN_STATUS_LOWER_LIMIT},
        {"TopIsClampedByTheLowerLimit", SB_TOP, 37, 10, SPIN_STATUS_LOWER_LIMIT},
        {"BottomIsClampedByTheUpperLimit", SB_BOTTOM, 37, 0, SPIN_STATUS_UPPER_LIMIT},
    };
    for (const StepCase& c : cases) ExpectStep(Steps(0, 10), c);
}

// A value plus a step beyond 16 bits clamps to the limit it passed; it never
// wraps round to the other end.
TEST(StepSpinValue, ASumBeyondSixteenBitsClampsToTheLimitItPassed) {
    // The limits span the whole SHORT range, so a result can only be out of range before it is
    // narrowed. 32000 + 32767 = 64767 would read as -769 in 16 bits, and -1 - 32768 = -32769 as
    // 32767, so the sum must be clamped in a wider type.
    SpinStepRecord wide = Steps(32767, -32768);
    wide.lineUpStep = 1;
    wide.pageUpStep = 32767;
    wide.lineDownStep = -1;
    wide.pageDownStep = -32768;
    const StepCase cases[] = {
        {"OneAboveTheTop", SB_LINEUP, 32767, 32767, SPIN_STATUS_UPPER_LIMIT},
        {"FarAboveTheTop", SB_PAGEUP, 32000, 32767, SPIN_STATUS_UPPER_LIMIT},
        {"OneBelowTheBottom", SB_LINEDOWN, -32768, -32768, SPIN_STATUS_LOWER_LIMIT},
        {"FarBelowTheBottom", SB_PAGEDOWN, -1, -32768, SPIN_STATUS_LOWER_LIMIT},
        {"LargestStepThatFits", SB_PAGEUP, 0, 32767, SPIN_STATUS_WITHIN},
        {"SmallestStepThatFits", SB_PAGEDOWN, 0, -32768, SPIN_STATUS_WITHIN},
    };
    for (const StepCase& c : cases) ExpectStep(wide, c);
}

TEST(StepSpinValue, NoCodeLeavesAStatusOutsideTheThreeItKnows) {
    SpinStepRecord record = Steps(100, 0);
    // The counter is 32 bits wide because a 16-bit one would go from 0xFFFF back to 0 and the loop
    // would never end.
    for (uint32_t wide = 0; wide <= 0xFFFF; ++wide) {
        UINT code = static_cast<UINT>(wide);
        // Against limits 0 and 100 these are far below, just below, inside and far above.
        // ASSERT_TRUE leaves the test at the first bad pair, where EXPECT_TRUE could report up to
        // 262144 of them.
        for (SHORT value : {SHORT(-32768), SHORT(-1), SHORT(50), SHORT(32767)}) {
            StepSpinValue(code, value, &record);
            ASSERT_TRUE(record.status == SPIN_STATUS_WITHIN || record.status == SPIN_STATUS_UPPER_LIMIT ||
                        record.status == SPIN_STATUS_LOWER_LIMIT)
                << "code " << code << " value " << value << " status " << int(record.status);
        }
    }
}

}  // namespace
}  // namespace spin_test
