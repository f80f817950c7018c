// control.ini under fire: writers killed at random moments, and many writers
// at once, against one profile file through the platform's own calls.
//
//   profile_under_fire kills <rounds> [seed]
//       Each round forks a writer that rewrites every key of [Fire] with the
//       round's number, over and over, and kills it with SIGKILL after a
//       random delay. After each kill the file must parse and every key must
//       hold its value from before the round or the round's number.
//   profile_under_fire writers <processes> <writes>
//       Processes write keys of their own into one section at once; at the
//       end every key of every process must be there with its value.
//
// Prints its figures on stdout; exits 0 when nothing was lost or torn.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 50;

std::string Key(int i) { return "key" + std::to_string(i); }

std::string Read(const std::string& file, const char* section, const std::string& key) {
    char value[64];
    GetPrivateProfileString(section, key.c_str(), "(missing)", value, sizeof value, file.c_str());
    return value;
}

int Temporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".control.ini.tmp")) ++n;
    return n;
}

int Kills(const fs::path& folder, int rounds, unsigned seed) {
    const std::string file = (folder / "control.ini").string();
    std::vector<std::string> values(kKeys, "0");
    for (int k = 0; k < kKeys; ++k) WritePrivateProfileString("Fire", Key(k).c_str(), "0", file.c_str());
    WritePrivateProfileString("Other", "kept", "yes", file.c_str());

    std::mt19937 random(seed);
    int changedRounds = 0, tornRounds = 0, leftTemporaries = 0, keyChanges = 0;
    for (int round = 1; round <= rounds; ++round) {
        const std::string mine = std::to_string(round);
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            for (;;)
                for (int k = 0; k < kKeys; ++k) WritePrivateProfileString("Fire", Key(k).c_str(), mine.c_str(), file.c_str());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        leftTemporaries += Temporaries(folder);
        bool changed = false, torn = Read(file, "Other", "kept") != "yes";
        for (int k = 0; k < kKeys; ++k) {
            const std::string now = Read(file, "Fire", Key(k));
            if (now != values[k] && now != mine) {
                std::printf("round %d: %s is \"%s\", neither \"%s\" nor \"%s\"\n", round, Key(k).c_str(), now.c_str(),
                            values[k].c_str(), mine.c_str());
                torn = true;
            }
            if (now != values[k]) {
                changed = true;
                ++keyChanges;
            }
            values[k] = now;
        }
        changedRounds += changed;
        tornRounds += torn;
    }
    std::printf("kills: %d rounds, %d with keys changed (%d key changes), %d temporaries left by killed writers "
                "(removed by the next), %d rounds torn or lost\n",
                rounds, changedRounds, keyChanges, leftTemporaries, tornRounds);
    return tornRounds == 0 ? 0 : 1;
}

int Writers(const fs::path& folder, int processes, int writes) {
    const std::string file = (folder / "control.ini").string();
    WritePrivateProfileString("Shared", "start", "1", file.c_str());
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < writes; ++i) {
                const std::string key = "p" + std::to_string(p) + "_" + std::to_string(i);
                failed += !WritePrivateProfileString("Shared", key.c_str(), ("v" + key).c_str(), file.c_str());
            }
            ::_exit(failed ? 1 : 0);
        }
        children.push_back(child);
    }
    int failedWriters = 0;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        failedWriters += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int lost = 0;
    for (int p = 0; p < processes; ++p)
        for (int i = 0; i < writes; ++i) {
            const std::string key = "p" + std::to_string(p) + "_" + std::to_string(i);
            lost += Read(file, "Shared", key) != "v" + key;
        }
    std::printf("writers: %d processes x %d writes, %d writers saw a write fail, %d keys lost\n", processes, writes,
                failedWriters, lost);
    return lost == 0 && failedWriters == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::string pattern = (fs::temp_directory_path() / "profile-fire-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    const fs::path folder = pattern;
    int result = 2;
    if (mode == "kills" && argc >= 3) {
        result = Kills(folder, std::atoi(argv[2]), argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u);
    } else if (mode == "writers" && argc >= 4) {
        result = Writers(folder, std::atoi(argv[2]), std::atoi(argv[3]));
    } else {
        std::fprintf(stderr, "usage: profile_under_fire kills <rounds> [seed] | writers <processes> <writes>\n");
    }
    fs::remove_all(folder);
    return result;
}
