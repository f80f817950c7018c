// Libraries beneath SDL print their own complaints on stderr (ALSA about a
// missing card, libwayland about its runtime folder). While one of these
// lives, stderr goes to /dev/null; the backend says what matters itself.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include "win16/backend/native/process_end.h"

namespace win16::native {

class QuietStderr {
public:
    QuietStderr() : saved_(dup(2)) {
        if (saved_ >= 0) MessagesTo(saved_);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        MessagesTo(2);
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace win16::native
