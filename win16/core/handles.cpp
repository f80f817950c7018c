/*
 * Hands out 16-bit handles from one process-wide table of kinds, first from a rising counter and
 * then from a queue of freed numbers, with a live count per kind kept in step.
 */
#include "win16/core/handles.h"

#include <array>
#include <cstddef>
#include <deque>

namespace win16::core {
namespace {

constexpr size_t kSpace = 0x10000;

struct HandleSpace {
    std::array<HandleKind, kSpace> kinds{};
    std::deque<uint16_t> freed;
    uint32_t next = kFirstHandle;
    std::array<int, 16> live{};
};

HandleSpace& Space() {
    static HandleSpace space;
    return space;
}

}  // namespace

uint16_t AllocateHandle(HandleKind kind) {
    HandleSpace& s = Space();
    uint16_t h = 0;
    // Unused numbers go first, so 0xFF00 allocations pass before the oldest freed handle comes
    // back.
    if (s.next < kSpace) {
        h = static_cast<uint16_t>(s.next++);
    } else if (!s.freed.empty()) {
        h = s.freed.front();
        s.freed.pop_front();
    } else {
        return 0;
    }
    s.kinds[h] = kind;
    ++s.live[static_cast<size_t>(kind)];
    return h;
}

void FreeHandle(uint16_t handle) {
    HandleSpace& s = Space();
    HandleKind kind = s.kinds[handle];
    // A second free stops here; otherwise the number would be queued twice and given to two
    // owners.
    if (handle < kFirstHandle || kind == HandleKind::None) return;
    --s.live[static_cast<size_t>(kind)];
    s.kinds[handle] = HandleKind::None;
    s.freed.push_back(handle);
}

HandleKind KindOf(uint16_t handle) { return Space().kinds[handle]; }

int LiveHandles(HandleKind kind) { return Space().live[static_cast<size_t>(kind)]; }

void ResetHandles() { Space() = HandleSpace{}; }

}  // namespace win16::core
