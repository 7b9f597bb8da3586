#pragma once
// The button's position in the layout, counted from 1, as a white bold text.
#include "game/levelmanager/ui/ILevelIndexRenderer.h"

namespace Tarn::LevelManager::UI::Renderer {

class SimpleNumberLevelRenderer : public ILevelIndexRenderer {
public:
    static constexpr const char* kClassName = "Tarn.LevelManager.UI.Renderer.SimpleNumberLevelRenderer";
    static constexpr int kFontSize = 50;

    SimpleNumberLevelRenderer() = default;
    engine::GameObject* BuildRenderObject(const LevelPtr& level, int index) override;
};

}  // namespace Tarn::LevelManager::UI::Renderer
