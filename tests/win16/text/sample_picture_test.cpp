// A picture of sample text in the fonts dialogs use, saved in the build
// tree to be looked at.
#include "text_fixture.h"

namespace {

using text_test::kBlack;
using text_test::TextTest;

// Draws one screen of dialog text, with mnemonics, accented characters, wrapping, bold and two
// kinds of grey, and saves it as a picture. The only check is a lower limit on black pixels, so
// the looks are left to the eye.
class SamplePicture : public TextTest {};

TEST_F(SamplePicture, DialogTextInTheSansAndSystemFonts) {
    HFONT dialog = DialogFont();
    SelectObject(dc, dialog);
    SetBkMode(dc, TRANSPARENT);
    RECT line{4, 4, 236, 17};
    DrawText(dc, "&Password: the quick brown fox", -1, &line, DT_SINGLELINE);
    RECT line2{4, 18, 236, 31};
    DrawText(dc, "Caf\xE9 \x80 12,50 \xC9t\xE9 \xFC\xDF A&&B", -1, &line2, DT_SINGLELINE);
    RECT wrapped{4, 32, 120, 78};
    DrawText(dc, "Word wrap at blanks, centred in its box.", -1, &wrapped, DT_WORDBREAK | DT_CENTER);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TextOut(dc, 124, 36, "System bold", 11);
    SetTextColor(dc, RGB(128, 128, 128));
    SelectObject(dc, dialog);
    TextOut(dc, 124, 50, "Grey text", 9);
    // Black must be back before GrayString, which without a brush takes the text colour.
    SetTextColor(dc, RGB(0, 0, 0));
    SEGPTR greyed = MapLS("GrayString");
    GrayString(dc, 0, nullptr, static_cast<LPARAM>(greyed), 0, 124, 64, 0, 0);
    UnMapLS(greyed);
    SavePicture("text_sample.png");
    EXPECT_GT(Count({0, 0, kWidth, kHeight}, kBlack), 300);
}

}  // namespace
