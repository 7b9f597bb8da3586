#include "tools/levels/Commands.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "tools/levels/LevelReport.h"

namespace {

struct LevelArgs {
    std::string file;
    int world = 0;
    int level = 0;
};

std::shared_ptr<LevelArgs> AddLevelArgs(CLI::App* command) {
    auto args = std::make_shared<LevelArgs>();
    command->add_option("FILE", args->file, "Level document")->required();
    command->add_option("WORLD", args->world, "World number")->required();
    command->add_option("LEVEL", args->level, "Level number")->required();
    return args;
}

}  // namespace

LevelCommand AddCheckCommand(CLI::App& app, const char* argv0) {
    auto* command = app.add_subcommand(
        "check", "Lists every fault of a level document and a summary of each level, with its fewest moves");
    auto file = std::make_shared<std::string>();
    auto strict = std::make_shared<bool>(false);
    command->add_option("FILE", *file, "Level document (default: the shipped one)");
    command->add_flag("--strict", *strict, "Fail on every warning too (what the shipped content must pass)");
    std::string defaultFile = (engine::Resources::DefaultRoot(argv0) / "Levels.xml").string();
    return {command, [file, strict, defaultFile] {
                return LevelReport::Check(file->empty() ? defaultFile : *file, std::cout, std::cerr, *strict);
            }};
}

LevelCommand AddShowCommand(CLI::App& app) {
    auto* command = app.add_subcommand("show", "Prints one level as JSON, as the game would load it");
    auto args = AddLevelArgs(command);
    return {command, [args] { return LevelReport::Show(args->file, args->world, args->level, std::cout, std::cerr); }};
}

LevelCommand AddSolveCommand(CLI::App& app) {
    auto* command =
        app.add_subcommand("solve", "Prints the fewest moves that solve one level and one way to make them");
    auto args = AddLevelArgs(command);
    return {command, [args] { return LevelReport::Solve(args->file, args->world, args->level, std::cout, std::cerr); }};
}
