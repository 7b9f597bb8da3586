#pragma once
// The level's undo control: its button and the keys U and Ctrl+Z take back
// the last finished interaction (GameLevelManager::Undo). The button is
// greyed, its pictogram faded, while there is nothing to undo (no move yet,
// the level over, paused, a piece held).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Graphic;
class GameObject;
}  // namespace engine
class GameLevelManager;

class UndoControl : public engine::Component {
public:
    // The pictogram's alpha while there is nothing to undo.
    static constexpr float kDisabledIconAlpha = 0.35f;

    engine::Ref<GameLevelManager> level;
    engine::Ref<engine::Button> button;
    // The pictogram drawn on the button.
    engine::Ref<engine::GameObject> icon;

    // A key of the undo this frame: U, or Z with Ctrl held.
    static bool KeyPressed();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Show(bool available);
    std::vector<engine::Ref<engine::Graphic>> iconParts_;
    int shown_ = -1;
};
