// Resource names as text: "#123" for an integer id, the name itself
// otherwise. Fault details and the icon cache use this form.
#pragma once

#include <string>

#include "windows.h"

namespace win16::gdi {

inline std::string ResourceNameText(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
    return name;
}

}  // namespace win16::gdi
