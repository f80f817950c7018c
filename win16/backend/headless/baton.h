// The turn between the test thread and the application thread: exactly one
// of them runs at a time, and handing the turn over publishes everything
// the other side wrote.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace win16::headless {

class Baton {
public:
    enum class Side { Test, App };

    void HandTo(Side side) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            turn_ = side;
        }
        changed_.notify_all();
    }

    // False when `limit` passed first.
    bool WaitFor(Side side, std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return turn_ == side; });
    }

    void WaitFor(Side side) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return turn_ == side; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Side turn_ = Side::Test;
};

}  // namespace win16::headless
