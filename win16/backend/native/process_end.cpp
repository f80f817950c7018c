/*
 * Prints a last line and ends the process, using a name, descriptor and statuses set beforehand.
 * EndAtOnce goes straight to write and _exit, so it needs neither stdio nor the heap and leaves
 * buffered output unwritten. EndWithoutTearDown flushes that output first.
 */
#include "win16/backend/native/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define WIN16_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIN16_LEAK_CHECKED 1
#endif
#endif
#ifdef WIN16_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace win16::native {
namespace {

char programName[64] = "win16";
volatile int messageFd = 2;
EndStatuses statuses;

void Put(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = write(messageFd, text, left);
        // A failed write drops the rest of the text, so that ending the process never hangs on
        // retries.
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

void NameProgram(const char* program) {
    std::strncpy(programName, program, sizeof programName - 1);
    // strncpy leaves no terminator when the name fills the buffer; longer names are cut to 63
    // bytes.
    programName[sizeof programName - 1] = '\0';
}

int EndStatuses::For(EndReason reason) const {
    switch (reason) {
        case EndReason::Asked: return asked;
        case EndReason::NoDisplay: return noDisplay;
        case EndReason::PlatformFailure: return platformFailure;
    }
    return platformFailure;
}

void SetEndStatuses(const EndStatuses& given) { statuses = given; }

const EndStatuses& CurrentEndStatuses() { return statuses; }

void MessagesTo(int fd) { messageFd = fd; }

void EndAtOnce(EndReason reason, const char* message) {
    if (message) {
        Put(programName);
        Put(": ");
        Put(message);
        Put("\n");
    }
    _exit(statuses.For(reason));
}

void EndWithoutTearDown(int status) {
    std::fflush(nullptr);
#ifdef WIN16_LEAK_CHECKED
    // Called by hand because _exit skips the exit handlers.
    __lsan_do_leak_check();
#endif
    _exit(status);
}

}  // namespace win16::native
