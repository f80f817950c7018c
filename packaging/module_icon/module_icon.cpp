// Writes the saver's own icon, as its module carries it, to a PNG file for
// the desktop's icon themes: every pixel a scale × scale block, the icon's
// mask as the alpha channel.
//   korvane_module_icon <scale> <file.png>
#include <png.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "resource_ids.h"
#include "win16/gdi/icons/icon_image.h"
#include "win16/kernel/resource_file.h"
#include "win16/platform.h"

namespace korvane {
// Declared here by hand rather than through a header, so this signature has to stay the same as
// that of the definition it links with.
const win16::ModuleImage& ModuleImage();
}

namespace {

using win16::gdi::IconImage;
using win16::kernel::ResourceEntry;
using win16::kernel::ResourceId;

// The first entry matching both type and name wins. The result is a view that copies no bytes, so
// the resource data must outlive it; no match gives nullopt, which is distinct from an entry with
// empty data.
std::optional<std::span<const uint8_t>> ResourceData(const std::vector<ResourceEntry>& entries, LPCSTR type,
                                                     LPCSTR name) {
    // Either argument may be an integer packed into a pointer by MAKEINTRESOURCE, so both become
    // ResourceIds before any comparison and are not read as strings here.
    const ResourceId wantedType = win16::kernel::ResourceIdFromArgument(type);
    const ResourceId wantedName = win16::kernel::ResourceIdFromArgument(name);
    for (const ResourceEntry& entry : entries)
        if (entry.type.Matches(wantedType) && entry.name.Matches(wantedName)) return entry.data;
    return std::nullopt;
}

// The image of the group the module names ICON_SAVER that a 32 × 32 display
// would draw.
std::optional<IconImage> SaverIcon() {
    const auto entries = win16::kernel::ParseResourceFile(korvane::ModuleImage().resources);
    if (!entries) return std::nullopt;
    const auto directory = ResourceData(*entries, RT_GROUP_ICON, MAKEINTRESOURCE(ICON_SAVER));
    if (!directory) return std::nullopt;
    // A group resource holds no pixels, only a list of images; the id picked from it names the
    // RT_ICON resource that does.
    const auto id = win16::gdi::PickIconImage(*directory);
    if (!id) return std::nullopt;
    const auto bytes = ResourceData(*entries, RT_ICON, MAKEINTRESOURCE(*id));
    if (!bytes) return std::nullopt;
    return win16::gdi::DecodeIconImage(*bytes);
}

// Where the mask lets the screen through, the PNG is clear; elsewhere the
// icon's colour, opaque.
std::vector<png_byte> ScaledRgba(const IconImage& icon, int scale) {
    const int width = icon.size.width * scale, height = icon.size.height * scale;
    // Four bytes a pixel, rows without padding: a 32 × 32 icon at scale 4 gives 128 × 128 pixels,
    // 65536 bytes.
    std::vector<png_byte> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division repeats each source pixel over its block: at scale 4 and icon width
            // 32, x = 5, y = 9 reads index 2 * 32 + 1 = 65.
            const size_t from = static_cast<size_t>(y / scale) * icon.size.width + x / scale;
            png_byte* to = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const bool clear = icon.transparent[from] != 0;
            const uint32_t colour = clear ? 0 : icon.colour[from];
            // Red sits in bits 16 to 23, so 0xFF8000 is written as 255, 128, 0.
            to[0] = static_cast<png_byte>(colour >> 16);
            to[1] = static_cast<png_byte>(colour >> 8);
            to[2] = static_cast<png_byte>(colour);
            to[3] = clear ? 0 : 255;
        }
    return rgba;
}

bool WriteIcon(const char* path, const IconImage& icon, int scale) {
    const std::vector<png_byte> rgba = ScaledRgba(icon, scale);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.size.width * scale);
    image.height = static_cast<png_uint_32>(icon.size.height * scale);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that the rows are tightly packed, as ScaledRgba lays them
    // out.
    const bool written = png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 0;
    const std::string_view scaleText = argc == 3 ? argv[1] : "";
    const auto parsed = std::from_chars(scaleText.data(), scaleText.data() + scaleText.size(), scale);
    // The end-pointer test refuses trailing text such as "4x", and the lower bound keeps
    // ScaledRgba from dividing by zero.
    if (argc != 3 || parsed.ec != std::errc{} || parsed.ptr != scaleText.data() + scaleText.size() || scale < 1 ||
        scale > 16) {
        std::fprintf(stderr, "usage: korvane_module_icon <scale 1-16> <file.png>\n");
        return 2;
    }
    // The icon is decoded before the output is opened, so a failure here leaves an existing file
    // untouched.
    const auto icon = SaverIcon();
    if (!icon) {
        std::fprintf(stderr, "korvane_module_icon: the module carries no icon %d that can be read\n", ICON_SAVER);
        return 1;
    }
    if (!WriteIcon(argv[2], *icon, scale)) {
        std::fprintf(stderr, "korvane_module_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
