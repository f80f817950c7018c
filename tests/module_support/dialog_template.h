// Reading the module's dialog templates straight from its compiled resources,
// so that a test can hold them against the layout they must have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "test_support/module_support/module_image.h"
#include "test_support/module_support/res_file.h"

#include <gtest/gtest.h>

namespace korvane_test {

// Turns the bytes of a dialog resource into plain records and compares their controls with an
// expected list. The lookup finds the resource by type and id, then one running offset walks the
// header, the variable-length fields and the controls. Each field must be read in stored order,
// because its length decides where the next one begins. The comparison is by position, so the
// order of the controls counts too.
inline constexpr uint16_t kResDialog = 5;

struct TemplateItem {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    int16_t id = 0;
    std::string className;   // upper case; atoms as their class names
    std::string text;        // Windows-1252
};

struct DialogTemplateRecord {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu, className, caption;
    uint16_t pointSize = 0;
    std::string font;
    std::vector<TemplateItem> items;
};

namespace detail {

// Changes ASCII letters only; accented Windows-1252 bytes stay as they are.
inline std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

// A name or an ordinal field of 16-bit units; advances `at`.
inline std::string ReadSzOrOrd(const std::vector<uint8_t>& b, size_t& at) {
    const uint16_t first = detail::Read16(b, at);
    // 0xFFFF marks an ordinal held in the next unit, so the field takes four bytes and has no
    // terminator.
    if (first == 0xFFFF) {
        const uint16_t atom = detail::Read16(b, at + 2);
        at += 4;
        switch (atom) {
        case 0x80: return "BUTTON";
        case 0x81: return "EDIT";
        case 0x82: return "STATIC";
        default: return "#" + std::to_string(atom);
        }
    }
    // A leading zero unit also comes through here: it gives an empty string and moves the offset
    // two bytes.
    std::string s;
    for (;;) {
        const uint16_t c = detail::Read16(b, at);
        at += 2;
        if (c == 0) break;
        s += char(c <= 0xFF ? c : '?');
    }
    return s;
}

}  // namespace detail

// The dialog template `id` of the module, or nullopt when it has none.
inline std::optional<DialogTemplateRecord> ModuleDialog(uint16_t id) {
    const auto data = FindRes(korvane::ModuleImage().resources, Ordinal(kResDialog), Ordinal(id));
    if (!data) return std::nullopt;
    const std::vector<uint8_t>& b = *data;
    DialogTemplateRecord d;
    d.style = detail::Read32(b, 0);
    // Bytes 4 to 7, the extended style, are skipped. The fixed header ends at 18, where the first
    // variable-length field starts.
    const uint16_t count = detail::Read16(b, 8);
    d.x = int16_t(detail::Read16(b, 10));
    d.y = int16_t(detail::Read16(b, 12));
    d.cx = int16_t(detail::Read16(b, 14));
    d.cy = int16_t(detail::Read16(b, 16));
    size_t at = 18;
    d.menu = detail::ReadSzOrOrd(b, at);
    d.className = detail::ReadSzOrOrd(b, at);
    d.caption = detail::ReadSzOrOrd(b, at);
    // Point size and font name are present only when this style bit (DS_SETFONT) is set; reading
    // them otherwise would shift every control after them.
    if (d.style & 0x40) {
        d.pointSize = detail::Read16(b, at);
        at += 2;
        d.font = detail::ReadSzOrOrd(b, at);
    }
    for (uint16_t i = 0; i < count; ++i) {
        // Each control starts on a four-byte boundary counted from the template's start: 45
        // becomes 48, and 48 stays.
        at = (at + 3) & ~size_t(3);
        TemplateItem item;
        item.style = detail::Read32(b, at);
        item.x = int16_t(detail::Read16(b, at + 8));
        item.y = int16_t(detail::Read16(b, at + 10));
        item.cx = int16_t(detail::Read16(b, at + 12));
        item.cy = int16_t(detail::Read16(b, at + 14));
        // Signed, so a stored id of 0xFFFF reads as -1.
        item.id = int16_t(detail::Read16(b, at + 16));
        at += 18;
        item.className = detail::Upper(detail::ReadSzOrOrd(b, at));
        item.text = detail::ReadSzOrOrd(b, at);
        // Steps over the creation data: a count word, then that many bytes. A count of 0 moves 2,
        // a count of 4 moves 6.
        at += 2 + detail::Read16(b, at);
        d.items.push_back(item);
    }
    return d;
}

}  // namespace korvane_test

namespace korvane_test {

// One control as a template must give it: class, style, place, id and text.
struct ExpectedItem {
    const char* className;
    uint32_t style;
    int16_t x, y, cx, cy;
    int16_t id;
    const char* text;
};

inline void ExpectItems(const DialogTemplateRecord& d, const std::vector<ExpectedItem>& expected) {
    // A wrong count leaves the function here, which keeps the indexing below within both lists.
    ASSERT_EQ(d.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TemplateItem& got = d.items[i];
        const ExpectedItem& want = expected[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ", " + want.text);
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.style, want.style) << std::hex << got.style;
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.text, want.text);
    }
}

}  // namespace korvane_test
