#include "win16/user/nonclient.h"

#include "win16/user/painting.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

// The caption bar in window coordinates, empty without a caption.
IRect CaptionBar(const Window& w) {
    if (!HasCaption(w.style)) return {};
    FrameInsets f = FrameOf(w.style, w.exStyle);
    IRect client = ClientInWindow(w);
    int lineBelow = GetSystemMetrics(SM_CYBORDER);
    return {f.left, client.top - (GetSystemMetrics(SM_CYCAPTION) - lineBelow), w.rect.Width() - f.right,
            client.top - lineBelow};
}

IRect SystemMenuBox(const Window& w, const IRect& caption) {
    if (!(w.style & WS_SYSMENU) || caption.Empty()) return {};
    return {caption.left, caption.top, caption.left + GetSystemMetrics(SM_CXSIZE), caption.bottom};
}

void Fill(HDC hdc, const IRect& r, int sysColor) {
    if (!r.Empty()) FillWithBrush(hdc, ToRECT(r), static_cast<HBRUSH>(sysColor + 1));
}

}  // namespace

int HitTest(const Window& w, IPoint screen) {
    IRect window = WindowOnScreen(w);
    if (!window.Contains(screen)) return HTNOWHERE;
    if (ClientOnScreen(w).Contains(screen)) return HTCLIENT;
    IPoint p{screen.x - window.left, screen.y - window.top};
    IRect caption = CaptionBar(w);
    if (caption.Contains(p)) return SystemMenuBox(w, caption).Contains(p) ? HTSYSMENU : HTCAPTION;
    return HTBORDER;
}

void PaintFrame(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    IRect all{0, 0, w->rect.Width(), w->rect.Height()};
    IRect client = ClientInWindow(*w);
    if (client == all) return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    bool active = State().focus.active == hwnd;
    FrameInsets f = FrameOf(w->style, w->exStyle);
    bool dialogFrame = f.left > GetSystemMetrics(SM_CXBORDER) && !(w->style & WS_THICKFRAME);
    // The frame band, then the outer line and the line around the client area.
    int band = dialogFrame ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                           : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    Fill(hdc, {0, 0, all.right, client.top}, band);
    Fill(hdc, {0, client.bottom, all.right, all.bottom}, band);
    Fill(hdc, {0, client.top, client.left, client.bottom}, band);
    Fill(hdc, {client.right, client.top, all.right, client.bottom}, band);
    int line = GetSystemMetrics(SM_CXBORDER);
    Fill(hdc, {0, 0, all.right, line}, COLOR_WINDOWFRAME);
    Fill(hdc, {0, all.bottom - line, all.right, all.bottom}, COLOR_WINDOWFRAME);
    Fill(hdc, {0, 0, line, all.bottom}, COLOR_WINDOWFRAME);
    Fill(hdc, {all.right - line, 0, all.right, all.bottom}, COLOR_WINDOWFRAME);
    IRect caption = CaptionBar(*w);
    if (!caption.Empty()) {
        Fill(hdc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(hdc, {caption.left, caption.bottom, caption.right, caption.bottom + line}, COLOR_WINDOWFRAME);
        IRect box = SystemMenuBox(*w, caption);
        if (!box.Empty()) {
            Fill(hdc, box, COLOR_BTNFACE);
            Fill(hdc, {box.right - line, box.top, box.right, box.bottom}, COLOR_WINDOWFRAME);
            // The bar across the box.
            int mid = (box.top + box.bottom) / 2;
            Fill(hdc, {box.left + 4, mid - 1, box.right - 5, mid + 2}, COLOR_BTNTEXT);
        }
    }
    ReleaseDC(hwnd, hdc);
}

}  // namespace win16::user
