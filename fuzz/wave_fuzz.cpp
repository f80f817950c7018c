// Any bytes as a RIFF WAVE file: refused, or a format we play whose samples
// lie inside the file and hold whole frames.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "win16/mmsystem/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 12) (void)win16::mmsystem::DeclaredWaveSize(data);
    const auto sound = win16::mmsystem::ParseWave(std::span<const uint8_t>(data, size));
    if (!sound) return 0;
    if (sound->channels != 1 && sound->channels != 2) std::abort();
    if (sound->bitsPerSample != 8 && sound->bitsPerSample != 16) std::abort();
    if (!sound->samples.empty() &&
        (sound->samples.data() < data || sound->samples.data() + sound->samples.size() > data + size))
        std::abort();
    if (sound->samples.size() % sound->FrameBytes() != 0) std::abort();
    return 0;
}
