#include "crackle_sound.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

constexpr int N = kSoundSampleCount;
constexpr double kRate = kSoundSampleRate;
constexpr double kTwoPi = 6.283185307179586;

using Signal = std::vector<double>;

// The phase at sample t of a tone of `cycles` whole cycles over the loop:
// such a tone ends exactly where it began.
double LoopPhase(int64_t cycles, int t) { return kTwoPi * static_cast<double>((cycles * t) % N) / N; }

// Samples between a and b, going the shorter way round the loop.
int LoopDistance(int a, int b) {
    const int d = std::abs(a - b) % N;
    return std::min(d, N - d);
}

class SoundRandom {
public:
    explicit SoundRandom(uint32_t seed) : state_(seed) {}
    double Uniform() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    double Signed() { return 2 * Uniform() - 1; }

private:
    uint32_t state_;
};

// A one-pole low-pass run twice round the loop: the second pass starts
// from the state the first left at the seam, so the result is as periodic
// as its input.
void LowPassLoop(Signal& s, double cutoffHz) {
    const double a = std::exp(-kTwoPi * cutoffHz / kRate);
    double y = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int t = 0; t < N; ++t) {
            y = (1 - a) * s[t] + a * y;
            if (pass == 1) s[t] = y;
        }
}

void HighPassLoop(Signal& s, double cutoffHz) {
    Signal low = s;
    LowPassLoop(low, cutoffHz);
    for (int t = 0; t < N; ++t) s[t] -= low[t];
}

Signal Noise(SoundRandom& random) {
    Signal s(N);
    for (double& v : s) v = random.Signed();
    return s;
}

void Normalise(Signal& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : s) v /= peak;
}

// Mains buzz: 59.8 Hz (158 cycles over the loop) and its harmonics up to
// 2.4 kHz, the even ones strongest, as a transformer hums.
// In phase, the harmonics add up to a blunt sawtooth rather than a spiky
// pulse, so the hum stays well below the cracks. A quarter-cycle shift puts
// the seam on the ramps of the 60 and 120 Hz saws, not on their edges.
Signal Buzz() {
    constexpr int kFundamentalCycles = 158;
    Signal s(N, 0.0);
    for (int h = 1; h <= 40; ++h) {
        const double amplitude = (h % 2 == 0 ? 1.0 : 0.55) / h;
        for (int t = 0; t < N; ++t) s[t] += amplitude * std::sin(LoopPhase(int64_t{kFundamentalCycles} * h, t) + h * kTwoPi / 4);
    }
    Normalise(s);
    for (int t = 0; t < N; ++t) s[t] *= 1 + 0.18 * std::sin(LoopPhase(3, t)) + 0.08 * std::sin(LoopPhase(7, t) + 1.0);
    return s;
}

// Bright hiss that rasps at twice the mains rate, like an arc.
Signal Sizzle(SoundRandom& random) {
    Signal s = Noise(random);
    HighPassLoop(s, 900);
    Normalise(s);
    for (int t = 0; t < N; ++t) {
        const double arc = std::pow(std::abs(std::sin(LoopPhase(158, t))), 6);
        s[t] *= 0.3 + 0.7 * arc;
    }
    return s;
}

struct Discharge {
    double seconds;
    double strength;
};

// Where the big cracks fall; none near the seam.
constexpr Discharge kDischarges[] = {{0.62, 1.0}, {1.41, 0.8}, {2.07, 0.95}};

int SampleAt(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// How much the hiss and the crackle swell: a low simmer, rising around
// each discharge and dying away towards the seam.
Signal Intensity() {
    Signal e(N);
    for (int t = 0; t < N; ++t) {
        double level = 0.22 + 0.06 * std::sin(LoopPhase(5, t) + 0.4);
        for (const Discharge& d : kDischarges)
            level += d.strength * std::exp(-LoopDistance(t, SampleAt(d.seconds)) / (0.16 * kRate));
        const double nearSeam = std::pow(0.5 + 0.5 * std::cos(LoopPhase(1, t)), 12);
        e[t] = level * (1 - 0.5 * nearSeam);
    }
    return e;
}

// Adds a decaying burst of noise from sample `start`, wrapping round the loop.
void AddBurst(Signal& s, int start, double amplitude, double decaySamples, SoundRandom& random) {
    const int length = static_cast<int>(decaySamples * 6);
    for (int i = 0; i < length; ++i) {
        const double shape = i == 0 ? 1.0 : random.Signed();
        s[(start + i) % N] += amplitude * std::exp(-i / decaySamples) * shape;
    }
}

// Short pops scattered where the intensity is high, kept clear of the seam.
Signal Crackle(const Signal& intensity, SoundRandom& random) {
    Signal s(N, 0.0);
    constexpr int kPops = 150;
    constexpr int kClearOfSeam = 400;
    for (int placed = 0; placed < kPops;) {
        const int start = kClearOfSeam + static_cast<int>(random.Uniform() * (N - 3 * kClearOfSeam));
        if (random.Uniform() * 1.3 > intensity[start]) continue;
        const double amplitude = 0.12 + 0.7 * std::pow(random.Uniform(), 3);
        const double decay = 4 + 24 * random.Uniform();
        AddBurst(s, start, random.Uniform() < 0.5 ? amplitude : -amplitude, decay, random);
        ++placed;
    }
    return s;
}

// Each discharge: a sharp crack, a low rumble behind it, a flurry of pops.
Signal Discharges(SoundRandom& random) {
    Signal cracks(N, 0.0);
    Signal rumble(N, 0.0);
    for (const Discharge& d : kDischarges) {
        const int at = SampleAt(d.seconds);
        AddBurst(cracks, at, d.strength, 45, random);
        AddBurst(rumble, at, 3 * d.strength, 0.07 * kRate, random);
        for (int i = 0; i < 10; ++i)
            AddBurst(cracks, at + static_cast<int>(random.Uniform() * 0.12 * kRate), 0.4 * d.strength * random.Uniform(),
                     5 + 10 * random.Uniform(), random);
    }
    LowPassLoop(rumble, 260);
    for (int t = 0; t < N; ++t) cracks[t] += rumble[t];
    return cracks;
}

}  // namespace

std::vector<uint8_t> SynthesiseCrackle() {
    SoundRandom random(0xC0FFEEu);
    const Signal buzz = Buzz();
    const Signal sizzle = Sizzle(random);
    const Signal intensity = Intensity();
    const Signal crackle = Crackle(intensity, random);
    const Signal discharges = Discharges(random);

    Signal mix(N);
    for (int t = 0; t < N; ++t)
        mix[t] = 0.3 * buzz[t] + 0.45 * sizzle[t] * intensity[t] + 1.0 * crackle[t] + 1.0 * discharges[t];
    double mean = 0;
    for (double v : mix) mean += v;
    mean /= N;
    for (double& v : mix) v -= mean;
    Normalise(mix);
    // A gentle saturation keeps the cracks from dwarfing the hum.
    constexpr double kDrive = 1.8;
    std::vector<uint8_t> samples(N);
    for (int t = 0; t < N; ++t) {
        const double shaped = std::tanh(kDrive * mix[t]) / std::tanh(kDrive);
        samples[t] = static_cast<uint8_t>(std::lround(128 + 108 * shaped));
    }
    return samples;
}

}  // namespace assets
