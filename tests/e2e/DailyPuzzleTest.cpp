// The daily puzzle from the player's side: the Daily screen opens, Play
// starts the day's level in the level scene, a win is kept for its date and
// counts towards the days in a row, and nothing of it reaches the
// catalogue's progress, its stars, its worlds or the achievements.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementConfig.h"
#include "game/achievements/AchievementManager.h"
#include "game/app/RunStart.h"
#include "game/daily/DailyRecord.h"
#include "game/daily/DailyScreen.h"
#include "game/daily/DailySession.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/play/LevelLauncher.h"
#include "game/play/VictoryWindow.h"
#include "game/services/GameService.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using engine::GameObject;

// Plays against a clock that reads the member today, so a test changes the date by assigning to
// it. Lookups that find nothing give null or an empty string, and the tests assert on the pointers
// before they go on.
class DailyPuzzleTest : public ::testing::Test, protected ShippedGame {
protected:
    void SetUp() override {
        // The lambda holds this and reads the member on each call, so a later assignment takes
        // effect without setting the clock again.
        DailyDate::SetClockForTests([this] { return today; });
    }

    std::string ActiveScene() const {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->Name() : "";
    }

    // Opens the Daily screen and waits until the day's level is made.
    DailyScreen* OpenDaily() {
        h.LoadScene("Daily");
        auto* screen = GameObject::FindObjectOfType<DailyScreen>();
        // The level is not ready as soon as the scene loads, so this steps until it is, giving up
        // after 600 frames, or 10 seconds at 60 frames a second.
        for (int frame = 0; screen && !screen->Level() && frame < 600; ++frame) h.Step();
        return screen && screen->Level() ? screen : nullptr;
    }

    // Play on the Daily screen: the level scene with the day's level.
    GameLevelManager* Play() {
        // Needs the Daily screen open with its level made, as OpenDaily leaves it.
        h.Click(*GameObject::Find("Play"));
        h.Step(3);
        h.StepSeconds(1);
        return GameObject::FindObjectOfType<GameLevelManager>();
    }

    // A snapshot of the saved names with their values, to compare the save before and after a win.
    std::map<std::string, std::string> SavedValues() const {
        std::map<std::string, std::string> out;
        for (const auto& name : SaveManager::Instance().Names()) out[name] = SaveManager::Instance().LoadVariable(name);
        return out;
    }

    // An empty result can mean a missing object or one without a Text, as well as an empty text.
    std::string Text(const char* object) const {
        auto* found = GameObject::Find(object);
        return found && found->GetComponent<engine::Text>() ? found->GetComponent<engine::Text>()->text : "";
    }

    // A fixed date keeps the weekday, the made level and the streak the same in every run.
    DailyDate today = *DailyDate::Parse("2027-01-04");  // a Monday
};

TEST_F(DailyPuzzleTest, TheScreenShowsTheDayAndPlayStartsItsLevel) {
    DailyScreen* screen = OpenDaily();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Date(), today);
    EXPECT_EQ(screen->DateLabel->gameObject().GetComponent<engine::Text>()->text, "Monday, January 4, 2027");
    EXPECT_EQ(Text("StreakCount"), "0");
    EXPECT_TRUE(screen->PlayButton->interactable());
    // Made a second time from the same date and reach. The checks below rely on equal arguments
    // giving an equal puzzle, and so compare the level in play with this one.
    const auto level = DailyPuzzle::Make(today, screen->Reach());

    GameLevelManager* controller = Play();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Daily(), nullptr);
    EXPECT_FALSE(controller->HasError());
    EXPECT_EQ(controller->CurrentGameLevel().ID, level.level.ID);
    EXPECT_EQ(controller->DefaultMoves(), level.par + GameLevelManager::kExtraMoves);
    EXPECT_TRUE(piecedriver::Holds(*controller->GameGrid, level.pieces));
    // Month before day, for January 4.
    EXPECT_EQ(Text("LevelNumber"), "1/4");
    EXPECT_EQ(level.world, 1) << "a Monday of the first world's kinds";
    // A missing picture or tune would show only as a warning in the log, which the checks above
    // would not notice.
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Warning, "no background")) << "the world's own picture";
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Warning, "no music"));

    // The back key leads back to the Daily screen.
    h.PressBack();
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "Daily");
    EXPECT_EQ(DailySession::InPlay(), nullptr) << "the level scene is gone, and its daily with it";
}

