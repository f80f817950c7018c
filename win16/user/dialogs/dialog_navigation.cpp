// The order of a dialog's controls: the tab order is the order of its
// children (the order the template made them in); a group runs from a
// control with WS_GROUP to the next one.
#include <algorithm>
#include <optional>
#include <vector>

#include "win16/user/dialogs/dialog_focus.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

bool CanTakeFocus(const Window& w) { return w.Visible() && w.Enabled() && !w.destroying; }

bool IsTabStop(const Window& w) { return CanTakeFocus(w) && (w.style & WS_TABSTOP); }

bool StartsGroup(HWND h) {
    Window* w = LiveWindow(h);
    return w && (w->style & WS_GROUP);
}

// The controls of the dialog, in tab order.
std::vector<HWND> Controls(HWND dlg) {
    Window* w = LiveWindow(dlg);
    return w ? w->children : std::vector<HWND>{};
}

// The index of the control, or nothing when it is none of the dialog's
// direct children.
std::optional<size_t> IndexOf(const std::vector<HWND>& controls, HWND control) {
    auto it = std::find(controls.begin(), controls.end(), control);
    if (it == controls.end()) return std::nullopt;
    return static_cast<size_t>(it - controls.begin());
}

}  // namespace
}  // namespace win16::user::dialogs

using namespace win16::user;
using namespace win16::user::dialogs;

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    std::vector<HWND> controls = Controls(hwndDlg);
    size_t n = controls.size();
    if (n == 0) return 0;
    HWND from = ControlHolding(hwndDlg, hwndCtrl);
    auto at = IndexOf(controls, from);
    // From no control, the search starts just outside the list.
    size_t start = at ? *at : (fPrevious ? 0 : n - 1);
    for (size_t step = 1; step <= n; ++step) {
        size_t i = fPrevious ? (start + n - step % n) % n : (start + step) % n;
        Window* w = LiveWindow(controls[i]);
        if (w && IsTabStop(*w)) return controls[i];
    }
    return at ? from : 0;
}

HWND WINAPI GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    std::vector<HWND> controls = Controls(hwndDlg);
    size_t n = controls.size();
    if (n == 0) return 0;
    HWND from = ControlHolding(hwndDlg, hwndCtrl);
    auto at = IndexOf(controls, from);
    if (!at) {
        for (HWND h : controls) {
            if (Window* w = LiveWindow(h); w && CanTakeFocus(*w)) return h;
        }
        return 0;
    }
    // The group: back to the control that starts it, on to the next start.
    size_t first = *at;
    while (first > 0 && !StartsGroup(controls[first])) --first;
    size_t end = *at + 1;
    while (end < n && !StartsGroup(controls[end])) ++end;
    size_t size = end - first;
    size_t offset = *at - first;
    for (size_t step = 1; step < size; ++step) {
        size_t i = first + (fPrevious ? (offset + size - step) % size : (offset + step) % size);
        if (Window* w = LiveWindow(controls[i]); w && CanTakeFocus(*w)) return controls[i];
    }
    return from;
}

}  // extern "C"
