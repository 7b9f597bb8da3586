// The daily puzzle's levels: the same for a date in every build, proven
// with par = the fewest moves, harder through the week, and made only of
// the kinds a player has met.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"
#include "game/board/PortableRandom.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/daily/DailyPuzzle.h"

namespace {

// Only for text known to be a real date: Parse gives nothing for any other, and the result is not
// checked here.
DailyDate Date(const char* text) { return *DailyDate::Parse(text); }

std::set<int> KindsOf(const DailyPuzzle::Level& level) {
    std::set<int> kinds;
    for (const PlacedPiece& p : level.pieces) kinds.insert(p.code.kind);
    return kinds;
}

// A change to the generator, the solver's order of search or the draws
// changes every player's daily: these pins fail first.
TEST(DailyPuzzleTest, FixedDatesGiveTheirPinnedLevels) {
    struct Case {
        const char* date;
        int reach;
        const char* grid;
        int par;
    };
    // 2027-01-10 stands here twice, since the reach shapes the level as well as the date: the
    // first world's kinds give par 7, the full ladder a different board with par 6.
    for (const Case& c : {
             Case{"2027-01-04", DailyPuzzle::kFullReach,
                  "0, 0, 0-1-1-0-0, 1-0-1-0-0 |\n0, 0, 2-0-1-0-0, 0 |\n0, 0, 0, 0 |\n0, 0, 0, 0\n", 2},
             Case{"2027-01-09", DailyPuzzle::kFullReach,
                  "7-1-2-0-0, 4-0-0-3-0, 0, 0 |\n0, 0, 0, 0 |\n0, 0, 3-3-1-0-0, 0 |\n0-0-0-0-2, 3-0-0-1-1, 0, 0\n", 5},
             Case{"2027-01-10", DailyPuzzle::kFirstWorldReach,
                  "0, 1-0-0-0-4, 0, 0 |\n0, 2-0-4-3-0, 0-2-1-3-0, 1-0-0-0-2 |\n0, 0, 2-0-1-0-0, 0 |\n0, 0, 0, 0\n", 7},
             Case{"2027-01-10", DailyPuzzle::kFullReach,
                  "0, 0, 6-4-0-0-0, 0 |\n6-0-1-0-1, 0, 0, 0 |\n0, 0, 0, 9-0-1-0-2 |\n5-0-1-4-0, 0, 0, 0-0-0-0-2\n", 6},
         }) {
        SCOPED_TRACE(std::string(c.date) + " reach " + std::to_string(c.reach));
        const auto level = DailyPuzzle::Make(Date(c.date), c.reach);
        EXPECT_EQ(LevelGenerator::GridText(level.pieces, ""), c.grid);
        EXPECT_EQ(level.par, c.par);
        EXPECT_EQ(level.level.Moves, c.par);
    }
    // The draws under them, pinned on their own (SplitMix64's first word from 0 is its published one).
    EXPECT_EQ(PortableRandom(0).Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(PortableRandom::SeedOf("2027-01-02"), 0xE5C0A8A908BCED01ull);
    // All draws come from one stream, so their order matters: the draw below 1000 is the seventh
    // and would change if one were added or removed before it.
    PortableRandom rng(PortableRandom::SeedOf("2027-01-02"));
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(rng.Below(10));
    EXPECT_EQ(draws, (std::vector<int>{6, 7, 4, 9, 2, 4}));
    EXPECT_EQ(rng.Below(1000), 523);
}

// A year of days, for a player who has met every kind and for one who has
// met only the first world's: each proven, its par the fewest moves, in its
// weekday's range, of the kinds allowed, and harder on average through the
// week.
TEST(DailyPuzzleTest, AYearOfDaysIsProvenInRangeAndHarderThroughTheWeek) {
    // 366 days are 52 weeks and 2 days, so each weekday is measured 52 or 53 times.
    const DailyDate first = Date("2027-01-01");
    for (int reach : {DailyPuzzle::kFullReach, DailyPuzzle::kFirstWorldReach}) {
        // Keyed by weekday with 0 for Monday, so walking the map later goes through the week in
        // order.
        std::map<int, std::pair<int, int>> parsByWeekday;  // sum, count
        int fallbacks = 0;
        for (int i = 0; i < 366; ++i) {
            const DailyDate day = first.Plus(i);
            SCOPED_TRACE(day.Text() + " reach " + std::to_string(reach));
            const auto level = DailyPuzzle::Make(day, reach);
            ASSERT_FALSE(level.pieces.empty());
            EXPECT_FALSE(BoardRules::BoardPasses(BoardLayout::Codes(level.pieces))) << "solved as it lies";
            // Solved again from the pieces alone, so the par is tested against the solver and not
            // against what the maker recorded.
            auto solution = LevelSolver::Solve(level.pieces);
            ASSERT_TRUE(solution);
            EXPECT_EQ(solution->moves, level.par) << "par = the fewest moves";
            // An attempt number at or past kSeedsPerRecipe marks a level that did not come from
            // the day's own recipe. Such a level may fall below the day's fewest moves, but never
            // rise above its most.
            const bool fallback = level.attempt >= DailyPuzzle::kSeedsPerRecipe;
            fallbacks += fallback;
            const auto& recipe = DailyPuzzle::RecipeFor(day.Weekday());
            if (!fallback) {
                EXPECT_GE(level.par, recipe.minMoves);
                EXPECT_LE(level.par, recipe.maxMoves);
            } else {
                EXPECT_LE(level.par, recipe.maxMoves) << "a fallback is never harder than its day";
            }
            // The day's own cap can lower the player's reach, so the level is held to this value
            // and not to the reach passed in.
            const int allowed = DailyPuzzle::ReachFor(day, reach);
            EXPECT_EQ(level.reach, allowed);
            EXPECT_GE(level.world, 1);
            // The last rung in reach is at index allowed - 1. The table counts worlds from 0 while
            // level.world counts from 1, hence the added 1.
            EXPECT_LE(level.world, 1 + DailyPuzzle::kWorldOfRung[static_cast<std::size_t>(allowed - 1)])
                << "the look of a world whose kinds it may use";
            // The search covers only the first allowed rungs of the ladder. It returns the end of
            // that stretch when the kind is not among them, so a result other than the end means
            // the kind is permitted.
            for (int kind : KindsOf(level))
                EXPECT_NE(std::find(DailyPuzzle::kLadder.begin(), DailyPuzzle::kLadder.begin() + allowed, kind),
                          DailyPuzzle::kLadder.begin() + allowed)
                    << "kind " << kind << " is beyond the reach " << allowed;
            auto& [sum, count] = parsByWeekday[day.Weekday()];
            sum += level.par;
            ++count;
        }
        // Integer division makes this at most 18 days in the year.
        EXPECT_LE(fallbacks, 366 / 20) << "fallbacks are rare";
        // Starting from 0 asks of Monday only a positive mean; every later weekday must be
        // strictly above the one before it.
        double previous = 0;
        for (const auto& [weekday, tally] : parsByWeekday) {
            const double mean = static_cast<double>(tally.first) / tally.second;
            EXPECT_GT(mean, previous) << "weekday " << weekday << " is harder than the day before";
            previous = mean;
        }
    }
}

TEST(DailyPuzzleTest, TheWeeksRecipesRiseAndMondayKeepsToTheFirstWorld) {
    EXPECT_EQ(DailyPuzzle::RecipeFor(0).reach, DailyPuzzle::kFirstWorldReach);
    EXPECT_EQ(DailyPuzzle::RecipeFor(6).reach, DailyPuzzle::kFullReach);
    for (int day = 1; day < 7; ++day) {
        SCOPED_TRACE(day);
        const auto &before = DailyPuzzle::RecipeFor(day - 1), &now = DailyPuzzle::RecipeFor(day);
        EXPECT_GE(now.minMoves, before.minMoves);
        EXPECT_GE(now.maxMoves, before.maxMoves);
        EXPECT_GE(now.movingPieces + now.fixedPieces, before.movingPieces + before.fixedPieces);
        EXPECT_GE(now.movingKinds, before.movingKinds);
        EXPECT_GE(now.reach, before.reach);
        // The checks above let each figure stay level, so this sum is what demands that at least
        // one of them grows. Fixed pieces are not in it: a day that adds nothing but fixed pieces
        // would fail here.
        EXPECT_GT(now.minMoves + now.maxMoves + now.movingPieces + now.movingKinds + now.reach,
                  before.minMoves + before.maxMoves + before.movingPieces + before.movingKinds + before.reach)
            << "each day asks more than the one before";
    }
}

TEST(DailyPuzzleTest, TheKeptBoardIsAMondayLevel) {
    const auto kept = DailyPuzzle::KeptBoard();
    // The kept board is stored with its move count, so it has to be solved here to show that the
    // two still agree.
    auto solution = LevelSolver::Solve(kept.pieces);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->moves, kept.moves);
    EXPECT_GE(kept.moves, DailyPuzzle::RecipeFor(0).minMoves);
    EXPECT_LE(kept.moves, DailyPuzzle::RecipeFor(0).maxMoves) << "never harder than the easiest day";
}

TEST(DailyPuzzleTest, AReachCountsTheLadderUpToTheFirstKindNotMet) {
    struct Case {
        std::set<int> met;
        int reach;
    };
    // The ladder begins 0, 1, 2, 3, 7, 4, 5. With 0, 1, 2, 3, 7 and 4 met the reach is 6, but
    // without 3 it stops at 3, however many later kinds were met. The first world's three kinds
    // count even when none was met, so the reach is never below 3.
    for (const Case& c :
         {Case{{}, 3}, Case{{0, 1}, 3}, Case{{0, 1, 2, 3}, 4}, Case{{0, 1, 2, 3, 7, 4}, 6}, Case{{0, 1, 2, 7, 4, 5}, 3},
          Case{{3, 7, 4, 5, 6, 8}, 9}, Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10}}) {
        EXPECT_EQ(DailyPuzzle::ReachOf(c.met), c.reach);
    }
}

