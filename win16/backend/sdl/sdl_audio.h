// The audio device: 44100 Hz, signed 16 bits, stereo, pulling from the
// platform's mixer on SDL's audio thread. No device means silence, with no
// message and no failure.
#pragma once

#include <SDL.h>

#include "win16/backend.h"

namespace win16::sdl {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Connects (or with null disconnects) the source. Once this returns, the
    // audio thread no longer reads from a source that was replaced.
    void Attach(AudioSource* source);

    // Opens the device, once, if a source is attached. Opening can take a
    // while (sound servers are probed), so the backend calls this after the
    // first frame is on screen rather than at start.
    void OpenWhenWanted();

    // Silence from now on; the device stays open.
    void Pause();
    bool DeviceOpen() const { return device_ != 0; }

private:
    static void Pull(void* self, Uint8* stream, int bytes);

    AudioSource* source_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
};

}  // namespace win16::sdl
