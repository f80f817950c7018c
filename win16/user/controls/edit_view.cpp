// How an edit shows its line: scrolled so that the caret stays in the box,
// the selection inverted in the highlight colours while it has the focus.
#include "win16/user/caret.h"
#include "win16/user/look/painter.h"
#include "win16/user/controls/edit_state.h"
#include "win16/user/painting.h"

namespace win16::user {
namespace {

// Between a bordered box's edge and its text.
constexpr int kBorderedTextInset = 2;

int Extent(HDC hdc, std::string_view text) {
    return text.empty() ? 0 : LOWORD(GetTextExtent(hdc, text.data(), static_cast<int>(text.size())));
}

// A device context on the edit with its font, for measuring.
class MeasuringDC {
public:
    explicit MeasuringDC(HWND edit) : edit_(edit), hdc_(GetDC(edit)), old_(hdc_ ? SelectControlFont(hdc_, edit) : 0) {}
    ~MeasuringDC() {
        if (!hdc_) return;
        if (old_) SelectObject(hdc_, old_);
        ReleaseDC(edit_, hdc_);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    HDC Get() const { return hdc_; }

private:
    HWND edit_;
    HDC hdc_;
    HFONT old_;
};

EditMetrics Measure(HWND edit, HDC hdc) {
    RECT client;
    GetClientRect(edit, &client);
    EditMetrics m;
    m.lineHeight = HIWORD(GetTextExtent(hdc, "M", 1));
    m.width = client.right;
    bool bordered = (GetWindowLong(edit, GWL_STYLE) & WS_BORDER) != 0;
    m.textLeft = bordered ? kBorderedTextInset : 0;
    m.textTop = bordered ? std::max(0, (client.bottom - m.lineHeight) / 2) : 0;
    return m;
}

// The room for text, with the caret's width kept free at the right.
int Room(const EditMetrics& m) { return std::max(1, m.width - 2 * m.textLeft - kCaretWidth); }

void Scroll(HDC hdc, EditState& s, std::string_view shown, const EditMetrics& m) {
    int room = Room(m);
    s.firstVisible = std::min(s.firstVisible, shown.size());
    // Every character is at least a pixel wide: a longer stretch cannot fit
    // and is not measured.
    auto fits = [&](size_t from, size_t to) {
        return to - from <= static_cast<size_t>(room) && Extent(hdc, shown.substr(from, to - from)) <= room;
    };
    if (s.caret < s.firstVisible) {
        s.firstVisible = s.caret;
    } else if (!fits(s.firstVisible, s.caret)) {
        // As much as fits before the caret, found from the caret back.
        s.firstVisible = s.caret;
        while (s.firstVisible > 0 && fits(s.firstVisible - 1, s.caret)) --s.firstVisible;
    }
    // Text comes back in from the left when its end no longer fills the box.
    while (s.firstVisible > 0 && fits(s.firstVisible - 1, shown.size())) --s.firstVisible;
}

}  // namespace

EditMetrics MetricsOf(HWND edit) {
    MeasuringDC dc(edit);
    return dc.Get() ? Measure(edit, dc.Get()) : EditMetrics{};
}

size_t CharacterAt(HWND edit, int x) {
    EditState* s = EditOf(edit);
    MeasuringDC dc(edit);
    if (!s || !dc.Get()) return 0;
    ShownText shown(edit, *s);
    std::string_view line = shown.View().substr(std::min(s->firstVisible, shown.View().size()));
    EditMetrics m = Measure(edit, dc.Get());
    x -= m.textLeft;
    if (x < 0) return s->firstVisible > 0 ? s->firstVisible - 1 : 0;
    int room = Room(m);
    int previous = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        int width = Extent(dc.Get(), line.substr(0, i + 1));
        // Past the box's right edge: one character beyond what fits.
        if (x >= room && width > room) return s->firstVisible + i + 1;
        if (x < room && x < (previous + width + 1) / 2) return s->firstVisible + i;
        previous = width;
    }
    return s->firstVisible + line.size();
}

void PlaceCaret(HWND edit) {
    EditState* s = EditOf(edit);
    if (!s || !OwnsCaret(edit)) return;
    MeasuringDC dc(edit);
    if (!dc.Get()) return;
    ShownText shown(edit, *s);
    EditMetrics m = Measure(edit, dc.Get());
    size_t first = std::min(s->firstVisible, s->caret);
    SetCaretPos(m.textLeft + Extent(dc.Get(), shown.View().substr(first, s->caret - first)), m.textTop);
}

void ShowChange(HWND edit) {
    EditState* s = EditOf(edit);
    if (!s) return;
    {
        MeasuringDC dc(edit);
        if (dc.Get()) Scroll(dc.Get(), *s, ShownText(edit, *s).View(), Measure(edit, dc.Get()));
    }
    PlaceCaret(edit);
    RepaintNow(edit);
}

void PaintEdit(HWND edit, HDC hdc) {
    EditState* s = EditOf(edit);
    if (!s) return;
    RECT client;
    GetClientRect(edit, &client);
    FillWithBrush(hdc, client, ControlBrush(edit, hdc, CTLCOLOR_EDIT));
    if (!IsWindowEnabled(edit)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    HFONT old = SelectControlFont(hdc, edit);
    SetBkMode(hdc, TRANSPARENT);
    EditMetrics m = Measure(edit, hdc);
    ShownText shown(edit, *s);
    std::string_view text = shown.View();
    size_t first = std::min(s->firstVisible, text.size());
    bool showSelection = GetFocus() == edit || (GetWindowLong(edit, GWL_STYLE) & ES_NOHIDESEL);
    size_t selStart = showSelection ? std::clamp(s->SelectionStart(), first, text.size()) : text.size();
    size_t selEnd = showSelection ? std::clamp(s->SelectionEnd(), selStart, text.size()) : text.size();
    int x = m.textLeft;
    COLORREF ink = GetTextColor(hdc);
    auto piece = [&](size_t from, size_t to, bool selected) {
        if (to <= from || x >= m.width) return;
        // No more than the box could show, at a pixel a character.
        std::string_view part = text.substr(from, std::min(to - from, static_cast<size_t>(m.width - x)));
        int width = Extent(hdc, part);
        if (selected) {
            FillSysColor(hdc, RECT{SHORT(x), SHORT(m.textTop), SHORT(x + width), SHORT(m.textTop + m.lineHeight)},
                         COLOR_HIGHLIGHT);
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        TextOut(hdc, x, m.textTop, part.data(), static_cast<int>(part.size()));
        SetTextColor(hdc, ink);
        x += width;
    };
    piece(first, selStart, false);
    piece(selStart, selEnd, true);
    piece(selEnd, text.size(), false);
    if (old) SelectObject(hdc, old);
}

}  // namespace win16::user
