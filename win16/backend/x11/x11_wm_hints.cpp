#include "win16/backend/x11/x11_wm_hints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cctype>

#include "win16/unicode_1252.h"

namespace win16::native {
namespace {

constexpr const char* kAtomNames[] = {"_MOTIF_WM_HINTS",
                                      "_NET_WM_STATE",
                                      "_NET_WM_STATE_ABOVE",
                                      "_NET_WM_STATE_SKIP_TASKBAR",
                                      "_NET_WM_STATE_SKIP_PAGER",
                                      "WM_PROTOCOLS",
                                      "WM_DELETE_WINDOW",
                                      "_NET_WM_NAME",
                                      "_NET_WM_ICON_NAME",
                                      "UTF8_STRING",
                                      "_NET_WM_WINDOW_TYPE",
                                      "_NET_WM_WINDOW_TYPE_NORMAL",
                                      "_NET_WM_WINDOW_TYPE_DIALOG",
                                      "_NET_WM_PID"};

void Replace(Display* d, XID w, unsigned long property, unsigned long type, int format, const void* data, int count) {
    XChangeProperty(d, w, property, type, format, PropModeReplace, static_cast<const unsigned char*>(data), count);
}

}  // namespace

X11WmHints::X11WmHints(Display* display, std::string program) : display_(display), program_(std::move(program)) {
    class_ = program_;
    if (!class_.empty()) class_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(class_[0])));
}

unsigned long X11WmHints::AtomOf(Atom atom) {
    if (atoms_.empty()) {
        atoms_.resize(kAtoms);
        XInternAtoms(display_, const_cast<char**>(kAtomNames), kAtoms, False, atoms_.data());
    }
    return atoms_[atom];
}

std::string X11WmHints::Latin1Of(const std::string& text1252) {
    std::string out;
    for (unsigned char byte : text1252) {
        char32_t c = kernel::UnicodeFrom1252(byte);
        if (c < 0x20) continue;   // no controls in a title; the unassigned bytes stand for nothing
        out += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return out;
}

void X11WmHints::NameClass(XID w) const {
    XClassHint names{const_cast<char*>(program_.c_str()), const_cast<char*>(class_.c_str())};
    XSetClassHint(display_, w, &names);
}

void X11WmHints::SetTitle(XID w, const std::string& caption1252) {
    const std::string latin1 = Latin1Of(caption1252), utf8 = kernel::Utf8From1252(caption1252);
    const int n = static_cast<int>(latin1.size()), u = static_cast<int>(utf8.size());
    Replace(display_, w, XA_WM_NAME, XA_STRING, 8, latin1.data(), n);
    Replace(display_, w, XA_WM_ICON_NAME, XA_STRING, 8, latin1.data(), n);
    Replace(display_, w, AtomOf(kName), AtomOf(kUtf8String), 8, utf8.data(), u);
    Replace(display_, w, AtomOf(kIconName), AtomOf(kUtf8String), 8, utf8.data(), u);
}

void X11WmHints::SetState(XID w, NativeRole role, XID owner) {
    std::vector<unsigned long> state;
    if (role == NativeRole::Topmost) state.push_back(AtomOf(kStateAbove));
    if (owner) {
        state.push_back(AtomOf(kStateSkipTaskbar));
        state.push_back(AtomOf(kStateSkipPager));
    }
    Replace(display_, w, AtomOf(kState), XA_ATOM, 32, state.data(), static_cast<int>(state.size()));
    const unsigned long type = AtomOf(owner ? kTypeDialog : kTypeNormal);
    Replace(display_, w, AtomOf(kWindowType), XA_ATOM, 32, &type, 1);
    if (owner)
        XSetTransientForHint(display_, w, owner);
    else
        XDeleteProperty(display_, w, XA_WM_TRANSIENT_FOR);
}

void X11WmHints::Describe(XID w, const IRect& view, NativeRole role, const std::string& caption1252, XID owner) {
    // No decorations: the frame and caption win16 draws are the only ones.
    const long motif[5] = {2 /* decorations given */, 0, 0, 0, 0};
    Replace(display_, w, AtomOf(kMotifHints), AtomOf(kMotifHints), 32, motif, 5);
    SetTitle(w, caption1252);
    SetState(w, role, owner);
    // At its place and of its size, as win16 lays it out: the position is
    // the user's, so that the manager does not place it itself.
    XSizeHints size{};
    size.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
    size.x = view.left;
    size.y = view.top;
    size.width = size.min_width = size.max_width = view.Width();
    size.height = size.min_height = size.max_height = view.Height();
    XSetWMNormalHints(display_, w, &size);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display_, w, &hints);
    const long pid = getpid();
    Replace(display_, w, AtomOf(kPid), XA_CARDINAL, 32, &pid, 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8, std::char_traits<char>::length(host)};
        XSetWMClientMachine(display_, w, &machine);
    }
    // The manager's close is asked of us, not done by ending the
    // connection: the window closes as its system menu's Close closes it.
    unsigned long deleteWindow = AtomOf(kDeleteWindow);
    XSetWMProtocols(display_, w, &deleteWindow, 1);
}

void X11WmHints::AskState(XID w, Atom state, bool on) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = AtomOf(kState);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;   // add, or remove
    e.xclient.data.l[1] = static_cast<long>(AtomOf(state));
    e.xclient.data.l[3] = 1;   // asked by an application
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void X11WmHints::Relabel(XID w, NativeRole role, const std::string& caption1252, XID oldOwner, XID owner) {
    SetTitle(w, caption1252);
    if (oldOwner == owner) return;
    // The properties for a manager that reads them again, the requests for
    // one that keeps a mapped window's state itself.
    SetState(w, role, owner);
    if (!oldOwner != !owner) {
        AskState(w, kStateSkipTaskbar, owner != 0);
        AskState(w, kStateSkipPager, owner != 0);
    }
}

std::optional<WindowRequest::Kind> X11WmHints::RequestOf(const XEvent& e) const {
    if (atoms_.empty()) return std::nullopt;   // no windowed-mode window yet
    if (e.type == ClientMessage && e.xclient.message_type == atoms_[kProtocols] && e.xclient.format == 32 &&
        static_cast<unsigned long>(e.xclient.data.l[0]) == atoms_[kDeleteWindow])
        return WindowRequest::Kind::Close;
    // The focus given by someone else (the manager, for a click on the task
    // bar or its window switching): the window it went to becomes active.
    // What follows the pointer, or a grab, is not a choice of a window, nor
    // is what the server did before it gave the focus where we last asked.
    if (e.type == FocusIn && e.xfocus.window != asked_ && e.xfocus.serial >= askedSerial_ &&
        (e.xfocus.mode == NotifyNormal || e.xfocus.mode == NotifyWhileGrabbed) && e.xfocus.detail != NotifyPointer &&
        e.xfocus.detail != NotifyInferior)
        return WindowRequest::Kind::Activate;
    return std::nullopt;
}

}  // namespace win16::native
