// generate: candidate levels for authors, printed as level elements.
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/board/LevelGenerator.h"
#include "tools/levels/Commands.h"

LevelCommand AddGenerateCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "generate", "Prints levels made by scrambling solved boards, whose fewest moves lie in a range");
    struct Args {
        LevelGenerator::Options options;
        int world = 9, first = 1;
        std::string name = "Generated";
    };
    // Holds the options from registration until the run; the closure's copy of the pointer keeps
    // them alive.
    auto args = std::make_shared<Args>();
    // A reference into the shared Args, not a copy: the options below must write to the same
    // object that Generate is given later.
    auto& o = args->options;
    command->add_option("--kinds", o.kinds, "The kind of each piece, e.g. 1,1,2,0")->required()->delimiter(',');
    command->add_option("--codes", o.codes, "Side codes to use, 1 to N")->capture_default_str();
    command->add_option("--links", o.extraLinks, "Chance of each further link, 0 to 1")
        ->check(CLI::Range(0.0, 1.0))
        ->capture_default_str();
    command->add_option("--min", o.minMoves, "Fewest moves at least")->capture_default_str();
    command->add_option("--max", o.maxMoves, "Fewest moves at most")->capture_default_str();
    // Shows no captured default, since the default depends on --max.
    command->add_option("--scramble", o.scramble, "Random moves per board (default twice --max)");
    command->add_option("--count", o.count, "Levels to print")->capture_default_str();
    command->add_option("--tries", o.tries, "Boards to try at most")->capture_default_str();
    command->add_option("--seed", o.seed, "Seed of the random moves")->capture_default_str();
    command->add_option("--max-states", o.maxStates, "Skip boards whose search passes this many positions")
        ->capture_default_str();
    // The leading ! makes the flag store false, so giving --allow-idle turns everyPieceMatters
    // off.
    command->add_flag("!--allow-idle", o.everyPieceMatters, "Keep boards where a piece needs no move");
    command->add_option("--world", args->world, "World number of the printed ids")->capture_default_str();
    command->add_option("--first", args->first, "Level number of the first printed id")->capture_default_str();
    command->add_option("--name", args->name, "Name of the printed levels (a number is added)")->capture_default_str();
    return {command, [args] {
                try {
                    auto found = LevelGenerator::Generate(args->options);
                    int n = 0;
                    for (auto& c : found) {
                        // The id uses n before it is raised and the name uses it after. With
                        // --first 5 the first level is 9-5 but is named "Generated 1", so names
                        // count from 1 wherever the ids begin.
                        std::string id = std::to_string(args->world) + "-" + std::to_string(args->first + n);
                        LevelGenerator::WriteLevel(std::cout, c, id, args->name + " " + std::to_string(++n));
                    }
                    // Too few levels is only a warning, sent to stderr so that the level elements
                    // on stdout stay usable.
                    if (found.size() < static_cast<size_t>(args->options.count))
                        std::cerr << "quadrelle-levels generate: found " << found.size() << " of "
                                  << args->options.count << " levels; try more --tries, a wider range or other kinds\n";
                    // A partial result still succeeds: 3 levels of 10 asked for return 0, and only
                    // an empty result returns 1.
                    return found.empty() ? 1 : 0;
                } catch (const std::invalid_argument& e) {
                    // Options that are refused as invalid arguments end with code 2, so a script
                    // can tell a wrong request from a search that found nothing. Other exceptions
                    // pass through to the caller.
                    std::cerr << "quadrelle-levels generate: " << e.what() << "\n";
                    return 2;
                }
            }};
}
