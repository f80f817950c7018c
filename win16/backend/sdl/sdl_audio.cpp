#include "win16/backend/sdl/sdl_audio.h"

#include <cstring>
#include <span>

#include "win16/backend/sdl/quiet_stderr.h"

namespace win16::sdl {

SdlAudio::~SdlAudio() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Attach(AudioSource* source) {
    if (device_) SDL_LockAudioDevice(device_);
    source_ = source;
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::OpenWhenWanted() {
    if (tried_ || !source_) return;
    tried_ = true;
    // Sound libraries report a missing device on stderr (ALSA's "cannot
    // find card" and the like); no device means silence and nothing said.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = kAudioChannels;
    // 512 frames, about 12 ms: closing the device waits twice that for the
    // buffers to drain, and the task's end should not wait long on it.
    want.samples = 512;
    want.callback = &SdlAudio::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);   // SDL converts if the device differs
    if (device_) {
        SDL_PauseAudioDevice(device_, 0);
    } else {
        // Now, not at the end: the audio subsystem's device watcher can take
        // a tenth of a second to stop, and the task's end should not wait.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::Pause() {
    if (device_) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudio::Pull(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (!audio->source_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    audio->source_->Render(std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
}

}  // namespace win16::sdl
