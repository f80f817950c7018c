/*
 * Sets up, tears down and reports on the single GDI state that State() hands out, and passes the
 * screen and its damage to the presenting side.
 */
#include "win16/gdi/gdi.h"

#include <algorithm>

#include "win16/core/handles.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/objects/stock_objects.h"
#include "win16/gdi/text/realised_font.h"

namespace win16::gdi {

GdiState& State() {
    static GdiState state;
    return state;
}

void Initialise(ISize screen) {
    GdiState& s = State();
    s = GdiState{};
    // The shown rows are sized before the framebuffer is built with them.
    s.shownRows.Reset(screen);
    s.screen = Framebuffer(screen, s.palette, s.shownRows, kBlack);
    s.solidRows.Reset(screen.height, kBlack);
    s.damage = DamageList(s.screen.Bounds());
    // Nothing of the screen has been presented yet.
    s.damage.Add(s.screen.Bounds());
    CreateStockObjects();
}

void Shutdown() {
    GdiState& s = State();
    // The map keys are the handles, so they are freed before the state is replaced.
    for (const auto& [h, object] : s.objects) core::FreeHandle(h);
    for (const auto& [h, dc] : s.dcs) core::FreeHandle(h);
    for (const auto& [h, icon] : s.icons) core::FreeHandle(h);
    s = GdiState{};
    text::ReleaseFonts();
}

void Account(Accounting& a) {
    const GdiState& s = State();
    for (const auto& [h, object] : s.objects)
        if (!object.stock) ++a.gdiObjects;
    a.deviceContexts += static_cast<int>(s.dcs.size());
}

ScreenView Screen() { return State().screen.View(); }

std::vector<IRect> TakeDamage() {
    GdiState& s = State();
    // The damage is narrowed against the rows as last shown, so this must come before Presented()
    // marks a new present.
    s.damage.KeepChanged(s.shownRows, s.screen);
    s.shownRows.Presented();
    return s.damage.Take();
}

}  // namespace win16::gdi
