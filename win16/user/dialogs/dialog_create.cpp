/*
 * Turns a dialog template into a working window. LoadDialogTemplate finds and parses the resource;
 * CreateDialogFromTemplate then makes the hidden window, its font, its controls, the default
 * button and the first focus, and shows it last. The order counts: controls are given the font as
 * they are made, and WM_INITDIALOG goes out once they all exist. Messages sent on the way can let
 * the program destroy the dialog, so the handle is tested again before further use, and 0 is
 * returned if it is gone.
 */
#include "win16/user/dialogs/dialog_create.h"

#include <cstring>
#include <string>

#include "win16/user/dialogs/dialog_class.h"
#include "win16/user/dialogs/dialog_data.h"
#include "win16/user/dialogs/dialog_focus.h"
#include "win16/user/dialogs/dialog_units.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user::dialogs {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kPixelsPerInch = 96;

std::string ClassOf(const NameOrOrdinal& c) {
    if (!c.isOrdinal) return c.name;
    const char* predefined = PredefinedClassName(c.ordinal);
    // An ordinal with no predefined name is written out as a name: 300 becomes "#300".
    return *predefined ? predefined : "#" + std::to_string(c.ordinal);
}

// A text that is an ordinal names a resource, as "#n".
std::string TextOf(const NameOrOrdinal& text) {
    return text.isOrdinal ? "#" + std::to_string(text.ordinal) : text.name;
}

DWORD DialogExStyle(const DialogTemplate& t) {
    return t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
}

// Window rectangle: the template's place (relative to the owner's client
// area unless DS_ABSALIGN) and its client size plus the frame.
IRect DialogRect(const DialogTemplate& t, HWND owner) {
    FrameInsets f = FrameOf(t.style, DialogExStyle(t));
    // The template gives the client size, so the frame is added: 200 pixels of client width with
    // insets of 1 on each side make a window 202 wide.
    int width = UnitsToPixelsX(t.cx) + f.left + f.right;
    int height = UnitsToPixelsY(t.cy) + f.top + f.bottom;
    POINT at{static_cast<SHORT>(UnitsToPixelsX(t.x)), static_cast<SHORT>(UnitsToPixelsY(t.y))};
    // A child dialog keeps its client-relative place, since that is what CreateWindowEx expects
    // for WS_CHILD.
    if (owner && !(t.style & (DS_ABSALIGN | WS_CHILD))) ClientToScreen(owner, &at);
    return IRect::FromSize(at.x, at.y, width, height);
}

bool CreateControl(HWND dlg, HINSTANCE instance, const DialogItem& item, HFONT font) {
    std::string cls = ClassOf(item.windowClass);
    std::string text = TextOf(item.text);
    // Points into the template's own bytes, so it holds no longer than the template does.
    LPVOID data = item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data());
    HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), text.c_str(),
                                  (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP), UnitsToPixelsX(item.x),
                                  UnitsToPixelsY(item.y), UnitsToPixelsX(item.cx), UnitsToPixelsY(item.cy), dlg, item.id,
                                  instance, data);
    if (!control) return false;
    // FALSE asks for no repaint, as the dialog is still hidden.
    if (font) SendMessage(control, WM_SETFONT, font, FALSE);
    return true;
}

// The button the template made the default, if any.
WORD TemplateDefaultId(HWND dlg) {
    Window* w = LiveWindow(dlg);
    if (!w) return 0;
    for (HWND c : w->children) {
        if (DialogCode(c) & DLGC_DEFPUSHBUTTON) return static_cast<WORD>(GetDlgCtrlID(c));
    }
    return 0;
}

void InitialFocus(HWND dlg, HWND suggested, LPARAM param) {
    // TRUE from the procedure asks for the default focus; FALSE means it has seen to the focus
    // itself, and nothing is moved.
    if (!SendMessage(dlg, WM_INITDIALOG, suggested, param) || !IsWindow(dlg)) return;
    // The procedure may have changed the controls: the first tab stop again.
    HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
    if (!first) first = GetNextDlgGroupItem(dlg, 0, FALSE);
    if (first) FocusControl(dlg, first);
}

}  // namespace

