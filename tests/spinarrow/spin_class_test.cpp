// The class "cpArrow" as registered, and the module's export of its window
// procedure.
#include "spin_fixture.h"

namespace spin_test {
namespace {

TEST(SpinClass, RegisteredForTheInstanceWithTheArrowPointerAndTheWindowColour) {
    // StartDirect does not run the module, so the class is not registered yet and the test does it
    // itself.
    auto driver = korvane_test::StartDirect();
    HINSTANCE instance = win16::ModuleInstance();
    ASSERT_NE(RegisterSpinArrowClass(instance), 0);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(instance, SPIN_ARROW_CLASS_NAME, &wc));
    // Without CS_DBLCLKS the second press of a quick pair arrives as a plain button-down instead
    // of a double-click message.
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW)) << "no CS_DBLCLKS";
    EXPECT_EQ(wc.lpfnWndProc, &ARROWCONTROLPROC);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hIcon, 0);
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
    // A class brush may be a system colour number plus 1, so that colour 0 is not taken for no
    // brush.
    EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(COLOR_WINDOW + 1));
    EXPECT_EQ(RegisterSpinArrowClass(instance), 0) << "once per instance";
}

TEST(SpinClass, ARefusedRegistrationAnswersZero) {
    auto driver = korvane_test::StartDirect();
    // The 1 limits the fault to a single call: the first registration fails, the second goes
    // through.
    driver->InjectFault({"RegisterClass", SPIN_ARROW_CLASS_NAME, 1});
    EXPECT_EQ(RegisterSpinArrowClass(win16::ModuleInstance()), 0);
    EXPECT_NE(RegisterSpinArrowClass(win16::ModuleInstance()), 0);
}

TEST(SpinClass, TheModuleExportsTheWindowProcedureAtOrdinalThree) {
    const win16::ExportEntry* entry = nullptr;
    for (const win16::ExportEntry& e : korvane::ModuleImage().exports)
        if (e.ordinal == 3) entry = &e;
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, "ARROWCONTROLPROC");
    EXPECT_EQ(reinterpret_cast<void*>(entry->proc), reinterpret_cast<void*>(&ARROWCONTROLPROC));
}

TEST_F(SpinTest, AClickNeverGivesTheControlTheFocus) {
    // Focus is put on the parent first, so a control that took it on a press would show.
    SetFocus(parent);
    Press(kUpper);
    Release(kUpper);
    EXPECT_EQ(GetFocus(), parent);
}

}  // namespace
}  // namespace spin_test
