/*
 * Numbers names by their place in a table of the user state: an atom is 0xC000 plus the index.
 * Entries are only appended here, since removing or moving one would change what atoms already
 * handed out mean. Window messages registered by name draw from this table too.
 */
#include <string>

#include "win16/core/core.h"
#include "win16/user/classes.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr size_t kAtomCount = 0x10000 - kFirstAtom;

}  // namespace

ATOM LookUpAtom(std::string_view name) {
    std::string text(name);
    auto& atoms = State().atoms;
    for (size_t i = 0; i < atoms.size(); ++i) {
        if (lstrcmpi(atoms[i].c_str(), text.c_str()) == 0) return static_cast<ATOM>(kFirstAtom + i);
    }
    return 0;
}

ATOM InternAtom(std::string_view name) {
    if (name.empty()) return 0;
    if (ATOM existing = LookUpAtom(name)) return existing;
    auto& atoms = State().atoms;
    // There is room for 16384 names; the next would be 0x10000, which an ATOM cuts to 0.
    if (atoms.size() >= kAtomCount) return 0;
    atoms.emplace_back(name);
    return static_cast<ATOM>(kFirstAtom + atoms.size() - 1);
}

std::string AtomName(ATOM atom) {
    auto& atoms = State().atoms;
    if (atom < kFirstAtom || atom - kFirstAtom >= static_cast<int>(atoms.size())) return {};
    return atoms[atom - kFirstAtom];
}

}  // namespace win16::user

extern "C" UINT WINAPI RegisterWindowMessage(LPCSTR lpsz) {
    if (!lpsz || IS_INTRESOURCE(lpsz)) return 0;
    if (win16::core::Fails("RegisterWindowMessage", lpsz)) return 0;
    return win16::user::InternAtom(lpsz);
}
