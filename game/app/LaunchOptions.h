#pragma once
// What the command line asked of this run that game scenes read: the
// first scene and a level to open directly ("W-L", for previewing one).
#include <filesystem>
#include <string>

class LaunchOptions {
public:
    static LaunchOptions& Current();

    std::string scene;
    // "W-L" (world and level numbers from 1), empty when not given.
    std::string level;
    // The game plays itself (see Autoplayer).
    bool autoplay = false;
    // --lang: this run's language, over the remembered one; empty when not given.
    std::string language;

    // "W-L" with both numbers 1 or more and no leading zeros.
    static bool IsLevelId(const std::string& text);

    // Checks of option values. Each gives what is wrong in plain words, or
    // empty text when the value will do.

    // A frame count: a whole number from 1 to the largest int.
    static std::string CheckFrames(const std::string& text);
    // A level the level document of the resources holds.
    static std::string CheckLevelExists(const std::string& id);
    // A language that has a table in the resources' Localization folder.
    static std::string CheckLanguageTable(const std::string& code);
    // A data folder the game can save in: made when missing, and writable.
    static std::string CheckDataDir(const std::filesystem::path& dir);
};
