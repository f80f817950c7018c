// Far pointers through 32-bit parameters: MapLS gives a pointer a selector
// of its own (16:16, offset 0), MapSL adds the offset back. Selectors look
// like the platform's local-descriptor ones (index * 8 + 7), so that a small
// integer mistaken for a SEGPTR maps to nothing.
#include <cstdint>

#include "win16/kernel/kernel_state.h"
#include "windows.h"

namespace {

using Table = win16::kernel::FarPointerTable;
constexpr uint32_t kSlots = Table::kSlots;

Table& Current() { return win16::kernel::State().farPointers; }

uint16_t SelectorOf(uint32_t slot) { return static_cast<uint16_t>((slot << 3) | 7); }

// The slot of a selector, or 0 when it is none of ours.
uint32_t SlotOf(uint16_t selector) {
    if ((selector & 7) != 7) return 0;
    uint32_t slot = selector >> 3;
    return Current().targets[slot] ? slot : 0;
}

}  // namespace

extern "C" {

SEGPTR WINAPI MapLS(LPCVOID ptr) {
    if (!ptr) return 0;
    Table& t = Current();
    uint32_t slot;
    if (!t.freed.empty()) {
        slot = t.freed.back();
        t.freed.pop_back();
    } else if (t.next < kSlots) {
        slot = t.next++;
    } else {
        return 0;   // every selector in use
    }
    t.targets[slot] = ptr;
    ++t.live;
    return static_cast<SEGPTR>(SelectorOf(slot)) << 16;
}

LPVOID WINAPI MapSL(SEGPTR segptr) {
    uint32_t slot = SlotOf(HIWORD(segptr));
    if (!slot) return nullptr;
    return const_cast<char*>(static_cast<const char*>(Current().targets[slot])) + LOWORD(segptr);
}

void WINAPI UnMapLS(SEGPTR segptr) {
    uint32_t slot = SlotOf(HIWORD(segptr));
    if (!slot) return;
    Table& t = Current();
    t.targets[slot] = nullptr;
    t.freed.push_back(static_cast<uint16_t>(slot));
    --t.live;
}

}  // extern "C"
