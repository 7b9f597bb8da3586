/*
 * Makes a day's level by running seeded generator searches until one yields a board. Maker picks a
 * recipe and seed in NextAttempt, tries layouts in Step, and builds the result in Finish; a seed
 * that runs out leads to the next attempt, and the last resort is a fixed board. Since the seed
 * text holds only the date, reach and attempt number, the order of random draws is part of what
 * keeps a day's level the same.
 */
#include "game/daily/DailyPuzzle.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/board/PortableRandom.h"

namespace {

// Monday to Sunday: more pieces, more kinds, a longer par, and kinds from
// further along the ladder. Monday's come from the first world only, so
// every player gets the same Monday.
constexpr DailyPuzzle::Recipe kWeek[7] = {
    {2, 2, 1, 2, 3, 3, 3},   // Monday
    {3, 2, 0, 3, 4, 3, 4},   // Tuesday
    {3, 2, 1, 4, 5, 4, 5},   // Wednesday
    {3, 3, 1, 4, 6, 4, 6},   // Thursday
    {4, 3, 1, 5, 6, 4, 7},   // Friday
    {4, 3, 1, 5, 7, 4, 8},   // Saturday
    {4, 3, 1, 6, 8, 4, 10},  // Sunday
};

int RungOf(int kind) {
    auto at = std::find(DailyPuzzle::kLadder.begin(), DailyPuzzle::kLadder.end(), kind);
    // A kind that is not on the ladder is treated as the last rung, which keeps the index valid
    // for kWorldOfRung.
    return std::min(static_cast<int>(at - DailyPuzzle::kLadder.begin()), DailyPuzzle::kFullReach - 1);
}

// The pieces' kinds for one seed: the recipe's moving kinds drawn from the
// ladder up to reach (never the fixed kind), the moving pieces shared out
// among them, then the fixed pieces.
std::vector<int> KindsFor(const DailyPuzzle::Recipe& recipe, int reach, PortableRandom& rng) {
    // Starts at rung 1 to leave out kind 0, the fixed one. Reach is never below 3, so at least two
    // kinds are there to draw from and the modulo below has a nonzero divisor.
    std::vector<int> moving(DailyPuzzle::kLadder.begin() + 1, DailyPuzzle::kLadder.begin() + reach);
    rng.Shuffle(moving);
    moving.resize(std::min<std::size_t>(moving.size(), static_cast<std::size_t>(recipe.movingKinds)));
    std::vector<int> kinds;
    // Kinds are dealt in turn: four pieces over three kinds a, b, c give a, b, c, a.
    for (int i = 0; i < recipe.movingPieces; ++i) kinds.push_back(moving[static_cast<std::size_t>(i) % moving.size()]);
    for (int i = 0; i < recipe.fixedPieces; ++i) kinds.push_back(0);
    return kinds;
}

}  // namespace

LevelGenerator::Candidate DailyPuzzle::KeptBoard() {
    // Linked in a row, then each half-turning piece turned once.
    std::vector<PlacedPiece> pieces = {{1, 0, {2, {1, 0, 0, 0}}}, {1, 1, {2, {2, 0, 1, 0}}}, {1, 2, {0, {0, 0, 2, 0}}}};
    pieces = BoardMoves::Apply(pieces, Move{Move::Action::Tap, 1, 0});
    pieces = BoardMoves::Apply(pieces, Move{Move::Action::Tap, 1, 1});
    auto solution = LevelSolver::Solve(pieces);
    // Zero moves would mean the taps left the board already solved, which is no puzzle.
    if (!solution || solution->moves == 0) throw std::logic_error("the daily puzzle's kept board does not prove");
    return {pieces, solution->moves, solution->states, 2};
}

const DailyPuzzle::Recipe& DailyPuzzle::RecipeFor(int weekday) { return kWeek[std::clamp(weekday, 0, 6)]; }

int DailyPuzzle::ReachOf(const std::set<int>& kindsMet) {
    // The first three rungs are taken as met without a look at the set. A gap ends the climb: with
    // 0, 1, 2, 3 and 4 met, rung 4 holds kind 7, so the reach is 4 and kind 4 does not count.
    int reach = kFirstWorldReach;
    while (reach < kFullReach && kindsMet.count(kLadder[static_cast<std::size_t>(reach)])) ++reach;
    return reach;
}

