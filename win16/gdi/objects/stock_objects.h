#pragma once

namespace win16::gdi {

// Makes the stock brushes, pens, fonts and palette, and the default bitmap
// of memory contexts.
void CreateStockObjects();

}  // namespace win16::gdi