HFONT CreateTemplateFont(const DialogTemplate& t) {
    if (!(t.style & DS_SETFONT) || t.faceName.empty()) return 0;
    LOGFONT lf{};
    // A negative height asks for the character height without the internal leading. 8 points give
    // 8 * 96 / 72 = 10.67, rounded by MulDiv to 11, so lfHeight is -11.
    lf.lfHeight = static_cast<SHORT>(-MulDiv(t.pointSize, kPixelsPerInch, kPointsPerInch));
    lf.lfWeight = static_cast<SHORT>(t.weight ? t.weight : FW_NORMAL);
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator for
    // a longer name.
    std::strncpy(lf.lfFaceName, t.faceName.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded) return std::nullopt;
    auto bytes = static_cast<const uint8_t*>(LockResource(loaded));
    std::optional<DialogTemplate> t;
    // Parsed while the resource is locked, because `bytes` may not be used after the unlock below.
    if (bytes) t = ParseDialogTemplate({bytes, static_cast<size_t>(SizeofResource(instance, found))});
    if (bytes) GlobalUnlock(loaded);
    FreeResource(loaded);
    return t;
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
    if (!EnsureDialogClass()) return 0;
    std::string cls = t.windowClass.Empty() ? kDialogClassName : ClassOf(t.windowClass);
    IRect r = DialogRect(t, owner);
    // Kept hidden so that the controls and the procedure's own setup are in place before anything
    // shows.
    DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    HWND dlg = CreateWindowEx(DialogExStyle(t), cls.c_str(), t.caption.c_str(), style, r.left, r.top, r.Width(),
                              r.Height(), owner, 0, instance, nullptr);
    if (!dlg) return 0;
    // The dialog's flags, font and procedure live in the window's extra bytes, so their room is
    // checked before the first write.
    if (!LiveWindow(dlg) || LiveWindow(dlg)->extra.size() < static_cast<size_t>(DLGWINDOWEXTRA)) {
        DestroyWindow(dlg);   // a class of the module's own without room for a dialog's data
        return 0;
    }
    SetWindowWord(dlg, kFlagsWord, kIsDialog);
    SetDialogProc(dlg, proc);
    if (HFONT font = CreateTemplateFont(t)) {
        SetFlag(dlg, kOwnsFont, true);
        SendMessage(dlg, WM_SETFONT, font, FALSE);
        // DialogDefault stores the font as well, but a procedure that answers WM_SETFONT itself
        // keeps the message from it. Written here, the word is there for the controls and for
        // DropFont.
        SetWindowWord(dlg, kFontWord, font);
    }
    HFONT font = GetWindowWord(dlg, kFontWord);
    for (const DialogItem& item : t.items) {
        if (!IsWindow(dlg) || !CreateControl(dlg, instance, item, font)) {
            // One control that cannot be made fails the whole dialog. Destroying it also destroys
            // the controls made so far.
            if (IsWindow(dlg)) DestroyWindow(dlg);
            return 0;
        }
    }
    // Set before WM_INITDIALOG, so that the procedure can read the default id or replace it with
    // DM_SETDEFID.
    SetWindowWord(dlg, kDefIdWord, TemplateDefaultId(dlg));
    InitialFocus(dlg, GetNextDlgTabItem(dlg, 0, FALSE), param);
    if (!IsWindow(dlg)) return 0;
    // The focus as WM_INITDIALOG left it, whoever set it.
    NoteFocus(dlg);
    PlaceDefaultBorder(dlg);
    if (t.style & WS_VISIBLE) ShowWindow(dlg, SW_SHOWNORMAL);
    return IsWindow(dlg) ? dlg : 0;
}

}  // namespace win16::user::dialogs
