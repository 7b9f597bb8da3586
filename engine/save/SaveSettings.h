#pragma once
// How the save-file layer stores an entry.
#include <string>

namespace engine {

enum class SaveLocation {
    Prefs,  // the preference store (engine::Prefs)
};

struct SaveSettings {
    std::string tag;       // a name for these settings, used in log lines
    bool encrypt = false;  // encrypt the entry under password
    std::string password;  // never logged
    SaveLocation location = SaveLocation::Prefs;
};

}  // namespace engine
