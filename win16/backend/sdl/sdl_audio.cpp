#include "win16/backend/sdl/sdl_audio.h"

#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win16/backend/sdl/audio_drivers.h"
#include "win16/backend/sdl/quiet_stderr.h"

namespace win16::native {

SdlAudio::~SdlAudio() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Attach(AudioSource* source) {
    std::lock_guard lock(mutex_);
    if (device_) SDL_LockAudioDevice(device_);
    source_ = source;
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::OpenWhenWanted() {
    {
        std::lock_guard lock(mutex_);
        // Nothing played yet (the saver's sound is off, or not started):
        // no device, and no SDL, until something is.
        if (tried_ || !source_ || paused_ || !source_->EverPlayed()) return;
        tried_ = true;
    }
    // Here, before the opening thread starts: SDL's hints are not to be set
    // while another thread may read them.
    if (!ChooseDrivers()) return;   // none that could find a device: silence
    opening_ = true;
    opener_ = SDL_CreateThread(&SdlAudio::RunOpen, "sound device", this);
    if (!opener_) Open();   // no thread to be had: here, then
}

bool SdlAudio::ChooseDrivers() {
    // A driver the user names rules (SDL reads the variable before any hint).
    const char* named = std::getenv("SDL_AUDIODRIVER");
    const bool userNamed = named && *named;
    const bool alsaMayReach = !userNamed && AlsaMayReachADevice(AlsaPlaces::OfThisSystem());
    // Nothing any driver could reach: silence, before SDL is even loaded.
    if (!userNamed && !alsaMayReach && !SoundServerMayAnswer(SoundServerPlaces::OfThisSystem())) return false;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // ours end the task through its tear-down
    if (userNamed) return true;
    std::vector<std::string_view> built;
    for (int i = 0, n = SDL_GetNumAudioDrivers(); i < n; ++i) built.push_back(SDL_GetAudioDriver(i));
    std::string drivers = AudioDriversToTry(built, alsaMayReach);
    if (drivers.empty()) return false;
    // Over an empty SDL_AUDIODRIVER too, which names nothing.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    return true;
}

int SdlAudio::RunOpen(void* self) {
    static_cast<SdlAudio*>(self)->Open();
    return 0;
}

void SdlAudio::Open() {
    SDL_AudioDeviceID device = 0;
    {
        // Sound libraries report a missing device on stderr (ALSA's "cannot
        // find card" and the like); no device means silence and nothing said.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = kAudioRate;
            want.format = AUDIO_S16SYS;
            want.channels = kAudioChannels;
            // 4096 frames, about 93 ms: the device's thread wakes once a
            // buffer, and no sound of ours has to start or stop sooner than
            // that (the one sound loops from the first frame to the end, and
            // the process does not wait for the buffers to drain as it ends).
            // Half the wakes of 2048 frames: 9 % of the saver's CPU with a
            // device.
            want.samples = 4096;
            want.callback = &SdlAudio::Pull;
            want.userdata = this;
            SDL_AudioSpec have{};
            // Opened paused; SDL converts if the device differs.
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            // Now, not at the end: the audio subsystem's device watcher
            // wakes ten times a second for as long as it runs.
            if (!device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    std::lock_guard lock(mutex_);
    device_ = device;
    if (device_ && !paused_) SDL_PauseAudioDevice(device_, 0);
    opening_ = false;
}

void SdlAudio::Pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
    if (device_) SDL_PauseAudioDevice(device_, 1);
}

bool SdlAudio::DeviceOpenOrOpening() const {
    std::lock_guard lock(mutex_);
    return device_ != 0 || opening_;
}

void SdlAudio::Pull(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (!audio->source_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    audio->source_->Render(std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
}

}  // namespace win16::native
