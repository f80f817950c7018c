// Tracking the system menu: a loop of its own that hands every message to
// the message filter (MSGF_MENU) first, keeps the keys and the pointer for
// the menu, and lets everything else (timers, paint, posted messages) on.
#include <cstdlib>
#include <optional>

#include "win16/kernel/charset_1252.h"
#include "win16/user/menus/menu_popup.h"
#include "win16/user/menus/menu_tracking.h"
#include "win16/user/message_params.h"
#include "win16/user/menus/system_commands.h"
#include "win16/user/nonclient.h"
#include "win16/user/system_metrics.h"
#include "win16/user/tracking_loop.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

using Choice = MenuChoice;

// The next row that can be chosen from `from` going `step` (+1 or -1),
// wrapping round; -1 when there is none.
int NextSelectable(const TrackedMenu& menu, int from, int step) {
    int n = static_cast<int>(menu.items.size());
    if (from < 0) from = step > 0 ? -1 : n;   // nothing lit: start from the near end
    for (int k = 1; k <= n; ++k) {
        int row = ((from + step * k) % n + n) % n;
        if (menu.items[static_cast<size_t>(row)].Selectable()) return row;
    }
    return -1;
}

int RowAtScreen(const TrackedMenu& menu, POINT pt) {
    Window* popup = LiveWindow(menu.popup);
    if (!popup) return -1;
    IRect client = ClientOnScreen(*popup);
    if (!client.Contains({pt.x, pt.y})) return -1;
    return MenuRowAt(menu.layout, {pt.x - client.left, pt.y - client.top});
}

bool InsidePopup(const TrackedMenu& menu, POINT pt) {
    Window* popup = LiveWindow(menu.popup);
    return popup && WindowOnScreen(*popup).Contains({pt.x, pt.y});
}

// A second press on the box, soon and close to the one that opened the
// menu: the double click that closes the window.
bool IsDoubleClickOnTheBox(const TrackedMenu& menu, const MSG& m) {
    return menu.byPress && menu.box.Contains({m.pt.x, m.pt.y}) &&
           static_cast<DWORD>(m.time - menu.pressTime) <= kDoubleClickMs &&
           std::abs(m.pt.x - menu.pressAt.x) <= kDoubleClickDistance &&
           std::abs(m.pt.y - menu.pressAt.y) <= kDoubleClickDistance;
}

// Close, when the menu lets it be chosen; the menu closes either way.
Choice CloseIfAllowed(const TrackedMenu& menu) {
    for (const MenuItem& item : menu.items) {
        if (item.id == SC_CLOSE && item.Selectable()) return {SC_CLOSE, 0};
    }
    return {};
}

// One message of the loop: nothing while the menu stays open; a choice (id
// 0 for none) when it closes.
std::optional<Choice> Handle(TrackedMenu& menu, const MSG& m) {
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (m.wParam) {
        case VK_UP: Highlight(menu, NextSelectable(menu, menu.highlighted, -1)); return std::nullopt;
        case VK_DOWN: Highlight(menu, NextSelectable(menu, menu.highlighted, +1)); return std::nullopt;
        case VK_RETURN:
            if (menu.highlighted < 0) return Choice{};
            return Choice{menu.items[static_cast<size_t>(menu.highlighted)].id, 0};
        case VK_ESCAPE:
        case VK_F10: return Choice{};
        case VK_LEFT:
        case VK_RIGHT:
            if (!menu.inBar) return std::nullopt;
            return Choice{0, 0, m.wParam == VK_LEFT ? -1 : +1};

        // Alt is let be: a display may report it pressed again when its
        // focus moves to the popup, and that must not close the menu.
        default: TranslateMessage(&m); return std::nullopt;
        }
    case WM_CHAR:
    case WM_SYSCHAR: {
        auto letter = static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(m.wParam)));
        for (const MenuItem& item : menu.items) {
            if (item.Mnemonic() == letter && letter != 0) {
                return item.Selectable() ? std::optional<Choice>(Choice{item.id, 0}) : std::nullopt;
            }
        }
        return std::nullopt;
    }
    case WM_MOUSEMOVE: {
        int row = RowAtScreen(menu, m.pt);
        bool selectable = row >= 0 && menu.items[static_cast<size_t>(row)].Selectable();
        if (InsidePopup(menu, m.pt)) Highlight(menu, selectable ? row : -1);
        return std::nullopt;
    }
    case WM_LBUTTONDOWN:
        if (IsDoubleClickOnTheBox(menu, m)) return CloseIfAllowed(menu);
        [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (!InsidePopup(menu, m.pt)) return Choice{};   // a press outside closes it, and goes no further
        return std::nullopt;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        int row = RowAtScreen(menu, m.pt);
        if (row < 0 || !menu.items[static_cast<size_t>(row)].Selectable()) return std::nullopt;
        return Choice{menu.items[static_cast<size_t>(row)].id, MAKELONG(m.pt.x, m.pt.y)};
    }
    default:
        if (IsInputMessage(m.message)) return std::nullopt;   // releases and the like belong to the menu too
        DispatchMessage(&m);
        return std::nullopt;
    }
}

