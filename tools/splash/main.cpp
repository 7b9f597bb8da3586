// quadrelle-splash: draws the splash pictures (PNG) from scenes authored here,
// photographed offscreen by the window backend, so they are ours and in the
// game's own look.
//
//   quadrelle-splash [--out DIR]     (default: the source tree's resources/)
//
// Splash/Splash0: the studio's card. Splash/Splash1: the game's title over a
// small board whose four pieces link.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/scenes/SceneRegistry.h"
#include "tools/splash/SplashArt.h"

#ifdef QUADRELLE_HAVE_SDL
#include "engine/backend/sdl/SdlApp.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Draws the splash pictures"};
    std::string out = QUADRELLE_RESOURCE_DIR;
    app.add_option("--out", out, "Resources folder to write into");
    CLI11_PARSE(app, argc, argv);
#ifdef QUADRELLE_HAVE_SDL
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    RegisterGameContent();
    SplashArt::Register();
    bool ok = true;
    for (int i = 0; i < SplashArt::kPictures; ++i) {
        const auto file = std::filesystem::path(out) / SplashArt::kFolder / ("Splash" + std::to_string(i) + ".png");
        std::filesystem::create_directories(file.parent_path());
        engine::SdlRunOptions run;
        run.offscreen = true;
        run.frames = 3;
        run.screenshot = file;
        const std::string scene = SplashArt::SceneName(i);
        if (engine::SdlApp::Run(run, [&](engine::World& w) { w.LoadScene(scene, engine::LoadSceneMode::Single); }) !=
            0) {
            std::fprintf(stderr, "quadrelle-splash: cannot write %s\n", file.string().c_str());
            ok = false;
            continue;
        }
        std::printf("wrote %s\n", file.string().c_str());
    }
    return ok ? 0 : 1;
#else
    std::fprintf(stderr, "quadrelle-splash: this build has no SDL to draw with\n");
    return 1;
#endif
}
