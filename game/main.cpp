// quadrelle: starts the game.
#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/scenes/SceneRegistry.h"

int main(int argc, char** argv) {
    CLI::App app{"Quadrelle, a puzzle of square pieces"};
    std::string scene = "Placeholder";
    int frames = 10;
    std::string dataDir;
    app.add_option("--scene", scene, "Scene to start in");
    app.add_option("--frames", frames, "Frames to run before quitting")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "Folder for saved data");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    engine::Resources::SetRoot(engine::Resources::DefaultRoot(argv[0]));
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);
    RegisterGameContent();

    engine::World world(std::make_unique<engine::HeadlessBackend>());
    world.LoadScene(scene, engine::LoadSceneMode::Single);
    for (int i = 0; i < frames && !engine::Platform::QuitRequested(); ++i) world.Step(1.f / 60.f);
    std::printf("quadrelle: no window backend yet; ran %d frames of scene '%s' headless.\n", frames, scene.c_str());
    return 0;
}
