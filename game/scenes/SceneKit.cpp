#include "game/scenes/SceneKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameManager.h"
#include "game/play/SFXManager.h"

namespace SceneKit {

using engine::GameObject;

engine::Camera* AddMainCamera(engine::Color background) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}

GameManager* AddGameManager(const std::string& musicPath) {
    auto* obj = GameObject::Create("GameManager");
    auto* music = obj->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    music->SetVolume(0.6f);
    if (!musicPath.empty()) music->SetClip(engine::Resources::Load<engine::AudioClip>(musicPath));
    return obj->AddComponent<GameManager>();
}

SFXManager* AddSfxManager() {
    auto* obj = GameObject::Create(SFXManager::kObjectName);
    obj->AddComponent<engine::AudioSource>();
    auto* sfx = obj->AddComponent<SFXManager>();
    for (int i = 0; i < SFXManager::kSlots; ++i)
        sfx->audioClips[static_cast<size_t>(i)] =
            engine::Resources::Load<engine::AudioClip>(kSfxPathPrefix + std::to_string(i));
    return sfx;
}

GameObject* AddOverlayCanvas(const std::string& name, int sortingOrder) {
    auto* obj = GameObject::CreateUI(name);
    auto* canvas = obj->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::Overlay;
    canvas->sortingOrder = sortingOrder;
    return obj;
}

GameObject* AddRect(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    auto* obj = GameObject::CreateUI(name, &parent);
    obj->transform().SetLocalPosition(at);
    obj->rectTransform()->SetSizeDelta(size);
    return obj;
}

GameObject* AddPanel(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                     engine::Color color, engine::ImageShape shape, float radius) {
    auto* obj = AddRect(parent, name, at, size);
    auto* img = obj->AddComponent<engine::Image>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = radius;
    img->raycastTarget = false;
    return obj;
}

engine::Button* AddButton(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                          engine::Color color, float radius) {
    auto* plate = AddPanel(parent, name, at, size, color, engine::ImageShape::RoundedRectangle, radius);
    plate->GetComponent<engine::Image>()->raycastTarget = true;
    return plate->AddComponent<engine::Button>();
}

engine::Text* AddText(engine::Transform& parent, const std::string& name, const std::string& text, engine::Vector2 at,
                      engine::Vector2 size, int fontSize, engine::Color color, bool bold,
                      engine::TextAnchor alignment) {
    auto* t = AddRect(parent, name, at, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

}  // namespace SceneKit
