// The template parser alone: what windres writes for both layouts, and
// damaged templates, which give nothing and are never read past their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/dialog_test_ids.h"
#include "test_image.h"
#include "win16/headless.h"
#include "win16/user/dialogs/dialog_template.h"

namespace dialogs_test {
namespace {

using win16::user::dialogs::DialogTemplate;
using win16::user::dialogs::ParseDialogTemplate;

class TemplateParser : public ::testing::Test {
protected:
    // The templates are fetched through FindResource and LoadResource, so the driver must have the
    // test image running before a test body calls TemplateBytes.
    void SetUp() override { driver.StartDirect(TestImage()); }

    // Parses a copy of exactly `size` bytes.
    static std::optional<DialogTemplate> Parse(const std::vector<uint8_t>& bytes, size_t size) {
        // `size` may be at most bytes.size(), since the iterator range is taken without a check.
        // Copying, instead of passing a shorter view of `bytes`, puts the cut at the end of the
        // allocation, where the sanitizer notices a read of even one byte more.
        std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
        return ParseDialogTemplate(exact);
    }

    win16::headless::Driver driver;
};

struct ExpectedItem {
    WORD id;
    const char* cls;
    const char* text;
    DWORD style;
    SHORT x, y, cx, cy;
};

// Each control in the expected table carries these two bits. The plain push buttons add only
// WS_TABSTOP to them, because BS_PUSHBUTTON is zero.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

TEST_F(TemplateParser, ReadsTheClassicLayoutAsWindresWritesIt) {
    auto t = ParseDialogTemplate(TemplateBytes(DLG_TEST));
    ASSERT_TRUE(t);
    // DS_SETFONT is the bit that says a point size and a face name follow the caption, so it
    // belongs with the two font checks below.
    EXPECT_EQ(t->style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t->exStyle, 0u);
    EXPECT_EQ((std::vector<SHORT>{t->x, t->y, t->cx, t->cy}), (std::vector<SHORT>{20, 16, 200, 96}));
    EXPECT_TRUE(t->menu.Empty());
    EXPECT_TRUE(t->windowClass.Empty());
    EXPECT_EQ(t->caption, "Dialog Test");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->faceName, "MS Sans Serif");
    const std::vector<ExpectedItem> expected = {
        {ID_NAME_LABEL, "STATIC", "&Name:", kChild | WS_GROUP | SS_LEFT, 8, 8, 30, 10},
        {ID_NAME, "EDIT", "", kChild | WS_BORDER | WS_TABSTOP, 40, 6, 90, 12},
        {ID_OPTIONS, "BUTTON", "Options", kChild | BS_GROUPBOX, 8, 24, 124, 52},
        {ID_SOUND, "BUTTON", "&Sound", kChild | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 16, 36, 60, 10},
        {ID_LOUD, "BUTTON", "&Loud", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 16, 48, 60, 10},
        {ID_DISABLED, "BUTTON", "&Disabled", kChild | WS_DISABLED | WS_TABSTOP | BS_AUTOCHECKBOX, 16, 60, 60, 10},
        {IDOK, "BUTTON", "OK", kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 144, 6, 48, 14},
        {IDCANCEL, "BUTTON", "Cancel", kChild | WS_TABSTOP, 144, 24, 48, 14},
        {ID_APPLY, "BUTTON", "&Apply", kChild | WS_TABSTOP, 144, 42, 48, 14},
        {ID_COUNT_LABEL, "STATIC", "Count:", kChild | WS_GROUP | SS_LEFT, 8, 82, 30, 10},
        {ID_COUNT, "EDIT", "", kChild | WS_BORDER | WS_TABSTOP, 40, 80, 40, 12},
    };
    // Stops here on a wrong count, since the loop indexes t->items by the length of `expected`.
    ASSERT_EQ(t->items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& item = t->items[i];
        const auto& e = expected[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(item.id, e.id);
        // The classes are stored as strings in this template, so `name` is compared; the keyword
        // template below stores atoms and is compared by `ordinal`.
        EXPECT_FALSE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.name, e.cls);
        EXPECT_EQ(item.text.name, e.text);
        EXPECT_EQ(item.style, e.style);
        EXPECT_EQ((std::vector<SHORT>{item.x, item.y, item.cx, item.cy}), (std::vector<SHORT>{e.x, e.y, e.cx, e.cy}));
        EXPECT_TRUE(item.creationData.empty());
    }
}

TEST_F(TemplateParser, ReadsTheExtendedLayoutWithItsFontWeightAndItalic) {
    auto t = ParseDialogTemplate(TemplateBytes(DLG_TEST_EXTENDED));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t->caption, "Dialog Test");
    EXPECT_EQ(t->faceName, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 8);
    // 700 is the weight of bold. The classic layout has no field for weight or italic, so only the
    // extended template can show them.
    EXPECT_EQ(t->weight, 700);
    EXPECT_TRUE(t->italic);
    ASSERT_EQ(t->items.size(), 3u);
    EXPECT_EQ(t->items[1].id, ID_NAME);
    EXPECT_EQ(t->items[1].windowClass.name, "EDIT");
    EXPECT_EQ(t->items[2].id, IDOK);
    // The last item comes out right only if those before it were stepped over by their exact
    // length, padding included, so this also checks where the parser resumes after an item.
    EXPECT_EQ(t->items[2].style, static_cast<DWORD>(kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON));
    EXPECT_EQ((std::vector<SHORT>{t->items[2].x, t->items[2].y}), (std::vector<SHORT>{144, 6}));
}

