#pragma once
// The score on the end-of-level window, read from the level's controller as
// the window opens: after a win, the moves it took against the level's par
// and the best so far (said to be new when this win set it); after a loss,
// the best alone, when the level was ever won.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LocalizedText;
}
class GameLevelManager;

class ResultScore : public engine::Component {
public:
    // "{0} moves, par {1}" and its one-move form.
    static constexpr const char* kMovesKey = "scoreMoves";
    static constexpr const char* kMovesOneKey = "scoreMovesOne";
    // "Best: {0}", and "New best: {0}!".
    static constexpr const char* kBestKey = "scoreBest";
    static constexpr const char* kNewBestKey = "scoreNewBest";

    engine::Ref<GameLevelManager> level;
    engine::Ref<engine::LocalizedText> moves;
    engine::Ref<engine::LocalizedText> best;

    void Refresh();

protected:
    void OnEnable() override;
};
