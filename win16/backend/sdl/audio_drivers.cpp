/*
 * Decides from the file system and the environment alone whether a sound device could be found,
 * without opening one. The OfThisSystem functions collect candidate paths, and the two May
 * functions test them, stopping at the first that counts. The answer about ALSA is meant for
 * AudioDriversToTry, which filters the driver list by it.
 */
#include "win16/backend/sdl/audio_drivers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace win16::native {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one give the same result, so callers test only for empty.
std::string FromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A folder counts only if it has an entry, but a file counts by existing, even at zero length. A
// folder that can't be read counts as empty.
bool NotEmpty(const fs::path& place) {
    std::error_code error;
    if (fs::is_directory(place, error)) return !fs::is_empty(place, error) && !error;
    return fs::exists(place, error);
}

}  // namespace

AlsaPlaces AlsaPlaces::OfThisSystem() {
    AlsaPlaces places;
    places.configurations = {"/etc/asound.conf", "/etc/alsa/conf.d"};
    if (std::string home = FromEnvironment("HOME"); !home.empty()) {
        places.configurations.push_back(home + "/.asoundrc");
        std::string config = FromEnvironment("XDG_CONFIG_HOME");
        // An empty XDG_CONFIG_HOME falls back to .config in the home folder; without a home, only
        // a set XDG_CONFIG_HOME gives a path.
        places.configurations.push_back((config.empty() ? home + "/.config" : config) + "/alsa/asoundrc");
    } else if (std::string config = FromEnvironment("XDG_CONFIG_HOME"); !config.empty()) {
        places.configurations.push_back(config + "/alsa/asoundrc");
    }
    // Files of the user's own in place of the stock configuration.
    std::string_view paths = std::getenv("ALSA_CONFIG_PATH") ? std::getenv("ALSA_CONFIG_PATH") : "";
    // Splits at colons: "/a::/b" gives "/a", "" and "/b", and the empty entry is passed over later
    // by AlsaMayReachADevice. Both std::min calls handle the last entry, where no colon is found
    // and nothing may be removed past the end.
    while (!paths.empty()) {
        size_t colon = std::min(paths.find(':'), paths.size());
        places.configurations.emplace_back(paths.substr(0, colon));
        paths.remove_prefix(std::min(colon + 1, paths.size()));
    }
    return places;
}

bool AlsaMayReachADevice(const AlsaPlaces& places) {
    for (const std::string& place : places.configurations)
        if (!place.empty() && NotEmpty(place)) return true;
    std::error_code error;
    // If the folder is missing, the error is set and the loop never runs, so the answer is no
    // rather than an exception.
    for (fs::directory_iterator it(places.devices, error), end; !error && it != end; it.increment(error)) {
        // Playback or capture of a card: pcmC0D0p, pcmC1D3c.
        std::string name = it->path().filename().string();
        // Other nodes, such as controlC0, don't count.
        if (name.starts_with("pcmC")) return true;
    }
    return false;
}

SoundServerPlaces SoundServerPlaces::OfThisSystem() {
    SoundServerPlaces found;
    for (const char* name : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "JACK_DEFAULT_SERVER", "AUDIODEVICE"})
        found.named = found.named || !FromEnvironment(name).empty();
    if (std::string runtime = FromEnvironment("XDG_RUNTIME_DIR"); !runtime.empty()) {
        found.places.push_back(runtime + "/pulse/native");
        found.places.push_back(runtime + "/pipewire-0");
    }
    if (std::string home = FromEnvironment("HOME"); !home.empty()) {
        std::string config = FromEnvironment("XDG_CONFIG_HOME");
        found.places.push_back((config.empty() ? home + "/.config" : config) + "/pulse");
    }
    // JACK's folders carry the user's number: user 1000 gives /dev/shm/jack-1000.
    const std::string user = std::to_string(getuid());
    for (const char* place : {"/run/pulse/native", "/var/run/pulse/native", "/usr/bin/pulseaudio", "/tmp/sndio",
                              "/dev/dsp"})
        found.places.emplace_back(place);
    found.places.push_back("/dev/shm/jack-" + user);
    found.places.push_back("/tmp/jack-" + user);
    return found;
}

bool SoundServerMayAnswer(const SoundServerPlaces& places) {
    if (places.named) return true;
    std::error_code error;
    return std::any_of(places.places.begin(), places.places.end(),
                       [&](const std::string& place) { return !place.empty() && fs::exists(place, error); });
}

// For "pulseaudio", "alsa" and "disk" without ALSA in reach, the result is "pulseaudio". If no
// driver remains, it is empty.
std::string AudioDriversToTry(const std::vector<std::string_view>& built, bool alsaMayReach) {
    std::string list;
    for (std::string_view driver : built) {
        if (driver == "disk" || driver == "dummy" || (driver == "alsa" && !alsaMayReach)) continue;
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

}  // namespace win16::native
