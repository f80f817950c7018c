// The one interface between the win16 core and the outside world: a display
// (or none), input, the clocks and audio out. The core is single-threaded and
// calls a backend only from the application thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "win16/geometry.h"

namespace win16 {

// The platform's screen, row after row: one byte a pixel, an index into
// `palette` (0x00RRGGBB colours; an entry never changes once a pixel uses
// it), or, without a palette, 32-bit 0x00RRGGBB pixels. A backend reads it
// through At and ReadRow, whichever it is.
struct ScreenView {
    ISize size;
    std::span<const uint32_t> pixels;        // without a palette
    std::span<const uint8_t> indices = {};   // with one
    std::span<const uint32_t> palette = {};
    // With a palette: outside this rectangle every pixel is index 0, black
    // (a screen never drawn into there); empty means all of it is.
    std::optional<IRect> written = {};

    // The part of `area` that may hold anything but black.
    IRect MayShow(const IRect& area) const { return written ? area.Intersect(*written) : area; }

    uint32_t At(int x, int y) const {
        size_t at = static_cast<size_t>(y) * size.width + x;
        return palette.empty() ? pixels[at] : palette[indices[at]];
    }
    // Pixels [x0, x1) of row y into out[0 .. x1 - x0), as 0x00RRGGBB.
    void ReadRow(int y, int x0, int x1, uint32_t* out) const {
        size_t row = static_cast<size_t>(y) * size.width;
        if (palette.empty()) {
            std::copy(pixels.begin() + static_cast<ptrdiff_t>(row) + x0, pixels.begin() + static_cast<ptrdiff_t>(row) + x1, out);
            return;
        }
        for (size_t at = row + static_cast<size_t>(x0), end = row + static_cast<size_t>(x1); at < end; ++at)
            *out++ = palette[indices[at]];
    }
};

// A visible top-level window, as the backend needs it to lay out native
// windows in windowed mode. Front-most first.
struct TopLevelWindow {
    uint16_t hwnd = 0;
    IRect rect;       // screen coordinates
    bool topmost = false;
    bool active = false;
    std::string caption;   // its text, in Windows-1252: a window manager's title for it
    uint16_t owner = 0;    // the top-level window that owns it, 0 for none
};

struct PresentInfo {
    // A visible top-most window covers the whole screen: show the screen in
    // one full-screen native window, pointer grabbed.
    bool saverMode = false;
    // The pointer shape over the task's windows is none (SetCursor(NULL)).
    bool cursorHidden = false;
    std::span<const TopLevelWindow> windows;
};

// Audio flows from the platform's mixer to the backend: the backend pulls
// interleaved stereo 16-bit frames at kAudioRate, on whatever thread it likes.
inline constexpr int kAudioRate = 44100;
inline constexpr int kAudioChannels = 2;

class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Fills `frames` stereo frames (2 * frames samples). Thread-safe.
    virtual void Render(std::span<int16_t> interleaved) = 0;
    // Whether anything was ever played through it: until then a device
    // would only hear silence, and none is looked for. Thread-safe.
    virtual bool EverPlayed() const { return true; }
};

// A bitmap's pixels as a backend may keep them on its side: `id` names the
// bitmap for as long as it lives, `generation` changes with every write into
// it, and `pixels` (0x00RRGGBB, row after row) are valid during the call.
struct ServerBitmap {
    uint64_t id = 0;
    uint64_t generation = 0;
    ISize size;
    std::span<const uint32_t> pixels;
};

// A display that holds the picture of the saver's screen itself and draws
// into it on request, so that the client keeps no copy of what it shows.
// GDI sends the saver window's solid fills and bitmap copies here, already
// clipped (screen coordinates, rectangles that do not overlap), in the order
// they are drawn; everything else it draws on the screen it keeps, and hands
// over as damage. Every call reaches the display in the order made.
class ServerScreen {
public:
    virtual ~ServerScreen() = default;
    // Whether requests are taken now: the saver's windows are up and the
    // display shows the screen as it is, pixel for pixel.
    virtual bool Draws() = 0;
    // Shows `damage` of the client's screen now, before what follows.
    virtual void Put(const ScreenView& screen, std::span<const IRect> damage) = 0;
    virtual void Fill(std::span<const IRect> rects, uint32_t colour) = 0;
    // Screen pixel (x, y) of each rectangle takes bitmap pixel
    // (x + offset.x, y + offset.y).
    virtual void Copy(const ServerBitmap& bitmap, IPoint offset, std::span<const IRect> rects) = 0;
    // The screen's pixels of `area` as the display shows them, row after
    // row into `out` (0x00RRGGBB); false when it cannot say (GDI then has
    // the display show black there, as the screen does).
    virtual bool Read(const IRect& area, uint32_t* out) = 0;
    // The bitmap is gone: what the display keeps of it may go.
    virtual void Forget(uint64_t bitmapId) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Size of the whole screen area in pixels.
    virtual ISize ScreenSize() = 0;

    // Shows what changed on the screen since the last call. `damage` lists
    // rectangles that do not overlap and together cover every pixel whose
    // value changed, and little else (unchanged gaps of a row under
    // core::kJoinGap pixels): what they cover is all that needs sending.
    virtual void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) = 0;

    // Blocks until input has been posted (PostInput) or the monotonic clock
    // reaches `deadlineMs`; with no deadline, until input arrives. Never spins.
    virtual void WaitForInput(std::optional<uint64_t> deadlineMs) = 0;

    // Monotonic milliseconds since some fixed start, and calendar seconds
    // since 1 January 1970.
    virtual uint64_t NowMs() = 0;
    virtual int64_t CalendarSeconds() = 0;

    // The true global pointer position, and a warp of it (clamped by the
    // backend to the screen).
    virtual IPoint CursorPos() = 0;
    virtual void SetCursorPos(IPoint p) = 0;

    // Connects the platform's mixer; null disconnects. A backend without an
    // audio device stays silent and reports nothing.
    virtual void AttachAudio(AudioSource* source) = 0;

    // The display's own drawing of the screen, where it offers one; null
    // draws everything on the client.
    virtual ServerScreen* ServerDrawing() { return nullptr; }

    // Fault injection: should the named platform operation fail this time?
    // Only the headless backend ever answers yes.
    virtual bool ShouldFail(std::string_view operation, std::string_view detail) {
        (void)operation;
        (void)detail;
        return false;
    }
};

}  // namespace win16
