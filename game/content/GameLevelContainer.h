#pragma once
// The level document as read: every level, in document order.
#include <optional>
#include <vector>

#include "game/content/GameLevel.h"

class GameLevelContainer {
public:
    // None when the document has no <Levels> element.
    std::optional<std::vector<GameLevel>> Levels;
};
