/*
 * Keeps GDI objects in one table by handle, creating and freeing each handle along with its entry.
 */
#include "win16/gdi/objects/objects.h"

#include "win16/core/handles.h"
#include "win16/gdi/gdi_state.h"

namespace win16::gdi {

GdiObject* FindObject(HGDIOBJ h) {
    auto& objects = State().objects;
    auto it = objects.find(h);
    return it == objects.end() ? nullptr : &it->second;
}

HGDIOBJ AddObject(GdiObject object) {
    HGDIOBJ h = core::AllocateHandle(core::HandleKind::GdiObject);
    if (h == 0) return 0;
    State().objects.emplace(h, std::move(object));
    return h;
}

void RemoveObject(HGDIOBJ h) {
    // Comes before the erase, which destroys these bits.
    if (const auto* bitmap = FindObjectAs<BitmapObject>(h)) ForgetOnServer(bitmap->bits);
    // An unknown handle erases nothing and so is not freed.
    if (State().objects.erase(h) != 0) core::FreeHandle(h);
}

}  // namespace win16::gdi