// The same date is the same level for every player whose reach is at least
// the weekday's cap; below it, the level of their own reach.
TEST(DailyPuzzleTest, EveryPlayerBeyondTheDaysCapGetsTheSameLevel) {
    // A Monday, a Thursday and a Sunday. The cap on Sunday is already the full reach, so the loop
    // below runs just once for that day.
    for (const char* day : {"2027-03-01", "2027-03-04", "2027-03-07"}) {
        SCOPED_TRACE(day);
        const DailyDate date = Date(day);
        const int cap = DailyPuzzle::RecipeFor(date.Weekday()).reach;
        const auto shared = DailyPuzzle::Make(date, cap);
        for (int reach = cap; reach <= DailyPuzzle::kFullReach; ++reach) {
            const auto level = DailyPuzzle::Make(date, reach);
            EXPECT_EQ(level.reach, cap);
            EXPECT_EQ(LevelGenerator::GridText(level.pieces, ""), LevelGenerator::GridText(shared.pieces, ""));
        }
    }
}

TEST(DailyPuzzleTest, StepByStepMakesWhatMakingAtOnceMakes) {
    const DailyDate date = Date("2027-05-16");
    DailyPuzzle::Maker maker(date, DailyPuzzle::kFullReach);
    int steps = 0;
    while (!maker.Done()) {
        // A step reports how much it did, so 0 before the maker is done would mean that it is
        // stuck.
        ASSERT_GT(maker.Step(), 0u);
        // The limit turns a maker that never finishes into a failed test instead of a hang.
        ASSERT_LT(++steps, 100000);
    }
    EXPECT_EQ(maker.Step(), 0u) << "nothing left to do";
    const auto once = DailyPuzzle::Make(date);
    // The id is the date without its dashes, then "-1", so it has the same world-dash-level form
    // as a catalogue id.
    EXPECT_EQ(maker.Result().level.ID, "20270516-1");
    EXPECT_EQ(LevelGenerator::GridText(maker.Result().pieces, ""), LevelGenerator::GridText(once.pieces, ""));
    // Equal search counts show that both ways did the same work, not only that they arrived at the
    // same board.
    EXPECT_EQ(maker.Result().searched, once.searched);
}

