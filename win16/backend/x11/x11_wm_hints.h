// What the window manager is told of our windows, and what it asks of them.
//
// Every window is named after the program (WM_CLASS: the program, and the
// program capitalised as its class). A windowed-mode window carries its
// win16 caption as its title, in UTF-8 and in Latin-1 for managers that
// read only the old property, and keeps its place and size (the manager is
// asked not to move or resize it). It is not decorated by the manager: the
// frame and caption win16 draws are its only ones. One owned by another of
// ours is a dialog of that window's (transient for it, off the task bar);
// the rest are listed in the task bar and the manager's window switching.
// The manager's close and its giving of the input focus are heard, and
// told as requests: the platform answers them as its own Close and
// activation would.
//
// Without a window manager none of this has any effect: the windows stand
// where win16 puts them, as before.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16/backend/native/native_windows.h"

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef union _XEvent XEvent;

namespace win16::native {

class X11WmHints {
public:
    // `program` names the windows' class.
    X11WmHints(Display* display, std::string program);

    // Names a window's class; every window gets it.
    void NameClass(XID window) const;

    // Tells a windowed-mode window's place, role, title and owner (the
    // owner's X window, 0 for none), before the window is mapped.
    void Describe(XID window, const IRect& view, NativeRole role, const std::string& caption1252, XID owner);
    // Its caption or owner changed, while it is mapped.
    void Relabel(XID window, NativeRole role, const std::string& caption1252, XID oldOwner, XID owner);

    // We give `window` the focus with the request numbered `serial`: a
    // focus event made before the server carried it out is out of date, and
    // one on `window` after it is ours. What the manager does with the
    // focus after that is heard of.
    void AskedFocus(XID window, unsigned long serial) {
        asked_ = window;
        askedSerial_ = serial;
    }
    // The focus is on `window` now: a later event there is no change.
    void FocusIsOn(XID window) { asked_ = window; }

    // Whether `event` asks something of `window`, one of our windowed-mode
    // windows: the manager's close, or the focus given to it by someone
    // other than us (a click on its task bar entry).
    std::optional<WindowRequest::Kind> RequestOf(const XEvent& event) const;

    // The title as the old property carries it: Latin-1, with what Latin-1
    // lacks as '?' (the new one carries UTF-8).
    static std::string Latin1Of(const std::string& text1252);

private:
    enum Atom : int {
        kMotifHints,
        kState,
        kStateAbove,
        kStateSkipTaskbar,
        kStateSkipPager,
        kProtocols,
        kDeleteWindow,
        kName,
        kIconName,
        kUtf8String,
        kWindowType,
        kTypeNormal,
        kTypeDialog,
        kPid,
        kAtoms
    };
    unsigned long AtomOf(Atom atom);
    void SetTitle(XID window, const std::string& caption1252);
    void SetState(XID window, NativeRole role, XID owner);
    // Adds or takes off one state of a mapped window: asked of the manager,
    // which alone changes a mapped window's state.
    void AskState(XID window, Atom state, bool on);

    Display* display_;
    std::string program_;
    std::string class_;
    std::vector<unsigned long> atoms_;   // asked for with the first window that needs them
    XID asked_ = 0;
    unsigned long askedSerial_ = 0;
};

}  // namespace win16::native
