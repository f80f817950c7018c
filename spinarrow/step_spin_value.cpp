/* One scroll code applied to a bounded value. */
#include "spinarrow/spin_arrow.h"

/* The value before clamping, in 32 bits: a value plus a step may leave the
 * 16-bit range, and must then clamp to the limit it passed, not wrap round
 * to the other one. */
static long SpinTarget(UINT code, SHORT value, const SpinStepRecord FAR* record)
{
    switch (code) {
    case SB_LINEUP: return (long)value + record->lineUpStep;
    case SB_LINEDOWN: return (long)value + record->lineDownStep;
    case SB_PAGEUP: return (long)value + record->pageUpStep;
    case SB_PAGEDOWN: return (long)value + record->pageDownStep;
    case SB_THUMBPOSITION: return record->thumbPositionValue;
    case SB_THUMBTRACK: return record->thumbTrackValue;
    case SB_TOP: return record->upperLimit;
    case SB_BOTTOM: return record->lowerLimit;
    default: return value;   /* SB_ENDSCROLL, and codes no scroll bar sends */
    }
}

SHORT StepSpinValue(UINT code, SHORT value, SpinStepRecord FAR* record)
{
    long target = SpinTarget(code, value, record);

    /* The upper limit first, so crossed limits give the upper one for
     * anything above it. */
    if (target > record->upperLimit) {
        record->status = SPIN_STATUS_UPPER_LIMIT;
        return record->upperLimit;
    }
    if (target < record->lowerLimit) {
        record->status = SPIN_STATUS_LOWER_LIMIT;
        return record->lowerLimit;
    }
    record->status = SPIN_STATUS_WITHIN;
    return (SHORT)target;
}
