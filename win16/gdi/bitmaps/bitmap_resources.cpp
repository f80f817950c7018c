// LoadBitmap: a DIB among the module's resources becomes a device bitmap.
#include <string>

#include "win16/core/core.h"
#include "win16/gdi/bitmaps/dib.h"
#include "win16/gdi/bitmaps/resource_names.h"
#include "win16/gdi/gdi_state.h"
#include "win16/kernel/kernel.h"

using namespace win16::gdi;

extern "C" HBITMAP WINAPI LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap) {
    if (!lpszBitmap) return 0;
    if (win16::core::Fails("LoadBitmap", ResourceNameText(lpszBitmap))) return 0;
    // The platform's own bitmaps (hinst null) are not provided.
    if (hinst == 0) return 0;
    auto bytes = win16::kernel::ResourceBytes(RT_BITMAP, lpszBitmap);
    if (!bytes) return 0;
    auto dib = DecodeDib(*bytes);
    if (!dib) return 0;
    BitmapBits s;
    s.size = dib->size;
    s.pixels = std::move(dib->pixels);
    return AddObject(GdiObject{BitmapObject{std::move(s)}});
}
