// The facade: which adapter it makes, that it keeps it, and that every
// operation reaches it unchanged; the editor's adapter and the store IDs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "game/services/EditorService.h"
#include "game/services/GamePref.h"
#include "game/services/GameService.h"
#include "game/services/GooglePlayService.h"
#include "tests/support/GameReset.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        // Null removes the variable, which is not the same as setting it to an empty string.
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, so it is removed again rather
        // than left blank.
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Records every call with its arguments and answers with fixed values.
class RecordingService : public IService {
public:
    // The comma operator records the call and then yields the answer. The three queries do not all
    // answer alike, which helps to show a mix-up between them.
    bool IsStarted() override { return calls.push_back("IsStarted"), true; }
    void Initialize(bool force, bool cloud, bool game, BoolCallback cb) override {
        // Only the presence of a callback is noted; this service never calls one.
        calls.push_back("Initialize " + Flags(force, cloud, game) + (cb ? " cb" : ""));
    }
    bool GameCenterInitilized() override { return calls.push_back("GameCenterInitilized"), false; }
    void UnlockAchievement(const std::string& id, float progress, BoolCallback cb) override {
        // std::to_string writes six decimals, so 2.5 is recorded as 2.500000.
        calls.push_back("UnlockAchievement " + id + " " + std::to_string(progress) + (cb ? " cb" : ""));
    }
    bool CloudInitialized() override { return calls.push_back("CloudInitialized"), true; }
    void LoadSave(const std::string& name, LoadCallback cb) override {
        calls.push_back("LoadSave " + name + (cb ? " cb" : ""));
    }
    void SetSave(const std::string& name, const std::string& data, float time, BoolCallback cb) override {
        calls.push_back("SetSave " + name + " " + data + " " + std::to_string(time) + (cb ? " cb" : ""));
    }
    void ShowAchievements() override { calls.push_back("ShowAchievements"); }

    // One digit per flag in argument order: false, true, false gives 010.
    static std::string Flags(bool a, bool b, bool c) {
        return std::string(a ? "1" : "0") + (b ? "1" : "0") + (c ? "1" : "0");
    }
    std::vector<std::string> calls;
};

class GameServiceTest : public ::testing::Test {
protected:
    GameServiceTest() { testing_support::ResetGameState(); }
    ~GameServiceTest() override { testing_support::ResetGameState(); }
    engine::testing::Harness h;
};

// Adapter names are matched exactly: lower-case editor and the empty value both fall back to the
// Google Play adapter with a warning.
TEST_F(GameServiceTest, TheSettingPicksTheAdapter) {
    struct Case {
        const char* setting;  // null: not set (the shipped file says GooglePlay)
        bool editor;
        bool warned;
    } cases[] = {
        {nullptr, false, false}, {"GooglePlay", false, false}, {"Editor", true, false}, {"editor", false, true},
        {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(shipped)");
        // Must come before the adapter is made, because the setting is read at that point. It is
        // undone at the end of each turn, so no case leaks into the next.
        ScopedEnv env(engine::Settings::EnvironmentName(GameService::kAdapterSetting), c.setting);
        // Drops the adapter of the previous case; otherwise the facade would keep it and the new
        // setting would have no effect.
        GameService::ResetForTests();
        // Emptied for each case, or the warning of an earlier one would be counted here.
        h.log().Clear();
        IService& adapter = GameService::Instance().MobileGameService();
        EXPECT_EQ(dynamic_cast<EditorService*>(&adapter) != nullptr, c.editor);
        EXPECT_EQ(dynamic_cast<GooglePlayService*>(&adapter) != nullptr, !c.editor);
        // Compared both ways, so a warning for a valid name fails just as a missing one does.
        EXPECT_EQ(h.log().Contains(engine::LogLevel::Warning, GameService::kAdapterSetting), c.warned);
    }
}

TEST_F(GameServiceTest, TheFirstUseMakesTheAdapterAndLaterUsesKeepIt) {
    IService* first = &GameService::Instance().MobileGameService();
    // A query between the two lookups, to show that using the facade does not replace the adapter.
    EXPECT_FALSE(GameService::IsGameServiceEnabled());
    EXPECT_EQ(&GameService::Instance().MobileGameService(), first);
    EXPECT_EQ(&GameService::Instance(), &GameService::Instance());
}

TEST_F(GameServiceTest, EveryOperationReachesTheAdapterUnchanged) {
    auto owned = std::make_unique<RecordingService>();
    // Ownership moves to the facade in the next step; this plain pointer stays good only until the
    // service is reset again.
    auto* rec = owned.get();
    GameService::ResetForTests(std::move(owned));

    EXPECT_TRUE(GameService::IsStarted());
    EXPECT_TRUE(GameService::IsCloudEnabled());
    // The one query that the recorder answers with false, so a facade that always said true would
    // be caught.
    EXPECT_FALSE(GameService::IsGameServiceEnabled());
    GameService::Initialize(false, true, false, [](bool) {});
    // Leaves the callback out, and the record must then lack the cb mark: the facade may not put
    // one of its own in its place.
    GameService::Initialize(true, false, true);
    GameService::UnlockAchievement("quadrelle.first_win", 100.f);
    GameService::UnlockAchievement("x", 2.5f, [](bool) {});
    GameService::LoadSave("slot", [](std::optional<std::string>, double) {});
    GameService::SetSave("slot", "data", 7.f, [](bool) {});
    GameService::ShowAchievements();
    // Comparing the whole list fixes the order, the arguments and the number of calls, so a call
    // that is doubled or added also fails.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{
                              "IsStarted",
                              "CloudInitialized",
                              "GameCenterInitilized",
                              "Initialize 010 cb",
                              "Initialize 101",
                              "UnlockAchievement quadrelle.first_win 100.000000",
                              "UnlockAchievement x 2.500000 cb",
                              "LoadSave slot cb",
                              "SetSave slot data 7.000000 cb",
                              "ShowAchievements",
                          }));
}

