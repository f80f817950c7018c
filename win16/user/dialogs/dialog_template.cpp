// The two template layouts: the classic one (style first) and the extended
// one that DIALOGEX writes (a version word 1 and the signature 0xFFFF first,
// with help ids, a font weight and 32-bit control ids).
#include "win16/user/dialogs/dialog_template.h"

#include "win16/user/dialogs/template_reader.h"

namespace win16::user::dialogs {
namespace {

constexpr WORD kExtendedVersion = 1;
constexpr WORD kExtendedSignature = 0xFFFF;

// Looks at the raw bytes, so the reader has not moved when the layout is chosen. Fewer than four
// bytes count as classic, and the reads that follow then fail.
bool IsExtended(std::span<const uint8_t> b) {
    return b.size() >= 4 && b[0] == kExtendedVersion && b[1] == 0 && b[2] == 0xFF && b[3] == 0xFF;
}

void ReadPlace(TemplateReader& r, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy) {
    x = r.Short();
    y = r.Short();
    cx = r.Short();
    cy = r.Short();
}

// Reads one item; the order of the calls is the layout itself, so none can be moved or dropped.
DialogItem ReadItem(TemplateReader& r, bool extended) {
    DialogItem item;
    // The item before ends in texts and data of any length, so the start is aligned anew for each
    // one.
    r.AlignToDword();
    if (extended) {
        r.Dword();   // help id
        // The extended layout puts the extended style before the style, the reverse of the classic
        // one.
        item.exStyle = r.Dword();
        item.style = r.Dword();
    } else {
        item.style = r.Dword();
        item.exStyle = r.Dword();
    }
    ReadPlace(r, item.x, item.y, item.cx, item.cy);
    // A 32-bit id keeps its low word: 0xFFFFFFFF becomes 0xFFFF, which GetDlgItem finds as -1.
    item.id = extended ? static_cast<WORD>(r.Dword()) : r.Word();
    item.windowClass = r.NameOrOrdinalField();
    item.text = r.NameOrOrdinalField();
    // The length word is there even when no data follows, so it is read in either case.
    WORD extra = r.Word();
    item.creationData = r.Bytes(extra);
    return item;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> bytes) {
    TemplateReader r(bytes);
    DialogTemplate t;
    bool extended = IsExtended(bytes);
    WORD count = 0;
    if (extended) {
        // The version and signature, already checked by IsExtended, are read just to step past
        // them.
        r.Word();
        r.Word();
        r.Dword();   // help id
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        t.style = r.Dword();
        t.exStyle = r.Dword();
    }
    count = r.Word();
    ReadPlace(r, t.x, t.y, t.cx, t.cy);
    t.menu = r.NameOrOrdinalField();
    t.windowClass = r.NameOrOrdinalField();
    t.caption = r.Text();
    // Without DS_SETFONT these fields are absent from the bytes; reading them anyway would eat
    // into the first item.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        if (extended) {
            t.weight = r.Word();
            t.italic = r.Byte() != 0;
            r.Byte();   // character set
        }
        t.faceName = r.Text();
    }
    // Ok() ends the loop at the first failed item, so a damaged count of 65535 does not add that
    // many empty items.
    for (WORD i = 0; i < count && r.Ok(); ++i) t.items.push_back(ReadItem(r, extended));
    // The reads above go unchecked one by one; this test keeps a half-read template from leaving
    // the function.
    if (!r.Ok()) return std::nullopt;
    return t;
}

const char* PredefinedClassName(WORD ordinal) {
    switch (ordinal) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: return "";
    }
}

}  // namespace win16::user::dialogs
