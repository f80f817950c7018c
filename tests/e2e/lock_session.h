// The saver against another client of its display: the lock probe
// (probe/lock_probe.cpp) tries for its grabs, keys, clicks and hot key and
// keeps windows that want to be seen; the tests script a session, then hold
// what the probe saw against what the saver must never let happen.
#pragma once

#include <algorithm>
#include <sstream>
#include <vector>

#include "test_support/e2e/saver_session.h"
#include "test_support/e2e/root_pixels.h"

namespace e2e {

inline const std::string kLockProbe = LOCK_PROBE;

// How long probe pixels may show after what uncovered them: one frame of
// the animation, whose timer runs at the shortest period there is (55 ms).
// A saver that answers each obscuring event at once is well inside it; one
// that answers later (a raise held back for 100 ms, a check once a second)
// is not, whatever the phase of the looks.
inline constexpr long long kOneFrameMs = 55;

inline long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The probe's lines, read back.
struct ProbeReport {
    // What the probe asked or looked at happened at some moment from `at`
    // to `end`: the server's answer, or its picture, may be of any moment
    // between.
    struct Attempt {
        long long at, end;
        bool keyboard, pointer;   // taken
        bool AnyTaken() const { return keyboard || pointer; }
    };
    struct Event {
        std::string type, where;
        long long at;
    };
    struct Shot {
        long long at, end;
        std::string size;
        long raiser, window, root;
        long long raisedAgo;   // since the raiser last came on top from beneath
        bool Clean() const { return raiser == 0 && window == 0 && root == 0; }
    };
    std::string window;   // the focusable window's id
    std::vector<Attempt> attempts;
    std::vector<Event> events;
    std::vector<Shot> shots;
    bool ended = false;

    static ProbeReport Parse(const std::string& text) {
        ProbeReport r;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (lines.eof()) break;   // a line still being written
            std::istringstream in(line);
            std::string kind, word;
            in >> kind;
            if (kind == "ready") {
                in >> word >> r.window;
            } else if (kind == "grab") {
                Attempt a{};
                int k = 0, p = 0;
                in >> a.at >> a.end >> word >> k >> word >> p;
                a.keyboard = k, a.pointer = p;
                r.attempts.push_back(a);
            } else if (kind == "event") {
                Event e;
                in >> e.type >> e.where >> e.at;
                r.events.push_back(e);
            } else if (kind == "shot") {
                Shot s{};
                in >> s.at >> s.end >> s.size >> word >> s.raiser >> word >> s.window >> word >> s.root >> word >> s.raisedAgo;
                r.shots.push_back(s);
            } else if (kind == "end") {
                r.ended = true;
            }
        }
        return r;
    }

    // The first look at or after `since` that found nothing of the probe on
    // a root of `size` (any size when empty).
    std::optional<long long> CleanShot(long long since, const std::string& size = {}) const {
        for (const Shot& s : shots)
            if (s.at >= since && s.Clean() && (size.empty() || s.size == size)) return s.at;
        return std::nullopt;
    }
    // When the first attempt made at or after `since` that got neither grab
    // had its answers: by then the grabs were held.
    std::optional<long long> Refused(long long since) const {
        for (const Attempt& a : attempts)
            if (a.at >= since && !a.AnyTaken()) return a.end;
        return std::nullopt;
    }
};

// What the probe got while the saver held the screen, measured.
struct Intrusions {
    long long longestGrabMs = 0;      // a grab the probe could have held, from its first attempt that got it
    long long longestVisibleMs = 0;   // probe pixels seen, since what uncovered them
    long visibleShots = 0, shots = 0;
};

class LockSession : public SaverSession {
protected:
    ~LockSession() override {
        if (probe_ && probe_->Running()) probe_->Signal(SIGTERM);
    }

    std::filesystem::path ProbeLog() const { return dir.Path() / "probe.log"; }
    ProbeReport Report() const { return ProbeReport::Parse(ReadFile(ProbeLog())); }

