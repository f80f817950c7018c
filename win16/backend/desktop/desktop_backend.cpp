#include "win16/backend/desktop/desktop_backend.h"

#include <cstdio>
#include <cstdlib>

#include "win16/backend/native/end_signals.h"
#include "win16/backend/native/process_end.h"
#include "win16/backend/sdl/sdl_display.h"
#include "win16/backend/x11/x11_display.h"
#include "win16/backend/x11/x11_hack_display.h"

namespace win16::native {
namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const std::string& program, std::string& whyNot,
                                                     const DesktopOutput& output) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    InstallEndSignals(program.c_str());
    StartStep("the display");
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    backend->program_ = program;
    backend->silent_ = output.silent;
    if (output.Hack()) {
        // Another saver's window: X11 only, and never a window of our own.
        if (!Set("DISPLAY")) {
            whyNot = "drawing into another program's window needs an X display (DISPLAY)";
            return nullptr;
        }
        auto link = X11Link::Open(whyNot);
        if (!link) return nullptr;
        backend->display_ = X11HackDisplay::Open(std::move(link), output, backend->clock_);
        StartStep("the instance lock and the task's first window");
        return backend;
    }
    // X11 unless the user named another of SDL's drivers: the saver's hold
    // on the screen is our own code's there.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool userChose = chosen && *chosen;
    if (Set("DISPLAY") && (!userChose || std::string(chosen) == "x11")) {
        if (auto link = X11Link::Open(whyNot))
            backend->display_ = std::make_unique<X11Display>(std::move(link), program, backend->clock_);
        else if (userChose || !Set("WAYLAND_DISPLAY"))
            return nullptr;
    }
    if (!backend->display_) {
        // Only the drivers of the displays named, unless the user chose:
        // SDL would otherwise fall back to one that shows nothing.
        std::string sdlSays;
        auto display = SdlDisplay::Open(program, userChose ? "" : "wayland", backend->clock_, sdlSays);
        if (!display) {
            whyNot = whyNot.empty() ? sdlSays : whyNot + "; " + sdlSays;
            return nullptr;
        }
        backend->display_ = std::move(display);
    }
    StartStep("the instance lock and the task's first window");
    return backend;
}

DesktopBackend::~DesktopBackend() {
    if (display_) GiveScreenBack();
    display_.reset();
    audio_.reset();
    SDL_Quit();
}

void DesktopBackend::GiveScreenBack() {
    display_->GiveScreenBack();
    audio_->Pause();
}

int DesktopBackend::End(std::unique_ptr<DesktopBackend> backend, int status) {
    backend->GiveScreenBack();
    // Closing a sound device waits for its buffers to drain and for its
    // thread, tens of milliseconds after the user asked the saver to go, and
    // one still being looked for would have to be waited for too. With the
    // screen given back and the task's state put away, the process ends now
    // and the kernel closes the device with it, as it does for any program
    // that ends with one open.
    if (backend->audio_->DeviceOpenOrOpening()) EndWithoutTearDown(status);
    backend.reset();
    return status;
}

void DesktopBackend::SaverCannotLock() {
    // Said once, whatever the saver does next: the user is to know that
    // this screen is not locked.
    std::fprintf(stderr, "%s: a Wayland session cannot be locked by a client: other programs still get the input\n",
                 program_.c_str());
    if (guardsWithPassword_ && guardsWithPassword_())
        EndAtOnce(EndReason::PlatformFailure,
                  "password protection is on, and a password prompt here would guard nothing: the saver does not start");
}

void DesktopBackend::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    // Before its first frame shows: a saver that would only pretend to
    // guard the screen never shows one.
    if (info.saverMode && !saverSeen_) {
        saverSeen_ = true;
        if (!display_->CanLockSession()) SaverCannotLock();
    }
    display_->Present(screen, damage, info);
    audio_->OpenWhenWanted();
}

int64_t DesktopBackend::CalendarSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void DesktopBackend::AttachAudio(AudioSource* source) {
    if (!silent_) audio_->Attach(source);
}

void DesktopBackend::WaitForInput(std::optional<uint64_t> deadlineMs) {
    StartUpFinished();
    audio_->OpenWhenWanted();
    display_->Wait(deadlineMs);
}

}  // namespace win16::native
