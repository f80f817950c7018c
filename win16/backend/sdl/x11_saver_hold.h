// What keeps a saver's screen covered and its input held on X11, whatever
// other programs do:
// - the keyboard and pointer grabs (x11_grab.h), taken again whenever they
//   lapsed (a window unmapped by another program is mapped again first);
// - the saver's windows raised again whenever something covers part of
//   them (with no window manager, a window mapped later lies on top), at
//   most every kRaiseMs, so that two programs that both insist do not keep
//   the display busy;
// - the display's other screens (":0.1"), which the platform does not
//   know: each is covered by a black window of its own, raised in the same
//   way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win16/backend/sdl/x11_grab.h"
#include "win16/backend/sdl/x11_link.h"

namespace win16::sdl {

class SaverHold {
public:
    static constexpr uint64_t kRaiseMs = 100;

    SaverHold(const X11Link& x11, std::string program) : x11_(x11), grab_(x11.Connection(), std::move(program)) {}
    SaverHold(const SaverHold&) = delete;
    SaverHold& operator=(const SaverHold&) = delete;
    ~SaverHold() { End(); }

    // A saver window has just been made: SDL must not hear of its focus
    // changes (it would let the grabs go), and its visibility is watched.
    void Adopt(XID window);
    // The saver's windows are up: hold the input on the first (taken over
    // from earlier ones at once, should they still be up), cover the other
    // screens.
    void Begin(std::vector<XID> windows, uint64_t nowMs);
    void End();

    void OnEvent(const XEvent& event, uint64_t nowMs);
    // Re-takes what lapsed and raises what is due; when it next wants to run.
    // `meanwhile` runs once, while the grabs' answers are on their way.
    void Keep(uint64_t nowMs, bool regrabNow = false, const InputGrab::Meanwhile& meanwhile = {});
    std::optional<uint64_t> NextWakeMs() const;
    // Keyboard and pointer are grabbed now.
    bool InputHeld() const { return grab_.Held(); }

private:
    bool Ours(XID window) const;
    void Raise(uint64_t nowMs);
    void CoverOtherScreens();

    const X11Link& x11_;
    InputGrab grab_;
    std::vector<XID> windows_;   // the saver's, the grab window first
    std::vector<XID> covers_;    // ours, on the other screens
    bool raisePending_ = false;
    uint64_t lastRaise_ = 0;
};

}  // namespace win16::sdl
