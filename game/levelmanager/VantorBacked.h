#pragma once
// Keeps the progress text as one named value of the save store. Before the
// store is ready, saving drops the text and loading answers empty text. It
// never commits: the caller commits the save store afterwards. A text the
// store refuses is logged and left out (the store's health says the progress
// is not saved); it never throws at the caller.
#include <string>

#include "game/levelmanager/ISaveBackend.h"

class SaveManager;

class VantorBacked : public Tarn::LevelManager::Progress::Save::ISaveBackend {
public:
    VantorBacked();  // takes SaveManager::Instance()

    void Save(const std::string& key, const std::string& saveText) override;
    std::string Load(const std::string& key) override;

private:
    SaveManager* _saveManager;
};
