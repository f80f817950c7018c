// Looking at and driving the module's dialogs while the task is parked: the
// active window, its controls' texts and states, clicks on controls.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win16/headless.h"
#include "windows.h"

namespace korvane_test {

inline std::string WindowText(HWND window) {
    char text[300] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

inline std::string ControlText(HWND dialog, int id) {
    char text[300] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The texts of a window's children, in z-order (a dialog's: template order).
inline std::vector<std::string> ChildTexts(HWND window) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(WindowText(child));
    return texts;
}

inline bool HasChildText(HWND window, const std::string& text) {
    for (const std::string& t : ChildTexts(window))
        if (t == text) return true;
    return false;
}

inline bool ControlEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

inline int DefaultButton(HWND dialog) { return LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)); }

inline int FocusedControl() {
    const HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : 0;
}

inline RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// A click in the middle of a control, as a user makes it.
inline void ClickControl(win16::headless::Driver& driver, HWND dialog, int id) {
    const RECT r = ScreenRect(GetDlgItem(dialog, id));
    driver.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Types `text` into the focused control, key by key.
inline void TypeText(win16::headless::Driver& driver, const std::string& text) { driver.Type(text); }

inline void PressAlt(win16::headless::Driver& driver, uint8_t vk) {
    win16::Modifiers alt;
    alt.alt = true;
    driver.KeyPress(vk, alt);
}

// The active window, which must be a dialog captioned `caption`.
inline HWND ActiveDialogCaptioned(const std::string& caption) {
    const HWND active = GetActiveWindow();
    EXPECT_NE(active, 0) << "no active window";
    EXPECT_EQ(WindowText(active), caption);
    return active;
}

}  // namespace korvane_test
