// What a screen says must match where the player is: the end screen before
// every level is solved, the bonus once won, the splash that a tap skips.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using engine::GameObject;
namespace LM = Tarn::LevelManager;

// Each test writes progress straight into the shared level configuration, loads the scene under
// test, steps two frames and compares the words on its labels.
class ScreenWordsTest : public ::testing::Test, protected ShippedGame {
protected:
    void SetUp() override {
        // Dropped before the language is set, so that a table already alive cannot carry another
        // language into the English texts expected below.
        if (auto* table = engine::Localization::Instance()) engine::DestroyImmediate(&table->gameObject());
        engine::Platform::SetSystemLanguage("en-US");
    }
    static std::string TextOf(const char* name) {
        auto* obj = GameObject::Find(name);
        // The label may sit on the named object or on a child; if either is missing, the result
        // names it, as in "(no Need)", and the comparison fails readably.
        auto* text = obj ? obj->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "(no " + std::string(name) + ")";
    }
    // Wins every level but those that skip says to leave; returns how many there are.
    static int WinAll(int leaveUnsolved = 0) {
        int levels = 0;
        for (const auto& group : LM::LevelManager::Config().Groups())
            for (const auto& level : group->Levels()) {
                // Levels of type OTHER are neither won nor counted, so the total matches the one
                // the end screen gives.
                if (level->Type() == LM::Levels::LevelType::OTHER) continue;
                ++levels;
                // Counted before being skipped: with 1, the first counted level stays unsolved,
                // the counter drops to 0 and the rest are won.
                if (leaveUnsolved-- > 0) continue;
                level->AddVariable("Stars", "3");
                level->SetIsComplete(true);
            }
        return levels;
    }
};

TEST_F(ScreenWordsTest, TheEndScreenSaysHowFarThePlayerHasCome) {
    h.LoadScene("End");
    h.Step(2);
    // Won after the scene was loaded, so the label still reads 0; the next load shows one less
    // than the total.
    const int levels = WinAll(1);
    EXPECT_EQ(TextOf("endText"), "0 of " + std::to_string(levels) + " levels solved so far.");
    EXPECT_EQ(TextOf("endTitle"), "Keep going!");

    h.LoadScene("End");
    h.Step(2);
    EXPECT_EQ(TextOf("endText"),
              std::to_string(levels - 1) + " of " + std::to_string(levels) + " levels solved so far.");

    WinAll();
    h.LoadScene("End");
    h.Step(2);
    EXPECT_EQ(TextOf("endText"), "Every level of Quadrelle is solved.");
    EXPECT_EQ(TextOf("endTitle"), "You did it!");
}

TEST_F(ScreenWordsTest, TheBonusInvitesUntilWonThenShowsItsStars) {
    WinAll(1);  // stars enough to open the bonus
    // Finds the first EXTRA level, or an empty pointer that the assertion stops before it is used.
    auto bonus = [] {
        for (const auto& group : LM::LevelManager::Config().Groups())
            for (const auto& level : group->Levels())
                if (level->Type() == LM::Levels::LevelType::EXTRA) return level;
        return LM::LevelPtr{};
    }();
    ASSERT_TRUE(bonus);
    // WinAll counts EXTRA levels too, so the bonus's own win and stars are undone before the map
    // loads.
    bonus->SetIsComplete(false);
    bonus->AddVariable("Stars", "0");
    h.LoadScene("LevelSelect");
    h.Step(2);
    EXPECT_EQ(TextOf("Need"), "Tap to play!");

    bonus->AddVariable("Stars", "2");
    bonus->SetIsComplete(true);
    h.LoadScene("LevelSelect");
    h.Step(2);
    EXPECT_EQ(TextOf("Need"), "Solved! \u2605 2/3");
}

TEST_F(ScreenWordsTest, TheSplashSaysATapSkipsIt) {
    h.LoadScene("Splash");
    h.Step(2);
    EXPECT_EQ(TextOf("SkipHint"), "Tap to skip");
}

}  // namespace
