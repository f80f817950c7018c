// What the saver loads to start: a run that draws no text never maps the
// text libraries, which are loaded when a face is first looked for.
#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

TEST_F(SaverSession, TheSaverDrawingNoTextLeavesTheTextLibrariesUnloaded) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    std::this_thread::sleep_for(300ms);
    std::string maps = ReadFile("/proc/" + std::to_string(saver.Pid()) + "/maps");
    ASSERT_NE(maps.find("libX11"), std::string::npos) << "the map of a running saver";
    EXPECT_EQ(maps.find("libfreetype"), std::string::npos);
    EXPECT_EQ(maps.find("libfontconfig"), std::string::npos);
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0);
}

}  // namespace
}  // namespace e2e
