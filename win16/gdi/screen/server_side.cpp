#include "win16/gdi/screen/server_side.h"

#include <vector>

#include "win16/core/core.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/gdi_state.h"

namespace win16::gdi {
namespace {

// The client's damage drawn before a request reaches the display before it.
void PutPendingDamage(ServerScreen& server) {
    GdiState& s = State();
    if (s.damage.Empty()) return;
    std::vector<IRect> damage = TakeDamage();
    if (!damage.empty()) server.Put(s.screen.View(), damage);
}

// The parts of `area` inside the clip, each a rectangle apart from the rest.
std::vector<IRect> Clipped(const DrawTarget& t, const IRect& area) {
    std::vector<IRect> pieces;
    for (const IRect& r : t.clip)
        if (IRect piece = r.Intersect(area); !piece.Empty()) pieces.push_back(piece);
    return pieces;
}

// What the display drew over `p`, `row(y)` giving the colours of pixels
// [p.left, p.right) of row y: inside what the client ever wrote, the
// screen takes them as well (shown already, so not damaged), so that it
// stays true wherever it holds anything but black; outside, it is stale.
template <class Row>
void Drew(const IRect& p, Row&& row) {
    GdiState& s = State();
    const IRect inside = s.screen.Written().Intersect(p);
    for (int y = inside.top; y < inside.bottom; ++y) {
        s.screen.Restore(y, inside.left, inside.right, row(y) + (inside.left - p.left));
        s.solidRows.DrawnRow(y, inside.left, inside.right);
    }
    Region outside(p);
    outside.Subtract(inside);
    for (const IRect& r : outside.Rects()) s.serverDrawn.stale.Add(r);
}

}  // namespace

ServerScreen* ServerFor(const DrawTarget& t) {
    if (!t.surface.screen || !t.dc || !t.dc->onServer) return nullptr;
    ServerScreen* server = core::CurrentBackend().ServerDrawing();
    return server && server->Draws() ? server : nullptr;
}

void FillOnServer(ServerScreen& server, const DrawTarget& t, const IRect& area, uint32_t pixel) {
    GdiState& s = State();
    ServerDrawn& drawn = s.serverDrawn;
    std::vector<IRect> pieces = Clipped(t, area);
    if (pieces.empty()) return;
    PutPendingDamage(server);
    drawn.used = true;
    const IRect written = s.screen.Written();
    std::vector<uint32_t> colours;
    auto solid = [&](const IRect& p) {
        colours.assign(static_cast<size_t>(p.Width()), pixel & 0xFFFFFF);
        return [&](int) { return colours.data(); };
    };
    if ((pixel & 0xFFFFFF) != 0) {
        server.Fill(pieces, pixel);
        for (const IRect& p : pieces) {
            drawn.ink.Add(p);
            Drew(p, solid(p));
        }
        return;
    }
    // Black over black changes nothing: only where the display may show
    // something else is it filled.
    Region send;
    for (const IRect& p : pieces) {
        for (const IRect& r : drawn.ink.Rects()) send.Add(r.Intersect(p));
        send.Add(written.Intersect(p));
    }
    if (!send.Empty()) server.Fill(send.Rects(), pixel);
    for (const IRect& p : pieces) {
        drawn.ink.Subtract(p);
        // Where it was never written, the screen is black already.
        drawn.stale.Subtract(p);
        Drew(p.Intersect(written), solid(p.Intersect(written)));
    }
}

void CopyOnServer(ServerScreen& server, const DrawTarget& t, const IRect& area, const BitmapBits& bitmap,
                  IPoint offset) {
    ServerDrawn& drawn = State().serverDrawn;
    std::vector<IRect> pieces = Clipped(t, area);
    if (pieces.empty()) return;
    PutPendingDamage(server);
    drawn.used = true;
    server.Copy(bitmap.AsServerBitmap(), offset, pieces);
    for (const IRect& p : pieces) {
        drawn.ink.Add(p);
        Drew(p, [&](int y) { return bitmap.Row(y + offset.y) + p.left + offset.x; });
    }
}

void ClaimForClient(const IRect& area) {
    GdiState& s = State();
    ServerDrawn& drawn = s.serverDrawn;
    if (drawn.stale.Empty()) return;
    std::vector<IRect> back;
    for (const IRect& r : drawn.stale.Rects())
        if (IRect piece = r.Intersect(area); !piece.Empty()) back.push_back(piece);
    if (back.empty()) return;
    ServerScreen* server = core::CurrentBackend().ServerDrawing();
    std::vector<uint32_t> pixels;
    for (const IRect& r : back) {
        pixels.assign(static_cast<size_t>(r.Width()) * r.Height(), 0);
        // A display that cannot say what it shows there is made to show
        // what the screen holds (black), and the screen keeps that.
        const bool read = server && server->Read(r, pixels.data());
        if (!read) pixels.assign(pixels.size(), 0);
        for (int y = r.top; y < r.bottom; ++y) {
            if (!read) s.shownRows.Unknown(y);
            s.screen.Restore(y, r.left, r.right, pixels.data() + static_cast<size_t>(y - r.top) * r.Width());
            s.solidRows.DrawnRow(y, r.left, r.right);
        }
        if (!read) s.damage.Add(r);
        drawn.stale.Subtract(r);
    }
}

void ClaimForClient(const DrawTarget& t, const IRect& area) {
    if (!t.surface.screen || State().serverDrawn.stale.Empty()) return;
    for (const IRect& r : t.clip)
        if (IRect piece = r.Intersect(area); !piece.Empty()) ClaimForClient(piece);
}

void ForgetOnServer(const BitmapBits& bitmap) {
    if (!State().serverDrawn.used) return;
    if (ServerScreen* server = core::CurrentBackend().ServerDrawing()) server->Forget(bitmap.AsServerBitmap().id);
}

}  // namespace win16::gdi
