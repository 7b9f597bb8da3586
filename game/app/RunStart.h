#pragma once
// How a run begins, whichever way the command line starts it: on the splash
// (the game from its beginning), on another scene, or directly in a
// catalogue level. Every way signs the player in to the game service once:
// the splash when it hands over to the menu, the others at the start, so
// their wins report their achievements too.
#include <string>

namespace engine {
class World;
}

struct RunStart {
    static constexpr const char* kSplashScene = "Splash";

    // Opens the catalogue level "W-L" on its scene when level is given,
    // otherwise loads scene (a registered one).
    static void Begin(engine::World& world, const std::string& scene, const std::string& level);
    // Signs in as the splash does: no forced sign-in, no cloud saving.
    static void SignIn();
};
