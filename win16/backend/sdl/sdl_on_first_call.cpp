// SDL, loaded the first time one of its calls is made, not linked. On X11
// the saver shows through its own Xlib code, and SDL is wanted only for a
// sound device or a display X11 does not serve; linked, it and the sound,
// Wayland and D-Bus libraries it brings would cost every start their
// mapping and relocating and about 5 MB resident, sound or not.
//
// Each of SDL's calls the platform makes is defined here and goes on to
// SDL's own, found once. Before SDL is loaded there is nothing to shut
// down, so SDL_Quit and SDL_QuitSubSystem then do nothing; without the
// library installed, starting a subsystem fails as SDL's own would, with
// the reason, and nothing else is called (no window or device exists).
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace {

std::atomic<void*> loaded{nullptr};

void* Library() {
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        loaded.store(library, std::memory_order_release);
    });
    return loaded.load(std::memory_order_acquire);
}

bool Loaded() { return loaded.load(std::memory_order_acquire) != nullptr; }

template <typename Call>
Call Find(const char* name) {
    void* library = Library();
    return library ? reinterpret_cast<Call>(dlsym(library, name)) : nullptr;
}

}  // namespace

// Defines SDL's `name` with its parameters and the arguments it passes on;
// `missing` is returned when the library or the call cannot be found.
#define WIN16_SDL_CALL(result, name, parameters, arguments, missing) \
    extern "C" result SDLCALL name parameters {                       \
        static const auto call = Find<decltype(&::name)>(#name);      \
        if (!call) return missing;                                    \
        return call arguments;                                        \
    }
#define WIN16_SDL_VOID_CALL(name, parameters, arguments)         \
    extern "C" void SDLCALL name parameters {                     \
        static const auto call = Find<decltype(&::name)>(#name);  \
        if (call) call arguments;                                 \
    }

extern "C" const char* SDLCALL SDL_GetError(void) {
    if (!Library()) return "SDL's library (libSDL2-2.0.so.0) cannot be loaded";
    static const auto call = Find<decltype(&::SDL_GetError)>("SDL_GetError");
    return call ? call() : "SDL's library has no SDL_GetError";
}
extern "C" void SDLCALL SDL_Quit(void) {
    if (!Loaded()) return;
    static const auto call = Find<decltype(&::SDL_Quit)>("SDL_Quit");
    if (call) call();
}
extern "C" void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
    if (!Loaded()) return;
    static const auto call = Find<decltype(&::SDL_QuitSubSystem)>("SDL_QuitSubSystem");
    if (call) call(flags);
}

WIN16_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
WIN16_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
WIN16_SDL_CALL(SDL_bool, SDL_SetHintWithPriority, (const char* name, const char* value, SDL_HintPriority priority),
               (name, value, priority), SDL_FALSE)
WIN16_SDL_CALL(int, SDL_GetNumAudioDrivers, (void), (), 0)
WIN16_SDL_CALL(const char*, SDL_GetAudioDriver, (int index), (index), nullptr)
WIN16_SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
WIN16_SDL_CALL(const char*, SDL_GetKeyName, (SDL_Keycode key), (key), "")
WIN16_SDL_CALL(SDL_Thread*, SDL_CreateThread, (SDL_ThreadFunction fn, const char* name, void* data), (fn, name, data),
               nullptr)
WIN16_SDL_VOID_CALL(SDL_WaitThread, (SDL_Thread * thread, int* status), (thread, status))

// Sound.
WIN16_SDL_CALL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes), 0)
WIN16_SDL_VOID_CALL(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
WIN16_SDL_VOID_CALL(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
WIN16_SDL_VOID_CALL(SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
WIN16_SDL_VOID_CALL(SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))

// Video, windows, input.
WIN16_SDL_CALL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags), nullptr)
WIN16_SDL_VOID_CALL(SDL_DestroyWindow, (SDL_Window * window), (window))
WIN16_SDL_CALL(int, SDL_GetNumVideoDisplays, (void), (), 0)
WIN16_SDL_CALL(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect), -1)
WIN16_SDL_CALL(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)
WIN16_SDL_CALL(Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)
WIN16_SDL_VOID_CALL(SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
WIN16_SDL_VOID_CALL(SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
WIN16_SDL_CALL(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window), nullptr)
WIN16_SDL_CALL(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window), -1)
WIN16_SDL_CALL(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int numrects),
               (window, rects, numrects), -1)
WIN16_SDL_VOID_CALL(SDL_RaiseWindow, (SDL_Window * window), (window))
WIN16_SDL_VOID_CALL(SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
WIN16_SDL_CALL(int, SDL_SetWindowInputFocus, (SDL_Window * window), (window), -1)
WIN16_SDL_VOID_CALL(SDL_SetWindowGrab, (SDL_Window * window, SDL_bool grabbed), (window, grabbed))
WIN16_SDL_VOID_CALL(SDL_SetWindowKeyboardGrab, (SDL_Window * window, SDL_bool grabbed), (window, grabbed))
WIN16_SDL_CALL(int, SDL_ShowCursor, (int toggle), (toggle), -1)
WIN16_SDL_CALL(int, SDL_WarpMouseGlobal, (int x, int y), (x, y), -1)
WIN16_SDL_CALL(Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y), 0)
WIN16_SDL_CALL(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y), 0)
WIN16_SDL_CALL(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
WIN16_SDL_VOID_CALL(SDL_PumpEvents, (void), ())
WIN16_SDL_CALL(int, SDL_PeepEvents,
               (SDL_Event * events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType),
               (events, numevents, action, minType, maxType), -1)
WIN16_SDL_CALL(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
WIN16_SDL_CALL(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color), -1)
WIN16_SDL_CALL(Uint32, SDL_MapRGB, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b), 0)
WIN16_SDL_CALL(int, SDL_ConvertPixels,
               (int width, int height, Uint32 src_format, const void* src, int src_pitch, Uint32 dst_format, void* dst,
                int dst_pitch),
               (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch), -1)
