/*
 * Checks how a setting is looked up: first in an environment variable derived from its key, then
 * in settings.json under the resource root. Most tests write their own file and switch the root to
 * it; the first reads the file the program comes with. Bad input (wrong type, empty variable,
 * malformed text, oversized number) must give no value and a log entry instead of an exception.
 * Messages about a broken file must not repeat its contents, since a password may be among them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The stream is a temporary that is closed at the end of its statement, so the file is
    // complete before the root is set. Tests call this again with new text and expect the new
    // values, so setting the root must make the settings read the file afresh, even when the path
    // is the same.
    void UseFile(const std::string& text) {
        fs::path root = h.DataDir() / "res";
        fs::create_directories(root);
        std::ofstream(root / "settings.json") << text;
        Resources::SetRoot(root);
    }
    // The environment belongs to the whole process. Clearing it here keeps a test that fails
    // halfway from passing its variable on to the next.
    void TearDown() override { unsetenv("QUADRELLE_SAVE_PASSWORD"); }
    engine::testing::Harness h;
};

TEST_F(SettingsTest, TheShippedFileHoldsTheSavePassword) {
    EXPECT_TRUE(Settings::Has("savePassword"));
    // Only the length is compared, so the value itself appears neither here nor in a failure
    // message.
    EXPECT_EQ(Settings::GetString("savePassword").size(), 11u);
}

TEST_F(SettingsTest, ValuesComeFromTheFileAndTheEnvironmentOverridesThem) {
    UseFile(R"({"savePassword": "from file", "count": 3})");
    EXPECT_EQ(Settings::GetString("savePassword"), "from file");
    EXPECT_EQ(Settings::Get("absent"), std::nullopt);
    EXPECT_EQ(Settings::GetString("absent", "default"), "default");

    setenv("QUADRELLE_SAVE_PASSWORD", "from env", 1);
    EXPECT_EQ(Settings::GetString("savePassword"), "from env");
    unsetenv("QUADRELLE_SAVE_PASSWORD");
    // Clearing the variable brings the file's value back at once, so the override is looked up on
    // each call and not remembered.
    EXPECT_EQ(Settings::GetString("savePassword"), "from file");

    h.log().Clear();
    // The number is not turned into "3": a value that is not text counts as absent and is
    // reported.
    EXPECT_EQ(Settings::Get("count"), std::nullopt) << "only text values";
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "'count' is not a text"));
}

// "QUADRELLE_SAVE_PASSWORD= quadrelle" must not make the empty text the
// password: the save it wrote could not be read by a normal run.
TEST_F(SettingsTest, AnEmptyEnvironmentVariableIsIgnoredWithAWarning) {
    UseFile(R"({"savePassword": "from file"})");
    setenv("QUADRELLE_SAVE_PASSWORD", "", 1);
    EXPECT_EQ(Settings::Get("savePassword"), "from file");
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning,
                                 "QUADRELLE_SAVE_PASSWORD (setting 'savePassword') is empty; it is ignored"));
    // The empty variable is still set here. With the file's value gone too the result is nullopt,
    // not an empty string.
    UseFile("{}");
    EXPECT_EQ(Settings::Get("savePassword"), std::nullopt) << "no setting at all";
}

TEST_F(SettingsTest, AMalformedFileIsReportedWithItsPositionAndWithoutItsValues) {
    UseFile("{\n  \"savePassword\": \"secret-value\",, }");
    EXPECT_EQ(Settings::Get("savePassword"), std::nullopt);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "settings.json: malformed JSON at line 2, column 34"));
    UseFile("{\"savePassword\": \"secret-value");  // the parser would quote the open string
    EXPECT_EQ(Settings::Get("savePassword"), std::nullopt);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "line 1, column"));
    // The log has not been cleared in between, so this covers the messages of both malformed
    // files.
    for (auto& e : h.log().Entries()) EXPECT_EQ(e.message.find("secret-value"), std::string::npos) << e.message;
    // Valid JSON, but its top level is an array and not an object with keys.
    UseFile("[1, 2]");
    EXPECT_EQ(Settings::Get("savePassword"), std::nullopt);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "one JSON object"));
}

TEST_F(SettingsTest, ANumberTooLargeForADoubleIsReportedNotThrown) {
    // The number stands under a key nobody asks for, and in the second text inside an array, yet
    // the whole file is refused and savePassword is not found either.
    for (const char* text : {R"({"savePassword": "p", "limit": 1e999})", R"({"savePassword": "p", "a": [-1e999]})"}) {
        SCOPED_TRACE(text);
        // Without this the message from the first text would satisfy the check for the second.
        h.log().Clear();
        UseFile(text);
        EXPECT_EQ(Settings::Get("savePassword"), std::nullopt);
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "settings.json: a number in the file is too large"));
        for (auto& e : h.log().Entries()) EXPECT_EQ(e.message.find("999"), std::string::npos) << e.message;
    }
    UseFile(R"({"savePassword": "p", "tiny": 1e-999})");
    EXPECT_EQ(Settings::GetString("savePassword"), "p") << "a number too small reads as 0";
}

TEST_F(SettingsTest, EnvironmentNamesFollowTheKey) {
    // An underscore goes in where a capital follows a small letter. The run "ID" stays together,
    // so googleID ends in GOOGLE_ID, and a dot becomes an underscore as well.
    EXPECT_EQ(Settings::EnvironmentName("savePassword"), "QUADRELLE_SAVE_PASSWORD");
    EXPECT_EQ(Settings::EnvironmentName("googleID"), "QUADRELLE_GOOGLE_ID");
    EXPECT_EQ(Settings::EnvironmentName("app.id"), "QUADRELLE_APP_ID");
}

}  // namespace
