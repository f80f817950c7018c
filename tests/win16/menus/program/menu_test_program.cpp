// A small program for the menu tests on a real X display: one captioned
// window with a system menu on the SDL backend. When the window closes it
// prints where it ended and the system commands it was sent.
#include <cstdio>
#include <string>

#include "win16/backend/desktop/desktop_backend.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

std::string commands;
RECT last{};

LRESULT CALLBACK ProgramProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND: {
        char text[16];
        std::snprintf(text, sizeof text, "%s%04x", commands.empty() ? "" : " ", static_cast<unsigned>(wParam));
        commands += text;
        break;
    }
    case WM_DESTROY:
        GetWindowRect(hwnd, &last);
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI ProgramMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ProgramProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "MenuProgram";
    if (!RegisterClass(&wc)) return 1;
    CreateWindowEx(WS_EX_DLGMODALFRAME, "MenuProgram", "Menu Test", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100,
                   100, 260, 150, 0, 0, instance, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    std::printf("at=%d,%d commands=%s\n", last.left, last.top, commands.c_str());
    return 0;
}

}  // namespace

int main() {
    std::string whyNot;
    auto backend = win16::native::DesktopBackend::Open("menu-test", whyNot);
    if (!backend) {
        std::fprintf(stderr, "no display: %s\n", whyNot.c_str());
        return 2;
    }
    win16::ModuleImage image{};
    image.winMain = ProgramMain;
    return win16::RunModule(*backend, image, "");
}
