// A module's definition as the executable carries it: NUL-terminated
// records such as "NAME=CLOCK", "HEAPSIZE=4000", "PROTMODE",
// "EXPORT=1 CLOCKWNDPROC", one per statement or list item of the .def.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win16::kernel {

struct ModuleExport {
    uint16_t ordinal = 0;
    std::string name;
    friend bool operator==(const ModuleExport&, const ModuleExport&) = default;
};

struct ModuleDefinition {
    std::string name;
    std::string description;
    std::string exeType;        // "WINDOWS 3.10"
    std::string code;           // segment attributes, "MOVEABLE PRELOAD DISCARDABLE"
    std::string data;
    bool protectedModeOnly = false;
    uint32_t heapSize = 0;
    uint32_t stackSize = 0;
    std::vector<std::string> imports;
    std::vector<ModuleExport> exports;
};

// Unknown records are skipped, and so are malformed numbers and exports; a
// repeated statement keeps its first value.
ModuleDefinition ParseModuleDefinition(std::string_view records);

// A module name as part of a file or folder name: lower case (names match
// without regard to case), with every byte other than a letter, a digit, '_'
// or '-' made '_'. "CLOCK" is "clock".
std::string FileNameOfModule(std::string_view moduleName);

}  // namespace win16::kernel