TEST_F(DailyPuzzleTest, AWinIsKeptForItsDateAndTheStreakAndNothingOfTheCatalogueMoves) {
    RunStart::SignIn();  // the achievements would reach the game service
    h.Step();
    ASSERT_TRUE(GameService::IsGameServiceEnabled());
    LevelLauncher::ReadSavedProgress("test");
    // With a win on the day before, today's must bring the streak to 2; a streak that merely
    // restarted would show 1.
    ASSERT_TRUE(DailyRecord::RecordWin(today.Plus(-1), 2));  // yesterday's
    ASSERT_NE(OpenDaily(), nullptr);
    // Taken after the progress is read, yesterday's win recorded and the screen opened, so
    // whatever those steps save is already in it and only the play that follows can make a
    // difference.
    const auto before = SavedValues();
    // Counts the achievements that have a mark in the preferences; the bool from HasKey adds 0 or
    // 1 for each.
    auto achievementsReported = [] {
        int n = 0;
        for (const auto& a : AchievementSystem::AchievementManager::Instance().Config()->Achievements())
            n += engine::Prefs::HasKey("GameService.Achievement." + a->Id);
        return n;
    };
    ASSERT_EQ(achievementsReported(), 0);

    GameLevelManager* controller = Play();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    ASSERT_TRUE(controller->IsFinished());
    EXPECT_EQ(DailyRecord::Stars(today), 3) << "won at par";
    EXPECT_EQ(DailyRecord::Streak(today), 2) << "yesterday and today";

    auto after = SavedValues();
    // If the entry were missing, the lookup would insert an empty string, which fails against "3".
    EXPECT_EQ(after[DailyRecord::KeyOf(today)], "3");
    after.erase(DailyRecord::KeyOf(today));
    // Comparing whole maps catches names that were added, removed or changed alike.
    EXPECT_EQ(after, before) << "the day's entry only: no progress, stars, worlds or unlock mark";
    // The saved values are covered above; this looks at the catalogue's levels in memory, where a
    // change might not have been saved yet.
    for (const auto& group : Tarn::LevelManager::LevelManager::Config().Groups())
        for (const auto& level : group->Levels()) {
            EXPECT_FALSE(level->IsComplete()) << level->ID();
            EXPECT_FALSE(level->Variables().count("Stars")) << level->ID();
        }
    EXPECT_EQ(achievementsReported(), 0) << "a three-star daily reports no achievement";

    // The window's way on is the Daily screen, which shows the win.
    auto* next = controller->VictoryWindow->NextButton.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetComponentInChildren<engine::LocalizedText>()->key, GameLevelManager::kDailyNextKey);
    h.Click(*next);
    h.Step(3);
    ASSERT_EQ(ActiveScene(), "Daily");
    h.StepSeconds(1);  // a second click so soon would be the first's double
    EXPECT_EQ(Text("StreakCount"), "2");
    EXPECT_EQ(GameObject::FindObjectOfType<DailyScreen>()->PlayLabel->key, "dailyReplay");

    // Played again the same day: the same entry, the streak as it was.
    auto* again = GameObject::FindObjectOfType<DailyScreen>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->Level(), nullptr);
    ASSERT_TRUE(again->PlayButton->interactable());
    controller = Play();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Daily(), nullptr);
    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    // A second win on the same date must not count as another day: still 2, not 3.
    EXPECT_EQ(DailyRecord::Streak(today), 2);

    // What leaks would show: a catalogue level won at par reports its achievements.
    LevelLauncher::Open("1-2");
    h.Step(2);
    h.StepSeconds(1);
    controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Daily(), nullptr) << "a catalogue level after a daily is the catalogue's";
    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    ASSERT_TRUE(controller->IsFinished());
    // Without this, the zeros above would also hold if the counter could never see a report.
    EXPECT_GT(achievementsReported(), 0);
}

TEST_F(DailyPuzzleTest, PlayAgainAndThePausesRestartPlayTheDailyAgain) {
    ASSERT_NE(OpenDaily(), nullptr);
    GameLevelManager* controller = Play();
    ASSERT_NE(controller, nullptr);
    // A copy, so it outlives the controller it was read from.
    const std::string id = controller->CurrentGameLevel().ID;

    h.Click(*GameObject::Find("PauseButton"));
    h.StepSeconds(1);
    h.Click(*GameObject::Find("Restart"));
    h.Step(3);
    h.StepSeconds(1);
    // Looked up again after the restart, because the earlier pointer may belong to a scene that is
    // gone.
    controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Daily(), nullptr) << "the pause's restart";
    EXPECT_EQ(controller->CurrentGameLevel().ID, id);

    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    h.Click(*GameObject::Find("Replay"));
    h.Step(3);
    h.StepSeconds(1);
    controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Daily(), nullptr) << "the results window's play again";
    // Two checks together: Daily() shows that the replay is still a daily, and the same ID that it
    // is the same level.
    EXPECT_EQ(controller->CurrentGameLevel().ID, id);
    // Tells a new attempt from the won one, whose controller would report that it is finished.
    EXPECT_FALSE(controller->IsFinished());
}

TEST_F(DailyPuzzleTest, TheMenusDailyButtonOpensTheScreen) {
    h.LoadScene("Menu");
    h.Step(2);
    auto* daily = GameObject::Find("Daily");
    ASSERT_NE(daily, nullptr);
    h.Click(*daily);
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Daily");
    // Loads the Daily scene once more, this time not through the menu's button, and waits for the
    // level; Back must still lead to the menu.
    ASSERT_NE(OpenDaily(), nullptr);
    h.Click(*GameObject::Find("Back"));
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "Menu");
}

// Left open over midnight, the screen shows the new day and makes its
// level; a daily in play keeps the day it was started on.
TEST_F(DailyPuzzleTest, TheScreenTurnsToTheNewDayAtMidnight) {
    DailyScreen* screen = OpenDaily();
    ASSERT_NE(screen, nullptr);
    // The clock reads this member, so for the screen this assignment is midnight.
    today = today.Plus(1);
    h.Step();
    // The same screen object changes its date in place, without the scene being loaded again. One
    // step is enough for the date, while the new level may take more, hence the loop.
    EXPECT_EQ(screen->Date(), today);
    for (int frame = 0; !screen->Level() && frame < 600; ++frame) h.Step();
    ASSERT_NE(screen->Level(), nullptr);
    EXPECT_EQ(screen->Level()->level.ID, "20270105-1");

    GameLevelManager* controller = Play();
    ASSERT_NE(controller, nullptr);
    // Midnight again, now with a daily in play: it was started on January 5 and is won when the
    // clock says January 6.
    today = today.Plus(1);
    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    EXPECT_TRUE(DailyRecord::Stars(*DailyDate::Parse("2027-01-05"))) << "kept for the day it was played";
    EXPECT_FALSE(DailyRecord::Stars(today));
    // January 6 has no win of its own and January 5 has one, so the count is 1 and not 0.
    EXPECT_EQ(DailyRecord::Streak(today), 1) << "yesterday's win keeps the streak alive";
}

}  // namespace
