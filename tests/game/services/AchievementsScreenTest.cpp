// The local service's Achievements screen: every achievement of the service's
// list, localised, with what the preference store holds; and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "engine/text/Localization.h"
#include "engine/ui/ScrollRect.h"
#include "game/scenes/SceneRegistry.h"
#include "game/services/AchievementRow.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/GameService.h"
#include "game/services/LocalGameClient.h"
#include "game/services/ServiceAchievementList.h"
#include "tests/support/GameReset.h"

namespace {

// Runs a callable once from inside the update phase, then sits idle.
class RunOnce : public engine::Component {
public:
    std::function<void()> fn;

protected:
    void OnUpdate() override {
        // The member is emptied before the call, so a later frame finds nothing to run. The
        // callable lives on in a local, so it stays valid even if it brings down this component's
        // scene.
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

class AchievementsScreenTest : public ::testing::Test {
protected:
    // Registers the game's scenes and clears state left by earlier tests, then adds a bare menu
    // scene that gives the Back tests somewhere to return to.
    AchievementsScreenTest() {
        RegisterGameContent();
        testing_support::ResetGameState();
        engine::SceneManager::Register("TestMenu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    }
    ~AchievementsScreenTest() override { testing_support::ResetGameState(); }

    // Reports through the game's own service, as a played game would, then
    // ends the run: the next screen reads what the store kept.
    void PlayAndRestart(const std::vector<std::pair<std::string, float>>& reports) {
        // The flags are force, cloud and game: only the game service is asked for, without cloud
        // saves.
        GameService::Initialize(false, false, true);
        h.Step();
        // This kind of assertion compiles only in a void function and leaves just this helper when
        // it fails; the calling test carries on.
        ASSERT_TRUE(GameService::IsGameServiceEnabled());
        for (const auto& [id, progress] : reports) GameService::UnlockAchievement(id, progress);
        h.Step();
        GameService::ResetForTests();
        engine::Prefs::Close();
    }
    // Null while the achievements scene is not open.
    AchievementsScreen* Screen() { return engine::GameObject::FindObjectOfType<AchievementsScreen>(); }
    // The texts the frame draws.
    std::vector<std::string> DrawnTexts() {
        std::vector<std::string> out;
        // The draw list is built anew on each call, so a change made since the last step shows
        // without another one.
        for (const auto& c : engine::DrawList::Build(h.world()))
            if (c.kind == engine::DrawKind::Text) out.push_back(c.text);
        return out;
    }
    // Compares whole strings: a label that merely contains the text does not count.
    bool Drawn(const std::string& text) {
        auto texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Runs fn in the update phase of the next frame, as a button or key handler would.
    void DuringNextFrame(std::function<void()> fn) {
        // The first frame runs fn; the second gives a scene change that fn asked for time to take
        // place.
        engine::GameObject::Create("Driver")->AddComponent<RunOnce>()->fn = std::move(fn);
        h.Step(2);
    }

    engine::testing::Harness h;
};

TEST_F(AchievementsScreenTest, ShowsEveryAchievementWithWhatTheStoreKept) {
    // One finished and one partial report, so that with the untouched achievements all three row
    // states appear.
    PlayAndRestart({{"quadrelle.first_win", 100.f}, {"quadrelle.stars_world1", 40.f}});
    h.LoadScene(AchievementsScreen::kSceneName);
    h.Step();

    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const auto list = ServiceAchievementList::Shipped();
    const auto& rows = screen->Rows();
    // Rows follow the order of the list, and the loop and the lookup below pair them by index, so
    // the sizes must agree first.
    ASSERT_EQ(rows.size(), list->Achievements().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& a = list->Achievements()[i];
        SCOPED_TRACE(a.Id);
        EXPECT_EQ(rows[i]->Title->text, a.Name.at("en-US"));
        EXPECT_EQ(rows[i]->Description->text, a.Description.at("en-US"));
        // Forty percent is stored progress but not an unlock, so exactly one row may say it is
        // unlocked.
        EXPECT_EQ(rows[i]->IsUnlocked(), a.Id == "quadrelle.first_win");
    }
    // Finds a row through the index of its achievement in the list. An unknown id throws, which
    // fails the test instead of handing back a wrong row.
    auto row = [&](const std::string& id) -> AchievementRow& {
        for (size_t i = 0; i < rows.size(); ++i)
            if (list->Achievements()[i].Id == id) return *rows[i];
        throw std::runtime_error("no row " + id);
    };
    EXPECT_EQ(row("quadrelle.first_win").Status->text, "Unlocked");
    // A finished achievement shows its status text in place of a progress bar.
    EXPECT_FALSE(row("quadrelle.first_win").Bar->ActiveSelf());
    EXPECT_EQ(row("quadrelle.stars_world1").Status->text, "40%");
    EXPECT_TRUE(row("quadrelle.stars_world1").Bar->ActiveSelf());
    // The fill is the bar's full width times progress over 100, here 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(row("quadrelle.stars_world1").BarFill->SizeDelta().x,
                    row("quadrelle.stars_world1").BarWidth * 0.4f);
    EXPECT_FALSE(row("quadrelle.world2_complete").Bar->ActiveSelf()) << "nothing reported: no empty bar";
    EXPECT_EQ(row("quadrelle.world2_complete").Status->text, "") << "nor a 0%";
    // The total is taken from the rows, so adding an achievement to the list does not break this
    // line.
    EXPECT_EQ(screen->Summary->text, "1 of " + std::to_string(rows.size()) + " unlocked");

    // On screen: the unlocked one's name and mark, the title, the tally.
    EXPECT_TRUE(Drawn("Achievements"));
    EXPECT_TRUE(Drawn("First Link"));
    EXPECT_TRUE(Drawn("Unlocked"));
    EXPECT_TRUE(Drawn("1 of " + std::to_string(rows.size()) + " unlocked"));
    EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AchievementsScreenTest, TheListScrollsToShowTheFirstAndTheLastWhole) {
    h.LoadScene(AchievementsScreen::kSceneName);
    h.Step();
    auto* scroll = engine::GameObject::FindObjectOfType<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const auto& rows = Screen()->Rows();
    // With two rows or more, the first and the last are different rows, so the two scroll
    // positions test different things.
    ASSERT_GE(rows.size(), 2u);
    // Drawn whole and inside the list's clip.
    auto wholeOnScreen = [&](const AchievementRow& row) {
        // The card's own draw command decides. A row fails if its card is not drawn, is drawn
        // without a clip, or has a corner outside the clip.
        for (const auto& c : engine::DrawList::Build(h.world())) {
            if (c.source != &row.Card->gameObject()) continue;
            if (!c.clipped) return false;
            for (const auto& p : c.corners)
                if (!c.clip.Contains(p)) return false;
            return true;
        }
        return false;
    };
    // A normalized position of 1 is the top of the list and 0 the bottom. The step after each
    // change lets the layout catch up before the draw list is built.
    scroll->SetVerticalNormalizedPosition(1);
    h.Step();
    EXPECT_TRUE(wholeOnScreen(*rows.front()));
    scroll->SetVerticalNormalizedPosition(0);
    h.Step();
    EXPECT_TRUE(wholeOnScreen(*rows.back()));
}

TEST_F(AchievementsScreenTest, SpeaksTheGamesLanguage) {
    PlayAndRestart({{"quadrelle.first_win", 100.f}});
    // Set before the scene loads, so the screen must come up in Portuguese from its first frame.
    engine::Platform::SetSystemLanguage("pt-BR");
    h.LoadScene(AchievementsScreen::kSceneName);
    h.Step();
    EXPECT_TRUE(Drawn("Conquistas"));
    EXPECT_TRUE(Drawn("Primeira Ligação"));
    EXPECT_TRUE(Drawn("Desbloqueada"));
    EXPECT_TRUE(Drawn("Voltar"));

    // A change of language shows at once.
    engine::Localization::Instance()->SetCurrentLanguage("en-US");
    // No step is taken after the change: the texts must already be new when the draw list is next
    // built.
    EXPECT_TRUE(Drawn("First Link"));
    EXPECT_FALSE(Drawn("Primeira Ligação"));
    EXPECT_EQ(Screen()->Rows().size(), ServiceAchievementList::Shipped()->Achievements().size());
}

TEST_F(AchievementsScreenTest, ShowAchievementsOpensTheScreenAndBackReturns) {
    h.LoadScene("TestMenu");
    h.Step();
    // Called from outside any update; the step that follows is what brings the new scene up.
    GameService::ShowAchievements();
    h.Step();
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), AchievementsScreen::kSceneName);

    // The back button.
    h.Click(*engine::GameObject::Find("Back"));
    h.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "TestMenu");

    // The back key, released.
    GameService::ShowAchievements();
    h.Step();
    h.PressBack();
    h.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "TestMenu");
    // The back key had a screen to return to, so it must not also be taken as a request to leave
    // the game.
    EXPECT_FALSE(engine::Platform::QuitRequested());
}

TEST_F(AchievementsScreenTest, ADoubleTapOpensOnceAndGoesBackOnce) {
    h.LoadScene("TestMenu");
    h.Step();
    // Two taps handled in one frame.
    DuringNextFrame([] {
        GameService::ShowAchievements();
        GameService::ShowAchievements();
    });
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), AchievementsScreen::kSceneName);
    // A second request in the same frame must not stack another scene on the first.
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(Screen()->Rows().size(), ServiceAchievementList::Shipped()->Achievements().size());

    // The button and the back key in the same frame.
    auto* screen = Screen();
    // Both calls use the same screen pointer within one update, so the screen has to outlive its
    // first Back until the frame is over.
    DuringNextFrame([screen] {
        screen->Back();
        screen->Back();
    });
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "TestMenu");
    // The second Back must be ignored: treated as a Back with nothing behind it, it would quit the
    // game.
    EXPECT_FALSE(engine::Platform::QuitRequested());
}

TEST_F(AchievementsScreenTest, BackFromTheFirstScreenQuits) {
    // Loaded with no scene before it, so Back has nowhere to return to.
    h.LoadScene(AchievementsScreen::kSceneName);
    h.Step();
    h.PressBack();
    EXPECT_TRUE(engine::Platform::QuitRequested());
}

}  // namespace
