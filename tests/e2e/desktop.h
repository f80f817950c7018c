// A desktop for tests: a private X server (Xvfb), child processes with their
// own environment, the command-line tools a user's desktop has (xdotool,
// import, convert), and fresh folders. Everything started here is ended
// here, by its process id, when its owner goes out of scope.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

using Env = std::map<std::string, std::string>;
using namespace std::chrono_literals;

// Waits until `done` holds, looking every `step`; false when `patience`
// ran out first.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience = 10s,
                    std::chrono::milliseconds step = 10ms) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

// A fresh folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-e2e-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Make(const std::string& name) const {
        auto p = path_ / name;
        std::filesystem::create_directories(p);
        chmod(p.c_str(), 0700);
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A child process. The destructor kills and reaps it if it still runs.
class Child {
public:
    // Starts `argv` with the parent's environment, minus `unset`, plus
    // `env`. Its standard output and error go to files when named.
    static Child Start(const std::vector<std::string>& argv, const Env& env = {},
                       const std::vector<std::string>& unset = {}, const std::string& out = {},
                       const std::string& err = {}, int passFd = -1) {
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            setpgid(0, 0);   // its own group, so that nothing of it outlives the test
            for (const auto& name : unset) unsetenv(name.c_str());
            for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
            auto redirect = [](const std::string& file, int fd) {
                if (file.empty()) return;
                int f = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (f >= 0) dup2(f, fd);
            };
            redirect(out, 1);
            redirect(err, 2);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != passFd) close(fd);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        return Child(pid);
    }

    Child(Child&& o) noexcept : pid_(o.pid_), status_(o.status_) { o.pid_ = -1; }
    Child& operator=(Child&&) = delete;
    ~Child() {
        if (pid_ > 0 && !status_) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }

    // The raw wait status once the child has ended within `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        auto until = std::chrono::steady_clock::now() + timeout;
        while (!status_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                break;
            }
            if (std::chrono::steady_clock::now() >= until) break;
            std::this_thread::sleep_for(5ms);
        }
        return status_;
    }
    // The exit code, or -1 - signal for a child killed by a signal, or
    // nothing while it runs after `timeout`.
    std::optional<int> ExitCode(std::chrono::milliseconds timeout) {
        auto s = Wait(timeout);
        if (!s) return std::nullopt;
        return WIFEXITED(*s) ? WEXITSTATUS(*s) : -1 - WTERMSIG(*s);
    }
    bool Running() { return !Wait(0ms); }
    void Signal(int sig) {
        if (pid_ > 0 && !status_) kill(pid_, sig);
    }

private:
    explicit Child(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a tool to its end and returns its standard output ("" when it fails
// or outlives `timeout`).
inline std::string Run(const std::vector<std::string>& argv, const Env& env = {},
                       std::chrono::milliseconds timeout = 20s, int* exitCode = nullptr) {
    TempDir dir;
    auto out = dir.Path() / "out";
    Child child = Child::Start(argv, env, {}, out.string(), (dir.Path() / "err").string());
    auto code = child.ExitCode(timeout);
    if (exitCode) *exitCode = code.value_or(-1000);
    return code ? ReadFile(out) : std::string();
}

// A private X server, started with -noreset so that it keeps its state (and
// the pointer) when the last client leaves.
class Xvfb {
public:
    // One screen of 24 bits.
    Xvfb(int width = 1920, int height = 1080)
        : Xvfb(std::vector<std::string>{std::to_string(width) + "x" + std::to_string(height) + "x24"}) {}
    // A screen for each "WxHxDEPTH"; on display `number` when one is given
    // (the lowest free one otherwise, which another test may take next);
    // `extra`: more of the server's options.
    explicit Xvfb(const std::vector<std::string>& screens, int displayNumber = -1,
                  const std::vector<std::string>& extra = {}) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        // -retro: a stippled root, so that a window covering it shows.
        std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1])};
        if (displayNumber >= 0) argv.insert(argv.begin() + 1, ":" + std::to_string(displayNumber));
        for (size_t i = 0; i < screens.size(); ++i) argv.insert(argv.end(), {"-screen", std::to_string(i), screens[i]});
        argv.insert(argv.end(), {"-noreset", "-retro", "-nolisten", "tcp", "-ac"});
        argv.insert(argv.end(), extra.begin(), extra.end());
        server_.emplace(Child::Start(argv, {}, {}, "/dev/null", "/dev/null", fds[1]));
        close(fds[1]);
        std::string number;
        char c;
        // Xvfb writes its display number once it accepts clients.
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
    }
    ~Xvfb() {
        // SIGTERM lets the server remove its socket and lock file.
        server_->Signal(SIGTERM);
        server_->Wait(5s);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& Display() const { return display_; }
    Child& Server() { return *server_; }
    // Tools read typed text as UTF-8 whatever locale the session has.
    Env Environment() const { return {{"DISPLAY", display_}, {"LC_ALL", "C.UTF-8"}}; }

    // Tools on this display.
    std::string Tool(std::vector<std::string> argv) const { return Run(argv, Environment()); }
    void Xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        Tool(args);
    }
    // Counts of each colour on the screen, or in a part of it given as
    // ImageMagick geometry ("WxH+X+Y"), by "#RRGGBB".
    // `screen`: which X screen of the display.
    std::map<std::string, long> ColourCounts(const std::filesystem::path& folder, const std::string& crop = {},
                                             int screen = 0) const {
        auto shot = (folder / "shot.png").string();
        Tool({"import", "-display", display_ + "." + std::to_string(screen), "-window", "root", shot});
        std::vector<std::string> convert = {"/usr/bin/convert", shot};
        if (!crop.empty()) convert.insert(convert.end(), {"-crop", crop, "+repage"});
        convert.insert(convert.end(), {"-format", "%c", "histogram:info:-"});
        std::string text = Tool(convert);
        std::map<std::string, long> counts;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            auto colon = line.find(':');
            auto hash = line.find('#');
            if (colon == std::string::npos || hash == std::string::npos) continue;
            counts[line.substr(hash, 7)] += std::atol(line.substr(0, colon).c_str());
        }
        return counts;
    }
    std::pair<int, int> Pointer() const {
        std::string out = Tool({"xdotool", "getmouselocation", "--shell"});
        int x = -1, y = -1;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
            if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
        }
        return {x, y};
    }

private:
    std::optional<Child> server_;
    std::string display_;
};

inline double Share(const std::map<std::string, long>& counts, const std::string& colour) {
    long total = 0;
    for (const auto& [c, n] : counts) total += n;
    auto it = counts.find(colour);
    return total && it != counts.end() ? double(it->second) / double(total) : 0.0;
}

}  // namespace desktop
