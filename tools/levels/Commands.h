#pragma once
// The subcommands of quadrelle-levels. Each lives in a file of its own and
// adds itself to the command line with one Add...Command function; main
// runs the one that was chosen.
#include <functional>

#include <CLI/CLI.hpp>

struct LevelCommand {
    CLI::App* command = nullptr;
    // Runs it once the command line has been parsed; returns the exit code.
    std::function<int()> run;
};

// check [FILE]: every fault of a document and a summary of each level.
LevelCommand AddCheckCommand(CLI::App& app, const char* argv0);
// show FILE W L: one level as JSON.
LevelCommand AddShowCommand(CLI::App& app);
// solve FILE W L: the fewest moves of one level and a sequence that makes them.
LevelCommand AddSolveCommand(CLI::App& app);
// layout [--write]: builds the level map of the level select and checks or replaces the stored one.
LevelCommand AddLayoutCommand(CLI::App& app, const char* argv0);
// generate --kinds K,K,...: candidate levels whose fewest moves lie in a range, as level elements.
LevelCommand AddGenerateCommand(CLI::App& app);
// daily YYYY-MM-DD [--met K,K,...]: that day's daily puzzle as a level element with its par.
LevelCommand AddDailyCommand(CLI::App& app);
