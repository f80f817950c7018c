// What the host program answers itself, before any module runs, with no
// display to be had: its usage and its version on stdout with status 0 and
// nothing written anywhere; lines it cannot use, and a watcher with no X
// server, one line on stderr and status 2.
#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct HostCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;   // what stdout starts with ("" for nothing)
    const char* err;   // what the one line on stderr holds ("" for nothing)
};
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class HostOptions : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostOptions, AnsweredWithoutADisplayWritingNothing) {
    TempDir dir;
    const HostCase& c = GetParam();
    Env env{{"XDG_CONFIG_HOME", dir.Make("config").string()},
            {"XDG_RUNTIME_DIR", dir.Make("run").string()},
            {"HOME", dir.Make("home").string()}};
    std::vector<std::string> argv{kKorvane};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Child korvane = Child::Start(argv, env, {"DISPLAY", "WAYLAND_DISPLAY"}, (dir.Path() / "out").string(),
                                 (dir.Path() / "err").string());
    EXPECT_EQ(korvane.ExitCode(kPatience), c.status);
    const std::string out = ReadFile(dir.Path() / "out"), err = ReadFile(dir.Path() / "err");
    if (*c.out)
        EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    else
        EXPECT_EQ(out, "");
    if (*c.err) {
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
    } else {
        EXPECT_EQ(err, "");
    }
    for (const char* folder : {"config", "run", "home"})
        EXPECT_TRUE(fs::is_empty(dir.Path() / folder)) << folder << " was written to";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptions,
    ::testing::Values(HostCase{"Help", {"--help"}, 0, "usage: korvane", ""},
                      HostCase{"Version", {"--version"}, 0, "korvane " KORVANE_VERSION "\n", ""},
                      HostCase{"HelpWithMore", {"--help", "/s"}, 2, "", "--help takes nothing after it"},
                      HostCase{"WatchWithoutAServer", {"--watch"}, 2, "", "--watch: cannot open display"},
                      HostCase{"HackWithoutADisplay", {"-root"}, 2, "", "no display"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
