// Dialog-manager scenarios through the headless driver: WinMain (below)
// runs the test's scenario on the application thread, usually a real
// DialogBox of one of the test module's templates with a dialog procedure
// that records every message it gets. The test drives the parked task with
// input and compares what the procedure saw with tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "image/dialog_test_ids.h"
#include "test_image.h"
#include "win16/headless.h"
#include "windows.h"

namespace dialogs_test {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// What every recording dialog procedure saw, in order.
std::vector<Seen>& DialogLog();
// A test's own answer to a message; nullopt leaves it to the default below.
using DialogAnswer = std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)>;
DialogAnswer& OnDialogMessage();
// Records, then answers: WM_INITDIALOG with TRUE; IDOK and IDCANCEL end
// the dialog with their id; everything else FALSE.
BOOL CALLBACK RecordingDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

// What the application thread does; its result is WinMain's.
using Scenario = std::function<int(HINSTANCE)>;
Scenario& CurrentScenario();
// A plain visible top-level window to own dialogs, and its end (the window
// and its class, so that a run ends holding nothing).
HWND MakeOwner(HINSTANCE instance, win16::IRect r = {40, 30, 600, 450});
void DestroyOwner(HWND owner);

class DialogScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts WinMain with `scenario`, returning once the task parks.
    void Run(Scenario scenario);
    // The default scenario: an owner window and DialogBox(template) owned by
    // it; the result lands in `result`, the owner's state after DialogBox in
    // `ownerEnabledAfter` and `activeAfter`.
    void RunDialog(WORD templateId);

    // The dialog that most recently got WM_INITDIALOG.
    HWND Dialog() const;
    HWND Item(int id) const { return GetDlgItem(Dialog(), id); }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }
    // The messages of these kinds that dialog procedures saw, in order.
    static std::vector<Seen> Messages(std::vector<UINT> only);
    // The ids of the clicks (BN_CLICKED commands) seen, the keyboard's included;
    // controls' other notifications left out.
    static std::vector<WORD> Commands();

    win16::IPoint CentreOf(int id) const;

    // Records what a control gets from now on (its procedure is replaced
    // by one that records and calls on to it).
    static void Subclass(HWND control);
    static std::vector<Seen> ControlMessages(std::vector<UINT> only);

    win16::headless::Driver driver;
    win16::ModuleImage image{};
    HWND owner = 0;
    std::optional<int> result;
    bool ownerEnabledAfter = false;
    HWND activeAfter = 0;
};

// A test name from a case's `what`: its letters and digits.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& c) {
    std::string name;
    for (char ch : std::string(c.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    }
    return name;
}

}  // namespace dialogs_test
