// The audio device: 44100 Hz, signed 16 bits, stereo, pulling from the
// platform's mixer on SDL's audio thread. No device means silence, with no
// message and no failure.
#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>

#include "win16/backend.h"

namespace win16::native {

class SdlAudio {
public:
    SdlAudio() = default;
    // Waits for the opening, then closes the device.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Connects (or with null disconnects) the source. Once this returns, the
    // audio thread no longer reads from a source that was replaced.
    void Attach(AudioSource* source);

    // Starts opening the device, once, if a source is attached and has
    // played anything (a run with its sound off opens none). Probing
    // sound servers and devices takes from a few to a hundred milliseconds
    // and more (a device watcher that finds nothing takes a tenth of a
    // second to stop), so the backend calls this after the first frame is
    // on screen, and the device is opened on a thread of its own while the
    // task goes on showing its steps and hearing its input.
    void OpenWhenWanted();

    // Silence from now on, for good; the device stays open.
    void Pause();
    // A device is open, or still being looked for.
    bool DeviceOpenOrOpening() const;

private:
    // Names the drivers to look with (audio_drivers.h); false when none
    // could find a device.
    static bool ChooseDrivers();
    void Open();   // on the opening thread
    static int RunOpen(void* self);
    static void Pull(void* self, Uint8* stream, int bytes);

    // Guards device_ and paused_, and source_ while no device is open (once
    // one is, source_ changes under the device's lock too, which Pull holds).
    mutable std::mutex mutex_;
    AudioSource* source_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool paused_ = false;
    bool tried_ = false;
    std::atomic<bool> opening_ = false;
    // One of SDL's threads, which free what SDL keeps for each thread as they
    // end: SDL is called on it.
    SDL_Thread* opener_ = nullptr;
};

}  // namespace win16::native
