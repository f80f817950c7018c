/*
 * Translates SDL keyboard events into the platform's key input. ToKeyInput builds the whole
 * record: the virtual key comes from SDL's key symbol, which follows the keyboard layout, while
 * the scan code comes from the key's physical position. The two are looked up separately, so a key
 * unknown to one table may still be known to the other.
 */
#include "win16/backend/sdl/key_map.h"

#include <utility>

namespace win16::native {
namespace {

// Left and right Shift, Ctrl and Alt each share one virtual key, and keypad Enter shares Return's;
// only the Windows keys keep their sides apart here.
constexpr std::pair<SDL_Keycode, uint8_t> kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},     {SDLK_TAB, VK_TAB},           {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},      {SDLK_SPACE, VK_SPACE},       {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT},      {SDLK_HOME, VK_HOME},         {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},       {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},        {SDLK_UP, VK_UP},             {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_SHIFT},       {SDLK_RSHIFT, VK_SHIFT},      {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},      {SDLK_LALT, VK_MENU},         {SDLK_RALT, VK_MENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},   {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},        {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_HELP, VK_HELP},
    {SDLK_KP_ENTER, VK_RETURN},    {SDLK_KP_PLUS, VK_ADD},       {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, kVkOem1},     {SDLK_EQUALS, kVkOemPlus},    {SDLK_COMMA, kVkOemComma},
    {SDLK_MINUS, kVkOemMinus},     {SDLK_PERIOD, kVkOemPeriod},  {SDLK_SLASH, kVkOem2},
    {SDLK_BACKQUOTE, kVkOem3},     {SDLK_LEFTBRACKET, kVkOem4},  {SDLK_BACKSLASH, kVkOem5},
    {SDLK_RIGHTBRACKET, kVkOem6},  {SDLK_QUOTE, kVkOem7},        {SDLK_LESS, kVkOem102},
    {SDLK_LGUI, kVkLWin},          {SDLK_RGUI, kVkRWin},         {SDLK_APPLICATION, kVkApps},
};

// Set-1 make codes by USB usage (SDL's scan codes), from A (4) to the
// Application key (0x65).
constexpr uint8_t kScanCodes[0x66] = {
    0,    0,    0,    0,    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26,   // 00-0F
    0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x02, 0x03,   // 10-1F
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x1C, 0x01, 0x0E, 0x0F, 0x39, 0x0C, 0x0D, 0x1A,   // 20-2F
    0x1B, 0x2B, 0x2B, 0x27, 0x28, 0x29, 0x33, 0x34, 0x35, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,   // 30-3F
    0x41, 0x42, 0x43, 0x44, 0x57, 0x58, 0x37, 0x46, 0x45, 0x52, 0x47, 0x49, 0x53, 0x4F, 0x51, 0x4D,   // 40-4F
    0x4B, 0x50, 0x48, 0x45, 0x35, 0x37, 0x4A, 0x4E, 0x1C, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47,   // 50-5F
    0x48, 0x49, 0x52, 0x53, 0x56, 0x5D,                                                               // 60-65
};

}  // namespace

// Runs of consecutive symbols are computed, and the rest searched for in kKeys. A key found
// nowhere, F13 for instance, gives kVkUnknown rather than 0.
uint8_t VirtualKeyFor(SDL_Keycode sym, uint16_t mod) {
    // SDL names letter keys by their lower-case character, virtual keys by the capital: SDLK_c is
    // 'A' + 2, or 'C', whether or not Shift is held.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint8_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint8_t>(sym);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<uint8_t>(VK_F1 + (sym - SDLK_F1));
    // SDL numbers the keypad from 1 to 9 and puts 0 after 9, so 0 needs its own line below. Keypad
    // 7 is position 7: VK_NUMPAD7 with Num Lock, VK_HOME without.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return KeypadVirtualKey(1 + (sym - SDLK_KP_1), (mod & KMOD_NUM) != 0);
    if (sym == SDLK_KP_0) return KeypadVirtualKey(0, (mod & KMOD_NUM) != 0);
    if (sym == SDLK_KP_PERIOD) return KeypadVirtualKey(kKeypadDecimal, (mod & KMOD_NUM) != 0);
    for (const auto& [key, vk] : kKeys)
        if (key == sym) return vk;
    return kVkUnknown;
}

uint8_t ScanCodeFor(SDL_Scancode code) {
    // Entries are one byte each, so sizeof is also their count. The modifier and Windows keys have
    // SDL codes far beyond the table and are handled in the switch.
    if (code >= 0 && code < SDL_Scancode(sizeof kScanCodes)) return kScanCodes[code];
    switch (code) {
        // Left and right Ctrl give the same code, as do both Alts; the two Shifts differ.
        case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 0x1D;
        case SDL_SCANCODE_LSHIFT: return 0x2A;
        case SDL_SCANCODE_RSHIFT: return 0x36;
        case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 0x38;
        case SDL_SCANCODE_LGUI: return 0x5B;
        case SDL_SCANCODE_RGUI: return 0x5C;
        // Zero stands for no known scan code, as it does in the table's unused first entries.
        default: return 0;
    }
}

// Each KMOD mask used here joins the left and right bits, so either side's key sets the flag.
Modifiers ModifiersOf(uint16_t mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

KeyInput ToKeyInput(const SDL_KeyboardEvent& key) {
    KeyInput input;
    input.vk = VirtualKeyFor(key.keysym.sym, key.keysym.mod);
    // Any event type but SDL_KEYDOWN is taken as a release, so callers should pass only keyboard
    // events.
    input.down = key.type == SDL_KEYDOWN;
    input.repeat = key.repeat != 0;
    input.scan = ScanCodeFor(key.keysym.scancode);
    input.mods = ModifiersOf(key.keysym.mod);
    return input;
}

}  // namespace win16::native
