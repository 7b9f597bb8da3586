#pragma once
// "unlockWorld" in the save store: the mark the level play screen leaves
// when the player opens a world or finishes the catalogue, and that the
// level select celebrates once. Its one writer and its one reader.
#include <optional>

struct UnlockWorld {
    static constexpr const char* kKey = "unlockWorld";
    // Nothing to celebrate: the level select stores it whenever it reads the mark.
    static constexpr int kNothingPending = -1;
    // The last level of the catalogue was completed.
    static constexpr int kCatalogueFinished = 200;

    // The writer: world is the Index of the group just unlocked, or
    // kCatalogueFinished. It reaches the stored save with the next commit.
    // A store that cannot take it is logged: the player still moves on.
    static void Mark(int world);

    // The reader, on a ready store. Nothing when the store holds no mark
    // (the level select's first visit). A value that is not a whole number
    // is logged, reset at once (committed) and reads as kNothingPending.
    static std::optional<int> Pending();
    // Stores kNothingPending and commits: the mark is used up.
    static void Clear();
};
