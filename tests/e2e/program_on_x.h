// A test program of the suite's own on a private X server (the desktop backend
// showing its windows natively), with a fresh configuration; it prints its
// outcome to a file when it ends by itself.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "test_support/e2e/desktop.h"

namespace desktop {

class ProgramOnX : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kPatience{10};

    void StartProgram(const char* path) {
        Env env = x.Environment();
        env["XDG_CONFIG_HOME"] = dir.Make("config").string();
        env["XDG_RUNTIME_DIR"] = dir.Make("run").string();
        env["SDL_AUDIODRIVER"] = "dummy";
        program.emplace(Child::Start({path}, env, {}, Out().string(), Err().string()));
    }

    std::filesystem::path Out() const { return dir.Path() / "out"; }
    std::filesystem::path Err() const { return dir.Path() / "err"; }

    // What the program printed once it ended by itself, with status 0.
    std::string Outcome() {
        std::optional<int> code = program->ExitCode(kPatience);
        EXPECT_EQ(code, 0) << ReadFile(Err());
        return ReadFile(Out());
    }

    TempDir dir;
    Xvfb x{640, 480};
    std::optional<Child> program;
};

}  // namespace desktop
