#include "win16/user/input_cooking.h"

#include "win16/core/core.h"
#include "win16/user/activation.h"
#include "win16/user/user_state.h"
#include "win16/user/window_requests.h"

namespace win16::user {
namespace {

// Asks the top-level windows, front to back, whether the session may end;
// the first that answers 0 stops the asking.
bool EveryWindowLetsTheSessionEnd() {
    for (HWND h : TopLevelWindows()) {
        if (IsWindow(h) && SendMessage(h, WM_QUERYENDSESSION, 0, 0) == 0) return false;
    }
    return true;
}

}  // namespace

// Auto-repeated presses count too, since only the down flag is tested.
bool IsKeyPress(const RawInput& input) {
    auto* key = std::get_if<KeyInput>(&input.event);
    return key && key->down;
}

std::vector<QueuedMessage> CookInput(const RawInput& input, const std::string& typed) {
    struct Cook {
        const RawInput& input;
        const std::string& typed;
        std::vector<QueuedMessage> operator()(const KeyInput& k) const { return CookKey(input, k, typed); }
        std::vector<QueuedMessage> operator()(const TextInput& t) const { return CookText(input, t); }
        std::vector<QueuedMessage> operator()(const PointerMotion&) const { return CookMotion(input); }
        std::vector<QueuedMessage> operator()(const PointerButton& b) const { return CookButton(input, b); }
        std::vector<QueuedMessage> operator()(const PointerWheel& w) const { return CookWheel(input, w); }
        std::vector<QueuedMessage> operator()(const FocusChange& f) const {
            DisplayFocusChanged(f.gained);
            return {};
        }
        // Something outside wants the task to end: every top-level window is
        // asked to close, the way a user would close it; when it is the
        // session that ends, they are asked first whether it may, and one
        // that says no keeps the task running. A task without windows has
        // its message loop ended.
        std::vector<QueuedMessage> operator()(const WindowRequest& r) const { return CookWindowRequest(input, r); }
        std::vector<QueuedMessage> operator()(const EndRequest& end) const {
            if (end.kind == EndRequest::Kind::SessionEnds && !EveryWindowLetsTheSessionEnd()) return {};
            std::vector<QueuedMessage> out;
            POINT at{static_cast<SHORT>(input.pos.x), static_cast<SHORT>(input.pos.y)};
            for (HWND h : TopLevelWindows()) out.push_back({MSG{h, WM_CLOSE, 0, 0, input.time, at}, {}});
            if (out.empty()) PostQuitMessage(0);
            return out;
        }
    };
    return std::visit(Cook{input, typed}, input.event);
}

// Changes only the down bit, so a toggle bit survives: 0x01 becomes 0x81 when down and 0x01 again
// when up. The event's own key is skipped because `mods` may disagree with the event about it; the
// caller sets that key from the event.
void ApplyModifiers(std::array<uint8_t, 256>& keys, const Modifiers& mods, uint8_t eventKey) {
    auto set = [&](uint8_t vk, bool down) {
        if (vk == eventKey) return;
        if (down) {
            keys[vk] |= kKeyDown;
        } else {
            keys[vk] &= static_cast<uint8_t>(~kKeyDown);
        }
    };
    set(VK_SHIFT, mods.shift);
    set(VK_CONTROL, mods.control);
    set(VK_MENU, mods.alt);
}

uint8_t ButtonKey(MouseButton button) {
    switch (button) {
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
    }
}

std::optional<KeyChange> KeyChangeOf(const InputEvent& event) {
    if (auto* k = std::get_if<KeyInput>(&event)) return KeyChange{k->vk, k->down};
    if (auto* b = std::get_if<PointerButton>(&event)) return KeyChange{ButtonKey(b->button), b->down};
    return std::nullopt;
}

void NoteAsyncKeyState(const InputEvent& event) {
    auto change = KeyChangeOf(event);
    if (!change) return;
    auto& keys = State().keys.async;
    if (auto* k = std::get_if<KeyInput>(&event)) ApplyModifiers(keys, k->mods, k->vk);
    if (auto* b = std::get_if<PointerButton>(&event)) ApplyModifiers(keys, b->mods, 0);
    if (change->down) {
        keys[change->vk] |= kKeyDown;
    } else {
        keys[change->vk] &= static_cast<uint8_t>(~kKeyDown);
    }
}

}  // namespace win16::user

namespace win16 {

void PostInput(const InputEvent& event) {
    // Input that arrives while the core is not running is dropped before it touches the key state
    // or the queue.
    if (!core::Running()) return;
    user::NoteAsyncKeyState(event);
    user::AppendInput(event);
}

}  // namespace win16
