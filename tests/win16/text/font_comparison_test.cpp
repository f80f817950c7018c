// The candidates for the dialog font side by side at 8 points, one-bit and
// hinted, in a picture saved in the build tree (docs/images keeps a copy).
#include <cstring>

#include "text_fixture.h"

namespace {

using text_test::kBlack;
using text_test::TextTest;

class FontComparison : public TextTest {};

TEST_F(FontComparison, CandidatesForTheDialogFont) {
    struct Candidate {
        const char* face;
        const char* label;
    };
    const Candidate candidates[] = {
        {"Helvetica", "Helvetica, bitmap"},
        {"Liberation Sans", "Liberation Sans, hinted"},
        {"DejaVu Sans", "DejaVu Sans, hinted"},
    };
    HFONT label = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    SetBkMode(dc, TRANSPARENT);
    int y = 2;
    for (const Candidate& c : candidates) {
        SCOPED_TRACE(c.face);
        SelectObject(dc, label);
        TextOut(dc, 4, y, c.label, static_cast<int>(std::strlen(c.label)));
        HFONT font = DialogFont(c.face);
        SelectObject(dc, font);
        const char* sample = "&Password:  OK  Cancel  Caf\xE9 \x80 12";
        RECT r{4, static_cast<SHORT>(y + 12), kWidth, static_cast<SHORT>(y + 25)};
        DrawText(dc, sample, -1, &r, DT_SINGLELINE);
        EXPECT_GT(Count({4, y + 12, kWidth, y + 25}, kBlack), 100);
        SelectObject(dc, label);
        DeleteObject(font);
        y += 26;
    }
    SavePicture("font_comparison.png");
}

}  // namespace
