#pragma once
// Makes candidate levels for authors: lays out a solved board of the asked
// piece kinds, scrambles it by random moves the pieces can make, and keeps
// the boards whose fewest moves (found by the solver) lie in a range. The
// same seed gives the same levels.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/board/PlacedPiece.h"

struct LevelGenerator {
    struct Options {
        std::vector<int> kinds;          // one entry per piece
        int codes = 4;                   // side codes drawn from 1..codes
        double extraLinks = 0.4;         // chance of each link beyond the ones that tie every piece in
        int minMoves = 3, maxMoves = 6;  // the fewest moves a kept board needs
        int scramble = 0;                // most random moves per try (each try 1 to this many); 0: twice maxMoves
        int count = 5;                   // boards to keep
        int tries = 2000;                // layouts to try at most
        std::uint32_t seed = 1;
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

    // Throws std::invalid_argument for options no board can meet (no
    // pieces, more than 16, a kind without a motion, an empty range).
    static std::vector<Candidate> Generate(const Options& options);

    // The cell texts of a board, four rows of four, as the level document
    // writes them.
    static std::string GridText(const std::vector<PlacedPiece>& pieces, const std::string& indent);
    // A level element of the document for the candidate.
    static void WriteLevel(std::ostream& out, const Candidate& c, const std::string& id, const std::string& name);
};
