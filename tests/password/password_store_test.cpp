// The encoded password written to control.ini reads back byte for byte, even
// when the encoding happens to look like a quoted value.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "test_support/module_support/saver_driver.h"
#include "password/password.h"
#include "resource_ids.h"
#include "settings/settings_store.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::ReadControlIni;
using win16::headless::Driver;

// SetUp starts a driver and then loads the module's strings into its globals, so a test can call
// the password functions directly. ReadBack reads the entry through passwordSection, passwordKey
// and iniFile, the module's own variables, not through a path spelled out here.
class PasswordStore : public ::testing::Test {
protected:
    void SetUp() override {
        driver_ = korvane_test::StartDirect();
        // Must come before LoadString, which takes saverInstance as its argument.
        saverInstance = win16::ModuleInstance();
        LoadString(saverInstance, STR_SETTINGS_SECTION, saverSection, SAVER_SECTION_BYTES);
        LoadSaverStrings();
    }
    std::string ReadBack() {
        char stored[PASSWORD_BUFFER_BYTES];
        // The empty default makes a missing entry and an empty one read alike. Profile reading
        // drops one matching pair of enclosing quotes, which is what puts a quoted encoding at
        // risk.
        GetPrivateProfileString(passwordSection, passwordKey, "", stored, sizeof stored, iniFile);
        return stored;
    }
    std::unique_ptr<Driver> driver_;
};

TEST_F(PasswordStore, EveryShapeOfValueReadsBackAsWritten) {
    const char* values[] = {
        "",  "A", "\"", "'", "\"A", "A\"", "\"\"", "''", "\"A\"", "'A'", "\"A'", "'A\"",
        "\"12345678901234567\"",   // 19 characters
        "'1234567890123456789'",   // 21: read back as its first 20
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        StorePassword(value);
        // The 21-character value loses its closing quote here: an opening quote and 19 digits are
        // expected back.
        EXPECT_EQ(ReadBack(), std::string(value).substr(0, PASSWORD_MAX_CHARS));
    }
}

TEST_F(PasswordStore, AFileMadeForThePasswordIsTheUsersAlone) {
    StorePassword("ABC");
    struct stat st;
    ASSERT_EQ(::stat(korvane_test::ControlIniPath(*driver_).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(ReadControlIni(*driver_).find("[ScreenSaver]"), std::string::npos);
}

TEST_F(PasswordStore, APasswordWhoseEncodingIsQuotedStillVerifies) {
    // Look for a typed text whose stored form begins and ends with one quote.
    std::string typed;
    char encoded[PASSWORD_BUFFER_BYTES] = "";
    // All three loops test typed.empty(), so the first hit ends the whole search.
    for (int a = 0x21; a < 0x7F && typed.empty(); ++a)
        for (int b = 0x21; b < 0x7F && typed.empty(); ++b)
            for (int c = 0x21; c < 0x7F && typed.empty(); ++c) {
                char text[PASSWORD_BUFFER_BYTES] = {char(a), char(b), char(c), '\0'};
                // Encodes in place, so the typed text has to be rebuilt from a, b and c below.
                EncodePassword(text);
                if ((text[0] == '"' || text[0] == '\'') && text[2] == text[0]) {
                    typed = {char(a), char(b), char(c)};
                    lstrcpy(encoded, text);
                }
            }
    ASSERT_FALSE(typed.empty()) << "no three-character password encodes to a quoted value";

    StorePassword(encoded);
    EXPECT_EQ(ReadBack(), encoded) << ReadControlIni(*driver_);
    char again[PASSWORD_BUFFER_BYTES];
    lstrcpy(again, typed.c_str());
    EncodePassword(again);
    // A fresh encoding of the typed text must match the stored one; lstrcmpi ignores case and
    // returns 0 for a match.
    EXPECT_EQ(lstrcmpi(again, ReadBack().c_str()), 0);
}

}  // namespace
