// Raw input as a backend reports it. The platform turns these into window
// messages (keys into WM_KEYDOWN/WM_SYSKEYDOWN and, through TranslateMessage,
// WM_CHAR; pointer events into mouse messages; focus into activation).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "win16/geometry.h"

namespace win16 {

enum class MouseButton : uint8_t { Left, Right, Middle };

// Modifier state at the time of an event, as the backend saw it.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

struct KeyInput {
    uint8_t vk = 0;        // VK_ code
    bool down = true;      // press (true) or release (false)
    bool repeat = false;   // auto-repeat of a held key
    uint8_t scan = 0;      // scan code, for lParam bits 16..23
    Modifiers mods;
};

// Text typed, already in Windows-1252 (backends convert from UTF-8 and drop
// what 1252 cannot hold). It follows the KeyInput that produced it.
struct TextInput {
    std::string text;
};

struct PointerMotion {
    IPoint screen;   // new pointer position in screen coordinates
};

struct PointerButton {
    MouseButton button = MouseButton::Left;
    bool down = true;
    IPoint screen;
    Modifiers mods;
};

// The wheel turned `notches` steps: positive away from the user (the view
// goes up), negative towards.
struct PointerWheel {
    int notches = 0;
    IPoint screen;
    Modifiers mods;
};

// The task's display lost or regained the input focus (another program took
// it, or gave it back).
struct FocusChange {
    bool gained = false;
};

// Something outside wants the task to end. The session ending (a hang-up)
// asks the task's windows first, and a window may refuse; a request that
// the program end (a signal to stop, the display went away) closes them.
struct EndRequest {
    enum class Kind : uint8_t { ProgramEnds, SessionEnds };
    std::string reason;
    Kind kind = Kind::ProgramEnds;
};

// The desktop's window manager asks something of one of the task's
// top-level windows, through the native window that shows it: to close it
// (as its system menu's Close would), or to make it the active one (its
// entry in a task bar was clicked).
struct WindowRequest {
    enum class Kind : uint8_t { Close, Activate };
    uint16_t hwnd = 0;
    Kind kind = Kind::Close;
};

using InputEvent = std::variant<KeyInput, TextInput, PointerMotion, PointerButton, PointerWheel, FocusChange,
                                EndRequest, WindowRequest>;

// Hands one event to the platform. Called on the application thread from
// inside Backend::WaitForInput, or by the headless driver while the
// application is parked.
void PostInput(const InputEvent& event);

}  // namespace win16
