// The calls that reach controls by id, and where the template puts things:
// dialog units, the owner's client area, the template's font.
#include <cstring>

#include "dialog_scenario.h"
#include "win16/user/dialogs/dialog_units.h"

namespace dialogs_test {
namespace {

// Each test finds DLG_TEST open and idle, then calls the item functions directly on its live
// controls.
class DialogItems : public DialogScenario {
protected:
    void SetUp() override {
        DialogScenario::SetUp();
        RunDialog(DLG_TEST);
        ASSERT_TRUE(Dialog());
    }
};

TEST_F(DialogItems, ItemsAreFoundByIdAndTheirIdsRead) {
    for (int id : {ID_NAME_LABEL, ID_NAME, ID_SOUND, IDOK, IDCANCEL, ID_COUNT}) {
        HWND control = Item(id);
        ASSERT_TRUE(control) << id;
        EXPECT_EQ(GetParent(control), Dialog());
        EXPECT_EQ(GetDlgCtrlID(control), id);
    }
    // No control has the id 4242: the lookup gives 0, and a message sent through that id gives 0
    // as well.
    EXPECT_EQ(GetDlgItem(Dialog(), 4242), 0);
    EXPECT_EQ(GetDlgCtrlID(Dialog()), 0) << "a top-level window has no id";
    EXPECT_EQ(SendDlgItemMessage(Dialog(), 4242, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(DialogItems, TextGoesInAndComesOutCutToTheBuffer) {
    SetDlgItemText(Dialog(), ID_NAME, "Gertrude");
    char text[16];
    EXPECT_EQ(GetDlgItemText(Dialog(), ID_NAME, text, sizeof text), 8);
    EXPECT_STREQ(text, "Gertrude");
    // A buffer of 4 holds three characters and the terminator, and the returned count of 3 leaves
    // the terminator out.
    EXPECT_EQ(GetDlgItemText(Dialog(), ID_NAME, text, 4), 3);
    EXPECT_STREQ(text, "Ger");
    // Old text in the buffer shows that the failed call writes an empty string and does not just
    // leave the buffer alone.
    std::strcpy(text, "stale");
    EXPECT_EQ(GetDlgItemText(Dialog(), 4242, text, sizeof text), 0);
    EXPECT_STREQ(text, "") << "no such control: an empty text";
    EXPECT_EQ(SendDlgItemMessage(Dialog(), ID_NAME, WM_GETTEXTLENGTH, 0, 0), 8);
}

TEST_F(DialogItems, IntegersAreWrittenAndReadBack) {
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // Values must fit 16 bits: up to 65535 unsigned, -32768 to 32767 signed. Leading spaces are
    // accepted; an empty text, trailing letters, a minus sign in an unsigned read or a number out
    // of range all give 0 with translated FALSE, which is how a failure differs from a real zero.
    const std::vector<Case> cases = {
        {"42", FALSE, 42, TRUE},       {"  7", FALSE, 7, TRUE},         {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"-5", FALSE, 0, FALSE},       {"65535", FALSE, 65535, TRUE},   {"65536", FALSE, 0, FALSE},
        {"32767", TRUE, 32767, TRUE},  {"32768", TRUE, 0, FALSE},       {"-32768", TRUE, static_cast<UINT>(-32768), TRUE},
        {"12ab", FALSE, 0, FALSE},     {"", FALSE, 0, FALSE},           {"99999999999", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(Dialog(), ID_COUNT, c.text);
        // The start value 2 is neither TRUE nor FALSE, so a call that never wrote the flag would
        // fail the comparison.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(Dialog(), ID_COUNT, &translated, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
    SetDlgItemInt(Dialog(), ID_COUNT, static_cast<UINT>(-12), TRUE);
    char text[8];
    GetDlgItemText(Dialog(), ID_COUNT, text, sizeof text);
    EXPECT_STREQ(text, "-12");
    // 65000 lies above the signed limit of 32767, so it has to be written as unsigned to keep its
    // value.
    SetDlgItemInt(Dialog(), ID_COUNT, 65000, FALSE);
    GetDlgItemText(Dialog(), ID_COUNT, text, sizeof text);
    EXPECT_STREQ(text, "65000");
}

TEST_F(DialogItems, CheckDlgButtonAndIsDlgButtonCheckedAgree) {
    CheckDlgButton(Dialog(), ID_LOUD, 1);
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_LOUD), 1u);
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_SOUND), 0u);
    CheckDlgButton(Dialog(), ID_LOUD, 0);
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_LOUD), 0u);
}

TEST_F(DialogItems, DialogUnitsAreAQuarterOfSixAndAnEighthOfThirteenPixels) {
    EXPECT_EQ(GetDialogBaseUnits(), static_cast<DWORD>(MAKELONG(6, 13)));
    // Horizontal units are scaled by 6/4 and vertical ones by 13/8, rounded to the nearest pixel:
    // 40 gives 60, 130 gives 195, 6 gives 9.75 and so 10, 18 gives 29.25 and so 29.
    RECT r{40, 6, 130, 18};
    MapDialogRect(Dialog(), &r);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{60, 10, 195, 29}));
    struct Case {
        int number, numerator, denominator, result;
    };
    // MulDiv rounds to the nearest whole number, with halves going away from zero: 6 * 13 / 8 is
    // 9.75 and gives 10, 7 * -1 / 2 is -3.5 and gives -4. A zero denominator, or a result too
    // large for 16 bits such as 30000 * 30000, gives -32768.
    const std::vector<Case> cases = {{170, 6, 4, 255}, {13, 13, 8, 21}, {6, 13, 8, 10}, {-6, 13, 8, -10},
                                     {8, 96, 72, 11},  {1, 1, 0, -32768}, {30000, 30000, 1, -32768}, {7, -1, 2, -4}};
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST_F(DialogItems, TheTemplatePlacesTheDialogInItsOwnersClientAreaAndItsControlsInDialogUnits) {
    // The template's position counts from the owner's client corner, not from the screen's, so
    // that corner is first turned into screen coordinates. 20 units across are 20 * 6 / 4 = 30
    // pixels, and 16 down are 16 * 13 / 8 = 26.
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    RECT window;
    GetWindowRect(Dialog(), &window);
    EXPECT_EQ(window.left, origin.x + 30) << "x 20 units";
    EXPECT_EQ(window.top, origin.y + 26) << "y 16 units";
    // The template's size is that of the client area, without the frame and caption: 200 * 6 / 4 =
    // 300 and 96 * 13 / 8 = 156.
    RECT client;
    GetClientRect(Dialog(), &client);
    EXPECT_EQ(client.right, 300) << "200 units wide";
    EXPECT_EQ(client.bottom, 156) << "96 units high";
    RECT edit;
    GetWindowRect(Item(ID_NAME), &edit);
    // GetWindowRect answers in screen coordinates, so the corner is mapped back into the dialog's
    // client area; width and height need no mapping.
    POINT at{edit.left, edit.top};
    ScreenToClient(Dialog(), &at);
    EXPECT_EQ((std::vector<int>{at.x, at.y, edit.right - edit.left, edit.bottom - edit.top}),
              (std::vector<int>{60, 10, 135, 20}));
}

TEST_F(DialogItems, TheDialogAndEveryControlShareTheTemplatesFont) {
    HFONT font = static_cast<HFONT>(SendMessage(Dialog(), WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONT lf{};
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), LOGFONT_RECORD_BYTES);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    // A negative height asks for the character height without internal leading: 8 * 96 / 72 is
    // 10.67, rounded to 11.
    EXPECT_EQ(lf.lfHeight, -11) << "8 points at 96 dots an inch";
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    for (int id : {ID_NAME_LABEL, ID_NAME, ID_OPTIONS, ID_SOUND, IDOK, ID_COUNT}) {
        // The handles themselves are compared, so the controls must share one font object; an
        // equal copy would not do.
        EXPECT_EQ(SendMessage(Item(id), WM_GETFONT, 0, 0), font) << id;
    }
}

}  // namespace
}  // namespace dialogs_test
