#pragma once
// Makes candidate levels for authors: lays out a solved board of the asked
// piece kinds, scrambles it by random moves the pieces can make, and keeps
// the boards whose fewest moves (found by the solver) lie in a range. The
// same seed gives the same levels, in every build (PortableRandom): the
// daily puzzle is made with it.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/board/PlacedPiece.h"
#include "game/board/PortableRandom.h"

struct LevelGenerator {
    struct Options {
        std::vector<int> kinds;          // one entry per piece
        int codes = 4;                   // side codes drawn from 1..codes
        double extraLinks = 0.4;         // chance of each link beyond the ones that tie every piece in
        int minMoves = 3, maxMoves = 6;  // the fewest moves a kept board needs
        int scramble = 0;                // most random moves per try (each try 1 to this many); 0: twice maxMoves
        int count = 5;                   // boards to keep
        int tries = 2000;                // layouts to try at most
        std::uint64_t seed = 1;
        // Boards whose search would pass this many positions are skipped (the
        // shipped levels together should solve in well under a second).
        std::size_t maxStates = 200000;
        // Every piece turned at least once, moved ones moved at least once,
        // in the solution (so no piece is scenery).
        bool everyPieceMatters = true;
    };

    struct Candidate {
        std::vector<PlacedPiece> pieces;  // as the player finds them
        int moves = 0;                    // the fewest that solve it
        std::size_t states = 0;           // positions the solver looked at: a measure of look-ahead
        int distinctCodes = 0;
    };

    // The same search a layout at a time, so a caller can spread it over
    // frames: each Step tries one layout and says how many positions the
    // solver searched for it (the work it took).
    class Search {
    public:
        // Throws std::invalid_argument for options no board can meet (no
        // pieces, more than 16, a kind without a motion, an empty range).
        explicit Search(const Options& options);
        std::size_t Step();
        // Enough boards kept, or every layout tried.
        bool Done() const;
        const std::vector<Candidate>& Kept() const { return kept_; }
        int Tried() const { return tried_; }
        // Positions searched so far, over every layout.
        std::size_t Searched() const { return searched_; }

    private:
        Options options_;
        PortableRandom rng_;
        std::set<std::string> seen_;
        std::vector<Candidate> kept_;
        int tried_ = 0;
        std::size_t searched_ = 0;
    };

    // The whole search at once; throws as Search does.
    static std::vector<Candidate> Generate(const Options& options);

    // The cell texts of a board, four rows of four, as the level document
    // writes them.
    static std::string GridText(const std::vector<PlacedPiece>& pieces, const std::string& indent);
    // A level element of the document for the candidate.
    static void WriteLevel(std::ostream& out, const Candidate& c, const std::string& id, const std::string& name);
};
