#include "riff_wave.h"

#include "byte_writer.h"

namespace assets {

std::vector<uint8_t> EncodeWaveFile(const std::vector<uint8_t>& samples, uint32_t samplesPerSecond) {
    constexpr uint32_t kFormatChunkSize = 16;
    const auto dataSize = static_cast<uint32_t>(samples.size());
    ByteWriter out;
    out.Tag("RIFF");
    out.U32(4 + (8 + kFormatChunkSize) + (8 + dataSize) + (dataSize & 1));
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(kFormatChunkSize);
    out.U16(1);                  // PCM
    out.U16(1);                  // mono
    out.U32(samplesPerSecond);
    out.U32(samplesPerSecond);   // one byte a sample
    out.U16(1);                  // block alignment
    out.U16(8);                  // bits per sample
    out.Tag("data");
    out.U32(dataSize);
    out.Append(samples);
    if (dataSize & 1) out.U8(128);   // chunks are padded to even length
    return out.bytes();
}

}  // namespace assets
