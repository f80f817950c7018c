#include <gtest/gtest.h>

#include "win16/headless_pen.h"
#include "test_support/win16/kernel/kernel_test_support.h"
#include "win16/kernel/kernel.h"
#include "win16/pen/pen.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;

const std::string kDefinition = Records({"NAME=KPEN"});

TEST(Pen, IsAbsentByDefault) {
    ScratchFolder folder;
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path());
    EXPECT_EQ(win16::pen::ModuleHandle(), 0);
    // A handle of 0 can go straight into the lookup, which gives null, so a caller need only test
    // the procedure.
    EXPECT_EQ(GetProcAddress(win16::pen::ModuleHandle(), "RegisterPenApp"), nullptr);
}

TEST(Pen, TheStandInIsAModuleWhoseRegisterPenAppRecordsItsCalls) {
    ScratchFolder folder;
    win16::headless::InstallPenStandIn();   // before the platform, as a test does
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path());
    HMODULE pen = win16::pen::ModuleHandle();
    ASSERT_NE(pen, 0);
    EXPECT_EQ(win16::pen::ModuleHandle(), pen) << "one handle while installed";
    EXPECT_NE(pen, win16::ModuleInstance());
    EXPECT_NE(pen, win16::kernel::Module());

    auto registerPenApp = reinterpret_cast<REGISTERPENAPPPROC>(GetProcAddress(pen, "RegisterPenApp"));
    ASSERT_NE(registerPenApp, nullptr);
    // Names match without regard to case but in full, and ordinal 1 finds nothing here.
    EXPECT_EQ(GetProcAddress(pen, "registerpenapp"), reinterpret_cast<FARPROC>(registerPenApp));
    EXPECT_EQ(GetProcAddress(pen, "RegisterPenAppX"), nullptr);
    EXPECT_EQ(GetProcAddress(pen, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(win16::ModuleInstance(), "RegisterPenApp"), nullptr) << "not the module's";

    registerPenApp(RPA_DEFAULT, TRUE);
    registerPenApp(RPA_DEFAULT, FALSE);
    EXPECT_EQ(win16::headless::PenStandInCalls(),
              (std::vector<std::pair<unsigned, int>>{{RPA_DEFAULT, TRUE}, {RPA_DEFAULT, FALSE}}));

    win16::headless::RemovePenStandIn();
    EXPECT_EQ(win16::pen::ModuleHandle(), 0);
    EXPECT_EQ(GetProcAddress(pen, "RegisterPenApp"), nullptr);
}

TEST(Pen, InstallingAgainStartsAFreshCallLog) {
    win16::headless::InstallPenStandIn();
    ScratchFolder folder;
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path());
    auto registerPenApp = reinterpret_cast<REGISTERPENAPPPROC>(GetProcAddress(win16::pen::ModuleHandle(), "RegisterPenApp"));
    ASSERT_NE(registerPenApp, nullptr);
    registerPenApp(RPA_DEFAULT, TRUE);
    win16::headless::InstallPenStandIn();
    EXPECT_TRUE(win16::headless::PenStandInCalls().empty());
    EXPECT_NE(win16::pen::ModuleHandle(), 0);
    win16::headless::RemovePenStandIn();
}

}  // namespace
