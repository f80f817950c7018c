// LoadIcon, DrawIcon and DestroyIcon. Icons loaded from the same resource
// (or the same stock id) share one handle, as on the platform we replace.
#include <algorithm>
#include <string>

#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/gdi/bitmaps/resource_names.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/drawing/index_arithmetic.h"
#include "win16/gdi/drawing/paint.h"
#include "win16/gdi/drawing/row_writer.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/gdi_state.h"
#include "win16/kernel/charset_1252.h"
#include "win16/kernel/kernel.h"

using namespace win16;
using namespace win16::gdi;

namespace {

// Enters the icon in both tables: by handle for drawing, and by key so that the next LoadIcon
// finds it. When no handle is left, neither table changes.
HICON AddIcon(const std::string& key, IconImage image, bool stock) {
    HICON h = core::AllocateHandle(core::HandleKind::Icon);
    if (h == 0) return 0;
    GdiState& s = State();
    s.icons.emplace(h, IconEntry{std::move(image), stock});
    s.loadedIcons[key] = h;
    return h;
}

// Takes two lookups: the group directory under `name` yields the id of its best image, and that id
// names the RT_ICON holding the pixels. Failure at either step gives null.
std::optional<IconImage> IconFromResources(LPCSTR name) {
    auto directory = kernel::ResourceBytes(RT_GROUP_ICON, name);
    if (!directory) return std::nullopt;
    auto id = PickIconImage(*directory);
    if (!id) return std::nullopt;
    auto image = kernel::ResourceBytes(RT_ICON, MAKEINTRESOURCE(*id));
    if (!image) return std::nullopt;
    return DecodeIconImage(*image);
}

// The result points into the icon table, so it must not be used once DestroyIcon has erased the
// entry.
const IconEntry* FindIcon(HICON h) {
    auto& icons = State().icons;
    auto it = icons.find(h);
    return it == icons.end() ? nullptr : &it->second;
}

}  // namespace

namespace win16::gdi {

std::optional<ISize> IconSize(HICON hicon) {
    const IconEntry* icon = FindIcon(hicon);
    if (!icon) return std::nullopt;
    return icon->image.size;
}

}  // namespace win16::gdi

extern "C" {

HICON WINAPI LoadIcon(HINSTANCE hinst, LPCSTR pszIcon) {
    if (!pszIcon) return 0;
    std::string name = ResourceNameText(pszIcon);
    // Tested before the table of loaded icons, so a failure here also refuses an icon that already
    // has a handle.
    if (core::Fails("LoadIcon", name)) return 0;
    // A null instance asks for a stock icon. The key's prefix keeps a stock id apart from a module
    // resource with the same text.
    bool stock = hinst == 0;
    // Resource names match without regard to case, as resource lookup folds it.
    std::string key = (stock ? "stock:" : "module:") + kernel::FoldCase1252(name);
    GdiState& s = State();
    if (auto it = s.loadedIcons.find(key); it != s.loadedIcons.end()) return it->second;

    std::optional<IconImage> image;
    if (stock) {
        // Must come before the cast: cutting a real string pointer to 16 bits could happen to
        // match a stock id.
        if (!IS_INTRESOURCE(pszIcon)) return 0;
        image = StockIconImage(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pszIcon)));
    } else {
        image = IconFromResources(pszIcon);
    }
    if (!image) return 0;
    return AddIcon(key, std::move(*image), stock);
}

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    // (D AND S) XOR P as a raster operation's truth table.
    constexpr uint8_t kMaskThenColour = 0x78;
    auto t = TargetOf(hdc);
    const IconEntry* icon = FindIcon(hicon);
    if (!t || !icon) return FALSE;
    const IconImage& image = icon->image;
    // Only the origin goes through the mapping; the icon keeps its own size in pixels.
    IPoint at = t->ToSurface({x, y});
    IRect area = IRect::FromSize(at.x, at.y, image.size.width, image.size.height);
    bool mono = t->surface.Monochrome();
    ForEachClipped(*t, area, [&](const IRect& piece) {
        for (int py = piece.top; py < piece.bottom; ++py) {
            const Surface& s = t->surface;
            RowWriter row(*t, py);
            // Pieces lie within `area`, so the offsets are not negative. For a 32-wide icon at
            // (10, 20), pixel (12, 21) gives from = 32 and i = 34.
            size_t from = static_cast<size_t>(py - at.y) * image.size.width;
            for (int px = piece.left; px < piece.right; ++px) {
                size_t i = from + static_cast<size_t>(px - at.x);
                // A mask of 0 drops the screen's bits and leaves the icon's colour; a full mask
                // keeps them, and black then changes nothing.
                uint32_t keep = image.transparent[i] ? kColourBits : 0;
                // (screen AND mask) XOR colour, in the screen's own bits.
                uint32_t r = RopOn(s, kMaskThenColour, image.colour[i], keep, s.Colour(px, py));
                row.Put(px, mono ? ToMonochrome(r) : r);
            }
        }
    });
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON hicon) {
    GdiState& s = State();
    auto it = s.icons.find(hicon);
    if (it == s.icons.end() || it->second.stock) return FALSE;
    s.icons.erase(it);
    // Without this, LoadIcon would go on returning the dead handle for the same name. `it` is no
    // longer valid here, hence the search by handle.
    std::erase_if(s.loadedIcons, [hicon](const auto& entry) { return entry.second == hicon; });
    // Freed last, when neither table refers to it: a reissued handle must not meet an old entry,
    // which emplace would leave in place.
    core::FreeHandle(hicon);
    return TRUE;
}

}  // extern "C"