Choice RunLoop(TrackedMenu& menu) {
    Choice choice;
    RunTrackingLoop(
        MSGF_MENU, [&] { return LiveWindow(menu.owner) && LiveWindow(menu.popup) && GetCapture() == menu.popup; },
        [&](const MSG& m) {
            std::optional<Choice> done = Handle(menu, m);
            if (done) choice = *done;
            return done.has_value();
        });
    return choice;
}

bool& Tracking() { return State().menus.tracking; }

// One menu at a time; the popup and the capture go however the loop ends
// (the task may be ended from inside its wait, and then nothing more is sent).
class TrackingScope {
public:
    explicit TrackingScope(TrackedMenu& menu) : menu_(menu) { Tracking() = true; }
    ~TrackingScope() {
        Tracking() = false;
        if (State().taskEnding) {
            ForgetPopup(menu_);
            return;
        }
        if (menu_.popup && GetCapture() == menu_.popup) ReleaseCapture();
        ClosePopup(menu_);
    }
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;

private:
    TrackedMenu& menu_;
};

}  // namespace

namespace {

// Opens `menu` below `box` (above it when there is no room below) and runs
// it; nothing is chosen when the popup cannot be made.
Choice Track(TrackedMenu& menu, const IRect& box, bool byKeyboard) {
    TrackingScope scope(menu);
    if (!OpenPopup(menu, {box.left, box.bottom}, box.top)) return {};
    if (byKeyboard) Highlight(menu, NextSelectable(menu, -1, +1));
    SetCapture(menu.popup);
    return RunLoop(menu);
}

}  // namespace

MenuChoice TrackMenuItems(HWND owner, std::vector<MenuItem> items, const IRect& box, bool byKeyboard) {
    Window* w = LiveWindow(owner);
    if (!w || !w->Visible() || Tracking() || items.empty()) return {};
    TrackedMenu menu;
    menu.owner = owner;
    menu.box = box;
    menu.inBar = true;
    menu.items = std::move(items);
    return Track(menu, box, byKeyboard);
}

void TrackSystemMenu(HWND hwnd, bool byKeyboard) {
    Window* w = LiveWindow(hwnd);
    if (!w || !(w->style & WS_SYSMENU) || !w->Visible() || Tracking()) return;
    SendMessage(hwnd, WM_INITMENU, OwnSystemMenu(hwnd), 0);
    if (!(w = LiveWindow(hwnd))) return;
    IRect box = SystemMenuBoxOnScreen(*w);
    if (box.Empty()) box = IRect::FromSize(WindowOnScreen(*w).left, WindowOnScreen(*w).top, 0, 0);
    TrackedMenu menu;
    menu.owner = hwnd;
    menu.box = box;
    if (!byKeyboard) {
        menu.byPress = true;
        menu.pressAt = PointFromLParam(static_cast<LPARAM>(GetMessagePos()));
        menu.pressTime = GetMessageTime();
    }
    menu.items = SystemMenuItems(hwnd);
    if (menu.items.empty()) return;
    Choice choice = Track(menu, box, byKeyboard);
    if (choice.id && LiveWindow(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, choice.id, choice.lParam);
}

}  // namespace win16::user
