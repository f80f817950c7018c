// sndPlaySound: one sound at a time, from memory or from a WAVE file.
#include <fstream>
#include <optional>
#include <vector>

#include "win16/core/core.h"
#include "win16/mmsystem/mix_format.h"
#include "win16/mmsystem/mixer.h"
#include "win16/mmsystem/wave_file.h"
#include "windows.h"

namespace win16::mmsystem {
namespace {

std::optional<std::vector<uint8_t>> ReadWaveFile(const char* path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0 || size > std::streamoff{kMaxWaveBytes}) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// A synchronous sound holds the task until it has played: the task sleeps
// on the backend's clock, real or virtual, and dispatches nothing meanwhile.
// Input that arrives stays queued for later.
void WaitUntil(Backend& backend, uint64_t deadlineMs) {
    while (backend.NowMs() < deadlineMs) backend.WaitForInput(deadlineMs);
}

}  // namespace
}  // namespace win16::mmsystem

using namespace win16::mmsystem;

extern "C" BOOL WINAPI sndPlaySound(LPCSTR lpszSoundName, UINT fuOptions) {
    namespace core = win16::core;
    if (!core::Running() || core::Fails("sndPlaySound")) return FALSE;
    win16::Backend& backend = core::CurrentBackend();
    Mixer& mixer = PlatformMixer();

    if ((fuOptions & SND_NOSTOP) && mixer.Playing(backend.NowMs())) return FALSE;
    if (!lpszSoundName) {
        mixer.Stop();
        return TRUE;
    }
    const bool async = fuOptions & SND_ASYNC;
    const bool loop = fuOptions & SND_LOOP;
    if (loop && !async) return FALSE;   // a synchronous loop would never return

    // A sound that cannot be played leaves the one playing alone. There is no
    // default sound to play in its place, so SND_NODEFAULT changes nothing.
    std::optional<std::vector<uint8_t>> file;
    std::span<const uint8_t> bytes;
    if (fuOptions & SND_MEMORY) {
        auto header = reinterpret_cast<const uint8_t*>(lpszSoundName);
        auto size = DeclaredWaveSize(header);
        if (!size) return FALSE;
        bytes = {header, *size};
    } else {
        file = ReadWaveFile(lpszSoundName);
        if (!file) return FALSE;
        bytes = *file;
    }
    auto wave = ParseWave(bytes);
    if (!wave) return FALSE;

    std::vector<int16_t> mixed = ToMixFormat(*wave);
    uint64_t start = backend.NowMs();
    uint64_t end = start + DurationMs(mixed.size() / win16::kAudioChannels);
    mixer.Play(std::move(mixed), loop, start);
    if (!async) WaitUntil(backend, end);
    return TRUE;
}
