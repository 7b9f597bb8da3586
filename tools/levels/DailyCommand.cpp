// daily YYYY-MM-DD: the day's daily puzzle as a level element with its par.
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/daily/DailyDate.h"
#include "game/daily/DailyPuzzle.h"
#include "tools/levels/Commands.h"

LevelCommand AddDailyCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "daily", "Prints the daily puzzle of a date as a level element, with its par (the fewest moves)");
    struct Args {
        std::string date;
        std::vector<int> met;
    };
    // Shared with the closure below, because the parse writes to these fields after this function
    // has returned.
    auto args = std::make_shared<Args>();
    command->add_option("DATE", args->date, "The day, YYYY-MM-DD")->required();
    command
        ->add_option("--met", args->met,
                     "The kinds the player has met, e.g. 0,1,2,3 (default: every kind, the level every player "
                     "who has met the day's kinds gets)")
        ->delimiter(',');
    return {command, [args] {
                // The date is checked when the command runs, not by the parser. A bad one gets its
                // reason on stderr and exit code 2, with nothing on stdout.
                auto date = DailyDate::Parse(args->date);
                if (!date) {
                    std::cerr << "quadrelle-levels daily: " << args->date << ": " << DailyDate::Check(args->date)
                              << "\n";
                    return 2;
                }
                // No list means full reach, not a player who has met nothing. The set drops
                // repeats and order, so 3,1,1 counts the same as 1,3.
                const int reach = args->met.empty()
                                      ? DailyPuzzle::kFullReach
                                      : DailyPuzzle::ReachOf(std::set<int>(args->met.begin(), args->met.end()));
                std::cout << DailyPuzzle::LevelElement(DailyPuzzle::Make(*date, reach));
                return 0;
            }};
}
