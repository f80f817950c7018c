/*
 * Checks how a module describes itself and how it is found while it runs. The first group parses
 * definition records directly, with no platform. The Module fixture then brings a platform up from
 * a definition and a table of export addresses, and looks things up by name, by instance and by
 * module handle. The last test runs an image without a definition.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>

#include "win16/kernel/kernel.h"
#include "test_support/win16/kernel/kernel_test_support.h"
#include "win16/kernel/module_definition.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;
using win16::kernel::ModuleExport;
using win16::kernel::ParseModuleDefinition;

TEST(ModuleDefinition, ReadsEveryStatement) {
    auto def = ParseModuleDefinition(Records({
        "NAME=SAMPLE",
        "DESCRIPTION=A module: with = signs",
        "EXETYPE=WINDOWS 3.00",
        "CODE=FIXED",
        "DATA=NONE",
        "PROTMODE",
        "STACKSIZE=8192",
        "HEAPSIZE=1024",
        "IMPORT=USER",
        "EXPORT=12 LATEPROC",
        "IMPORT=KERNEL",
        "EXPORT=3 EARLYPROC",
    }));
    EXPECT_EQ(def.name, "SAMPLE");
    EXPECT_EQ(def.description, "A module: with = signs") << "only the first '=' splits";
    EXPECT_EQ(def.exeType, "WINDOWS 3.00");
    EXPECT_EQ(def.code, "FIXED");
    EXPECT_EQ(def.data, "NONE");
    EXPECT_TRUE(def.protectedModeOnly);
    EXPECT_EQ(def.heapSize, 1024u);
    EXPECT_EQ(def.stackSize, 8192u);
    EXPECT_EQ(def.imports, (std::vector<std::string>{"USER", "KERNEL"}));
    EXPECT_EQ(def.exports, (std::vector<ModuleExport>{{12, "LATEPROC"}, {3, "EARLYPROC"}})) << "in their order";
}

// A bad record is passed over and parsing goes on with the next, so the heap size comes from the
// second HEAPSIZE record, while a second NAME changes nothing.
TEST(ModuleDefinition, SkipsWhatItCannotReadAndKeepsFirstValues) {
    auto def = ParseModuleDefinition(Records({
        "NAME=FIRST",
        "NAME=SECOND",
        "HEAPSIZE=lots",
        "HEAPSIZE=4000",
        "STACKSIZE=99999999999",
        "SOMETHING=ELSE",
        "EXPORT=ONE",
        "EXPORT=0 ZERO",
        "EXPORT=70000 TOOBIG",
        "EXPORT=2",
        "EXPORT=3 GOOD",
        "EXPORT=3 AGAIN",
        "",
        "IMPORT=",
    }));
    EXPECT_EQ(def.name, "FIRST");
    EXPECT_EQ(def.heapSize, 4000u) << "a malformed size is skipped, not zero";
    // 99999999999 is above the 32-bit limit of 4294967295, so the record is skipped and the size
    // stays 0.
    EXPECT_EQ(def.stackSize, 0u);
    EXPECT_FALSE(def.protectedModeOnly);
    EXPECT_TRUE(def.imports.empty());
    // Refused are a missing ordinal, ordinal 0, one above 65535 and a missing name; the second
    // record for ordinal 3 loses to the first.
    EXPECT_EQ(def.exports, (std::vector<ModuleExport>{{3, "GOOD"}}));
}

TEST(ModuleDefinition, OfNothingIsEmpty) {
    auto def = ParseModuleDefinition({});
    EXPECT_EQ(def.name, "");
    EXPECT_TRUE(def.exports.empty());
    // A string_view made from a literal stops before the NUL, so this record has no terminator.
    auto unterminated = ParseModuleDefinition(std::string_view("NAME=CUT"));
    EXPECT_EQ(unterminated.name, "CUT") << "a last record without its NUL still counts";
}

// A module of the test's own with exports, one of them undefined.
extern "C" void TestProcOne() {}
extern "C" void TestProcTwo() {}
// Ordinals and names match the EXPORT records in kDefinition; a null address marks an export that
// is declared but has no code.
const win16::ExportEntry kExports[] = {
    {1, "PROCONE", &TestProcOne},
    {2, "PROCTWO", &TestProcTwo},
    {3, "NOTYET", nullptr},
};
const std::string kDefinition = Records({"NAME=KTEST", "DESCRIPTION=SCRNSAVE :Test", "EXPORT=1 PROCONE",
                                         "EXPORT=2 PROCTWO", "EXPORT=3 NOTYET"});

class Module : public ::testing::Test {
protected:
    ScratchFolder folder;
    Platform platform{{{}, kDefinition, kExports, nullptr}, folder.Path()};
    // Read after platform is constructed, as members are initialised in order of declaration.
    HINSTANCE inst = win16::ModuleInstance();
};

TEST_F(Module, GetProcAddressFindsExportsByNameWithoutRegardToCaseOrByOrdinal) {
    struct Case {
        LPCSTR name;
        FARPROC proc;
    };
    const Case cases[] = {
        {"PROCONE", &TestProcOne},
        {"ProcOne", &TestProcOne},
        {"proctwo", &TestProcTwo},
        {MAKEINTRESOURCE(1), &TestProcOne},
        {MAKEINTRESOURCE(2), &TestProcTwo},
        {"NOTYET", nullptr},             // exported, not defined
        {MAKEINTRESOURCE(3), nullptr},
        {"PROCTHREE", nullptr},
        {"PROC", nullptr},
        {MAKEINTRESOURCE(4), nullptr},
        {MAKEINTRESOURCE(0), nullptr},
    };
    for (const Case& c : cases) {
        // An ordinal travels in the pointer itself and is no string, so the message must not print
        // it as one.
        EXPECT_EQ(GetProcAddress(inst, c.name), c.proc) << (IS_INTRESOURCE(c.name) ? "ordinal" : c.name);
    }
    // The module handle differs from the instance handle, yet both reach the same exports.
    EXPECT_EQ(GetProcAddress(win16::kernel::Module(), "PROCONE"), &TestProcOne);
}

TEST_F(Module, GetProcAddressOfNoOrAnUnknownModuleIsNull) {
    EXPECT_EQ(GetProcAddress(0, "PROCONE"), nullptr);
    // The same lookup results when no pen module is present and its handle is 0.
    EXPECT_EQ(GetProcAddress(0, "RegisterPenApp"), nullptr);
    EXPECT_EQ(GetProcAddress(0x7777, "PROCONE"), nullptr);
}

TEST_F(Module, GetModuleHandleKnowsTheModuleByName) {
    HMODULE module = GetModuleHandle("KTEST");
    EXPECT_NE(module, 0);
    EXPECT_EQ(module, win16::kernel::Module());
    EXPECT_EQ(GetModuleHandle("ktest"), module);
    EXPECT_EQ(GetModuleHandle("KTES"), 0);
    EXPECT_EQ(GetModuleHandle("USER"), 0);
    EXPECT_EQ(GetModuleHandle(nullptr), 0);
    EXPECT_EQ(win16::kernel::Definition().description, "SCRNSAVE :Test");
}

TEST_F(Module, GetModuleFileNameIsThisProgramsPath) {
    char expected[PATH_MAX] = {};
    // readlink adds no terminator; the zeroed array and the byte held back supply it.
    ASSERT_GT(::readlink("/proc/self/exe", expected, sizeof expected - 1), 0);
    char buffer[PATH_MAX];
    int count = GetModuleFileName(inst, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, expected);
    EXPECT_EQ(count, static_cast<int>(std::strlen(expected)));

    char small[5];
    // Five bytes hold four characters and the terminator, and the count leaves the terminator out.
    EXPECT_EQ(GetModuleFileName(inst, small, sizeof small), 4);
    EXPECT_EQ(std::string(small), std::string(expected, 4));
    EXPECT_EQ(GetModuleFileName(0, buffer, sizeof buffer), 0);
}

TEST_F(Module, HandlesAreDistinctAndValidOnlyWhileRunning) {
    EXPECT_NE(inst, 0);
    EXPECT_NE(win16::kernel::Module(), inst);
    EXPECT_EQ(win16::PreviousInstance(), 0) << "no other instance of KTEST runs";
}

TEST(UnnamedModule, RunsAsTheOnlyInstance) {
    ScratchFolder folder;
    Platform platform({{}, {}, {}, nullptr}, folder.Path());
    EXPECT_NE(win16::ModuleInstance(), 0);
    EXPECT_EQ(win16::PreviousInstance(), 0);
    // The module runs without a name, but an empty name must not find it.
    EXPECT_EQ(GetModuleHandle(""), 0);
}

}  // namespace
