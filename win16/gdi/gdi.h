// GDI's side of the platform, as the other platform libraries see it.
#pragma once

#include <optional>
#include <vector>

#include "win16/backend.h"
#include "win16/geometry.h"
#include "win16/platform.h"
#include "windows.h"

namespace win16::gdi {

void Initialise(ISize screen);
void Shutdown();
void Account(Accounting& a);

// The screen framebuffer, and the rectangles drawn into since the last call.
ScreenView Screen();
std::vector<IRect> TakeDamage();

// A device context that draws on the screen: logical (0, 0) lands on
// `origin` (screen coordinates) and nothing is drawn outside `clip`
// (screen coordinates). USER makes these for GetDC, GetWindowDC and
// BeginPaint, and closes them in ReleaseDC and EndPaint. A saver window's
// (top-most, over the whole screen) may have its fills and copies drawn by
// the display itself.
HDC OpenDisplayDC(IPoint origin, const Region& clip, bool saverWindow = false);
void CloseDisplayDC(HDC hdc);
bool IsDisplayDC(HDC hdc);

// The size of an icon in pixels (a static icon control takes it); null for
// a handle that is no icon.
std::optional<ISize> IconSize(HICON hicon);

}  // namespace win16::gdi
