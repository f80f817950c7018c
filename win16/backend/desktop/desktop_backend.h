// The backend for a real desktop. On X11 the screen is shown and the input
// taken by our own Xlib code (x11_display.h); on any other display through
// SDL's video (sdl_display.h). The sound is SDL's everywhere.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "win16/backend.h"
#include "win16/backend/native/desktop_output.h"
#include "win16/backend/native/desktop_display.h"
#include "win16/backend/sdl/sdl_audio.h"

namespace win16::native {

class DesktopBackend final : public Backend {
public:
    // Opens the display, or returns null and says why in `whyNot`.
    // `program` names the windows and any message printed; `output` says
    // where the screen is shown and whether it is heard.
    static std::unique_ptr<DesktopBackend> Open(const std::string& program, std::string& whyNot,
                                                const DesktopOutput& output = {});
    // Asked as a saver comes up on a display that cannot lock the session
    // (DesktopProgram::guardsWithPassword).
    void WhenUnguarded(bool (*guardsWithPassword)()) { guardsWithPassword_ = guardsWithPassword; }
    ~DesktopBackend() override;

    // The task is over: its windows go and the input is let go, so that the
    // screen shows what it showed before; the sound stops. Presenting and
    // waiting do nothing afterwards.
    void GiveScreenBack();
    // Gives the screen back and closes the backend, then returns `status`;
    // with a sound device open, ends the process with it at once instead
    // (see the comment inside).
    static int End(std::unique_ptr<DesktopBackend> backend, int status);

    ISize ScreenSize() override { return display_->ScreenSize(); }
    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) override;
    void WaitForInput(std::optional<uint64_t> deadlineMs) override;
    uint64_t NowMs() override { return clock_.NowMs(); }
    int64_t CalendarSeconds() override;
    IPoint CursorPos() override { return display_->CursorPos(); }
    ServerScreen* ServerDrawing() override { return display_ ? display_->ServerDrawing() : nullptr; }
    void SetCursorPos(IPoint p) override { display_->SetCursorPos(p); }
    void AttachAudio(AudioSource* source) override;

private:
    DesktopBackend() = default;

    MonotonicClock clock_;
    std::string program_;
    bool silent_ = false;   // the audio is never attached
    std::unique_ptr<SdlAudio> audio_ = std::make_unique<SdlAudio>();
    std::unique_ptr<DesktopDisplay> display_;
    bool (*guardsWithPassword_)() = nullptr;
    bool saverSeen_ = false;
    // A saver came up on a display that cannot lock the session.
    void SaverCannotLock();
};

}  // namespace win16::native
