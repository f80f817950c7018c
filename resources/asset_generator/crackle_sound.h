// The saver's sound: a buzzing electric hum with crackles and a few sharp
// discharges, made to loop without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

inline constexpr uint32_t kSoundSampleRate = 11025;
inline constexpr int kSoundSampleCount = 29112;   // 2.64 seconds

// Unsigned 8-bit samples, silence at 128.
std::vector<uint8_t> SynthesiseCrackle();

}  // namespace assets
