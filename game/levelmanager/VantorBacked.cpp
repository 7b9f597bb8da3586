/*
 * Routes the progress text to the SaveManager singleton, whose address is taken once at
 * construction and whose readiness is asked on each call.
 */
#include "game/levelmanager/VantorBacked.h"

#include "game/save/SaveManager.h"

VantorBacked::VantorBacked() : _saveManager(&SaveManager::Instance()) {}

void VantorBacked::Save(const std::string& key, const std::string& saveText) {
    // SaveVariable takes the text first and the key second, the reverse of this method's own
    // parameters.
    if (_saveManager->IsReady()) _saveManager->SaveVariable(saveText, key);
}

std::string VantorBacked::Load(const std::string& key) {
    return _saveManager->IsReady() ? _saveManager->LoadVariable(key) : std::string();
}
