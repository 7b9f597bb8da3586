/*
 * Shows one day's puzzle and drives the making of its level, a slice per frame. Open sets the day
 * and creates a maker only when the session holds no matching level; OnUpdate steps that maker,
 * hands its result to DailySession and refreshes the Play button. Play and Back both leave the
 * scene and share leaving_, so whichever goes ahead first shuts out the other.
 */
#include "game/daily/DailyScreen.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyKinds.h"
#include "game/daily/DailyRecord.h"
#include "game/daily/DailySession.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"

using namespace Tarn::LevelManager;

void DailyScreen::OnStart() { Open(DailyDate::Today()); }

// Runs at the start and again when the date changes. Resetting the maker drops a half-made level
// of the previous day.
void DailyScreen::Open(const DailyDate& today) {
    today_ = today;
    // The reach is read once per opening, so the maker and the later Level() lookups agree on
    // which level is meant.
    reach_ = DailyPuzzle::ReachOf(DailyKinds::Met());
    maker_.reset();
    if (!DailySession::Made(today_, reach_)) maker_ = std::make_unique<DailyPuzzle::Maker>(today_, reach_);

    if (DateLabel) {
        const std::string weekday = engine::LocalizedText::Lookup("dailyWeekday" + std::to_string(today_.Weekday()));
        const std::string month = engine::LocalizedText::Lookup("dailyMonth" + std::to_string(today_.Month()));
        DateLabel->Show("dailyDate", {weekday, month, std::to_string(today_.Day()), std::to_string(today_.Year())});
    }
    // Today's own mark is included: with Weekday() at 2, marks 0, 1 and 2 are lit.
    for (int i = 0; i < 7; ++i)
        if (auto& mark = WeekMarks[static_cast<std::size_t>(i)])
            mark->color = i <= today_.Weekday() ? markLit : markUnlit;
    ShowRecord();
    ShowPlay();
}

const DailyPuzzle::Level* DailyScreen::Level() const { return DailySession::Made(today_, reach_); }

void DailyScreen::ShowRecord() {
    // An unwon day reads as 0, which leaves all three stars unlit and picks the text
    // "dailyStars0".
    const int stars = DailyRecord::Stars(today_).value_or(0);
    for (int i = 0; i < 3; ++i)
        if (auto& star = Stars[static_cast<std::size_t>(i)]) star->color = i < stars ? starLit : starUnlit;
    if (StarsLabel) StarsLabel->Show("dailyStars" + std::to_string(stars));
    const int streak = DailyRecord::Streak(today_);
    if (StreakCount) StreakCount->text = std::to_string(streak);
    if (StreakLabel)
        StreakLabel->Show(streak == 0 ? "dailyStreakNone" : streak == 1 ? "dailyStreakOne" : "dailyStreak");
}

void DailyScreen::ShowPlay() {
    const bool ready = Level() != nullptr;
    if (PlayButton) PlayButton->SetInteractable(ready);
    if (PlayLabel)
        PlayLabel->Show(!ready ? "dailyPreparing" : DailyRecord::Stars(today_) ? "dailyReplay" : "dailyPlay");
}

void DailyScreen::OnUpdate() {
    if (back_.Released()) return Back();
    // An asynchronous load can let more frames run, and those must neither go on making a level
    // nor change the day.
    if (leaving_) return;
    // The screen left open over midnight shows the new day.
    if (DailyDate::Today() != today_) return Open(DailyDate::Today());
    if (!maker_) return;
    const auto start = std::chrono::steady_clock::now();
    // Whichever limit is reached first ends the frame's share. Both are tested between steps, so
    // the last step may overshoot: at 9,990 positions another one still starts.
    for (std::size_t work = 0;
         work < kPositionsPerFrame && !maker_->Done() && std::chrono::steady_clock::now() - start < kFrameBudget;)
        work += maker_->Step();
    if (!maker_->Done()) return;
    // Order matters: ShowPlay finds the level through the session, so it is kept there first.
    // KeepMade takes it by value, so it outlives the maker.
    DailySession::KeepMade(maker_->Result());
    maker_.reset();
    ShowPlay();
}

void DailyScreen::Play() {
    const DailyPuzzle::Level* level = Level();
    if (!level || leaving_) return;
    // Tested before leaving_ is set, so a missing scene leaves the screen usable.
    if (!engine::SceneManager::IsRegistered(LevelScene)) {
        engine::Log::Error("Daily: there is no level scene \"" + LevelScene + "\"");
        return;
    }
    leaving_ = true;
    // Armed before the load, because the level scene takes the armed level as it starts. This
    // passes a copy, and the made level stays for the next visit.
    DailySession::Arm(*level, LevelScene);
    engine::SceneManager::LoadSceneAsync(LevelScene, engine::LoadSceneMode::Single);
}

void DailyScreen::Back() {
    if (leaving_) return;
    leaving_ = true;
    // The catalogue's entry is preferred; when there is none, or the attempt throws, the scene of
    // that name is loaded directly.
    try {
        LevelPtr menu = LevelConfigExtension::FindLevelByName(LevelManager::Config(), CatalogueEntries::kMenuName);
        if (menu)
            return LevelManagerExtension::LoadLevel(LevelManager::Instance(), menu, engine::LoadSceneMode::Single);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Daily: the catalogue has no menu to go back to (") + e.what() + ")");
    }
    engine::SceneManager::LoadScene(CatalogueEntries::kMenuName);
}
