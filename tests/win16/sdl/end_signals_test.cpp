// The end signals once the start is over: what each asks of the task, and
// which of them bounds the tear-down.
#include "win16/backend/native/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

using Kind = win16::EndRequest::Kind;

TEST(EndSignals, AHangUpAsksWhetherTheSessionMayEndAndSetsNoLimitOnTheTask) {
    win16::native::InstallEndSignals("end_signals_test");
    win16::native::StartUpFinished();   // before it, any of them ends the process at once
    struct Case {
        int signal;
        const char* name;
        Kind kind;
        bool tearDownBounded;
    } cases[] = {
        {SIGTERM, "SIGTERM", Kind::ProgramEnds, true},
        {SIGINT, "SIGINT", Kind::ProgramEnds, true},
        {SIGHUP, "SIGHUP", Kind::SessionEnds, false},
    };
    for (const Case& c : cases) {
        alarm(0);
        raise(c.signal);
        unsigned bound = alarm(0);   // and the process is not ended by it
        std::optional<win16::EndRequest> request = win16::native::TakeEndSignal();
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->reason, c.name);
        EXPECT_EQ(request->kind, c.kind) << c.name;
        EXPECT_EQ(bound > 0, c.tearDownBounded) << c.name;
        EXPECT_FALSE(win16::native::TakeEndSignal()) << c.name << ": one request a signal";
    }
}

}  // namespace
