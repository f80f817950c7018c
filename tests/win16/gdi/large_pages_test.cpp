// The screen's memory in large pages: what is asked of the system for
// screens of the common sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win16/gdi/screen/large_pages.h"

namespace {

using win16::gdi::LargePageAllocator;
constexpr size_t kPage = LargePageAllocator<uint8_t>::kLargePage;

std::string ThpMode() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    auto open = line.find('['), close = line.find(']');
    return open == std::string::npos || close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// Bytes of [begin, end) that lie in mappings the kernel may back with large
// pages.
size_t EligibleBytes(uintptr_t begin, uintptr_t end) {
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    uintptr_t from = 0, to = 0;
    size_t eligible = 0;
    while (std::getline(maps, line)) {
        uintptr_t a = 0, b = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> a >> dash >> b && dash == '-') {
            from = a;
            to = b;
        } else if (line.rfind("THPeligible:", 0) == 0 && line.find('1') != std::string::npos) {
            uintptr_t lo = std::max(from, begin), hi = std::min(to, end);
            if (lo < hi) eligible += hi - lo;
        }
    }
    return eligible;
}

struct Screen {
    int width, height;
    size_t advised;   // bytes asked to be in large pages
};

// The last, partly used page is asked for only when little of it would
// lie unused: a large page counts whole once touched.
TEST(LargePages, TheScreenIsAskedForInLargePagesThatItMostlyFills) {
    if (ThpMode() != "madvise") GTEST_SKIP() << "large pages are not given on advice here";
    const Screen screens[] = {
        {1280, 1024, 0},           // 1.25 MiB: not worth a large page
        {1920, 1080, kPage},       // 1.98 MiB: one, 23 KiB unused
        {2560, 1440, kPage},       // 3.5 MiB: the second page would be a quarter unused
        {3840, 2160, 4 * kPage},   // 7.9 MiB: four, 94 KiB unused
    };
    for (const Screen& s : screens) {
        std::vector<uint8_t, LargePageAllocator<uint8_t>> pixels(size_t(s.width) * s.height, 7);
        auto at = reinterpret_cast<uintptr_t>(pixels.data());
        if (s.advised) {
            EXPECT_EQ(at % kPage, 0u) << s.width << " x " << s.height;
        }
        EXPECT_EQ(EligibleBytes(at, at + pixels.size()), std::min(s.advised, pixels.size()))
            << s.width << " x " << s.height;
        EXPECT_EQ(pixels.back(), 7);
    }
}

}  // namespace
