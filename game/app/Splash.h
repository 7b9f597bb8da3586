#pragma once
// The first scene's script: keeps the screen awake, chooses the language,
// shows the splash pictures one after another (each fades in over 1 s,
// holds 5 s and fades out over 1 s), then makes the save store, starts the
// game service and opens the catalogue's "Menu".
//
// A tap, a click or a key skips to the menu at once. Without pictures there
// is nothing to wait for: the error is logged and the menu opens at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class Splash : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 1, kHoldSeconds = 5, kFadeOutSeconds = 1;
    // The object that carries the localisation table; it is kept across scenes.
    static constexpr const char* kLocalizationObject = "Localization";

    // Authored: the pictures in showing order.
    std::vector<std::shared_ptr<const engine::Sprite>> splashes;

    // The language for a device language code: "pt-BR" for Portuguese, "en-US" otherwise.
    static std::string LanguageFor(const std::string& systemLanguage);

    bool HandedOver() const { return handedOver_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ChooseLanguage();
    void DoSplashs(int splashIndex);
    void HandOver();

    engine::Ref<engine::Image> image_;
    engine::Tween fade_;
    bool handedOver_ = false;
};
