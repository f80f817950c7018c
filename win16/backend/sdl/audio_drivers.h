// Which of SDL's audio drivers the sound device is looked for with. SDL tries
// every driver it was built with in turn; ALSA, when there is no sound card,
// reads and expands its whole configuration twice over (to list devices and
// to open "default") and starts a device watcher, several milliseconds of
// CPU for a device that cannot exist. It is left out when nothing it could
// reach is there: no card's PCM device and no configuration of the user's or
// the system's own (a stock configuration reaches only cards). Sound
// servers are tried as before, and a driver the user names
// (SDL_AUDIODRIVER) rules as ever.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16::native {

// Where ALSA finds a card or a configuration that could lead elsewhere.
struct AlsaPlaces {
    std::string devices = "/dev/snd";            // pcmC<card>D<device>p, ...
    std::vector<std::string> configurations;     // files or folders
    // The places of this system and user: /etc/asound.conf, /etc/alsa/conf.d,
    // ~/.asoundrc, $XDG_CONFIG_HOME/alsa/asoundrc and ALSA_CONFIG_PATH's.
    static AlsaPlaces OfThisSystem();
};

// Whether ALSA could reach a device from these places: a PCM device node, or
// any configuration besides the stock one (a file, or a folder not empty).
bool AlsaMayReachADevice(const AlsaPlaces& places);

// Where a sound server may answer: the sockets and folders a running one
// (or one started on demand) leaves, and the servers named in the
// environment. With none of them, no card ALSA could reach and no driver
// the user names, none of SDL's drivers can find a device: there is
// silence, and SDL is not even loaded for it.
struct SoundServerPlaces {
    std::vector<std::string> places;   // any that exists may lead to a server
    bool named = false;                // PULSE_SERVER, PIPEWIRE_REMOTE, ... set
    // $XDG_RUNTIME_DIR's pulse/native and pipewire-0, the system-wide
    // PulseAudio's socket, its program (which a client starts on demand),
    // the user's PulseAudio folder, JACK's and sndio's folders, and OSS's
    // /dev/dsp.
    static SoundServerPlaces OfThisSystem();
};

bool SoundServerMayAnswer(const SoundServerPlaces& places);

// The drivers to try, in SDL's order, as SDL_AUDIODRIVER takes them: those
// of `built` but the ones that only stand in for a device (disk, dummy),
// which SDL tries only when named, and but ALSA unless `alsaMayReach`.
std::string AudioDriversToTry(const std::vector<std::string_view>& built, bool alsaMayReach);

}  // namespace win16::native
