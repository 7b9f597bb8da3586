#pragma once
// Makes the number object shown on a level button.
#include "game/levelmanager/Handles.h"

namespace engine {
class GameObject;
}

namespace Tarn::LevelManager::UI::Renderer {

class ILevelIndexRenderer {
public:
    virtual ~ILevelIndexRenderer() = default;
    // A new UI object showing the number of the button at position index.
    virtual engine::GameObject* BuildRenderObject(const LevelPtr& level, int index) = 0;
};

}  // namespace Tarn::LevelManager::UI::Renderer
