#include "win16/winhelp/help_topic_dialog.h"

#include <algorithm>

#include "win16/user/dialogs/modal_loop.h"
#include "win16/user/window_geometry.h"
#include "win16/winhelp/help_topic_list.h"

namespace win16::winhelp {
namespace {

using user::dialogs::DialogItem;
using user::dialogs::DialogTemplate;
using user::dialogs::NameOrOrdinal;

// What the open dialog shows and answers; one modal dialog at a time.
struct Pending {
    std::string caption;
    std::vector<std::string> rows;
    int chosen = 0;
    int answer = -1;
};
Pending* pending = nullptr;

NameOrOrdinal Named(const char* name) { return {name, 0, false}; }

DialogItem Control(const char* cls, const char* text, WORD id, DWORD style, SHORT x, SHORT y, SHORT cx, SHORT cy) {
    DialogItem item;
    item.windowClass = Named(cls);
    item.text = Named(text);
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// In dialog units, in the dialog font: the list on the left, the buttons
// on its right.
DialogTemplate TopicDialog() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.exStyle = WS_EX_DLGMODALFRAME;
    t.cx = 214;
    t.cy = 104;
    t.pointSize = 8;
    t.faceName = "Helv";
    t.items = {
        Control("STATIC", "&Topics:", static_cast<WORD>(-1), SS_LEFT, 6, 6, 140, 8),
        Control(kTopicListClass, "", kTopicDialogListId, WS_TABSTOP, 6, 16, 150, 82),
        Control("BUTTON", "&Go To", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 162, 16, 46, 14),
        Control("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 162, 34, 46, 14),
    };
    return t;
}

// Over the middle of the help window, kept on the screen.
void CentreOn(HWND dlg, HWND owner) {
    RECT d;
    RECT o;
    GetWindowRect(dlg, &d);
    GetWindowRect(owner, &o);
    int width = d.right - d.left;
    int height = d.bottom - d.top;
    int x = std::clamp((o.left + o.right - width) / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    int y = std::clamp((o.top + o.bottom - height) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    SetWindowPos(dlg, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CALLBACK TopicDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        if (!pending) return TRUE;
        SetWindowText(dlg, pending->caption.c_str());
        HWND list = GetDlgItem(dlg, kTopicDialogListId);
        SetTopicListRows(list, pending->rows, pending->chosen);
        CentreOn(dlg, GetWindow(dlg, GW_OWNER));
        SetFocus(list);
        return FALSE;   // the focus is set
    }
    case WM_COMMAND:
        if (wParam == IDOK) {
            if (pending) pending->answer = TopicListChoice(GetDlgItem(dlg, kTopicDialogListId));
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

int ChooseTopic(HWND owner, const std::string& caption, std::vector<std::string> rows, int chosen) {
    if (rows.empty()) return -1;
    Pending shown{caption, std::move(rows), chosen, -1};
    // Whatever was pending is of a dialog that is gone (the help window is
    // held while one is open): a task ended from inside it never came back.
    struct Scope {
        explicit Scope(Pending* now) { pending = now; }
        ~Scope() { pending = nullptr; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } scope(&shown);
    int result = user::dialogs::RunModalDialog(0, TopicDialog(), owner, TopicDialogProc, 0, MSGF_DIALOGBOX);
    return result == IDOK ? shown.answer : -1;
}

}  // namespace win16::winhelp