TEST_F(TemplateParser, KeywordStatementsGiveThePredefinedClassAtomsAndAnIconOrdinal) {
    auto t = ParseDialogTemplate(TemplateBytes(DLG_KEYWORDS));
    ASSERT_TRUE(t);
    // Without DS_SETFONT no font data follows the caption. Taking a point size and face from here
    // would shift the reading of every item after it.
    EXPECT_FALSE(t->style & DS_SETFONT);
    EXPECT_TRUE(t->faceName.empty());
    struct Case {
        WORD id;
        WORD atom;
        const char* name;
    };
    const std::vector<Case> cases = {
        {IDOK, 0x80, "BUTTON"}, {ID_NAME, 0x81, "EDIT"}, {ID_NAME_LABEL, 0x82, "STATIC"}, {ID_ICON, 0x82, "STATIC"}};
    ASSERT_EQ(t->items.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(t->items[i].id, cases[i].id);
        EXPECT_TRUE(t->items[i].windowClass.isOrdinal);
        EXPECT_EQ(t->items[i].windowClass.ordinal, cases[i].atom);
        EXPECT_STREQ(win16::user::dialogs::PredefinedClassName(cases[i].atom), cases[i].name);
    }
    EXPECT_TRUE(t->items[3].text.isOrdinal) << "the icon is named by its ordinal";
    EXPECT_EQ(t->items[3].text.ordinal, 7);
    // One past the last predefined atom, 0x85. The answer must be an empty string and not a null
    // pointer, as EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(win16::user::dialogs::PredefinedClassName(0x86), "");
}

TEST_F(TemplateParser, EveryCutOfATemplateIsRefused) {
    for (WORD id : {DLG_TEST, DLG_TEST_EXTENDED, DLG_KEYWORDS}) {
        std::vector<uint8_t> bytes = TemplateBytes(id);
        // TemplateBytes gives an empty vector when the resource is not found, and the loop over
        // the cuts would then check nothing.
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(Parse(bytes, bytes.size())) << "template " << id << " whole";
        // Runs from no bytes at all to one byte short. The longest cuts are refused only because
        // the resource ends with the last byte its last item needs; spare bytes at the end would
        // let them parse.
        for (size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_FALSE(Parse(bytes, size)) << "template " << id << " cut to " << size << " of " << bytes.size();
        }
    }
}

