// Writes the saver's bitmaps, icon and sound, and their previews for the
// documentation. The output depends on nothing but this program, so the
// committed files can be checked against a fresh run.
//
//   korvane_generate_assets <asset folder> <preview folder>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bolt_art.h"
#include "crackle_sound.h"
#include "dib_files.h"
#include "png_preview.h"
#include "riff_wave.h"
#include "stock_icon_art.h"

namespace {

namespace fs = std::filesystem;
using namespace assets;

// Each pixel of a picture becomes a square of this side in its preview: a 148-pixel frame comes
// out 296 wide, the 32-pixel icon 256.
constexpr int kFramePreviewScale = 2;
constexpr int kIconPreviewScale = 8;
constexpr int kStockIconPreviewScale = 3;

// The stream is closed before it is tested, so that a failure while the last buffered bytes go out
// counts too. A failed open leaves the stream failed as well, so the one test covers both. The old
// contents are gone even when the write fails.
bool WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// Hands its argument back, so it can wrap a write inside the running total.
bool Report(bool written, const fs::path& file) {
    if (!written) std::fprintf(stderr, "korvane_generate_assets: cannot write %s\n", file.c_str());
    return written;
}

// The &= does not short-circuit: after a failure the remaining files are still tried, and one run
// names each file it could not write.
bool WriteAssets(const fs::path& assetDir, const fs::path& previewDir) {
    const FlashFrames frames = DrawFlashFrames();
    const IndexedImage icon = DrawIcon();
    // The order fixes the file numbers: strike is bounce1.bmp, flare bounce2.bmp, fade
    // bounce3.bmp.
    const IndexedImage* framesInOrder[] = {&frames.strike, &frames.flare, &frames.fade};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        const fs::path bitmap = assetDir / ("bounce" + number + ".bmp");
        const fs::path preview = previewDir / ("frame" + number + ".png");
        ok &= Report(WriteFile(bitmap, EncodeBmpFile(*framesInOrder[i])), bitmap);
        ok &= Report(WritePngPreview(preview, *framesInOrder[i], kFramePreviewScale), preview);
    }
    const fs::path iconFile = assetDir / "korvane.ico";
    const fs::path iconPreview = previewDir / "icon.png";
    ok &= Report(WriteFile(iconFile, EncodeIconFile(icon)), iconFile);
    ok &= Report(WritePngPreview(iconPreview, icon, kIconPreviewScale), iconPreview);
    // The platform's stock icons, in a folder of their own: win16 builds
    // them into itself.
    const std::vector<StockIcon> stock = DrawStockIcons();
    // The error is left unread: if the folder cannot be made, the writes into it fail and are
    // reported there. A folder that already exists is no error.
    std::error_code error;
    fs::create_directories(assetDir / "stock_icons", error);
    for (const StockIcon& s : stock) {
        const fs::path file = assetDir / "stock_icons" / (s.name + ".ico");
        ok &= Report(WriteFile(file, EncodeIconFile(s.picture, &s.mask)), file);
    }
    const fs::path sheet = previewDir / "stock_icons.png";
    ok &= Report(WritePngPreview(sheet, StockIconSheet(stock), kStockIconPreviewScale), sheet);
    const fs::path sound = assetDir / "sound.wav";
    ok &= Report(WriteFile(sound, EncodeWaveFile(SynthesiseCrackle(), kSoundSampleRate)), sound);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvane_generate_assets <asset folder> <preview folder>\n");
        return 2;
    }
    std::error_code error;
    fs::create_directories(argv[1], error);
    fs::create_directories(argv[2], error);
    // The exit status is 0 when everything was written, 1 when a file failed and 2 for a wrong
    // argument count.
    return WriteAssets(argv[1], argv[2]) ? 0 : 1;
}