TEST(DailyPuzzleTest, ItsLevelElementReadsBackAsTheSameLevel) {
    const auto level = DailyPuzzle::Make(Date("2027-02-14"));
    auto read = LevelDocument::Read("<GameLevel><Levels>" + DailyPuzzle::LevelElement(level) + "</Levels></GameLevel>");
    ASSERT_TRUE(read.Loaded());
    ASSERT_EQ(read.container.Levels->size(), 1u);
    const GameLevel& back = read.container.Levels->front();
    EXPECT_EQ(back.ID, level.level.ID);
    // The key is built again from the two numbers, so an id with a leading zero on either side of
    // the dash would not match.
    EXPECT_EQ(LevelUtil::LevelKey(back.World(), back.Level()), back.ID) << "an id the game's loader would find";
    EXPECT_EQ(back.Moves, level.par);
    // Compares the pieces themselves, so place, kind and side codes must all survive being written
    // as grid text and read again.
    EXPECT_EQ(BoardLayout::Pieces(*back.Grid), level.pieces);
}

// The ladder and the worlds' looks follow the shipped worlds: each kind
// comes in the order the worlds first use it, and a world's kinds are the
// ones it brings in.
TEST(DailyPuzzleTest, TheLadderIsTheOrderTheShippedWorldsBringKindsIn) {
    engine::testing::Harness h;  // the shipped resources
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    ASSERT_TRUE(text);
    auto doc = LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath);
    std::vector<GameLevel> levels = *doc.Levels;
    // Puts the levels in playing order, by world and then by number, so the result does not depend
    // on how the document lists them.
    std::stable_sort(levels.begin(), levels.end(), [](const GameLevel& a, const GameLevel& b) {
        return std::pair(a.World(), a.Level()) < std::pair(b.World(), b.Level());
    });
    // The two lists grow together: entry i of worldOf is the world, counted from 0, where kind
    // order[i] is first used.
    std::vector<int> order, worldOf;
    for (const GameLevel& level : levels)
        for (const PlacedPiece& p : BoardLayout::Pieces(*level.Grid, level.ID))
            if (std::find(order.begin(), order.end(), p.code.kind) == order.end()) {
                order.push_back(p.code.kind);
                worldOf.push_back(level.World() - 1);
            }
    // Only the kinds are sorted, not their worlds. That keeps the lists in step because these
    // first kinds must all belong to the first world, which the last check confirms.
    std::sort(order.begin(), order.begin() + DailyPuzzle::kFirstWorldReach);  // the first level's pieces in any order
    EXPECT_EQ(order, std::vector<int>(DailyPuzzle::kLadder.begin(), DailyPuzzle::kLadder.end()));
    EXPECT_EQ(worldOf, std::vector<int>(DailyPuzzle::kWorldOfRung.begin(), DailyPuzzle::kWorldOfRung.end()));
}

}  // namespace
