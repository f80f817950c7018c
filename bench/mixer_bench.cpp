// The mixer: what the audio thread does every buffer, and what sndPlaySound
// does once when a sound starts.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "win16/mmsystem/mix_format.h"
#include "win16/mmsystem/mixer.h"

namespace {

std::vector<uint8_t> OurSound() {
    // KORVANE_SOURCE_DIR has to be a string literal, since it is joined to the path at compile
    // time; binary mode keeps the bytes as they are.
    std::ifstream in(KORVANE_SOURCE_DIR "/resources/sound.wav", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ConvertOurSound(benchmark::State& state) {
    // Read once before the loop, so that the time covers parsing and conversion but no disk
    // access.
    std::vector<uint8_t> file = OurSound();
    for (auto _ : state) {
        auto sound = win16::mmsystem::ParseWave(file);
        auto mixed = win16::mmsystem::ToMixFormat(*sound);
        benchmark::DoNotOptimize(mixed.data());
    }
}
BENCHMARK(BM_ConvertOurSound);

void BM_RenderLoopingBuffer(benchmark::State& state) {
    std::vector<uint8_t> file = OurSound();
    win16::mmsystem::Mixer mixer;
    mixer.Play(win16::mmsystem::ToMixFormat(*win16::mmsystem::ParseWave(file)), true, 0);
    // Two 16-bit values per frame: the argument 2048 makes a buffer of 4096 values, while the
    // items counted below are the 2048 frames.
    std::vector<int16_t> buffer(size_t(state.range(0)) * 2);
    for (auto _ : state) {
        mixer.Render(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderLoopingBuffer)->Arg(2048);

}  // namespace
