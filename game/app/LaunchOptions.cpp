#include "game/app/LaunchOptions.h"

#include <regex>

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

bool LaunchOptions::IsLevelId(const std::string& text) {
    static const std::regex kLevel("[1-9][0-9]{0,3}-[1-9][0-9]{0,3}");
    return std::regex_match(text, kLevel);
}
