/*
 * Keeps device contexts in one table in the GDI state, keyed by handles that AddDc allocates and
 * RemoveDc frees.
 */
#include "win16/gdi/dc/dc.h"

#include "win16/core/handles.h"
#include "win16/gdi/gdi_state.h"

namespace win16::gdi {
namespace {

bool AttributesHold(const DcAttributes& a, HGDIOBJ h) {
    return a.brush == h || a.pen == h || a.font == h || a.bitmap == h;
}

}  // namespace

bool DeviceContext::Holds(HGDIOBJ h) const {
    if (AttributesHold(now, h)) return true;
    for (const auto& s : saved)
        if (AttributesHold(s, h)) return true;
    return false;
}

DeviceContext* FindDc(HDC hdc) {
    auto& dcs = State().dcs;
    auto it = dcs.find(hdc);
    // The pointer leads into the table itself, so changes through it last, but it dies once
    // RemoveDc erases the entry.
    return it == dcs.end() ? nullptr : &it->second;
}

HDC AddDc(DeviceContext dc) {
    HDC h = core::AllocateHandle(core::HandleKind::DeviceContext);
    if (h == 0) return 0;
    State().dcs.emplace(h, std::move(dc));
    return h;
}

void RemoveDc(HDC hdc) {
    // Only a handle that had an entry here is freed; an unknown one, or one of another kind, is
    // left alone.
    if (State().dcs.erase(hdc) != 0) core::FreeHandle(hdc);
}

DcAttributes DefaultAttributes() {
    const auto& stock = State().stock;
    DcAttributes a;
    a.brush = stock[WHITE_BRUSH];
    a.pen = stock[BLACK_PEN];
    a.font = stock[SYSTEM_FONT];
    return a;
}

bool HeldElsewhere(HGDIOBJ h, HDC except) {
    for (const auto& [handle, dc] : State().dcs)
        if (handle != except && dc.Holds(h)) return true;
    return false;
}

}  // namespace win16::gdi
