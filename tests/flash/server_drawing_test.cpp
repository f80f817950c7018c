// The saver drawn by the display itself (its fills and copies sent as
// requests) shows, tick after tick, exactly what the saver drawn on the
// client shows: the animation alone, and with the password prompt and its
// message over it and gone again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_support/module_support/frames.h"
#include "test_support/module_support/saver_driver.h"
#include "windows.h"

namespace {

using korvane_test::CalendarWithSeed;
using korvane_test::FirstDifference;
using korvane_test::kTickMs;
using korvane_test::ScreenOptions;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// What the display showed after each step of one run, and what the display
// drew itself.
struct SaverRun {
    std::vector<std::vector<uint32_t>> shown;
    int64_t serverPixels = 0;
    bool clientStayedBlack = true;   // the client's own screen was never drawn into
    // Wherever the client's screen holds anything but black, the display
    // shows the same (what it sends again when the display loses a part).
    bool clientTrueWhereInk = true;
    int forgotten = 0;
};

// A script step: what the user does before the tick, if anything.
using Step = std::function<void(Driver&, int step)>;

SaverRun RunHere(win16::headless::Options options, bool serverDrawing, int steps, const std::string& ini,
                 const Step& act) {
    options.serverDrawing = serverDrawing;
    SaverRun run;
    {
        Driver driver(options);
        if (!ini.empty()) WriteControlIni(driver, ini);
        driver.WarpCursor({100, 100});
        driver.Start(korvane::ModuleImage(), "/s");
        EXPECT_FALSE(driver.Finished());
        for (int step = 0; step < steps && !driver.Finished(); ++step) {
            if (act) act(driver, step);
            if (step % 7 == 6) driver.AdvanceCalendar(1);
            driver.Advance(kTickMs);
            run.shown.push_back(driver.ScreenPixels());
            const std::vector<uint32_t> client = driver.FramebufferPixels();
            if (run.clientStayedBlack && !korvane_test::AllBlack(client)) run.clientStayedBlack = false;
            for (size_t p = 0; p < client.size(); ++p)
                if (client[p] != 0 && client[p] != run.shown.back()[p]) run.clientTrueWhereInk = false;
        }
        run.serverPixels = driver.Backend().ServerPixels();
        driver.KeyPress(VK_ESCAPE);
        driver.Advance(2000);
        run.forgotten = driver.Backend().ForgottenBitmaps();
    }
    return run;
}

// The module's globals outlive a run: each run starts it fresh in a process
// of its own, and hands back what it saw through a file.
SaverRun RunSaver(const win16::headless::Options& options, bool serverDrawing, int steps, const std::string& ini,
                  const Step& act) {
    const std::string path = ::testing::TempDir() + "server_drawing_run_" + std::to_string(getpid());
    pid_t child = fork();
    if (child == 0) {
        SaverRun run = RunHere(options, serverDrawing, steps, ini, act);
        std::ofstream out(path, std::ios::binary);
        int64_t head[5] = {int64_t(run.shown.size()), run.serverPixels, run.clientStayedBlack, run.forgotten,
                           run.clientTrueWhereInk};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        for (const auto& s : run.shown) {
            int64_t n = int64_t(s.size());
            out.write(reinterpret_cast<const char*>(&n), sizeof n);
            out.write(reinterpret_cast<const char*>(s.data()), std::streamsize(n * 4));
        }
        out.close();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed";
    SaverRun run;
    std::ifstream in(path, std::ios::binary);
    int64_t head[5] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    run.serverPixels = head[1];
    run.clientStayedBlack = head[2] != 0;
    run.forgotten = static_cast<int>(head[3]);
    run.clientTrueWhereInk = head[4] != 0;
    for (int64_t i = 0; i < head[0] && in; ++i) {
        int64_t n = 0;
        in.read(reinterpret_cast<char*>(&n), sizeof n);
        run.shown.emplace_back(size_t(n));
        in.read(reinterpret_cast<char*>(run.shown.back().data()), std::streamsize(n * 4));
    }
    std::remove(path.c_str());
    return run;
}

// Pixels that differ from one step to the next: what any display must be
// sent at the least.
int64_t ChangedPixels(const SaverRun& run) {
    int64_t changed = 0;
    for (size_t i = 0; i < run.shown.size(); ++i)
        for (size_t p = 0; p < run.shown[i].size(); ++p)
            changed += run.shown[i][p] != (i == 0 ? 0u : run.shown[i - 1][p]);
    return changed;
}

void ExpectSameSteps(const SaverRun& client, const SaverRun& server, int width) {
    ASSERT_EQ(client.shown.size(), server.shown.size());
    for (size_t i = 0; i < client.shown.size(); ++i)
        ASSERT_EQ(FirstDifference(server.shown[i], client.shown[i], width), "") << "after step " << i;
}

struct Screen {
    int width, height;
    uint16_t seed;
};

TEST(ServerDrawing, TheAnimationShowsWhatTheClientWouldHaveDrawn) {
    const Screen screens[] = {{640, 480, 7}, {1024, 768, 31}, {333, 257, 2}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        const auto options = ScreenOptions(s.width, s.height, CalendarWithSeed(s.seed));
        SaverRun client = RunSaver(options, false, 60, "", {});
        SaverRun server = RunSaver(options, true, 60, "", {});
        ExpectSameSteps(client, server, s.width);
        EXPECT_EQ(client.serverPixels, 0);
        EXPECT_GT(server.serverPixels, 0) << "the display drew";
        EXPECT_TRUE(server.clientStayedBlack) << "nothing of the animation drawn on the client";
        // Black over black is not sent: the display draws each frame it is
        // sent, and at most as much black again to take it away.
        const int64_t frames = int64_t(server.shown.size()) * 3 * korvane_test::kFrameSize * korvane_test::kFrameSize;
        EXPECT_LE(server.serverPixels, 2 * frames) << ChangedPixels(client) << " pixels changed";
        EXPECT_GT(server.forgotten, 0) << "the frames let go as the saver ends";
    }
}

TEST(ServerDrawing, ThePromptAndItsMessageOverTheAnimationAndGoneAgain) {
    // A protected saver: a key opens the prompt over the running animation,
    // a wrong password brings a message over both; once it is dismissed the
    // prompt goes with it and the animation has the whole screen again, and
    // another key brings the prompt back over what the display drew.
    const std::string ini = "[ScreenSaver.Zadivor]\nPWProtected=1\nSound=0\n[ScreenSaver]\nPassword=*(C\n";
    const Step user = [](Driver& driver, int step) {
        if (step == 5) driver.KeyPress(VK_SPACE);
        if (step == 12) {
            driver.Type("wrong");
            driver.KeyPress(VK_RETURN);
        }
        if (step == 40) driver.KeyPress(VK_RETURN);   // the message and the prompt go
        if (step == 45) driver.KeyPress(VK_ESCAPE);   // the prompt again
    };
    const auto options = ScreenOptions(640, 480, CalendarWithSeed(5));
    SaverRun client = RunSaver(options, false, 70, ini, user);
    SaverRun server = RunSaver(options, true, 70, ini, user);
    ExpectSameSteps(client, server, 640);
    EXPECT_FALSE(server.clientStayedBlack) << "the dialogs are drawn on the client";
    EXPECT_TRUE(server.clientTrueWhereInk) << "what the prompt left behind was taken away on the client too";
    EXPECT_GT(server.serverPixels, 0);
}

}  // namespace
