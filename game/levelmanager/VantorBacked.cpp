#include "game/levelmanager/VantorBacked.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/save/SaveManager.h"

VantorBacked::VantorBacked() : _saveManager(&SaveManager::Instance()) {}

void VantorBacked::Save(const std::string& key, const std::string& saveText) {
    if (!_saveManager->IsReady()) return;
    try {
        _saveManager->SaveVariable(saveText, key);
    } catch (const std::invalid_argument& e) {
        // The store keeps the text it had and reports the loss in its health;
        // the caller's commit and whatever follows it still run.
        engine::Log::Error(std::string("The progress was not handed to the save store: ") + e.what());
    }
}

std::string VantorBacked::Load(const std::string& key) {
    return _saveManager->IsReady() ? _saveManager->LoadVariable(key) : std::string();
}
