// A RIFF WAVE file of unsigned 8-bit mono samples.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

std::vector<uint8_t> EncodeWaveFile(const std::vector<uint8_t>& samples, uint32_t samplesPerSecond);

}  // namespace assets