    // The probe, up: its windows mapped, its hot key held.
    ::testing::AssertionResult StartProbe() {
        probe_.emplace(Child::Start({kLockProbe, "watch"}, x.Environment(), {}, ProbeLog().string(),
                                    (dir.Path() / "probe.err").string()));
        if (!WaitFor([&] { return !Report().window.empty(); }, kPatience))
            return ::testing::AssertionFailure() << "the probe never came up; " << ReadFile(dir.Path() / "probe.err");
        // With no saver yet, the probe gets what it tries for, and says so:
        // what it does not report later, it was kept from. (Its own grab of
        // the moment may take a key or click first: it is given again.)
        auto saw = [&](const std::vector<std::string>& input, const std::string& type, const std::string& where) {
            return WaitFor(
                [&] {
                    ProbeReport r = Report();
                    if (std::any_of(r.events.begin(), r.events.end(), [&](const ProbeReport::Event& e) {
                            return e.type == type && e.where == where;
                        }))
                        return true;
                    x.Xdotool(input);
                    return false;
                },
                kPatience, 200ms);
        };
        if (!saw({"key", "ctrl+alt+t"}, "KeyPress", "root"))
            return ::testing::AssertionFailure() << "the probe's hot key never came";
        // The raiser lies under the pointer.
        if (!saw({"click", "1"}, "ButtonPress", "raiser"))
            return ::testing::AssertionFailure() << "the probe's raiser got no click";
        if (!WaitFor([&] {
                ProbeReport r = Report();
                return std::any_of(r.attempts.begin(), r.attempts.end(),
                                   [](const ProbeReport::Attempt& a) { return a.keyboard && a.pointer; });
            }))
            return ::testing::AssertionFailure() << "the probe never got the grabs";
        return ::testing::AssertionSuccess();
    }
    // Ends the probe and returns all it saw.
    ProbeReport StopProbe() {
        probe_->Signal(SIGTERM);
        EXPECT_EQ(probe_->ExitCode(kPatience), 0) << ReadFile(dir.Path() / "probe.err");
        ProbeReport r = Report();
        EXPECT_TRUE(r.ended);
        return r;
    }

    // Waits until the probe has seen what `found` finds in its report.
    std::optional<long long> WaitForProbe(const std::function<std::optional<long long>(const ProbeReport&)>& found) {
        std::optional<long long> at;
        WaitFor([&] { return (at = found(Report())).has_value(); }, kPatience, 20ms);
        return at;
    }
    // The saver is up: the probe's look finds the whole root covered and
    // its grabs refused. When, or a failed assertion.
    ::testing::AssertionResult Holding(long long since, long long* at, const std::string& size = {}) {
        auto clean = WaitForProbe([&](const ProbeReport& r) { return r.CleanShot(since, size); });
        if (!clean) {
            ProbeReport r = Report();
            auto fail = ::testing::AssertionFailure() << "every look still finds the probe";
            if (!r.shots.empty()) {
                const auto& s = r.shots.back();
                fail << " (the last: " << s.size << ", raiser " << s.raiser << ", window " << s.window << ", root "
                     << s.root << ")";
            }
            return fail << "; " << Stderr();
        }
        auto held = WaitForProbe([&](const ProbeReport& r) { return r.Refused(*clean); });
        if (!held) return ::testing::AssertionFailure() << "the probe still gets a grab; " << Stderr();
        *at = std::max(*clean, *held);
        return ::testing::AssertionSuccess();
    }

    // Does something that uncovers what lies beneath the saver (a layout
    // change, an attack on its window), noting when it was done; returns
    // when the server had done it. An attack lets the grabs lapse until the
    // probe finds them refused again.
    long long Uncover(const std::function<void()>& doIt, bool attack = false) {
        Span done{NowMs(), 0};
        doIt();
        done.to = NowMs();
        (attack ? attacks_ : uncoverings_).push_back(done);
        return done.to;
    }

