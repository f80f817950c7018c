// Reading RIFF WAVE files: the PCM formats sndPlaySound accepts, with every
// chunk bounds-checked against the size the RIFF header declares.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace win16::mmsystem {

struct WaveSound {
    uint32_t sampleRate = 0;
    uint16_t channels = 0;        // 1 or 2
    uint16_t bitsPerSample = 0;   // 8 (unsigned) or 16 (signed, little-endian)
    std::span<const uint8_t> samples;   // whole frames only

    size_t FrameBytes() const { return static_cast<size_t>(channels) * (bitsPerSample / 8); }
    size_t Frames() const { return samples.size() / FrameBytes(); }
};

// Files larger than this are refused: no sound of ours comes near it, and a
// damaged header must not send the reader far past the real data.
inline constexpr uint32_t kMaxWaveBytes = 64u << 20;

// The size of the whole file as its RIFF header declares it (8 + the RIFF
// chunk's size), or nothing when the first 12 bytes are not a WAVE header.
std::optional<size_t> DeclaredWaveSize(const uint8_t* header);

// The sound in `file`, or nothing when it is damaged or not a format we play.
std::optional<WaveSound> ParseWave(std::span<const uint8_t> file);

}  // namespace win16::mmsystem
