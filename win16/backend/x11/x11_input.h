// Keys and what they type, from the X server, as the platform's input.
//
// Every key press and release of a window of ours is a KeyInput, the keys
// that only start a composition (a dead key, the compose key) among them, so
// that every key counts. Auto-repeat is asked of the server as repeated
// presses without releases between them (XkbSetDetectableAutoRepeat), and a
// press of a key already down is flagged as a repeat. What a key types is a
// TextInput in Windows-1252 after it, composed by Xlib's own input method
// from the compose table of the locale (dead keys and the compose key make
// accented letters) or the user's own (XCOMPOSEFILE, ~/.XCompose). No input
// method server is ever asked (XMODIFIERS is not followed): one would show
// windows of its own, over a screen the saver is there to hide.
#pragma once

#include <bitset>
#include <vector>

#include "win16/input.h"

typedef struct _XDisplay Display;
typedef struct _XIM* XIM;
typedef struct _XIC* XIC;
typedef union _XEvent XEvent;

namespace win16::native {

// The wheel as X reports it, as buttons 4 (away from the user) and 5: the
// notches a press of `button` turns, 0 for any other button.
int WheelNotchesOf(unsigned button);

class X11Input {
public:
    explicit X11Input(Display* display);
    ~X11Input();
    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    // A KeyPress or KeyRelease of any window of ours: what it makes,
    // appended to `out`. The input method sees it first, and may take it
    // to compose (the characters then come with a later event).
    void TakeKey(XEvent& event, std::vector<InputEvent>& out);
    // The keyboard's map changed (MappingNotify).
    void TakeMappingChange(XEvent& event);
    // The focus came to a window of ours: keys it saw go down were let go
    // elsewhere, or not, and are no longer held as far as it knows.
    void ForgetHeldKeys() { down_.reset(); }

private:
    void NoteLocks();
    // What the key typed, in 1252, without control characters (the
    // platform makes those of the keys themselves).
    std::string TypedBy(XEvent& event);

    Display* display_;
    XIM im_ = nullptr;
    XIC ic_ = nullptr;
    unsigned numLockMask_ = 0;
    std::bitset<256> down_;   // key codes pressed and not yet released
    std::vector<char> text_;
};

}  // namespace win16::native
