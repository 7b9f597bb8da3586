#pragma once
// The two store identifiers the rate prompt needs, read once from the
// settings "appleID" and "googleID" (resources/settings.json).
#include <string>

class GamePref {
public:
    static const std::string& AppleID();
    static const std::string& GoogleID();

    static constexpr const char* kAppleIdSetting = "appleID";
    static constexpr const char* kGoogleIdSetting = "googleID";

private:
    struct Values {
        std::string _appleID;
        std::string _googleID;
    };
    static const Values& Read();
};
