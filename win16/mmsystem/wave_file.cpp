/*
 * Walks the chunks of a RIFF WAVE held in memory and finds its PCM samples. ParseWave cuts the
 * input to the declared size, then needs a valid format chunk ahead of the data chunk and skips
 * other kinds. The samples returned are a view into the caller's bytes, which must outlive the
 * sound.
 */
#include "win16/mmsystem/wave_file.h"

#include <cstring>
#include <string_view>

namespace win16::mmsystem {
namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool IsTag(const uint8_t* p, std::string_view tag) { return std::memcmp(p, tag.data(), 4) == 0; }

constexpr uint16_t kFormatPcm = 1;

struct Format {
    uint32_t rate = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;
};

std::optional<Format> ReadFormat(std::span<const uint8_t> body) {
    if (body.size() < 16) return std::nullopt;
    const uint8_t* p = body.data();
    Format f{Le32(p + 4), Le16(p + 2), Le16(p + 14)};
    uint32_t byteRate = Le32(p + 8);
    uint16_t blockAlign = Le16(p + 12);
    if (Le16(p) != kFormatPcm) return std::nullopt;
    if (f.channels != 1 && f.channels != 2) return std::nullopt;
    if (f.bits != 8 && f.bits != 16) return std::nullopt;
    // With this limit the byte rate is at most 1'000'000 * 4, so the product below cannot
    // overflow.
    if (f.rate == 0 || f.rate > 1'000'000) return std::nullopt;
    // The derived fields must agree with the rest, or the header is damaged.
    if (blockAlign != f.channels * (f.bits / 8)) return std::nullopt;
    if (byteRate != f.rate * blockAlign) return std::nullopt;
    return f;
}

}  // namespace

// May read 12 bytes with no length to go by; the caller must have them.
std::optional<size_t> DeclaredWaveSize(const uint8_t* header) {
    if (!header || !IsTag(header, "RIFF") || !IsTag(header + 8, "WAVE")) return std::nullopt;
    uint32_t riffSize = Le32(header + 4);
    // At least 4 for the WAVE tag; the upper bound leaves room for the 8 bytes added below.
    if (riffSize < 4 || riffSize > kMaxWaveBytes - 8) return std::nullopt;
    return size_t{riffSize} + 8;
}

std::optional<WaveSound> ParseWave(std::span<const uint8_t> file) {
    if (file.size() < 12) return std::nullopt;
    auto declared = DeclaredWaveSize(file.data());
    if (!declared || *declared > file.size()) return std::nullopt;
    file = file.first(*declared);

    std::optional<Format> format;
    size_t at = 12;
    // The padding of an odd last chunk can put `at` one past the end, where the unsigned
    // subtraction would wrap.
    while (at <= file.size() && file.size() - at >= 8) {
        const uint8_t* chunk = file.data() + at;
        uint32_t size = Le32(chunk + 4);
        if (size > file.size() - at - 8) return std::nullopt;   // runs past the file
        std::span<const uint8_t> body = file.subspan(at + 8, size);
        if (IsTag(chunk, "fmt ")) {
            if (format) return std::nullopt;   // two formats: which one?
            format = ReadFormat(body);
            if (!format) return std::nullopt;
        } else if (IsTag(chunk, "data")) {
            if (!format) return std::nullopt;   // the format must come first
            WaveSound sound{format->rate, format->channels, format->bits, body};
            // An incomplete last frame is dropped: 10 bytes of 4-byte frames keep 8. Less than one
            // frame is refused.
            size_t whole = sound.Frames() * sound.FrameBytes();
            if (whole == 0) return std::nullopt;
            sound.samples = body.first(whole);
            return sound;
        }
        at += 8 + size + (size & 1);   // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace win16::mmsystem
