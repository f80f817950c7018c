/*
 * Starts korvane in environments that offer no usable display and checks how it gives up: exit
 * status 2 and a single line of error output. Each row of the table at the end supplies an
 * environment and an argument, and one test body runs them all with fresh configuration and
 * runtime folders.
 */
#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

struct NoDisplayCase {
    const char* name;
    const char* what;
    Env env;
    const char* arg;
};
// GoogleTest finds this by overload and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoAndExitsWithItsOwnStatus) {
    TempDir dir;
    Env env = GetParam().env;
    env["XDG_CONFIG_HOME"] = dir.Make("config").string();
    env["XDG_RUNTIME_DIR"] = dir.Make("run").string();
    auto err = dir.Path() / "err";
    Child korvane = Child::Start({kKorvane, GetParam().arg}, env, {"DISPLAY", "WAYLAND_DISPLAY"}, "/dev/null", err.string());
    EXPECT_EQ(korvane.ExitCode(kPatience), 2) << GetParam().what;
    std::string message = ReadFile(err);
    // Searching backwards from position 0 can match only at the very start, so text ahead of the
    // prefix fails.
    EXPECT_EQ(message.rfind("korvane: no display: ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line: " << message;
}

// The last argument turns name into part of the test name, so it must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NoDisplay,
                         ::testing::Values(NoDisplayCase{"NothingSet", "nothing set", {}, "/s"},
                                           NoDisplayCase{"NoServer", "a display no server serves", {{"DISPLAY", ":987"}}, "/s"},
                                           NoDisplayCase{"EmptyDisplayConfigure", "an empty DISPLAY, configure mode",
                                                         {{"DISPLAY", ""}}, "/c"},
                                           NoDisplayCase{"DummyDriver", "a chosen driver that shows nothing",
                                                         {{"DISPLAY", ":987"}, {"SDL_VIDEODRIVER", "dummy"}}, "/s"},
                                           NoDisplayCase{"EvdevDriver", "the dummy driver under another name",
                                                         {{"DISPLAY", ":987"}, {"SDL_VIDEODRIVER", "evdev"}}, "/s"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
