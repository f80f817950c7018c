/*
 * Turns one SDL event into the platform's input event, or nothing when there is none to report.
 * Callers ask WindowOf for the event's window, look up its place on the screen and pass that to
 * ToInput as the offset. Neither function keeps state of its own.
 */
#include "win16/backend/sdl/sdl_events.h"

#include "win16/backend/sdl/key_map.h"
#include "win16/unicode_1252.h"

namespace win16::native {
namespace {

// Other buttons give nothing, so ToInput drops both their press and their release.
std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

// With offset {100, 50}, motion at {3, 4} becomes {103, 54}. Only buttons and the wheel use `mod`;
// keys are converted from the key event alone.
std::optional<InputEvent> ToInput(const SDL_Event& event, IPoint offset, uint16_t mod) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return ToKeyInput(event.key);
        case SDL_TEXTINPUT: {
            std::string text = kernel::Utf8To1252(event.text.text);
            if (text.empty()) return std::nullopt;
            return TextInput{std::move(text)};
        }
        case SDL_MOUSEMOTION:
            return PointerMotion{{offset.x + event.motion.x, offset.y + event.motion.y}};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            auto button = ButtonOf(event.button.button);
            if (!button) return std::nullopt;
            return PointerButton{*button, event.type == SDL_MOUSEBUTTONDOWN,
                                 {offset.x + event.button.x, offset.y + event.button.y}, ModifiersOf(mod)};
        }
        case SDL_MOUSEWHEEL: {
            // SDL negates flipped scrolling, so negating again restores the wheel's physical
            // direction: a flipped -1 becomes 1.
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches == 0) return std::nullopt;   // sideways
            int x = 0;
            int y = 0;
            // Relative to the window with mouse focus, as of SDL's last pump.
            SDL_GetMouseState(&x, &y);
            return PointerWheel{notches, {offset.x + x, offset.y + y}, ModifiersOf(mod)};
        }
        default:
            return std::nullopt;
    }
}

Uint32 WindowOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_TEXTINPUT: return event.text.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        case SDL_WINDOWEVENT: return event.window.windowID;
        // SDL gives no window the id 0.
        default: return 0;
    }
}

}  // namespace win16::native
