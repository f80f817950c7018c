// Writers in other processes: one killed in the middle of its writes, and
// two writing at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "profile_fixture.h"
#include "windows.h"

namespace {

using namespace profile_test;

class ProfileWriters : public ProfileFolder {
protected:
    // Returns the child's exit status, or -1 if waitpid fails or a signal ended the child. A
    // killed writer is therefore expected to give -1.
    static int Wait(pid_t child) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ProfileWriters, KilledWriterLeavesTheOldFileOrTheNewOne) {
    const std::string head = "; keep me\r\n[Other]\r\nk=v\r\n\r\n[Big]\r\nvalue=";
    const std::string tail = "\r\nafter=1\r\n";
    // Values of 256 KiB make each write long enough for a kill to land inside it.
    const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
    const std::string withA = head + a + tail, withB = head + b + tail;
    WriteBytes(Ini(), withA);

    // The kill lands at moments drawn from a seeded generator; whatever the
    // moment, the file must be whole.
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop ends only with the kill, so the child does not run on into the test's own
            // code. It starts with b because the file starts with a, so the first write already
            // changes it.
            for (int i = 0;; ++i)
                WritePrivateProfileString("Big", "value", (i % 2 ? a : b).c_str(), "control.ini");
        }
        // The delay runs from 0 to 19999 microseconds, so some kills may come before the first
        // write is done.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        // Waiting also makes sure the writer is gone before the file is read.
        EXPECT_EQ(Wait(child), -1);
        const std::string now = ReadBytes(Ini());
        ASSERT_TRUE(now == withA || now == withB) << "round " << round << ": a torn file of " << now.size()
                                                  << " bytes";
    }
    // The next writer clears what the killed ones left behind.
    ASSERT_TRUE(WritePrivateProfileString("Other", "k", "w", "control.ini"));
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini", ".control.ini.lock"}), std::vector<std::string>{});
}

TEST_F(ProfileWriters, TwoProcessesWritingAtOnceLoseNothing) {
    WriteBytes(Ini(), "[Shared]\r\n");
    constexpr int kWrites = 300;
    // Both writers add keys to one section, and their tags keep the keys apart. If both read the
    // same old text before writing, the later write would drop the other's key, so reading and
    // writing must happen under one lock.
    auto writer = [](char tag) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = tag + std::to_string(i);
            const std::string value = "value of " + key;
            if (!WritePrivateProfileString("Shared", key.c_str(), value.c_str(), "control.ini")) return 1;
        }
        return 0;
    };
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // _exit skips the destructors and exit handlers copied from the parent, which still needs its
    // folder.
    if (first == 0) ::_exit(writer('a'));
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) ::_exit(writer('b'));
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(Wait(second), 0);

    char value[64];
    for (char tag : {'a', 'b'}) {
        // Looks for a0 to a299 and b0 to b299. A lost key reads as an empty string and fails the
        // comparison.
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = tag + std::to_string(i);
            GetPrivateProfileString("Shared", key.c_str(), "", value, sizeof value, "control.ini");
            EXPECT_EQ(std::string(value), "value of " + key);
        }
    }
}

}  // namespace
