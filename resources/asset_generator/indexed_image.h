// A picture of palette indices, row 0 at the top.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// Keeps one byte per pixel, row after row, all starting at index 0.
class IndexedImage {
public:
    IndexedImage(int width, int height) : width_(width), height_(height), pixels_(width * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Unchecked: the caller must stay inside the picture, with contains() where in doubt.
    uint8_t at(int x, int y) const { return pixels_[y * width_ + x]; }
    void set(int x, int y, uint8_t index) {
        // Pixels outside are dropped, so strokes may run off the edge.
        if (contains(x, y)) pixels_[y * width_ + x] = index;
    }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace assets
