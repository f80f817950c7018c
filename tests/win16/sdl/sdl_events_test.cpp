/*
 * Checks ToInput, which turns an SDL event into a platform input value or into nothing when the
 * event has no counterpart. The caller supplies the window's origin on the screen and the SDL
 * modifier state alongside the event. Each test fills in an event by hand, so no window or video
 * driver takes part.
 */
#include "win16/backend/sdl/sdl_events.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace win16;
using namespace win16::native;

namespace {

TEST(SdlEvents, PointerEventsAreInScreenCoordinates) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    auto in = ToInput(e, {100, 200}, 0);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::get<PointerMotion>(*in).screen, (IPoint{110, 220}));

    // SDL_Event is a union, so it is cleared before another member is filled in, lest the motion's
    // bytes remain.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 3;
    e.button.y = 4;
    in = ToInput(e, {-1920, 0}, KMOD_LCTRL);
    ASSERT_TRUE(in);
    auto& b = std::get<PointerButton>(*in);
    EXPECT_EQ(b.button, MouseButton::Right);
    EXPECT_TRUE(b.down);
    // The origin may be negative, as for a monitor left of the main one: 3 - 1920 = -1917.
    EXPECT_EQ(b.screen, (IPoint{-1917, 4}));
    EXPECT_TRUE(b.mods.control);

    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_MIDDLE;
    in = ToInput(e, {}, 0);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::get<PointerButton>(*in).button, MouseButton::Middle);
    EXPECT_FALSE(std::get<PointerButton>(*in).down);
}

TEST(SdlEvents, ExtraButtonsAndSidewaysWheelsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(ToInput(e, {}, 0));
    e = {};
    e.type = SDL_MOUSEWHEEL;
    // The vertical turn stays zero, so there is no notch to report.
    e.wheel.x = 2;
    EXPECT_FALSE(ToInput(e, {}, 0));
}

TEST(SdlEvents, TheWheelTurnsByNotchesAwayFromTheUserOrTowards) {
    struct Case {
        Sint32 y;
        Uint32 direction;
        int notches;
    };
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 1},
        {-2, SDL_MOUSEWHEEL_NORMAL, -2},
        {1, SDL_MOUSEWHEEL_FLIPPED, -1},   // "natural" scrolling reports the turn reversed
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        auto in = ToInput(e, {}, KMOD_LSHIFT);
        ASSERT_TRUE(in) << c.y;
        EXPECT_EQ(std::get<PointerWheel>(*in).notches, c.notches) << c.y;
        EXPECT_TRUE(std::get<PointerWheel>(*in).mods.shift);
    }
}

TEST(SdlEvents, TypedTextArrivesIn1252) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // UTF-8 for é (two bytes) and the euro sign (three), which become one byte each, 0xE9 and
    // 0x80.
    std::strcpy(e.text.text, "\xC3\xA9\xE2\x82\xAC");
    auto in = ToInput(e, {}, 0);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::get<TextInput>(*in).text, "\xE9\x80");

    std::strcpy(e.text.text, "\xE4\xB8\xAD");   // nothing 1252 can hold: no event at all
    EXPECT_FALSE(ToInput(e, {}, 0));
}

TEST(SdlEvents, KeysBecomeKeyInput) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    auto in = ToInput(e, {}, 0);
    ASSERT_TRUE(in);
    // The symbol is a lower-case letter, but virtual keys for letters are the capitals. The scan
    // code expected is the PC keyboard's 0x10, not SDL's own number for the key.
    EXPECT_EQ(std::get<KeyInput>(*in).vk, 'Q');
    EXPECT_EQ(std::get<KeyInput>(*in).scan, 0x10);
}

}  // namespace
