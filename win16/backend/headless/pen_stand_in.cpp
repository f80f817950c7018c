// A stand-in pen module whose RegisterPenApp records its calls.
#include <utility>
#include <vector>

#include "win16/headless_pen.h"
#include "win16/pen_module.h"

namespace win16::headless {
namespace {

// Built on first use; the recorder, the install and the reader share this one list.
std::vector<std::pair<unsigned, int>>& Calls() {
    static std::vector<std::pair<unsigned, int>> calls;
    return calls;
}

void WINAPI StandInRegisterPenApp(UINT wFlags, BOOL fRegister) { Calls().emplace_back(wFlags, fRegister); }

}  // namespace

void InstallPenStandIn() {
    // Static, so the table outlives this call.
    static const pen::Entry entries[] = {
        {"RegisterPenApp", reinterpret_cast<FARPROC>(&StandInRegisterPenApp)},
    };
    // Each install starts with an empty record, while RemovePenStandIn leaves it, so the calls can
    // still be read afterwards.
    Calls().clear();
    pen::Install(entries);
}

void RemovePenStandIn() { pen::Remove(); }

std::vector<std::pair<unsigned, int>> PenStandInCalls() { return Calls(); }

}  // namespace win16::headless
