/*
 * Turns a block of NUL-separated records into a ModuleDefinition, one record per pass.
 * ParseModuleDefinition splits each record at its first '=' and hands the value to SetOnce or
 * AddExport, which decide whether it is accepted. Bad input never stops the parse; the field
 * concerned just keeps what it had.
 */
#include "win16/kernel/module_definition.h"

#include <charconv>
#include <optional>

namespace win16::kernel {
namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    // The whole text must be digits that fit Number: "4000" passes, while "40K", " 40" and, for
    // uint16_t, "70000" give none.
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void SetOnce(std::string& field, std::string_view value) {
    // An empty value leaves the field open, so "NAME=" followed by "NAME=CLOCK" yields "CLOCK".
    if (field.empty()) field = value;
}

void SetOnce(uint32_t& field, std::string_view value) {
    // Zero doubles as "not set yet": after "HEAPSIZE=0" or a malformed number, a later record can
    // still fill the field.
    if (field != 0) return;
    if (auto n = ParseNumber<uint32_t>(value)) field = *n;
}

void AddExport(ModuleDefinition& def, std::string_view value) {
    size_t blank = value.find(' ');
    if (blank == std::string_view::npos) return;
    auto ordinal = ParseNumber<uint16_t>(value.substr(0, blank));
    std::string_view name = value.substr(blank + 1);
    if (!ordinal || *ordinal == 0 || name.empty()) return;
    for (const ModuleExport& e : def.exports) {
        // Ordinals stay unique, the first export winning; names may repeat.
        if (e.ordinal == *ordinal) return;
    }
    def.exports.push_back({*ordinal, std::string(name)});
}

}  // namespace

ModuleDefinition ParseModuleDefinition(std::string_view records) {
    ModuleDefinition def;
    while (!records.empty()) {
        size_t end = records.find('\0');
        std::string_view record = records.substr(0, end);
        records.remove_prefix(end == std::string_view::npos ? records.size() : end + 1);

        size_t equals = record.find('=');
        std::string_view key = record.substr(0, equals);
        // Without '=' the key is the whole record, and equals + 1 would wrap to 0 and make it the
        // value too.
        std::string_view value = equals == std::string_view::npos ? std::string_view{} : record.substr(equals + 1);
        if (key == "NAME") SetOnce(def.name, value);
        else if (key == "DESCRIPTION") SetOnce(def.description, value);
        else if (key == "EXETYPE") SetOnce(def.exeType, value);
        else if (key == "CODE") SetOnce(def.code, value);
        else if (key == "DATA") SetOnce(def.data, value);
        else if (key == "PROTMODE") def.protectedModeOnly = true;
        else if (key == "HEAPSIZE") SetOnce(def.heapSize, value);
        else if (key == "STACKSIZE") SetOnce(def.stackSize, value);
        else if (key == "IMPORT" && !value.empty()) def.imports.emplace_back(value);
        else if (key == "EXPORT") AddExport(def, value);
    }
    return def;
}

std::string FileNameOfModule(std::string_view moduleName) {
    std::string name;
    for (char c : moduleName) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        name += plain ? c : '_';
    }
    return name;
}

}  // namespace win16::kernel
