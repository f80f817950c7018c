// The module definition as the built executable carries it, read the way a
// control panel would: without running the program.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "win16/headless.h"
#include "win16/kernel/module_definition.h"
#include "win16/platform.h"
#include "windows.h"

namespace korvane {
// Checks one module definition from two sides. SectionStrings runs readelf on the built executable
// and collects the text stored in its section, while the second test hands the definition in the
// linked image to the platform's own parser and compares the fields. The last test starts the
// platform headless with the same image and asks for the Windows directory. The expected values
// stand twice, as raw records and as parsed fields, so a change to the definition has to reach
// both.
const win16::ModuleImage& ModuleImage();
}

namespace {

// The whole vector is compared, so order and spelling count, and two records run together without
// a separator would fail as well.
const std::vector<std::string> kRecords = {
    "NAME=KORVANE",
    "DESCRIPTION=SCRNSAVE :Korvane",
    "EXETYPE=WINDOWS 3.10",
    "PROTMODE",
    "CODE=MOVEABLE PRELOAD DISCARDABLE",
    "DATA=MOVEABLE PRELOAD MULTIPLE",
    "HEAPSIZE=4000",
    "STACKSIZE=5000",
    "IMPORT=KERNEL",
    "IMPORT=GDI",
    "IMPORT=USER",
    "IMPORT=MMSYSTEM",
    "EXPORT=1 SCREENSAVERPROC",
    "EXPORT=2 SCREENSAVERCONFIGUREDIALOG",
    "EXPORT=3 ARROWCONTROLPROC",
    "EXPORT=4 DLGCHANGEPASSWORD",
    "EXPORT=5 DLGGETPASSWORD",
    "EXPORT=6 DLGINVALIDPASSWORD",
    "EXPORT=7 HELPMESSAGEFILTERHOOKFUNCTION",
};

// The strings readelf finds in the section, in order.
std::vector<std::string> SectionStrings(const std::string& binary) {
    // The quotes keep a path with spaces as one shell word. Error text joins the same pipe, where
    // a line without a bracketed offset is dropped below.
    std::string command = "readelf -p .win16.module '" + binary + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::vector<std::string> strings;
    // A line such as "  [     0]  NAME=KORVANE" yields "NAME=KORVANE": the bracketed hexadecimal
    // offset and exactly two blanks are skipped, and the rest is captured.
    const std::regex line(R"(^\s*\[\s*[0-9a-f]+\]\s\s(.*)$)");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string text = buffer;
        // fgets keeps the newline, which the dot in the pattern does not match, so the full match
        // would fail with it left on.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        std::smatch m;
        if (std::regex_match(text, m, line)) strings.push_back(m[1]);
    }
    ::pclose(pipe);
    return strings;
}

TEST(BuiltExecutable, CarriesTheModuleDefinitionAsSeparateStrings) {
    EXPECT_EQ(SectionStrings(std::string(KORVANE_BINARY_DIR) + "/korvane"), kRecords);
}

TEST(BuiltExecutable, DefinitionIsWhatThePlatformReadsAtStartUp) {
    auto def = win16::kernel::ParseModuleDefinition(korvane::ModuleImage().definition);
    EXPECT_EQ(def.name, "KORVANE");
    EXPECT_EQ(def.description, "SCRNSAVE :Korvane");
    EXPECT_EQ(def.exeType, "WINDOWS 3.10");
    EXPECT_TRUE(def.protectedModeOnly);
    EXPECT_EQ(def.heapSize, 4000u);
    EXPECT_EQ(def.stackSize, 5000u);
    EXPECT_EQ(def.imports, (std::vector<std::string>{"KERNEL", "GDI", "USER", "MMSYSTEM"}));
    std::vector<win16::kernel::ModuleExport> expected = {
        {1, "SCREENSAVERPROC"},  {2, "SCREENSAVERCONFIGUREDIALOG"}, {3, "ARROWCONTROLPROC"},
        {4, "DLGCHANGEPASSWORD"}, {5, "DLGGETPASSWORD"},            {6, "DLGINVALIDPASSWORD"},
        {7, "HELPMESSAGEFILTERHOOKFUNCTION"},
    };
    EXPECT_EQ(def.exports, expected);
    // The generated export table names the same procedures by the same
    // ordinals.
    std::vector<win16::kernel::ModuleExport> table;
    // Copied into the parser's own type so that both lists can be compared whole.
    for (const auto& e : korvane::ModuleImage().exports) table.push_back({e.ordinal, e.name});
    EXPECT_EQ(table, expected);
}

// The platform names the Windows directory after the module: the saver's
// settings stay in the folder they have always had.
TEST(BuiltExecutable, KeepsItsSettingsInTheFolderNamedAfterIt) {
    std::string runtime = (std::filesystem::temp_directory_path() / "module-runtime-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on the string names the real directory.
    ASSERT_NE(::mkdtemp(runtime.data()), nullptr);
    ::setenv("XDG_CONFIG_HOME", "/home/someone/.config", 1);
    win16::headless::HeadlessBackend backend{win16::headless::Options{}};
    win16::PlatformOptions options;
    options.runtimeDirectory = runtime;
    win16::Initialise(backend, korvane::ModuleImage(), options);
    char folder[256] = {};
    GetWindowsDirectory(folder, sizeof folder);
    // The answer is already in the local buffer, so the platform and its directory can go before
    // the comparison.
    win16::Shutdown();
    std::filesystem::remove_all(runtime);
    EXPECT_STREQ(folder, "/home/someone/.config/korvane");
}

}  // namespace
