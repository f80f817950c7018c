// The help window: one top-level window of the platform showing one topic
// at a time, with a sizing frame, a menu bar, a button bar (Contents,
// Search, Back, History) and the topic's text wrapped to its width and
// scrolled by the keys, the wheel and its scroll bar.
#pragma once

#include <string>
#include <vector>

#include "win16/geometry.h"
#include "win16/winhelp/help_file.h"
#include "win16/winhelp/help_scroll_bar.h"
#include "windows.h"

namespace win16::winhelp {

// The open help window, or 0.
HWND OpenHelpWindow();
// Shows `topic` of `file` (named `fileName`), opening the window or bringing
// it forward. 0 when the window cannot be made.
HWND ShowHelpTopic(const std::string& fileName, HelpFile file, DWORD context);
void CloseHelpWindow();

// For tests and pictures: the topic a help window shows, how far its text
// is scrolled, and how far it can go (-1 for a window that is not one).
const HelpTopic* HelpTopicShown(HWND hwnd);
int HelpScrollPosition(HWND hwnd);
int HelpScrollLimit(HWND hwnd);
int HelpLineHeight(HWND hwnd);
// Client coordinates: the menu bar's titles, the top of the text area (below
// both bars), and the parts of the scroll bar as they are drawn.
std::vector<IRect> HelpMenuTitles(HWND hwnd);
int HelpTextTop(HWND hwnd);
ScrollBarParts HelpScrollBar(HWND hwnd);

inline constexpr int kHelpWindowWidth = 400;
inline constexpr int kHelpWindowHeight = 360;
// How many lines a notch of the wheel scrolls.
inline constexpr int kWheelLines = 3;

}  // namespace win16::winhelp
