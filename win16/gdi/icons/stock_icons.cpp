// Our own stock icons: the stop sign, the exclamation, question and
// information badges and a plain application window, drawn by the asset
// generator and built in as .ico files.
#include <span>

#include "stock_icon_files.h"
#include "win16/gdi/icons/icon_image.h"
#include "windows.h"

namespace win16::gdi {
namespace {

// An .ico file's one image: past the 6-byte header and its 16-byte entry.
constexpr size_t kIconDirectorySize = 6 + 16;

std::optional<IconImage> FromIconFile(std::span<const uint8_t> file) {
    if (file.size() <= kIconDirectorySize) return std::nullopt;
    return DecodeIconImage(file.subspan(kIconDirectorySize));
}

}  // namespace

std::optional<IconImage> StockIconImage(uint16_t id) {
    auto is = [id](LPCSTR stock) { return id == static_cast<uint16_t>(reinterpret_cast<uintptr_t>(stock)); };
    if (is(IDI_HAND)) return FromIconFile(kStockIcon_stop);
    if (is(IDI_EXCLAMATION)) return FromIconFile(kStockIcon_exclamation);
    if (is(IDI_QUESTION)) return FromIconFile(kStockIcon_question);
    if (is(IDI_ASTERISK)) return FromIconFile(kStockIcon_information);
    if (is(IDI_APPLICATION)) return FromIconFile(kStockIcon_application);
    return std::nullopt;
}

}  // namespace win16::gdi
