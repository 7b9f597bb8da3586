// The level map on the real screen: the marks after a saved progress is
// read back, tapping levels, dragging the map, and the bonus object.
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/ui/LevelButtonStarts.h"
#include "game/select/BonusWorld.h"
#include "game/select/LevelMap.h"
#include "game/select/StarTotalLabel.h"
#include "game/select/WorldRegion.h"
#include "tests/game/select/SelectFixture.h"

namespace select_test {
namespace {

using engine::LogLevel;

// Checks the level map from saved progress to the marks on its buttons, then how taps, drags and
// the bonus object respond. Tests write wins and the unlock mark first and call Start afterwards,
// because the screen takes its marks from the progress it finds on opening. The bonus tests add
// stars in catalogue order to land on either side of the bonus's limit. An unset reference counts
// as not shown, so a mark that a button lacks reads as hidden.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); }

TEST_F(SelectTest, ASavedProgressShowsOnTheMapWhenTheGameStartsInTheLevelSelect) {
    FinishWorldOne();
    Win("2-1", 2);
    // The progress goes into the save manager and only then is everything committed. The restart
    // drops what is in memory, so a step left out here would lose the wins before the screen
    // opens.
    LevelManager::LevelProgress().Save();
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    ASSERT_TRUE(SaveManager::Instance().Commit());
    testing_support::RestartGame();  // a new run; nothing is read yet

    Start();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    struct Case {
        const char* level;
        bool locked, complete;
        int stars;  // -1: not shown at all
    };
    // The rows follow the edge of the progress: finished levels in both worlds, then 2-2, which is
    // open but not won, then 2-3, the first locked one.
    const Case cases[] = {{"1-1", false, true, 3},
                          {"1-14", false, true, 3},
                          {"2-1", false, true, 2},
                          {"2-2", false, false, -1},
                          {"2-3", true, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto* b = ButtonOf(c.level);
        ASSERT_TRUE(b);
        EXPECT_EQ(Shown(b->LockImage), c.locked);
        EXPECT_EQ(Shown(b->CompleteImage), c.complete);
        EXPECT_EQ(Shown(b->StarSlots), c.complete);
        // With 2 stars, indexes 0 and 1 show and index 2 is hidden; -1 hides all three.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(b->Stars[static_cast<size_t>(i)]), i < c.stars) << "star " << i;
        EXPECT_EQ(b->LevelNumberPosition->gameObject().ActiveSelf(), !c.locked) << "a locked level shows its padlock";
        EXPECT_EQ(Shown(b->Halo), !c.locked && !c.complete) << "the halo marks a level to play";
    }
    EXPECT_EQ(ButtonOf("1-3")->LevelNumber->GetComponent<engine::Text>()->text, "3");
    // The number carries on from world 1: if that world has 14 levels, 2-2 shows 16.
    EXPECT_EQ(ButtonOf("2-2")->LevelNumber->GetComponent<engine::Text>()->text,
              std::to_string(World(1)->Levels().size() + 2))
        << "numbered across the worlds";
    for (auto* region : engine::GameObject::FindObjectsOfType<WorldRegion>())
        EXPECT_EQ(region->Mist->ActiveSelf(), World(region->GroupIndex)->Lock())
            << "mist on world " << region->GroupIndex;
    EXPECT_TRUE(World(3)->Lock()) << "a world after the open ones stays locked and misted";
}

TEST_F(SelectTest, TappingAnOpenLevelPlaysItAndALockedOneShakesWithAKnock) {
    // This Level scene holds a single named object, enough to see that the map was replaced
    // without building a board.
    engine::SceneManager::Register("Level", [](engine::Scene&) { engine::GameObject::Create("LevelScene"); });
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    h.StepSeconds(1.5f);
    // Cleared after the opening has settled, so the single sound expected below can only be the
    // knock.
    h.Mixer().Clear();
    auto* locked = ButtonOf("1-2");
    // The shake moves the button itself, so its place is noted first and must be restored exactly.
    engine::Vector3 rest = locked->transform().LocalPosition();
    h.Click(locked->gameObject());
    EXPECT_TRUE(locked->IsShaking());
    ASSERT_EQ(h.Mixer().Starts().size(), 1u);
    EXPECT_EQ(h.Mixer().Starts()[0].clip, "Audio/Select/Locked");
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr) << "nothing loads";
    h.StepSeconds(0.5f);
    EXPECT_FALSE(locked->IsShaking());
    EXPECT_EQ(locked->transform().LocalPosition(), rest);

    auto* open = ButtonOf("1-1");
    auto& button = *open->GetComponent<engine::Button>();
    // Invoking the event directly puts both taps in one frame, with no step between them in which
    // the scene could change.
    button.onClick.Invoke();
    button.onClick.Invoke();  // a second tap in the same frame loads nothing more
    // The level and its group are set at once; the scene itself follows within the next two
    // frames.
    EXPECT_EQ(LevelManager::CurrentLevel(), Level("1-1"));
    EXPECT_EQ(LevelManager::CurrentGroup(), World(1));
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "You're already loading a level"));
    h.Step(2);
    EXPECT_TRUE(engine::GameObject::Find("LevelScene")) << "the level's scene replaced the map";
}

