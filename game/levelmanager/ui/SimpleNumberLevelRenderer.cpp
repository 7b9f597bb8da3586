/*
 * Turns a zero-based position into a new text object and hands it to the caller; the level
 * argument is ignored, so index 0 reads "1" whichever level it belongs to.
 */
#include "game/levelmanager/ui/SimpleNumberLevelRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Tarn::LevelManager::UI::Renderer {

engine::GameObject* SimpleNumberLevelRenderer::BuildRenderObject(const LevelPtr&, int index) {
    auto* obj = engine::GameObject::CreateUI("LevelNumber");
    auto* text = obj->AddComponent<engine::Text>();
    text->text = std::to_string(index + 1);
    text->color = engine::Color::White();
    text->fontSize = kFontSize;
    text->bold = true;
    text->supportRichText = false;
    // The number takes no pointer hits itself.
    text->raycastTarget = false;
    text->resizeTextForBestFit = false;
    text->alignment = engine::TextAnchor::UpperCenter;
    return obj;
}

}  // namespace Tarn::LevelManager::UI::Renderer
