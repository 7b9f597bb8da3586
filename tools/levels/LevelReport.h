#pragma once
// The commands of quadrelle-levels, writing to the given streams and
// returning the exit code.
#include <filesystem>
#include <ostream>

struct LevelReport {
    // Reads a level document, lists every fault with its place, then one
    // line per level with its fewest moves. Warns when a par is not the
    // fewest moves. 0 when the document loads and every level can be solved
    // within its par + 8, 1 otherwise.
    // Strict: every warning (a par that is not the fewest moves, a level
    // solved as it lies, a tutorial without an overlay, a catalogue level
    // without content, ...) fails the check too. The last line gives the
    // solver's time for all the levels.
    static int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err, bool strict = false);
    // Prints the level world-level of the document as one JSON object. 1
    // (with a message on err) when it cannot be loaded or its board built.
    static int Show(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err);
    // Prints the fewest moves that solve the level world-level and one
    // sequence of moves that does. 1 when it cannot be loaded or solved.
    static int Solve(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err);
};
