#pragma once
// The commands of quadrelle-levels, writing to the given streams and
// returning the exit code.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <ostream>

struct LevelReport {
    // How check proves levels: the solver's bounds.
    struct CheckOptions {
        // Fail on every warning too.
        bool strict = false;
        // Board positions the solver may keep for one level (memory: about
        // 70 bytes each).
        std::size_t maxStates = std::size_t{1} << 20;
        // Time the solver may take for the whole document, so that check
        // answers within about two seconds however the levels are made.
        std::chrono::milliseconds maxTime{1500};
    };

    // Reads a level document, lists every fault with its place, then one
    // line per level with its fewest moves. 0 when the document is
    // well-formed XML, loads, and every level's board can be built and
    // solved within its par + 8; 1 otherwise, each such fault counted as an
    // error. A level the solver cannot prove within its bounds is an error
    // ("too large to prove"), never a wait. Warnings: a par that is not the
    // fewest moves, a level solved as it lies, a tutorial without an
    // overlay, a catalogue level without content, an unknown game service in
    // the settings beside the document, ...; strict fails on them too. The
    // last line counts levels, errors and warnings and gives the solver's time.
    static int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                     const CheckOptions& options);
    // Prints the level world-level of the document as one JSON object. 1
    // (with a message on err) when it cannot be loaded or its board built.
    static int Show(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err);
    // Prints the fewest moves that solve the level world-level and one
    // sequence of moves that does. 1 when it cannot be loaded or solved, or
    // not within the bounds (check's strict flag aside, as check's).
    static int Solve(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err,
                     const CheckOptions& bounds);
};
