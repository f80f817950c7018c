// Message-filter hooks. SetWindowsHook gives each new hook the one before it
// as an HHOOK, which the hook hands back to DefHookProc to call on down the
// chain; the modal loops of the platform ask the chain with CallMsgFilter.
#include <algorithm>

#include "win16/user/user_state.h"

namespace win16::user {
namespace {

Hook* FindHook(HHOOK id) {
    auto& hooks = State().hooks.hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; });
    return it == hooks.end() ? nullptr : &*it;
}

// The newest installed hook at or below `id`.
Hook* InstalledFrom(HHOOK id) {
    for (Hook* h = FindHook(id); h; h = FindHook(h->previous)) {
        if (h->installed) return h;
    }
    return nullptr;
}

HHOOK Newest() {
    auto& hooks = State().hooks.hooks;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->installed) return it->id;
    }
    return 0;
}

}  // namespace

int InstalledHooks() {
    auto& hooks = State().hooks.hooks;
    return static_cast<int>(std::count_if(hooks.begin(), hooks.end(), [](const Hook& h) { return h.installed; }));
}

}  // namespace win16::user

using namespace win16::user;

extern "C" {

HHOOK WINAPI SetWindowsHook(int idHook, HOOKPROC lpfn) {
    if (idHook != WH_MSGFILTER || !lpfn) return 0;
    HookChain& chain = State().hooks;
    HHOOK previous = Newest();
    chain.hooks.push_back(Hook{chain.nextId++, lpfn, previous, true});
    return previous;
}

BOOL WINAPI UnhookWindowsHook(int idHook, HOOKPROC lpfn) {
    if (idHook != WH_MSGFILTER) return FALSE;
    auto& hooks = State().hooks.hooks;
    auto it = std::find_if(hooks.rbegin(), hooks.rend(), [lpfn](const Hook& h) { return h.installed && h.proc == lpfn; });
    if (it == hooks.rend()) return FALSE;
    it->installed = false;
    // Removed hooks at the top of the chain are links nobody follows any more.
    while (!hooks.empty() && !hooks.back().installed) hooks.pop_back();
    return TRUE;
}

LRESULT WINAPI DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK FAR* lphhook) {
    if (!lphhook) return 0;
    Hook* next = InstalledFrom(*lphhook);
    return next ? next->proc(code, wParam, lParam) : 0;
}

BOOL WINAPI CallMsgFilter(LPMSG lpmsg, int nCode) {
    Hook* top = InstalledFrom(Newest());
    if (!top || !lpmsg) return FALSE;
    SEGPTR msg = MapLS(lpmsg);
    LRESULT handled = top->proc(nCode, 0, static_cast<LPARAM>(msg));
    UnMapLS(msg);
    return handled != 0;
}

}  // extern "C"
