#include "win16/backend/x11/x11_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "win16/backend/x11/x11_key_map.h"
#include "win16/unicode_1252.h"

namespace win16::native {

X11Input::X11Input(Display* display) : display_(display), text_(64) {
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(display_, True, &detectable);
    // Xlib's own method, whatever XMODIFIERS names.
    if (XSetLocaleModifiers("@im=none")) im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    // Keys come to whichever window of ours; the method only needs one
    // window to file its filter under, and the root is never destroyed.
    const Window root = DefaultRootWindow(display_);
    if (im_)
        ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, root, XNFocusWindow,
                        root, nullptr);
    if (ic_) XSetICFocus(ic_);
    NoteLocks();
}

X11Input::~X11Input() {
    if (ic_) XDestroyIC(ic_);
    if (im_) XCloseIM(im_);
}

void X11Input::NoteLocks() { numLockMask_ = XkbKeysymToModifiers(display_, XK_Num_Lock); }

void X11Input::TakeMappingChange(XEvent& event) {
    XRefreshKeyboardMapping(&event.xmapping);
    NoteLocks();
}

std::string X11Input::TypedBy(XEvent& event) {
    KeySym symbol = NoSymbol;
    Status status = 0;
    int n = 0;
    std::string typed;
    if (ic_) {
        n = Xutf8LookupString(ic_, &event.xkey, text_.data(), static_cast<int>(text_.size()), &symbol, &status);
        if (status == XBufferOverflow) {
            text_.resize(static_cast<size_t>(n));
            n = Xutf8LookupString(ic_, &event.xkey, text_.data(), n, &symbol, &status);
        }
        if (status != XLookupChars && status != XLookupBoth) n = 0;
        typed = kernel::Utf8To1252(std::string_view(text_.data(), static_cast<size_t>(n)));
    } else {
        // Without a method: the key's own character, Latin-1 in the "C"
        // locale, which 1252 holds as it is from 0xA0 on.
        n = XLookupString(&event.xkey, text_.data(), static_cast<int>(text_.size()), &symbol, nullptr);
        typed.assign(text_.data(), static_cast<size_t>(n > 0 ? n : 0));
    }
    std::erase_if(typed, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return typed;
}

void X11Input::TakeKey(XEvent& event, std::vector<InputEvent>& out) {
    // The method takes a key it composes with, and hands the event back
    // with no key code (it has changed it in place): the key is what the
    // event was before.
    const XKeyEvent key = event.xkey;
    const bool taken = XFilterEvent(&event, DefaultRootWindow(display_));
    if (key.keycode != 0) {
        const bool down = key.type == KeyPress;
        KeySym first = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(key.keycode),
                                          static_cast<int>(XkbGroupForCoreState(key.state)), 0);
        // A server without the keyboard extension: the core map's first.
        if (first == NoSymbol) first = XLookupKeysym(const_cast<XKeyEvent*>(&key), 0);
        KeyInput input;
        input.vk = VirtualKeyForSymbol(first, key.keycode, (key.state & numLockMask_) != 0);
        input.down = down;
        input.repeat = down && down_[key.keycode & 0xFF];
        input.scan = ScanCodeForKeycode(key.keycode);
        input.mods = ModifiersOfState(key.state);
        down_[key.keycode & 0xFF] = down;
        out.emplace_back(std::in_place_type<KeyInput>, input);
    }
    if (taken || key.type != KeyPress) return;
    if (std::string typed = TypedBy(event); !typed.empty()) out.emplace_back(std::in_place_type<TextInput>, std::move(typed));
}

int WheelNotchesOf(unsigned button) {
    switch (button) {
        case Button4: return 1;
        case Button5: return -1;
        default: return 0;   // 6 and 7 turn sideways: nothing scrolls sideways here
    }
}

}  // namespace win16::native
