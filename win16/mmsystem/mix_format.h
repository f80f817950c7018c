// Converting a WAVE's samples to the mix format: kAudioRate, stereo, signed
// 16 bits.
//
// The rate is changed by sample-and-hold: output frame i plays source frame
// floor(i * sourceRate / kAudioRate). For our own sound (11025 Hz, exactly a
// quarter of the mix rate) every source sample is played four times, bit for
// bit, and a loop joins its end to its start with no seam, because no output
// sample mixes two source samples. The imaging above the source's Nyquist
// frequency is the grain an 8-bit 11 kHz effect is meant to have.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/mmsystem/wave_file.h"

namespace win16::mmsystem {

// 8-bit unsigned and 16-bit signed samples as signed 16 bits.
int16_t SampleToS16(const WaveSound& sound, size_t frame, int channel);

// The number of mix frames the sound lasts: every source frame is heard.
size_t MixFrames(const WaveSound& sound);

// Interleaved stereo frames at kAudioRate (mono goes to both channels).
std::vector<int16_t> ToMixFormat(const WaveSound& sound);

}  // namespace win16::mmsystem
