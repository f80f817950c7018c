// What painting a whole dialog costs: the module's four dialogs made from
// their templates, then every window of each (the dialog and all its
// controls) invalidated and painted again, text and bevels included.
#include <benchmark/benchmark.h>

#include "resources/resource_ids.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

// The dialogs' own procedures would read control.ini and the password; the
// paint is the dialog manager's and the controls' alone.
BOOL CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

win16::headless::Options Direct() {
    win16::headless::Options options;
    options.direct = true;
    return options;
}

void PaintAgain(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void DialogPaint(benchmark::State& state) {
    win16::headless::Driver driver{Direct()};
    driver.StartDirect(korvane::ModuleImage());
    HINSTANCE instance = win16::ModuleInstance();
    HWND dialog = CreateDialog(instance, MAKEINTRESOURCE(state.range(0)), 0, PlainDialog);
    if (!dialog) {
        state.SkipWithError("the dialog was not made");
        return;
    }
    ShowWindow(dialog, SW_SHOW);
    driver.Idle();
    int windows = 1;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++windows;
    for (auto _ : state) {
        PaintAgain(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) PaintAgain(child);
    }
    state.counters["windows"] = windows;
    DestroyWindow(dialog);
}
BENCHMARK(DialogPaint)
    ->Arg(DLG_CHANGE_PASSWORD)
    ->Arg(DLG_PASSWORD_PROMPT)
    ->Arg(DLG_INVALID_PASSWORD)
    ->Arg(DLG_CONFIGURE)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
