// Builds RIFF WAVE files in memory, with a hook to damage any field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

// Nothing checks the fields against each other or against the length of `data`, so a test can
// describe a malformed wave on purpose. Chunk ids must have four characters for the offsets to
// come out right.
struct WaveSpec {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 11025;
    uint16_t bits = 8;
    std::vector<uint8_t> data;
    // Chunks placed between "fmt " and "data" (id + body).
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extraChunks;
};

// Writes little-endian whatever the host's byte order, and drops all but the low 16 bits.
inline void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
inline void PutTag(std::vector<uint8_t>& v, const std::string& tag) { v.insert(v.end(), tag.begin(), tag.end()); }

inline void PutChunk(std::vector<uint8_t>& v, const std::string& tag, const std::vector<uint8_t>& body) {
    PutTag(v, tag);
    Put32(v, uint32_t(body.size()));
    v.insert(v.end(), body.begin(), body.end());
    // Chunks start at even offsets, so an odd body gets a pad byte that the size field leaves out:
    // five bytes are declared as 5 and take 6.
    if (body.size() & 1) v.push_back(0);
}

inline std::vector<uint8_t> FormatBody(const WaveSpec& s) {
    std::vector<uint8_t> fmt;
    // Bytes in a frame: stereo 16-bit gives 2 * 2 = 4, and at 44100 Hz a byte rate of 176400. The
    // division rounds down, so 12 bits counts as one byte.
    uint16_t align = uint16_t(s.channels * (s.bits / 8));
    Put16(fmt, s.formatTag);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    return fmt;
}

inline std::vector<uint8_t> BuildWave(const WaveSpec& s) {
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    PutChunk(body, "fmt ", FormatBody(s));
    for (const auto& [tag, chunk] : s.extraChunks) PutChunk(body, tag, chunk);
    PutChunk(body, "data", s.data);
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // The RIFF size leaves out the tag and itself, so it is the file's length less 8.
    Put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Overwrites in place and adjusts no other field; all four bytes from `at` must lie inside `v`.
inline void Poke32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}
inline void Poke16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}

// Byte offsets in a file from BuildWave with no extra chunks.
inline constexpr size_t kRiffSizeAt = 4;
// The RIFF header takes 12 bytes and the chunk id 4, hence 16. The fmt body runs from 20 to 36,
// where the data chunk's header begins.
inline constexpr size_t kFmtSizeAt = 16;
inline constexpr size_t kBlockAlignAt = 32;
inline constexpr size_t kDataSizeAt = 40;
inline constexpr size_t kDataAt = 44;

// 16-bit little-endian samples as bytes.
inline std::vector<uint8_t> S16Bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return out;
}

}  // namespace wavetest
