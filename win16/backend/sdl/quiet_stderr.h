// Libraries beneath SDL print their own complaints on stderr (ALSA about a
// missing card, libwayland about its runtime folder). While one of these
// lives, stderr goes to /dev/null; the backend says what matters itself.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace win16::sdl {

class QuietStderr {
public:
    QuietStderr() : saved_(dup(2)) {
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace win16::sdl
