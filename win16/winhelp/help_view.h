// The help window's own state and where its parts lie: the bars at the top,
// the text column and the scroll bar, and scrolling the text within its
// length. Shared by the window's procedure and its navigation.
#pragma once

#include <string>

#include "win16/geometry.h"
#include "win16/user/window.h"
#include "win16/winhelp/help_file.h"
#include "win16/winhelp/help_history.h"
#include "win16/winhelp/help_layout.h"
#include "win16/winhelp/help_menu_bar.h"
#include "win16/winhelp/help_scroll_bar.h"
#include "windows.h"

namespace win16::winhelp {

// Around the text column and between the window and the screen's edge.
inline constexpr int kHelpMargin = 8;

struct HelpView final : user::WindowState {
    std::string fileName;
    HelpFile file;
    const HelpTopic* topic = nullptr;
    HelpFonts fonts;
    HelpLayout layout;
    int scroll = 0;
    MenuBarLayout menuBar;
    int buttonBarHeight = 0;
    int openMenu = -1;
    int thumbGrab = -1;   // while the thumb is dragged: where in it the pointer took it
    HelpHistory history;

    int TextTop() const { return menuBar.height + buttonBarHeight; }
};

HelpView* ViewOf(HWND hwnd);

IRect ClientOf(HWND hwnd);
IRect ScrollBarRect(const HelpView& view, const IRect& client);
// The text column inside the margins, left of the scroll bar.
IRect TextView(const HelpView& view, const IRect& client);
// Lays the topic out again for the column's width now.
void Relayout(HWND hwnd, HelpView& view);
int ScrollLimit(HWND hwnd, const HelpView& view);
ScrollBarParts ScrollBarOf(HWND hwnd, const HelpView& view);
void InvalidateBelowBars(HWND hwnd, const HelpView& view);
void ScrollTo(HWND hwnd, HelpView& view, int scroll);
// SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP or SB_BOTTOM.
void Scroll(HWND hwnd, HelpView& view, int how);
// The scroll a key asks for, or -1.
int ScrollForKey(WPARAM vk);
// The thumb follows the pointer, held where it took the thumb.
void DragThumb(HWND hwnd, HelpView& view, IPoint p);

}  // namespace win16::winhelp
