// The help window: one top-level window of the platform showing one topic,
// with a Close button, the text wrapped to its width and scrolled by the
// keys and its scroll bar.
#pragma once

#include <string>

#include "win16/winhelp/help_file.h"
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

inline constexpr int kHelpWindowWidth = 360;
inline constexpr int kHelpWindowHeight = 320;

}  // namespace win16::winhelp
