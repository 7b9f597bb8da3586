// The first scene: the splash pictures over a dark screen with a word that a
// tap skips them, the localisation table the splash sets (kept for every
// scene after it).
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "game/app/Splash.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

namespace {
// The number of pictures loaded, numbered from 0: "Splash/Splash0" and "Splash/Splash1". Raising
// it needs a resource for each new number.
constexpr int kPictures = 2;
constexpr const char* kPicturePrefix = "Splash/Splash";
}  // namespace

void RegisterSplashScene() {
    engine::SceneManager::Register("Splash", [](engine::Scene&) {
        using namespace SceneKit;
        AddMainCamera(engine::Color::Hex(0x0B1118));
        engine::GameObject::Create(Splash::kLocalizationObject)->AddComponent<engine::Localization>();
        auto* ui = AddOverlayCanvas("SplashCanvas");
        auto* obj =
            AddRect(ui->transform(), "Splash", {0, 0}, {engine::Camera::kLogicalWidth, engine::Camera::kLogicalHeight});
        auto* image = obj->AddComponent<engine::Image>();
        image->color = engine::Color{1, 1, 1, 0};
        image->raycastTarget = false;
        auto* splash = obj->AddComponent<Splash>();
        for (int i = 0; i < kPictures; ++i)
            splash->splashes.push_back(engine::Resources::Load<engine::Sprite>(kPicturePrefix + std::to_string(i)));
        // The pictures can be skipped: say so, on a plate that reads over any picture.
        auto* hint = AddPanel(ui->transform(), "SkipHint", {0, -560}, {320, 60}, engine::Color{0, 0, 0, 0.55f},
                              engine::ImageShape::RoundedRectangle, 30);
        AddLabel(hint->transform(), "splashSkip", {0, 0}, {300, 56}, 26, kInk, false);
    });
}
