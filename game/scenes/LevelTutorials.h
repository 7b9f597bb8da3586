#pragma once
// Where the tutorial overlays are registered (RegisterLevelTutorials).
#include <string>

struct LevelTutorials {
    static constexpr const char* kPathPrefix = "Cenario/Tutoriais/Tutorial_";
    // The template path of a content level's overlay (the world's number one higher).
    static std::string Path(int world, int level);
};
