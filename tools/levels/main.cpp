// quadrelle-levels: checks, shows and solves levels of a level document,
// and makes new ones (generate, daily).
#include <vector>

#include <CLI/CLI.hpp>

#include "game/scenes/SceneRegistry.h"
#include "tools/levels/Commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks, shows and solves the levels of a Quadrelle level document"};
    app.require_subcommand(1);

    std::vector<LevelCommand> commands;
    commands.push_back(AddCheckCommand(app, argv[0]));
    commands.push_back(AddShowCommand(app));
    commands.push_back(AddSolveCommand(app));
    commands.push_back(AddLayoutCommand(app, argv[0]));
    commands.push_back(AddGenerateCommand(app));
    commands.push_back(AddDailyCommand(app));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    // Registers the piece templates, so that check can tell kinds without one.
    RegisterGameContent();
    for (auto& c : commands)
        if (*c.command) return c.run();
    return 2;
}
