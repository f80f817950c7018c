// The platform's own stock icons, drawn for a sixteen-colour screen: the
// stop sign, and the round badges of the exclamation, question and
// information marks, and a plain application window.
#pragma once

#include <string>
#include <vector>

#include "indexed_image.h"

namespace assets {

struct StockIcon {
    std::string name;        // the file's name without ".ico"
    IndexedImage picture;    // transparent pixels are black
    IndexedImage mask;       // 1 where the screen shows through
};

inline constexpr int kStockIconSide = 32;

std::vector<StockIcon> DrawStockIcons();

// The icons side by side on the message box's white, for the docs.
IndexedImage StockIconSheet(const std::vector<StockIcon>& icons);

}  // namespace assets
