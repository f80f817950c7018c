/*
 * Works out which part of the root shows the win16 screen and at what magnification, then converts
 * points between the two. ScreenMonitor picks the rectangle and RequestedFactor reads the wished
 * factor; ScaleFor joins them into a DisplayScale, lowering the factor where the screen would get
 * too small. The point conversions and CoverSeenFrom then work from that value alone, and nothing
 * here keeps state between calls.
 */
#include "win16/backend/native/display_scale.h"

#include <algorithm>
#include <charconv>

#include "win16/backend/native/screen_cover.h"

namespace win16::native {
namespace {

// Plain division rounds towards zero, which would put a point just left of the screen in column 0.
// Rounding down keeps it outside: -1 by 2 gives 0, less 1 for the remainder with unlike signs, so
// -1.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A whole number from 1 up, the whole of `text` (spaces around it aside).
std::optional<int> WholeFactor(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "1.5"; a number too large for int comes back as
    // an error.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// The dots per inch of the "Xft.dpi:" line of the X resources; the whole
// part of a fraction.
std::optional<int> XftDpi(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    while (!resources.empty()) {
        size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        if (line.substr(0, kName.size()) != kName) continue;
        std::string_view value = line.substr(kName.size());
        if (size_t dot = value.find('.'); dot != std::string_view::npos) value = value.substr(0, dot);
        // The first matching line decides, even when its value is unusable.
        return WholeFactor(value);
    }
    return std::nullopt;
}

}  // namespace

IPoint DisplayScale::ToLogical(IPoint onRoot) const {
    return {FloorDiv(onRoot.x - device.left, factor), FloorDiv(onRoot.y - device.top, factor)};
}

IPoint DisplayScale::OntoScreen(IPoint logical, bool wrapped) const {
    const ISize size = Logical();
    // An empty screen has no pixel to land on, and the remainder below would divide by zero.
    if (size.width <= 0 || size.height <= 0) return logical;
    auto onto = [&](int v, int n) {
        if (v >= 0 && v < n) return v;
        // The remainder of a negative number is negative, hence the added n: at width 640, -1
        // wraps to 639.
        return wrapped ? (v % n + n) % n : std::clamp(v, 0, n - 1);
    };
    return {onto(logical.x, size.width), onto(logical.y, size.height)};
}

IPoint DisplayScale::ToRoot(IPoint logical) const {
    return {device.left + logical.x * factor, device.top + logical.y * factor};
}

int RequestedFactor(const char* platform, const char* gdk, std::string_view resources) {
    for (const char* setting : {platform, gdk})
        if (setting && *setting)
            if (auto factor = WholeFactor(setting)) return *factor;
    // 192 dpi gives 2 and 144 gives 1; 72 gives 0, raised to 1.
    if (auto dpi = XftDpi(resources)) return std::max(1, *dpi / 96);
    return 1;
}

// Each pass skips monitors that lie wholly off the root, so the clipped result is empty only if
// the root is.
IRect ScreenMonitor(std::span<const MonitorArea> monitors, std::optional<IPoint> pointer, const IRect& root) {
    const MonitorArea* chosen = nullptr;
    for (const MonitorArea& m : monitors)
        if (m.primary && !m.rect.Intersect(root).Empty()) {
            chosen = &m;
            break;
        }
    if (!chosen && pointer)
        for (const MonitorArea& m : monitors)
            if (m.rect.Contains(*pointer) && !m.rect.Intersect(root).Empty()) {
                chosen = &m;
                break;
            }
    if (!chosen)
        for (const MonitorArea& m : monitors)
            if (!m.rect.Intersect(root).Empty()) {
                chosen = &m;
                break;
            }
    return chosen ? chosen->rect.Intersect(root) : root;
}

DisplayScale ScaleFor(const IRect& monitor, int requested) {
    int factor = std::clamp(requested, 1, kLargestFactor);
    // A 1920 by 1080 monitor asked for 3 would leave 640 by 360, too low, so it gets 2 and 960 by
    // 540. Factor 1 stands however small the monitor is.
    while (factor > 1 && (monitor.Width() / factor < kSmallestScaledScreen.width ||
                          monitor.Height() / factor < kSmallestScaledScreen.height))
        --factor;
    return {factor, monitor};
}

std::vector<IRect> CoverSeenFrom(const DisplayScale& scale, const IRect& root, std::vector<IRect> monitors) {
    for (IRect& m : monitors) m = scale.FromRoot(m);
    return ScreenCover(scale.FromRoot(root), monitors);
}

}  // namespace win16::native
