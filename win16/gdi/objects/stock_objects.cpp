// The stock objects: made once when the platform starts, shared by every
// context, never deleted and never counted against the task.
#include "win16/gdi/objects/stock_objects.h"

#include <cstring>

#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"

namespace win16::gdi {
namespace {

HGDIOBJ AddStock(auto data) { return AddObject(GdiObject{std::move(data), true}); }

FontObject Font(const char* face, int height, int weight, BYTE pitchAndFamily) {
    FontObject f;
    f.font.lfHeight = static_cast<SHORT>(height);
    f.font.lfWeight = static_cast<SHORT>(weight);
    f.font.lfCharSet = ANSI_CHARSET;
    f.font.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(f.font.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

constexpr BYTE kFixedPitch = 1;
constexpr BYTE kVariablePitch = 2;

}  // namespace

void CreateStockObjects() {
    auto& stock = State().stock;
    stock[WHITE_BRUSH] = AddStock(BrushObject{BS_SOLID, RGB(255, 255, 255)});
    stock[LTGRAY_BRUSH] = AddStock(BrushObject{BS_SOLID, RGB(192, 192, 192)});
    stock[GRAY_BRUSH] = AddStock(BrushObject{BS_SOLID, RGB(128, 128, 128)});
    stock[DKGRAY_BRUSH] = AddStock(BrushObject{BS_SOLID, RGB(64, 64, 64)});
    stock[BLACK_BRUSH] = AddStock(BrushObject{BS_SOLID, RGB(0, 0, 0)});
    stock[NULL_BRUSH] = AddStock(BrushObject{BS_NULL, 0});
    stock[WHITE_PEN] = AddStock(PenObject{PS_SOLID, 0, RGB(255, 255, 255)});
    stock[BLACK_PEN] = AddStock(PenObject{PS_SOLID, 0, RGB(0, 0, 0)});
    stock[NULL_PEN] = AddStock(PenObject{PS_NULL, 0, 0});
    stock[OEM_FIXED_FONT] = AddStock(Font("Terminal", 12, FW_NORMAL, kFixedPitch));
    stock[ANSI_FIXED_FONT] = AddStock(Font("Courier", 13, FW_NORMAL, kFixedPitch));
    // The dialog sans font is 8 points (11 pixels of character height) in
    // the text renderer's one sans family. The system font is its bold
    // weight in the VGA system font's 16-pixel cell (a 13-pixel em), whose
    // wider letters captions and menus were set in.
    stock[ANSI_VAR_FONT] = AddStock(Font("Helv", -11, FW_NORMAL, kVariablePitch));
    stock[SYSTEM_FONT] = AddStock(Font("System", 16, FW_BOLD, kVariablePitch));
    stock[DEVICE_DEFAULT_FONT] = AddStock(Font("System", 16, FW_BOLD, kVariablePitch));
    stock[DEFAULT_PALETTE] = AddStock(PaletteObject{});
    stock[SYSTEM_FIXED_FONT] = AddStock(Font("Fixedsys", 15, FW_NORMAL, kFixedPitch));
    State().defaultBitmap = AddStock(BitmapObject{BitmapBits({1, 1}, kBlack, true)});
}

}  // namespace win16::gdi

extern "C" HGDIOBJ WINAPI GetStockObject(int fnObject) {
    using namespace win16::gdi;
    if (fnObject < 0 || fnObject >= kStockObjectCount) return 0;
    return State().stock[static_cast<size_t>(fnObject)];
}
