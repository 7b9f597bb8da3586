#pragma once
// What the command line asked of this run that game scenes read: the
// first scene and a level to open directly ("W-L", for previewing one).
#include <string>

class LaunchOptions {
public:
    static LaunchOptions& Current();

    std::string scene;
    // "W-L" (world and level numbers from 1), empty when not given.
    std::string level;

    // "W-L" with both numbers 1 or more and no leading zeros.
    static bool IsLevelId(const std::string& text);
};
