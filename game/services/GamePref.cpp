#include "game/services/GamePref.h"

#include "engine/core/Settings.h"

const GamePref::Values& GamePref::Read() {
    // Fixed when first asked for and never changed afterwards.
    static const Values values{engine::Settings::GetString(kAppleIdSetting),
                               engine::Settings::GetString(kGoogleIdSetting)};
    return values;
}

const std::string& GamePref::AppleID() { return Read()._appleID; }
const std::string& GamePref::GoogleID() { return Read()._googleID; }