TEST_F(SelectTest, ADragMovesTheMapAndKeepsItInsideTheWorlds) {
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    h.StepSeconds(1.5f);
    float before = Map()->content->LocalPosition().y;
    h.DragScreen({200, 500}, {200, 300}, 0.2f);  // finger up the screen: the map moves up
    // The finger goes from 500 to 300, so the content moves by -200.
    EXPECT_NEAR(Map()->content->LocalPosition().y - before, -200, 1);
    // Each drag covers up to 750, and 40 of them bound the loop, so a map that stops moving fails
    // the check below instead of looping forever.
    for (int i = 0; i < 40 && Map()->verticalNormalizedPosition() < 1.f - 1e-4f; ++i)
        h.DragScreen({200, 1000}, {200, 250}, 0.1f);
    EXPECT_NEAR(Map()->verticalNormalizedPosition(), 1.f, 1e-4f) << "stops at the map's top";
    EXPECT_TRUE(engine::GameObject::Find("Bonus")->GetComponent<BonusWorld>());
}

class BonusTest : public SelectTest {
protected:
    // Gives -1 for a stored map without a bonus, which the caller's check for a positive number
    // turns into a clear failure.
    static int MinimumStarsOfTheMap() {
        auto map = LevelMap::LoadStored();
        return map.bonus ? map.bonus->minimumStars : -1;
    }
    // Stars on the first levels, in catalogue order, until `total` is reached.
    void Collect(int total) {
        for (const auto& group : LevelManager::Config().Groups())
            for (const auto& level : group->Levels()) {
                // Entries of other types hold no stars to win and are passed over.
                if (level->Type() != Tarn::LevelManager::Levels::LevelType::LEVEL) continue;
                // A total of 7 is spent as 3, 3 and 1, and the next level ends the walk. A total
                // beyond what the levels can hold gives three stars to each of them.
                int s = std::min(3, total);
                if (s <= 0) return;
                Win(level->Args(), s);
                total -= s;
            }
    }
    void TapBonus() {
        h.StepSeconds(1.5f);
        WaitForTheGlide();                        // the opening glide is over
        Map()->SetVerticalNormalizedPosition(1);  // bring it into view
        h.Step();
        h.Click(*engine::GameObject::Find("Bonus"));
    }
};

TEST_F(BonusTest, TheBonusOpensOnlyBeyondItsStarCount) {
    struct Case {
        int stars;
        bool opens;
    };
    // Read from the stored map and not written here, so the test follows the map when its limit
    // changes.
    const int minimum = MinimumStarsOfTheMap();
    ASSERT_GT(minimum, 0);
    // The two sides of the boundary: exactly the minimum keeps the bonus shut, and one star more
    // opens it.
    for (const auto& c : {Case{minimum, false}, Case{minimum + 1, true}}) {
        SCOPED_TRACE(c.stars);
        // Without the restart, the second round would begin with the first round's stars already
        // counted.
        testing_support::RestartGame();
        SaveManager::Instance().Init();
        LevelManager::LevelProgress().Load();
        SaveManager::Instance().SaveVariable("-1", "unlockWorld");
        Collect(c.stars);
        Start();
        auto* bonus = engine::GameObject::Find("Bonus")->GetComponent<BonusWorld>();
        EXPECT_EQ(bonus->MinimumStars, minimum);
        EXPECT_EQ(BonusWorld::CollectedStars(), c.stars);
        auto* need = engine::GameObject::Find("Need")->GetComponent<engine::Text>();
        // The closed label shows the stars held against the stars needed, which is the minimum
        // plus one because the minimum alone is not enough.
        EXPECT_EQ(need->text,
                  c.opens ? "Tap to play!" : "\u2605 " + std::to_string(minimum) + " / " + std::to_string(minimum + 1));
        TapBonus();
        auto current = LevelManager::CurrentLevel();
        EXPECT_EQ(current ? current->Name() : "", c.opens ? "Bonus 1" : "");
    }
}

// The header's total counts the bonus level's stars on both sides: never "213 / 210".
TEST_F(BonusTest, TheStarTotalCountsTheBonusLevelOnBothSides) {
    auto count = [] { return engine::GameObject::Find("Count")->GetComponent<engine::Text>()->text; };
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    // Far more than the worlds can hold, so each of their levels gets three: 210 stars are 70
    // levels, and the other 3 belong to the bonus level.
    Collect(1000);
    Start();
    EXPECT_EQ(count(), "\u2605 210 / 213") << "every level of the worlds, not yet the bonus";
    Win("6-1", 3);
    // The win came after the screen had opened, so the label has to be told to count again.
    engine::GameObject::Find("Count")->GetComponent<StarTotalLabel>()->Refresh();
    EXPECT_EQ(count(), "\u2605 213 / 213");
}

TEST_F(BonusTest, ABonusLevelTheCatalogueDoesNotKnowIsIgnoredWithAWarning) {
    // Ten stars over the minimum open the bonus, so the unknown name is the only thing left to
    // stop the tap.
    Collect(MinimumStarsOfTheMap() + 10);
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    engine::GameObject::Find("Bonus")->GetComponent<BonusWorld>()->LevelName = "Bonus 9";
    TapBonus();
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "no level named 'Bonus 9'"));
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
}

TEST_F(BonusTest, StarsThatAreNotNumbersCountAsNoneWithAWarning) {
    // 21 stars are three on each of the first seven levels. Once the value on 1-1 is unreadable it
    // adds 0, which leaves 6 x 3 = 18.
    Collect(21);
    Level("1-1")->AddVariable("Stars", "three");
    EXPECT_EQ(BonusWorld::CollectedStars(), 18);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "'three'"));
    // A number beyond the three stars a level can hold counts as three.
    Level("1-2")->AddVariable("Stars", "99");
    // Had 99 been taken as it stands, the total would be 114; held to three, 1-2 adds what it did
    // before and the total stays 18.
    EXPECT_EQ(BonusWorld::CollectedStars(), 18);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "'99'"));
}

}  // namespace
}  // namespace select_test
