// Making device bitmaps: CreateBitmap and CreateCompatibleBitmap.
#include <cstring>

#include "win16/core/core.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"

using namespace win16::gdi;

namespace {

// Monochrome bits as the platform lays them out: rows of whole 16-bit
// words, top row first, the leftmost pixel in the high bit, 1 for white.
void ReadMonochromeBits(BitmapBits& s, const uint8_t* bits) {
    size_t rowBytes = static_cast<size_t>(s.size.width + 15) / 16 * 2;
    for (int y = 0; y < s.size.height; ++y) {
        const uint8_t* in = bits + rowBytes * static_cast<size_t>(y);
        for (int x = 0; x < s.size.width; ++x) s.At(x, y) = (in[x >> 3] >> (7 - (x & 7))) & 1 ? kWhite : kBlack;
    }
}

// Colour bits in our device format: one 0x00RRGGBB value per pixel.
void ReadColourBits(BitmapBits& s, const uint8_t* bits) {
    std::memcpy(s.pixels.data(), bits, s.pixels.size() * sizeof(uint32_t));
    for (auto& p : s.pixels) p &= kColourBits;
}

HBITMAP AddBitmap(BitmapBits s) { return AddObject(GdiObject{BitmapObject{std::move(s)}}); }

}  // namespace

extern "C" {

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT cbPlanes, UINT cbBits, const void FAR* lpvBits) {
    if (cbPlanes != 1 || (cbBits != 1 && cbBits != 32)) return 0;
    if (!AcceptableSurfaceSize(nWidth, nHeight)) return 0;
    if (win16::core::Fails("CreateBitmap")) return 0;
    BitmapBits s({nWidth, nHeight}, kBlack, cbBits == 1);
    if (lpvBits) {
        const auto* bits = static_cast<const uint8_t*>(lpvBits);
        if (s.monochrome)
            ReadMonochromeBits(s, bits);
        else
            ReadColourBits(s, bits);
    }
    return AddBitmap(std::move(s));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
    const DeviceContext* dc = FindDc(hdc);
    if (!dc || !AcceptableSurfaceSize(nWidth, nHeight)) return 0;
    if (win16::core::Fails("CreateCompatibleBitmap")) return 0;
    // Compatible with a memory context means like the bitmap in it, so a
    // fresh memory context (with its monochrome default) gives monochrome.
    bool mono = false;
    if (!dc->display)
        if (const auto* current = FindObjectAs<BitmapObject>(dc->now.bitmap)) mono = current->bits.monochrome;
    return AddBitmap(BitmapBits({nWidth, nHeight}, kBlack, mono));
}

}  // extern "C"
