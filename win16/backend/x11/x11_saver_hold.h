// What keeps a saver's screen covered and its input held on X11, whatever
// other clients do. Each loss is answered on the event that tells of it, in
// the same wake; one look a second besides (grabs taken and windows raised
// again) stands in for an event that never came.
//
// - Keyboard and pointer grabs (x11_grab.h) and the input focus on the
//   first window: taken again when a FocusOut of ours says the focus went
//   elsewhere or our keyboard grab ended, when a crossing says our pointer
//   grab ended, and whenever a window of ours was made unviewable.
// - The windows where they are: one unmapped is mapped again, one moved or
//   resized is put back, one reparented is brought back to the root, one
//   destroyed is made again by its owner; the grabs follow at once.
// - The stacking: a window of another client mapped, raised, moved or
//   restacked among the root's children (SubstructureNotify on the root), or
//   any of ours less than unobscured, has ours raised again at once: the top
//   one raised, the others restacked beneath it in their order (raising each
//   in turn would obscure the others, and they would answer in turn). A
//   window that insists is raised over each time.
// - The display's other screens (":0.1"), which the platform does not know:
//   each is covered by a black window of our own, kept in the same ways.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win16/backend/x11/x11_grab.h"
#include "win16/backend/x11/x11_link.h"

namespace win16::native {

class SaverHold {
public:
    // A window of the saver's and where it lies on the root.
    struct Place {
        XID window = 0;
        IRect rect;
    };
    // Makes the saver window that `gone` was again, as it was, and returns
    // the new one (0 when `gone` is not a saver window).
    using Remake = std::function<XID(XID gone)>;

    SaverHold(const X11Link& x11, std::string program, Remake remake)
        : x11_(x11), grab_(x11.Connection(), std::move(program)), remake_(std::move(remake)) {}
    SaverHold(const SaverHold&) = delete;
    SaverHold& operator=(const SaverHold&) = delete;
    ~SaverHold() { End(); }

    // The saver's windows are up (the grab window first, the top one last):
    // raise them, hold the input on the first (taken over from earlier
    // windows of ours at once), cover the other screens, and watch.
    void Begin(std::vector<Place> windows, uint64_t nowMs);
    void End();
    bool Holding() const { return !windows_.empty(); }

    // Takes in an event of the connection. Windows are put back at once;
    // stacking, focus and grabs are put right by Restore, once a wake.
    void OnEvent(const XEvent& event, uint64_t nowMs);
    // Raises, refocuses and grabs again as the events since the last call
    // asked, or as the look a second does when due (or `lookNow`).
    // `meanwhile` runs once, while the grabs' answers are on their way.
    void Restore(uint64_t nowMs, bool lookNow = false, const InputGrab::Meanwhile& meanwhile = {});
    // When Restore wants to run next (nothing while nothing is held).
    std::optional<uint64_t> NextWakeMs() const;
    // Keyboard and pointer are grabbed now.
    bool InputHeld() const { return grab_.Held(); }

private:
    // A black window of ours over another screen of the display.
    struct Cover {
        XID window = 0;
        int screen = 0;
    };
    void Raise();
    void CoverOtherScreens();
    void WatchRoots(bool watch);
    XID MakeCover(int screen);
    // A window of ours (or a cover) was made unviewable or lost its place;
    // `first`: it is the grab window.
    void Lapsed(bool first);
    // `window`: the saver's (at `place`), or a cover over `screen`.
    void OnOwnWindow(const XEvent& event, XID& window, const IRect& place, int screen, bool first, uint64_t nowMs);

    const X11Link& x11_;
    InputGrab grab_;
    Remake remake_;
    std::vector<Place> windows_;   // the saver's, the grab window first
    std::vector<Cover> covers_;
    bool raise_ = false;
    bool refocus_ = false;
    bool regrab_ = false;
    uint64_t lastLook_ = 0;
};

}  // namespace win16::native
