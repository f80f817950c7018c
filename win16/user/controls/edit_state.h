// EDIT, single line: what the control holds and the calls its parts share.
// Its text lives here, never in the window's generic text, so that a
// password edit gives it to no one but WM_GETTEXT.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "win16/user/controls/control_support.h"
#include "win16/user/controls/secure_text.h"
#include "win16/user/window.h"

namespace win16::user {

inline constexpr int kEditExtraBytes = kControlExtraBytes;
// The limit a new edit starts with, and the one EM_LIMITTEXT(0) sets.
inline constexpr size_t kDefaultEditLimit = 30000;
inline constexpr size_t kLargestEditLimit = 0xFFFF;
inline constexpr char kPasswordChar = '*';
inline constexpr int kCaretWidth = 1;

struct EditState final : WindowState {
    SecureText text;
    size_t limit = kDefaultEditLimit;
    size_t anchor = 0;         // where the selection started
    size_t caret = 0;          // its moving end
    size_t firstVisible = 0;   // the first character in the box
    bool tracking = false;     // the mouse is selecting

    size_t SelectionStart() const { return std::min(anchor, caret); }
    size_t SelectionEnd() const { return std::max(anchor, caret); }
};

EditState* EditOf(HWND edit);
bool IsPassword(HWND edit);

// What the box shows: the text, or one '*' a character for a password.
class ShownText {
public:
    ShownText(HWND edit, const EditState& state);
    std::string_view View() const { return view_; }

private:
    std::string stars_;
    std::string_view view_;
};

// --- editing (edit_editing.cpp): each change notifies the parent ---
// Replaces the selection with `typed`, as far as the limit lets it.
void ReplaceSelection(HWND edit, std::string_view typed);
// Backspace (`forward` false) or Delete: the selection, else one character.
void DeleteAtCaret(HWND edit, bool forward);
// WM_SETTEXT: the whole text, the caret at its start.
void ReplaceAll(HWND edit, std::string_view text);
// Moves the caret, dragging the anchor along unless extending.
void MoveCaret(HWND edit, size_t to, bool extend);
void SetSelection(HWND edit, size_t anchor, size_t caret);

// --- the view (edit_view.cpp) ---
struct EditMetrics {
    int lineHeight = 0;
    int textTop = 0;     // where the line starts in the client area
    int textLeft = 0;
    int width = 0;       // the client area's
};
EditMetrics MetricsOf(HWND edit);
// The character boundary nearest to client x, reaching one past either edge
// of the box so that dragging there scrolls.
size_t CharacterAt(HWND edit, int x);
// Scrolls to keep the caret in the box, places the caret and repaints.
void ShowChange(HWND edit);
void PaintEdit(HWND edit, HDC hdc);
void PlaceCaret(HWND edit);

}  // namespace win16::user
