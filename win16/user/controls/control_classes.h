// The predefined control classes, registered as the platform's own when
// USER starts.
#pragma once

#include "windows.h"

namespace win16::user {

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterControlClasses();

}  // namespace win16::user
