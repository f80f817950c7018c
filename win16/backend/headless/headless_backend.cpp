/*
 * Keeps a screen, a pointer, a clock and recorded sound in memory in place of real devices.
 * Present copies damage into shown_ and logs the call, while a ShownServer draws into and reads
 * back the same pixels. Here the clock moves only through SetClock, which also pulls the matching
 * stretch of sound from the attached source; WaitForInput hands control to the waiter instead of
 * sleeping. Faults queued by InjectFault are matched and used up by ShouldFail.
 */
#include <algorithm>
#include <string>

#include "win16/headless.h"
#include "windows.h"

namespace win16::headless {
namespace {

// Names of resources and classes are 1252 text compared without regard to
// case: the platform's own comparison says whether two are one.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // A string_view need not end in a zero, which lstrcmpi relies on, hence the copies.
    return lstrcmpi(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

// Frames of audio from the clock's start to `ms`, so that the pulls add up
// exactly whatever the steps.
uint64_t FramesAt(uint64_t ms) { return ms * kAudioRate / 1000; }

}  // namespace

// The pointer starts mid-screen. shown_ holds one word per pixel, row after row, and a negative
// dimension counts as zero so that its size cannot wrap.
HeadlessBackend::HeadlessBackend(const Options& options)
    : options_(options),
      nowMs_(options.clockStart),
      cursor_{options.screen.width / 2, options.screen.height / 2},
      shown_(static_cast<size_t>(std::max(0, options.screen.width)) * std::max(0, options.screen.height), 0) {}

ISize HeadlessBackend::ScreenSize() { return options_.screen; }

void HeadlessBackend::ShowDamage(const ScreenView& screen, std::span<const IRect> damage) {
    // As a display would: only the damaged rectangles reach what is shown.
    const IRect whole{0, 0, options_.screen.width, options_.screen.height};
    // Rows of shown_ are laid out by the configured width, so a screen of another size is not
    // copied; Present still records the call.
    if (screen.size != options_.screen) return;
    for (const IRect& d : damage) {
        const IRect r = d.Intersect(whole);
        for (int y = r.top; y < r.bottom; ++y)
            screen.ReadRow(y, r.left, r.right, shown_.data() + static_cast<size_t>(y) * options_.screen.width + r.left);
    }
}

// pixels counts the area after clipping, and where rectangles overlap it counts the shared part
// again.
void HeadlessBackend::ShownServer::Fill(std::span<const IRect> rects, uint32_t colour) {
    const IRect whole{0, 0, b_.options_.screen.width, b_.options_.screen.height};
    for (const IRect& d : rects) {
        const IRect r = d.Intersect(whole);
        pixels += int64_t(r.Width()) * r.Height();
        for (int y = r.top; y < r.bottom; ++y) std::fill(At(r.left, y), At(r.right, y), colour & 0xFFFFFF);
    }
}

void HeadlessBackend::ShownServer::Copy(const ServerBitmap& bitmap, IPoint offset, std::span<const IRect> rects) {
    const IRect whole{0, 0, b_.options_.screen.width, b_.options_.screen.height};
    // The bitmap's area in screen coordinates: offset is added to a screen position to find the
    // bitmap's. With offset.x 10 and a width of 100 it spans x -10 to 90, and screen x 0 reads
    // column 10. Clipping to it keeps reads inside the bitmap.
    const IRect source = IRect::FromSize(-offset.x, -offset.y, bitmap.size.width, bitmap.size.height);
    for (const IRect& d : rects) {
        const IRect r = d.Intersect(whole).Intersect(source);
        pixels += int64_t(r.Width()) * r.Height();
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* from = bitmap.pixels.data() + static_cast<size_t>(y + offset.y) * bitmap.size.width;
            // A display shows no more than 0x00RRGGBB of a word.
            std::transform(from + r.left + offset.x, from + r.right + offset.x, At(r.left, y),
                           [](uint32_t p) { return p & 0xFFFFFF; });
        }
    }
}

// All or nothing: an area reaching past the screen is refused before out is touched. Rows are
// packed, each starting where the last copy ended.
bool HeadlessBackend::ShownServer::Read(const IRect& area, uint32_t* out) {
    if (!b_.options_.serverReads) return false;
    const IRect whole{0, 0, b_.options_.screen.width, b_.options_.screen.height};
    if (area.Intersect(whole) != area) return false;
    for (int y = area.top; y < area.bottom; ++y) out = std::copy(At(area.left, y), At(area.right, y), out);
    return true;
}

void HeadlessBackend::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    ShowDamage(screen, damage);
    saverShown_ = info.saverMode;
    PresentRecord r{{damage.begin(), damage.end()}, info.saverMode, info.cursorHidden,
                    {info.windows.begin(), info.windows.end()}};
    IRect bounds;
    for (const IRect& d : damage) bounds = bounds.Union(d);
    presentedDamage_.push_back(bounds);
    presents_.push_back(std::move(r));
}

