// The mixer: one voice of interleaved stereo S16 at kAudioRate, which the
// backend pulls through AudioSource::Render on its own thread.
//
// The task plays, replaces and stops the voice on the application thread.
// Render only copies under a short lock; buffers are made and freed on the
// application thread, never in Render.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "win16/backend.h"

namespace win16::mmsystem {

// How long `frames` stereo frames at kAudioRate last, rounded up.
uint64_t DurationMs(size_t frames);

class Mixer final : public AudioSource {
public:
    // Starts `interleaved` at the clock time `nowMs`, replacing what plays.
    void Play(std::vector<int16_t> interleaved, bool loop, uint64_t nowMs);
    void Stop();

    // A looping sound plays until stopped; a single one until the clock has
    // passed its length or the device has played it out, whichever is
    // first (with no audio device nothing pulls, and the clock decides).
    bool Playing(uint64_t nowMs) const;

    void Render(std::span<int16_t> interleaved) override;
    bool EverPlayed() const override { return everPlayed_.load(std::memory_order_acquire); }

private:
    mutable std::mutex lock_;
    std::vector<int16_t> samples_;
    size_t position_ = 0;   // next sample to render
    bool loop_ = false;
    bool finished_ = true;
    uint64_t endMs_ = 0;
    std::atomic<bool> everPlayed_ = false;
};

}  // namespace win16::mmsystem

namespace win16::mmsystem {
// The one mixer of the platform, attached to the backend while it runs.
Mixer& PlatformMixer();
}  // namespace win16::mmsystem
