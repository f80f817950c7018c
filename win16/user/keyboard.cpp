// Keys: key messages to the focus window, their lParam bits, the key state,
// and the characters TranslateMessage makes of them.
#include "win16/core/core.h"
#include "win16/user/input_cooking.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

POINT At(const RawInput& in) { return POINT{static_cast<SHORT>(in.pos.x), static_cast<SHORT>(in.pos.y)}; }

// lParam of a key message: repeat count 1, the scan code, bit 29 while Alt
// is down, bit 30 when the key was down before, bit 31 on release.
LPARAM KeyBits(const KeyInput& k, bool altDown, bool wasDown) {
    DWORD bits = 1u | (static_cast<DWORD>(k.scan) << 16);
    if (altDown) bits |= 1u << 29;
    if (!k.down || wasDown || k.repeat) bits |= 1u << 30;
    if (!k.down) bits |= 1u << 31;
    return static_cast<LPARAM>(bits);
}

// The character a key makes when no text came with it: the control keys,
// Ctrl with a letter, and Alt with a letter or digit (for mnemonics).
int FallbackChar(const MSG& m) {
    WPARAM vk = m.wParam;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    if (m.message == WM_SYSKEYDOWN) {
        if (vk >= 'A' && vk <= 'Z') return shift ? static_cast<int>(vk) : static_cast<int>(vk) + ('a' - 'A');
        if (vk >= '0' && vk <= '9') return static_cast<int>(vk);
        return -1;
    }
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
    default: break;
    }
    if (control && vk >= 'A' && vk <= 'Z') return static_cast<int>(vk - 'A' + 1);
    return -1;
}

}  // namespace

std::vector<QueuedMessage> CookKey(const RawInput& in, const KeyInput& k, const std::string& typed) {
    UserState& s = State();
    auto& keys = s.keys.sync;
    bool wasDown = (keys[k.vk] & kKeyDown) != 0;
    ApplyModifiers(keys, k.mods, k.vk);
    if (k.down) {
        if (!wasDown) keys[k.vk] ^= kKeyToggled;
        keys[k.vk] |= kKeyDown;
    } else {
        keys[k.vk] &= static_cast<uint8_t>(~kKeyDown);
    }

    bool altDown = k.vk == VK_MENU ? k.down : k.mods.alt;
    // Alt (without Ctrl, which makes AltGr) and F10 make system keys.
    bool system = (altDown && !k.mods.control) || k.vk == VK_F10 || k.vk == VK_MENU;
    HWND target = LiveWindow(s.focus.focus) ? s.focus.focus : 0;
    if (!target) {
        // With no focus the active window gets the keys, as system keys.
        target = LiveWindow(s.focus.active) ? s.focus.active : 0;
        system = true;
    }
    if (!target) return {};
    UINT message = k.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    MSG m{target, message, k.vk, KeyBits(k, altDown, wasDown), in.time, At(in)};
    return {QueuedMessage{m, k.down ? typed : std::string{}}};
}

// Text that came without a key press (composed characters) goes to the focus
// window as characters of its own.
std::vector<QueuedMessage> CookText(const RawInput& in, const TextInput& text) {
    HWND target = LiveWindow(State().focus.focus) ? State().focus.focus : 0;
    if (!target) return {};
    std::vector<QueuedMessage> out;
    for (char c : text.text) {
        out.push_back({MSG{target, WM_CHAR, static_cast<BYTE>(c), 1, in.time, At(in)}, {}});
    }
    return out;
}

}  // namespace win16::user

using namespace win16::user;

extern "C" {

int WINAPI GetKeyState(int vkey) {
    if (vkey < 0 || vkey > 255) return 0;
    uint8_t k = State().keys.sync[static_cast<size_t>(vkey)];
    return static_cast<SHORT>(((k & kKeyDown) ? 0x8000 : 0) | ((k & kKeyToggled) ? 1 : 0));
}

int WINAPI GetAsyncKeyState(int vkey) {
    if (vkey < 0 || vkey > 255) return 0;
    uint8_t k = State().keys.async[static_cast<size_t>(vkey)];
    return static_cast<SHORT>((k & kKeyDown) ? 0x8000 : 0);
}

BOOL WINAPI TranslateMessage(const MSG FAR* lpmsg) {
    if (!lpmsg || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN)) return FALSE;
    MessageQueue& q = State().queue;
    const MSG& last = q.lastKey;
    bool retrieved = last.hwnd == lpmsg->hwnd && last.message == lpmsg->message && last.wParam == lpmsg->wParam &&
                     last.lParam == lpmsg->lParam && last.time == lpmsg->time;
    // Only a press that was retrieved types, and only once.
    if (!retrieved || q.lastKeyTranslated) return FALSE;
    q.lastKeyTranslated = true;
    std::string chars = q.lastKeyChars;
    if (chars.empty()) {
        int c = FallbackChar(*lpmsg);
        if (c < 0) return FALSE;
        chars.push_back(static_cast<char>(c));
    }
    UINT charMessage = lpmsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The characters come next, before any later input.
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        MSG m = *lpmsg;
        m.message = charMessage;
        m.wParam = static_cast<BYTE>(*it);
        PrependMessage(m);
    }
    return TRUE;
}

}  // extern "C"