void HeadlessBackend::WaitForInput(std::optional<uint64_t> deadlineMs) {
    waitDeadline_ = deadlineMs;
    waiting_ = true;
    // Ends the waiting state on every way out, an exception from the waiter included.
    struct Done {
        HeadlessBackend& b;
        ~Done() {
            b.waiting_ = false;
            b.waitDeadline_.reset();
        }
    } done{*this};
    if (waiter_) waiter_(deadlineMs);
}

uint64_t HeadlessBackend::NowMs() { return nowMs_; }

int64_t HeadlessBackend::CalendarSeconds() {
    // The difference is taken before dividing: from a clock start of 500, a time of 2400 gives 1
    // second.
    return options_.calendarStart + calendarOffset_ + static_cast<int64_t>((nowMs_ - options_.clockStart) / 1000);
}

IPoint HeadlessBackend::CursorPos() { return cursor_; }

void HeadlessBackend::SetCursorPos(IPoint p) { PlacePointer(p); }

void HeadlessBackend::PlacePointer(IPoint p) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    cursor_.x = std::clamp(p.x, 0, std::max(0, options_.screen.width - 1));
    cursor_.y = std::clamp(p.y, 0, std::max(0, options_.screen.height - 1));
}

void HeadlessBackend::AttachAudio(AudioSource* source) { audioSource_ = source; }

void HeadlessBackend::SetClock(uint64_t ms) {
    if (ms <= nowMs_) return;
    // A difference of totals, so rounding never piles up: at a rate of 22050, say, twenty steps of
    // 1 ms give 441 frames, not 20 times 22.
    uint64_t frames = FramesAt(ms) - FramesAt(nowMs_);
    // Set before Render, so a source that asks the time sees the new one; it advances even with no
    // source attached.
    nowMs_ = ms;
    if (!audioSource_ || frames == 0) return;
    size_t start = audio_.size();
    audio_.resize(start + frames * kAudioChannels);
    audioSource_->Render(std::span<int16_t>(audio_.data() + start, frames * kAudioChannels));
}

void HeadlessBackend::AdvanceCalendar(int64_t seconds) { calendarOffset_ += seconds; }

void HeadlessBackend::SetWaiter(Waiter waiter) { waiter_ = std::move(waiter); }

void HeadlessBackend::InjectFault(Fault fault) { faults_.push_back(std::move(fault)); }

void HeadlessBackend::ClearFaults() { faults_.clear(); }

int HeadlessBackend::FaultQueries(std::string_view operation) const {
    auto it = faultQueries_.find(std::string(operation));
    return it == faultQueries_.end() ? 0 : it->second;
}

// Every query is counted, failing or not. The first fault in order of injection that matches
// decides; an empty detail matches any.
bool HeadlessBackend::ShouldFail(std::string_view operation, std::string_view detail) {
    ++faultQueries_[std::string(operation)];
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->operation != operation || it->times == 0) continue;
        if (!it->detail.empty() && !SameIgnoringCase(it->detail, detail)) continue;
        // A positive count is used up: 2 fails two queries, then the fault goes. A negative one
        // stays until cleared. Returning at once matters, as erase invalidates the iterator.
        if (it->times > 0 && --it->times == 0) faults_.erase(it);
        return true;
    }
    return false;
}

}  // namespace win16::headless
