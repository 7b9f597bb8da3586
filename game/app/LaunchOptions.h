#pragma once
// What the command line asked of this run that game scenes read: the
// first scene and a level to open directly ("W-L", for previewing one).
#include <cstddef>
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
    // The longest data folder path (made absolute) the save store can open
    // a database in: its database's full path must fit in 512 characters.
    static constexpr std::size_t kLongestDataDir = 480;
    // A data folder path that can be one, without looking at the disk
    // beyond what is there: not empty, not too long, not a file.
    static std::string CheckDataDirPath(const std::filesystem::path& dir);
    // A data folder the game can save in: as CheckDataDirPath, made when
    // missing, and writable.
    static std::string CheckDataDir(const std::filesystem::path& dir);
};
