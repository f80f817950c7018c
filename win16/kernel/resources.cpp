// FindResource, LoadResource, LockResource, FreeResource, SizeofResource.
#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/kernel_state.h"
#include "win16/kernel/resource_table.h"

namespace win16::kernel {

// An empty or refused file adds no slots. Each entry's data points into `file`, so those bytes
// must outlive the slots.
void ReadResources(std::span<const uint8_t> file) {
    if (file.empty()) return;
    auto entries = ParseResourceFile(file);
    if (!entries) return;
    for (ResourceEntry& e : *entries) State().resources.slots.push_back({std::move(e)});
}

}  // namespace win16::kernel

namespace win16::kernel::resources {
namespace {

using Slot = ResourceSlot;

ResourceTable& Current() { return State().resources; }

// Both handle maps hold positions in the slot list, not addresses, so they stay right when the
// list grows. Null for a handle the map does not know.
Slot* SlotOf(const std::unordered_map<HANDLE, size_t>& index, HANDLE handle) {
    auto it = index.find(handle);
    return it == index.end() ? nullptr : &Current().slots[it->second];
}

// The map entry goes first, while slot.loaded still holds its key. slot.found and its byFound
// entry stay, so the same HRSRC can be loaded again. Locks still held are dropped with the load.
void Release(Slot& slot) {
    Current().byLoaded.erase(slot.loaded);
    core::FreeHandle(slot.loaded);
    slot.loaded = 0;
    slot.loads = 0;
    slot.locks = 0;
}

}  // namespace

// Scans in file order and ignores the language, so of two entries with matching type and name the
// first is found.
std::optional<size_t> IndexOf(const ResourceId& type, const ResourceId& name) {
    const auto& slots = Current().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].entry.type.Matches(type) && slots[i].entry.name.Matches(name)) return i;
    }
    return std::nullopt;
}

const ResourceEntry* Find(const ResourceId& type, const ResourceId& name) {
    auto index = IndexOf(type, name);
    return index ? &Current().slots[*index].entry : nullptr;
}

std::optional<LPVOID> Lock(HGLOBAL handle) {
    Slot* slot = SlotOf(Current().byLoaded, handle);
    if (!slot) return std::nullopt;
    ++slot->locks;
    // Resources are read-only: the bytes are the module's own, shared by
    // every load.
    return const_cast<uint8_t*>(slot->entry.data.data());
}

std::optional<BOOL> Unlock(HGLOBAL handle) {
    Slot* slot = SlotOf(Current().byLoaded, handle);
    if (!slot) return std::nullopt;
    // The count stops at zero. After two locks the first unlock returns TRUE and the second FALSE.
    if (slot->locks > 0) --slot->locks;
    return slot->locks > 0;
}

}  // namespace win16::kernel::resources

namespace win16::kernel {

// Works without handles, load counts or fault injection. A resource of zero bytes gives an empty
// span, which differs from no value.
std::optional<std::span<const uint8_t>> ResourceBytes(LPCSTR type, LPCSTR name) {
    const ResourceEntry* e = resources::Find(ResourceIdFromArgument(type), ResourceIdFromArgument(name));
    if (!e) return std::nullopt;
    return e->data;
}

}  // namespace win16::kernel

using win16::kernel::resources::Current;
using win16::kernel::resources::Slot;

namespace {

bool OwnHandle(HINSTANCE hInstance) {
    return hInstance != 0 && (hInstance == win16::kernel::Instance() || hInstance == win16::kernel::Module());
}

}  // namespace

extern "C" {

HRSRC WINAPI FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType) {
    using namespace win16;
    if (!OwnHandle(hInstance) || !lpszName || !lpszType) return 0;
    kernel::ResourceId name = kernel::ResourceIdFromArgument(lpszName);
    // The integer id 100 and the text "#100" both reach the fault check as "#100". It comes before
    // the search, so it also sees names the module lacks.
    if (core::Fails("FindResource", IS_INTRESOURCE(lpszName) ? name.Describe() : std::string(lpszName))) return 0;
    auto index = kernel::resources::IndexOf(kernel::ResourceIdFromArgument(lpszType), name);
    if (!index) return 0;
    auto& slot = Current().slots[*index];
    // The handle is made at the first find and reused, so repeated finds return the same HRSRC.
    if (!slot.found) {
        slot.found = core::AllocateHandle(core::HandleKind::Resource);
        if (!slot.found) return 0;
        Current().byFound[slot.found] = *index;
    }
    return slot.found;
}

HGLOBAL WINAPI LoadResource(HINSTANCE hInstance, HRSRC hrsrc) {
    using namespace win16;
    auto& table = Current();
    auto it = table.byFound.find(hrsrc);
    if (!OwnHandle(hInstance) || it == table.byFound.end()) return 0;
    size_t index = it->second;
    Slot& slot = table.slots[index];
    // Checked before any handle or count changes, so an injected failure leaves the slot as it
    // was.
    if (core::Fails("LoadResource", slot.entry.name.Describe())) return 0;
    // A loaded resource is loaded once; further loads count, and the last
    // FreeResource discards it.
    if (!slot.loaded) {
        slot.loaded = core::AllocateHandle(core::HandleKind::Memory);
        if (!slot.loaded) return 0;
        table.byLoaded[slot.loaded] = index;
    }
    ++slot.loads;
    return slot.loaded;
}

LPVOID WINAPI LockResource(HGLOBAL hglb) {
    using namespace win16;
    auto it = Current().byLoaded.find(hglb);
    if (it == Current().byLoaded.end()) return nullptr;
    if (core::Fails("LockResource", Current().slots[it->second].entry.name.Describe())) return nullptr;
    return *kernel::resources::Lock(hglb);
}

BOOL WINAPI FreeResource(HGLOBAL hglb) {
    auto it = Current().byLoaded.find(hglb);
    if (it == Current().byLoaded.end()) return TRUE;   // the platform's failure: non-zero
    Slot& slot = Current().slots[it->second];
    // A handle in byLoaded has at least one load, since LoadResource counts right after adding it.
    // After two loads the first free leaves 1 and the second releases the slot.
    if (--slot.loads == 0) win16::kernel::resources::Release(slot);
    return FALSE;
}

DWORD WINAPI SizeofResource(HINSTANCE hInstance, HRSRC hrsrc) {
    auto it = Current().byFound.find(hrsrc);
    if (!OwnHandle(hInstance) || it == Current().byFound.end()) return 0;
    // The data's own length, without the padding that may follow it in the file.
    return static_cast<DWORD>(Current().slots[it->second].entry.data.size());
}

}  // extern "C"
