// Pictures for the docs, saved under the build folder's pictures/, where
// scripts/pictures.sh copies them into docs/images/.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "win16/headless.h"

namespace korvane_test {

inline std::string PictureFolder() {
    const std::string folder = std::string(KORVANE_BINARY_DIR) + "/pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

// What a user would see of the latest presented screen: in saver mode all
// of it; otherwise only the top-level windows, over black, cropped to them
// with `margin` pixels about. A desktop shows no win16 desktop (windowed
// mode puts each window on it alone), so what the headless screen keeps
// outside the windows is never part of a picture.
inline bool SaveShownPicture(const win16::headless::Driver& driver, const std::string& name, int margin = 8) {
    const win16::ISize screen = driver.ScreenSize();
    const std::vector<win16::headless::Pixel> all = driver.ScreenPixels();
    const auto& presents = driver.Presents();
    const std::string path = PictureFolder() + "/" + name + ".png";
    if (presents.empty() || presents.back().saverMode) return win16::headless::WritePng(path, screen, all);
    const auto& windows = presents.back().windows;
    if (windows.empty()) return false;
    win16::IRect box = windows.front().rect;
    for (const auto& w : windows) {
        box.left = std::min(box.left, w.rect.left);
        box.top = std::min(box.top, w.rect.top);
        box.right = std::max(box.right, w.rect.right);
        box.bottom = std::max(box.bottom, w.rect.bottom);
    }
    box = {std::max(0, box.left - margin), std::max(0, box.top - margin), std::min(screen.width, box.right + margin),
           std::min(screen.height, box.bottom + margin)};
    std::vector<win16::headless::Pixel> part;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const bool shown = std::any_of(windows.begin(), windows.end(), [&](const auto& w) {
                return x >= w.rect.left && x < w.rect.right && y >= w.rect.top && y < w.rect.bottom;
            });
            part.push_back(shown ? all[static_cast<size_t>(y) * screen.width + x] : 0);
        }
    return win16::headless::WritePng(path, {box.right - box.left, box.bottom - box.top}, part);
}

}  // namespace korvane_test
