#pragma once
// The piece kinds a player has met: those of every catalogue level they
// have completed (its content level's pieces), and the first world's kinds,
// which every player meets first. Read from the catalogue's progress as it
// stands; nothing is written.
#include <set>

#include "game/content/GameLevelContainer.h"

struct DailyKinds {
    // From the active catalogue and the shipped level document. Without a
    // catalogue or a document (logged), the first world's kinds.
    static std::set<int> Met();
    // The same over a given document.
    static std::set<int> Met(const GameLevelContainer& document);
};
