// A recording of the saver's damage, tick by tick: what presenting was asked
// to send, with the pixels to send. Written by saver_cycles (headless),
// replayed onto a real X server by present_floor.
//
// Layout, every number little-endian:
//   header   "KVDAMAGE" (8 bytes), u32 version (1), u32 width, u32 height,
//            u32 tick_ms (the pace the ticks came at), u32 tick count
//   per tick u32 rectangle count n,
//            n × { u16 left, u16 top, u16 width, u16 height },
//            then, rectangle after rectangle, its width × height pixels as
//            u32 0x00RRGGBB, row after row.
// The first tick starts from a black screen.
//
// No win16 here: the replay must not link the platform it measures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace damage_file {

struct Rect {
    uint16_t left = 0, top = 0, width = 0, height = 0;
    size_t Pixels() const { return size_t(width) * height; }
};

struct Tick {
    std::vector<Rect> rects;
    std::vector<uint32_t> pixels;   // every rectangle's, in order
};

struct Recording {
    uint32_t width = 0, height = 0, tickMs = 0;
    std::vector<Tick> ticks;
};

constexpr char kMagic[8] = {'K', 'V', 'D', 'A', 'M', 'A', 'G', 'E'};
constexpr uint32_t kVersion = 1;

namespace detail {

inline void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Reads little-endian numbers off a buffer; once short, stays failed.
struct Reader {
    const std::vector<uint8_t>& in;
    size_t at = 0;
    bool ok = true;
    uint32_t Get(int bytes) {
        if (!ok || in.size() - at < size_t(bytes)) return ok = false, 0;
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint32_t(in[at++]) << (8 * i);
        return v;
    }
};

}   // namespace detail

inline bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline bool Write(const std::string& path, const Recording& r) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    for (uint32_t v : {kVersion, r.width, r.height, r.tickMs, uint32_t(r.ticks.size())}) detail::Put(out, v, 4);
    for (const Tick& t : r.ticks) {
        detail::Put(out, uint32_t(t.rects.size()), 4);
        for (const Rect& q : t.rects)
            for (uint16_t v : {q.left, q.top, q.width, q.height}) detail::Put(out, v, 2);
        for (uint32_t p : t.pixels) detail::Put(out, p, 4);
    }
    return WriteAll(path, out);
}

// The recording, or nothing with the reason in `error`: a file that is
// short, of another kind, or names pixels off its own screen is refused
// whole rather than replayed in part.
inline std::optional<Recording> Read(const std::string& path, std::string& error) {
    std::vector<uint8_t> in;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[65536];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) in.insert(in.end(), chunk, chunk + n);
        std::fclose(f);
    } else {
        error = "cannot open " + path;
        return std::nullopt;
    }
    if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) {
        error = path + " is not a damage recording";
        return std::nullopt;
    }
    detail::Reader rd{in, sizeof kMagic};
    Recording r;
    uint32_t version = rd.Get(4);
    r.width = rd.Get(4), r.height = rd.Get(4), r.tickMs = rd.Get(4);
    uint32_t ticks = rd.Get(4);
    if (rd.ok && version != kVersion) {
        error = path + ": version " + std::to_string(version) + " of the layout, not " + std::to_string(kVersion);
        return std::nullopt;
    }
    // Each tick takes at least its count: a tick count the file cannot hold is a bad file, not an allocation.
    if (rd.ok && ticks > (in.size() - rd.at) / 4) rd.ok = false;
    if (rd.ok) r.ticks.resize(ticks);
    for (Tick& t : r.ticks) {
        uint32_t n = rd.Get(4);
        if (!rd.ok || n > (in.size() - rd.at) / 8) return error = path + " is cut short", std::nullopt;
        t.rects.resize(n);
        size_t pixels = 0;
        for (Rect& q : t.rects) {
            q.left = uint16_t(rd.Get(2)), q.top = uint16_t(rd.Get(2));
            q.width = uint16_t(rd.Get(2)), q.height = uint16_t(rd.Get(2));
            if (uint32_t(q.left) + q.width > r.width || uint32_t(q.top) + q.height > r.height) {
                error = path + ": a rectangle lies off the recorded screen";
                return std::nullopt;
            }
            pixels += q.Pixels();
        }
        if (!rd.ok || pixels > (in.size() - rd.at) / 4) return error = path + " is cut short", std::nullopt;
        t.pixels.resize(pixels);
        for (uint32_t& p : t.pixels) p = rd.Get(4);
    }
    if (!rd.ok) return error = path + " is cut short", std::nullopt;
    if (rd.at != in.size()) return error = path + " has bytes past its last tick", std::nullopt;
    return r;
}

}   // namespace damage_file