// The item count of the classic layout is the word at byte 8; the extended
// layout's is at byte 16.
TEST_F(TemplateParser, ACountBeyondTheItemsThereIsRefusedAndASmallerOneReadsFewer) {
    struct Case {
        const char* what;
        WORD id;
        // Classic: style and extended style, 4 + 4 = 8. Extended: version and signature words,
        // help id, extended style and style, 2 + 2 + 4 + 4 + 4 = 16.
        size_t countAt;
        int change;   // added to the count; 0 sets it to 0xFFFF
        // No value means that the template must be refused; 0 means that it must parse and hold no
        // items.
        std::optional<size_t> items;
    };
    const std::vector<Case> cases = {
        {"classic, one more", DLG_TEST, 8, 1, std::nullopt},
        {"classic, 0xFFFF", DLG_TEST, 8, 0, std::nullopt},
        {"classic, one fewer", DLG_TEST, 8, -1, 10},
        {"extended, one more", DLG_TEST_EXTENDED, 16, 1, std::nullopt},
        {"extended, 0xFFFF", DLG_TEST_EXTENDED, 16, 0, std::nullopt},
        {"extended, none", DLG_TEST_EXTENDED, 16, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = TemplateBytes(c.id);
        // The word is stored low byte first: the classic template's 11 items are 0x0B, 0x00. One
        // fewer writes back 0x0A, 0x00 and should give 10 items.
        int count = bytes[c.countAt] | (bytes[c.countAt + 1] << 8);
        count = c.change ? count + c.change : 0xFFFF;
        bytes[c.countAt] = static_cast<uint8_t>(count & 0xFF);
        bytes[c.countAt + 1] = static_cast<uint8_t>(count >> 8);
        auto t = Parse(bytes, bytes.size());
        ASSERT_EQ(t.has_value(), c.items.has_value());
        if (t) {
            // A lowered count leaves the bytes of the uncounted items unread at the end, and the
            // parser accepts such a remainder.
            EXPECT_EQ(t->items.size(), *c.items);
        }
    }
}

TEST_F(TemplateParser, DamagedTemplatesAreRefused) {
    // Writes each word low byte first, so the pair 0, 0x8000 at the start of a template becomes
    // the style 0x80000000, which is WS_POPUP.
    auto words = [](std::vector<WORD> w) {
        std::vector<uint8_t> b;
        for (WORD v : w) {
            b.push_back(static_cast<uint8_t>(v & 0xFF));
            b.push_back(static_cast<uint8_t>(v >> 8));
        }
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // style (two words), extended style (two), count, x, y, cx, cy, then menu, class, caption.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"a header ending in half a word", [&] {
             // Twelve words make 24 bytes; dropping one leaves 23, so the caption's terminator is
             // only half there.
             auto b = words({0, 0x8000, 0, 0, 0, 1, 1, 10, 10, 0, 0, 0});
             b.pop_back();
             return b;
         }()},
        {"caption without its terminator", words({0, 0x8000, 0, 0, 0, 1, 1, 10, 10, 0, 0, 'A', 'B'})},
        {"menu ordinal without its number", words({0, 0x8000, 0, 0, 0, 1, 1, 10, 10, 0xFFFF})},
        {"class name without its terminator", words({0, 0x8000, 0, 0, 0, 1, 1, 10, 10, 0, 'X'})},
        {"font without its face", words({0x40, 0x8000, 0, 0, 0, 1, 1, 10, 10, 0, 0, 0, 8})},
        {"one item counted, none there", words({0, 0x8000, 0, 0, 1, 1, 1, 10, 10, 0, 0, 0})},
        {"an item's text without its terminator",
         words({0, 0x8000, 0, 0, 1, 1, 1, 10, 10, 0, 0, 0, 0, 0x5000, 0, 0, 0, 0, 5, 5, 1, 0xFFFF, 0x80, 'O', 'K'})},
        {"an item's creation data longer than what is left",
         words({0, 0x8000, 0, 0, 1, 1, 1, 10, 10, 0, 0, 0, 0, 0x5000, 0, 0, 0, 0, 5, 5, 1, 0xFFFF, 0x80, 0, 8, 1})},
    };
    // In the cases with an item, the header is 24 bytes and the item follows without padding:
    // style 0x50000000, extended style, x, y, cx, cy, id 1, the class as 0xFFFF and an atom, text,
    // then the byte count of the creation data. The last case counts 8 bytes where one word, 2
    // bytes, is left.
    for (const Case& c : cases) {
        EXPECT_FALSE(Parse(c.bytes, c.bytes.size())) << c.what;
    }
    // The same item, complete: the cases above fail for the damage alone.
    auto whole = words({0, 0x8000, 0, 0, 1, 1, 1, 10, 10, 0, 0, 0, 0, 0x5000, 0, 0, 0, 0, 5, 5, 1, 0xFFFF, 0x80, 0, 2, 7});
    auto t = Parse(whole, whole.size());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->items.size(), 1u);
    // The count of 2 covers the data alone and not the count word itself: the word 7 gives the
    // bytes 7 and 0.
    EXPECT_EQ(t->items[0].creationData, (std::vector<uint8_t>{7, 0}));
}

TEST_F(TemplateParser, TheModulesDamagedDialogResourceIsRefused) {
    std::vector<uint8_t> bytes = TemplateBytes(DLG_DAMAGED);
    // Thirteen words. The size is checked first because a resource that was not found would come
    // back empty, and an empty template is refused as well, so the test would pass without reading
    // the damage.
    ASSERT_EQ(bytes.size(), 26u) << "windres keeps the raw words as they are";
    EXPECT_FALSE(Parse(bytes, bytes.size()));
}

}  // namespace
}  // namespace dialogs_test
