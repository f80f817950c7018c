// What the desktop's window manager asks of a top-level window, through the
// platform's input: a close is the system menu's Close (a dialog ends as
// by Cancel; a window that could not choose Close stays), and an
// activation of a window disabled by its modal dialog activates the dialog.
#include "dialog_scenario.h"

namespace dialogs_test {
namespace {

using win16::WindowRequest;

class WindowManagerRequests : public DialogScenario {
protected:
    void Ask(HWND hwnd, WindowRequest::Kind kind) { driver.Post(WindowRequest{static_cast<uint16_t>(hwnd), kind}); }
};

TEST_F(WindowManagerRequests, CloseEndsADialogAsItsSystemMenusCloseDoes) {
    RunDialog(DLG_TEST);
    HWND dialog = Dialog();
    ASSERT_TRUE(dialog);
    Ask(dialog, WindowRequest::Kind::Close);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Messages({WM_SYSCOMMAND}), (std::vector<Seen>{{dialog, WM_SYSCOMMAND, SC_CLOSE, 0}}))
        << "the very system command the menu's Close sends";
}

TEST_F(WindowManagerRequests, TheOwnerOfAModalDialogNeitherClosesNorTakesTheActivation) {
    HWND other = 0;
    Run([&](HINSTANCE instance) {
        owner = MakeOwner(instance);
        other = CreateWindow("Owner", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200, 100, 0, 0, instance,
                             nullptr);
        result = DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), owner, RecordingDialogProc);
        DestroyWindow(other);
        DestroyOwner(owner);
        return 0;
    });
    HWND dialog = Dialog();
    ASSERT_TRUE(dialog);
    Ask(owner, WindowRequest::Kind::Close);
    EXPECT_FALSE(driver.Finished());
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_EQ(GetActiveWindow(), dialog);

    // Another window of the task, chosen in the task bar, becomes active;
    // the owner chosen then brings its dialog back.
    Ask(other, WindowRequest::Kind::Activate);
    EXPECT_EQ(GetActiveWindow(), other);
    Ask(owner, WindowRequest::Kind::Activate);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetWindow(dialog, GW_HWNDFIRST), dialog) << "in front of every other window";

    Ask(other, WindowRequest::Kind::Close);
    EXPECT_FALSE(IsWindow(other)) << "a window of its own closes";
    Ask(dialog, WindowRequest::Kind::Close);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, IDCANCEL);
}

// Message boxes, whose Close the menu greys when nothing could cancel them.
struct BoxCase {
    const char* what;
    UINT style;
    std::optional<int> result;   // nothing: the box stays
};

class BoxClosedByTheManager : public WindowManagerRequests, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxClosedByTheManager, AsItsMenusCloseWould) {
    Run([this](HINSTANCE instance) {
        owner = MakeOwner(instance);
        result = MessageBox(owner, "Text", "Box", GetParam().style);
        DestroyOwner(owner);
        return 0;
    });
    HWND box = GetActiveWindow();
    ASSERT_NE(box, owner);
    Ask(box, WindowRequest::Kind::Close);
    EXPECT_EQ(driver.Finished(), GetParam().result.has_value());
    if (GetParam().result) {
        EXPECT_EQ(result, GetParam().result);
    } else {
        EXPECT_TRUE(IsWindowVisible(box));
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, BoxClosedByTheManager,
                         ::testing::Values(BoxCase{"OK", MB_OK, IDOK}, BoxCase{"OK Cancel", MB_OKCANCEL, IDCANCEL},
                                           BoxCase{"Yes No", MB_YESNO, std::nullopt},
                                           BoxCase{"Abort Retry Ignore", MB_ABORTRETRYIGNORE, std::nullopt}),
                         CaseName<BoxCase>);

}  // namespace
}  // namespace dialogs_test
