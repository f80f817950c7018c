/*
 * Holds one sound and copies it out piece by piece as Render is called, then silence once it ends.
 * Play, Stop and Render share the state under one lock, and whenever finished_ is false samples_
 * is not empty.
 */
#include "win16/mmsystem/mixer.h"

#include <algorithm>

namespace win16::mmsystem {

// Adding kAudioRate - 1 rounds up: one frame lasts 1 ms, none lasts 0.
uint64_t DurationMs(size_t frames) { return (uint64_t(frames) * 1000 + kAudioRate - 1) / kAudioRate; }

void Mixer::Play(std::vector<int16_t> interleaved, bool loop, uint64_t nowMs) {
    uint64_t end = nowMs + DurationMs(interleaved.size() / kAudioChannels);
    {
        std::lock_guard guard(lock_);
        samples_.swap(interleaved);
        position_ = 0;
        loop_ = loop;
        finished_ = samples_.empty();
        endMs_ = end;
        if (!finished_) everPlayed_.store(true, std::memory_order_release);
    }
    // `interleaved` now holds the old sound, freed here, outside the lock.
}

void Mixer::Stop() {
    // Declared before the guard, so the old buffer is freed after the lock is released.
    std::vector<int16_t> old;
    std::lock_guard guard(lock_);
    samples_.swap(old);
    position_ = 0;
    finished_ = true;
}

bool Mixer::Playing(uint64_t nowMs) const {
    std::lock_guard guard(lock_);
    if (finished_) return false;
    return loop_ || nowMs < endMs_;
}

void Mixer::Render(std::span<int16_t> out) {
    std::lock_guard guard(lock_);
    size_t written = 0;
    while (!finished_ && written < out.size()) {
        // n is at least 1 here, so the loop advances; a short looping sound is copied several
        // times into one buffer.
        size_t n = std::min(out.size() - written, samples_.size() - position_);
        std::copy_n(samples_.begin() + static_cast<ptrdiff_t>(position_), n, out.begin() + static_cast<ptrdiff_t>(written));
        written += n;
        position_ += n;
        if (position_ == samples_.size()) {
            if (loop_) position_ = 0;
            else finished_ = true;
        }
    }
    std::fill(out.begin() + static_cast<ptrdiff_t>(written), out.end(), int16_t{0});
}

}  // namespace win16::mmsystem