int DailyPuzzle::ReachFor(const DailyDate& date, int playerReach) {
    // On a Wednesday, capped at 5, players of reach 5 and 10 both get 5 and so share one level.
    return std::clamp(std::min(playerReach, RecipeFor(date.Weekday()).reach), kFirstWorldReach, kFullReach);
}

// The cap comes from the date's own weekday and stays fixed; falling back to an easier recipe does
// not lower the reach.
DailyPuzzle::Maker::Maker(const DailyDate& date, int reach) : date_(date), reach_(ReachFor(date, reach)) {
    NextAttempt();
}

DailyPuzzle::Maker::~Maker() = default;

void DailyPuzzle::Maker::NextAttempt() {
    ++attempt_;
    // The day's recipe, then each easier weekday's, a few seeds each.
    recipeWeekday_ = date_.Weekday() - attempt_ / kSeedsPerRecipe;
    // For a Wednesday (2), attempts 0 to 3 use its own recipe, 4 to 7 Tuesday's, 8 to 11 Monday's,
    // and attempt 12 gives -1 and lands here.
    if (recipeWeekday_ < 0) {
        search_.reset();
        const LevelGenerator::Candidate kept = KeptBoard();
        searched_ += kept.states;
        Finish(kept);
        return;
    }
    const Recipe& recipe = RecipeFor(recipeWeekday_);
    // Any change to this text changes the level of every date.
    PortableRandom rng(PortableRandom::SeedOf("quadrelle daily " + date_.Text() + " reach " + std::to_string(reach_) +
                                              " attempt " + std::to_string(attempt_)));
    LevelGenerator::Options options;
    options.kinds = KindsFor(recipe, reach_, rng);
    options.codes = recipe.codes;
    options.extraLinks = 0.4;
    options.minMoves = recipe.minMoves;
    options.maxMoves = recipe.maxMoves;
    options.count = 1;
    options.tries = kLayoutsPerSeed;
    // Drawn after KindsFor has used the same generator; swapping the two would give other levels.
    options.seed = rng.Next();
    options.maxStates = kMaxStates;
    options.everyPieceMatters = true;
    search_ = std::make_unique<LevelGenerator::Search>(options);
}

std::size_t DailyPuzzle::Maker::Step() {
    if (Done()) return 0;
    // Counting at least 1 lets a caller that spends a budget of positions per frame always make
    // progress.
    const std::size_t work = std::max<std::size_t>(search_->Step(), 1);
    searched_ += work;
    // Kept boards are looked at before Done, as a search may find its board on its last layout.
    if (!search_->Kept().empty())
        Finish(search_->Kept().front());
    else if (search_->Done())
        NextAttempt();
    return work;
}

void DailyPuzzle::Maker::Finish(const LevelGenerator::Candidate& found) {
    Level out;
    out.date = date_;
    out.reach = reach_;
    out.attempt = attempt_;
    out.searched = searched_;
    out.par = found.moves;
    std::string id = date_.Text();
    // 2027-01-02 becomes the id "20270102-1".
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    out.level.ID = id + "-1";
    out.level.Name = "Daily " + date_.Text();
    out.level.Moves = found.moves;
    out.level.SetXmlGrid(LevelGenerator::GridText(found.pieces, ""));
    // Row by row, as the board reads them.
    out.pieces = BoardLayout::Pieces(*out.level.Grid, out.level.ID);
    // The newest kind decides the world: kind 7 is on rung 4, whose entry 1 makes it world 2.
    for (const PlacedPiece& p : out.pieces)
        out.world = std::max(out.world, 1 + kWorldOfRung[static_cast<std::size_t>(RungOf(p.code.kind))]);
    result_ = std::move(out);
    // Released last, because found may refer to a board the search holds.
    search_.reset();
}

DailyPuzzle::Level DailyPuzzle::Make(const DailyDate& date, int reach) {
    // Runs the same steps as a screen would, so both ways give the same level. Even a Sunday has
    // at most 28 seeds before the kept board ends the loop.
    Maker maker(date, reach);
    while (!maker.Done()) maker.Step();
    return maker.Result();
}

std::string DailyPuzzle::LevelElement(const Level& level) {
    std::ostringstream out;
    out << "<Level id=\"" << level.level.ID << "\">\n";
    out << "  <name>" << level.level.Name << "</name>\n";
    out << "  <moves>" << level.par << "</moves>\n";
    out << "  <grid>\n" << LevelGenerator::GridText(level.pieces, "    ") << "  </grid>\n";
    out << "</Level>\n";
    return out.str();
}