TEST_F(GameServiceTest, TheEditorServiceAnswersAtOnceWithoutAService) {
    GameService::ResetForTests(std::make_unique<EditorService>());
    EXPECT_TRUE(GameService::IsGameServiceEnabled());
    EXPECT_TRUE(GameService::IsCloudEnabled());
    // Not started even though both features report as available; the three answers are independent
    // of one another.
    EXPECT_FALSE(GameService::IsStarted());

    // Filled by the callbacks during the calls themselves: no frame is stepped before the check,
    // so a late answer would be missing.
    std::vector<std::string> got;
    GameService::Initialize(false, false, true, [&](bool ok) { got.push_back(ok ? "auth:true" : "auth:false"); });
    GameService::UnlockAchievement("quadrelle.first_win", 100.f,
                                   [&](bool ok) { got.push_back(ok ? "unlock:true" : "unlock:false"); });
    GameService::LoadSave("slot", [&](std::optional<std::string> text, double ms) {
        // Keeps an empty text apart from no text: the first gives '' and the second none.
        got.push_back("load:" + (text ? "'" + *text + "'" : std::string("none")) + " " + std::to_string(ms));
    });
    GameService::SetSave("slot", "abc", 3.f, [&](bool ok) { got.push_back(ok ? "set:true" : "set:false"); });
    // Signing in succeeds while unlocking and saving report failure, and a load yields an empty
    // text with time 0.
    EXPECT_EQ(got, (std::vector<std::string>{"auth:true", "unlock:false", "load:'' 0.000000", "set:false"}));
    // The log text is matched as written, spelling included, so changing it in the service means
    // changing it here.
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info, "Achievemento Unlock: quadrelle.first_win"));

    // No callback is fine everywhere.
    GameService::Initialize(false, false, true);
    GameService::UnlockAchievement("quadrelle.first_win", 100.f);
    // A null pointer becomes an empty std::function, and calling that would throw
    // std::bad_function_call and fail the test.
    GameService::LoadSave("slot", nullptr);
    GameService::SetSave("slot", "abc", 3.f, nullptr);
}

TEST_F(GameServiceTest, TheStoreIdentifiersComeFromTheSettings) {
    // Also the first read in this test, which has to come before the variable is changed below.
    EXPECT_EQ(GamePref::AppleID(), engine::Settings::GetString(GamePref::kAppleIdSetting));
    EXPECT_EQ(GamePref::GoogleID(), engine::Settings::GetString(GamePref::kGoogleIdSetting));
    EXPECT_FALSE(GamePref::GoogleID().empty());
    // Fixed once read.
    ScopedEnv env(engine::Settings::EnvironmentName(GamePref::kAppleIdSetting), "changed");
    // The setting now differs, yet the identifier keeps the value from its first read. A change
    // made while the program runs therefore has no effect.
    EXPECT_NE(GamePref::AppleID(), "changed");
}

}  // namespace
