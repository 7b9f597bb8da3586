#pragma once
// Where the progress record keeps its text: it hands the text over under a
// key and asks for it back by the same key. A backend never reports failure.
#include <string>

namespace Tarn::LevelManager::Progress::Save {

class ISaveBackend {
public:
    virtual ~ISaveBackend() = default;

    // Keeps saveText under key, replacing what was there.
    virtual void Save(const std::string& key, const std::string& saveText) = 0;
    // The text kept under key; empty text when there is none.
    virtual std::string Load(const std::string& key) = 0;
};

}  // namespace Tarn::LevelManager::Progress::Save
