// Changing an edit's text and selection. Every change of the text tells the
// parent EN_UPDATE then EN_CHANGE, after the box shows it; text cut short by
// the limit tells it EN_MAXTEXT first.
#include "win16/user/controls/edit_state.h"

namespace win16::user {
namespace {

void NotifyChange(HWND edit, bool truncated, bool changed) {
    if (truncated) NotifyParent(edit, EN_MAXTEXT);
    if (!changed) return;
    NotifyParent(edit, EN_UPDATE);
    NotifyParent(edit, EN_CHANGE);
}

}  // namespace

EditState* EditOf(HWND edit) { return StateOf<EditState>(edit); }

bool IsPassword(HWND edit) { return (GetWindowLong(edit, GWL_STYLE) & ES_PASSWORD) != 0; }

// The view points into this object's stars or straight into the edit's text, so it holds only
// while the object lives and the text is unchanged.
ShownText::ShownText(HWND edit, const EditState& state) {
    if (IsPassword(edit)) {
        stars_.assign(state.text.Size(), kPasswordChar);
        view_ = stars_;
    } else {
        view_ = state.text.View();
    }
}

// Room is counted without the selection, which is about to go: with a limit of 10, 9 characters
// and 3 of them selected, 6 are kept and 4 fit. Typing 6 then takes 4 and sends EN_MAXTEXT.
void ReplaceSelection(HWND edit, std::string_view typed) {
    EditState* s = EditOf(edit);
    if (!s) return;
    size_t start = s->SelectionStart(), end = s->SelectionEnd();
    size_t kept = s->text.Size() - (end - start);
    // The text may already exceed a lowered limit; the test keeps the unsigned difference from
    // wrapping.
    size_t room = s->limit > kept ? s->limit - kept : 0;
    std::string_view taken = typed.substr(0, std::min(room, typed.size()));
    // Removing a selection is a change even when nothing fits in its place.
    bool changed = !taken.empty() || end > start;
    if (changed) {
        s->text.Replace(start, end, taken);
        s->anchor = s->caret = start + taken.size();
        ShowChange(edit);
    }
    NotifyChange(edit, taken.size() < typed.size(), changed);
}

void DeleteAtCaret(HWND edit, bool forward) {
    EditState* s = EditOf(edit);
    if (!s) return;
    if (s->anchor == s->caret) {
        // A single character is deleted by selecting it first: Backspace with the caret at 3 moves
        // the anchor to 2, and the replacement below removes that one.
        if (forward && s->caret < s->text.Size()) s->anchor = s->caret + 1;
        if (!forward && s->caret > 0) s->anchor = s->caret - 1;
        if (s->anchor == s->caret) return;
    }
    ReplaceSelection(edit, {});
}

void ReplaceAll(HWND edit, std::string_view text) {
    EditState* s = EditOf(edit);
    if (!s) return;
    std::string_view taken = text.substr(0, std::min(s->limit, text.size()));
    s->text.Clear();
    s->text.Replace(0, 0, taken);
    s->anchor = s->caret = 0;
    s->firstVisible = 0;
    ShowChange(edit);
    // The change is reported even when the new text equals the old.
    NotifyChange(edit, taken.size() < text.size(), true);
}

void MoveCaret(HWND edit, size_t to, bool extend) {
    EditState* s = EditOf(edit);
    if (!s) return;
    // Callers may pass a position past the end, as the Right key does.
    s->caret = std::min(to, s->text.Size());
    if (!extend) s->anchor = s->caret;
    ShowChange(edit);
}

void SetSelection(HWND edit, size_t anchor, size_t caret) {
    EditState* s = EditOf(edit);
    if (!s) return;
    s->anchor = std::min(anchor, s->text.Size());
    s->caret = std::min(caret, s->text.Size());
    ShowChange(edit);
}

}  // namespace win16::user
