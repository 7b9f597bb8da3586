/*
 * Checks that the Localization component loads its language tables, switches between them, and
 * reports missing keys, unknown languages and broken tables through the log. Adding the component
 * is enough to load the tables from the Resources root, with en-US as the starting language, so a
 * test that wants its own tables must set the root first. The other tests read the tables under
 * the default root.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/text/Localization.h"

using namespace engine;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
};

TEST_F(LocalizationTest, ShippedTablesHoldTheSameKeys) {
    auto* loc = GameObject::Create("Localization")->AddComponent<Localization>();
    EXPECT_EQ(loc->Languages(), (std::vector<std::string>{"en-US", "pt-BR"}));
    EXPECT_EQ(loc->CurrentLanguage(), "en-US");
    EXPECT_EQ(loc->GetText("quitYesButton"), "Yes");
    loc->SetCurrentLanguage("pt-BR");
    EXPECT_EQ(loc->CurrentLanguage(), "pt-BR");
    EXPECT_EQ(loc->GetText("quitYesButton"), "Sim");
    EXPECT_EQ(Localization::Instance(), loc);
    // Every key of one table is in the other.
    for (const char* key :
         {"quitDescription", "quitNoButton", "rateMeTitle", "rateMeDescription", "rateMeYesButton",
          "rateMeLatterButton", "rateMeNoButton", "errorLoginTitle", "erroLogin", "errorLoginOk", "errorLoginAgain"}) {
        loc->SetCurrentLanguage("en-US");
        EXPECT_TRUE(loc->HasKey(key)) << key;
        loc->SetCurrentLanguage("pt-BR");
        EXPECT_TRUE(loc->HasKey(key)) << key;
    }
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0u);
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndAWarning) {
    auto* loc = GameObject::Create("Localization")->AddComponent<Localization>();
    EXPECT_EQ(loc->GetText("noSuchKey"), "noSuchKey");
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "noSuchKey"));
    h.log().Clear();
    loc->SetCurrentLanguage("es-ES");
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "es-ES"));
    // The key exists in the en-US table, yet the key itself comes back: after switching to a
    // language without a table there is no fallback to the previous one.
    EXPECT_EQ(loc->GetText("quitYesButton"), "quitYesButton");
}

TEST_F(LocalizationTest, BrokenTableIsReportedWithItsName) {
    auto root = h.DataDir() / "res";
    std::filesystem::create_directories(root / "Localization");
    std::ofstream(root / "Localization" / "en-US.json") << R"({"hello": "Hello"})";
    // The table ends after a comma with its brace still open, so it is not valid JSON. The en-US
    // table beside it is complete and must stay usable.
    std::ofstream(root / "Localization" / "pt-BR.json") << R"({"hello": "Olá",)";
    // This has to come before the component is added, since the tables are read at that point.
    Resources::SetRoot(root);
    auto* loc = GameObject::Create("Localization")->AddComponent<Localization>();
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Localization/pt-BR"));
    EXPECT_EQ(loc->GetText("hello"), "Hello");
}

}  // namespace
