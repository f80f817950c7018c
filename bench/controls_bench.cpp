// What a keystroke costs an edit holding a short or a very long line (the
// change, the scroll to the caret, the repaint and the notifications), and
// what a press costs a push button (two repaints).
#include <benchmark/benchmark.h>

#include <string>

#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Dialog {
    Dialog() {
        driver.StartDirect(module);
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = kInstance;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "Parent";
        RegisterClass(&wc);
        parent = CreateWindow("Parent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, kInstance, nullptr);
    }
    HWND Child(const char* cls, const char* text, DWORD style) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 20, 20, 120, 22, parent, 1, kInstance, nullptr);
    }
    static win16::headless::Options Direct() {
        win16::headless::Options options;
        options.direct = true;
        return options;
    }
    static constexpr HINSTANCE kInstance = 0x0F00;
    win16::headless::Driver driver{Direct()};
    win16::ModuleImage module{};
    HWND parent = 0;
};

// Types a character at the caret and takes it away again.
void EditKeystroke(benchmark::State& state, bool atEnd) {
    Dialog d;
    std::string text(static_cast<size_t>(state.range(0)), 'x');
    HWND edit = d.Child("EDIT", text.c_str(), WS_BORDER);
    SetFocus(edit);
    SendMessage(edit, WM_KEYDOWN, atEnd ? VK_END : VK_HOME, 0);
    for (auto _ : state) {
        SendMessage(edit, WM_CHAR, 'a', 0);
        SendMessage(edit, WM_CHAR, VK_BACK, 0);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
void EditKeystrokeAtEnd(benchmark::State& state) { EditKeystroke(state, true); }
void EditKeystrokeAtStart(benchmark::State& state) { EditKeystroke(state, false); }
// The longest line leaves room for the one character typed under the default limit.
BENCHMARK(EditKeystrokeAtEnd)->Arg(10)->Arg(1000)->Arg(29999);
BENCHMARK(EditKeystrokeAtStart)->Arg(10)->Arg(1000)->Arg(29999);

void ButtonPress(benchmark::State& state) {
    Dialog d;
    HWND button = d.Child("BUTTON", "&Set Password...", BS_PUSHBUTTON);
    for (auto _ : state) {
        SendMessage(button, BM_SETSTATE, TRUE, 0);
        SendMessage(button, BM_SETSTATE, FALSE, 0);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(ButtonPress);

}  // namespace