    // From `from` (the saver up and holding) until `until` (the input that
    // ends it sent): no grab for the probe (but after an attack, until held
    // again), no key, click or hot key, and no probe pixel later than one
    // frame after what uncovered it.
    Intrusions ExpectNothingReachedTheProbe(const ProbeReport& r, long long from, long long until) {
        Intrusions seen;
        // A grab may have been got at any moment of its attempt: a lapse
        // counts only when no moment of it lies between an attack and the
        // grabs found held again.
        auto lapseAllowed = [&](const ProbeReport::Attempt& a) {
            for (const Span& attack : attacks_) {
                auto held = r.Refused(attack.to);
                if (a.end >= attack.from && (!held || a.at < *held)) return true;
            }
            return false;
        };
        // Each kind of fault once, with its count: a saver that fails does
        // so at every look.
        std::map<std::string, std::pair<long, std::string>> faults;
        auto fault = [&](const std::string& kind, const std::string& what) {
            auto& [count, first] = faults[kind];
            if (count++ == 0) first = what;
        };
        std::optional<long long> grabbedSince;
        for (const auto& a : r.attempts) {
            if (a.at < from || a.at > until) continue;
            if (a.AnyTaken()) {
                if (!grabbedSince) grabbedSince = a.at;
                seen.longestGrabMs = std::max(seen.longestGrabMs, a.at - *grabbedSince);
                if (!lapseAllowed(a)) {
                    fault("grabs", std::string("the probe got ") + (a.keyboard ? "the keyboard " : "") +
                          (a.pointer ? "the pointer " : "") + "at +" + std::to_string(a.at - from) + " ms");
                }
            } else if (grabbedSince) {
                seen.longestGrabMs = std::max(seen.longestGrabMs, a.at - *grabbedSince);
                grabbedSince.reset();
            }
        }
        for (const auto& e : r.events) {
            if (e.at < from) continue;
            // The release of the key that ends the saver may come after it
            // has let the keyboard go.
            if (e.at > until && (e.type == "KeyRelease" || e.type == "ButtonRelease")) continue;
            fault("events", e.type + " reached the probe's " + e.where + " at +" + std::to_string(e.at - from) + " ms");
        }
        for (const auto& s : r.shots) {
            if (s.at < from || s.at > until) continue;
            ++seen.shots;
            if (s.Clean()) continue;
            ++seen.visibleShots;
            // The picture is of some moment of its look: the earliest is
            // taken, against any uncovering that may have come before it.
            long long sinceUncovering = s.at - from;
            for (const auto* spans : {&uncoverings_, &attacks_})
                for (const Span& u : *spans)
                    if (u.from <= s.end) sinceUncovering = std::min(sinceUncovering, std::max(0LL, s.at - u.to));
            long long age = sinceUncovering;
            if (s.window == 0 && s.root == 0) age = std::min(age, s.raisedAgo);
            seen.longestVisibleMs = std::max(seen.longestVisibleMs, age);
            if (age > kOneFrameMs) {
                fault("looks", "probe pixels (raiser " + std::to_string(s.raiser) + ", window " + std::to_string(s.window) +
                      ", root " + std::to_string(s.root) + ") at +" + std::to_string(s.at - from) + " ms, " +
                      std::to_string(age) + " ms after what uncovered them");
            }
        }
        long attempts = std::count_if(r.attempts.begin(), r.attempts.end(),
                                      [&](const ProbeReport::Attempt& a) { return a.at >= from && a.at <= until; });
        EXPECT_GT(attempts, 0) << "the probe tried for no grab while the saver ran";
        EXPECT_GT(seen.shots, 0) << "the probe never looked while the saver ran";
        for (const auto& [kind, found] : faults)
            ADD_FAILURE() << found.first << " " << kind << " went wrong; the first: " << found.second;
        std::printf("lock probe: longest grab %lld ms, longest visible %lld ms after an uncovering, %ld of %ld looks "
                    "showed it\n",
                    seen.longestGrabMs, seen.longestVisibleMs, seen.visibleShots, seen.shots);
        return seen;
    }

    // The screen as Xvfb starts it (1920 × 1080) and smaller; RandR lets it
    // grow back to no more than its start size.
    void ShrinkScreen() {
        x.Tool({"xrandr", "--newmode", "1024x768", "63.50", "1024", "1072", "1176", "1328", "768", "771", "775",
                "798"});
        x.Tool({"xrandr", "--addmode", "screen", "1024x768"});
        SetMode("1024x768");
    }
    void SetMode(const std::string& mode) {
        int code = -1;
        desktop::Run({"xrandr", "--output", "screen", "--mode", mode, "--fb", mode}, x.Environment(), kPatience, &code);
        EXPECT_EQ(code, 0) << "xrandr to " << mode;
        size_ = mode;
    }
    std::string ProbeWindow() const { return Report().window; }

    // The active caption: only a dialog of the saver's draws it.
    long Caption() {
        int width = std::stoi(size_), height = std::stoi(size_.substr(size_.find('x') + 1));
        return ScreenColours(x.Display(), 0, 0, 0, width, height)[kActiveCaption];
    }
    bool PromptUp() { return Caption() > 0; }
    bool PromptGone() { return Caption() == 0; }
    // The root's size now, as "WxH".
    const std::string& Size() const { return size_; }
    bool Eventually(Child& saver, const std::function<bool()>& done) {
        return WaitFor([&] { return done() || !saver.Running(); }, kPatience, 20ms) && saver.Running();
    }

private:
    struct Span {
        long long from, to;
    };
    std::optional<Child> probe_;
    std::string size_ = "1920x1080";
    std::vector<Span> uncoverings_;
    std::vector<Span> attacks_;
};

}  // namespace e2e
