#include "win16/user/caption_boxes.h"

#include "win16/user/look/painter.h"
#include "win16/user/nonclient.h"
#include "win16/user/tracking_loop.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

// A solid triangle `rows` high with its point up or down, centred on `cx`,
// its first row at `top`.
void Triangle(HDC hdc, int cx, int top, int rows, bool pointUp) {
    for (int row = 0; row < rows; ++row) {
        int half = pointUp ? row : rows - 1 - row;
        FillSysColor(hdc, ToRECT(IRect{cx - half, top + row, cx + half + 1, top + row + 1}), COLOR_BTNTEXT);
    }
}

}  // namespace

CaptionBoxes CaptionBoxesOf(const Window& w, const IRect& caption) {
    CaptionBoxes boxes;
    if (caption.Empty()) return boxes;
    int width = GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXBORDER);
    int right = caption.right;
    if (w.style & WS_MAXIMIZEBOX) {
        boxes.maximise = {right - width, caption.top, right, caption.bottom};
        right -= width;
    }
    if (w.style & WS_MINIMIZEBOX) boxes.minimise = {right - width, caption.top, right, caption.bottom};
    return boxes;
}

// A button of the caption: the dark line that parts it from its neighbour
// on the left, then a raised face (two pixels of shadow, one of highlight)
// or, pressed, a flat face with its arrows moved one pixel down and right.
void PaintCaptionBox(HDC hdc, const Window& w, const IRect& box, int hit, bool pressed) {
    if (box.Empty()) return;
    int line = GetSystemMetrics(SM_CXBORDER);
    FillSysColor(hdc, ToRECT(IRect{box.left, box.top, box.left + line, box.bottom}), COLOR_WINDOWFRAME);
    IRect face{box.left + line, box.top, box.right, box.bottom};
    FillSysColor(hdc, ToRECT(face), COLOR_BTNFACE);
    if (pressed) {
        DrawPressedInset(hdc, ToRECT(face));
    } else {
        DrawRaisedBevel(hdc, ToRECT(face));
        // A caption button's bevel: a one-pixel highlight over a doubled shadow.
        FillSysColor(hdc, ToRECT(IRect{face.left + 1, face.top + 1, face.right - 2, face.top + 2}), COLOR_BTNFACE);
        FillSysColor(hdc, ToRECT(IRect{face.left + 1, face.top + 1, face.left + 2, face.bottom - 2}), COLOR_BTNFACE);
    }
    int shift = pressed ? 1 : 0;
    int cx = (face.left + face.right - 1) / 2 + shift;
    int cy = (face.top + face.bottom) / 2 + shift;
    bool restore = hit == HTZOOM && (w.style & WS_MAXIMIZE);
    if (restore) {
        Triangle(hdc, cx, cy - 6, 4, true);
        Triangle(hdc, cx, cy + 1, 4, false);
    } else {
        Triangle(hdc, cx, cy - 2, 4, hit == HTZOOM);
    }
}

bool TrackCaptionBox(HWND hwnd, int hit) {
    Window* w = LiveWindow(hwnd);
    if (!w || !w->Visible()) return false;
    IRect window = WindowOnScreen(*w);
    IRect onScreen = CaptionBoxOnScreen(*w, hit);
    if (onScreen.Empty()) return false;
    IRect box = onScreen.Offset(-window.left, -window.top);
    bool pressed = false;
    auto show = [&](bool down) {
        Window* live = LiveWindow(hwnd);
        if (!live || down == pressed) return;
        pressed = down;
        if (HDC hdc = GetWindowDC(hwnd)) {
            PaintCaptionBox(hdc, *live, box, hit, pressed);
            ReleaseDC(hwnd, hdc);
        }
    };
    show(true);
    bool released = false;
    RunCaptureLoop(hwnd, MSGF_MOVE, [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE) {
            show(onScreen.Contains({m.pt.x, m.pt.y}));
        } else if (m.message == WM_LBUTTONUP) {
            released = onScreen.Contains({m.pt.x, m.pt.y});
            return true;
        } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            return true;
        }
        return false;
    });
    show(false);
    return released && LiveWindow(hwnd);
}

}  // namespace win16::user
