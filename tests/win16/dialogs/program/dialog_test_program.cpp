// dialog-test-program: the dialog manager's test dialog on a real display.
//
//   dialog-test-program            shows the test dialog in windowed mode and,
//                                  when it ends, prints its outcome:
//                                  "result=1 name=Alice sound=1 loud=0 disabled=0"
//   dialog-test-program --pictures DIR
//                                  draws the test dialog and a message box with
//                                  an icon headless and saves them as PNGs in DIR
//
// Apply shows a message box; its answer is printed as "applied=1".
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "test_support/win16/dialogs/image/dialog_test_ids.h"
#include "win16/backend/desktop/desktop_backend.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

struct Outcome {
    int result = -1;
    char name[64] = "";
    UINT sound = 0;
    UINT loud = 0;
    UINT disabled = 0;
};
Outcome outcome;

BOOL CALLBACK TestDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
    case IDOK:
    case IDCANCEL:
        GetDlgItemText(dlg, ID_NAME, outcome.name, sizeof outcome.name);
        outcome.sound = IsDlgButtonChecked(dlg, ID_SOUND);
        outcome.loud = IsDlgButtonChecked(dlg, ID_LOUD);
        outcome.disabled = IsDlgButtonChecked(dlg, ID_DISABLED);
        EndDialog(dlg, static_cast<int>(wParam) == IDOK ? 1 : 0);
        return TRUE;
    case ID_APPLY: {
        int answer = MessageBox(dlg, "The settings are applied.\n\nThe dialog stays open.", "Dialog Test",
                                MB_OK | MB_ICONASTERISK);
        std::printf("applied=%d\n", answer);
        std::fflush(stdout);
        return TRUE;
    }
    default: return FALSE;
    }
}

std::string Line() {
    return "result=" + std::to_string(outcome.result) + " name=" + outcome.name +
           " sound=" + std::to_string(outcome.sound) + " loud=" + std::to_string(outcome.loud) +
           " disabled=" + std::to_string(outcome.disabled);
}

// Crops the headless screen to `r` and writes it.
bool SaveCrop(const win16::headless::Driver& driver, const RECT& r, const std::string& path) {
    win16::ISize screen = driver.ScreenSize();
    std::vector<win16::headless::Pixel> all = driver.ScreenPixels();
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    std::vector<win16::headless::Pixel> part;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) part.push_back(all[static_cast<size_t>(y * screen.width + x)]);
    }
    return win16::headless::WritePng(path, {width, height}, part);
}

RECT Margined(HWND hwnd, int margin) {
    RECT r;
    GetWindowRect(hwnd, &r);
    InflateRect(&r, margin, margin);
    return r;
}

int Pictures(const std::string& folder, const win16::ModuleImage& image) {
    win16::headless::Options options;
    options.screen = {420, 240};
    win16::headless::Driver driver(options);
    driver.Start(image, "");
    // The test dialog: a name typed, Sound checked, the focus on Loud.
    driver.Type("Alice");
    driver.KeyPress(VK_TAB);
    driver.KeyPress(VK_SPACE);
    driver.KeyPress(VK_TAB);
    HWND dlg = GetActiveWindow();
    bool ok = SaveCrop(driver, Margined(dlg, 6), folder + "/dialog-test.png");
    // Apply's message box over it.
    driver.KeyPress('A', win16::Modifiers{.alt = true});
    HWND box = GetActiveWindow();
    ok = SaveCrop(driver, Margined(box, 6), folder + "/message-box.png") && ok;
    driver.KeyPress(VK_RETURN);
    driver.KeyPress(VK_ESCAPE);
    driver.Idle();
    return ok ? 0 : 1;
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    outcome.result = DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), 0, TestDialogProc);
    return outcome.result;
}

namespace dialogs_test {
const win16::ModuleImage& TestImage();
}

int main(int argc, char** argv) {
    const win16::ModuleImage& image = dialogs_test::TestImage();
    if (argc == 3 && std::string(argv[1]) == "--pictures") return Pictures(argv[2], image);
    std::string whyNot;
    auto backend = win16::native::DesktopBackend::Open("dialog-test-program", whyNot);
    if (!backend) {
        std::fprintf(stderr, "dialog-test-program: no display: %s\n", whyNot.c_str());
        return 2;
    }
    try {
        win16::RunModule(*backend, image, "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dialog-test-program: %s\n", e.what());
        return 3;
    }
    backend.reset();
    std::printf("%s\n", Line().c_str());
    return 0;
}
