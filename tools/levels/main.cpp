// quadrelle-levels: checks and shows levels of a level document.
#include <iostream>

#include <CLI/CLI.hpp>

#include "LevelReport.h"
#include "engine/core/Resources.h"
#include "game/scenes/SceneRegistry.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks and shows the levels of a Quadrelle level document"};
    app.require_subcommand(1);

    std::string checkFile;
    auto* check = app.add_subcommand("check", "Lists every fault of a level document and a summary of each level");
    check->add_option("FILE", checkFile, "Level document (default: the shipped one)");

    std::string showFile;
    int world = 0, level = 0;
    auto* show = app.add_subcommand("show", "Prints one level as JSON, as the game would load it");
    show->add_option("FILE", showFile, "Level document")->required();
    show->add_option("WORLD", world, "World number")->required();
    show->add_option("LEVEL", level, "Level number")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    // Registers the piece templates, so that check can tell kinds without one.
    RegisterGameContent();
    if (*check) {
        if (checkFile.empty())
            checkFile = (engine::Resources::DefaultRoot(argv[0]) / "Levels.xml").string();
        return LevelReport::Check(checkFile, std::cout, std::cerr);
    }
    return LevelReport::Show(showFile, world, level, std::cout, std::cerr);
}
