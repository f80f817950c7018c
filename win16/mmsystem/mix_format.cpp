/*
 * Turns a parsed sound into stereo 16-bit frames at the mix rate by picking one source frame for
 * each output frame.
 */
#include "win16/mmsystem/mix_format.h"

#include "win16/backend.h"

namespace win16::mmsystem {

int16_t SampleToS16(const WaveSound& sound, size_t frame, int channel) {
    const uint8_t* p = sound.samples.data() + frame * sound.FrameBytes();
    // Unsigned 128 is the zero line: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    if (sound.bitsPerSample == 8) return static_cast<int16_t>((int(p[channel]) - 128) * 256);
    p += channel * 2;
    return static_cast<int16_t>(uint16_t(p[0] | p[1] << 8));
}

size_t MixFrames(const WaveSound& sound) {
    uint64_t frames = sound.Frames();
    // Rounded up, yet the last source index, floor((out - 1) * sampleRate / kAudioRate), still
    // stays below the frame count.
    return static_cast<size_t>((frames * kAudioRate + sound.sampleRate - 1) / sound.sampleRate);
}

std::vector<int16_t> ToMixFormat(const WaveSound& sound) {
    size_t out = MixFrames(sound);
    std::vector<int16_t> mixed(out * kAudioChannels);
    int right = sound.channels == 2 ? 1 : 0;
    for (size_t i = 0; i < out; ++i) {
        size_t source = static_cast<size_t>(uint64_t(i) * sound.sampleRate / kAudioRate);
        mixed[2 * i] = SampleToS16(sound, source, 0);
        mixed[2 * i + 1] = SampleToS16(sound, source, right);
    }
    return mixed;
}

}  // namespace win16::mmsystem
