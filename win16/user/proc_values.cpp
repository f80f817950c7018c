/*
 * Converts procedure pointers to LONG values and back: one that fits a positive LONG is its own
 * value, any other gets its index in a shared table added to kStandInBase.
 */
#include "win16/user/proc_values.h"

#include <cstdint>

#include "win16/user/user_state.h"

namespace win16::user {
namespace {

constexpr uint32_t kStandInBase = 0x80000000u;

bool FitsInLong(void (*proc)()) {
    auto bits = reinterpret_cast<intptr_t>(proc);
    return bits >= 0 && bits == static_cast<intptr_t>(static_cast<LONG>(bits));
}

}  // namespace

LONG ProcToLong(void (*proc)()) {
    if (!proc) return 0;
    if (FitsInLong(proc)) return static_cast<LONG>(reinterpret_cast<intptr_t>(proc));
    ProcValues& p = State().procs;
    auto it = p.byProc.find(proc);
    if (it != p.byProc.end()) return it->second;
    // The first gets 0x80000000, the second 0x80000001. Entries must keep their place, since
    // LongToProc finds them by index.
    auto value = static_cast<LONG>(kStandInBase + p.byIndex.size());
    p.byIndex.push_back(proc);
    p.byProc.emplace(proc, value);
    return value;
}

void (*LongToProc(LONG value))() {
    if (value == 0) return nullptr;
    auto bits = static_cast<uint32_t>(value);
    if (value > 0) return reinterpret_cast<void (*)()>(static_cast<intptr_t>(value));
    ProcValues& p = State().procs;
    uint32_t index = bits - kStandInBase;
    if (bits < kStandInBase || index >= p.byIndex.size()) return nullptr;
    return p.byIndex[index];
}

}  // namespace win16::user
