// Keyboard and pointer held by the saver for its whole life, through grabs
// of our own on the saver's first window (no library between: each once let
// the grabs go on an event of its own, a focus change or a click). A grab
// lapses when its window stops being viewable; the hold (x11_saver_hold.h)
// takes it again on the event that says so, and Keep looks once a second
// besides. Grabs that lapsed and are refused are tried again at once, a few
// times: another client may hold them for a moment in between. At the start
// another program may hold a grab (a menu, another locker): the grabs are
// tried again every kRetryMs, and after kPatienceMs without them one line on
// stderr says so. The saver then keeps the screen covered and goes on
// trying, once a second, for as long as it runs: ending would show the
// screen it is there to hide.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "win16/backend/x11/x11_link.h"

namespace win16::native {

class InputGrab {
public:
    static constexpr uint64_t kRetryMs = 50;
    static constexpr int kEagerTries = 4;
    static constexpr uint64_t kPatienceMs = 3000;
    static constexpr uint64_t kCheckMs = 1000;

    InputGrab(Display* display, std::string program) : display_(display), program_(std::move(program)) {}
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;
    ~InputGrab() { Release(); }

    // Holds keyboard and pointer on `window` from now on, with the input
    // focus; a window held before hands them over (and the patience goes on).
    void Hold(XID window, uint64_t nowMs);
    // Gives the held window the input focus again.
    void Focus();
    void Release();

    // What another request of the same wake does while the grabs' answers
    // are on their way: its round trip brings them too.
    using Meanwhile = std::function<void()>;

    // Takes the grabs again where they lapsed; true when they are held.
    // `meanwhile`, when given, runs once, whether or not the grabs are tried.
    bool Keep(uint64_t nowMs, bool force = false, const Meanwhile& meanwhile = {});

    bool Held() const { return held_; }
    XID Window() const { return window_; }

    // When Keep wants to run next (nothing when nothing is held).
    std::optional<uint64_t> NextCheckMs() const;

private:
    bool TryBoth(const Meanwhile& meanwhile);

    Display* display_;
    std::string program_;
    XID window_ = 0;
    bool held_ = false;
    bool complained_ = false;
    uint64_t since_ = 0;       // when holding began
    uint64_t lastTry_ = 0;
};

}  // namespace win16::native
