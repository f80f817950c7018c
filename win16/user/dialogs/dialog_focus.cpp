/*
 * Compares the real focus with the one the dialog remembers and moves the default border to match.
 * FocusControl ends in NoteFocus, which stores a new control and then calls PlaceDefaultBorder;
 * SetDefaultId goes there directly. The border is worked out from the remembered focus, so that
 * must be stored first.
 */
#include "win16/user/dialogs/dialog_focus.h"

#include "win16/user/dialogs/dialog_data.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

constexpr UINT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

void SetButtonStyle(HWND button, bool makeDefault) {
    bool isDefault = (DialogCode(button) & DLGC_DEFPUSHBUTTON) != 0;
    // Sent only on a change, because the TRUE asks for a repaint.
    if (isDefault != makeDefault) SendMessage(button, BM_SETSTYLE, makeDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace

HWND ControlHolding(HWND dlg, HWND hwnd) {
    // Climbs by parents: from an edit inside a combo box it reaches the combo box, whose parent is
    // the dialog, and returns that.
    for (Window* w = LiveWindow(hwnd); w && !IsTopLevel(*w); w = ParentOf(*w)) {
        if (w->parent == dlg) return w->hwnd;
    }
    return 0;
}

UINT DialogCode(HWND control) { return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0; }

bool IsPushButton(HWND control) { return (DialogCode(control) & kPushButtonCodes) != 0; }

WORD DefaultId(HWND dlg) { return GetWindowWord(dlg, kDefIdWord); }

void SetDefaultId(HWND dlg, WORD id) {
    SetWindowWord(dlg, kDefIdWord, id);
    PlaceDefaultBorder(dlg);
}

void PlaceDefaultBorder(HWND dlg) {
    Window* w = LiveWindow(dlg);
    if (!w) return;
    HWND focus = RememberedFocus(dlg);
    HWND target = IsPushButton(focus) ? focus : 0;
    if (!target) {
        HWND byId = GetDlgItem(dlg, DefaultId(dlg));
        // Id 0 means none was set, yet GetDlgItem may find a control whose id is 0; the first test
        // keeps that one out.
        if (DefaultId(dlg) && IsPushButton(byId)) target = byId;
    }
    // A copy, because the messages sent below run window procedures that may change the list.
    std::vector<HWND> controls = w->children;
    for (HWND c : controls) {
        if (c != target && IsPushButton(c)) SetButtonStyle(c, false);
    }
    if (target) SetButtonStyle(target, true);
}

void FocusControl(HWND dlg, HWND control) {
    if (!control) return;
    SetFocus(control);
    // SetFocus runs handlers that may send the focus elsewhere, so it is checked before selecting;
    // 0 to 0xFFFF covers the whole text.
    if (GetFocus() == control && (DialogCode(control) & DLGC_HASSETSEL)) {
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    }
    NoteFocus(dlg);
}

void NoteFocus(HWND dlg) {
    if (!IsDialog(dlg)) return;
    HWND focus = GetFocus();
    HWND control = ControlHolding(dlg, focus);
    HWND remembered = RememberedFocus(dlg);
    if (!focus && remembered && !IsWindowEnabled(remembered) && GetActiveWindow() == dlg) {
        // The focused control was disabled: the focus moves on.
        HWND next = GetNextDlgTabItem(dlg, remembered, FALSE);
        // With no other tab stop the search gives back the disabled control; focusing that would
        // lead straight back here.
        if (next && next != remembered) {
            FocusControl(dlg, next);
            return;
        }
    }
    // A focus outside the dialog gives 0 here, so the last control stays remembered.
    if (control && control != remembered) {
        RememberFocus(dlg, control);
        PlaceDefaultBorder(dlg);
    }
}

}  // namespace win16::user::dialogs
