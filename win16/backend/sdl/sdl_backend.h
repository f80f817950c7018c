// The backend for a real desktop: SDL2 video, input and audio.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "win16/backend.h"
#include "win16/backend/sdl/native_windows.h"
#include "win16/backend/sdl/sdl_audio.h"
#include "win16/backend/sdl/x11_link.h"

namespace win16::sdl {

class SdlBackend final : public Backend {
public:
    // Opens the display, or returns null and says why in `whyNot`.
    // `program` names the windows and any message printed.
    static std::unique_ptr<SdlBackend> Open(const std::string& program, std::string& whyNot);
    ~SdlBackend() override;

    // The task is over: its windows go and the input is let go, so that the
    // screen shows what it showed before; the sound stops. Presenting and
    // waiting do nothing afterwards.
    void GiveScreenBack();
    // Gives the screen back and closes the backend, then returns `status`;
    // with a sound device open, ends the process with it at once instead
    // (see the comment inside).
    static int End(std::unique_ptr<SdlBackend> backend, int status);

    ISize ScreenSize() override;
    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) override;
    void WaitForInput(std::optional<uint64_t> deadlineMs) override;
    uint64_t NowMs() override;
    int64_t CalendarSeconds() override;
    IPoint CursorPos() override;
    void SetCursorPos(IPoint p) override;
    void AttachAudio(AudioSource* source) override;

private:
    SdlBackend(const std::string& program, IRect area, std::vector<IRect> displays);

    // What poll() found ready to read.
    struct Ready {
        bool display = false;
        bool signal = false;
    };

    // Drains SDL's queue into the platform, first reading the display when
    // it is ready; true when anything was posted.
    bool PumpEvents(bool displayReady);
    // Whether the hold on the screen and the input is to be checked now.
    bool HoldDue();
    bool Translate(const SDL_Event& event);
    // Sleeps until the display or the signal pipe has something, or `ms`.
    Ready Sleep(int ms);
    bool CheckEndSignal();
    bool CheckFocus();

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string program_;
    IRect area_;   // union of the displays, global coordinates
    std::unique_ptr<NativeWindows> windows_;
    std::unique_ptr<SdlAudio> audio_ = std::make_unique<SdlAudio>();
    SDL_Window* anchor_ = nullptr;   // hidden; gives us the display connection before any window shows
    std::optional<X11Link> x11_;
    bool focused_ = false;
    bool layoutChanged_ = false;   // the displays' layout changed since the last look
    // The root window's size changed (an event says so): asked again. The
    // server announces every new size; monitors a client sets it does not.
    bool rootChanged_ = false;
    IRect root_;
    uint64_t layoutLookedMs_ = 0;
    // What XCB had read from the display when its events were last taken in.
    uint64_t bytesTakenIn_ = 0;
    IPoint lastCursor_;
    bool cursorKnown_ = false;   // lastCursor_ still holds
    // Where on the root the X pointer event just passed on happened: SDL
    // gives only the window's own coordinates, and the window may have
    // been moved since the event was made.
    std::optional<IPoint> pointerRoot_;
    uint64_t cursorAskedMs_ = 0;
};

}  // namespace win16::sdl
