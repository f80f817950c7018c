#include "win16/user/nonclient.h"

#include "win16/user/caption_boxes.h"

#include "win16/user/look/painter.h"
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


// The bar across the system-menu box: white, with a dark edge and a grey
// shadow below and to the right.
void DrawSystemMenuBar(HDC hdc, const IRect& box) {
    int mid = (box.top + box.bottom) / 2;
    IRect bar{box.left + 3, mid - 2, box.right - 5, mid + 2};
    FillSysColor(hdc, ToRECT(bar.Offset(1, 1)), COLOR_BTNSHADOW);
    FillSysColor(hdc, ToRECT(bar), COLOR_BTNTEXT);
    FillSysColor(hdc, ToRECT(IRect{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}), COLOR_BTNHIGHLIGHT);
}

// The title, centred in the system font, in the caption's text colour.
void DrawCaptionText(HDC hdc, const Window& w, const IRect& area, bool active) {
    if (w.text.empty() || area.Empty()) return;
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT r = ToRECT(area);
    DrawText(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
}

void Outline(HDC hdc, const IRect& r, int sysColor) { FrameSysColor(hdc, ToRECT(r), sysColor); }

// How far a sizing corner reaches along the edges from the window's corner.
int CornerReach(int edge) { return edge + GetSystemMetrics(SM_CXSIZE); }

// A line across the band where each corner's sizing part ends.
void PaintSizingNotches(HDC hdc, const IRect& all, int edge) {
    int reach = CornerReach(edge);
    for (int x : {all.left + reach, all.right - reach - 1}) {
        FillSysColor(hdc, ToRECT(IRect{x, 0, x + 1, edge}), COLOR_WINDOWFRAME);
        FillSysColor(hdc, ToRECT(IRect{x, all.bottom - edge, x + 1, all.bottom}), COLOR_WINDOWFRAME);
    }
    for (int y : {all.top + reach, all.bottom - reach - 1}) {
        FillSysColor(hdc, ToRECT(IRect{0, y, edge, y + 1}), COLOR_WINDOWFRAME);
        FillSysColor(hdc, ToRECT(IRect{all.right - edge, y, all.right, y + 1}), COLOR_WINDOWFRAME);
    }
}

// Which edge or corner of a thick frame `p` (window coordinates) is on;
// HTBORDER inside the band's inner line or for a maximised window.
int SizingHit(const Window& w, IPoint p) {
    if (!(w.style & WS_THICKFRAME) || (w.style & WS_MAXIMIZE)) return HTBORDER;
    FrameInsets f = FrameOf(w.style, w.exStyle);
    int width = w.rect.Width();
    int height = w.rect.Height();
    int reach = CornerReach(f.left);
    bool left = p.x < f.left;
    bool right = p.x >= width - f.right;
    bool top = p.y < f.left;
    bool bottom = p.y >= height - f.bottom;
    if (top || bottom) {
        left = p.x < reach;
        right = p.x >= width - reach;
    } else if (left || right) {
        top = p.y < reach;
        bottom = p.y >= height - reach;
    } else {
        return HTBORDER;
    }
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
}

// The frame band around the client area, the outer line, and for a dialog
// frame a line inside the band too, around the caption and the client area.
void PaintBorder(HDC hdc, const Window& w, const IRect& all, const IRect& client, const IRect& caption, bool active) {
    FrameInsets f = FrameOf(w.style, w.exStyle);
    int line = GetSystemMetrics(SM_CXBORDER);
    bool dialogFrame = f.left > line && !(w.style & WS_THICKFRAME);
    int band = dialogFrame ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                           : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    FillSysColor(hdc, ToRECT(IRect{0, 0, all.right, client.top}), band);
    FillSysColor(hdc, ToRECT(IRect{0, client.bottom, all.right, all.bottom}), band);
    FillSysColor(hdc, ToRECT(IRect{0, client.top, client.left, client.bottom}), band);
    FillSysColor(hdc, ToRECT(IRect{client.right, client.top, all.right, client.bottom}), band);
    Outline(hdc, all, COLOR_WINDOWFRAME);
    bool thickFrame = (w.style & WS_THICKFRAME) && !dialogFrame;
    if (dialogFrame || thickFrame) {
        int top = caption.Empty() ? client.top : caption.top;
        Outline(hdc, {client.left - line, top - line, client.right + line, client.bottom + line}, COLOR_WINDOWFRAME);
    }
    if (thickFrame && !(w.style & WS_MAXIMIZE)) PaintSizingNotches(hdc, all, f.left);
}

// The bar in the caption colour with the title, the line below it, and the
// system-menu box at its left end.
void PaintCaption(HDC hdc, const Window& w, const IRect& caption, bool active) {
    int line = GetSystemMetrics(SM_CXBORDER);
    FillSysColor(hdc, ToRECT(caption), active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    FillSysColor(hdc, ToRECT(IRect{caption.left, caption.bottom, caption.right, caption.bottom + line}), COLOR_WINDOWFRAME);
    IRect box = SystemMenuBox(w, caption);
    CaptionBoxes boxes = CaptionBoxesOf(w, caption);
    int textRight = !boxes.minimise.Empty() ? boxes.minimise.left : !boxes.maximise.Empty() ? boxes.maximise.left : caption.right;
    DrawCaptionText(hdc, w, {box.Empty() ? caption.left : box.right, caption.top, textRight, caption.bottom}, active);
    PaintCaptionBox(hdc, w, boxes.minimise, HTREDUCE, false);
    PaintCaptionBox(hdc, w, boxes.maximise, HTZOOM, false);
    if (box.Empty()) return;
    FillSysColor(hdc, ToRECT(box), COLOR_BTNFACE);
    FillSysColor(hdc, ToRECT(IRect{box.right - line, box.top, box.right, box.bottom}), COLOR_WINDOWFRAME);
    DrawSystemMenuBar(hdc, box);
}

}  // namespace

IRect SystemMenuBoxOnScreen(const Window& w) {
    IRect box = SystemMenuBox(w, CaptionBar(w));
    if (box.Empty()) return {};
    IRect window = WindowOnScreen(w);
    return box.Offset(window.left, window.top);
}

IRect CaptionBoxOnScreen(const Window& w, int hit) {
    CaptionBoxes boxes = CaptionBoxesOf(w, CaptionBar(w));
    IRect box = hit == HTREDUCE ? boxes.minimise : hit == HTZOOM ? boxes.maximise : IRect{};
    if (box.Empty()) return {};
    IRect window = WindowOnScreen(w);
    return box.Offset(window.left, window.top);
}

int HitTest(const Window& w, IPoint screen) {
    IRect window = WindowOnScreen(w);
    if (!window.Contains(screen)) return HTNOWHERE;
    if (ClientOnScreen(w).Contains(screen)) return HTCLIENT;
    IPoint p{screen.x - window.left, screen.y - window.top};
    IRect caption = CaptionBar(w);
    if (caption.Contains(p)) {
        CaptionBoxes boxes = CaptionBoxesOf(w, caption);
        if (boxes.minimise.Contains(p)) return HTREDUCE;
        if (boxes.maximise.Contains(p)) return HTZOOM;
        return SystemMenuBox(w, caption).Contains(p) ? HTSYSMENU : HTCAPTION;
    }
    return SizingHit(w, p);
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
    IRect caption = CaptionBar(*w);
    PaintBorder(hdc, *w, all, client, caption, active);
    if (!caption.Empty()) PaintCaption(hdc, *w, caption, active);
    ReleaseDC(hwnd, hdc);
}

}  // namespace win16::user
