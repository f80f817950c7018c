// Running the saver module headless: options, control.ini, and the clock of
// the frame timer.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "test_support/module_support/module_image.h"
#include "win16/headless.h"

namespace korvane_test {

// The frame timer runs at the platform's shortest period.
inline constexpr uint32_t kTickMs = 55;
inline constexpr int kFrameSize = 148;

// Calendar seconds whose low 16 bits are `seed`, the value the animation
// seeds its generator with.
inline int64_t CalendarWithSeed(uint16_t seed) { return int64_t(25940) * 65536 + seed; }

inline win16::headless::Options ScreenOptions(int width, int height, int64_t calendar = CalendarWithSeed(1)) {
    win16::headless::Options options;
    options.screen = {width, height};
    options.calendarStart = calendar;
    return options;
}

// The platform brought up on the test's own thread around `image`, without
// running WinMain.
inline std::unique_ptr<win16::headless::Driver> StartDirect(const win16::ModuleImage& image = korvane::ModuleImage()) {
    win16::headless::Options options;
    options.direct = true;
    auto driver = std::make_unique<win16::headless::Driver>(options);
    driver->StartDirect(image);
    return driver;
}

inline std::string ControlIniPath(const win16::headless::Driver& driver) {
    return driver.WindowsDirectory() + "/control.ini";
}

inline void WriteControlIni(const win16::headless::Driver& driver, const std::string& text) {
    std::ofstream(ControlIniPath(driver), std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadControlIni(const win16::headless::Driver& driver) {
    std::ifstream in(ControlIniPath(driver), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a run holds once it has ended: nothing. (The window class is the
// platform's to drop when the task ends.)
inline void ExpectAllReleased(const win16::Accounting& held) {
    EXPECT_EQ(held.windows, 0);
    EXPECT_EQ(held.gdiObjects, 0);
    EXPECT_EQ(held.deviceContexts, 0);
    EXPECT_EQ(held.procInstances, 0);
    EXPECT_EQ(held.timers, 0);
    EXPECT_EQ(held.lockedResources, 0);
    EXPECT_EQ(held.hooks, 0);
    EXPECT_FALSE(held.soundPlaying);
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

inline bool AllBlack(const std::vector<uint32_t>& pixels) {
    for (uint32_t p : pixels)
        if (p != 0) return false;
    return true;
}

}  // namespace korvane_test
