// present_floor's covering window made the way the saver makes its own:
// SDL's video started on X11 with the saver's hints, a borderless window
// over the whole screen kept on top, keyboard and pointer grabbed, and at
// the end the window destroyed and SDL shut down, so that the server gives
// the screen back. What that costs is part of any run of the saver,
// whatever it draws; the replay's wake stays bare.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

namespace floor_sdl {

// Opens the window; fills it, its display and its X id. Empty on success,
// else the reason.
inline std::string Open(SDL_Window*& window, Display*& display, ::Window& xwindow, unsigned width, unsigned height) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("SDL's video does not start: ") + SDL_GetError();
    window = SDL_CreateWindow("present_floor", 0, 0, int(width), int(height),
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (!window) return std::string("SDL makes no window: ") + SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return "SDL's window is not an X11 window";
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    // Black at once, as the saver's window turns when it is adopted.
    XSetWindowBackground(display, xwindow, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, xwindow);
    // Held as the saver holds them, asked once.
    XGrabKeyboard(display, xwindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    XGrabPointer(display, xwindow, True, ButtonPressMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, xwindow,
                 None, CurrentTime);
    XSync(display, False);
    return {};
}

// Lets go of the grabs and the window; SDL closes its display.
inline void Close(SDL_Window*& window) {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    window = nullptr;
}

}   // namespace floor_sdl
