#include "game/scenes/SceneRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {
// Counts the frames it has seen, so a run can tell that the loop turned.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
protected:
    void OnUpdate() override { ++frames; }
};
}  // namespace

void RegisterPlaceholderScene() {
    engine::SceneManager::Register("Placeholder", [](engine::Scene&) {
        engine::GameObject::Create("Placeholder")->AddComponent<FrameCounter>();
    });
}
