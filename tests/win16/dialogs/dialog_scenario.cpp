/*
 * A test's scenario is run on the driver's application thread, and what the dialog procedures and
 * subclassed controls receive goes into logs for the test to read. Run stores the closure and
 * starts the image, whose entry point, ScenarioMain, calls it. The window procedures get no
 * fixture pointer, so logs, answer hook and scenario are shared statics, which is why SetUp must
 * clear the logs and the hook before a test runs.
 */
#include "dialog_scenario.h"

#include "win16/user/proc_values.h"

namespace dialogs_test {

std::vector<Seen>& DialogLog() {
    static std::vector<Seen> log;
    return log;
}

DialogAnswer& OnDialogMessage() {
    static DialogAnswer answer;
    return answer;
}

Scenario& CurrentScenario() {
    static Scenario scenario;
    return scenario;
}

BOOL CALLBACK RecordingDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogLog().push_back({dlg, message, wParam, lParam});
    if (OnDialogMessage()) {
        // The condition tests whether the optional holds a value, not the BOOL inside it, so a
        // test can answer FALSE and still bypass the defaults below.
        if (auto answer = OnDialogMessage()(dlg, message, wParam, lParam)) return *answer;
    }
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dlg, static_cast<int>(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

namespace {

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Subclassed {
    HWND hwnd;
    WNDPROC original;
};
std::vector<Subclassed> subclassed;
std::vector<Seen> controlLog;

LRESULT CALLBACK RecordingControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    controlLog.push_back({hwnd, message, wParam, lParam});
    // One procedure serves every subclassed control, so the window handle picks the procedure to
    // call on to. The first entry for a handle wins.
    for (const Subclassed& s : subclassed) {
        if (s.hwnd == hwnd) return CallWindowProc(s.original, hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI ScenarioMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return CurrentScenario()(instance); }

}  // namespace

HWND MakeOwner(HINSTANCE instance, win16::IRect r) {
    WNDCLASS wc{};
    // The class is registered just once, so a second owner in the same run reuses it.
    if (!GetClassInfo(instance, "Owner", &wc)) {
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = "Owner";
        RegisterClass(&wc);
    }
    return CreateWindow("Owner", "Owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, r.left, r.top, r.Width(),
                        r.Height(), 0, 0, instance, nullptr);
}

void DestroyOwner(HWND owner) {
    // The instance has to be read while the window still exists, and the class can be unregistered
    // only once its window is gone.
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(owner, GWW_HINSTANCE));
    DestroyWindow(owner);
    UnregisterClass("Owner", instance);
}

void DialogScenario::SetUp() {
    DialogLog().clear();
    subclassed.clear();
    controlLog.clear();
    OnDialogMessage() = nullptr;
    const win16::ModuleImage& test = TestImage();
    // Takes the test module's resources, definition and exports but enters at ScenarioMain, so
    // that templates are found as usual while the test decides what runs.
    image = win16::ModuleImage{test.resources, test.definition, test.exports, &ScenarioMain};
}

// The hook outlives the fixture, so a closure left in it would keep references to a finished
// test's locals.
void DialogScenario::TearDown() { OnDialogMessage() = nullptr; }

void DialogScenario::Run(Scenario scenario) {
    CurrentScenario() = std::move(scenario);
    driver.Start(image, "");
}

void DialogScenario::RunDialog(WORD templateId) {
    Run([this, templateId](HINSTANCE instance) {
        // These fields are filled in on the application thread. While the dialog is open `result`
        // stays empty, and the owner's state is read before DestroyOwner makes the handle useless.
        owner = MakeOwner(instance);
        result = DialogBox(instance, MAKEINTRESOURCE(templateId), owner, RecordingDialogProc);
        ownerEnabledAfter = IsWindowEnabled(owner);
        activeAfter = GetActiveWindow();
        DestroyOwner(owner);
        return 0;
    });
}

HWND DialogScenario::Dialog() const {
    // Searching from the newest entry and skipping dead windows gives the outer dialog again once
    // a nested one has closed. With no live dialog the answer is 0.
    for (auto it = DialogLog().rbegin(); it != DialogLog().rend(); ++it) {
        if (it->message == WM_INITDIALOG && IsWindow(it->hwnd)) return it->hwnd;
    }
    return 0;
}

std::vector<Seen> DialogScenario::Messages(std::vector<UINT> only) {
    std::vector<Seen> out;
    for (const Seen& s : DialogLog()) {
        if (std::find(only.begin(), only.end(), s.message) != only.end()) out.push_back(s);
    }
    return out;
}

std::vector<WORD> DialogScenario::Commands() {
    std::vector<WORD> out;
    for (const Seen& s : Messages({WM_COMMAND})) {
        if (HIWORD(s.lParam) == BN_CLICKED) out.push_back(s.wParam);
    }
    return out;
}

win16::IPoint DialogScenario::CentreOf(int id) const {
    // The dialog must be up and hold this item. The point is in screen coordinates, with odd sums
    // halved downwards: edges 10 and 31 give 20.
    RECT r;
    GetWindowRect(Item(id), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DialogScenario::Subclass(HWND control) {
    auto original = reinterpret_cast<WNDPROC>(static_cast<intptr_t>(GetWindowLong(control, GWL_WNDPROC)));
    // The entry goes in before the procedure is swapped, so that the first recorded message
    // already finds where to go on to.
    subclassed.push_back({control, original});
    SetWindowLong(control, GWL_WNDPROC, win16::user::ProcValue(RecordingControlProc));
}

std::vector<Seen> DialogScenario::ControlMessages(std::vector<UINT> only) {
    std::vector<Seen> out;
    for (const Seen& s : controlLog) {
        if (std::find(only.begin(), only.end(), s.message) != only.end()) out.push_back(s);
    }
    return out;
}

}  // namespace dialogs_test
