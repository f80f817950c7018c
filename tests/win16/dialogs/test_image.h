// The dialog manager's test module: its compiled templates (image/).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/platform.h"
#include "windows.h"

namespace dialogs_test {

const win16::ModuleImage& TestImage();

// The bytes of one of the module's dialog resources, copied into a buffer
// of exactly their size (so that the sanitizer sees any read past the end).
// The platform must be running with the test image.
inline std::vector<uint8_t> TemplateBytes(WORD id) {
    HINSTANCE instance = win16::ModuleInstance();
    HRSRC found = FindResource(instance, MAKEINTRESOURCE(id), RT_DIALOG);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    auto bytes = static_cast<const uint8_t*>(LockResource(loaded));
    std::vector<uint8_t> copy(bytes, bytes + SizeofResource(instance, found));
    GlobalUnlock(loaded);
    FreeResource(loaded);
    return copy;
}

}  // namespace dialogs_test
