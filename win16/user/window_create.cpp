// CreateWindow: the window is made hidden, told WM_NCCREATE and WM_CREATE
// (with its CREATESTRUCT), sized and placed, and shown at the end when its
// style asks for WS_VISIBLE.
#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/user/classes.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"
#include "win16/user/z_order.h"

namespace win16::user {
namespace {

// The default marker is recognised both as the constant itself and as its value after narrowing to
// a signed 16-bit number.
bool IsDefault(int v) { return v == CW_USEDEFAULT || v == static_cast<SHORT>(CW_USEDEFAULT); }

// Overlapped windows take a default place and size; everything else 0.
IRect InitialRect(DWORD style, int x, int y, int width, int height) {
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    ISize screen = core::CurrentBackend().ScreenSize();
    // A default x also discards y, and a default width discards the height. On a 640 × 480 screen
    // an overlapped window then gets 480 × 360 at (0, 0).
    if (IsDefault(x)) x = y = 0;
    if (IsDefault(width)) {
        width = overlapped ? screen.width * 3 / 4 : 0;
        height = overlapped ? screen.height * 3 / 4 : 0;
    }
    return IRect::FromSize(x, y, std::max(0, width), std::max(0, height));
}

void SendSizeAndMove(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    IRect c = ClientInWindow(*w);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(c.Width(), c.Height()));
    // The WM_SIZE handler may have destroyed the window, so the old pointer can't be used without
    // a new lookup.
    if (!(w = LiveWindow(hwnd))) return;
    IPoint origin = ClientOrigin(*w);
    IPoint parentOrigin = ParentClientOrigin(*w);
    // The position sent is that of the client area, relative to the parent's client area.
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(origin.x - parentOrigin.x, origin.y - parentOrigin.y));
}

// Takes a window that failed creation out again, without WM_DESTROY.
void DiscardWindow(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    // With this flag set, a DestroyWindow call from the WM_NCDESTROY handler returns at once.
    w->destroying = true;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = LiveWindow(hwnd))) return;
    // Unlinking and the class count need the window's record, so they come before its removal. The
    // handle is freed last, so that its number can't be given out while the table still holds it.
    UnlinkWindow(*w);
    if (w->cls) --w->cls->liveWindows;
    State().windows.Remove(hwnd);
    core::FreeHandle(hwnd);
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;
using win16::IRect;

extern "C" {

HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                           int nWidth, int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam) {
    if (win16::core::Fails("CreateWindowEx", ClassNameText(lpszClassName))) return 0;
    WindowClass* cls = FindClass(lpszClassName, hinst);
    if (!cls) return 0;

    Window* parent = &DesktopWindow();
    HWND owner = 0;
    if (dwStyle & WS_CHILD) {
        // LookUpWindow also finds the desktop, so a child may be placed directly under it. The
        // owner lookup below uses LiveWindow, which refuses the desktop.
        parent = LookUpWindow(hwndParent);
        if (!parent) return 0;
    } else if (hwndParent) {
        // A top-level window is owned by a top-level window.
        Window* o = LiveWindow(hwndParent);
        if (!o) return 0;
        // If the caller names a child window, its top-level window becomes the owner.
        owner = TopLevelOf(*o).hwnd;
    }
    HWND hwnd = win16::core::AllocateHandle(win16::core::HandleKind::Window);
    if (!hwnd) return 0;

    auto made = std::make_unique<Window>();
    // The reference outlasts the move into the table, since only the unique_ptr moves and the
    // window stays where it is on the heap.
    Window& w = *made;
    w.hwnd = hwnd;
    w.cls = cls;
    w.style = dwStyle & ~static_cast<DWORD>(WS_VISIBLE);
    w.exStyle = dwExStyle;
    if (!(dwStyle & WS_CHILD)) {
        // Top-level windows get WS_CLIPSIBLINGS whatever the caller asked for, and those without
        // WS_POPUP also get a caption.
        w.style |= WS_CLIPSIBLINGS;
        if (!(dwStyle & WS_POPUP)) w.style |= WS_CAPTION;
        // What a top-most window owns is top-most too, or it would sink behind it.
        if (Window* o = LiveWindow(owner); o && o->Topmost()) w.exStyle |= WS_EX_TOPMOST;
    }
    w.proc = cls->proc;
    w.instance = hinst;
    w.parent = parent->hwnd;
    w.owner = owner;
    // For a child the menu argument carries its identifier.
    w.id = (dwStyle & WS_CHILD) ? hmenu : 0;
    w.rect = InitialRect(dwStyle, x, y, nWidth, nHeight);
    w.extra.assign(static_cast<size_t>(cls->windowExtra), 0);
    ++cls->liveWindows;
    // The window must be in the table before the first message, because LiveWindow finds it there
    // by its handle.
    State().windows.Add(std::move(made));
    LinkWindow(w);

    // Place and size are the resolved ones, not the default markers, while the style is the
    // caller's and may still hold WS_VISIBLE.
    CREATESTRUCT cs{lpvParam,
                    hinst,
                    hmenu,
                    hwndParent,
                    static_cast<SHORT>(w.rect.Height()),
                    static_cast<SHORT>(w.rect.Width()),
                    static_cast<SHORT>(w.rect.top),
                    static_cast<SHORT>(w.rect.left),
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName,
                    dwExStyle};
    // The segmented pointer refers to a local structure, so each path below unmaps it before
    // returning.
    SEGPTR params = MapLS(&cs);
    bool created = SendMessage(hwnd, WM_NCCREATE, 0, static_cast<LPARAM>(params)) != 0;
    if (!created) {
        UnMapLS(params);
        DiscardWindow(hwnd);
        return 0;
    }
    // A window destroyed during WM_NCCREATE counts as failed too. From here on failure goes
    // through DestroyWindow, so the window does get WM_DESTROY.
    created = LiveWindow(hwnd) && SendMessage(hwnd, WM_CREATE, 0, static_cast<LPARAM>(params)) != -1;
    UnMapLS(params);
    if (!created) {
        DestroyWindow(hwnd);
        return 0;
    }
    SendSizeAndMove(hwnd);
    if (!LiveWindow(hwnd)) return 0;
    if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, (dwStyle & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
    // Showing the window sends it messages as well, so it may be gone by now and the handle must
    // not be returned unchecked.
    return LiveWindow(hwnd) ? hwnd : 0;
}

HWND WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                         int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam) {
    return CreateWindowEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hwndParent, hmenu, hinst,
                          lpvParam);
}

}  // extern "C"
