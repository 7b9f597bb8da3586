#include "game/app/ProgressReset.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/achievements/AchievementManager.h"
#include "game/daily/DailyRecord.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveText.h"
#include "game/services/LocalGameClient.h"
#include "game/services/ServiceAchievementList.h"

using namespace Tarn::LevelManager;

bool ProgressReset::Run() {
    SaveManager& store = SaveManager::Instance();
    store.Init();
    if (!store.IsReady()) {
        engine::Log::Warning("Reset progress: the save store cannot be read; nothing was reset");
        return false;
    }
    // The save store without the progress, the world mark and the daily
    // puzzles' days (their stars and so the days in a row); every other value as it was.
    const std::string progressKey = LevelManager::LevelProgress().SaveKey();
    SaveText::Entries kept;
    for (const std::string& name : store.Names())
        if (name != progressKey && name != UnlockWorld::kKey && !DailyRecord::IsRecordKey(name))
            kept.emplace_back(name, store.LoadVariable(name));
    store.SetSave(SaveText::Build(kept));

    // A new catalogue copy reads no progress, so it starts with its first-start markers.
    LevelManager::StartOver();
    LevelManager::LevelProgress().Load();
    AchievementSystem::AchievementManager::StartOver();
    engine::Prefs::Atomic([] {
        for (const auto& achievement : ServiceAchievementList::Shipped()->Achievements())
            engine::Prefs::DeleteKey(LocalGameClient::kAchievementKey + achievement.Id);
    });

    LevelManager::LevelProgress().Save();
    const bool saved = store.Commit();
    engine::Log::Info(saved ? "Reset progress: done" : "Reset progress: cleared, not yet saved");
    return saved;
}
