/*
 * Passes one number between screens through the save store: Mark() writes it without committing,
 * Pending() reads it, and Clear() resets and commits it.
 */
#include "game/levelmanager/UnlockWorld.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/levelmanager/DecimalText.h"
#include "game/save/SaveManager.h"

void UnlockWorld::Mark(int world) {
    try {
        SaveManager::Instance().SaveVariable(std::to_string(world), kKey);
    } catch (const std::exception& e) {
        // A store that cannot take it cannot save it either.
        engine::Log::Error(std::string("Level: cannot note the unlocked world: ") + e.what());
    }
}

// Reading a valid mark does not use it up; the caller must call Clear(), or the same world is
// reported again.
std::optional<int> UnlockWorld::Pending() {
    SaveManager& save = SaveManager::Instance();
    if (!save.VariableExist(kKey)) return std::nullopt;
    const std::string stored = save.LoadVariable(kKey);
    if (auto world = Tarn::LevelManager::ParseDecimal(stored)) return world;
    // An edited or damaged save must not break the screen for good.
    engine::Log::Warning("LevelSelectManager: the stored \"unlockWorld\" value '" + stored +
                         "' is not a number; nothing is celebrated and the value is reset");
    Clear();
    return kNothingPending;
}

// Commits at once, so a restart right after does not bring the used mark back; this also commits
// whatever else the store holds uncommitted.
void UnlockWorld::Clear() {
    SaveManager& save = SaveManager::Instance();
    save.SaveVariable(std::to_string(kNothingPending), kKey);
    save.Commit();
}
