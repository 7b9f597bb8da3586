#pragma once
// The two commands of quadrelle-levels, writing to the given streams and
// returning the exit code.
#include <filesystem>
#include <ostream>

struct LevelReport {
    // Reads a level document, lists every fault with its place, then one
    // line per level. 0 when the document loads, 1 when it does not.
    static int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
    // Prints the level world-level of the document as one JSON object. 1
    // (with a message on err) when it cannot be loaded or its board built.
    static int Show(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err);
};
