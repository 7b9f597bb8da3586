#pragma once
// The daily puzzle: one level a day, made by the level generator from the
// date and proven by the solver (its par is the fewest moves). The same
// date gives the same level in every build and on every device, for every
// player who has met the kinds the day asks for; a player who has met fewer
// gets the day's level made from the kinds they know. How the week's
// difficulty rises and how the kinds are chosen is in docs/daily.md.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/board/LevelGenerator.h"
#include "game/board/PlacedPiece.h"
#include "game/content/GameLevel.h"
#include "game/daily/DailyDate.h"

struct DailyPuzzle {
    // The piece kinds in the order the worlds bring them in; a player's
    // reach is how far along it they have met every kind.
    static constexpr std::array<int, 10> kLadder = {0, 1, 2, 3, 7, 4, 5, 6, 8, 9};
    // The world (0 the first) whose levels bring in each kind of the ladder:
    // a daily takes the look and music of the world of its newest kind.
    static constexpr std::array<int, 10> kWorldOfRung = {0, 0, 0, 1, 1, 2, 2, 3, 4, 4};
    // The first world's kinds, which every player has met.
    static constexpr int kFirstWorldReach = 3;
    static constexpr int kFullReach = static_cast<int>(kLadder.size());

    // What a weekday asks for (0 Monday ... 6 Sunday).
    struct Recipe {
        int movingPieces = 0;  // pieces the player moves
        int movingKinds = 0;   // how many kinds they are of, at most
        int fixedPieces = 0;
        int minMoves = 0, maxMoves = 0;  // the par lies in this range
        int codes = 0;                   // side codes drawn from 1 to this
        int reach = 0;                   // how far along the ladder its kinds may come from
    };
    static const Recipe& RecipeFor(int weekday);

    // How far along the ladder kindsMet reaches: the first world's kinds
    // always, and then every kind up to the first one not met.
    static int ReachOf(const std::set<int>& kindsMet);

    // The reach the level of date is made for, for a player of that reach:
    // the weekday's cap, and never below the first world's.
    static int ReachFor(const DailyDate& date, int playerReach);

    struct Level {
        DailyDate date;
        // The reach it was made for, after the weekday's cap: every player
        // whose reach is at least this gets this very level.
        int reach = 0;
        // The level as the level scene plays it ("YYYYMMDD-1", the par, the grid).
        GameLevel level;
        std::vector<PlacedPiece> pieces;
        int par = 0;
        // The world whose look and music it takes, numbered as level ids
        // number them (1 the first).
        int world = 1;
        // Which try gave it: 0 the day's first seed; later ones are the
        // fallbacks, in a fixed order.
        int attempt = 0;
        // Positions the solver searched to make it, over every try.
        std::size_t searched = 0;
    };

    // Makes the day's level a step at a time, so a screen can spread the
    // work over frames (see Step); the same steps in every run.
    class Maker {
    public:
        // The level of date for a player of that reach.
        Maker(const DailyDate& date, int reach);
        ~Maker();
        // One layout tried; returns the positions the solver searched for
        // it (at least 1 while not done, 0 once done).
        std::size_t Step();
        bool Done() const { return result_.has_value(); }
        // Once done.
        const Level& Result() const { return *result_; }

    private:
        void NextAttempt();
        void Finish(const LevelGenerator::Candidate& found);

        DailyDate date_;
        int reach_;
        int attempt_ = -1;
        int recipeWeekday_ = 0;
        std::size_t searched_ = 0;
        std::unique_ptr<LevelGenerator::Search> search_;
        std::optional<Level> result_;
    };

    // The whole making at once.
    static Level Make(const DailyDate& date, int reach = kFullReach);

    // The level element of the level document for it, with its par.
    static std::string LevelElement(const Level& level);

    // The board a day gets when no seed of any recipe gives one: two
    // half-turning pieces and a fixed one, proven like every other, with a
    // par in Monday's range.
    static LevelGenerator::Candidate KeptBoard();

    // How many seeds a recipe gets before the fallback moves to the
    // weekday before (and after Monday's, to a board kept for it).
    static constexpr int kSeedsPerRecipe = 4;
    // Layouts tried per seed, and the positions a layout's search may keep.
    static constexpr int kLayoutsPerSeed = 40;
    static constexpr std::size_t kMaxStates = 4000;
};
