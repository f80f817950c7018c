/*
 * Checks how SDL keyboard input becomes win16 key input. The virtual key comes from the key's
 * symbol and the modifiers, the scan code from its physical position, and ToKeyInput joins both
 * with direction, repeat and modifier flags. The first two are tested alone, then the whole event.
 */
#include "win16/backend/sdl/key_map.h"

#include <gtest/gtest.h>

#include "windows.h"

using namespace win16::native;

namespace {

// The modifiers are part of the input because Num Lock changes what a keypad key means.
struct KeyCase {
    SDL_Keycode sym;
    uint16_t mod;
    uint8_t vk;
};
// The cast makes the virtual key print as a number; a uint8_t would go to the stream as a
// character.
void PrintTo(const KeyCase& k, std::ostream* os) {
    *os << "key " << k.sym << " mod " << k.mod << " vk " << int(k.vk);
}

class VirtualKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKey, Maps) {
    EXPECT_EQ(VirtualKeyFor(GetParam().sym, GetParam().mod), GetParam().vk)
        << SDL_GetKeyName(GetParam().sym) << " mod " << GetParam().mod;
}

// Letters give the upper-case code with or without Shift, and the left and right modifier keys
// share one code. Keypad digits appear twice: 0 is VK_NUMPAD0 with KMOD_NUM and VK_INSERT without.
// A key with no counterpart gives kVkUnknown.
const KeyCase kKeys[] = {
    {SDLK_a, 0, 'A'},               {SDLK_z, KMOD_SHIFT, 'Z'},        {SDLK_m, 0, 'M'},
    {SDLK_0, 0, '0'},               {SDLK_9, 0, '9'},                 {SDLK_F1, 0, VK_F1},
    {SDLK_F10, 0, VK_F10},          {SDLK_F12, 0, VK_F12},            {SDLK_LEFT, 0, VK_LEFT},
    {SDLK_RIGHT, 0, VK_RIGHT},      {SDLK_UP, 0, VK_UP},              {SDLK_DOWN, 0, VK_DOWN},
    {SDLK_RETURN, 0, VK_RETURN},    {SDLK_ESCAPE, 0, VK_ESCAPE},      {SDLK_TAB, 0, VK_TAB},
    {SDLK_SPACE, 0, VK_SPACE},      {SDLK_BACKSPACE, 0, VK_BACK},     {SDLK_DELETE, 0, VK_DELETE},
    {SDLK_INSERT, 0, VK_INSERT},    {SDLK_HOME, 0, VK_HOME},          {SDLK_END, 0, VK_END},
    {SDLK_PAGEUP, 0, VK_PRIOR},     {SDLK_PAGEDOWN, 0, VK_NEXT},      {SDLK_LSHIFT, 0, VK_SHIFT},
    {SDLK_RSHIFT, 0, VK_SHIFT},     {SDLK_LCTRL, 0, VK_CONTROL},      {SDLK_RCTRL, 0, VK_CONTROL},
    {SDLK_LALT, 0, VK_MENU},        {SDLK_RALT, 0, VK_MENU},          {SDLK_KP_ENTER, 0, VK_RETURN},
    {SDLK_KP_PLUS, 0, VK_ADD},      {SDLK_KP_MINUS, 0, VK_SUBTRACT},  {SDLK_KP_MULTIPLY, 0, VK_MULTIPLY},
    {SDLK_KP_DIVIDE, 0, VK_DIVIDE}, {SDLK_KP_0, KMOD_NUM, VK_NUMPAD0}, {SDLK_KP_7, KMOD_NUM, VK_NUMPAD0 + 7},
    {SDLK_KP_PERIOD, KMOD_NUM, VK_DECIMAL}, {SDLK_KP_0, 0, VK_INSERT}, {SDLK_KP_1, 0, VK_END},
    {SDLK_KP_5, 0, VK_CLEAR},       {SDLK_KP_9, 0, VK_PRIOR},         {SDLK_KP_PERIOD, 0, VK_DELETE},
    {SDLK_CAPSLOCK, 0, VK_CAPITAL}, {SDLK_SEMICOLON, 0, 0xBA},        {SDLK_SLASH, 0, 0xBF},
    {SDLK_AUDIOPLAY, 0, kVkUnknown},
};

// Takes the whole array, so a row added to it is tested with no further change.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKey, ::testing::ValuesIn(kKeys));

// The codes follow the position on the keyboard: 1 is 0x02 and 0, to the right of 9, is 0x0B. F11
// does not follow on from the F1 row's 0x3B. A key without a code gives 0.
TEST(ScanCode, FollowsThePcKeyboard) {
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_ESCAPE), 0x01);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_1), 0x02);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_0), 0x0B);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_Q), 0x10);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_A), 0x1E);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_Z), 0x2C);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_RETURN), 0x1C);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_SPACE), 0x39);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_F1), 0x3B);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_F11), 0x57);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_LEFT), 0x4B);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_LSHIFT), 0x2A);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_RSHIFT), 0x36);
    EXPECT_EQ(ScanCodeFor(SDL_SCANCODE_AUDIOPLAY), 0);
}

TEST(KeyEvent, CarriesDirectionRepeatAndModifiers) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.repeat = 1;
    key.keysym.sym = SDLK_F4;
    key.keysym.scancode = SDL_SCANCODE_F4;
    // One modifier from each side, as either side must set the flag.
    key.keysym.mod = KMOD_LALT | KMOD_RSHIFT;
    win16::KeyInput in = ToKeyInput(key);
    EXPECT_EQ(in.vk, VK_F4);
    EXPECT_TRUE(in.down);
    EXPECT_TRUE(in.repeat);
    EXPECT_EQ(in.scan, 0x3E);
    EXPECT_TRUE(in.mods.alt);
    EXPECT_TRUE(in.mods.shift);
    EXPECT_FALSE(in.mods.control);

    // The same event is used again with other values, so alt going false shows that the flags come
    // from this event alone.
    key.type = SDL_KEYUP;
    key.repeat = 0;
    key.keysym.mod = KMOD_RCTRL;
    in = ToKeyInput(key);
    EXPECT_FALSE(in.down);
    EXPECT_FALSE(in.repeat);
    EXPECT_TRUE(in.mods.control);
    EXPECT_FALSE(in.mods.alt);
}

}  // namespace
