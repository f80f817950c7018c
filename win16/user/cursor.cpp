// The pointer: its position (the backend's), its shape and the show count.
#include <algorithm>
#include <array>

#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

// The platform's own pointer shapes (IDC_ARROW, IDC_IBEAM, IDC_WAIT,
// IDC_CROSS, IDC_SIZEALL), one handle each, made on first use.
constexpr std::array<WORD, kStockCursorCount> kStockCursorIds = {32512, 32513, 32514, 32515, 32646};

bool CursorHidden(const CursorState& c) { return c.current == 0 || c.showCount < 0; }

}  // namespace

bool PointerHidden() { return CursorHidden(State().cursor); }

}  // namespace win16::user

using namespace win16::user;

extern "C" {

HCURSOR WINAPI LoadCursor(HINSTANCE hinst, LPCSTR pszCursor) {
    // The module has no pointer shapes of its own.
    if (hinst || !IS_INTRESOURCE(pszCursor)) return 0;
    auto id = static_cast<WORD>(reinterpret_cast<uintptr_t>(pszCursor));
    auto it = std::find(kStockCursorIds.begin(), kStockCursorIds.end(), id);
    if (it == kStockCursorIds.end()) return 0;
    HCURSOR& handle = State().cursor.stock[static_cast<size_t>(it - kStockCursorIds.begin())];
    if (!handle) handle = win16::core::AllocateHandle(win16::core::HandleKind::Cursor);
    return handle;
}

HCURSOR WINAPI SetCursor(HCURSOR hcur) {
    CursorState& c = State().cursor;
    HCURSOR previous = c.current;
    bool wasHidden = CursorHidden(c);
    c.current = hcur;
    if (CursorHidden(c) != wasHidden) State().layoutChanged = true;
    return previous;
}

int WINAPI ShowCursor(BOOL fShow) {
    CursorState& c = State().cursor;
    bool wasHidden = CursorHidden(c);
    c.showCount += fShow ? 1 : -1;
    if (CursorHidden(c) != wasHidden) State().layoutChanged = true;
    return c.showCount;
}

void WINAPI GetCursorPos(LPPOINT lppt) {
    if (!lppt) return;
    win16::IPoint p = win16::core::CurrentBackend().CursorPos();
    lppt->x = static_cast<SHORT>(p.x);
    lppt->y = static_cast<SHORT>(p.y);
}

void WINAPI SetCursorPos(int x, int y) {
    win16::ISize screen = win16::core::CurrentBackend().ScreenSize();
    x = std::clamp(x, 0, std::max(0, screen.width - 1));
    y = std::clamp(y, 0, std::max(0, screen.height - 1));
    win16::core::CurrentBackend().SetCursorPos({x, y});
}

}  // extern "C"
