/*
 * Registers the predefined control classes from one table, each row supplying the fields of a
 * WNDCLASS that differ between them.
 */
#include "win16/user/controls/control_classes.h"

#include "win16/user/classes.h"
#include "win16/user/controls/button.h"
#include "win16/user/controls/edit_state.h"
#include "win16/user/controls/static_control.h"

namespace win16::user {
namespace {

struct ControlClassDescriptor {
    const char* name;
    WNDPROC proc;
    // For BUTTON this is 4 bytes: the shared font word, then its state word.
    int windowExtra;
    UINT style;
    LPCSTR cursor;
};

// Controls paint their whole client area, so none has a class brush.
const ControlClassDescriptor kControlClasses[] = {
    {"BUTTON", ButtonWndProc, kButtonExtraBytes, CS_DBLCLKS, IDC_ARROW},
    {"EDIT", EditWndProc, kEditExtraBytes, CS_DBLCLKS, IDC_IBEAM},
    {"STATIC", StaticWndProc, kStaticExtraBytes, 0, IDC_ARROW},
};

}  // namespace

void RegisterControlClasses() {
    for (const ControlClassDescriptor& d : kControlClasses) {
        // Zeroing the structure leaves the fields not set below, the background brush among them,
        // empty.
        WNDCLASS wc{};
        wc.style = d.style;
        wc.lpfnWndProc = d.proc;
        wc.cbWndExtra = d.windowExtra;
        wc.hCursor = LoadCursor(0, d.cursor);
        wc.lpszClassName = d.name;
        RegisterSystemClass(wc);
    }
}

}  // namespace win16::user
