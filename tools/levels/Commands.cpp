/*
 * Registers the check, show and solve subcommands and leaves the work on levels to LevelReport.
 * Each Add function binds its options to storage held by shared_ptr and returns the subcommand
 * with a closure that shares that storage. Parsing fills the storage after the Add function has
 * returned, so the closure must run only after the parse, and its result is the exit code. The
 * solver's time limit is typed in seconds and turned into milliseconds inside the closure.
 */
#include "tools/levels/Commands.h"

#include <chrono>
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

// CLI11 keeps references to these fields and writes to them during the parse, so they cannot be
// locals here. The caller's closure has to hold the pointer to keep them alive.
std::shared_ptr<LevelArgs> AddLevelArgs(CLI::App* command) {
    auto args = std::make_shared<LevelArgs>();
    command->add_option("FILE", args->file, "Level document")->required();
    command->add_option("WORLD", args->world, "World number")->required();
    command->add_option("LEVEL", args->level, "Level number")->required();
    return args;
}

// The solver's bounds on a command line; the seconds become options->maxTime when it runs.
std::shared_ptr<double> AddSolverBounds(CLI::App* command, LevelReport::CheckOptions& options, const char* time) {
    // Starts from the limit already in options, so the help shows the real default: 1500 ms
    // appears as 1.5.
    auto seconds = std::make_shared<double>(std::chrono::duration<double>(options.maxTime).count());
    // Binds straight to options.maxStates, so options must outlive the parse. The upper limit,
    // 2^28, is 268,435,456 positions, about 19 GB at 70 bytes each.
    command
        ->add_option("--max-states", options.maxStates,
                     "Board positions the solver may keep for one level, about 70 bytes each; a level that needs "
                     "more is an error, too large to prove")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 28));
    command->add_option("--max-seconds", *seconds, time)->capture_default_str()->check(CLI::Range(0.001, 86400.0));
    return seconds;
}

// Adding a half rounds to the nearest millisecond: 0.0016 s gives 2, where plain truncation would
// give 1. This suits only values from zero up, which the option's range ensures.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0 + 0.5));
}

}  // namespace

LevelCommand AddCheckCommand(CLI::App& app, const char* argv0) {
    auto* command = app.add_subcommand(
        "check", "Lists every fault of a level document and a summary of each level, with its fewest moves");
    auto file = std::make_shared<std::string>();
    auto options = std::make_shared<LevelReport::CheckOptions>();
    command->add_option("FILE", *file, "Level document (default: the shipped one)");
    command->add_flag("--strict", options->strict, "Fail on every warning too (what the shipped content must pass)");
    auto seconds = AddSolverBounds(command, *options,
                                   "Seconds the solver may take for the whole document; the level it is on when "
                                   "they run out, and those after it, are errors, too large to prove");
    // Worked out now and captured by value, while argv0 is at hand; it is used only when FILE was
    // left out.
    std::string defaultFile = (engine::Resources::DefaultRoot(argv0) / "Levels.xml").string();
    return {command, [file, options, seconds, defaultFile] {
                // Has to happen here: before the parse, seconds still holds the default.
                options->maxTime = Milliseconds(*seconds);
                return LevelReport::Check(file->empty() ? defaultFile : *file, std::cout, std::cerr, *options);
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
    // The options type is shared with check, but only the solver's bounds are offered here; strict
    // keeps its default.
    auto options = std::make_shared<LevelReport::CheckOptions>();
    auto seconds = AddSolverBounds(command, *options, "Seconds the solver may take for the level");
    return {command, [args, options, seconds] {
                options->maxTime = Milliseconds(*seconds);
                return LevelReport::Solve(args->file, args->world, args->level, std::cout, std::cerr, *options);
            }};
}
